#pragma once
// The order top-level windows stand in, front to back, where the program
// decides it (after arranging the windows, after restoring a layout, after
// bringing the windows to the front). A window manager puts every window in
// front as it maps it, and the windows of one command are mapped one at a
// time, on a busy machine long after they were shown and in any order: the
// order asked for is laid again each time one of its windows comes on the
// screen, until every one of them is there.

#include <QWidget>

#include <vector>

namespace framework {

// Stands `window` in front of the program's other windows, on the screen and
// in the window list, without activating it.
void RaiseWindow(QWidget& window);

// Stands the shown windows of `backToFront` in that order in front of the
// others now, and again each time one of them is mapped later, or activated
// for the first time since it was shown (a window manager activates a
// window it maps, and raises it with that): the ones meant to stand in
// front of it are raised again, in order, the front one activated. Kept
// until every one of them is mapped and has had that activation, or
// another order or EndStackInOrder comes; a window of it that is hidden
// leaves the order, and one the user activates later stays in front, also
// one the user clicks while the order is being kept (StackOrderUserPressed).
// Null entries are skipped.
// With `Raise::OutOfOrder` the windows that already stand in that order at
// the back of it, as the window list has them, and that no window of
// another program stands in front of, are not raised now: only the first
// that does not and every one in front of it, each once (a
// window command that moves no window, whose windows are on the screen).
enum class Raise { All, OutOfOrder };
void StackInOrder(const std::vector<QWidget*>& backToFront, Raise raise = Raise::All);
void EndStackInOrder();
// Where the window manager tells its stacking order (ScreenApi::
// StackingOrder) and no order of the program's is being kept, the shown
// windows it stacks take that order in the window list: a window it raised
// without an activation (a click on the title bar of the window that has
// the keyboard) stands in front where it stands on the screen. The window
// commands read the list for the order the user left the windows in.
void FollowWindowManagerOrder();
// While one lives, the program lays the windows out (Arrange, bringing the
// windows to the front) and no window shown or brought in front meanwhile
// asks for the keyboard (WindowCore::ShowFront): the window manager answers
// activations in the order they were asked for, long after, and one asked
// for by a window laid out early would take the keyboard from the window
// that ends in front. The command gives the keyboard to FrontWindow() once
// its windows are laid, and an order kept activates its front window as its
// windows map later, so that what the user types goes to the window they
// see in front.
class KeyboardStays {
public:
    KeyboardStays();
    ~KeyboardStays();
    KeyboardStays(const KeyboardStays&) = delete;
    KeyboardStays& operator=(const KeyboardStays&) = delete;
};
// Whether a KeyboardStays lives.
bool KeyboardStaysPut();
// The front-most of the program's windows the user can type in
// (framework::UserWindow), as the window list stacks them; null where none
// is.
QWidget* FrontWindow();
// Whether an order is still being kept.
bool KeepingStackOrder();
// A window was activated (the window bases tell it, once the window list
// has it in front); `first`: for the first time since it was shown.
void StackOrderWindowActivated(const QWidget& window, bool first);
// The user pressed a pointer button in `window`, a window of the program,
// or (null) somewhere the display reported, a frame the window manager
// draws among them, whose window is activated next: that window is the
// user's choice. It stands in front of the order kept and the keeping
// raises nothing over it; a window outside the order ends it.
void StackOrderUserPressed(const QWidget* window = nullptr);

}  // namespace framework
