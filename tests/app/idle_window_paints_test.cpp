// A window opened and then left alone is not painted again. The program is
// started as main starts it, with a simulated spectrophotometer connected (so
// that the main window's key poll runs and the windows show their next-side
// flags); each window is opened as the user opens it, exposed, painted and
// activated, and then everything that runs while it sits idle runs: the key
// poll, the window's running timers and its Alt-key timer (which runs while
// the pointer is over the window) are ticked directly and the events they
// leave are handled. No paint of the window or of any of its children may
// follow.

#include "app/app_startup.h"
#include "app/menu_bar.h"
#include "app/menu_commands.h"
#include "app/splash_screen.h"
#include "instruments/process_list.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "shell_fixture.h"
#include "tests/support/clicks.h"

#include <QEvent>
#include <QToolBar>
#include <QWindow>

using namespace platform::instrument_libs;
using Sim = SimulatedInstruments;

namespace {

// The paints of the widgets of one window (of every window while none is
// named), by the painted widget's name.
class PaintLog : public QObject {
public:
    explicit PaintLog(const QWidget* window = nullptr) : window_(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            if (const auto* w = qobject_cast<const QWidget*>(watched); w && (!window_ || w->window() == window_))
                painted << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                      : w->objectName());
        return false;
    }

private:
    const QWidget* window_;
};

// Handles what is queued, as the event loop does between two user actions.
void handleEvents() {
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// Handles events until the window is exposed and active (the platform tells
// both through its queue); false when it never gets there.
bool shownAndActive(const QWidget& w) {
    for (int i = 0; i < 100; ++i) {
        const QWindow* native = w.windowHandle();
        if (native && native->isExposed() && w.isActiveWindow())
            return true;
        handleEvents();
    }
    return false;
}

class IdleWindowPaints : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sim.setProgramFolder(paths_->paths().ProgramFolder());
        sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        app::menu::MenuHandlers::instance().Clear();
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
        // The colour decks are not shipped beside the tests, and none of
        // these windows reads them.
        App::Steps().loadReferenceData = [] { return true; };
        ASSERT_TRUE(App::Event_Open());
        app::SplashScreen* splash = app::SplashScreen::Existing();
        ASSERT_NE(splash, nullptr);
        splash->Timer1().Fire();
        ASSERT_TRUE(shownAndActive(*top().Self()));
        handleEvents();
    }
    void TearDown() override {
        App::ResetStartupSteps();
        app::menu::MenuHandlers::instance().Clear();
        ShellTest::TearDown();
    }

    // Lets the opened window `w` sit idle once it is on the screen, painted
    // and active: the key poll, every running timer of the window and its
    // Alt-key timer tick a few times. Returns what was painted meanwhile.
    static std::string idlePaints(framework::WindowCore& w, const QString& altTimer) {
        QWidget* self = w.Self();
        EXPECT_TRUE(shownAndActive(*self));
        handleEvents();
        PaintLog log(self);
        for (int round = 0; round < 3; ++round) {
            top().TimerTools().Fire();
            for (QObject* o : self->findChildren<QObject*>())
                if (auto* t = dynamic_cast<framework::Timer*>(o);
                    t && (t->RunMode() != framework::Timer::Mode::Off || t->Name() == altTimer))
                    t->Fire();
            handleEvents();
        }
        const QStringList painted = log.painted;
        // The log does hear a repaint that is asked for.
        w.Content()->update();
        handleEvents();
        EXPECT_FALSE(log.painted.isEmpty()) << "the paint log hears no paint";
        return painted.join(u' ').toStdString();
    }

    instruments::ScopedFakeProcesses processes;
    Sim sim{Sim::Scatter::Off};
    ScopedLibraryBackend backend{sim};
};

TEST_F(IdleWindowPaints, AToolWindowLeftAloneIsNotPaintedAgain) {
    ASSERT_EQ(GV::InstrumentNameInternal, QStringLiteral("i1Pro2"));
    ASSERT_EQ(top().TimerTools().RunMode(), framework::Timer::Mode::Multiple) << "the key poll runs";
    const struct {
        const char* cls;
        const char* altTimer;  // empty: the window has none
    } cases[] = {
        {"Density", ""}, {"FC", "FC_Timer"}, {"Graph", "Graph_Timer"}, {"MI", "MI_Timer"}, {"Whiteness", "Wh_Timer"},
    };
    // One after the other, as the user opens them: each new window takes the
    // front from the one before, and the key poll hands it the flags.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        QWidget* pushButton = bar().widgetForAction(button(c.cls).Action());
        ASSERT_NE(pushButton, nullptr);
        PaintLog opening;
        test_support::Click(*pushButton);
        handleEvents();
        app::ToolWindowBase* w = existing(c.cls);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(shownAndActive(*w->Self()));
        handleEvents();
        // A canvas is painted once at the opening: one that sizes itself in
        // its own paint is painted again at once.
        const QStringList opened = opening.painted;
        for (QObject* o : w->Self()->findChildren<QObject*>()) {
            if (dynamic_cast<framework::Canvas*>(o) && !o->objectName().isEmpty()) {
                EXPECT_EQ(opened.count(o->objectName()), 1) << o->objectName().toStdString();
            }
        }
        EXPECT_EQ(idlePaints(*w, QString::fromLatin1(c.altTimer)), "");
    }
}

TEST_F(IdleWindowPaints, ThePreferencesWindowLeftAloneIsNotPaintedAgain) {
    std::string painted = "never opened";
    modal_.steps.push_back([&painted](framework::WindowCore& w) { painted = idlePaints(w, QString()); });
    app::MenuBar1::Instance().Choose(*app::MenuBar1::Instance().Find(QStringLiteral("FileOptions")));
    handleEvents();
    EXPECT_EQ(modal_.shownTitles, QStringList({"Preferences"}));
    EXPECT_EQ(painted, "");
}

}  // namespace
