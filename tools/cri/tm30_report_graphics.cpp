/*
 * Draws the pictures of the TM-30-20 report, each as a QImage from the report data and settings.
 * Every builder checks the resolution first, then creates a Drawing, which holds a white picture
 * of a fixed size in inches, and derives its pixel geometry from the dpi. Pens and text sizes come
 * from tables picked by resolution, while colour, pen and font stay set on the shared Graphics
 * until changed, so the order of drawing steps matters. The two shift charts share one routine,
 * and the two fidelity charts share their axes and bars.
 */
#include "tools/cri/tm30_report_graphics.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/outline.h"
#include "colour/text_format.h"
#include "colour/tm30_bin_colours.h"
#include "framework/exception_guard.h"
#include "framework/named_colours.h"
#include "framework/picture.h"
#include "shell/pictures.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tools::cri {

namespace GV = GlobalVariables;
using framework::Graphics;
using framework::Picture;

namespace {

using namespace framework::colours;

constexpr double kPi = 3.14159265358979323846;
using Table = std::array<double, 4>;
// The four columns belong to 96, 150, 300 and 600 dpi, in the order ReportResolutionIndex returns
// them. A thin pen is 0.75 wide at 150 dpi and 1.5 at 300, so it keeps its printed width.
constexpr Table kThinPen{0.5, 0.75, 1.5, 3.0};
constexpr Table kChartText{8.7, 13, 26, 52};

const QColor kGrid(160, 160, 160);

// A report picture being drawn: its pixels, its graphics and the resolution.
struct Drawing {
    // The pixel size is cut to whole numbers: 3.375 by 1.5 inches at 150 dpi gives 506 by 225
    // pixels. The background is filled at once, so that builders can draw straight onto white.
    Drawing(double widthIn, double heightIn, int dpi)
        : dpi(dpi), index(ReportResolutionIndex(dpi)), W(static_cast<int>(widthIn * dpi)),
          H(static_cast<int>(heightIn * dpi)), picture(W, H) {
        Graphics& g = picture.Graphics();
        g.SetAntialias(true);
        g.SetForeColor(kWhite);
        g.FillRectF(0, 0, W, H);
    }
    Graphics& g() { return picture.Graphics(); }
    // Without a table column (index -1) the pen stays as it is, and textSize treats the text size
    // the same way.
    void pen(const Table& t) {
        if (index >= 0)
            g().SetPenSize(t[static_cast<size_t>(index)]);
    }
    void textSize(const Table& t) {
        if (index >= 0)
            g().SetTextSizeF(t[static_cast<size_t>(index)]);
    }
    void font(bool bold, bool italic) {
        g().SetTextFont(ReportFace());
        g().SetBold(bold);
        g().SetItalic(italic);
    }
    QImage finish() { return picture.Image(); }

    // Members are initialised in the order declared here, and picture is built from W and H, so it
    // must stay after them.
    int dpi;
    int index;
    int W, H;
    Picture picture;
};

QColor binColour(int bin) {
    const colour::BinColour& c = colour::kTm30ReportBinColours[static_cast<size_t>(bin)];
    return QColor(c.r, c.g, c.b);
}

// Cuts the fraction off and limits the result to 0 to 255, the range QColor accepts: 254.9 becomes
// 254 and -3 becomes 0.
int channel(double v) { return std::clamp(text::TruncToInt32(v), 0, 255); }

// Row 0 holds the hue shifts and row 1 the chroma shifts of the 16 bins, as shiftChart picks them.
std::array<double, 16> shiftRow(const Tm30ReportData& d, int row) {
    std::array<double, 16> v{};
    for (int j = 0; j < 16; ++j)
        v[static_cast<size_t>(j)] = d.TM3018_HCshift(row, j);
    return v;
}

}  // namespace

// Called before a Drawing is made, because the dpi sets the size of the picture to allocate.
void CheckReportResolution(int dpi) {
    if (dpi < 1 || dpi > 600)
        throw framework::ProgramError(QStringLiteral("The report resolution of ") + QString::number(dpi) +
                                          QStringLiteral(" dpi lies outside 1 to 600 dpi."),
                                      0);
}

// Other accepted resolutions, such as 200 dpi, give -1. Lengths computed from the dpi still scale
// there, but the tables are not consulted.
int ReportResolutionIndex(int dpi) {
    switch (dpi) {
    case 96:
        return 0;
    case 150:
        return 1;
    case 300:
        return 2;
    case 600:
        return 3;
    default:
        return -1;
    }
}

// ---- colour vector graphic ----------------------------------------------------

QString ReportCctText(int cct) {
    // The limits themselves are still in range: 1000 and 100000 are shown as numbers, 999 as OOR-
    // and 100001 as OOR+.
    if (cct < 1000)
        return QStringLiteral("OOR-");
    if (cct > 100000)
        return QStringLiteral("OOR+");
    return text::Format(cct, u"#") + QStringLiteral(" K");
}

