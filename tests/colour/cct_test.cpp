#include "colour/global_variables.h"
#include "colour/planckian_fills.h"
#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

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

// Planckian radiators and lights off the Planckian locus, their chromaticity
// computed apart from the program (scripts/gen_planckian_pairs.py): Planck's
// law with c2 = 1.4388e-2 m K (CIE 15:2004) over the CIE 1931 2-degree
// observer at 5 nm, 380-780 nm, a point on the locus at T and points at a
// signed distance Duv from it along its normal (Duv > 0 towards greater v),
// each checked there to have its foot as the locus' nearest point: CCT T and
// Duv by definition, whatever method finds them.
struct PlanckianPair {
    double T, duv, x, y;
};
constexpr PlanckianPair kPlanckianPairs[] = {
#include "planckian_pairs.inc"
};

// The program's table takes c2 = 0.01438786 m K. Planck's law holds c2 / T
// alone, so a radiator at T under 1.4388e-2 is the table's radiator at
// T * 0.01438786 / 1.4388e-2, and that is the CCT it must give, with the same
// Duv (the locus is the same curve). Tolerances: the temperature is rounded
// to a whole kelvin (0.5 K), and the method, interpolating between entries
// 0.25 % apart, is held to 1e-5 T beyond that (0.01 K at 1000 K, 0.95 K at
// 95000 K, where a kelvin is shortest on the locus); its Duv to 1e-6, on both
// of its roads (the triangular solution within 0.002 of the locus, the
// parabolic one beyond).
TEST_F(CctTest, PlanckianLociComputedApartGiveTheirTemperatureAndDuv) {
    for (const PlanckianPair& p : kPlanckianPairs) {
        const double T = p.T * 0.01438786 / 1.4388e-2;
        int cctK = 0;
        double duv = 0;
        ASSERT_TRUE(cct(p.x, p.y, cctK, duv)) << p.T << " K, Duv " << p.duv;
        EXPECT_LE(std::fabs(cctK - T), 0.5 + 1e-5 * T) << p.T << " K, Duv " << p.duv << ": " << cctK;
        EXPECT_NEAR(duv, p.duv, 1e-6) << p.T << " K, Duv " << p.duv;
    }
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

// The indexed nearest-entry search against a scan of every entry: the same
// entry and bit-identical CCT and Duv, near the locus, far from it, at every
// table entry and for inputs without a distance.
TEST_F(CctTest, IndexedSearchAgreesWithTheFullScan) {
    auto check = [&](double u, double v) {
        const int scan = colour::NearestPlanckianEntryByScan(table_, u, v);
        ASSERT_EQ(colour::NearestPlanckianEntry(table_, u, v), scan) << u << "," << v;
        int T1 = 0, T2 = 0;
        double d1 = 0, d2 = 0;
        double x, y;
        xyOf(u, v, x, y);
        const bool ok = cct(x, y, T1, d1);
        const double den = -2 * x + 12 * y + 3;
        const double uu = 4 * x / den, vv = 6 * y / den;
        const bool ref =
            colour::CctAtEntry(table_, uu, vv, colour::NearestPlanckianEntryByScan(table_, uu, vv), T2, d2);
        ASSERT_EQ(ok, ref) << u << "," << v;
        ASSERT_EQ(T1, T2) << u << "," << v;
        ASSERT_EQ(std::memcmp(&d1, &d2, sizeof d1), 0) << u << "," << v;
    };
    // Pseudo-random points within 0.08 of a random entry, a fixed sequence
    // (every entry and every half-way point below are checked as well).
    uint64_t state = 0x9e3779b97f4a7c15u;
    auto next = [&] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return double(state >> 11) / double(uint64_t{1} << 53);
    };
    for (int k = 0; k < 10000; ++k) {
        const int i = int(next() * 1848) % 1848;
        check(table_(1, i) + (next() - 0.5) * 0.16, table_(2, i) + (next() - 0.5) * 0.16);
    }
    for (int i = 0; i <= 1847; ++i) {
        check(table_(1, i), table_(2, i));
        if (i > 0)  // half way to the previous entry: two entries equally near
            check((table_(1, i) + table_(1, i - 1)) / 2, (table_(2, i) + table_(2, i - 1)) / 2);
    }
    // Far from the locus, on both sides and beyond both ends.
    for (const auto& [u, v] : std::initializer_list<std::pair<double, double>>{
             {0.0, 0.0}, {0.6, 0.6}, {0.3, 0.0}, {0.1, 0.5}, {-5.0, 3.0}, {1e60, 1e60}, {0.18, 0.2}, {0.5, 0.3}})
        check(u, v);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [u, v] : std::initializer_list<std::pair<double, double>>{
             {nan, 0.3}, {0.3, nan}, {inf, 0.3}, {0.2, -inf}, {1e200, 0.3}}) {
        EXPECT_EQ(colour::NearestPlanckianEntry(table_, u, v), -1);
        EXPECT_EQ(colour::NearestPlanckianEntryByScan(table_, u, v), -1);
    }
}

