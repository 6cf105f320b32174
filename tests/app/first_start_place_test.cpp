// The first start as main runs it, on the screens users have, framed as
// openbox frames windows (a 20 px title bar, 1 px edges): the main window
// stands centred across the work area at its top, also where the settings
// cannot be written and the message that says so made the frame known
// before the main window came; the first tool window opened finds its
// place without moving the main window; and RGB vs RGB, sized by the
// program to fit a low screen, has the size it takes on a larger one.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/menu_commands.h"
#include "app/program_end.h"
#include "app/splash_screen.h"
#include "data/shipped_decks_path.h"
#include "tests/support/refused_threads.h"
#include "tests/tools/on_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMoveEvent>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace {

const QMargins kOpenbox(1, 20, 1, 1);

class FirstStart : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        App::ResetStartupSteps();
        App::_ApplicationAddMenuHandlers();  // as main does before the start
        newHome();
    }
    // The program folder holds the shipped decks; no preferences yet.
    void newHome() {
        QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
        const QString program = paths_->paths().ProgramFolder();
        QDir().mkpath(program);
        QFile::remove(program + "/ColorDecks_R2.zvd");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), program + "/ColorDecks_R2.zvd"));
    }
    // A screen whose work area is `area`; `lateFrames`: the window manager
    // frames each window once it is on the screen, else its frame is known
    // before (seen on a window shown earlier, the message of a failed save).
    void screen(QSize size, QRect area = {}, bool lateFrames = false) {
        area_ = area.isNull() ? QRect(QPoint(0, 0), size) : area;
        screens_.screens = {{QRect(QPoint(0, 0), size), area_, 1.0}};
        screens_.frame = kOpenbox;
        screens_.lateFrames = lateFrames;
        screens_.framed.clear();
    }
    // The start as main runs it, the splash screen gone; with late frames
    // the main window is framed once it shows.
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
        if (screens_.lateFrames)
            frame(top());
    }
    void frame(QWidget& w) {
        screens_.MapAndFrame(w.windowHandle());
        QMoveEvent framed(w.pos(), w.pos());
        QApplication::sendEvent(&w, &framed);
        settle();
    }
    void exit() {
        QPointer<app::TopWindow> main = &top();
        main->Close();
        ASSERT_TRUE(!main || main->Closed());
        settle();
    }
    static QRect outer(const framework::WindowCore& w) {
        return QRect(w.Left(), w.Top(), w.Width() + w.ContentScrollBarWidth(), w.ShownContentHeight())
            .marginsAdded(w.AroundContent());
    }
    // The frame of the main window where a first start puts it: centred
    // across the work area (at its left edge where the area is narrower),
    // its title bar at the top.
    QPoint firstPlace() const {
        const int width = outer(top()).width();
        return {area_.left() + std::max(0, (area_.width() - width) / 2), area_.top()};
    }
    QRect area_;
};

const std::vector<QSize>& Screens() {
    static const std::vector<QSize> sizes{{1920, 1080}, {1366, 768}, {1024, 600}, {800, 600}};
    return sizes;
}

TEST_F(FirstStart, TheMainWindowStandsCentredAcrossTheWorkAreaAtItsTop) {
    struct Case {
        QSize size;
        QRect area;  // empty: the whole screen
    };
    std::vector<Case> cases;
    for (const QSize& s : Screens())
        cases.push_back({s, {}});
    cases.push_back({{1920, 1080}, QRect(0, 28, 1920, 1052)});  // a panel along the top
    for (const bool late : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.size.width() << "x" << c.size.height() << " area top "
                                              << c.area.top() << (late ? ", framed late" : ", frame known"));
            screen(c.size, c.area, late);
            newHome();
            start();
            ASSERT_TRUE(top().Visible());
            EXPECT_EQ(outer(top()).topLeft(), firstPlace());
        }
    }
}

