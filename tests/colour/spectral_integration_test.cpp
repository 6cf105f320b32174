/*
 * Checks the integration of spectra into XYZ at 10 nm and 5 nm steps against known white points,
 * stored weights and hand-set factors. The illuminant name selects the path: a named illuminant,
 * an "Emi" prefix for emission, or "Amb" and "Amb-1" for measured lights. Emission and measured
 * lights draw on global factors and arrays, which a test fills before the call. The later tests
 * hold the Light10nm sums and the Lab helpers against their one-light counterparts, including the
 * global vectors they leave behind.
 */
#include "colour/data/spectral_tables.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/white_points.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace gv = GlobalVariables;
namespace T = GlobalVariables::SpectralTables;

namespace {

// The transfer factors, ambient tables and result vectors are global. Resetting before a test
// gives it known values, and resetting afterwards keeps what it set from reaching the next one.
class SpectralIntegration : public ::testing::Test {
protected:
    void SetUp() override { gv::resetForTests(); }
    void TearDown() override { gv::resetForTests(); }
};

// The length decides the wavelength grid: 36 values run from 380 to 730 nm in 10 nm steps, 71
// values over the same range in 5 nm steps.
std::vector<double> Flat(int n, double v) { return std::vector<double>(static_cast<std::size_t>(n), v); }

template <int N> double Sum(const T::Row<N>& r) { return std::accumulate(r.begin(), r.end(), 0.0); }

// tol depends on the source of the expected values: 5e-5 is half a unit in the fourth decimal of a
// rounded white point, while 1e-9 suits column sums of three-decimal weights, where just
// floating-point noise remains.
struct Diffuser {
    const char* illuminant;
    int observer;
    double X, Y, Z, tol;
};

// The perfect reflecting diffuser under every kind of illuminant: the
// published white points of the spectral-power illuminants and the column
// sums of the weighting tables.
TEST_F(SpectralIntegration, PerfectDiffuserGivesTheWhiteOfEachIlluminant) {
    const Diffuser cases[] = {
        {"A", 2, 109.8145, 100.0, 35.5492, 5e-5},   {"B", 2, 99.0645, 100.0, 85.2266, 5e-5},
        {"C", 2, 98.0398, 100.0, 118.1047, 5e-5},   {"D60", 2, 95.2272, 100.0, 100.8068, 5e-5},
        {"D93", 2, 95.2952, 100.0, 141.2905, 5e-5}, {"E", 2, 99.9722, 100.0, 99.9213, 5e-5},
        {"A", 10, 111.1441, 100.0, 35.1969, 5e-5},  {"E", 10, 99.9942, 100.0, 100.0030, 5e-5},
        {"D50", 2, 96.421, 99.997, 82.524, 1e-9},   {"D50", 10, 96.721, 99.999, 81.429, 1e-9},
        {"D55", 2, 95.676, 99.999, 92.151, 1e-9},   {"D55", 10, 95.800, 100.002, 90.926, 1e-9},
        {"D65", 2, 95.049, 99.999, 108.882, 1e-9},  {"D65", 10, 94.809, 100.000, 107.307, 1e-9},
        {"D75", 2, 94.967, 99.999, 122.636, 1e-9},  {"D75", 10, 94.413, 99.997, 120.641, 1e-9},
        {"F2", 2, 99.185, 100.002, 67.391, 1e-9},   {"F2", 10, 103.280, 100.001, 69.023, 1e-9},
        {"F7", 2, 95.042, 99.998, 108.747, 1e-9},   {"F7", 10, 95.793, 100.001, 107.688, 1e-9},
        {"F11", 2, 100.964, 100.002, 64.358, 1e-9}, {"F11", 10, 103.866, 100.000, 65.629, 1e-9},
    };
    // A reflectance of 1 at each wavelength makes the result the white of the illuminant itself.
    const auto ones = Flat(36, 1.0);
    for (const Diffuser& c : cases) {
        SCOPED_TRACE(std::string(c.illuminant) + " observer " + std::to_string(c.observer));
        const auto xyz = gv::SpectrumToXYZ_10nm(ones, c.illuminant, c.observer);
        EXPECT_NEAR(xyz[0], c.X, c.tol);
        EXPECT_NEAR(xyz[1], c.Y, c.tol);
        EXPECT_NEAR(xyz[2], c.Z, c.tol);
    }
}

TEST_F(SpectralIntegration, TellingRowsOfTheWeightingTables) {
    // Wx, Wy, Wz at 380, 560 and 730 nm (indices 0, 18, 35).
    struct Row { const T::Rows3<36>* w; std::array<double, 9> v; };
    const Row rows[] = {
        {&T::Weights_D50_2, {0.004, 0.000, 0.019, 5.657, 9.471, 0.037, 0.022, 0.007, 0.000}},
        {&T::Weights_D50_10, {0.000, 0.000, -0.002, 6.183, 8.742, 0.001, 0.015, 0.006, 0.000}},
        {&T::Weights_D65_10, {0.000, 0.000, -0.002, 6.070, 8.581, 0.001, 0.011, 0.004, 0.000}},
        {&T::Weights_F2_10, {0.000, 0.000, -0.001, 7.209, 10.117, -0.001, 0.000, 0.000, 0.000}},
        {&T::Weights_F11_2, {0.001, 0.000, 0.002, 0.993, 1.348, -0.007, 0.000, 0.000, 0.000}},
    };
    // The nine values run by wavelength first and by X, Y, Z within each: v[4] is p = 1, j = 1,
    // the Y weight at 560 nm.
    for (const Row& r : rows) {
        const int idx[3] = {0, 18, 35};
        for (int p = 0; p < 3; ++p)
            for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ((*r.w)[j][idx[p]], r.v[p * 3 + j]);
    }
}

TEST_F(SpectralIntegration, ObserverTablesHoldThePublishedValues) {
    EXPECT_DOUBLE_EQ(T::CMF10_10nm[0][0], 0.00015995);
    EXPECT_DOUBLE_EQ(T::CMF10_10nm[1][0], 0.00001736);
    EXPECT_DOUBLE_EQ(T::CMF10_10nm[2][0], 0.00070478);
    // 100 divided by the sum of ȳ is the factor that brings a constant spectrum to Y = 100. The
    // emission test sets this same number as k2_EmiTransfer.
    EXPECT_NEAR(100.0 / Sum<36>(T::CMF2_10nm[1]), 9.3586471387, 1e-9);
    // 5 nm, six decimals as published.
    EXPECT_DOUBLE_EQ(T::CMF2_5nm[0][0], 0.001368);
    EXPECT_DOUBLE_EQ(T::CMF2_5nm[2][0], 0.006450);
    EXPECT_DOUBLE_EQ(T::CMF10_5nm[0][0], 0.000160);
    EXPECT_DOUBLE_EQ(T::CMF10_5nm[1][0], 0.000017);
    EXPECT_DOUBLE_EQ(T::CMF10_5nm[2][0], 0.000705);
    EXPECT_DOUBLE_EQ(T::CMF2_5nm[1][35], 1.0);  // ȳ(555)
    // These sums fix the 5 nm scale: 100 / 21.370172 is about 4.67942, the factor that the 5 nm
    // test sets for emission.
    EXPECT_NEAR(Sum<71>(T::CMF2_5nm[1]), 21.370172, 1e-9);
    EXPECT_NEAR(Sum<71>(T::CMF10_5nm[1]), 23.331103, 1e-9);
    // Illuminants at 380, 560 and 730 nm.
    EXPECT_DOUBLE_EQ(T::IllumA_tabulated[0], 9.7951);
    EXPECT_DOUBLE_EQ(T::IllumB[18], 102.8);
    EXPECT_DOUBLE_EQ(T::IllumC_tabulated[35], 64.4);
    EXPECT_DOUBLE_EQ(T::IllumD60[0], 0.41194);
    EXPECT_DOUBLE_EQ(T::IllumD93[35], 0.586193);
}

TEST_F(SpectralIntegration, ScalingZerosAndUnknownNames) {
    const auto half = gv::SpectrumToXYZ_10nm(Flat(36, 0.5), "E", 2);
    // The sums are linear in the reflectance, so half of it gives half of Y = 100.
    EXPECT_NEAR(half[1], 50.0, 1e-9);
    // The names take in power-based, weighted, emission and measured lights, so zero has to come
    // out of each path, including those whose factors are still as the reset left them.
    for (const char* name : {"A", "D65", "F11", "Emi", "Amb-1"}) {
        const auto zero = gv::SpectrumToXYZ_10nm(Flat(36, 0.0), name, 10);
        EXPECT_EQ(zero, (std::array<double, 3>{0, 0, 0})) << name;
    }
    // An unknown name yields zeros, not an exception. Names are case-sensitive, so "d65" counts as
    // unknown.
    EXPECT_EQ(gv::SpectrumToXYZ_10nm(Flat(36, 1.0), "D56", 2), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(gv::SpectrumToXYZ_10nm(Flat(36, 1.0), "d65", 2), (std::array<double, 3>{0, 0, 0}));
    // Above 1 nothing is clipped.
    EXPECT_GT(gv::SpectrumToXYZ_10nm(Flat(36, 1.2), "C", 2)[1], 100.0);
}

TEST_F(SpectralIntegration, ObserverFourReadsThreeWays) {
    const auto ones = Flat(36, 1.0);
    EXPECT_EQ(gv::SpectrumToXYZ_10nm(ones, "A", 4), (std::array<double, 3>{0, 0, 0}));
    // With D65, observer 4 gets the sums of the 10° weights, 94.809 and 107.307, whereas A above
    // gives zeros. Code that passes another observer therefore gets a result that depends on the
    // illuminant.
    const auto d65 = gv::SpectrumToXYZ_10nm(ones, "D65", 4);
    EXPECT_NEAR(d65[0], 94.809, 1e-9);
    EXPECT_NEAR(d65[2], 107.307, 1e-9);
}

TEST_F(SpectralIntegration, NegativeWeightsApplyAsTheyStand) {
    auto r = Flat(36, 0.0);
    // With a single 1 at 380 nm the result is the first weight itself. The D50 10° table has
    // -0.002 for Z there, and the sum isn't clamped to zero.
    r[0] = 1;
    const auto xyz = gv::SpectrumToXYZ_10nm(r, "D50", 10);
    EXPECT_DOUBLE_EQ(xyz[2], -0.002);
}

TEST_F(SpectralIntegration, EmissionPrefixTakesTheRestAsWhiteName) {
    // The emission path takes its scale from these globals, so they must be set before the calls.
    // Both are 100 over the ȳ sum of their observer, which makes a constant spectrum come out at Y
    // = 100.
    gv::k2_EmiTransfer = 9.3586471387;
    gv::k10_EmiTransfer = 8.5733880016;
    const auto ones = Flat(36, 1.0);
    QString white;
    const auto e = gv::SpectrumToXYZ_10nm(ones, "EmiD65", 2, &white);
    EXPECT_EQ(white, "D65");
    // The sums are those of illuminant E, 99.9722 and 99.9213: the D65 in the name is handed back
    // as the white and doesn't weight the spectrum.
    EXPECT_NEAR(e[0], 99.9722, 5e-5);
    EXPECT_NEAR(e[2], 99.9213, 5e-5);

    // Doubling the factor doubles X, Y and Z alike, so Y becomes 200 while the chromaticity x
    // stays the same.
    gv::k2_EmiTransfer *= 2;
    const auto twice = gv::SpectrumToXYZ_10nm(ones, "EmiD50", 2, &white);
    EXPECT_EQ(white, "D50");
    EXPECT_NEAR(twice[1], 200.0, 1e-7);
    EXPECT_NEAR(twice[0] / (twice[0] + twice[1] + twice[2]), e[0] / (e[0] + e[1] + e[2]), 1e-12);

    // Just the three letters "Emi" are cut off, whatever follows, so "Emission" leaves "ssion" as
    // the white name.
    gv::SpectrumToXYZ_10nm(ones, "Emission", 2, &white);
    EXPECT_EQ(white, "ssion");
    gv::SpectrumToXYZ_10nm(ones, "Emi", 2, &white);
    EXPECT_EQ(white, "");
    EXPECT_NEAR(gv::SpectrumToXYZ_10nm(ones, "EmiD65", 10)[1], 100.0, 5e-5);
    // Observer 4 has no emission sums and gives zeros, although both factors are set.
    EXPECT_EQ(gv::SpectrumToXYZ_10nm(ones, "EmiD65", 4), (std::array<double, 3>{0, 0, 0}));
}

TEST_F(SpectralIntegration, MeasuredAmbientLights) {
    // Illuminant A as a measured light in row 0 of the ambient table.
    double sumY2 = 0, sumY10 = 0;
    // The same power goes to two places because "Amb-1" reads row 0 of the table and "Amb" reads
    // spectrumVectorAmb.
    for (int i = 0; i < 36; ++i) {
        gv::AmbientSpectrum(0, i) = T::IllumA_tabulated[i];
        gv::spectrumVectorAmb(i) = T::IllumA_tabulated[i];
        sumY2 += T::IllumA_tabulated[i] * T::CMF2_10nm[1][i];
        sumY10 += T::IllumA_tabulated[i] * T::CMF10_10nm[1][i];
    }
    // The row's factors have to be supplied as well: 100 over the sum of power times ȳ puts the
    // light's own white at Y = 100.
    gv::Ambient_k2(0) = 100 / sumY2;
    gv::Ambient_k10(0) = 100 / sumY10;
    const auto ones = Flat(36, 1.0);
    const auto a1 = gv::SpectrumToXYZ_10nm(ones, "Amb-1", 2);
    // The measured copy of A must reach the X of the built-in A, 109.8145.
    EXPECT_NEAR(a1[0], 109.8145, 5e-4);
    EXPECT_NEAR(a1[1], 100.0, 1e-9);
    // "Amb-2" means row 1, which has not been filled since the reset, so its sums are zero.
    EXPECT_EQ(gv::SpectrumToXYZ_10nm(ones, "Amb-2", 2), (std::array<double, 3>{0, 0, 0}));

    // "Amb" takes the 10° factor for every observer but 2.
    gv::k2_AmbTransfer = 12345;  // must not be used
    gv::k10_AmbTransfer = 100 / sumY10;
    EXPECT_NEAR(gv::SpectrumToXYZ_10nm(ones, "Amb", 10)[1], 100.0, 1e-9);
    // Observer 4 would take the 10° factor too, but its sums are zero, so the factor makes no
    // difference.
    EXPECT_EQ(gv::SpectrumToXYZ_10nm(ones, "Amb", 4), (std::array<double, 3>{0, 0, 0}));
}

TEST_F(SpectralIntegration, FiveNanometreRoutine) {
    const auto ones = Flat(71, 1.0);
    const auto e2 = gv::SpectrumToXYZ_5nm(ones, "E", 2);
    EXPECT_NEAR(e2[0], 99.9914, 5e-5);
    EXPECT_NEAR(e2[1], 100.0, 1e-8);
    EXPECT_NEAR(e2[2], 100.0064, 5e-5);
    const auto e10 = gv::SpectrumToXYZ_5nm(ones, "E", 10);
    EXPECT_NEAR(e10[0], 99.9823, 5e-5);
    EXPECT_NEAR(e10[2], 100.0131, 5e-5);

    auto line = Flat(71, 0.0);
    // Index 35 is 380 + 5 * 35 = 555 nm. With a single 1 there, the result is the scale factor
    // times the observer's values: for 2°, ȳ is 1.0 and Y is the factor itself, 4.6794.
    line[35] = 1;  // 555 nm
    const auto l2 = gv::SpectrumToXYZ_5nm(line, "E", 2);
    EXPECT_NEAR(l2[0], 2.3961, 5e-5);
    EXPECT_NEAR(l2[1], 4.6794, 5e-5);
    EXPECT_NEAR(l2[2], 0.0269, 5e-5);
    const auto l10 = gv::SpectrumToXYZ_5nm(line, "E", 10);
    EXPECT_NEAR(l10[0], 2.6405, 5e-5);
    EXPECT_NEAR(l10[1], 4.2823, 5e-5);
    EXPECT_NEAR(l10[2], 0.0047, 5e-5);

    // The 5 nm routine gives zeros for these names; "e" shows that case matters here too.
    for (const char* name : {"D65", "A", "e"})
        EXPECT_EQ(gv::SpectrumToXYZ_5nm(ones, name, 2), (std::array<double, 3>{0, 0, 0})) << name;
    EXPECT_EQ(gv::SpectrumToXYZ_5nm(ones, "E", 4), (std::array<double, 3>{0, 0, 0}));
    EXPECT_NEAR(gv::SpectrumToXYZ_5nm(Flat(71, 0.5), "E", 2)[1], 50.0, 1e-8);

    // With the factor for E set by hand, emission must equal E exactly, not just nearly, so the
    // two have to run through the same sums.
    gv::k2_EmiTransfer = 4.6794195199;
    EXPECT_EQ(gv::SpectrumToXYZ_5nm(ones, "EmiD65", 2), e2);

    // Elements beyond 70 are ignored.
    auto longer = Flat(80, 1.0);
    longer[75] = 1e6;
    EXPECT_EQ(gv::SpectrumToXYZ_5nm(longer, "E", 2), e2);
    // One value short of 71 throws instead of being treated as zero, in contrast to an unknown
    // name or observer.
    EXPECT_THROW(gv::SpectrumToXYZ_5nm(Flat(70, 1.0), "E", 2), std::out_of_range);
}

// The lights summed in one pass give each light's own sums, bit for bit,
// with weighting tables and, falling back light by light, without; lights
// asked for in another order and another reading between, and the first
// lights again.
TEST_F(SpectralIntegration, SeveralLightsGiveEachLightsOwnSums) {
    std::vector<double> R(36);
    for (std::size_t i = 0; i < R.size(); ++i)
        R[i] = 0.8 + 0.013 * static_cast<double>(i % 7) - 0.002 * static_cast<double>(i);
    const gv::Light10nm d65(QStringLiteral("D65"), 2), d50(QStringLiteral("D50"), 2), d65w(QStringLiteral("D65"), 10),
        a(QStringLiteral("A"), 2);
    // D65 and D50 for 2° are joined by D65 for 10°, so one pass mixes observers as well as
    // illuminants. Equality is exact, which means that the order of additions may not differ from
    // the single-light sums.
    const auto three = gv::Light10nm::XYZ<3>({&d65, &d50, &d65w}, R);
    EXPECT_EQ(three[0], d65.XYZ(R));
    EXPECT_EQ(three[1], d50.XYZ(R));
    EXPECT_EQ(three[2], d65w.XYZ(R));
    // A is a light by power, so pairing it with D50 takes the light-by-light fallback.
    const auto two = gv::Light10nm::XYZ<2>({&d50, &a}, R);
    EXPECT_EQ(two[0], d50.XYZ(R));
    EXPECT_EQ(two[1], a.XYZ(R));
    const auto twoWeighted = gv::Light10nm::XYZ<2>({&d65w, &d65}, R);
    EXPECT_EQ(twoWeighted[0], d65w.XYZ(R));
    EXPECT_EQ(twoWeighted[1], d65.XYZ(R));
    // 11 and 36 share no factor, so i * 11 % 36 visits each of 0 to 35 once: the values are an
    // even scale from 0.05 to 0.95 in shuffled order.
    std::vector<double> R2(36);
    for (std::size_t i = 0; i < R2.size(); ++i)
        R2[i] = 0.05 + 0.9 * static_cast<double>((i * 11) % 36) / 35.0;
    const auto reordered = gv::Light10nm::XYZ<3>({&d50, &d65w, &d65}, R2);
    EXPECT_EQ(reordered[0], d50.XYZ(R2));
    EXPECT_EQ(reordered[1], d65w.XYZ(R2));
    EXPECT_EQ(reordered[2], d65.XYZ(R2));
    // Going back to the first set of lights, with the new reading and then the old one, would
    // expose anything kept from the calls between.
    EXPECT_EQ(gv::Light10nm::XYZ<3>({&d65, &d50, &d65w}, R2)[2], d65w.XYZ(R2));
    EXPECT_EQ(gv::Light10nm::XYZ<3>({&d65, &d50, &d65w}, R), three);
}

// LabValuesOf of a light's sums is LabValuesUnder under that light, with
// the same vectors left.
TEST_F(SpectralIntegration, LabValuesOfSumsAreLabValuesUnderTheLight) {
    const std::vector<double> R = Flat(36, 0.7);
    const gv::Light10nm d50(QStringLiteral("D50"), 2);
    const colour::White white = gv::NamedWhite(u"D50", 2);
    const gv::XYZLab under = gv::LabValuesUnder(d50, white, R);
    // The reset clears the vectors that LabValuesUnder wrote, so what is read below must come from
    // LabValuesOf. The results in under are copies and survive it.
    gv::resetForTests();
    const gv::XYZLab of = gv::LabValuesOf(d50.XYZ(R), white);
    EXPECT_EQ(of.xyz, under.xyz);
    EXPECT_EQ(of.lab, under.lab);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gv::XYZvector(i), under.xyz[static_cast<std::size_t>(i)]);
        EXPECT_EQ(gv::LabVector(i), under.lab[static_cast<std::size_t>(i)]);
        EXPECT_EQ(gv::spaceVector(i), under.lab[static_cast<std::size_t>(i)]);
    }
}

