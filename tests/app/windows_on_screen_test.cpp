// The ten tool windows on the screens of 1920x1080, 1366x768 and 800x600, with and
// without a title bar: opened alone from the toolbar, restored from a layout
// kept at 1920x1080, and after "Arrange the windows", each lies inside the
// work area with every control it shows in reach (its bottom row included);
// arranged, the title bars and the main window's menus show.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/menu_commands.h"
#include "app/splash_screen.h"
#include "app/window_layout.h"
#include "data/shipped_decks_path.h"
#include "tests/tools/on_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMoveEvent>
#include <QPointer>

#include <algorithm>
#include <map>
#include <vector>

namespace {

class WindowsOnScreen : public ShellTest, public ::testing::WithParamInterface<size_t> {
protected:
    const tools_test::ScreenCase& screen() const { return tools_test::ScreenCases()[GetParam()]; }
    void SetUp() override {
        ShellTest::SetUp();
        screens_.screens = {{screen().area, screen().area, 1.0}};
        screens_.frame = screen().frame;
    }
    // The controls a user can see when the whole content shows: visible and
    // inside the content (a form may keep a focus sink or a panel's edge
    // beyond it).
    static std::vector<framework::ControlBase*> shownControls(app::ToolWindowBase& w) {
        std::vector<framework::ControlBase*> c;
        const QRect content(0, 0, w.Width(), w.Height());
        for (framework::ControlBase* k : w.Controls())
            if (k->Widget()->isVisible() && content.contains(QRect(k->Left(), k->Top(), k->Width(), k->Height())))
                c.push_back(k);
        return c;
    }
    QRect outer(const framework::WindowCore& w) const {
        return w.Self()->geometry().marginsAdded(framework::FrameOf(*w.Self()));
    }
    void expectReachable(app::ToolWindowBase& w) {
        SCOPED_TRACE(w.ClassName().toStdString());
        tools_test::ExpectReachable(w, screen().area, screen().frame, shownControls(w));
    }
    static QStringList classes() { return app::ToolClassNames(); }
    // In the window list's order (the front-most first), as the windows
    // stack: at least a third of every tool window's title bar shows; with
    // `menus` the main window's menu bar and toolbar show, else the main
    // window covers no button of a tool window behind it.
    void expectMenusAndTitleBarsInView(bool menus = true) {
        const framework::WindowList& list = framework::WindowList::instance();
        std::vector<QRect> above;
        const QRect main = outer(top());
        bool mainAbove = false;
        for (int i = 0; i < list.WindowCount(); ++i) {
            const framework::WindowCore* w = framework::WindowCore::Of(qobject_cast<QWidget*>(list.Window(i)));
            if (!w || !w->Visible())
                continue;
            const QRect r = outer(*w);
            if (w == &top()) {
                mainAbove = true;
                const int bars = top().AroundContent().top() - framework::FrameOf(top()).top();
                const QRect menuBand(top().Left(), top().Top() - bars, top().ShownContentWidth(), bars);
                if (menus) {
                    EXPECT_GE(tools_test::VisibleShare(menuBand, above), 0.95) << "the main window's menus";
                }
            } else {
                if (screen().frame.top() > 0) {
                    const QRect title(r.topLeft(), QSize(r.width(), screen().frame.top()));
                    EXPECT_GE(tools_test::VisibleShare(title, above), 1.0 / 3) << list.WindowTitle(i).toStdString();
                }
                if (mainAbove && !menus) {
                    for (const QRect& b : tools_test::ShownButtons(*dynamic_cast<const app::ToolWindowBase*>(w))) {
                        EXPECT_FALSE(main.intersects(b)) << list.WindowTitle(i).toStdString() << " button at "
                                                         << b.x() << "," << b.y();
                    }
                }
            }
            above.push_back(r);
        }
    }
};

// Opened alone with the main window shown: inside the work area, and below
// the main window (its instrument panel in view) wherever there is room.
TEST_P(WindowsOnScreen, EachToolOpenedAloneFitsAndLeavesTheInstrumentPanelInView) {
    SCOPED_TRACE(screen().what);
    for (const QString& cls : classes()) {
        SCOPED_TRACE(cls.toStdString());
        top().ShowFront();
        settle();
        bar().Press(*bar().ButtonOfTool(cls));
        settle();
        app::ToolWindowBase& w = *app::ToolByClass(cls)->existing();
        ASSERT_TRUE(w.Visible());
        expectReachable(w);
        const QRect main = outer(top());
        const QRect tool = outer(w);
        const QMargins around = w.AroundContent();
        if (main.bottom() + around.top() + w.Height() + around.bottom() < screen().area.bottom()) {
            EXPECT_GT(tool.top(), main.bottom()) << "room below the main window: it opens there";
        }
        framework::InstanceTable::DestroyAll();
        framework::WindowList::instance().Clear();
        GV::PrefOpenedWindows.clear();
    }
}

// Positions kept at 1920x1080, restored on the screen of the case: the whole
// window, not only its corner, comes onto the work area; the main window too.
TEST_P(WindowsOnScreen, EachToolRestoredFromA1920LayoutFits) {
    SCOPED_TRACE(screen().what);
    for (const QString& cls : classes()) {
        SCOPED_TRACE(cls.toStdString());
        GV::PrefOpenedWindows = QLatin1Char(',') + cls + QStringLiteral(",TopWindow");
        GV::PrefOpenWinLeft = QStringLiteral(",700,400");
        GV::PrefOpenWinTop = QStringLiteral(",500,700");
        top().Show();
        settle();
        app::ToolWindowBase& w = *app::ToolByClass(cls)->existing();
        ASSERT_TRUE(w.Visible());
        expectReachable(w);
        EXPECT_TRUE(screen().area.contains(outer(top()))) << "main window at " << outer(top()).x() << ","
                                                          << outer(top()).y();
        if (screen().area.height() >= 1080) {
            EXPECT_EQ(w.Left(), 700) << "a layout that fits stays as it was";
            EXPECT_EQ(top().Top(), 700);
        }
        framework::InstanceTable::DestroyAll();
        framework::WindowList::instance().Clear();
    }
}

// All ten open, then "Arrange the windows": every window lies whole on the
// screen, RGB vs RGB fitted to it, the main window's menus and every title
// bar in view (on the low screen, where the cascade does not fit, too).
TEST_P(WindowsOnScreen, AfterArrangingEveryToolsBottomRowIsOnTheScreen) {
    SCOPED_TRACE(screen().what);
    top().ShowFront();
    for (const QString& cls : classes())
        app::ToolByClass(cls)->instance().ShowFront();
    settle();
    std::map<QString, QSize> opened;
    for (const QString& cls : classes()) {
        const app::ToolWindowBase& w = *app::ToolByClass(cls)->existing();
        opened[cls] = QSize(w.Width(), w.Height());
    }
    App::ArrangeAllWindows();
    settle();
    // RGB vs RGB is fitted to the room below the main window (not below
    // its minimum, and no wider than 1032 on a wide screen); every other
    // window keeps the size it opened at.
    QSize& rgb = opened[QStringLiteral("Window1")];
    const int room = screen().area.height() - (top().Height() + 190);
    rgb.setHeight(room < 554 ? 554 : std::min(rgb.height(), room));
    if (screen().area.width() - 18 > 1032)
        rgb.setWidth(std::min(rgb.width(), 1032));
    for (const QString& cls : classes()) {
        app::ToolWindowBase& w = *app::ToolByClass(cls)->existing();
        expectReachable(w);
        // Shortened to the screen, the resizable RGB vs RGB keeps its width:
        // the scroll bar stands beside its content.
        EXPECT_EQ(QSize(w.Width(), w.Height()), opened[cls]) << cls.toStdString();
    }
    EXPECT_TRUE(screen().area.contains(outer(top())));
    // The title bars show and the main window covers no tool window's
    // buttons; where the fixed cascade fits, the main window's menus show
    // too. Once "Bring windows to front" has hidden and shown them all (the
    // main window in front with the keyboard), its menus show.
    expectMenusAndTitleBarsInView(screen().area.height() >= 1080);
    expectMenusAndTitleBarsInView(false);
    App::_ToolsBringToFront_Action();
    settle();
    expectMenusAndTitleBarsInView();
}

// The window manager frames each window only after it is shown: the layout
// restored at start-up is placed with no frame known, and every window comes
// whole onto the screen once its frame arrives (the move that follows it).
TEST_P(WindowsOnScreen, ALayoutRestoredBeforeTheFramesAreKnownComesWholeOntoTheScreenOnceFramed) {
    SCOPED_TRACE(screen().what);
    screens_.frame = {};
    QString windows, lefts, tops;
    int i = 0;
    for (const QString& cls : classes()) {
        windows += QLatin1Char(',') + cls;
        lefts += QStringLiteral(",%1").arg(10 + 30 * i);
        tops += QStringLiteral(",%1").arg(328 + 29 * i);
        ++i;
    }
    GV::PrefOpenedWindows = windows + QStringLiteral(",TopWindow");
    GV::PrefOpenWinLeft = lefts + QStringLiteral(",10");
    GV::PrefOpenWinTop = tops + QStringLiteral(",134");
    top().Show();
    settle();
    screens_.frame = screen().frame;
    const auto frameArrives = [](QWidget& w) {
        QMoveEvent framed(w.pos(), w.pos());
        QApplication::sendEvent(&w, &framed);
    };
    frameArrives(top());
    for (const QString& cls : classes())
        frameArrives(*app::ToolByClass(cls)->existing());
    for (const QString& cls : classes())
        expectReachable(*app::ToolByClass(cls)->existing());
    EXPECT_TRUE(screen().area.contains(outer(top())));
}

// What the exit saves, the next start restores: at 1920x1080 with a title
// bar, the main window at the top of the screen and RGB vs RGB where the
// toolbar opens it, moved just below the main window (its title bar
// touching the main window's frame) and a little lower, then "Exit" and a
// new start.
class SavedLayout : public ShellTest {};

TEST_F(SavedLayout, AWindowJustBelowTheMainWindowIsRestoredAsItWasSaved) {
    const QMargins frame(1, 23, 1, 1);
    // -1: where the toolbar opened it.
    for (const int lower : {-1, 0, 1, 73}) {
        SCOPED_TRACE(lower);
        screens_.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 1.0}};
        screens_.frame = frame;
        top().Show();
        settle();
        top().SetTop(top().AroundContent().top());  // its title bar at the top of the screen
        settle();
        bar().Press(button("Window1"));
        settle();
        app::ToolWindowBase& rgb = *existing("Window1");
        const QRect main = QRect(top().Left(), top().Top(), top().Width(), top().ShownContentHeight())
                               .marginsAdded(top().AroundContent());
        if (lower >= 0) {
            rgb.SetLeft(main.left() + frame.left());
            rgb.SetTop(main.bottom() + 1 + rgb.AroundContent().top() + lower);
            settle();
        }
        const QPoint mainAt(top().Left(), top().Top()), rgbAt(rgb.Left(), rgb.Top());
        QPointer<app::TopWindow> closing = &top();
        closing->Close();
        ASSERT_TRUE(!closing || closing->Closed());
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::RealQuit = false;

