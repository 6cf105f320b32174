#include "framework/picture.h"

#include "framework/fonts.h"

#include <QFontMetricsF>

namespace framework {

Graphics::Graphics(QPaintDevice* device) : painter_(device) {
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

QFont Graphics::Font() const {
    return ProgramFont(fontName_, textSize_, bold_, italic_, underline_);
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
    return QFontMetricsF(Font()).horizontalAdvance(text);
}

double Graphics::TextAscent() const {
    return QFontMetricsF(Font()).ascent();
}

double Graphics::TextHeight() const {
    return QFontMetricsF(Font()).height();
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

}  // namespace framework
