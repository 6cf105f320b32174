// The enabling rules: the plan for each program state, and the plan set on
// the menu bar (enabled states, marks, the show caption, the help shortcut).

#include "app/menu_bar.h"
#include "app/menu_enabling.h"
#include "framework/exception_guard.h"

#include <gtest/gtest.h>

using namespace app::menu;
using app::MenuBar1;

namespace {

MenuItem& item(const char* name, int index = -1) { return ItemNamed(MenuBar1::Instance(), name, index); }

// The 20 items that need the RGB vs RGB window.
std::vector<MenuItem*> rgbCommands() {
    std::vector<MenuItem*> v{&item("RGBsaveData"), &item("RGBprintGraphic"), &item("RGBgraphics"),
                             &item("RGBdataNo"),   &item("RGBdataC"),        &item("RGBdataD50"),
                             &item("RGBdataD65")};
    for (int i = 0; i < 8; ++i)
        v.push_back(&item("RGBdataCMYK", i));
    for (const char* n : {"RGBdataPlanck", "RGBcompare", "RGBLeft2Right", "RGBRight2Left", "RGBcustomRGB"})
        v.push_back(&item(n));
    return v;
}

// The thirteen data-set items in code order.
std::vector<MenuItem*> dataSets() {
    std::vector<MenuItem*> v{&item("RGBdataNo"), &item("RGBdataC"), &item("RGBdataD50"), &item("RGBdataD65")};
    for (int i = 0; i < 8; ++i)
        v.push_back(&item("RGBdataCMYK", i));
    v.push_back(&item("RGBdataPlanck"));
    return v;
}

// One pass as the bar runs it: auto-enable, then the plan.
void pass(const EnablingInput& in) {
    MenuBar1& bar = MenuBar1::Instance();
    bar.SetEnablingHandler([&] { Apply(bar, Plan(in)); });
    bar.RunEnablingPass();
    bar.SetEnablingHandler(nullptr);
}

TEST(MenuEnablingTest, LampRestoreByInstrumentCode) {
    const struct {
        const char* code;
        bool enabled;
    } cases[] = {{"", false},           {"i1Pro3(SA)", false}, {"i1Display Pro", false}, {"Spyder5", false},
                 {"i1Pro", true},       {"i1ProNoAmb", true},  {"i1Pro2", true},         {"i1Pro2NoAmb", true},
                 {"DorAve", true},      {"DorAveNoAmb", true}, {"i1pro2", false}};
    for (const auto& c : cases) {
        EnablingInput in;
        in.instrumentCode = c.code;
        EXPECT_EQ(Plan(in).lampRestoreEnabled, c.enabled) << c.code;
        pass(in);
        EXPECT_EQ(item("InstrumentLampRestore").Enabled(), c.enabled) << c.code;
    }
}

TEST(MenuEnablingTest, WithoutTheWindowItsCommandsAreDisabled) {
    EnablingInput in;
    in.rgbShown = false;
    pass(in);
    EXPECT_EQ(item("RGBshow").Text(), "&Show window");
    for (MenuItem* m : rgbCommands())
        EXPECT_FALSE(m->Enabled()) << m->Name().toStdString() << m->Index();
    for (const char* n : {"RGBmenu", "RGBshow", "RGBmode", "RGBtables", "RGBtablesCAT", "RGBtablesIlluminant",
                          "RGBtablesRGB2XYZ", "RGBtablesSpace", "ToolsRGB", "ToolsOpenAll", "FileQuit",
                          "InstrumentAbout", "EditCopy"})
        EXPECT_TRUE(item(n).Enabled()) << n;

    // Shown again: the next pass enables them (auto-enable) and the caption says hide.
    in.rgbShown = true;
    pass(in);
    EXPECT_EQ(item("RGBshow").Text(), "&Hide window");
    for (MenuItem* m : rgbCommands())
        EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();
}

TEST(MenuEnablingTest, DataSetMarksForEveryCode) {
    for (int code = -1; code <= 13; ++code) {
        EnablingInput in;
        in.graphicData = code;
        in.rgbShown = code % 2 == 0;  // marks are set whether the items are disabled or not
        pass(in);
        const std::vector<MenuItem*> sets = dataSets();
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(sets[static_cast<size_t>(i)]->Checked(), i == code) << "code " << code << " item " << i;
    }
    // 7 is the CMYK member 3, "Japan Color 2001 Coated".
    EnablingInput in;
    in.graphicData = 7;
    pass(in);
    EXPECT_TRUE(item("RGBdataCMYK", 3).Checked());
    EXPECT_EQ(item("RGBdataCMYK", 3).Text(), "Japan Color 2001 Coated");
}

TEST(MenuEnablingTest, ModeMarksAndAnUnknownModeLeavesThem) {
    const char* modes[3] = {"RGBcompare", "RGBLeft2Right", "RGBRight2Left"};
    for (int mode = 0; mode < 3; ++mode) {
        EnablingInput in;
        in.guiMode = mode;
        pass(in);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(item(modes[i]).Checked(), i == mode) << mode;
    }
    EnablingInput in;
    in.guiMode = 1;
    pass(in);
    in.guiMode = 3;
    EXPECT_FALSE(Plan(in).modeChecked.has_value());
    pass(in);
    EXPECT_TRUE(item("RGBLeft2Right").Checked());
    EXPECT_FALSE(item("RGBcompare").Checked());
    EXPECT_FALSE(item("RGBRight2Left").Checked());
}

TEST(MenuEnablingTest, ToolMarksFollowTheButtonsUnlessSplashOrNoWindow) {
    EnablingInput in;
    std::array<bool, 10> pushed{};
    pushed[1] = true;  // Munsell in front
    in.toolButtonsPushed = pushed;
    pass(in);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(item(ToolsItemNames()[i]).Checked(), i == 1) << ToolsItemNames()[i];

    // Splash in front (no tool state): the marks stay as the last pass left them.
    in.toolButtonsPushed.reset();
    pass(in);
    EXPECT_TRUE(item("ToolsMunsell").Checked());

    in.toolButtonsPushed = std::array<bool, 10>{};
    pass(in);
    for (const char* n : ToolsItemNames())
        EXPECT_FALSE(item(n).Checked()) << n;
    // The Tools items are never disabled.
    for (const char* n : ToolsItemNames())
        EXPECT_TRUE(item(n).Enabled()) << n;
}

TEST(MenuEnablingTest, HelpShortcutSetOnEveryPass) {
    item("HelpHelp").SetShortcut(QString());
    pass(EnablingInput{});
    EXPECT_EQ(item("HelpHelp").Shortcut(), "F1");
}

TEST(MenuEnablingTest, AMissingItemEndsThePassWithANilObjectError) {
    EXPECT_THROW(ItemNamed(MenuBar1::Instance(), "NoSuchItem"), framework::NilObjectError);
    EXPECT_THROW(ItemNamed(MenuBar1::Instance(), "RGBdataCMYK", 8), framework::NilObjectError);
}

}  // namespace
