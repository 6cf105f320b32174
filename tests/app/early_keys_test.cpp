// Keys pressed before the main window is on the screen: the program started
// as main starts it, the splash screen up and the main window hidden, the
// user presses the Tools menu's shortcuts in the window that has the
// keyboard (the splash screen). A window manager of a busy machine (openbox's
// frame, known from the start) maps each window late, puts each in front as
// it maps it, and tells the order it stacks them in. The keys end as the same keys pressed once the
// main window is there: the tool windows open in front of it, placed by the
// opening rule against where it stands, every title bar at least a third in
// view and the main window's menus in view.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/menu_bar.h"
#include "app/menu_commands.h"
#include "app/splash_screen.h"
#include "data/shipped_decks_path.h"
#include "framework/qt_prompt.h"
#include "framework/timer.h"
#include "tests/support/clicks.h"
#include "tests/tools/on_screen.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QMessageBox>
#include <QMoveEvent>
#include <QRegularExpression>
#include <QTimer>

#include <string>
#include <vector>

namespace {

const QMargins kOpenbox(1, 20, 1, 1);

class EarlyKeys : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app::menu::MenuHandlers::instance().Clear();
        App::ResetStartupSteps();
        // As main does before the start: the menu bar and its commands.
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
        const QString program = paths_->paths().ProgramFolder();
        QDir().mkpath(program);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), program + "/ColorDecks_R2.zvd"));
    }
    void TearDown() override {
        App::ResetStartupSteps();
        app::menu::MenuHandlers::instance().Clear();
        ShellTest::TearDown();
    }
    void screen(QSize size) {
        area_ = QRect(QPoint(0, 0), size);
        screens_.screens = {{area_, area_, 1.0}};
        screens_.frame = kOpenbox;
    }

    // The layout the start finds (none: a first start), and the start as
    // main runs it: every window mapped only on the test's word.
    void start(const QStringList& saved = {}) {
        noWindows();
        GV::resetForTests();
        ASSERT_TRUE(app::PreferencesFile::loadTXT());
        if (!saved.isEmpty()) {
            GV::PrefOpenedWindows = saved[0];
            GV::PrefOpenWinLeft = saved[1];
            GV::PrefOpenWinTop = saved[2];
            ASSERT_TRUE(app::PreferencesFile::saveTXT(false));
        }
        openAsMainDoes();
    }
    // No window of an earlier start left, none mapped yet.
    void noWindows() {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
        screens_.framed.clear();
        screens_.mapped.clear();
        screens_.stack.clear();
        screens_.lateMaps = true;
        screens_.tellsStacking = true;
    }
    void openAsMainDoes() {
        GV::winCaption = QStringLiteral("Zelvarin Tessara ");
        ASSERT_TRUE(App::Event_Open());
        ASSERT_NE(app::SplashScreen::Existing(), nullptr);
        mapShown();
    }
    // A start whose settings file has a damaged key: its warning is the
    // program's own message box, and the user presses Ctrl+Shift and each
    // of `keys` in it, then Return. What the box said is `warning`.
    void startOverDamagedSettings(const char* keys, QString& warning) {
        GV::resetForTests();
        ASSERT_TRUE(app::PreferencesFile::loadTXT());
        QString text = app::PreferencesFile::FileText();
        text.replace(QRegularExpression(QStringLiteral("^DeltaPad: \".*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("DeltaPad: \"zz\""));
        QFile file(paths_->paths().PreferencesFolder() + QStringLiteral("/Zelvarin/data8.zvp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        App::Steps().readPreferences = [keys, &warning] {
            const platform::Installed<framework::QtPrompt, framework::UserPrompt> boxes;
            QTimer::singleShot(0, [keys, &warning] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) {
                    ADD_FAILURE() << "no warning up";
                    return;
                }
                warning = box->text();
                for (const char* k = keys; *k; ++k)
                    test_support::ChordToFocus(*box, Qt::Key_A + (*k - 'A'), Qt::ControlModifier | Qt::ShiftModifier);
                test_support::KeyToFocus(*box, Qt::Key_Return);
            });
            return app::PreferencesFile::loadAtStartUp();
        };
        noWindows();
        GV::resetForTests();
        openAsMainDoes();
    }
    // The splash screen's four seconds are over: the main window shows and
    // the window manager maps it, and then what opens after it.
    void splashEnds() {
        app::SplashScreen::Existing()->Timer1().Fire();
        settle();
        mapShown();
    }
    // Ctrl+Shift and the letter, where the keyboard is; then the window
    // manager maps what opened.
    void press(char letter) {
        QWidget* at = QApplication::activeWindow();
        if (!at) {
            // The window that had the keyboard has closed: the window
            // manager gives it to the front window.
            const framework::WindowList& list = framework::WindowList::instance();
            for (int i = 0; i < list.WindowCount() && !at; ++i)
                if (auto* w = qobject_cast<QWidget*>(list.Window(i)); w && w->isVisible())
                    at = w;
            ASSERT_NE(at, nullptr) << "no window to take the keyboard";
            at->activateWindow();
            settle();
        }
        test_support::ChordToFocus(*at, Qt::Key_A + (letter - 'A'), Qt::ControlModifier | Qt::ShiftModifier);
        settle();
        mapShown();
    }
    // The window manager maps and frames every shown window it has not
    // mapped yet, in the order they were shown, each put in front as it
    // maps, and the program hears of it (a move of the window, as a frame
    // brings), until no window has waited for a few turns of the event loop.
    void mapShown() {
        for (int round = 0, idle = 0; round < 40 && idle < 3; ++round) {
            settle();
            std::vector<QWidget*> waiting;
            const framework::WindowList& list = framework::WindowList::instance();
            for (int i = list.WindowCount() - 1; i >= 0; --i)
                if (auto* w = qobject_cast<QWidget*>(list.Window(i));
                    w && w->isVisible() && !screens_.mapped.count(w->windowHandle()))
                    waiting.push_back(w);
            idle = waiting.empty() ? idle + 1 : 0;
            for (QWidget* w : waiting) {
                screens_.MapAndFrame(w->windowHandle());
                QMoveEvent framed(w->pos(), w->pos());
                QApplication::sendEvent(w, &framed);
                settle();
            }
        }
    }

    static QString nameOf(const QWindow* native) {
        if (top().windowHandle() == native)
            return QStringLiteral("TopWindow");
        for (const QString& cls : app::ToolClassNames())
            if (const app::ToolWindowBase* w = app::ToolByClass(cls)->existing(); w && w->windowHandle() == native)
                return cls;
        return QString();
    }
    // The main and tool windows shown, as the window manager stacks them,
    // back-most first.
    QStringList stacked() const {
        QStringList out;
        for (const QWindow* native : screens_.stack)
            if (const QString cls = nameOf(native); !cls.isEmpty() && window(cls).isVisible())
                out << cls;
        return out;
    }
    static QRect outer(const QString& cls) { return window(cls).geometry().marginsAdded(kOpenbox); }
    // The screen as the user sees it: each window back-most first, its frame.
    QStringList screenNow() const {
        QStringList out;
        for (const QString& cls : stacked()) {
            const QRect r = outer(cls);
            out << QStringLiteral("%1 %2,%3 %4x%5").arg(cls).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        return out;
    }
    // Every frame whole on the screen, at least a third of every tool
    // window's title bar in view and 95 % of the main window's menu bar and
    // toolbar, in the window manager's order.
    void expectRules() const {
        const QStringList order = stacked();
        for (qsizetype i = 0; i < order.size(); ++i) {
            std::vector<QRect> above;
            for (qsizetype j = i + 1; j < order.size(); ++j)
                above.push_back(outer(order[j]));
            const QRect frame = outer(order[i]);
            EXPECT_TRUE(area_.contains(frame)) << order[i].toStdString() << "'s frame";
            if (order[i] == QLatin1String("TopWindow")) {
                const int bars = top().Top() - top().Self()->geometry().top();
                const QRect band(frame.left(), frame.top() + kOpenbox.top(), frame.width(), bars);
                EXPECT_GE(tools_test::VisibleShare(band, above), 0.95) << "the main window's menus";
            } else {
                const QRect title(frame.topLeft(), QSize(frame.width(), kOpenbox.top()));
                EXPECT_GE(tools_test::VisibleShare(title, above), 1.0 / 3)
                    << order[i].toStdString() << "'s title bar, stacked " << order.join(' ').toStdString();
            }
        }
    }

    // The screen after a start with `saved`, the keys pressed once the main
    // window is on the screen, one by one.
    QStringList pressedLater(const QString& keys, const QStringList& saved = {}) {
        start(saved);
        splashEnds();
        for (const QChar k : keys)
            press(k.toLatin1());
        return screenNow();
    }

    // A screen without a window manager: every window shown is mapped on
    // the test's word, and none ever gets a frame.
    void screenWithoutFrames(QSize size) {
        screen(size);
        screens_.frame = QMargins();
        screens_.noFrames = true;
    }
    // The start's wait for the frames, where it runs.
    static framework::Timer* frameWait() {
        return top().Self()->findChild<framework::Timer*>(QStringLiteral("FrameWait"));
    }
    // The wait for the frames runs out, and the window manager maps what
    // opened then.
    void frameWaitEnds() {
        framework::Timer* wait = frameWait();
        ASSERT_NE(wait, nullptr) << "no wait for the frames";
        ASSERT_TRUE(wait->Running());
        EXPECT_LE(wait->Period(), 1000) << "a key held longer than a second";
        wait->Fire();
        settle();
        mapShown();
    }
    // Ctrl and the letter where the keyboard is (the front window's focus).
    void pressCtrl(char letter) {
        QWidget* at = QApplication::activeWindow();
        ASSERT_NE(at, nullptr);
        test_support::ChordToFocus(*at, Qt::Key_A + (letter - 'A'), Qt::ControlModifier);
        settle();
        mapShown();
    }
    // The tool windows open, by class, in the tool table's order.
    static std::string openTools() {
        QStringList out;
        for (const QString& cls : app::ToolClassNames())
            if (const app::ToolWindowBase* w = app::ToolByClass(cls)->existing(); w && w->isVisible())
                out << cls;
        return out.join(' ').toStdString();
    }

    // The window that has the keyboard.
    static QString activeName() {
        const QWidget* active = QApplication::activeWindow();
        return active ? nameOf(active->windowHandle()) : QString();
    }
    static std::string joined(const QStringList& l) { return l.join(QStringLiteral("; ")).toStdString(); }

    QRect area_;
};

