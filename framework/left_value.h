#pragma once
// A value refused when its box is left: it stays refused in that box alone.
//
// The box shows its last good value at once (the caller's `restore`), so that
// no other box, diagram, export or OK ever reads the refused value; once the
// focus has moved on, one message says why and the focus comes back to the
// box with its text selected. Between the two the window's push buttons do
// not act: the click that left the box acts on nothing the box refused.
//
// Only a move of the focus within the box's window counts as leaving it: a
// message box, a menu or another window taking the focus for a while leaves
// the typed text as it is, to be judged when the box is really left.

#include <QString>

#include <functional>

namespace framework {

class TextField;

// Whether the focus that `box` is losing goes to another control of its own
// window (Tab, Shift+Tab, a click on another control).
bool LeavingWithinWindow(const TextField& box);

// Called from the box's LostFocus handler for a value the box refuses.
void RefuseLeftValue(TextField& box, const QString& message, const std::function<void()>& restore);

// The focus given back to a box whose value was refused (when it was left,
// or by OK), its whole text selected: the next key replaces it.
void FocusRefusedBox(TextField& box);

}  // namespace framework
