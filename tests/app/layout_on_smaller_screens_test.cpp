// The layout on the laptop screens (1366x768, 1024x600) under openbox's
// frame (a 20 px title bar, 1 px sides, a 5 px bottom edge): "Arrange the
// windows" leaves every tool window's buttons out from under the main
// window (the restored layouts: layout_rules_test.cpp).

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
        return w.Self()->geometry().marginsAdded(framework::FrameOf(*w.Self()));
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
