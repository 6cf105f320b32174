#include "app/x11_pointer_presses.h"

#include "framework/keyboard_home.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#ifdef TESSARA_HAVE_XCB_XINPUT
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#endif

namespace app {

struct X11PointerPresses::Filter : QAbstractNativeEventFilter {
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        (void)result;
#ifdef TESSARA_HAVE_XCB_XINPUT
        if (opcode < 0 || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            return false;
        const auto* ge = static_cast<const xcb_ge_generic_event_t*>(message);
        if (ge->extension != opcode)
            return false;
        // Only the fields of the event's first 32 bytes are read: the
        // toolkit may have moved the bytes after them, where the X library's
        // layout differs from XCB's.
        switch (ge->event_type) {
        case XCB_INPUT_RAW_BUTTON_PRESS: {
            const auto* raw = static_cast<const xcb_input_raw_button_press_event_t*>(message);
            // Buttons 4 to 7 are the wheel's steps: a scroll is no click.
            if (raw->detail < 4 || raw->detail > 7)
                framework::KeyboardHome::PointerPressed();
            break;
        }
        case XCB_INPUT_RAW_KEY_PRESS: {
            const auto* raw = static_cast<const xcb_input_raw_key_press_event_t*>(message);
            // A key held down repeats: only its first press is the user's
            // act (the Return that closed a dialog, still held, is not).
            if (!(raw->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT))
                framework::KeyboardHome::KeyPressed();
            break;
        }
        default:
            return false;
        }
        // Raw events are this filter's own: the toolkit never asked for them.
        return true;
#else
        (void)eventType;
        (void)message;
        return false;
#endif
    }

    int opcode = -1;
};

X11PointerPresses::X11PointerPresses() {
#ifdef TESSARA_HAVE_XCB_XINPUT
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // The toolkit has already told the server the XInput 2 version it
    // speaks (2.2 or later, which raw events need): asking again could
    // change it, so the extension is only looked up here.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return;
    // Selected for the master devices: the toolkit's own selection on the
    // root window is made for all devices, and a selection replaces only
    // the one made before for the same device.
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{};
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    mask.bits = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS;
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, screen->root, 1, &mask.head));
    if (error) {
        std::free(error);
        return;
    }
    install(extension->major_opcode);
#endif
}

X11PointerPresses::X11PointerPresses(int inputOpcode) {
#ifdef TESSARA_HAVE_XCB_XINPUT
    if (qGuiApp)
        install(inputOpcode);
#else
    (void)inputOpcode;
#endif
}

void X11PointerPresses::install(int inputOpcode) {
    filter_ = std::make_unique<Filter>();
    filter_->opcode = inputOpcode;
    qGuiApp->installNativeEventFilter(filter_.get());
}

X11PointerPresses::~X11PointerPresses() {
    if (filter_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(filter_.get());
}

bool X11PointerPresses::Watching() const { return filter_ != nullptr; }

}  // namespace app
