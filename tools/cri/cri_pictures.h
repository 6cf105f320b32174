#pragma once
// What the colour-rendering window's graph builders share.

#include <QImage>

namespace tools::cri {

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
