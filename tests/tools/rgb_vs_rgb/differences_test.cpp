// The side-to-side difference table, its read-outs, the formula menu and the
// copies of the difference boxes.

#include "platform/desktop.h"
#include "tools/rgb_vs_rgb/difference_table.h"
#include "window1_fixture.h"

#include <cmath>
#include <set>

using namespace rgbtest;
using GV::LabColour;
using tools::DifferenceRows;
using tools::SidePairs;

namespace {

// The included table fills these fields by position: a pair number, the two colours as L*, a*, b*,
// then the expected CIEDE2000 total. Reordering the fields would compile and silently swap the
// values.
struct Pair {
    int pair;
    double L1, a1, b1, L2, a2, b2, dE00;
};

constexpr Pair kSharmaPairs[] = {
#include "tests/colour/ciede2000_pairs.inc"
};

// Giving the four pairs the same two colours makes an L*a*b* row, its L*u*v* counterpart and their
// D50 twins expect equal figures. A test that must tell the white points apart overwrites one pair
// afterwards.
SidePairs allPairs(LabColour left, LabColour right) {
    SidePairs s;
    s.lab = s.luv = s.labD50 = s.luvD50 = {left, right};
    return s;
}

// The columns are total, lightness, chroma, hue difference and hue angle in degrees. The tolerance
// is half a unit of the fourth decimal, which is how precisely the expected figures are written.
void expectRow(const tools::DifferenceRow& row, const std::array<double, 5>& want, const char* what) {
    for (size_t c = 0; c < 5; ++c)
        EXPECT_NEAR(row[c], want[c], 5e-5) << what << " column " << c;
}

TEST(DifferenceTable, EuclideanRowsSignTheirSignedColumnsOnly) {
    // By hand: the total is sqrt(100 + 400 + 100) = 24.4949, the chroma goes from 14.1421 to
    // 22.3607 and the hue angle from 45 to 116.5651 degrees. The hue difference is what remains,
    // sqrt(600 - 100 - 67.54) = 20.7956; like the total it is a root and ignores the sign.
    const SidePairs s = allPairs({50, 10, 10}, {60, -10, 20});
    for (const double sign : {1.0, -1.0}) {
        const DifferenceRows t = tools::DifferenceTable(s, sign, GV::DifferenceWeighting::Mean);
        for (int r = 0; r < 4; ++r)
            expectRow(t[r], {24.4949, 10 * sign, 8.2185 * sign, 20.7956, 71.5651 * sign}, "rows 0-3");
    }
}

TEST(DifferenceTable, WeightedRowsShareTheirPartsAndDifferInTheTotal) {
    const SidePairs s = allPairs({50, 10, 0}, {52, 0, 12});
    const DifferenceRows t = tools::DifferenceTable(s, -1.0, GV::DifferenceWeighting::Sample);
    // The squared distance is 4 + 100 + 144 = 248. Taking off the squares of lightness 2 and
    // chroma 12 - 10 = 2 leaves 240 for the hue.
    const double dH = std::sqrt(240.0);
    // Sample weighting uses the right colour's chroma 12: the divisors are 1 + 0.045 * 12 = 1.54
    // and 1 + 0.015 * 12 = 1.18, so the total is sqrt(4 + 4 / 1.54² + 240 / 1.18²) = 13.3436. The
    // part columns stay unweighted.
    expectRow(t[4], {13.3436, -2, -2, dH, -90}, "CIE94");
    // The textile row halves the lightness part and keeps the other divisors: 1 in place of 4
    // under the root gives 13.2307.
    expectRow(t[5], {13.2307, -2, -2, dH, -90}, "CIE94 textile");
    expectRow(t[6], {13.3436, -2, -2, dH, -90}, "CIE94 D50");
    expectRow(t[8], {19.7180, -2, -2, dH, -90}, "CMC(2:1)");
    expectRow(t[9], {19.7795, -2, -2, dH, -90}, "CMC(1:1)");
    expectRow(t[11], {19.7795, -2, -2, dH, -90}, "CMC(1:1) D50");
    EXPECT_EQ(t[4][4], t[0][4]) << "the CIE94 hue angle is row 0's";
    // The D50 rows take the D50 pair, (50, 10, 0) and (55, 5, 20) here:
    // CIE94 15.4119 and 14.7911, CMC 21.9322 and 22.2566 (sample weighting).
    SidePairs apart = s;
    apart.labD50 = {LabColour{50, 10, 0}, LabColour{55, 5, 20}};
    const DifferenceRows u = tools::DifferenceTable(apart, 1.0, GV::DifferenceWeighting::Sample);
    // Rows 4, 5, 8 and 9 must keep the totals found above although the sign is now +1, while 6, 7,
    // 10 and 11 move with the D50 pair. A row reading the wrong pair would show the total of its
    // twin.
    const std::pair<int, double> totals[] = {{4, 13.3436}, {5, 13.2307}, {6, 15.4119}, {7, 14.7911},
                                             {8, 19.7180}, {9, 19.7795}, {10, 21.9322}, {11, 22.2566}};
    for (auto [row, total] : totals)
        EXPECT_NEAR(u[static_cast<size_t>(row)][0], total, 5e-5) << "row " << row;
}

TEST(DifferenceTable, Ciede2000RowsLieOnThePrincipalAxes) {
    const SidePairs s = allPairs({50, 2.5, 0}, {56, -27, -3});
    const DifferenceRows plus = tools::DifferenceTable(s, 1.0, GV::DifferenceWeighting::Mean);
    const DifferenceRows minus = tools::DifferenceTable(s, -1.0, GV::DifferenceWeighting::Mean);
    // Here the hue part carries a sign too. The angle is the plain difference of the two hues,
    // 184.4723 - 0, and is not brought below 180 degrees, whereas the hue part goes the short way
    // round and is therefore negative.
    expectRow(plus[12], {31.9030, 5.8533, 11.1895, -29.2974, 184.4723}, "s = +1");
    expectRow(minus[13], {31.9030, -5.8533, -11.1895, 29.2974, -184.4723}, "s = -1");
    // The published pairs: the parts' squares sum to the total's, which is the closed form's.
    for (const Pair& p : kSharmaPairs) {
        const DifferenceRows t = tools::DifferenceTable(allPairs({p.L1, p.a1, p.b1}, {p.L2, p.a2, p.b2}), 1.0,
                                                        GV::DifferenceWeighting::Mean);
        for (const int r : {12, 13}) {
            const auto& row = t[static_cast<size_t>(r)];
            // The reference totals have four decimals, hence the wide tolerance here; the sum of
            // squares below compares two computed values and can be held to 1e-9.
            EXPECT_NEAR(row[0], p.dE00, 5e-5) << "pair " << p.pair;
            EXPECT_NEAR(row[1] * row[1] + row[2] * row[2] + row[3] * row[3], row[0] * row[0], 1e-9)
                << "pair " << p.pair;
        }
    }
    // Greys have no hue, so this checks that chroma, hue and angle come out as 0. With the mean
    // lightness 25 the divisor is 1 + 0.015 * 625 / sqrt(645) = 1.3691, and 10 / 1.3691 = 7.3039.
    const DifferenceRows grey = tools::DifferenceTable(allPairs({20, 0, 0}, {30, 0, 0}), 1.0,
                                                       GV::DifferenceWeighting::Mean);
    expectRow(grey[12], {7.3039, 7.3039, 0, 0, 0}, "neutral pair");
}

TEST(DifferenceTable, ReadOutTextsAndOwnIlluminantRows) {
    // The number of decimals changes at magnitude 9.995, where two decimals would already round up
    // to 10.00. The negative case shows that the magnitude decides, not the signed value.
    struct Case {
        double v;
        const char* shown;
    } cases[] = {{9.994, "9.99"}, {9.995, "10.0"}, {-9.995, "-10.0"}, {2.5, "2.50"},
                 {-12.34, "-12.3"}, {170.26, "170.3"}, {4.444, "4.44"}, {-3.2, "-3.20"}};
    for (const Case& c : cases)
        EXPECT_EQ(tools::DeltaBoxText(c.v), c.shown) << c.v;
    // Rows 0 to 11 alternate in twos between own white and D50; the last two rows are one of each.
    // That makes 3 * 2 + 1 = 7.
    int own = 0;
    for (int r = 0; r < 14; ++r)
        own += tools::OwnIlluminantRow(r) ? 1 : 0;
    EXPECT_EQ(own, 7);
    EXPECT_TRUE(tools::OwnIlluminantRow(12));
    EXPECT_FALSE(tools::OwnIlluminantRow(13));
}

// The two recalculations are logged without running, so no colours change behind a test.
// displayDelta is logged and still runs, because the tests read the boxes it fills.
class Spied : public tools::Window1 {
public:
    QStringList log;
    void recalcLeft() override { log << "recalcLeft"; }
    void recalcRight() override { log << "recalcRight"; }
    void displayDelta() override {
        log << "displayDelta";
        Window1::displayDelta();
    }
};

class DifferenceBoxTest : public Window1Test {
protected:
    // The window opens at the first call, so a preference meant to be read on opening has to be
    // set before it.
    Spied& w() { return framework::Instance<Spied>(); }
    QStringList boxes() {
        QStringList t;
        for (int i = 0; i < 5; ++i)
            t << w().DeltaBox(i).Text();
        return t;
    }
    // The action takes no argument and finds the choice in the menu, so the row must be set first.
    void choose(int item) {
        w().DeltaElistBox2().SetMenuValue(item);
        w().DeltaElistBox2_Action();
    }
    // Copies land in this fake clipboard while the fixture lives, which keeps the desktop's
    // clipboard out of the test.
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

TEST_F(DifferenceBoxTest, DeltaCalcReadsEachSideFromItsSpaceOrDeck) {
    Spied& win = w();
    // With both colours at zero apart from lightness, the total equals the lightness difference
    // and the expected numbers can be read off directly.
    for (int k = 0; k < 3; ++k) {
        GV::Lab(0, k) = GV::LabD50(0, k) = 0;
        GV::Lab(1, k) = GV::LabD50(1, k) = 0;
    }
    GV::Lab(0, 0) = GV::LabD50(0, 0) = 50;
    // Only the right side's own-white vector gets a lightness. Its deck value, 80, differs from
    // 60, so the result tells which source was read.
    GV::Lab(1, 0) = 60;
    GV::D2Lab(0) = 80;
    GV::GUImode = 2;
    win.DeltaCalc();
    EXPECT_EQ(GV::Delta(0, 0), 10);
    EXPECT_EQ(GV::Delta(0, 1), -10) << "right to left reads sample minus reference";
    GV::space2mode = 2;  // a deck in list view counts as a deck
    GV::GUImode = 0;
    win.DeltaCalc();
    // The deck's 80 minus the left side's 50; outside right-to-left conversion the sign is right
    // minus left.
    EXPECT_EQ(GV::Delta(0, 1), 30);
    EXPECT_EQ(GV::Delta(2, 1), -50) << "its D50 vector is still zero";
}

TEST_F(DifferenceBoxTest, OwnIlluminantFormulasReadNaWhenTheSidesIlluminantsDiffer) {
    Spied& win = w();
    // Recognisable values: column 0 of row r holds r and column 4 holds r + 1. Row 9 thus shows
    // 9.00 in the first box and 10.0 in the last, and a wrong row or column is noticed at once.
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 5; ++c)
            GV::Delta(r, c) = r + 0.25 * c;
    // A side in mode 0 takes its illuminant from illuminantID, in mode 1 or 2 from its deck. The
    // field not in use is a decoy: in the third case the spaces' illuminants are both 3 while the
    // decks have 1 and 3, and in the last one the spaces' differ although the illuminants in use
    // are equal.
    struct Case {
        int space1mode, deck1, illum1, space2mode, deck2, illum2;
        bool differ;
    } cases[] = {
        {1, 3, 0, 0, 0, 2, true},   // a deck under D65 against a D50 space
        {0, 0, 3, 0, 0, 2, true},   // two spaces of different whites
        {2, 1, 3, 1, 3, 3, true},   // two decks under different illuminants
        {2, 3, 0, 0, 0, 3, false},  // equal illuminants
    };
    for (const Case& c : cases) {
        GV::space1mode = c.space1mode;
        GV::Deck1illuminant = c.deck1;
        GV::illuminantID1 = c.illum1;
        GV::space2mode = c.space2mode;
        GV::Deck2illuminant = c.deck2;
        GV::illuminantID2 = c.illum2;
        // The rows of the formulas in each side's own white: 0, 1, 4, 5, 8, 9
        // and 12. Two decimals below 9.995, one from there; no leading zero.
        const std::set<int> own = {0, 1, 4, 5, 8, 9, 12};
        const char* const shown[] = {".00",  "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00",
                                     "8.00", "9.00", "10.0", "11.0", "12.0", "13.0", "14.0"};
        for (int r = 0; r < 14; ++r) {
            GV::PrefRGBvsRGB_DeltaEmode = r;
            win.displayDelta();
            const bool na = c.differ && own.count(r) != 0;
            EXPECT_EQ(boxes()[0], na ? QString("N.A.") : QString(shown[r])) << r;
            EXPECT_EQ(boxes()[4], na ? QString("N.A.") : QString(shown[r + 1])) << r;
        }
    }
    // The rows end at 13. A stored value past them leaves the boxes as they were.
    GV::PrefRGBvsRGB_DeltaEmode = 14;
    win.DeltaBox(0).SetText("kept");
    win.displayDelta();
    EXPECT_EQ(boxes()[0], "kept");
}

TEST_F(DifferenceBoxTest, TheFormulaMenuStoresTheChoiceAndRecomputesOnlyPadSides) {
    Spied& win = w();
    EXPECT_EQ(win.DeltaElistBox2().RowCount(), 14);
    EXPECT_EQ(win.DeltaElistBox2().Caption(), "DeltaE*ab");
    EXPECT_EQ(win.DeltaText(0).Text(), QString(QChar(0x0394)));
    EXPECT_EQ(win.DeltaText(10).Text(), "h");
    // Mode 1 is a deck's pad; a space (0) and the list view (2) need no recomputation. In a
    // conversion the pad may be the output, and then it is the input side that is recalculated:
    // the left for mode 1, the right for mode 2.
    struct Case {
        int guiMode, space1mode, space2mode;
        QStringList calls;
    } cases[] = {
        {0, 0, 2, {"displayDelta"}},
        {0, 1, 1, {"recalcLeft", "recalcRight"}},
        {1, 0, 1, {"recalcLeft"}},
        {2, 1, 0, {"recalcRight"}},
    };
    int item = 0;
    for (const Case& c : cases) {
        GV::GUImode = c.guiMode;
        GV::space1mode = c.space1mode;
        GV::space2mode = c.space2mode;
        win.log.clear();
        // The choice goes 12, 8, 12, 8, so it differs from the previous one in every case. A
        // repeated item would do nothing and leave the log empty.
        item = item == 12 ? 8 : 12;
        choose(item);
        EXPECT_EQ(win.log, c.calls);
        EXPECT_EQ(GV::PrefRGBvsRGB_DeltaEmode, item);
        EXPECT_EQ(win.DeltaElistBox2().Caption(), tools::kDeltaFormulas[item]);
        EXPECT_EQ(win.DeltaText(6).Text(), item == 12 ? "Loo" : "L*");
        EXPECT_EQ(win.DeltaText(10).Text(), item == 12 ? "h'" : "h");
    }
    win.log.clear();
    choose(item);
    EXPECT_TRUE(win.log.isEmpty()) << "the chosen item again recomputes nothing";
    choose(13);
    EXPECT_EQ(win.DeltaText(8).Text(), "Hoo");
}

TEST_F(DifferenceBoxTest, AStoredCiede2000ChoiceOpensWithItsCaptions) {
    GV::PrefRGBvsRGB_DeltaEmode = 12;
    Spied& win = w();
    EXPECT_EQ(win.DeltaElistBox2().Caption(), "DE2000");
    EXPECT_EQ(win.DeltaElistBox2().MenuValue(), 12);
    EXPECT_EQ(QStringList({win.DeltaText(6).Text(), win.DeltaText(7).Text(), win.DeltaText(8).Text(),
                           win.DeltaText(10).Text()}),
              QStringList({"Loo", "Coo", "Hoo", "h'"}));
}

TEST_F(DifferenceBoxTest, CopiesAreTheShownTextsLeftTrimmedWithoutALineEnd) {
    Spied& win = w();
    const char* shown[5] = {"12.3", "-4.10", "8.00", "5.25", "-25.0"};
    for (int i = 0; i < 5; ++i)
        win.DeltaBox(i).SetText(shown[i]);
    framework::MenuItem base;
    EXPECT_TRUE(win.DeltaBox_ConstructContextualMenu(4, base, 0, 0));
    ASSERT_EQ(base.children.size(), 2u);
    EXPECT_EQ(base.children[0].text, "Copy Delta-h");
    EXPECT_EQ(base.children[1].text, "Copy ALL Deltas");
    // The return value is false even though the copy took place, so it cannot serve as a sign of
    // success.
    EXPECT_FALSE(win.DeltaBox_ContextualMenuAction(4, base.children[1]));
    EXPECT_EQ(platform::Clipboard::get().Text(), "12.3\t-4.10\t8.00\t5.25\t-25.0");
    framework::MenuItem own;
    // An item made by hand with nothing but its text works as well, which shows that the action
    // goes by the text. Renaming a menu entry therefore means changing both places.
    own.text = "Copy DeltaC*";
    win.DeltaBox(2).SetText(" 8.00 ");
    win.DeltaBox_ContextualMenuAction(2, own);
    EXPECT_EQ(platform::Clipboard::get().Text(), "8.00 ") << "left-trimmed only";
}

}  // namespace
