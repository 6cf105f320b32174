// A user who moves between screens: the program started and left as main
// runs it, on one screen after another, all ten tool windows open and framed
// as openbox frames them (a 20 px title bar, 1 px sides, a 5 px bottom
// edge). A window shortened or narrowed to fit a low screen keeps its own
// size and gets it back where the screen has room; after every start and
// every window command the rules of Arrange hold.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/menu_commands.h"
#include "app/splash_screen.h"
#include "app/window_layout.h"
#include "data/shipped_decks_path.h"
#include "tests/tools/on_screen.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <map>
#include <ostream>
#include <vector>

inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QLatin1Char(' ')).toStdString(); }

namespace {

const QMargins kOpenbox(1, 20, 1, 5);

class ScreenMoves : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        App::ResetStartupSteps();
        App::_ApplicationAddMenuHandlers();  // as main does before the start
        const QString program = paths_->paths().ProgramFolder();
        QDir().mkpath(program);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), program + "/ColorDecks_R2.zvd"));
    }
    void screen(QSize size) {
        area_ = QRect(QPoint(0, 0), size);
        screens_.screens = {{area_, area_, 1.0}};
        screens_.frame = kOpenbox;
    }
    // The start as main runs it, the splash screen gone.
    void start() {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
        GV::winCaption = QStringLiteral("Zelvarin Tessara ");
        ASSERT_TRUE(App::Event_Open());
        if (app::SplashScreen* splash = app::SplashScreen::Existing())
            splash->Timer1().Fire();
        settle();
    }
    // Each window shown and put in front in turn, the last in front.
    void showInOrder(const QStringList& order) {
        for (const QString& cls : order)
            (cls == QLatin1String("TopWindow") ? static_cast<framework::WindowCore&>(top())
                                                : tool(cls.toLatin1().constData()))
                .ShowFront();
    }
    void exit() {
        QPointer<app::TopWindow> main = &top();
        main->Close();
        ASSERT_TRUE(!main || main->Closed());
        settle();
    }
    void openAllTen() {
        for (const QString& cls : app::ToolClassNames())
            if (!bar().ButtonOfTool(cls)->Pushed())
                bar().Press(*bar().ButtonOfTool(cls));
        settle();
    }
    static QRect outer(const framework::WindowCore& w) {
        return w.Self()->geometry().marginsAdded(framework::FrameOf(*w.Self()));
    }
    // Each visible tool window's own size (its content's) and whether all
    // of it shows.
    struct Size {
        QSize own;
        bool whole = true;
        bool operator==(const Size&) const = default;
        friend void PrintTo(const Size& s, std::ostream* os) {
            *os << s.own.width() << "x" << s.own.height() << (s.whole ? "" : " cut");
        }
    };
    static std::map<std::string, Size> sizes() {
        std::map<std::string, Size> out;
        for (const QString& cls : app::ToolClassNames())
            if (const app::ToolWindowBase* w = app::ToolByClass(cls)->existing(); w && w->Visible())
                out[cls.toStdString()] = {QSize(w->Width(), w->Height()),
                            w->ShownContentHeight() == w->Height() && w->ShownContentWidth() == w->Width()};
        return out;
    }
    // Opens the ten one after another: each window's own size as it opened
    // (a later one opening on a low screen has the windows arranged, and
    // Arrange fits RGB vs RGB to the screen).
    std::map<std::string, Size> openAllTenNotingSizes() {
        std::map<std::string, Size> opened;
        for (const QString& cls : app::ToolClassNames()) {
            if (!bar().ButtonOfTool(cls)->Pushed())
                bar().Press(*bar().ButtonOfTool(cls));
            settle();
            opened[cls.toStdString()] = sizes().at(cls.toStdString());
        }
        return opened;
    }
    // The rules of Arrange on the windows as they stack (the window list,
    // front-most first): every frame whole on the work area, at least a third of every tool window's
    // title bar in view, and at least 95 % of the main window's menu bar and
    // toolbar.
    void expectRules(const char* after) {
        SCOPED_TRACE(after);
        const framework::WindowList& list = framework::WindowList::instance();
        std::vector<QRect> above;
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
                EXPECT_GE(tools_test::VisibleShare(band, above), 0.95) << "the main window's menus";
            } else {
                const QRect title(r.topLeft(), QSize(r.width(), kOpenbox.top()));
                EXPECT_GE(tools_test::VisibleShare(title, above), 1.0 / 3) << name << "'s title bar";
            }
            above.push_back(r);
        }
    }
    // The front tool window's push buttons lie whole in the part of it that
    // shows, on the screen.
    void expectFrontButtonsInView() {
        const framework::WindowList& list = framework::WindowList::instance();
        for (int i = 0; i < list.WindowCount(); ++i) {
            auto* w = dynamic_cast<app::ToolWindowBase*>(framework::WindowCore::Of(qobject_cast<QWidget*>(list.Window(i))));
            if (!w || !w->Visible())
                continue;
            SCOPED_TRACE(w->ClassName().toStdString());
            const QRect shown = QRect(w->Left(), w->Top(), w->Width(), w->ShownContentHeight()) & area_;
            for (framework::ControlBase* c : w->Controls()) {
                if (!dynamic_cast<framework::PushButton*>(c) || !c->Widget()->isVisible())
                    continue;
                const QRect b(w->Left() + c->Left(), w->Top() + c->Top(), c->Width(), c->Height());
                EXPECT_TRUE(shown.contains(b)) << c->Name().toStdString() << " at " << b.y() << " to " << b.bottom();
            }
            return;
        }
    }
    QRect area_;
};

