/*
 * Checks chromatic adaptation of XYZ colours between white points against fixed numbers. The first
 * tests call functions that take their input as arguments: the von Kries matrix for two cone
 * matrices, its application to a vector, and the CMCCAT2000 transform. The fixture's tests go
 * through state shared in GlobalVariables: a builder fills CAT_matrix from illuminant names or
 * rows, and an apply step then multiplies XYZvector or a passed array by it in place. The build
 * has to come before the apply, and the globals are reset around each of these tests.
 */
#include "colour/adaptation.h"
#include "colour/global_variables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GlobalVariables::Mat3;
using GlobalVariables::Vec3;

// Both whites have Y = 100. BuildersUseTheWhiteLookup compares matrices built from these digits
// with matrices built from the names "D65" and "D50" to 1e-15, so changing a digit here breaks
// that test too.
constexpr Vec3 kD65{95.0499505, 100, 108.8830888};
constexpr Vec3 kD50{96.4238927, 100, 82.5264758};

// The tolerance is absolute and applies to each element. EXPECT rather than ASSERT lets one run
// report every element that is off, with its row and column.
void ExpectMatrixNear(const Mat3& m, const Mat3& expected, double tol, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], expected[i][j], tol) << what << " (" << i << ", " << j << ")";
}

// The expected values are rounded to seven decimals, hence a tolerance of 5e-8, half a unit in the
// last one.
TEST(VonKries, BradfordAndCat02FromD65ToD50) {
    ExpectMatrixNear(GlobalVariables::VonKriesMatrix(GlobalVariables::kBradfordM,
                                                     GlobalVariables::kBradfordMinv, kD65, kD50),
                     {{{1.0477881, 0.0228847, -0.0501167},
                       {0.0295355, 0.9904909, -0.0170466},
                       {-0.0092318, 0.0150356, 0.7521852}}},
                     5e-8, "Bradford");
    ExpectMatrixNear(GlobalVariables::VonKriesMatrix(GlobalVariables::kCAT02M,
                                                     GlobalVariables::kCAT02Minv, kD65, kD50),
                     {{{1.0424693, 0.0307892, -0.0527325},
                       {0.0221211, 1.0018842, -0.0210412},
                       {-0.0011630, -0.0034166, 0.7620896}}},
                     5e-8, "CIECAT02");
}

// The stored inverses are not exact: the same white on both sides gives
// M⁻¹ × M, not the identity.
TEST(VonKries, SameWhiteGivesTheStoredInverseTimesTheMatrix) {
    ExpectMatrixNear(GlobalVariables::VonKriesMatrix(GlobalVariables::kBradfordM,
                                                     GlobalVariables::kBradfordMinv, kD65, kD65),
                     {{{0.9999941, 0.0000067, -0.0000021},
                       {0.0000044, 1.0000009, -0.0000020},
                       {0.0000011, -0.0000054, 1.0000035}}},
                     5.1e-8, "Bradford");  // 1.05e-6 is shown as 0.0000011
    // With equal whites the cone ratios are 1, so the choice of D50 does not matter. Here the
    // product is within 4.2e-7 of the identity, closer than Bradford's, which is off by up to
    // about 6e-6.
    const Mat3 cat02 = GlobalVariables::VonKriesMatrix(GlobalVariables::kCAT02M,
                                                       GlobalVariables::kCAT02Minv, kD50, kD50);
    ExpectMatrixNear(cat02, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 4.2e-7, "CIECAT02");
}

