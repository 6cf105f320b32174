#pragma once
// The text-sample strips' text laid out once for a strip size, font and text:
// the wrapped lines, their shaped glyphs and the glyphs' coverage of a strip.
// A colour step then only fills each strip with its background and mixes the
// text colour into the covered pixels, which gives the pixels drawing the
// lines' text again would give, without wrapping, shaping or rasterising
// them again.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <functional>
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
// one line per text height, as many whole lines (descenders included) as
// the strip holds. A strip of one line holds the heading and the first
// words, or the words alone where the heading leaves no room for one.
LoremLayout LayOutLorem(const QStringList& words, const QString& fontName, const QFont& font, bool large, int width,
                        int height);

// The layout's text in `colour`, drawn by `g` over the strip (already
// filled with its background).
void PaintLoremText(QPainter& g, const LoremLayout& layout, const QColor& colour);

// The layout's glyphs over a strip as a coverage mask: the text drawn once
// in white on black by a painter set up as the strips' painter is, each
// pixel's grey the share of it the glyphs cover. Only the covered pixels are
// kept, so that recolouring a strip touches only them.
struct LoremCoverage {
    std::uint64_t layout = 0;  // the generation of the layout it shows (0 for none)
    QSize size;
    std::vector<std::uint32_t> at;     // each covered pixel: row * width + column
    std::vector<std::uint8_t> cover;   // its coverage, 1 .. 255
    std::vector<std::uint8_t> levels;  // the coverages that occur, each once

    bool madeFor(const LoremLayout& l, const QSize& s) const { return layout == l.generation && size == s; }
};

// The mask of `layout`'s text over a strip of `size`; `prepare` sets the
// painter up before the text is drawn (render hints, as for the strips).
LoremCoverage CoverLorem(const LoremLayout& layout, const QSize& size, const std::function<void(QPainter&)>& prepare);

// The text of `coverage` in `text` over `pict` (Format_RGB32, the mask's
// size, already filled with `back`): each covered pixel mixes the two
// colours by its coverage as the painter mixes a glyph's edge into what is
// under it, so a strip comes out as drawing its glyphs would make it (up to
// one unit a channel where two glyphs' edges meet).
void RecolourLorem(QImage& pict, const LoremCoverage& coverage, QRgb back, QRgb text);

}  // namespace tools
