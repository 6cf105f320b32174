#pragma once
// What the colour-rendering window's graph builders share.

#include <QImage>

namespace tools::cri {

// The vertical scale of a bar chart: the span S below 100, the grid step
// and the number of grid levels.
struct BarScale {
    double span = 100.0;
    int step = 10;
    int levels = 11;
};

// The scale of the CIE 13.3 bar chart from R1..R14 and Ra (15 values):
// widened below 0 to the most negative index, in steps of 10, 20, 50 or 100.
BarScale CRIrange(const double* Ri);

// A picture drawn on white with its pure white pixels made transparent, so
// that the canvas shows through wherever nothing was drawn.
inline QImage WhiteTransparent(const QImage& drawn) {
    QImage out = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = qRgba(255, 255, 255, 0);
    }
    return out;
}

}  // namespace tools::cri
