#pragma once
// The text-sample strips' text laid out once for a strip size, font and text:
// the wrapped lines and the pixels they cover. A colour step then only fills
// each strip with its background and writes the text colour over those
// pixels, which is what drawing the lines again would give, since the text
// is drawn without antialiasing.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>

#include <vector>

namespace tools {

struct LoremLayout {
    // What the layout was made for.
    int width = -1, height = -1;
    QFont font;
    QString fontName;
    QStringList words;
    bool large = false;

    // The lines (the font line first), their height and the first baseline.
    QStringList lines;
    double lineHeight = 0, firstBaseline = 0;

    // The pixels the text covers, row by row (y * width + x). `covered` is
    // false when the text drew shades between the two colours (a font drawn
    // with antialiasing all the same); the text is then drawn for each strip.
    std::vector<int> textPixels;
    bool covered = false;

    bool madeFor(int w, int h, const QFont& f, const QString& name, const QStringList& text, bool isLarge) const {
        return width == w && height == h && large == isLarge && fontName == name && font == f && words == text;
    }
};

// The lines of `words` that fit a strip of width x height in `font`, and the
// pixels they cover: the first line is the font name, " / " and the WCAG
// text class, the words follow, wrapped at blanks to the width less 18
// pixels, one line per text height, until the strip is full.
LoremLayout LayOutLorem(const QStringList& words, const QString& fontName, const QFont& font, bool large, int width,
                        int height);

// The layout's text in `colour` over `strip` (already filled with its
// background).
void PaintLoremText(QImage& strip, const LoremLayout& layout, const QColor& colour);

}  // namespace tools
