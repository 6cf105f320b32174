/*
 * Stores a window's host pointer as a property of its top-level widget, where the widgets inside
 * look it up.
 */
#include "framework/control_host.h"

#include "framework/window_marks.h"

#include <QVariant>
#include <QWidget>

namespace framework {

ControlHost* ControlHost::Of(const QWidget* widget) {
    if (!widget)
        return nullptr;
    const QVariant v = MarkValue(widget->window(), kWindowMark);
    return v.isValid() ? v.value<ControlHost*>() : nullptr;
}

void ControlHost::Name(QWidget* top, ControlHost* host) {
    // An invalid QVariant removes the dynamic property, so no null host is stored.
    top->setProperty(kWindowMark, host ? QVariant::fromValue(host) : QVariant());
}

}  // namespace framework
