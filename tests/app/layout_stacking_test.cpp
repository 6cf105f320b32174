// The order the windows stand in, as the window manager stacks them: a
// window manager of a busy machine maps and frames each window on its own,
// in any order, long after it is shown, and puts each in front as it maps it.
// After "Arrange the windows", and after a restore that had to arrange, the
// order is the program's own (the main window behind, RAL Design in front,
// each window of the cascade over the one before it); after a restore the
// screens hold, "Bring windows to front" and "Open all tool windows" it is
// the user's, the main window laid over no tool window's title bar. The
// window the program puts in front has the keyboard, and a window the user
// clicks, or activates by keys, while the order is being laid stays in front. Tool windows opened
// one by one on a low screen leave every title bar in view; where one finds
// no place, the windows are arranged in the order they stood in.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/menu_bar.h"
#include "app/menu_commands.h"
#include "app/window_layout.h"
#include "framework/file_dialogs.h"
#include "framework/keyboard_home.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "tests/support/clicks.h"
#include "tests/tools/on_screen.h"

#include <QComboBox>
#include <QMoveEvent>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(' ').toStdString(); }

namespace {

const QMargins kOpenbox(1, 20, 1, 5);
const QRect kLarge(0, 0, 1920, 1080);

class LayoutStacking : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen(kLarge);
    }
    void screen(const QRect& area) {
        area_ = area;
        screens_.screens = {{area, area, 1.0}};
        screens_.frame = kOpenbox;
        screens_.tellsStacking = true;
    }
    void restart() {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
        screens_.framed.clear();
        screens_.unmapped.clear();
        screens_.mapped.clear();
        screens_.stack.clear();
    }
    void openAllTen() {
        top().ShowFront();
        for (const QString& cls : app::ToolClassNames())
            bar().Press(*bar().ButtonOfTool(cls));
        settle();
    }
    // The start after an Exit that kept `saved` (the opened windows, their
    // Lefts and Tops), the window manager mapping the windows late, in `order`.
    void startMappingIn(const QString (&saved)[3], const QStringList& order) {
        GV::PrefOpenedWindows = saved[0];
        GV::PrefOpenWinLeft = saved[1];
        GV::PrefOpenWinTop = saved[2];
        restart();
        screens_.lateMaps = true;
        top().ShowFront();
        settle();
        for (const QString& mapped : order)
            map(mapped);
        screens_.lateMaps = false;
    }
    // What the exit keeps: the tool windows back-most first, then the main window.
    void keep() {
        top().ToolsClose();
        GV::PrefOpenedWindows += QStringLiteral(",TopWindow");
        GV::PrefOpenWinLeft += QStringLiteral(",%1").arg(top().Left());
        GV::PrefOpenWinTop += QStringLiteral(",%1").arg(top().Top());
    }
    // The menu bar and its handlers as the start-up makes them, so that the
    // shortcuts work; dropped again when the returned guard ends.
    [[nodiscard]] static auto menuHandlers() {
        app::menu::MenuHandlers::instance().Clear();
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
        return qScopeGuard([] { app::menu::MenuHandlers::instance().Clear(); });
    }
    // A shortcut pressed in the active window (the main window when none is).
    static void chord(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* active = QApplication::activeWindow();
        test_support::ChordToFocus(active ? *active : static_cast<QWidget&>(top()), key, modifiers);
        settle();
    }
    // The user clicks `cls`: the window manager raises and activates it.
    void click(const QString& cls) {
        QWidget& w = window(cls);
        screens_.Raise(w.windowHandle());
        w.activateWindow();
        settle();
    }
    static QStringList tools(QStringList order) {
        order.removeAll(QStringLiteral("TopWindow"));
        return order;
    }
    // The window's frame as the window manager draws it: the window's own
    // geometry with openbox's borders and title bar around it.
    static QRect outer(const QString& cls) {
        const QWidget& w = window(cls);
        return w.geometry().marginsAdded(framework::WiderFrame(framework::OwnFrame(w), kOpenbox));
    }
    static QRect titleBar(const QString& cls) {
        const QRect r = outer(cls);
        return QRect(r.topLeft(), QSize(r.width(), kOpenbox.top()));
    }
    // In the window manager's order: at least a third of every tool window's
    // title bar in view and the main window's menus in view.
    void expectTitleBarsInView() const {
        const QStringList order = stacked();
        for (qsizetype i = 0; i < order.size(); ++i) {
            std::vector<QRect> above;
            for (qsizetype j = i + 1; j < order.size(); ++j)
                above.push_back(outer(order[j]));
            if (order[i] == QLatin1String("TopWindow")) {
                // The menu bar and toolbar, across the whole window.
                const QRect frame = outer(order[i]);
                const int bars = top().Top() - top().Self()->geometry().top();
                const QRect band(frame.left(), frame.top() + kOpenbox.top(), frame.width(), bars);
                EXPECT_GE(tools_test::VisibleShare(band & area_, above) * (band & area_).width() / band.width(), 0.95)
                    << "the main window's menus";
            } else {
                EXPECT_GE(tools_test::VisibleShare(titleBar(order[i]), above), 1.0 / 3)
                    << order[i] << "'s title bar, stacked " << order.join(' ');
            }
        }
    }
    // At least a third of every tool window's title bar in view, in the
    // window manager's order.
    void expectToolTitleBarsInView() const {
        const QStringList order = stacked();
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (order[i] == QLatin1String("TopWindow"))
                continue;
            std::vector<QRect> above;
            for (qsizetype j = i + 1; j < order.size(); ++j)
                above.push_back(outer(order[j]));
            EXPECT_GE(tools_test::VisibleShare(titleBar(order[i]), above), 1.0 / 3)
                << order[i] << "'s title bar, stacked " << order.join(' ');
        }
    }
    // The main window covers nothing of a title bar behind it that would
    // show without it.
    void expectMainOverNoTitleBar() const {
        const QStringList order = stacked();
        const qsizetype main = order.indexOf(QStringLiteral("TopWindow"));
        ASSERT_GE(main, 0);
        for (qsizetype i = 0; i < main; ++i) {
            std::vector<QRect> above;
            for (qsizetype j = i + 1; j < order.size(); ++j)
                if (j != main)
                    above.push_back(outer(order[j]));
            const double without = tools_test::VisibleShare(titleBar(order[i]), above);
            above.push_back(outer(QStringLiteral("TopWindow")));
            EXPECT_EQ(tools_test::VisibleShare(titleBar(order[i]), above), without)
                << "the main window over " << order[i] << "'s title bar, stacked " << order.join(' ');
        }
    }
    QRect area_;
};

