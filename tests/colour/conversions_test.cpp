#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/white_points.h"
#include "tests/support/rgb_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace gv = GlobalVariables;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The start-up illuminant table rows this file needs: 2 D50, 3 D65.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::resetForTests();
        const double rows[8][3] = {{0.447558152, 0.407558217, 0.144883631},
                                   {0.310110811, 0.316311058, 0.373578131},
                                   {0.345666841, 0.35848671, 0.295846448},
                                   {0.312733195, 0.32901984, 0.358246965},
                                   {0.333333333, 0.333333333, 0.333333333},
                                   {0.32168, 0.33767, 0.34065},
                                   {0.314, 0.351, 0.335},
                                   {0, 0, 0}};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 3; ++c)
                gv::illuminant(r, c) = rows[r][c];
    }
    void TearDown() override { gv::resetForTests(); }

    static void setXYZ(double X, double Y, double Z) {
        gv::XYZvector(0) = X;
        gv::XYZvector(1) = Y;
        gv::XYZvector(2) = Z;
    }
    static void setLab(double L, double a, double b) {
        gv::LabVector(0) = L;
        gv::LabVector(1) = a;
        gv::LabVector(2) = b;
    }
};

TEST_F(ConversionTest, WhitePointsByNameAndObserver) {
    struct Case {
        const char16_t* name;
        int observer;
        double Xn, Zn;
    } cases[] = {
        {u"D65", 2, 95.0499505, 108.8830888}, {u"D65", 4, 94.809, 107.307},
        {u"D50", 10, 96.7219672, 81.4298143}, {u"A", 2, 109.8145327, 35.5491867},
        {u"F11", 10, 103.863, 65.607},        {u"ACES", 2, 95.264607457, 100.88251844},
        {u"ACES", 10, 0, 0},                  {u"DCI P3 Th.", 10, 0, 0},
        {u"XYZ", 2, 100, 100},                {u"d65", 2, 95.0499505, 108.8830888},
        {u"aces", 2, 95.264607457, 100.88251844}, {u"dci p3 th.", 2, 89.4586894587, 95.4415954416},
        {u"f7", 10, 95.792, 107.686},         {u"", 2, 100, 100},
        {u"D65 ", 2, 100, 100},               {u"DCI P3 Th.x", 2, 100, 100},
        {u"D\u00e95", 2, 100, 100},
    };
    for (const Case& c : cases) {
        double Xn = -1, Zn = -1;
        gv::XnYnZn(c.name, c.observer, Xn, Zn);
        EXPECT_EQ(Xn, c.Xn) << QString::fromUtf16(c.name).toStdString() << " " << c.observer;
        EXPECT_EQ(Zn, c.Zn);
    }
    // The measured whites are read from their properties.
    gv::XYZcustomWP10(0) = 90;
    gv::XYZcustomWP10(2) = 80;
    gv::Ambient_XYZwhite2(1, 0) = 97;
    gv::Ambient_XYZwhite2(1, 2) = 81;
    gv::XYZw2_AmbTransfer(0) = 99;
    double Xn, Zn;
    gv::XnYnZn(u"Emi", 10, Xn, Zn);
    EXPECT_EQ(Xn, 90);
    EXPECT_EQ(Zn, 80);
    gv::XnYnZn(u"Amb-2", 2, Xn, Zn);
    EXPECT_EQ(Xn, 97);
    EXPECT_EQ(Zn, 81);
    gv::XnYnZn(u"Amb", 2, Xn, Zn);
    EXPECT_EQ(Xn, 99);
    EXPECT_EQ(Zn, 0);
    gv::XnYnZn(u"EMI", 10, Xn, Zn);
    EXPECT_EQ(Xn, 90);
    gv::XnYnZn(u"amb-2", 2, Xn, Zn);
    EXPECT_EQ(Xn, 97);
}

TEST_F(ConversionTest, LabFollowsTheWhiteOfEachCall) {
    // The same name twice with a measured white changed between the calls,
    // and one fixed name under both observers: every call uses its white.
    gv::XYZcustomWP2(0) = 90;
    gv::XYZcustomWP2(2) = 80;
    setXYZ(90, 100, 80);
    gv::XYZ2Lab(u"Emi", 2);
    EXPECT_EQ(gv::LabVector(1), 0);
    EXPECT_EQ(gv::LabVector(2), 0);
    gv::XYZcustomWP2(0) = 45;
    gv::XYZ2Lab(u"Emi", 2);
    EXPECT_NEAR(gv::LabVector(1), 500 * (std::cbrt(2.0) - 1), 1e-12);
    EXPECT_EQ(gv::LabVector(2), 0);

    setXYZ(94.809, 100, 107.307);
    gv::XYZ2Lab(u"D65", 2);
    EXPECT_NE(gv::LabVector(1), 0);
    gv::XYZ2Lab(u"D65", 10);
    EXPECT_EQ(gv::LabVector(1), 0);
    EXPECT_EQ(gv::LabVector(2), 0);
    gv::XYZ2Lab(u"D65", 2);
    EXPECT_NE(gv::LabVector(1), 0);

    // More fixed whites in turn than are kept between calls, twice over and
    // in both orders: each white's own X, Y, Z is neutral under that white
    // only.
    const std::vector<std::pair<QString, int>> whites = {{"D65", 2}, {"D50", 2}, {"D65", 10}, {"A", 2},
                                                         {"D50", 10}, {"C", 2}, {"F11", 10}};
    for (int pass = 0; pass < 4; ++pass)
        for (size_t k = 0; k < whites.size(); ++k) {
            const size_t i = pass % 2 ? whites.size() - 1 - k : k;
            const auto& [name, observer] = whites[i];
            SCOPED_TRACE((name + QString::number(observer)).toStdString());
            double Xn = 0, Zn = 0;
            gv::XnYnZn(name, observer, Xn, Zn);
            setXYZ(Xn, 100, Zn);
            gv::XYZ2Lab(name, observer);
            EXPECT_EQ(gv::LabVector(1), 0);
            EXPECT_EQ(gv::LabVector(2), 0);
            const auto& [other, otherObserver] = whites[(i + 1) % whites.size()];
            gv::XYZ2Lab(other, otherObserver);
            EXPECT_NE(std::abs(gv::LabVector(1)) + std::abs(gv::LabVector(2)), 0);
        }
}

