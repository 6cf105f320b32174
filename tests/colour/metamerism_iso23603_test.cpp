// The visible-range metamerism index and its metameric pair table.

#include "colour/colour_difference.h"
#include "colour/global_variables.h"
#include "colour/metamerism_iso23603.h"
#include "colour/reference_illuminant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gv = GlobalVariables;
namespace rt = GlobalVariables::RenderingTables;

namespace {

// An evaluation reads its light and preference from shared variables and leaves its results in
// others, so each test starts and ends with a reset.
class Metamerism : public ::testing::Test {
protected:
    void SetUp() override { gv::resetForTests(); }
    void TearDown() override { gv::resetForTests(); }
};

// The order is shared with kSetCct, the set numbers in kKnown and the first index of the metameric
// table; a change in one must be made in all.
const char* const kSets[4] = {"D50", "D55", "D65", "D75"};
// Correlated colour temperatures of the CIE daylight illuminants.
const double kSetCct[4] = {5003, 5503, 6504, 7504};

// Puts the daylight spectrum of temperature T into spectrumVector, the light that ISO23603Vis
// evaluates. The factor 0.37 leaves it unnormalised, which must not matter to the results.
void ShareDaylight(double T) {
    gv::Spectrum10nm s;
    gv::DaylightSpectrum10nm(gv::DaylightAt(T), s);
    for (int j = 0; j < 36; ++j) gv::spectrumVector(j) = s[j] * 0.37;
}

// The known values every 50 nm and the sums, row by row: set, sample, the
// values at 380, 430, ..., 730 nm, and the sum of all 71 values.
struct Known {
    int set;  // -1 for the reference samples
    int sample;
    double v[8];
    double sum;
};
// The rows of the table step by 5 nm from 380 nm, so v[n] is compared with element 10 * n: v[1] at
// 430 nm is element 10.
const Known kKnown[] = {
    {-1, 1, {0.056, 0.037, 0.045, 0.151, 0.336, 0.544, 0.605, 0.685}, 21.209},
    {-1, 2, {0.054, 0.085, 0.052, 0.036, 0.033, 0.109, 0.236, 0.470}, 8.256},
    {-1, 3, {0.052, 0.035, 0.038, 0.097, 0.096, 0.092, 0.228, 0.421}, 8.251},
    {-1, 4, {0.318, 0.326, 0.396, 0.262, 0.208, 0.298, 0.702, 0.868}, 28.030},
    {-1, 5, {0.120, 0.136, 0.191, 0.110, 0.120, 0.342, 0.721, 0.880}, 21.512},
    {0, 1, {0.050, 0.024, 0.068, 0.164, 0.275, 0.630, 0.755, 0.791}, 23.846},
    {0, 2, {0.069, 0.089, 0.045, 0.032, 0.045, 0.087, 0.088, 0.089}, 4.651},
    {0, 3, {0.033, 0.026, 0.056, 0.089, 0.096, 0.103, 0.174, 0.389}, 7.622},
    {0, 4, {0.401, 0.398, 0.327, 0.260, 0.236, 0.229, 0.455, 0.870}, 25.866},
    {0, 5, {0.173, 0.187, 0.148, 0.122, 0.119, 0.366, 0.548, 0.725}, 19.829},
    {1, 1, {0.037, 0.025, 0.068, 0.163, 0.275, 0.633, 0.770, 0.870}, 24.363},
    {1, 2, {0.025, 0.088, 0.045, 0.033, 0.045, 0.086, 0.088, 0.090}, 4.527},
    {1, 3, {0.040, 0.026, 0.056, 0.088, 0.096, 0.103, 0.171, 0.434}, 7.750},
    {1, 4, {0.408, 0.395, 0.327, 0.262, 0.235, 0.225, 0.450, 0.855}, 25.680},
    {1, 5, {0.145, 0.185, 0.147, 0.123, 0.119, 0.365, 0.547, 0.736}, 19.748},
    {2, 1, {0.036, 0.026, 0.068, 0.161, 0.275, 0.641, 0.769, 0.844}, 24.275},
    {2, 2, {0.051, 0.089, 0.045, 0.034, 0.045, 0.085, 0.084, 0.081}, 4.495},
    {2, 3, {0.043, 0.026, 0.057, 0.087, 0.096, 0.104, 0.179, 0.272}, 7.312},
    {2, 4, {0.389, 0.392, 0.326, 0.265, 0.234, 0.220, 0.446, 0.880}, 25.498},
    {2, 5, {0.075, 0.183, 0.146, 0.124, 0.119, 0.363, 0.545, 0.701}, 19.220},
    {3, 1, {0.038, 0.026, 0.069, 0.159, 0.275, 0.645, 0.777, 0.844}, 24.438},
    {3, 2, {0.008, 0.089, 0.046, 0.035, 0.045, 0.084, 0.089, 0.089}, 4.439},
    {3, 3, {0.037, 0.026, 0.057, 0.086, 0.096, 0.105, 0.175, 0.406}, 7.697},
    {3, 4, {0.422, 0.390, 0.324, 0.268, 0.233, 0.217, 0.425, 0.804}, 25.097},
    {3, 5, {0.158, 0.181, 0.145, 0.125, 0.119, 0.361, 0.547, 0.749}, 19.657},
};

// Samples are numbered from 1 and stored from 0. A negative set picks the reference table.
const rt::Row71& Sample(int set, int sample) {
    return set < 0 ? rt::kIso23603Reference[sample - 1] : rt::kIso23603Metameric[set][sample - 1];
}

TEST_F(Metamerism, PairTableMeetsEveryKnownValue) {
    for (const Known& k : kKnown) {
        const rt::Row71& r = Sample(k.set, k.sample);
        double sum = 0.0;
        for (double v : r) {
            sum += v;
            EXPECT_GE(v, 0.008);
            EXPECT_LE(v, 0.880);
            // A value with three decimals becomes a whole number when multiplied by 1000, apart
            // from binary rounding, hence the small tolerance.
            EXPECT_NEAR(v * 1000.0, std::round(v * 1000.0), 1e-9);  // three decimals
        }
        // The sum guards the values between the eight listed ones: a single slip of 0.001 is far
        // above the tolerance, which only absorbs rounding from 71 additions.
        EXPECT_NEAR(sum, k.sum, 1e-9) << k.set << "/" << k.sample;
        for (int n = 0; n < 8; ++n) EXPECT_EQ(r[10 * n], k.v[n]) << k.set << "/" << k.sample << " " << n;
    }
    // The three long-wavelength ends, 700 to 730 nm.
    const double d65s3[7] = {0.263, 0.270, 0.270, 0.271, 0.271, 0.271, 0.272};
    // Element 64 is 380 + 64 * 5 = 700 nm and element 70 is 730 nm, the last of the row.
    const double d65s2[7] = {0.084, 0.083, 0.082, 0.082, 0.082, 0.082, 0.081};
    const double d75s3[7] = {0.261, 0.278, 0.299, 0.318, 0.362, 0.383, 0.406};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Sample(2, 3)[64 + i], d65s3[i]);
        EXPECT_EQ(Sample(2, 2)[64 + i], d65s2[i]);
        EXPECT_EQ(Sample(3, 3)[64 + i], d75s3[i]);
    }
}

