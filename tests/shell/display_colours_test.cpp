#include "shell/display_colours.h"

#include "colour/global_variables.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace GV = GlobalVariables;

TEST(DisplayColoursTest, PaintTruncatesAndHoldsEachChannel) {
    EXPECT_EQ(shell::DisplayColours::Paint({254.999, 0.9, 128}), QColor(254, 0, 128));
    EXPECT_EQ(shell::DisplayColours::Paint({-3.5, 300, std::numeric_limits<double>::quiet_NaN()}), QColor(0, 255, 0));
}

TEST(DisplayColoursTest, SwatchesMarkOutOfGamutColoursWhiteOnDarkAndBlackOnLight) {
    GV::resetForTests();
    GV::illuminant(2, 0) = 0.345666841;
    GV::illuminant(2, 1) = 0.35848671;
    GV::illuminant(2, 2) = 0.295846448;
    shell::DisplayColours d;
    d.ICCprofile_Display = colour::IccProfile::CreateSRGBProfile();
    d.ICCprofile_Name = QStringLiteral("sRGB built-in");
    d.BuildTransforms();
    ASSERT_TRUE(d.HasTransforms());
    EXPECT_EQ(d.HelpTag(), "Display profile: sRGB built-in\nRendering Intent: Relative Colorimetric\nBPC: OFF");

    // A D50 grey: in gamut, no mark.
    const auto grey = [] (double y) {
        GV::XYZvector(0) = 0.9642 * y;
        GV::XYZvector(1) = y;
        GV::XYZvector(2) = 0.8251 * y;
    };
    grey(50);
    shell::Swatch s = d.ColourOfXYZ();
    EXPECT_TRUE(s.mark.isEmpty());
    EXPECT_NEAR(s.rgb[0], s.rgb[1], 1.0);
    // A saturated green no sRGB monitor shows, darker and lighter than Y 18.4.
    const struct {
        double y;
        QColor mark;
    } cases[] = {{18.39, QColor(255, 255, 255)}, {18.4, QColor(0, 0, 0)}};
    for (const auto& c : cases) {
        GV::XYZvector(0) = 0.2 * c.y;
        GV::XYZvector(1) = c.y;
        GV::XYZvector(2) = 0.05 * c.y;
        s = d.ColourOfXYZ();
        EXPECT_EQ(s.mark, " ! ") << c.y;
        EXPECT_EQ(s.markColour, c.mark) << c.y;
    }

    // Without a profile there is nothing to build.
    d.ICCprofile_Display = colour::IccProfile();
    d.BuildTransforms();
    EXPECT_FALSE(d.HasTransforms());
    GV::resetForTests();
}

}  // namespace

namespace {

// Transforms asked for at their first use are built then, once, from the
// profile held at that moment; an eager build drops a waiting one.
TEST(DisplayColoursTest, TransformsWaitingForTheirFirstUseAreBuiltOnceThen) {
    shell::DisplayColours d;
    int builds = 0;
    const auto later = [&d, &builds] {
        d.BuildTransformsWhenUsed([&builds](shell::DisplayColours& c) {
            ++builds;
            c.BuildTransforms();
        });
    };
    later();
    d.ICCprofile_Display = colour::IccProfile::CreateSRGBProfile();
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(d.ICCdisplayTransform.isNull()) << "not built before a use";
    EXPECT_TRUE(d.HasTransforms()) << "built from the profile held at the first use";
    EXPECT_TRUE(d.HasTransforms());
    EXPECT_EQ(builds, 1);

    // The swatch colour is a use too.
    later();
    GV::resetForTests();
    GV::illuminant(2, 0) = 0.345666841;
    GV::illuminant(2, 1) = 0.35848671;
    GV::illuminant(2, 2) = 0.295846448;
    GV::XYZvector(0) = 0.9642 * 50;
    GV::XYZvector(1) = 50;
    GV::XYZvector(2) = 0.8251 * 50;
    EXPECT_TRUE(d.ColourOfXYZ().mark.isEmpty());
    EXPECT_EQ(builds, 2);

    // Built at once meanwhile: the waiting build is dropped.
    later();
    d.ICCprofile_Display = colour::IccProfile();
    d.BuildTransforms();
    EXPECT_FALSE(d.HasTransforms());
    EXPECT_EQ(builds, 2);
    GV::resetForTests();
}

}  // namespace
