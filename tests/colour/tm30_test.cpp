// TM-30-15 and TM-30-18 colour evaluation samples, fidelity and gamut.

#include "colour/global_variables.h"
#include "colour/reference_illuminant.h"
#include "colour/resample.h"
#include "colour/tm30.h"
#include "colour/tm30_ces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "tests/colour/rendering_fluorescent.inc"
#include "tests/colour/tm30_sources.inc"

namespace gv = GlobalVariables;

namespace {

using Spectrum = std::array<double, 71>;
using Tm30Fn = std::function<QString(int64_t, const tessara::Array1<double>&, tessara::Array1<double>&,
                                     tessara::Array3<double>&, tessara::Array3<double>&,
                                     tessara::Array3<double>&, tessara::Array2<double>&,
                                     tessara::Array1<double>&, tessara::Array1<double>&)>;

// The caller's arrays with the bounds the CRI tool creates.
struct Evaluation {
    // The numbers are highest indices, not sizes: test{70} holds 71 points and Ri{100} holds 101.
    // In Ri, 0 to 98 are the samples, 99 is Rf and 100 is Rg. The first index of the
    // three-dimensional arrays picks the light, 0 for the reference and 1 for the test light.
    // XYZdisplay has one column more than JabM because its column 99 holds the light's own white.
    tessara::Array1<double> test{70}, Ri{100}, DeltaE{98}, refSpectrum{70};
    tessara::Array3<double> XYZdisplay{1, 2, 99}, JabM{1, 2, 98}, ChromaBin{1, 4, 15};
    tessara::Array2<double> XYZbin{2, 15};
    QString label;

