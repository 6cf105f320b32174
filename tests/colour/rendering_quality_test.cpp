// Memory colour rendering, the Colour Quality Scale and CRI2012, with their
// sample tables.

#include "colour/global_variables.h"
#include "colour/metamerism_iso23603.h"
#include "colour/rendering_cri.h"
#include "colour/reference_illuminant.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri2012.h"
#include "colour/rendering_mcri.h"
#include "colour/data/rendering_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/colour/rendering_fluorescent.inc"

namespace gv = GlobalVariables;

namespace {

// Resets the shared state around each test and loads the CQS and HL17 sample tables. The CRI
// samples are not loaded here, so a test that needs them must call load_CRI_TCS itself.
class Quality : public ::testing::Test {
protected:
    void SetUp() override {
        gv::resetForTests();
        gv::load_CQS_VS();
        gv::load_CRI2012_HL17();
    }
    void TearDown() override { gv::resetForTests(); }
};

// Takes the spectrum by value, so the caller's light stays unscaled and can be compared with the
// result.
gv::Spectrum5nm Scaled(gv::Spectrum5nm s, double f) {
    for (double& v : s) v *= f;
    return s;
}

gv::Spectrum5nm Planck(double T) {
    gv::Spectrum5nm s;
    gv::PlanckianSpectrum5nm(T, s);
    return s;
}

gv::Spectrum5nm Daylight(double T) {
    gv::Spectrum5nm s;
    gv::BuildReferenceSpectrum({QStringLiteral("D"), T, true}, s);
    return s;
}

// Three narrow lines: a light that oversaturates most colours.
gv::Spectrum5nm ThreeLines() {
    // The braces zero the array, so the 68 bins not set below carry no light.
    gv::Spectrum5nm s{};
    s[14] = 1.0;   // 450 nm
    s[32] = 1.2;   // 540 nm
    s[46] = 1.5;   // 610 nm
    return s;
}

// ---- MCRI ----

struct Mcri {
    // Si[0] to Si[9] are the scores of the ten objects and Si[10] is their geometric mean. Rm
    // starts at -1, outside its range of 0 to 100, so a result that was never written shows up.
    gv::McriScores Si{};
    double Rm = -1.0;
    explicit Mcri(const gv::Spectrum5nm& s) { gv::MCRI(s, Si, Rm); }
};

TEST_F(Quality, McriIndexOfTheMeanScore) {
    // A mean score of 1 has logarithm 0, so the formula gives 2 / (1 + 1) = 1 and Rm is exactly
    // 100.
    EXPECT_EQ(gv::McriRm(1.0), 100.0);
    const std::pair<double, double> cases[] = {{0.9, 99.80}, {0.8, 95.33}, {0.7, 69.39},
                                               {0.6, 13.33}, {0.5, 0.0071}};
    for (const auto& [sa, rm] : cases) EXPECT_NEAR(gv::McriRm(sa), rm, 0.006) << sa;
    // Just below 0.5 the index is cut to zero; at 0.5 itself it is still 0.0071.
    EXPECT_EQ(gv::McriRm(0.4999), 0.0);
    EXPECT_EQ(gv::McriRm(0.0), 0.0);
}

TEST_F(Quality, McriScoresOfLights) {
    const Mcri d65(Daylight(6504));
    double product = 1.0;
    for (int o = 0; o < 10; ++o) {
        EXPECT_GT(d65.Si[o], 0.0);
        EXPECT_LE(d65.Si[o], 1.0);
        product *= d65.Si[o];
    }
    // The tenth root of the product: one object with a score near zero pulls the whole mean down,
    // which an arithmetic mean would not do.
    EXPECT_NEAR(d65.Si[10], std::pow(product, 0.1), 1e-15);
    EXPECT_NEAR(d65.Rm, gv::McriRm(d65.Si[10]), 1e-12);
    EXPECT_GT(d65.Rm, 70.0);
    // A cool-white halophosphate lamp renders memory colours worse than daylight.
    EXPECT_LT(Mcri(kFluorescent[1]).Rm, d65.Rm);
    // Scale, sign included, does not matter.
    const Mcri scaled(Scaled(kFluorescent[1], -0.01));
    const Mcri f2(kFluorescent[1]);
    for (int o = 0; o < 11; ++o) EXPECT_NEAR(scaled.Si[o], f2.Si[o], 1e-12);
    EXPECT_NEAR(scaled.Rm, f2.Rm, 1e-9);
}

// The scores of two lights worked through step by step here, from the
// published constants, with the program's colour-matching and object
// tables: every score, Sa and Rm agree to rounding.
TEST_F(Quality, McriAgreesWithTheFormulaWorkedThroughForTwoLights) {
    using M = std::array<std::array<double, 3>, 3>;
    using V = std::array<double, 3>;
    const auto mul = [](const M& m, const V& v) {
        V r{};
        for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
        return r;
    };
    // The inverse is a six-decimal constant, not computed from cat02, so going through both
    // matrices returns a colour only to about that precision.
    const M cat02{{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}}};
    const M cat02Inverse{{{1.096124, -0.278869, 0.182745}, {0.454369, 0.473533, 0.072098}, {-0.009628, -0.005698, 1.015326}}};
    const M iptIn{{{0.40007, 0.70727, -0.080674}, {-0.228111, 1.150561, 0.06123}, {0.0, 0.0, 0.931757}}};
    const M iptOut{{{0.4, 0.4, 0.2}, {4.455, -4.851, 0.396}, {0.8056, 0.3572, -1.1628}}};
    // P0, T0, gPP, gTT, gPT of each object.
    const double memory[10][5] = {
        {-0.09651, 0.41354, 40.64, 16.55, -0.17},   {0.16548, 0.38877, 58.27, 20.37, -0.59},
        {0.32825, 0.49673, 35.97, 18.05, -6.04},    {0.02115, -0.13658, 261.62, 110.99, -44.86},
        {-0.12686, -0.22593, 99.06, 55.90, -39.86}, {0.18488, 0.01172, 58.23, 62.55, -22.86},
        {-0.03440, 0.23480, 94.71, 32.12, 2.90},    {0.04258, 0.05040, 205.54, 53.08, -35.20},
        {0.15829, 0.13624, 90.21, 70.83, -19.01},   {-0.01933, -0.02168, 742.97, 297.66, -227.30}};
    // MCRI works with the 10 degree observer; the 2 degree table would give different scores.
    const gv::Cmf5nm& cmf = gv::Cmf10Degree5nm();

