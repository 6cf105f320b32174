// A user on a laptop's screen of 1366x768 under openbox (a 20 px title bar,
// 1 px sides, a 5 px bottom edge), the start and the exit as main runs them:
// the tool windows opened one by one, by their shortcuts and their buttons,
// each lie whole on the screen, also where the window manager frames a
// window long after it is shown; after an Exit and a start whose saved
// layout the screen does not hold, the cascade stands with each later
// window in front of the one before it, every title bar at least a third in
// view, in whatever order the window manager maps and frames the windows;
// a layout saved on this screen comes back in the order the user left it,
// the main window no further in front than leaves the title bars in view.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/menu_commands.h"
#include "app/splash_screen.h"
#include "app/window_layout.h"
#include "data/shipped_decks_path.h"
#include "tests/support/clicks.h"
#include "tests/tools/on_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMoveEvent>
#include <QPointer>

#include <vector>

inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(' ').toStdString(); }

namespace {

const QMargins kOpenbox(1, 20, 1, 5);
const QRect kLaptop(0, 0, 1366, 768);

class LowScreenRestart : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        App::ResetStartupSteps();
        App::_ApplicationAddMenuHandlers();  // as main does before the start
        const QString program = paths_->paths().ProgramFolder();
        QDir().mkpath(program);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), program + "/ColorDecks_R2.zvd"));
        screens_.screens = {{kLaptop, kLaptop, 1.0}};
        screens_.frame = kOpenbox;
        screens_.tellsStacking = true;
    }
    // The start as main runs it, the splash screen gone; the window manager
    // maps (`lateMaps`) or frames (`lateFrames`) each window only on the
    // test's word.
    void start(bool lateMaps = false, bool lateFrames = false) {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
        screens_.framed.clear();
        screens_.mapped.clear();
        screens_.stack.clear();
        screens_.lateMaps = lateMaps;
        screens_.lateFrames = lateFrames;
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
        screens_.lateMaps = false;
        screens_.lateFrames = false;
    }
    // The frame as the window manager draws it.
    static QRect outer(const QString& cls) {
        const QWidget& w = window(cls);
        return w.geometry().marginsAdded(kOpenbox);
    }
    void expectWholeOnTheScreen(const QString& cls) const {
        const QRect r = outer(cls);
        EXPECT_TRUE(kLaptop.contains(r)) << cls << "'s frame at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                         << r.height() << ", its bottom edge at " << r.bottom() + 1;
    }
    // In the window manager's order: at least a third of every tool window's
    // title bar in view.
    void expectTitleBarsInView() const {
        const QStringList order = stacked();
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (order[i] == QLatin1String("TopWindow"))
                continue;
            std::vector<QRect> above;
            for (qsizetype j = i + 1; j < order.size(); ++j)
                above.push_back(outer(order[j]));
            const QRect r = outer(order[i]);
            EXPECT_GE(tools_test::VisibleShare(QRect(r.topLeft(), QSize(r.width(), kOpenbox.top())), above), 1.0 / 3)
                << order[i] << "'s title bar, stacked " << order.join(' ');
        }
    }
    // The tool windows of the cascade stand in its order, each later one in
    // front of the one before it, lower and further right.
    void expectCascadeOrder() const {
        const QStringList tools = [this] {
            QStringList t = stacked();
            t.removeAll(QStringLiteral("TopWindow"));
            return t;
        }();
        EXPECT_EQ(tools, app::layout::ArrangeOrder());
        for (qsizetype i = 1; i < tools.size(); ++i) {
            EXPECT_GT(outer(tools[i]).top(), outer(tools[i - 1]).top()) << tools[i];
            EXPECT_GT(outer(tools[i]).left(), outer(tools[i - 1]).left()) << tools[i];
        }
    }
    // A shortcut pressed in the active window (the main window when none is).
    static void shortcut(int key) {
        QWidget* active = QApplication::activeWindow();
        test_support::ChordToFocus(active ? *active : static_cast<QWidget&>(top()), key,
                                   Qt::ControlModifier | Qt::ShiftModifier);
        settle();
    }
    // The user clicks `cls`: the window manager raises and activates it.
    void click(const QString& cls) {
        QWidget& w = window(cls);
        screens_.Raise(w.windowHandle());
        w.activateWindow();
        settle();
    }
};

