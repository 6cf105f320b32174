// The TM-30 colour vector graphic of the colour-rendering window: the fixed
// background (grid, frame, axes, title) built once, and per TM-30 version the
// blue reference circle, the red test outline through the 16 bin points and
// one arrow per bin from its reference point to its test point.

#include "colour/outline.h"
#include "colour/text_format.h"
#include "framework/picture.h"
#include "shell/pictures.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <cmath>

namespace tools {

using namespace framework;

namespace {

// Besides truncating, this limits a coordinate to ±100000. The arrow code subtracts two such
// values as ints, and their largest difference, 200000, cannot overflow.
int trunc(double v) { return std::clamp(text::TruncToInt32(v), -100000, 100000); }

constexpr double kPi = 3.141592653589793;

// The TM-30-20 arrows' colours, by bin.
const QColor kTm3018BinColours[16] = {
    {230, 40, 40},  {231, 75, 75},  {251, 129, 46}, {255, 181, 41}, {203, 202, 70}, {126, 185, 76},
    {65, 192, 109}, {0, 156, 124},  {22, 188, 176}, {0, 164, 191},  {0, 133, 195},  {59, 98, 170},
    {69, 104, 174}, {106, 78, 133}, {157, 105, 161}, {167, 79, 129}};

QImage buildVectorBackground(int W, int H);

}  // namespace

// The drawing lambda takes the size by value and uses nothing else of the window, so the picture
// depends on width and height alone. The builders of both TM-30 versions take their size from the
// same canvas, which keeps the layers aligned.
void CRI::Build_CVGcanvasBack() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_CVGcan"));
    const int W = c.Width(), H = c.Height();
    CVGcanvasBack = cri::DrawnOnce(cri::Background::Vector, W, H, [W, H] { return buildVectorBackground(W, H); });
}

