// Exit right after a save: the save runs behind the windows, and the exit
// waits for it on the screen (the progress window names the file) before
// the windows go, so the file is whole when the program ends.

#include "shell_fixture.h"

#include "framework/file_dialogs.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "tests/support/filling_disk.h"
#include "tests/support/released_when_shown.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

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

}  // namespace