    for (const gv::Spectrum5nm& light : {Daylight(6504), kFluorescent[1]}) {
        double ySum = 0;
        for (int i = 0; i < 71; ++i) ySum += cmf[1][i] * light[i];
        // Scales the light so that its white has Y = 100. This is also why level and sign cancel:
        // a negative light has a negative sum.
        const double k = 100 / ySum;
        // A null row stands for the perfect white, with reflectance 1 at all wavelengths;
        // otherwise r points to an object's 71 reflectances.
        const auto tristimulus = [&](const gv::RenderingTables::Row71* r) {
            V xyz{};
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 71; ++i) xyz[c] += k * cmf[c][i] * light[i] * (r ? (*r)[i] : 1.0);
            return xyz;
        };
        const V white = mul(cat02, tristimulus(nullptr));
        // Colours are adapted towards this one fixed white whatever the light, because the memory
        // colours are fixed points.
        const V target = mul(cat02, V{94.8114, 100, 107.3241});
        std::array<double, 10> expected{};
        double product = 1;
        for (int o = 0; o < 10; ++o) {
            V lms = mul(cat02, tristimulus(&gv::RenderingTables::kMcriObjects[o]));
            // Adaptation is 90 percent complete. If the target is twice the light's white in one
            // channel, the factor is 0.9 * 2 + 0.1 = 1.9, not 2; if the two are equal it is 1.
            for (int c = 0; c < 3; ++c) lms[c] *= 0.9 * target[c] / white[c] + 0.1;
            V xyz = mul(cat02Inverse, lms);
            // Clips negative tristimulus values and brings Y from a scale of 100 to a scale of 1,
            // the order in which the power below expects them.
            for (double& v : xyz) v = std::max(v, 0.0) / 100;
            V lmsIpt = mul(iptIn, xyz);
            // The matrix has negative entries, so a channel can be negative even after clipping.
            // pow of a negative base with exponent 0.43 would be NaN, so the sign is taken out and
            // put back.
            for (double& v : lmsIpt) v = v < 0 ? -std::pow(-v, 0.43) : std::pow(v, 0.43);
            const V ipt = mul(iptOut, lmsIpt);
            const double dP = ipt[1] - memory[o][0], dT = ipt[2] - memory[o][1];
            // A two-dimensional Gaussian around the memory colour: 1 at the centre and falling
            // with distance. For the first object dP = 0.1 with dT = 0 gives exp(-0.5 * 40.64 *
            // 0.01), about 0.816. The cross term is doubled because gPT appears twice in the
            // symmetric matrix.
            expected[o] = std::exp(-0.5 * (memory[o][2] * dP * dP + 2 * memory[o][4] * dP * dT + memory[o][3] * dT * dT));
            product *= expected[o];
        }
        const double sa = std::pow(product, 0.1);
        // For sa = 0.5 the logarithm is 0.693, the inner exponent about 4.64 and the fraction
        // about 0.0192, so rm is 0.0071. Smaller means are set to zero.
        const double rm = sa < 0.5 ? 0 : 100 * std::pow(2 / (std::exp(21.7016 * std::pow(std::fabs(std::log(sa)), 4.2106)) + 1), 2.4154);

