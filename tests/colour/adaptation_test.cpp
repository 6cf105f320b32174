#include "colour/adaptation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GlobalVariables::Mat3;
using GlobalVariables::Vec3;

constexpr Vec3 kD65{95.0499505, 100, 108.8830888};
constexpr Vec3 kD50{96.4238927, 100, 82.5264758};

void ExpectMatrixNear(const Mat3& m, const Mat3& expected, double tol, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], expected[i][j], tol) << what << " (" << i << ", " << j << ")";
}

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
    const Mat3 cat02 = GlobalVariables::VonKriesMatrix(GlobalVariables::kCAT02M,
                                                       GlobalVariables::kCAT02Minv, kD50, kD50);
    ExpectMatrixNear(cat02, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 4.2e-7, "CIECAT02");
}

TEST(AdaptVector, ClippingAndTheZeroYRule) {
    const Mat3 bradford = GlobalVariables::VonKriesMatrix(GlobalVariables::kBradfordM,
                                                          GlobalVariables::kBradfordMinv, kD65, kD50);
    const Vec3 white = GlobalVariables::AdaptVector(bradford, kD65, true);
    EXPECT_NEAR(white[0], 96.42382, 5e-6);
    EXPECT_NEAR(white[1], 100.00034, 5e-6);
    EXPECT_NEAR(white[2], 82.52633, 5e-6);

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
    EXPECT_TRUE(std::isnan(GlobalVariables::AdaptVector(m, {NAN, 1, 1}, true)[0]));
}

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
    const GlobalVariables::CMCCAT2000Transform full(kD65, kD50, 1000, 1000);
    const Vec3 w = full.Adapt(kD65);
    EXPECT_NEAR(w[0], 96.4238991, 5e-8);
    EXPECT_NEAR(w[1], 99.9999982, 5e-8);
    EXPECT_NEAR(w[2], 82.5264785, 5e-8);
    const Vec3 grey = full.Adapt({20, 20, 20});
    EXPECT_NEAR(grey[0], 20.3932621, 5e-8);
    EXPECT_NEAR(grey[1], 20.0419659, 5e-8);
    EXPECT_NEAR(grey[2], 15.1476360, 5e-8);

    const Vec3 partial = GlobalVariables::CMCCAT2000Transform(kD65, kD50, 100, 100).Adapt(kD65);
    EXPECT_NEAR(partial[0], 96.3139831, 5e-8);
    EXPECT_NEAR(partial[1], 99.9999986, 5e-8);
    EXPECT_NEAR(partial[2], 84.6350074, 5e-8);

    const GlobalVariables::CMCCAT2000Transform same(kD50, kD50, 1000, 1000);
    for (const Vec3& s : {Vec3{20, 30, 40}, Vec3{80, 2, 0.5}}) {
        const Vec3 r = same.Adapt(s);
        const double largest = std::max({s[0], s[1], s[2]});
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(r[i] - s[i]), 1.2e-6 * largest);
    }
}

}  // namespace
