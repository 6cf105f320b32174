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

#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace app {

// Whether a widget being shown is one the filter takes out of the focus
// cycle: a window of the program's own that takes no keyboard.
bool StaysOutOfFocusCycle(const QWidget& shown);

// A window's protocols (its WM_PROTOCOLS atoms, as the X server reports
// them) without WM_TAKE_FOCUS (`takeFocus`), in their order; none where
// the window does not list it, and nothing is to be changed.
std::optional<std::vector<quint32>> ProtocolsWithoutTakeFocus(const std::vector<quint32>& protocols,
                                                              quint32 takeFocus);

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
