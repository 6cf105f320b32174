#include "framework/work_area.h"

#include "platform/desktop.h"

#include <QWidget>

#include <algorithm>

namespace framework {

const QRect* WorkAreaOf(const QRect& bounds, const std::vector<QRect>& availableAreas, const QMargins& frame) {
    const QPoint centre = bounds.marginsAdded(frame).center();
    const QRect* area = nullptr;
    long best = -1;
    for (const QRect& a : availableAreas) {
        if (a.contains(centre))
            return &a;
        const long dx = std::max({a.left() - centre.x(), 0, centre.x() - a.right()});
        const long dy = std::max({a.top() - centre.y(), 0, centre.y() - a.bottom()});
        if (best < 0 || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            area = &a;
        }
    }
    return area;
}

QPoint KeepInside(const QRect& bounds, const std::vector<QRect>& availableAreas, const QMargins& frame) {
    const QRect* area = WorkAreaOf(bounds, availableAreas, frame);
    if (!area)
        return bounds.topLeft();
    const QRect outer = bounds.marginsAdded(frame);
    // Right and bottom first, then left and top, so that the top-left corner wins.
    int left = std::min(outer.left(), area->right() + 1 - outer.width());
    int top = std::min(outer.top(), area->bottom() + 1 - outer.height());
    left = std::max(left, area->left());
    top = std::max(top, area->top());
    return {left + frame.left(), top + frame.top()};
}

std::vector<QRect> WorkAreas() {
    const platform::ScreenApi& screens = platform::ScreenApi::get();
    std::vector<QRect> areas;
    for (int s = 0; s < screens.ScreenCount(); ++s)
        areas.push_back(screens.Screen(s).available);
    return areas;
}

QMargins OwnFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins WiderFrame(const QMargins& a, const QMargins& b) {
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

QMargins FrameOf(const QWidget& window) {
    return WiderFrame(OwnFrame(window), platform::ScreenApi::get().WindowFrame(window.windowHandle()));
}

}  // namespace framework
