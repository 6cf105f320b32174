// Both sides of the RGB vs RGB window recomputed when an option both depend
// on changes: each side's values and read-outs follow the new option, not
// only the side computed last; and a paste into either side's level box.

#include "space_fixture.h"
#include "tests/tools/typed_keys.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace rgbtest;

namespace {

class BothSides : public tools::Window1 {
public:
    using Window1::rgbSUB;
};

class BothSidesTest : public SpaceTest {
protected:
    BothSides& w() { return framework::Instance<BothSides>(); }
    void compute(int side, double r, double g, double b) {
        setRGB(side, r, g, b);
        GV::SPindex = side;
        w().rgbSUB();
    }
};

}  // namespace

// sRGB on both sides, a grey of 128 on the left and (200, 100, 50) on the
// right. Worked by hand: the detailed curve ((v + 0.055) / 1.055)^2.4 gives
// Y 21.5861 and 21.6275; the simple exponent 1 / 0.454545454545455 gives
// 21.9520 and 21.7827 (Y = 0.2126729 R + 0.7151522 G + 0.0721750 B; the
// window's own matrix, from the primaries and white, to 5e-3).
TEST_F(BothSidesTest, ATurnOfTheToneCurveOptionRecomputesBothSidesInCompare) {
    BothSides& win = w();
    GV::GUImode = 0;
    struct Turn {
        int gammaMode;
        double left, right;
        const char* leftShown;
        const char* rightShown;
    } turns[] = {{1, 21.5861, 21.6275, "21.6", "21.6"}, {0, 21.9520, 21.7827, "22.0", "21.8"},
                 {1, 21.5861, 21.6275, "21.6", "21.6"}};
    GV::gammaMode = turns[0].gammaMode;
    compute(1, 200, 100, 50);
    compute(0, 128, 128, 128);
    GV::XYZmode(0) = 4;  // xyY read-outs
    GV::XYZmode(1) = 4;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.gammaMode);
        GV::gammaMode = t.gammaMode;
        win.OptionsRecompute();
        EXPECT_NEAR(GV::XYZ(0, 1), t.left, 5e-3);
        EXPECT_NEAR(GV::XYZ(1, 1), t.right, 5e-3);
        EXPECT_EQ(win.XYZsp1box(2).Text(), t.leftShown);
        EXPECT_EQ(win.XYZsp2box(2).Text(), t.rightShown);
    }
}

// Ctrl+V into a side's level box, as the user pastes a number from another
// program: a number of 0 to 255 is taken (the blanks around it go), any
// other text, one above 255 too, is refused whole and the box keeps its
// level, on either side.
TEST_F(BothSidesTest, APasteIntoEitherSidesLevelBoxIsTakenWholeOrRefused) {
    BothSides& win = w();
    win.Show();
    const struct {
        const char* pasted;
        const char* shown;
    } cases[] = {{"128", "128"}, {"300", "128"}, {"1a2", "128"}, {" 77 ", "77"}, {"-5", "77"}, {"256", "77"}};
    for (int side = 0; side < 2; ++side)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << side << " " << c.pasted);
            framework::TextField& box = side == 0 ? win.RGBboxSp1(1) : win.RGBboxSp2(1);
            box.setFocus(Qt::MouseFocusReason);
            box.selectAll();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            typed_keys::Paste(&box);
            typed_keys::Leave(&box);
            EXPECT_EQ(box.Text(), QLatin1String(c.shown));
            EXPECT_EQ(GV::spRGB(side, 1), QString::fromLatin1(c.shown).toDouble());
        }
}
