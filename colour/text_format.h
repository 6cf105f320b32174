#pragma once
// Number formatting with format masks, text-to-number conversion and the
// field helpers that every part of the program shares.
//
// Format masks
// ------------
// A mask is read left to right:
//   "-"   writes a minus sign where it stands, for a negative value only.
//   "+"   writes "+" for a value >= 0 and "-" for a negative one.
//   "#"   before the point: the integer digits; none when the integer part
//         is 0 ("#.00" writes 0.57 as ".57"). After the point: one optional
//         decimal, dropped when it is a trailing zero ("-#.#" writes 2 as "2.").
//   "0"   before the point: at least that many integer digits ("#0" writes at
//         least one digit). After the point: one decimal, always written.
//   "."   the decimal separator of the number locale (see DecimalSeparator);
//         it is written even when no decimal follows ("-#." writes "150.").
//   "e+", "e-", "E+", "E-" (after the digits): scientific notation with a
//         mantissa of one integer digit; "+" always signs the exponent, "-"
//         signs it only when negative; "0"s after the sign set the least
//         number of exponent digits ("#.#e+" writes 0.075 as "7.5e-2").
//   Any other character is copied as it stands.
// Decisions where the program's rules are silent:
//   - Rounding is to the nearest value the mask can show, computed on the
//     exact binary value of the double; an exact tie rounds half away from
//     zero (0.125 under "#.00" is ".13", 2.5 under "#" is "3").
//   - The sign follows the rounded value: a negative value that rounds to
//     zero writes no minus sign (-0.001 under "-#.00" is ".00").
//   - Without "-" or "+" in the mask no sign is written at all.
//   - At least one digit is always written: a value that shows no integer
//     digit and no decimal digit writes "0" in the integer place, so an RGB
//     level of 0 under "#" or "-#" reads "0", never an empty box.
//   - NaN writes "NaN"; infinities write "Inf" and, where the mask has a
//     sign, "-Inf".
//   - There is no thousands separator.
//
// Text to number
// --------------
// Val reads the leading number of a text: optional blanks and tabs, an
// optional sign, digits with an optional "." and decimals, an optional
// exponent; whatever follows is ignored. "12abc" is 12, ".934" is 0.934,
// "-.02" is -0.02, "" or "abc" is 0. It always uses ".", whatever the
// locale. CDbl reads the same way with the locale's decimal separator: the
// inverse of Format for typed input. A number beyond the double range reads
// as an infinity of its sign.
//
// Fields
// ------
// CountFields: a text with k separators has k + 1 fields, empty fields
// included; the empty text has 0 fields. NthField counts from 1 and gives
// the empty text for a field that does not exist.

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

QT_FORWARD_DECLARE_CLASS(QCoreApplication)

namespace text {

// The decimal separator of the number locale: the system locale's, unless
// a test or the user's settings override it. Kept once read; an override
// takes effect at once, the system locale's change after
// RefreshDecimalSeparator (called on the application's locale-change event
// once RefreshDecimalSeparatorOnLocaleChange is set up).
QChar DecimalSeparator();
void SetDecimalSeparatorOverride(std::optional<QChar> separator);
void RefreshDecimalSeparator();
void RefreshDecimalSeparatorOnLocaleChange(QCoreApplication& application);

// Overrides the decimal separator for the lifetime of the object.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(QChar separator);
    ~ScopedDecimalSeparator();
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    std::optional<QChar> previous_;
};

QString Format(double value, QStringView mask);
// Same, with an explicit decimal separator.
QString Format(double value, QStringView mask, QChar decimalSeparator);
// The same text appended to `out`: no allocation where `out` has room for it
// (a mask is parsed once per thread and kept).
void AppendFormat(QString& out, double value, QStringView mask, QChar decimalSeparator);
// The same through the general digit writer only, without the shortcut
// AppendFormat takes for plain fixed masks ("-#.00", "0.0", "#"): the two
// write the same text for every value.
void AppendFormatGeneral(QString& out, double value, QStringView mask, QChar decimalSeparator);

// A mask read once, for code that writes number after number with the same
// few masks: AppendFormat with it writes the same text as with the mask's
// characters, without looking its reading up among those kept.
class ParsedMask {
public:
    explicit ParsedMask(QStringView mask);
    QStringView Text() const;

private:
    friend void AppendFormat(QString& out, double value, const ParsedMask& mask, QChar decimalSeparator);
    friend char16_t* WritePlainFixed(char16_t* at, double value, const ParsedMask& mask, QChar decimalSeparator);
    struct Reading;
    std::shared_ptr<const Reading> reading_;
};
void AppendFormat(QString& out, double value, const ParsedMask& mask, QChar decimalSeparator);

// The most characters WritePlainFixed writes for one number.
inline constexpr int kPlainFixedRoom = 24;
// For a line of several numbers built in a buffer and added to a string at
// once: the text AppendFormat appends for `value` under `mask`, written at
// `at`, where the mask is a plain fixed one and the value takes its
// shortcut; returns the end of the text, written in place (only its own
// characters are written, though the kPlainFixedRoom characters from `at`
// must be writable). Returns nullptr, having written nothing,
// where the general writer is needed (then AppendFormat gives the text).
char16_t* WritePlainFixed(char16_t* at, double value, const ParsedMask& mask, QChar decimalSeparator);

double Val(QStringView text);
double CDbl(QStringView text);
// Leading number with the given decimal separator.
double LeadingNumber(QStringView text, QChar decimalSeparator);

int CountFields(QStringView text, QStringView separator);
QString NthField(QStringView text, QStringView separator, int n);

// Integer conversions that are defined for every double: NaN gives 0 and
// values beyond the range saturate. Truncate toward zero, or round half away
// from zero.
int32_t TruncToInt32(double v);
int64_t TruncToInt64(double v);
int32_t RoundToInt32(double v);

// A colour level as two upper-case hexadecimal digits: the level clamped to
// 0..255 (a non-finite level reads 0) and rounded half up, floor(v + 0.5):
// 7.49 is "07", 7.5 "08", 255 "FF".
QString HexByte(double level);

// The text without its leading white space (blanks, tabs); the end is kept.
QString LeftTrimmed(QStringView text);

}  // namespace text
