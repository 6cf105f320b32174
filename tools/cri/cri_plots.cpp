// The colour-space plots of the colour-rendering window: the CIELAB a*b* and
// CAM02-UCS a'b' backgrounds (built once), and the samples of CIE 13.3, CQS
// and CRI2012 under the reference (blue) and the test source (red) over them.

#include "colour/text_format.h"
#include "framework/picture.h"
#include "shell/pictures.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace tools {

using namespace framework;

namespace {

// The clamp to ±100000 bounds far-off coordinates, so that later sums such as x - 3 or tickY + 3
// cannot overflow an int.
int trunc(double v) { return std::clamp(text::TruncToInt32(v), -100000, 100000); }

// One background: the plane's spans below and above 0 and its labels.
struct Plane {
    // Span divided by cell count must stay 20 on both axes (160 / 8, 180 / 9, 120 / 6), because
    // buildBackground labels line k as 20 * k + lowest whatever the plane.
    double spanX, spanY;  // 160, 180 (CIELAB) or 120, 120 (CAM02-UCS)
    int cols, rows;       // grid cells: 8 x 9 or 6 x 6
    const char* title;
    bool lab;
};

// Paints back to front: backdrop, grid, frame, axes, ticks, then text, each over what came before.
// The plot area runs from 10 to W - 11 across and from 10 to H - 11 down. buildPlot repeats this
// geometry, so a change to a margin or scale here has to be made there too.
QImage buildBackground(const Plane& P, int W, int H, const shell::pictures::Picture& image) {
    Picture pict(W, H, true);
    try {
        Graphics& g = pict.Graphics();
        if (image)
            g.DrawPicture(image->Image(1), 10, 10);
        // Pixels per unit of the plane. With W = 341 and H = 381 both come to 2, so a cell of 20
        // units is 40 pixels.
        const double sx = (W - 21) / P.spanX, sy = (H - 21) / P.spanY;
        const int xR = W - 11, yB = H - 11;
        // Rows are counted upwards from the bottom edge because picture y grows downwards: with H
        // = 381, row 0 is at 370 and row 1 at 330.
        auto rowY = [&](int i) { return trunc(yB - i * sy * P.spanY / P.rows); };
        auto colX = [&](int j) { return trunc(10 + j * sx * P.spanX / P.cols); };
        g.SetForeColor(QColor(0xC0, 0xC0, 0xC0));
        // Only the inner lines are drawn here, from 1 to one less than the cell count; the outer
        // edges belong to the frame.
        for (int i = 1; i < P.rows; ++i)
            g.DrawLine(10, rowY(i), xR, rowY(i));
        for (int j = 1; j < P.cols; ++j)
            g.DrawLine(colX(j), yB, colX(j), 10);
        g.SetForeColor(QColor(0x80, 0x80, 0x80));
        // The + 1 counts both edge pixels: with W = 341 the width is 321, which covers 10 to 330,
        // and 330 is xR.
        g.DrawRect(10, 10, trunc(P.spanX * sx + 1), trunc(P.spanY * sy + 1));
        // The axes through 0: b* = 0 is four rows up (CIELAB), b' = 0 the middle.
        const double yA = P.lab ? yB - 4 * sy * 180 / 9 : yB - sy * 120 / 2;
        // 4 / 8 is half the width, so this holds for the six-column plane as well as the
        // eight-column one.
        const double xA = 10 + 4 * sx * P.spanX / 8;
        g.DrawLine(10, trunc(yA), trunc(10 + P.spanX * sx), trunc(yA));
        g.DrawLine(trunc(xA), yB, trunc(xA), 10);
        // Both branches name the axis through 0: three of the six CAM02-UCS cells are half its
        // height, just as in yA. The ticks hang three pixels below the horizontal axis and stand
        // three pixels left of the vertical one.
        const int tickY = P.lab ? trunc(yA) : trunc(yB - 3 * sy * 120 / 6);
        const int tickX = P.lab ? trunc(xA) : trunc(10 + 3 * sx * 120 / 6);
        for (int j = 1; j < P.cols; ++j)
            g.DrawLine(colX(j), tickY, colX(j), tickY + 3);
        for (int i = 1; i < P.rows; ++i)
            g.DrawLine(tickX - 3, rowY(i), tickX, rowY(i));

        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(8);
        g.SetBold(false);
        g.SetItalic(false);
        // Column 4 of 8 or 3 of 6: -80 + 4 * 20 and -60 + 3 * 20 are both 0.
        const int half = P.cols / 2;  // the column of 0
        // Serves both axes. In CIELAB the ninth row therefore ends at -80 + 180 = 100, while the
        // ninth column mark is 80.
        const double lowest = P.lab ? -80 : -60;
        const int baseline = P.lab ? trunc(yA + 13) : trunc(yB - 120 * sy / 2 + 13);
        for (int k = 0; k <= P.cols; ++k) {
            const double v = 20 * k + lowest;
            // Shifts the text left by about half its width, more for a number with a minus sign
            // than for one without. With W = 341, -80 starts at 10 - 7 = 3 and 80 at 330 - 4 =
            // 326.
            const int dx = k < half ? -7 : k == half ? -1 : -4;
            const double x = k == half ? 10 + P.spanX * sx / 2 - 1 : 10 + k * sx * P.spanX / P.cols + dx;
            g.DrawString(text::Format(v, u"-#"), trunc(x), baseline);
        }
        // Three pixels below the bottom edge yB, so that a label's baseline sits slightly under
        // its grid line and the digits are roughly centred on it.
        const int yT = H - 8;
        const double mid = 10 + P.spanX * sx / 2;
        for (int k = 0; k <= P.rows; ++k) {
            const double v = 20 * k + lowest;
            // The top CIELAB label is the only positive one with three digits, so it moves 16
            // pixels left instead of 13 to end clear of the axis.
            if (P.lab && k == 9) {
                g.DrawString(QStringLiteral("100"), trunc(mid - 16), trunc(yT - 180 * sy));
                continue;
            }
            // The row of 0, which is not the middle row in CIELAB: four rows lie below it and five
            // above.
            const int zero = P.lab ? 4 : 3;
            const int dx = k < zero ? -16 : k == zero ? -8 : -13;
            const double y = yT - k * sy * P.spanY / P.rows;
            g.DrawString(text::Format(v, u"-#"), trunc(mid + dx), trunc(y));
        }
        g.SetItalic(true);
        g.SetTextSize(11);
        // The first letter goes at the right end of the horizontal axis, the second at the bottom
        // end of the vertical axis, just to its right.
        const int xa = trunc(10 + P.spanX * sx - 15);
        const int ya = P.lab ? trunc(yT - 4 * sy * 180 / 9 - 6) : trunc(yT - 120 * sy / 2 - 6);
        const int xb = trunc(mid + 4), yb = yT - 6;
        g.DrawString(P.lab ? QStringLiteral("a*") : QStringLiteral("a'"), xa, ya);
        if (!P.lab) {
            g.SetTextSize(8);
            g.DrawString(QStringLiteral("M"), xa + 5, ya + 2);
            // Back to 11 for the second axis letter; only the lowered M is drawn in size 8.
            g.SetTextSize(11);
        }
        g.DrawString(P.lab ? QStringLiteral("b*") : QStringLiteral("b'"), xb, yb);
        if (!P.lab) {
            g.SetTextSize(8);
            g.DrawString(QStringLiteral("M"), xb + 5, yb + 2);
        }
        g.SetItalic(false);
        g.SetTextSize(9);
        g.DrawString(QString::fromLatin1(P.title), 13, 23);
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return pict.Image();
}

const Plane kLabPlane{160, 180, 8, 9, "CIELAB", true};
const Plane kJabPlane{120, 120, 6, 6, "CAM02UCS", false};

// One sample plot: reference (set 0, blue) then test (set 1, red), each a
// line through the samples and a marker on each; TCS09 a ring.
template <class Samples>
QImage buildPlot(const Plane& P, int W, int H, const QImage& back, const Samples& lab, int first, int last,
                 bool closed, bool ring, bool whiteTransparent) {
    Picture pict(W, H, !whiteTransparent);
    try {
        Graphics& g = pict.Graphics();
        // The background goes down at the origin and brings its own margins, so it should have
        // been built for this same W and H; otherwise the grid and the samples disagree.
        g.DrawPicture(back, 0, 0);
        // The same margins and scale as buildBackground. With W = 341 and H = 381 the origin is at
        // (170, 210), and a sample at (40, 20) lands at (250, 170), on the grid lines labelled 40
        // and 20.
        const double sx = (W - 21) / P.spanX, sy = (H - 21) / P.spanY;
        const int x0 = trunc(10 + P.spanX * sx / 2);
        const int y0 = trunc((H - 11) - (P.lab ? 4 * sy * 180 / 9 : 120 * sy / 2));
        g.SetPenWidth(1);
        // The test set comes second, so where the two coincide red covers blue.
        for (size_t set = 0; set < 2; ++set) {
            const QColor colour = set == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0);
            g.SetForeColor(colour);
            // Entries 1 and 2 of a sample are its plane coordinates; entry 0 is not plotted. It
            // returns false for a coordinate that is not finite, and x and y are then not set.
            auto point = [&](int s, int& x, int& y) {
                const double u = lab[set][1][static_cast<size_t>(s)], v = lab[set][2][static_cast<size_t>(s)];
                if (!std::isfinite(u) || !std::isfinite(v))
                    return false;
                x = trunc(u * sx + x0);
                y = trunc(y0 - v * sy);
                return true;
            };
            int px = 0, py = 0;
            // True while the previous sample had a position. A sample without one clears it, which
            // leaves a gap in the line instead of joining its neighbours across it.
            bool have = false;
            for (int s = first; s <= last; ++s) {
                int x, y;
                const bool ok = point(s, x, y);
                if (ok && have)
                    g.DrawLine(px, py, x, y);
                else if (ok && s == first)
                    g.DrawLine(x, y, x, y);
                px = x;
                py = y;
                have = ok;
            }
            int fx, fy;
            // The closing side needs both ends: if the first or the last sample has no position,
            // the outline stays open.
            if (closed && have && point(first, fx, fy))
                g.DrawLine(px, py, fx, fy);
            // Markers get a pass of their own after the lines, so that no line of the same set
            // runs over them.
            for (int s = first; s <= last; ++s) {
                int x, y;
                if (!point(s, x, y))
                    continue;
                // Index 8 is the ninth sample because s counts from 0. When the chosen range ends
                // at 7, no ring is drawn.
                if (ring && s == 8) {
                    g.FillOval(x - 3, y - 3, 7, 7);
                    // Pure white is what TakeWhiteTransparent clears, so for a transparent plot
                    // the canvas shows through the hole of the ring.
                    g.SetForeColor(Qt::white);
                    g.FillRect(x - 1, y - 1, 3, 3);
                    // The colour must be put back, or the remaining markers of this set would be
                    // filled white.
                    g.SetForeColor(colour);
                } else {
                    g.FillOval(x - 2, y - 2, 5, 5);
                }
            }
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    // TakeWhiteTransparent empties pict, so nothing may read it afterwards. The other branch keeps
    // its white pixels.
    return whiteTransparent ? cri::TakeWhiteTransparent(pict) : pict.Image();
}

// The TM-30 J'a'b' background: the plane -30 to +30 both ways over the
// backdrop, with a title band below.
QImage buildJab2Background(int W, int H, const shell::pictures::Picture& image) {
    Picture pict(W, H, true);
    try {
        Graphics& g = pict.Graphics();
        if (image)
            g.DrawPicture(image->Image(1), 10, 10);
        // The height gives up 20 pixels more than the width does, for the title band. With W = 321
        // and H = 341 both scales are 5 pixels per unit, so a cell of 10 units is 50 pixels.
        const double h = (W - 21) / 60.0, v = (H - 41) / 60.0;
        const int yB = H - 31;
        g.SetForeColor(QColor(192, 192, 192));
        for (int i = 1; i <= 5; ++i) {
            const int y = trunc(yB - i * v * 60 / 6);
            g.DrawLine(10, y, W - 11, y);
        }
        for (int j = 1; j <= 5; ++j) {
            const int x = trunc(10 + j * h * 60 / 6);
            g.DrawLine(x, yB, x, 10);
        }
        g.SetForeColor(QColor(128, 128, 128));
        g.DrawRect(10, 10, trunc(60 * h + 1), trunc(60 * v + 1));
        // Both axes lie at half the span, since this plane is symmetric about 0.
        const double yc = yB - 60 * v / 2, xc = 10 + 4 * h * 60 / 8;
        g.DrawLine(10, trunc(yc), trunc(10 + 60 * h), trunc(yc));
        g.DrawLine(trunc(xc), yB, trunc(xc), 10);
        const int ya = trunc(yB - 3 * v * 60 / 6), xa = trunc(10 + 3 * h * 60 / 6);
        for (int k = 1; k <= 5; ++k) {
            const int x = trunc(10 + k * h * 60 / 6);
            g.DrawLine(x, ya, x, ya + 3);
            const int y = trunc(yB - k * v * 60 / 6);
            g.DrawLine(xa - 3, y, xa, y);
        }
        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(8);
        g.SetBold(false);
        g.SetItalic(false);
        const int yL = trunc(yB - 60 * v / 2 + 13);
        // Seven labels from -30 to 30 in steps of 10. The offsets -7, -1 and -4 centre negative,
        // zero and positive text, as in buildBackground.
        for (int m = 0; m <= 6; ++m) {
            const double x = m == 3 ? 10 + 60 * h / 2 - 1 : 10 + m * h * 60 / 6 + (m < 3 ? -7 : -4);
            g.DrawString(m == 3 ? QStringLiteral("0") : text::Format(10 * m - 30, u"-#"), trunc(x), yL);
        }
        const int yE = H - 28;
        const double mid = 10 + 60 * h / 2;
        for (int n = 0; n <= 6; ++n) {
            const int dx = n < 3 ? -16 : n == 3 ? -8 : -13;
            const double y = n == 3 ? yE - 60 * v / 2 : yE - n * v * 60 / 6;
            g.DrawString(n == 3 ? QStringLiteral("0") : text::Format(30 - 60 + 10 * n, u"-#"), trunc(mid + dx), trunc(y));
        }
        g.SetItalic(true);
        const int xA = trunc(10 + 60 * h - 15), yA = trunc(yE - 60 * v / 2 - 6);
        const int xN = trunc(mid + 4), yN = yE - 6;
        for (auto [name, x, y] : {std::tuple{"a'", xA, yA}, std::tuple{"b'", xN, yN}}) {
            g.SetTextSize(11);
            g.DrawString(QString::fromLatin1(name), x, y);
            g.SetTextSize(8);
            g.DrawString(QStringLiteral("M"), x + 5, y + 2);
        }
        g.SetItalic(false);
        g.SetTextSize(9);
        g.DrawString(QStringLiteral("CAM02UCS"), 13, 23);
        // The size is set before the text is measured, because the centring below uses the width
        // in the current font. The same goes for the caption.
        g.SetTextSize(11);
        const QString title = QStringLiteral("Avg. Chromaticity - 16 bins");
        g.DrawString(title, trunc((W - g.StringWidth(title)) / 2), H - 16);
        g.SetTextSize(9);
        const QString caption = QStringLiteral("(gamut area)");
        g.DrawString(caption, trunc((W - g.StringWidth(caption)) / 2), H - 5);
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return pict.Image();
}

// The 16 bin means of the reference (blue) and of the test (red) as closed
// polygons with a dot on each bin.
QImage buildBinPlot(int W, int H, const QImage& back, const tessara::Array3<double>& A) {
    Picture pict(W, H);
    try {
        Graphics& g = pict.Graphics();
        g.DrawPicture(back, 0, 0);
        // Must match the scale of buildJab2Background, or the polygons shift against its grid.
        const double h = (W - 21) / 60.0, v = (H - 41) / 60.0;
        const int cx = trunc(10 + 60 * h / 2), cy = trunc((H - 31) - 60 * v / 2);
        g.SetPenWidth(1);
        for (int s = 0; s < 2; ++s) {
            g.SetForeColor(s == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0));
            // A bin without samples has no mean: its point is left out.
            std::vector<QPoint> pts;
            for (int j = 0; j <= 15; ++j)
                if (std::isfinite(A(s, 0, j)) && std::isfinite(A(s, 1, j)))
                    pts.emplace_back(trunc(A(s, 0, j) * h + cx), trunc(cy - A(s, 1, j) * v));
            // The modulo joins the last point to the first. Neighbours on either side of a
            // left-out bin are joined directly, and with no points the loop body, and so the
            // division by zero size, is never reached.
            for (size_t k = 0; k < pts.size(); ++k) {
                const QPoint& a = pts[k];
                const QPoint& b = pts[(k + 1) % pts.size()];
                g.DrawLine(a.x(), a.y(), b.x(), b.y());
            }
            for (const QPoint& p : pts)
                g.FillOval(p.x() - 2, p.y() - 2, 5, 5);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return cri::TakeWhiteTransparent(pict);
}

}  // namespace

// Takes its size from the canvas that both TM-30 polygons are drawn for, so background and
// polygons agree in scale. W and H are captured by value and also form the key under which the
// picture is kept.
void CRI::Build_Jab2CanvasBack() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_JabCan"));
    const int W = c.Width(), H = c.Height();
    Jab2CanvasBack = cri::DrawnOnce(cri::Background::Jab2, W, H,
                                    [W, H] { return buildJab2Background(W, H, shell::pictures::JabCanvas()); });
}

void CRI::Build_TM3015_JabPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_JabCan"));
    TM3015_JabPict = buildBinPlot(c.Width(), c.Height(), Jab2CanvasBack, TM3015.ChromaBin);
}

// Both TM-30 editions share the TM3015_JabCan canvas and Jab2CanvasBack; only the bin means
// differ.
void CRI::Build_TM3018_JabPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_JabCan"));
    TM3018_JabPict = buildBinPlot(c.Width(), c.Height(), Jab2CanvasBack, TM3018.ChromaBin);
}

// Sized by CRI_LabCan, but Build_CQS_LabPict draws over this background too.
void CRI::Build_LabCanvasBack() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI_LabCan"));
    const int W = c.Width(), H = c.Height();
    LabCanvasBack = cri::DrawnOnce(cri::Background::Lab, W, H,
                                   [W, H] { return buildBackground(kLabPlane, W, H, shell::pictures::LabCanvas()); });
}