// A Duv of exactly 1000 is the marker for out of range, not a measured value.
QString ReportDuvText(double duv) { return duv == 1000 ? QStringLiteral("OOR") : text::Format(duv, u"-#.0000"); }

// Works in chart units with the origin at the centre: 300 units span the picture and radius 100 is
// the reference circle. At 150 dpi N is 450, so S is 449 / 300, about 1.497 pixels per unit, and C
// is 224.5. The steps paint over one another, so the background comes first and the arrows come
// after the gamut outline.
QImage Build_TM3018_CVGpictRPT(const Tm30ReportData& d, const Tm30ReportSettings& s) {
    CheckReportResolution(s.PrefCRI_RptResolution);
    Drawing dr(3, 3, s.PrefCRI_RptResolution);
    Graphics& g = dr.g();
    const int N = dr.W;
    const double S = (N - 1) / 300.0;
    const double C = (N - 1) / 2.0;
    const auto px = [&](double u) { return C + u * S; };
    // Pixel rows grow downwards, so v is subtracted to make positive values point up. Angles in
    // polar therefore run counter-clockwise from the right.
    const auto py = [&](double v) { return C - v * S; };
    const auto polar = [&](double r, double deg) {
        const double a = deg * kPi / 180.0;
        return QPointF(px(r * std::cos(a)), py(r * std::sin(a)));
    };
    constexpr Table medium{1.6, 2.4, 4.8, 9.6}, thick{2.5, 3.5, 7.0, 14.0};
    constexpr Table binSize{11, 14, 28, 56}, valueSize{15, 23, 46, 92}, labelSize{11, 17, 34, 68},
        subSize{8, 12, 24, 48};
    const QColor grey(111, 111, 111);

    // 1. The background, stretched over the square.
    const shell::pictures::Picture back = shell::pictures::CVGbackground();
    // The null test must come first, since the second test dereferences the pointer.
    if (!back || back->Image(1).isNull())
        throw framework::ProgramError(QStringLiteral("The picture CVGbackground is missing."), 0);
    const QImage& bg = back->Image(1);
    g.DrawPictureF(bg, QRectF(0, 0, bg.width(), bg.height()), QRectF(0, 0, N, N));
    // 2. Frame.
    dr.pen(kThinPen);
    g.SetForeColor(kBlack);
    g.DrawRectF(0, 0, N, N);
    // 3. Bin boundaries and 4. the centre cross.
    g.SetForeColor(grey);
    // Each of the 16 boundaries is a row of 19 dashes, 3.5 units long with gaps of 3.5: they start
    // at radius 15, 22 and so on up to 141, and the last one ends at 144.5.
    for (int k = 0; k <= 15; ++k)
        for (int r = 15; r <= 141; r += 7) {
            const QPointF a = polar(r, 22.5 * k), b = polar(r + 3.5, 22.5 * k);
            g.DrawLineF(a.x(), a.y(), b.x(), b.y());
        }
    g.DrawLineF(px(-2), py(0), px(2), py(0));
    g.DrawLineF(px(0), py(-2), px(0), py(2));
    // 5. Bin numbers.
    dr.font(false, false);
    dr.textSize(binSize);
    for (int k = 0; k <= 15; ++k) {
        // Adding 11.25 degrees, half a bin, puts the number in the middle of its bin. The
        // two-digit numbers, from bin 10 on, are moved left by half their width.
        const QPointF a = polar(140, 22.5 * k + 11.25);
        const QString t = QString::number(k + 1);
        g.DrawString(t, k < 9 ? a.x() : a.x() - g.StringWidth(t) / 2, a.y());
    }
    // 6. Chroma rings, 120 chords of 3 degrees each.
    const auto circle = [&](double r) {
        QPolygonF ring;
        // Stops at 357 degrees, because the closed polyline draws the last chord back to the
        // start.
        for (int i = 0; i < 120; ++i)
            ring << polar(r, 3.0 * i);
        g.DrawPolylineClosedF(ring);
    };
    g.SetForeColor(kWhite);
    for (int r : {80, 90, 110, 120})
        circle(r);
    // 7. Ring captions.
    for (const auto& [text, v] : {std::pair{QStringLiteral("-20%"), -76.0}, std::pair{QStringLiteral("+20%"), -131.0}})
        g.DrawString(text, px(0) - g.StringWidth(text) / 2, py(v));
    // 8. Reference circle.
    dr.pen(medium);
    g.SetForeColor(kBlack);
    circle(100);
    // 9. The test gamut outline through the 16 test points.
    tessara::Array2<double> points(1, 15), outline;
    // In TM3018_CVG the first index is 0 for the reference and 1 for the test source, the second
    // is 0 for x and 1 for y, and the third is the bin. Here only the test points are copied.
    for (int k = 0; k <= 15; ++k)
        for (int i = 0; i <= 1; ++i)
            points(i, k) = d.TM3018_CVG(1, i, k);
    // The interpolation fills outline, and the loop below takes the number of points from its
    // upper bound instead of assuming one.
    GV::InterpolPolyCatmullRom(points, 10, outline);
    QPolygonF gamut;
    for (int j = 0; j <= outline.ubound(1); ++j)
        gamut << QPointF(px(outline(0, j)), py(outline(1, j)));
    dr.pen(thick);
    g.SetForeColor(QColor(240, 80, 70));
    if (!gamut.isEmpty())
        g.DrawPolylineClosedF(gamut);
    // 10. Arrows from the reference to the test point of each bin.
    static const QColor arrows[16] = {{230, 40, 40},  {231, 75, 75},  {251, 129, 46}, {255, 181, 41},
                                      {203, 202, 70}, {126, 185, 76}, {65, 192, 109}, {0, 156, 124},
                                      {22, 188, 176}, {0, 164, 191},  {0, 133, 195},  {59, 98, 170},
                                      {69, 104, 174}, {106, 78, 133}, {157, 105, 161}, {167, 79, 129}};
    dr.pen(medium);
    for (int k = 0; k <= 15; ++k) {
        g.SetForeColor(arrows[k]);
        const double tx = px(d.TM3018_CVG(0, 0, k)), ty = py(d.TM3018_CVG(0, 1, k));
        const double hx = px(d.TM3018_CVG(1, 0, k)), hy = py(d.TM3018_CVG(1, 1, k));
        // The shaft is drawn before the length is checked, so a bin without shift still gets this
        // call but no head.
        g.DrawLineF(tx, ty, hx, hy);
        const double L = std::hypot(hx - tx, hy - ty);
        // The head divides by L, so a zero or non-finite length has to leave here.
        if (L == 0 || !std::isfinite(L))
            continue;
        // The head's base lies 4 units behind the tip, and its two sides end half that distance to
        // the left and right of the shaft. With S at 1.5 and a horizontal arrow, the base is 6
        // pixels back and the sides end 3 pixels above and below it.
        const double bx = hx - (hx - tx) * 4 * S / L, by = hy - (hy - ty) * 4 * S / L;
        const double dx = hx - bx, dy = hy - by;
        g.DrawLineF(hx, hy, bx + 0.5 * dy, by - 0.5 * dx);
        g.DrawLineF(hx, hy, bx - 0.5 * dy, by + 0.5 * dx);
    }
    // 11. Read-out values.
    g.SetForeColor(kBlack);
    dr.font(true, false);
    dr.textSize(valueSize);
    const QString cct = ReportCctText(d.TEST_CCT);
    g.DrawString(cct, px(-143), py(-142));
    // TM3018_Ri holds the samples at 0 to 98, then Rf at 99 and Rg at 100.
    g.DrawString(text::Format(std::round(d.TM3018_Ri(99)), u"-#"), px(-143), py(132));
    const QString rg = text::Format(std::round(d.TM3018_Ri(100)), u"-#");
    g.DrawString(rg, px(143) - g.StringWidth(rg), py(132));
    const QString duv = ReportDuvText(d.TEST_Duv);
    g.DrawString(duv, px(143) - g.StringWidth(duv), py(-142));
    // 12. Labels.
    g.SetBold(false);
    dr.textSize(labelSize);
    g.DrawString(QStringLiteral("CCT"), px(-143), py(-123));
    g.SetItalic(true);
    // Widths depend on the font set at the time, so each letter is measured in the size and slant
    // it is drawn with, before the switch to the subscript size.
    const double wR = g.StringWidth(QStringLiteral("R"));
    g.DrawString(QStringLiteral("R"), px(-143), py(119));
    dr.textSize(subSize);
    g.SetItalic(false);
    // A quarter of this text height lowers the subscripts below the line of their main letters.
    const double h = g.TextHeightWrapped(QStringLiteral("f"), 30);
    g.DrawString(QStringLiteral("f"), C - 143 * S + 1.2 * wR, C - 119 * S + 0.25 * h);
    const double wg = g.StringWidth(QStringLiteral("g")), wuv = g.StringWidth(QStringLiteral("uv"));
    g.DrawString(QStringLiteral("g"), C + 143 * S - wg, C - 119 * S + 0.25 * h);
    g.DrawString(QStringLiteral("uv"), C + 143 * S - wuv, C + 123 * S + 0.25 * h);
    dr.textSize(labelSize);
    g.SetItalic(true);
    // The right-hand labels are aligned to their right edge. The subscripts are therefore drawn
    // first, and their widths then decide how far left the R and D have to start.
    const double wD = g.StringWidth(QStringLiteral("D"));
    g.DrawString(QStringLiteral("R"), C + 143 * S - wg - 1.1 * wR, C - 119 * S);
    g.DrawString(QStringLiteral("D"), C + 143 * S - wuv - 1.1 * wD, C + 123 * S);
    return dr.finish();
}

