#include "framework/work_area.h"

#include "platform/desktop.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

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

namespace {

// Calls `check` whenever the window's frame may have come or changed: a move
// or a resize of the window, and an expose of its native window (the window manager
// frames a new window before it maps it, and a frame it adds by keeping the
// content where it was brings no move at all). The expose is answered once
// it has been handled, not inside it.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, std::function<void()> check) : QObject(&window), window_(window), check_(std::move(check)) {
        setObjectName(QStringLiteral("frameWatch"));
        window.installEventFilter(this);
        watchNative();
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &window_ && e->type() == QEvent::Show)
            watchNative();
        else if (watched == &window_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
            check_();
        else if (watched == native_ && e->type() == QEvent::Expose)
            QMetaObject::invokeMethod(this, [this] { check_(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void watchNative() {
        QWindow* h = window_.windowHandle();
        if (!h || h == native_)
            return;
        native_ = h;
        h->installEventFilter(this);
    }

    QWidget& window_;
    std::function<void()> check_;
    QPointer<QWindow> native_;
};

}  // namespace

bool FramedNormally(const QWidget& window) {
    return window.isVisible() &&
           !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void WatchFrame(QWidget& window, std::function<void()> check) {
    if (!window.findChild<QObject*>(QStringLiteral("frameWatch"), Qt::FindDirectChildrenOnly))
        new FrameWatch(window, std::move(check));
}

void KeepInsideOnceFramed(QWidget& window) {
    struct Placed {
        QMargins frame;
        QSize size;
    };
    auto placed = std::make_shared<Placed>(Placed{FrameOf(window), window.size()});
    WatchFrame(window, [&window, placed] {
        if (!FramedNormally(window))
            return;
        // Framed anew, or grown since it was placed (a file dialog sizes
        // itself once its list is filled): placed again.
        const QSize size = window.size();
        const bool grew = size.width() > placed->size.width() || size.height() > placed->size.height();
        if (FrameOf(window) == placed->frame && !grew)
            return;
        *placed = {FrameOf(window), size};
        const QRect inner = window.geometry();
        const QPoint at = KeepInside(inner, WorkAreas(), placed->frame);
        if (at != inner.topLeft())
            window.setGeometry(QRect(at, inner.size()));
    });
}

}  // namespace framework
