#pragma once
// Cleaning of numbers typed into entry boxes, and the decimal separator of
// the number locale.
//
// A number box is cleaned in two ways. While the user types into it, the box
// keeps what is typed (`io::CleanTyping`): digits, one decimal separator, a
// leading "-" where the box takes negative numbers and any leading "0"; only
// what can belong to no number goes, so the next key lands where the user
// expects it. When the box is left, or its text is set from code, the full
// cleaning (`io::CleanNumber`) holds the value within the box's limits and
// rewrites it in the box's number form, which each window gives.
//
// In both, "." and "," are decimal separators in every locale: the first one
// in a text becomes the locale's separator and any further one goes, so a
// pasted "-12,5" reads -12.5 under a "." locale and "3.5" reads 3,5 under a
// "," locale. An integer box keeps a typed separator too and rounds when it
// is left: "12.5" becomes 13, never 125.

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

namespace io {
struct NumberForm;
}

namespace GlobalVariables {

// The number locale's decimal separator, "," or ".".
QString DecSepCheck();

// The form the RGB vs RGB window's L*a*b* boxes are cleaned in
// (io::CleanNumber): a whole number in an integer box; else "0.00"
// for zero ("-0.00" for a negative one), two decimals below 9.995, one
// below 99.95, none from there; a limit a number is held at as its plainest
// decimal number ("9.9", "255").
io::NumberForm ValidateForm(bool integerOnly);

}  // namespace GlobalVariables

namespace io {

// The characters of a typed number that can stay, as both cleanings keep
// them: digits, the first decimal separator ("." or ",", written as
// `separator`) and a "-" in front where `signAllowed`.
struct NumberScan {
    QString text;
    // The caret given to ScanNumber, moved left by the characters removed in
    // front of it.
    int caret = 0;
    // Where the full cleaners put the caret: none when nothing was removed,
    // else the insertion point of the last removal (behind the separator
    // that stays for a second separator).
    std::optional<int> removedAt;
};
NumberScan ScanNumber(const QString& text, int caret, bool signAllowed, QChar separator);

// The text of a box the user is typing into, with the value it stands for.
struct TypedNumber {
    QString text;  // what the box keeps (ScanNumber)
    int caret = 0;  // where the caret belongs in it
    double value = 0;  // the text's number held within the limits; rounded in an integer box
};
TypedNumber CleanTyping(const QString& text, int caret, float minimum, float maximum, bool integerOnly,
                        QChar separator);

// A text of ScanNumber read as a number: "", "-" and a lone separator read 0.
double ReadScanned(const QString& text, QChar separator);

// How a text the user types into a number box fits the box's range: as it
// stands (InRange), on its way into it (Unfinished: no digit yet, or a
// number below the range that more digits take into it or past it, "3" or
// "125" in a box of 4000 to 25000, "0." in one of 0.5 to 9.9), past the
// limit on its side of zero (PastLimit: above the maximum, or a negative
// number below the minimum, "30000" in a box of 4000 to 25000; the box is
// cut to that limit), or not at all (Refused): a character that belongs to
// no number, a second separator, a separator in a whole-number box, a "-"
// where the box takes no negative number, or a fraction below the range
// that no further digit brings into it ("0.4" in a box of 0.5 to 9.9).
// "." and "," both stand for the separator.
enum class TypedFit { Refused, Unfinished, InRange, PastLimit };
TypedFit FitOfTyped(const QString& typed, float minimum, float maximum, bool integerOnly);

// How a box writes its number once it is cleaned in full: the text of a
// value within its limits (`negativeZero` for a text that read 0 and was
// written with a "-"), and the text of a limit a number is held at.
struct NumberForm {
    std::function<QString(double value, bool negativeZero, QChar separator)> value;
    std::function<QString(double limit, QChar separator)> limit;
};
// A whole number ("-#"), limits too.
NumberForm WholeNumberForm();

// A box's text cleaned in full, as it stands when the box is left or its
// text is set from code.
struct CleanedNumber {
    QString text;
    // Where the caret goes; none where it is to stay where it was.
    std::optional<int> caret;
    double value = 0;  // the number `text` stands for
    int cut = 0;       // 1: held at the maximum, -1: at the minimum
};
// Drops what can belong to no number within [minimum, maximum]
// (ScanNumber), holds the value within them (compared in single precision:
// a number past a limit is the limit in `form`'s limit text, the caret at its
// end) and writes it in `form` (an integer box rounds to a whole number).
// The caret goes behind a removal, behind a leading "0" or "-0" that no
// separator follows, and behind the "0" before a leading separator.
CleanedNumber CleanNumber(const QString& text, float minimum, float maximum, bool integerOnly,
                          const NumberForm& form, QChar separator);

}  // namespace io
