// The left side's R, G, B boxes: typing cleaned in place, stored, mirrored on
// the sliders, the window recomputed; the copy menu.

#include "platform/desktop.h"
#include "window1_fixture.h"

using namespace rgbtest;

namespace {

class Counting : public tools::Window1 {
public:
    int computed = 0;
    void rgbSUB() override { ++computed; }
};

class RgbBoxTest : public Window1Test {
protected:
    Counting& w() { return framework::Instance<Counting>(); }
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

}  // namespace

TEST_F(RgbBoxTest, TypingIsCleanedInPlaceWithTheCaretWhereTypingGoesOn) {
    Counting& win = w();
    struct Case {
        const char* typed;
        const char* shown;
        int caret;
    } cases[] = {{"300", "255", 3}, {"1a2", "12", 1}, {"-5", "5", 0}, {"2.5", "25", 0}, {"0", "0", 1}};
    for (const Case& c : cases) {
        framework::TextField& r = win.RGBboxSp1(0);
        r.SetText(c.typed);
        EXPECT_EQ(r.Text(), c.shown) << c.typed;
        EXPECT_EQ(r.SelStart(), c.caret) << c.typed;
        EXPECT_EQ(GV::spRGB(0, 0), QString(c.shown).toDouble()) << c.typed;
        EXPECT_EQ(win.RGBscrollSp1(0).Value(), 255 - QString(c.shown).toInt()) << c.typed;
    }
    // The Y slider follows the largest level.
    win.RGBboxSp1(1).SetText("200");
    EXPECT_EQ(GV::MAXsp1, 200);
    EXPECT_EQ(win.YscrollSp1().Value(), 55);
}

TEST_F(RgbBoxTest, EachChangeRecomputesUnlessSeveralBoxesAreFilledOrTheSideIsNotAnInput) {
    Counting& win = w();
    win.computed = 0;
    win.RGBboxSp1(2).SetText("64");
    EXPECT_EQ(win.computed, 1);
    EXPECT_EQ(GV::SPindex, 0);
    GV::multiInput = 1;
    win.RGBboxSp1(2).SetText("65");
    EXPECT_EQ(win.computed, 1);
    EXPECT_EQ(win.RGBscrollSp1(2).Value(), 190) << "stored and mirrored all the same";
    GV::multiInput = 0;
    GV::GUImode = 2;
    win.RGBboxSp1(2).SetText("66");
    EXPECT_EQ(GV::spRGB(0, 2), 65) << "the output side of right to left takes no typing";
    GV::GUImode = 0;
    GV::InputMode(0) = 1;
    win.RGBboxSp1(2).SetText("67");
    EXPECT_EQ(GV::spRGB(0, 2), 65);
    EXPECT_EQ(win.computed, 1);
}

TEST_F(RgbBoxTest, CopyMenuPutsTheThreeLevelsTabSeparated) {
    Counting& win = w();
    win.RGBboxSp1(0).SetText("255");
    win.RGBboxSp1(1).SetText("128");
    win.RGBboxSp1(2).SetText("64");
    framework::MenuItem menu;
    EXPECT_TRUE(win.RGBboxSp1_ConstructContextualMenu(1, menu, 0, 0));
    ASSERT_EQ(menu.Count(), 1);
    EXPECT_EQ(menu.children[0].text, "Copy Space #1 data: RGB");
    win.RGBboxSp1_ContextualMenuAction(1, menu.children[0]);
    EXPECT_EQ(clipboard_.Text(), "255.0\t128.0\t64.0");
}
