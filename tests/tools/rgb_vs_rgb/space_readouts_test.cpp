// A space side's computation from RGB and L*a*b* input, its Munsell notation,
// display colour, remembered L*a*b* values and read-outs.

#include "colour/text_format.h"
#include "space_fixture.h"

#include <cmath>

using namespace rgbtest;

namespace {

// Makes the steps of Window1 callable from a test and replaces two of its virtual methods, so a
// test can run one step at a time and read the results from the GV tables.
class Side : public tools::Window1 {
public:
    using Window1::displaySpace1;
    using Window1::displaySpace2;
    using Window1::displayXYZsp1;
    using Window1::displayXYZsp2;
    using Window1::displayColours;
    using Window1::ICCdisplayTransform_create;
    using Window1::LabCLIP;
    using Window1::LabSUB;
    using Window1::rgbSUB;
    using Window1::RGB_COMPcolor;
    using Window1::saveLabInPrefData;
    // A display colour forced by the test (nullopt: the real one).
    std::optional<std::array<double, 3>> display;
    // Counts the hand-overs to deckCOMP, whose own work is not run here.
    int deckRuns = 0;
    // The real computation runs first, so whatever else it leaves in GV stays genuine; only the
    // three levels in RGBprime are then overwritten. The other order would lose the forced colour.
    void RGB_COMPcolor() override {
        Window1::RGB_COMPcolor();
        if (display)
            for (int c = 0; c < 3; ++c)
                GV::RGBprime(c) = (*display)[c];
    }
    // Does not call the base method, so a test can check that a side was handed over without
    // setting up a deck.
    void deckCOMP() override { ++deckRuns; }
};

class SpaceSideTest : public SpaceTest {
protected:
    Side& w() { return framework::Instance<Side>(); }
    // Compares one row of a GV table with three wanted numbers under a single absolute tolerance.
    // The checks are EXPECT, not ASSERT, so a wrong first value still lets the other two report.
    static void expectRow(double a, double b, double c, const std::array<double, 3>& want, double tol,
                          const char* what) {
        EXPECT_NEAR(a, want[0], tol) << what;
        EXPECT_NEAR(b, want[1], tol) << what;
        EXPECT_NEAR(c, want[2], tol) << what;
    }
    // Types into the three L*a*b* boxes of a side: boxes 0 to 2 belong to the left side, 3 to 5 to
    // the right one, so side 1 starts at box 3 * 1 = 3. redrawLab is left at 0 whatever it was
    // before.
    void typeLab(int side, const char* a, const char* b, const char* c) {
        GV::redrawLab = 1;  // no GO armed: the test runs the steps itself
        w().LabBox(3 * side).SetText(a);
        w().LabBox(3 * side + 1).SetText(b);
        w().LabBox(3 * side + 2).SetText(c);
        GV::redrawLab = 0;
    }
    // The gamut mark of a channel is the text colour of its SpClipDisplay label, red when clipped
    // and grey when not, so tests compare this colour with kRed or kGrey.
    static QColor mark(Side& win, int i) { return win.SpClipDisplay(i).TextColor(); }
};

const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);

}  // namespace