// The search keeps, for squares of side 1/512 around the locus, the entries
// that can be nearest to a point in them. Points on those squares' edges and
// corners and a hair either side, over the whole region around the locus, and
// the walk of x 0.30 to 0.45 at y 0.33 in steps of 1e-4 (each point's CCT and
// Duv bit for bit): the scan's entry every time.
TEST_F(CctTest, SearchAgreesWithTheScanOnTheSquaresEdges) {
    for (int ku = 58; ku <= 266; ku += 3)
        for (int kv = 100; kv <= 222; ++kv)
            for (const auto& [du, dv] : std::initializer_list<std::pair<double, double>>{
                     {0.0, 0.0}, {1e-13, -1e-13}, {-1e-13, 1e-13}, {0.0, 1.0 / 1024}}) {
                const double u = ku / 512.0 + du, v = kv / 512.0 + dv;
                ASSERT_EQ(colour::NearestPlanckianEntry(table_, u, v), colour::NearestPlanckianEntryByScan(table_, u, v))
                    << u << "," << v;
            }
    for (double x = 0.30; x < 0.45; x += 0.0001) {
        int T1 = 0, T2 = 0;
        double d1 = 0, d2 = 0;
        const double y = 0.33, den = -2 * x + 12 * y + 3, u = 4 * x / den, v = 6 * y / den;
        const bool ok = cct(x, y, T1, d1);
        ASSERT_EQ(ok, colour::CctAtEntry(table_, u, v, colour::NearestPlanckianEntryByScan(table_, u, v), T2, d2)) << x;
        ASSERT_EQ(T1, T2) << x;
        ASSERT_EQ(std::memcmp(&d1, &d2, sizeof d1), 0) << x;
    }
}

// The index follows the table it reads: another table of the same size, an
// all-zero one and a shorter one.
TEST_F(CctTest, IndexedSearchFollowsTheTable) {
    const double u = table_(1, 751) + 0.001, v = table_(2, 751);
    EXPECT_EQ(colour::NearestPlanckianEntry(table_, u, v), colour::NearestPlanckianEntryByScan(table_, u, v));
    gv::Array<double, 2> zeros(2, 1847);
    EXPECT_EQ(colour::NearestPlanckianEntry(zeros, u, v), 0);
    gv::Array<double, 2> reversed(2, 1847);
    for (int i = 0; i <= 1847; ++i)
        for (int r = 0; r < 3; ++r) reversed(r, i) = table_(r, 1847 - i);
    colour::PlanckianTableWritten();
    EXPECT_EQ(colour::NearestPlanckianEntry(reversed, u, v), 1847 - colour::NearestPlanckianEntryByScan(table_, u, v));
    gv::Array<double, 2> shorter(2, 100);
    for (int i = 0; i <= 100; ++i)
        for (int r = 0; r < 3; ++r) shorter(r, i) = table_(r, i);
    colour::PlanckianTableWritten();
    EXPECT_EQ(colour::NearestPlanckianEntry(shorter, u, v), 100);
    EXPECT_EQ(colour::NearestPlanckianEntry(gv::Array<double, 2>(2, -1), u, v), -1);
}

