// The layout on the laptop screens (1366x768, 1024x600) under openbox's
// frame (a 20 px title bar, 1 px sides, a 5 px bottom edge): a layout saved
// on a larger screen comes back with only the windows that do not fit
// moved, and "Arrange the windows" leaves every tool window's buttons out
// from under the main window.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/window_layout.h"
#include "tests/tools/on_screen.h"

#include <algorithm>
#include <vector>

namespace {

const QMargins kOpenbox(1, 20, 1, 5);

class SmallerScreens : public ShellTest {
protected:
    void screen(QSize size) {
        area_ = QRect(QPoint(0, 0), size);
        screens_.screens = {{area_, area_, 1.0}};
        screens_.frame = kOpenbox;
    }
    static QRect outer(const framework::WindowCore& w) {
        return QRect(w.Left(), w.Top(), w.Width() + w.ContentScrollBarWidth(), w.ShownContentHeight())
            .marginsAdded(w.AroundContent());
    }
    void reset() {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
        GV::PrefOpenedWindows.clear();
        GV::PrefOpenWinLeft.clear();
        GV::PrefOpenWinTop.clear();
    }
    QRect area_;
};

// Saved at 1920x1080 (content corners; the frames of the Munsell at
// 59,40, main window at 399,10 and CRI at 899,280), restored on each smaller
// screen: a window whose frame lies whole on the work area keeps its place
// to the pixel and its size; one that does not is moved onto it by the
// least distance, frame and title bar included, and keeps its size (a
// window taller than the screen shows what fits and scrolls).
TEST_F(SmallerScreens, ARestoredLayoutMovesOnlyTheWindowsThatDoNotFit) {
    struct Saved {
        const char* cls;
        QPoint at;
    };
    const Saved saved[] = {
        {"Window1", {20, 20}}, {"Whiteness", {150, 200}}, {"Munsell", {60, 60}}, {"CRI", {900, 300}},
        {"RAL", {1300, 700}},
    };
    const QPoint mainAt(400, 114);
    for (const QSize size : {QSize(1366, 768), QSize(1024, 600)}) {
        SCOPED_TRACE(size.width());
        screen(size);
        for (const Saved& s : saved) {
            GV::PrefOpenedWindows += QLatin1Char(',') + s.cls;
            GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(s.at.x());
            GV::PrefOpenWinTop += QStringLiteral(",%1").arg(s.at.y());
        }
        GV::PrefOpenedWindows += QStringLiteral(",TopWindow");
        GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(mainAt.x());
        GV::PrefOpenWinTop += QStringLiteral(",%1").arg(mainAt.y());
        top().ShowFront();
        settle();
        // Where the saved corner puts the frame, and where the least move
        // onto the work area puts it.
        const auto expectPlaced = [&](const framework::WindowCore& w, QPoint at) {
            SCOPED_TRACE(w.ClassName().toStdString());
            const QMargins around = w.AroundContent();
            const QRect was = QRect(at, QSize(w.Width() + w.ContentScrollBarWidth(), w.Height())).marginsAdded(around);
            const QRect now = outer(w);
            EXPECT_TRUE(area_.contains(now)) << now.x() << "," << now.y() << " " << now.width() << "x" << now.height();
            if (area_.contains(was)) {
                EXPECT_EQ(QPoint(w.Left(), w.Top()), at) << "it fits: it stays";
                EXPECT_EQ(now.height(), was.height());
                return;
            }
            const int left = std::max(area_.left(), std::min(was.left(), area_.right() + 1 - was.width()));
            const int top = std::max(area_.top(), std::min(was.top(), area_.bottom() + 1 - was.height()));
            EXPECT_EQ(now.topLeft(), QPoint(left, top)) << "moved from " << was.x() << "," << was.y();
        };
        std::vector<QSize> opened;
        for (const Saved& s : saved) {
            const app::ToolWindowBase& w = *existing(s.cls);
            ASSERT_TRUE(w.Visible());
            expectPlaced(w, s.at);
        }
        expectPlaced(top(), mainAt);
        if (size.width() == 1366) {
            // RGB vs RGB keeps the height it opens at here.
            EXPECT_EQ(existing("Window1")->Height(), 719);
            EXPECT_EQ(QPoint(existing("Munsell")->Left(), existing("Munsell")->Top()), QPoint(60, 60));
            EXPECT_EQ(QPoint(top().Left(), top().Top()), mainAt);
            EXPECT_NE(QPoint(existing("CRI")->Left(), existing("CRI")->Top()), QPoint(900, 300));
        }
        // Nothing was arranged: the list is the one read.
        EXPECT_TRUE(GV::PrefOpenedWindows.endsWith(QStringLiteral(",TopWindow")));
        reset();
    }
}

// All ten tool windows open, then "Arrange the windows": every frame whole
// on the screen, every title bar in view, the main window behind them (so
// over none of their buttons) with a part of it in view at 1366x768, and
// every button within reach; at 1366x768 in the fixed order, RGB vs RGB at
// the back and RAL in front.
TEST_F(SmallerScreens, ArrangingLeavesEveryToolWindowsButtonsInView) {
    for (const QSize size : {QSize(1366, 768), QSize(1024, 600)}) {
        SCOPED_TRACE(size.width());
        screen(size);
        top().ShowFront();
        for (const QString& cls : app::ToolClassNames())
            app::ToolByClass(cls)->instance().ShowFront();
        settle();
        top().ShowFront();  // the command is given in the main window
        settle();
        App::ArrangeAllWindows();
        settle();
        const framework::WindowList& list = framework::WindowList::instance();
        QStringList backToFront;
        std::vector<QRect> above;
        bool mainAbove = false;
        const QRect main = outer(top());
        EXPECT_TRUE(area_.contains(main));
        for (int i = 0; i < list.WindowCount(); ++i) {
            auto* core = framework::WindowCore::Of(qobject_cast<QWidget*>(list.Window(i)));
            if (!core || !core->Visible())
                continue;
            const QRect r = outer(*core);
            if (core == &top()) {
                mainAbove = true;
                if (size.width() == 1366) {
                    EXPECT_GE(tools_test::VisibleShare(main, above), 0.2) << "a part of the main window shows";
                }
                above.push_back(r);
                continue;
            }
            auto& w = *dynamic_cast<app::ToolWindowBase*>(core);
            SCOPED_TRACE(w.ClassName().toStdString());
            backToFront.prepend(w.ClassName());
            EXPECT_GE(tools_test::VisibleShare(QRect(r.topLeft(), QSize(r.width(), kOpenbox.top())), above), 1.0 / 3);
            if (mainAbove) {
                for (const QRect& b : tools_test::ShownButtons(w))
                    EXPECT_FALSE(main.intersects(b)) << "button at " << b.x() << "," << b.y();
            }
            std::vector<framework::ControlBase*> buttons;
            for (framework::ControlBase* c : w.Controls())
                if (dynamic_cast<framework::PushButton*>(c) && c->Widget()->isVisible())
                    buttons.push_back(c);
            tools_test::ExpectReachable(w, area_, kOpenbox, buttons);
            above.push_back(r);
        }
        EXPECT_FALSE(mainAbove && backToFront.size() < 10) << "the main window is behind every tool window";
        if (size.width() == 1366) {
            EXPECT_EQ(backToFront, app::layout::ArrangeOrder());
        }
        reset();
    }
}

}  // namespace
