// Exit right after a save: the save runs behind the windows, and the exit
// waits for it on the screen (the progress window names the file) before
// the windows go, so the file is whole when the program ends; Cancel in
// that wait keeps the program. The settings file's sync at the end is on
// the screen too.

#include "shell_fixture.h"

#include "app/program_end.h"
#include "framework/file_dialogs.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "tests/support/filling_disk.h"
#include "tests/support/clicks.h"
#include "tests/support/released_when_shown.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <functional>
#include <semaphore>

namespace {

class ExitSaveBehindTest : public ShellTest {};

QByteArray bytesOnDisk(const QString& path) {
    QFile f(path);  // as it is now: no wait for the saves
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ExitSaveBehindTest, ExitRightAfterAReportSaveWaitsForItAndSaysSo) {
    createPreferencesFile();
    framework::ScopedScriptedFileDialogs dialogs;
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    top().Show();
    app::ToolWindowBase& munsell = tool("Munsell");
    munsell.ShowFront();
    settle();

    // The sync is let go only once the exit's wait shows its window.
    test_support::ReleasedWhenShown shown(disk);
    const QString path = dir_.filePath("exit.txt");
    dialogs.answers.push_back(path);
    auto* save = munsell.findChild<framework::PushButton*>(QStringLiteral("Export"));
    ASSERT_NE(save, nullptr);
    save->Push();
    EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
    EXPECT_EQ(framework::SaveQueue::Pending(), 1);

    QPointer<app::TopWindow> main = &top();
    main->Close();
    EXPECT_TRUE(!main || main->Closed());
    EXPECT_EQ(shown.shownWhile, "Saving < exit.txt >");
    EXPECT_TRUE(bytesOnDisk(path).startsWith("Munsell Conversion Report")) << "whole before the windows went";
    EXPECT_EQ(framework::SaveQueue::Pending(), 0);
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_EQ(prompt_.texts(), QStringList{"Do you really want to close the program?"});
}

// Cancel in the Exit's wait is a "do not exit", as in a window's close: the
// program and its windows stay, nothing is given up, and the save goes on
// to its file.
TEST_F(ExitSaveBehindTest, CancelInTheExitsWaitKeepsTheProgramAndTheSaveGoesOn) {
    createPreferencesFile();
    framework::ScopedScriptedFileDialogs dialogs;
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    top().Show();
    app::ToolWindowBase& munsell = tool("Munsell");
    munsell.ShowFront();
    settle();
    const QString path = dir_.filePath("m3.txt");
    dialogs.answers.push_back(path);
    auto* save = munsell.findChild<framework::PushButton*>(QStringLiteral("Export"));
    ASSERT_NE(save, nullptr);
    save->Push();
    ASSERT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";

    framework::ScopedProgressClock clock;
    clock.perRead = 20;
    QString shownWhile;
    clock.onRead = [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* wait = dynamic_cast<framework::ProgressWindow*>(t); wait && wait->isVisible() && shownWhile.isEmpty()) {
                shownWhile = wait->ProgressWhat().Text();
                test_support::KeyToFocus(*wait, Qt::Key_Escape);
            }
        if (clock.now > 5000)
            disk.Release();  // a wait that never showed fails instead of hanging
    };
    QPointer<app::TopWindow> main = &top();
    main->Close();
    clock.onRead = nullptr;
    settle();
    EXPECT_EQ(shownWhile, "Saving < m3.txt >");
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->Closed());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(munsell.isVisible()) << "the tool windows stay";
    EXPECT_FALSE(GV::RealQuit);
    EXPECT_EQ(framework::SaveQueue::Pending(), 1) << "the save goes on";
    disk.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(bytesOnDisk(path).startsWith("Munsell Conversion Report"));
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_EQ(prompt_.texts(), QStringList{"Do you really want to close the program?"});
}

// The settings file's sync outlasts the exit's pause: the progress window
// names the file until the program ends, over the main window (the tool
// windows gone), its Cancel greyed (the settings are written whole), and
// both go with the program.
TEST_F(ExitSaveBehindTest, ASlowSettingsSyncIsOnTheScreenUntilTheEnd) {
    createPreferencesFile();
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    top().Show();
    tool("Graph").ShowFront();
    settle();
    test_support::ReleasedWhenShown shown(disk);
    bool cancellable = true;
    QStringList underTheWait;
    bool overTheMainWindow = false;
    const std::function<void()> release = shown.clock.onRead;
    shown.clock.onRead = [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* wait = dynamic_cast<framework::ProgressWindow*>(t); wait && wait->isVisible()) {
                test_support::KeyToFocus(*wait, Qt::Key_Escape);
                cancellable = wait->ProgressCancel().isEnabled() || wait->CancelPressed();
                underTheWait.clear();
                for (QWidget* other : QApplication::topLevelWidgets())
                    if (other != wait && other->isVisible())
                        underTheWait << (dynamic_cast<app::TopWindow*>(other) ? QStringLiteral("main window") : other->windowTitle());
                overTheMainWindow = top().frameGeometry().contains(wait->geometry().center());
            }
        release();
    };
    QPointer<app::TopWindow> main = &top();
    main->Close();
    shown.clock.onRead = nullptr;
    EXPECT_TRUE(!main || main->Closed());
    EXPECT_EQ(shown.shownWhile, "Saving < data8.zvp >");
    EXPECT_FALSE(cancellable) << "Escape and Cancel cannot stop the settings' write";
    EXPECT_EQ(underTheWait, QStringList{"main window"}) << "the wait stands over the main window alone";
    EXPECT_TRUE(overTheMainWindow);
    EXPECT_FALSE(disk.WaitedOut());
    for (QWidget* t : QApplication::topLevelWidgets())
        EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
    QFile f(app::PreferencesFile::FilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("PrefOpenedWindows: \",Graph,TopWindow\""));
    EXPECT_EQ(prompt_.texts(), QStringList{"Do you really want to close the program?"});
}

// A save handed over once the Exit's wait is over (the last window's own
// save as it goes) is finished before the program ends: the program's end
// waits for the save queue, and the save's end has run, its file whole.
TEST_F(ExitSaveBehindTest, TheProgramsEndWaitsForTheSavesStillBehind) {
    std::binary_semaphore letGo{0};
    bool written = false;
    framework::QueuedSave save;
    save.path = dir_.filePath("last.txt");
    save.bytes = [&letGo](framework::WriteFailure*) {
        letGo.acquire();
        return QByteArray("last save\r\n");
    };
    save.written = [&written] { written = true; };
    framework::SaveQueue::Post(std::move(save));
    ASSERT_EQ(framework::SaveQueue::Pending(), 1);
    letGo.release();
    app::WaitForTheEndsWrites();
    EXPECT_TRUE(written) << "the save's end ran before the program's end";
    EXPECT_EQ(framework::SaveQueue::Pending(), 0);
    EXPECT_EQ(bytesOnDisk(dir_.filePath("last.txt")), "last save\r\n");
}

}  // namespace