TEST(AdaptVector, ClippingAndTheZeroYRule) {
    const Mat3 bradford = GlobalVariables::VonKriesMatrix(GlobalVariables::kBradfordM,
                                                          GlobalVariables::kBradfordMinv, kD65, kD50);
    // White does not land exactly on D50: Y comes out as 100.00034, because the stored Bradford
    // inverse is rounded.
    const Vec3 white = GlobalVariables::AdaptVector(bradford, kD65, true);
    EXPECT_NEAR(white[0], 96.42382, 5e-6);
    EXPECT_NEAR(white[1], 100.00034, 5e-6);
    EXPECT_NEAR(white[2], 82.52633, 5e-6);

    // Only Z is non-zero, so the result is 50 times the matrix's third column: 50 × -0.0501167 =
    // -2.5058 for X, -0.8523 for Y and 37.6093 for Z. Clipping replaces the two negatives by 0 and
    // leaves Z alone, so the zero-Y rule must look at Y before it is clipped.
    const Vec3 clipped = GlobalVariables::AdaptVector(bradford, {0, 0, 50}, true);
    const Vec3 raw = GlobalVariables::AdaptVector(bradford, {0, 0, 50}, false);
    EXPECT_EQ(clipped[0], 0.0);
    EXPECT_EQ(clipped[1], 0.0);
    EXPECT_NEAR(clipped[2], 37.6092579, 5e-8);
    EXPECT_NEAR(raw[0], -2.5058348, 5e-8);
    EXPECT_NEAR(raw[1], -0.8523321, 5e-8);
    EXPECT_NEAR(raw[2], 37.6092579, 5e-8);

    // An adapted Y of exactly 0 zeroes X and Z, with or without clipping.
    const Mat3 m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (bool clip : {false, true}) {
        const Vec3 r = GlobalVariables::AdaptVector(m, {-3, 0, 5}, clip);
        EXPECT_EQ(r[0], 0.0);
        EXPECT_EQ(r[2], 0.0);
    }
    // A negative Y clipped to 0 does not zero X and Z.
    const Vec3 r = GlobalVariables::AdaptVector(m, {3, -1, 5}, true);
    EXPECT_EQ(r[0], 3.0);
    EXPECT_EQ(r[1], 0.0);
    EXPECT_EQ(r[2], 5.0);
    // NaN has to survive clipping, so that a bad input stays visible. Y is NaN too (0 × NaN), so
    // the zero-Y rule does not apply. A clip written as std::max(0.0, x) would turn the NaN into 0
    // and fail here.
    EXPECT_TRUE(std::isnan(GlobalVariables::AdaptVector(m, {NAN, 1, 1}, true)[0]));
}

// The degree depends on the order of the two luminances: 20 then 2000 is held at the upper limit
// of 1, while 2000 then 20 gives 0.559. With equal luminances it falls by 0.08 for each factor of
// ten, from 1 at 1000 to 0.92 at 100.
TEST(CMCCAT2000, DegreeOfAdaptation) {
    const struct {
        double la1, la2, d;
    } cases[] = {{1000, 1000, 1.0}, {100, 100, 0.92},  {1, 1, 0.76},
                 {0.1, 0.1, 0.68},  {20, 2000, 1.0},   {2000, 20, 0.5592566}};
    for (const auto& c : cases)
        EXPECT_NEAR(GlobalVariables::CMCCAT2000Degree(c.la1, c.la2), c.d, 5e-8) << c.la1 << ", " << c.la2;
    EXPECT_EQ(GlobalVariables::CMCCAT2000Degree(1000, 1000), 1.0);
}

TEST(CMCCAT2000, CorrespondingColoursFromD65ToD50) {
    // Luminances of 1000 on both sides give a degree of 1, complete adaptation, so D65 white
    // arrives at D50 but for rounding.
    const GlobalVariables::CMCCAT2000Transform full(kD65, kD50, 1000, 1000);
    const Vec3 w = full.Adapt(kD65);
    EXPECT_NEAR(w[0], 96.4238991, 5e-8);
    EXPECT_NEAR(w[1], 99.9999982, 5e-8);
    EXPECT_NEAR(w[2], 82.5264785, 5e-8);
    const Vec3 grey = full.Adapt({20, 20, 20});
    EXPECT_NEAR(grey[0], 20.3932621, 5e-8);
    EXPECT_NEAR(grey[1], 20.0419659, 5e-8);
    EXPECT_NEAR(grey[2], 15.1476360, 5e-8);

    // At 100 the degree is 0.92, so the white stops 8 % short of D50: Z = 82.5265 + 0.08 ×
    // (108.8831 - 82.5265) = 84.6350.
    const Vec3 partial = GlobalVariables::CMCCAT2000Transform(kD65, kD50, 100, 100).Adapt(kD65);
    EXPECT_NEAR(partial[0], 96.3139831, 5e-8);
    EXPECT_NEAR(partial[1], 99.9999986, 5e-8);
    EXPECT_NEAR(partial[2], 84.6350074, 5e-8);

    const GlobalVariables::CMCCAT2000Transform same(kD50, kD50, 1000, 1000);
    for (const Vec3& s : {Vec3{20, 30, 40}, Vec3{80, 2, 0.5}}) {
        const Vec3 r = same.Adapt(s);
        // The error allowed scales with the largest component, since the matrices mix the
        // channels: for {80, 2, 0.5} even the 0.5 may move by 9.6e-5.
        const double largest = std::max({s[0], s[1], s[2]});
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(r[i] - s[i]), 1.2e-6 * largest);
    }
}

}  // namespace

