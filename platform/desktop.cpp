/*
 * Binds the desktop interfaces to Qt, with direct X server requests for the stacking of windows
 * where TESSARA_HAVE_XCB is defined. Each binding is a single function-local static, so what it
 * remembers, such as the frames seen so far or the cursor shape last set, lasts between calls. The
 * stacking is not remembered: each call reads the client list from the root window, matches its
 * ids to the program's windows, asks the remaining windows for their type and passes the result to
 * the functions of client_stacking.
 */
#include "platform/desktop.h"

#include "platform/client_stacking.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#ifdef TESSARA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace platform {

namespace {

class QtScreens : public ScreenApi {
public:
    int ScreenCount() const override { return static_cast<int>(screens().size()); }
    ScreenInfo Screen(int index) const override {
        const QList<QScreen*> all = screens();
        if (all.isEmpty())
            return {};
        // An index outside the list falls back to the front entry, which is the primary screen
        // when Qt names one.
        QScreen* s = index >= 0 && index < all.size() ? all[index] : all.front();
        return {s->geometry(), s->availableGeometry(), s->devicePixelRatio()};
    }
    QMargins WindowFrame(const QWindow* window) const override {
        // A window without a frame (a splash, a full-screen patch) gets none.
        if (window && (window->flags() & Qt::FramelessWindowHint))
            return {};
        // A framed window answers for itself, and its frame is kept for windows asked about before
        // they have one.
        if (window && framed(*window))
            return learn(*window);
        // Refreshes both remembered frames from the windows now on the screen; of several of one
        // kind, the last in Qt's list wins. Popups and tool tips are passed over so that their
        // margins do not stand in for an ordinary window's.
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (framed(*w) && w->type() != Qt::Popup && w->type() != Qt::ToolTip)
                learn(*w);
        // Window managers draw a resizable window's frame with grips of its
        // own: a window not framed yet takes the frame seen on its kind,
        // else the other kind's. A window that is gone (null) is a box.
        const bool resizable = window && isResizable(*window);
        // All-zero margins mean that no frame of that kind has been seen yet, since only windows
        // with a frame are learned from.
        const QMargins& same = learned_[resizable ? 1 : 0];
        return same.isNull() ? learned_[resizable ? 0 : 1] : same;
    }

    bool Framed(const QWindow* window) const override { return window && framed(*window); }

    std::vector<const QWindow*> StackingOrder() const override {
        std::vector<const QWindow*> order;
        for (const QWindow* w : stacked())
            if (w)
                order.push_back(w);
        return order;
    }

    // Takes the list with its nulls, which StackingOrder drops: they mark where the other
    // programs' windows stand.
    std::vector<const QWindow*> CoveredByOthers() const override { return CoveredByOthersIn(stacked()); }

private:
    // The desktop's client list in stacking order, bottom to top, as an
    // EWMH window manager keeps it on the root window: each entry of the
    // program's is the native window of a shown QWindow, each of another
    // program's a null. The desktop's panels (docks), which stand in front
    // of every window, and the desktop itself are left out.
    static std::vector<const QWindow*> stacked() {
        std::vector<const QWindow*> order;
#ifdef TESSARA_HAVE_XCB
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        // Without an X11 connection, as on another Qt platform, the order stays empty, which
        // callers read as "not told".
        if (!c)
            return order;
        const xcb_atom_t property = atom(c, "_NET_CLIENT_LIST_STACKING");
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (property == XCB_ATOM_NONE || !root)
            return order;
        // The length counts 32-bit units, so this reads up to kMaxStackedClients window ids. A
        // failed request gives a null reply.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root->root, property, XCB_ATOM_WINDOW, 0, kMaxStackedClients), nullptr);
        if (!reply)
            return order;
        std::vector<StackedClient> clients;
        std::vector<xcb_window_t> others;
        std::vector<size_t> otherAt;
        if (reply->format == 32 && reply->type == XCB_ATOM_WINDOW) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            // The value's length is in bytes, and each id takes four.
            const int count = xcb_get_property_value_length(reply) / 4;
            const QWindowList windows = QGuiApplication::topLevelWindows();
            for (int i = 0; i < count; ++i) {
                StackedClient client;
                // The handle is tested first because winId() would create a native window for a
                // QWindow that has none. A hidden match does not end the search, so a shown window
                // with the same id further on replaces it.
                for (const QWindow* w : windows)
                    if (w->handle() && w->winId() == ids[i]) {
                        client.own = w;
                        client.shown = w->isVisible();
                        if (client.shown)
                            break;
                    }
                if (!client.own) {
                    // Remembers the entry's place in `clients`, so that the type reply for
                    // others[k] can be written back to clients[otherAt[k]].
                    otherAt.push_back(clients.size());
                    others.push_back(ids[i]);
                }
                clients.push_back(client);
            }
        }
        // `ids` points into the reply and must not be used from here on; `others` holds copies.
        std::free(reply);
        if (!others.empty()) {
            // The others' kinds, asked for all at once.
            const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
            const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
            const xcb_atom_t desktop = atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
            // Every request goes out before the first reply is awaited, so the wait is about one
            // round trip and not one for each window.
            std::vector<xcb_get_property_cookie_t> cookies;
            for (xcb_window_t id : others)
                cookies.push_back(xcb_get_property(c, 0, id, type, XCB_ATOM_ATOM, 0, 16));
            // A window closed in the meantime gives no reply and counts as an ordinary window of
            // another program.
            for (size_t k = 0; k < cookies.size(); ++k) {
                bool isPanel = false;
                if (xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookies[k], nullptr)) {
                    if (r->format == 32 && r->type == XCB_ATOM_ATOM) {
                        const auto* kinds = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
                        const int n = xcb_get_property_value_length(r) / 4;
                        // A window may list several types, and one match is enough. `dock` and
                        // `desktop` are XCB_ATOM_NONE when the server does not know the name, so a
                        // NONE entry must not count as a match.
                        for (int j = 0; j < n; ++j)
                            isPanel = isPanel || (kinds[j] != XCB_ATOM_NONE && (kinds[j] == dock || kinds[j] == desktop));
                    }
                    std::free(r);
                }
                clients[otherAt[k]].panel = isPanel;
            }
        }
        return StackingOfClients(clients);
#else
        return order;
#endif
    }

