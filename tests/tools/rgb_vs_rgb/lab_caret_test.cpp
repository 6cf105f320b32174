// The L*a*b* boxes and the Y slider of the left side at their edges.
//
// Where the caret stands after an L*a*b* input box cleans a zero the user
// typed or left: behind "0" and behind "-0", so typing goes on in front of
// the decimal separator.

#include "colour/text_format.h"
#include "window1_fixture.h"

using namespace rgbtest;

namespace {

class NoCompute : public tools::Window1 {
public:
    void LabCLIP() override {}
};

using LabCaretTest = Window1Test;

TEST_F(LabCaretTest, AZeroLeavesTheCaretBehindItsLeadingDigits) {
    NoCompute& win = framework::Instance<NoCompute>();
    GV::PrefRGBvsRGB_clipXYZ = "1";
    GV::InputMode(0) = 1;
    const QString sep(text::DecimalSeparator());
    struct Case {
        int box;
        const char* typed;
        QString shown;
        int caret;
    } cases[] = {
        {1, "", "0" + sep + "00", 1},    // the whole text deleted
        {1, "-", "-0" + sep + "00", 2},  // a lone minus in an a* box
        {2, "-0", "-0" + sep + "00", 2},
        {1, "0", "0" + sep + "00", 1},
    };
    for (const Case& c : cases) {
        framework::TextField& box = win.LabBox(c.box);
        box.SetText("7");  // a real change each time
        box.SetText(c.typed);
        EXPECT_EQ(box.Text(), c.shown) << c.typed;
        EXPECT_EQ(box.SelStart(), c.caret) << c.typed;
    }
}

}  // namespace

namespace {

class Counting : public tools::Window1 {
public:
    void rgbSUB() override {}
};

using YSliderTest = Window1Test;

TEST_F(YSliderTest, TwoEqualLargestChannelsEndAtTheLevelTogether) {
    Counting& win = framework::Instance<Counting>();
    // A pure power tone curve for the left space.
    GV::space1ID = 0;
    GV::gamma(0, 1) = 0;
    GV::gamma(0, 4) = 1 / 2.2;
    win.RGBboxSp1(0).SetText("200");
    win.RGBboxSp1(1).SetText("200");
    win.RGBboxSp1(2).SetText("50");
    ASSERT_EQ(GV::MAXsp1, 200);
    win.YscrollSp1().SetValue(255 - 100);
    EXPECT_NEAR(GV::spRGB(0, 0), 100, 1e-9);  // the lower channel takes the level
    EXPECT_NEAR(GV::spRGB(0, 1), 100, 1e-9);  // and its twin scales alike
    EXPECT_LT(text::Val(win.RGBboxSp1(2).Text()), 50);
}

}  // namespace
