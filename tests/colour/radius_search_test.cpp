#include "colour/radius_search.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace gv = GlobalVariables;

namespace {

TEST(RadiusCandidates, FirstRadiusWithinTheWindowWins) {
    std::vector<double> d;
    for (int i = 0; i < 50; ++i) d.push_back(i);  // 0..49
    const auto r = gv::RadiusCandidates(d);
    EXPECT_EQ(r.radius, 23);
    EXPECT_EQ(r.entries.size(), 23u);  // strictly below 23
    EXPECT_FALSE(r.fellBack);
    EXPECT_EQ(r.entries.front(), 0);
    EXPECT_EQ(r.entries.back(), 22);
}

TEST(RadiusCandidates, GrowsAndShrinks) {
    // Few near entries: 23, then 45.
    std::vector<double> sparse;
    for (int i = 0; i < 30; ++i) sparse.push_back(30 + i * 0.1);
    EXPECT_EQ(gv::RadiusCandidates(sparse).radius, 45);

    // 201 or more within 23: the next radius is 19.
    std::vector<double> dense(300, 20.0);
    for (int i = 0; i < 100; ++i) dense[i] = 10.0;
    const auto r = gv::RadiusCandidates(dense);
    EXPECT_EQ(r.radius, 19);
    EXPECT_EQ(r.entries.size(), 100u);
}

TEST(RadiusCandidates, EndsOnTablesThatNeverSettle) {
    // Fewer than 20 entries in all: every one, nearest first by table order.
    const std::vector<double> few = {5, 80, 300, 2};
    const auto f = gv::RadiusCandidates(few);
    EXPECT_TRUE(f.fellBack);
    EXPECT_EQ(f.entries, (std::vector<int>{0, 1, 2, 3}));

    // The count jumps from under 20 to over 200 between neighbouring radii:
    // the 200 nearest are taken.
    std::vector<double> jump(10, 1.0);
    jump.resize(400, 22.5);
    jump[399] = 22.4;
    const auto j = gv::RadiusCandidates(jump);
    EXPECT_TRUE(j.fellBack);
    ASSERT_EQ(j.entries.size(), 200u);
    EXPECT_EQ(j.entries.back(), 399);  // the 22.4 entry is nearer than the 22.5 ones
    EXPECT_EQ(j.entries[10], 10);      // ties go to the earlier entries

    // A colour that is not a number: no entry is ever within.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto n = gv::RadiusCandidates(std::vector<double>(100, nan));
    EXPECT_TRUE(n.entries.empty());
    const auto e = gv::RadiusCandidates(std::vector<double>{});
    EXPECT_TRUE(e.entries.empty());
}

TEST(RadiusCandidates, EntryAtTheRadiusIsOutside) {
    std::vector<double> d(25, 1.0);
    d[3] = 23.0;
    const auto r = gv::RadiusCandidates(d);
    EXPECT_EQ(r.entries.size(), 24u);
    for (int i : r.entries) EXPECT_NE(i, 3);
}

TEST(RadiusCandidates, SquaredDistancesFollowTheSameSchedule) {
    std::vector<double> d, d2;
    for (int i = 0; i < 300; ++i) {
        const double v = 10 + (i % 37) * 1.3 + i * 0.01;
        d.push_back(v);
        d2.push_back(v * v);
    }
    gv::RadiusSchedule squared;
    squared.squaredDistances = true;
    const auto plain = gv::RadiusCandidates(d);
    const auto sq = gv::RadiusCandidates(d2, squared);
    EXPECT_EQ(plain.entries, sq.entries);
    EXPECT_EQ(plain.radius, sq.radius);
    // A radius shrunk below zero holds nothing, also when squared.
    std::vector<double> dense(400, 0.0);
    const auto r = gv::RadiusCandidates(dense, squared);
    EXPECT_TRUE(r.fellBack);
    EXPECT_EQ(r.entries.size(), 200u);
}

// Squared distances give the same candidates as the distances themselves,
// also for an entry whose squared distance lies just below the squared radius
// while its distance rounds to the radius (not within it).
TEST(RadiusCandidates, SquaredDistancesDecideTheBoundaryLikeTheDistance) {
    const double belowSquare = 361 - std::ldexp(1.0, -44);  // 19² less one unit in the last place
    ASSERT_LT(belowSquare, 19.0 * 19.0);
    ASSERT_EQ(std::sqrt(belowSquare), 19.0);
    // 201 entries at 20 send the schedule from 23 to 19.
    std::vector<double> squared(201, 400.0);
    squared.insert(squared.end(), 25, 1.0);
    squared.push_back(belowSquare);
    std::vector<double> plain;
    for (double d2 : squared) plain.push_back(std::sqrt(d2));

    gv::RadiusSchedule sq;
    sq.squaredDistances = true;
    const auto a = gv::RadiusCandidates(squared, sq);
    const auto b = gv::RadiusCandidates(plain);
    EXPECT_EQ(a.radius, 19);
    EXPECT_EQ(b.radius, 19);
    EXPECT_EQ(a.entries.size(), 25u);
    EXPECT_EQ(a.entries, b.entries);
}

// A colour far from every entry: the schedule ends at the same radius and with
// the same entries as growing 22 at a time would, without taking each step.
TEST(RadiusCandidates, FarColourEndsAtTheRadiusOfStepwiseGrowth) {
    struct Case {
        double nearest;
        int entries;  // at nearest, nearest + 1, ...
        bool squared;
    } cases[] = {{1e9, 30, false}, {1e9, 30, true}, {5e6, 12, false}, {123456.5, 25, true}};
    for (const Case& c : cases) {
        std::vector<double> d;
        for (int i = 0; i < c.entries; ++i) {
            const double distance = c.nearest + i;
            d.push_back(c.squared ? distance * distance : distance);
        }
        // Stepwise: the first radius 23 + 22a above the 20th nearest (or the
        // farthest, when there are fewer), which every radius before misses.
        const int m = std::min(20, c.entries);
        const double a = std::floor((c.nearest + (m - 1) - 23) / 22) + 1;
        const double expected = 23 + 22 * a;
        gv::RadiusSchedule schedule;
        schedule.squaredDistances = c.squared;
        const auto r = gv::RadiusCandidates(d, schedule);
        EXPECT_EQ(r.radius, expected) << c.nearest;
        std::size_t within = 0;
        for (int i = 0; i < c.entries; ++i) within += c.nearest + i < expected ? 1 : 0;
        EXPECT_EQ(r.entries.size(), within) << c.nearest;
        EXPECT_EQ(r.fellBack, c.entries < 20) << c.nearest;
    }
}

// The grid gives what the scan of every squared distance gives, on point
// sets that take each path of the schedule: clusters that shrink the radius
// below zero, sparse sets that grow it far, sets of fewer than 20 points,
// points that are not numbers or lie beyond ±1e100, and colours on, near,
// far from and outside the points.
TEST(RadiusCandidates, GridGivesWhatTheScanGives) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> uniform(-150, 150);
    std::normal_distribution<double> spread(0, 1);
    using Points = std::vector<std::array<double, 3>>;
    std::vector<Points> sets;
    Points cloud, cluster, sparse, few, odd, line;
    for (int i = 0; i < 3000; ++i) cloud.push_back({uniform(rng) / 3 + 50, uniform(rng), uniform(rng)});
    for (int i = 0; i < 400; ++i) cluster.push_back({50, 10, 10});  // 201 or more at every radius
    for (int i = 0; i < 300; ++i) cluster.push_back({50 + spread(rng), 10 + spread(rng), 10});
    for (int i = 0; i < 60; ++i) sparse.push_back({uniform(rng) * 20, uniform(rng) * 20, uniform(rng) * 20});
    for (int i = 0; i < 7; ++i) few.push_back({uniform(rng), uniform(rng), uniform(rng)});
    odd = cloud;
    odd.resize(500);
    odd.push_back({nan, 0, 0});
    odd.push_back({0, inf, 0});
    odd.push_back({1e150, 0, 0});
    odd.push_back({0, 0, -1e300});
    odd.push_back({1e99, 1e99, 1e99});
    // Points 19 apart on a line: counts that step at radii the schedule tries.
    for (int i = 0; i < 300; ++i) line.push_back({19.0 * i, 0, 0});
    sets = {cloud, cluster, sparse, few, odd, line, {}};