// All ten open at 1920x1080, the program's own Arrange kept; started on a
// low screen, each window is mapped late, in several orders, each put in
// front as it maps, its frame coming with it or known before: the arranged
// order stands at the end, every title bar in view.
TEST_F(LayoutStacking, ARestoredArrangementKeepsItsOrderWhateverOrderTheWindowsMapIn) {
    openAllTen();
    App::ArrangeAllWindows();
    settle();
    keep();
    const QString saved[] = {GV::PrefOpenedWindows, GV::PrefOpenWinLeft, GV::PrefOpenWinTop};
    const QStringList all = app::ToolClassNames();
    QStringList reversed(all.rbegin(), all.rend());
    QStringList rgbLast = app::layout::ArrangeOrder();
    rgbLast.move(0, rgbLast.size() - 1);
    const QStringList orders[] = {
        QStringList{"TopWindow"} + all,
        all + QStringList{"TopWindow"},
        reversed + QStringList{"TopWindow"},
        QStringList{"Graph", "TopWindow"} + rgbLast,
    };
    const QStringList program = QStringList{"TopWindow"} + app::layout::ArrangeOrder();
    for (const bool framesKnown : {false, true})
    for (const QRect& low : {QRect(0, 0, 1024, 600), QRect(0, 0, 800, 600)})
        for (const QStringList& order : orders) {
            SCOPED_TRACE(framesKnown ? "frames known" : "frames late");
            SCOPED_TRACE(low.width());
            SCOPED_TRACE(order.join(' ').toStdString());
            GV::PrefOpenedWindows = saved[0];
            GV::PrefOpenWinLeft = saved[1];
            GV::PrefOpenWinTop = saved[2];
            restart();
            screen(low);
            screens_.lateFrames = !framesKnown;
            screens_.lateMaps = framesKnown;
            top().ShowFront();
            settle();
            QStringList mapping = order;
            mapping.removeDuplicates();
            for (const QString& cls : mapping)
                map(cls);
            EXPECT_EQ(stacked(), program);
            expectTitleBarsInView();
            // The program's list of its windows stands as the screen does.
            EXPECT_EQ(framework::WindowList::instance().WindowClass(0), QStringLiteral("RAL"));
            screens_.lateFrames = false;
            screens_.lateMaps = false;
        }
}

// The user's own layout at 1920x1080: the ten tool windows over one
// another's title bars, every frame whole, RAL Design moved over the main
// window's instrument panel. Started again on the same screen, with the
// windows mapped late in several orders, it comes back to the pixel and in
// its order: the main window in front of all but RAL Design, whose title bar
// lies on it, and Whiteness, and Whiteness, in front, has the keyboard.
TEST_F(LayoutStacking, AUsersOverlappingLayoutComesBackToThePixelAndInItsOrder) {
    openAllTen();
    top().SetLeft(200);
    top().SetTop(140);
    const QRect main = outer(QStringLiteral("TopWindow"));
    std::map<QString, QPoint> placed;
    int k = 0;
    for (const QString& cls : app::ToolClassNames()) {
        app::ToolWindowBase& w = tool(cls.toLatin1().constData());
        // 60 px right and 9 px down of the one before: less than half of each
        // title bar shows, and none of most.
        QPoint at(300 + 60 * k, main.bottom() + 40 + 9 * k);
        if (cls == QLatin1String("RAL"))
            at = QPoint(main.left() + 300, main.bottom() - 40);
        w.SetLeft(at.x());
        w.SetTop(at.y());
        w.ShowFront();
        placed[cls] = at;
        ++k;
    }
    settle();
    for (const QString& cls : app::ToolClassNames())
        ASSERT_TRUE(area_.contains(outer(cls))) << cls << " is whole on the screen";
    ASSERT_EQ(tools(stacked()), app::ToolClassNames());
    keep();
    const QString saved[] = {GV::PrefOpenedWindows, GV::PrefOpenWinLeft, GV::PrefOpenWinTop};
    const QStringList all = app::ToolClassNames();
    const QStringList orders[] = {
        QStringList{"TopWindow"} + all,
        QStringList(all.rbegin(), all.rend()) + QStringList{"TopWindow"},
    };
    QStringList users = all;
    users.insert(users.indexOf(QStringLiteral("RAL")), QStringLiteral("TopWindow"));
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.join(' ').toStdString());
        startMappingIn(saved, order);
        for (const QString& cls : all)
            EXPECT_EQ(QPoint(tool(cls.toLatin1().constData()).Left(), tool(cls.toLatin1().constData()).Top()),
                      placed[cls])
                << cls;
        EXPECT_EQ(QPoint(top().Left(), top().Top()), main.topLeft() + QPoint(top().AroundContent().left(),
                                                                              top().AroundContent().top()));
        EXPECT_EQ(stacked(), users);
        EXPECT_EQ(QApplication::activeWindow(), &window(QStringLiteral("Whiteness"))) << "the window in front";
        expectMainOverNoTitleBar();
    }
}

// While a restored arrangement's windows are still being mapped, the user
// clicks Density's title bar (the display reports the press, the window
// manager raises and activates it): Density stays in front with the
// keyboard as the windows after it come on the screen.
TEST_F(LayoutStacking, AWindowTheUserClicksWhileTheOrderIsLaidStaysInFront) {
    openAllTen();
    App::ArrangeAllWindows();
    settle();
    keep();
    restart();
    screens_.lateMaps = true;
    top().ShowFront();
    settle();
    for (const char* cls : {"TopWindow", "Window1", "Munsell", "Density"})
        map(QString::fromLatin1(cls));
    framework::KeyboardHome::PointerPressed();
    click(QStringLiteral("Density"));
    for (const char* cls : {"CRI", "FC", "Graph", "ISO3664", "MI", "Whiteness", "RAL"})
        map(QString::fromLatin1(cls));
    EXPECT_EQ(stacked().back(), QStringLiteral("Density"));
    EXPECT_EQ(QApplication::activeWindow(), &window(QStringLiteral("Density")));
    screens_.lateMaps = false;
}

// From fresh settings on every screen from 800x600 up, the ten tool windows
// opened from the toolbar one after another, in the table's order and in
// the reverse order (Whiteness first, RGB vs RGB last): after each, every
// frame whole, at least a third of every tool window's title bar and the
// main window's menus in view, and the window just opened in front with
// the keyboard.
TEST_F(LayoutStacking, TheTenOpenedOneByOneInEitherOrderLeaveEveryTitleBarInView) {
    const QStringList forward = app::ToolClassNames();
    const QStringList reverse(forward.rbegin(), forward.rend());
    for (const QRect& low : {QRect(0, 0, 1920, 1080), QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 600),
                             QRect(0, 0, 800, 600)})
        for (const QStringList* order : {&forward, &reverse}) {
            SCOPED_TRACE(low.width());
            SCOPED_TRACE(order == &forward ? "forward" : "reverse");
            restart();
            GV::resetForTests();
            screen(low);
            top().ShowFront();
            settle();
            map(QStringLiteral("TopWindow"));
            for (const QString& cls : *order) {
                SCOPED_TRACE(cls.toStdString());
                bar().Press(*bar().ButtonOfTool(cls));
                settle();
                map(cls);
                for (const QString& shown : stacked())
                    EXPECT_TRUE(area_.contains(outer(shown)))
                        << shown << " at " << outer(shown).x() << "," << outer(shown).y() << " "
                        << outer(shown).width() << "x" << outer(shown).height();
                expectTitleBarsInView();
                EXPECT_EQ(stacked().back(), cls);
                EXPECT_EQ(QApplication::activeWindow(), &window(cls));
                if (HasFailure())
                    return;  // the windows after it open over a layout already wrong
            }
        }
}