// All ten opened on the first screen of a sequence, the program left and
// started on each screen after it: wherever a window fits, it comes back
// at the size it first had, all of it showing; Arrange there gives it too.
// RGB vs RGB, which the user never sized, has the size it opens with on
// the last screen: one the program gave it to fit a smaller first screen
// (shorter at 1366x768 and 1024x600, narrower at 800x600) is not its own.
TEST_F(ScreenMoves, EveryWindowGetsItsOwnSizeBackWhereTheScreenHasRoom) {
    const std::vector<std::vector<QSize>> sequences{
        {{1920, 1080}, {1024, 600}, {1920, 1080}},
        {{1920, 1080}, {1024, 600}, {1024, 600}, {1920, 1080}},
        {{1920, 1080}, {1366, 768}, {1024, 600}, {1920, 1080}},
        {{1920, 1080}, {800, 600}, {2560, 1440}},
        {{1366, 768}, {1920, 1080}},
        {{1024, 600}, {1920, 1080}},
        {{800, 600}, {1920, 1080}},
    };
    for (const std::vector<QSize>& sequence : sequences) {
        SCOPED_TRACE(sequence.size());
        screen(sequence.front());
        start();
        const std::map<std::string, Size> first = openAllTenNotingSizes();
        exit();
        for (size_t k = 1; k < sequence.size(); ++k) {
            SCOPED_TRACE(sequence[k].width());
            screen(sequence[k]);
            start();
            expectRules("the start");
            exit();
        }
        start();
        std::map<std::string, Size> wanted = first;
        for (auto& [cls, s] : wanted)
            s.whole = true;
        wanted["Window1"].own = QSize(1008, 719);
        EXPECT_EQ(sizes(), wanted);
        EXPECT_EQ(top().ShownContentWidth(), top().Width()) << "the main window shows all of its width";
        App::ArrangeAllWindows();
        settle();
        EXPECT_EQ(sizes(), wanted) << "after Arrange";
        exit();
        QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
    }
}

// The stacking order the window manager has, back-most first: the main
// window and the visible tool windows.
QStringList Stacked(const platform::FakeScreens& screens) {
    QStringList out;
    for (const QWindow* native : screens.stack) {
        const app::TopWindow* main = app::TopWindow::Existing();
        if (main && main->isVisible() && main->windowHandle() == native)
            out << QStringLiteral("TopWindow");
        for (const QString& cls : app::ToolClassNames())
            if (const app::ToolWindowBase* w = app::ToolByClass(cls)->existing();
                w && w->isVisible() && w->windowHandle() == native)
                out << cls;
    }
    return out;
}

// Where the main window and the visible tool windows stand.
std::map<QString, QPoint> Places() {
    std::map<QString, QPoint> at;
    for (const QString& cls : app::ToolClassNames())
        if (const app::ToolWindowBase* w = app::ToolByClass(cls)->existing(); w && w->Visible())
            at[cls] = QPoint(w->Left(), w->Top());
    const app::TopWindow& main = app::TopWindow::Instance();
    at[QStringLiteral("TopWindow")] = QPoint(main.Left(), main.Top());
    return at;
}

