#pragma once
// The preferences that the preferences file keeps: one entry per key line,
// in file order. Each entry names its key (the property's name; the two
// elements of Custom_IlluminantStr are the keys "Custom_IllumStr1" and
// "Custom_IllumStr2"), the kind of value, the property it reads and writes,
// and the value a first run gives it. The preferences file and the
// Preferences window work from this one list; how each key's value is
// written and read back is the preferences file's business.

#include "colour/bounded_array.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <span>
#include <variant>

namespace GlobalVariables {

enum class PrefKind {
    String,         // QString
    Integer,        // int
    Double,         // double
    Doubles,        // one-dimensional array of Doubles
    Integers,       // one-dimensional array of Integers
    DoubleMatrix,   // two-dimensional array of Doubles
    StringElement,  // one element of a String array
};

// Where a preference lives.
struct StringElementRef {
    tessara::Array<QString, 1>* array;
    int index;
};
using PrefTarget = std::variant<QString*, int*, double*, tessara::Array<double, 1>*,
                                tessara::Array<int, 1>*, tessara::Array<double, 2>*,
                                StringElementRef>;

// What a first run (no preferences file yet) gives a preference.
enum class FirstRunRule {
    Keep,            // keeps its start value
    Always,          // takes `value`
    Random0to255,    // each element a whole number drawn from 0 to 255
    WhenGuardShort,  // takes `value` when the text of the preference
                     // `guardKey` is shorter than `guardBytes` bytes (UTF-8)
};

// Guards are tested on the values the preferences hold before any first-run
// value is applied. The random draws alternate between PrefRGBvsRGB_RGBsp1
// and PrefRGBvsRGB_RGBsp2 element by element: sp1(0), sp2(0), sp1(1), ...
struct FirstRunDefault {
    FirstRunRule rule = FirstRunRule::Keep;
    // QString, int, double, or QList<double> (all elements in index order,
    // a matrix row by row) for the array kinds.
    QVariant value;
    const char* guardKey = nullptr;
    int guardBytes = 0;
};

struct PreferenceEntry {
    const char* key;
    PrefKind kind;
    PrefTarget target;
    FirstRunDefault firstRun;
};

// The 135 key lines, in file order.
std::span<const PreferenceEntry> PreferenceTable();

// The entry of a key (exact, case-sensitive match), or nullptr.
const PreferenceEntry* FindPreference(QStringView key);

}  // namespace GlobalVariables