// ---- chroma and hue shift charts ----------------------------------------------

double ChromaShiftSpan(int preference, const std::array<double, 16>& shifts) {
    // The result is the full height of the axis in percent, half of it on each side of zero:
    // preference 0 gives 80, that is -40 to +40, and preference 12 gives 24.
    if (preference == 0)
        return 80;
    for (int fixed : {4, 8, 12, 16, 20, 40, 60})
        if (preference == fixed)
            return 2.0 * fixed;
    // Any other preference fits the axis to the largest rounded shift, leaving out non-finite
    // values. A largest shift of 11.6 rounds to 12, is above 8 but not above 12, and gives 24,
    // that is -12 to +12. The span never exceeds 120.
    double m = 0;
    for (double v : shifts)
        if (std::isfinite(v) && std::round(std::abs(v)) > m)
            m = std::round(std::abs(v));
    return m > 40 ? 120 : m > 20 ? 80 : m > 16 ? 40 : m > 12 ? 32 : m > 8 ? 24 : m > 4 ? 16 : 8;
}

double HueShiftSpan(int preference, const std::array<double, 16>& shifts) {
    // Preferences count tenths of a radian, so 8 gives a span of 1.6, from -0.8 to +0.8, which is
    // also what 0 gives.
    if (preference == 0)
        return 1.6;
    for (int fixed : {4, 8, 12, 16})
        if (preference == fixed)
            return 2.0 * fixed / 10.0;
    // Shifts are compared in rounded tenths: a largest shift of 0.57 becomes 6, which is above 4
    // but not above 8, and gives 1.6. Above 12 the span stays at 3.2.
    double m = 0;
    for (double v : shifts)
        if (std::isfinite(v) && std::round(std::abs(10 * v)) > m)
            m = std::round(std::abs(10 * v));
    return m > 12 ? 3.2 : m > 8 ? 2.4 : m > 4 ? 1.6 : 0.8;
}

