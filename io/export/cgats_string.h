#pragma once
// The one rule for the text fields of CGATS data lines, shared by every
// CGATS writer of the program and by the reader that takes the files back.

#include <QString>
#include <QStringView>

namespace io {

// A text field of a data line as a CGATS string: enclosed in double quotes,
// so that other readers take a blank, a "#", a comma or a letter outside
// ASCII as part of the text and not as a separator, a comment or an error.
// Blanks stay as written; a tab, CR or LF (which would end the field or the
// line) becomes a blank and a double quote inside becomes "'", which would
// otherwise end the string.
QString CgatsString(const QString& text);
// The same string appended to `out`.
void AppendCgatsString(QString& out, const QString& text);

// True when `field` is one text enclosed in a pair of double quotes.
bool IsCgatsString(QStringView field);

// The text of a field as read: one enclosing pair of double quotes dropped,
// any other field as it stands.
QStringView CgatsStringText(QStringView field);

// `text` with `from` replaced by `to` outside CGATS strings: a decimal
// separator rule that reaches the numbers of a data line and not its texts.
QString ReplaceOutsideStrings(QString text, QChar from, QChar to);

}  // namespace io