TEST_F(ConversionTest, LabOfBlackWhiteAndThresholds) {
    setXYZ(0, 0, 0);
    gv::XYZ2Lab(u"D65", 2);
    EXPECT_EQ(gv::LabVector(0), 0);
    EXPECT_EQ(gv::LabVector(1), 0);
    EXPECT_EQ(gv::LabVector(2), 0);

    setXYZ(95.0499505, 100, 108.8830888);
    gv::XYZ2Lab(u"D65", 2);
    EXPECT_EQ(gv::LabVector(0), 100);
    EXPECT_EQ(gv::LabVector(1), 0);
    EXPECT_EQ(gv::LabVector(2), 0);

    // A ratio of exactly epsilon takes the linear form: f = 24/116.
    setXYZ(95.0499505, 100 * 216.0 / 24389.0, 108.8830888);
    gv::XYZ2Lab(u"D65", 2);
    EXPECT_NEAR(gv::LabVector(0), 116 * (24.0 / 116) - 16, 1e-12);

    // L* = 8 takes the linear inverse.
    setLab(8, 0, 0);
    gv::Lab2XYZ(u"D65", 2, u"1");
    EXPECT_NEAR(gv::XYZvector(1), 0.8856451679035631, 1e-15);

    setLab(0, 20, -30);
    gv::Lab2XYZ(u"D50", 2, u"0");
    EXPECT_EQ(gv::XYZvector(0), 0);
    EXPECT_EQ(gv::XYZvector(1), 0);
    EXPECT_EQ(gv::XYZvector(2), 0);
}

// The inverse of dark colours, worked here from the CIE formulas in their
// δ = 6/29 form: f⁻¹(t) = t³ above δ, 3δ²(t − 4/29) at or below it, and
// Y = 100 ((L* + 16) / 116)³ above L* 8, 100 L* / κ (κ = 24389 / 27) at or
// below it. Each L* lies on one side of 8 or 16, with a* and b* that put
// fx or fz on either side of δ, and every case comes back by XYZ2Lab.
TEST_F(ConversionTest, LabToXYZOfDarkColoursOnBothSidesOfLightness8And16) {
    const double Xn = 95.0499505, Zn = 108.8830888;  // D65, 2°
    const double delta = 6.0 / 29.0;
    const auto inverse = [delta](double t) {
        return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29.0);
    };
    struct Case {
        double L, a, b;
        bool xLinear, zLinear;  // the side of δ fx and fz lie on
    } cases[] = {
        {7.5, 0, 0, true, true},      {7.9, 20, -20, false, false}, {8.0, 0, 0, true, true},
        {8.1, 0, 0, false, false},    {8.5, -15, -10, true, false}, {12, -30, -25, true, false},
        {12, 30, 25, false, true},    {15.9, -40, 0, true, false},  {16, 0, 0, false, false},
        {16.1, -45, 20, true, true},  {17, 10, 30, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L* " << c.L << " a* " << c.a << " b* " << c.b);
        const double fy = (c.L + 16) / 116;
        const double fx = fy + c.a / 500, fz = fy - c.b / 200;
        ASSERT_EQ(fx <= delta, c.xLinear);
        ASSERT_EQ(fz <= delta, c.zLinear);
        const double Y = c.L > 8 ? 100 * fy * fy * fy : 100 * c.L * 27 / 24389;
        setLab(c.L, c.a, c.b);
        gv::Lab2XYZ(u"D65", 2, u"0");
        EXPECT_NEAR(gv::XYZvector(0), Xn * inverse(fx), 1e-12);
        EXPECT_NEAR(gv::XYZvector(1), Y, 1e-12);
        EXPECT_NEAR(gv::XYZvector(2), Zn * inverse(fz), 1e-12);
        gv::XYZ2Lab(u"D65", 2);
        EXPECT_NEAR(gv::LabVector(0), c.L, 1e-9);
        EXPECT_NEAR(gv::LabVector(1), c.a, 1e-9);
        EXPECT_NEAR(gv::LabVector(2), c.b, 1e-9);
    }
}

std::int64_t ulpsApart(double a, double b) {
    std::int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    return ia > ib ? ia - ib : ib - ia;
}

