// The Density window's patch view: its width and patches per test, the
// colour-managed patch colours with their out-of-gamut mark, and the
// display profile check.

#include "density_fixture.h"

#include <QImage>

namespace density_test {
namespace {

QImage view(tools::Density& d) {
    d.PatchCanvas().grab();  // the first paint fits the width to the test
    return d.PatchCanvas().grab().toImage();
}

TEST_F(DensityTest, ThePatchViewDrawsTheStoredPatchesOfTheShownSlot) {
    tools::Density& d = w();
    struct Row {
        int test, width;
    };
    for (const Row& r : {Row{0, 91}, Row{1, 181}, Row{2, 271}, Row{3, 181}, Row{4, 91}}) {
        selectTest(r.test);
        const QImage img = view(d);
        EXPECT_EQ(img.width(), r.width) << r.test;
        EXPECT_EQ(img.height(), 70);
        EXPECT_EQ(img.pixelColor(45, 35), QColor(0xE1, 0xE1, 0xE1)) << "nothing measured";
        EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 0)) << "the frame";
        EXPECT_EQ(img.pixelColor(r.width - 1, 69), QColor(0, 0, 0));
    }
    // The trap test with only its second patch measured in slot #1.
    selectTest(2);
    file(0, 1, Flat(0.5));
    d.D_RECOMP(true);
    const QColor c = d.patches.color(2, 0, 1);
    EXPECT_NE(c, QColor(0, 0, 0));
    QImage img = view(d);
    EXPECT_EQ(img.pixelColor(135, 35), c);
    EXPECT_EQ(img.pixelColor(45, 35), QColor(0xE1, 0xE1, 0xE1));
    EXPECT_EQ(img.pixelColor(225, 35), QColor(0xE1, 0xE1, 0xE1));
    // Dividers on the shared columns: a quarter of the height at each end.
    for (int x : {90, 180}) {
        EXPECT_EQ(img.pixelColor(x, 5), QColor(0, 0, 0)) << x;
        EXPECT_EQ(img.pixelColor(x, 60), QColor(0, 0, 0)) << x;
        EXPECT_NE(img.pixelColor(x, 35), QColor(0, 0, 0)) << x;
    }
    // Another slot, or the M3 family, shows its own status.
    d.D_measNum(1).SetValue(true);
    EXPECT_EQ(view(d).pixelColor(135, 35), QColor(0xE1, 0xE1, 0xE1));
    d.D_measNum(0).SetValue(true);
    d.DM3_mode = true;
    EXPECT_EQ(view(d).pixelColor(135, 35), QColor(0xE1, 0xE1, 0xE1));
}

TEST_F(DensityTest, AnOutOfGamutPatchCarriesItsMarkInAReadableColour) {
    EXPECT_EQ(density::ClipMarkColour(18.39), QColor(255, 255, 255));
    EXPECT_EQ(density::ClipMarkColour(18.4), QColor(0, 0, 0));
    tools::Density& d = w();
    // A narrow band at 520 nm: far outside the sRGB gamut, and dark.
    std::array<double, 36> green{};
    green[14] = 1.0;
    d.D_COMPcolor(0, 2, 0, green);
    EXPECT_EQ(d.patches.clip(0, 2, 0), " ! ");
    EXPECT_EQ(d.patches.clipColor(0, 2, 0), QColor(255, 255, 255));
    EXPECT_LT(GV::XYZvector(1), 18.4);
    // A mid grey is inside: no mark, the mark's colour is the patch's.
    d.D_COMPcolor(0, 2, 0, Flat(0.5));
    EXPECT_EQ(d.patches.clip(0, 2, 0), "");
    EXPECT_EQ(d.patches.clipColor(0, 2, 0), d.patches.color(0, 2, 0));
    const QColor grey = d.patches.color(0, 2, 0);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_NEAR(grey.red(), 188, 2);
    // Other entries are left alone.
    EXPECT_EQ(d.patches.color(0, 1, 0), QColor(0, 0, 0));
}

TEST_F(DensityTest, AnUnchangedProfileNameRebuildsNothing) {
    tools::Density& d = w();
    file(0, 0, Flat(0.5));
    d.patches.color(0, 0, 0) = QColor(1, 2, 3);
    EXPECT_FALSE(d.DisplayProfileChanged());
    EXPECT_EQ(d.patches.color(0, 0, 0), QColor(1, 2, 3));
    // A changed name rebuilds and recolours the family in view.
    d.displayColours.ICCprofile_Name = "another monitor";
    EXPECT_TRUE(d.DisplayProfileChanged());
    EXPECT_NE(d.patches.color(0, 0, 0), QColor(1, 2, 3));
    EXPECT_TRUE(d.PatchCanvas().HelpTag().startsWith("Display profile: "));
    EXPECT_FALSE(d.PatchCanvas().HelpTag().contains("another monitor"));
}

}  // namespace
}  // namespace density_test
