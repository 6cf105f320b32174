#include "shell/please_wait.h"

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
    auto* label = AddControl<framework::Label>(QStringLiteral("PWtext"), 0, nullptr, 7, 14, 65, 20);
    label->SetText(QStringLiteral("Loading:"));
    label->SetAlignment(framework::TextAlign::Right);
    label->SetTransparent(false);
    auto* item = AddControl<framework::Label>(QStringLiteral("PWtext"), 1, nullptr, 77, 14, 220, 20);
    item->SetText(QStringLiteral("database name"));
    item->SetTransparent(false);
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
