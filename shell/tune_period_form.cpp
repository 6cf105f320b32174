#include "shell/tune_period_form.h"

#include <utility>

namespace shell {

using namespace framework;

TunePeriodDialog::TunePeriodDialog(const QString& name, Look look) : Dialog(name), look_(std::move(look)) {}

void TunePeriodDialog::Layout() {
    SetTitle(look_.title);
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(450, 135);
    SetTitleBarButtons(false, false, false);
}

void TunePeriodDialog::CreateControls() {
    auto* text = AddControl<Label>(QStringLiteral("StaticText1"), nullptr, 10, 14, 430, 42);
    text->SetMultiline(true);
    text->SetAlignment(TextAlign::Center);
    text->SetTextFont(QStringLiteral("SmallSystem"));
    text->SetText(QStringLiteral("Set the time interval between each measurement.\r\n"
                                 "To stop the measurements, push the 'Stop tuning' button."));
    auto* arrows = AddControl<UpDownArrows>(QStringLiteral("UpDownArrows1"), nullptr, 202, 61, 13, 23);
    arrows->setFocusPolicy(Qt::NoFocus);
    arrows->Up = [this] { UpDownArrows1_Up(); };
    arrows->Down = [this] { UpDownArrows1_Down(); };
    auto* label = AddControl<Label>(QStringLiteral("TunePeriodLabel"), nullptr, 220, 62, 100, 20);
    label->SetTextFont(QStringLiteral("SmallSystem"));
    if (look_.periodAlign != TextAlign::Default)
        label->SetAlignment(look_.periodAlign);
    label->Open = [this] { TunePeriodLabel_Open(); };
    auto* tune = AddControl<PushButton>(QStringLiteral("Tune"), nullptr, 80, 100, 80, 20);
    tune->SetCaption(QStringLiteral("Tune"));
    tune->SetDefault(true);
    tune->Action = [this] { Tune_Action(); };
    auto* cancel = AddControl<PushButton>(QStringLiteral("Cancel"), nullptr, 290, 100, 80, 20);
    cancel->SetCaption(QStringLiteral("Cancel"));
    if (look_.escapeCancels)
        cancel->SetCancel(true);
    cancel->Action = [this] { Cancel_Action(); };
}

}  // namespace shell