        top().Show();
        settle();
        const app::ToolWindowBase* again = existing("Window1");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(QPoint(again->Left(), again->Top()), rgbAt);
        EXPECT_EQ(QPoint(top().Left(), top().Top()), mainAt);
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::PrefOpenedWindows.clear();
    }
}

// The start and the exit as main runs them, on a screen of `size` with the
// window manager's frame: the layout the exit saves comes back at the next
// start where it fits the screen, and every window opens whole on the work
// area.
class StartAndExit : public ShellTest {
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
        screens_.screens = {{QRect(QPoint(0, 0), size), QRect(QPoint(0, 0), size), 1.0}};
        screens_.frame = QMargins(1, 23, 1, 1);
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
    void exit() {
        QPointer<app::TopWindow> main = &top();
        main->Close();
        ASSERT_TRUE(!main || main->Closed());
        settle();
    }
    static QPoint at(const framework::WindowCore& w) { return {w.Left(), w.Top()}; }
    static QRect outer(const framework::WindowCore& w) {
        return w.Self()->geometry().marginsAdded(framework::FrameOf(*w.Self()));
    }
    void expectWhole(const framework::WindowCore& w) const {
        const QRect area = screens_.screens[0].available;
        EXPECT_TRUE(area.contains(outer(w))) << w.ClassName().toStdString() << " " << outer(w).x() << ","
                                             << outer(w).y() << " " << outer(w).width() << "x" << outer(w).height();
    }
};