// The search keeps what it found in a table until the table is filled again:
// a table refilled in place (the same storage, size, last entry and every
// 128th entry) with one entry moved, then with the entries from 595 on moved,
// and then filled again by FillCCTuvTable, is searched as it is after each
// fill. P lies between entries 549 and 550, Q on entry 600 as filled.
TEST_F(CctTest, ATableRefilledInPlaceIsSearchedAsRefilled) {
    gv::Array<double, 2> t(2, 1847);
    colour::FillCCTuvTable(t);
    const double pu = (t(1, 549) + t(1, 550)) / 2, pv = (t(2, 549) + t(2, 550)) / 2 + 1e-6;
    const double qu = t(1, 600), qv = t(2, 600);
    struct Step {
        const char* table;
        double u, v;
        int entry;  // what a scan of the table gives
    };
    auto search = [&](const Step& s) {
        ASSERT_EQ(colour::NearestPlanckianEntryByScan(t, s.u, s.v), s.entry) << s.table;
        EXPECT_EQ(colour::NearestPlanckianEntry(t, s.u, s.v), s.entry) << s.table;
    };
    const int nearP = colour::NearestPlanckianEntryByScan(t, pu, pv);
    ASSERT_TRUE(nearP == 549 || nearP == 550) << nearP;
    search({"as filled, at P", pu, pv, nearP});
    search({"as filled, at Q", qu, qv, 600});

    t(1, 600) = pu;
    t(2, 600) = pv;
    colour::PlanckianTableWritten();
    search({"entry 600 at P, at P", pu, pv, 600});
    const int nearQ = colour::NearestPlanckianEntryByScan(t, qu, qv);
    ASSERT_TRUE(nearQ == 599 || nearQ == 601) << nearQ;
    search({"entry 600 at P, at Q", qu, qv, nearQ});

    // Entries 595 to 1846 moved away (a fill), so that the entries that can
    // be nearest to Q's square all lie below 595; then filled as at first.
    for (int i = 595; i < 1847; ++i) t(1, i) += 0.3;
    colour::PlanckianTableWritten();
    const int belowQ = colour::NearestPlanckianEntryByScan(t, qu, qv);
    ASSERT_LT(belowQ, 595);
    search({"entries 595 on moved, at Q", qu, qv, belowQ});
    colour::FillCCTuvTable(t);
    search({"filled again, at Q", qu, qv, 600});
    search({"filled again, at P", pu, pv, nearP});
}

