#pragma once
// Typed entry of the custom RGB space dialog's number fields, without
// widgets: the key filter that decides what one key does to a field's text
// (the fields never insert a key themselves), and the slope that joins the
// two segments of a detailed tone curve.

#include <QChar>
#include <QString>

namespace tools::custom_space {

// The four members of the key filter, one per group of fields.
enum class EntryMember { Illuminant, Gamma, Primary, SimpleGamma };

// What one key does to a field.
struct EntryStep {
    enum Kind {
        Nothing,  // text and caret stay
        Beep,     // refused: the system alert, text and caret stay
        Caret,    // the text stays, the caret moves to `caret`
        Write,    // write `text` (guarded), run the check with `checkCaret`, caret to `caret`
    } kind = Nothing;
    QString text;
    int checkCaret = 0;
    int caret = 0;
};

// The step for `key` typed into a field holding `text` with the caret at
// `caret` and `selection` selected; `separator` is the system's decimal
// separator, which either "," or "." types. `index` is the field's element
// (the slope field, gammaInfo(3), places its caret by a rule of its own).
EntryStep FilterKey(EntryMember member, int index, const QString& text, int caret, const QString& selection,
                    const QString& key, QChar separator);

// The slope suggestion for the detailed curve's fields: the slope with which
// the linear segment meets the power segment at the transition.
struct SlopeSuggestion {
    enum Kind {
        None,     // gamma 0 with a transition, or transition and slope both 0: nothing changes
        Reset,    // transition 0 and a slope: the slope becomes 0, marked black on green
        Computed  // `slope` (six decimals, at most 200), marked by its sign and change
    } kind = None;
    double slope = 0;
    QString text;          // the slope in the mask its value takes
    bool negative = false;  // white on red
    bool changed = false;   // black on green (when not negative)
};

// From the fields' values offset a, gamma g, transition t and slope s0.
SlopeSuggestion SuggestSlope(double a, double g, double t, double s0);

// Whether a primary field's text, as a key leaves it, is a zero on its way
// to another number ("", "-", "0", "-0", "0." and "0.00" of the field's four
// decimals): the red y's nudge of a 0 waits for a number.
bool PrimaryZeroOnItsWay(const QString& text);

// A primary field's length: six characters, seven for a negative number
// (or a "-0"). Whether a text is within it; `mask` is the field's
// number mask. A longer text fits when the mask writes its number within the
// length again; one whose number has more integer digits than the field
// takes (90.6400 after a "9" typed before 0.6400) does not.
int PrimaryTextLimit(const QString& text);
bool PrimaryTextFits(const QString& text, QStringView mask);

// The length beyond which a field's check writes its text in its mask again:
// seven characters for the white (0.31270), a primary's limit, eight to ten
// for a tone-curve field by the integer digits of its value (0.450000,
// 12.500000, 200.000000) and eight for the inverse simple gamma.
int EntryTextLimit(EntryMember member, const QString& text);
// Whether a key leaves `text` with a digit past the field's last decimal: a
// text beyond the limit with the caret, where the key went in, at or past
// it. No later key can make such a text a number the field holds, so the
// key is refused with a beep and the field keeps its text and value; a key
// typed further left only pushes the last decimal out.
bool EntryPastLastDecimal(EntryMember member, const QString& text, int caret);

// A primary's x or y on its own, as its field is left: within -1..1 (a
// working space's primaries may lie outside the spectral locus, below 0 or,
// with a negative z, beyond x + y = 1: x, y and z can all be negative).
bool PrimaryCoordinateUsable(double v);
// What the dialog says when a primary field is left with a value it refuses.
inline const QString kPrimaryRefusedMessage =
    QStringLiteral("A primary's x and y shall each lie between -1 and 1.\r\nThe value was not taken.");
// Whether the primaries (x, y of R, G and B) lie on one line, so that they
// span no triangle and no space can be made of them.
bool PrimariesOnOneLine(const double (&xy)[3][2]);
// What OK and the profile say of such primaries.
inline const QString kPrimariesOnOneLineMessage =
    QStringLiteral("The three primaries lie on one line: the space's matrix cannot be inverted.");

}  // namespace tools::custom_space