// At 1920x1080 the main window stands behind the tool windows: Munsell's
// title bar above it and its body over the main window's menus, Density
// and Graph on its instrument panel, RAL Design away from it. In front of
// Munsell it would cover no title bar in view, so only the order the Exit
// recorded says where it stood: the start puts it back
// there, behind them all, each place and the tools' order exact. In front
// of them all it would hide Density's title bar: an Exit there brings it
// back only as far in front as covers no title bar in view, in front of
// Munsell; in front of Graph (RAL Design behind it) it leaves more than a
// third of Graph's title bar in view, and comes back there.
// The order recorded is the window manager's, also where it raised the main
// window without telling. A file written without that record reads as
// before: the main window as far in front as covers no title bar in view.
TEST_F(ScreenMoves, TheMainWindowComesBackWhereItStoodInTheStackingOrder) {
    screen({1920, 1080});
    start();
    top().SetLeft(300);
    top().SetTop(400);
    const QRect main = outer(top());
    const std::map<QString, QPoint> at{{"Munsell", {main.left() + 200, main.top() - 60}},
                                       {"Density", {main.left() + 20, main.top() + 130}},
                                       {"Graph", {main.left() + 640, main.top() + 130}},
                                       {"RAL", {1300, 100}}};
    for (const char* cls : {"Munsell", "Density", "Graph", "RAL"}) {
        bar().Press(*bar().ButtonOfTool(cls));
        settle();
        tool(cls).SetLeft(at.at(cls).x());
        tool(cls).SetTop(at.at(cls).y());
    }
    settle();
    const std::map<QString, QPoint> placed = Places();
    const QStringList users{"TopWindow", "Munsell", "Density", "Graph", "RAL"};
    const QStringList mainInFront{"Munsell", "Density", "Graph", "RAL", "TopWindow"};
    const QStringList titlesInView{"Munsell", "TopWindow", "Density", "Graph", "RAL"};
    const QStringList beforeDensity{"Munsell", "RAL", "Graph", "TopWindow", "Density"};
    for (const auto& [order, back] : {std::pair{users, users}, std::pair{mainInFront, titlesInView},
                                      std::pair{beforeDensity, beforeDensity}}) {
        SCOPED_TRACE(order.join(' ').toStdString());
        showInOrder(order);
        settle();
        ASSERT_EQ(Stacked(screens_), order);
        exit();
        start();
        EXPECT_EQ(Places(), placed);
        EXPECT_EQ(Stacked(screens_), back);
    }
    // The main window raised by a click on its title bar while it has the
    // keyboard: the window manager activates nothing and tells only the
    // order it stacks the windows in. The Exit records that order (read as
    // the program's own, the main window would come back behind them all).
    screens_.tellsStacking = true;
    showInOrder(users);
    settle();
    screens_.Raise(top().windowHandle());
    settle();
    ASSERT_EQ(Stacked(screens_), mainInFront);
    exit();
    start();
    EXPECT_EQ(Places(), placed);
    EXPECT_EQ(Stacked(screens_), titlesInView) << "the main window comes back in front of Munsell";
    screens_.tellsStacking = false;
    // The same layout as a file written before the record: one entry of the
    // main window, last.
    GV::PrefOpenedWindows = ",Munsell,Density,Graph,RAL,TopWindow";
    GV::PrefOpenWinLeft.clear();
    GV::PrefOpenWinTop.clear();
    for (const char* cls : {"Munsell", "Density", "Graph", "RAL", "TopWindow"}) {
        GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(placed.at(cls).x());
        GV::PrefOpenWinTop += QStringLiteral(",%1").arg(placed.at(cls).y());
    }
    ASSERT_TRUE(app::PreferencesFile::saveTXT(false));
    start();
    EXPECT_EQ(Places(), placed);
    EXPECT_EQ(Stacked(screens_), (QStringList{"Munsell", "TopWindow", "Density", "Graph", "RAL"}));
}

