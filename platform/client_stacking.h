#pragma once
// The window manager's stacking of the desktop's windows, read from what the
// X server reports (the root window's _NET_CLIENT_LIST_STACKING, bottom to
// top, and each window's type), as pure functions: the X11 reading in
// platform/desktop.cpp gathers the reports and passes them here.

#include <vector>

class QWindow;

namespace platform {

// One window of the client list, as the X server reports it.
struct StackedClient {
    // The program's window with that id; null for another program's.
    const QWindow* own = nullptr;
    // The program's window is shown (one being hidden is still listed for
    // a moment).
    bool shown = false;
    // Another program's window is a panel (a dock) or the desktop itself,
    // which stands in front of every window or behind every one.
    bool panel = false;
};

// The clients bottom to top, as ScreenApi::StackingOrder's source: each of
// the program's shown windows, and a null for each window of another
// program; the program's windows being hidden, the panels and the desktop
// are left out.
std::vector<const QWindow*> StackingOfClients(const std::vector<StackedClient>& bottomToTop);

// Of a stacking bottom to top (nulls: other programs' windows), the
// program's windows that a window of another program stands in front of,
// front-most first.
std::vector<const QWindow*> CoveredByOthersIn(const std::vector<const QWindow*>& bottomToTop);

}  // namespace platform
