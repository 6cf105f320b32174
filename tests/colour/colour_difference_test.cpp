/*
 * Tests the CIELAB, CIE94, CMC and CIEDE2000 differences at three levels: direct calls on two
 * colours, formulas looked up by name and then run singly or two at a time, and calls that read
 * both colours from the shared rows of DLxx. Expected numbers come from an included table, from
 * literals or from the formula written out in the test; elsewhere one route is compared with
 * another. The tests on shared rows depend on global mode settings, so their fixture resets that
 * state before and after each test.
 */
#include "colour/colour_difference.h"
#include "colour/global_variables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using GlobalVariables::DifferenceWeighting;
using GlobalVariables::LabColour;

// Half a unit in the fourth decimal: an expected value rounded to four places can differ from the
// exact one by this much.
constexpr double k4dp = 5e-5;  // agreement to four decimals

// One table row, filled by position from the included text, so the field order here must match the
// column order there.
struct Pair {
    int pair;
    double L1, a1, b1, L2, a2, b2, dE00;
};

// The include supplies the initialiser rows themselves, and the array takes its length from them.
constexpr Pair kSharmaPairs[] = {
#include "ciede2000_pairs.inc"
};

TEST(CIEDE2000, PublishedPairsToFourDecimalsInEitherOrder) {
    // The loop below runs over whatever rows exist, so a lost row would pass unnoticed without
    // this count.
    ASSERT_EQ(std::size(kSharmaPairs), 34u);
    for (const Pair& p : kSharmaPairs) {
        const LabColour c1{p.L1, p.a1, p.b1};
        const LabColour c2{p.L2, p.a2, p.b2};
        EXPECT_NEAR(GlobalVariables::DeltaE00(c1, c2), p.dE00, k4dp) << "pair " << p.pair;
        // DeltaE00 takes no weighting argument, and swapping the colours must not change the
        // result.
        EXPECT_NEAR(GlobalVariables::DeltaE00(c2, c1), p.dE00, k4dp) << "pair " << p.pair << " swapped";
    }
}

// Pair 14: the two hue angles lie exactly 180° apart; the unwrapped branch
// applies, whichever colour is the reference.
TEST(CIEDE2000, HueDifferenceOfExactly180TakesTheUnwrappedBranch) {
    // The colours are exact opposites, with hues near 90 and 270. The unwrapped branch gives a
    // mean hue near 180, the wrapped one a mean near 0, which would change the hue weighting and
    // so the result.
    const LabColour c1{50.0, -0.001, 2.49};
    const LabColour c2{50.0, 0.001, -2.49};
    EXPECT_NEAR(GlobalVariables::DeltaE00(c1, c2), 4.8045, k4dp);
    EXPECT_NEAR(GlobalVariables::DeltaE00(c2, c1), 4.8045, k4dp);
}

