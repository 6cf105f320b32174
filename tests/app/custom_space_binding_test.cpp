// What the custom RGB space dialog's OK reaches through the application:
// the RGB vs RGB window's menus (the window made when missing), the open
// Munsell window only, and the preferences file.

#include "app/preferences_file.h"
#include "app/tool_table.h"
#include "framework/instance.h"
#include "shell_fixture.h"
#include "tools/custom_space/space_apply.h"
#include "tests/support/filling_disk.h"
#include "tests/support/write_failures.h"

#include <QCoreApplication>

#include <cerrno>
#include <optional>

namespace {

using tools::custom_space::SpaceNeighbours;

class CustomSpaceBindingTest : public ShellTest {};

TEST_F(CustomSpaceBindingTest, TheRgbWindowIsMadeAndTheMunsellWindowLeftAlone) {
    app::ToolTable();  // binds the shell's rows and the dialog's neighbours
    SpaceNeighbours& n = SpaceNeighbours::get();
    EXPECT_EQ(framework::ExistingInstance<app::Window1>(), nullptr);
    EXPECT_GE(n.SpaceList(0), 0);
    ASSERT_NE(framework::ExistingInstance<app::Window1>(), nullptr);
    n.SetSpaceList(1, 3);
    EXPECT_EQ(framework::Instance<app::Window1>().Sp2SpaceList().ListIndex(), 3);
    EXPECT_EQ(n.DeckIlluminant(0, 1), framework::Instance<app::Window1>().D1illumList(1).ListIndex());
    n.MunsellCustomRefresh();
    EXPECT_EQ(framework::ExistingInstance<app::Munsell>(), nullptr);
    // Without a preferences file nothing is written, and that is told at
    // once; a file there is written aside and told once the write ended.
    std::optional<bool> saved;
    const auto told = [&saved](bool s) { saved = s; };
    n.SavePreferences(told);
    EXPECT_EQ(saved, false);
    createPreferencesFile();
    saved.reset();
    n.SavePreferences(told);
    app::PreferencesFile::WaitForSaves();
    QCoreApplication::processEvents();
    EXPECT_EQ(saved, true);
}

// The dialog's save goes to the save thread: with its sync held the call
// returns at once, and the result is told once the write has ended; a failed
// write tells the save's own message first.
TEST_F(CustomSpaceBindingTest, TheSaveReturnsWhileItsSyncIsHeld) {
    app::ToolTable();
    createPreferencesFile();
    SpaceNeighbours& n = SpaceNeighbours::get();
    std::optional<bool> saved;
    const auto told = [&saved](bool s) { saved = s; };
    {
        test_support::HeldSync disk;
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        n.SavePreferences(told);
        disk.WaitUntilReached();
        QCoreApplication::processEvents();
        EXPECT_FALSE(saved.has_value()) << "told before its write ended";
        disk.Release();
        app::PreferencesFile::WaitForSaves();
        EXPECT_FALSE(disk.WaitedOut());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(saved, true);

    framework::ScriptedPrompt& prompt = prompt_;
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Rename, EIO);
    saved.reset();
    n.SavePreferences([&](bool s) {
        saved = s;
        EXPECT_EQ(prompt.texts().size(), 1) << "the save's message comes first";
    });
    app::PreferencesFile::WaitForSaves();
    QCoreApplication::processEvents();
    EXPECT_EQ(saved, false);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].endsWith("\nInput/output error")) << prompt.texts()[0].toStdString();
}

}  // namespace