    // Leaves the arrays open to the caller, so that a test can put left-overs in them before
    // Evaluate, or pass them to gv::TM3015 one by one with a wrong size among them.
    Evaluation() = default;
    Evaluation(const Tm30Fn& fn, int64_t cct, const Spectrum& s) { Evaluate(fn, cct, s); }
    void Evaluate(const Tm30Fn& fn, int64_t cct, const Spectrum& s) {
        for (int i = 0; i < 71; ++i) test(i) = s[i];
        label = fn(cct, test, Ri, XYZdisplay, JabM, ChromaBin, XYZbin, DeltaE, refSpectrum);
    }
    double Rf() const { return Ri(99); }
    double Rg() const { return Ri(100); }
};

// F is the factor that LogSigmoid applies to a colour difference. It differs between the two
// methods, so expected scores must be worked out with the F of the function that was run.
struct VersionCase {
    const char* name;
    Tm30Fn fn;
    double F;
    int64_t lower, upper;
};

// The order matters: the reference test picks its entry by position, 0 for TM-30-15 and 1 for
// TM-30-18.
const VersionCase kVersions[] = {
    {"TM-30-15", gv::TM3015, 7.54, 4500, 5500},
    {"TM-30-18", gv::TM3018, 6.73, 4000, 5000},
};

Spectrum Scaled(Spectrum s, double f) {
    for (double& v : s) v *= f;
    return s;
}

Spectrum Planck(double T) {
    gv::Spectrum5nm s;
    gv::PlanckianSpectrum5nm(T, s);
    return s;
}

// The coarse table has 36 points and the fine one 71, so interpolation puts one new point between
// each pair of neighbours. The references are expected to match this route to about 1e-12, so a
// daylight spectrum computed directly on the fine grid would not serve as the expected value.
Spectrum Daylight(double T) {
    tessara::Array1<double> coarse(35), fine(70);
    gv::DaylightSpectrum10nm(gv::DaylightAt(T), coarse);
    gv::InterpolateLinear(coarse, fine);
    Spectrum s;
    for (int i = 0; i < 71; ++i) s[i] = fine(i);
    return s;
}

// Computes the score independently of the code under test. For a difference of 5 and F = 7.54 the
// exponent is (100 - 37.7) / 10 = 6.23, and 10 ln(e^6.23 + 1) gives 62.3197. Adding 1 inside the
// logarithm keeps huge differences from scoring below zero.
double LogSigmoid(double deltaE, double F) { return 10.0 * std::log(std::exp((100.0 - F * deltaE) / 10.0) + 1.0); }

const double kFullFidelity = 10.0 * std::log(std::exp(10.0) + 1.0);  // 100.000454

// The tests overwrite global state, namely the two sample tables and the CAT02 preference. Each
// test therefore starts from a reset followed by a fresh load, in that order, and resets again
// afterwards so that later suites do not inherit its changes.
class Tm30 : public ::testing::Test {
protected:
    void SetUp() override {
        gv::resetForTests();
        gv::load_TM3015_CES();
        gv::load_TM3018_CES();
    }
    void TearDown() override { gv::resetForTests(); }
};

// --- Sample tables ------------------------------------------------------------------

// The sample colours of a whole table, taken four samples at a time, are
// bit for bit the colours of each sample on its own, for table widths with
// and without a remainder and a table wider than the samples read.
TEST(TableSampleColours, EveryColourIsThatOfTheSampleAlone) {
    gv::Spectrum5nm light{};
    // Stays between 40 and 100, so the light has power at each wavelength and no point drops out
    // of the sums.
    for (int i = 0; i < gv::kSpectrum5nmPoints; ++i) light[i] = 40 + 60 * std::sin(0.09 * i) * std::sin(0.09 * i);
    const gv::NormalisedLight norm = gv::NormaliseLight(light, gv::Cmf10Degree5nm());
    // The bounds make 101 columns, two more than the 99 samples of a real table. The factor s % 7
    // + 1 below gives neighbouring columns curves of different shape, so a colour taken from the
    // wrong column of a group of four would show.
    tessara::Array2<double> table(gv::kSpectrum5nmPoints - 1, 100);
    for (int i = 0; i < gv::kSpectrum5nmPoints; ++i)
        for (int s = 0; s <= 100; ++s) table(i, s) = 0.5 + 0.45 * std::sin(0.37 * s + 0.11 * i * (s % 7 + 1));
    // Generic because each sample count returns a result of its own size. Samples lie in columns,
    // so one sample is read from its cell in row 0 with the row length as the step. The comparison
    // is exact, which means that the grouped sums must add in the same order as the single ones.
    auto check = [&](auto colours) {
        for (std::size_t s = 0; s < colours.size(); ++s) {
            const gv::Vec3 alone = norm.Sample(table.block(0) + s, table.extent(1));
            for (int c = 0; c < 3; ++c) ASSERT_EQ(colours[s][c], alone[c]) << s << " " << c;
        }
    };
    // In groups of four, 99 leaves three over, 8 leaves none, 3 never fills a group, and 101
    // leaves one while reaching the last column of the table.
    check(gv::TableSampleColours<99>(norm, table));
    check(gv::TableSampleColours<8>(norm, table));
    check(gv::TableSampleColours<3>(norm, table));
    check(gv::TableSampleColours<101>(norm, table));
}

TEST_F(Tm30, Tm3015TableHoldsTheTellingRowsAndExtremes) {
    const int nm[] = {380, 400, 450, 550, 650, 700, 730};
    const struct {
        int sample;
        double v[7];
    } rows[] = {
        {1, {0.61947, 0.6359, 0.6301, 0.5103, 0.8657, 0.8926, 0.90164}},
        {3, {0.000008, 0.011674, 0.0541, 0.041234, 0.15003, 0.20393, 0.24651}},
        {25, {0.10281, 0.068141, 0.053036, 0.41659, 0.51194, 0.51821, 0.56322}},
        {50, {0.07883, 0.093385, 0.14052, 0.23937, 0.17109, 0.16613, 0.1444}},
        {57, {0.1347, 0.1347, 0.2238, 0.3051, 0.0613, 0.0866, 0.0866}},
        {75, {0.029193, 0.0509, 0.1587, 0.0572, 0.0426, 0.116, 0.16546}},
        {99, {0.16958, 0.2092, 0.1926, 0.0827, 0.6013, 0.6338, 0.63861}},
    };
    // Rows step by 5 nm from 380, so 550 nm is row 34 and 730 nm is row 70. Sample numbers count
    // from 1 and columns from 0.
    for (const auto& r : rows)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(gv::CES((nm[k] - 380) / 5, r.sample - 1), r.v[k]) << "CES" << r.sample << " " << nm[k];

    // Both start outside the range of a reflectance, so the first cell replaces them. The strict
    // comparisons below keep the first position if a value occurs twice.
    double lo = 2, hi = -1;
    int loAt[2] = {}, hiAt[2] = {};
    for (int w = 0; w <= 70; ++w)
        for (int s = 0; s <= 98; ++s) {
            const double v = gv::CES(w, s);
            ASSERT_GT(v, 0.0);
            ASSERT_LT(v, 1.0);
            if (v < lo) {
                lo = v, loAt[0] = w, loAt[1] = s;
            }
            if (v > hi) {
                hi = v, hiAt[0] = w, hiAt[1] = s;
            }
        }
    // The lowest value belongs to CES3 at 380 nm and the highest to CES82 at 730 nm. Checking
    // positions as well as values would reveal shifted rows or columns.
    EXPECT_EQ(lo, 0.000008);
    EXPECT_EQ(loAt[0], 0);
    EXPECT_EQ(loAt[1], 2);
    EXPECT_EQ(hi, 0.93663);
    EXPECT_EQ(hiAt[0], 70);
    EXPECT_EQ(hiAt[1], 81);

    // CES57 alternates at both ends; CES3 dips after 395 nm.
    const double c57short[] = {0.1347, 0.13497, 0.1347, 0.1337, 0.1347};
    const double c57long[] = {0.0866, 0.090279, 0.0866, 0.085614, 0.0866, 0.086864, 0.0866};
    for (int w = 0; w < 5; ++w) EXPECT_EQ(gv::CES(w, 56), c57short[w]);
    for (int w = 0; w < 7; ++w) EXPECT_EQ(gv::CES(64 + w, 56), c57long[w]);
    const double c3[] = {0.000008, 0.00663, 0.016937, 0.017729, 0.011674, 0.005109, 0.003785, 0.008737};
    for (int w = 0; w < 8; ++w) EXPECT_EQ(gv::CES(w, 2), c3[w]);

    // No sample is held at its 400 nm or 700 nm value over the whole end.
    for (int s = 0; s <= 98; ++s) {
        // Row 4 is 400 nm and row 64 is 700 nm. A flag survives only if the whole end equals that
        // value, which is the pattern that the TM-30-18 table has for its held samples; finding it
        // here would mean that the tables were mixed up.
        bool shortHeld = true, longHeld = true;
        for (int w = 0; w < 4; ++w) shortHeld = shortHeld && gv::CES(w, s) == gv::CES(4, s);
        for (int w = 65; w <= 70; ++w) longHeld = longHeld && gv::CES(w, s) == gv::CES(64, s);
        EXPECT_FALSE(shortHeld || longHeld) << "CES" << s + 1;
    }
}

TEST_F(Tm30, Tm3018TableHoldsItsEndsAndDiffersFromTm3015OnlyThere) {
    // These are sample numbers counted from 1, while the loops use columns from 0; isHeld adds the
    // 1.
    const std::array<int, 34> held = {1,  2,  7,  10, 14, 18, 19, 24, 26, 32, 34, 35, 41, 43, 44, 46, 47,
                                      53, 54, 56, 57, 59, 64, 66, 67, 71, 75, 76, 82, 83, 90, 97, 98, 99};
    auto isHeld = [&](int s) { return std::find(held.begin(), held.end(), s + 1) != held.end(); };
    int differing = 0;
    for (int s = 0; s <= 98; ++s) {
        for (int w = 0; w <= 70; ++w) {
            // Rows 0 to 3 are 380 to 395 nm and rows 65 to 70 are 705 to 730 nm, ten cells for
            // each sample. The 400 and 700 nm rows are not part of the ends, since they supply the
            // held values.
            const bool atEnd = w < 4 || w > 64;
            if (atEnd && isHeld(s)) {
                EXPECT_EQ(gv::CES3018(w, s), gv::CES3018(w < 4 ? 4 : 64, s)) << "CES" << s + 1 << " " << w;
            } else if (atEnd) {
                EXPECT_NE(gv::CES3018(w, s), gv::CES3018(w < 4 ? 4 : 64, s)) << "CES" << s + 1 << " " << w;
            }
            if (gv::CES3018(w, s) != gv::CES(w, s)) {
                ++differing;
                EXPECT_TRUE(atEnd && isHeld(s)) << "CES" << s + 1 << " " << w;
            }
        }
    }
    // Ten end cells in 34 held samples make 340. Five of those in CES57 already equal the held
    // value in the TM-30-15 table, which leaves 335.
    EXPECT_EQ(differing, 335);

    // Held values, including the two entries where other copies differ.
    const struct {
        int sample;
        double at400, at700;
    } values[] = {{1, 0.6359, 0.8926}, {10, 0.19983, 0.88291}, {19, 0.1202, 0.5144}, {26, 0.1688, 0.9088},
                  {44, 0.0439, 0.052}, {57, 0.1347, 0.0866},   {99, 0.2092, 0.6338}};
    for (const auto& v : values) {
        EXPECT_EQ(gv::CES3018(0, v.sample - 1), v.at400) << v.sample;
        EXPECT_EQ(gv::CES3018(70, v.sample - 1), v.at700) << v.sample;
    }
    EXPECT_EQ(gv::CES3018(65, 25), 0.9088);  // CES26 at 705 nm
    EXPECT_EQ(gv::CES3018(67, 18), 0.5144);  // CES19 at 715 nm
    // CES44 at 405 nm, the first row past the held end: it has its own value again, not the 0.0439
    // held up to 400 nm.
    EXPECT_EQ(gv::CES3018(5, 43), 0.044509);
    EXPECT_EQ(gv::CES(0, 0), 0.61947);
    EXPECT_EQ(gv::CES3018(0, 0), 0.6359);

    // CES57 differs only at 385, 395, 705, 715 and 725 nm.
    for (int w : {1, 3, 65, 67, 69}) EXPECT_NE(gv::CES3018(w, 56), gv::CES(w, 56)) << w;
    for (int w : {0, 2, 66, 68, 70}) EXPECT_EQ(gv::CES3018(w, 56), gv::CES(w, 56)) << w;

    // Extremes, and the six-decimal CES4 curve at both ends.
    EXPECT_EQ(gv::CES3018(0, 2), 0.000008);
    // The maximum moves to CES5 because CES82, which has the highest TM-30-15 value at 730 nm, is
    // held at its 700 nm value here.
    EXPECT_EQ(gv::CES3018(70, 4), 0.93639);
    for (int w = 0; w <= 70; ++w)
        for (int s = 0; s <= 98; ++s) {
            ASSERT_GE(gv::CES3018(w, s), 0.000008);
            ASSERT_LE(gv::CES3018(w, s), 0.93639);
        }
    EXPECT_EQ(gv::CES3018(1, 3), 0.477931);
    EXPECT_EQ(gv::CES3018(70, 3), 0.522282);
}

TEST_F(Tm30, LoadersRewriteInPlaceAndStopAtAMissingCell) {
    // These must be copies, not references, because the tables are overwritten below and then
    // compared with what they held.
    const tessara::Array2<double> first15 = gv::CES, first18 = gv::CES3018;
    // No reflectance is negative, so a cell that the loader left out would still hold -1 and fail
    // the comparison.
    gv::CES.fill(-1.0);
    gv::load_TM3015_CES();
    gv::load_TM3018_CES();
    EXPECT_EQ(gv::CES, first15);
    EXPECT_EQ(gv::CES3018, first18);

    // A table made too narrow: row 0 is copied up to its last column, then the
    // loader throws; later rows keep what they held.
    gv::CES3018 = tessara::Array2<double>(70, 50);
    EXPECT_THROW(gv::load_TM3018_CES(), tessara::OutOfBoundsException);
    EXPECT_EQ(gv::CES3018(0, 50), first18(0, 50));
    // Still the zero of a new table. Had the loader gone sample by sample, this cell would have
    // been written long before it reached the missing column 51.
    EXPECT_EQ(gv::CES3018(1, 0), 0.0);
}

// --- Reference illuminant and label -------------------------------------------------

TEST_F(Tm30, ReferenceKindLabelAndUnitIlluminanceByVersion) {
    struct Case {
        int version;
        int64_t cct;
        const char* label;
        double planckWeight;  // 1 pure Planckian, 0 pure daylight
    };
    // The blend weight is (upper - CCT) / (upper - lower): for TM-30-15 at 4501 K that is (5500 -
    // 4501) / 1000 = 0.999. Both limits belong to the pure sides, so 4500 K is still Planckian and
    // 5500 K already daylight. The number after D is the CCT in hundreds, rounded, so 4999 K gives
    // D50.
    const Case cases[] = {
        {0, 3000, "3000 K", 1},      {0, 4500, "4500 K", 1},      {0, 4501, "4501 K/D45", 0.999},
        {0, 5000, "5000 K/D50", 0.5}, {0, 5499, "5499 K/D55", 0.001}, {0, 5500, "D55", 0},
        {0, 6504, "D65", 0},         {0, 30000, "D300", 0},        {1, 4000, "4000 K", 1},
        {1, 4001, "4001 K/D40", 0.999}, {1, 4999, "4999 K/D50", 0.001}, {1, 5000, "D50", 0},
        {1, 999, "999 K", 1},
    };
    const Spectrum light = kFluorescent[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kVersions[c.version].name << " " << c.cct);
        const Evaluation run(kVersions[c.version].fn, c.cct, light);
        EXPECT_EQ(run.label, c.label);
        const double T = static_cast<double>(c.cct);
        Spectrum expected;
        // The weights 1 and 0 are exact literals, so comparing them with == is sound. The pure
        // cases bypass the blend and compare with the plain spectrum.
        if (c.planckWeight == 1)
            expected = Planck(T);
        else if (c.planckWeight == 0)
            expected = Daylight(T);
        else
            gv::BlendSpectra(Planck(T), Daylight(T), c.planckWeight, expected);
        // Dividing by this sum brings the reference to unit illuminance. The check below forms the
        // same sum from the evaluated spectrum itself, so it does not depend on the expected
        // curve.
        const double lux = 3.415 * gv::LuminousSum(expected);
        double check = 0;
        for (int i = 0; i < 71; ++i) {
            EXPECT_NEAR(run.refSpectrum(i), expected[i] / lux, 1e-12 * expected[i] / lux) << i;
            check += gv::Cmf2Degree5nm()[1][i] * run.refSpectrum(i);
        }
        EXPECT_NEAR(3.415 * check, 1.0, 1e-12);
        // Both lights' own whites, normalised to Y = 100.
        EXPECT_NEAR(run.XYZdisplay(0, 1, 99), 100.0, 1e-9);
        EXPECT_NEAR(run.XYZdisplay(1, 1, 99), 100.0, 1e-9);
    }
}