TEST(CubeRoot, WithinOneUnitOfThePowFormOverTheLabRange) {
    // Every ratio a colour gives (above the linear part, to well past the
    // white), whole cubes exactly, and the inputs pow is left to.
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / 16777216.0;
    };
    std::int64_t worst = 0;
    for (int i = 0; i < 400000; ++i) {
        const double r = i % 2 ? 216.0 / 24389.0 + next() * 0.1 : 216.0 / 24389.0 + next() * 4;
        worst = std::max(worst, ulpsApart(colour::CubeRoot(r), std::pow(r, 0.3333333333333333)));
    }
    EXPECT_LE(worst, 1);
    for (const double c : {1.0, 2.0, 0.5, 0.25, 3.0})
        EXPECT_EQ(colour::CubeRoot(c * c * c), c);
    for (const double r : {0.0, 1e-310, 1e301, kInf})
        EXPECT_EQ(colour::CubeRoot(r), std::pow(r, 0.3333333333333333)) << r;
    EXPECT_TRUE(std::isnan(colour::CubeRoot(kNaN)));
}

TEST(CubeRoot, WithinAUnitOverTheWholeRangeItTakes) {
    // Far from the colour ratios the pow form is off by many units, so the
    // root is checked by its cube, taken in extended precision: within a
    // unit in the last place, the cube is within three of r.
    std::uint32_t seed = 11;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < 200000; ++i) {
        const double r = std::pow(10.0, -300 + 600 * next());
        const long double y = colour::CubeRoot(r);
        const long double err = std::fabs((y * y * y - r) / r);
        ASSERT_LE(err, 3 * 2.220446049250313e-16L) << r;
    }
    for (const double c : {std::ldexp(1.0, -99), std::ldexp(1.0, 99), std::ldexp(3.0, -80), std::ldexp(5.0, 80)})
        EXPECT_EQ(colour::CubeRoot(c * c * c), c) << c;
}

TEST_F(ConversionTest, LabTakesXAndZAsAPairWithTheBitsOfOneRootAtATime) {
    // XYZ2Lab divides X and Z by the white and takes their roots as one pair
    // where both lie in the root's range: every L*a*b* is the one each
    // component's own root gives. Over components within the pair's range,
    // below the linear threshold, at it, zero, negative, beyond 1e300, and
    // infinite or not a number, in every mix of X and Z.
    const auto f = [](double r) {
        return r > 216.0 / 24389.0 ? colour::CubeRoot(r) : (24389.0 / 27.0 * r + 16) / 116;
    };
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const double eps = 216.0 / 24389.0;
    std::vector<double> values = {0.0, -0.0, -3.0, eps * 95.047, eps * 108.883, 1e-290, 1e302, kInf, -kInf, kNaN};
    std::uint32_t seed = 5;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1664525u + 1013904223u;
        values.push_back(i % 3 ? double(seed >> 8) / 16777216.0 * 120 : double(seed >> 8) / 16777216.0 * 2);
    }
    int compared = 0;
    for (const char* name : {"D65", "D50"}) {
        const colour::White w = gv::NamedWhite(QString::fromLatin1(name), 2);
        for (size_t i = 0; i < values.size(); ++i)
            for (size_t k = 0; k < values.size(); k += 7) {
                const double X = values[i], Y = values[(i * 13 + k) % values.size()], Z = values[k];
                setXYZ(X, Y, Z);
                gv::XYZ2Lab(QString::fromLatin1(name), 2);
                const double fx = f(X / w.Xn), fy = f(Y / 100), fz = f(Z / w.Zn);
                const double lab[3] = {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
                for (int c = 0; c < 3; ++c)
                    ASSERT_TRUE(same(gv::LabVector(c), lab[c]))
                        << name << " " << X << " " << Y << " " << Z << ": " << c << " " << gv::LabVector(c) << " "
                        << lab[c];
                ++compared;
            }
    }
    EXPECT_GT(compared, 2 * 300 * 40);
}

