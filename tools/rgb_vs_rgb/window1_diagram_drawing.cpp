/*
 * Maps chart coordinates to device positions and paints lines, marks and captions there through a
 * caller's QPainter. Frame's four methods only compute positions, which the drawing functions take
 * as plain doubles. Dot and Box both go through shape and differ only in the final draw call. Each
 * drawing function sets the pen it needs, so none relies on the pen left by an earlier one.
 */
#include "tools/rgb_vs_rgb/window1_diagram_drawing.h"

#include "framework/fonts.h"
#include "framework/picture.h"

#include <QPen>
#include <QRectF>

#include <cmath>

namespace tools::diagram {

long roundNearest(double v) { return std::lround(v); }

// Only the offset is rounded, so a fractional X0 survives: X0 = 10.25 with an offset of 3.6 gives
// 14.25.
double Frame::px(float x) const { return X0 + static_cast<double>(roundNearest(static_cast<float>((x - xmin) * pixpx))); }
// Subtracted because device y grows downwards while chart y grows upwards.
double Frame::py(float y) const { return Y0 - static_cast<double>(roundNearest(static_cast<float>((y - ymin) * pixpy))); }
double Frame::pxD(double x) const { return X0 + static_cast<double>(roundNearest((x - xmin) * pixpx)); }
double Frame::pyD(double y) const { return Y0 - static_cast<double>(roundNearest((y - ymin) * pixpy)); }

void Prepare(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::TextAntialiasing, false);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.setPen(QPen(kBlack, 1));
    g.setBrush(Qt::NoBrush);
}

void Line(QPainter& g, const QColor& c, double x1, double y1, double x2, double y2) {
    g.setPen(QPen(c, 1));
    g.drawLine(QLineF(x1, y1, x2, y2));
}

namespace {

template <class Draw>
void shape(QPainter& g, double cx, double cy, double w, double h, const QColor& fill, const QColor& border,
           double borderWidth, Draw draw) {
    if (borderWidth > 0) {
        QPen pen(border, borderWidth);
        // Qt's default bevel join would cut the corners of a box.
        pen.setJoinStyle(Qt::MiterJoin);
        g.setPen(pen);
        g.setBrush(fill);
        // The outline's pixels lie inside the w x h area.
        draw(QRectF(cx - w / 2, cy - h / 2, w - borderWidth, h - borderWidth));
    } else {
        g.setPen(Qt::NoPen);
        g.setBrush(fill);
        draw(QRectF(cx - w / 2, cy - h / 2, w, h));
    }
    // Painter state outlives the call; a fill left set would also fill shapes the caller draws
    // next.
    g.setBrush(Qt::NoBrush);
}

}  // namespace

void Dot(QPainter& g, double cx, double cy, double w, double h, const QColor& fill, const QColor& border,
         double borderWidth) {
    shape(g, cx, cy, w, h, fill, border, borderWidth, [&](const QRectF& r) { g.drawEllipse(r); });
}

void Box(QPainter& g, double cx, double cy, double w, double h, const QColor& fill, const QColor& border,
         double borderWidth) {
    shape(g, cx, cy, w, h, fill, border, borderWidth, [&](const QRectF& r) { g.drawRect(r); });
}

void Text(QPainter& g, const QString& text, double x, double y, const QColor& c, const QString& font, int size,
          bool bold) {
    if (text.isEmpty())
        return;
    g.setFont(framework::ProgramFont(font, size, bold));
    g.setPen(QPen(c, 1));
    // The same captions come back at every redraw: their glyphs are shaped
    // once. The store's name of the last font drawn in is kept with what
    // chose the font and the device's resolution.
    struct LastFont {
        QString name;
        int size = 0, dpi = 0;
        bool bold = false;
        QString key;
    };
    // One copy per thread, kept between calls, so no locking is needed.
    thread_local LastFont last;
    const int dpi = g.device() ? g.device()->logicalDpiY() : 0;
    // Any change empties the key, so a key found for 96 dpi is not reused at 600.
    if (last.name != font || last.size != size || last.bold != bold || last.dpi != dpi)
        last = {font, size, dpi, bold, QString()};
    // When this returns false, the plain drawText uses the font and pen set above.
    if (!framework::DrawKeptText(g, text, x, y, last.key))
        g.drawText(QPointF(x, y), text);
}

}  // namespace tools::diagram