TEST_F(Metamerism, SelectionByName) {
    // The values at 380 nm of the five samples in each set. No two sets agree in all five, so they
    // show which set was selected.
    const double first[4][5] = {{0.050, 0.069, 0.033, 0.401, 0.173},
                                {0.037, 0.025, 0.040, 0.408, 0.145},
                                {0.036, 0.051, 0.043, 0.389, 0.075},
                                {0.038, 0.008, 0.037, 0.422, 0.158}};
    for (int s = 0; s < 4; ++s) {
        const gv::MetamericPairs p = gv::Iso23603Pairs(kSets[s]);
        for (int j = 0; j < 5; ++j) EXPECT_EQ(p.metameric[j][0], first[s][j]);
        // Compares addresses: the result refers to the one reference table and holds no copy of
        // it.
        EXPECT_EQ(&p.reference, &rt::kIso23603Reference);
    }
    // Names must match exactly, including upper case; the empty name is refused as well.
    for (const char* bad : {"D60", "A", "", "d65"})
        EXPECT_THROW(gv::Iso23603Pairs(bad), tessara::OutOfBoundsException) << bad;
}

// Each limit belongs to the better grade: 0.25 is still A and 0.2501 is B. NaN gets the worst
// grade, E.
TEST_F(Metamerism, GradeBoundaries) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "A"},  {0.25, "A"}, {0.2501, "B"}, {0.5, "B"}, {0.75, "C"}, {1.0, "C"},
        {1.5, "D"},  {2.0, "D"},  {2.0001, "E"}, {40, "E"},  {NAN, "E"},
    };
    for (const auto& [m, g] : cases) EXPECT_EQ(gv::Iso23603Grade(m), g) << m;
}

