#pragma once
// The keyboard's way back to the window and the control the user works in.
//
// A dialog, a question, a message or a progress window closes, and the
// window manager hands the keyboard to a window of its choosing: the one
// the dialog belonged to, or, when another of the program's windows shows or
// goes at that moment (a question closed just before the dialog under it, the
// saving window mapped), the next window of its focus order. The program
// does not leave that to the window manager:
// - a Kept notes the active window and its focused control as a dialog is
//   about to open; once the dialog has closed it gives them back, and holds
//   them for kSettleMs: an activation of another window of the program that
//   the user did not ask for (no key or click of theirs came since) is the
//   window manager's late hand-over, and is undone;
// - a window of the program's own that takes no keyboard (the saving
//   window) showing or going holds the window the user is in the same way,
//   and should the window manager activate that window all the same, the
//   keyboard goes straight back.
// The user's own choice always stands: their key or click ends the hold,
// a click on a window manager's frame and a key the window manager takes
// too (as the display reports them), and so does a window the program opens
// meanwhile. The clock is the
// progress clock (peeked), so that tests move it.
//
// The header is QtCore only (framework/user_prompt.h uses it).

#include <QPointer>
#include <QtGlobal>

class QWidget;

namespace framework {

class KeyboardHome {
public:
    class Kept {
    public:
        Kept();
        ~Kept();
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;

    private:
        QPointer<QWidget> window_, focus_;
    };

    // A window that takes no keyboard showed or went: the window the user
    // is in is held for kSettleMs.
    static void Hold();
    // True while an activation of another window would be undone.
    static bool Holding();
    // The window held, while Holding().
    static QWidget* Window();
    // The display reports a press of a pointer button of the user's
    // anywhere on it, also on a title bar or a border the window manager
    // draws (which reaches no window of the program as an event): the hold
    // ends as at a key, and the activation that follows is the user's.
    static void PointerPressed();
    // The display reports a key of the user's pressed, also one the window
    // manager takes before any window of the program sees it (Alt+Tab): the
    // hold ends, and the activation that follows is the user's.
    static void KeyPressed();

    static constexpr qint64 kSettleMs = 1000;
};

}  // namespace framework