// The paired form takes two pairs side by side; each difference must be
// DeltaE00's to the bit: over the published pairs in both orders, each
// paired with every other, and over the cases of the hue branches (neutral
// colours, a zero chroma product, hues 180 degrees apart, the mean hue
// across 0/360 either way).
TEST(CIEDE2000, ThePairedFormGivesEachPairTheBitsOfDeltaE00) {
    // Ends up with 76 entries: 34 published pairs in two orders, plus the 8 added below. The loops
    // then run 76 x 76 = 5776 combinations.
    std::vector<std::pair<LabColour, LabColour>> pairs;
    for (const Pair& p : kSharmaPairs) {
        pairs.push_back({{p.L1, p.a1, p.b1}, {p.L2, p.a2, p.b2}});
        pairs.push_back({{p.L2, p.a2, p.b2}, {p.L1, p.a1, p.b1}});
    }
    // Two neutral colours: neither has a hue, and every term of the difference is zero.
    pairs.push_back({{50, 0, 0}, {50, 0, 0}});
    pairs.push_back({{50, 0, 0}, {60, 10, -10}});
    // Opposite colours of tiny chroma, with hues of 315 and 135: again exactly 180 apart, but with
    // a chroma product near zero rather than at it.
    pairs.push_back({{40, 1e-4, -1e-4}, {40, -1e-4, 1e-4}});
    pairs.push_back({{50, -0.001, 2.49}, {50, 0.001, -2.49}});
    // Hues of about 358 and 2 degrees, so the raw difference is about -356 and has to be wrapped.
    // The next entry has the signs exchanged and wraps the other way.
    pairs.push_back({{50, 30, -1}, {55, 30, 1}});
    pairs.push_back({{50, 30, 1}, {55, 30, -1}});
    // Hues of about 178 and 356 degrees: just under 180 apart, so still on the unwrapped side
    // although their sum exceeds 360.
    pairs.push_back({{50, -30, 1}, {55, 30, -2}});
    pairs.push_back({{0, 0, 0}, {100, 0, 0}});
    const GlobalVariables::DeltaEFormula formula = GlobalVariables::DeltaEFormulaByName(u"CIEDE2000");
    const GlobalVariables::DeltaEFormulaPair paired = GlobalVariables::PairedFormula(formula);
    // An assertion that ends the test, because the pointer is called in the loop below.
    ASSERT_NE(paired, nullptr);
    // Compares bit patterns: unlike ==, this tells 0.0 from -0.0 and accepts two identical NaNs.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Each entry meets each other one in both positions, so a branch taken for one pair that
    // disturbs its neighbour's result shows up.
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t k = 0; k < pairs.size(); ++k) {
            const LabColour refs[2] = {pairs[i].first, pairs[k].first};
            const LabColour samples[2] = {pairs[i].second, pairs[k].second};
            const std::array<double, 2> both = paired(refs, samples, DifferenceWeighting::Mean);
            ASSERT_TRUE(same(both[0], GlobalVariables::DeltaE00(refs[0], samples[0]))) << i << " " << k;
            ASSERT_TRUE(same(both[1], GlobalVariables::DeltaE00(refs[1], samples[1]))) << i << " " << k;
            // Passing the paired form through DeltaEPair must give the same bits as calling it
            // directly.
            const std::array<double, 2> through =
                GlobalVariables::DeltaEPair(formula, paired, refs, samples, DifferenceWeighting::Mean);
            ASSERT_TRUE(same(through[0], both[0]) && same(through[1], both[1])) << i << " " << k;
        }
}

// The other formulas have no paired form; DeltaEPair then takes the pairs
// one after the other with the weighting given, and a null formula gives 0.
TEST(ColourDifference, PairsWithoutAPairedFormAreTakenOneByOne) {
    // The two pairs differ by different amounts (CIELAB √33 and √29), so results returned in the
    // wrong order would be caught.
    const LabColour refs[2] = {{50, 20, -10}, {70, -5, 30}};
    const LabColour samples[2] = {{52, 25, -8}, {68, -9, 33}};
    for (const char* name : {"CIELAB", "CIE94", "CIE94 tex.", "CIE94 (2:2)", "CMC (2:1)", "CMC (1:1)"}) {
        const GlobalVariables::DeltaEFormula formula = GlobalVariables::DeltaEFormulaByName(QString::fromLatin1(name));
        ASSERT_NE(formula, nullptr) << name;
        EXPECT_EQ(GlobalVariables::PairedFormula(formula), nullptr) << name;
        for (DifferenceWeighting w : {DifferenceWeighting::Mean, DifferenceWeighting::Reference}) {
            const std::array<double, 2> both = GlobalVariables::DeltaEPair(formula, nullptr, refs, samples, w);
            // Exact equality is right here, since each half should be the same single call with
            // the same weighting.
            EXPECT_EQ(both[0], formula(refs[0], samples[0], w)) << name;
            EXPECT_EQ(both[1], formula(refs[1], samples[1], w)) << name;
        }
    }
    EXPECT_EQ(GlobalVariables::PairedFormula(nullptr), nullptr);
    const std::array<double, 2> none =
        GlobalVariables::DeltaEPair(nullptr, nullptr, refs, samples, DifferenceWeighting::Mean);
    EXPECT_EQ(none[0], 0.0);
    EXPECT_EQ(none[1], 0.0);
}

