#include "framework/keyboard_home.h"

#include "framework/progress.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace framework {

namespace {

// A window of the program's own that never takes the keyboard (the saving
// window).
bool takesNoKeyboard(const QWidget* w) {
    return w->testAttribute(Qt::WA_ShowWithoutActivating) || w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// A window the user can work in: no menu, no tip, none that takes no keyboard.
bool userWindow(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized() || takesNoKeyboard(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

bool takesFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// The window back in front with the keyboard, and the focus on `noted` (a
// control of it) where the window has lost its own (`notedFirst`: always,
// the dialog's time being the program's, not the user's).
void giveBack(QWidget* window, QWidget* noted, bool notedFirst) {
    if (!userWindow(window) || !window->isEnabled())
        return;
    QWidget* focus = window->focusWidget();
    if (notedFirst || !takesFocus(focus) || focus->window() != window)
        focus = noted;
    if (takesFocus(focus) && focus->window() == window && window->focusWidget() != focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
    if (QApplication::activeWindow() != window)
        window->activateWindow();
}

class Watch : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override;
};

struct Home {
    // The window held and the control noted in it; held while the clock
    // has not passed `until`.
    QPointer<QWidget> window, focus;
    qint64 until = -1;
    // Dialogs open under a Kept: while one is, nothing is held.
    int open = 0;
    // The window the user was last in (for a window that takes no keyboard
    // but was activated all the same).
    QPointer<QWidget> last;
    // The window an activation was taken from while held: a click of the
    // user's in it, which may come just after that activation, gives it
    // the keyboard after all.
    QPointer<QWidget> undone;
    Watch* watch = nullptr;
};

Home& home() {
    static Home h;
    return h;
}

void watch() {
    Home& h = home();
    if (h.watch || !QCoreApplication::instance())
        return;
    h.watch = new Watch;
    h.watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(h.watch);
}

void letGo() {
    Home& h = home();
    h.undone = nullptr;
    h.window = nullptr;
    h.focus = nullptr;
    h.until = -1;
}

void hold(QWidget* window, QWidget* focus) {
    Home& h = home();
    h.window = window;
    h.focus = focus;
    h.until = ProgressClock::get().PeekMs() + KeyboardHome::kSettleMs;
    h.last = window;
}

// A modal window that stands between the user and the window held: its own
// activations are the program's.
bool modalUp(const QWidget* held) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != held;
}

bool Watch::eventFilter(QObject* o, QEvent* e) {
    Home& h = home();
    switch (e->type()) {
    case QEvent::WindowActivate: {
        QWidget* active = QApplication::activeWindow();
        if (!active || h.open > 0)
            break;
        if (takesNoKeyboard(active)) {
            // Activated all the same: the keyboard goes back at once.
            QWidget* to = KeyboardHome::Holding() ? h.window.data() : h.last.data();
            giveBack(to, KeyboardHome::Holding() ? h.focus.data() : nullptr, false);
        } else if (KeyboardHome::Holding() && active != h.window && userWindow(active) && !modalUp(h.window)) {
            // The window manager's hand-over, not the user's choice.
            h.undone = active;
            giveBack(h.window, h.focus, false);
        } else if (userWindow(active) && !modalUp(nullptr)) {
            h.last = active;
        }
        break;
    }
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The user's own key or click: what they do next is theirs.
        if (auto* w = qobject_cast<QWidget*>(o); w && h.open == 0 && KeyboardHome::Holding() &&
                                                 !takesNoKeyboard(w->window())) {
            const QPointer<QWidget> undone = h.undone;
            letGo();
            if (e->type() != QEvent::KeyPress && w->window() == undone && userWindow(undone) &&
                QApplication::activeWindow() != undone)
                undone->activateWindow();
        }
        break;
    case QEvent::Show:
        // A window the program opens is where the user goes on.
        if (auto* w = qobject_cast<QWidget*>(o);
            w && w->isWindow() && !e->spontaneous() && h.open == 0 && userWindow(w) && w != h.window)
            letGo();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace

KeyboardHome::Kept::Kept() {
    watch();
    Home& h = home();
    letGo();
    ++h.open;
    window_ = QApplication::activeWindow();
    if (window_ && !userWindow(window_))
        window_ = nullptr;
    if (window_)
        focus_ = window_->focusWidget();
}

KeyboardHome::Kept::~Kept() {
    Home& h = home();
    if (h.open > 0)
        --h.open;
    if (h.open > 0 || !userWindow(window_))
        return;
    giveBack(window_, focus_, true);
    hold(window_, focus_);
}

void KeyboardHome::Hold() {
    watch();
    Home& h = home();
    if (h.open > 0 || QApplication::activeModalWidget())
        return;
    if (Holding()) {
        h.until = ProgressClock::get().PeekMs() + kSettleMs;
        return;
    }
    QWidget* window = QApplication::activeWindow();
    if (!userWindow(window))
        window = h.last;
    if (userWindow(window))
        hold(window, window->focusWidget());
}

bool KeyboardHome::Holding() {
    const Home& h = home();
    return h.window && h.until >= 0 && ProgressClock::get().PeekMs() <= h.until;
}

QWidget* KeyboardHome::Window() { return Holding() ? home().window.data() : nullptr; }

}  // namespace framework