TEST_F(SpaceSideTest, SrgbRedComputesEveryValueOfItsSideAndBothPatches) {
    Side& win = w();
    setRGB(1, 10, 20, 30);
    // Taken before the left side is computed; the check at the end of the test compares it again
    // to show that row 1 was not written.
    const double rightX = GV::XYZ(1, 0);
    setRGB(0, 255, 0, 0);
    // SPindex tells rgbSUB which side to compute, 0 for the left and 1 for the right, so it has to
    // be set before the call.
    GV::SPindex = 0;
    win.rgbSUB();
    expectRow(GV::XYZ(0, 0), GV::XYZ(0, 1), GV::XYZ(0, 2), {41.2456, 21.2673, 1.9334}, 1e-2, "XYZ");
    expectRow(GV::LCHab(0, 0), GV::LCHab(0, 1), GV::LCHab(0, 2), {53.2408, 104.5518, 39.999}, 2e-2, "LCHab");
    expectRow(GV::HSB(0, 0), GV::HSB(0, 1), GV::HSB(0, 2), {0, 100, 100}, 1e-9, "HSB");
    expectRow(GV::xyY(0, 0), GV::xyY(0, 1), GV::xyY(0, 2), {0.64, 0.33, 21.2673}, 1e-2, "xyY");
    // The D50 values are the Bradford-adapted colour's (XYZ 43.60, 22.247,
    // 1.393), and the remembered input its levels.
    expectRow(GV::LabD50(0, 0), GV::LabD50(0, 1), GV::LabD50(0, 2), {54.288, 80.806, 69.881}, 1e-2, "Lab D50");
    EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp1(0), 255);
    // Levels a conversion left with a fraction are remembered as the boxes
    // show them, whole codes, which the next start reads as they are.
    setRGB(0, 127.5, 200.49, 254.7);
    // Halves go up: 127.5 is remembered as 128, 200.49 as 200 and 254.7 as 255.
    win.rgbSUB();
    EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp1(0), 128);
    EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp1(1), 200);
    EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp1(2), 255);
    // Back to pure red, because the patch checks below read the results of the latest run.
    setRGB(0, 255, 0, 0);
    win.rgbSUB();
    // The patch truncates its display level.
    EXPECT_GT(GV::sRGBpatch(0, 0), 254.5);
    // The patch colour is packed as 0xRRGGBB, so shifting it by 16 bits leaves the red byte. The
    // cast drops the fraction just as the patch does: a display level of 254.9 gives 254 on both
    // sides of the comparison.
    EXPECT_EQ(GV::sp1color >> 16, static_cast<GV::Color>(GV::sRGBpatch(0, 0)));
    EXPECT_EQ(GV::SPindex, 0) << "Compare computes the input side only";
    EXPECT_EQ(GV::XYZ(1, 0), rightX);
    EXPECT_EQ(GV::illuminantID, 2);
}