// The first argument is the horizontal axis and the second the vertical; angles run from 0 up to
// but not including 360.
TEST(HueAngle, QuadrantsAndTheAchromaticPoint) {
    EXPECT_EQ(GlobalVariables::HueAngleDeg(0.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(GlobalVariables::HueAngleDeg(0.0, 2.0), 90.0);
    EXPECT_DOUBLE_EQ(GlobalVariables::HueAngleDeg(0.0, -2.0), 270.0);
    EXPECT_DOUBLE_EQ(GlobalVariables::HueAngleDeg(-1.0, 0.0), 180.0);
    EXPECT_DOUBLE_EQ(GlobalVariables::HueAngleDeg(1.0, -1.0), 315.0);
    EXPECT_DOUBLE_EQ(GlobalVariables::HueAngleDeg(-1.0, -1.0), 225.0);
    // The raw angle is about -5.7e-299 degrees, and adding 360 to it rounds to exactly 360.0. The
    // result must still stay below 360.
    EXPECT_LT(GlobalVariables::HueAngleDeg(1.0, -1e-300), 360.0);
}

// One pair of colours with the value expected from each formula. The suffixes give the lightness
// and chroma factors for CIE94 and the lightness factor for CMC; de00 does not depend on the
// weighting.
struct FormulaCase {
    const char* what;
    LabColour ref, sample;
    DifferenceWeighting weighting;
    double cielab, cie94_11, cie94_21, cmc1, cmc2, de00;
};

// NaN marks a value the case does not check.
const double kSkip = std::nan("");

TEST(ColourDifference, ReferenceValues) {
    // In the neutral pair only lightness differs, by 5, so CIE94 with lightness factor 2 gives
    // 2.5. CMC divides by 0.040975·40 / (1 + 0.01765·40) = 0.9607, giving 5.2044, and half that
    // with factor 2. The chromatic pair differs by 2, -2 and 4, so CIELAB is √24 = 4.8990.
    const FormulaCase cases[] = {
        {"neutral pair", {40, 0, 0}, {45, 0, 0}, DifferenceWeighting::Reference,
         5.0, 5.0, 2.5, 5.2044, 2.6022, 4.5594},
        {"chromatic, reference weighting", {50, 20, 10}, {52, 18, 14},
         DifferenceWeighting::Reference, 4.8990, 3.8928, kSkip, kSkip, 4.7254, 4.0426},
        {"chromatic, mean weighting", {50, 20, 10}, {52, 18, 14}, DifferenceWeighting::Mean,
         4.8990, 3.8857, kSkip, kSkip, 5.0123, 4.0426},
        // SL 0.511 below L 16; the formula value 0.5112 from 16 on.
        {"dark neutral", {10, 0, 0}, {12, 0, 0}, DifferenceWeighting::Reference,
         2.0, kSkip, kSkip, 2.0 / 0.511, kSkip, kSkip},
        {"neutral at L 16", {16, 0, 0}, {18, 0, 0}, DifferenceWeighting::Reference,
         2.0, kSkip, kSkip, 2.0 / (0.040975 * 16 / (1 + 0.01765 * 16)), kSkip, kSkip},
        // One neutral colour: the mean chroma √(C0·C1) is 0, so SC = SH = 1 in
        // CIE94; the sample weighting uses C = 5 (SC 1.225).
        {"one neutral, mean", {50, 0, 0}, {50, 3, 4}, DifferenceWeighting::Mean,
         5.0, 5.0, 5.0, 5.0 / 0.638, kSkip, kSkip},
        {"one neutral, sample", {50, 0, 0}, {50, 3, 4}, DifferenceWeighting::Sample,
         5.0, 5.0 / 1.225, kSkip, kSkip, kSkip, kSkip},
        {"identical", {63, -12, 40}, {63, -12, 40}, DifferenceWeighting::Mean,
         0, 0, 0, 0, 0, 0},
    };
    for (const FormulaCase& c : cases) {
        const auto check = [&](double expected, double actual, const char* formula) {
            // A comparison with NaN fails, so unchecked values have to be skipped before
            // EXPECT_NEAR.
            if (!std::isnan(expected)) {
                EXPECT_NEAR(actual, expected, k4dp) << c.what << ": " << formula;
            }
        };
        check(c.cielab, GlobalVariables::DeltaE76(c.ref, c.sample), "CIELAB");
        check(c.cie94_11, GlobalVariables::DeltaE94(c.ref, c.sample, 1, 1, c.weighting), "CIE94");
        check(c.cie94_21, GlobalVariables::DeltaE94(c.ref, c.sample, 2, 1, c.weighting), "CIE94 2:1");
        check(c.cmc1, GlobalVariables::DeltaECMC(c.ref, c.sample, 1, c.weighting), "CMC 1:1");
        check(c.cmc2, GlobalVariables::DeltaECMC(c.ref, c.sample, 2, c.weighting), "CMC 2:1");
        check(c.de00, GlobalVariables::DeltaE00(c.ref, c.sample), "CIEDE2000");
    }
}

// The mean weighting is built from both colours alike, so a swap leaves it unchanged. Reference
// weighting uses one colour's chroma and hue: here √500 = 22.36 at 26.6 degrees against √520 =
// 22.80 at 37.9.
TEST(ColourDifference, MeanWeightingIsSymmetricAndReferenceWeightingIsNot) {
    const LabColour p{50, 20, 10}, q{52, 18, 14};
    const auto mean = DifferenceWeighting::Mean;
    const auto ref = DifferenceWeighting::Reference;
    EXPECT_DOUBLE_EQ(GlobalVariables::DeltaE94(p, q, 1, 1, mean),
                     GlobalVariables::DeltaE94(q, p, 1, 1, mean));
    EXPECT_DOUBLE_EQ(GlobalVariables::DeltaECMC(p, q, 2, mean),
                     GlobalVariables::DeltaECMC(q, p, 2, mean));
    EXPECT_NE(GlobalVariables::DeltaECMC(p, q, 2, ref), GlobalVariables::DeltaECMC(q, p, 2, ref));
    // The sample weighting of (p, q) is the reference weighting of (q, p).
    EXPECT_DOUBLE_EQ(GlobalVariables::DeltaECMC(p, q, 2, DifferenceWeighting::Sample),
                     GlobalVariables::DeltaECMC(q, p, 2, ref));
}

// The CMC mean hue across the 0/360 seam: hues 350 and 10 weight as hue 0
// (T = 0.36 + |0.4·cos 35°|), not as hue 180.
TEST(ColourDifference, CmcMeanHueAcrossTheSeam) {
    const double d = 3.141592653589793 / 180.0;
    // Equal lightness and a chroma of 30 on both sides leave only the hue term, so the lightness
    // factor 2 passed below has no effect.
    const LabColour p{50, 30 * std::cos(350 * d), 30 * std::sin(350 * d)};
    const LabColour q{50, 30 * std::cos(10 * d), 30 * std::sin(10 * d)};
    const double sC = 0.0638 * 30 / (1 + 0.0131 * 30) + 0.638;
    // The CMC factor √(C⁴ / (C⁴ + 1900)) for C = 30, where C⁴ = 810000: about 0.9988.
    const double f = 900 / std::sqrt(810000 + 1900.0);
    // About 0.688. A plain average of 350 and 10 would give hue 180, which falls in the other CMC
    // hue range and gives about 0.756.
    const double t = 0.36 + std::fabs(0.4 * std::cos(35 * d));
    // The hue difference is the chord 2·C·sin(Δh / 2) with Δh = 20 degrees: about 10.42, which the
    // weights turn into a difference of about 7.53.
    const double dH = 60 * std::sin(10 * d);
    EXPECT_NEAR(GlobalVariables::DeltaECMC(p, q, 2, DifferenceWeighting::Mean),
                dH / (sC * (f * t + 1 - f)), 1e-9);
}

TEST(ColourDifference, FormulaNamesIgnoreCaseAndUnknownNamesGiveZero) {
    const LabColour p{50, 20, 10}, q{52, 18, 14};
    const auto w = DifferenceWeighting::Mean;
    // An expected 0 also marks a name that must not be found. This works because the two colours
    // differ, so every known formula gives a non-zero value.
    struct NameCase {
        const char* name;
        double expected;
    } cases[] = {
        {"CIELAB", GlobalVariables::DeltaE76(p, q)},
        {"cie94", GlobalVariables::DeltaE94(p, q, 1, 1, w)},
        {"CIE94 TEX.", GlobalVariables::DeltaE94(p, q, 2, 1, w)},
        {"CIE94 (2:2)", GlobalVariables::DeltaE94(p, q, 2, 2, w)},
        {"cmc (2:1)", GlobalVariables::DeltaECMC(p, q, 2, w)},
        {"CMC (1:1)", GlobalVariables::DeltaECMC(p, q, 1, w)},
        {"ciede2000", GlobalVariables::DeltaE00(p, q)},
        {"", 0.0},
        {"CIE2000", 0.0},
    };
    for (const NameCase& c : cases) {
        EXPECT_DOUBLE_EQ(GlobalVariables::DeltaEByName(QString::fromLatin1(c.name), p, q, w), c.expected)
            << c.name;
        // The formula looked up once for many pairs is the same one; none for an unknown name.
        const GlobalVariables::DeltaEFormula f = GlobalVariables::DeltaEFormulaByName(QString::fromLatin1(c.name));
        // The lookup must return null for exactly those names that DeltaEByName answers with 0.
        EXPECT_EQ(f == nullptr, c.expected == 0.0) << c.name;
        if (f) {
            EXPECT_DOUBLE_EQ(f(p, q, w), c.expected) << c.name;
        }
    }
}

// Resetting on both sides keeps the rows and modes set by one test out of the next, and out of
// tests elsewhere in the same run.
class SharedRowDifferences : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::resetForTests(); }
    void TearDown() override { GlobalVariables::resetForTests(); }
    // Row 0 holds the reference and row 1 the sample; swapping them changes the reference-weighted
    // results.
    static void SetRows(const LabColour& r, const LabColour& s) {
        GlobalVariables::DLxx(0, 0) = r.L, GlobalVariables::DLxx(0, 1) = r.a, GlobalVariables::DLxx(0, 2) = r.b;
        GlobalVariables::DLxx(1, 0) = s.L, GlobalVariables::DLxx(1, 1) = s.a, GlobalVariables::DLxx(1, 2) = s.b;
    }
};