// Two lights at once: each colour is LabValuesUnder's under its light, and
// the vectors are left as LabValuesUnder under the second leaves them; for
// lights with weighting tables, by power, measured, of either observer.
TEST_F(SpectralIntegration, TwoLightsAtOnceAreEachLightsLabValuesUnder) {
    // A bell-shaped reflectance with its peak at 600 nm: w = 22 gives 0.1 + 0.8 = 0.9. A coloured
    // sample keeps a* and b* away from zero, where mix-ups would be hard to see.
    std::vector<double> R(36);
    for (int w = 0; w < 36; ++w)
        R[static_cast<std::size_t>(w)] = 0.1 + 0.8 * std::exp(-std::pow((380 + 10 * w - 600) / 50.0, 2));
    for (int w = 0; w <= 35; ++w)
        gv::AmbientSpectrum(0, w) = 1 + 0.01 * w;
    // The 2° factor is enough, since the "Amb-1" case below uses observer 2.
    gv::Ambient_k2(0) = 0.5;
    struct Lights {
        const char *first, *second;
        int observer;
    } cases[] = {{"D65", "A", 10}, {"F11", "D50", 2}, {"Amb-1", "C", 2}, {"E", "E", 10}};
    for (const Lights& k : cases) {
        const gv::Light10nm l0(QString::fromLatin1(k.first), k.observer), l1(QString::fromLatin1(k.second), k.observer);
        // The whites are D65 and A whatever the lights are. In the "E", "E" case they are what
        // separates the two results, as the XYZ sums are the same.
        const colour::White w0 = gv::NamedWhite(u"D65", k.observer), w1 = gv::NamedWhite(u"A", k.observer);
        const std::array<gv::XYZLab, 2> both = gv::LabValuesUnderBoth(l0, w0, l1, w1, R);
        // The vectors must be saved before the single calls below overwrite them. Those calls run
        // in the order l0, l1, so that afterwards the vectors hold the second light's values, as
        // they should after the joint call.
        const double left[3][3] = {{gv::XYZvector(0), gv::XYZvector(1), gv::XYZvector(2)},
                                   {gv::LabVector(0), gv::LabVector(1), gv::LabVector(2)},
                                   {gv::spaceVector(0), gv::spaceVector(1), gv::spaceVector(2)}};
        const gv::XYZLab one0 = gv::LabValuesUnder(l0, w0, R);
        const gv::XYZLab one1 = gv::LabValuesUnder(l1, w1, R);
        EXPECT_EQ(both[0].xyz, one0.xyz) << k.first;
        EXPECT_EQ(both[0].lab, one0.lab) << k.first;
        EXPECT_EQ(both[1].xyz, one1.xyz) << k.second;
        EXPECT_EQ(both[1].lab, one1.lab) << k.second;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(left[0][i], gv::XYZvector(i)) << k.first;
            EXPECT_EQ(left[1][i], gv::LabVector(i)) << k.first;
            EXPECT_EQ(left[2][i], gv::spaceVector(i)) << k.first;
        }
    }
}

}  // namespace
