#pragma once
// Keeping windows inside the screens' work areas (the screen without task
// bars and docks). Pure geometry, so that the rules can be checked with plain
// numbers; the windows are moved by their callers.

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace framework {

// A window whose content area `bounds`, with its `frame` (title bar and
// borders), reaches outside the work area it stands on is moved inside that
// area: the area that holds its centre, else the nearest one. It moves as
// little as it takes; one larger than the area keeps its top-left corner
// (the title bar) inside. Areas and bounds are in the desktop's
// device-independent pixels, as Qt gives them at every scale factor.
// Returns the content area's new top-left corner.
QPoint KeepInside(const QRect& bounds, const std::vector<QRect>& availableAreas, const QMargins& frame = {});

// The work area KeepInside moves a window into (nullptr without areas).
const QRect* WorkAreaOf(const QRect& bounds, const std::vector<QRect>& availableAreas, const QMargins& frame = {});

// The work areas of the screens (platform::ScreenApi), the main screen first.
std::vector<QRect> WorkAreas();

// The frame around a top-level window as Qt knows it (none before it is
// shown), and the wider of two frames, side by side.
QMargins OwnFrame(const QWidget& window);
QMargins WiderFrame(const QMargins& a, const QMargins& b);
// The frame a window has or will have: that of the window manager
// (platform::ScreenApi::WindowFrame: the window's own once shown, before
// that the shown windows'), at least the frame Qt knows.
QMargins FrameOf(const QWidget& window);

// The window manager frames a window only after it is shown (and may frame
// it anew later): `check` runs on each move and resize of the top-level
// `window` and each expose of its native window, where the frame may have come or changed
// (once per window; a second call adds nothing).
void WatchFrame(QWidget& window, std::function<void()> check);
// Shown and neither minimized, maximized nor full screen: a window placed
// by its frame.
bool FramedNormally(const QWidget& window);
// A top-level widget that is not a framework window (a message box) is kept
// inside the work area it stands on, frame included, also once framed: each
// check that finds another frame than the one it was placed with places it
// again, and so does one that finds it grown since.
void KeepInsideOnceFramed(QWidget& window);

}  // namespace framework
