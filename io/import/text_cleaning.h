#pragma once
// Linear text passes shared by both readers.

#include <QString>

namespace io {

// CR LF, lone CR and lone LF all become '\n'.
QString NormaliseLineEnds(const QString& text);
// Every run of `c` shrinks to one `c`.
QString CollapseRuns(const QString& text, QChar c);
// Removes blanks, tabs and line ends at the start of the text.
QString DropLeadingWhite(const QString& text);

}  // namespace io