TEST_F(SharedRowDifferences, WeightingFollowsTheWindowModeBeforeTheOption) {
    // Window mode 0 leaves the choice to RefSampleMode, while 1 and 2 fix it to reference and
    // sample, so their two rows expect the same weighting.
    struct ModeCase {
        int guiMode, refSampleMode;
        DifferenceWeighting expected;
    } cases[] = {
        {0, 0, DifferenceWeighting::Mean},      {0, 1, DifferenceWeighting::Reference},
        {1, 0, DifferenceWeighting::Reference}, {1, 1, DifferenceWeighting::Reference},
        {2, 0, DifferenceWeighting::Sample},    {2, 1, DifferenceWeighting::Sample},
    };
    for (const ModeCase& c : cases) {
        GlobalVariables::GUImode = c.guiMode;
        GlobalVariables::RefSampleMode = c.refSampleMode;
        EXPECT_EQ(GlobalVariables::CurrentWeighting(), c.expected) << c.guiMode << "/" << c.refSampleMode;
    }
}

// Only the RGB vs RGB window's differences follow its Convert mode: the
// weighting of every other window and of the shared rows is the
// Preferences' alone, whatever mode that window was left in.
TEST_F(SharedRowDifferences, OtherWindowsWeightAsThePreferencesSayInEveryRgbVsRgbMode) {
    const LabColour p{50, 20, 10}, q{52, 18, 14};
    for (int guiMode : {0, 1, 2}) {
        GlobalVariables::GUImode = guiMode;
        SetRows(p, q);
        // The option changes while the rows stay as set, so each call has to read the current
        // option. The expected values are those of the mean and reference cases in
        // ReferenceValues.
        GlobalVariables::RefSampleMode = 0;
        EXPECT_EQ(GlobalVariables::PreferenceWeighting(), DifferenceWeighting::Mean) << guiMode;
        EXPECT_NEAR(GlobalVariables::CIE94(1, 1), 3.8857, k4dp) << guiMode;
        EXPECT_NEAR(GlobalVariables::CMC(2), 5.0123, k4dp) << guiMode;
        GlobalVariables::RefSampleMode = 1;
        EXPECT_EQ(GlobalVariables::PreferenceWeighting(), DifferenceWeighting::Reference) << guiMode;
        EXPECT_NEAR(GlobalVariables::CIE94(1, 1), 3.8928, k4dp) << guiMode;
        EXPECT_NEAR(GlobalVariables::CMC(2), 4.7254, k4dp) << guiMode;
    }
}

