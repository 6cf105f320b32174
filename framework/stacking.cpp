#include "framework/stacking.h"

#include "framework/keyboard_front.h"
#include "framework/progress.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace framework {

void RaiseWindow(QWidget& window) {
    if (QWindow* native = window.windowHandle())
        platform::ScreenApi::get().Raise(native);
    WindowList::instance().BroughtToFront(&window);
}

namespace {

// Keeps one order while its windows come on the screen. Each window's show,
// move and expose (the window manager maps a window, frames it and then
// exposes it) asks for a look once the events at hand are handled, so that
// the window's own show-in-front has run by then.
class StackKeeper : public QObject {
public:
    static StackKeeper& instance() {
        static QPointer<StackKeeper> keeper;
        if (!keeper)
            keeper = new StackKeeper(QCoreApplication::instance());
        return *keeper;
    }

    void Keep(const std::vector<QWidget*>& backToFront, Raise raise) {
        End();
        for (QWidget* w : backToFront)
            if (w)
                members_.push_back({w, {}, false});
        std::vector<QWidget*> shown;
        for (Member& m : members_)
            if (m.window->isVisible())
                shown.push_back(m.window);
        // The shown windows as the window list stacks them, back-most first:
        // the first ones of the order that stand there in that order (others
        // between them aside) stay unraised; the rest are raised over them.
        size_t from = 0;
        if (raise == Raise::OutOfOrder) {
            const WindowList& list = WindowList::instance();
            std::vector<QWidget*> now;
            for (int i = list.WindowCount() - 1; i >= 0; --i)
                if (auto* w = qobject_cast<QWidget*>(list.Window(i));
                    w && std::find(shown.begin(), shown.end(), w) != shown.end())
                    now.push_back(w);
            auto at = now.begin();
            for (; from < shown.size(); ++from) {
                at = std::find(at, now.end(), shown[from]);
                if (at == now.end())
                    break;
                ++at;
            }
            // A window that another program's window stands in front of is
            // raised, and with it every one meant to stand in front of it.
            const std::vector<const QWindow*> covered = platform::ScreenApi::get().CoveredByOthers();
            for (size_t k = 0; k < from; ++k)
                if (std::find(covered.begin(), covered.end(), shown[k]->windowHandle()) != covered.end()) {
                    from = k;
                    break;
                }
        }
        for (size_t k = from; k < shown.size(); ++k)
            RaiseWindow(*shown[k]);
        if (raise == Raise::OutOfOrder) {
            // Those on the screen now stand as raised: only one mapped later
            // has the others laid in front of it again.
            const platform::ScreenApi& screens = platform::ScreenApi::get();
            for (Member& m : members_)
                if (m.window->isVisible() && screens.Mapped(m.window->windowHandle())) {
                    watch(m);
                    m.mapped = true;
                }
        }
        look();
    }

    void End() {
        for (Member& m : members_) {
            if (m.window)
                m.window->removeEventFilter(this);
            if (m.native)
                m.native->removeEventFilter(this);
        }
        members_.clear();
        lookPending_ = false;
        userChoiceUntil_ = -1;
    }

    bool Keeping() const { return !members_.empty(); }

    void Activated(const QWidget* window, bool first) {
        if (userChoiceUntil_ >= 0 && ProgressClock::get().PeekMs() <= userChoiceUntil_) {
            // The activation of the window the user's press was on.
            chooseFront(window);
            return;
        }
        userChoiceUntil_ = -1;
        if (!first)
            return;  // the user's: it stays in front
        for (size_t k = 0; k < members_.size(); ++k)
            if (members_[k].window == window && members_[k].mapped)
                raiseFrom(k);
        endWhenDone();
    }

    void UserPressed(const QWidget* window) {
        if (!Keeping())
            return;
        if (window) {
            // Under X the activation of a click in a window comes before
            // its press: the window is active now.
            chooseFront(window);
            return;
        }
        // A press the display reported, on a frame among them: the window
        // manager activates its window once it has the press.
        userChoiceUntil_ = ProgressClock::get().PeekMs() + kUserChoiceMs;
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        for (Member& m : members_) {
            if (watched == m.window) {
                if (e->type() == QEvent::Hide) {
                    // Hidden (by the user, or minimized), it takes no place in
                    // the order any more: shown again, it comes in front.
                    m.mapped = true;
                    m.window = nullptr;
                    askLook();
                } else if (e->type() == QEvent::Show || e->type() == QEvent::Move) {
                    askLook();
                }
                break;
            }
            if (watched == m.native && e->type() == QEvent::Expose) {
                askLook();
                break;
            }
        }
        return false;
    }

private:
    explicit StackKeeper(QObject* parent) : QObject(parent) {}

    // How long after a press the display reported an activation is taken
    // as the window the press was on (the window manager's answer to it).
    static constexpr qint64 kUserChoiceMs = 1000;

