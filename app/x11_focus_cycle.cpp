/*
 * Rewrites the WM_PROTOCOLS property of windows that accept no focus, just as they are shown.
 * Constructing X11FocusCycle looks up two atoms and installs an application-wide event filter that
 * holds them with the X connection. On a Show event the filter picks its windows with
 * StaysOutOfFocusCycle, reads their protocols, and writes the list back if
 * ProtocolsWithoutTakeFocus shortened it. The application object must exist before construction,
 * else no filter is installed.
 */
#include "app/x11_focus_cycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#ifdef TESSARA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>
#endif

namespace app {

bool StaysOutOfFocusCycle(const QWidget& shown) {
    return shown.isWindow() && shown.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

std::optional<std::vector<quint32>> ProtocolsWithoutTakeFocus(const std::vector<quint32>& protocols,
                                                              quint32 takeFocus) {
    std::vector<quint32> kept;
    for (quint32 atom : protocols)
        if (atom != takeFocus)
            kept.push_back(atom);
    // Equal sizes mean nothing was dropped: with takeFocus 9, {5, 9, 7} gives {5, 7}, but {5, 7}
    // gives nullopt and spares the caller a write.
    if (kept.size() == protocols.size())
        return std::nullopt;
    return kept;
}

// Defined without XCB too, as an empty type, because the unique_ptr needs a complete type to
// destroy.
struct X11FocusCycle::Filter : QObject {
#ifdef TESSARA_HAVE_XCB
    bool eventFilter(QObject* o, QEvent* e) override {
        // A widget's show event comes after its native window is made and
        // before the window is mapped: the window manager reads the
        // protocols as it takes the window on.
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(o); w && StaysOutOfFocusCycle(*w))
                dropTakeFocus(xcb_window_t(w->winId()));
        // False lets the event go on to the widget, which still has to be shown.
        return false;
    }

    void dropTakeFocus(xcb_window_t window) const {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, protocols, XCB_ATOM_ATOM, 0, 32), nullptr);
        if (!reply)
            return;
        std::vector<quint32> listed;
        // A window without the property replies with format 0; the list then stays empty and
        // nothing is written.
        if (reply->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
            listed.assign(atoms, atoms + n);
        }
        // The atoms lie inside the reply, so it is freed only after they are copied.
        std::free(reply);
        const std::optional<std::vector<quint32>> kept = ProtocolsWithoutTakeFocus(listed, takeFocus);
        if (!kept)
            return;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, quint32(kept->size()),
                            kept->data());
        // xcb queues requests; the flush sends the change at once.
        xcb_flush(c);
    }

    xcb_connection_t* c = nullptr;
    xcb_atom_t protocols = XCB_ATOM_NONE, takeFocus = XCB_ATOM_NONE;
#endif
};

#ifdef TESSARA_HAVE_XCB
namespace {

// `length` excludes the terminating null. A failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name, quint16 length) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, length, name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

}  // namespace
#endif

X11FocusCycle::X11FocusCycle() {
#ifdef TESSARA_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS", 12);
    const xcb_atom_t takeFocus = atom(c, "WM_TAKE_FOCUS", 13);
    if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE)
        return;
    filter_ = std::make_unique<Filter>();
    filter_->c = c;
    filter_->protocols = protocols;
    filter_->takeFocus = takeFocus;
    qGuiApp->installEventFilter(filter_.get());
#endif
}

X11FocusCycle::~X11FocusCycle() {
    // The application may already be gone here, and filter_ is empty where the constructor
    // returned early.
    if (filter_ && qGuiApp)
        qGuiApp->removeEventFilter(filter_.get());
}

}  // namespace app
