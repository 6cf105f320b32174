#pragma once
// Checks that a tool window stands inside a work area, title bar included,
// and that every one of its controls can be brought into view there (by
// scrolling the content where the window is taller or wider than the area).

#include "framework/control.h"
#include "framework/controls.h"
#include "framework/work_area.h"
#include "shell/tool_window.h"

#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace tools_test {

// The screens of the table tests: the whole screen is the work area.
struct ScreenCase {
    const char* what;
    QRect area;
    QMargins frame;  // the window manager's title bar and borders; none without one
};

inline const std::vector<ScreenCase>& ScreenCases() {
    static const std::vector<ScreenCase> cases{
        {"1920x1080 without a window manager", QRect(0, 0, 1920, 1080), {}},
        {"1920x1080 with a title bar", QRect(0, 0, 1920, 1080), QMargins(1, 23, 1, 1)},
        {"1366x768 without a window manager", QRect(0, 0, 1366, 768), {}},
        {"1366x768 with a title bar", QRect(0, 0, 1366, 768), QMargins(1, 23, 1, 1)},
        {"1366x768 with a title bar and wide borders", QRect(0, 0, 1366, 768), QMargins(5, 30, 5, 5)},
        {"800x600 with a title bar", QRect(0, 0, 800, 600), QMargins(1, 23, 1, 1)},
    };
    return cases;
}

// The window's outer rectangle, frame included: the window manager's of the
// case, at least the frame the test platform draws itself.
inline QRect Outer(const shell::ToolWindowBase& w, const QMargins& frame) {
    return w.geometry().marginsAdded(framework::WiderFrame(framework::OwnFrame(w), frame));
}

// The share of `r` that no rectangle of `above` covers, counted in pixels.
inline double VisibleShare(const QRect& r, const std::vector<QRect>& above) {
    if (r.isEmpty())
        return 0.0;
    long seen = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            seen += std::none_of(above.begin(), above.end(), [&](const QRect& a) { return a.contains(x, y); });
    return static_cast<double>(seen) / (static_cast<double>(r.width()) * r.height());
}

// The push buttons of a tool window, on the desktop, where they show in the
// part of its content in view.
inline std::vector<QRect> ShownButtons(const shell::ToolWindowBase& w) {
    std::vector<QRect> out;
    const QRect shown(w.Left(), w.Top(), w.ShownContentWidth(), w.ShownContentHeight());
    for (framework::ControlBase* c : w.Controls()) {
        if (!dynamic_cast<framework::PushButton*>(c) || !c->Widget()->isVisible())
            continue;
        const QRect b(w.Left() + c->Left(), w.Top() + c->Top(), c->Width(), c->Height());
        if (shown.intersects(b))
            out.push_back(b & shown);
    }
    return out;
}

// Every named control (its first member for a set) is brought into view as
// a user would scroll to it, and then lies inside the area and inside the
// part of the content that shows.
inline void ExpectReachable(shell::ToolWindowBase& w, const QRect& area, const QMargins& frame,
                            const std::vector<framework::ControlBase*>& controls) {
    EXPECT_TRUE(area.contains(Outer(w, frame))) << "window at " << Outer(w, frame).y() << " to "
                                                << Outer(w, frame).bottom();
    QScrollArea* scroller = w.ContentScroller();
    ASSERT_NE(scroller, nullptr);
    for (framework::ControlBase* c : controls) {
        QWidget* widget = c->Widget();
        if (widget->width() <= 0 || widget->height() <= 0)
            continue;  // nothing of it shows
        scroller->ensureWidgetVisible(widget, 0, 0);
        // Qt brings a text field's cursor into view, not all of it: the user
        // scrolls on until the whole field shows, up and down and sideways.
        const QPoint inContent = widget->mapTo(scroller->widget(), QPoint(0, 0));
        for (const auto& [bar, from, length, room] :
             {std::tuple{scroller->verticalScrollBar(), inContent.y(), widget->height(), scroller->viewport()->height()},
              std::tuple{scroller->horizontalScrollBar(), inContent.x(), widget->width(), scroller->viewport()->width()}}) {
            if (from + length > bar->value() + room)
                bar->setValue(from + length - room);
            if (from < bar->value())
                bar->setValue(from);
        }
        QRect shown(scroller->viewport()->mapToGlobal(QPoint(0, 0)), scroller->viewport()->size());
        // A command row pinned to the bottom covers what scrolls beneath it:
        // the user scrolls on until the control comes out above it.
        const int pin = w.ContentScrollBarWidth() > 0 ? w.PinnedBottom() : 0;
        if (pin > 0 && c->Top() < w.Height() - pin) {
            shown.setBottom(shown.bottom() - pin);
            const int below = widget->mapToGlobal(QPoint(0, widget->height() - 1)).y() - shown.bottom();
            if (below > 0)
                scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->value() + below);
        }
        const QRect whole(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        // A control wider than the part shown (a separator across a window
        // narrowed to the screen) fills it across.
        QRect at = whole;
        if (whole.width() > shown.width() && whole.left() <= shown.left() && whole.right() >= shown.right()) {
            at.setLeft(shown.left());
            at.setRight(shown.right());
        }
        EXPECT_TRUE(shown.contains(at)) << c->Name().toStdString() << " at " << whole.x() << "," << whole.y() << " "
                                        << whole.width() << "x" << whole.height() << ", shown " << shown.x() << ","
                                        << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_TRUE(area.contains(at)) << c->Name().toStdString();
    }
    scroller->verticalScrollBar()->setValue(0);
    scroller->horizontalScrollBar()->setValue(0);
}

}  // namespace tools_test
