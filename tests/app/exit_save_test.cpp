// The exit's preferences save beside its 300 ms pause: the tool windows
// leave the screen at once and the main window stays, the wait for the disk
// runs during the pause, the file is whole on the disk before the main
// window has closed, and a write that fails there is told over the main
// window after it.

#include "shell_fixture.h"
#include "framework/qt_prompt.h"
#include "tests/support/write_failures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

QByteArray fileBytes() {
    QFile f(app::PreferencesFile::FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pause, which lets the writer's wait for the disk go on and ends only
// once that wait has run. A wait that already ran on the exit's own thread
// (a save made before or after the pause instead of beside it) is not
// waited for.
class SignallingSleeper : public platform::Sleeper {
public:
    void SleepMs(int ms) override {
        sleeps.push_back(ms);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shownInPause << (dynamic_cast<app::TopWindow*>(w) ? QStringLiteral("main window") : w->windowTitle());
        inPause = true;
        pauseBegun.release();
        if (!syncOnTheExitsThread && !syncEnded.try_acquire_for(std::chrono::seconds(30)))
            ADD_FAILURE() << "the writer's wait for the disk did not run within 30 s of the pause";
        inPause = false;
    }
    std::vector<int> sleeps;
    QStringList shownInPause;  // the windows on the screen while the disk works
    std::binary_semaphore pauseBegun{0}, syncEnded{0};
    std::atomic<bool> inPause{false}, syncOnTheExitsThread{false};
};

// The writer's wait for the disk, held until the pause has begun: it must
// run on a thread of its own, while the exit's thread is in the pause.
class SyncAwaitingThePause : public framework::FileWriteSeam {
public:
    explicit SyncAwaitingThePause(SignallingSleeper& sleeper) : sleeper_(sleeper) {}
    int At(framework::SaveStep step, const QString&) override {
        if (step != framework::SaveStep::Sync)
            return 0;
        if (std::this_thread::get_id() == exitsThread_) {
            sleeper_.syncOnTheExitsThread = true;
            return 0;
        }
        if (!sleeper_.pauseBegun.try_acquire_for(std::chrono::seconds(30)))
            return 0;  // no pause came: syncRanDuringThePause stays false
        syncRanDuringThePause = sleeper_.inPause.load();
        sleeper_.syncEnded.release();
        return 0;
    }
    std::atomic<bool> syncRanDuringThePause{false};

private:
    SignallingSleeper& sleeper_;
    const std::thread::id exitsThread_ = std::this_thread::get_id();
};

class ExitSaveTest : public ShellTest {
protected:
    // Shows the main window with two tools and closes it with "Exit".
    bool exitWithTools() {
        top().Show();
        tool("Graph").ShowFront();
        tool("CRI").ShowFront();
        settle();
        QPointer<app::TopWindow> main = &top();
        main->Close();
        return !main || main->Closed();
    }
};

TEST_F(ExitSaveTest, TheFileIsWaitedForDuringThePauseAndWholeWhenTheWindowHasClosed) {
    createPreferencesFile();
    SignallingSleeper sleeper;
    const platform::ScopedSeam<platform::Sleeper> pause(sleeper);
    SyncAwaitingThePause sync(sleeper);
    const platform::ScopedSeam<framework::FileWriteSeam> disk(sync);

    EXPECT_TRUE(exitWithTools());
    EXPECT_FALSE(sleeper.syncOnTheExitsThread);
    EXPECT_TRUE(sync.syncRanDuringThePause);
    EXPECT_EQ(sleeper.sleeps, std::vector<int>{300});
    EXPECT_EQ(sleeper.shownInPause, QStringList{"main window"})
        << "the tool windows go at once, the main window stays while the exit waits";
    EXPECT_TRUE(fileBytes().contains("PrefOpenedWindows: \",Graph,CRI,TopWindow\""));
    EXPECT_EQ(QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"data8.zvp"});
    EXPECT_TRUE(prompt_.texts() == QStringList{"Do you really want to close the program?"}) << prompt_.texts().join("|");
}

// A disk that fails at the write, the wait or the rename: the saving message
// with the system's reason and no other box, the old file as it was, and
// the exit going on to its end.
struct DiskFailure {
    framework::SaveStep step;
    int error;
    const char* name;
};

class ExitSaveFailureTest : public ExitSaveTest, public ::testing::WithParamInterface<DiskFailure> {};

// The prompts, each with the windows on the screen as it opens.
class WindowsAtEachPrompt : public framework::ScriptedPrompt {
public:
    struct Seen {
        QString text;
        QStringList shown;
        bool overMain = false;  // it opens over the main window
    };
    void MsgBox(const QString& text) override {
        ScriptedPrompt::MsgBox(text);
        note(text);
    }
    framework::PromptButton ShowCaution(const framework::CautionDialog& d) override {
        note(d.message);
        return ScriptedPrompt::ShowCaution(d);
    }
    std::vector<Seen> seen;

private:
    void note(const QString& text) {
        QStringList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << (dynamic_cast<app::TopWindow*>(w) ? QStringLiteral("main window") : w->windowTitle());
        seen.push_back({text, shown, dynamic_cast<app::TopWindow*>(framework::QtPrompt::AskingWindow()) != nullptr});
    }
};
using MainWindowAtEachPrompt = platform::Installed<WindowsAtEachPrompt, framework::UserPrompt>;

TEST_P(ExitSaveFailureTest, IsToldAfterThePauseAndKeepsTheOldFile) {
    createPreferencesFile();
    const QByteArray old = fileBytes();
    test_support::ScopedWriteFailures failures;
    failures.Fail(GetParam().step, GetParam().error);
    MainWindowAtEachPrompt prompts;

    EXPECT_TRUE(exitWithTools());
    // The failure stands over the main window, still on the screen alone.
    ASSERT_EQ(prompts.seen.size(), 2u);
    EXPECT_EQ(prompts.seen[1].shown, QStringList{"main window"});
    EXPECT_TRUE(prompts.seen[1].overMain) << "the failure opens over it";
    EXPECT_EQ(sleeper_.sleeps, std::vector<int>{300});
    const QString file = QDir::toNativeSeparators(app::PreferencesFile::FilePath());
    EXPECT_EQ(prompts.texts(),
              QStringList({"Do you really want to close the program?",
                           "There was a problem saving the preferences file.\nThe settings of this session "
                           "were NOT saved to < " + file + " >.\n" + qt_error_string(GetParam().error)}));
    EXPECT_EQ(fileBytes(), old);
}

INSTANTIATE_TEST_SUITE_P(Disk, ExitSaveFailureTest,
                         ::testing::Values(DiskFailure{framework::SaveStep::Write, ENOSPC, "FullDisk"},
                                           DiskFailure{framework::SaveStep::Sync, EIO, "FailingDevice"},
                                           DiskFailure{framework::SaveStep::Rename, EROFS, "ReadOnlyAtRename"}),
                         [](const ::testing::TestParamInfo<DiskFailure>& info) { return std::string(info.param.name); });

}  // namespace