// The window sizes of a tool window as the program gives them, in turn.
class SizesGiven : public QObject {
public:
    explicit SizesGiven(QString cls) : cls_(std::move(cls)) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        const auto* w = qobject_cast<QWidget*>(o);
        const app::ToolRow* row = app::ToolByClass(cls_);
        if (e->type() == QEvent::Resize && w && row && w == row->existing() &&
            (sizes.empty() || sizes.back() != w->size()))
            sizes.push_back(w->size());
        return false;
    }
    std::vector<QSize> sizes;

private:
    QString cls_;
};

// The window system answers each size asked in turn, late: RGB vs RGB,
// opened last at 1366x768 and shortened at once by the arrangement that makes
// room for it, hears of the height it opened with only after that. The
// window is not fitted to the screen at that old height (moved up over the
// cascade, where the report of its new height then leaves it): every title
// bar stays in view.
TEST_F(LayoutStacking, ALateReportOfAnEarlierSizeLeavesTheArrangedWindowWhereItWasPut) {
    framework::ScopedSizeAskClock clock;
    const QStringList forward = app::ToolClassNames();
    screen(QRect(0, 0, 1366, 768));
    top().ShowFront();
    settle();
    map(QStringLiteral("TopWindow"));
    SizesGiven given(QStringLiteral("Window1"));
    for (auto cls = forward.rbegin(); cls != forward.rend(); ++cls) {
        bar().Press(*bar().ButtonOfTool(*cls));
        settle();
        if (*cls == QLatin1String("Window1")) {
            // Each size it was given, the last one last, as the X server tells them.
            ASSERT_GE(given.sizes.size(), 2u) << "opened at one height and shortened";
            QWidget& rgb = window(*cls);
            const QRect put(rgb.pos(), rgb.size());
            for (const QSize& size : given.sizes) {
                rgb.windowHandle()->resize(size);
                settle();
            }
            EXPECT_EQ(QRect(rgb.pos(), rgb.size()), put);
        }
        map(*cls);
    }
    EXPECT_EQ(stacked().back(), QStringLiteral("Window1"));
    for (const QString& shown : stacked())
        EXPECT_TRUE(app::layout::LiesWhole(outer(shown), {area_})) << shown;
    expectTitleBarsInView();
}

// RGB vs RGB makes its native window in its open step (it reads the display
// profile of its window), and is sized after that: under openbox the late
// answer to that resize comes with its first frame and tells the screen's
// corner, over the main window's menus, before the report of the place the
// program gave it. Opened where no arrangement follows (as the first window,
// or after Munsell), it is not moved to that corner: it waits for the report
// of its own place and stays there.
TEST_F(LayoutStacking, RgbVsRgbFramedFirstAtTheScreensCornerStaysWhereItWasPut) {
    framework::ScopedSizeAskClock clock;
    struct Case {
        QRect area;
        QStringList before;  // opened first
    };
    const QRect laptop(0, 0, 1366, 768);
    for (const auto& [area, before] : {Case{kLarge, {}}, Case{kLarge, {"Munsell"}}, Case{laptop, {}},
                                       Case{laptop, {"Munsell"}}, Case{QRect(0, 0, 800, 600), {}}}) {
        SCOPED_TRACE(area.width());
        SCOPED_TRACE(before.join(' ').toStdString());
        GV::PrefOpenedWindows.clear();
        GV::PrefOpenWinLeft.clear();
        GV::PrefOpenWinTop.clear();
        restart();
        screen(area);
        screens_.lateFrames = true;  // each window framed as it maps
        top().ShowFront();
        settle();
        map(QStringLiteral("TopWindow"));
        for (const QString& cls : before) {
            bar().Press(*bar().ButtonOfTool(cls));
            settle();
            map(cls);
        }
        bar().Press(button("Window1"));
        settle();
        settle();  // the queued check of its expose
        QWidget& rgb = window(QStringLiteral("Window1"));
        const QPoint put = rgb.geometry().topLeft();
        const QPoint putFrame = rgb.windowHandle()->framePosition();
        ASSERT_NE(putFrame, area.topLeft());
        screens_.MapAndFrame(rgb.windowHandle());
        rgb.windowHandle()->setFramePosition(area.topLeft());
        settle();
        EXPECT_EQ(rgb.windowHandle()->framePosition(), area.topLeft()) << "moved by the program at the corner";
        rgb.windowHandle()->setFramePosition(putFrame);
        settle();
        settle();
        EXPECT_EQ(rgb.geometry().topLeft(), put);
        EXPECT_EQ(stacked().back(), QStringLiteral("Window1"));
        for (const QString& shown : stacked())
            EXPECT_TRUE(app::layout::LiesWhole(outer(shown), {area_})) << shown;
        expectTitleBarsInView();
        screens_.lateFrames = false;
    }
}

// An arrangement moves and shortens a window just shown (RGB vs RGB after
// Munsell and CRI at 1024x600, its scroll bar then beside its content, so
// wider): the X server tells the place it was shown at, then the arranged
// size while the window still stands there, then the arranged place. The
// window that so grew is not fitted to the screen at the old place (at
// 1024x600 it was moved to the screen's top, over the others' title bars,
// and stayed there).
TEST_F(LayoutStacking, AWindowArrangedWhileItWasShownIsNotFittedAtThePlaceItWasShownAt) {
    top().ShowFront();
    settle();
    map(QStringLiteral("TopWindow"));
    bar().Press(button("Window1"));
    settle();
    map(QStringLiteral("Window1"));
    framework::ScopedSizeAskClock clock;
    app::ToolWindowBase& rgb = tool("Window1");
    QWindow& native = *rgb.windowHandle();
    rgb.SetLeft(900);
    rgb.SetTop(41);
    const QRect shown = rgb.Self()->geometry();
    const QPoint shownFrame = native.framePosition();
    // As Arrange lays it.
    rgb.SetArrangedHeight(435);
    rgb.SetLeft(1);
    rgb.SetTop(164);
    rgb.KeepOnScreen();
    const QRect arranged = rgb.Self()->geometry();
    const QPoint arrangedFrame = native.framePosition();
    ASSERT_GT(arranged.width(), shown.width()) << "the scroll bar beside its content";
    native.resize(shown.size());
    native.setFramePosition(shownFrame);
    settle();
    native.resize(arranged.size());
    settle();
    EXPECT_EQ(rgb.Self()->geometry().topLeft(), shown.topLeft()) << "moved by the program at the old place";
    native.setFramePosition(arrangedFrame);
    settle();
    EXPECT_EQ(rgb.Self()->geometry(), arranged);
}