TEST_F(SpaceSideTest, ConvertCarriesIntoTheOtherSpaceWithClipFlagsOrHandsADeckOver) {
    Side& win = w();
    // Mode 1 converts from left to right: the left side is the input, and SPindex ends at 1 once
    // the result has been carried over.
    GV::GUImode = 1;
    // The space is set through its globals and not through the list, so its D50 white has to be
    // given with it in illuminantID1.
    GV::space1ID = 17;
    GV::illuminantID1 = 2;
    // No level can be -1, so any write to the right side's remembered input would show.
    GV::PrefRGBvsRGB_RGBsp2(0) = -1;
    // The wide space's green is far outside sRGB: adapted to D65 its linear
    // sRGB levels are (-0.727, 1.232, -0.153), so every channel is clamped and
    // the receiving side holds sRGB's own green.
    setRGB(0, 0, 255, 0);
    GV::SPindex = 0;
    win.rgbSUB();
    EXPECT_EQ(GV::SPindex, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(GV::spCLIP(1, c), 1) << c;
    expectRow(GV::spRGB(1, 0), GV::spRGB(1, 1), GV::spRGB(1, 2), {0, 255, 0}, 1e-9, "clamped levels");
    EXPECT_EQ(GV::PrefRGBvsRGB_RGBsp2(0), -1) << "the receiving side remembers nothing";
    // These are the XYZ values of sRGB's green primary, so the receiving side's XYZ is worked out
    // from the clamped levels and not carried over from the source colour.
    expectRow(GV::XYZ(1, 0), GV::XYZ(1, 1), GV::XYZ(1, 2), {35.7584, 71.5169, 11.9195}, 1e-3,
              "the clamped colour's XYZ");

    // An in-gamut colour: (120, 110, 100) in the wide space is XYZ (17.491,
    // 16.511, 10.515), L*a*b* (47.638, 8.738, 9.080) under D50; Bradford to
    // D65 gives XYZ (16.998, 16.401, 13.860), sRGB levels (131.71, 107.57,
    // 98.14) and L*a*b* (47.497, 8.007, 8.868) under D65, unflagged.
    setRGB(0, 120, 110, 100);
    // The run before left SPindex at 1, the receiving side; without this line the next run would
    // start from the wrong side.
    GV::SPindex = 0;
    win.rgbSUB();
    expectRow(GV::XYZ(0, 0), GV::XYZ(0, 1), GV::XYZ(0, 2), {17.4910, 16.5112, 10.5149}, 1e-3, "source XYZ");
    expectRow(GV::Lab(0, 0), GV::Lab(0, 1), GV::Lab(0, 2), {47.6381, 8.738, 9.080}, 5e-3, "source L*a*b*");
    // All three flags were 1 after the green, so this also shows that a run clears the flags of
    // the one before.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(GV::spCLIP(1, c), 0);
    expectRow(GV::XYZ(1, 0), GV::XYZ(1, 1), GV::XYZ(1, 2), {16.998, 16.401, 13.860}, 3e-3, "adapted XYZ");
    expectRow(GV::spRGB(1, 0), GV::spRGB(1, 1), GV::spRGB(1, 2), {131.71, 107.57, 98.14}, 2e-2, "sRGB levels");
    expectRow(GV::Lab(1, 0), GV::Lab(1, 1), GV::Lab(1, 2), {47.497, 8.007, 8.868}, 5e-3, "D65 L*a*b*");
    // The right side's D50 values undo the adaptation to D65, so they have to come back to the
    // source's own L*a*b*, which is already relative to D50.
    expectRow(GV::LabD50(1, 0), GV::LabD50(1, 1), GV::LabD50(1, 2), {47.6381, 8.738, 9.080}, 5e-3,
              "the D50 colour there and back");

    // With space2mode at 1 the right side is a deck: rgbSUB still moves SPindex to 1 but leaves
    // the rest to deckCOMP, which must run exactly once.
    GV::space2mode = 1;
    GV::SPindex = 0;
    win.rgbSUB();
    EXPECT_EQ(win.deckRuns, 1);
    EXPECT_EQ(GV::SPindex, 1);
}

TEST_F(SpaceSideTest, PatchLevelsAreClampedBeforeTheirIntegerPart) {
    Side& win = w();
    // 300 is clamped to 255, -5 to 0, and 127.9 loses its fraction, which gives the bytes FF, 00
    // and 7F.
    win.display = std::array<double, 3>{300, -5, 127.9};
    setRGB(1, 1, 2, 3);
    GV::SPindex = 1;
    win.rgbSUB();
    EXPECT_EQ(GV::sp2color, 0xFF007Fu);
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so the limits
    // must be applied first. NaN ends as 0 and 254.99 as 254 (FE).
    win.display = std::array<double, 3>{std::nan(""), 254.99, 0};
    win.rgbSUB();
    EXPECT_EQ(GV::sp2color, 0x00FE00u);
}

TEST_F(SpaceSideTest, LabInputInGamutReproducesItselfOutOfGamutClampsAndStaysMarked) {
    Side& win = w();
    // InputMode 1 makes the L*a*b* boxes the input of the side, in place of the RGB ones.
    GV::InputMode(0) = 1;
    typeLab(0, "50", "20", "-30");
    GV::SPindex = 0;
    // LabCLIP is the check made while typing: it sets the marks from the boxes. LabSUB, the step
    // behind GO, computes the side afterwards.
    win.LabCLIP();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mark(win, i), kGrey) << i;
    win.LabSUB();
    expectRow(GV::Lab(0, 0), GV::Lab(0, 1), GV::Lab(0, 2), {50, 20, -30}, 1e-6, "in gamut");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(GV::spCLIP(0, c), 0);

    typeLab(0, "50", "120", "0");
    GV::SPindex = 0;
    win.LabCLIP();
    EXPECT_EQ(mark(win, 1), kRed) << "green below 0";
    win.LabSUB();
    // The clamps of GO are the channels the live check marked.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(GV::spCLIP(0, c) != 0, mark(win, c) == kRed) << c;
    // Linear sRGB (1.248, -0.134, 0.202): red and green clamped, the colour
    // (255, 0, 124.24) is L*a*b* (54.788, 84.26, 6.181).
    EXPECT_EQ(GV::spCLIP(0, 0), 1);
    EXPECT_EQ(GV::spCLIP(0, 1), 1);
    EXPECT_EQ(GV::spCLIP(0, 2), 0);
    // Blue is the one channel left alone: linear 0.202 encodes to about 0.487 under the sRGB
    // curve, and 0.487 * 255 is about 124.
    expectRow(GV::spRGB(0, 0), GV::spRGB(0, 1), GV::spRGB(0, 2), {255, 0, 124.24}, 1e-2, "clamped levels");
    expectRow(GV::Lab(0, 0), GV::Lab(0, 1), GV::Lab(0, 2), {54.788, 84.263, 6.181}, 5e-3,
              "the clamped colour, not the input");
    // The refresh writes the clamped colour into the boxes, so the typed a* of 120 is replaced by
    // 84.263, shown as 84.3. That colour is in gamut, so the mark can only stay because it follows
    // the clip flags and not the new box values.
    win.displaySpace1();
    EXPECT_EQ(mark(win, 1), kRed) << "the mark stays after GO";
    EXPECT_EQ(win.LabBox(1).Text(), "84.3");
}

