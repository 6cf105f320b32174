// The Munsell search's lightness neighbours and its hue reference slot.

#include "colour/global_variables.h"
#include "colour/munsell_engine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "munsell_fixture.h"

namespace gv = GlobalVariables;

namespace {

class MunsellNeighbours : public ::testing::Test {
protected:
    void SetUp() override { gv::resetForTests(); }
    void TearDown() override { gv::resetForTests(); }
    static double Slot(int s, int c) { return gv::HVC_Raw(s, c); }
    static void Colour(const std::array<double, 7>& e) {
        for (int j = 0; j < 3; ++j)
            gv::LabVector(j) = e[static_cast<size_t>(j)];
    }
};

// Rings of 40 hues at chroma 40 on the value levels 3 to 7 (L* 30 to 70).
std::vector<std::array<double, 7>> Levels(std::initializer_list<double> lightness) {
    std::vector<std::array<double, 7>> rows;
    for (double L : lightness)
        for (int k = 0; k < 40; ++k) {
            const double key = 2.5 * (k + 1);
            const double angle = (key - 2.5) * 3.6 * M_PI / 180;
            const double family = std::floor((key - 1e-9) / 10);
            rows.push_back({L, 40 * std::cos(angle), 40 * std::sin(angle), key - 10 * family, family, L / 10, 8});
        }
    return rows;
}

TEST_F(MunsellNeighbours, LighterAndDarkerNeighboursLieOnTheirSides) {
    const auto rows = Levels({30, 40, 50, 60, 70});
    munsell_test::LoadTable(rows);
    const int target = 80 + 3;  // L* 50
    Colour(rows[target]);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), target);
    ASSERT_NE(Slot(2, 0), Munsell::kNone);
    ASSERT_NE(Slot(5, 0), Munsell::kNone);
    EXPECT_GT(Slot(2, 1), 0.1) << "lighter";
    EXPECT_LT(Slot(5, 1), -0.1) << "darker";
    EXPECT_EQ(Slot(2, 6), 6) << "the value column comes along";
    // Near case: the hue reference slot holds the first candidate met.
    int first = -1;
    for (int i = 0; i < static_cast<int>(rows.size()) && first < 0; ++i) {
        double d2 = 0;
        for (int j = 0; j < 3; ++j)
            d2 += std::pow(rows[i][j] - rows[target][j], 2);
        if (std::sqrt(d2) < 23)
            first = i;
    }
    EXPECT_EQ(Slot(7, 0), first);
    EXPECT_LT(std::abs(Slot(0, 3)), 13);
}

TEST_F(MunsellNeighbours, OneLevelHasNoLighterOrDarkerNeighbour) {
    munsell_test::LoadTable(Levels({50}));
    gv::HVC_Raw(2, 3) = 77;
    Colour(Levels({50})[7]);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(2, 0), Munsell::kNone);
    EXPECT_EQ(Slot(5, 0), Munsell::kNone);
    EXPECT_EQ(Slot(2, 3), 77) << "an empty slot keeps its other fields";
}

TEST_F(MunsellNeighbours, ALightnessSeedWithinTheToleranceStandsOnItsSide) {
    // Entry 1 is the seed (largest chroma-and-hue distance) and lies 0.05
    // below the nearest in L*: it stays the darker neighbour; nothing is lighter.
    munsell_test::LoadTable({{50, 10, 0, 5, 0, 5, 2}, {49.95, 14, 3, 5, 0, 5, 3}, {50, 10.5, 0, 5, 0, 5, 2}});
    for (int j = 0; j < 3; ++j)
        gv::LabVector(j) = std::array<double, 3>{50, 10, 0}[static_cast<size_t>(j)];
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), 0);
    EXPECT_EQ(Slot(5, 0), 1);
    EXPECT_EQ(Slot(2, 0), Munsell::kNone);
}

}  // namespace