// XYZToLab2 takes two colours side by side (their X / Xn, Z / Zn pairs and
// both Y / 100 as a third pair): each L*a*b* must be XYZToLab's to the bit,
// with every mix of lanes inside and outside the root's range, and two
// whites. XYZToLab3 gives the same for three colours (the third the second
// under the first white). XYZ2LabW1Pair gives the same and leaves the
// vectors as XYZ2LabW1 of the second colour leaves them.
TEST_F(ConversionTest, LabOfTwoColoursAtOnceIsEachColoursOwn) {
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const double eps = 216.0 / 24389.0;
    std::vector<double> values = {0.0, -0.0, -3.0, eps * 95.047, eps * 100, eps * 108.883, 1e-290, 1e302, kInf, kNaN};
    std::uint32_t seed = 11;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1664525u + 1013904223u;
        values.push_back(i % 3 ? double(seed >> 8) / 16777216.0 * 120 : double(seed >> 8) / 16777216.0 * 2);
    }
    const colour::White whites[2] = {gv::NamedWhite(u"D65", 2), gv::NamedWhite(u"A", 10)};
    gv::illuminantID = 3;
    const size_t n = values.size();
    int compared = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < n; k += 3) {
            const double xyz0[3] = {values[i], values[(i * 7 + k) % n], values[k]};
            const double xyz1[3] = {values[k], values[(k * 5 + i) % n], values[(i + k) % n]};
            double lab0[3], lab1[3], one0[3], one1[3];
            colour::XYZToLab2(xyz0, whites[0], xyz1, whites[1], lab0, lab1);
            colour::XYZToLab(xyz0, whites[0], one0);
            colour::XYZToLab(xyz1, whites[1], one1);
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(same(lab0[c], one0[c]) && same(lab1[c], one1[c])) << i << " " << k << " " << c;
            const double* const in3[3] = {xyz0, xyz1, xyz1};
            const colour::White whites3[3] = {whites[0], whites[1], whites[0]};
            double lab3[3][3], one2[3];
            double* const out3[3] = {lab3[0], lab3[1], lab3[2]};
            colour::XYZToLab3(in3, whites3, out3);
            colour::XYZToLab(xyz1, whites[0], one2);
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(same(lab3[0][c], one0[c]) && same(lab3[1][c], one1[c]) && same(lab3[2][c], one2[c]))
                    << i << " " << k << " " << c;

            gv::XYZ2LabW1Pair(xyz0, xyz1, lab0, lab1);
            const double left[2][3] = {{gv::XYZvector(0), gv::XYZvector(1), gv::XYZvector(2)},
                                       {gv::LabVector(0), gv::LabVector(1), gv::LabVector(2)}};
            setXYZ(xyz0[0], xyz0[1], xyz0[2]);
            gv::XYZ2LabW1();
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(same(lab0[c], gv::LabVector(c))) << i << " " << k << " " << c;
            setXYZ(xyz1[0], xyz1[1], xyz1[2]);
            gv::XYZ2LabW1();
            for (int c = 0; c < 3; ++c) {
                ASSERT_TRUE(same(lab1[c], gv::LabVector(c))) << i << " " << k << " " << c;
                ASSERT_TRUE(same(left[0][c], gv::XYZvector(c)) && same(left[1][c], gv::LabVector(c)));
            }
            ++compared;
        }
    EXPECT_GT(compared, 70 * 23);
}

TEST_F(ConversionTest, LabRoundTripAndClipText) {
    setXYZ(20, 30, 5);
    gv::XYZ2Lab(u"C", 10);
    gv::XYZvector.fill(0);
    gv::Lab2XYZ(u"C", 10, u"0");
    EXPECT_NEAR(gv::XYZvector(0), 20, 1e-12);
    EXPECT_NEAR(gv::XYZvector(1), 30, 1e-12);
    EXPECT_NEAR(gv::XYZvector(2), 5, 1e-12);

    // A strongly green colour has a negative X: kept with "0", else 0.
    for (auto clip : {u"0", u"1", u"", u"yes"}) {
        setLab(50, -500, 0);
        gv::Lab2XYZ(u"D65", 2, clip);
        if (QStringView(clip) == u"0")
            EXPECT_LT(gv::XYZvector(0), 0);
        else
            EXPECT_EQ(gv::XYZvector(0), 0) << QStringView(clip).toString().toStdString();
    }
}

TEST_F(ConversionTest, TableWhiteTwinsUseRowIlluminantID) {
    gv::illuminantID = 3;
    setXYZ((100 / 0.32901984) * 0.312733195, 100, (100 / 0.32901984) * 0.358246965);
    gv::XYZ2LabW1();
    EXPECT_NEAR(gv::LabVector(0), 100, 1e-12);
    EXPECT_NEAR(gv::LabVector(1), 0, 1e-12);
    gv::Lab2XYZW1(u"1");
    EXPECT_NEAR(gv::XYZvector(2), (100 / 0.32901984) * 0.358246965, 1e-9);

    // A row outside the table fails before any output is written.
    gv::illuminantID = 8;
    gv::LabVector.fill(7);
    EXPECT_THROW(gv::XYZ2LabW1(), gv::OutOfBoundsException);
    EXPECT_EQ(gv::LabVector(0), 7);
    gv::XYZvector.fill(7);
    EXPECT_THROW(gv::Lab2XYZW1(u"1"), gv::OutOfBoundsException);
    EXPECT_EQ(gv::XYZvector(0), 7);
}

TEST_F(ConversionTest, LChHueAngles) {
    struct Case {
        double a, b, h;
    } cases[] = {{0, 0, 0},     {0, 10, 90},     {0, -10, 270},  {-10, 0, 180},     {10, 10, 45},
                 {-10, 10, 135}, {-10, -10, 225}, {10, -10, 315}, {1, -1e-20, 360}};
    for (const Case& c : cases) {
        setLab(50, c.a, c.b);
        gv::Lab2LCh();
        EXPECT_EQ(gv::LCHabVector(0), 50);
        EXPECT_NEAR(gv::LCHabVector(1), std::hypot(c.a, c.b), 1e-12);
        EXPECT_NEAR(gv::LCHabVector(2), c.h, 1e-12) << c.a << "," << c.b;
    }
    gv::LuvVector(1) = 3;
    gv::LuvVector(2) = -3;
    gv::Luv2LCh();
    EXPECT_NEAR(gv::LCHuvVector(2), 315, 1e-12);
    gv::LuvVector(1) = kNaN;
    gv::Luv2LCh();
    EXPECT_NEAR(gv::LCHuvVector(2), 315, 1e-12);  // kept: no rule applies
}