// At 1920x1080 the main window in the top-left corner behind the tool
// windows, a staircase of tool windows inside the top-left 1366x768 below
// its menus, each title bar clear, and two more in front of them right of
// x = 1366. Started at 1366x768, the two are moved onto the screen, each to
// a place that leaves every title bar at least a third in view and the
// menus in view, and the others stay where the user left them. Where one
// of the two can lie nowhere on the screen without covering a title bar or
// the menus (RGB vs RGB, nearly as large as the screen, behind the others),
// the windows are arranged.
TEST_F(ScreenMoves, OnlyTheWindowsOffASmallerScreenMove) {
    const QRect small(0, 0, 1366, 768);
    struct Case {
        const char* name;
        QStringList beyond;  // empty: the two narrowest of those left over
        bool arranged;
    };
    for (const Case& c : {Case{"two fit beside the others", {}, false},
                          Case{"one has no place", {"Window1"}, true}}) {
        SCOPED_TRACE(c.name);
        screen({1920, 1080});
        start();
        openAllTen();
        top().SetLeft(top().AroundContent().left());
        top().SetTop(top().AroundContent().top());
        settle();
        const int y0 = outer(top()).top() + top().AroundContent().top() + 10;
        QStringList byHeight = app::ToolClassNames();
        for (const QString& cls : c.beyond)
            byHeight.removeAll(cls);
        std::sort(byHeight.begin(), byHeight.end(), [](const QString& a, const QString& b) {
            return outer(tool(a.toLatin1().constData())).height() > outer(tool(b.toLatin1().constData())).height();
        });
        // The staircase steps left and down from the right edge of the
        // 1366x768 part, the tallest first, each 25 px below the one behind.
        QStringList stair, rest;
        const auto put = [](const QString& cls, QPoint outerAt) {
            app::ToolWindowBase& w = tool(cls.toLatin1().constData());
            w.SetLeft(outerAt.x() + w.AroundContent().left());
            w.SetTop(outerAt.y() + w.AroundContent().top());
        };
        for (const QString& cls : byHeight) {
            const QRect r = outer(tool(cls.toLatin1().constData()));
            const QPoint at(small.right() + 1 - 30 * static_cast<int>(stair.size()) - r.width(),
                            y0 + 25 * static_cast<int>(stair.size()));
            if (at.x() >= 0 && small.contains(QRect(at, r.size()))) {
                put(cls, at);
                stair << cls;
            } else {
                rest << cls;
            }
        }
        QStringList beyond = c.beyond;
        std::sort(rest.begin(), rest.end(), [](const QString& a, const QString& b) {
            return outer(tool(a.toLatin1().constData())).width() < outer(tool(b.toLatin1().constData())).width();
        });
        while (beyond.size() < 2 && !rest.isEmpty())
            beyond << rest.takeFirst();
        ASSERT_GE(stair.size(), 5);
        ASSERT_EQ(beyond.size(), 2);
        for (int j = 0; j < 2; ++j) {
            const QRect r = outer(tool(beyond[j].toLatin1().constData()));
            put(beyond[j], QPoint(1920 - 10 - 40 * j - r.width(), y0 + 30 * j));
        }
        for (const QString& cls : rest)
            tool(cls.toLatin1().constData()).Close();
        settle();
        // The two in front of the others; where one cannot fit the smaller
        // screen, behind them (at 1920x1080 it would lie over their title
        // bars in front of them).
        const QStringList order =
            QStringList{"TopWindow"} + (c.arranged ? beyond + stair : stair + beyond);
        showInOrder(order);
        settle();
        ASSERT_EQ(Stacked(screens_), order);
        for (const QString& cls : beyond)
            ASSERT_FALSE(small.contains(outer(tool(cls.toLatin1().constData())))) << cls.toStdString();
        expectRules("the layout left");
        const std::map<QString, QPoint> left = Places();
        exit();

        screen(small.size());
        start();
        const std::map<QString, QPoint> now = Places();
        if (c.arranged) {
            // Left as it was moved on, RGB vs RGB would cover the menus.
            EXPECT_TRUE(small.contains(outer(tool("Window1"))));
            expectRules("arranged");
        } else {
            for (const QString& cls : QStringList{"TopWindow"} + stair) {
                SCOPED_TRACE(cls.toStdString());
                ASSERT_TRUE(now.count(cls));
                EXPECT_LE((now.at(cls) - left.at(cls)).manhattanLength(), 2);
            }
            for (const QString& cls : beyond) {
                const app::ToolWindowBase& w = tool(cls.toLatin1().constData());
                EXPECT_TRUE(w.Visible()) << cls.toStdString();
                EXPECT_TRUE(small.contains(outer(w))) << cls.toStdString() << " lies whole";
            }
            expectRules("the start");
            QStringList tools = Stacked(screens_);
            tools.removeAll(QStringLiteral("TopWindow"));
            EXPECT_EQ(tools, stair + beyond) << "the tool windows' order";
        }
        exit();
        QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
    }
}

