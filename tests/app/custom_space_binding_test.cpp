// What the custom RGB space dialog's OK reaches through the application:
// the RGB vs RGB window's menus (the window made when missing), the open
// Munsell window only, and the preferences file.

#include "app/tool_table.h"
#include "framework/instance.h"
#include "shell_fixture.h"
#include "tools/custom_space/space_apply.h"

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
    // Without a preferences file nothing is written.
    EXPECT_FALSE(n.SavePreferences());
    createPreferencesFile();
    EXPECT_TRUE(n.SavePreferences());
}

}  // namespace