TEST_F(Tm30, DaylightCoefficientsOfTheReference) {
    // The tolerance is half a unit of the sixth decimal, so factors M1 and M2 rounded to three
    // decimals, -0.294 and -0.689, would fail.
    const gv::DaylightCoefficients d = gv::DaylightAt(6504);
    EXPECT_NEAR(d.x, 0.312714, 5e-7);
    EXPECT_NEAR(d.y, 0.329119, 5e-7);
    EXPECT_NEAR(d.M1, -0.294470, 5e-7);
    EXPECT_NEAR(d.M2, -0.689214, 5e-7);
}

// --- Whole evaluations --------------------------------------------------------------

TEST_F(Tm30, ALightEqualToItsReferenceScoresFullFidelityAndGamut) {
    for (const VersionCase& v : kVersions) {
        // One CCT for each kind of reference under both methods: 3000 K is Planckian, 4800 K lies
        // inside both blending ranges and 6504 K is daylight.
        for (int64_t cct : {int64_t{3000}, int64_t{4800}, int64_t{6504}}) {
            SCOPED_TRACE(testing::Message() << v.name << " " << cct);
            Evaluation run;
            run.ChromaBin.fill(7.0);  // left-overs of an earlier light
            run.XYZbin.fill(7.0);
            Spectrum ref;
            {
                // The reference depends on the CCT alone, so any test light will do to obtain it.
                // It is taken from a separate evaluation so that the arrays of run still hold
                // their left-overs when the real one starts.
                Evaluation probe(v.fn, cct, kIlluminantD65);
                for (int i = 0; i < 71; ++i) ref[i] = probe.refSpectrum(i);
            }
            run.Evaluate(v.fn, cct, Scaled(ref, 250.0));
            for (int j = 0; j <= 98; ++j) {
                EXPECT_NEAR(run.DeltaE(j), 0.0, 1e-9);
                EXPECT_NEAR(run.Ri(j), kFullFidelity, 1e-9);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(run.XYZdisplay(0, k, j), run.XYZdisplay(1, k, j), 1e-9);
                    EXPECT_NEAR(run.JabM(0, k, j), run.JabM(1, k, j), 1e-9);
                }
            }
            EXPECT_NEAR(run.Rf(), 100.000454, 1e-6);
            EXPECT_NEAR(run.Rg(), 100.0, 1e-9);
            double counted = 0;
            for (int b = 0; b < 16; ++b) {
                counted += run.ChromaBin(0, 2, b);
                EXPECT_NEAR(run.ChromaBin(0, 3, b), kFullFidelity, 1e-9);
                EXPECT_NEAR(run.ChromaBin(0, 4, b), 0.0, 1e-9);
                // Count, fidelity and the fifth value of a bin are kept under light 0 only. Zero
                // instead of 7 shows that the unused cells are cleared on each evaluation.
                for (int q = 2; q <= 4; ++q) EXPECT_EQ(run.ChromaBin(1, q, b), 0.0);
            }
            EXPECT_EQ(counted, 99.0);
        }
    }
}