TEST_F(SharedRowDifferences, FormulasReadRowZeroAsReferenceAndLeaveTheRowsAlone) {
    const LabColour p{50, 20, 10}, q{52, 18, 14};
    SetRows(p, q);
    GlobalVariables::RefSampleMode = 1;
    // CIELAB and CIEDE2000 take no weighting, so they are checked under one option only; CIE94 and
    // CMC are repeated after the switch.
    EXPECT_NEAR(GlobalVariables::CIELAB(), 4.8990, k4dp);
    EXPECT_NEAR(GlobalVariables::CIE94(1, 1), 3.8928, k4dp);
    EXPECT_NEAR(GlobalVariables::CMC(2), 4.7254, k4dp);
    EXPECT_NEAR(GlobalVariables::CIEDE2000(), 4.0426, k4dp);
    GlobalVariables::RefSampleMode = 0;
    EXPECT_NEAR(GlobalVariables::CIE94(1, 1), 3.8857, k4dp);
    EXPECT_NEAR(GlobalVariables::CMC(2), 5.0123, k4dp);
    // Exact comparison: the formulas may only read the rows, so one value from each must be just
    // what SetRows stored.
    EXPECT_EQ(GlobalVariables::DLxx(0, 1), 20.0);
    EXPECT_EQ(GlobalVariables::DLxx(1, 2), 14.0);
}

}  // namespace
