#pragma once
// The domain of each key: what its property may hold once the file is read
// and what the writer writes. A text the writer can write whole (and, for
// the window layout, of its list form; a settings string with its positions
// in their lists), an Integer that indexes a table or a menu within it, a
// finite number (within the range its window or dialog makes, where the rule
// gives one), every list of its field count (each element within the range
// of the box that makes it, where the rule gives one), and the custom space's
// primaries and white as its dialog applies them (one rule for the dialog
// and the file: tools/custom_space/space_domain.h). A value read outside
// its key's domain takes the key's first-run value (an index its own
// replacement) and is named in the start-up's warning; so does a value the
// properties held before reading that no save could write (the custom
// space's primaries and white, which are zeros until a file or a first run
// gives them).

#include "app/preference_rules.h"
#include "colour/preference_table.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace app::prefs {

using GlobalVariables::PreferenceEntry;

// What the read found of a value it set, which is not checked again: the
// form of a text, or the whole domain (a list read whole within its ranges).
enum class Known : unsigned char { Nothing, Form, Whole };

// Positions in lists of a settings string that lie outside their list are
// read as the first entry (their digits become zeros). True when one did.
bool checkPositions(QString& s, std::span<const PositionField> fields);
// True when the property of `e` holds a value of its domain.
bool inDomain(const PreferenceEntry& e, const PreferenceRule& rule);
// The same, where a text's form is already known to be its rule's.
bool inDomain(const PreferenceEntry& e, const PreferenceRule& rule, Known known);
// What usableValue read of a value it took, for the reader to set without
// reading it again: an Integer's number, a number, or a list's numbers (z
// recomputed, as readList gives them; none for the empty list).
struct ReadNumbers {
    std::optional<int> integer;
    std::optional<double> number;
    std::optional<QList<double>> list;
};
// True when `value`, as read from the file, is of the size and form of its
// key's kind (a number strictly of its kind, a list of its field count);
// what it read of the value is left in `read`.
bool usableValue(const PreferenceEntry& e, const PreferenceRule& rule, const QString& value, ReadNumbers& read);
// The key's fixed first-run value, where it has one; true when it did.
bool takeFirstRunValue(const PreferenceEntry& e);
// Brings a property outside its domain into it: its first-run value, else
// (a settings string) its positions read as the first entries, else its
// domain fallback. The custom space's primaries and white go through
// keepCustomSpaceToDomain instead.
void bringIntoDomain(const PreferenceEntry& e, const PreferenceRule& rule);
// The custom space's white and primaries brought into their domain, each
// alone and then as a pair: a white the primaries cannot take takes its
// first-run value and the primaries stay; only where the first-run white
// does not fit them either do the primaries take theirs (the first-run pair
// is a whole space). `dropped` is told of each key replaced.
void keepCustomSpaceToDomain(const PreferenceEntry& primaries, const PreferenceEntry& white,
                             const std::function<void(const PreferenceEntry&)>& dropped);
// What the key takes, in words, for the start-up's warning: "one of "LCD",
// "CRT"", "a whole number from 0 to 4", "3 numbers separated by tabs, ...".
QString DomainText(const PreferenceEntry& e, const PreferenceRule& rule);
// Which value of the stored custom RGB space breaks which of the dialog's
// rules, as the dialog's OK says it; empty when the space is one it takes
// (or its lists are not whole).
QString CustomSpaceFault();
// Keeps every property of `table`, the preference table, in its domain;
// marks in `dropped` (by table index) the keys whose values were replaced.
// A custom space code outside the tables brings the whole first-run custom
// space.
// `known` gives (by table index, where it is not empty) what the read found
// of the value it set.
void keepToDomains(std::span<const PreferenceEntry> table, std::vector<bool>& dropped,
                   const std::vector<Known>& known = {});
// True when a list that usableValue took is of its key's domain as it is
// read, whatever the other keys hold: its domain hangs on no other key.
bool listKnownWhenRead(const PreferenceRule& rule);

}  // namespace app::prefs
