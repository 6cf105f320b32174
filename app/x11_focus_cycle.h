#pragma once
// Under X11, a window of the program that takes no keyboard (the saving
// window: Qt::WindowDoesNotAcceptFocus) stays out of the window manager's
// focus cycle. The toolkit tells the window manager that such a window takes
// no input (WM_HINTS) but still lists WM_TAKE_FOCUS among its protocols,
// which a window manager reads as a window that takes the focus itself when
// told to: openbox then puts it in Alt+Tab's cycle, next after the window it
// stands over, and Alt+Tab from that window goes to it and leaves the
// keyboard where it was. As such a window is about to map, WM_TAKE_FOCUS is
// taken off its protocols.
//
// On another platform (Wayland, offscreen) or in a build without XCB,
// nothing is done.

#include <memory>

namespace app {

class X11FocusCycle {
public:
    X11FocusCycle();
    ~X11FocusCycle();
    X11FocusCycle(const X11FocusCycle&) = delete;
    X11FocusCycle& operator=(const X11FocusCycle&) = delete;

private:
    struct Filter;
    std::unique_ptr<Filter> filter_;
};

}  // namespace app
