/*
 * Builds the single menu entry a read-out box offers and, once it is chosen, the text for the
 * clipboard. The entry string itself is the key between the two steps: the Entry functions compose
 * it from the deck number, the notation and the D50 flag, and the Text functions compare against
 * the same wording, so a change of wording must be made in both. Values come from the shared D1
 * and D2 vectors at the moment of copying and are formatted by the rule of their coordinate.
 */
#include "tools/rgb_vs_rgb/deck_copy.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"

#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

namespace {

QString prefix(int side) { return QStringLiteral("Copy Deck #%1 data: ").arg(side + 1); }

// X, Y, Z and the L*a*b* / L*u*v* coordinates: by magnitude, the sign kept.
QStringView magnitudeMask(double v) {
    // Each limit lies half a unit of the last decimal below a power of ten, so the mask is chosen
    // by the rounded number: 9.9996 takes two decimals and reads 10.00, not 10.000.
    const double m = std::abs(v);
    return m >= 99.995 ? u"-#.0" : m >= 9.9995 ? u"-#.00" : u"-#.000";
}
// L*, C* and the Y of xyY.
QStringView valueMask(double v) { return v >= 99.995 ? u"-#.0" : v >= 9.9995 ? u"-#.00" : u"-#.000"; }
// Hue angles.
QStringView hueMask(double v) { return v < 9.995 ? u"#.00" : u"#.0"; }

// Picks the number of decimals per coordinate, because the three numbers of one notation can need
// different rules, as in L*C*h with its hue.
enum class Rule { Magnitude, Value, Hue, Chromaticity };

template <class Vector>
QString numbers(const Vector& v, Rule r0, Rule r1, Rule r2) {
    // Every number is appended with a tab before it, and the trim at the end removes the first
    // tab, which leaves exactly two separators.
    QString out;
    const Rule rules[3] = {r0, r1, r2};
    for (int k = 0; k < 3; ++k) {
        const double x = v(k);
        QStringView mask;
        switch (rules[k]) {
        case Rule::Magnitude: mask = magnitudeMask(x); break;
        case Rule::Value: mask = valueMask(x); break;
        case Rule::Hue: mask = hueMask(x); break;
        case Rule::Chromaticity: mask = u"-#.0000"; break;  // signed, so a minus is never dropped
        }
        out += QLatin1Char('\t') + text::Format(x, mask);
    }
    return text::LeftTrimmed(out);
}

}  // namespace

// D50 is named only for L*C*h; the XYZ, xyY and Munsell entries read the same with the option on
// or off. The list text must match exactly, including the run of blanks in the Munsell row.
QString DeckColourCopyEntry(int side, const QString& listText) {
    const bool d50 = GV::D50modeDeck(side) != 0, uv = GV::LabModeDeck(side) != 0;
    if (listText == QLatin1String("HVC        Munsell"))
        return prefix(side) + QStringLiteral("Munsell HVC");
    if (listText == QLatin1String("L*C*h"))
        return prefix(side) + (uv ? QStringLiteral("L*C*h (uv)") : QStringLiteral("L*C*h (ab)")) +
               (d50 ? QStringLiteral(" in D50") : QString());
    if (listText == QLatin1String("xyY") || listText == QLatin1String("XYZ"))
        return prefix(side) + listText;
    return {};
}

QString DeckColourCopyText(int side, const QString& entry) {
    const QString p = prefix(side);
    // An entry made for the other deck fails here and gives an empty text, so a side never copies
    // values under the wrong deck number.
    if (!entry.startsWith(p))
        return {};
    const QString what = entry.mid(p.size());
    const bool right = side == 1;
    if (what == QLatin1String("XYZ"))
        return right ? numbers(GV::D2XYZ, Rule::Magnitude, Rule::Magnitude, Rule::Magnitude)
                     : numbers(GV::D1XYZ, Rule::Magnitude, Rule::Magnitude, Rule::Magnitude);
    if (what == QLatin1String("xyY"))
        return right ? numbers(GV::D2xyY, Rule::Chromaticity, Rule::Chromaticity, Rule::Value)
                     : numbers(GV::D1xyY, Rule::Chromaticity, Rule::Chromaticity, Rule::Value);
    if (what == QLatin1String("L*C*h (ab)"))
        return right ? numbers(GV::D2LCHab, Rule::Value, Rule::Value, Rule::Hue)
                     : numbers(GV::D1LCHab, Rule::Value, Rule::Value, Rule::Hue);
    if (what == QLatin1String("L*C*h (uv)"))
        return right ? numbers(GV::D2LCHuv, Rule::Value, Rule::Value, Rule::Hue)
                     : numbers(GV::D1LCHuv, Rule::Value, Rule::Value, Rule::Hue);
    if (what == QLatin1String("L*C*h (ab) in D50"))
        return right ? numbers(GV::D2LCHabD50, Rule::Value, Rule::Value, Rule::Hue)
                     : numbers(GV::D1LCHabD50, Rule::Value, Rule::Value, Rule::Hue);
    if (what == QLatin1String("L*C*h (uv) in D50"))
        return right ? numbers(GV::D2LCHuvD50, Rule::Value, Rule::Value, Rule::Hue)
                     : numbers(GV::D1LCHuvD50, Rule::Value, Rule::Value, Rule::Hue);
    if (what == QLatin1String("Munsell HVC")) {
        // The three Munsell parts are already texts and take no mask. An empty hue would leave a
        // blank in front, which the trim removes.
        auto hvc = [&](int k) { return right ? GV::D2HVC(k) : GV::D1HVC(k); };
        return text::LeftTrimmed(hvc(0) + QLatin1Char(' ') + hvc(1) + QLatin1Char('/') + hvc(2));
    }
    return {};
}

QString DeckLabCopyEntry(int side, const QString& listText) {
    if (listText != QLatin1String("L*a*b*") && listText != QLatin1String("L*u*v*"))
        return {};
    return prefix(side) + listText + (GV::D50modeDeck(side) != 0 ? QStringLiteral(" in D50") : QString());
}

// Here the whole entry is compared, so the D50 and the plain form are separate cases, each with
// its own vector.
QString DeckLabCopyText(int side, const QString& entry) {
    const QString p = prefix(side);
    const bool right = side == 1;
    const Rule m = Rule::Magnitude;
    if (entry == p + QStringLiteral("L*a*b*"))
        return right ? numbers(GV::D2Lab, m, m, m) : numbers(GV::D1Lab, m, m, m);
    if (entry == p + QStringLiteral("L*a*b* in D50"))
        return right ? numbers(GV::D2LabD50, m, m, m) : numbers(GV::D1LabD50, m, m, m);
    if (entry == p + QStringLiteral("L*u*v*"))
        return right ? numbers(GV::D2Luv, m, m, m) : numbers(GV::D1Luv, m, m, m);
    if (entry == p + QStringLiteral("L*u*v* in D50"))
        return right ? numbers(GV::D2LuvD50, m, m, m) : numbers(GV::D1LuvD50, m, m, m);
    return {};
}

}  // namespace tools