// A neutral's rounding noise shows no hue: below the 0.005 that reads as
// chroma .00 the hue is 0, from 0.005 on it is the angle of a* and b*.
TEST_F(ConversionTest, NeutralChromaHasHueZero) {
    struct Case {
        double a, b, h;
    } cases[] = {{1.4e-5, 2.3e-6, 0},  // the 0.9 white tile: h 9.06 before
                 {-1e-5, -3e-6, 0},   {0.0035, -0.0035, 0}, {0.005, 0, 0}, {0, 0.005, 90},
                 {-0.004, 0.004, 135}};
    for (const Case& c : cases) {
        setLab(96, c.a, c.b);
        gv::Lab2LCh();
        EXPECT_NEAR(gv::LCHabVector(2), c.h, 1e-9) << c.a << "," << c.b;
        gv::LuvVector(1) = c.a;
        gv::LuvVector(2) = c.b;
        gv::Luv2LCh();
        EXPECT_NEAR(gv::LCHuvVector(2), c.h, 1e-9) << c.a << "," << c.b;
    }
}

TEST_F(ConversionTest, XyYOfBlackAndInverse) {
    setXYZ(0, 0, 0);
    gv::XYZ2xyY(u"D65", 2);
    EXPECT_DOUBLE_EQ(gv::xyYvector(0), 0.31273319517652054);
    EXPECT_DOUBLE_EQ(gv::xyYvector(1), 0.3290198401276606);
    EXPECT_EQ(gv::xyYvector(2), 3e-6);
    gv::illuminantID = 3;
    gv::XYZ2xyYW1();
    EXPECT_EQ(gv::xyYvector(0), 0.312733195);
    EXPECT_EQ(gv::xyYvector(1), 0.32901984);
    EXPECT_EQ(gv::xyYvector(2), 3e-6);

    setXYZ(30, 40, 30);
    gv::XYZ2xyY(u"D65", 2);
    EXPECT_DOUBLE_EQ(gv::xyYvector(0), 0.3);
    EXPECT_DOUBLE_EQ(gv::xyYvector(1), 0.4);
    EXPECT_EQ(gv::xyYvector(2), 40);
    gv::XYZvector.fill(0);
    gv::xyY2XYZ();
    EXPECT_DOUBLE_EQ(gv::XYZvector(0), 30);
    EXPECT_DOUBLE_EQ(gv::XYZvector(2), 30);

    gv::xyYvector(1) = 0;
    gv::xyY2XYZ();
    EXPECT_FALSE(std::isfinite(gv::XYZvector(0)));
    EXPECT_EQ(gv::XYZvector(1), 40);
}

TEST_F(ConversionTest, LuvForwardInverseAndEdges) {
    setXYZ(0, 0, 0);
    gv::XYZvector(3) = 42;
    gv::LuvVector(3) = 43;
    gv::XYZ2Luv(u"D65", 2);
    EXPECT_EQ(gv::LuvVector(0), 0);
    EXPECT_EQ(gv::LuvVector(1), 0);
    gv::XYZ2LuvP(u"", 0);
    EXPECT_EQ(gv::LuvPvector(1), 4.0 / 19.0);
    EXPECT_EQ(gv::LuvPvector(2), 9.0 / 19.0);
    EXPECT_EQ(gv::XYZvector(3), 42);
    EXPECT_EQ(gv::LuvVector(3), 43);

    setXYZ(95.0499505, 100, 108.8830888);
    gv::XYZ2Luv(u"D65", 2);
    EXPECT_NEAR(gv::LuvVector(0), 100, 1e-12);
    EXPECT_NEAR(gv::LuvVector(1), 0, 1e-12);
    EXPECT_NEAR(gv::LuvVector(2), 0, 1e-12);

    // The rounded threshold: Y/100 = 0.008856 is linear; negative Y stays linear.
    double Y = 0.8856;
    while (Y / 100 > 0.008856)
        Y = std::nextafter(Y, 0.0);
    ASSERT_EQ(Y / 100, 0.008856);
    setXYZ(1, Y, 1);
    gv::XYZ2Luv(u"D65", 2);
    EXPECT_DOUBLE_EQ(gv::LuvVector(0), 903.3 * 0.008856);
    setXYZ(1, -1, 1);
    gv::XYZ2LuvW1();
    EXPECT_DOUBLE_EQ(gv::LuvVector(0), -9.033);

    // Round trip through the table white of D50.
    gv::illuminantID = 2;
    setXYZ(40, 35, 10);
    gv::XYZ2LuvW1();
    gv::XYZvector.fill(0);
    gv::Luv2XYZ(u"0");
    EXPECT_NEAR(gv::XYZvector(0), 40, 1e-9);
    EXPECT_NEAR(gv::XYZvector(1), 35, 1e-9);
    EXPECT_NEAR(gv::XYZvector(2), 10, 1e-9);

    gv::LuvVector(0) = 8;
    gv::LuvVector(1) = 0;
    gv::LuvVector(2) = 0;
    gv::Luv2XYZ(u"1");
    EXPECT_DOUBLE_EQ(gv::XYZvector(1), 100 * (8 / 903.3));
    gv::LuvVector(0) = 0;
    gv::LuvVector(1) = 50;
    gv::Luv2XYZ(u"0");
    EXPECT_EQ(gv::XYZvector(0), 0);
    EXPECT_EQ(gv::XYZvector(2), 0);
    // A strong blue gives a negative X: kept only with "0".
    gv::LuvVector(0) = 30;
    gv::LuvVector(1) = -150;
    gv::LuvVector(2) = -150;
    gv::Luv2XYZ(u"0");
    EXPECT_LT(gv::XYZvector(0), 0);
    gv::Luv2XYZ(u"1");
    EXPECT_EQ(gv::XYZvector(0), 0);
}

