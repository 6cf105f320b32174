#include "colour/cam02ucs.h"
#include "colour/pow_half.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using tessara::Array1;
using tessara::Array2;

Array1<double> White() {
    Array1<double> w(2);
    w(0) = 95.047, w(1) = 100.0, w(2) = 108.883;
    return w;
}

Array2<double> Samples(std::initializer_list<std::array<double, 3>> xyz) {
    Array2<double> s(2, static_cast<int>(xyz.size()) - 1);
    int i = 0;
    for (const auto& c : xyz) {
        for (int r = 0; r < 3; ++r) s(r, i) = c[r];
        ++i;
    }
    return s;
}

TEST(CAM02UCS, ReferenceColoursInBothModes) {
    const Array2<double> samples =
        Samples({{95.047, 100, 108.883}, {0, 0, 10}, {18.05, 7.22, 95.05}, {41.24, 21.26, 1.93}});
    const double standard[4][3] = {{100.0000, 0.0061, 0.0007},
                                   {2.1910, -21.6444, -21.6178},
                                   {31.2944, -10.0525, -46.4099},
                                   {60.4697, 45.6533, 28.8756}};
    const double gamutFix[4][3] = {{100.0000, 0.0061, 0.0007},
                                   {2.1868, -21.6078, -21.6127},
                                   {31.2747, -10.0439, -46.3988},
                                   {60.4765, 45.7016, 28.6971}};
    for (int64_t mode : {0, 1}) {
        Array2<double> out(2, 3);
        GlobalVariables::CAM02_UCS(White(), samples, out, mode);
        const auto& expected = mode == 1 ? gamutFix : standard;
        for (int i = 0; i < 4; ++i)
            for (int r = 0; r < 3; ++r)
                EXPECT_NEAR(out(r, i), expected[i][r], 5e-5) << "mode " << mode << " sample " << i << " row " << r;
    }
}

TEST(CAM02UCS, WhiteAndBlack) {
    const GlobalVariables::Cam02Ucs model({95.047, 100, 108.883}, 0);
    EXPECT_NEAR(model.Aw(), 39.501102, 1e-6);
    // A and Aw come from the same operations: J is exactly 100.
    EXPECT_EQ(model({95.047, 100, 108.883})[0], 1.7 * 100 / (1.0 + 0.007 * 100));
    const GlobalVariables::Vec3 black = model({0, 0, 0});
    for (double v : black) EXPECT_NEAR(v, 0.0, 1e-20);
}

TEST(CAM02UCS, OnlyModeOneSelectsTheGamutFix) {
    const Array2<double> samples = Samples({{18.05, 7.22, 95.05}});
    Array2<double> ref(2, 0);
    GlobalVariables::CAM02_UCS(White(), samples, ref, 0);
    for (int64_t mode : {2, -1}) {
        Array2<double> out(2, 0);
        GlobalVariables::CAM02_UCS(White(), samples, out, mode);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(out(r, 0), ref(r, 0)) << mode;
    }
}

TEST(CAM02UCS, OutputShape) {
    // No samples: nothing written, no error.
    Array2<double> none(2, -1);
    Array2<double> out(3, 2);
    out.fill(7.0);
    GlobalVariables::CAM02_UCS(White(), none, out, 0);
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c <= 2; ++c) EXPECT_EQ(out(r, c), 7.0);

    // Extra rows and columns are kept.
    const Array2<double> two = Samples({{20, 20, 20}, {40, 30, 10}});
    GlobalVariables::CAM02_UCS(White(), two, out, 0);
    for (int r = 0; r <= 3; ++r) EXPECT_EQ(out(r, 2), 7.0);
    for (int c = 0; c <= 2; ++c) EXPECT_EQ(out(3, c), 7.0);
    EXPECT_NE(out(0, 1), 7.0);

    // Too few columns: the earlier columns are written, then the access fails.
    Array2<double> narrow(2, 0);
    EXPECT_THROW(GlobalVariables::CAM02_UCS(White(), two, narrow, 0), tessara::OutOfBoundsException);
    EXPECT_EQ(narrow(0, 0), out(0, 0));
}

// The root the chroma step takes is std::pow(x, 0.5) bit for bit: over
// pseudo-random values of every size the model meets (and far beyond), the
// squares of doubles and of the midpoints between neighbours and theirs
// (roots near a half unit, where the square root and pow may part), values
// whose root is a power of two, and the values pow handles apart.
TEST(CAM02UCS, RootIsThePowersBitForBit) {
    auto same = [](double x) {
        const double a = colour::PowHalf(x), b = std::pow(x, 0.5);
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    uint64_t state = 0x9e3779b97f4a7c15u;
    auto next = [&] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return double(state >> 11) / double(uint64_t{1} << 53);
    };
    for (int k = 0; k < 300000; ++k) {
        const double x = std::exp2(next() * 40 - 30) * (1 + next());
        ASSERT_TRUE(same(x)) << x;
        // The square of a midpoint between two doubles (taken in long
        // double), its neighbours, and the square of a double.
        const double s = 1 + next(), unit = std::nextafter(s, 2.0) - s;
        const long double mid = static_cast<long double>(s) + unit / 2;
        const double mid2 = static_cast<double>(mid * mid);
        for (const double x2 : {mid2, std::nextafter(mid2, 0.0), std::nextafter(mid2, 5.0), s * s})
            ASSERT_TRUE(same(x2)) << x2;
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {0.0, -0.0, 1.0, 4.0, 0.25, 2.0, 1e-310, 0x1p-1000, 0x1p1000, 1e300, -1.0, inf, -inf,
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(same(x)) << x;
}

}  // namespace