// On each screen, all ten opened by "Open all tool windows", arranged, left
// and started again: "Bring windows to front", "Close all tool windows" and
// "Open all tool windows" each leave the rules of Arrange true.
TEST_F(ScreenMoves, WindowCommandsKeepTheRulesOfArrange) {
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1024, 600), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        screen(size);
        start();
        App::_ToolsOpenAll_Action();
        settle();
        expectRules("Open all");
        App::_ToolsBringToFront_Action();
        settle();
        expectRules("Bring windows to front");
        App::_ToolsArrangeAll_Action();
        settle();
        expectRules("Arrange");
        expectFrontButtonsInView();
        exit();
        start();
        expectRules("the start");
        App::_ToolsBringToFront_Action();
        settle();
        expectRules("Bring windows to front after the start");
        App::_ToolsCloseAll_Action();
        settle();
        expectRules("Close all");
        App::_ToolsOpenAll_Action();
        settle();
        expectRules("Open all after Close all");
        App::_ToolsBringToFront_Action();
        settle();
        expectRules("Bring windows to front after Open all");
        exit();
        QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
    }
}

// At 1024x600 under a 48 px panel RGB vs RGB opens shortened, its scroll
// bar showing, and the user drags its frame to 850 px wide: at 1920x1080 it
// comes back 850 px wide, all of it showing (the scroll bar's width is not
// taken off).
TEST_F(ScreenMoves, AWidthTheUserGivesBesideAScrollBarComesBackAsGiven) {
    screen({1024, 600});
    screens_.screens.front().available = QRect(0, 0, 1024, 552);
    start();
    bar().Press(*bar().ButtonOfTool("Window1"));
    settle();
    app::ToolWindowBase& rgb = *existing("Window1");
    ASSERT_GT(rgb.ContentScrollBarWidth(), 0) << "shortened to the screen";
    QWidget* frame = rgb.Content()->window();
    // The frame dragged until the part that shows, its scroll bar included,
    // is 850 px wide.
    frame->resize(frame->width() + 850 - rgb.ContentScroller()->width(), frame->height());
    settle();
    rgb.GetTimer(QStringLiteral("ResizeSettle")).Fire();
    ASSERT_EQ(rgb.Width() + rgb.ContentScrollBarWidth(), 850);
    exit();
    screen({1920, 1080});
    start();
    const app::ToolWindowBase& again = *existing("Window1");
    EXPECT_EQ(again.Width(), 850);
    EXPECT_EQ(again.ContentScrollBarWidth(), 0);
}

// Every tool window opened from the toolbar on a small screen, one after
// another until all ten are open, lies whole in the work area, its frame
// included: RGB vs RGB at 800x600 narrowed so that its scroll bar fits
// beside its content, a window too low for the area shortened as a restored
// one is. The main window is left at its first place and where the user
// moved it to the bottom of the screen (the tool windows open below it).
TEST_F(ScreenMoves, EveryToolWindowOpenedOnASmallScreenLiesWhole) {
    struct Case {
        QSize size;
        int panel;  // a task bar along the bottom
    };
    for (const Case& c : {Case{{800, 600}, 0}, Case{{800, 600}, 48}, Case{{1024, 600}, 0}, Case{{1024, 600}, 48},
                          Case{{1366, 768}, 0}, Case{{1366, 768}, 48}}) {
        for (const bool mainLow : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 panel %3%4")
                             .arg(c.size.width())
                             .arg(c.size.height())
                             .arg(c.panel)
                             .arg(mainLow ? " main low" : "")
                             .toStdString());
            screen(c.size);
            area_.setHeight(c.size.height() - c.panel);
            screens_.screens.front().available = area_;
            start();
            if (mainLow) {
                top().SetTop(area_.bottom() - outer(top()).height() + top().Top() - outer(top()).top());
                settle();
            }
            for (const QString& cls : app::ToolClassNames()) {
                SCOPED_TRACE(cls.toStdString());
                bar().Press(*bar().ButtonOfTool(cls));
                settle();
                const app::ToolWindowBase& w = *app::ToolByClass(cls)->existing();
                ASSERT_TRUE(w.Visible());
                const QRect r = outer(w);
                EXPECT_TRUE(area_.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
                if (w.Resizable()) {
                    EXPECT_LE(r.width(), area_.width()) << "a resizable window is narrowed to the screen";
                }
            }
            exit();
            QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
        }
    }
}