        const Mcri got(light);
        for (int o = 0; o < 10; ++o) EXPECT_NEAR(got.Si[o], expected[o], 1e-12) << gv::kMcriObjectLabels[o];
        EXPECT_NEAR(got.Si[10], sa, 1e-12);
        EXPECT_NEAR(got.Rm, rm, 1e-9);
    }
}

TEST_F(Quality, McriOfZeroAndExtremeLights) {
    const Mcri zero(gv::Spectrum5nm{});
    for (double v : zero.Si) EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(std::isnan(zero.Rm));
    // A single deep-blue line: negative components clipped, scores near 0.
    gv::Spectrum5nm blue{};
    // Index 2 is 390 nm.
    blue[2] = 1.0;
    const Mcri b(blue);
    for (int o = 0; o < 11; ++o) EXPECT_FALSE(std::isnan(b.Si[o])) << o;
    // Exactly zero means that the mean score fell below the 0.5 cut-off, since at 0.5 the formula
    // still gives a small positive number.
    EXPECT_EQ(b.Rm, 0.0);
}

// ---- CQS ----

struct Cqs {
    // Q[0] to Q[14] are the sample scores, Q[15] is Qa, Q[16] is Qf and Q[17] is the gamut score.
    // As in the other metrics, side 0 is the reference and side 1 the test light, and the slot
    // after the last sample of xyz, here 15, is the white.
    gv::CqsScores Q{};
    gv::CqsSampleXYZ xyz{};
    gv::CqsSampleLab lab{};
    gv::CqsDeltaE dE{};
    QString name;
    Cqs(int64_t cct, const QString& choice, const gv::Spectrum5nm& s) {
        name = gv::CQS_NIST(cct, choice, s, Q, xyz, lab, dE);
    }
};

TEST_F(Quality, CqsScaleAndChromaCredit) {
    // The scale is 10 * ln(1 + exp((100 - f * d) / 10)). It cannot go negative, but at d = 0 it
    // gives 100.00045, so a perfect match ends slightly above 100.
    EXPECT_NEAR(gv::CqsScale(0.0, 3.2), 100.00045, 1e-5);
    // Here 100 - 3.2 * 50 = -60, hence exp(-6) and a score of about 0.025.
    EXPECT_NEAR(gv::CqsScale(50.0, 3.2), 10.0 * std::log(1.0 + std::exp(-6.0)), 1e-12);
    EXPECT_GE(gv::CqsScale(500.0, 3.2), 0.0);
    // A chroma gain is taken out of the colour difference: the root of 25 - 16 is 3.
    EXPECT_DOUBLE_EQ(gv::CqsSaturationDifference(5.0, 4.0), 3.0);
    // The credited gain is capped at 10, so the result is the root of 169 - 100 and not the 5 that
    // 169 - 144 would give. The next case shows that a loss of chroma earns no credit.
    EXPECT_DOUBLE_EQ(gv::CqsSaturationDifference(13.0, 12.0), std::sqrt(69.0));
    EXPECT_DOUBLE_EQ(gv::CqsSaturationDifference(5.0, -2.0), 5.0);
    // Rounding can make the gain a hair larger than the difference.
    EXPECT_EQ(gv::CqsSaturationDifference(3.0, 3.0 + 1e-12), 0.0);
    // NaN has to pass through. If the guard against negative roots turned it into 0, a light
    // without power would get a perfect score.
    EXPECT_TRUE(std::isnan(gv::CqsSaturationDifference(NAN, 1.0)));
}

TEST_F(Quality, CqsOfTheReferenceItself) {
    for (const auto& [cct, s] : {std::pair{int64_t{3000}, Planck(3000)},
                                 std::pair{int64_t{6504}, Daylight(6504)}}) {
        const Cqs c(cct, "Auto", Scaled(s, 3.0));
        // The tolerance leaves room for the 0.00045 by which the scale exceeds 100 at zero
        // difference.
        for (int k = 0; k < 18; ++k) EXPECT_NEAR(c.Q[k], 100.0, 0.01) << cct << " " << k;
        for (double d : c.dE) EXPECT_LT(d, 0.01);
    }
}