QString ChromaShiftLabel(double v) {
    if (!std::isfinite(v))
        return QStringLiteral("nan");
    // One decimal is kept only below 9.95 in size, since a value such as 9.96 would round to 10.0
    // and take more room than the other labels.
    return text::Format(v, v > -9.95 && v < 9.95 ? u"-#.0" : u"-#") + QStringLiteral("%");
}

QString HueShiftLabel(double v) {
    if (!std::isfinite(v))
        return QStringLiteral("nan");
    return text::Format(v, u"-#.00");
}

namespace {

// Draws both shift charts; hue selects the data row, the scale preference and the label format.
// Zero lies halfway up the frame, and each bar runs up or down from there.
QImage shiftChart(const Tm30ReportData& d, const Tm30ReportSettings& s, bool hue) {
    CheckReportResolution(s.PrefCRI_RptResolution);
    const std::array<double, 16> v = shiftRow(d, hue ? 0 : 1);
    const double S = hue ? HueShiftSpan(s.PrefCRI_HueScale, v) : ChromaShiftSpan(s.PrefCRI_ChromaScale, v);
    Drawing dr(3.375, 1.5, s.PrefCRI_RptResolution);
    Graphics& g = dr.g();
    const double r = dr.dpi, Wp = dr.W, Hp = dr.H;
    const double xL = 0.5 * r, xR = Wp - 0.01 * r - 1, yT = 0.115 * r, yB = Hp - 0.115 * r - 1;
    // P is the frame's height, slot the width of one bin and k the pixels per unit of shift. For
    // the chroma chart at 150 dpi with a span of 80, P is 189.5, k about 2.37 and y0 112, so a
    // shift of +10 gives a bar about 23.7 pixels high.
    const double P = yB - yT, slot = (Wp - 0.5 * r - 0.01 * r - 1) / 16, k = P / S, y0 = yB - k * S / 2;

    dr.pen(kThinPen);
    g.SetForeColor(kGrid);
    for (int n = 1; n <= 7; ++n)
        g.DrawLineF(xL, yB - n * P / 8, xR, yB - n * P / 8);
    g.SetForeColor(kBlack);
    g.DrawRectF(xL, yT, xR - xL + 1, yB - yT + 1);
    g.DrawLineF(xL, y0, xR, y0);
    for (int n = 1; n <= 7; ++n)
        g.DrawLineF(xL, yB - n * P / 8, xL + 0.04 * r, yB - n * P / 8);
    dr.font(false, false);
    dr.textSize(kChartText);
    for (int n = 0; n <= 8; ++n) {
        // The captions go down from half the span to its negative in eighths: a span of 80 gives
        // 40, 30, 20 and so on to -40.
        const double V = S / 2 - n * S / 8;
        const QString t = hue ? text::Format(V, u"-#.0") : text::Format(V, u"-#") + QStringLiteral("%");
        g.DrawString(t, xL - (hue ? 0.05 : 0.04) * r - g.StringWidth(t), yT + 0.02 * Hp + n * P / 8);
    }
    g.SetBold(true);
    g.DrawRotatedStringCentred(hue ? QStringLiteral("Local Hue Shift (Rhs,h) (radian)")
                                   : QStringLiteral("Local Chroma Shift (Rcs,h)"),
                               0.17 * r, Hp / 2, kReportTitleRotation);
    g.SetBold(false);
    for (int b = 0; b <= 15; ++b) {
        const double x = v[static_cast<size_t>(b)];
        // A non-finite shift gets no bar, but the next loop still writes nan in its slot.
        if (!std::isfinite(x))
            continue;
        g.SetForeColor(binColour(b));
        // A rectangle is given by its top edge and a positive height, so a negative shift starts
        // just below the zero line and has its sign turned.
        if (x < 0)
            g.FillRectF(xL + (b + 0.1) * slot, y0 + 1, 0.8 * slot, k * -x);
        else
            g.FillRectF(xL + (b + 0.1) * slot, y0 - k * x, 0.8 * slot, k * x);
    }
    // Each value beyond its bar's end; a bar that leaves no room for it up
    // to the frame takes its value over its own end, inside the frame.
    g.SetForeColor(kBlack);
    // Values are written in a loop of their own, after all bars, so that no bar can cover the text
    // of a neighbour.
    for (int b = 0; b <= 15; ++b) {
        const double x = v[static_cast<size_t>(b)];
        const QString t = hue ? HueShiftLabel(x) : ChromaShiftLabel(x);
        const double w = g.StringWidth(t);
        // The text is rotated, so its width w counts as height here, and its centre sits half of w
        // plus a small gap past the bar's end. Without a finite shift it stands above the zero
        // line.
        const double y = !std::isfinite(x) ? y0 - w / 2 - 0.02 * Hp
                         : x < 0           ? y0 - k * x + w / 2 + 0.02 * Hp
                                           : y0 - k * x - w / 2 - 0.02 * Hp;
        const double top = yT + w / 2 + 0.02 * Hp, bottom = yB - w / 2 - 0.02 * Hp;
        // std::clamp requires a lower limit that is not above the upper one. When the text is too
        // long for the frame the limits cross, and y is used as it is.
        g.DrawRotatedStringCentred(t, xL + (b + 0.65) * slot, top < bottom ? std::clamp(y, top, bottom) : y,
                                   kReportTitleRotation);
    }
    return dr.finish();
}

}  // namespace