TEST_F(SpaceSideTest, D50AndLuvInputAreTakenInTheirOwnTerms) {
    Side& win = w();
    GV::InputMode(1) = 1;
    // With D50mode on, the typed numbers are relative to D50, so they must come back in LabD50.
    GV::D50mode(1) = 1;
    typeLab(1, "40", "-10", "15");
    GV::SPindex = 1;
    win.LabSUB();
    expectRow(GV::LabD50(1, 0), GV::LabD50(1, 1), GV::LabD50(1, 2), {40, -10, 15}, 1e-3, "D50 input");
    // The sum is 0 when a* under the side's own white is also -10. A difference above 0.1 shows
    // that the typed values were not simply copied into Lab.
    EXPECT_GT(std::fabs(GV::Lab(1, 1) + 10), 0.1) << "its own white differs";
    GV::D50mode(1) = 0;
    // LabMode 1 makes the same three boxes mean L*u*v*, here under the side's own white again, as
    // D50mode is back at 0.
    GV::LabMode(1) = 1;
    typeLab(1, "60", "30", "20");
    GV::SPindex = 1;
    win.LabSUB();
    expectRow(GV::Luv(1, 0), GV::Luv(1, 1), GV::Luv(1, 2), {60, 30, 20}, 1e-6, "L*u*v* input");
}

// LabSUB compares each box with the stored value as the input would show it. If they agree, the
// stored value is used, so the digits lost in display survive; otherwise the text is read.
TEST_F(SpaceSideTest, AnUnchangedBoxKeepsTheStoredValueOnlyUnderItsMask) {
    Side& win = w();
    GV::InputMode(0) = 1;
    GV::Lab(0, 0) = 53.2408;  // shown "53.2" under the input's mask
    GV::Lab(0, 1) = 5.2468;   // shown "5.25": another mask, read as typed
    GV::Lab(0, 2) = 0;
    typeLab(0, "53.2", "5.25", "0");
    GV::SPindex = 0;
    win.LabSUB();
    // The tolerance is tight enough to tell the cases apart: 53.2408 differs from the typed 53.2
    // by 0.04, and 5.25 from the stored 5.2468 by 0.003.
    EXPECT_NEAR(GV::Lab(0, 0), 53.2408, 1e-6);
    EXPECT_NEAR(GV::Lab(0, 1), 5.25, 1e-6);
    EXPECT_NEAR(GV::Lab(0, 2), 0, 1e-6);
}

TEST_F(SpaceSideTest, ConvertFromLabInputCarriesToTheOtherSide) {
    Side& win = w();
    // Mode 2 converts the other way, from right to left, so SPindex starts at 1 and ends at 0.
    GV::GUImode = 2;
    GV::InputMode(1) = 1;
    // L*a*b* (50, 20, -30) under D65 is sRGB (126.58, 109.46, 170.02) on both sides.
    typeLab(1, "50", "20", "-30");
    GV::SPindex = 1;
    win.LabSUB();
    EXPECT_EQ(GV::SPindex, 0);
    expectRow(GV::Lab(0, 0), GV::Lab(0, 1), GV::Lab(0, 2), {50, 20, -30}, 1e-3, "carried L*a*b*");
    for (int s = 0; s < 2; ++s)
        expectRow(GV::spRGB(s, 0), GV::spRGB(s, 1), GV::spRGB(s, 2), {126.58, 109.46, 170.02}, 1e-2,
                  s == 0 ? "receiving side" : "input side");
}

