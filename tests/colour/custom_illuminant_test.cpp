/*
 * Checks illuminant chromaticities, the observer table and two colour temperature conversions
 * against reference numbers. The fixture resets the global state and then loads both tables, so
 * every test starts from the same filled object. The stored tables are read back by row and
 * column, while each conversion leaves its result in White_xyz, which the next conversion
 * overwrites. Exact comparisons pin stored digits and the order of arithmetic; tolerances cover
 * rounded references and rounding error.
 */
#include "colour/custom_illuminant.h"

#include "colour/global_variables.h"

#include <gtest/gtest.h>

namespace {

namespace gv = GlobalVariables;

class CustomIlluminantDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the loads, because the first test reads the shared index
        // after them and must not see a value left by an earlier test.
        gv::resetForTests();
        d.loadOtherIlluminants();
        d.loadStdObs2deg();
    }
    void TearDown() override { gv::resetForTests(); }

    colour::CustomIlluminantData d;
};

TEST_F(CustomIlluminantDataTest, FixedIlluminantsAreStoredAsGivenAndLeaveTheSharedIndexAtThree) {
    EXPECT_EQ(gv::illuminantID, 3);
    const struct {
        const char *name, *description;
        double x, y;
    } rows[] = {
        {"B", "Direct noon sunlight (obsolete)", 0.348461435, 0.35175217},
        {"F2", "Cool White Fluorescent (CWF), 4200 K*", 0.372069817952652, 0.375123321792039},
        {"F7", "Broad-band Daylight Fluorescent, 6500 K*", 0.31285304225315, 0.329176926014194},
        {"F11", "Narrow-band White Fluorescent, 4000 K*", 0.380540646484139, 0.376914726812206},
    };
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(d.otherIlluminStr(r, 0), QString::fromLatin1(rows[r].name));
        EXPECT_EQ(d.otherIlluminStr(r, 1), QString::fromLatin1(rows[r].description));
        EXPECT_EQ(d.otherIllumin(r, 0), rows[r].x);
        EXPECT_EQ(d.otherIllumin(r, 1), rows[r].y);
        // Exact equality holds only if z is computed in this order, x subtracted first and then y;
        // another grouping may differ in the last bit. Row 0 gives 1 - 0.348461435 - 0.35175217 =
        // 0.299786395.
        EXPECT_EQ(d.otherIllumin(r, 2), 1 - rows[r].x - rows[r].y);
        EXPECT_NEAR(d.otherIllumin(r, 0) + d.otherIllumin(r, 1) + d.otherIllumin(r, 2), 1.0, 1e-15);
    }
    EXPECT_NEAR(d.otherIllumin(0, 2), 0.299786395, 1e-15);
    // The computed rows stay empty until the dialog writes them.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(d.otherIllumin(4, j), 0.0);
        EXPECT_EQ(d.otherIllumin(5, j), 0.0);
    }
}

TEST_F(CustomIlluminantDataTest, ObserverTableHoldsThePublishedValuesWithItsOwnDigits) {
    // Columns run in 10 nm steps from 380, so 380 maps to 0 and 730 to 35. The division is
    // integral, so a wavelength between steps would silently read the lower column.
    const auto at = [this](int f, int nm) { return d.stdObs2deg(f, (nm - 380) / 10); };
    const struct {
        int f, nm;
        double v;
    } cases[] = {
        {0, 380, 0.001368}, {1, 380, 0.000039},  {2, 380, 0.00645},     {0, 600, 1.0622},
        {1, 560, 0.995},    {2, 450, 1.77211},   {2, 650, 0},           {2, 730, 0},
        {0, 730, 0.00143997}, {1, 730, 0.00052}, {0, 700, 0.01135916},  {0, 710, 0.00579035},
        {0, 720, 0.00289933}, {0, 550, 0.4334499}, {0, 620, 0.8544499}, {1, 550, 0.9949501},
        {2, 390, 0.02005001}, {2, 400, 0.06785001}, {2, 480, 0.8129501}, {2, 520, 0.07824999},
        {0, 450, 0.33620},  {1, 500, 0.323000},  {0, 440, 0.348280},
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.f, c.nm), c.v) << c.f << " at " << c.nm;
    for (int nm = 650; nm <= 730; nm += 10) EXPECT_EQ(at(2, nm), 0.0) << nm;
}

TEST_F(CustomIlluminantDataTest, DaylightLocus) {
    const struct {
        double T, x, y;
    } cases[] = {
        {7000, 0.30536, 0.32165}, {5000, 0.34574, 0.35867},  {6504, 0.31271, 0.32912},
        {4000, 0.38234, 0.38377}, {25000, 0.24985, 0.25480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        d.kelvin2Dseries(c.T);
        // The references have five decimals, so the tolerance is half a unit in the last one.
        EXPECT_NEAR(d.White_xyz(0), c.x, 5e-6);
        EXPECT_NEAR(d.White_xyz(1), c.y, 5e-6);
        EXPECT_EQ(d.White_xyz(2), 1 - d.White_xyz(0) - d.White_xyz(1));
    }
    // 7000 K takes the lower polynomial, and both agree there within 1e-6.
    d.kelvin2Dseries(7000);
    // Copied out now because the next call replaces the result.
    const double lower = d.White_xyz(0);
    // The next double above 7000 is the smallest input that selects the upper polynomial.
    d.kelvin2Dseries(std::nextafter(7000.0, 8000.0));
    EXPECT_NEAR(d.White_xyz(0), lower, 1e-6);
    // The denominators are 7000 cubed and squared; the terms sum to about 0.305357.
    EXPECT_EQ(lower, -4.607e9 / 343e9 + 2967800 / 49e6 + 99.11 / 7000 + 0.244063);
}

TEST_F(CustomIlluminantDataTest, PlanckianRadiatorOverTheTableRange) {
    const struct {
        double T, x, y;
    } cases[] = {{2856, 0.44752, 0.40755}, {1000, 0.65242, 0.34479}, {99999, 0.24264, 0.23821}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        d.Blackbody2xyz(c.T);
        EXPECT_NEAR(d.White_xyz(0), c.x, 5e-6);
        EXPECT_NEAR(d.White_xyz(1), c.y, 5e-6);
        EXPECT_NEAR(d.White_xyz(0) + d.White_xyz(1) + d.White_xyz(2), 1.0, 1e-15);
    }
    // The result is the last computation's, whichever method made it.
    d.kelvin2Dseries(5000);
    EXPECT_NEAR(d.White_xyz(0), 0.34574, 5e-6);
}

}  // namespace