// From fresh settings, on a large, a laptop's and a small screen: the tools
// whose keys the user pressed while the splash screen showed open once the
// main window is there, as the same keys pressed then open them (a key
// pressed twice closes its window again), the main window behind them with
// its menus in view and the window opened last in front with the keyboard.
TEST_F(EarlyKeys, ToolsAskedForBeforeTheMainWindowShowsOpenAsAMomentLater) {
    const struct {
        QSize screen;
        const char* keys;
        QStringList opened;  // as they stack at the end, back-most first
    } cases[] = {
        {{1920, 1080}, "T", {"CRI"}},
        {{1920, 1080}, "UTG", {"Munsell", "CRI", "Graph"}},
        {{1366, 768}, "T", {"CRI"}},
        {{1366, 768}, "UTTG", {"Munsell", "Graph"}},
        {{800, 600}, "T", {"CRI"}},
        {{800, 600}, "UTG", {"Munsell", "CRI", "Graph"}},
        {{800, 600}, "RUTD", {"Window1", "Munsell", "CRI", "Density"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.screen.width()).arg(c.screen.height()).arg(c.keys).toStdString());
        screen(c.screen);
        const QStringList later = pressedLater(QString::fromLatin1(c.keys));

        start();
        for (const char* k = c.keys; *k; ++k)
            press(*k);
        EXPECT_EQ(joined(stacked()), "") << "nothing stands before the splash screen";
        splashEnds();
        EXPECT_EQ(joined(screenNow()), joined(later));
        EXPECT_EQ(joined(stacked()), joined(QStringList{"TopWindow"} + c.opened)) << "the main window behind the tools";
        expectRules();
        EXPECT_EQ(activeName(), c.opened.back()) << "the keyboard in the window opened last";
        EXPECT_EQ(pushed().size(), 1);
    }
}

