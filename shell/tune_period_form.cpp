/*
 * Turns the Look given at construction into a fixed-size dialog and passes its control events on
 * to the derived class. Layout takes the title from look_, CreateControls the label's alignment
 * and the Escape choice. No period is kept or checked here: the arrows, the label and both buttons
 * only call the pure virtual handlers.
 */
#include "shell/tune_period_form.h"

#include "framework/form.h"

#include <utility>

namespace shell {

using namespace framework;

TunePeriodDialog::TunePeriodDialog(const QString& name, Look look) : Dialog(name), look_(std::move(look)) {}

void TunePeriodDialog::Layout() {
    SetTitle(look_.title);
    SetWindowKind(WindowKind::MovableModal);
    // The rows in CreateControls are placed for this width: the explanation runs from 10 to 440
    // and the buttons from 80 to 370, leaving equal margins of 10 and 80.
    SetFixedContentSize(450, 135);
    SetTitleBarButtons(false, false, false);
}

void TunePeriodDialog::CreateControls() {
    using namespace form;
    using enum form::Kind;
    // Default gives 0, so the label's flags are then Small alone.
    const uint32_t periodAlign = look_.periodAlign == TextAlign::Left     ? uint32_t(AlignLeft)
                                 : look_.periodAlign == TextAlign::Center ? uint32_t(AlignCenter)
                                 : look_.periodAlign == TextAlign::Right  ? uint32_t(AlignRight)
                                                                          : 0u;
    const std::vector<ControlSpec> rows{
        R(Label, "StaticText1", kNone, "", 10, 14, 430, 42, -1,
          "Set the time interval between each measurement.\r\n"
          "To stop the measurements, push the 'Stop tuning' button.",
          Multiline | AlignCenter | Small),
        R(UpDownArrows, "UpDownArrows1", kNone, "", 202, 61, 13, 23, -1, "", NoFont),
        R(Label, "TunePeriodLabel", kNone, "", 220, 62, 100, 20, -1, "", Small | periodAlign),
        R(PushButton, "Tune", kNone, "", 80, 100, 80, 20, -1, "Tune", Default | NoFont),
        R(PushButton, "Cancel", kNone, "", 290, 100, 80, 20, -1, "Cancel",
          (look_.escapeCancels ? uint32_t(form::Cancel) : 0u) | NoFont),
    };
    // The names must match those in the rows. The inner lambdas hold only this, and the virtual
    // call finds the derived override when the event comes.
    const Handlers handlers{
        On<framework::UpDownArrows>("UpDownArrows1",
                                    [this](framework::UpDownArrows& a) {
                                        a.Up = [this] { UpDownArrows1_Up(); };
                                        a.Down = [this] { UpDownArrows1_Down(); };
                                    }),
        On<framework::Label>("TunePeriodLabel", [this](framework::Label& l) { l.Open = [this] { TunePeriodLabel_Open(); }; }),
        On<framework::PushButton>("Tune", [this](framework::PushButton& b) { b.Action = [this] { Tune_Action(); }; }),
        On<framework::PushButton>("Cancel", [this](framework::PushButton& b) { b.Action = [this] { Cancel_Action(); }; }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

}  // namespace shell
