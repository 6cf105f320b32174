#pragma once
// The one rule of every window's number box: the domain that refuses, where
// it is typed, what the box cannot take; the typed text kept while the user
// types; the full cleaning, caret and all, once the box is left or its text
// is set from code. A window gives its box only the limits (stated in
// colour/input_ranges.h), its form and its own flags.

#include "colour/input_ranges.h"
#include "framework/controls.h"
#include "io/text_utils/entry_cleaning.h"

#include <QChar>

#include <functional>
#include <optional>

namespace shell {

// The numbers a box takes: from `minimum` to `maximum`, whole numbers only
// where `integerOnly`.
struct NumberDomain {
    float minimum = 0;
    float maximum = 0;
    bool integerOnly = false;
    bool operator==(const NumberDomain&) const = default;
};

// The domain of a box whose limits are `range`, held in single precision.
constexpr NumberDomain DomainOf(const inputs::Range& range, bool integerOnly = false) {
    return {static_cast<float>(range.low), static_cast<float>(range.high), integerOnly};
}

// Gives `box` its domain (again, where it changes: the last one holds). An
// edit of the user's (a typed key, a paste, a drop, an undo) is judged whole
// by io::FitOfTyped: one it refuses is not taken (the box keeps its text,
// caret and selection) and the desktop beeps; one past a limit is taken, for
// the box's handler to cut to the limit (KeepTyped says so); one on its way
// into the range stays as typed. Blanks around a pasted number go. Text set
// from code is not checked (the window cleans it).
void SetNumberDomain(framework::TextField& box, const NumberDomain& domain);
// The same for a box whose domain follows the window's state (an option, a
// menu): `domainNow` is asked at every edit and takes the place of a fixed
// domain given before or after.
void SetNumberDomain(framework::TextField& box, std::function<NumberDomain()> domainNow);

// Drops the domain functions of every box inside `window`, each box keeping
// its fixed domain: a window whose functions ask its own state calls it as it
// is destroyed, so that a box losing the focus then (Qt asks the validator as
// the window closes) asks nothing of the half-destroyed window.
void ForgetDomainFunctions(QWidget& window);

// Whether the box's text is a number of its domain as it stands (not one on
// its way into it, nor an empty box); always true for a box without one.
bool HoldsNumberInDomain(const framework::TextField& box);

// Keeps what the user types into a number box (io::CleanTyping), whose domain
// it sets from the limits given (SetNumberDomain): writes back
// the text without what can belong to no number and puts the caret where the
// next key belongs. Returns the value typed, held within the limits (rounded
// in an integer box); none when the box's text is not being typed (the box
// was left or the text set from code) or is typed past a limit: the caller
// then cleans it in full, with the limits and the display mask, which cuts
// a number past a limit to that limit and shows it.
std::optional<double> KeepTyped(framework::TextField& box, float minimum, float maximum, bool integerOnly,
                                QChar separator);

// What a number box's text-change handler takes from the box.
struct TakenNumber {
    double value = 0;     // the number in use
    bool typed = false;   // the user is typing: the box keeps the typed text
    int cut = 0;          // cleaned: 1 held at the maximum, -1 at the minimum
    bool rewritten = false;  // cleaned: the box's text changed
};
// The number box's rule, for its text-change handler: while the user types,
// KeepTyped; once the box is left, its text set from code or a number typed
// past a limit, the text cleaned in full in the box's `form`
// (io::CleanNumber) and written back (which runs the handler again, nested,
// for the clean text), the caret where the cleaning puts it, else where it
// was and behind a leading "0" or "-0".
TakenNumber TakeNumber(framework::TextField& box, const NumberDomain& domain, const io::NumberForm& form,
                       QChar separator);

}  // namespace shell