// Tables on which the bracket around the nearest coarse sample misses the
// nearest entry or ties with it, so that the search has to read further: a
// winding one (the distance along it has many minima), one whose entries come
// in runs of equal ones, and the reference table replaced in place (the same
// storage) by one shifted by a few entries. Points near the tables and far
// beyond both ends.
TEST_F(CctTest, SearchFindsTheScansEntryWhereTheBracketMisses) {
    uint64_t state = 0x2545f4914f6cdd1du;
    auto next = [&] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return double(state >> 11) / double(uint64_t{1} << 53);
    };
    gv::Array<double, 2> winding(2, 1847), runs(2, 1847);
    for (int i = 0; i <= 1847; ++i) {
        winding(1, i) = 0.3 + 0.05 * std::cos(i * 0.05) + 0.0001 * i;
        winding(2, i) = 0.3 + 0.05 * std::sin(i * 0.031);
        for (int r = 0; r < 3; ++r) runs(r, i) = table_(r, i / 7 * 7);
    }
    colour::PlanckianTableWritten();
    auto agree = [&](const gv::Array<double, 2>& t, const char* name) {
        const int last = t.ubound(1);
        for (int k = 0; k < 3000; ++k) {
            const int i = int(next() * (last + 1)) % (last + 1);
            const double spread = k % 2 ? 0.01 : 0.2;
            const double u = t(1, i) + (next() - 0.5) * spread, v = t(2, i) + (next() - 0.5) * spread;
            ASSERT_EQ(colour::NearestPlanckianEntry(t, u, v), colour::NearestPlanckianEntryByScan(t, u, v))
                << name << " " << u << "," << v;
        }
        for (const auto& [du, dv] : std::initializer_list<std::pair<double, double>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            for (int end : {0, last})
                ASSERT_EQ(colour::NearestPlanckianEntry(t, t(1, end) + du, t(2, end) + dv),
                          colour::NearestPlanckianEntryByScan(t, t(1, end) + du, t(2, end) + dv))
                    << name << " beyond " << end;
    };
    agree(winding, "winding");
    agree(runs, "runs");
    // Tables whose last segment and last group are short (lengths that are
    // no multiple of four), the points near their last entries.
    for (const int length : {101, 103, 1001, 1845}) {
        gv::Array<double, 2> prefix(2, length - 1);
        for (int i = 0; i < length; ++i)
            for (int r = 0; r < 3; ++r) prefix(r, i) = table_(r, i);
        colour::PlanckianTableWritten();
        agree(prefix, "prefix");
        for (int i = std::max(0, length - 40); i < length; ++i)
            for (const double d : {-2e-4, 0.0, 2e-4})
                ASSERT_EQ(colour::NearestPlanckianEntry(prefix, prefix(1, i) + d, prefix(2, i) - d),
                          colour::NearestPlanckianEntryByScan(prefix, prefix(1, i) + d, prefix(2, i) - d))
                    << length << " near " << i;
    }

    const double* storage = gv::CCTuv.data();
    int T = 0;
    double duv = 0;
    EXPECT_TRUE(cct(0.31271, 0.32902, T, duv));
    for (int i = 0; i <= 1847; ++i)
        for (int r = 0; r < 3; ++r) gv::CCTuv(r, i) = table_(r, std::min(i + 5, 1847));
    colour::PlanckianTableWritten();
    ASSERT_EQ(gv::CCTuv.data(), storage);
    agree(gv::CCTuv, "shifted");
    const double u = table_(1, 751), v = table_(2, 751);
    EXPECT_EQ(colour::NearestPlanckianEntry(gv::CCTuv, u, v), 746);
}

// CCT and Duv as a plain scan of every entry's distance (its square root)
// and the steps from the nearest entry give them, written out once here: the
// engine's search and steps must give the same entry and the same bits.
struct ReferenceCct {
    const gv::Array<double, 2>& t;

    // The first entry at the smallest distance below 1e101, -1 for none. Sets
    // `rootsTie` when an earlier entry's distance has the same square root as
    // the nearest one's but a greater square (only the roots decide).
    int nearest(double u, double v, bool* rootsTie = nullptr) const {
        const double* tu = t.block(1);
        const double* tv = t.block(2);
        int m = -1, bySquares = -1;
        double best = 1e101, bestSquare = std::numeric_limits<double>::infinity();
        for (int i = 0; i <= t.ubound(1); ++i) {
            const double e = (u - tu[i]) * (u - tu[i]) + (v - tv[i]) * (v - tv[i]);
            const double d = std::sqrt(e);
            if (d < best) best = d, m = i;
            if (e < bestSquare) bestSquare = e, bySquares = i;
        }
        if (rootsTie != nullptr) *rootsTie = m >= 0 && m != bySquares;
        return m;
    }