// The first start whose settings writer cannot start its thread: its
// message shows before the main window, and the main window stands where
// every other first start puts it. In a process of its own per screen,
// where that thread was never started.
TEST_F(FirstStart, AStartWhoseSettingsCannotBeWrittenPlacesTheMainWindowAlike) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const QSize& size : Screens()) {
        SCOPED_TRACE(size.width());
        EXPECT_EXIT(
            {
                ::alarm(120);
                screen(size);
                test_support::ScopedRefusedThreads threads;
                threads.Refuse("prefs writer", 1);
                start();
                if (threads.Refusals() != 1 || prompt_.texts().size() != 1)
                    std::_Exit(10);
                const QPoint at = outer(top()).topLeft();
                const QPoint want = firstPlace();
                if (at != want) {
                    std::fprintf(stderr, "main window at %d,%d, not %d,%d\n", at.x(), at.y(), want.x(), want.y());
                    std::_Exit(11);
                }
                prompt_.shown.clear();
                exit();
                app::WaitForTheEndsWrites();
                std::fflush(nullptr);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// Any of the ten opened first, from the toolbar: it opens whole on the work
// area in front, the main window's menus and its own title bar in view,
// and the main window stays where the start put it, or where the user
// dragged it (to the bottom of the screen: the window then opens above it,
// shortened where it must be) (nothing is arranged).
TEST_F(FirstStart, TheFirstToolOpenedMovesNoOtherWindow) {
    for (const QSize& size : {QSize(1920, 1080), QSize(1366, 768), QSize(1024, 600)})
    for (const bool dragged : {false, true}) {
        for (const QString& cls : app::ToolClassNames()) {
            SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height() << " " << cls.toStdString()
                                              << (dragged ? ", the main window at the bottom" : ""));
            screen(size);
            newHome();
            start();
            if (dragged) {
                const QPoint frame = top().windowHandle()->framePosition();
                top().windowHandle()->setFramePosition(
                    QPoint(frame.x(), area_.bottom() + 1 - outer(top()).height() + (frame.y() - outer(top()).top())));
                settle();
                ASSERT_EQ(outer(top()).bottom(), area_.bottom());
            }
            const QRect main = outer(top());
            bar().Press(*bar().ButtonOfTool(cls));
            settle();
            const app::ToolWindowBase& w = *existing(cls.toUtf8().constData());
            ASSERT_TRUE(w.Visible());
            EXPECT_EQ(outer(top()), main) << "the main window moved";
            EXPECT_TRUE(area_.contains(outer(w)))
                << outer(w).x() << "," << outer(w).y() << " " << outer(w).width() << "x" << outer(w).height();
            const int bars = top().AroundContent().top() - kOpenbox.top();
            const QRect menus(top().Left(), top().Top() - bars, std::min(top().Width(), area_.width()), bars);
            EXPECT_GE(tools_test::VisibleShare(menus, {outer(w)}), 0.95) << "the main window's menus";
            exit();
        }
    }
}

// RGB vs RGB opened alone on the first screen of a sequence, the program
// left and started on each screen after it: on the last, 1920x1080, the
// size it takes there, all of it showing, where the user never sized it
// (the program's size for a lower or narrower screen is not its own); the
// size the user dragged it to where the user did, kept across a low screen.
TEST_F(FirstStart, RgbVsRgbSizedToFitALowScreenHasItsOwnSizeOnALargerOne) {
    const struct {
        std::vector<QSize> screens;
        QSize dragged;  // on the first screen; empty: not sized by the user
        QSize wanted;
    } cases[] = {
        {{{1366, 768}, {1920, 1080}}, {}, {1008, 719}},
        {{{1024, 600}, {1920, 1080}}, {}, {1008, 719}},
        {{{800, 600}, {1920, 1080}}, {}, {1008, 719}},
        {{{1920, 1080}, {1024, 600}, {1920, 1080}}, {1100, 600}, {1100, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screens.front().width() << "x" << c.screens.front().height()
                                          << (c.dragged.isEmpty() ? "" : ", dragged"));
        screen(c.screens.front());
        newHome();
        start();
        bar().Press(button("Window1"));
        settle();
        if (!c.dragged.isEmpty()) {
            app::ToolWindowBase& rgb = tool("Window1");
            QWidget* frame = rgb.Content()->window();
            frame->resize(frame->size() + c.dragged - QSize(rgb.Width(), rgb.Height()));
            rgb.GetTimer(QStringLiteral("ResizeSettle")).Fire();
            ASSERT_EQ(QSize(rgb.Width(), rgb.Height()), c.dragged);
        }
        exit();
        for (size_t k = 1; k < c.screens.size(); ++k) {
            screen(c.screens[k]);
            start();
            exit();
        }
        start();
        const app::ToolWindowBase* again = existing("Window1");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(QSize(again->Width() + again->ContentScrollBarWidth(), again->Height()), c.wanted);
        EXPECT_EQ(again->ShownContentHeight(), again->Height()) << "all of it shows";
        exit();
    }
}

}  // namespace
