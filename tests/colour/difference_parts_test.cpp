// The component kernel: each formula's parts, and its totals equal to the
// totals of the formula functions.

#include "colour/colour_difference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GlobalVariables::DifferenceComponents;
using GlobalVariables::DifferenceFormula;
using GlobalVariables::DifferenceWeighting;
using GlobalVariables::LabColour;

// Half a unit of the fourth decimal, the precision the expected values are written to.
constexpr double k4dp = 5e-5;

// First case by hand: the squared total is 100 + 400 + 100 = 600, chroma goes from 14.1421 to
// 22.3607, and dH is the root of what lightness and chroma leave, sqrt(600 - 100 - 67.54) =
// 20.7956, so it carries no sign. dh subtracts hue angles kept in 0 to 360: the second case is
// 10.125 - 350.538 = -340.413, although the colours lie about 20 degrees apart.
TEST(DifferenceParts, CielabSplitsIntoLightnessChromaAndHueMagnitude) {
    struct Case {
        LabColour ref, sample;
        double total, dL, dC, dH, dh;
    } cases[] = {
        {{50, 10, 10}, {60, -10, 20}, 24.4949, 10, 8.2185, 20.7956, 71.5651},
        {{40, 30, -5}, {42, 28, 5}, 10.3923, 2, -1.9709, 10.0058, -340.4130},  // never folded
        {{50, 0, 0}, {50, 0, 5}, 5, 0, 5, 0, 90},                              // neutral hue is 0
        {{50, 3, 4}, {70, 3, 4}, 20, 20, 0, 0, 0},
        {{50, 3, 4}, {50, 6, 8}, 5, 0, 5, 0, 0},  // one hue line: a radicand near 0 gives 0
    };
    for (const Case& c : cases) {
        const auto p = DifferenceComponents(DifferenceFormula::CIELAB, c.ref, c.sample);
        EXPECT_NEAR(p.total, c.total, k4dp);
        EXPECT_NEAR(p.dL, c.dL, k4dp);
        EXPECT_NEAR(p.dC, c.dC, k4dp);
        EXPECT_NEAR(p.dH, c.dH, k4dp);
        EXPECT_NEAR(p.dh, c.dh, k4dp);
        EXPECT_FALSE(std::isnan(p.dH));
    }
}

// Worked for CIE94 with the reference chroma 10: SC = 1.45 and SH = 1.15, so 4 + 1.90 + 181.47 =
// 187.38, whose root is 13.6886. Mean weighting takes the geometric mean of the chromas, sqrt(10 *
// 12) = 10.954.
TEST(DifferenceParts, WeightedTotalsFollowTheWeightingColour) {
    const LabColour c0{50, 10, 0}, c1{52, 0, 12};
    struct Case {
        DifferenceWeighting w;
        double cie94, tex, cmc21, cmc11;
    } cases[] = {{DifferenceWeighting::Mean, 13.5216, 13.4102, 26.8058, 26.8520},
                 {DifferenceWeighting::Reference, 13.6886, 13.5785, 18.1574, 18.2270},
                 {DifferenceWeighting::Sample, 13.3436, 13.2307, 19.7180, 19.7795}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DifferenceComponents(DifferenceFormula::CIE94, c0, c1, 1, 1, c.w).total, c.cie94, k4dp);
        // The factor 2 halves the lightness part, so its square drops from 4 to 1; the chroma and
        // hue coefficients stay those of the call above.
        EXPECT_NEAR(DifferenceComponents(DifferenceFormula::CIE94, c0, c1, 2, 1, c.w).total, c.tex, k4dp);
        EXPECT_NEAR(DifferenceComponents(DifferenceFormula::CMC, c0, c1, 2, 1, c.w).total, c.cmc21, k4dp);
        // The CMC mean total lies above both one-sided ones because the hue weight is taken at the
        // mean hue, 45 degrees, where its T term is 0.429 against 0.688 at 0 and 0.589 at 90; a
        // smaller SH enlarges the hue part.
        const auto p = DifferenceComponents(DifferenceFormula::CMC, c0, c1, 1, 1, c.w);
        EXPECT_NEAR(p.total, c.cmc11, k4dp);
        EXPECT_NEAR(p.dL, 2, 1e-12);
        EXPECT_NEAR(p.dC, 2, 1e-12);
        // The parts are unweighted, hence alike in all three rows: 248 - 4 - 4 leaves 240 under
        // the root.
        EXPECT_NEAR(p.dH, std::sqrt(240.0), 1e-9);
        EXPECT_NEAR(p.dh, 90, 1e-12);
    }
    // Neutral colours: SL alone weighs.
    EXPECT_NEAR(DifferenceComponents(DifferenceFormula::CMC, {40, 0, 0}, {45, 0, 0}, 2).total, 2.5125, k4dp);
    // Below L* 16 SL is the constant 0.511, so 2 / 0.511 = 3.9139.
    EXPECT_NEAR(DifferenceComponents(DifferenceFormula::CMC, {10, 0, 0}, {12, 0, 0}, 1).total, 3.9139, k4dp);
    EXPECT_NEAR(DifferenceComponents(DifferenceFormula::CIE94, {10, 0, 0}, {12, 0, 0}, 2).total, 1, 1e-12);
}

