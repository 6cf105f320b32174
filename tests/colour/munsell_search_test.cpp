#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "munsell_fixture.h"

namespace gv = GlobalVariables;

namespace {

class MunsellSearch : public ::testing::Test {
protected:
    void SetUp() override { gv::resetForTests(); }
    void TearDown() override { gv::resetForTests(); }

    static void Colour(double L, double a, double b)
    {
        gv::LabVector(0) = L;
        gv::LabVector(1) = a;
        gv::LabVector(2) = b;
    }
    static double Slot(int s, int c) { return gv::HVC_Raw(s, c); }
};

// A ring of 36 entries of one value level at chroma 40 in L*a*b*, ten per
// hue family step, plus a second ring at chroma 60.
std::vector<std::array<double, 7>> Rings()
{
    std::vector<std::array<double, 7>> rows;
    for (double radius : {40.0, 60.0}) {
        for (int k = 0; k < 40; ++k) {
            const double key = 2.5 * (k + 1);  // 2.5 .. 100
            const double angle = (key - 2.5) * 3.6 * M_PI / 180;
            const double family = std::floor((key - 1e-9) / 10);
            rows.push_back({50, radius * std::cos(angle), radius * std::sin(angle), key - 10 * family, family, 5,
                            radius / 5});
        }
    }
    return rows;
}

TEST_F(MunsellSearch, ColourOnAnEntryFindsItWithZeroDifferences) {
    munsell_test::LoadMunsellFixture();
    const int entry = 2500;
    Colour(gv::HVC_Data(0, entry), gv::HVC_Data(1, entry), gv::HVC_Data(2, entry));
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), entry);
    EXPECT_EQ(Slot(0, 1), 0);
    EXPECT_EQ(Slot(0, 2), 0);
    EXPECT_EQ(Slot(0, 3), 0);
    EXPECT_EQ(Slot(0, 7), gv::HVC_Data(6, entry));
    // The pair table holds the colour and the table's last entry.
    const int last = gv::HVC_Data.ubound(1);
    EXPECT_EQ(gv::DLxx(1, 0), gv::HVC_Data(0, last));
    EXPECT_EQ(gv::DLxx(0, 1), gv::HVC_Data(1, entry));
    // Chroma neighbours lie on both sides in C*ab, hue neighbours in hab.
    EXPECT_GT(Slot(1, 2), 0);
    EXPECT_LT(Slot(4, 2), 0);
    EXPECT_GT(Slot(3, 3), 0);
    EXPECT_LT(Slot(6, 3), 0);
}

TEST_F(MunsellSearch, TiesGoToTheEarlierEntry) {
    auto rows = Rings();
    rows.push_back(rows[5]);  // a copy of entry 5 at the end
    munsell_test::LoadTable(rows);
    Colour(rows[5][0], rows[5][1], rows[5][2]);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), 5);
}

TEST_F(MunsellSearch, EndsOnSparseTablesAndColoursThatAreNotNumbers) {
    // Fewer than 20 entries: the search could never settle its radius.
    munsell_test::LoadTable({{50, 10, 0, 5, 0, 5, 2}, {50, 20, 0, 5, 0, 5, 4}, {50, 0, 10, 5, 2, 5, 2},
                             {60, 0, 0, 0, -1, 6, 0}});
    Colour(50, 12, 1);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), 0);
    Munsell::Munsell_Convert();
    EXPECT_FALSE(gv::Munsell_vector(1).isEmpty());

    munsell_test::LoadMunsellFixture();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Colour(50, bad, 0);
        Munsell::Munsell_Convert();
        EXPECT_EQ(Slot(0, 0), Munsell::kNone);
        EXPECT_EQ(gv::Munsell_vector(2), "N.A.");
        EXPECT_EQ(gv::Munsell_vector(0), "N");
    }
    // A finite colour far outside the table ends too, at its nearest entries.
    Colour(50, 1e9, 0);
    Munsell::Munsell_Sort();
    EXPECT_NE(Slot(0, 0), Munsell::kNone);
}

TEST_F(MunsellSearch, EmptySlotKeepsItsOtherColumns) {
    munsell_test::LoadTable(Rings());
    gv::HVC_Raw(1, 5) = 123;
    // On the outer ring nothing has a larger chroma.
    const auto rows = Rings();
    Colour(rows[45][0], rows[45][1], rows[45][2]);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), 45);
    EXPECT_EQ(Slot(1, 0), Munsell::kNone);
    EXPECT_EQ(Slot(1, 5), 123);
    EXPECT_NE(Slot(4, 0), Munsell::kNone);
}

