/*
 * Reads a screen's ICC profile from a property of the X11 root window. Both profile lookups end in
 * rootWindowProfile: one first turns a window handle into an index in Qt's screen list, the other
 * passes its index on unchanged. Nothing is cached, so each lookup asks the X server again, and a
 * step that fails returns the source as it was default-constructed.
 */
#include "app/x11_monitor_profiles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#ifdef TESSARA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace app {
namespace {

using colour::MonitorProfileSource;

// Profiles larger than this are not taken from the root window.
constexpr quint32 kMaxProfileBytes = 16u << 20;

MonitorProfileSource rootWindowProfile(int screen) {
    MonitorProfileSource s;
    const QString atomName =
        screen == 0 ? QStringLiteral("_ICC_PROFILE") : QStringLiteral("_ICC_PROFILE_%1").arg(screen);
#ifdef TESSARA_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return s;
    const QByteArray name = atomName.toLatin1();
    // The 1 means only if it exists: a name the server has never seen yields XCB_ATOM_NONE, not a
    // new atom.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, quint16(name.size()), name.constData()), nullptr);
    if (!atom)
        return s;
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    if (property == XCB_ATOM_NONE)
        return s;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!root)
        return s;
    // The length is counted in 32-bit units, so 16 MiB is asked for as 4194304.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root->root, property, XCB_ATOM_CARDINAL, 0, kMaxProfileBytes / 4), nullptr);
    if (!reply)
        return s;
    const int length = xcb_get_property_value_length(reply);
    // bytes_after is non-zero when the property exceeds the limit, so an oversized profile is
    // dropped whole, not cut short.
    if (reply->format == 8 && length > 0 && reply->bytes_after == 0) {
        s.kind = MonitorProfileSource::Kind::Bytes;
        s.path = atomName;
        // Copies the bytes, which belong to the reply freed below.
        s.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
    }
    std::free(reply);
#else
    Q_UNUSED(atomName);
#endif
    return s;
}

}  // namespace

MonitorProfileSource X11MonitorProfiles::windowProfile(std::intptr_t windowHandle) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    int index = 0;
    // Only windows with a native window can carry the handle (asking the
    // others for theirs would make one for each).
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (w->handle() && std::intptr_t(w->winId()) == windowHandle) {
            // indexOf gives -1 for a screen not in the list, which becomes the first screen.
            index = std::max<qsizetype>(0, screens.indexOf(w->screen()));
            break;
        }
    }
    return rootWindowProfile(index);
}

int X11MonitorProfiles::screenCount() { return int(QGuiApplication::screens().size()); }

MonitorProfileSource X11MonitorProfiles::screenProfile(int index) { return rootWindowProfile(index); }

}  // namespace app