TEST(DifferenceParts, Ciede2000GivesPrimedPartsAndItsWeights) {
    const auto p = DifferenceComponents(DifferenceFormula::CIEDE2000, {50, 2.5, 0}, {56, -27, -3});
    EXPECT_NEAR(p.total, 31.9030, k4dp);
    EXPECT_NEAR(p.dL, 6, 1e-12);
    EXPECT_NEAR(p.dC, 34.9213, k4dp);
    // The angle itself is 184.47, but dH is built from it folded to -175.53, which makes the sign
    // negative.
    EXPECT_NEAR(p.dH, -23.3603, k4dp);
    EXPECT_NEAR(p.dh, 184.4723, k4dp) << "not folded";
    EXPECT_NEAR(p.sL, 1.025069, 1e-6);
    EXPECT_NEAR(p.sC, 1.945544, 1e-6);
    EXPECT_NEAR(p.sH, 1.205537, 1e-6);
    // rT and dH are both negative, so the rotation term adds: 34.26 + 322.18 + 375.49 + 285.87 =
    // 1017.80, whose root is the total 31.903.
    EXPECT_NEAR(p.rT, -0.821915, 1e-6);
    const auto q = DifferenceComponents(DifferenceFormula::CIEDE2000, {50, 0, 0}, {50, -1, 2});
    EXPECT_NEAR(q.total, 2.3669, k4dp);
    EXPECT_NEAR(q.dh, 126.8697, k4dp);
    // dH scales with the root of the product of both chromas, so a grey makes it 0 even though dh
    // holds the sample's hue.
    EXPECT_EQ(q.dH, 0);
    EXPECT_NEAR(q.dC, 2.5, k4dp);
}

// A neutral's hue is 0 (chroma below 0.005, what two decimals show), so the
// hue difference of two greys is 0 and that of a grey and a colour is the
// colour's hue, in every formula; the totals keep their own hue terms.
TEST(DifferenceParts, HueDifferencesTakeANeutralsHueAsZero) {
    const LabColour grey{53.39, 0.003, -0.001}, otherGrey{53.0, -0.002, -0.0035}, orange{70, 39.7, 76.1};
    const double orangeHue = std::atan2(76.1, 39.7) * 180 / 3.141592653589793;
    for (DifferenceFormula f : {DifferenceFormula::CIELAB, DifferenceFormula::CIE94, DifferenceFormula::CMC,
                                DifferenceFormula::CIEDE2000}) {
        SCOPED_TRACE(int(f));
        EXPECT_EQ(DifferenceComponents(f, grey, otherGrey).dh, 0.0);
        if (f != DifferenceFormula::CIEDE2000) {  // its hue is that of the a'-scaled colour
            EXPECT_NEAR(DifferenceComponents(f, grey, orange).dh, orangeHue, 1e-9);
        }
        EXPECT_NEAR(DifferenceComponents(f, orange, grey).dh, -DifferenceComponents(f, grey, orange).dh, 1e-9);
        // Rules out that the sign check above passes on two zeros.
        EXPECT_NE(DifferenceComponents(f, orange, grey).dh, 0.0);
    }
}

// The comparison is exact, so even a last-digit difference between a formula function and the
// kernel fails.
TEST(DifferenceParts, TheFormulaFunctionsAreTheKernelsTotals) {
    const LabColour pairs[][2] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}},
                                  {{50, -0.001, 2.49}, {50, 0.001, -2.49}},
                                  {{60, 0, 0}, {40, 0, 0}},
                                  {{35, 60, 10}, {70, -20, 44}}};
    for (const auto& p : pairs)
        for (const auto w : {DifferenceWeighting::Reference, DifferenceWeighting::Sample, DifferenceWeighting::Mean}) {
            EXPECT_EQ(GlobalVariables::DeltaE76(p[0], p[1]),
                      DifferenceComponents(DifferenceFormula::CIELAB, p[0], p[1]).total);
            EXPECT_EQ(GlobalVariables::DeltaE94(p[0], p[1], 2, 1, w),
                      DifferenceComponents(DifferenceFormula::CIE94, p[0], p[1], 2, 1, w).total);
            EXPECT_EQ(GlobalVariables::DeltaECMC(p[0], p[1], 2, w),
                      DifferenceComponents(DifferenceFormula::CMC, p[0], p[1], 2, 1, w).total);
            EXPECT_EQ(GlobalVariables::DeltaE00(p[0], p[1]),
                      DifferenceComponents(DifferenceFormula::CIEDE2000, p[0], p[1]).total);
        }
}

}  // namespace
