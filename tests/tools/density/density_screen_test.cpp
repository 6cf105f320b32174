// The Density window's results display on its controls: seeded measurements
// of both families reach the list and the fields, the average styling, and
// the channel lights.

#include "density_fixture.h"

#include "colour/text_format.h"

#include <cmath>

namespace density_test {
namespace {

QStringList listCells(tools::Density& d) {
    QStringList cells;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            cells << d.D_listbox().Cell(r, c);
    return cells;
}

TEST_F(DensityTest, MeasurementsOfEitherFamilyReachTheList) {
    tools::Density& d = w();
    connect("i1Pro3(LA)");
    GV::PrefMeasCondDens = "M2";
    d.updateFlags(0, true);
    selectTest(0);
    d.D_WBASEsel(1).SetValue(true);
    paper(0.8);
    measure(0, {0.1});
    // A flat 0.1 is -log10(0.1) = 1 under every status; over the 0.8 paper -log10(0.1 / 0.8) = 0.903.
    EXPECT_EQ(d.D_listbox().Cell(0, 2), "1.00");
    EXPECT_EQ(d.D_listbox().Cell(3, 3), ".90");
    EXPECT_EQ(d.D_listbox().Cell(0, 0), "C");
    EXPECT_EQ(d.D_listbox().Heading(0), "#1");
    // M3: the handlers show the M3 family, whose slot #1 is empty.
    d.MeasCondButton(3).SetValue(true);
    ASSERT_TRUE(d.DM3_mode);
    d.D_showRef().SetValue(true);
    EXPECT_EQ(d.D_listbox().Cell(0, 2), "... (.00)");
    d.D_showRef().SetValue(false);
    paper(0.8);
    measure(0, {0.05});
    EXPECT_EQ(d.D_listbox().Cell(0, 2), "1.30") << "-log10(0.05)";
    EXPECT_NE(d.DM3.densAbs(0, 0), d.D.densAbs(0, 0));
}

TEST_F(DensityTest, TheTrapFillsItsTwoFields) {
    tools::Density& d = w();
    selectTest(2);
    paper(0.8);
    measure(1, {0.05, 0.1, 0.3});
    d.D_measNum(1).SetValue(true);
    EXPECT_EQ(d.densityData(0).Text(), density::PercentNumber(d.D.TRAPout(1)) + "%");
    EXPECT_EQ(d.densityData(1).Text(), d.D.TRAPoutStr(1));
    d.D_measNum(2).SetValue(true);
    EXPECT_EQ(d.densityData(0).Text(), "...");
    EXPECT_EQ(d.D_listbox().Cell(1, 4), "...");
}

// Inks as light as the paper leave the trap no number: "n.a.", not "NaN%".
TEST_F(DensityTest, ATrapThatCannotBeComputedShowsNA) {
    tools::Density& d = w();
    selectTest(2);
    paper(0.8);
    measure(1, {0.8, 0.8, 0.8});
    d.D_measNum(1).SetValue(true);
    ASSERT_FALSE(std::isfinite(d.D.TRAPout(1)));
    EXPECT_EQ(d.densityData(0).Text(), "n.a.");
}

TEST_F(DensityTest, TheAverageMakesTheResultsItalic) {
    tools::Density& d = w();
    selectTest(4);
    measure(0, {0.1});
    measure(1, {0.2});
    d.D_showAvg().SetEnabled(true);
    d.D_showAvg().SetValue(true);
    EXPECT_EQ(d.D_listbox().Heading(0), "Avg.");
    EXPECT_TRUE(d.D_listbox().Italic());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(d.D_measText(i).Italic()) << i;
        EXPECT_TRUE(d.densityData(i).Italic()) << i;
    }
    d.D_showAvg().SetValue(false);
    EXPECT_EQ(d.D_listbox().Heading(0), "#1");
    EXPECT_FALSE(d.D_listbox().Italic());
    EXPECT_FALSE(d.densityData(3).Italic());
}

TEST_F(DensityTest, OneChannelLightIsLitAndTheOldOneGoesOut) {
    tools::Density& d = w();
    selectTest(3);
    d.densityFilterMode(1).SetValue(true);
    d.D_CMYKsel(1).SetValue(true);
    EXPECT_TRUE(d.densityStatus(1).Visible());
    EXPECT_EQ(d.densityStatus(1).FillColor(), kRed);
    EXPECT_EQ(d.lastDensityStatus, 1);
    // The solid of the slot names the light's colour before the slot is complete.
    file(0, 0, Flat(0.1));
    d.D_CMYKsel(3).SetValue(true);
    EXPECT_FALSE(d.densityStatus(1).Visible());
    EXPECT_TRUE(d.densityStatus(3).Visible());
    EXPECT_EQ(d.densityStatus(3).FillColor(), kGreen);
    // Two calls give the same screen.
    const QStringList before = listCells(d);
    d.D_Display();
    d.D_Display();
    EXPECT_EQ(listCells(d), before);
    EXPECT_TRUE(d.densityStatus(3).Visible());
    // No test: no cell changes and light 0 is lit, red without a valid slot.
    d.D_test = 9;
    d.D_Display();
    EXPECT_EQ(listCells(d), before);
    EXPECT_FALSE(d.densityStatus(3).Visible());
    EXPECT_TRUE(d.densityStatus(0).Visible());
    EXPECT_EQ(d.densityStatus(0).FillColor(), kRed);
    EXPECT_EQ(d.lastDensityStatus, 0);
}

}  // namespace
}  // namespace density_test
