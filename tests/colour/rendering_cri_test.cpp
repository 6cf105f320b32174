// CIE 13.3 colour rendering, the shared reference-illuminant steps and the
// test colour samples.

#include "colour/global_variables.h"
#include "colour/reference_illuminant.h"
#include "colour/rendering_cri.h"
#include "colour/resample.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/colour/rendering_fluorescent.inc"

namespace gv = GlobalVariables;

namespace {

// Clears the shared state before and after each test, because the routines under test leave
// results in global vectors. The sample table gv::TCS is loaded after the reset, so a test may
// overwrite it without affecting the next one.
class Rendering : public ::testing::Test {
protected:
    void SetUp() override {
        gv::resetForTests();
        gv::load_CRI_TCS();
    }
    void TearDown() override { gv::resetForTests(); }
};

// Runs CIE13CRI once in the constructor and keeps its outputs. Ri[0] to Ri[13] belong to the
// samples and Ri[14] is the general index. In xyz and lab the first subscript is the side, 0 for
// the reference and 1 for the test light, then the component, then the sample. Slot 14 of xyz is
// the white; lab has no such slot.
struct CriRun {
    gv::CriIndices Ri{};
    gv::CriSampleXYZ xyz{};
    gv::CriSampleLab lab{};
    double ler = 0.0;
    gv::Spectrum5nm ref{};
    QString name;
    CriRun(int64_t cct, const QString& choice, const gv::Spectrum5nm& s) {
        name = gv::CIE13CRI(cct, choice, s, Ri, xyz, lab, ler, ref);
    }
};

// Takes the CIE number, which starts at 1, so F2 is kFluorescent[1].
gv::Spectrum5nm Fluorescent(int n) { return kFluorescent[n - 1]; }

gv::Spectrum5nm Scaled(gv::Spectrum5nm s, double f) {
    for (double& v : s) v *= f;
    return s;
}

// Returns a 5 nm spectrum, unlike gv::DaylightAt, which returns the chromaticity and the M1, M2
// coefficients. Building a daylight also writes gv::xyYvector and gv::XYZvector, so call it before
// checking those vectors, not in between.
gv::Spectrum5nm DaylightAt(double T) {
    gv::Spectrum5nm s;
    gv::BuildReferenceSpectrum({QStringLiteral("D"), T, true}, s);
    return s;
}

void ExpectSameResults(const CriRun& a, const CriRun& b, double tol) {
    for (int j = 0; j < 15; ++j) EXPECT_NEAR(a.Ri[j], b.Ri[j], tol) << j;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 3; ++c) {
            for (int j = 0; j < 15; ++j) EXPECT_NEAR(a.xyz[s][c][j], b.xyz[s][c][j], tol);
            for (int j = 0; j < 14; ++j) EXPECT_NEAR(a.lab[s][c][j], b.lab[s][c][j], tol);
        }
    // Efficacy is in the hundreds of lm/W, so it gets a wider absolute tolerance than the indices.
    EXPECT_NEAR(a.ler, b.ler, tol * 100);
    // The reference depends on the temperature and the choice, not on the test light, so it must
    // agree far more closely than tol.
    for (int i = 0; i < 71; ++i) EXPECT_NEAR(a.ref[i], b.ref[i], 1e-15);
    EXPECT_EQ(a.name, b.name);
}

TEST_F(Rendering, ReferenceChoiceNamesKindsAndTemperatures) {
    struct Case {
        int64_t cct;
        const char* choice;
        const char* name;
        double T;
        bool daylight;
    };
    // A recognised name fixes the temperature and ignores cct. "Auto" changes from Planckian to
    // daylight at 5000 K, and a daylight is named by its temperature in rounded hundreds: 12345
    // gives D123 and 6550 gives D66. Names are matched exactly, so "D65 " and "d65" fall back to
    // the given temperature.
    const Case cases[] = {
        {3000, "5000 K", "5000 K", 5000, false}, {3000, "D50", "D50", 5000, true},
        {9000, "2856 K", "2856 K", 2856, false}, {1234, "D65", "D65", 6500, true},
        {1234, "D75", "D75", 7500, true},        {4999, "Auto", "4999 K", 4999, false},
        {5000, "Auto", "D50", 5000, true},       {6504, "Auto", "D65", 6504, true},
        {12345, "Auto", "D123", 12345, true},    {6550, "Auto", "D66", 6550, true},
        {3000, "D65 ", "3000 K", 3000, false},   {3000, "d65", "3000 K", 3000, false},
    };
    for (const Case& c : cases) {
        const gv::ReferenceIlluminant r = gv::ChooseReference(c.cct, QString::fromLatin1(c.choice));
        EXPECT_EQ(r.name, QString::fromLatin1(c.name)) << c.choice << " " << c.cct;
        EXPECT_EQ(r.temperature, c.T) << c.choice;
        EXPECT_EQ(r.daylight, c.daylight) << c.choice;
    }
}

