#pragma once
// What the colour-rendering window's graph builders share.

#include "colour/bounded_array.h"
#include "framework/picture.h"

#include <QColorSpace>
#include <QImage>

#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace tools::cri {

// A picture property of the window that is made when it is first read: at
// its canvas's first paint, or when anything else asks for it. The window
// binds the builder once; MarkStale says that what the picture shows has
// changed, and the next read runs the builder, which stores the new picture
// by assignment. A builder called directly stores its picture at once and
// leaves it fresh. Before the window marks it the first time, the picture
// reads empty, as a picture not built yet.
class LazyPicture {
public:
    LazyPicture() = default;
    LazyPicture(const LazyPicture&) = delete;
    LazyPicture& operator=(const LazyPicture&) = delete;

    void Bind(std::function<void()> build) { build_ = std::move(build); }
    // Made again at the next read (nothing while no builder is bound).
    void MarkStale() { stale_ = static_cast<bool>(build_); }
    bool Stale() const { return stale_; }
    // There is a picture, or one is to be made at the next read.
    bool Exists() const { return stale_ || !image_.isNull(); }
    // The picture, made first when it is stale.
    const QImage& Image() const {
        if (stale_) {
            // Cleared first: the builder's assignment stores the picture,
            // and a builder that fails keeps what it drew.
            stale_ = false;
            build_();
        }
        return image_;
    }
    operator const QImage&() const { return Image(); }
    LazyPicture& operator=(QImage image) {
        image_ = std::move(image);
        stale_ = false;
        return *this;
    }

private:
    std::function<void()> build_;
    mutable bool stale_ = false;
    QImage image_;
};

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
// that the canvas shows through wherever nothing was drawn. The result is
// ARGB32. The rows are walked with their bounds read once, so that the loop
// over a row is a plain loop over memory (a call per pixel, for the width,
// would keep it from being vectorised). The pictures are drawn opaque and
// premultiplied, where a pixel is its own ARGB32 value: those are converted
// and tested in the same pass; a picture with a pixel that is not opaque is
// converted by Qt first.
inline QImage WhiteTransparent(const QImage& drawn) {
    const QRgb clear = qRgba(255, 255, 255, 0);
    const int width = drawn.width(), height = drawn.height();
    const QImage::Format from = drawn.format();
    if ((from == QImage::Format_ARGB32_Premultiplied || from == QImage::Format_RGB32) && width > 0 && height > 0) {
        QImage out(width, height, QImage::Format_ARGB32);
        if (!out.isNull()) {
            const uchar* const in = drawn.constBits();
            uchar* const bits = out.bits();
            const qsizetype inStride = drawn.bytesPerLine(), stride = out.bytesPerLine();
            const QRgb forceOpaque = from == QImage::Format_RGB32 ? 0xFF000000u : 0u;
            QRgb alphas = 0xFF000000u;
            for (int y = 0; y < height && alphas == 0xFF000000u; ++y) {
                const auto* src = reinterpret_cast<const QRgb*>(in + y * inStride);
                auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
                for (int x = 0; x < width; ++x) {
                    const QRgb p = src[x] | forceOpaque;
                    alphas &= p;
                    line[x] = (p & 0x00FFFFFFu) == 0x00FFFFFFu ? clear : p;
                }
            }
            if ((alphas & 0xFF000000u) == 0xFF000000u) {
                out.setDotsPerMeterX(drawn.dotsPerMeterX());
                out.setDotsPerMeterY(drawn.dotsPerMeterY());
                out.setDevicePixelRatio(drawn.devicePixelRatio());
                out.setColorSpace(drawn.colorSpace());
                return out;
            }
        }
    }
    QImage out = drawn.convertToFormat(QImage::Format_ARGB32);
    if (out.width() <= 0 || out.height() <= 0)
        return out;
    uchar* const bits = out.bits();  // detaches once
    const qsizetype stride = out.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < width; ++x)
            line[x] = (line[x] & 0x00FFFFFFu) == 0x00FFFFFFu ? clear : line[x];
    }
    return out;
}

// WhiteTransparent of a finished picture, whose pixels it takes: the
// picture is left empty, and where its pixels are opaque their own memory
// becomes the result (the same pixels WhiteTransparent gives), so that no
// second picture of that size is allocated.
inline QImage TakeWhiteTransparent(framework::Picture& pict) {
    QImage drawn = pict.Image();
    pict = framework::Picture(QImage());
    const QImage::Format from = drawn.format();
    const int width = drawn.width(), height = drawn.height();
    if ((from != QImage::Format_ARGB32_Premultiplied && from != QImage::Format_RGB32) || width <= 0 || height <= 0 ||
        !drawn.isDetached())
        return WhiteTransparent(drawn);
    const qsizetype stride = drawn.bytesPerLine();
    if (from == QImage::Format_ARGB32_Premultiplied) {
        const uchar* const in = drawn.constBits();
        QRgb alphas = 0xFF000000u;
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(in + y * stride);
            for (int x = 0; x < width; ++x)
                alphas &= line[x];
        }
        if ((alphas & 0xFF000000u) != 0xFF000000u)
            return WhiteTransparent(drawn);
    }
    const QRgb clear = qRgba(255, 255, 255, 0);
    const QRgb forceOpaque = from == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    drawn.reinterpretAsFormat(QImage::Format_ARGB32);
    uchar* const bits = drawn.bits();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x] | forceOpaque;
            line[x] = (p & 0x00FFFFFFu) == 0x00FFFFFFu ? clear : p;
        }
    }
    return drawn;
}

// The plot backgrounds: grids, axes, frames and titles that depend on the
// canvas's size alone.
enum class Background { Lab, Jab, Jab2, Vector };

// A background drawn once per process for each size, by `draw` the first
// time, and shared by every window after (the copies of a QImage share its
// pixels; a window that drew over one would get its own).
inline QImage DrawnOnce(Background which, int width, int height, const std::function<QImage()>& draw) {
    static std::map<std::tuple<Background, int, int>, QImage> drawn;
    const auto key = std::make_tuple(which, width, height);
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.emplace(key, draw()).first;
    return it->second;
}

// The span (bottom to top) of the chroma-shift chart, per cent, and of the
// hue-shift chart, radians: fixed by the setting or chosen from the shifts.
double ChromaSpan(int setting, const tessara::Array2<double>& shift);
double HueSpan(int setting, const tessara::Array2<double>& shift);

// The type letter of each CES (99, in order) and its name ("CES01").
extern const char kCesTypes[];
QString CesName(int k);
// The CES index (0-based) under (x, y) on the patch picture, or -1; the
// twentieth place of the last row is 99, a place without sample.
int CesHit(int x, int y);

// A label turned a quarter turn to read upwards (-1.570795 rad), centred
// on its anchor along its length with its baseline through the anchor.
inline void DrawUpwards(framework::Graphics& g, const QString& text, double ax, double ay) {
    const double w = g.StringWidth(text);
    g.DrawRotatedString(text, ax, ay + w / 2.0, -1.570795 * 180.0 / 3.141592653589793);
}

}  // namespace tools::cri