    bool cct(double x, double y, int& CCT, double& Duv) const {
        const double den = -2 * x + 12 * y + 3;
        const double u = 4 * x / den, v = 6 * y / den;
        const int m = nearest(u, v), last = t.ubound(1);
        if (m <= 0 || m == last) {
            CCT = m == last ? 100001 : 999;
            Duv = 1000;
            return false;
        }
        const double* T = t.block(0);
        const double* tu = t.block(1);
        const double* tv = t.block(2);
        auto dist = [&](int i) { return std::sqrt((u - tu[i]) * (u - tu[i]) + (v - tv[i]) * (v - tv[i])); };
        const double Tm = T[m], dm = dist(m);
        const double Tn = T[m - 1], un = tu[m - 1], vn = tv[m - 1], dn = dist(m - 1);
        const double Tp = T[m + 1], up = tu[m + 1], vp = tv[m + 1], dp = dist(m + 1);
        const double l = std::sqrt((up - un) * (up - un) + (vp - vn) * (vp - vn));
        const double xt = (dn * dn + l * l - dp * dp) / (2 * l);
        double Tx = Tn + xt * (Tp - Tn) / l;
        const double vx = vn + (vp - vn) * xt / l;
        const double s = (v - vx) > 0 ? 1.0 : ((v - vx) < 0 ? -1.0 : 0.0);
        double duv = s * std::sqrt(dn * dn - xt * xt);
        if (std::fabs(duv) >= 0.002) {
            const double X = (Tp - Tm) * (Tn - Tp) * (Tm - Tn);
            const double a = (Tn * (dp - dm) + Tm * (dn - dp) + Tp * (dm - dn)) / X;
            const double b = -(Tn * Tn * (dp - dm) + Tm * Tm * (dn - dp) + Tp * Tp * (dm - dn)) / X;
            const double c = -(dn * (Tp - Tm) * Tm * Tp + dm * (Tn - Tp) * Tn * Tp + dp * (Tm - Tn) * Tn * Tm) / X;
            Tx = -b / (2 * a);
            duv = s * (a * Tx * Tx + b * Tx + c);
        }
        CCT = text::RoundToInt32(Tx);
        if (std::fabs(duv) > 0.05) {
            Duv = 1000;
            return false;
        }
        Duv = duv;
        return true;
    }
};

// The engine against the reference over the whole region around the locus:
// a point inside each of the search's squares (of side 1/512), every entry
// and a point a hair off it, points equidistant from two entries
// (on the bisector of neighbours and of the entries either side of one, near
// the locus and far off it on both sides: the distances' squares differ in
// their last bits there while their roots may not) and random points near
// random entries from a fixed seed. The nearest entry of each (u, v), and
// the result, CCT and Duv (bit for bit) of its chromaticity.
TEST_F(CctTest, SearchAndStepsMatchAPlainScanBitForBit) {
    const ReferenceCct ref{table_};
    int points = 0, rootsTies = 0;
    auto check = [&](double u, double v) {
        bool tie = false;
        const int m = ref.nearest(u, v, &tie);
        rootsTies += tie;
        ++points;
        ASSERT_EQ(colour::NearestPlanckianEntry(table_, u, v), m) << u << "," << v;
        double x, y;
        xyOf(u, v, x, y);
        int T1 = 0, T2 = 0;
        double d1 = 0, d2 = 0;
        const bool ok = cct(x, y, T1, d1);
        ASSERT_EQ(ok, ref.cct(x, y, T2, d2)) << x << "," << y;
        ASSERT_EQ(T1, T2) << x << "," << y;
        ASSERT_EQ(std::memcmp(&d1, &d2, sizeof d1), 0) << x << "," << y << ": " << d1 << " " << d2;
    };
    for (int ku = 60; ku <= 262; ++ku)
        for (int kv = 105; kv <= 220; ++kv) check((ku + 1.0 / 3) / 512, (kv + 2.0 / 3) / 512);
    for (int i = 0; i <= 1847; ++i)
        for (const double d : {0.0, -1e-12})
            check(table_(1, i) + d, table_(2, i) - d);
    const std::vector<double> offNeighbours{0.0, 1e-7, -1e-7, 0.0125, -0.05, 0.06}, offAcross{0.0, 0.06};
    for (int i = 1; i < 1847; ++i)
        for (const int gap : {1, 2}) {
            const int a = i - 1, b = std::min(a + gap, 1847);
            const double mu = (table_(1, a) + table_(1, b)) / 2, mv = (table_(2, a) + table_(2, b)) / 2;
            const double cu = table_(1, b) - table_(1, a), cv = table_(2, b) - table_(2, a);
            const double len = std::hypot(cu, cv);
            for (const double off : gap == 1 ? offNeighbours : offAcross)
                check(mu - off * cv / len, mv + off * cu / len);
        }
    EXPECT_GT(rootsTies, 0) << "no point where the roots tie but the squares do not";
    uint64_t state = 0x853c49e6748fea9bu;
    auto next = [&] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return double(state >> 11) / double(uint64_t{1} << 53);
    };
    for (int k = 0; k < 6000; ++k) {
        const int i = int(next() * 1848) % 1848;
        const double spread = k % 3 == 0 ? 0.003 : 0.13;
        check(table_(1, i) + (next() - 0.5) * spread, table_(2, i) + (next() - 0.5) * spread);
    }
    EXPECT_GT(points, 45000);
}