// A layout of the user's with two tool windows to reopen, and early keys of
// a tool not in it: the two come back where they were, the main window
// among them where it stood, and the new window opens in front of them all,
// placed as a moment later.
TEST_F(EarlyKeys, AnEarlyToolJoinsARestoredLayoutInFront) {
    screen({1920, 1080});
    const QStringList saved{",Munsell,Density,TopWindow", ",671,701,492", ",280,309,104"};
    const QStringList later = pressedLater(QStringLiteral("T"), saved);

    start(saved);
    press('T');
    splashEnds();
    EXPECT_EQ(joined(screenNow()), joined(later));
    ASSERT_FALSE(stacked().isEmpty());
    EXPECT_EQ(stacked().back(), QStringLiteral("CRI"));
    EXPECT_EQ(QPoint(tool("Munsell").Left(), tool("Munsell").Top()), QPoint(671, 280));
    EXPECT_EQ(QPoint(tool("Density").Left(), tool("Density").Top()), QPoint(701, 309));
    expectRules();
    EXPECT_EQ(activeName(), QStringLiteral("CRI"));
}

// The start's warning about a damaged settings file is up, before the splash
// screen, and the user presses tool keys in it: they are not lost with the
// box, but wait for the main window as keys pressed during the splash screen
// do, and open the same windows as the same keys pressed a moment later.
TEST_F(EarlyKeys, KeysPressedOverTheStartsWarningWaitForTheMainWindow) {
    screen({1366, 768});
    const QStringList later = pressedLater(QStringLiteral("UT"));

    QString warning;
    startOverDamagedSettings("UT", warning);
    EXPECT_TRUE(warning.contains(QStringLiteral("DeltaPad"))) << warning.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Return closed the warning";
    EXPECT_EQ(joined(stacked()), "") << "nothing opens before the main window";
    splashEnds();
    EXPECT_EQ(joined(screenNow()), joined(later));
    EXPECT_EQ(joined(stacked()), "TopWindow; Munsell; CRI");
    expectRules();
    EXPECT_EQ(activeName(), QStringLiteral("CRI"));
}