// sRGB built from its primaries and white, in slot 22, with its tone curve.
class RgbTest : public ConversionTest {
protected:
    void SetUp() override {
        ConversionTest::SetUp();
        gv::Array<double, 2> p(2, 2);
        const double prim[3][3] = {{0.64, 0.33, 0.03}, {0.30, 0.60, 0.10}, {0.15, 0.06, 0.79}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                p(i, j) = prim[i][j];
        gv::Array<double, 1> w(2);
        w(0) = 0.3127;
        w(1) = 0.3290;
        w(2) = 0.3583;
        gv::makeXYZ2RGB(p, w);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                gv::RGBtoXYZ(22, i, j) = gv::RGB_to_XYZ(i, j);
                gv::XYZtoRGB(22, i, j) = gv::XYZ_to_RGB(i, j);
            }
        const double sRGB[5] = {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455};
        for (int k = 0; k < 5; ++k)
            gv::gamma(22, k) = sRGB[k];
        gv::spaceID = 22;
        gv::gammaMode = 1;
    }
    static void setRGB(double r, double g, double b) {
        gv::RGBvector(0) = r;
        gv::RGBvector(1) = g;
        gv::RGBvector(2) = b;
    }
};

TEST_F(RgbTest, MatricesFromPrimariesAndWhite) {
    const double fwd[3][3] = {{0.412391, 0.357584, 0.180481},
                              {0.212639, 0.715169, 0.072192},
                              {0.019331, 0.119195, 0.950532}};
    const double inv[3][3] = {{3.240970, -1.537383, -0.498611},
                              {-0.969244, 1.875968, 0.041555},
                              {0.055630, -0.203977, 1.056972}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(gv::RGB_to_XYZ(i, j), fwd[i][j], 5e-7);
            EXPECT_NEAR(gv::XYZ_to_RGB(i, j), inv[i][j], 5e-7);
        }
    // The white's scale does not matter.
    const double before = gv::RGB_to_XYZ(0, 0);
    gv::Array<double, 2> p(2, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p(i, j) = gv::RGB_to_XYZ(i, j);  // any values; replaced below
    const double prim[3][3] = {{0.64, 0.33, 0.03}, {0.30, 0.60, 0.10}, {0.15, 0.06, 0.79}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p(i, j) = prim[i][j];
    gv::Array<double, 1> w(2);
    w(0) = 95.0455927;
    w(1) = 100;
    w(2) = 108.9057751;
    gv::makeXYZ2RGB(p, w);
    EXPECT_NEAR(gv::RGB_to_XYZ(0, 0), before, 1e-9);

    // A short argument fails before anything is written.
    gv::Array<double, 1> shortWhite(1);
    EXPECT_THROW(gv::makeXYZ2RGB(p, shortWhite), gv::OutOfBoundsException);
    EXPECT_NEAR(gv::RGB_to_XYZ(0, 0), before, 1e-9);

    gv::Array<double, 2> id(2, 2);
    id(0, 0) = id(1, 1) = id(2, 2) = 1;
    gv::Array<double, 1> v(2), out(2);
    v(0) = 1;
    v(1) = 2;
    v(2) = 3;
    gv::MatrixMult33_31(id, v, out);
    EXPECT_EQ(out, v);
}

// A primary on the diagram's floor (y 0), red, green or blue: the matrices
// are the primaries' columns solved for the white, the floor primary adding
// no Y; only primaries on one line give no matrix.
TEST_F(ConversionTest, APrimaryWithAYOfZeroIsSolvedFromTheColumns) {
    const double r[2] = {0.64, 0.33}, g[2] = {0.21, 0.71}, low[2] = {0.15, 0.0};
    const struct {
        const char* what;
        double xy[3][2];
        double whiteX, whiteY;
        int onFloor;  // -1: none
    } cases[] = {
        {"Adobe (1998) with a blue of y 0, D50", {{r[0], r[1]}, {g[0], g[1]}, {low[0], low[1]}}, 0.3457, 0.3585, 2},
        {"a green of y 0, D65", {{r[0], r[1]}, {low[0], low[1]}, {g[0], g[1]}}, 0.3127, 0.329, 1},
        {"a red of y 0, D50", {{low[0], low[1]}, {r[0], r[1]}, {g[0], g[1]}}, 0.3457, 0.3585, 0},
        {"Adobe (1998), D65", {{r[0], r[1]}, {g[0], g[1]}, {0.15, 0.06}}, 0.3127, 0.329, -1},
    };
    // The matrices of primaries x, y (z = 1 - x - y) and a white x, y.
    const auto make = [](const double (&xy)[3][2], double whiteX, double whiteY) {
        gv::Array<double, 2> p(2, 2);
        gv::Array<double, 1> w(2);
        for (int i = 0; i < 3; ++i) {
            p(i, 0) = xy[i][0];
            p(i, 1) = xy[i][1];
            p(i, 2) = 1 - xy[i][0] - xy[i][1];
        }
        w(0) = whiteX;
        w(1) = whiteY;
        w(2) = 1 - whiteX - whiteY;
        gv::makeXYZ2RGB(p, w);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.xy, c.whiteX, c.whiteY);
        const auto expected = test_support::ColumnsMatrix(c.xy, c.whiteX, c.whiteY);
        ASSERT_TRUE(expected);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(gv::RGB_to_XYZ(i, j), (*expected)[i][j], 1e-12) << i << "," << j;
                double product = 0;  // XYZ_to_RGB x RGB_to_XYZ is the identity
                for (int k = 0; k < 3; ++k)
                    product += gv::XYZ_to_RGB(i, k) * gv::RGB_to_XYZ(k, j);
                EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
            }
        if (c.onFloor >= 0) {
            EXPECT_EQ(gv::RGB_to_XYZ(1, c.onFloor), 0);
        }
        // R = G = B = 1 is the white at Y = 1.
        EXPECT_NEAR(gv::RGB_to_XYZ(1, 0) + gv::RGB_to_XYZ(1, 1) + gv::RGB_to_XYZ(1, 2), 1.0, 1e-12);
        EXPECT_NEAR(gv::RGB_to_XYZ(0, 0) + gv::RGB_to_XYZ(0, 1) + gv::RGB_to_XYZ(0, 2), c.whiteX / c.whiteY, 1e-12);
    }
    // Primaries on one line (here through a y of 0): their columns cannot be
    // solved, and the matrices are no numbers.
    const double line[3][2] = {{0.75, 0.0}, {0.5, 0.25}, {0.25, 0.5}};
    make(line, 0.3457, 0.3585);
    bool finite = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            finite = finite && std::isfinite(gv::RGB_to_XYZ(i, j)) && std::isfinite(gv::XYZ_to_RGB(i, j));
    EXPECT_FALSE(finite);
}