TEST_F(SpaceSideTest, RememberedLabValuesFollowTheSidesChoices) {
    Side& win = w();
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k) {
            // Each table gets its own range (1, 10, 20, 30), so the first remembered number tells
            // which table it was taken from.
            GV::Lab(s, k) = 1 + k;
            GV::LabD50(s, k) = 10 + k;
            GV::Luv(s, k) = 20 + k;
            GV::LuvD50(s, k) = 30 + k;
        }
    // labMode chooses between L*a*b* and L*u*v*, d50 between the side's own white and D50. Side 1
    // with labMode 1 and d50 0, for example, must remember 20, 21, 22.
    struct Case {
        int side, labMode, d50;
        double first;
    } cases[] = {{0, 0, 0, 1}, {0, 0, 1, 10}, {1, 1, 0, 20}, {1, 1, 1, 30}};
    for (const Case& c : cases) {
        GV::LabMode(c.side) = c.labMode;
        GV::D50mode(c.side) = c.d50;
        win.saveLabInPrefData(c.side);
        const auto& pref = c.side == 0 ? GV::PrefRGBvsRGB_LABsp1 : GV::PrefRGBvsRGB_LABsp2;
        EXPECT_EQ(pref(0), c.first);
        EXPECT_EQ(pref(2), c.first + 2);
    }
    GV::PrefRGBvsRGB_LABsp1(0) = -7;
    GV::PrefRGBvsRGB_LABsp2(0) = -7;
    // There is no side 2, so neither side's remembered values may change; -7 would be overwritten
    // by any save.
    win.saveLabInPrefData(2);
    EXPECT_EQ(GV::PrefRGBvsRGB_LABsp1(0), -7);
    EXPECT_EQ(GV::PrefRGBvsRGB_LABsp2(0), -7);
}

TEST_F(SpaceSideTest, MunsellNotationOfEachSideInItsOwnRow) {
    Side& win = w();
    setRGB(1, 128, 128, 128);
    GV::SPindex = 1;
    win.rgbSUB();
    // A grey has no hue, so its notation is N; the value, about a tenth of L* (53.6 for level
    // 128), stands as text in the next column.
    EXPECT_EQ(GV::HVC(1, 0), "N");
    EXPECT_NEAR(GV::HVC(1, 1).toDouble(), 5.3, 0.3);
    const QString leftHue = GV::HVC(0, 0);
    setRGB(0, 200, 40, 40);
    GV::SPindex = 0;
    win.rgbSUB();
    // Only the closing letter of the hue is compared; the number before it is left open.
    EXPECT_TRUE(GV::HVC(0, 0).endsWith(u'R')) << GV::HVC(0, 0).toStdString();
    EXPECT_EQ(GV::HVC(1, 0), "N") << "the other row untouched";
}

TEST_F(SpaceSideTest, ReadOutBoxesInEveryFormat) {
    Side& win = w();
    // The hex read-out rounds to whole codes with halves going up: 7.49 gives 07, 7.5 gives 08 and
    // 254.5 gives FF.
    const double rgb[3] = {7.49, 7.5, 254.5};
    for (int k = 0; k < 3; ++k) {
        GV::spRGB(1, k) = rgb[k];
        // Gives 12.4, 12.6 and 12.8, shown as 12, 13 and 13.
        GV::HSB(1, k) = 12.4 + 0.2 * k;
    }
    GV::HVC(1, 0) = "5R";
    GV::HVC(1, 1) = "4.0";
    GV::HVC(1, 2) = "N.A.";
    const double lch[3] = {9.994, 99.95, -12.34};
    const double xyy[3] = {0.31271, 0.5, 9.99};
    const double xyz[3] = {95.047, 5.1, -20.5};
    for (int k = 0; k < 3; ++k) {
        GV::LCHab(1, k) = lch[k];
        // The D50 L*C*h (uv) row holds 1 throughout, unlike the (ab) row, so a read-out of 1.00
        // proves that this table was chosen.
        GV::LCHuvD50(1, k) = 1;
        GV::xyY(1, k) = xyy[k];
        GV::XYZ(1, k) = xyz[k];
    }
    // The mode numbers are the rows of the format list. The number of decimals follows the size of
    // the value, so 9.994 shows as 9.99 but 99.95 as 100, and x and y below 1 lose their leading
    // zero.
    struct Case {
        int mode;
        QStringList shown;
    } cases[] = {
        {0, {"07", "08", "FF"}},          {1, {"12", "13", "13"}},        {2, {"5R", "4.0", "/ N.A."}},
        {3, {"9.99", "100", "-12.3"}},    {4, {".313", ".500", "9.99"}}, {5, {"95.0", "5.10", "-20.50"}},
    };
    for (const Case& c : cases) {
        GV::XYZmode(1) = c.mode;
        win.displayXYZsp2();
        EXPECT_EQ(QStringList({win.XYZsp2box(0).Text(), win.XYZsp2box(1).Text(), win.XYZsp2box(2).Text()}),
                  c.shown)
            << c.mode;
    }
    // L*C*h follows the side's list and D50 choices; an unknown format writes nothing.
    GV::XYZmode(1) = 3;
    GV::LabMode(1) = 1;
    GV::D50mode(1) = 1;
    win.displayXYZsp2();
    EXPECT_EQ(win.XYZsp2box(0).Text(), "1.00");
    // The 1.00 left in the box by the call before must still be there, as mode 6 matches no
    // format.
    GV::XYZmode(1) = 6;
    win.displayXYZsp2();
    EXPECT_EQ(win.XYZsp2box(0).Text(), "1.00");
    EXPECT_NE(win.XYZsp1box(0).Text(), "1.00") << "the left row is its own";
}

