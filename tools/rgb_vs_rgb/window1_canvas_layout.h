#pragma once
// The layouts of the RGB vs RGB window's colour canvases as numbers: the side
// patch canvas's five patch layouts, the contrast canvas's bands, patches and
// badges, and the text-sample strips. Plain functions, no widgets; the
// drawing routines (window1_patches.cpp) and their tests share them.

#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <array>

namespace tools {

// The side patch canvas's layouts, 0 to kLastPatchLayout: a click steps to
// the next, the last to the first; the preferences file keeps no other
// (C1mode).
inline constexpr int kLastPatchLayout = 4;

// The rows of each side's L*a*b* / L*u*v* menu, 0 to kLastLabMenuRow, as the
// preferences file keeps the choice (PrefRGBvsRGB_LabMenuSp1, ...Sp2).
inline constexpr int kLastLabMenuRow = 1;

// The side patch canvas, W x H, in patch layout `mode` (0 to 4).
struct PatchLayout {
    bool known = false;          // a layout 0 to 4
    unsigned background = 0;     // 0xRRGGBB
    QRectF left, right;          // the two patches
    QPoint markLeft, markRight;  // where each side's out-of-gamut mark stands
    bool clipIndicator = false;  // w3 shown beside the canvas
    int groupLeft = 325;         // left edge of the mouse-input and difference groups
};
PatchLayout PatchLayoutFor(int mode, int W, int H);

// The contrast canvas, W x H: three bands; in each the left side's patch on
// the left half and the right side's on the right, each with its badge.
struct ContrastLayout {
    int band = 0;         // b: band height
    int patchHeight = 0;  // p
    int patchWidth = 0;   // q
    int half = 0;         // round(W / 2): where band 2 splits
    int leftPatchX = 0, rightPatchX = 0;
    int leftBadgeX = 0, rightBadgeX = 0;
    bool badges = false;  // W / 2 > 100
    double patchTop(int row) const { return row * band + patchHeight / 2.0; }
    double badgeTop(int row) const { return (row + 1) * band - 1.3 * 34; }
    double firstBaseline(int row) const { return (row + 1) * band - 0.9 * 34; }
    double secondBaseline(int row) const { return (row + 1) * band - 0.45 * 34; }
    // The text columns of a badge centred on c (W / 4 left, 3 W / 4 right).
    static int ratioX(double c);
    static int aaX(double c);
    static int aaaX(double c);
};
ContrastLayout ContrastLayoutFor(int W, int H);
// The contrast canvas's height for the window's minimum height: the smallest
// multiple of 3 above minHeight - 20.
int ContrastCanvasHeight(int minHeight);

// The six text-sample strips, in three pairs below the window's minimum
// height: each strip `height` high, 4 pixels between the two strips of a
// pair and 8 between the pairs, sharing the band from minHeight + 5 down to
// 10 pixels above the window's bottom edge.
struct LoremStrips {
    int left = 800, width = 0, height = 0;
    std::array<int, 6> tops{};
};
LoremStrips LoremStripsFor(int windowWidth, int windowHeight, int minHeight);

// The pair each strip's WCAG marks read: strip 0 the left side on white, 1
// the right side on white, 2 and 3 the same on black, 4 the left side on the
// right side's colour and 5 the right side on the left side's colour.
constexpr std::array<int, 6> kLoremRatioOfStrip{0, 3, 1, 4, 2, 5};

}  // namespace tools