// At 1366x768: Munsell, then CRI, a click on Munsell's title bar, its "Save
// to file..." dialog cancelled, then RGB vs RGB. RGB vs RGB opens where it
// leaves Munsell's and CRI's title bars and the main window's menus in view.
TEST_F(LayoutStacking, AWindowOpenedAfterAClickAndACancelledDialogLeavesTheTitleBarsInView) {
    framework::ScopedScriptedFileDialogs dialogs;
    screen(QRect(0, 0, 1366, 768));
    top().ShowFront();
    settle();
    map(QStringLiteral("TopWindow"));
    for (const char* cls : {"Munsell", "CRI"}) {
        bar().Press(button(cls));
        settle();
        map(QString::fromLatin1(cls));
    }
    framework::KeyboardHome::PointerPressed();
    click(QStringLiteral("Munsell"));
    auto* save = window(QStringLiteral("Munsell")).findChild<framework::PushButton*>(QStringLiteral("Export"));
    ASSERT_NE(save, nullptr);
    dialogs.answers.push_back(QString());
    test_support::Click(*save);
    settle();
    ASSERT_EQ(dialogs.requests.size(), 1u) << "the save dialog was asked";
    bar().Press(button("Window1"));
    settle();
    map(QStringLiteral("Window1"));
    for (const QString& shown : stacked())
        EXPECT_TRUE(area_.contains(outer(shown))) << shown;
    expectTitleBarsInView();
    EXPECT_EQ(stacked().back(), QStringLiteral("Window1"));
}

// RGB vs RGB maximised at the exit comes back at the place it had before it
// was maximised, not at the screen's corner under the main window.
TEST_F(LayoutStacking, AWindowMaximisedAtTheExitComesBackAtItsOwnPlace) {
    top().ShowFront();
    bar().Press(button("Window1"));
    settle();
    app::ToolWindowBase& rgb = tool("Window1");
    rgb.SetLeft(400);
    rgb.SetTop(200);
    settle();
    rgb.Self()->showMaximized();
    settle();
    ASSERT_NE(QPoint(rgb.Left(), rgb.Top()), QPoint(400, 200));
    keep();
    restart();
    top().ShowFront();
    settle();
    EXPECT_EQ(QPoint(tool("Window1").Left(), tool("Window1").Top()), QPoint(400, 200));
}

// The user maximises RGB vs RGB by its title bar's button: openbox fills the
// screen with it, framed then by its 19 px title bar alone, so that the
// frame the window had (1 px at the sides, 5 px at the bottom) would reach
// beyond the screen. The window stays maximised (the program neither moves
// nor shortens it, which would end the maximised state), its maximised size
// is not taken as the user's own, and after the exit it comes back at the
// place and size it had before it was maximised.
TEST_F(LayoutStacking, AWindowTheWindowManagerMaximisesStaysSoAndComesBackAsItWas) {
    top().ShowFront();
    bar().Press(button("Window1"));
    settle();
    app::ToolWindowBase& rgb = tool("Window1");
    rgb.SetLeft(400);
    rgb.SetTop(200);
    settle();
    const QSize own(rgb.Width(), rgb.Height());
    const int ownWidth = GV::SM_WinHsize;
    const int ownHeight = GV::SM_WinVsize;
    // As the window system tells it: the maximised state first, then the
    // size and place the window manager gives.
    rgb.Self()->overrideWindowState(Qt::WindowMaximized);
    rgb.Self()->windowHandle()->setGeometry(QRect(0, 19, 1920, 1061));
    const QRect given = rgb.Self()->windowHandle()->geometry();
    settle();
    rgb.GetTimer(QStringLiteral("ResizeSettle")).Fire();
    settle();
    EXPECT_TRUE(rgb.Self()->isMaximized());
    EXPECT_EQ(rgb.Self()->windowHandle()->geometry(), given) << "neither moved nor resized";
    EXPECT_EQ(GV::SM_WinHsize, ownWidth);
    EXPECT_EQ(GV::SM_WinVsize, ownHeight);
    keep();
    restart();
    top().ShowFront();
    settle();
    EXPECT_EQ(QPoint(tool("Window1").Left(), tool("Window1").Top()), QPoint(400, 200));
    EXPECT_EQ(QSize(tool("Window1").Width(), tool("Window1").Height()), own);
}

// "Arrange the windows" on windows the user stacked otherwise, each of them
// raised again by the window manager as it is mapped late (hidden and shown
// again by a minimize): the cascade's order stands.
TEST_F(LayoutStacking, ArrangeLaysTheCascadesOrderOverWhatTheWindowManagerRaises) {
    screen(QRect(0, 0, 1366, 768));
    openAllTen();
    click(QStringLiteral("Window1"));
    click(QStringLiteral("Munsell"));
    screens_.lateFrames = true;
    for (const QString& cls : app::ToolClassNames())
        screens_.framed.insert(window(cls).windowHandle());
    screens_.framed.insert(top().windowHandle());
    for (const char* cls : {"Window1", "CRI", "RAL"})
        screens_.unmapped.insert(window(QString::fromLatin1(cls)).windowHandle());
    App::_ToolsArrangeAll_Action();
    settle();
    for (const char* cls : {"RAL", "Window1", "CRI"})
        map(QString::fromLatin1(cls));
    EXPECT_EQ(tools(stacked()), app::layout::ArrangeOrder());
    expectTitleBarsInView();
    screens_.lateFrames = false;
}

// At each low screen, after Arrange, the user brings Graph forward by a
// click (it then lies over four title bars): "Bring windows to front" and
// "Close all" + "Open all tool windows" keep that order, Graph in front,
// also where the window manager maps the windows shown again in another
// order; the main window lies over no tool window's title bar.
TEST_F(LayoutStacking, BringToFrontAndOpenAllKeepTheUsersOrder) {
    for (const QRect& low : {QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 600), QRect(0, 0, 800, 600)}) {
        SCOPED_TRACE(low.width());
        restart();
        GV::resetForTests();
        screen(low);
        openAllTen();
        App::_ToolsArrangeAll_Action();
        settle();
        click(QStringLiteral("Graph"));
        QStringList users = app::layout::ArrangeOrder();
        users.move(users.indexOf(QStringLiteral("Graph")), users.size() - 1);
        ASSERT_EQ(tools(stacked()), users);
        for (const bool openAll : {false, true}) {
            SCOPED_TRACE(openAll ? "Close all, Open all" : "Bring windows to front");
            screens_.lateFrames = true;
            for (const QString& cls : QStringList{"TopWindow"} + app::ToolClassNames())
                screens_.framed.insert(window(cls).windowHandle());
            for (const QString& cls : app::ToolClassNames())
                screens_.unmapped.insert(window(cls).windowHandle());
            if (openAll) {
                App::_ToolsCloseAll_Action();
                settle();
                App::_ToolsOpenAll_Action();
            } else {
                App::_ToolsBringToFront_Action();
            }
            settle();
            // Mapped again front-most first, each put in front as it maps.
            for (auto it = users.rbegin(); it != users.rend(); ++it)
                map(*it);
            EXPECT_EQ(tools(stacked()), users);
            expectMainOverNoTitleBar();
            screens_.lateFrames = false;
        }
    }
}