TEST_F(SpaceSideTest, SideRefreshFillsBoxesMarksAndShowsAReadingOnce) {
    Side& win = w();
    win.RGBboxSp1(0).SetText("77");
    // Stored levels differ from the typed 77, so the refresh would show 128 if it rewrote the box
    // of an input side.
    setRGB(0, 127.6, 30.2, 0.5);
    const double lab[3] = {9.995, 99.94, -0.5};
    for (int k = 0; k < 3; ++k)
        GV::Lab(0, k) = lab[k];
    // Only the second channel is flagged, so just its mark may turn red.
    GV::spCLIP(0, 1) = 1;
    win.displaySpace1();
    EXPECT_EQ(win.RGBboxSp1(0).Text(), "77") << "RGB input keeps what was typed";
    EXPECT_EQ(QStringList({win.LabBox(0).Text(), win.LabBox(1).Text(), win.LabBox(2).Text()}),
              QStringList({"10.0", "99.9", "-.50"}));
    EXPECT_EQ(mark(win, 0), kGrey);
    EXPECT_EQ(mark(win, 1), kRed);
    EXPECT_EQ(win.i1_LumCCT(0).Text(), "");

    // The output side shows its levels; values waiting for GO stay.
    GV::GUImode = 2;
    // An armed GO means the L*a*b* boxes hold typed values not yet computed; a refresh that wrote
    // over them would lose the user's input.
    GV::GObutton(0) = 1;
    win.LabBox(0).SetText("42");
    // A mode other than 0 announces a fresh reading. The refresh shows it and sets the mode back
    // to 0, so the next refresh empties the label.
    GV::i1_EmissionMode(0) = 10;
    GV::i1_EmissionLum2(0) = 125.3;
    GV::i1_EmissionCCT2(0) = 6504;
    win.displaySpace1();
    EXPECT_EQ(win.RGBboxSp1(0).Text(), "128");
    EXPECT_EQ(win.RGBboxSp1(2).Text(), "1");
    EXPECT_EQ(win.LabBox(0).Text(), "42");
    EXPECT_EQ(win.i1_LumCCT(0).Text(), "125 cd/m2\n6504 K");
    win.displaySpace1();
    EXPECT_EQ(win.i1_LumCCT(0).Text(), "");
    // The mode also picks the unit: 10 gives cd/m2, 11 lux and 13 lux-sec. The amount is shown
    // whole (3.2 as 3), and a colour temperature of 0 as a dash.
    struct Reading {
        int code, cct;
        const char* shown;
    } readings[] = {{11, 0, "3 lux\n- K"}, {13, 2700, "3 lux-sec\n2700 K"}};
    for (const Reading& r : readings) {
        GV::i1_EmissionMode(1) = r.code;
        GV::i1_EmissionLum2(1) = 3.2;
        GV::i1_EmissionCCT2(1) = r.cct;
        win.displaySpace2();
        EXPECT_EQ(win.i1_LumCCT(1).Text(), r.shown);
        EXPECT_EQ(GV::i1_EmissionMode(1), 0);
    }
}

