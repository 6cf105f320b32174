// The rules every layout keeps as the user sees it, with all ten tool windows
// open and the windows framed as openbox frames them: on each screen (the
// main screen of 1920x1080, a laptop's 1366x768 with and without a task bar,
// a netbook's 1024x600), a saved layout (the program's own Arrange on the
// larger screen, a layout of one's own there, one that fits this screen)
// comes back with every frame whole on the screen and at least a third of
// every title bar in view; one that fits comes back to the pixel; and
// "Arrange the windows" then leaves the main window's menu bar and toolbar
// in view as well, and the front window's buttons.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/window_layout.h"
#include "tests/tools/on_screen.h"

#include <map>
#include <vector>

namespace {

const QMargins kOpenbox(1, 20, 1, 5);
const QRect kLarge(0, 0, 1920, 1080);

struct Screen {
    const char* what;
    QRect area;  // the work area
};

const Screen kScreens[] = {
    {"1920x1080", kLarge},
    {"1366x768", {0, 0, 1366, 768}},
    {"1366x768 under a 40 px task bar", {0, 0, 1366, 728}},
    {"1024x600", {0, 0, 1024, 600}},
};

class LayoutRules : public ShellTest {
protected:
    void screen(const QRect& area) {
        area_ = area;
        const QRect whole(0, 0, area.width(), area.height() == 728 ? 768 : area.height());
        screens_.screens = {{whole, area, 1.0}};
        screens_.frame = kOpenbox;
    }
    static QRect outer(const framework::WindowCore& w) {
        return w.Self()->geometry().marginsAdded(framework::FrameOf(*w.Self()));
    }
    void restart() {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
    }
    void openAllTen() {
        top().ShowFront();
        for (const QString& cls : app::ToolClassNames())
            bar().Press(*bar().ButtonOfTool(cls));
        settle();
    }
    // What the exit keeps: the tool windows back-most first, then the main
    // window.
    void keep() {
        top().ToolsClose();
        GV::PrefOpenedWindows += QStringLiteral(",TopWindow");
        GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(top().Left());
        GV::PrefOpenWinTop += QStringLiteral(",%1").arg(top().Top());
    }
    void start() {
        restart();
        top().Show();
        settle();
    }
    std::map<QString, QPoint> places() const {
        std::map<QString, QPoint> at;
        for (const QString& cls : app::ToolClassNames())
            if (const app::ToolWindowBase* w = app::ToolByClass(cls)->existing(); w && w->Visible())
                at[cls] = QPoint(w->Left(), w->Top());
        at[QStringLiteral("TopWindow")] = QPoint(top().Left(), top().Top());
        return at;
    }
    // The rules, on the windows as they stack (the window list, front-most
    // first): every frame whole on the work area, at least a third of every
    // tool window's title bar in view; with `menus` at least 95 % of the
    // main window's menu bar and toolbar, and the front tool window's
    // buttons whole in the part of it that shows.
    void expectRules(bool menus) {
        const framework::WindowList& list = framework::WindowList::instance();
        std::vector<QRect> above;
        int tools = 0;
        for (int i = 0; i < list.WindowCount(); ++i) {
            auto* w = framework::WindowCore::Of(qobject_cast<QWidget*>(list.Window(i)));
            if (!w || !w->Visible())
                continue;
            const QRect r = outer(*w);
            const std::string name = list.WindowTitle(i).toStdString();
            EXPECT_TRUE(area_.contains(r)) << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                           << r.height();
            if (w == &top()) {
                const int bars = top().AroundContent().top() - kOpenbox.top();
                const QRect band(top().Left(), top().Top() - bars, top().ShownContentWidth(), bars);
                if (menus) {
                    EXPECT_GE(tools_test::VisibleShare(band, above), 0.95) << "the main window's menus";
                }
            } else {
                const QRect title(r.topLeft(), QSize(r.width(), kOpenbox.top()));
                EXPECT_GE(tools_test::VisibleShare(title, above), 1.0 / 3) << name << "'s title bar";
                auto* tool = dynamic_cast<app::ToolWindowBase*>(w);
                if (menus && tools++ == 0) {
                    const QRect shown(tool->Left(), tool->Top(), tool->Width(), tool->ShownContentHeight());
                    for (framework::ControlBase* c : tool->Controls()) {
                        if (!dynamic_cast<framework::PushButton*>(c) || !c->Widget()->isVisible())
                            continue;
                        const QRect b(tool->Left() + c->Left(), tool->Top() + c->Top(), c->Width(), c->Height());
                        EXPECT_TRUE(shown.contains(b)) << name << "'s " << c->Name().toStdString();
                    }
                }
            }
            above.push_back(r);
        }
        EXPECT_EQ(tools, menus ? 10 : tools);
    }
    QRect area_;
};

// The program's own Arrange at 1920x1080, kept at the exit.
TEST_F(LayoutRules, TheProgramsOwnArrangeFromALargerScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        screen(kLarge);
        openAllTen();
        App::ArrangeAllWindows();
        settle();
        const std::map<QString, QPoint> arranged = places();
        keep();
        screen(s.area);
        start();
        expectRules(false);
        if (s.area == kLarge) {
            EXPECT_EQ(places(), arranged) << "it fits: it comes back to the pixel";
        }
        App::ArrangeAllWindows();
        settle();
        expectRules(true);
        restart();
        GV::resetForTests();
    }
}

