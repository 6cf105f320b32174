#include "tools/rgb_vs_rgb/lorem_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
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

}  // namespace tools