// Lights off the locus along its normal, near and far (|Duv| from 0.003 to
// 0.045, both sides), at temperatures between the table's entries, warm to
// cool: the CCT is the temperature of the locus point they lie off, to the
// kelvin, the Duv their distance. The locus between entries is the cubic
// through the four entries around it (the entries are 0.25 % apart, so the
// cubic is exact far beyond these tolerances). Near the locus the
// triangular solution holds, farther out only the parabolic one does.
TEST_F(CctTest, LightsOffTheLocusKeepTheirTemperatureAndDistance) {
    // The cubic through entries m - 1 .. m + 2 at t (0: entry m, 1: entry m + 1)
    // of row r, and its slope.
    const auto at = [](int m, int r, double t, double& slope) {
        const double p0 = table_(r, m - 1), p1 = table_(r, m), p2 = table_(r, m + 1), p3 = table_(r, m + 2);
        const double w0 = -t * (t - 1) * (t - 2) / 6, w1 = (t + 1) * (t - 1) * (t - 2) / 2,
                     w2 = -(t + 1) * t * (t - 2) / 2, w3 = (t + 1) * t * (t - 1) / 6;
        const double d0 = -(3 * t * t - 6 * t + 2) / 6, d1 = (3 * t * t - 4 * t - 1) / 2,
                     d2 = -(3 * t * t - 2 * t - 2) / 2, d3 = (3 * t * t - 1) / 6;
        slope = d0 * p0 + d1 * p1 + d2 * p2 + d3 * p3;
        return w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3;
    };
    for (const int m : {100, 300, 560, 751, 1100, 1500}) {
        for (const double t : {0.3, 0.5, 0.8}) {
            const double T = table_(0, m) * std::pow(1.0025, t);
            double du = 0, dv = 0;
            const double u0 = at(m, 1, t, du), v0 = at(m, 2, t, dv);
            const double len = std::hypot(du, dv);
            double nu = -dv / len, nv = du / len;
            if (nv < 0) {  // the normal towards greater v: positive Duv
                nu = -nu;
                nv = -nv;
            }
            for (const double off : {0.003, -0.003, 0.008, -0.008, 0.015, -0.015, 0.03, -0.03, 0.045, -0.045}) {
                double x = 0, y = 0;
                xyOf(u0 + off * nu, v0 + off * nv, x, y);
                int cctK = 0;
                double duv = 0;
                ASSERT_TRUE(cct(x, y, cctK, duv)) << T << " K, " << off;
                EXPECT_LE(std::fabs(cctK - T), 1.0) << T << " K, " << off << ": " << cctK;
                EXPECT_NEAR(duv, off, 1e-4) << T << " K, " << off;
            }
        }
    }
}

}  // namespace
