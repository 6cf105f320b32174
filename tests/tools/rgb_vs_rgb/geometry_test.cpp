// The diagram's screen and print mappings and the WCAG 2.0 contrast.

#include "tools/rgb_vs_rgb/window1_geometry.h"

#include <gtest/gtest.h>

using namespace tools;

TEST(DiagramGeometryTest, ScreenMappingCornersAndTheFirstPixel) {
    // One unit of x or y is 360 pixels and a grid step of 0.1 is 36. The origin lies at pixel (32,
    // 324) and y grows upwards while pixels count downwards, so (302, 18) is 270 / 360 = 0.75 and
    // 306 / 360 = 0.85.
    const DiagramGeometry g = ScreenDiagramGeometry();
    EXPECT_EQ(g.DW, 286);
    EXPECT_DOUBLE_EQ(g.pixpx, 360);
    EXPECT_DOUBLE_EQ(g.pixpy, 360);
    EXPECT_DOUBLE_EQ(g.xint, 36);
    const DiagramPoint origin = PixelToChromaticity(g, 32, 324);
    EXPECT_NEAR(origin.x, 0, 1e-12);
    EXPECT_NEAR(origin.y, 0, 1e-12);
    const DiagramPoint corner = PixelToChromaticity(g, 302, 18);
    EXPECT_NEAR(corner.x, 0.75, 1e-12);
    EXPECT_NEAR(corner.y, 0.85, 1e-12);
    const DiagramPoint first = PixelToChromaticity(g, 33, 323);
    EXPECT_NEAR(first.x, 1.0 / 360, 1e-12);
    EXPECT_NEAR(first.y, 1.0 / 360, 1e-12);
    const DiagramPoint back = ChromaticityToPixel(g, 0.75, 0.85);
    EXPECT_NEAR(back.x, 302, 1e-9);
    EXPECT_NEAR(back.y, 18, 1e-9);
    // On the axes is outside the plot area.
    EXPECT_FALSE(InPlotArea(g, 32, 200));
    EXPECT_FALSE(InPlotArea(g, 100, 324));
    EXPECT_TRUE(InPlotArea(g, 33, 323));
}

TEST(DiagramGeometryTest, PrintedPlotIsSquareInBothLayouts) {
    // The side is 0.9 of the 2400 width in mode 0 and 0.45 in mode 1. It includes the scale strip
    // sb: for 2160 that is 12 * 2160 / 286 = 90.63, leaving 2069.37 for the plot.
    struct Case {
        int mode;
        double dox, doy, side;
    } cases[] = {{0, 120, 120, 2160}, {1, 1200, 720, 1080}};
    for (const Case& c : cases) {
        const DiagramGeometry g = PrintDiagramGeometry(2400, c.mode, 286);
        EXPECT_DOUBLE_EQ(g.Dox, c.dox);
        EXPECT_DOUBLE_EQ(g.Doy, c.doy);
        EXPECT_NEAR(g.sb + g.xpix, c.side, 1e-3);
        EXPECT_NEAR(g.sb, 12 * c.side / 286, 1e-3) << "12, not the screen's 16";
        EXPECT_EQ(g.xpix, g.ypix);
        EXPECT_NEAR(g.xint, g.xpix / 10, 1e-3);
        EXPECT_NEAR(g.GrScale, g.xint / 36, 1e-6);
        // In print the plot spans a whole unit both ways, so (1, 1) is its top right corner.
        const DiagramPoint one = ChromaticityToPixel(g, 1, 1);
        EXPECT_NEAR(one.x, g.Dox + g.sb + g.xpix, 1e-3);
        EXPECT_NEAR(one.y, g.Doy, 1e-3);
    }
}

TEST(WcagTest, RatiosOfWhiteBlackAndEqualSides) {
    // White against black is (1 + 0.05) / (0 + 0.05) = 21, and a colour against itself gives 1.
    auto r = ContrastRatios(100, 0);
    EXPECT_NEAR(r[0], 1, 1e-12);
    EXPECT_NEAR(r[1], 21, 1e-12);
    EXPECT_NEAR(r[3], 21, 1e-12);
    EXPECT_NEAR(r[4], 1, 1e-12);
    EXPECT_NEAR(r[2], 21, 1e-12);
    EXPECT_EQ(r[5], r[2]);
    r = ContrastRatios(18, 18);
    EXPECT_DOUBLE_EQ(r[2], 1);
    const WcagLevels v = WcagPasses(r);
    for (int text = 0; text < 2; ++text) {
        EXPECT_FALSE(v.AA[text][2]);
        EXPECT_FALSE(v.AAA[text][5]);
    }
}

TEST(WcagTest, LevelsAreInclusive) {
    // The first index of the result is the text size, 0 normal and 1 large. Only the first ratio
    // is examined; the zeros fill the other places. The values just below a limit, 2.99 and 6.99,
    // must fail it.
    struct Case {
        double ratio;
        bool aaNormal, aaLarge, aaaNormal, aaaLarge;
    } cases[] = {
        {4.5, true, true, false, true},  {3, false, true, false, false},  {7, true, true, true, true},
        {2.99, false, false, false, false}, {6.99, true, true, false, true},
    };
    for (const Case& c : cases) {
        const WcagLevels v = WcagPasses({c.ratio, 0, 0, 0, 0, 0});
        EXPECT_EQ(v.AA[0][0], c.aaNormal) << c.ratio;
        EXPECT_EQ(v.AA[1][0], c.aaLarge) << c.ratio;
        EXPECT_EQ(v.AAA[0][0], c.aaaNormal) << c.ratio;
        EXPECT_EQ(v.AAA[1][0], c.aaaLarge) << c.ratio;
    }
}