QImage Build_TM3018_ChromaPictRPT(const Tm30ReportData& d, const Tm30ReportSettings& s) {
    return shiftChart(d, s, false);
}

QImage Build_TM3018_HuePictRPT(const Tm30ReportData& d, const Tm30ReportSettings& s) { return shiftChart(d, s, true); }

// ---- fidelity charts -------------------------------------------------------------

namespace {

// The grid, frame, left ticks and value labels of a fidelity chart: the frame
// from (L, T) to (Xr, y0), k pixels per unit, grid lines and ticks at 10 to
// 10 * lines, labels 100 down to 0 right-aligned at labelEnd, each 0.02 H
// below its height, the frame's top standing for `top`.
void fidelityAxes(Drawing& dr, double L, double T, double Xr, double y0, double k, int lines, int top,
                  double labelEnd) {
    Graphics& g = dr.g();
    g.SetForeColor(kGrid);
    for (int n = 1; n <= lines; ++n)
        g.DrawLineF(L, y0 - 10 * n * k, Xr, y0 - 10 * n * k);
    g.SetForeColor(kBlack);
    g.DrawRectF(L, T, Xr - L + 1, y0 - T + 1);
    for (int n = 1; n <= lines; ++n)
        g.DrawLineF(L, y0 - 10 * n * k, L + 0.04 * dr.dpi, y0 - 10 * n * k);
    dr.font(false, false);
    dr.textSize(kChartText);
    // Captions run from 100 to 0 in both charts, and top only shifts them: with 110 the first
    // caption lies 10 units below the frame's upper edge, with 100 it lies level with that edge.
    for (int u = 100; u >= 0; u -= 10) {
        const QString t = text::Format(u, u"-#");
        g.DrawString(t, labelEnd - g.StringWidth(t), T + 0.02 * dr.H + (top - u) * k);
    }
}

// A bar of the rounded fidelity r from the zero line.
void fidelityBar(Graphics& g, double x, double width, double y0, double k, double r) {
    // Taking the smaller edge and the absolute height lets a negative fidelity hang below the zero
    // line. With k at 1.5, r = 80 starts 120 pixels above y0 and r = -10 covers the 15 pixels
    // below it.
    g.FillRectF(x, std::min(y0 - r * k, y0), width, std::abs(r * k));
}

}  // namespace

