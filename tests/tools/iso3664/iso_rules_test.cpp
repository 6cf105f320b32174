// The ISO 3664+ window's computations without a window: position numbering
// and arrow moves, the pass/fail rules, the uniformity figures and verdicts,
// the plot's marker and the settings string.

#include "colour/global_variables.h"
#include "tools/iso3664/iso_results.h"

#include <gtest/gtest.h>

#include <cmath>

namespace GV = GlobalVariables;

namespace {

using namespace iso;

// ---- positions ----------------------------------------------------------------

// The numbering tables as the design draws them, row by row.
constexpr int kGrid3[3][3] = {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}};
// Numbers run along the rows from 1 and skip the centre, which is 0. With i = row * 5 + column, a
// cell before the centre is i + 1 and one after it is i: row 2, column 1 gives 12, and row 3,
// column 0 gives 15.
constexpr int kGrid5[5][5] = {
    {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 0, 13, 14}, {15, 16, 17, 18, 19}, {20, 21, 22, 23, 24}};

// Any count other than 9 reads the 5 x 5 table, so callers must pass 9 or 25 only.
int at(int cells, int r, int c) { return cells == 9 ? kGrid3[r][c] : kGrid5[r][c]; }

TEST(IsoPositions, IndexAndRowColumnFollowTheDrawnGridsBothWays) {
    for (int cells : {9, 25}) {
        const int side = cells == 9 ? 3 : 5;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                const int p = at(cells, r, c);
                EXPECT_EQ(IndexFromRC(r, c, cells), p) << cells << " " << r << "," << c;
                // The start values of -1 lie outside both grids, so a result that was never
                // written cannot pass.
                int rr = -1, cc = -1;
                RCfromIndex(p, cells, rr, cc);
                EXPECT_EQ(rr, r);
                EXPECT_EQ(cc, c);
            }
    }
    // A cell count that is neither 9 nor 25 gives position 0, and row 0, column 0 the other way.
    // The 7s set below show that both results are written in that case too.
    EXPECT_EQ(IndexFromRC(1, 1, 16), 0);
    int r = 7, c = 7;
    RCfromIndex(3, 16, r, c);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
}

TEST(IsoPositions, EveryArrowFromEveryCellWrapsInsideItsRowOrColumn) {
    // An arrow arrives as a text of one character, with the codes 28 to 31 for left, right, up and
    // down.
    const QString left(QChar(28)), right(QChar(29)), up(QChar(30)), down(QChar(31));
    for (int cells : {9, 25}) {
        const int side = cells == 9 ? 3 : 5;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                const int p = at(cells, r, c);
                // Adding side - 1 steps back by one without a negative operand for %. From column
                // 0 of five, (0 + 4) % 5 is 4, so left from position 1 leads to 5 in the same row.
                EXPECT_EQ(ArrowMove(p, cells, left), at(cells, r, (c + side - 1) % side)) << p;
                EXPECT_EQ(ArrowMove(p, cells, right), at(cells, r, (c + 1) % side)) << p;
                EXPECT_EQ(ArrowMove(p, cells, up), at(cells, (r + side - 1) % side, c)) << p;
                EXPECT_EQ(ArrowMove(p, cells, down), at(cells, (r + 1) % side, c)) << p;
            }
    }
    // The design's own examples, and what is not an arrow.
    EXPECT_EQ(ArrowMove(4, 9, left), 5);
    // Position 11 opens the middle row, so left wraps to its end, 14. Right from 12 enters the
    // centre, and down from 22 in the bottom row wraps to 3 in the top one.
    EXPECT_EQ(ArrowMove(11, 25, left), 14);
    EXPECT_EQ(ArrowMove(12, 25, right), 0);
    EXPECT_EQ(ArrowMove(22, 25, down), 3);
    EXPECT_EQ(ArrowMove(9, 9, up), 0);  // outside the grid: the centre
    EXPECT_EQ(ArrowMove(-1, 25, left), 0);
    // A key that is no arrow gives -1 and not 0, because 0 is a real position, the centre. Code 27
    // lies just below the arrow codes.
    EXPECT_EQ(ArrowMove(3, 9, QStringLiteral("a")), -1);
    EXPECT_EQ(ArrowMove(3, 9, QString(QChar(27))), -1);
}

// ---- verdicts -------------------------------------------------------------------

