#pragma once
// The text-sample strips' text laid out once for a strip size, font and text:
// the wrapped lines and their shaped glyphs. A colour step then only fills
// each strip with its background and draws the glyphs in the text colour,
// which gives the pixels drawing the lines' text again would give, without
// wrapping and shaping them again.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QList>
#include <QPointF>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace tools {

struct LoremLayout {
    // Tells layouts apart: a new one for each layout made (0 for none).
    std::uint64_t generation = 0;
    // What the layout was made for.
    int width = -1, height = -1;
    QFont font;
    QString fontName;
    QStringList words;
    bool large = false;

    // The lines (the font line first), their height and the first baseline.
    QStringList lines;
    double lineHeight = 0, firstBaseline = 0;

    // Each line's glyphs with the point their positions are measured from:
    // the line's text drawn at x 16 on its baseline.
    std::vector<std::pair<QPointF, QList<QGlyphRun>>> glyphs;

    bool madeFor(int w, int h, const QFont& f, const QString& name, const QStringList& text, bool isLarge) const {
        return width == w && height == h && large == isLarge && fontName == name && font == f && words == text;
    }
};

// The lines of `words` that fit a strip of width x height in `font`, and
// their glyphs: the first line is the font name, " / " and the WCAG text
// class, the words follow, wrapped at blanks to the width less 18 pixels,
// one line per text height, until the strip is full.
LoremLayout LayOutLorem(const QStringList& words, const QString& fontName, const QFont& font, bool large, int width,
                        int height);

// The layout's text in `colour`, drawn by `g` over the strip (already
// filled with its background).
void PaintLoremText(QPainter& g, const LoremLayout& layout, const QColor& colour);

}  // namespace tools
