#include "tools/rgb_vs_rgb/lorem_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>

namespace tools {

LoremLayout LayOutLorem(const QStringList& words, const QString& fontName, const QFont& font, bool large, int width,
                        int height) {
    static std::uint64_t made = 0;
    LoremLayout l;
    l.generation = ++made;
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
    const QString heading =
        fontName + QStringLiteral(" / ") + (large ? QStringLiteral("WCAG-Large text:") : QStringLiteral("WCAG-Normal text:"));
    // Only whole lines: a line counts when its descenders end inside the
    // strip. A long paste lays out only what the strip shows.
    const int maxLines = std::max(
        1, static_cast<int>(std::floor((height - l.firstBaseline - metrics.descent()) / l.lineHeight)) + 1);
    // A strip of one line shows sample text too: the words after the heading
    // on its line, or the words alone where the heading leaves no room.
    QString current;
    if (maxLines > 1)
        l.lines = QStringList{heading};
    else if (words.isEmpty() || metrics.horizontalAdvance(heading + QLatin1Char(' ') + words.front()) <= room)
        current = heading;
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

    // Each line shaped once, as drawing its text on the baseline would.
    double y = l.firstBaseline;
    for (const QString& line : l.lines) {
        QTextLayout shaped(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        shaped.setTextOption(option);
        shaped.beginLayout();
        QTextLine row = shaped.createLine();
        shaped.endLayout();
        // Glyph positions are measured from the layout's top left, the
        // baseline an ascent below it.
        const double baseline = row.isValid() ? row.y() + row.ascent() : 0;
        l.glyphs.emplace_back(QPointF(16, y - baseline), shaped.glyphRuns());
        y += l.lineHeight;
    }
    return l;
}

void PaintLoremText(QPainter& g, const LoremLayout& l, const QColor& colour) {
    g.setPen(colour);
    g.setFont(l.font);
    for (const auto& [origin, runs] : l.glyphs)
        for (const QGlyphRun& run : runs)
            g.drawGlyphRun(origin, run);
}

LoremCoverage CoverLorem(const LoremLayout& l, const QSize& size, const std::function<void(QPainter&)>& prepare) {
    LoremCoverage c;
    c.layout = l.generation;
    c.size = size;
    if (size.isEmpty())
        return c;
    // Drawn as the strips are (in 32 bits, on black), the blue channel then
    // holds each pixel's coverage: white mixed into black by a coverage of
    // a gives a exactly.
    QImage shot(size, QImage::Format_RGB32);
    shot.fill(Qt::black);
    {
        QPainter g(&shot);
        prepare(g);
        PaintLoremText(g, l, QColor(255, 255, 255));
    }
    const int w = size.width();
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qBlue(row[x]) == 0)
                continue;
            c.at.push_back(static_cast<std::uint32_t>(y * w + x));
            c.cover.push_back(static_cast<std::uint8_t>(qBlue(row[x])));
        }
    }
    std::array<bool, 256> seen{};
    for (const std::uint8_t a : c.cover)
        seen[a] = true;
    for (int a = 1; a < 256; ++a)
        if (seen[static_cast<size_t>(a)])
            c.levels.push_back(static_cast<std::uint8_t>(a));
    return c;
}

void RecolourLorem(QImage& pict, const LoremCoverage& c, QRgb back, QRgb text) {
    if (c.at.empty() || pict.size() != c.size || pict.format() != QImage::Format_RGB32 ||
        pict.bytesPerLine() != c.size.width() * 4)
        return;
    // Each coverage's colour once: the painter's mix of a colour into what
    // lies under it, per channel (t * a + b * (255 - a)) / 255 rounded as
    // it rounds.
    std::array<QRgb, 256> mixed;
    for (const unsigned a : c.levels) {
        const auto mix = [a](unsigned t, unsigned b) {
            const unsigned v = t * a + b * (255 - a);
            return (v + (v >> 8) + 0x80) >> 8;
        };
        mixed[a] = qRgb(int(mix(qRed(text), qRed(back))), int(mix(qGreen(text), qGreen(back))),
                        int(mix(qBlue(text), qBlue(back))));
    }
    QRgb* pixels = reinterpret_cast<QRgb*>(pict.bits());
    const std::uint32_t* at = c.at.data();
    const std::uint8_t* cover = c.cover.data();
    for (std::size_t k = 0, n = c.at.size(); k < n; ++k)
        pixels[at[k]] = mixed[cover[k]];
}

}  // namespace tools
