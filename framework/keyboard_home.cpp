#include "framework/keyboard_home.h"

#include "framework/keyboard_front.h"

#include "framework/progress.h"
#include "framework/stacking.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>
#include <vector>

namespace framework {

namespace {

// A window of the program's own that never takes the keyboard (the saving
// window).
bool takesNoKeyboard(const QWidget* w) {
    return w->testAttribute(Qt::WA_ShowWithoutActivating) || w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

}  // namespace

bool UserWindow(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized() || takesNoKeyboard(w) ||
        w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

namespace {

bool takesFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// The window back in front with the keyboard, and the focus on `noted` (a
// control of it) where the window has lost its own (`notedFirst`: always,
// the dialog's time being the program's, not the user's).
void giveBack(QWidget* window, QWidget* noted, bool notedFirst) {
    if (!UserWindow(window) || !window->isEnabled())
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
    // Dialogs open under a Kept: while one is, nothing is held. The windows
    // they noted, the newest last (the window a dialog asks for).
    int open = 0;
    std::vector<std::pair<const KeyboardHome::Kept*, QPointer<QWidget>>> asking;
    // The window the user is in: the last activation taken, the window a
    // Kept gave back, the window the program opened or brought in front
    // last (its activation may still be on its way).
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
        } else if (KeyboardHome::Holding() && active != h.window && UserWindow(active) && !modalUp(h.window)) {
            // The window manager's hand-over, not the user's choice.
            h.undone = active;
            giveBack(h.window, h.focus, false);
        } else if (UserWindow(active) && !modalUp(nullptr)) {
            h.last = active;
        }
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The user's own key or click: what they do next is theirs. A key
        // is seen as its shortcut check comes (before a command of the
        // menus runs) and again as it is pressed.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || h.open > 0 || takesNoKeyboard(w->window()))
            break;
        const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
        if (!key)
            StackOrderUserPressed(w->window());
        if (KeyboardHome::Holding()) {
            const QPointer<QWidget> undone = h.undone;
            letGo();
            if (!key && w->window() == undone && UserWindow(undone) && QApplication::activeWindow() != undone)
                undone->activateWindow();
        }
        break;
    }
    case QEvent::Show:
        // A window the program opens is where the user goes on.
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !e->spontaneous())
            KeyboardToFront(w);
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
    if (h.open == 0 && Holding()) {
        // A dialog that follows another (the file dialog after the scale
        // question, a message after a save's dialog): the window and the
        // control given back are still where the user is, whatever the
        // window manager activated as the last dialog went.
        window_ = h.window;
        focus_ = h.focus;
    } else {
        QWidget* w = QApplication::activeWindow();
        if (h.open > 0 || QApplication::activeModalWidget()) {
            // A question over a dialog: the dialog is where the user is.
            if (!UserWindow(w))
                w = QApplication::activeModalWidget();
        } else if (UserWindow(h.last)) {
            // The active window may still be a closed box's, or one whose
            // activation the window manager has not yet undone.
            w = h.last;
        }
        if (UserWindow(w)) {
            window_ = w;
            focus_ = w->focusWidget();
        }
    }
    letGo();
    ++h.open;
    h.asking.emplace_back(this, window_);
}

KeyboardHome::Kept::~Kept() {
    Home& h = home();
    std::erase_if(h.asking, [this](const auto& noted) { return noted.first == this; });
    if (h.open > 0)
        --h.open;
    if (h.open > 0 || !UserWindow(window_))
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
    // The window the user is in, also one just opened whose activation is
    // still on its way.
    QWidget* window = h.last;
    if (!UserWindow(window))
        window = QApplication::activeWindow();
    if (UserWindow(window))
        hold(window, window->focusWidget());
}

bool KeyboardHome::Holding() {
    const Home& h = home();
    return h.window && h.until >= 0 && ProgressClock::get().PeekMs() <= h.until;
}

QWidget* KeyboardHome::Window() { return Holding() ? home().window.data() : nullptr; }

void KeyboardHome::PointerPressed() {
    Home& h = home();
    // A press in a dialog under a Kept is the dialog's.
    if (h.open > 0)
        return;
    StackOrderUserPressed();
    // The window manager activates the window the press was on once it has
    // the press, after the display told the program of it: that activation
    // is the user's choice and is not undone.
    if (KeyboardHome::Holding())
        letGo();
}

void KeyboardHome::KeyPressed() {
    // A key typed in a dialog under a Kept (the Return or the Alt+Y that
    // answers it) comes before the hold that follows its close.
    // A key the window manager takes (Alt+Tab): the activation that
    // follows is the user's choice, also while an order is being laid. A
    // key in a dialog under a Kept is the dialog's.
    if (home().open == 0)
        StackOrderUserPressed();
    if (KeyboardHome::Holding())
        letGo();
}

QWidget* KeyboardAskingWindow() {
    const Home& h = home();
    return !h.asking.empty() && UserWindow(h.asking.back().second) ? h.asking.back().second.data() : nullptr;
}

void KeyboardToFront(QWidget* window) {
    watch();
    Home& h = home();
    if (h.open > 0 || !UserWindow(window))
        return;
    if (window != h.window)
        letGo();
    h.last = window;
}

}  // namespace framework