TEST_F(Tm30, CieIlluminantsGetTheirFidelityAndGamut) {
    // The references themselves (A, D65) score 100 to within the difference
    // between the tabulated and the computed spectra; F2 under TM-30-18 has the
    // published 70 and 86 when rounded. Values on the 380-730 nm range.
    struct Case {
        const char* name;
        Spectrum s;
        int64_t cct;
        double rf15, rg15, rf18, rg18, tol;
    };
    // kFluorescent counts from 0, so F2 is entry 1 and F11 entry 10.
    const Case cases[] = {
        {"A", kIlluminantA, 2856, 100, 100, 100, 100, 0.02},
        {"D65", kIlluminantD65, 6504, 100, 100, 100, 100, 0.02},
        {"F2", kFluorescent[1], 4230, 67.06, 86.10, 70.14, 86.43, 0.01},
        {"F11", kFluorescent[10], 4000, 77.65, 101.07, 80.05, 101.06, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 4230 K the methods differ in their reference too: TM-30-15 is still Planckian there,
        // while TM-30-18 blends with a Planckian weight of (5000 - 4230) / 1000 = 0.77. At 4000 K
        // both are Planckian, so F11 differs only through the tables and the factor.
        const Evaluation r15(gv::TM3015, c.cct, c.s), r18(gv::TM3018, c.cct, c.s);
        EXPECT_NEAR(r15.Rf(), c.rf15, c.tol);
        EXPECT_NEAR(r15.Rg(), c.rg15, c.tol);
        EXPECT_NEAR(r18.Rf(), c.rf18, c.tol);
        EXPECT_NEAR(r18.Rg(), c.rg18, c.tol);
    }
}

TEST_F(Tm30, FidelityScalesEachDifferenceAndTheMeanDifference) {
    for (const VersionCase& v : kVersions) {
        SCOPED_TRACE(v.name);
        const Evaluation run(v.fn, 4230, kFluorescent[1]);
        double sum = 0, meanRi = 0;
        for (int j = 0; j <= 98; ++j) {
            EXPECT_DOUBLE_EQ(run.Ri(j), LogSigmoid(run.DeltaE(j), v.F));
            sum += run.DeltaE(j);
            meanRi += run.Ri(j) / 99.0;
        }
        // Rf rescales the mean difference; it is not the mean of the sample scores. As the curve
        // is convex, averaging the scores would give a larger number, which the next check relies
        // on.
        EXPECT_DOUBLE_EQ(run.Rf(), LogSigmoid(sum / 99.0, v.F));
        EXPECT_LT(run.Rf(), meanRi);  // the rescaling is convex
    }
    EXPECT_NEAR(LogSigmoid(5, 7.54), 62.3197, 5e-5);
    EXPECT_NEAR(LogSigmoid(5, 6.73), 66.3631, 5e-5);
}

TEST_F(Tm30, BinsHoldTheMeansOfTheirSamples) {
    const Evaluation run(gv::TM3018, 4000, kFluorescent[10]);
    double a[2][16] = {}, b[2][16] = {}, y[16] = {}, dE[16] = {}, n[16] = {};
    for (int j = 0; j <= 98; ++j) {
        // The reference colour alone decides the bin, for both lights. A sample whose hue shifts
        // under the test light stays with its reference partner, so the two polygons are built
        // from the same samples corner by corner.
        const int bin = gv::Tm30HueBin(run.JabM(0, 1, j), run.JabM(0, 2, j));
        for (int s = 0; s < 2; ++s) {
            a[s][bin] += run.JabM(s, 1, j);
            b[s][bin] += run.JabM(s, 2, j);
        }
        y[bin] += run.XYZdisplay(0, 1, j);
        dE[bin] += run.DeltaE(j);
        n[bin] += 1;
    }
    for (int bin = 0; bin < 16; ++bin) {
        // Must stop the test, since the means below divide by this count.
        ASSERT_GT(n[bin], 0);
        EXPECT_EQ(run.ChromaBin(0, 2, bin), n[bin]);
        for (int s = 0; s < 2; ++s) {
            EXPECT_NEAR(run.ChromaBin(s, 0, bin), a[s][bin] / n[bin], 1e-12);
            EXPECT_NEAR(run.ChromaBin(s, 1, bin), b[s][bin] / n[bin], 1e-12);
        }
        EXPECT_NEAR(run.XYZbin(1, bin), y[bin] / n[bin], 1e-12);
        EXPECT_NEAR(run.ChromaBin(0, 3, bin), LogSigmoid(dE[bin] / n[bin], 6.73), 1e-9);
    }
    // Reference polygon counter-clockwise: positive area and a sensible Rg.
    double ra[16], rb[16], ta[16], tb[16];
    for (int bin = 0; bin < 16; ++bin) {
        ra[bin] = run.ChromaBin(0, 0, bin), rb[bin] = run.ChromaBin(0, 1, bin);
        ta[bin] = run.ChromaBin(1, 0, bin), tb[bin] = run.ChromaBin(1, 1, bin);
    }
    // The area is the divisor of Rg. Corners taken in the opposite order would make it negative.
    EXPECT_GT(gv::Tm30GamutArea(ra, rb), 0.0);
    EXPECT_DOUBLE_EQ(run.Rg(), 100.0 * (gv::Tm30GamutArea(ta, tb) / gv::Tm30GamutArea(ra, rb)));
}

TEST_F(Tm30, VersionsDifferOnlyThroughTheirTablesAndScaleFactor) {
    // At 3000 K both versions use the same Planckian reference.
    const Evaluation a(gv::TM3015, 3000, kFluorescent[10]), b(gv::TM3018, 3000, kFluorescent[10]);
    // Exact equality is meant: 3000 K lies below both blending ranges, so the two functions should
    // run the same computation.
    EXPECT_EQ(a.refSpectrum, b.refSpectrum);
    for (int j : {2, 3, 4}) {  // CES3, CES4, CES5: the same in both tables
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(a.JabM(s, k, j), b.JabM(s, k, j));
        EXPECT_EQ(a.DeltaE(j), b.DeltaE(j));
        EXPECT_DOUBLE_EQ(a.Ri(j), LogSigmoid(a.DeltaE(j), 7.54));
        EXPECT_DOUBLE_EQ(b.Ri(j), LogSigmoid(b.DeltaE(j), 6.73));
    }
    EXPECT_NE(a.JabM(0, 0, 0), b.JabM(0, 0, 0));  // CES1 is held in TM-30-18
}

TEST_F(Tm30, ScaleOfTheTestLightChangesNothing) {
    for (const VersionCase& v : kVersions) {
        SCOPED_TRACE(v.name);
        const Evaluation a(v.fn, 4230, kFluorescent[1]), b(v.fn, 4230, Scaled(kFluorescent[1], 0.013));
        // Runs to 100 and so covers Rf and Rg as well. The tolerance allows for rounding, because
        // scaling by 0.013 changes the last bits of the input.
        for (int j = 0; j <= 100; ++j) EXPECT_NEAR(a.Ri(j), b.Ri(j), 1e-9) << j;
        for (int j = 0; j <= 98; ++j) EXPECT_NEAR(a.DeltaE(j), b.DeltaE(j), 1e-11) << j;
    }
}

TEST_F(Tm30, GamutFixPreferenceChoosesTheCat02MatrixAtEachCall) {
    // Evaluated with the preference as the reset left it. The third run, after the preference is
    // set back to 0, must match this one bit for bit, so a matrix remembered from the second run
    // would be noticed.
    const Evaluation standard(gv::TM3015, 4230, kFluorescent[1]);
    gv::PrefCRI_stdCAT02 = 1;
    const Evaluation fixed(gv::TM3015, 4230, kFluorescent[1]);
    gv::PrefCRI_stdCAT02 = 0;
    const Evaluation again(gv::TM3015, 4230, kFluorescent[1]);
    EXPECT_NE(fixed.JabM(0, 1, 0), standard.JabM(0, 1, 0));
    EXPECT_NE(fixed.Rf(), standard.Rf());
    EXPECT_EQ(again.JabM, standard.JabM);
    EXPECT_EQ(again.Ri, standard.Ri);
}

TEST_F(Tm30, NarrowBandLightLeavesBinsEmptyAndRgNotANumber) {
    // A green band 10 nm wide at the CCT marker of an out-of-range
    // chromaticity: the light is evaluated without any exception, and the
    // bins that receive no sample say so.
    Spectrum band{};
    band[34] = 1.0, band[35] = 1.0;  // 550 and 555 nm
    for (const VersionCase& v : kVersions) {
        SCOPED_TRACE(v.name);
        // Under a 999 K Planckian reference the samples crowd into a few hues.
        const Evaluation run(v.fn, 999, band);
        EXPECT_EQ(run.label, "999 K");
        int empty = 0;
        double counted = 0;
        for (int b = 0; b < 16; ++b) {
            counted += run.ChromaBin(0, 2, b);
            // An empty bin has no mean, and NaN says so; a zero would pass for a real grey corner
            // of the polygon.
            if (run.ChromaBin(0, 2, b) != 0) continue;
            ++empty;
            for (int s = 0; s < 2; ++s)
                for (int q = 0; q < 2; ++q) EXPECT_TRUE(std::isnan(run.ChromaBin(s, q, b)));
            EXPECT_TRUE(std::isnan(run.ChromaBin(0, 3, b)));
            EXPECT_TRUE(std::isnan(run.ChromaBin(0, 4, b)));
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isnan(run.XYZbin(k, b)));
        }
        EXPECT_GT(empty, 0);
        // The samples are crowded, not lost: each still falls into a bin.
        EXPECT_EQ(counted, 99.0);
        // Rg needs all sixteen corners, so one empty bin is enough to make it NaN. Rf comes from
        // the sample differences without the bins and stays finite.
        EXPECT_TRUE(std::isnan(run.Rg()));
        EXPECT_TRUE(std::isfinite(run.Rf()));
        for (int j = 0; j <= 98; ++j) EXPECT_TRUE(std::isfinite(run.Ri(j))) << j;
    }
}

