// What the start and the exit wait for, held through the seams: saves queued
// behind a disk whose sync the test holds, and a last-used folder whose
// listing does not answer (a dead network share).

#include "framework/leftover_sweep.h"
#include "framework/whole_file_writer.h"
#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/program_end.h"
#include "app/splash_screen.h"
#include "data/shipped_decks_path.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/preferences/preferences_writer.h"
#include "framework/aside_syncs.h"
#include "framework/progress.h"
#include "tests/support/filling_disk.h"
#include "tests/support/write_failures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

QByteArray fileBytes() {
    QFile f(app::PreferencesFile::FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The exit's 300 ms pause, in which the held disk is let go, or slowed down
// (its syncs then outlast the pause by a second): by then the exit's save is
// queued behind every save before it.
class ReleasingPause : public platform::Sleeper {
public:
    enum class Then { LetGo, SlowDown };
    explicit ReleasingPause(test_support::HeldSync& disk, Then then = Then::LetGo) : disk_(disk), then_(then) {}
    void SleepMs(int ms) override {
        syncsBeforeThePause = disk_.Reached();
        sleeps.push_back(ms);
        if (then_ == Then::LetGo)
            disk_.Release();
        else
            disk_.SlowDown();
    }
    std::vector<int> sleeps;
    int syncsBeforeThePause = -1;

private:
    test_support::HeldSync& disk_;
    const Then then_;
};

// A folder whose listing does not answer until the test lets it go (or 30 s
// have passed: WaitedOut(), a start or an end that waited for it then fails
// instead of hanging). The sweep of every other folder runs as the
// program's. A sweep of the held folder on the test's own thread is not held
// (the start would have waited for it) and is told by RanOnTheStartsThread().
class HeldFolder : public app::FolderSweep {
public:
    explicit HeldFolder(const QString& folder) : folder_(QDir(folder).absolutePath()) {}
    ~HeldFolder() override {
        Release();
        app::WaitForStartUpSweeps();
    }
    void Sweep(const QString& folder) override {
        if (folder == folder_) {
            std::unique_lock<std::mutex> hold(lock_);
            if (std::this_thread::get_id() == startsThread_) {
                onTheStartsThread_ = true;
            } else {
                entered_ = true;
                changed_.notify_all();
                if (!changed_.wait_for(hold, std::chrono::seconds(30), [&] { return released_; }))
                    waitedOut_ = true;
            }
        }
        framework::RemoveLeftTemporaries(folder);
    }
    void WaitUntilEntered() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait_for(hold, std::chrono::seconds(30), [&] { return entered_ || onTheStartsThread_; });
    }
    bool StillHeld() {
        const std::lock_guard<std::mutex> hold(lock_);
        return entered_ && !released_ && !waitedOut_;
    }
    bool RanOnTheStartsThread() {
        const std::lock_guard<std::mutex> hold(lock_);
        return onTheStartsThread_;
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    const QString folder_;
    const std::thread::id startsThread_ = std::this_thread::get_id();
    std::mutex lock_;
    std::condition_variable changed_;
    bool entered_ = false, released_ = false, waitedOut_ = false, onTheStartsThread_ = false;
};

// Every folder the sweep is asked to list, as it is asked.
class CountingSweep : public app::FolderSweep {
public:
    void Sweep(const QString& folder) override {
        const std::lock_guard<std::mutex> hold(lock_);
        folders_ << folder;
    }
    QStringList Folders() {
        const std::lock_guard<std::mutex> hold(lock_);
        return folders_;
    }

private:
    std::mutex lock_;
    QStringList folders_;
};

class ExitWaitsTest : public ShellTest {
protected:
    // The files a start-up as main runs it reads: the program folder with
    // the shipped decks, and a preferences file that holds the last-used
    // folders the test has set (`setFolders`), the program's state reset.
    void writeStartUpFiles(const std::function<void()>& setFolders) {
        App::ResetStartupSteps();
        QDir().mkpath(paths_->paths().ProgramFolder());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                                paths_->paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
        createPreferencesFile();
        setFolders();
        ASSERT_TRUE(app::PreferencesFile::saveTXT(false));
        GV::resetForTests();
    }
};

// Every start-up of this binary's tests sweeps on a thread that nothing
// joins: the last ends before the binary does.
class StartUpSweepsEnded : public ::testing::Environment {
public:
    void TearDown() override { app::WaitForStartUpSweeps(); }
};
[[maybe_unused]] ::testing::Environment* const kSweepsEnded =
    ::testing::AddGlobalTestEnvironment(new StartUpSweepsEnded);

// The first start's file is synced on a thread of its own; the program's
// end waits until that sync has ended instead of destroying the program's
// state beside it. The disk holds the sync until the end has returned, or
// for 3 s: only an end that did not wait returns first.
class AsideSyncAwaitingTheEnd : public framework::FileWriteSeam {
public:
    int At(framework::SaveStep step, const QString&) override {
        if (step != framework::SaveStep::Sync || std::this_thread::get_id() == testsThread_)
            return 0;
        std::unique_lock<std::mutex> hold(lock_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait_for(hold, std::chrono::seconds(3), [this] { return endReturned_; });
        endReturnedFirst = endReturned_;
        return 0;
    }
    bool WaitUntilReached() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(30), [this] { return reached_; });
    }
    void EndReturned() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            endReturned_ = true;
        }
        changed_.notify_all();
    }
    std::atomic<bool> endReturnedFirst{false};

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool reached_ = false, endReturned_ = false;
    const std::thread::id testsThread_ = std::this_thread::get_id();
};

