#include "framework/left_value.h"

#include "framework/control_host.h"
#include "framework/controls.h"
#include "framework/exception_guard.h"
#include "framework/user_prompt.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace framework {

bool LeavingWithinWindow(const TextField& box) {
    // Qt names the new focus before the old one hears that it lost it.
    const QWidget* next = QApplication::focusWidget();
    return next && next != &box && next->window() == box.window();
}

void RefuseLeftValue(TextField& box, const QString& message, const std::function<void()>& restore) {
    ControlHost* window = box.Window();
    if (window)
        window->BeginRefusal();
    try {
        restore();
    } catch (...) {
        if (window)
            window->EndRefusal();
        throw;
    }
    QPointer<TextField> alive(&box);
    QPointer<QWidget> windowWidget(box.window());
    // The message waits until the focus change that left the box is over: a
    // box shown inside it would move the focus again before it has settled.
    QTimer::singleShot(0, &box, [alive, windowWidget, window, message] {
        if (windowWidget && window)
            window->EndRefusal();
        if (!alive || !windowWidget || !windowWidget->isVisible())
            return;
        Guarded([&] { MsgBox(message); });
        if (alive)
            FocusRefusedBox(*alive);
    });
}

void FocusRefusedBox(TextField& box) {
    box.SetFocus();
    box.selectAll();
}

}  // namespace framework
