#pragma once
// What the keyboard's way back (framework/keyboard_home.h) knows of the
// window the user works in, for the dialogs and the windows the program
// brings in front.

class QWidget;

namespace framework {

// While a dialog under a KeyboardHome::Kept is open: the window the newest
// Kept noted (the one the user works in, also where the dialog follows
// another and the window manager activated another window as that one
// went), which the dialog asks for and opens over. Null otherwise.
QWidget* KeyboardAskingWindow();

// A window the user can work in: shown and not minimized, no menu, no tip,
// no splash screen, none that takes no keyboard (the saving window), none
// shown off the screen (a box measured before it shows).
bool UserWindow(const QWidget* w);

// The program shows `window` or brings it in front (a window the user opens
// or goes to, by a key or a click): it is where the user goes on, also
// before its activation comes, and a hold of another window ends.
void KeyboardToFront(QWidget* window);

}  // namespace framework