TEST_F(ExitWaitsTest, TheEndWaitsForTheFirstStartsSyncAside) {
    AsideSyncAwaitingTheEnd disk;
    {
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        ASSERT_TRUE(app::PreferencesFile::loadTXT());  // a first run: the file is made
        ASSERT_TRUE(disk.WaitUntilReached()) << "the first file was not synced aside";
        app::WaitForTheEndsWrites();
        disk.EndReturned();
        framework::WaitForAsideSyncs();
    }
    EXPECT_FALSE(disk.endReturnedFirst) << "the end returned while the first start's sync was still under way";
}

// A first start on a new home whose deck copy is still in its sync aside
// when the user chooses Exit: the Exit's own save ends within its pause,
// and the sync aside is waited for after it while the main window stands
// with the saving window over it; the main window goes only once that sync
// has ended, so the program's end finds nothing left to wait for on an
// empty screen. The sync goes on at the first look of the Exit's wait at
// its progress.
TEST_F(ExitWaitsTest, TheExitWaitsForTheFirstStartsSyncsAsideWhileTheMainWindowShows) {
    App::ResetStartupSteps();
    QDir().mkpath(paths_->paths().ProgramFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                            paths_->paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
    test_support::HeldSync disk(QStringLiteral("ColorDecks_R2.zvd"));
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    // The Exit's pause lasts until its own save is whole.
    class PauseUntilSaved : public platform::Sleeper {
    public:
        void SleepMs(int) override {
            app::PreferencesFile::WaitForSaves();
            paused = true;
        }
        bool paused = false;
    } pause;
    const platform::ScopedSeam<platform::Sleeper> sleeper(pause);
    framework::ScopedProgressClock clock;
    bool mainShownAtRelease = false;
    clock.onRead = [&] {
        if (!pause.paused || mainShownAtRelease)
            return;
        mainShownAtRelease = top().isVisible();
        disk.Release();
    };
    ASSERT_TRUE(App::Event_Open());
    app::SplashScreen* splash = app::SplashScreen::Existing();
    ASSERT_NE(splash, nullptr);
    splash->Timer1().Fire();
    ASSERT_TRUE(top().Visible());
    EXPECT_FALSE(framework::AsideSyncsEnded()) << "the copy's sync is held";

    QPointer<app::TopWindow> main = &top();
    main->Close();
    EXPECT_TRUE(!main || main->Closed());
    EXPECT_TRUE(framework::AsideSyncsEnded()) << "the main window went while a sync aside was under way";
    EXPECT_TRUE(mainShownAtRelease) << "the sync was waited for with the main window shown";
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
}

// Preferences OK, OK again, and Exit, all three behind a sync the disk holds:
// the OKs return at once, the exit's save waits behind both, and the file
// holds the last save (the exit's layout and the second OK's value).
TEST_F(ExitWaitsTest, ThreeSavesQueuedBehindASlowDiskLeaveTheLastInTheFile) {
    createPreferencesFile();
    dialogs::BindPreferencesWriter(&app::PreferencesFile::SaveAside);
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    ReleasingPause pause(disk);
    const platform::ScopedSeam<platform::Sleeper> sleeper(pause);
    top().Show();
    tool("Graph").ShowFront();
    settle();

    dialogs::Options& first = framework::Instance<dialogs::Options>();
    first.LChPadScroll(0).SetValue(35);
    first.OK().Push();
    EXPECT_TRUE(first.Closed());
    EXPECT_TRUE(disk.WaitUntilReached()) << "the first save waits in its sync";
    dialogs::Options& second = framework::Instance<dialogs::Options>();
    second.LChPadScroll(0).SetValue(12);
    second.OK().Push();
    EXPECT_TRUE(second.Closed());
    EXPECT_EQ(GV::DeltaPad, 1.2);

    QPointer<app::TopWindow> main = &top();
    main->Close();
    EXPECT_TRUE(!main || main->Closed());
    app::WaitForTheEndsWrites();
    settle();
    EXPECT_EQ(pause.sleeps, std::vector<int>{300});
    EXPECT_EQ(pause.syncsBeforeThePause, 1) << "the second OK and the exit queued behind the held sync";
    EXPECT_EQ(disk.Reached(), 3);
    EXPECT_FALSE(disk.WaitedOut());
    const QByteArray file = fileBytes();
    EXPECT_TRUE(file.contains("PrefOpenedWindows: \",Graph,TopWindow\"")) << file.toStdString();
    EXPECT_TRUE(file.contains("DeltaPad: \"1.2\"")) << file.toStdString();
    EXPECT_EQ(QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"data8.zvp"});
    EXPECT_EQ(prompt_.texts(), QStringList{"Do you really want to close the program?"});
}