// "Bring windows to front" on windows that are on the screen: none is hidden
// and shown again, and only the windows out of the order the rules ask for
// are raised, each once. At 1024x600 and 800x600 after Arrange, and after a
// click on Graph, the order stands already: nothing is raised, and every
// title bar the user left in view stays so. With the main window behind a tool window it may stand in
// front of, it alone is raised.
TEST_F(LayoutStacking, BringToFrontRaisesOnlyTheWindowsOutOfTheOrder) {
    const auto raisedNames = [this] {
        QStringList out;
        for (const QWindow* native : screens_.raised)
            for (const QString& cls : QStringList{"TopWindow"} + app::ToolClassNames())
                if ((cls == QLatin1String("TopWindow") || app::ToolByClass(cls)->existing()) &&
                    window(cls).windowHandle() == native)
                    out << cls;
        return out;
    };
    for (const QRect& low : {QRect(0, 0, 1024, 600), QRect(0, 0, 800, 600)})
    for (const bool graphForward : {false, true}) {
        SCOPED_TRACE(low.width());
        SCOPED_TRACE(graphForward ? "Graph clicked forward" : "as arranged");
        restart();
        GV::resetForTests();
        screen(low);
        openAllTen();
        App::_ToolsArrangeAll_Action();
        settle();
        if (graphForward)
            click(QStringLiteral("Graph"));
        const QStringList before = stacked();
        int hidden = 0;
        std::vector<QMetaObject::Connection> watching;
        for (const QString& cls : app::ToolClassNames())
            watching.push_back(QObject::connect(window(cls).windowHandle(), &QWindow::visibleChanged, &window(cls),
                                                [&hidden](bool visible) { hidden += visible ? 0 : 1; }));
        const auto unwatch = qScopeGuard([&watching] {
            for (const QMetaObject::Connection& c : watching)
                QObject::disconnect(c);
        });
        screens_.raised.clear();
        App::_ToolsBringToFront_Action();
        settle();
        EXPECT_EQ(hidden, 0) << "a window was hidden and shown again";
        EXPECT_EQ(raisedNames(), QStringList());
        EXPECT_EQ(stacked(), before);
        // Graph lies over the title bars the user laid it on.
        if (graphForward)
            expectMainOverNoTitleBar();
        else
            expectTitleBarsInView();
    }
    restart();
    GV::resetForTests();
    screen(kLarge);
    top().ShowFront();
    settle();
    top().SetLeft(100);
    top().SetTop(140);
    for (const char* cls : {"Munsell", "Density"})
        bar().Press(button(cls));
    tool("Munsell").SetLeft(1200);
    tool("Munsell").SetTop(100);
    tool("Density").SetLeft(1200);
    tool("Density").SetTop(500);
    tool("Density").ShowFront();
    settle();
    ASSERT_EQ(stacked(), (QStringList{"TopWindow", "Munsell", "Density"}));
    screens_.raised.clear();
    App::_ToolsBringToFront_Action();
    settle();
    EXPECT_EQ(raisedNames(), QStringList{"TopWindow"});
    EXPECT_EQ(stacked(), (QStringList{"Munsell", "Density", "TopWindow"}));
}

// Ctrl+F with another program's window among the arranged windows (a null in
// the window manager's stack): behind them all, nothing is raised; in front
// of the back-most four, or of all but the window the user came back to by
// Alt+Tab, every window comes in front of it, in the order they stood.
TEST_F(LayoutStacking, BringToFrontRaisesTheWindowsBehindAnotherProgramsWindow) {
    app::menu::MenuHandlers::instance().Clear();
    App::_NewAppInstanceMenuBar();
    App::_ApplicationAddMenuHandlers();
    const auto handlers = qScopeGuard([] { app::menu::MenuHandlers::instance().Clear(); });
    const struct {
        const char* where;
        int behind;  // the program's windows behind the other one; -1: all but the front one
        bool raises;
    } cases[] = {{"behind all", 0, false}, {"over the back-most four", 4, true}, {"over all but the front one", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        restart();
        GV::resetForTests();
        screen(QRect(0, 0, 1024, 600));
        openAllTen();
        App::_ToolsArrangeAll_Action();
        settle();
        const QStringList before = stacked();
        ASSERT_EQ(before.size(), 11);
        const auto at = c.behind < 0 ? screens_.stack.end() - 1 : screens_.stack.begin() + c.behind;
        screens_.stack.insert(at, nullptr);
        QWidget* front = QApplication::activeWindow();
        ASSERT_NE(front, nullptr);
        screens_.raised.clear();
        test_support::ChordToFocus(*front, Qt::Key_F, Qt::ControlModifier);
        settle();
        EXPECT_EQ(screens_.stack.front(), nullptr) << "a window stays behind the other program's";
        EXPECT_EQ(stacked(), before);
        EXPECT_EQ(screens_.raised.size(), c.raises ? size_t{11} : size_t{0});
        EXPECT_EQ(QApplication::activeWindow(), front);
    }
}

// "Bring windows to front" with the main window between two tool windows:
// one behind it whose title bar it leaves in view, one in front of it whose
// title bar lies on the main window. The main window comes in front of the
// first and stays behind the second.
TEST_F(LayoutStacking, BringToFrontPutsTheMainWindowBetweenTwoToolWindows) {
    top().ShowFront();
    settle();
    top().SetLeft(400);
    top().SetTop(300);
    const QRect main = outer(QStringLiteral("TopWindow"));
    app::ToolWindowBase& behind = tool("Munsell");
    bar().Press(button("Munsell"));
    // Its title bar above the main window, its body under the main window.
    behind.SetLeft(main.left() + 40);
    behind.SetTop(main.top() - 200);
    app::ToolWindowBase& front = tool("Density");
    bar().Press(button("Density"));
    // Its title bar on the main window's instrument panel, below its menus.
    front.SetLeft(main.left() + 200);
    front.SetTop(main.bottom() - 30);
    settle();
    top().ShowFront();
    front.ShowFront();
    settle();
    ASSERT_EQ(stacked(), (QStringList{"Munsell", "TopWindow", "Density"}));
    App::_ToolsBringToFront_Action();
    settle();
    EXPECT_EQ(stacked(), (QStringList{"Munsell", "TopWindow", "Density"}));
    EXPECT_EQ(framework::WindowList::instance().WindowClass(0), QStringLiteral("Density"));
    expectTitleBarsInView();
}

// The windows the key events of the user's typing reach, and the boxes.
class KeysReach : public QObject {
public:
    KeysReach() { qApp->installEventFilter(this); }
    ~KeysReach() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (auto* w = qobject_cast<QWidget*>(o); w && e->type() == QEvent::KeyPress)
            windows.insert(w->window());
        return false;
    }
    std::set<const QWidget*> windows;
};