namespace {

// Resetting on both sides keeps settings and matrices left by other tests out of these, and theirs
// free of what these leave behind.
class SharedAdaptation : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::resetForTests(); }
    void TearDown() override { GlobalVariables::resetForTests(); }

    static Mat3 Current() {
        Mat3 m{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = GlobalVariables::CAT_matrix(i, j);
        return m;
    }
    // The fourth element is not part of the colour. Tests put a marker in it to show that applying
    // the matrix leaves it alone.
    static void SetXYZ(double x, double y, double z, double fourth = 0.0) {
        GlobalVariables::XYZvector(0) = x;
        GlobalVariables::XYZvector(1) = y;
        GlobalVariables::XYZvector(2) = z;
        GlobalVariables::XYZvector(3) = fourth;
    }
};

TEST_F(SharedAdaptation, BuildersUseTheWhiteLookup) {
    GlobalVariables::Bradford_make("D65", "D50", 2);
    ExpectMatrixNear(Current(),
                     GlobalVariables::VonKriesMatrix(GlobalVariables::kBradfordM,
                                                     GlobalVariables::kBradfordMinv, kD65, kD50),
                     1e-15, "Bradford");
    EXPECT_NEAR(GlobalVariables::CAT_matrix(0, 0), 1.0477881, 5e-8);
    // This overwrites the same CAT_matrix. Element (2, 2) tells the methods apart: 0.7620896 here
    // against 0.7521852 for Bradford.
    GlobalVariables::CIECAT02_make("D65", "D50", 2);
    EXPECT_NEAR(GlobalVariables::CAT_matrix(2, 2), 0.7620896, 5e-8);
}

// "Bradford" matches in any letter case and keeps its spelling; the other settings tried, the
// empty one included, are rewritten to "CIECAT02". Door 0 selects the whites by illuminant row (3
// is D65, 2 is D50), door 1 by name. The setting is assigned again for each door because the call
// before may have rewritten it.
TEST_F(SharedAdaptation, MethodSettingIsNormalisedByTheFrontDoors) {
    const struct {
        const char* setting;
        const char* after;
        bool bradford;
    } cases[] = {{"Bradford", "Bradford", true}, {"bRADFORD", "bRADFORD", true},
                 {"CIECAT02", "CIECAT02", false}, {"", "CIECAT02", false},
                 {"von Kries", "CIECAT02", false}};
    for (const auto& c : cases) {
        for (int door = 0; door < 2; ++door) {
            GlobalVariables::PrefRGBvsRGB_CAT = QString::fromLatin1(c.setting);
            if (door == 0)
                GlobalVariables::CAT_make(3, 2, 2, false);
            else
                GlobalVariables::CAT_makeST("D65", "D50", 2, false);
            EXPECT_EQ(GlobalVariables::PrefRGBvsRGB_CAT, QString::fromLatin1(c.after)) << c.setting;
            EXPECT_NEAR(GlobalVariables::CAT_matrix(0, 0), c.bradford ? 1.0477881 : 1.0424693, 5e-8)
                << c.setting << " door " << door;
        }
    }
}

TEST_F(SharedAdaptation, ApplyingClipsByTheSettingOrAlways) {
    GlobalVariables::PrefRGBvsRGB_CAT = "Bradford";
    GlobalVariables::PrefRGBvsRGB_clipXYZ = "0";
    SetXYZ(0, 0, 50, 42);
    GlobalVariables::CAT_make(3, 2, 2, true);
    EXPECT_NEAR(GlobalVariables::XYZvector(0), -2.5058348, 5e-8);
    EXPECT_NEAR(GlobalVariables::XYZvector(1), -0.8523321, 5e-8);
    EXPECT_NEAR(GlobalVariables::XYZvector(2), 37.6092579, 5e-8);
    EXPECT_EQ(GlobalVariables::XYZvector(3), 42.0);

    SetXYZ(0, 0, 50, 42);
    GlobalVariables::CAT_makeST("D65", "D50", 2, true);  // always clips
    EXPECT_EQ(GlobalVariables::XYZvector(0), 0.0);
    EXPECT_EQ(GlobalVariables::XYZvector(1), 0.0);
    EXPECT_EQ(GlobalVariables::XYZvector(3), 42.0);

    // These calls reuse the D65 to D50 matrix built just above. Of the values tried in this test
    // only "0" turns clipping off; an empty or unknown string clips.
    for (const char* clip : {"1", "", "yes"}) {
        SetXYZ(0, 0, 50);
        GlobalVariables::CAT_COMP(GlobalVariables::XYZvector, QString::fromLatin1(clip));
        EXPECT_EQ(GlobalVariables::XYZvector(0), 0.0) << clip;
    }
}