// Preferences OK, then Exit at once, on a disk whose syncs outlast the
// exit's pause (the OK's save, queued just before the exit, and the exit's
// own behind it are both still on the disk when the pause ends): once the
// end has returned the file holds the exit's save over the OK's (its layout
// and the OK's value), and nothing is left beside it. An end that ran ahead
// of a save still queued would find the old file.
TEST_F(ExitWaitsTest, AnExitRightAfterOKOnASlowDiskEndsWithTheLastSaveInTheFile) {
    createPreferencesFile();
    dialogs::BindPreferencesWriter(&app::PreferencesFile::SaveAside);
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    ReleasingPause pause(disk, ReleasingPause::Then::SlowDown);
    const platform::ScopedSeam<platform::Sleeper> sleeper(pause);
    top().Show();
    tool("Graph").ShowFront();
    settle();

    dialogs::Options& options = framework::Instance<dialogs::Options>();
    options.LChPadScroll(0).SetValue(12);
    options.OK().Push();
    EXPECT_TRUE(options.Closed());
    QPointer<app::TopWindow> main = &top();
    main->Close();
    EXPECT_TRUE(!main || main->Closed());
    app::WaitForTheEndsWrites();
    const QByteArray file = fileBytes();
    disk.Release();
    app::WaitForTheEndsWrites();
    settle();
    EXPECT_EQ(pause.sleeps, std::vector<int>{300});
    EXPECT_LE(pause.syncsBeforeThePause, 1) << "the exit's save was queued behind the OK's";
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_TRUE(file.contains("PrefOpenedWindows: \",Graph,TopWindow\"")) << file.toStdString();
    EXPECT_TRUE(file.contains("DeltaPad: \"1.2\"")) << file.toStdString();
    EXPECT_EQ(QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"data8.zvp"});
    EXPECT_EQ(prompt_.texts(), QStringList{"Do you really want to close the program?"});
}