// Ctrl+A (Arrange) pressed in a box of Density's at 1366x768, 1024x600 and
// 800x600, and Ctrl+F (Bring windows to front) pressed in the main window
// once a click has raised it over the tool windows' title bars at 1024x600
// and 800x600: each command puts another window in front, and that window
// takes the keyboard, at the control it had last; the keys typed next
// reach it, and the box the user was in keeps its choice. With
// the windows on the screen all along, and with the window manager mapping
// the tool windows late.
TEST_F(LayoutStacking, ArrangeAndBringToFrontGiveTheKeyboardToTheWindowInFront) {
    const auto handlers = menuHandlers();
    const struct {
        QRect screen;
        const char* in;
        int key;
    } rounds[] = {
        {QRect(0, 0, 1366, 768), "Density", Qt::Key_A},   {QRect(0, 0, 1024, 600), "Density", Qt::Key_A},
        {QRect(0, 0, 800, 600), "Density", Qt::Key_A},    {QRect(0, 0, 1024, 600), "TopWindow", Qt::Key_F},
        {QRect(0, 0, 800, 600), "TopWindow", Qt::Key_F},
    };
    for (const bool late : {false, true})
        for (const auto& r : rounds) {
            SCOPED_TRACE(r.screen.width());
            SCOPED_TRACE(r.key == Qt::Key_A ? "Ctrl+A" : "Ctrl+F");
            SCOPED_TRACE(late ? "mapped late" : "on the screen");
            restart();
            GV::resetForTests();
            screen(r.screen);
            openAllTen();
            const QString in = QString::fromLatin1(r.in);
            click(in);
            QWidget& user = window(in);
            // Where the user types: Density's densities box, or the
            // control the main window gives the focus to.
            auto* box = in == QLatin1String("Density") ? user.findChild<QComboBox*>(QStringLiteral("densitySelect"))
                                                       : nullptr;
            if (box) {
                box->setFocus(Qt::TabFocusReason);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), box);
            }
            ASSERT_EQ(QApplication::activeWindow(), &user);
            const int before = box ? box->currentIndex() : -1;
            if (late) {
                screens_.lateFrames = true;
                for (const QString& cls : QStringList{"TopWindow"} + app::ToolClassNames())
                    screens_.framed.insert(window(cls).windowHandle());
                for (const QString& cls : app::ToolClassNames())
                    screens_.unmapped.insert(window(cls).windowHandle());
            }
            chord(r.key, Qt::ControlModifier);
            if (late)
                for (const QString& cls : app::ToolClassNames())
                    map(cls);
            screens_.lateFrames = false;
            const QStringList order = stacked();
            ASSERT_FALSE(order.isEmpty());
            EXPECT_NE(order.back(), in) << "the command puts another window in front: " << order.join(' ');
            QWidget& front = window(order.back());
            EXPECT_EQ(QApplication::activeWindow(), &front) << "stacked " << order.join(' ');
            EXPECT_EQ(framework::WindowList::instance().Window(0), &front) << "the window list's front";
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->window(), &front);
            KeysReach reach;
            test_support::KeyToFocus(front, Qt::Key_Down);
            test_support::KeyToFocus(front, Qt::Key_7);
            settle();
            EXPECT_EQ(reach.windows, std::set<const QWidget*>{&front}) << "the keys typed next";
            if (box) {
                EXPECT_EQ(box->currentIndex(), before) << "the box behind the others";
            }
        }
}

// Arranged on a laptop's screen (1366x768, with and without a task bar),
// the tool windows cascade below the main window: none lies over its
// instrument panel.
TEST_F(LayoutStacking, ArrangeOnALaptopScreenLeavesTheInstrumentPanelInView) {
    for (const QRect& area : {QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728)}) {
        SCOPED_TRACE(area.height());
        restart();
        GV::resetForTests();
        screen(area);
        openAllTen();
        App::_ToolsArrangeAll_Action();
        settle();
        const QRect panel(top().Left(), top().Top(), top().Width(), top().ShownContentHeight());
        for (const QString& cls : app::ToolClassNames())
            EXPECT_FALSE(outer(cls).intersects(panel)) << cls << " lies over the instrument panel";
        expectTitleBarsInView();
    }
}


// At 1920x1080 the user leaves Munsell in front of the main window, its
// title bar half on the main window's instrument panel, all of it in view.
// Started again, with the windows mapped late in either order, the main
// window stands behind Munsell: the title bar is still all in view.
TEST_F(LayoutStacking, ARestoredMainWindowCoversNoTitleBarThatWasInView) {
    top().ShowFront();
    settle();
    top().SetLeft(200);
    top().SetTop(140);
    bar().Press(button("Munsell"));
    settle();
    const QRect main = outer(QStringLiteral("TopWindow"));
    app::ToolWindowBase& munsell = tool("Munsell");
    const int width = outer(QStringLiteral("Munsell")).width();
    munsell.SetLeft(main.right() + 1 - width / 2);
    munsell.SetTop(main.bottom() - 40);
    munsell.ShowFront();
    settle();
    const QString cls = QStringLiteral("Munsell");
    ASSERT_TRUE(area_.contains(outer(cls)));
    ASSERT_TRUE(titleBar(cls).intersects(main)) << "the title bar lies half on the main window";
    ASSERT_EQ(stacked(), (QStringList{"TopWindow", "Munsell"}));
    const QPoint placed(munsell.Left(), munsell.Top());
    keep();
    const QString saved[] = {GV::PrefOpenedWindows, GV::PrefOpenWinLeft, GV::PrefOpenWinTop};
    for (const QStringList& order : {QStringList{"TopWindow", "Munsell"}, QStringList{"Munsell", "TopWindow"}}) {
        SCOPED_TRACE(order.join(' ').toStdString());
        startMappingIn(saved, order);
        ASSERT_EQ(QPoint(tool("Munsell").Left(), tool("Munsell").Top()), placed);
        const QStringList now = stacked();
        std::vector<QRect> above;
        for (qsizetype j = now.indexOf(cls) + 1; j < now.size(); ++j)
            above.push_back(outer(now[j]));
        EXPECT_EQ(tools_test::VisibleShare(titleBar(cls), above), 1.0) << "stacked " << now.join(' ');
    }
}