// Without a build after the reset the colour becomes zeros rather than passing through unchanged,
// so a builder must run first.
TEST_F(SharedAdaptation, ApplyingBeforeAnyBuildGivesZeros) {
    SetXYZ(30, 40, 50, 7);
    GlobalVariables::CAT_COMP(GlobalVariables::XYZvector, "0");
    EXPECT_EQ(GlobalVariables::XYZvector(0), 0.0);
    EXPECT_EQ(GlobalVariables::XYZvector(1), 0.0);
    EXPECT_EQ(GlobalVariables::XYZvector(2), 0.0);
    EXPECT_EQ(GlobalVariables::XYZvector(3), 7.0);
    // The constructor takes the highest index, not the size: this array has elements 0 and 1 and
    // lacks the third component.
    tessara::Array1<double> tooShort(1);
    EXPECT_THROW(GlobalVariables::CAT_COMP(tooShort, "1"), tessara::OutOfBoundsException);
}

TEST_F(SharedAdaptation, IlluminantRowsAndTheCustomWhite) {
    GlobalVariables::PrefRGBvsRGB_CAT = "Bradford";
    GlobalVariables::illuminant(7, 0) = 0.3127;
    GlobalVariables::illuminant(7, 1) = 0.3290;
    GlobalVariables::illuminant(7, 2) = 0.3583;
    // Row 7 holds the custom white as chromaticities, scaled to Y = 100: X = 100 × 0.3127 / 0.3290
    // = 95.0456 and Z = 100 × 0.3583 / 0.3290 = 108.9058. CAT_make leaves this source white in
    // XYZw2_AmbTransfer.
    GlobalVariables::CAT_make(7, 2, 2, false);
    EXPECT_NEAR(GlobalVariables::XYZw2_AmbTransfer(0), 95.0455927, 5e-8);
    EXPECT_EQ(GlobalVariables::XYZw2_AmbTransfer(1), 100.0);
    EXPECT_NEAR(GlobalVariables::XYZw2_AmbTransfer(2), 108.9057751, 5e-8);
    ExpectMatrixNear(Current(),
                     GlobalVariables::VonKriesMatrix(GlobalVariables::kBradfordM,
                                                     GlobalVariables::kBradfordMinv,
                                                     {95.0455927, 100, 108.9057751}, kD50),
                     1e-7, "custom to D50");

    // Rows outside 0..7 take the white (100, 100, 100), the same as "E".
    GlobalVariables::CAT_makeST("E", "D65", 2, false);
    const Mat3 fromE = Current();
    for (int outside : {8, -1}) {
        GlobalVariables::CAT_make(outside, 3, 2, false);
        ExpectMatrixNear(Current(), fromE, 0.0, "outside row");
    }
}

TEST_F(SharedAdaptation, CMCCAT2000AdaptsFifteenColumnsInPlace) {
    tessara::Array1<double> src(2), dst(2);
    for (int i = 0; i < 3; ++i) src(i) = kD65[i], dst(i) = kD50[i];
    // Three rows for X, Y and Z, and 17 columns, 0 to 16. Columns 0 to 14 are adapted and the last
    // two must keep their 20. The expected Z of 15.1476360 is that of the grey {20, 20, 20} in
    // CorrespondingColoursFromD65ToD50.
    tessara::Array2<double> table(2, 16);
    for (int k = 0; k <= 16; ++k)
        for (int i = 0; i < 3; ++i) table(i, k) = 20.0;
    GlobalVariables::CMCCAT2000_COMP(src, dst, 1000, 1000, table);
    for (int k = 0; k < 15; ++k) EXPECT_NEAR(table(2, k), 15.1476360, 5e-8) << k;
    EXPECT_EQ(table(2, 15), 20.0);
    EXPECT_EQ(table(0, 16), 20.0);

    // Ten columns are too few for the fixed fifteen, so the call throws instead of adapting only
    // what is there.
    tessara::Array2<double> small(2, 9);
    EXPECT_THROW(GlobalVariables::CMCCAT2000_COMP(src, dst, 1000, 1000, small),
                 tessara::OutOfBoundsException);
}

}  // namespace