TEST_F(Tm30, ArraysWithSmallerBoundsThrowAtTheirFirstAccess) {
    Evaluation run;
    for (int i = 0; i < 71; ++i) run.test(i) = kFluorescent[1][i];
    // Highest index 98, so the sample scores fit and the write of Rf to index 99 throws.
    tessara::Array1<double> shortRi(98);  // no room for Rf and Rg
    EXPECT_THROW(gv::TM3015(4230, run.test, shortRi, run.XYZdisplay, run.JabM, run.ChromaBin, run.XYZbin,
                            run.DeltaE, run.refSpectrum),
                 tessara::OutOfBoundsException);
    // Nothing is rolled back on a throw: the caller's arrays keep the differences and sample
    // scores already written.
    EXPECT_GT(run.DeltaE(0), 0.0);  // written before the failing access
    EXPECT_NEAR(shortRi(0), LogSigmoid(run.DeltaE(0), 7.54), 1e-12);

    // Ends at index 60, so reading the test light throws at index 61.
    tessara::Array1<double> shortSpectrum(60);
    EXPECT_THROW(gv::TM3018(4230, shortSpectrum, run.Ri, run.XYZdisplay, run.JabM, run.ChromaBin, run.XYZbin,
                            run.DeltaE, run.refSpectrum),
                 tessara::OutOfBoundsException);
}