// Without a window manager (or under one that draws no frames) no window
// ever gets a frame: the keys pressed during the splash screen, and those
// pressed as the main window has just shown, go once the main window is on
// the screen and the short wait for the frames is over, in the order
// pressed; from then on every key acts at once, the Exit's too.
TEST_F(EarlyKeys, WithoutFramesTheKeysGoOnceTheMainWindowIsOnTheScreen) {
    screenWithoutFrames({1366, 768});
    start();
    press('U');
    splashEnds();
    ASSERT_TRUE(top().Visible());
    press('T');
    EXPECT_EQ(openTools(), "") << "held while the frames are waited for";
    frameWaitEnds();
    EXPECT_EQ(openTools(), "Munsell CRI");
    EXPECT_EQ(activeName().toStdString(), "CRI");

    press('G');
    EXPECT_EQ(openTools(), "Munsell CRI Graph") << "a key after the start acts at once";
    prompt_.answer(framework::PromptButton::Cancel);
    pressCtrl('Q');
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].startsWith(QStringLiteral("Do you really want to close the program?")))
        << prompt_.texts()[0];
    EXPECT_TRUE(top().Visible()) << "Cancel keeps the program";
}

// The same screen, no key pressed during the start: the first keys after it
// open the tools and ask the Exit question, with the hold over by the wait.
TEST_F(EarlyKeys, WithoutFramesNoKeyWaitsAfterTheStart) {
    screenWithoutFrames({1920, 1080});
    start();
    splashEnds();
    frameWaitEnds();
    EXPECT_EQ(frameWait(), nullptr) << "the start's hold is over";
    press('U');
    press('T');
    EXPECT_EQ(openTools(), "Munsell CRI");
    prompt_.answer(framework::PromptButton::Cancel);
    pressCtrl('Q');
    EXPECT_EQ(prompt_.texts().size(), 1);
}