// At 800x600 the tool windows opened from the toolbar one by one in an
// order not the toolbar's, until one finds no place that leaves the title
// bars in view and the windows are arranged: they cascade in the order
// they stood in, front-most last, the new one in front with the keyboard.
TEST_F(LayoutStacking, WindowsArrangedForANewOneOnASmallScreenKeepTheirOrder) {
    GV::resetForTests();
    screen(QRect(0, 0, 800, 600));
    top().ShowFront();
    settle();
    map(QStringLiteral("TopWindow"));
    QStringList opened;
    int arranged = 0;
    for (const char* name : {"Whiteness", "CRI", "RAL", "Munsell", "Graph", "Density", "MI", "FC", "ISO3664",
                             "Window1"}) {
        const QString cls = QString::fromLatin1(name);
        SCOPED_TRACE(cls.toStdString());
        const auto corner = [](const QString& o) {
            return QPoint(tool(o.toLatin1().constData()).Left(), tool(o.toLatin1().constData()).Top());
        };
        std::map<QString, QPoint> before;
        for (const QString& o : opened)
            before[o] = corner(o);
        bar().Press(*bar().ButtonOfTool(cls));
        settle();
        map(cls);
        opened << cls;
        // Opening a window moves no other one unless the windows are arranged.
        if (std::none_of(before.begin(), before.end(), [&](const auto& b) { return corner(b.first) != b.second; }))
            continue;
        ++arranged;
        EXPECT_EQ(tools(stacked()), opened);
        // The cascade runs down in that order.
        for (qsizetype k = 1; k < opened.size(); ++k)
            EXPECT_GT(outer(opened[k]).top(), outer(opened[k - 1]).top()) << opened[k] << " after " << opened[k - 1];
        EXPECT_EQ(QApplication::activeWindow(), &window(cls));
    }
    EXPECT_GT(arranged, 0) << "every window opened found a place";
}

// While "Arrange the windows" and "Bring windows to front" lay the order
// with the windows mapped late, the user activates Munsell by keys, as a
// window manager's Alt+Tab does (no press in the program): once every window
// is mapped, Munsell is in front with the keyboard.
TEST_F(LayoutStacking, AWindowActivatedByKeysWhileTheOrderIsLaidStaysInFront) {
    screen(QRect(0, 0, 1366, 768));
    openAllTen();
    click(QStringLiteral("Density"));
    const QStringList mapping = app::layout::ArrangeOrder();
    const struct {
        const char* command;
        bool (*run)();
    } commands[] = {{"Arrange", &App::_ToolsArrangeAll_Action},
                    {"Bring windows to front", &App::_ToolsBringToFront_Action}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        screens_.lateFrames = true;
        for (const QString& cls : QStringList{"TopWindow"} + app::ToolClassNames())
            screens_.framed.insert(window(cls).windowHandle());
        for (const QString& cls : app::ToolClassNames())
            screens_.unmapped.insert(window(cls).windowHandle());
        c.run();
        settle();
        for (const QString& cls : mapping) {
            map(cls);
            // Alt+Tab: the display reports the keys, which the window
            // manager takes to raise and activate Munsell.
            if (cls == QLatin1String("CRI")) {
                framework::KeyboardHome::KeyPressed();
                click(QStringLiteral("Munsell"));
            }
        }
        screens_.lateFrames = false;
        EXPECT_EQ(stacked().back(), QStringLiteral("Munsell")) << stacked().join(' ');
        EXPECT_EQ(QApplication::activeWindow(), &window(QStringLiteral("Munsell")));
        click(QStringLiteral("Density"));
    }
}

// A message that opens while "Arrange the windows" lays the order, the
// windows mapped late, answered by a key typed in it (the display reports
// the key): the key is the message's, not the user's choice of a window.
// The window the window manager maps and activates next is laid behind the
// ones meant to stand in front of it: the cascade's order stands, RAL
// Design in front with the keyboard.
TEST_F(LayoutStacking, AKeyTypedInAMessageWhileTheOrderIsLaidChoosesNoWindow) {
    // A message box the user answers with Return.
    struct AnsweredByAKey : framework::ScriptedPrompt {
        void MsgBox(const QString& text) override {
            framework::KeyboardHome::KeyPressed();
            framework::ScriptedPrompt::MsgBox(text);
        }
    } prompt;
    const platform::ScopedSeam<framework::UserPrompt> answering(prompt);
    framework::ScopedProgressClock clock;
    screen(QRect(0, 0, 1366, 768));
    openAllTen();
    click(QStringLiteral("Density"));
    screens_.lateFrames = true;
    for (const QString& cls : QStringList{"TopWindow"} + app::ToolClassNames())
        screens_.framed.insert(window(cls).windowHandle());
    for (const QString& cls : app::ToolClassNames())
        screens_.unmapped.insert(window(cls).windowHandle());
    App::_ToolsArrangeAll_Action();
    settle();
    bool answered = false;
    for (const QString& cls : app::layout::ArrangeOrder()) {
        map(cls);
        if (std::exchange(answered, false)) {
            window(cls).activateWindow();
            settle();
        }
        if (cls == QLatin1String("CRI")) {
            framework::MsgBox(QStringLiteral("The reading has ended."));
            settle();
            answered = true;
        }
    }
    screens_.lateFrames = false;
    ASSERT_EQ(prompt.texts(), QStringList{"The reading has ended."});
    EXPECT_EQ(tools(stacked()), app::layout::ArrangeOrder());
    EXPECT_EQ(QApplication::activeWindow(), &window(stacked().back()));
}

