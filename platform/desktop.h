#pragma once
// The desktop services the program reads or drives directly: the screens and
// their geometry, sleeping the GUI thread, the clipboard's text, the
// application's mouse cursor and the modifier keys held now. Production binds
// Qt; tests bind the Fake* classes below through platform::ScopedSeam.

#include "platform/seam.h"

#include <QMargins>
#include <QRect>
#include <QString>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace platform {

// A screen as the program sees it: its whole area and the area left to
// windows (without task bars and docks), in desktop coordinates.
struct ScreenInfo {
    QRect geometry;
    QRect available;
    qreal devicePixelRatio = 1.0;
};

class ScreenApi {
public:
    virtual ~ScreenApi() = default;
    // Screen 0 is the main screen.
    virtual int ScreenCount() const = 0;
    virtual ScreenInfo Screen(int index) const = 0;  // index outside: screen 0
    // The frame the window manager puts around `window` (title bar and
    // borders): its own once it is on the screen, before that the frame seen
    // on the windows shown so far (those of its kind, resizable or of a
    // fixed size, first); none without a window manager. `window` may be
    // null (a window never shown, taken as of a fixed size).
    virtual QMargins WindowFrame(const QWindow* window) const {
        (void)window;
        return {};
    }
    // Whether the window manager has framed `window` since it was shown, so
    // that WindowFrame gives its own frame and not one seen on others.
    virtual bool Framed(const QWindow* window) const {
        (void)window;
        return true;
    }
    // Whether `window` is on the screen: mapped by the window manager since
    // it was shown (a window manager puts a window in front as it maps it).
    virtual bool Mapped(const QWindow* window) const { return window && window->isExposed(); }
    // Asks the window manager to stand `window` in front of the others.
    virtual void Raise(QWindow* window) {
        if (window)
            window->raise();
    }
    // The program's windows as the window manager stacks them, back-most
    // first, where it tells that (an X11 window manager that keeps the
    // desktop's client list in stacking order); empty where it does not. A
    // window manager restacks windows without telling the program: a click
    // on the title bar of the window that has the keyboard already raises
    // it, and activates nothing.
    virtual std::vector<const QWindow*> StackingOrder() const { return {}; }
    // Those of the program's windows on the screen that a window of another
    // program stands in front of, as the window manager stacks them (the
    // desktop's panels, in front of every window, aside); empty where none
    // does or the window manager does not tell.
    virtual std::vector<const QWindow*> CoveredByOthers() const { return {}; }
    static ScreenApi& get() { return Seam<ScreenApi>::get(); }
    static ScreenApi& defaultBinding();
};

class Sleeper {
public:
    virtual ~Sleeper() = default;
    // Blocks the calling thread for `ms` milliseconds.
    virtual void SleepMs(int ms) = 0;
    static Sleeper& get() { return Seam<Sleeper>::get(); }
    static Sleeper& defaultBinding();
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    static Clipboard& get() { return Seam<Clipboard>::get(); }
    static Clipboard& defaultBinding();
};

// The application-wide mouse cursor.
enum class CursorShape { Standard, Wait, Arrow, Cross, Hand, IBeam };

class CursorApi {
public:
    virtual ~CursorApi() = default;
    virtual void SetCursor(CursorShape shape) = 0;
    virtual CursorShape Current() const = 0;
    static CursorApi& get() { return Seam<CursorApi>::get(); }
    static CursorApi& defaultBinding();
};

// The modifier keys as the keyboard holds them at this moment, not as the
// queued input events last reported them: a timer tick reads whether Alt is
// down now, while no key event reaches the window.
struct ModifierKeys {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
};

class KeyboardApi {
public:
    virtual ~KeyboardApi() = default;
    virtual ModifierKeys Modifiers() const = 0;
    static KeyboardApi& get() { return Seam<KeyboardApi>::get(); }
    static KeyboardApi& defaultBinding();
};

// ---- test bindings ------------------------------------------------------

class FakeScreens : public ScreenApi {
public:
    int ScreenCount() const override { return static_cast<int>(screens.size()); }
    ScreenInfo Screen(int index) const override {
        if (screens.empty())
            return {};
        if (index < 0 || index >= ScreenCount())
            index = 0;
        return screens[static_cast<size_t>(index)];
    }
    QMargins WindowFrame(const QWindow* window) const override {
        // Not framed yet: no frame known for it.
        return !noFrames && (!lateFrames || (window && framed.count(window))) ? frame : QMargins();
    }
    bool Framed(const QWindow* window) const override {
        return !noFrames && (!lateFrames || (window && framed.count(window)));
    }
    // Shown, a window is mapped; framed late, once it is framed; with
    // `lateMaps` (its frame known), or one in `unmapped`, only on the test's
    // word. Under `noFrames` a window is mapped without a frame.
    bool Mapped(const QWindow* window) const override {
        return window && (noFrames || Framed(window)) && !unmapped.count(window) &&
               (!lateMaps || mapped.count(window));
    }
    std::vector<const QWindow*> StackingOrder() const override {
        std::vector<const QWindow*> order;
        if (tellsStacking)
            std::copy_if(stack.begin(), stack.end(), std::back_inserter(order), [](const QWindow* w) { return w; });
        return order;
    }
    std::vector<const QWindow*> CoveredByOthers() const override {
        std::vector<const QWindow*> covered;
        if (!tellsStacking)
            return covered;
        const auto other = std::find(stack.rbegin(), stack.rend(), nullptr);
        std::copy_if(other, stack.rend(), std::back_inserter(covered), [](const QWindow* w) { return w; });
        return covered;
    }
    void Raise(QWindow* window) override {
        if (!window)
            return;
        raised.push_back(window);
        stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
        stack.push_back(window);
    }
    // The window manager frames and maps `window` (the test's word), and
    // puts it in front as it maps it; under `noFrames` it only maps it.
    void MapAndFrame(const QWindow* window) {
        framed.insert(window);
        mapped.insert(window);
        unmapped.erase(window);
        Raise(const_cast<QWindow*>(window));
    }
    std::vector<ScreenInfo> screens{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0}};
    QMargins frame;  // none: no window manager
    // A screen whose windows never get a frame: no window manager runs, or
    // one that does not reparent (`frame` is not drawn, nothing is framed).
    bool noFrames = false;
    // A window manager that frames each window late, once the test says so
    // (puts its native window in `framed`).
    bool lateFrames = false;
    std::set<const QWindow*> framed;
    std::set<const QWindow*> unmapped;
    bool lateMaps = false;
    std::set<const QWindow*> mapped;
    // The windows as the window manager stacks them, back-most first: each
    // raised window, and each window mapped late, goes in front. A null
    // stands for another program's window.
    std::vector<const QWindow*> stack;
    // Every window the program asked to raise, in turn.
    std::vector<const QWindow*> raised;
    // A window manager that tells `stack` as its stacking order.
    bool tellsStacking = false;
};

// Records the requested sleeps instead of sleeping.
class FakeSleeper : public Sleeper {
public:
    void SleepMs(int ms) override { sleeps.push_back(ms); }
    std::vector<int> sleeps;
};

class FakeClipboard : public Clipboard {
public:
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t; }
    QString text;
};

class FakeCursor : public CursorApi {
public:
    void SetCursor(CursorShape s) override { shape = s; }
    CursorShape Current() const override { return shape; }
    CursorShape shape = CursorShape::Standard;
};

// The modifier keys a test holds down.
class FakeKeyboard : public KeyboardApi {
public:
    ModifierKeys Modifiers() const override { return keys; }
    ModifierKeys keys;
};

}  // namespace platform