// The start's warning about a damaged settings file, as the program shows
// it: a click in its text, Ctrl+A and Ctrl+C copy the text, as in any other
// message box; a tool's key pressed over it still waits for the main window.
TEST_F(EarlyKeys, TheStartsWarningTextIsCopiedByKeys) {
    screen({1366, 768});
    QGuiApplication::clipboard()->clear();
    QString warning;
    QString copied;
    GV::resetForTests();
    ASSERT_TRUE(app::PreferencesFile::loadTXT());
    QString text = app::PreferencesFile::FileText();
    text.replace(QRegularExpression(QStringLiteral("^DeltaPad: \".*$"), QRegularExpression::MultilineOption),
                 QStringLiteral("DeltaPad: \"zz\""));
    QFile file(paths_->paths().PreferencesFolder() + QStringLiteral("/Zelvarin/data8.zvp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    App::Steps().readPreferences = [&warning, &copied] {
        const platform::Installed<framework::QtPrompt, framework::UserPrompt> boxes;
        QTimer::singleShot(0, [&warning, &copied] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no warning up";
                return;
            }
            warning = box->text().remove(QChar(0x200B));
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (!label) {
                ADD_FAILURE() << "no text in the warning";
                return;
            }
            // The box has the keyboard, as the window manager gives it to
            // a dialog it maps.
            box->activateWindow();
            QApplication::setActiveWindow(box);
            test_support::Click(*label, QPoint(4, label->height() / 2));
            test_support::ChordToFocus(*box, Qt::Key_A, Qt::ControlModifier);
            test_support::ChordToFocus(*box, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            test_support::ChordToFocus(*box, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
            test_support::KeyToFocus(*box, Qt::Key_Return);
        });
        return app::PreferencesFile::loadAtStartUp();
    };
    noWindows();
    GV::resetForTests();
    openAsMainDoes();
    EXPECT_TRUE(warning.contains(QStringLiteral("DeltaPad"))) << warning;
    EXPECT_EQ(copied.toStdString(), warning.toStdString());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Return closed the warning";
    EXPECT_EQ(openTools(), "") << "nothing opens before the main window";
    EXPECT_EQ(joined(stacked()), "") << "Ctrl+A arranged nothing";
    splashEnds();
    EXPECT_EQ(openTools(), "Munsell");
}

// A window of the last run reopened behind the splash screen, the user
// clicks into one of its boxes and presses a tool's key there: the key acts
// once, after the main window shows, as a key pressed to the splash screen
// does, not at once as well, nor twice.
TEST_F(EarlyKeys, AKeySentToAFocusedBoxDuringTheStartActsOnceLater) {
    screen({1920, 1080});
    const QStringList saved{",Munsell,TopWindow", ",671,492", ",280,104"};
    start(saved);
    QWidget& munsell = *tool("Munsell").Self();
    ASSERT_TRUE(munsell.isVisible());
    munsell.activateWindow();
    QApplication::setActiveWindow(&munsell);
    QLineEdit* box = nullptr;
    for (QLineEdit* b : munsell.findChildren<QLineEdit*>())
        if (!box && b->isVisible() && b->isEnabled())
            box = b;
    ASSERT_NE(box, nullptr);
    test_support::Click(*box);
    ASSERT_EQ(QApplication::focusWidget(), box);
    test_support::ChordToFocus(munsell, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    mapShown();
    EXPECT_EQ(openTools(), "Munsell") << "the key acted before the main window shows";
    splashEnds();
    EXPECT_EQ(openTools(), "Munsell CRI") << "the key acts once";
    EXPECT_TRUE(pushed().contains(QStringLiteral("CRI")));
}

}  // namespace
