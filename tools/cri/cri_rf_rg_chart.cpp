// The TM-30 Rf-Rg chart of the colour-rendering window: the source as one
// point of fidelity Rf (50 to 100) against gamut Rg (60 to 140) over a grid
// and grey wedges, or "Out-Of-Range!" outside the axes.

#include "colour/text_format.h"
#include "framework/picture.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <cmath>

namespace tools {

using namespace framework;

namespace {

// Rounds a coordinate to a whole pixel and limits it to plus or minus 100000, so an extreme result
// cannot hand the painter a huge position.
int rnd(double v) { return std::clamp(text::RoundToInt32(v), -100000, 100000); }

void triangle(Graphics& g, QPoint a, QPoint b, QPoint c) { g.FillPolygon(QPolygon({a, b, c})); }

QImage buildRfRg(int W, int H, const tessara::Array1<double>& Ri) {
    Picture pict(W, H);
    try {
        Graphics& g = pict.Graphics();
        // The plot runs from x = 24 to W - 10 and from y = 8 to H - 18, so gx is pixels per unit
        // of Rf (50 units) and gy pixels per unit of Rg (80 units). With W = 234 and H = 186 they
        // are 4 and 2.
        const double gx = (W - 34) / 50.0, gy = (H - 26) / 80.0;
        // The row of Rg = 100, half way up the 60 to 140 axis, where all the wedges meet at the
        // right edge.
        const int yC = (H - 18) - rnd(80 * gy / 2);
        const int R = W - 10, B = H - 18;
        g.SetForeColor(QColor(216, 216, 216));
        // The light wedges go under the grid, so that its lines stay visible across them.
        triangle(g, {24, 8}, {R, 8}, {R, yC});
        triangle(g, {24, B}, {R, B}, {R, yC});
        g.SetForeColor(QColor(192, 192, 192));
        for (int j = 1; j <= 7; ++j) {
            const int y = B - rnd(j * gy * 80 / 8);
            g.DrawLine(24, y, R, y);
        }
        for (int k = 1; k <= 4; ++k) {
            const int x = 24 + rnd(k * gx * 50 / 5);
            g.DrawLine(x, 8, x, B);
        }
        // The darker wedges start at Rf = 60 and lie inside the light ones. They have the grid's
        // own grey and are filled after it, so the grid disappears there.
        const int xB = 24 + rnd(10 * gx);
        triangle(g, {xB, 8}, {R, 8}, {R, yC});
        triangle(g, {xB, B}, {R, yC}, {R, B});
        g.SetForeColor(Qt::black);
        g.DrawRect(24, 8, W - 33, H - 25);
        for (int j = 1; j <= 7; ++j) {
            const int y = B - rnd(j * gy * 80 / 8);
            g.DrawLine(24, y, 27, y);
        }
        for (int k = 1; k <= 4; ++k) {
            const int x = 24 + rnd(k * gx * 50 / 5);
            g.DrawLine(x, B, x, H - 21);
        }
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(9);
        g.SetItalic(false);
        for (int i = 0; i <= 8; ++i) {
            const int v = 140 - i * 80 / 8;
            g.SetBold(v == 100);
            // Shifts the label left by its width: the bold 100 most, then the other three-digit
            // values, then the two-digit ones.
            const int d = v == 100 ? 15 : v > 100 ? 10 : 5;
            g.DrawString(text::Format(v, u"-#"), 16 - d, 11 + rnd(i * gy * 80 / 8));
        }
        g.SetBold(false);
        for (int i = 0; i <= 5; ++i) {
            const int v = 50 + i * 50 / 5;
            g.DrawString(text::Format(v, u"-#"), 24 + rnd(i * gx * 50 / 5) - (v == 100 ? 7 : 5), H - 6);
        }
        g.SetTextSize(11);
        g.SetBold(true);
        g.DrawString(QStringLiteral("Rg"), 31, 20);
        g.DrawString(QStringLiteral("Rf"), W - 26, H - 23);
        g.SetForeColor(QColor(255, 0, 0));
        // Entries 0 to 98 of Ri are the single samples; 99 holds Rf and 100 holds Rg.
        const double Rf = Ri(99), Rg = Ri(100);
        // A result that is not a number is out of range as well.
        const bool inRange = Rf >= 50 && Rg >= 60 && Rg <= 140;
        if (!inRange) {
            // Two exact zeros leave the chart empty without the message. A value that is not a
            // number fails this comparison and does get it.
            if (!(Rf == 0 && Rg == 0))
                g.DrawString(QStringLiteral("Out-Of-Range!"), 44, static_cast<int>((H - 17 - 8) / 2.0 + 8 + 3));
        } else {
            // Pixel rows grow downwards, so Rg is subtracted from the bottom edge. With gx = 4, gy
            // = 2 and B = 168, Rf 75 and Rg 110 land at x = 124, y = 68.
            const int x = 24 + rnd((Rf - 50) * gx), y = B - rnd((Rg - 60) * gy);
            g.FillOval(x - 2, y - 2, 5, 5);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return cri::TakeWhiteTransparent(pict);
}

}  // namespace

void CRI::Build_TM3015_RgRfPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_RgRfCan"));
    TM3015_RgRfPict = buildRfRg(c.Width(), c.Height(), TM3015.Ri);
}

void CRI::Build_TM3018_RgRfPict() {
    // Both versions are drawn at the size of the same canvas; only the Ri array differs.
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_RgRfCan"));
    TM3018_RgRfPict = buildRfRg(c.Width(), c.Height(), TM3018.Ri);
}

}  // namespace tools
