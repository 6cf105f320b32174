#pragma once
// The copy commands of the nine result fields: which captions the context
// menu of field i offers, and what each caption puts on the clipboard. Both
// are plain functions of what the window shows (the fields' texts, the
// result light, the measured conditions), so the menu and its copies agree
// character for character. Field i shows condition i mod 3 (M0, M1, M2) and
// row i div 3 (0 RAL DESIGN, 1 L*a*b*, 2 L*C*h).

#include <QString>
#include <QStringList>

#include <array>

namespace ral {

using FieldTexts = std::array<QString, 9>;

// The placeholder of a menu while no result is shown.
QString NoDataCaption();

// The captions of field `i`'s menu ("-" is a separator). `resultsShown` is
// false while the result light is red. "M0M1M2M3" offers the commands of
// "M0M1M2": it shows the same three conditions.
QStringList MenuCaptions(int i, bool resultsShown, const QString& measCond);

// The clipboard text of a caption: cells joined by tabs, lines by `lineEnd`,
// none after the last; the empty text for a caption that is no copy command
// (the placeholder among them).
QString CopyText(const QString& caption, const FieldTexts& fields, const QString& lineEnd = QStringLiteral("\n"));

// True when the caption is one of the copy commands.
bool IsCopyCommand(const QString& caption);

}  // namespace ral