QImage Build_TM3018_BinBarPictRPT(const Tm30ReportData& data, const Tm30ReportSettings& s) {
    CheckReportResolution(s.PrefCRI_RptResolution);
    Drawing dr(3.375, 1.625, s.PrefCRI_RptResolution);
    Graphics& g = dr.g();
    const double d = dr.dpi, W = dr.W, H = dr.H;
    const double L = 0.5 * d, R = 0.01 * d, T = 0.114 * d, B = 0.114 * d;
    // The frame stands for 110 units instead of 100, which leaves a band for the value above a bar
    // that reaches 100.
    const double Xr = W - R - 1, y0 = H - B - 1, k = (H - T - B - 1) / 110, slot = (W - L - R - 1) / 16;
    const auto y = [&](double v) { return y0 - v * k; };

    dr.pen(kThinPen);
    g.SetForeColor(QColor(240, 240, 240));
    // The band from 100 to 110 is shaded before the axes are drawn, so that grid and frame stay
    // visible on top of it.
    g.FillRectF(L, T, W - L - R, 10 * k);
    fidelityAxes(dr, L, T, Xr, y0, k, 10, 110, L - 0.05 * d);
    g.SetBold(true);
    g.DrawRotatedStringCentred(QStringLiteral("Local Color Fidelity (Rf,h)"), 0.17 * d, H / 2, kReportTitleRotation);
    g.SetBold(false);
    for (int j = 0; j <= 15; ++j) {
        // Row 3 of TM3018_ChromaBin holds the local fidelity of each bin. The text and the bar use
        // the same rounded value, so they agree; a non-finite one is written as nan at the zero
        // line and gets no bar.
        const double v = data.TM3018_ChromaBin(0, 3, j);
        const bool finite = std::isfinite(v);
        const double r = finite ? std::round(v) : 0;
        const QString t = finite ? text::Format(r, u"-#") : QStringLiteral("nan");
        g.DrawString(t, L + (j + 0.5) * slot - g.StringWidth(t) / 2, (finite ? y(r) : y0) - 0.02 * H);
    }
    for (int j = 0; j <= 15; ++j) {
        const double v = data.TM3018_ChromaBin(0, 3, j);
        if (!std::isfinite(v))
            continue;
        g.SetForeColor(binColour(j));
        fidelityBar(g, L + (j + 0.1) * slot, 0.8 * slot, y0, k, std::round(v));
    }
    return dr.finish();
}

// ---- sample fidelity chart ------------------------------------------------------

QImage Build_TM3018_BarPictRPT(const Tm30ReportData& data, const Tm30ReportSettings& s) {
    CheckReportResolution(s.PrefCRI_RptResolution);
    Drawing dr(6.5, 2.0, s.PrefCRI_RptResolution);
    Graphics& g = dr.g();
    const double d = dr.dpi, W = dr.W, H = dr.H;
    const double L = 0.4 * d, R = 0.01 * d, T = 0.09 * d, B = 0.375 * d;
    // The 99 samples share the width equally, and k is the pixels per unit for a frame that ends
    // at 100. At 300 dpi the picture is 1950 pixels wide, which leaves 1826 / 99, about 18.4
    // pixels per sample.
    const double Xr = W - R - 1, y0 = H - B - 1, k = (H - B - T - 1) / 100, slot = (W - L - R - 1) / 99;

    dr.pen(kThinPen);
    fidelityAxes(dr, L, T, Xr, y0, k, 9, 100, L - 0.045 * d);
    // Ticks on the slot boundaries, below the frame.
    for (int i = 0; i <= 99; ++i)
        g.DrawLineF(L + i * slot, y0, L + i * slot, y0 + 0.04 * d);
    g.SetBold(true);
    g.DrawRotatedStringCentred(QStringLiteral("Color Sample Fidelity (Rf,ces)"), 0.09 * d, T + (H - B - T) / 2,
                               kReportTitleRotation);
    g.SetBold(false);
    // Only every third sample is named, from CES01 to CES97. Subtracting half the text's width
    // from its centre makes the rotated names end at one common height.
    for (int n = 1; n <= 97; n += 3) {
        const QString t = (n < 10 ? QStringLiteral("CES0") : QStringLiteral("CES")) + QString::number(n);
        const double w = g.StringWidth(t);
        g.DrawRotatedStringCentred(t, L + n * slot, (H - B) + 0.04 * d + 0.27 * d - w / 2, kReportTitleRotation);
    }
    for (int i = 0; i <= 98; ++i) {
        const double v = data.TM3018_Ri(i);
        if (!std::isfinite(v))
            continue;
        // Each bar takes its sample's display colour from row 0 of TM3018_RGB, where the second
        // index is red, green and blue.
        g.SetForeColor(QColor(channel(data.TM3018_RGB(0, 0, i)), channel(data.TM3018_RGB(0, 1, i)),
                              channel(data.TM3018_RGB(0, 2, i))));
        fidelityBar(g, L + (i + 0.125) * slot, 0.75 * slot, y0, k, std::round(v));
    }
    return dr.finish();
}