// At 800x600 the main window (936 px of content) and CRI (972 px) are wider
// than the screen: each is narrowed to it, whole on it, its content
// scrolling sideways. A layout left so comes back to the pixel and in its
// order, each window judged at the width it shows; at 1920x1080 they show
// all of their width again.
TEST_F(ScreenMoves, WindowsWiderThanTheScreenAreNarrowedToItAndComeBackAsLeft) {
    screen({800, 600});
    start();
    for (const char* cls : {"Munsell", "CRI"}) {
        bar().Press(*bar().ButtonOfTool(cls));
        settle();
    }
    for (const framework::WindowCore* w : std::initializer_list<const framework::WindowCore*>{&top(), existing("CRI")}) {
        SCOPED_TRACE(w->ClassName().toStdString());
        EXPECT_EQ(outer(*w).width(), 800);
        EXPECT_GT(w->ContentScrollBarHeight(), 0) << "it scrolls sideways";
    }
    expectRules("opened");
    const std::map<QString, QPoint> left = Places();
    const QStringList order = Stacked(screens_);
    exit();

    start();
    EXPECT_EQ(Places(), left);
    EXPECT_EQ(Stacked(screens_), order);
    expectRules("the start");
    exit();

    screen({1920, 1080});
    start();
    for (const framework::WindowCore* w : std::initializer_list<const framework::WindowCore*>{&top(), existing("CRI")}) {
        SCOPED_TRACE(w->ClassName().toStdString());
        EXPECT_EQ(w->ShownContentWidth(), w->Width()) << "all of its width shows";
        EXPECT_EQ(w->ContentScrollBarHeight(), 0);
    }
    expectRules("the start on a larger screen");
}

// A layout restored as the window manager of a busy machine frames it: no
// frame is known as the windows are placed, and each window's comes on its
// own, in any order, long after it is shown.
class LateFrames : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screens_.screens = {{kLarge, kLarge, 1.0}};
        screens_.frame = kOpenbox;
    }
    void restart() {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
        screens_.framed.clear();
    }
    void keep(const std::map<QString, QPoint>& places, const QStringList& backToFront) {
        GV::PrefOpenedWindows.clear();
        GV::PrefOpenWinLeft.clear();
        GV::PrefOpenWinTop.clear();
        for (const QString& cls : backToFront) {
            GV::PrefOpenedWindows += QLatin1Char(',') + cls;
            GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(places.at(cls).x());
            GV::PrefOpenWinTop += QStringLiteral(",%1").arg(places.at(cls).y());
        }
    }
    std::map<QString, QPoint> places() const {
        std::map<QString, QPoint> at;
        for (const QString& cls : app::ToolClassNames())
            if (const app::ToolWindowBase* w = app::ToolByClass(cls)->existing(); w && w->Visible())
                at[cls] = QPoint(w->Left(), w->Top());
        at[QStringLiteral("TopWindow")] = QPoint(top().Left(), top().Top());
        return at;
    }
    // The window manager frames `w`: a move of the window tells it.
    void frame(QWidget& w) {
        screens_.framed.insert(w.windowHandle());
        QMoveEvent framed(w.pos(), w.pos());
        QApplication::sendEvent(&w, &framed);
        settle();
    }
    // Started with no frame known, then each window framed in `order`
    // ("TopWindow" the main window).
    void startFramingIn(const QStringList& order) {
        restart();
        screens_.lateFrames = true;
        top().Show();
        settle();
        for (const QString& cls : order)
            frame(cls == QLatin1String("TopWindow") ? static_cast<QWidget&>(top())
                                                    : static_cast<QWidget&>(*app::ToolByClass(cls)->existing()));
    }
    static inline const QRect kLarge{0, 0, 1920, 1080};
};

