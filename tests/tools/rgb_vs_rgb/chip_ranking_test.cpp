// The chip-ranking difference of the L*C*h pad takes its parts from the
// same component kernel as the difference table.

#include "colour/colour_difference.h"
#include "window1_fixture.h"

namespace rgbtest {
namespace {

class Ranking : public tools::Window1 {
public:
    using Window1::DeltaCalcSort;
};

using ChipRankingTest = Window1Test;

TEST_F(ChipRankingTest, EachFormulaGivesTheKernelsTotalAndParts) {
    Ranking& w = framework::Instance<Ranking>();
    const GV::LabColour ref{50, 2.6772, -79.7751}, sample{50, 0, -82.7485};  // the first published CIEDE2000 pair
    for (int k = 0; k < 3; ++k) {
        GV::DLxx(0, k) = k == 0 ? ref.L : k == 1 ? ref.a : ref.b;
        GV::DLxx(1, k) = k == 0 ? sample.L : k == 1 ? sample.a : sample.b;
    }
    const struct {
        int menu;
        GV::DifferenceFormula formula;
        int kL;
    } cases[] = {{4, GV::DifferenceFormula::CIE94, 1}, {5, GV::DifferenceFormula::CIE94, 2},
                 {8, GV::DifferenceFormula::CMC, 2},   {11, GV::DifferenceFormula::CMC, 1},
                 {12, GV::DifferenceFormula::CIEDE2000, 1}};
    for (const auto& c : cases) {
        w.DeltaElistBox2().SetMenuValue(c.menu);
        double dE = 0, dL = 0, dC = 0, dH = 0, dh = 0;
        w.DeltaCalcSort(dE, dL, dC, dH, dh);
        const GV::DifferenceParts p =
            GV::DifferenceComponents(c.formula, ref, sample, c.kL, 1, GV::CurrentWeighting());
        EXPECT_EQ(dE, p.total) << c.menu;
        EXPECT_EQ(dC, p.dC) << c.menu;
        EXPECT_EQ(dH, p.dH) << c.menu;
        EXPECT_EQ(dh, p.dh) << c.menu;
    }
    w.DeltaElistBox2().SetMenuValue(12);
    double dE = 0, dL = 0, dC = 0, dH = 0, dh = 0;
    w.DeltaCalcSort(dE, dL, dC, dH, dh);
    EXPECT_NEAR(dE, 2.0425, 5e-5);  // the published value of the pair
}

// The lightness factor of each formula row, on pairs of unequal lightness,
// against values worked by hand (to six decimals) with the reference's L,
// C and h as the weighting colour (the window converting left to right):
//   CMC l:c   dE = sqrt((dL / (l SL))^2 + (dC / (c SC))^2 + (dH / SH)^2), c = 1,
//             SL = 0.511 below L 16, else 0.040975 L / (1 + 0.01765 L);
//             SC = 0.0638 C / (1 + 0.0131 C) + 0.638; SH = SC (F T + 1 - F),
//             F = sqrt(C^4 / (C^4 + 1900)), T = 0.56 + |0.2 cos(h + 168)| for
//             h from 164 to 345 degrees, else 0.36 + |0.4 cos(h + 35)|;
//   CIE94     dE = sqrt((dL / kL)^2 + (dC / (1 + 0.045 C))^2 + (dH / (1 + 0.015 C))^2),
//             kL 1, and 2 for the textile rows;
// dH^2 = dE*ab^2 - dL^2 - dC^2. The rows under D50 take the same formulas.
// The last two pairs rank two chips of one reference in opposite orders:
// a chip 3 lighter is farther than one of 3.5 more chroma by CMC 1:1 and
// nearer by CMC 2:1.
TEST_F(ChipRankingTest, TheLightnessFactorOfEachFormulaRow) {
    Ranking& w = framework::Instance<Ranking>();
    GV::GUImode = 1;  // the reference weights
    struct Pair {
        const char* what;
        GV::LabColour ref, sample;
        double cie94, textile, cmc21, cmc11;
    };
    const Pair pairs[] = {
        // SL 0.960727, SC = SH 0.638 (no chroma).
        {"greys 40 and 45", {40, 0, 0}, {45, 0, 0}, 5.0, 2.5, 2.602196, 5.204393},
        // SL 1.088313, SC 1.741398, h 26.565, F 0.996222, T 0.550464, SH 0.961536,
        // dC 0.442829, dH 4.450158.
        {"50/20/10 and 52/18/14", {50, 20, 10}, {52, 18, 14}, 3.892787, 3.486229, 4.725356, 4.986167},
        // L below 16: SL 0.511; SC 1.173685, h 302.005, F 0.898074, T 0.628422,
        // SH 0.782021, dC -0.214437, dH 1.397862.
        {"12/5/-8 and 14.5/6/-7", {12, 5, -8}, {14.5, 6, -7}, 2.787873, 1.756342, 3.035185, 5.211890},
        // Darker: SL 1.194026, SC 2.200385, h 213.690, F 0.999438, T 0.745839,
        // SH 1.641448, dC 0.741226, dH 5.783648.
        {"60/-30/-20 and 52/-27/-25", {60, -30, -20}, {52, -27, -25}, 8.841340, 5.492658, 4.873513, 7.577521},
        // SL 1.088313, SC 2.012013.
        {"a chip 3 lighter", {50, 30, 0}, {53, 30, 0}, 3.0, 1.5, 1.378279, 2.756559},
        {"a chip of 3.5 more chroma", {50, 30, 0}, {50, 33.5, 0}, 1.489362, 1.489362, 1.739551, 1.739551},
    };
    const struct {
        int menu;
        const char* name;
        double Pair::*expected;
    } rows[] = {
        {4, "CIE94", &Pair::cie94},          {5, "CIE94-textile", &Pair::textile},
        {6, "CIE94 D50", &Pair::cie94},      {7, "CIE94-tex D50", &Pair::textile},
        {8, "CMC(2:1)", &Pair::cmc21},       {9, "CMC(1:1)", &Pair::cmc11},
        {10, "CMC(2:1) D50", &Pair::cmc21},  {11, "CMC(1:1) D50", &Pair::cmc11},
    };
    for (const auto& row : rows) {
        w.DeltaElistBox2().SetMenuValue(row.menu);
        for (const auto& p : pairs) {
            SCOPED_TRACE(std::string(row.name) + ", " + p.what);
            for (int k = 0; k < 3; ++k) {
                GV::DLxx(0, k) = k == 0 ? p.ref.L : k == 1 ? p.ref.a : p.ref.b;
                GV::DLxx(1, k) = k == 0 ? p.sample.L : k == 1 ? p.sample.a : p.sample.b;
            }
            double dE = 0, dL = 0, dC = 0, dH = 0, dh = 0;
            w.DeltaCalcSort(dE, dL, dC, dH, dh);
            EXPECT_NEAR(dE, p.*row.expected, 5e-6);
        }
    }
    // The ranking the pad makes of the two chips.
    const auto total = [&](int menu, const GV::LabColour& sample) {
        w.DeltaElistBox2().SetMenuValue(menu);
        for (int k = 0; k < 3; ++k) {
            GV::DLxx(0, k) = k == 0 ? 50.0 : k == 1 ? 30.0 : 0.0;
            GV::DLxx(1, k) = k == 0 ? sample.L : k == 1 ? sample.a : sample.b;
        }
        double dE = 0, dL = 0, dC = 0, dH = 0, dh = 0;
        w.DeltaCalcSort(dE, dL, dC, dH, dh);
        return dE;
    };
    const GV::LabColour lighter{53, 30, 0}, stronger{50, 33.5, 0};
    EXPECT_LT(total(8, lighter), total(8, stronger)) << "CMC(2:1)";
    EXPECT_GT(total(9, lighter), total(9, stronger)) << "CMC(1:1)";
}

}  // namespace
}  // namespace rgbtest
