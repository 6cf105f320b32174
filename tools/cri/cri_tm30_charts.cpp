// The TM-30 charts of the colour-rendering window, per version: "Color
// Fidelity by Sample" (the 99 samples and Rf) and "Color Fidelity by Hue
// Angle Bin" (the 16 bins' local fidelity).

#include "colour/text_format.h"
#include "framework/picture.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <cmath>

namespace tools {

using namespace framework;

namespace {

// Draws two kinds of TM-30 bar chart, one bar per sample or one per hue bin, each for two versions
// of the data. The Build methods read a canvas size and hand it with one version's results to a
// shared drawing function, whose image they store in the window. Each function scales fidelity to
// the height, then paints grid, frame, ticks, labels and finally bars, so later strokes cover
// earlier ones.
int roundPx(double v) { return std::clamp(text::RoundToInt32(v), -100000, 100000); }
// Clamped because QColor accepts only components from 0 to 255, and a computed colour can fall
// outside that range.
int channel(double v) { return std::clamp(text::TruncToInt32(v), 0, 255); }

// The value labels 100 to 0 of a fidelity scale, "80" bold.
void valueLabels(Graphics& g, double s) {
    g.SetForeColor(Qt::black);
    g.SetTextFont(QStringLiteral("Tahoma"));
    g.SetTextSize(9);
    g.SetItalic(false);
    for (int i = 0; i <= 10; ++i) {
        const int v = 100 - 10 * i;
        g.SetBold(v == 80);
        // Shifts the start by text width so that the right edges roughly line up: three digits
        // start at 4, the wider bold "80" at 6, a single digit at 14.
        const int x = v == 100 ? 4 : v == 80 ? 6 : v == 0 ? 14 : 9;
        g.DrawString(text::Format(v, u"-#"), x, 33 + roundPx(i * s * 100 / 10));
    }
    g.SetBold(false);
}

// Sets no font family, so it relies on valueLabels having run before. The size is set before
// StringWidth, as the centring depends on the measured width.
void title(Graphics& g, int W, const QString& text) {
    g.SetTextSize(11);
    g.SetBold(false);
    g.SetForeColor(Qt::black);
    g.DrawString(text, 7 + (W - g.StringWidth(text)) / 2.0, 21.75);
}

// Needs 100 values in `Ri`: samples at 0 to 98 and Rf at 99. Columns have a fixed 9 px pitch, so
// `W` stretches only the frame, the gridlines and the title position.
QImage fidelityBySample(int W, int H, const tessara::Array1<double>& Ri, const tessara::Array3<double>& rgb) {
    Picture pict(W, H);
    try {
        Graphics& g = pict.Graphics();
        // The 68 px are the 29 above the plot and the 39 below it. H = 268 gives s = 2 and y0 =
        // 229, which puts 100 at y = 29.
        const double s = (H - 68) / 100.0;
        const int y0 = H - 39;
        g.SetForeColor(QColor(192, 192, 192));
        for (int i = 1; i <= 9; ++i) {
            const int y = y0 - roundPx(i * s * 100 / 10);
            g.DrawLine(22, y, W - 8, y);
        }
        g.SetForeColor(Qt::black);
        g.DrawRect(22, 29, W - 29, H - 67);
        for (int i = 1; i <= 9; ++i) {
            const int y = y0 - roundPx(i * s * 100 / 10);
            g.DrawLine(22, y, 25, y);
        }
        for (int i = 0; i <= 99; ++i)
            g.DrawLine(22 + 9 * i, H - 39, 22 + 9 * i, H - 36);
        valueLabels(g, s);
        // Labels every second sample to leave room for the text, zero-padded below ten: i = 8
        // gives "CES09", i = 10 gives "CES11".
        for (int i = 0; i <= 98; i += 2)
            cri::DrawUpwards(g, (i + 1 <= 9 ? QStringLiteral("CES0") : QStringLiteral("CES")) + QString::number(i + 1),
                             31 + 9 * i, H - 19);
        g.SetBold(true);
        cri::DrawUpwards(g, QStringLiteral("Rf"), 931, H - 28);
        g.SetBold(false);
        title(g, W, QStringLiteral("Color Fidelity by Sample"));
        for (int k = 0; k <= 98; ++k) {
            // A value that is not finite leaves its column empty, and the other bars keep their
            // places.
            if (!std::isfinite(Ri(k)))
                continue;
            g.SetForeColor(QColor(channel(rgb(0, 0, k)), channel(rgb(0, 1, k)), channel(rgb(0, 2, k))));
            const int h = roundPx(Ri(k) * s);
            // A negative value hangs below the baseline with its height negated; a bar that rounds
            // to zero is not drawn.
            if (h > 0)
                g.FillRect(24 + 9 * k, y0 - h, 7, h);
            else if (h < 0)
                g.FillRect(24 + 9 * k, y0, 7, -h);
        }
        if (std::isfinite(Ri(99))) {
            const int h = roundPx(Ri(99) * s);
            // One step off pure white, so the fill is not exact white when the picture reaches
            // TakeWhiteTransparent.
            g.SetForeColor(QColor(254, 254, 254));
            if (h > 0)
                g.FillRect(924, y0 - h, 8, h);
            g.SetForeColor(Qt::black);
            g.DrawRect(924, y0 - h, 8, h + 1);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    // Also reached after a caught exception, so the caller still gets the partial picture.
    return cri::TakeWhiteTransparent(pict);
}

QImage fidelityByBin(int W, int H, const tessara::Array3<double>& chromaBin, const tessara::Array2<double>& rgb) {
    Picture pict(W, H);
    try {
        Graphics& g = pict.Graphics();
        // The margins here are 29 px above and below, unlike the sample chart, so H = 258 gives s
        // = 2.
        const double s = (H - 58) / 100.0;
        g.SetForeColor(QColor(192, 192, 192));
        for (int i = 1; i <= 9; ++i) {
            const int y = (H - 29) - roundPx(10 * i * s);
            g.DrawLine(22, y, W - 4, y);
        }
        g.SetForeColor(Qt::black);
        g.DrawRect(22, 29, W - 25, H - 57);
        for (int i = 1; i <= 9; ++i) {
            const int y = (H - 29) - roundPx(10 * i * s);
            g.DrawLine(22, y, 25, y);
        }
        valueLabels(g, s);
        for (int n = 1; n <= 16; ++n)
            cri::DrawUpwards(g, QStringLiteral("Bin ") + QString::number(n), 34 + 13 * (n - 1),
                             n <= 9 ? H - 16 : H - 14);
        title(g, W, QStringLiteral("Color Fidelity by Hue Angle Bin"));
        for (int j = 0; j <= 15; ++j) {
            // The bin is the third index here but the second in `rgb`, whose first index is the
            // colour channel.
            const double F = chromaBin(0, 3, j);
            if (!std::isfinite(F))
                continue;  // a bin without samples
            g.SetForeColor(QColor(channel(rgb(0, j)), channel(rgb(1, j)), channel(rgb(2, j))));
            const int h = roundPx(F * s);
            if (h > 0)
                g.FillRect(27 + 13 * j, H - 29 - h, 7, h);
            else if (h < 0)
                g.FillRect(27 + 13 * j, H - 29, 7, -h);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return cri::TakeWhiteTransparent(pict);
}

}  // namespace

void CRI::Build_TM3015_BarPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BarCan"));
    TM3015_BarPict = fidelityBySample(c.Width(), c.Height(), TM3015.Ri, TM3015_RGB);
}

// Takes its size from the same canvas as the 2015 chart, so a change to that canvas affects both
// pictures.
void CRI::Build_TM3018_BarPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BarCan"));
    TM3018_BarPict = fidelityBySample(c.Width(), c.Height(), TM3018.Ri, TM3018_RGB);
}

void CRI::Build_TM3015_BinBarPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan"));
    TM3015_BinBarPict = fidelityByBin(c.Width(), c.Height(), TM3015.ChromaBin, TM3015_RGBbin);
}

void CRI::Build_TM3018_BinBarPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan"));
    TM3018_BinBarPict = fidelityByBin(c.Width(), c.Height(), TM3018.ChromaBin, TM3018_RGBbin);
}

}  // namespace tools