TEST_F(RgbTest, RGBToXYZWhiteBlackAndClipping) {
    setRGB(255, 255, 255);
    gv::RGB2XYZ();
    EXPECT_NEAR(gv::XYZvector(0), 95.0455927, 1e-3);
    EXPECT_NEAR(gv::XYZvector(1), 100, 1e-9);
    setRGB(0, 0, 0);
    gv::RGB2XYZ();
    EXPECT_EQ(gv::XYZvector(0), 0);

    // A result (-6.68, -1.36, 0.089) from a matrix that gives exactly that.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            gv::RGBtoXYZ(3, i, j) = 0;
    gv::RGBtoXYZ(3, 0, 0) = -6.68 / 100;
    gv::RGBtoXYZ(3, 1, 0) = -1.36 / 100;
    gv::RGBtoXYZ(3, 2, 0) = 0.089 / 100;
    gv::spaceID = 3;
    for (auto pref : {u"1", u""}) {
        gv::PrefRGBvsRGB_clipXYZ = QString::fromUtf16(pref);
        setRGB(255, 0, 0);
        gv::RGB2XYZ();
        EXPECT_EQ(gv::XYZvector(0), 0);
        EXPECT_EQ(gv::XYZvector(1), 0);
        EXPECT_NEAR(gv::XYZvector(2), 0.089, 1e-12);
    }
    gv::PrefRGBvsRGB_clipXYZ = "0";
    gv::RGB2XYZ();
    EXPECT_NEAR(gv::XYZvector(0), -6.68, 1e-12);
    // Y exactly 0 forces X and Z to 0 whatever the preference.
    gv::RGBtoXYZ(3, 1, 0) = 0;
    gv::RGB2XYZ();
    EXPECT_EQ(gv::XYZvector(0), 0);
    EXPECT_EQ(gv::XYZvector(2), 0);

    gv::spaceID = 25;
    gv::XYZvector(0) = 5;
    EXPECT_THROW(gv::RGB2XYZ(), gv::OutOfBoundsException);
    EXPECT_EQ(gv::XYZvector(0), 5);
}

TEST_F(RgbTest, XYZToRGBClipFlagsTable) {
    // With XYZtoRGB of slot 4 = identity / 2.55 the channel equals X.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            gv::XYZtoRGB(4, i, j) = i == j ? 1 / 2.55 : 0;
    gv::spaceID = 4;
    struct Case {
        double in;
        int flag;
        double stored;
    } cases[] = {{255.0005, 0, 255}, {255.002, 1, 255}, {-0.0005, 0, 0}, {-0.002, 1, 0},
                 {kInf, 1, 255},     {-kInf, 1, 0},     {100, 0, 100}};
    for (const Case& c : cases) {
        gv::CLIPstatus(3) = 1;
        setXYZ(c.in * 2.55 / 2.55, 50, 50);
        gv::XYZvector(0) = c.in;
        gv::XYZ2RGB();
        EXPECT_EQ(gv::CLIPstatus(0), c.flag) << c.in;
        EXPECT_NEAR(gv::RGBvector(0), c.stored, 1e-9) << c.in;
        EXPECT_EQ(gv::CLIPstatus(3), 0);
    }
    gv::XYZvector(0) = kNaN;
    gv::XYZ2RGB();
    EXPECT_EQ(gv::CLIPstatus(0), 1);
    EXPECT_TRUE(std::isnan(gv::RGBvector(0)));
}