    std::vector<std::array<double, 3>> colours = {
        {nan, 0, 0}, {0, 0, inf}, {1e9, 0, 0}, {0, -1e120, 0}, {1e99, 1e99, 1e99}, {0, 0, 0}, {50, 10, 10}};
    // Random colours in and around the clouds, and one beside each of the
    // line's first points, where the counts step between radii.
    for (int k = 0; k < 60; ++k) colours.push_back({uniform(rng) * 3, uniform(rng) * 3, uniform(rng) * 3});
    for (int k = 0; k < 60; ++k) colours.push_back({uniform(rng) / 3 + 50, uniform(rng), uniform(rng)});
    for (int k = 0; k < 40; ++k) colours.push_back({19.0 * k + 0.5 * spread(rng), 23 * spread(rng), 0});

    gv::RadiusSchedule squared;
    squared.squaredDistances = true;
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const Points& p = sets[set];
        std::vector<double> x, y, z;
        for (const auto& q : p) x.push_back(q[0]), y.push_back(q[1]), z.push_back(q[2]);
        gv::PointGrid grid;
        grid.build(x.data(), y.data(), z.data(), static_cast<int>(p.size()), 11.5);
        ASSERT_TRUE(grid.builtFrom(x.data(), y.data(), z.data(), static_cast<int>(p.size())));
        std::vector<std::array<double, 3>> at = colours;
        for (std::size_t i = 0; i < p.size(); i += 29) at.push_back(p[i]);
        for (const auto& c : at) {
            std::vector<double> d2;
            for (const auto& q : p)
                d2.push_back((q[0] - c[0]) * (q[0] - c[0]) + (q[1] - c[1]) * (q[1] - c[1]) +
                             (q[2] - c[2]) * (q[2] - c[2]));
            const auto scan = gv::RadiusCandidates(d2, squared);
            const auto fromGrid = gv::RadiusCandidates(grid, c[0], c[1], c[2]);
            SCOPED_TRACE(testing::Message() << "set " << set << " at " << c[0] << " " << c[1] << " " << c[2]);
            ASSERT_EQ(fromGrid.entries, scan.entries);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(fromGrid.radius), std::bit_cast<std::uint64_t>(scan.radius));
            ASSERT_EQ(fromGrid.fellBack, scan.fellBack);
        }
    }
}

}  // namespace