TEST_F(Rendering, DaylightChromaticityAndSpectrum) {
    const gv::DaylightCoefficients d65 = gv::DaylightAt(6504);
    EXPECT_NEAR(d65.x, 0.31271, 5e-5);
    EXPECT_NEAR(d65.y, 0.32902, 2e-4);
    // The two polynomials meet near 7000 K; 7000 takes the first, 7001 the second.
    EXPECT_NEAR(gv::DaylightAt(7000).x, 0.30535, 5e-5);
    EXPECT_NEAR(gv::DaylightAt(7001).x, 0.30535, 5e-5);
    gv::Spectrum10nm s;
    gv::DaylightSpectrum10nm(d65, s);
    // Index 18 is 380 + 18 * 10 = 560 nm, where the daylight is normalised to 100.
    EXPECT_DOUBLE_EQ(s[18], 100.0);
    EXPECT_DOUBLE_EQ(s[0], 63.4 + 38.5 * d65.M1 + 3.0 * d65.M2);
    // The tabulated D65 at 380 and 460 nm (49.9755, 117.812) within the
    // rounding of the published M1, M2.
    EXPECT_NEAR(s[0], 49.98, 0.05);
    EXPECT_NEAR(s[8], 117.81, 0.05);
}

TEST_F(Rendering, DaylightReferenceWritesTheSharedVectorsPlanckianDoesNot) {
    // The value 7 is a marker: it survives the Planckian build and is replaced by the daylight
    // one.
    gv::xyYvector.fill(7.0);
    gv::XYZvector.fill(7.0);
    gv::Spectrum5nm s;
    gv::BuildReferenceSpectrum(gv::ChooseReference(3000, "Auto"), s);
    EXPECT_EQ(gv::xyYvector(0), 7.0);
    EXPECT_EQ(gv::XYZvector(1), 7.0);
    // The name sets 6500 K although 0 is passed, so the comparison below uses the coefficients for
    // 6500.
    gv::BuildReferenceSpectrum(gv::ChooseReference(0, "D65"), s);
    const gv::DaylightCoefficients d = gv::DaylightAt(6500);
    EXPECT_EQ(gv::xyYvector(0), d.x);
    EXPECT_EQ(gv::xyYvector(2), 100.0);
    EXPECT_NEAR(gv::XYZvector(0), 100.0 * d.x / d.y, 1e-12);
    // Linear resampling of the 10 nm daylight: midpoints are means.
    EXPECT_DOUBLE_EQ(s[36], 100.0);
    EXPECT_DOUBLE_EQ(s[1], (s[0] + s[2]) / 2.0);
}

TEST_F(Rendering, BlendOfPlanckianAndDaylight) {
    gv::Spectrum5nm p, d, out;
    gv::PlanckianSpectrum5nm(4500, p);
    d = DaylightAt(4500);
    // With weight 1 the daylight drops out, leaving the Planckian divided by its luminous sum.
    // Multiplying by that sum must give p back.
    gv::BlendSpectra(p, d, 1.0, out);
    EXPECT_NEAR(gv::LuminousSum(out), 1.0, 1e-12);
    EXPECT_NEAR(out[10] * gv::LuminousSum(p), p[10], 1e-12 * p[10]);
    // Each spectrum is normalised before weighting, so 0.25 means a quarter of the light by
    // luminous sum, however large the raw values of p and d are.
    gv::BlendSpectra(p, d, 0.25, out);
    EXPECT_NEAR(out[40], 0.25 * p[40] / gv::LuminousSum(p) + 0.75 * d[40] / gv::LuminousSum(d),
                1e-15);
}