void CRI::Build_JabCanvasBack() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI2012_JabCan"));
    const int W = c.Width(), H = c.Height();
    JabCanvasBack = cri::DrawnOnce(cri::Background::Jab, W, H,
                                   [W, H] { return buildBackground(kJabPlane, W, H, shell::pictures::JabCanvas()); });
}

void CRI::Build_CRI_LabPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI_LabCan"));
    auto on = [this](int i) { return Ctl<RadioButton>(QStringLiteral("CRI_LabButton"), i).Value(); };
    // Button 0 shows samples 0 to 7, button 1 samples 8 to 13, and any other state all fourteen.
    // Button 1 needs no case in last, since its range also ends at 13.
    const int first = on(0) ? 0 : on(1) ? 8 : 0;
    const int last = on(0) ? 7 : 13;
    CRI_LabPict = buildPlot(kLabPlane, c.Width(), c.Height(), LabCanvasBack, CRI_Lab, first, last, false, true, true);
}

// The scale comes from CQS_LabCan while the background was sized by CRI_LabCan, so the two
// canvases must keep equal sizes for the fifteen samples to fit the grid. The outline is closed
// here, unlike that of the other two sample plots.
void CRI::Build_CQS_LabPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CQS_LabCan"));
    CQS_LabPict = buildPlot(kLabPlane, c.Width(), c.Height(), LabCanvasBack, CQS_Lab, 0, 14, true, false, true);
}

// Seventeen samples on an open line, and the one sample plot whose white is left opaque.
void CRI::Build_CRI2012_JabPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI2012_JabCan"));
    CRI2012_JabPict =
        buildPlot(kJabPlane, c.Width(), c.Height(), JabCanvasBack, CRI2012_JabM, 0, 16, false, false, false);
}

}  // namespace tools
