#pragma once
// The Munsell window's measured results as pure functions over one snapshot:
// the texts of the three read-out areas, the items of their context menu and
// the texts its copy items put on the clipboard. The window takes the
// snapshot, shows or copies what these return, and carries out the
// use-as-input items itself.

#include "colour/bounded_array.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace tools::munsell {

// What the window holds of the last measurement.
struct Measured {
    // The status light is green: Munsell_input converted the measurement.
    // While it is red no result is shown, offered or exported.
    bool valid = false;
    QString conditions;                            // Munsell_MeasCond
    tessara::Array2<double> LABinMx{2, 2};         // (component, condition), Illuminant C
    tessara::Array2<QString> HVCoutMx{2, 2};       // (hue, value, chroma; condition)

    // Condition c (0 M0, 1 M1, 2 M2) is named in `conditions`.
    bool has(int c) const;
};

// The condition names by index.
QString ConditionName(int c);

// The text of read-out area k (0..2): empty while the results are not valid
// or nothing was measured; "Mk N.A." for a condition the measurement did not
// include; else the Munsell notation (hue, blank, value, "/", chroma) or, in
// L*a*b* units, L*, a*, b* joined by "/" in three significant digits.
QString MeasuredAreaText(const Measured& m, int k, bool hvcUnits, QChar separator);

// The items of the context menu of read-out area `area` ("-" a separator):
// "(no data to copy)" while the results are not valid; the items of the
// measured set otherwise (an i1Pro 3 Plus set "M0M1M2M3" gets those of
// "M0M1M2", its M3 being never read); none for any other set.
QStringList MeasuredMenuItems(const Measured& m, int area);

// The text a copy item puts on the clipboard ("\n" between lines, none after
// the last), or nullopt for an item that copies nothing: the use-as-input
// items, "(no data to copy)" and any other text.
std::optional<QString> MeasuredCopyText(const Measured& m, const QString& item, QChar separator);

// The condition of a use-as-input item: "Use the HVC (Mc) results ..." and
// "Use the L*a*b* Ill-C (Mc) results ...".
std::optional<int> UseHvcItem(const QString& item);
std::optional<int> UseLabItem(const QString& item);

}  // namespace tools::munsell