TEST_F(SpaceSideTest, DisplayColourThroughAnSrgbProfileWithTheGamutMark) {
    Side& win = w();
    win.displayColours.ICCprofile_Display = colour::IccProfile::CreateSRGBProfile();
    // The transform is built from the profile held at this moment, so the profile has to be
    // assigned first.
    win.ICCdisplayTransform_create();
    // sRGB mid grey given relative to D65 is adapted to D50 first.
    GV::XYZvector(0) = 95.047 * 0.2140;
    GV::XYZvector(1) = 100 * 0.2140;
    GV::XYZvector(2) = 108.883 * 0.2140;
    // Source 3 is the D65 case, which must be adapted first; afterwards destination and
    // illuminantID both stand at 2, for D50. The factor 0.2140 is the linear light of level 127.5:
    // ((0.5 + 0.055) / 1.055) ^ 2.4.
    GV::source = 3;
    win.RGB_COMPcolor();
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(GV::RGBprime(c), 127.5, 1.5) << c;
    EXPECT_EQ(GV::CLIPstatus(3), 0);
    EXPECT_EQ(GV::destination, 2);
    EXPECT_EQ(GV::illuminantID, 2);
    // A spectral-locus green is outside any display.
    GV::XYZvector(0) = 10;
    GV::XYZvector(1) = 60;
    GV::XYZvector(2) = 2;
    GV::source = 2;
    // A marker value: an adaptation would set destination to 2, so finding 5 afterwards shows that
    // none took place.
    GV::destination = 5;
    win.RGB_COMPcolor();
    EXPECT_EQ(GV::CLIPstatus(3), 1);
    EXPECT_EQ(GV::destination, 5) << "a D50 colour is not adapted";
}

// An sRGB colour on an sRGB monitor shows its own levels in its patch under
// either adaptation preference: the display route adapts by the profile's
// own (Bradford), while the D50 read-outs follow the preference.
TEST_F(SpaceSideTest, AnSrgbColourShowsItsOwnLevelsUnderEitherAdaptation) {
    Side& win = w();
    win.displayColours.ICCprofile_Display = colour::IccProfile::CreateSRGBProfile();
    win.ICCdisplayTransform_create();
    // The two preferences differ mainly in b* (76.09 against 77.92), far more than the tolerance
    // of 0.1, so the read-out check can tell which one was used.
    struct Case {
        const char* preference;
        std::array<double, 3> labD50;
    } cases[] = {{"Bradford", {70.21, 39.79, 76.09}}, {"CIECAT02", {70.25, 39.69, 77.92}}};
    const std::array<double, 3> levels[] = {{255, 140, 0}, {128, 128, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        GV::PrefRGBvsRGB_CAT = QString::fromLatin1(c.preference);
        for (const auto& rgb : levels) {
            setRGB(0, rgb[0], rgb[1], rgb[2]);
            GV::SPindex = 0;
            win.rgbSUB();
            expectRow(GV::sRGBpatch(0, 0), GV::sRGBpatch(0, 1), GV::sRGBpatch(0, 2), rgb, 0.5, "display levels");
        }
        GV::PrefRGBvsRGB_CAT = QString::fromLatin1(c.preference);
        // The loop ended on the grey, so the orange is computed again before its D50 values are
        // read.
        setRGB(0, 255, 140, 0);
        GV::SPindex = 0;
        win.rgbSUB();
        expectRow(GV::LabD50(0, 0), GV::LabD50(0, 1), GV::LabD50(0, 2), c.labD50, 0.1, "L*a*b* D50");
    }
}

TEST_F(SpaceSideTest, AnUnusableProfileFallsBackToSrgbAndSaysSo) {
    Side& win = w();
    // A default-constructed profile holds no usable data and so plays the part of the broken one.
    win.displayColours.ICCprofile_Display = colour::IccProfile();
    win.displayColours.ICCprofile_Name = "Broken monitor";
    win.ICCdisplayTransform_create();
    // Both transforms must exist even after the fallback, as the later display steps work through
    // them.
    EXPECT_FALSE(win.displayColours.ICCdisplayTransform.isNull());
    EXPECT_FALSE(win.displayColours.ICCproofingTransform.isNull());
    EXPECT_EQ(win.displayColours.ICCprofile_Name, "Broken monitor (profile unusable; sRGB assumed)");
}
