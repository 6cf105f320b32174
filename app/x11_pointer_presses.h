#pragma once
// The pointer's presses anywhere on an X11 display, as the X server reports
// them to every client that asks (XInput 2's raw button events, selected on
// the root window): also a press on a title bar or a border the window
// manager draws, which reaches the program as no event of its own windows.
// Each press of a button (the wheel's steps aside) is told to the keyboard's
// way back (framework::KeyboardHome::PointerPressed): it is the user's, and
// ends a hold of the keyboard as a key does.
//
// On another platform (Wayland, offscreen), without XInput 2 or in a build
// without the XCB input library, nothing is watched: a click on a frame
// then stays unseen, as before.

#include <memory>

namespace app {

class X11PointerPresses {
public:
    X11PointerPresses();
    ~X11PointerPresses();
    X11PointerPresses(const X11PointerPresses&) = delete;
    X11PointerPresses& operator=(const X11PointerPresses&) = delete;

    // Whether the display reports the presses.
    bool Watching() const;

private:
    struct Filter;
    std::unique_ptr<Filter> filter_;
};

}  // namespace app
