#pragma once
// Linear text passes shared by both readers.

#include <QLatin1String>
#include <QString>
#include <QStringView>

namespace io {

// Every run of `c` shrinks to one `c`.
QString CollapseRuns(const QString& text, QChar c);

// What the pass saw of the original text, for a reader that converts
// separators only in a text without any tab.
struct SeparatorProbe {
    bool tab = false;         // a tab anywhere
    bool semicolons = false;  // ";;" before the first tab
    bool commas = false;      // ",," before the first tab
};

// One pass of the readers' normalisation: line ends become '\n'; every
// `separator` (when not null) becomes a tab; runs of tabs shrink to one when
// `collapseTabs`; blanks, tabs and line ends at the start of the text go;
// runs of line ends shrink to one, so no empty line is left. The text is
// rewritten in its own buffer: a caller that moves it in needs no second
// one. With `probe`, the pass also notes tabs and doubled separators.
QString NormaliseText(QString text, QChar separator, bool collapseTabs, SeparatorProbe* probe = nullptr);

// The same pass over the `n` characters at `text`, rewritten where they
// stand; returns how many are left. With `afterLineEnd`, the characters
// continue a text whose last line has ended, as a piece of a text passed
// on from a line end: their leading blanks and tabs stay, and leading line
// ends go.
qsizetype NormaliseInPlace(char16_t* text, qsizetype n, QChar separator, bool collapseTabs,
                           SeparatorProbe* probe, bool afterLineEnd);

// Position of the first occurrence of an ASCII `needle` at or after `from`,
// letter case ignored; -1 when there is none.
qsizetype IndexOfIgnoringCase(QStringView haystack, QLatin1String needle, qsizetype from = 0);

}  // namespace io
