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

}  // namespace
}  // namespace rgbtest
