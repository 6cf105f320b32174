#include "tools/rgb_vs_rgb/lorem_layout.h"

#include "tools/rgb_vs_rgb/window1_diagram_drawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

void drawLines(QPainter& g, const LoremLayout& l) {
    g.setFont(l.font);
    double y = l.firstBaseline;
    for (const QString& line : l.lines) {
        g.drawText(QPointF(16, y), line);
        y += l.lineHeight;
    }
}

}  // namespace

LoremLayout LayOutLorem(const QStringList& words, const QString& fontName, const QFont& font, bool large, int width,
                        int height) {
    LoremLayout l;
    l.width = width;
    l.height = height;
    l.font = font;
    l.fontName = fontName;
    l.words = words;
    l.large = large;

    const QFontMetricsF metrics(font);
    l.lineHeight = metrics.height();
    l.firstBaseline = l.lineHeight - 2;
    const double room = width - 18;
    l.lines = QStringList{fontName + QStringLiteral(" / ") +
                          (large ? QStringLiteral("WCAG-Large text:") : QStringLiteral("WCAG-Normal text:"))};
    // A long paste lays out only what the strip shows.
    const int maxLines = std::max(1, static_cast<int>(std::floor((height - l.firstBaseline) / l.lineHeight)) + 1);
    QString current;
    for (const QString& word : words) {
        if (static_cast<int>(l.lines.size()) >= maxLines)
            break;
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > room) {
            l.lines << current;
            current = word;
        } else {
            current = candidate;
        }
    }
    if (!current.isEmpty() && static_cast<int>(l.lines.size()) < maxLines)
        l.lines << current;

    // The text in black on white, on a picture of the strip's size: its
    // black pixels are the ones any colour of text covers.
    if (width < 1 || height < 1)
        return l;
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter g(&mask);
        diagram::Prepare(g);
        g.setPen(diagram::kBlack);
        drawLines(g, l);
    }
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const auto* px = reinterpret_cast<const QRgb*>(mask.constBits());
    const int n = width * height;
    for (int i = 0; i < n; ++i) {
        if (px[i] == white)
            continue;
        if (px[i] != black) {
            l.textPixels.clear();
            return l;
        }
        l.textPixels.push_back(i);
    }
    l.covered = true;
    return l;
}

void PaintLoremText(QImage& strip, const LoremLayout& l, const QColor& colour) {
    if (l.covered && strip.format() == QImage::Format_RGB32 && strip.width() == l.width &&
        strip.height() == l.height) {
        // 32-bit rows hold no padding: pixel (x, y) is at y * width + x.
        auto* px = reinterpret_cast<QRgb*>(strip.bits());
        const QRgb c = colour.rgb();
        for (const int i : l.textPixels)
            px[i] = c;
        return;
    }
    QPainter g(&strip);
    diagram::Prepare(g);
    g.setPen(colour);
    drawLines(g, l);
}

}  // namespace tools