// Preferences OK, whose save waits in a sync the disk holds, then the file
// taken away by the user and Exit: the exit's own save is refused ("WARNING:
// Preferences could not be saved."), and the program ends through the quick
// end (std::_Exit, as a start-up sweep still waits in a folder that does not
// answer). It ends only once OK's save is whole: the file holds OK's
// settings, every line of them. The program's end is run as it runs, in a
// process of its own.
TEST_F(ExitWaitsTest, AnExitWhoseOwnSaveIsRefusedEndsQuicklyWithOKsSaveWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process runs this test again from its start: it finds the
    // parent's folder in the environment and works there.
    static const char* const kFolder = "TESSARA_EXIT_TEST_FOLDER";
    if (qEnvironmentVariableIsEmpty(kFolder))
        qputenv(kFolder, QFile::encodeName(dir_.path()));
    const QString folder = qEnvironmentVariable(kFolder);
    EXPECT_EXIT(
        {
            paths_.reset();
            paths_ = std::make_unique<framework::ScopedPaths>(folder);
            createPreferencesFile();
            dialogs::BindPreferencesWriter(&app::PreferencesFile::SaveAside);
            const QString share = folder + "/share";
            QDir().mkpath(share);
            HeldFolder held(share);
            const platform::ScopedSeam<app::FolderSweep> sweep(held);
            app::SweepLeftTemporariesAside({share});
            held.WaitUntilEntered();
            test_support::HeldSync disk;
            const platform::ScopedSeam<framework::FileWriteSeam> writes(disk);
            ReleasingPause pause(disk, ReleasingPause::Then::SlowDown);
            const platform::ScopedSeam<platform::Sleeper> sleeper(pause);
            top().Show();
            settle();
            dialogs::Options& options = framework::Instance<dialogs::Options>();
            options.LChPadScroll(0).SetValue(12);
            options.OK().Push();
            if (!disk.WaitUntilReached() || !QFile::remove(app::PreferencesFile::FilePath()))
                std::_Exit(2);
            top().Close();
            if (!prompt_.texts().contains("WARNING: Preferences could not be saved."))
                std::_Exit(3);  // the exit's own save was not refused
            if (!app::StartUpSweepUnderWay())
                std::_Exit(4);  // the end would not be the quick one
            app::EndProgram(0);
        },
        ::testing::ExitedWithCode(0), "");
    qunsetenv(kFolder);
    const QByteArray file = fileBytes();
    EXPECT_TRUE(file.startsWith("Tessara version: ")) << file.left(80).toStdString();
    EXPECT_TRUE(file.contains("DeltaPad: \"1.2\"")) << "OK's settings";
    EXPECT_TRUE(file.endsWith("\n \n\n")) << "whole, to its end line";
    EXPECT_EQ(file.count("\n"), 1 + 135 + 2) << "the version line, every key's line and the end";
    EXPECT_EQ(QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"data8.zvp"});
}

// A last-used folder that does not answer: the start-up goes on to its
// main window while the sweep waits in the folder's listing, the exit
// writes the file and its end waits for nothing more; the sweep takes the
// folder's leftover away once the folder answers.
TEST_F(ExitWaitsTest, AFolderThatDoesNotAnswerHoldsNeitherTheStartNorTheEnd) {
    const QString share = dir_.filePath("share");
    ASSERT_TRUE(QDir().mkpath(share));
    ASSERT_NO_FATAL_FAILURE(writeStartUpFiles([&] { GV::PrefLastFolderOpenMI = share; }));
    // Left by a save of the run before, killed on the share, which keeps no
    // unnamed files.
    const QString left =
        share + "/" +
        test_support::LeftByAnEndedRun(QFileInfo(app::PreferencesFile::FilePath()).absolutePath() + "/Save journal",
                                       share + "/lamps.txt");
    ASSERT_TRUE(QFileInfo(left).isFile());

    HeldFolder folder(share);
    const platform::ScopedSeam<app::FolderSweep> sweep(folder);
    ASSERT_TRUE(App::Event_Open());
    folder.WaitUntilEntered();
    EXPECT_FALSE(folder.RanOnTheStartsThread());
    EXPECT_TRUE(folder.StillHeld());
    EXPECT_EQ(GV::PrefLastFolderOpenMI, share);
    app::SplashScreen* splash = app::SplashScreen::Existing();
    ASSERT_NE(splash, nullptr);
    splash->Timer1().Fire();
    EXPECT_TRUE(top().Visible());

    QPointer<app::TopWindow> main = &top();
    main->Close();
    EXPECT_TRUE(!main || main->Closed());
    app::WaitForTheEndsWrites();
    EXPECT_TRUE(folder.StillHeld()) << "the exit waited for the sweep";
    EXPECT_TRUE(app::StartUpSweepUnderWay()) << "the end leaves the process with _Exit";
    EXPECT_TRUE(fileBytes().contains("PrefLastFolderOpenMI: \"" + share.toUtf8() + "\""));
    EXPECT_TRUE(QFile::exists(left));
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");

    folder.Release();
    app::WaitForStartUpSweeps();
    EXPECT_FALSE(app::StartUpSweepUnderWay());
    EXPECT_FALSE(QFile::exists(left));
}

