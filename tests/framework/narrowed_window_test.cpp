// A window wider than the work area it stands on: it is narrowed to the
// area, frame included, its content keeping its own size and scrolling
// sideways with a horizontal scroll bar below it; Tab brings a control off
// to the right into view, and the toolbar keeps the buttons that no longer
// fit behind its extension button. On an area with room the window shows
// whole again. What a room holds: each scroll bar takes from the other
// side's room.

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/tab_order.h"
#include "framework/toolbar.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "framework/work_area.h"
#include "platform/desktop.h"
#include "tests/support/clicks.h"
#include "tests/support/tab_walk.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace framework;

namespace {

const QMargins kFrame(1, 20, 1, 5);

// The main window's kind and size: a toolbar whose buttons are wider than
// an 800 px screen, a field at the left and a button at the right end.
class Wide : public Window {
public:
    Wide() : Window(QStringLiteral("Wide"), ContentScrolling::Yes) {}
    TextField* left = nullptr;
    PushButton* right = nullptr;
    Toolbar* bar = nullptr;

protected:
    void Layout() override { SetFixedContentSize(936, 64); }
    void CreateControls() override {
        left = AddControl<TextField>("Left", nullptr, 10, 20, 60, 22);
        right = AddControl<PushButton>("Right", nullptr, 860, 20, 60, 22);
        ApplyTabOrder(*this, {{left, 0}, {right, 1}});
        bar = AddToolbar(QStringLiteral("Bar"));
        for (int i = 0; i < 14; ++i)
            bar->Append(QStringLiteral("B%1").arg(i), ToolButton::Kind::Push, QStringLiteral("Button %1").arg(i));
    }
};

class Scrolling : public Window {
public:
    Scrolling() : Window(QStringLiteral("Scrolling"), ContentScrolling::Yes) {}

protected:
    void Layout() override { SetFixedContentSize(300, 200); }
};

QRect outer(const QWidget& w) { return w.geometry().marginsAdded(FrameOf(w)); }

QRect onScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

class NarrowedWindow : public ::testing::Test {
protected:
    void TearDown() override { WindowList::instance().Clear(); }
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens_;
};

}  // namespace

TEST_F(NarrowedWindow, AWindowWiderThanTheWorkAreaIsNarrowedToItAndShowsWholeWhereThereIsRoom) {
    const QRect small(0, 0, 800, 600);
    screens_.screens = {{small, small, 1.0}};
    screens_.frame = kFrame;
    Wide w;
    w.Construct();
    w.SetBounds(100, 100, 936, 64);
    w.Show();
    QApplication::processEvents();

    const QRect frame = outer(w);
    EXPECT_TRUE(small.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                       << frame.height();
    EXPECT_EQ(frame.width(), 800) << "as wide as the screen";
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(936, 64)) << "the content keeps its own size";
    const int sides = w.AroundContent().left() + w.AroundContent().right();
    EXPECT_EQ(w.ShownContentWidth(), 800 - sides);
    QScrollArea& scroller = *w.ContentScroller();
    QScrollBar& across = *scroller.horizontalScrollBar();
    EXPECT_TRUE(across.isVisible());
    EXPECT_EQ(across.maximum(), 936 - scroller.viewport()->width());
    EXPECT_EQ(w.ContentScrollBarHeight(), across.height());
    EXPECT_EQ(scroller.viewport()->height(), 64) << "all of its height shows above the bar";

    // Tab onto the button at the right end scrolls it into view.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    w.left->setFocus();
    ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_Tab));
    ASSERT_TRUE(w.right->hasFocus());
    EXPECT_TRUE(onScreen(*scroller.viewport()).contains(onScreen(*w.right)));
    EXPECT_TRUE(small.contains(onScreen(*w.right)));
    EXPECT_EQ(w.right->Left(), 860) << "its own place, whatever the scroll";

    // The toolbar lies in the window; the buttons that do not fit are
    // reached from its extension button.
    EXPECT_LE(onScreen(*w.bar).right(), w.geometry().right());
    auto* extension = w.bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_TRUE(extension->isVisible());
    EXPECT_TRUE(small.contains(onScreen(*extension)));
    QWidget* last = w.bar->widgetForAction(w.bar->Item(QStringLiteral("B13"))->Action());
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->isVisible());
    test_support::Click(*extension);
    QApplication::processEvents();
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(small.contains(onScreen(*last)));
    test_support::Click(*extension);
    QApplication::processEvents();

    // Shown again on a screen with room, all of it shows.
    const QRect large(0, 0, 1920, 1080);
    screens_.screens = {{large, large, 1.0}};
    w.Hide();
    w.Show();
    QApplication::processEvents();
    EXPECT_EQ(outer(w).width(), 936 + sides);
    EXPECT_EQ(w.ShownContentWidth(), 936);
    EXPECT_EQ(w.ContentScrollBarHeight(), 0);
    EXPECT_FALSE(across.isVisible());
    EXPECT_FALSE(extension->isVisible());
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(large.contains(outer(w)));
}

// A 300x200 content in rooms of several sizes: it shows what the room holds,
// its scroll bars inside the room, its own size kept, and all of it where
// the room has space again.
TEST_F(NarrowedWindow, AContentShowsWhatTheRoomHoldsEachScrollBarTakingFromTheOtherSide) {
    screens_.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 1.0}};
    Scrolling w;
    w.Construct();
    w.Show();
    QApplication::processEvents();
    const int bar = w.ContentScroller()->verticalScrollBar()->sizeHint().width();
    const int below = w.ContentScroller()->horizontalScrollBar()->sizeHint().height();
    struct Case {
        const char* what;
        QSize room;
        QSize shown;
        bool tall, wide;
    };
    const Case cases[] = {
        {"room for all of it", {400, 300}, {300, 200}, false, false},
        {"too narrow", {250, 300}, {250, 200 + below}, false, true},
        {"too low", {400, 150}, {300 + bar, 150}, true, false},
        {"too narrow and too low", {250, 150}, {250, 150}, true, true},
        {"narrow, and the bar below leaves too little height", {290, 200 + below - 1}, {290, 200 + below - 1},
         true, true},
        {"low, and the bar beside leaves too little width", {300 + bar - 1, 150}, {300 + bar - 1, 150}, true, true},
        {"just room for the content and the bar below", {299, 200 + below}, {299, 200 + below}, false, true},
        {"room again", {400, 300}, {300, 200}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.FitShownContent(c.room);
        QApplication::processEvents();
        EXPECT_EQ(QSize(w.ShownContentWidth(), w.ShownContentHeight()), c.shown);
        EXPECT_EQ(w.ContentScroller()->size(), c.shown) << "the window shows that part";
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(300, 200));
        EXPECT_EQ(w.ContentScrollBarWidth() > 0, c.tall);
        EXPECT_EQ(w.ContentScrollBarHeight() > 0, c.wide);
        EXPECT_EQ(w.ContentScroller()->horizontalScrollBar()->isVisible(), c.wide);
        EXPECT_EQ(w.ContentScroller()->verticalScrollBar()->isVisible(), c.tall);
    }
}
