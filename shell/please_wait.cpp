#include "shell/please_wait.h"

#include "framework/form.h"

#include <QCoreApplication>

namespace shell {

PleaseWait::PleaseWait() : Window(QStringLiteral("PleaseWait")) {}

void PleaseWait::Layout() {
    SetTitle(QStringLiteral("Please wait..."));
    SetWindowKind(framework::WindowKind::MovableModal);
    SetFixedContentSize(300, 50);
    SetTitleBarButtons(false, false, false);
    SetVisibleWhenCreated(true);
}

void PleaseWait::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // Both labels paint their own background.
    const auto opaque = [](framework::ControlBase& c) { static_cast<framework::Label&>(c).SetTransparent(false); };
    const std::vector<ControlSpec> rows{
        Designed(R(Label, "PWtext", 0, "", 7, 14, 65, 20, -1, "Loading:", AlignRight), opaque),
        Designed(R(Label, "PWtext", 1, "", 77, 14, 220, 20, -1, "database name"), opaque),
    };
    // The window has no handlers of its own: it only shows what loads.
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = {}});
}

void PleaseWait::Refresh() {
    // Paints now without running the event loop: a loader calls this in the
    // middle of an event handler, where no other event may run. Only this
    // window's own pending events (its show and layout) are delivered.
    QCoreApplication::sendPostedEvents(this);
    for (QWidget* child : findChildren<QWidget*>())
        QCoreApplication::sendPostedEvents(child);
    repaint();
}

}  // namespace shell
