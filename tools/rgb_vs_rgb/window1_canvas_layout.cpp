/*
 * Turns canvas and window sizes into pixel positions for colour patches, marks, badges and text
 * strips. Each function works from its arguments alone and returns a filled struct or a number, so
 * calls can come in any order. A patch mode outside 0 to 4 returns the struct's defaults, with
 * known still false.
 */
#include "tools/rgb_vs_rgb/window1_canvas_layout.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundNearest(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

PatchLayout PatchLayoutFor(int mode, int W, int H) {
    PatchLayout p;
    const double halfW = W / 2.0;
    switch (mode) {
    case 0:
    case 2:
    case 3:
        p.known = true;
        p.background = mode == 0 ? 0xC0C0C0u : (mode == 2 ? 0x000000u : 0xFFFFFFu);
        p.left = QRectF(25, 25, halfW - 47, H - 50);
        p.right = QRectF(halfW + 22, 25, halfW - 47, H - 50);
        p.markLeft = QPoint(25, H - 4);
        p.markRight = QPoint(static_cast<int>(halfW + 22), H - 4);
        break;
    case 1: {
        p.known = true;
        p.background = 0xC0C0C0u;
        // With W = 500 and H = 300, a = 101, b = 157 and top = 71.5. The patches start at 50.5 and
        // 348.5, leaving 50.5 at both outer edges, and the marks stand at y = 248.
        const double a = std::trunc((halfW - 47) / 2);
        const double b = std::ceil((H - 50) / 1.6);
        const double top = (H - b) / 2;
        p.left = QRectF(a / 2, top, a, b);
        p.right = QRectF(W - 1.5 * a, top, a, b);
        const int y = static_cast<int>(H - top + 20);
        p.markLeft = QPoint(static_cast<int>(a / 2), y);
        p.markRight = QPoint(static_cast<int>(W - 1.5 * a), y);
        break;
    }
    case 4:
        p.known = true;
        p.background = 0xC0C0C0u;
        p.left = QRectF(25, 25, halfW - 25, H - 50);
        p.right = QRectF(halfW, 25, halfW - 25, H - 50);
        p.markLeft = QPoint(25, H - 4);
        p.markRight = QPoint(static_cast<int>(halfW), H - 4);
        p.clipIndicator = true;
        p.groupLeft = 401;
        break;
    default: break;  // no patches; marks at the top-left corner
    }
    return p;
}

ContrastLayout ContrastLayoutFor(int W, int H) {
    ContrastLayout c;
    c.band = H / 3;
    c.patchHeight = static_cast<int>(std::floor(H / 6.0 - 12));
    c.patchWidth = roundNearest(W / 4.0);
    c.half = roundNearest(W / 2.0);
    c.leftPatchX = roundNearest(W / 8.0);
    c.rightPatchX = roundNearest(5.0 * W / 8.0);
    c.leftBadgeX = roundNearest(W / 4.0 - 50);
    c.rightBadgeX = roundNearest(3.0 * W / 4.0 - 50);
    c.badges = W / 2.0 > 100;
    return c;
}

int ContrastLayout::ratioX(double c) { return roundNearest(c - 45); }
int ContrastLayout::aaX(double c) { return roundNearest(c + 1); }
int ContrastLayout::aaaX(double c) { return roundNearest(c + 22); }

int ContrastCanvasHeight(int minHeight) {
    const int h = minHeight - 20;
    // A multiple of 3 still moves up a whole step: minHeight 620 gives h = 600 and returns 603, as
    // does 621.
    return h + 3 - (h % 3);
}

LoremStrips LoremStripsFor(int windowWidth, int windowHeight, int minHeight) {
    LoremStrips s;
    s.width = std::max(1, windowWidth - 810);
    const int top = minHeight + 5;
    const int band = windowHeight - top - 10;
    // The gaps take 3 * 4 + 2 * 8 = 28 pixels. A window 800 high with minHeight 600 has band =
    // 185, so strips are 26 high, with tops 605, 635, 669, 699, 733 and 763.
    s.height = std::max(1, (band - 3 * 4 - 2 * 8) / 6);
    for (int pair = 0; pair < 3; ++pair) {
        const int first = top + pair * (2 * s.height + 4 + 8);
        s.tops[static_cast<size_t>(2 * pair)] = first;
        s.tops[static_cast<size_t>(2 * pair + 1)] = first + s.height + 4;
    }
    return s;
}

}  // namespace tools