// ---- spectrum picture -------------------------------------------------------------

QImage Build_TM3018_spectrumPictRPT(const Tm30ReportData& data, const Tm30ReportSettings& s) {
    CheckReportResolution(s.PrefCRI_RptResolution);
    Drawing dr(3.125, 1.45, s.PrefCRI_RptResolution);
    Graphics& g = dr.g();
    const double D = dr.dpi, W = dr.W, H = dr.H;
    const double L = 0.3 * D, R = 0.125 * D, B = 0.35 * D, T = 0.09 * D;
    const double Ymax = data.input_Yrange();
    // The axis covers 400 nm, with f pixels per nanometre, and starts at 350 nm, as the captions
    // 400 to 700 at offsets 50 to 350 show. Dividing by Ymax relies on input_Yrange not returning
    // 0.
    const double xR = W - R - 1, yB = H - B - 1, f = (W - L - R - 1) / 400, gy = (H - B - T - 1) / Ymax;
    const double P = gy * Ymax;
    constexpr Table refPen{1, 1.5, 3, 6}, testPen{2, 3, 6, 12};
    const QColor red(240, 80, 70);

    dr.pen(kThinPen);
    g.SetForeColor(kGrid);
    for (int j = 1; j <= 4; ++j)
        g.DrawLineF(L, yB - j * P / 5, xR, yB - j * P / 5);
    for (int k = 1; k <= 7; ++k)
        g.DrawLineF(L + 50 * k * f, yB, L + 50 * k * f, T);
    g.SetForeColor(kBlack);
    g.DrawRectF(L, T, xR - L + 1, yB - T + 1);
    for (int i = 1; i <= 39; ++i) {
        const double x = L + 10 * i * f;
        // Ticks stand every 10 nm. The four at 400, 500, 600 and 700 nm also reach below the frame
        // towards their captions.
        const bool longTick = i == 5 || i == 15 || i == 25 || i == 35;
        g.DrawLineF(x, longTick ? yB + 0.04 * D : yB, x, yB - 0.04 * D);
    }
    dr.font(false, false);
    dr.textSize(kChartText);
    for (int l = 0; l <= 3; ++l) {
        const QString t = text::Format(400 + 100 * l, u"#");
        g.DrawString(t, L + f * (50 + 100 * l) - g.StringWidth(t) / 2, H - B + 0.13 * D);
    }
    g.SetBold(true);
    g.DrawRotatedStringCentred(QStringLiteral("Radiant Power"), 0.09 * D, T + (H - B - T) / 2, kReportTitleRotation);
    g.SetBold(false);
    g.DrawRotatedStringCentred(QStringLiteral("(Equal Luminous Flux)"), 0.225 * D, T + (H - B - T) / 2,
                               kReportTitleRotation);
    g.SetBold(true);
    const QString wl = QStringLiteral("Wavelength (nm)");
    g.DrawString(wl, L + (W - L - R - g.StringWidth(wl)) / 2, H - B + 0.25 * D);
    g.DrawString(QStringLiteral("Ref."), L + 255 * f, T + P / 10);
    g.SetForeColor(red);
    g.DrawString(QStringLiteral("Test"), L + 355 * f, T + P / 10);
    // Joins 71 points with 70 lines, using the pen and colour set by the caller. Point i lies at
    // offset 5 * i + 30, so point 0 is at 380 nm and point 70 at 730 nm.
    const auto curve = [&](const auto& values) {
        for (int i = 1; i <= 70; ++i)
            g.DrawLineF(L + f * (5 * (i - 1) + 30), yB - gy * values(i - 1), L + f * (5 * i + 30),
                        yB - gy * values(i));
    };
    // The wider test curve goes first, so that the thinner black reference stays visible where
    // both run together. Each curve also draws its legend line while its pen and colour are still
    // set.
    dr.pen(testPen);
    curve([&](int i) { return data.TEST_spectrum5nm[static_cast<size_t>(i)]; });
    g.DrawLineF(L + 305 * f, T + 0.065 * P, L + 345 * f, T + 0.065 * P);
    dr.pen(refPen);
    g.SetForeColor(kBlack);
    curve([&](int i) { return data.REF_spectrum_TM3018(i); });
    g.DrawLineF(L + 205 * f, T + 0.065 * P, L + 245 * f, T + 0.065 * P);
    return dr.finish();
}

