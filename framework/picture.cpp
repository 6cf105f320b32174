#include "framework/picture.h"

#include "framework/fonts.h"
#include "framework/plain_text.h"

#include <QFontMetricsF>

#include <cmath>

namespace framework {

Graphics::Graphics(QPaintDevice* device) : painter_(device) {
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

// Fractional text sizes: the font engine draws whole pixel sizes only, so
// such text is drawn at a reference size and scaled to the size asked for.
constexpr int kReferencePixels = 64;

QFont Graphics::Font() const {
    QFont f = ProgramFont(fontName_, textSizeF_ > 0 ? kReferencePixels : textSize_, bold_, italic_, underline_);
    if (textSizeF_ > 0)
        // Unhinted, so that widths scale with the size.
        f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double Graphics::textScale() const { return textSizeF_ > 0 ? textSizeF_ / kReferencePixels : 1.0; }

QFontMetricsF Graphics::metrics() const { return QFontMetricsF(Font()); }

void Graphics::SetAntialias(bool on) {
    antialias_ = on;
    painter_.setRenderHint(QPainter::Antialiasing, on);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, on);
}

QPen Graphics::penF() const {
    return QPen(color_, PenSize(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void Graphics::DrawLineF(double x1, double y1, double x2, double y2) {
    painter_.setPen(penF());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Graphics::DrawRectF(double x, double y, double w, double h) {
    QPen p = penF();
    p.setCapStyle(Qt::SquareCap);
    painter_.setPen(p);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(x, y, w - 1, h - 1));
}

void Graphics::FillRectF(double x, double y, double w, double h) {
    painter_.fillRect(QRectF(x, y, w, h), color_);
}

void Graphics::DrawPolylineClosedF(const QPolygonF& points) {
    painter_.setPen(penF());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolygon(points);
}

void Graphics::DrawStringWrapped(const QString& text, double x, double y, double width) {
    const double s = textScale();
    painter_.save();
    painter_.setFont(Font());
    painter_.setPen(color_);
    painter_.translate(x, y);
    painter_.scale(s, s);
    painter_.drawText(QRectF(0, -metrics().ascent(), width / s, 1e7), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      PlainLines(text));
    painter_.restore();
}

double Graphics::TextHeightWrapped(const QString& text, double width) const {
    const double s = textScale();
    return metrics()
               .boundingRect(QRectF(0, 0, width / s, 1e7), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             PlainLines(text))
               .height() *
           s;
}

void Graphics::DrawRotatedStringCentred(const QString& text, double x, double y, double radians) {
    const double w = StringWidth(text);
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(radians * 180.0 / 3.14159265358979323846);
    DrawString(text, -w / 2, 0);
    painter_.restore();
}

void Graphics::DrawPictureF(const QImage& picture, const QRectF& source, const QRectF& destination) {
    painter_.drawImage(destination, picture, source);
}

void Graphics::pen() {
    painter_.setPen(QPen(color_, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    pen();
    painter_.drawLine(x1, y1, x2, y2);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    pen();
    painter_.drawRect(x, y, w - 1, h - 1);
}

void Graphics::FillRect(int x, int y, int w, int h) {
    painter_.fillRect(x, y, w, h, color_);
}

void Graphics::DrawOval(int x, int y, int w, int h) {
    pen();
    painter_.drawEllipse(x, y, w - 1, h - 1);
}

void Graphics::FillOval(int x, int y, int w, int h) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawEllipse(x, y, w, h);
}

void Graphics::DrawPolygon(const QPolygon& points) {
    pen();
    painter_.drawPolygon(points);
}

void Graphics::FillPolygon(const QPolygon& points) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawPolygon(points);
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    pen();
    painter_.drawRoundedRect(QRectF(x, y, w - 1, h - 1), arcW / 2.0, arcH / 2.0);
}

void Graphics::FillRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawRoundedRect(QRectF(x, y, w, h), arcW / 2.0, arcH / 2.0);
}

void Graphics::DrawString(const QString& text, double x, double y) {
    painter_.setFont(Font());
    painter_.setPen(color_);
    if (textSizeF_ > 0) {
        const double s = textScale();
        painter_.save();
        painter_.translate(x, y);
        painter_.scale(s, s);
        painter_.drawText(QPointF(0, 0), text);
        painter_.restore();
        return;
    }
    painter_.drawText(QPointF(x, y), text);
}

void Graphics::DrawRotatedString(const QString& text, double x, double y, double degrees) {
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(degrees);
    DrawString(text, 0, 0);
    painter_.restore();
}

void Graphics::DrawPicture(const QImage& picture, int x, int y) {
    painter_.drawImage(QPoint(x, y), picture);
}

void Graphics::DrawPicture(const QImage& picture, int x, int y, int w, int h) {
    painter_.drawImage(QRect(x, y, w, h), picture);
}

void Graphics::ClearRect(int x, int y, int w, int h) {
    const auto mode = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(x, y, w, h, Qt::transparent);
    painter_.setCompositionMode(mode);
}

double Graphics::StringWidth(const QString& text) const {
    return metrics().horizontalAdvance(text) * textScale();
}

double Graphics::TextAscent() const {
    return metrics().ascent() * textScale();
}

double Graphics::TextHeight() const {
    return metrics().height() * textScale();
}

Picture::Picture(int width, int height, bool transparent)
    : image_(width, height, QImage::Format_ARGB32_Premultiplied) {
    image_.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
}

framework::Graphics& Picture::Graphics() {
    if (!graphics_)
        graphics_ = std::make_unique<framework::Graphics>(&image_);
    return *graphics_;
}

const QImage& Picture::Image() {
    graphics_.reset();
    return image_;
}

void Picture::SetResolution(double dpi) {
    graphics_.reset();
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
}

}  // namespace framework
