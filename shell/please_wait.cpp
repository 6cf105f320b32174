#include "shell/please_wait.h"

#include <QApplication>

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
    // Let the window system map the window first, then paint it now.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

}  // namespace shell
