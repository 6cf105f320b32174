/*
 * Maps chromaticities to diagram pixels and back, and the two sides' Y to contrast ratios and pass
 * flags. A DiagramGeometry must first be filled by one of the two builders, since a default one
 * has zero scales to divide by. No state is kept between calls.
 */
#include "tools/rgb_vs_rgb/window1_geometry.h"

#include <algorithm>

namespace tools {

DiagramGeometry ScreenDiagramGeometry() {
    DiagramGeometry g;
    g.Dox = 16;
    g.Doy = 18;
    g.sb = 16;
    g.xpix = 270;
    g.ypix = 306;
    g.DW = g.sb + g.xpix;
    g.xmin = 0;
    g.ymin = 0;
    g.xrange = 0.75;
    g.yrange = 0.85;
    g.pixpx = g.xpix / g.xrange;
    g.pixpy = g.ypix / g.yrange;
    g.xint = g.pixpx / 10;
    g.yint = g.pixpy / 10;
    return g;
}

DiagramGeometry PrintDiagramGeometry(double pageWidth, int printMode, double screenDW) {
    // Every value is kept as a Single, as the printed drawing uses them.
    auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    const bool alone = printMode == 0;
    const double side = single((alone ? 0.9 : 0.45) * pageWidth);
    DiagramGeometry g;
    g.Dox = single((alone ? 0.05 : 0.5) * pageWidth);
    g.Doy = single((alone ? 0.05 : 0.3) * pageWidth);
    // Twelve screen pixels scaled to the page: with screenDW 286 and a 1000 pixel page printed
    // alone, 12 * 900 / 286 gives about 37.8. screenDW must not be zero.
    g.sb = single(12 * side / screenDW);
    g.xpix = single(side - g.sb);
    g.ypix = single(side - g.sb);
    g.DW = screenDW;
    g.xmin = 0;
    g.ymin = 0;
    g.xrange = 1;
    g.yrange = 1;
    g.pixpx = single(g.xpix / g.xrange);
    g.pixpy = single(g.ypix / g.yrange);
    g.xint = single(g.xpix / 10);
    g.yint = single(g.ypix / 10);
    // 36 is the screen's xint, 270 / 0.75 / 10.
    g.GrScale = single(g.xint / 36);
    return g;
}

DiagramPoint ChromaticityToPixel(const DiagramGeometry& g, double x, double y) {
    // Pixel y grows downwards, so y is subtracted from the bottom edge, Doy + ypix.
    return {g.Dox + g.sb + (x - g.xmin) * g.pixpx, g.Doy + g.ypix - (y - g.ymin) * g.pixpy};
}

DiagramPoint PixelToChromaticity(const DiagramGeometry& g, double px, double py) {
    return {(px - g.Dox - g.sb) / g.pixpx + g.xmin, g.ymin - (py - g.Doy - g.ypix) / g.pixpy};
}

// Both tests are strict: a pixel on either axis is outside.
bool InPlotArea(const DiagramGeometry& g, double px, double py) { return g.Dox + g.sb < px && py < g.Doy + g.ypix; }

std::array<double, 6> ContrastRatios(double yLeft, double yRight) {
    const double l = yLeft / 100.0, r = yRight / 100.0;
    // Larger over smaller keeps this at least 1 whichever side is lighter; Y of 100 and 0 give
    // 1.05 / 0.05 = 21.
    const double between = (std::max(l, r) + 0.05) / (std::min(l, r) + 0.05);
    return {1.05 / (l + 0.05), (l + 0.05) / 0.05, between, 1.05 / (r + 0.05), (r + 0.05) / 0.05, between};
}

WcagLevels WcagPasses(const std::array<double, 6>& ratios) {
    WcagLevels v;
    for (size_t k = 0; k < 6; ++k) {
        v.AA[0][k] = ratios[k] >= 4.5;
        v.AA[1][k] = ratios[k] >= 3;
        v.AAA[0][k] = ratios[k] >= 7;
        v.AAA[1][k] = ratios[k] >= 4.5;
    }
    return v;
}

}  // namespace tools
