#pragma once
// Numbers as they stand in measurement files.
//
// A file number is read from the start of a field: optional blanks and tabs,
// then [sign] digits [separator digits] [e|E [sign] digits], where either the
// integer digits or the decimals may be missing (".934", "-.02" and "5." are
// numbers). Whatever follows the longest such prefix is ignored, so "12.5nm"
// reads 12.5. A field without such a prefix ("", "abc", "nan", "inf",
// "0x1F" past its leading 0) reads 0. No thousands separator is accepted.
// A value beyond the double range reads as an infinity of its sign; one
// below the smallest double reads 0.

#include <QChar>
#include <QStringView>

namespace io {

double ReadFileNumber(QStringView field, QChar decimalSeparator);
// Same, with either of two characters read as the decimal separator.
double ReadFileNumber(QStringView field, QChar decimalSeparator, QChar alsoSeparator);

// True when the field begins with such a number (after blanks and tabs): a
// field that reads 0 only for want of one ("", "abc", "nan", "inf") is not
// a number, "12abc" is.
bool HasFileNumber(QStringView field, QChar decimalSeparator, QChar alsoSeparator);

// True when the number locale writes decimals with a comma. The import
// rewrites every file's decimal separator to this one before it reads.
bool SystemUsesDecimalComma();

}  // namespace io
