#include "colour/global_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gv = GlobalVariables;

namespace {

class CctTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = gv::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(table_);
    }
    void SetUp() override {
        gv::resetForTests();
        gv::CCTuv = table_;
    }
    void TearDown() override { gv::resetForTests(); }

    static bool cct(double x, double y, int& T, double& duv) {
        gv::xyYvector(0) = x;
        gv::xyYvector(1) = y;
        return gv::xy2CCT_NIST2013(gv::xyYvector, T, duv);
    }
    // x, y of a point at (u, v) in the CIE 1960 diagram.
    static void xyOf(double u, double v, double& x, double& y) {
        const double d = 2 * u - 8 * v + 4;
        x = 3 * u / d;
        y = 2 * v / d;
    }

    static gv::Array<double, 2> table_;
};
gv::Array<double, 2> CctTest::table_;

TEST_F(CctTest, TableReferenceRows) {
    struct Row {
        int i;
        double u, v;
    } rows[] = {{0, 0.448551, 0.354579},   {1, 0.447966, 0.354629},    {196, 0.341799, 0.360534},
                {751, 0.200416, 0.310339}, {1845, 0.180639, 0.265953}, {1846, 0.180638, 0.265950},
                {1847, 0.180637, 0.265944}};
    for (const Row& r : rows) {
        EXPECT_NEAR(table_(1, r.i), r.u, 5e-7) << r.i;
        EXPECT_NEAR(table_(2, r.i), r.v, 5e-7) << r.i;
    }
    EXPECT_EQ(table_(0, 0), 997.506234413965);
    EXPECT_EQ(table_(0, 1), 999.9999999999999);
    EXPECT_EQ(table_(0, 1846), 100000.0);
    EXPECT_EQ(table_(0, 1847), 100000 + 100000 * 0.0025);
    EXPECT_NEAR(table_(0, 1846) / table_(0, 1845), 1.00092, 5e-5);
    for (int i = 1; i <= 1847; ++i) {
        ASSERT_GT(table_(0, i), table_(0, i - 1));
        ASSERT_LT(table_(1, i), table_(1, i - 1));
    }
    // v peaks at row 196.
    EXPECT_GT(table_(2, 196), table_(2, 195));
    EXPECT_GT(table_(2, 196), table_(2, 197));

    gv::Array<double, 2> again(2, 1847);
    colour::FillCCTuvTable(again);
    EXPECT_EQ(again, table_);
}

TEST_F(CctTest, DaylightAndIlluminantA) {
    int T = 0;
    double duv = 0;
    EXPECT_TRUE(cct(0.31271, 0.32902, T, duv));
    EXPECT_EQ(T, 6505);
    EXPECT_NEAR(duv, 0.0032, 0.0001);
    EXPECT_TRUE(cct(0.44757, 0.40745, T, duv));
    EXPECT_EQ(T, 2856);
    EXPECT_NEAR(duv, 0, 0.0001);
}

TEST_F(CctTest, TableEntriesGiveTheirOwnTemperature) {
    for (int i : {1, 2, 300, 751, 1200, 1845, 1846}) {
        double x, y;
        xyOf(table_(1, i), table_(2, i), x, y);
        int T = 0;
        double duv = 1;
        EXPECT_TRUE(cct(x, y, T, duv)) << i;
        EXPECT_NEAR(T, table_(0, i), 1.2) << i;
        EXPECT_LT(std::fabs(duv), 1e-6) << i;
    }
}

TEST_F(CctTest, OutOfRangeAndOffLocusMarkers) {
    int T = 0;
    double duv = 0;
    double x, y;
    xyOf(table_(1, 0), table_(2, 0), x, y);
    EXPECT_FALSE(cct(x, y, T, duv));
    EXPECT_EQ(T, 999);
    EXPECT_EQ(duv, 1000);
    EXPECT_FALSE(cct(0.24, 0.23, T, duv));
    EXPECT_EQ(T, 100001);
    EXPECT_EQ(duv, 1000);

    // Just past the middle between entries 0 and 1: entry 1 is nearest, the
    // valid result 999 K.
    const double u = table_(1, 0) + 0.52 * (table_(1, 1) - table_(1, 0));
    const double v = table_(2, 0) + 0.52 * (table_(2, 1) - table_(2, 0));
    xyOf(u, v, x, y);
    EXPECT_TRUE(cct(x, y, T, duv));
    EXPECT_EQ(T, 999);

    // 0.03 and 0.06 off the locus along its normal near 6500 K.
    const int m = 751;
    const double du = table_(1, m + 1) - table_(1, m - 1), dv = table_(2, m + 1) - table_(2, m - 1);
    const double len = std::hypot(du, dv);
    double nu = -dv / len, nv = du / len;
    if (nv < 0) {  // the normal towards greater v
        nu = -nu;
        nv = -nv;
    }
    for (double off : {0.03, -0.03}) {
        xyOf(table_(1, m) + off * nu, table_(2, m) + off * nv, x, y);
        EXPECT_TRUE(cct(x, y, T, duv));
        EXPECT_NEAR(duv, off, 0.001);
    }
    xyOf(table_(1, m) + 0.06 * nu, table_(2, m) + 0.06 * nv, x, y);
    EXPECT_FALSE(cct(x, y, T, duv));
    EXPECT_EQ(T, 6506);
    EXPECT_EQ(duv, 1000);
}

TEST_F(CctTest, NonFiniteChromaticityAndEmptyTableGiveTheMarkers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y;
    } cases[] = {{nan, 0.3}, {0.3, nan}, {inf, 0.3}, {0.3, -inf}, {1.5, 0}};  // 1.5, 0: zero denominator
    for (const Case& c : cases) {
        int T = 0;
        double duv = 0;
        EXPECT_FALSE(cct(c.x, c.y, T, duv)) << c.x << "," << c.y;
        EXPECT_EQ(T, 999);
        EXPECT_EQ(duv, 1000);
    }
    gv::resetForTests();  // table left at zeros
    int T = 0;
    double duv = 0;
    EXPECT_FALSE(cct(0.31271, 0.32902, T, duv));
    EXPECT_EQ(T, 999);
    EXPECT_EQ(duv, 1000);
}

}  // namespace