// A first start whose file could not be written (the disk failed, and said
// so at once): the Exit makes the file with the session's settings once the
// disk is well again, and where the disk fails again its message says so
// with the system's reason.
class FirstFileUnwrittenTest : public ExitSaveTest {
protected:
    void firstStartWithoutItsFile() {
        {
            test_support::ScopedWriteFailures failures;
            failures.Fail(framework::SaveStep::Write, EIO);
            EXPECT_FALSE(app::PreferencesFile::loadTXT());
        }
        GV::winCaption = QStringLiteral("Zelvarin Tessara ");
        ASSERT_FALSE(QFileInfo::exists(app::PreferencesFile::FilePath()));
        ASSERT_EQ(prompt_.texts(), QStringList{saveFailure(EIO)});
        prompt_.shown.clear();
        GV::PrefISO_RptUserName = QStringLiteral("Session's tester");
    }
    static QString saveFailure(int error) {
        return "There was a problem saving the preferences file.\nThe settings of this session were NOT saved to < " +
               QDir::toNativeSeparators(app::PreferencesFile::FilePath()) + " >.\n" + qt_error_string(error);
    }
};

TEST_F(FirstFileUnwrittenTest, TheExitMakesTheFileOnceTheDiskIsWellAgain) {
    firstStartWithoutItsFile();
    EXPECT_TRUE(exitWithTools());
    EXPECT_EQ(prompt_.texts(), QStringList{"Do you really want to close the program?"});
    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.contains("PrefISO_RptUserName: \"Session's tester\"")) << bytes.left(200).toStdString();
    EXPECT_TRUE(bytes.contains("PrefOpenedWindows: \",Graph,CRI,TopWindow\""));
}

TEST_F(FirstFileUnwrittenTest, AnExitWhoseWriteFailsAgainNamesTheSystemsReason) {
    firstStartWithoutItsFile();
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Write, EIO);
    EXPECT_TRUE(exitWithTools());
    EXPECT_EQ(prompt_.texts(), QStringList({"Do you really want to close the program?", saveFailure(EIO)}));
    EXPECT_FALSE(QFileInfo::exists(app::PreferencesFile::FilePath()));
}

// A file the user removed while the program ran is not brought back: only
// a first start's unmade file is.
TEST_F(ExitSaveTest, AFileRemovedDuringTheRunIsNotMadeAgain) {
    createPreferencesFile();
    ASSERT_TRUE(QFile::remove(app::PreferencesFile::FilePath()));
    EXPECT_TRUE(exitWithTools());
    EXPECT_EQ(prompt_.texts(),
              QStringList({"Do you really want to close the program?", "WARNING: Preferences could not be saved."}));
    EXPECT_FALSE(QFileInfo::exists(app::PreferencesFile::FilePath()));
}
