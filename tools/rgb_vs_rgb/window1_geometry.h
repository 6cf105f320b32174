#pragma once
// The RGB vs RGB window's number mappings that its drawing code shares with
// its tests: the chromaticity diagram's pixel geometry on screen and on a
// printer page, and the WCAG 2.0 contrast ratios and levels of the two side
// colours. Plain functions, no widgets.

#include <array>

namespace tools {

// The diagram's pixel geometry. On screen the values are set once, when the
// diagram canvas w2 opens; on paper at every print.
struct DiagramGeometry {
    double Dox = 0, Doy = 0, sb = 0, DW = 0;
    double xpix = 0, ypix = 0;
    double xmin = 0, ymin = 0, xrange = 0, yrange = 0;
    double pixpx = 0, pixpy = 0, xint = 0, yint = 0;
    double GrScale = 1;  // paper only: the printed 0.1 step over the screen's
};

// The screen geometry of w2: plot area from pixel (32, 324) for (0, 0) to
// (302, 18) for (0.75, 0.85), 360 pixels per unit.
DiagramGeometry ScreenDiagramGeometry();

// The geometry on a printer page `pageWidth` pixels wide: the diagram alone
// on the page (printMode 0) or beside the report text (any other printMode).
// `screenDW` is the screen's DW, by which the printed y-axis offset scales.
DiagramGeometry PrintDiagramGeometry(double pageWidth, int printMode, double screenDW);

struct DiagramPoint {
    double x = 0, y = 0;
};

// Chromaticity (x, y) to the pixel of the diagram, and a pixel back.
DiagramPoint ChromaticityToPixel(const DiagramGeometry& g, double x, double y);
DiagramPoint PixelToChromaticity(const DiagramGeometry& g, double px, double py);
// True inside the plot area: right of the y axis and above the x axis.
bool InPlotArea(const DiagramGeometry& g, double px, double py);

// Contrast ratios of the six pairs from the sides' Y (0..100): left/white,
// left/black, left/right, right/white, right/black, right/left.
std::array<double, 6> ContrastRatios(double yLeft, double yRight);

// Whether each pair passes a level; the first index is 0 for normal text and
// 1 for large text. The tests are inclusive.
struct WcagLevels {
    std::array<std::array<bool, 6>, 2> AA{};
    std::array<std::array<bool, 6>, 2> AAA{};
};
WcagLevels WcagPasses(const std::array<double, 6>& ratios);

}  // namespace tools
