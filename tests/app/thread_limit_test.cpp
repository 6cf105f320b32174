// The program at the system's thread limit: a thread of its own that cannot
// be started (pthread_create's EAGAIN) is told with its true cause where
// its work is told, counts nothing that a wait would wait for, and the
// start as main runs it and the Exit after it end.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/program_end.h"
#include "app/splash_screen.h"
#include "data/shipped_decks_path.h"
#include "framework/aside_syncs.h"
#include "tests/support/read_file.h"
#include "tests/support/refused_threads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

class ThreadLimitTest : public ShellTest {
protected:
    // A new home: the program folder holds the shipped decks, and neither
    // the preferences nor the documents' deck copy exist yet.
    void newHome() {
        App::ResetStartupSteps();
        QDir().mkpath(paths_->paths().ProgramFolder());
        QFile::remove(paths_->paths().ProgramFolder() + "/ColorDecks_R2.zvd");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                                paths_->paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
    }
    QString deckCopy() const { return paths_->paths().DocumentsFolder() + "/Zelvarin/ColorDecks_R2.zvd"; }
    static bool wholePreferences() {
        const QByteArray file = test_support::ReadWholeFile(app::PreferencesFile::FilePath());
        return file.startsWith("Tessara version: ") && file.endsWith(" \n\n");
    }
    // The files the process holds open under `path`.
    static int openDescriptorsOf(const QString& path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        int open = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget() == canonical)
                ++open;
        return open;
    }
};

// The start as main runs it on a new home and the Exit, with one of the
// first six starts of the program's threads refused (a number past the
// starts the run makes refuses none): the process ends, its waits finding
// every count back down, and no message gives a refusal as "Error No.: 0"
// or says that settings in place were not saved. Each run is a process of
// its own, ended as the program ends (app::EndProgram); a run that waited
// for ever is ended by its alarm and fails.
TEST_F(ThreadLimitTest, TheExitEndsWhicheverOfTheFirstThreadStartsIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A run ends with the test binary's application object still there (the
    // program's own has gone before its end): the leak checker of a
    // sanitizer build does not count the font set-up that object holds.
    const QString suppressions = dir_.filePath("leaks.supp");
    {
        QFile f(suppressions);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("leak:libfontconfig.so\n");
    }
    const QByteArray leakOptions = qgetenv("LSAN_OPTIONS");
    qputenv("LSAN_OPTIONS", "suppressions=" + QFile::encodeName(suppressions));
    for (int refused = 1; refused <= 6; ++refused) {
        SCOPED_TRACE(refused);
        EXPECT_EXIT(
            {
                // Far beyond any start and end, however loaded the machine.
                ::alarm(120);
                newHome();
                test_support::ScopedRefusedThreads threads;
                threads.refused = refused;
                if (!App::Event_Open())
                    std::_Exit(10);
                if (app::SplashScreen* splash = app::SplashScreen::Existing())
                    splash->Timer1().Fire();
                if (!top().Visible())
                    std::_Exit(11);
                for (const QString& text : prompt_.texts())
                    if (text.contains("Error No.: 0"))
                        std::_Exit(12);
                if (wholePreferences() && !prompt_.texts().isEmpty())
                    std::_Exit(13);  // a message though the file is in place
                QPointer<app::TopWindow> main = &top();
                main->Close();
                if (main && !main->Closed())
                    std::_Exit(14);
                app::EndProgram(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    qputenv("LSAN_OPTIONS", leakOptions);
}

// A first start whose syncs aside cannot be started, or whose start-up
// sweep cannot: nothing is told (the files are whole in place, the sweep's
// folders wait for the next start), no file is left open, and nothing stays
// counted that the end would wait for or that would make it the quick one.
TEST_F(ThreadLimitTest, AFirstStartWhoseAsideThreadsAreRefusedSaysNothingAndHoldsNothing) {
    for (const char* thread : {"aside sync", "start-up sweep"}) {
        SCOPED_TRACE(thread);
        QDir(paths_->paths().PreferencesFolder()).removeRecursively();
        QDir(paths_->paths().DocumentsFolder()).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(newHome());
        test_support::ScopedRefusedThreads threads;
        threads.Refuse(thread);
        ASSERT_TRUE(App::Event_Open());
        app::PreferencesFile::WaitForSaves();
        EXPECT_GE(threads.Refusals(), 1);
        EXPECT_EQ(prompt_.texts(), QStringList());
        EXPECT_TRUE(wholePreferences());
        EXPECT_EQ(test_support::ReadWholeFile(deckCopy()), test_support::ReadWholeFile(TESSARA_SHIPPED_DECKS));
        // The syncs and the sweep begun end on their own; one never begun
        // is not counted.
        EXPECT_TRUE(framework::AsideSyncsEnded(30000)) << "a sync stays counted";
        app::WaitForStartUpSweeps();
        EXPECT_FALSE(app::StartUpSweepUnderWay());
        EXPECT_EQ(openDescriptorsOf(app::PreferencesFile::FilePath()), 0);
        EXPECT_EQ(openDescriptorsOf(deckCopy()), 0);
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

// A first start whose preferences' save thread cannot be started: its one
// message says so with the system's reason, and nothing of the save stays
// to be waited for; the system willing again, the Exit makes the file the
// first run could not, and ends. In a process of its own, where that thread
// was never started.
TEST_F(ThreadLimitTest, AFirstStartWhoseSaveThreadIsRefusedSaysWhyAndTheExitEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(120);
            newHome();
            test_support::ScopedRefusedThreads threads;
            threads.Refuse("prefs writer", 1);
            if (!App::Event_Open())
                std::_Exit(10);
            const QStringList told = prompt_.texts();
            if (told != QStringList({"There was a problem saving the preferences file.\nThe settings of this session "
                                     "were NOT saved to < " +
                                     QDir::toNativeSeparators(app::PreferencesFile::FilePath()) +
                                     " >.\nResource temporarily unavailable"})) {
                std::fprintf(stderr, "told: %s\n", qPrintable(told.join(" | ")));
                std::_Exit(11);
            }
            if (threads.Refusals() != 1 || QFile::exists(app::PreferencesFile::FilePath()))
                std::_Exit(12);
            prompt_.shown.clear();
            if (app::SplashScreen* splash = app::SplashScreen::Existing())
                splash->Timer1().Fire();
            QPointer<app::TopWindow> main = &top();
            main->Close();
            if (main && !main->Closed())
                std::_Exit(13);
            if (!prompt_.texts().isEmpty()) {
                std::fprintf(stderr, "told at the Exit: %s\n", qPrintable(prompt_.texts().join(" | ")));
                std::_Exit(14);
            }
            app::WaitForTheEndsWrites();
            if (!QFile::exists(app::PreferencesFile::FilePath()))
                std::_Exit(15);
            std::fflush(nullptr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