#ifdef TESSARA_HAVE_XCB
    static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
        // The 1 asks only for an atom that already exists: a name no client has used gives
        // XCB_ATOM_NONE and is not created.
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, quint16(std::strlen(name)), name), nullptr);
        if (!reply)
            return XCB_ATOM_NONE;
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }
#endif

    // The most clients read from the window manager's list.
    static constexpr quint32 kMaxStackedClients = 4096;

    // Visible is not enough: the margins stay zero until a window manager has put its frame around
    // the window.
    static bool framed(const QWindow& w) { return w.isVisible() && !w.frameMargins().isNull(); }
    static bool isResizable(const QWindow& w) { return w.minimumSize() != w.maximumSize(); }
    QMargins learn(const QWindow& w) const {
        const QMargins m = w.frameMargins();
        // Written from const queries, hence the mutable array.
        learned_[isResizable(w) ? 1 : 0] = m;
        return m;
    }
    // The frame last seen on a fixed-size (0) and on a resizable (1) window.
    mutable QMargins learned_[2];

    // The primary screen first, then the others in Qt's order.
    static QList<QScreen*> screens() {
        QList<QScreen*> all = QGuiApplication::screens();
        QScreen* primary = QGuiApplication::primaryScreen();
        // Works on a copy of Qt's list; without a primary screen, Qt's order stands.
        if (primary && all.removeOne(primary))
            all.prepend(primary);
        return all;
    }
};

class ThreadSleeper : public Sleeper {
public:
    void SleepMs(int ms) override {
        // A negative time would become a huge unsigned one in the cast, so it returns at once, as
        // zero does.
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }
};

class QtClipboard : public Clipboard {
public:
    QString Text() const override { return QGuiApplication::clipboard()->text(); }
    void SetText(const QString& t) override { QGuiApplication::clipboard()->setText(t); }
};

class QtCursor : public CursorApi {
public:
    void SetCursor(CursorShape s) override {
        // Qt stacks override cursors. Emptying the stack first keeps at most one on it, so
        // repeated calls need no matching restores.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        shape_ = s;
        // Standard leaves no override, so each window shows its own cursor again; Arrow forces an
        // arrow over all of them.
        if (s == CursorShape::Standard)
            return;
        QGuiApplication::setOverrideCursor(QCursor(qtShape(s)));
    }
    CursorShape Current() const override { return shape_; }

private:
    static Qt::CursorShape qtShape(CursorShape s) {
        switch (s) {
        case CursorShape::Wait: return Qt::WaitCursor;
        case CursorShape::Cross: return Qt::CrossCursor;
        case CursorShape::Hand: return Qt::PointingHandCursor;
        case CursorShape::IBeam: return Qt::IBeamCursor;
        case CursorShape::Arrow:
        // SetCursor returns before asking for Standard, which is listed to keep the switch
        // complete.
        case CursorShape::Standard: break;
        }
        return Qt::ArrowCursor;
    }
    CursorShape shape_ = CursorShape::Standard;
};

class QtKeyboard : public KeyboardApi {
public:
    ModifierKeys Modifiers() const override {
        const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        // Filled by position: the order must match the fields of ModifierKeys.
        return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier),
                m.testFlag(Qt::MetaModifier)};
    }
};

}  // namespace

ScreenApi& ScreenApi::defaultBinding() {
    // Built on the first call and kept to the end of the program, along with the frames it has
    // learned.
    static QtScreens s;
    return s;
}
Sleeper& Sleeper::defaultBinding() {
    static ThreadSleeper s;
    return s;
}
Clipboard& Clipboard::defaultBinding() {
    static QtClipboard c;
    return c;
}
CursorApi& CursorApi::defaultBinding() {
    static QtCursor c;
    return c;
}
KeyboardApi& KeyboardApi::defaultBinding() {
    static QtKeyboard k;
    return k;
}

}  // namespace platform