TEST(IsoVerdicts, BrightnessChromaticityRenderingAndMetamerismGoals) {
    // Code 1 is a pass and 0 a fail. The limits themselves pass: 1500 to 2500 for test 0, 375 to
    // 625 for test 1 and 950 to 1590 for test 2. Test 3 has a lower limit of 80, met after
    // rounding, so 79.5 passes and 79 does not.
    struct Bright {
        int test;
        double value;
        int code;
    };
    const Bright bright[] = {{0, 2500, 1}, {0, 2501, 0}, {0, 1500, 1}, {0, 1499, 0}, {0, 2400, 1},
                             {1, 625, 1},  {1, 626, 0},  {1, 375, 1},  {1, 374, 0},  {2, 1590, 1},
                             {2, 1591, 0}, {2, 950, 1},  {2, 949, 0},  {3, 80, 1},   {3, 79.6, 1},
                             {3, 79, 0},   {3, 500, 1},  {3, 79.5, 1}};  // an exact half goes up
    for (const Bright& b : bright)
        EXPECT_EQ(BrightnessCode(b.test, b.value), b.code) << b.test << " " << b.value;

    // The offset is judged first: up to 0.005 for test 0 and 0.025 for test 3, both inclusive.
    // Code 2 means that the offset is within the limit but the target is not the one the test asks
    // for. D50 gives 1 in test 0 and 2 in test 3, while D65 does the reverse.
    struct Chroma {
        int test;
        double offset;
        const char* target;
        int code;
    };
    const Chroma chroma[] = {{0, 0.005, "Goal", 1}, {0, 0.0051, "Goal", 0}, {0, 0.005, "D50", 1},
                             {0, 0.003, "D65", 2},  {0, 0.006, "D65", 0},   {2, 0.003, "", 2},
                             {3, 0.025, "Goal", 1}, {3, 0.025, "D65", 1},   {3, 0.0251, "Goal", 0},
                             {3, 0.01, "D50", 2}};
    for (const Chroma& c : chroma)
        EXPECT_EQ(ChromaticityCode(c.test, c.offset, QString::fromLatin1(c.target)), c.code)
            << c.test << " " << c.offset << " " << c.target;

    // Entry 0 holds the general index and entries 1 to 8 the special ones. Giving the first
    // special index by itself lets one value fail alone.
    auto cri = [](double ra, double r1, double others) {
        std::array<double, 9> v{};
        v[0] = ra;
        v[1] = r1;
        for (size_t i = 2; i < 9; ++i)
            v[i] = others;
        return v;
    };
    // A general index of 95 does not make up for one special index of 79. The special results
    // start at 0, so entry 1 of the input is judged in special[0].
    RenderingVerdict v = RenderingCode(cri(95, 79, 85), "D50");
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.special, (std::array<int, 8>{0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(RenderingCode(cri(89, 80, 80), "D50").code, 0);
    // 90 and 80 are the lowest values that pass. The same figures give 2 when the target is not
    // D50.
    EXPECT_EQ(RenderingCode(cri(90, 80, 80), "D50").code, 1);
    EXPECT_EQ(RenderingCode(cri(90, 80, 80), "5000 K").code, 2);
    EXPECT_EQ(RenderingCode(cri(90, 80, 80), "D65").code, 2);

    EXPECT_EQ(MetamerismCode("C", "D50"), 1);
    // D is the first grade to fail for D50, where C still passes. For D65 a failing grade stays 0,
    // and a passing one gives 2 instead of 1.
    EXPECT_EQ(MetamerismCode("D", "D50"), 0);
    EXPECT_EQ(MetamerismCode("E", "D65"), 0);
    EXPECT_EQ(MetamerismCode("B", "D65"), 2);
    EXPECT_EQ(MetamerismCode("", "D50"), 1);
}

TEST(IsoVerdicts, ReadingsMustBeFiniteAndAtLeastOne) {
    EXPECT_TRUE(BrightEnough(1.0));
    EXPECT_FALSE(BrightEnough(0.9999));
    EXPECT_FALSE(BrightEnough(0));
    // Infinity would pass a plain comparison with 1, so the rule has to test for finite values as
    // well.
    EXPECT_FALSE(BrightEnough(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(BrightEnough(std::nan("")));
}

// ---- uniformity -------------------------------------------------------------------

TEST(IsoUniformity, PrintPercentagesAgainstTheCentreOrTheBrightestPosition) {
    struct Case {
        std::vector<std::pair<int, double>> readings;  // position, lux
        std::vector<std::pair<int, int>> expected;     // position, percent
    };
    // Percentages are rounded with the half going up: against 1000 lux, 746 gives 75, 744 gives 74
    // and 745, exactly 74.5, gives 75. Without a usable centre, 900 against the brightest 1200
    // gives 75. With no readings every figure is 0 and nothing is divided.
    const Case cases[] = {
        {{{0, 1000}, {3, 1100}}, {{0, 100}, {3, 110}}},
        {{{2, 900}, {5, 1200}}, {{0, 0}, {2, 75}, {5, 100}}},  // no centre: the brightest
        {{{0, 0}, {1, 500}, {2, 400}}, {{1, 100}, {2, 80}}},    // a centre of 0 is no centre
        {{{0, 1000}, {1, 746}, {2, 744}, {3, 745}}, {{1, 75}, {2, 74}, {3, 75}}},
        {{}, {{0, 0}, {4, 0}}},
    };
    for (const Case& c : cases) {
        IsoStore s;
        for (auto [p, lux] : c.readings) {
            s.ISO_Bright(1, p) = lux;
            // A reading counts only when its status is set, so value and status are always filled
            // together here.
            s.ISO_testStatus(1, p) = 1;
        }
        ComputeUniformity(s, 1, 0);
        for (auto [p, percent] : c.expected)
            EXPECT_EQ(s.ISO_BrightNorm(1, p), percent) << p;
    }
    // A centre value that was not measured is no centre: the brightest
    // measured position, 1200 lux, is the reference.
    IsoStore s;
    // The status is left unset on purpose. If this 1000 were taken as the reference, position 3
    // would come out as 110 and not as 92, which is 1100 / 1200 rounded.
    s.ISO_Bright(1, 0) = 1000;
    for (auto [p, lux] : {std::pair{3, 1100.0}, std::pair{5, 1200.0}}) {
        s.ISO_Bright(1, p) = lux;
        s.ISO_testStatus(1, p) = 1;
    }
    ComputeUniformity(s, 1, 0);
    EXPECT_EQ(s.ISO_BrightNorm(1, 3), 92);
    EXPECT_EQ(s.ISO_BrightNorm(1, 5), 100);
    EXPECT_EQ(s.ISO_BrightNorm(1, 0), 0);
}

TEST(IsoUniformity, VerdictLimitsOfEachGrid) {
    // Prints: 75 and 125 pass, 74 and 126 fail; one position gives no verdict.
    for (auto [percent, expected] : std::vector<std::pair<int, int>>{{75, 1}, {125, 1}, {74, 0}, {126, 0}}) {
        IsoStore s;
        s.ISO_testStatus(0, 0) = s.ISO_testStatus(0, 1) = 1;
        s.ISO_BrightNorm(0, 0) = 100;
        s.ISO_BrightNorm(0, 1) = percent;
        // The verdict is returned for display and also stored in the store's flag. The light of a
        // measured position follows its own figure, and an unmeasured position gets no light.
        const UniformityVerdicts v = JudgeUniformity(s, 0, 0, 0, false);
        EXPECT_EQ(v.shown, expected) << percent;
        EXPECT_EQ(s.ISO_PFunif(0), expected);
        EXPECT_EQ(v.lights[1], expected ? kLightPass : kLightFail);
        EXPECT_EQ(v.lights[2], kLightNone);
    }
    IsoStore one;
    one.ISO_testStatus(2, 0) = 1;
    one.ISO_BrightNorm(2, 0) = 100;
    EXPECT_EQ(JudgeUniformity(one, 2, 0, 0, false).shown, -1);
    // The stored flag is 0 here just as after a fail. Only the returned -1 tells a missing verdict
    // from a failed one.
    EXPECT_EQ(one.ISO_PFunif(2), 0);

    // 3 x 3 monitors: 90 and 110 pass, 89 and 111 fail, per tone.
    for (auto [percent, expected] : std::vector<std::pair<int, int>>{{90, 1}, {110, 1}, {89, 0}, {111, 0}}) {
        IsoStore s;
        s.status3x3_Bright(1, 0) = s.status3x3_Bright(1, 4) = 1;
        s.ISO3x3_BrightNorm(1, 0) = 100;
        s.ISO3x3_BrightNorm(1, 4) = percent;
        EXPECT_EQ(JudgeUniformity(s, 3, 0, 1, false).shown, expected) << percent;
        EXPECT_EQ(s.ISO3x3_PFunif(1), expected);
        // Each tone has its own flag, so judging tone 1 leaves that of tone 0 alone.
        EXPECT_EQ(s.ISO3x3_PFunif(0), 0);
    }

    // 5 x 5 monitors: a colour difference of 4.05 fails, a tone deviation of
    // 0.0995 fails; the field shows the view chosen.
    for (auto [de, expected] : std::vector<std::pair<double, int>>{{4.05, 0}, {4.0499, 1}}) {
        IsoStore s;
        s.status5x5_Bright(2, 0) = s.status5x5_Bright(2, 7) = 1;
        s.ISO5x5_DE00(2, 0) = 0;
        s.ISO5x5_DE00(2, 7) = de;
        EXPECT_EQ(JudgeUniformity(s, 3, 1, 2, false).shown, expected) << de;
        EXPECT_EQ(s.ISO5x5_PFunif(2), expected);
    }
    for (auto [tone, expected] : std::vector<std::pair<double, int>>{{0.0995, 0}, {0.0994, 1}}) {
        IsoStore s;
        s.status5x5_Tone(0) = s.status5x5_Tone(9) = 1;
        s.ISO5x5_Tone(0) = 0;
        s.ISO5x5_Tone(9) = tone;
        EXPECT_EQ(JudgeUniformity(s, 3, 1, 0, true).shown, expected) << tone;
        // The tone verdict is stored at index 3, behind the colour verdicts, which are stored by
        // tone.
        EXPECT_EQ(s.ISO5x5_PFunif(3), expected);
        // The last argument selects the view. Only tone readings were set, so the colour view of
        // the same store has no verdict to show.
        EXPECT_EQ(JudgeUniformity(s, 3, 1, 0, false).shown, -1);  // no colour readings
    }
}

TEST(IsoUniformity, FiveByFiveColourDifferencesAndToneRatios) {
    GV::resetForTests();
    IsoStore s;
    // White at the centre and, at half its luminance with the same
    // chromaticity, at position 7; grey at position 7 only.
    auto put = [&s](int tone, int p, double X, double Y, double Z) {
        // The first index picks X, Y or Z, then come the tone and the position. The luminance is
        // worked out from the same Y, so the two records of a reading agree.
        s.ISO5x5_XYZ(0, tone, p) = X;
        s.ISO5x5_XYZ(1, tone, p) = Y;
        s.ISO5x5_XYZ(2, tone, p) = Z;
        s.ISO5x5_Bright(tone, p) = Y / kEnergyY2 * kLumens;
        s.status5x5_Bright(tone, p) = 1;
    };
    put(0, 0, 95.0, 100.0, 108.0);
    // All three values are half of the centre's, which keeps the chromaticity and changes the
    // lightness only.
    put(0, 7, 47.5, 50.0, 54.0);
    put(1, 7, 11.0, 12.0, 13.0);
    put(0, 8, 95.0, 100.0, 108.0);
    put(1, 8, 20.0, 21.0, 22.0);
    ComputeUniformity(s, 3, 1);
    EXPECT_NEAR(s.ISO5x5_DE00(0, 0), 0, 1e-9);
    // L* of Y 50 against 100 is about 76: a lightness difference alone.
    EXPECT_GT(s.ISO5x5_DE00(0, 7), 15);
    EXPECT_LT(s.ISO5x5_DE00(0, 7), 25);
    // A position without a reading gets this marker and not 0, since 0 would mean that it matches
    // the centre exactly.
    EXPECT_EQ(s.ISO5x5_DE00(0, 1), kNoDifference);
    EXPECT_EQ(s.ISO5x5_DE00(2, 0), kNoDifference);  // no dark-grey reading
    // The centre has no grey: the reference ratio is that of position 8,
    // the brightest white with both patches.
    EXPECT_FALSE(s.status5x5_Tone(0));
    // The value is 1.0 although the centre has no ratio of its own, so the status has to be looked
    // at before the figure is used.
    EXPECT_EQ(s.ISO5x5_Tone(0), 1.0);
    EXPECT_TRUE(s.status5x5_Tone(8));
    EXPECT_NEAR(s.ISO5x5_Tone(8), 0, 1e-12);
    // Position 7 has a grey to white ratio of 12 / 50 = 0.24 and the reference is 21 / 100 = 0.21.
    // The deviation is 0.24 / 0.21 - 1, about 0.143, without a sign.
    EXPECT_NEAR(s.ISO5x5_Tone(7), std::abs((12.0 / 50.0) / (21.0 / 100.0) - 1), 1e-12);
    GV::resetForTests();
}

// ---- chromaticity -------------------------------------------------------------------

TEST(IsoChromaticity, TargetsGoalAndTheOffset) {
    double u = 0, v = 0;
    // The goal depends on the test number: test 3 and test 0 give different points for the same
    // name. Exact comparison is meant, as the coordinates are fixed figures.
    TargetOf("Goal", 3, u, v);
    EXPECT_EQ(u, 0.197860619400925);
    EXPECT_EQ(v, 0.46955141666271);
    TargetOf("Goal", 0, u, v);
    EXPECT_EQ(u, 0.210146545276184);
    TargetOf("3200 K", 0, u, v);
    EXPECT_EQ(v, 0.51725688682);
    // The first two entries are the measured point. OffsetFrom fills the other three with the two
    // differences and the straight distance, here about 0.00424.
    double uv[5] = {0.2131, 0.4918, 0, 0, 0};
    OffsetFrom(uv, 0.2101, 0.4888);
    EXPECT_NEAR(uv[2], 0.003, 1e-12);
    EXPECT_NEAR(uv[3], 0.003, 1e-12);
    EXPECT_NEAR(uv[4], std::sqrt(2) * 0.003, 1e-12);
}

TEST(IsoChromaticity, PlotMarkerInsideOutsideAndOnTheRim) {
    struct Case {
        double du, dv;
        bool monitor;
        int x, y, size;
        QColor fill;
        bool rim;
    };
    const QColor white(255, 255, 255), yellow(255, 255, 0);
    // Zero offset lies at 76, 76, and a positive dv moves the marker up, towards a smaller y. An
    // offset of 0.005 moves it 33 pixels on the print plot, while 0.01 moves it only 13 on the
    // monitor plot. The fill turns from white to yellow just above 0.005 on the print plot, and at
    // 0.0107 the marker becomes the smaller one on the rim.
    const Case cases[] = {
        {0.0107, 0, false, 147, 76, 8, yellow, true},
        {0.0106, 0, false, 146, 76, 10, yellow, false},
        {0.005, 0, false, 109, 76, 10, white, false},
        {0.0051, 0, false, 110, 76, 10, yellow, false},
        {-0.01, 0.01, true, 63, 63, 10, white, false},
    };
    for (const Case& c : cases) {
        const PlotMarker m = MarkerOf(c.du, c.dv, std::hypot(c.du, c.dv), c.monitor);
        EXPECT_EQ(m.x, c.x) << c.du;
        EXPECT_EQ(m.y, c.y) << c.du;
        EXPECT_EQ(m.size, c.size) << c.du;
        EXPECT_EQ(m.fill, c.fill) << c.du;
        EXPECT_EQ(m.rim, c.rim) << c.du;
    }
}

// ---- settings string -----------------------------------------------------------------

TEST(IsoSettings, ReadAndWrittenByFields) {
    // The two sizes are the highest indices, so this holds four rows of three values.
    tessara::Array2<int> view(3, 2);
    // The text splits into 3, then three groups of 12 06 0, then 09. The leading digit is not part
    // of the array; it is the number handed to ViewSettingsText below, which has to rebuild the
    // same text.
    ReadViewSettings("312060120601206009", view);
    EXPECT_EQ(view(0, 0), 12);
    EXPECT_EQ(view(0, 1), 6);
    EXPECT_EQ(view(0, 2), 0);
    EXPECT_EQ(view(2, 0), 12);
    EXPECT_EQ(view(3, 0), 9);
    EXPECT_EQ(view(3, 1), 0);  // beyond the end
    EXPECT_EQ(view(3, 2), 0);
    EXPECT_EQ(ViewSettingsText(3, view), "312060120601206009");
    // Short strings read 0; a text that is not a number reads 0.
    ReadViewSettings("1x3", view);
    EXPECT_EQ(view(0, 0), 0);
    // This entry held 12 from the read before. A text that ends too early must therefore overwrite
    // old values with 0 and not leave them.
    EXPECT_EQ(view(1, 0), 0);
    // Filling goes by the text's length: -1 stays "-1", 5 becomes "05".
    view.fill(0);
    view(0, 0) = -1;
    view(3, 0) = 5;
    // "-1" already has two characters and gets no leading zero, while 5 has one and does. The
    // middle value of the first row is 0 and becomes "00", but the last value of a row takes a
    // single digit.
    EXPECT_EQ(ViewSettingsText(0, view), QStringLiteral("0") + "-1" + "00" + "0" + "00000" + "00000" + "05");
}

}  // namespace