// --- Hue bins and gamut area --------------------------------------------------------

TEST(Tm30Bins, HueAnglesFallIntoTheSixteenBins) {
    // In degrees this is about -5.7e-16, far less than the spacing of doubles near 360, so adding
    // 360 loses it. Dividing 360 by 22.5 would then give bin 16, one past the last.
    const double tinyNegative = -1e-17;
    // The raw angle of (1, -1e-17) folds to exactly 360 degrees.
    ASSERT_EQ(std::atan2(tinyNegative, 1.0) * 57.29577951308232 + 360.0, 360.0);
    const double minusHalfDegree = -0.5 / 57.29577951308232;
    // Bins are 22.5 degrees wide and a lower edge belongs to its bin, so (1, 1) at 45 degrees is
    // in bin 2. Minus half a degree becomes 359.5 and falls in bin 15. For (-0.0, -0.0) atan2
    // returns -pi, which would lead to bin 8; a colour without chroma is expected in bin 0
    // whatever the signs of its zeros.
    const struct {
        double a, b;
        int bin;
    } cases[] = {
        {1, 0, 0},   {1, 1, 2},   {0, 1, 4},     {-1, 0, 8},
        {-1, -0.0, 8}, {0, -1, 12}, {std::cos(minusHalfDegree), std::sin(minusHalfDegree), 15},
        {0, 0, 0},   {1, tinyNegative, 0}, {-0.0, -0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(gv::Tm30HueBin(c.a, c.b), c.bin) << c.a << ", " << c.b;
}

TEST(Tm30Bins, GamutAreaIsSignedAndGrowsWithTheSquareOfTheScale) {
    double a[16], b[16], a2[16], b2[16], ra[16], rb[16];
    for (int k = 0; k < 16; ++k) {
        // Puts one corner at the centre of each bin, 11.25 degrees, 33.75 degrees and so on,
        // counter-clockwise.
        const double h = (k * 22.5 + 11.25) * M_PI / 180.0;
        a[k] = std::cos(h), b[k] = std::sin(h);
        a2[k] = 2 * a[k], b2[k] = 2 * b[k];
    }
    // The same corners in reverse order run clockwise, which should change only the sign of the
    // area.
    for (int k = 0; k < 16; ++k) ra[k] = a[15 - k], rb[k] = b[15 - k];
    const double area = gv::Tm30GamutArea(a, b);
    EXPECT_NEAR(area, 8.0 * std::sin(M_PI / 8.0), 1e-12);  // regular 16-gon of radius 1
    // Twice the radius gives four times the area, so a doubled chroma scores 400, not 200.
    EXPECT_NEAR(100.0 * gv::Tm30GamutArea(a2, b2) / area, 400.0, 1e-9);
    EXPECT_NEAR(gv::Tm30GamutArea(ra, rb), -area, 1e-12);
}

}  // namespace