// The save journal's notes are read by the start-up's sweep, after the
// folders the start names, not before the splash screen: a note written
// while the start is on the screen and the sweep still held in the settings
// folder is read all the same, and the ended run's leftover it records goes.
TEST_F(ExitWaitsTest, TheSaveJournalIsReadBesideTheStartNotBeforeIt) {
    ASSERT_NO_FATAL_FAILURE(writeStartUpFiles([] {}));
    const QString settings = QFileInfo(app::PreferencesFile::FilePath()).absolutePath();
    HeldFolder folder(settings);
    const platform::ScopedSeam<app::FolderSweep> sweep(folder);
    ASSERT_TRUE(App::Event_Open());
    folder.WaitUntilEntered();
    ASSERT_TRUE(folder.StillHeld());
    ASSERT_NE(app::SplashScreen::Existing(), nullptr);
    // A run that has ended, as its journal and a kill on a stick left them.
    const QString journal = settings + "/Save journal", stick = dir_.filePath("stick"), run = "k3J9xQ2aB7mZ";
    ASSERT_TRUE(QDir().mkpath(journal));
    ASSERT_TRUE(QDir().mkpath(stick));
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(stick.toUtf8(), QCryptographicHash::Sha1).toHex());
    writeBytes(journal + "/" + run + ".run", "");
    writeBytes(journal + "/" + run + "." + hash + ".folder", stick.toUtf8() + '\0' + QByteArray("/"));
    const QString left = stick + "/.tessara~r.txt~" + run + "-1.saving";
    writeBytes(left, "left by a killed save");
    writeBytes(stick + "/.tessara~r.txt~.saving", "the user's");
    folder.Release();
    app::WaitForStartUpSweeps();
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(stick + "/.tessara~r.txt~.saving"));
    EXPECT_FALSE(QFile::exists(journal + "/" + run + ".run"));
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
}

// Several last-used folders that name one folder, written in other ways
// (with a trailing separator, through its parent): the start-up lists it
// once, as a dead share would otherwise hold the sweep once per name.
TEST_F(ExitWaitsTest, AFolderNamedByMoreThanOneLastUsedFolderIsSweptOnce) {
    const QString share = dir_.filePath("share"), other = dir_.filePath("other");
    ASSERT_TRUE(QDir().mkpath(share));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_NO_FATAL_FAILURE(writeStartUpFiles([&] {
        GV::PrefLastFolderOpenMI = share;
        GV::PrefLastFolderOpenCRI = share + "/";
        GV::PrefLastFolderSaveCRI = other + "/../share";
        GV::PrefLastFolderISO = other;
    }));

    CountingSweep sweep;
    const platform::ScopedSeam<app::FolderSweep> bound(sweep);
    ASSERT_TRUE(App::Event_Open());
    app::WaitForStartUpSweeps();
    const QStringList swept = sweep.Folders();
    EXPECT_EQ(swept.count(QDir(share).absolutePath()), 1) << swept.join("|").toStdString();
    EXPECT_EQ(swept.count(QDir(other).absolutePath()), 1) << swept.join("|").toStdString();
    EXPECT_EQ(swept.size(), QSet<QString>(swept.begin(), swept.end()).size()) << swept.join("|").toStdString();
}

}  // namespace