TEST_F(Quality, CqsOfLights) {
    const Cqs f2(4230, "Auto", kFluorescent[1]);
    EXPECT_EQ(f2.name, "4230 K");
    EXPECT_GT(f2.Q[15], 50.0);
    EXPECT_LT(f2.Q[15], 80.0);
    EXPECT_LT(f2.Q[17], 100.0);  // a halophosphate lamp desaturates
    // Qa and Qf from the per-sample differences.
    double fid = 0.0, gen = 0.0;
    for (int s = 0; s < 15; ++s) {
        // Chroma is the distance from the neutral axis, so Ct - Cr is positive where the test
        // light makes the sample more saturated than the reference does.
        const double Cr = std::hypot(f2.lab[0][1][s], f2.lab[0][2][s]);
        const double Ct = std::hypot(f2.lab[1][1][s], f2.lab[1][2][s]);
        const double sat = gv::CqsSaturationDifference(f2.dE[s], Ct - Cr);
        EXPECT_NEAR(f2.Q[s], gv::CqsScale(sat, 3.2), 1e-12);
        EXPECT_LE(sat, f2.dE[s]);
        fid += f2.dE[s] * f2.dE[s];
        gen += sat * sat;
    }
    // Qa takes the root mean square of the credited differences; Qf below takes the plain
    // differences with its own factor, so oversaturation costs points there.
    EXPECT_NEAR(f2.Q[15], gv::CqsScale(std::sqrt(gen / 15), 3.2), 1e-12);
    EXPECT_NEAR(f2.Q[16], gv::CqsScale(std::sqrt(fid / 15), 3.030499), 1e-12);
    // Whites and the shared vectors.
    for (int side = 0; side < 2; ++side) EXPECT_NEAR(f2.xyz[side][1][15], 100.0, 1e-12);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(gv::XYZw2_AmbTransfer(c), f2.xyz[0][c][15]);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(gv::LabVector(c), f2.lab[1][c][14]);
    // Reads the shared XYZ left by the run above, so it must come before the assignments below and
    // before another CQS run, both of which replace that state.
    gv::XYZ2Lab(u"Amb", 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(gv::LabVector(c), f2.lab[1][c][14], 1e-12);
    // The test side of the tristimulus array is unadapted.
    gv::XYZvector(0) = f2.xyz[1][0][14];
    gv::XYZvector(1) = f2.xyz[1][1][14];
    gv::XYZvector(2) = f2.xyz[1][2][14];
    gv::XYZ2Lab(u"Amb", 2);
    // The difference must be visible: if the array held adapted values, this Lab would equal the
    // stored one.
    EXPECT_GT(std::fabs(gv::LabVector(2) - f2.lab[1][2][14]), 1e-3);
    // A line spectrum oversaturates: gamut above 100.
    EXPECT_GT(Cqs(5000, "D50", ThreeLines()).Q[17], 100.0);
    // Scale invariance.
    const Cqs scaled(4230, "Auto", Scaled(kFluorescent[1], 1e4));
    for (int k = 0; k < 18; ++k) EXPECT_NEAR(scaled.Q[k], f2.Q[k], 1e-9);
}

TEST_F(Quality, CqsOfZeroLight) {
    Cqs z(4000, "Auto", gv::Spectrum5nm{});
    for (double q : z.Q) EXPECT_TRUE(std::isnan(q));
    for (double d : z.dE) EXPECT_TRUE(std::isnan(d));
}

TEST_F(Quality, CqsSampleTable) {
    EXPECT_EQ(gv::VS(0, 0), 0.053);
    EXPECT_EQ(gv::VS(70, 0), 0.7491);
    EXPECT_EQ(gv::VS(2, 3), 0.0366);
    EXPECT_EQ(gv::VS(70, 14), 0.726);
    // The sums are given to four decimals and checked to half a unit of the last one, so a change
    // of 0.0001 in a single cell is caught.
    const double sums[15] = {18.9021, 23.5400, 24.4863, 28.3365, 23.5478, 15.8062, 11.0159, 13.7764,
                             16.6550, 12.8473, 9.4749,  10.4807, 24.3005, 28.7995, 22.9029};
    double lo = 1.0, hi = 0.0;
    for (int k = 0; k < 15; ++k) {
        double s = 0.0;
        for (int i = 0; i < 71; ++i) {
            s += gv::VS(i, k);
            lo = std::min(lo, gv::VS(i, k));
            hi = std::max(hi, gv::VS(i, k));
        }
        EXPECT_NEAR(s, sums[k], 5e-5) << k;
    }
    EXPECT_EQ(lo, 0.0366);
    EXPECT_EQ(hi, 0.7491);
    const auto first = gv::VS;
    gv::load_CQS_VS();
    EXPECT_EQ(gv::VS, first);
}

// ---- CRI2012 ----

struct Cri2012 {
    // R[0] to R[16] belong to the 17 samples and R[17] is the overall index. Slot 17 of xyz is the
    // white, and jab holds J', a' and b' for both sides.
    gv::Cri2012Indices R{};
    gv::Cri2012SampleXYZ xyz{};
    gv::Cri2012SampleJab jab{};
    gv::Cri2012DeltaE dE{};
    QString name;
    Cri2012(int64_t cct, const QString& choice, const gv::Spectrum5nm& s) {
        name = gv::CRI2012(cct, choice, s, R, xyz, jab, dE);
    }
};

TEST_F(Quality, Cri2012ScaleValues) {
    const std::pair<double, double> cases[] = {{0, 100},    {1, 98.19},  {2, 94.92}, {5, 80.77},
                                               {10, 51.87}, {20, 10.80}, {30, 0.92}};
    for (const auto& [d, f] : cases) EXPECT_NEAR(gv::Cri2012Scale(d), f, 0.005) << d;
    EXPECT_EQ(gv::Cri2012Scale(0.0), 100.0);
    EXPECT_GE(gv::Cri2012Scale(1e6), 0.0);
    // Differences 1..17: the rms 10.247 gives 50.46 while the mean index is 58.27.
    double sq = 0.0, mean = 0.0;
    // The squares of 1 to 17 add up to 1785, and 1785 / 17 = 105, whose root is 10.247. The scale
    // is not linear, so averaging the indices gives another number, and the test keeps the two
    // from being confused.
    for (int d = 1; d <= 17; ++d) {
        sq += d * d;
        mean += gv::Cri2012Scale(d) / 17.0;
    }
    EXPECT_NEAR(std::sqrt(sq / 17), 10.247, 5e-4);
    EXPECT_NEAR(gv::Cri2012Scale(std::sqrt(sq / 17)), 50.46, 0.005);
    EXPECT_NEAR(mean, 58.27, 0.005);
}

TEST_F(Quality, Cri2012OfTheReferenceAndOfLights) {
    const Cri2012 p(3000, "Auto", Scaled(Planck(3000), 0.2));
    // Slot 17 is included, so the overall index must reach 100 along with the samples.
    for (int s = 0; s < 18; ++s) EXPECT_NEAR(p.R[s], 100.0, 1e-9) << s;
    for (double d : p.dE) EXPECT_LT(d, 1e-9);

    const Cri2012 f2(4230, "Auto", kFluorescent[1]);
    double sq = 0.0;
    for (int s = 0; s < 17; ++s) {
        EXPECT_NEAR(f2.R[s], gv::Cri2012Scale(f2.dE[s]), 1e-12);
        // Side 1 minus side 0 in J'a'b'. The stored difference must be the plain Euclidean
        // distance, with no weights on the axes.
        const double dJ = f2.jab[1][0][s] - f2.jab[0][0][s];
        const double da = f2.jab[1][1][s] - f2.jab[0][1][s];
        const double db = f2.jab[1][2][s] - f2.jab[0][2][s];
        EXPECT_NEAR(f2.dE[s], std::sqrt(dJ * dJ + da * da + db * db), 1e-12);
        sq += f2.dE[s] * f2.dE[s];
    }
    // The overall index scales the root mean square difference rather than averaging the 17
    // indices in R.
    EXPECT_NEAR(f2.R[17], gv::Cri2012Scale(std::sqrt(sq / 17)), 1e-12);
    EXPECT_LT(f2.R[17], 90.0);
    EXPECT_GT(f2.R[17], 40.0);
    for (int side = 0; side < 2; ++side) EXPECT_NEAR(f2.xyz[side][1][17], 100.0, 1e-12);
    // The tristimulus array is 2°: a sample's Y differs from its 10° value,
    // which only enters J'a'b'.
    const Cri2012 scaled(4230, "Auto", Scaled(kFluorescent[1], 50.0));
    for (int s = 0; s < 18; ++s) EXPECT_NEAR(scaled.R[s], f2.R[s], 1e-9);

    const Cri2012 z(4000, "Auto", gv::Spectrum5nm{});
    for (double v : z.R) EXPECT_TRUE(std::isnan(v));
}

TEST_F(Quality, HL17Generator) {
    struct Cell {
        int k, j;
        double v;
    };
    // Row k is the wavelength 380 + 5k nm and column j is centred on 350 + 25j nm. Column 8 is
    // centred on 550 nm: k = 34 is its peak, k = 29 and 39 lie 25 nm away, 19 and 49 lie 75 nm
    // away, and 9 and 59 lie 125 nm away, back at the floor of 0.01. The two cells with 159 / 175
    // are both 20 nm from their centres.
    const Cell cells[] = {{0, 0, 0.242},          {0, 2, 0.01 + 0.34 * 159.0 / 175.0},
                          {34, 8, 0.5},           {29, 8, 0.43},
                          {39, 8, 0.43},          {19, 8, 0.15},
                          {49, 8, 0.15},          {9, 8, 0.01},
                          {59, 8, 0.01},          {69, 15, 0.675},
                          {70, 16, 0.01 + 0.69 * 159.0 / 175.0}, {70, 0, 0.01}};
    for (const Cell& c : cells) EXPECT_NEAR(gv::HL17(c.k, c.j), c.v, 1e-12) << c.k << "," << c.j;
    double lo = 1.0, hi = 0.0;
    for (int j = 0; j < 17; ++j)
        for (int k = 0; k < 71; ++k) {
            const double v = gv::HL17(k, j);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // From 125 nm off the centre outwards the sample is exactly at its floor, so this is
            // compared without a tolerance.
            if (std::abs(380 + 5 * k - (350 + 25 * j)) >= 125) {
                EXPECT_EQ(v, 0.01) << k << "," << j;
            }
        }
    EXPECT_EQ(lo, 0.01);
    // The highest value in range belongs to column 15, centred on 725 nm. Column 16 is centred on
    // 750 nm, beyond the last row at 730 nm, where it reaches only about 0.637.
    EXPECT_NEAR(hi, 0.675, 1e-12);
    // k = 34 is the centre of column 8, and x up to 34 covers rows 0 to 68.
    for (int x = 0; x <= 34; ++x) EXPECT_NEAR(gv::HL17(34 - x, 8), gv::HL17(34 + x, 8), 1e-15);
    const auto first = gv::HL17;
    gv::load_CRI2012_HL17();
    EXPECT_EQ(gv::HL17, first);
}

// An equal-energy light: every metric well defined and high but not perfect.
TEST_F(Quality, FlatSpectrumThroughEveryMetric) {
    // The fixture does not load these samples, and CIE13CRI is called below.
    gv::load_CRI_TCS();
    gv::Spectrum5nm flat;
    flat.fill(2.5);
    gv::CriIndices Ri;
    gv::CriSampleXYZ cx;
    gv::CriSampleLab cl;
    double ler;
    gv::Spectrum5nm ref;
    // 5454 K is above the change to daylight at 5000 K, and 54.54 rounds to 55 in the name.
    EXPECT_EQ(gv::CIE13CRI(5454, "Auto", flat, Ri, cx, cl, ler, ref), "D55");
    // 683 lm/W × Σ ȳ (380-730 nm, 21.370172) / 71.
    EXPECT_NEAR(ler, 683.0 * 21.370172 / 71.0, 1e-9);
    EXPECT_GT(Ri[14], 94.0);
    EXPECT_LT(Ri[14], 97.0);
    const Cqs c(5454, "Auto", flat);
    const Cri2012 r(5454, "Auto", flat);
    const Mcri m(flat);
    // The gamut score Q[17] is left out because it may pass 100, as the three-line light shows.
    for (double v : {c.Q[15], c.Q[16], r.R[17], m.Rm}) {
        EXPECT_GT(v, 90.0);
        EXPECT_LT(v, 99.9);
    }
    // No daylight simulator: graded below "A" against every daylight.
    gv::spectrumVector.fill(1.0);
    // The light reaches ISO23603Vis through spectrumVector, filled above; the argument names the
    // daylight to grade against.
    for (const char* name : {"D50", "D55", "D65", "D75"}) {
        const QString grade = gv::ISO23603Vis(name);
        EXPECT_TRUE(grade == "C" || grade == "D") << name << " " << qPrintable(grade);
    }
}

}  // namespace