// ---- data tables -------------------------------------------------------------------

ReportChromaticity ReportChromaticityOf(const Tm30ReportData& data) {
    const double X = data.CRI_XYZdisplay[1][0][14], Y = data.CRI_XYZdisplay[1][1][14],
                 Z = data.CRI_XYZdisplay[1][2][14];
    ReportChromaticity c{X / (X + Y + Z), Y / (X + Y + Z), 0, 0};
    for (size_t i = 0; i < 3; ++i)
        GV::XYZvector(static_cast<int>(i)) = data.CRI_XYZdisplay[1][i][14];
    GV::XYZ2LuvP(u"E", 2);
    c.u = GV::LuvPvector(1);
    c.v = GV::LuvPvector(2);
    return c;
}

QImage Build_TM3018_xyuvDataRPT(const Tm30ReportData& data, const Tm30ReportSettings& s) {
    CheckReportResolution(s.PrefCRI_RptResolution);
    Drawing dr(0.875, 0.85, s.PrefCRI_RptResolution);
    Graphics& g = dr.g();
    const double D = dr.dpi, y0 = 0.16 * D, dy = 0.2 * D;
    dr.pen(kThinPen);
    g.SetForeColor(kBlack);
    g.DrawRectF(0, 0, dr.W, dr.H);
    dr.font(true, true);
    dr.textSize(Table{11, 17, 34, 68});
    const QString labels[4] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("u'"), QStringLiteral("v'")};
    // Labels and values use the same row height, y0 + k * dy, which keeps the two columns level.
    // The labels are centred on their column, the values start at a common left edge.
    for (int k = 0; k < 4; ++k)
        g.DrawString(labels[k], 0.17 * D - g.StringWidth(labels[k]) / 2, y0 + k * dy);
    g.SetItalic(false);
    const ReportChromaticity c = ReportChromaticityOf(data);
    const double values[4] = {c.x, c.y, c.u, c.v};
    for (int k = 0; k < 4; ++k)
        g.DrawString(text::Format(values[k], u"-#.0000"), 0.37 * D, y0 + k * dy);
    return dr.finish();
}

QImage Build_TM3018_CRIdataRPT(const Tm30ReportData& data, const Tm30ReportSettings& s) {
    CheckReportResolution(s.PrefCRI_RptResolution);
    Drawing dr(0.9, 0.85, s.PrefCRI_RptResolution);
    Graphics& g = dr.g();
    const double D = dr.dpi, W = dr.W, y0 = 0.16 * D, dy = 0.2 * D;
    constexpr Table mainSize{11, 17, 34, 68}, subSize{9, 13, 26, 52};
    dr.pen(kThinPen);
    g.SetForeColor(kBlack);
    g.DrawRectF(0, 0, dr.W, dr.H);
    dr.font(false, false);
    dr.textSize(mainSize);
    for (const auto& [t, row] : {std::pair{QStringLiteral("CIE 13.3-1995"), 0}, std::pair{QStringLiteral("(CRI)"), 1}})
        g.DrawString(t, (W - g.StringWidth(t)) / 2, y0 + row * dy);
    dr.font(true, true);
    dr.textSize(mainSize);
    // Measured while the bold italic main size is set, because both subscripts are placed 1.2
    // times this width from the start of the R.
    const double wR = g.StringWidth(QStringLiteral("R"));
    g.DrawString(QStringLiteral("R"), 0.175 * D, y0 + 2 * dy);
    g.DrawString(QStringLiteral("R"), 0.175 * D, y0 + 3 * dy);
    g.SetItalic(false);
    dr.textSize(subSize);
    const double hf = g.TextHeightWrapped(QStringLiteral("f"), 30);
    g.DrawString(QStringLiteral("a"), 0.175 * D + 1.2 * wR, y0 + 2 * dy + 0.25 * hf);
    g.DrawString(QStringLiteral("9"), 0.175 * D + 1.2 * wR, y0 + 3 * dy + 0.25 * hf);
    dr.textSize(mainSize);
    // The indices count from 0: entry 8 is R9, and entry 14, after the individual indices, is Ra.
    // Both are centred on the same column.
    const QString ra = text::Format(data.CRI_Ri[14], u"-#"), r9 = text::Format(data.CRI_Ri[8], u"-#");
    g.DrawString(ra, 0.625 * D - g.StringWidth(ra) / 2, y0 + 2 * dy);
    g.DrawString(r9, 0.625 * D - g.StringWidth(r9) / 2, y0 + 3 * dy);
    return dr.finish();
}

}  // namespace tools::cri
