#pragma once
// The Munsell window's typed-number rules as pure functions: the cleaning of
// every keystroke in its R, G, B, L*, a*, b* and H, V, C boxes, the display
// format of L*a*b* values, the reading of a shown Munsell notation for the
// Munsell zone's input, and the texts its copy commands put on the
// clipboard. The decimal separator of the user's locale is passed in.

#include "io/text_utils/entry_cleaning.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tools::munsell {

// The form the window's boxes write a cleaned number in (io::CleanNumber):
// `decimals` 0 an integer box, -1 automatic (two decimals below 9.995, one
// below 99.95, none from there, as CustomFormat writes them; zero with two),
// N > 0 N decimals; a negative zero keeps its "-". A limit a number is held
// at shows with one decimal, in an integer box as a whole number.
io::NumberForm DataInForm(int decimals);

// An L*a*b* value as the window writes it (mode 3): two decimals below
// 9.995, one below 99.95, none from there; any other mode gives "".
QString CustomFormat(double value, int mode, QChar separator);

// A box's text read as a number in the locale: the leading number, with the
// separator as decimal mark ("." read too); no number reads 0.
double ReadLocale(const QString& text, QChar separator);

// A shown Munsell notation (hue text such as "5.0YR" or "N", value text,
// chroma text, "/ 12.0" or "12.0") read for the Munsell zone's input: the
// hue menu row to select (none when the hue text names no family), the hue
// number when a chromatic family was found (none for "N"), value and chroma.
struct NotationInput {
    std::optional<int> row;
    std::optional<double> hue;
    double value = 0;
    double chroma = 0;
};
NotationInput ReadNotation(const QString& hue, const QString& value, const QString& chroma, QChar separator);

// The hue families in menu order (rows 0 to 10) and in search order.
const QStringList& HueNames();
const QStringList& HueFindOrder();

// Copy texts: three values joined by tabs, or "(a, b, c)".
QString TabJoined(const QString& a, const QString& b, const QString& c);
QString Tuple(const QString& a, const QString& b, const QString& c);
// An L*a*b* box text as copied: a text ending on the separator loses every
// separator ("50," gives "50").
QString AdjustedLab(const QString& text, QChar separator);
// The H V/C string of a result row ("5.0YR", "6.5", "/ 12.0" gives
// "5.0YR 6.5/12.0") and its tab-delimited form ("/ " dropped once).
QString HvcString(const QString& hue, const QString& value, const QString& chroma);
QString HvcTabbed(const QString& hue, const QString& value, const QString& chroma);

}  // namespace tools::munsell