TEST_F(StartAndExit, ALayoutSavedOnThisScreenComesBackAsSaved) {
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        screen(size);
        start();  // the first run
        expectWhole(top());
        bar().Press(button("Window1"));
        settle();
        const app::ToolWindowBase& rgb = *existing("Window1");
        expectWhole(rgb);
        const QPoint mainAt = at(top()), rgbAt = at(rgb);
        exit();

        start();
        const app::ToolWindowBase* again = existing("Window1");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(at(*again), rgbAt);
        EXPECT_EQ(at(top()), mainAt);
        exit();
        QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
    }
}

// On a low screen a tool window opened alone may show only its upper part,
// its content scrolling: the exit saves its place, and the next start puts
// it there again as short, the main window where it was (not arranged).
TEST_F(StartAndExit, AToolWindowOpenedOnALowScreenComesBackWhereItWas) {
    for (const QSize size : {QSize(1024, 600), QSize(800, 600)})
        for (const char* cls : {"Munsell", "CRI", "Density", "FC", "Graph", "ISO3664", "MI", "RAL", "Whiteness"}) {
            SCOPED_TRACE(std::to_string(size.width()) + " " + cls);
            screen(size);
            start();  // the first run
            bar().Press(button(cls));
            settle();
            const app::ToolWindowBase& w = *existing(cls);
            expectWhole(w);
            const QPoint mainAt = at(top()), toolAt = at(w);
            const int shown = w.ShownContentHeight();
            exit();

            start();
            const app::ToolWindowBase* again = existing(cls);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(at(*again), toolAt);
            EXPECT_EQ(again->ShownContentHeight(), shown);
            EXPECT_EQ(at(top()), mainAt);
            expectWhole(*again);
            exit();
            QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
        }
}