// The CIE fluorescent illuminants with their well-known general indices.
TEST_F(Rendering, FluorescentIlluminantsGetTheirPublishedRa) {
    struct Case {
        int n;
        int64_t cct;
        double ra;
    };
    for (const Case c : {Case{2, 4230, 64.15}, Case{7, 6500, 90.18}, Case{11, 4000, 82.83}}) {
        const CriRun r(c.cct, "Auto", Fluorescent(c.n));
        EXPECT_NEAR(r.Ri[14], c.ra, 0.1) << "F" << c.n;
        // The tolerance of 0.1 alone could let a value cross a rounding boundary, so the whole
        // number is checked too: 64.15 must round to 64.
        EXPECT_EQ(std::lround(r.Ri[14]), std::lround(c.ra)) << "F" << c.n;
        // The general index is the mean of the first eight samples; the other six do not enter it.
        double mean = 0.0;
        for (int j = 0; j < 8; ++j) mean += r.Ri[j] / 8.0;
        EXPECT_NEAR(r.Ri[14], mean, 1e-12);
    }
    // All twelve with their tabulated correlated colour temperatures give the
    // whole-number Ra the CIE publishes for them.
    const int cct[12] = {6430, 4230, 3450, 2940, 6350, 4150, 6500, 5000, 4150, 5000, 4000, 3000};
    const int ra[12] = {76, 64, 57, 51, 72, 59, 90, 95, 90, 81, 83, 83};
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(std::lround(CriRun(cct[n - 1], "Auto", Fluorescent(n)).Ri[14]), ra[n - 1]) << "F" << n;
    // F2's weak red: R9 far below zero.
    EXPECT_LT(CriRun(4230, "Auto", Fluorescent(2)).Ri[8], -50.0);
}

// A light compared with its own reference must score 100 on all samples. The factor 37 shows that
// the absolute level cancels out. The second case passes 1 K with "D65", so the match rests on the
// name's 6500 K, whereas "Auto" at 6504 builds its daylight at 6504 K.
TEST_F(Rendering, ReferenceItselfRendersPerfectly) {
    gv::Spectrum5nm planck;
    gv::PlanckianSpectrum5nm(3000, planck);
    for (const auto& [cct, choice, s] :
         {std::tuple{int64_t{3000}, QString("Auto"), planck},
          std::tuple{int64_t{1}, QString("D65"), DaylightAt(6500)},
          std::tuple{int64_t{6504}, QString("Auto"), DaylightAt(6504)}}) {
        const CriRun r(cct, choice, Scaled(s, 37.0));
        for (int j = 0; j < 15; ++j) EXPECT_NEAR(r.Ri[j], 100.0, 1e-9) << qPrintable(choice) << j;
        for (int c = 0; c < 3; ++c)
            for (int j = 0; j < 14; ++j) EXPECT_NEAR(r.lab[0][c][j], r.lab[1][c][j], 1e-9);
    }
}