TEST_F(LateFrames, AFittingLayoutComesBackToThePixelWhenTheFramesComeLate) {
    // A layout of one's own (client places: every frame whole, every title
    // bar in view), one whose windows stand just a title bar apart (a window
    // framed before the one behind it seems to lie over its title), and the
    // program's own Arrange.
    const std::map<QString, QPoint> owns[] = {
        {{"CRI", {474, 267}}, {"Munsell", {670, 296}}, {"Window1", {564, 325}}, {"TopWindow", {492, 130}}},
        {{"CRI", {474, 267}}, {"Munsell", {504, 289}}, {"Window1", {534, 311}}, {"TopWindow", {492, 130}}},
    };
    const QStringList ownOrder{"CRI", "Munsell", "Window1", "TopWindow"};
    const QStringList framings[] = {
        {"TopWindow", "CRI", "Munsell", "Window1"},
        {"Window1", "Munsell", "CRI", "TopWindow"},
        {"Munsell", "TopWindow", "Window1", "CRI"},
    };
    for (const std::map<QString, QPoint>& own : owns)
        for (const QStringList& order : framings) {
            SCOPED_TRACE(order.join(' ').toStdString());
            keep(own, ownOrder);
            startFramingIn(order);
            EXPECT_EQ(places(), own);
        }

    keep({}, {});
    restart();
    screens_.lateFrames = false;
    top().ShowFront();
    for (const QString& cls : app::ToolClassNames())
        bar().Press(*bar().ButtonOfTool(cls));
    settle();
    App::ArrangeAllWindows();
    settle();
    const std::map<QString, QPoint> arranged = places();
    top().ToolsClose();
    GV::PrefOpenedWindows += QStringLiteral(",TopWindow");
    GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(top().Left());
    GV::PrefOpenWinTop += QStringLiteral(",%1").arg(top().Top());
    const app::layout::SavedLayout saved{GV::PrefOpenedWindows, GV::PrefOpenWinLeft, GV::PrefOpenWinTop};
    QStringList all = app::ToolClassNames();
    for (const QStringList& order : {QStringList{"TopWindow"} + all, all + QStringList{"TopWindow"}}) {
        GV::PrefOpenedWindows = saved.windows;
        GV::PrefOpenWinLeft = saved.lefts;
        GV::PrefOpenWinTop = saved.tops;
        startFramingIn(order);
        EXPECT_EQ(places(), arranged) << order.front().toStdString() << " framed first";
    }
}

// Ten windows spread over the screen, none over another's title bar, one
// of them dragged half off the top: its content on the screen, its title bar
// not. Restored, with the frames known and with frames that come late, it
// alone moves, down by as much as its title bar was off; the others and the
// main window keep their places.
TEST_F(LateFrames, OnlyTheWindowWhoseTitleBarIsOffTheScreenMoves) {
    std::map<QString, QPoint> spread;
    QStringList order;
    int k = 0;
    for (const QString& cls : app::ToolClassNames()) {
        spread[cls] = QPoint(20 + 90 * k, 40 + 40 * k);
        order << cls;
        ++k;
    }
    spread["Munsell"] = QPoint(700, 8);  // its title bar 12 px above the screen
    spread["TopWindow"] = QPoint(960, 950);
    order << "TopWindow";
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late);
        keep(spread, order);
        std::map<QString, QPoint> wanted = spread;
        wanted["Munsell"] = QPoint(700, kOpenbox.top());
        if (late) {
            startFramingIn(QStringList{"TopWindow"} + app::ToolClassNames());
        } else {
            restart();
            screens_.lateFrames = false;
            top().Show();
            settle();
        }
        EXPECT_EQ(places(), wanted);
    }
}

// A window taller than the screen, restored at 1024x600 under a 48 px panel
// with frames that come late: read from the window itself once its frame is
// known, it is shortened, its frame's bottom on the screen, and its scroll
// bar shows.
TEST_F(LateFrames, ARestoredWindowTallerThanTheScreenIsShortenedOnceFramed) {
    const QRect small(0, 0, 1024, 552);
    for (const char* cls : {"Munsell", "Window1"}) {
        SCOPED_TRACE(cls);
        screens_.screens = {{QRect(0, 0, 1024, 600), small, 1.0}};
        keep({{cls, {30, 60}}, {"TopWindow", {10, 500}}}, {cls, "TopWindow"});
        startFramingIn({cls, "TopWindow"});
        const app::ToolWindowBase& w = *app::ToolByClass(cls)->existing();
        const QRect outer = w.geometry().marginsAdded(framework::FrameOf(w));
        EXPECT_TRUE(small.contains(outer)) << outer.y() << " to " << outer.bottom();
        EXPECT_EQ(outer.bottom(), small.bottom()) << "shortened to the screen";
        EXPECT_LT(w.ShownContentHeight(), w.Height());
        ASSERT_NE(w.ContentScroller(), nullptr);
        EXPECT_TRUE(w.ContentScroller()->verticalScrollBar()->isVisible()) << "its scroll bar shows";
    }
}

}  // namespace
