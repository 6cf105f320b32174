#include "tools/dodadavid/fc_canvas.h"

#include "framework/picture.h"

namespace fc {

QImage DrawPatchCanvas(const std::array<QColor, 8>& patch, bool whiteLines) {
    const int W = kCanvasWidth, H = kCanvasHeight;
    framework::Picture picture(W, H);
    framework::Graphics& g = picture.Graphics();

    g.SetForeColor(QColor(0x00, 0x00, 0x00));
    g.DrawRect(0, 0, W, H);

    // Sample column first: the reference column, drawn last, owns the
    // shared pixel column x = 91.
    struct Patch {
        int row, x, y, height;
    };
    static constexpr Patch patches[] = {
        {4, 91, 1, 91}, {6, 91, 92, 45}, {7, 91, 137, 45}, {5, 91, 182, 91},
        {0, 1, 1, 91},  {2, 1, 92, 45},  {3, 1, 137, 45},  {1, 1, 182, 91},
    };
    for (const Patch& p : patches) {
        g.SetForeColor(patch[static_cast<size_t>(p.row)]);
        g.FillRect(p.x, p.y, 91, p.height);
    }

    g.SetForeColor(whiteLines ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00));
    for (int y : {91, 182}) {
        g.DrawLine(71, y, 111, y);          // the cross at (91, y)
        g.DrawLine(91, y - 20, 91, y + 20);
        g.DrawLine(1, y, 19, y);            // ticks at the left and right edges
        g.DrawLine(W - 20, y, W - 2, y);
    }
    g.DrawLine(91, 1, 91, 19);              // ticks at the top and bottom edges
    g.DrawLine(91, H - 20, 91, H - 2);
    return picture.Image();
}

}  // namespace fc