// A layout saved on a larger screen: only the windows that do not fit the
// screen now are moved, each whole onto it.
TEST_F(StartAndExit, OnASmallerScreenOnlyTheWindowsThatDoNotFitMove) {
    screen(QSize(1920, 1080));
    start();
    bar().Press(button("Window1"));
    settle();
    exit();
    // The main window low on the larger screen, RGB vs RGB at its top left.
    const QString file = app::PreferencesFile::FilePath();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const auto setLine = [&bytes](const QByteArray& key, const QByteArray& value) {
        const qsizetype from = bytes.indexOf("\n" + key + ": \"") + 1;
        bytes.replace(from, bytes.indexOf('\n', from) - from, key + ": \"" + value + "\"");
    };
    setLine("PrefOpenedWindows", ",Window1,TopWindow");
    setLine("PrefOpenWinLeft", ",30,430");
    setLine("PrefOpenWinTop", ",60,760");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    screen(QSize(1366, 768));
    start();
    const app::ToolWindowBase* rgb = existing("Window1");
    ASSERT_NE(rgb, nullptr);
    expectWhole(top());
    expectWhole(*rgb);
    // RGB vs RGB, never sized by the user, as high as Arrange makes it
    // here, lies whole where it was saved; the main window moved as far as
    // it takes and no further, up and a little left; not arranged.
    EXPECT_EQ(rgb->Left(), 30);
    EXPECT_EQ(rgb->Top(), 60);
    EXPECT_EQ(rgb->Height(), 554);
    EXPECT_EQ(outer(top()).bottom(), 767);
    EXPECT_EQ(outer(top()).right(), 1365);
    exit();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsOnScreen, ::testing::Range<size_t>(0, tools_test::ScreenCases().size()));

}  // namespace
