/*
 * Adjusts the tune timer's period and either starts tune mode or hands the key poll back. The
 * period lives in the ISO3664 window's timer, not here, so a step takes effect at once and remains
 * after Cancel. Each way out sets closing_, which keeps the poll from being restarted twice or
 * after Tune.
 */
#include "tools/iso3664/iso_tune_set.h"

#include "colour/text_format.h"
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "shell/tune_period_form.h"
#include "tools/iso3664/iso_window.h"

namespace tools {

using namespace framework;

ISO_TuneSet::ISO_TuneSet()
    : TunePeriodDialog(QStringLiteral("ISO_TuneSet"),
                       {.title = QStringLiteral("ISO 3664 Tune Mode Set"), .escapeCancels = true, .periodAlign = TextAlign::Left}) {}

QString ISO_TuneSet::PeriodText(int periodMs) {
    const double s = periodMs / 1000.0;
    // Exactly one second stays singular: 1000 gives "1.0 second", 1500 gives "1.5 seconds".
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
    // Steps past either end beep and stop at the limit: 10000 + 500 becomes 10000, and 1000 - 500
    // becomes 1000.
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
    // Set before Close() so that Event_CancelClose does not restart the poll while tuning.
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
    // False lets the close go ahead.
    return false;
}

}  // namespace tools