TEST_F(MunsellSearch, FarCaseWithoutHueNeighbours) {
    // Entries every 40 degrees at chroma 40 and 60 on one value level, and a
    // colour 20 degrees from the nearest of them: the far case, with no
    // entry within 18 degrees of the hue reference.
    std::vector<std::array<double, 7>> rows;
    for (double radius : {40.0, 60.0, 80.0})
        for (int k = 0; k < 9; ++k) {
            const double angle = 40.0 * k * M_PI / 180;
            rows.push_back({50, radius * std::cos(angle), radius * std::sin(angle), 5, double(k), 5, radius / 5});
        }
    munsell_test::LoadTable(rows);
    Colour(50, 40 * std::cos(20 * M_PI / 180), 40 * std::sin(20 * M_PI / 180));
    Munsell::Munsell_Sort();
    EXPECT_GE(std::abs(Slot(0, 3)), 13);
    EXPECT_EQ(Slot(7, 0), Slot(0, 0));  // the first of the two 20-degree entries
    EXPECT_EQ(Slot(3, 0), Munsell::kNone);
    EXPECT_EQ(Slot(6, 0), Munsell::kNone);
    Munsell::Munsell_Convert();
    EXPECT_EQ(gv::Munsell_vector(0), "N.A.");
}

TEST_F(MunsellSearch, ChromaSeedIsTakenOnTheRightSideWithinTheTolerance) {
    // Nearest entry 0; entry 1 has the largest chroma side distance (the
    // seed) and lies only 0.05 above in C*ab, with the same Munsell chroma;
    // entry 2 lies below in C*ab and in chroma.
    munsell_test::LoadTable({{50, 10, 0, 5, 0, 5, 2}, {60, 10.05, 0, 5, 0, 6, 2}, {50, 9, 0, 5, 0, 5, 1}});
    Colour(50, 10, 0);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), 0);
    EXPECT_EQ(Slot(1, 0), 1);  // the seed, although 0.05 is below the tolerance
    EXPECT_EQ(Slot(4, 0), 2);

    // A seed level with the nearest entry in C*ab is taken on neither side.
    munsell_test::LoadTable({{50, 10, 0, 5, 0, 5, 2}, {60, 10, 0, 5, 0, 6, 3}});
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(1, 0), Munsell::kNone);
    EXPECT_EQ(Slot(4, 0), Munsell::kNone);
}

// The grid search leaves exactly what the scan of every entry leaves: at
// entries of the table and beside them, at random colours inside and far outside the
// Munsell pages, and at colours that are not numbers or lie beyond any table.
TEST_F(MunsellSearch, GridSearchLeavesWhatTheScanLeaves) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    auto check = [](double L, double a, double b) {
        Colour(L, a, b);
        const auto scan = munsell_test::SearchOutcome(Munsell::Munsell_SortByScan);
        Colour(L, a, b);
        ASSERT_EQ(munsell_test::SearchOutcome(Munsell::Munsell_Sort), scan) << L << " " << a << " " << b;
    };
    std::vector<std::array<double, 3>> edges = {
        {nan, 0, 0},    {50, nan, 0},  {50, 0, nan},      {inf, 0, 0},      {50, -inf, 0},  {50, 1e9, 0},
        {-1e9, 0, 0},   {50, 0, 1e200}, {50, -1e300, 1e300}, {0, 0, 0},      {100, 0, 0},    {250, 400, -400},
        {-80, -300, 0}, {50, 0, 0},    {5, 345, 255},     {101, -210, -265}, {50, 1e-300, 0}};
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> L(-30, 130), ab(-320, 380);
    for (int k = 0; k < 300; ++k) edges.push_back({L(rng), ab(rng), ab(rng)});
    // Near the table's own entries, where counts change between radii.
    std::normal_distribution<double> near(0, 3);

    // The test table, whole and thinned, and a table of two rings.
    for (int step : {1, 4}) {
        munsell_test::LoadMunsellFixture();
        if (step > 1) {
            std::vector<std::array<double, 7>> rows;
            for (int i = 0; i < gv::HVC_Data.extent(1); i += step) {
                std::array<double, 7> r{};
                for (int c = 0; c < 7; ++c) r[c] = gv::HVC_Data(c, i);
                rows.push_back(r);
            }
            munsell_test::LoadTable(rows);
        }
        SCOPED_TRACE(step);
        // The whole table at every other entry and beside every sixth, the
        // thinned one at and beside every other.
        const int at = step == 1 ? 2 : 1, beside = step == 1 ? 6 : 2;
        for (int i = 0; i < gv::HVC_Data.extent(1); ++i) {
            if (i % at == 0)
                check(gv::HVC_Data(0, i), gv::HVC_Data(1, i), gv::HVC_Data(2, i));
            if (i % beside == 1)
                check(gv::HVC_Data(0, i) + near(rng), gv::HVC_Data(1, i) + near(rng),
                      gv::HVC_Data(2, i) + near(rng));
        }
        for (const auto& e : edges) check(e[0], e[1], e[2]);
    }
    munsell_test::LoadTable(Rings());
    for (const auto& e : edges) check(e[0], e[1], e[2]);
}

// A table replaced by another of the same size is searched as itself.
TEST_F(MunsellSearch, ReplacedTableIsSearchedAfresh) {
    auto rows = Rings();
    munsell_test::LoadTable(rows);
    Colour(rows[3][0], rows[3][1], rows[3][2]);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), 3);
    std::swap(rows[3], rows[60]);
    munsell_test::LoadTable(rows);
    Munsell::Munsell_Sort();
    EXPECT_EQ(Slot(0, 0), 60);
}

}  // namespace