// While the order is laid, the windows mapped late, the user activates a
// window, then another, then the first again: each time the window chosen
// stands in front, and at the end the first, with the keyboard. By clicks
// on the title bars while a start's restore lays its order (each window's
// first activation since it was shown, then a second), and by Alt+Tab
// while "Arrange the windows" lays it.
TEST_F(LayoutStacking, AWindowTheUserActivatesASecondTimeWhileTheOrderIsLaidStaysInFront) {
    const QStringList chosen{"Density", "Munsell", "Density"};
    {
        SCOPED_TRACE("clicks on the title bars during a start");
        openAllTen();
        App::ArrangeAllWindows();
        settle();
        keep();
        restart();
        screens_.lateMaps = true;
        top().ShowFront();
        settle();
        const QStringList mapping{"TopWindow", "Window1", "Munsell", "Density", "CRI", "FC",
                                  "Graph",     "ISO3664", "MI",      "Whiteness", "RAL"};
        qsizetype next = 0;
        for (const QString& cls : mapping) {
            map(cls);
            if (cls == QLatin1String("Density") || cls == QLatin1String("FC") || cls == QLatin1String("MI")) {
                framework::KeyboardHome::PointerPressed();
                click(chosen[next]);
                EXPECT_EQ(stacked().back(), chosen[next]) << "choice " << next;
                ++next;
            }
        }
        screens_.lateMaps = false;
        EXPECT_EQ(stacked().back(), QStringLiteral("Density")) << stacked().join(' ');
        EXPECT_EQ(QApplication::activeWindow(), &window(QStringLiteral("Density")));
    }
    {
        SCOPED_TRACE("Alt+Tab during Arrange");
        restart();
        GV::resetForTests();
        screen(QRect(0, 0, 1366, 768));
        openAllTen();
        click(QStringLiteral("RAL"));
        screens_.lateFrames = true;
        for (const QString& cls : QStringList{"TopWindow"} + app::ToolClassNames())
            screens_.framed.insert(window(cls).windowHandle());
        for (const QString& cls : app::ToolClassNames())
            screens_.unmapped.insert(window(cls).windowHandle());
        App::_ToolsArrangeAll_Action();
        settle();
        qsizetype next = 0;
        for (const QString& cls : app::layout::ArrangeOrder()) {
            map(cls);
            if (cls == QLatin1String("CRI") || cls == QLatin1String("Graph") || cls == QLatin1String("MI")) {
                framework::KeyboardHome::KeyPressed();
                click(chosen[next]);
                EXPECT_EQ(stacked().back(), chosen[next]) << "choice " << next;
                ++next;
            }
        }
        screens_.lateFrames = false;
        EXPECT_EQ(stacked().back(), QStringLiteral("Density")) << stacked().join(' ');
        EXPECT_EQ(QApplication::activeWindow(), &window(QStringLiteral("Density")));
    }
}

}  // namespace

// A click on the title bar of the window that has the keyboard already: the
// window manager raises it and activates nothing, so the program hears of
// no activation. At 1024x600 and 800x600, after "Arrange the windows"
// the user gives the keyboard to a window behind (a window manager that
// raises no window it activates, as where the focus follows the pointer)
// and then clicks its title bar. The main window so raised lies over the
// first five title bars: Ctrl+F puts it back behind them, every title bar
// and the menus in view. Density so raised is the user's choice:
// Ctrl+Shift+C and Ctrl+Shift+O bring it back in front of the others. The
// window in front has the keyboard each time.
TEST_F(LayoutStacking, TheWindowCommandsTakeAWindowRaisedByAClickOnItsTitleBarAsInFront) {
    const auto handlers = menuHandlers();
    // The user's press on a frame: the display reports it, the window
    // manager raises the window.
    const auto clickTitleBar = [this](const QString& cls) {
        framework::KeyboardHome::PointerPressed();
        click(cls);
    };
    for (const QRect& low : {QRect(0, 0, 1024, 600), QRect(0, 0, 800, 600)})
        for (const QString& cls : {QStringLiteral("TopWindow"), QStringLiteral("Density")}) {
            SCOPED_TRACE(low.width());
            SCOPED_TRACE(cls.toStdString());
            restart();
            GV::resetForTests();
            screen(low);
            openAllTen();
            clickTitleBar(cls);
            chord(Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(tools(stacked()), app::layout::ArrangeOrder());
            ASSERT_EQ(QApplication::activeWindow(), &window(stacked().back()));
            window(cls).activateWindow();
            settle();
            ASSERT_EQ(QApplication::activeWindow(), &window(cls));
            clickTitleBar(cls);
            ASSERT_EQ(stacked().back(), cls);
            if (cls == QLatin1String("TopWindow")) {
                chord(Qt::Key_F, Qt::ControlModifier);
                EXPECT_EQ(stacked(), QStringList{"TopWindow"} + app::layout::ArrangeOrder());
                expectTitleBarsInView();
            } else {
                chord(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
                chord(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
                QStringList users = app::layout::ArrangeOrder();
                users.move(users.indexOf(cls), users.size() - 1);
                EXPECT_EQ(tools(stacked()), users);
            }
            EXPECT_EQ(QApplication::activeWindow(), &window(stacked().back()));
        }
}

// A tool window closed and opened again by its shortcut comes back where it
// stood, by the rule a new window opens by: where that place lies over the
// title bars of the windows open since or over the main window's menus, it
// goes to the nearest place that keeps them in view (RGB vs RGB came back at
// its full height over the menus at 1366x768, and over CRI's title bar at
// 800x600); where it covers none, exactly where the user left it.
TEST_F(LayoutStacking, AToolWindowOpenedAgainKeepsTheTitleBarsAndTheMenusInView) {
    const auto handlers = menuHandlers();
    const std::map<QChar, QString> tools{{'r', "Window1"}, {'u', "Munsell"}, {'t', "CRI"}, {'g', "Graph"}};
    // Letters: a tool's Ctrl+Shift shortcut (it opens, or comes in front, or
    // in front closes); C Close all tool windows; A Arrange; M the user drags
    // Munsell to 100,300.
    const auto run = [&](const QString& steps) {
        for (const QChar step : steps) {
            if (step == 'C') {
                chord(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            } else if (step == 'A') {
                chord(Qt::Key_A, Qt::ControlModifier);
            } else if (step == 'M') {
                window(QStringLiteral("Munsell")).windowHandle()->setFramePosition(QPoint(100, 300));
                settle();
            } else if (step != ' ') {
                const QString& cls = tools.at(step);
                const bool hidden = !app::ToolByClass(cls)->existing() || !window(cls).isVisible();
                chord(Qt::Key_A + (step.toUpper().unicode() - 'A'), Qt::ControlModifier | Qt::ShiftModifier);
                if (hidden)
                    map(cls);
            }
        }
    };
    struct Case {
        QRect area;
        const char* before;  // the steps up to the window's close
        const char* after;   // its close and the steps to its opening again
        const char* cls;
    };
    for (const Case& c : {Case{QRect(0, 0, 1366, 768), "r u", "C r", "Window1"},
                          Case{QRect(0, 0, 800, 600), "u r A", "C t r", "Window1"},
                          Case{kLarge, "u M g", "u u u", "Munsell"}}) {
        SCOPED_TRACE(c.area.width());
        SCOPED_TRACE(c.before);
        restart();
        GV::resetForTests();
        screen(c.area);
        top().ShowFront();
        settle();
        map(QStringLiteral("TopWindow"));
        run(QString::fromLatin1(c.before));
        const QPoint stood = window(QString::fromLatin1(c.cls)).pos();
        run(QString::fromLatin1(c.after));
        ASSERT_TRUE(window(QString::fromLatin1(c.cls)).isVisible());
        EXPECT_EQ(stacked().back(), QString::fromLatin1(c.cls));
        for (const QString& shown : stacked())
            EXPECT_TRUE(app::layout::LiesWhole(outer(shown), {area_})) << shown;
        expectTitleBarsInView();
        if (c.cls == QLatin1String("Munsell")) {
            EXPECT_EQ(window(QStringLiteral("Munsell")).pos(), stood) << "where the user left it";
            EXPECT_EQ(stood, QPoint(100, 300));
        }
    }
}