// RGB vs RGB opened by its shortcut, first or after other tools, its frame
// known as it is shown or given by the window manager only after it is on
// the screen: its frame lies whole on the screen, its bottom edge on the
// screen's last row at the lowest.
TEST_F(LowScreenRestart, RgbVsRgbOpenedByItsShortcutLiesWholeOnTheScreen) {
    const std::vector<std::pair<int, const char*>> before[] = {
        {}, {{Qt::Key_U, "Munsell"}}, {{Qt::Key_U, "Munsell"}, {Qt::Key_T, "CRI"}, {Qt::Key_D, "Density"}}};
    // Which windows the window manager frames late, and in what order.
    const QStringList framings[] = {{}, {"Window1"}, {"TopWindow", "Window1"}, {"Window1", "TopWindow"}};
    for (const QStringList& framing : framings)
        for (const auto& tools : before) {
            SCOPED_TRACE(framing.join(' ').toStdString());
            SCOPED_TRACE(tools.size());
            const bool mainLate = framing.contains(QStringLiteral("TopWindow"));
            start(false, mainLate);
            // Before the main window has its frame the start holds a shortcut
            // and runs it once the hold ends: the window opens as by its button.
            const auto open = [&](int key, const char* cls) {
                if (mainLate) {
                    bar().Press(button(cls));
                } else {
                    click(QStringLiteral("TopWindow"));
                    shortcut(key);
                }
                settle();
                ASSERT_NE(existing(cls), nullptr);
                ASSERT_TRUE(existing(cls)->Visible());
            };
            for (const auto& [key, cls] : tools)
                open(key, cls);
            screens_.lateFrames = !framing.isEmpty();
            for (const auto& [key, cls] : tools)
                screens_.framed.insert(window(cls).windowHandle());
            if (!mainLate)
                screens_.framed.insert(top().windowHandle());
            open(Qt::Key_R, "Window1");
            for (const QString& cls : framing)
                map(cls);
            screens_.lateFrames = false;
            settle();
            for (const QString& cls : app::ToolClassNames())
                if (existing(cls.toLatin1().constData()) && existing(cls.toLatin1().constData())->Visible())
                    expectWholeOnTheScreen(cls);
            expectWholeOnTheScreen(QStringLiteral("TopWindow"));
            exit();
            QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
        }
}

// The ten tools opened one by one by their buttons, Exit from the main
// window (a click on it first, to reach its menu), and a start again at
// 1366x768, the window manager mapping and framing the windows late and in
// several orders. Opened on a larger screen, the layout does not fit and is
// arranged: the main window behind, each later window of the cascade in
// front of the one before it, every title bar at least a third in view.
// Opened here, it comes back where the user left it, the tools in their
// order; the main window, clicked in front of the cascade before the Exit,
// would hide six title bars there and comes back behind the tools. Every
// frame lies whole on the screen, every title bar at least a third in view.
TEST_F(LowScreenRestart, TheTenOpenedOneByOneComeBackInTheirOrderAfterAnExit) {
    const QStringList all = app::ToolClassNames();
    const QStringList reversed(all.rbegin(), all.rend());
    const QStringList orders[] = {
        QStringList{"TopWindow"} + all,
        all + QStringList{"TopWindow"},
        reversed + QStringList{"TopWindow"},
        QStringList{"Graph", "TopWindow"} + app::layout::ArrangeOrder(),
    };
    for (const QRect& first : {QRect(0, 0, 1920, 1080), kLaptop}) {
        SCOPED_TRACE(first.width());
        screens_.screens = {{first, first, 1.0}};
        start();
        for (const QString& cls : all) {
            bar().Press(*bar().ButtonOfTool(cls));
            settle();
        }
        click(QStringLiteral("TopWindow"));
        exit();
        screens_.screens = {{kLaptop, kLaptop, 1.0}};
        QFile file(app::PreferencesFile::FilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        file.close();
        for (const bool lateFrames : {false, true})
            for (const QStringList& order : orders) {
                SCOPED_TRACE(lateFrames ? "frames late" : "frames known");
                SCOPED_TRACE(order.join(' ').toStdString());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(kept);
                file.close();
                start(true, lateFrames);
                for (const QString& cls : order)
                    map(cls);
                screens_.lateMaps = false;
                screens_.lateFrames = false;
                ASSERT_EQ(stacked().size(), 11);
                for (const QString& shown : stacked())
                    expectWholeOnTheScreen(shown);
                EXPECT_EQ(stacked().front(), QStringLiteral("TopWindow"));
                if (first == kLaptop)
                    EXPECT_EQ(stacked(), QStringList{"TopWindow"} + all);
                else
                    expectCascadeOrder();
                expectTitleBarsInView();
                exit();
            }
        QDir(QFileInfo(app::PreferencesFile::FilePath()).absolutePath()).removeRecursively();
    }
}

}  // namespace
