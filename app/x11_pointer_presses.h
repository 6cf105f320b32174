#pragma once
// The user's presses anywhere on an X11 display, as the X server reports
// them to every client that asks (XInput 2's raw button and key events,
// selected on the root window): also a press on a title bar or a border the
// window manager draws, and a key the window manager takes for itself
// (Alt+Tab), which reach the program as no event of its own windows.
// Each press of a button (the wheel's steps aside) is told to the
// keyboard's way back (framework::KeyboardHome::PointerPressed), each key
// pressed (its auto-repeat aside) to KeyboardHome::KeyPressed: it is the
// user's, and ends a hold of the keyboard as a key in a window does.
//
// On another platform (Wayland, offscreen), without XInput 2 or in a build
// without the XCB input library, nothing is watched: a click on a frame or
// a key the window manager takes then stays unseen, as before.

#include <memory>

namespace app {

class X11PointerPresses {
public:
    X11PointerPresses();
    // Tests: the filter of the display's events, installed as on a display
    // whose XInput extension has the major opcode `inputOpcode`, with no
    // display asked for anything; the test hands it events through the
    // event dispatcher's native filter. Watches nothing in a build without
    // the XCB input library.
    explicit X11PointerPresses(int inputOpcode);
    ~X11PointerPresses();
    X11PointerPresses(const X11PointerPresses&) = delete;
    X11PointerPresses& operator=(const X11PointerPresses&) = delete;

    // Whether the display reports the presses.
    bool Watching() const;

private:
    struct Filter;
    void install(int inputOpcode);
    std::unique_ptr<Filter> filter_;
};

}  // namespace app
