// The index bar charts of the colour-rendering window: "Special CRI" (R1 to
// R14 and Ra, the scale fitted to negative indices), "Individual CQS" (Q1 to
// Q15 and Qa) and "Specific CRI" (the CRI2012 indices and Ra). Each sample
// bar takes its sample's colour under the reference illuminant.

#include "colour/text_format.h"
#include "framework/picture.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <cmath>

namespace tools {

using namespace framework;

namespace cri {

// Fits the vertical scale to the lowest of the 15 values Ri[0] to Ri[14], so the array must hold
// all 15, and a negative summary at index 14 stretches the scale too. The minimum starts at 0,
// which keeps the span at 100 or more; NaN fails both comparisons and is passed over.
BarScale CRIrange(const double* Ri) {
    double m = 0.0;
    for (int k = 0; k <= 14; ++k)
        if (Ri[k] < 0 && Ri[k] < m)
            m = Ri[k];
    const double b = 100.0 - m;
    int d = 100;
    // The finest step that needs at most 12 intervals wins, and 100 stays when even 50 needs more.
    // A lowest index of -35 gives b = 135: step 10 would need 14 intervals, step 20 needs 7, so d
    // becomes 20.
    for (int step : {10, 20, 50})
        if (std::ceil(b / step) <= 12) {
            d = step;
            break;
        }
    const double c = std::ceil(b / d);
    // The span is a whole number of steps and the levels count both ends: 7 steps of 20 give a
    // span of 140 and 8 levels, 100 down to -40.
    return {d * c, d, static_cast<int>(c) + 1};
}

}  // namespace cri

namespace {

struct BarChart {
    int bars;              // sample bars
    int x0, pitch, width;  // bar k at x0 + pitch * k
    bool negative;         // bars below the zero row
    int summaryX;
    const char* prefix;    // sample label
    int anchorX0;          // label anchor of bar 0
    int anchorLow, anchorHigh;  // anchor y above H for samples 1..9 and 10 on
    const char* summary;
    int summaryAnchorX, summaryAnchorY;
    const char* title;
};

const BarChart kCriBars{14, 27, 13, 7, true, 222, "R", 34, 20, 18, "Ra", 229, 20, "Special CRI"};
const BarChart kCqsBars{15, 27, 13, 7, false, 222, "VS", 34, 16, 14, "Qa", 229, 18, "Individual CQS"};
const BarChart kCri2012Bars{17, 32, 11, 6, false, 219, "HL", 39, 16, 15, "Ra", 226, 19, "Specific CRI"};

int roundPx(double v) { return text::RoundToInt32(v); }
int truncPx(double v) { return text::TruncToInt32(v); }

// Grid, frame and labels go down before the bars, so a bar covers the grid lines behind it. The
// values need at least C.bars entries, and scale.levels must exceed 1 because the level spacing
// divides by levels - 1.
void buildBars(const BarChart& C, int W, int H, const double* values, double summary,
                 const tessara::Array3<double>& rgb, const cri::BarScale& scale, cri::LazyPicture& property) {
    Picture pict(W, H);
    property = cri::WhiteTransparent(pict.Image());
    try {
        Graphics& g = pict.Graphics();
        const double S = scale.span;
        const int n = scale.levels;
        const int xr = W - 4, yb = H - 29;
        // Pixels per index unit: H - 58 is the distance from the frame's top row 29 to its bottom
        // row yb.
        const double s = (H - 58) / S;
        // Pixel offset of level i from either end of the axis. With H = 258, span 140 and 8
        // levels, level 1 lies round(200 / 7) = 29 pixels in.
        auto delta = [&](int i) { return roundPx(i * s * S / (n - 1)); };
        // Row of index 0, raised above the bottom by the negative part of the span. In the same
        // example that is round(40 * 200 / 140) = 57 pixels; with a span of 100 it is yb itself.
        const int y0 = yb - roundPx((S - 100) * s);
        g.SetForeColor(QColor(0xC0, 0xC0, 0xC0));
        for (int i = 1; i <= n - 2; ++i)
            g.DrawLine(22, yb - delta(i), xr, yb - delta(i));
        g.SetForeColor(Qt::black);
        g.DrawRect(22, 29, W - 25, H - 57);
        if (S > 100)
            g.DrawLine(22, y0, xr, y0);
        for (int i = 1; i <= n - 2; ++i)
            g.DrawLine(22, yb - delta(i), 25, yb - delta(i));
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(9);
        g.SetItalic(false);
        for (int i = 0; i <= n - 1; ++i) {
            const double v = 100.0 - i * S / (n - 1);
            // Left shift that lines the labels up on the right by their length: 100 moves 10
            // pixels, a lone 0 none, -100 and below 13. The bold 80 is wider than the other
            // positive labels and takes 8.
            int w = v >= 100 ? 10 : v > 0 ? 5 : roundPx(v) == 0 ? 0 : v > -100 ? 8 : 13;
            const bool eighty = roundPx(v) == 80;
            if (eighty)
                w = 8;
            g.SetBold(eighty);
            g.DrawString(text::Format(v, u"-#"), 14 - w, 33 + delta(i));
        }
        g.SetBold(false);
        for (int k = 0; k < C.bars; ++k)
            cri::DrawUpwards(g, QString::fromLatin1(C.prefix) + QString::number(k + 1), C.anchorX0 + C.pitch * k,
                    H - (k + 1 <= 9 ? C.anchorLow : C.anchorHigh));
        g.SetBold(true);
        cri::DrawUpwards(g, QString::fromLatin1(C.summary), C.summaryAnchorX, H - C.summaryAnchorY);
        g.SetBold(false);
        g.SetTextSize(11);
        const QString title = QString::fromLatin1(C.title);
        g.DrawString(title, 7 + (W - g.StringWidth(title)) / 2.0, 21.75);

        for (int k = 0; k < C.bars; ++k) {
            g.SetForeColor(QColor(std::clamp(truncPx(rgb(0, 0, k)), 0, 255), std::clamp(truncPx(rgb(0, 1, k)), 0, 255),
                                  std::clamp(truncPx(rgb(0, 2, k)), 0, 255)));
            const double v = values[k];
            // A sample without a finite value keeps its label but gets no bar.
            if (!std::isfinite(v))
                continue;
            const int h = roundPx(v * s);
            const int x = C.x0 + C.pitch * k;
            // Positive bars end on the row above y0 and negative ones start on the row below it,
            // so the zero line stays visible between them. A value that rounds to 0 pixels draws
            // nothing.
            if (v >= 0) {
                if (h > 0)
                    g.FillRect(x, y0 - h, C.width, h);
            } else if (C.negative && h < 0) {
                g.FillRect(x, y0 + 1, 7, -h);
            }
        }
        if (std::isfinite(summary)) {
            const int m = roundPx(summary * s);
            // Just short of pure white, so that a conversion keyed on exact white does not take
            // the fill for background.
            g.SetForeColor(QColor(254, 254, 254));
            if (m > 0)
                g.FillRect(C.summaryX, y0 - m, 7, m);
            g.SetForeColor(Qt::black);
            // The extra row puts the outline's base on the zero row, so a summary of 0 still shows
            // as a flat line.
            g.DrawRect(C.summaryX, y0 - m, 7, m + 1);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    property = cri::TakeWhiteTransparent(pict);
}

}  // namespace

void CRI::Build_CRI_BarPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI_BarCan"));
    // The summary sits directly after the 14 sample values, at index 14, which is also the last
    // entry CRIrange looks at.
    buildBars(kCriBars, c.Width(), c.Height(), CRI_Ri.data(), CRI_Ri[14], CRI_RGB, cri::CRIrange(CRI_Ri.data()),
              CRI_BarPict);
}

void CRI::Build_CQS_BarPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CQS_BarCan"));
    // Fixed scale of 0 to 100 in steps of 10, the same one CRIrange gives when no index is
    // negative.
    buildBars(kCqsBars, c.Width(), c.Height(), CQS_Qi.data(), CQS_Qi[15], CQS_RGB, {100.0, 10, 11}, CQS_BarPict);
}

void CRI::Build_CRI2012_BarPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI2012_BarCan"));
    buildBars(kCri2012Bars, c.Width(), c.Height(), CRI2012_Ri.data(), CRI2012_Ri[17], CRI2012_RGB, {100.0, 10, 11},
              CRI2012_BarPict);
}

}  // namespace tools
