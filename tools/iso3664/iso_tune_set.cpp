#include "tools/iso3664/iso_tune_set.h"

#include "colour/text_format.h"
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "tools/iso3664/iso_window.h"

namespace tools {

using namespace framework;

ISO_TuneSet::ISO_TuneSet() : Dialog(QStringLiteral("ISO_TuneSet")) {}

void ISO_TuneSet::Layout() {
    SetTitle(QStringLiteral("ISO 3664 Tune Mode Set"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(450, 135);
    SetTitleBarButtons(false, false, false);
}

void ISO_TuneSet::CreateControls() {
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
    label->SetAlignment(TextAlign::Left);
    label->Open = [this] { TunePeriodLabel_Open(); };
    auto* tune = AddControl<PushButton>(QStringLiteral("Tune"), nullptr, 80, 100, 80, 20);
    tune->SetCaption(QStringLiteral("Tune"));
    tune->SetDefault(true);
    tune->Action = [this] { Tune_Action(); };
    auto* cancel = AddControl<PushButton>(QStringLiteral("Cancel"), nullptr, 290, 100, 80, 20);
    cancel->SetCaption(QStringLiteral("Cancel"));
    cancel->Action = [this] { Cancel_Action(); };
}

QString ISO_TuneSet::PeriodText(int periodMs) {
    const double s = periodMs / 1000.0;
    return text::Format(s, u"#.0") + (s > 1.0 ? QStringLiteral(" seconds") : QStringLiteral(" second"));
}

void ISO_TuneSet::TunePeriodLabel_Open() {
    Ctl<Label>(QStringLiteral("TunePeriodLabel")).SetText(PeriodText(Instance<ISO3664>().ISO_TuneTimer().Period()));
}

void ISO_TuneSet::UpDownArrows1_Up() { stepPeriod(500); }

void ISO_TuneSet::UpDownArrows1_Down() { stepPeriod(-500); }

void ISO_TuneSet::stepPeriod(int deltaMs) {
    Timer& timer = Instance<ISO3664>().ISO_TuneTimer();
    int period = timer.Period() + deltaMs;
    if (period > 10000 || period < 1000) {
        Beep();
        period = period > 10000 ? 10000 : 1000;
    }
    timer.SetPeriod(period);
    TunePeriodLabel_Open();
}

void ISO_TuneSet::Tune_Action() {
    ISO3664& w = Instance<ISO3664>();
    w.ISO_TuneTimer().SetRunMode(Timer::Mode::Multiple);
    w.ISO_testSel().SetEnabled(false);
    w.ISO_getData().SetVisible(false);
    w.ISO_loadData().SetVisible(false);
    PushButton& tune = w.ISO_TuneButton();
    tune.SetCaption(QStringLiteral("Stop tuning"));
    tune.SetWidth(93);
    tune.SetLeft(252);
    w.Calibrate().SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        w.ISO_TakeALL(i).SetEnabled(false);
    closing_ = true;
    Close();
}

namespace {

// Cancel: the key poll that the Tune button stopped runs again.
void restartPoll() {
    if (Timer* poll = shell::MainWindowHost::get().TimerTools())
        poll->SetRunMode(Timer::Mode::Multiple);
}

}  // namespace

void ISO_TuneSet::Cancel_Action() {
    restartPoll();
    closing_ = true;
    Close();
}

bool ISO_TuneSet::Event_CancelClose(bool) {
    if (!closing_)
        restartPoll();
    closing_ = true;
    return false;
}

}  // namespace tools
