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
//
// Each kind of key has one domain type (a text of a menu, a text of a form,
// a settings string, an Integer of a range or of members, a Double, a list
// of elements, the Munsell notation, an L*a*b* side, the custom space's
// pair...), which holds the key's rule and does everything its values need:
// the read of a value text into the property, the test of what the property
// holds, the bringing into the domain, the words of the start-up's warning.
// A key's value is checked by one call into its domain.

#include "app/preference_rules.h"
#include "colour/preference_table.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <span>
#include <vector>

namespace app::prefs {

using GlobalVariables::PreferenceEntry;

// What the read found of a value it set, which is not checked again: the
// form of a text, or the whole domain (a list read whole within its ranges).
enum class Known : unsigned char { Nothing, Form, Whole };

// Where the keys that draw random values draw them from: a whole number
// from 0 to `highest` - 1.
class Draws {
public:
    virtual quint32 bounded(quint32 highest) = 0;

protected:
    ~Draws() = default;
};

// What a domain made of the value a file gave its key.
struct Taken {
    bool dropped = false;  // the value is named in the warning
    Known known = Known::Nothing;
};

class Domain {
public:
    explicit Domain(const PreferenceRule& rule) : rule_(rule) {}
    Domain(const Domain&) = delete;
    Domain& operator=(const Domain&) = delete;
    virtual ~Domain() = default;

    const PreferenceRule& rule() const { return rule_; }

    // Sets the property from the value text the file gave (nullptr where
    // it gave none; `malformed`: a line of the key that gives no value),
    // read from where it stands: only a text key makes a string of it. A
    // value the key cannot take (not of its kind's form, strictly: a number
    // with anything around it, a list of another field count), or a line
    // of the key that gives none, costs that key alone: it takes its
    // first-run value where it has a fixed one, else reads as absent. What
    // the read proved of the value is not checked again by `holds`.
    virtual Taken take(const PreferenceEntry& e, const QStringView* value, bool malformed, Draws& random) const = 0;
    // True when the property holds a value of the domain (`known`: what
    // the read already proved of it).
    virtual bool holds(const PreferenceEntry& e, Known known = Known::Nothing) const = 0;
    // Brings a property outside its domain into it: its first-run value,
    // else the domain's own replacement.
    virtual void bringInto(const PreferenceEntry& e) const;
    // What the key takes, in words, for the start-up's warning: "one of
    // "LCD", "CRT"", "a whole number from 0 to 4", "3 numbers separated by
    // tabs, ...".
    virtual QString words(const PreferenceEntry& e) const = 0;
    // The key's fixed first-run value, where it has one; true when it did.
    bool takeFirstRun(const PreferenceEntry& e) const;

protected:
    // `take` for a kind whose `read` takes a value text into a `Parsed`
    // (false: no value of the kind: not of its size and form, a number not
    // strictly of its kind, a list of another field count), and whose
    // `set` sets the property from it (a null value: the key gave none, or
    // gave one it cannot take and has no first-run value).
    template <typename Parsed, typename ReadValue, typename SetValue>
    Taken taking(const PreferenceEntry& e, const QStringView* value, bool malformed, ReadValue read,
                 SetValue set) const {
        Parsed parsed{};
        bool dropped = false;
        if ((value && !read(*value, parsed)) || (!value && malformed)) {
            dropped = true;
            if (takeFirstRun(e))
                return {true, Known::Nothing};
            value = nullptr;
        }
        Taken taken = set(value, parsed);
        taken.dropped = taken.dropped || dropped;
        return taken;
    }
    // What a property outside its domain takes when its first-run value
    // does not bring it back.
    virtual void takeReplacement(const PreferenceEntry& e) const = 0;

    const PreferenceRule& rule_;
};

// The domain of a table entry (one for every entry of the preference table,
// in table order).
const Domain& DomainOf(const PreferenceEntry& e);
std::span<const Domain* const> DomainsInTableOrder();

// Keeps every property of `table`, the preference table, in its domain;
// marks in `dropped` (by table index) the keys whose values were replaced.
// A custom space code outside the tables brings the whole first-run custom
// space. `known` gives (by table index, where it is not empty) what the
// read found of the value it set.
void keepToDomains(std::span<const PreferenceEntry> table, std::vector<bool>& dropped,
                   const std::vector<Known>& known = {});
// The custom space's white and primaries brought into their domain, each
// alone and then as a pair: a white the primaries cannot take takes its
// first-run value and the primaries stay; only where the first-run white
// does not fit them either do the primaries take theirs (the first-run pair
// is a whole space). `dropped` is told of each key replaced.
void keepCustomSpaceToDomain(const PreferenceEntry& primaries, const PreferenceEntry& white,
                             const std::function<void(const PreferenceEntry&)>& dropped);
// Which value of the custom RGB space `primaries`, `white` breaks which of
// the dialog's rules, as the dialog's OK says it; empty when the space is
// one it takes (or its lists are not whole).
QString CustomSpaceFault(const tessara::Array<double, 2>& primaries, const tessara::Array<double, 1>& white);

}  // namespace app::prefs