TEST_F(RgbTest, SRGBToneCurveBothWays) {
    struct Case {
        double linear, encoded;
    } cases[] = {{0, 0}, {0.5, 6.46}, {1, 12.709}, {255, 255}};
    for (const Case& c : cases) {
        setRGB(c.linear, c.linear, c.linear);
        gv::RGB2RGBprime();
        EXPECT_NEAR(gv::RGBprime(0), c.encoded, 1e-3) << c.linear;
        gv::RGBprime2RGB();
        EXPECT_NEAR(gv::RGBvector(0), c.linear, 1e-9) << c.linear;
    }
    setRGB(128, 128, 128);
    gv::RGB2RGBprime();
    EXPECT_NEAR(gv::RGBprime(0), 187.845, 1e-3);
    gv::gammaMode = 0;
    gv::RGB2RGBprime();
    EXPECT_NEAR(gv::RGBprime(0), 255 * std::pow(128.0 / 255, 0.454545454545455), 1e-12);
    EXPECT_NEAR(gv::RGBprime(0), 186.415, 1e-3);

    // t exactly at the transition takes the power segment.
    gv::gammaMode = 1;
    setRGB(0.0031308 * 255, 0, 0);
    gv::RGB2RGBprime();
    EXPECT_DOUBLE_EQ(gv::RGBprime(0), 255 * (1.055 * std::pow(0.0031308 * 255 / 255, 0.416666666666667) - 0.055));
}

TEST_F(RgbTest, ToneCurveRowsWithoutDetailedCurveAndCustomLimits) {
    const double adobe[5] = {0, 0, 0, 0, 0.454545454545455};
    const double aces[5] = {0, 0, 0, 0, 1};
    const double steep[5] = {0, 0.45, 0.02, 200, 0.5};
    const double negative[5] = {5, 0.45, 0.001, 4.5, 0.5};
    for (int k = 0; k < 5; ++k) {
        gv::gamma(1, k) = adobe[k];
        gv::gamma(0, k) = aces[k];
        gv::gamma(24, k) = steep[k];
        gv::gamma(23, k) = negative[k];
    }
    gv::spaceID = 1;
    setRGB(128, 10, 200);
    gv::RGB2RGBprime();
    EXPECT_DOUBLE_EQ(gv::RGBprime(0), 255 * std::pow(128.0 / 255, 0.454545454545455));
    gv::spaceID = 0;
    gv::RGB2RGBprime();
    EXPECT_DOUBLE_EQ(gv::RGBprime(1), 10);
    gv::spaceID = 24;
    setRGB(5, 5, 5);
    gv::RGB2RGBprime();
    EXPECT_EQ(gv::RGBprime(0), 255);
    // (1 + 5) t^0.45 - 5 is negative just above the transition.
    gv::spaceID = 23;
    setRGB(0.3, 0, 0);
    gv::RGB2RGBprime();
    EXPECT_EQ(gv::RGBprime(0), 0);

    gv::spaceID = 25;
    gv::RGBprime(0) = 9;
    EXPECT_THROW(gv::RGB2RGBprime(), gv::OutOfBoundsException);
    EXPECT_EQ(gv::RGBprime(0), 9);
}

TEST_F(RgbTest, HSBCases) {
    struct Case {
        double r, g, b, h, s, v;
    } cases[] = {
        {255, 0, 0, 0, 100, 100},         {0, 0, 0, 0, 0, 0},
        {128, 128, 128, 0, 0, 100 * 128.0 / 255}, {255, 0, 1, 0, 100, 100},
        {255, 0, 3, 360 - 60 * 3.0 / 255, 100, 100}, {255, 255, 0, 60, 100, 100},
        {255, 0, 255, 300, 100, 100},     {64, 128, 192, 210, 100 * (128.0 / 192), 100 * 192.0 / 255},
    };
    for (const Case& c : cases) {
        gv::RGBprime(0) = c.r;
        gv::RGBprime(1) = c.g;
        gv::RGBprime(2) = c.b;
        gv::RGBprime2HSB();
        EXPECT_NEAR(gv::HSBvector(0), c.h, 1e-9) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(gv::HSBvector(1), c.s, 1e-9);
        EXPECT_NEAR(gv::HSBvector(2), c.v, 1e-9);
        EXPECT_DOUBLE_EQ(gv::RGBprime(0), c.r / 255);
    }
}

TEST(SystemMetrics, SetsTheDefaultLayoutMetrics) {
    gv::SM_MinHsize = 1;
    gv::SM_CYshift = 9;
    EXPECT_EQ(gv::SystemMetrics(), 0);
    EXPECT_EQ(gv::SM_MinHsize, 792);
    EXPECT_EQ(gv::SM_MinVsize, 554);
    EXPECT_EQ(gv::SM_CYshift, 0);
    gv::resetForTests();
}

}  // namespace