namespace {

// The fixed background of the vector graphic.
QImage buildVectorBackground(int W, int H) {
    Picture pict(W, H, true);
    try {
        Graphics& g = pict.Graphics();
        if (const auto image = shell::pictures::CVGcanvas())
            g.DrawPicture(image->Image(1), 0, 0);
        // The layout is a 300 by 300 design square whose last unit falls on the last pixel: a
        // canvas 301 wide gives sx = 1, one 601 wide gives sx = 2.
        const double sx = (W - 1) / 300.0, sy = (H - 1) / 300.0;
        g.SetForeColor(QColor(192, 192, 192));
        for (int i = 1; i <= 5; ++i) {
            // Heights count up from the bottom edge. With H = 301 the lines fall at 250, 200, 150,
            // 100 and 50, which makes six equal cells.
            const int y = trunc((H - 1) - (i * sy) * 300 / 6);
            g.DrawLine(0, y, W - 1, y);
        }
        for (int j = 1; j <= 5; ++j) {
            const int x = trunc((j * sx) * 300 / 6);
            g.DrawLine(x, H - 1, x, 0);
        }
        g.SetForeColor(QColor(128, 128, 128));
        g.DrawRect(0, 0, trunc(300 * sx + 1), trunc(300 * sy + 1));
        // Both expressions give the middle: at 301 by 301 pixels yc = 300 - 150 = 150 and xc =
        // 1200 / 8 = 150.
        const double yc = (H - 1) - (sy * 300) / 2, xc = ((4 * sx) * 300) / 8;
        g.DrawLine(0, trunc(yc), trunc(300 * sx), trunc(yc));
        g.DrawLine(trunc(xc), H - 1, trunc(xc), 0);
        // The horizontal axis again (3/6 of the height), now as the base of 3-pixel ticks going
        // down at each grid column. The vertical axis gets its ticks to the left in the same way.
        const int yt = trunc((H - 1) - ((3 * sy) * 300) / 6);
        for (int k = 1; k <= 5; ++k) {
            const int x = trunc((k * sx) * 300 / 6);
            g.DrawLine(x, yt, x, yt + 3);
        }
        const int xt = trunc(((3 * sx) * 300) / 6);
        for (int l = 1; l <= 5; ++l) {
            const int y = trunc((H - 1) - (l * sy) * 300 / 6);
            g.DrawLine(xt - 3, y, xt, y);
        }
        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetBold(false);
        g.SetItalic(false);
        g.SetTextSize(11);
        const QString title = QStringLiteral("Color Vector Graphic");
        g.DrawString(title, trunc((W - g.StringWidth(title)) / 2), 13);
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return pict.Image();
}

}  // namespace

namespace {

// In `cvg` the first index is 0 for the reference and 1 for the test, the second 0 for horizontal
// and 1 for vertical, the third the bin from 0 to 15. Layers are painted in order, so the arrows
// lie over the outline and the outline over the circle.
QImage buildVectorGraphic(int W, int H, const QImage& back, const tessara::Array3<double>& cvg,
                          const std::function<QColor(int)>& arrowColour) {
    Picture pict(W, H);
    try {
        Graphics& g = pict.Graphics();
        g.DrawPicture(back, 0, 0);
        const double sx = (W - 1) / 300.0, sy = (H - 1) / 300.0;
        const double cx = 300 * sx / 2, cy = (H - 1) - 300 * sy / 2;
        // Data coordinates have their origin at the centre and v pointing up, hence the minus in
        // `py`. At 301 by 301 pixels the point (100, 100) lands on pixel (250, 50).
        auto px = [&](double u) { return trunc(u * sx + cx); };
        auto py = [&](double v) { return trunc(cy - v * sy); };
        auto finite = [](double a, double b) { return std::isfinite(a) && std::isfinite(b); };
        g.SetPenWidth(2);
        g.SetForeColor(QColor(0, 0, 255));
        int x0 = px(100 * std::cos(0.0)), y0 = py(100 * std::sin(0.0));
        int lx = x0, ly = y0;
        for (int k = 1; k <= 60; ++k) {
            // Steps of 6 degrees: k = 60 is 360 degrees, so the loop itself comes back to the
            // start and the line after it only bridges a possible rounding gap.
            const double angle = (6 * k) * kPi / 180;
            const int x = px(100 * std::cos(angle)), y = py(100 * std::sin(angle));
            g.DrawLine(lx, ly, x, y);
            lx = x;
            ly = y;
        }
        g.DrawLine(lx, ly, x0, y0);

        g.SetForeColor(QColor(255, 0, 0));
        tessara::Array2<double> test(1, 15), outline(1, -1);
        for (int b = 0; b <= 15; ++b)
            for (int a = 0; a <= 1; ++a)
                test(a, b) = cvg(1, a, b);
        GlobalVariables::InterpolPolyCatmullRom(test, 5, outline);
        // `outline` starts with no points and the interpolation fills it; with none there is no
        // point 0 to read.
        if (outline.ubound(1) >= 0) {
            int fx = 0, fy = 0, qx = 0, qy = 0;
            // `have` says whether the previous point was finite, so a gap in the data breaks the
            // line instead of pulling it to (0, 0). With points 0 to 4 and point 2 not finite, the
            // segments drawn are 0-1, 3-4 and the closing 4-0.
            bool have = finite(outline(0, 0), outline(1, 0)), firstOk = have;
            if (have) {
                fx = qx = px(outline(0, 0));
                fy = qy = py(outline(1, 0));
            }
            for (int i = 1; i <= outline.ubound(1); ++i) {
                const bool ok = finite(outline(0, i), outline(1, i));
                const int x = ok ? px(outline(0, i)) : 0, y = ok ? py(outline(1, i)) : 0;
                if (ok && have)
                    g.DrawLine(qx, qy, x, y);
                qx = x;
                qy = y;
                have = ok;
            }
            if (have && firstOk)
                g.DrawLine(qx, qy, fx, fy);
        }

        g.SetPenWidth(2);
        for (int b = 0; b <= 15; ++b) {
            g.SetForeColor(arrowColour(b));
            // An empty bin (no samples) has no point to draw.
            if (!finite(cvg(0, 0, b), cvg(0, 1, b)) || !finite(cvg(1, 0, b), cvg(1, 1, b)))
                continue;
            const int X1 = px(cvg(0, 0, b)), Y1 = py(cvg(0, 1, b));
            const int X2 = px(cvg(1, 0, b)), Y2 = py(cvg(1, 1, b));
            g.DrawLine(X1, Y1, X2, Y2);
            // The cast comes before the product because a difference of 200000 squared does not
            // fit in an int.
            const double L = std::sqrt(double(X2 - X1) * (X2 - X1) + double(Y2 - Y1) * (Y2 - Y1));
            // Both ends on the same pixel leave no direction for a head, and the divisions below
            // would be by zero.
            if (L == 0)
                continue;
            // (Bx, By) lies 4 design units back from the tip, and the two head strokes end half
            // that distance to either side. At scale 1 an arrow from (100, 100) to (120, 100) has
            // L = 20, B = (116, 100) and strokes ending at (116, 98) and (116, 102).
            const double Bx = X2 - (X2 - X1) * (4 * sx) / L;
            const double By = Y2 - (Y2 - Y1) * (4 * sy) / L;
            g.Painter().drawLine(QPointF(X2, Y2), QPointF(Bx + (Y2 - By) / 2, By - (X2 - Bx) / 2));
            g.Painter().drawLine(QPointF(X2, Y2), QPointF(Bx - (Y2 - By) / 2, By + (X2 - Bx) / 2));
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return cri::TakeWhiteTransparent(pict);
}

// QColor accepts components from 0 to 255 only, so a value of 300.7 becomes 255 and -3 becomes 0.
int channel(double v) { return std::clamp(text::TruncToInt32(v), 0, 255); }

}  // namespace

void CRI::Build_TM3015_CVGpict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_CVGcan"));
    TM3015_CVGpict = buildVectorGraphic(c.Width(), c.Height(), CVGcanvasBack, TM3015.CVG, [this](int b) {
        return QColor(channel(TM3015_RGBbin(0, b)), channel(TM3015_RGBbin(1, b)), channel(TM3015_RGBbin(2, b)));
    });
}

void CRI::Build_TM3018_CVGpict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_CVGcan"));
    // Draws on the canvas size and background shared with the other version; only the data and the
    // fixed arrow colours differ.
    TM3018_CVGpict = buildVectorGraphic(c.Width(), c.Height(), CVGcanvasBack, TM3018.CVG,
                                        [](int b) { return kTm3018BinColours[b]; });
}

}  // namespace tools