    // The window the user chose stands in front of the others of the order,
    // taken as on the screen; one outside the order ends the keeping.
    void chooseFront(const QWidget* window) {
        userChoiceUntil_ = -1;
        const auto chosen = std::find_if(members_.begin(), members_.end(),
                                         [window](const Member& m) { return m.window == window; });
        if (chosen == members_.end()) {
            End();
            return;
        }
        Member m = *chosen;
        members_.erase(chosen);
        m.mapped = true;
        members_.push_back(m);
        endWhenDone();
    }

    struct Member {
        QPointer<QWidget> window;
        QPointer<QWindow> native;
        bool mapped = false;
    };

    void watch(Member& m) {
        if (!m.window)
            return;
        m.window->removeEventFilter(this);
        m.window->installEventFilter(this);
        QWindow* native = m.window->windowHandle();
        if (native && native != m.native) {
            if (m.native)
                m.native->removeEventFilter(this);
            m.native = native;
            native->installEventFilter(this);
        }
    }

    void askLook() {
        if (std::exchange(lookPending_, true))
            return;
        QMetaObject::invokeMethod(this, [this] {
            if (lookPending_)
                look();
        }, Qt::QueuedConnection);
    }

    // The windows mapped since the last look: the window manager put each in
    // front, so every window meant to stand in front of the back-most of
    // them is raised again, in order, and the front one takes the keyboard.
    void look() {
        lookPending_ = false;
        const platform::ScreenApi& screens = platform::ScreenApi::get();
        int lowest = -1;
        bool waiting = false;
        for (size_t i = 0; i < members_.size(); ++i) {
            Member& m = members_[i];
            if (m.mapped || !m.window)
                continue;
            watch(m);
            if (m.window->isVisible() && screens.Mapped(m.window->windowHandle())) {
                m.mapped = true;
                if (lowest < 0)
                    lowest = static_cast<int>(i);
            } else {
                waiting = true;
            }
        }
        if (lowest >= 0)
            raiseFrom(static_cast<size_t>(lowest));
        if (!waiting)
            endWhenDone();
    }

    // Every window is on the screen and has had the activation the window
    // manager gives a window it maps: the order stands.
    void endWhenDone() {
        for (const Member& m : members_) {
            if (!m.window)
                continue;
            const WindowCore* core = WindowCore::Of(m.window);
            if (!m.mapped || (core && core->AwaitsActivation()))
                return;
        }
        End();
    }

    // Raises the shown windows in front of the one at `from`, in order, and
    // gives the front one the keyboard: what the user types goes to the
    // window they see in front.
    void raiseFrom(size_t from) {
        QWidget* front = nullptr;
        for (size_t j = from + 1; j < members_.size(); ++j)
            if (QWidget* w = members_[j].window; w && w->isVisible()) {
                RaiseWindow(*w);
                front = w;
            }
        if (front && !front->isActiveWindow())
            front->activateWindow();
    }

    std::vector<Member> members_;
    bool lookPending_ = false;
    qint64 userChoiceUntil_ = -1;
};

}  // namespace

void StackInOrder(const std::vector<QWidget*>& backToFront, Raise raise) {
    StackKeeper::instance().Keep(backToFront, raise);
}

void EndStackInOrder() { StackKeeper::instance().End(); }

void FollowWindowManagerOrder() {
    if (StackKeeper::instance().Keeping())
        return;
    const std::vector<const QWindow*> stacked = platform::ScreenApi::get().StackingOrder();
    if (stacked.empty())
        return;
    const WindowList& list = WindowList::instance();
    std::vector<QObject*> frontToBack;
    for (auto native = stacked.rbegin(); native != stacked.rend(); ++native)
        for (int i = 0; i < list.WindowCount(); ++i)
            if (auto* w = qobject_cast<QWidget*>(list.Window(i)); w && w->isVisible() && w->windowHandle() == *native) {
                frontToBack.push_back(w);
                break;
            }
    WindowList::instance().Restack(frontToBack);
}

namespace {
int& keyboardStaysPut() {
    static int living = 0;
    return living;
}
}  // namespace

KeyboardStays::KeyboardStays() { ++keyboardStaysPut(); }
KeyboardStays::~KeyboardStays() { --keyboardStaysPut(); }
bool KeyboardStaysPut() { return keyboardStaysPut() > 0; }

QWidget* FrontWindow() {
    const WindowList& list = WindowList::instance();
    for (int i = 0; i < list.WindowCount(); ++i)
        if (auto* w = qobject_cast<QWidget*>(list.Window(i)); UserWindow(w))
            return w;
    return nullptr;
}

bool KeepingStackOrder() { return StackKeeper::instance().Keeping(); }

void StackOrderWindowActivated(const QWidget& window, bool first) { StackKeeper::instance().Activated(&window, first); }

void StackOrderUserPressed(const QWidget* window) { StackKeeper::instance().UserPressed(window); }

}  // namespace framework
