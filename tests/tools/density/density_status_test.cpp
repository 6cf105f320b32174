// A change of the density status in the Density window: every shown density
// of the current family is computed again under the new status, a change to
// the row already applied does nothing, and the other family keeps the
// status it was computed under.

#include "density_fixture.h"

namespace density_test {
namespace {

// Dark below 450 nm (a yellow ink), light above: the blue-filter density
// differs from status to status, the others do not.
std::array<double, 36> Yellowish() {
    std::array<double, 36> s;
    for (int k = 0; k < 36; ++k)
        s[static_cast<size_t>(k)] = 380 + 10 * k <= 440 ? 0.05 : 0.8;
    return s;
}

// Worked by hand from the ISO 5-3 weights: -log10(sum w*R / 100) of the
// blue (yellow) channel for the spectrum above.
constexpr double kYellowStatusT = 0.235031;
constexpr double kYellowStatusA = 0.417057;
constexpr double kYellowStatusE = 0.407757;
constexpr double kCyanEveryStatus = 0.096910;
constexpr double kPaperEveryStatus = 0.045757;  // a flat 0.9

TEST_F(DensityTest, AStatusChangeRecomputesEveryShownDensity) {
    tools::Density& d = w();
    ASSERT_EQ(d.densitySelect().Text(), "Status T");
    paper(0.9);
    file(0, 0, Yellowish());
    recompute();
    EXPECT_NEAR(d.D.densAbs(0, 2), kYellowStatusT, 5e-6);
    EXPECT_EQ(d.D_listbox().Cell(2, 2), ".24");

    d.densitySelect().SetListIndex(0);  // "Status A"
    EXPECT_EQ(d.D_STDindex, 0);
    EXPECT_NEAR(d.D.densAbs(0, 2), kYellowStatusA, 5e-6);
    EXPECT_NEAR(d.D.densAbs(0, 0), kCyanEveryStatus, 5e-6);
    EXPECT_EQ(d.D_listbox().Cell(2, 2), ".42");
    EXPECT_EQ(d.D_listbox().Cell(0, 2), ".10");
    EXPECT_NEAR(d.D.paper(2), kPaperEveryStatus, 5e-6) << "the paper, under the new status too";

    d.densitySelect().SetListIndex(1);  // "Status E  (DIN)"
    EXPECT_EQ(d.D_STDindex, 1);
    EXPECT_NEAR(d.D.densAbs(0, 2), kYellowStatusE, 5e-6);
    EXPECT_EQ(d.D_listbox().Cell(2, 2), ".41");
}

TEST_F(DensityTest, AStatusChangeWithNothingStoredOnlyRemembersTheRow) {
    tools::Density& d = w();
    d.D.densAbs(0, 2) = 9.0;  // a marker no recomputation would leave
    d.densitySelect().SetListIndex(2);
    EXPECT_EQ(d.D_STDindex, 2);
    EXPECT_EQ(d.D.densAbs(0, 2), 9.0) << "nothing measured: nothing recomputed";
}

TEST_F(DensityTest, AStatusChangeLeavesTheOtherFamilyUnderItsOldStatus) {
    tools::Density& d = w();
    connect("i1Pro3(LA)");
    GV::PrefMeasCondDens = "M0";
    d.updateFlags(0, true);
    ASSERT_FALSE(d.DM3_mode);
    file(0, 0, Yellowish());
    recompute();
    ASSERT_NEAR(d.D.densAbs(0, 2), kYellowStatusT, 5e-6);
    // M3 is made current and measured, then the status changes there.
    d.MeasCondButton(3).SetValue(true);
    ASSERT_TRUE(d.DM3_mode);
    file(0, 0, Yellowish());
    recompute();
    d.densitySelect().SetListIndex(0);
    EXPECT_NEAR(d.DM3.densAbs(0, 2), kYellowStatusA, 5e-6);
    EXPECT_NEAR(d.D.densAbs(0, 2), kYellowStatusT, 5e-6) << "M0-M2 keep Status T until shown again";
    // Back to M0: the condition change recomputes that family under Status A.
    d.MeasCondButton(0).SetValue(true);
    EXPECT_NEAR(d.D.densAbs(0, 2), kYellowStatusA, 5e-6);
}

}  // namespace
}  // namespace density_test