TEST_F(Rendering, OutputsAndSharedVectors) {
    const CriRun r(4230, "Auto", Fluorescent(2));
    EXPECT_EQ(r.name, "4230 K");
    // Both whites are scaled to Y = 100, whatever the level of the light.
    for (int s = 0; s < 2; ++s) EXPECT_NEAR(r.xyz[s][1][14], 100.0, 1e-12);
    double lum = 0.0;
    for (int i = 0; i < 71; ++i) lum += gv::Cmf2Degree5nm()[1][i] * r.ref[i];
    // The reference is returned scaled, not raw: its luminous sum is 1 / 3.415, about 0.2928.
    EXPECT_NEAR(3.415 * lum, 1.0, 1e-12);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(gv::XYZw2_AmbTransfer(c), r.xyz[0][c][14]);
    // The shared vectors hold the adapted colour of TCS14.
    EXPECT_EQ(gv::xyYvector(2), r.xyz[1][1][13]);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(gv::LabVector(c), r.lab[1][c][13]);
    // Recomputes Lab from the XYZ left in the shared vectors. Getting the same colour back shows
    // that XYZvector, the stored white and LabVector belong together.
    gv::XYZ2Lab(u"Amb", 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(gv::LabVector(c), r.lab[1][c][13], 1e-12);
    // LER of F2 (lm/W) is independent of scale.
    EXPECT_GT(r.ler, 300.0);
    EXPECT_LT(r.ler, 400.0);
    ExpectSameResults(r, CriRun(4230, "Auto", Scaled(Fluorescent(2), 1e-3)), 1e-9);
    // An all-negative spectrum is the same light with another sign.
    ExpectSameResults(r, CriRun(4230, "Auto", Scaled(Fluorescent(2), -2.0)), 1e-9);
}

TEST_F(Rendering, ZeroAndNegativeSpectra) {
    // With no light the scaling divides zero by zero, and the NaN must reach the results rather
    // than turn into a score.
    const CriRun z(4000, "Auto", gv::Spectrum5nm{});
    for (double v : z.Ri) EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(std::isnan(z.ler));
    EXPECT_TRUE(std::isnan(z.xyz[1][1][14]));
    EXPECT_FALSE(std::isnan(z.xyz[0][1][14]));  // the reference is still a light

    // Light in the green, negative power in the red: the white stays positive
    // while the red TCS09 gets a negative luminance factor and a NaN index.
    gv::Spectrum5nm s{};
    // The positive band runs from 500 to 580 nm and the negative one below from 610 to 730 nm.
    for (int i = 24; i <= 40; ++i) s[i] = 1.0;
    for (int i = 46; i <= 70; ++i) s[i] = -1.0;
    const CriRun n(4000, "Auto", s);
    // These two are assertions because the index checks below mean nothing unless the spectrum
    // really gives a positive white and a negative TCS09.
    ASSERT_GT(n.xyz[1][1][14], 0.0);
    ASSERT_LT(n.xyz[1][1][8], 0.0);
    EXPECT_TRUE(std::isnan(n.Ri[8]));
    EXPECT_FALSE(std::isnan(n.Ri[0]));
}

TEST_F(Rendering, SampleTableContents) {
    EXPECT_EQ(gv::TCS(0, 0), 0.219);
    EXPECT_EQ(gv::TCS(0, 13), 0.036);
    EXPECT_EQ(gv::TCS(70, 8), 0.836);
    // Column sums act as a checksum: a single wrong cell shifts its column's total, and the index
    // k names the sample.
    const double sums[14] = {23.288, 17.728, 16.133, 15.003, 20.173, 24.827, 29.122,
                             31.747, 20.866, 33.459, 11.427, 7.992,  39.071, 6.878};
    double lo = 1.0, hi = 0.0;
    for (int k = 0; k < 14; ++k) {
        double s = 0.0;
        for (int i = 0; i < 71; ++i) {
            s += gv::TCS(i, k);
            lo = std::min(lo, gv::TCS(i, k));
            hi = std::max(hi, gv::TCS(i, k));
        }
        EXPECT_NEAR(s, sums[k], 1e-9) << k;
    }
    EXPECT_EQ(lo, 0.016);
    EXPECT_EQ(hi, 0.836);
    const auto before = gv::TCS;
    // A second load must write the same table, not add to it.
    gv::load_CRI_TCS();
    EXPECT_EQ(gv::TCS, before);
}

// ---- the shared-spectrum variant ----

void SetShared(const gv::Spectrum5nm& s5) {
    // Takes every other value of the 5 nm spectrum, so j = 35 reads s5[70] and the 36 shared
    // values cover 380 to 730 nm.
    for (int j = 0; j < 36; ++j) gv::spectrumVector(j) = s5[2 * j];
}

TEST_F(Rendering, SharedSpectrumMatchesTheFullRoutine) {
    SetShared(Fluorescent(11));
    // Repeats the shared routine's interpolation by hand, so the full routine gets the same 71
    // values. The array's highest index is 70.
    tessara::Array1<double> fine(70);
    gv::InterpolateLagrange(gv::spectrumVector, fine);
    gv::Spectrum5nm s;
    for (int i = 0; i < 71; ++i) s[i] = fine(i);
    const CriRun full(4000, "Auto", s);
    EXPECT_EQ(gv::CIE13CRI_5nm(4000, "Auto"), "4000 K");
    // The shared vector is shifted against Ri: slot 0 holds the general index and slots 1 to 8
    // hold Ri[0] to Ri[7], rounded to whole numbers.
    EXPECT_EQ(gv::CRIvector(0), std::lround(full.Ri[14]));
    for (int j = 1; j <= 8; ++j) EXPECT_EQ(gv::CRIvector(j), std::lround(full.Ri[j - 1])) << j;
    // Scale invariance, and no reliance on TCS.
    const auto first = gv::CRIvector;
    for (int j = 0; j < 36; ++j) gv::spectrumVector(j) *= 123.0;
    gv::TCS.fill(0.0);
    gv::CIE13CRI_5nm(4000, "Auto");
    EXPECT_EQ(gv::CRIvector, first);
}

TEST_F(Rendering, SharedSpectrumInterpolationPreference) {
    SetShared(Fluorescent(2));
    const auto spectrum = gv::spectrumVector;
    // Puts the light and the preference back before each call, so no run depends on what the
    // previous one left behind.
    auto run = [&](int pref) {
        gv::spectrumVector = spectrum;
        gv::Pref_Interpolation = pref;
        gv::CIE13CRI_5nm(4230, "Auto");
        return gv::CRIvector;
    };
    const auto lagrange = run(0);
    // Only 1 selects the spline here; 2 and -1 behave like 0, the Lagrange choice.
    EXPECT_EQ(run(2), lagrange);
    EXPECT_EQ(run(-1), lagrange);
    // The spline differs from Lagrange on F2's line spectrum: in at least
    // one slot of the special indices computed unrounded.
    tessara::Array1<double> a(70), b(70);
    gv::InterpolateCubicSpline(spectrum, a);
    gv::InterpolateLagrange(spectrum, b);
    gv::Spectrum5nm sa, sb;
    for (int i = 0; i < 71; ++i) {
        sa[i] = a(i);
        sb[i] = b(i);
    }
    const auto spline = run(1);
    EXPECT_EQ(spline(0), std::lround(CriRun(4230, "Auto", sa).Ri[14]));
    // Compared unrounded, since the two methods could round to the same whole number.
    EXPECT_NE(CriRun(4230, "Auto", sa).Ri[14], CriRun(4230, "Auto", sb).Ri[14]);
}

TEST_F(Rendering, SharedSpectrumDaylightQuirk) {
    SetShared(Fluorescent(7));
    gv::xyYvector.fill(5.0);
    // Keeps a copy of the light, because a call with a daylight reference overwrites
    // spectrumVector.
    const auto light = gv::spectrumVector;
    // A Planckian reference leaves the shared vectors alone.
    EXPECT_EQ(gv::CIE13CRI_5nm(4999, "Auto"), "4999 K");
    EXPECT_EQ(gv::spectrumVector, light);
    EXPECT_EQ(gv::xyYvector(0), 5.0);
    // A daylight reference leaves its relative spectrum there.
    EXPECT_EQ(gv::CIE13CRI_5nm(6504, "Auto"), "D65");
    const gv::DaylightCoefficients d = gv::DaylightAt(6504);
    EXPECT_DOUBLE_EQ(gv::spectrumVector(18), 100.0);
    EXPECT_DOUBLE_EQ(gv::spectrumVector(0), 63.4 + 38.5 * d.M1 + 3.0 * d.M2);
    EXPECT_EQ(gv::xyYvector(0), d.x);
    // Saved before the next call replaces it. F7 scores about 90, so a value below 98 is clearly
    // apart from the 100 that the daylight gets when it is rated against itself.
    const int f7 = gv::CRIvector(0);
    EXPECT_LT(f7, 98);
    // A second call without the light written back rates the daylight itself.
    gv::CIE13CRI_5nm(6504, "Auto");
    EXPECT_EQ(gv::CRIvector(0), 100);
    // A fixed name ignores the colour temperature.
    gv::spectrumVector = light;
    gv::CIE13CRI_5nm(1, "D65");
    const auto at1 = gv::CRIvector;
    // Without this the second call would rate the daylight left by the first, and the two results
    // would differ for that reason alone.
    gv::spectrumVector = light;
    gv::CIE13CRI_5nm(99999, "D65");
    EXPECT_EQ(gv::CRIvector, at1);
}

TEST_F(Rendering, SharedSpectrumSlotsForNaNAndNegativeIndices) {
    gv::spectrumVector.fill(0.0);
    EXPECT_NO_THROW(gv::CIE13CRI_5nm(4000, "Auto"));
    // The slots hold whole numbers, which cannot carry NaN, so a reserved value takes its place
    // and is shown as "N.A.".
    for (int j = 0; j <= 8; ++j) EXPECT_EQ(gv::CRIvector(j), gv::kCRIvectorNotANumber);
    EXPECT_EQ(gv::CRIvectorText(gv::CRIvector(0)), "N.A.");
    EXPECT_EQ(gv::CRIvectorText(-12), "-12");
    // A narrow-band green light renders badly: negative whole numbers.
    gv::spectrumVector.fill(0.0);
    // Index 15 is 380 + 15 * 10 = 530 nm.
    gv::spectrumVector(15) = 1.0;
    gv::CIE13CRI_5nm(6000, "Auto");
    EXPECT_LT(gv::CRIvector(0), 0);
    // A real negative index must stay distinct from the reserved value, or a poor light would be
    // reported as having no result.
    EXPECT_NE(gv::CRIvector(0), gv::kCRIvectorNotANumber);
}

}  // namespace