// A layout of one's own at 1920x1080: the windows spread over the screen,
// some near its right and bottom edges, some over others' title bars. On
// the screen it was made on it comes back to the pixel, overlaps included,
// in its order; on the smaller ones, where windows must move, the rules.
TEST_F(LayoutRules, ALayoutOfOnesOwnFromALargerScreen) {
    const std::map<QString, QPoint> own{
        {"Window1", {20, 240}},   {"Munsell", {1300, 60}}, {"CRI", {900, 520}},   {"Density", {1320, 480}},
        {"FC", {700, 300}},       {"Graph", {1310, 500}},  {"ISO3664", {60, 500}}, {"MI", {1330, 520}},
        {"Whiteness", {400, 420}}, {"RAL", {1200, 700}},
    };
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        screen(s.area);
        for (const QString& cls : app::ToolClassNames()) {
            GV::PrefOpenedWindows += QLatin1Char(',') + cls;
            GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(own.at(cls).x());
            GV::PrefOpenWinTop += QStringLiteral(",%1").arg(own.at(cls).y());
        }
        GV::PrefOpenedWindows += QStringLiteral(",TopWindow");
        GV::PrefOpenWinLeft += QStringLiteral(",900");
        GV::PrefOpenWinTop += QStringLiteral(",900");
        start();
        if (s.area == kLarge) {
            std::map<QString, QPoint> saved = own;
            saved[QStringLiteral("TopWindow")] = QPoint(900, 900);
            EXPECT_EQ(places(), saved) << "the screen holds it: it comes back to the pixel";
            const framework::WindowList& list = framework::WindowList::instance();
            QStringList stacked;
            for (int i = list.WindowCount() - 1; i >= 0; --i)
                if (app::ToolByClass(list.WindowClass(i)))
                    stacked << list.WindowClass(i);
            EXPECT_EQ(stacked, app::ToolClassNames()) << "in the order saved";
        } else {
            expectRules(false);
        }
        App::ArrangeAllWindows();
        settle();
        expectRules(true);
        restart();
        GV::resetForTests();
    }
}

// A layout that fits the screen it is restored on comes back to the pixel:
// the ten windows a title bar apart from the top left, the main window at
// the bottom right; on 1024x600, where ten whole windows do not leave a
// third of each title bar in view, the one Arrange makes there.
TEST_F(LayoutRules, AFittingLayoutComesBackToThePixel) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        screen(s.area);
        openAllTen();
        if (s.area.height() > 600) {
            int k = 0;
            for (const QString& cls : app::layout::ArrangeOrder()) {
                app::ToolWindowBase& w = *existing(cls.toLatin1().constData());
                w.SetLeft(10 + 30 * k + kOpenbox.left());
                w.SetTop(20 * k + kOpenbox.top());
                w.ShowFront();
                ++k;
            }
            const QRect main = outer(top());
            top().SetLeft(top().Left() + area_.right() - main.right());
            top().SetTop(top().Top() + area_.bottom() - main.bottom());
            settle();
        } else {
            App::ArrangeAllWindows();
            settle();
        }
        const std::map<QString, QPoint> before = places();
        keep();
        start();
        expectRules(false);
        EXPECT_EQ(places(), before);
        restart();
        GV::resetForTests();
    }
}

}  // namespace
