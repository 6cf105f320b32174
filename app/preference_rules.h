#pragma once
// What the preferences file needs to know of a preference beyond the
// preference table's key, kind, property and first-run value: how a list is
// laid out in its value text, what an absent or malformed key sets instead of
// keeping the old value, and which values index a table and must be checked
// when they are read.
//
// Every list preference (kinds Doubles, Integers, DoubleMatrix) has an entry
// here; a scalar preference has one only when it has an absent-key value or
// a check of its domain. Where a window's box makes the value, the range is
// the box's own (colour/input_ranges.h and the ranges beside each window).

#include "colour/input_ranges.h"

#include <QAnyStringView>
#include <QList>

#include <span>

namespace app {

// How a list preference is written between the quotes.
enum class ListLayout {
    None,      // not a list
    Elements,  // every element in index order, tab-separated
    XYWithZ,   // x and y of each row (a vector is one row); z = (1 - x) - y on reading
    Exactly36, // 36 elements or the empty text; reading resizes the array to 36
};

// What a list takes when its value is absent or has the wrong field count,
// and what an Integer takes when its key is absent.
enum class Fallback {
    Keep,          // the property keeps what it holds
    Random0to255,  // each element a whole number drawn from 0 to 255
    Values,        // `values`, in index order
};

// A field of a settings string that holds a position in a list: `width`
// characters from position `start` (counted from 1), valid from 0 to `last`.
struct PositionField {
    int start;
    int width;
    int last;
};

// The form of a text preference's value.
enum class TextForm {
    Any,
    WindowList,    // comma-separated window class names (the layout's windows)
    PositionList,  // comma-separated window positions, one per window of the layout (its edges)
    Calibration,   // an i1Display Pro calibration as the device lists it: a name and " (Internal)",
                   // or "(EDR " and its number and ")", after its technology's name and a blank
};

// Whose L*, a*, b* (or L*, u*, v*) boxes a list of three numbers is the last
// triplet of (None: no such boxes): a side of the RGB vs RGB window or the
// Munsell window. Its elements are held to the ranges of those boxes, which
// the XYZ clipping (and a side's L*a*b* / L*u*v* menu) choose, read once
// every key is in its property.
enum class LabBoxes { None, LeftSide, RightSide, Munsell };

struct PreferenceRule {
    const char* key = nullptr;
    ListLayout layout = ListLayout::None;
    int fields = 0;  // the number of fields of a list value
    Fallback fallback = Fallback::Keep;
    QList<double> values;  // Fallback::Values
    // An Integer that indexes a table or that a box makes: valid from `min`
    // to `max`; any other value read becomes `invalidValue`.
    bool ranged = false;
    int min = 0, max = 0, invalidValue = 0;
    // A Double that its window or dialog makes within `low` to `high`; any
    // other value read takes the key's first-run value.
    bool rangedNumber = false;
    double low = 0, high = 0;
    // A list whose elements the windows make within ranges: one range for
    // every element, or one per element in index order. A value read with an
    // element outside them is one its key cannot take.
    QList<inputs::Range> elementRanges;
    LabBoxes labBoxes = LabBoxes::None;
    // Every element a whole number (a box that takes whole numbers).
    bool wholeElements = false;
    // The Munsell notation: its chroma no larger than the largest chroma of
    // the hue family stored beside it (PrefMunsell_Hue).
    bool chromaOfFamily = false;
    // The custom space's primaries or white: of the custom space's domain
    // (tools/custom_space/space_domain.h), alone and as a pair.
    bool chromaticities = false;
    // A text that a menu, a radio set or a check box makes: one of `texts`
    // (letter case ignored where the window compares it so, `anyCase`), or
    // a text that begins with `prefix` where it is not empty (a menu's
    // "Custom: " row, whose name the user gives). No texts: any text.
    QStringList texts;
    bool anyCase = false;
    QString prefix;
    // Also a text that holds `holding` where it is not empty (letter case
    // ignored): the Munsell window's custom space row, whose name the user
    // gives.
    QString holding;
    // A text of the captions of a group's ticked check boxes: `texts`, each
    // at most once, joined by tabs (or the empty text).
    bool captionList = false;
    // What a text outside its domain takes where the key has no fixed
    // first-run value (the empty text otherwise).
    QString replacement;
    // An Integer that a radio set, a check box or a menu of values makes:
    // one of `members`; another value takes the key's first-run value.
    QList<int> members;
    // A Double of `low` to `high` that may also be 0 (not set yet).
    bool zeroToo = false;
    TextForm form = TextForm::Any;
    // The exact length of a text where it has one (0: any length); the
    // empty text is of every length.
    int length = 0;
    // A settings string whose fields are positions in lists; a field out of
    // its list is read as the list's first entry (its digits become zeros).
    std::span<const PositionField> positions;
};

// The ranges of a list's elements as they stand: the rule's own, or those
// of its L*a*b* boxes as the properties now choose them.
std::span<const inputs::Range> ElementRanges(const PreferenceRule& rule);
// True when every element of a list lies in the rule's element ranges
// (and is a whole number where the rule takes whole numbers only).
bool ElementsInRanges(const PreferenceRule& rule, const QList<double>& elements);
// A window position any screen can hold: the window system's coordinates.
inline constexpr int kLeastPosition = -32768;
inline constexpr int kMostPosition = 32767;

// The rules, by key (exact match); nullptr for a preference without one.
const PreferenceRule* FindPreferenceRule(QAnyStringView key);
// All rules, for tests that check them against the preference table.
std::span<const PreferenceRule> PreferenceRules();

}  // namespace app