// The match property and the band under the other daylights, from the table
// through the evaluation itself.
TEST_F(Metamerism, RightAndWrongDaylight) {
    // Runs all 16 pairings of light and set. Only the four where both are the same daylight should
    // make the pairs match.
    for (int light = 0; light < 4; ++light) {
        for (int set = 0; set < 4; ++set) {
            ShareDaylight(kSetCct[light]);
            const QString grade = gv::ISO23603Vis(kSets[set]);
            double mean = 0.0;
            for (int j = 1; j <= 5; ++j) {
                // Elements 1 to 5 hold the colour differences of the pairs and element 0 their
                // mean, which is computed again here.
                const double d = gv::CIE12vector(j);
                mean += d / 5.0;
                if (light == set) {
                    EXPECT_LT(d, 0.05) << kSets[set] << " pair " << j;
                } else {
                    // With every pair at 0.3 or more the mean cannot fall to 0.25, the limit of
                    // grade A.
                    EXPECT_GE(d, 0.3) << kSets[set] << " under " << kSets[light] << " pair " << j;
                    EXPECT_LE(d, 2.6) << kSets[set] << " under " << kSets[light] << " pair " << j;
                }
            }
            EXPECT_NEAR(gv::CIE12vector(0), mean, 1e-12);
            if (light == set) {
                EXPECT_EQ(grade, "A");
                EXPECT_LT(gv::CIE12vector(0), 0.02);
            } else {
                EXPECT_NE(grade, "A") << kSets[set] << " under " << kSets[light];
            }
        }
    }
}

TEST_F(Metamerism, SharedStateAfterAnEvaluation) {
    ShareDaylight(6504);
    // A copy, so that the comparison after the evaluation shows whether the light was changed.
    const auto light = gv::spectrumVector;
    // A marker in the middle element: the evaluation writes the white's elements 0 and 2 and must
    // leave this one alone.
    gv::XYZcustomWP10(1) = 42.0;
    gv::ISO23603Vis("D50");
    EXPECT_EQ(gv::spectrumVector, light);
    EXPECT_EQ(gv::XYZcustomWP10(1), 42.0);
    EXPECT_NEAR(gv::XYZcustomWP10(0), 94.81, 0.05);  // the D65 10° white
    EXPECT_NEAR(gv::XYZcustomWP10(2), 107.4, 0.1);
    // Kept as a copy, because each further evaluation overwrites CIE12vector.
    const auto result = gv::CIE12vector;
    // DLxx, LabVector and XYZvector hold pair 5 as the colour core converts it.
    gv::XYZ2Lab(u"Emi", 10);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(gv::LabVector(c), gv::DLxx(1, c), 1e-12);
    }
    // CIELAB() works on the colours left in the shared variables, so it must give the difference
    // of the last pair again.
    EXPECT_EQ(gv::CIELAB(), result(5));
    // Scale and the interpolation preference.
    for (int j = 0; j < 36; ++j) gv::spectrumVector(j) *= 1e3;
    // A light 1000 times as strong has to give the same differences, up to rounding.
    gv::ISO23603Vis("D50");
    for (int j = 0; j <= 5; ++j) EXPECT_NEAR(gv::CIE12vector(j), result(j), 1e-9);
    gv::Pref_Interpolation = 2;
    gv::ISO23603Vis("D50");
    EXPECT_EQ(gv::CIE12vector, [&] {
        gv::Pref_Interpolation = 0;
        gv::ISO23603Vis("D50");
        return gv::CIE12vector;
    }());
    gv::Pref_Interpolation = 1;
    gv::ISO23603Vis("D50");
    EXPECT_NE(gv::CIE12vector(0), result(0));
    // Interpolation preference 1 does change the mean, but by less than 0.05.
    EXPECT_NEAR(gv::CIE12vector(0), result(0), 0.05);
}

TEST_F(Metamerism, UnknownNameAndZeroLight) {
    ShareDaylight(5003);
    gv::ISO23603Vis("D50");
    // A valid D50 result, to be found unchanged after the failed call.
    const auto before = gv::CIE12vector;
    ShareDaylight(7504);
    // The unknown name is noticed only after the white of the new light has been stored but before
    // any difference is written, so the two shared results then belong to different lights.
    EXPECT_THROW(gv::ISO23603Vis("D60"), tessara::OutOfBoundsException);
    EXPECT_EQ(gv::CIE12vector, before);
    EXPECT_NEAR(gv::XYZcustomWP10(0), 94.42, 0.05);  // the new white (D75, 10°) is in place

    // Without light there is nothing to scale the white by: its outer elements and all differences
    // become NaN, and the grade is E instead of an exception.
    gv::spectrumVector.fill(0.0);
    EXPECT_EQ(gv::ISO23603Vis("D65"), "E");
    for (int j = 0; j <= 5; ++j) EXPECT_TRUE(std::isnan(gv::CIE12vector(j))) << j;
    EXPECT_TRUE(std::isnan(gv::XYZcustomWP10(0)));
    EXPECT_TRUE(std::isnan(gv::XYZcustomWP10(2)));
}

}  // namespace
