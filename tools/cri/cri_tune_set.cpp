#include "tools/cri/cri_tune_set.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "shell/tune_period_form.h"
#include "tools/cri/cri_window.h"

#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

CRI_TuneSet::CRI_TuneSet()
    : TunePeriodDialog(QStringLiteral("CRI_TuneSet"),
                       {.title = QStringLiteral("CRI Tune Mode Set"), .escapeCancels = true}) {}

QString CRI_TuneSet::PeriodText() {
    const double p = GV::PrefCRI_TunePeriod;
    return text::Format(p, u"#.0") + (p > 1.0 ? QStringLiteral(" seconds") : QStringLiteral(" second"));
}

void CRI_TuneSet::showPeriod() { Ctl<Label>(QStringLiteral("TunePeriodLabel")).SetText(PeriodText()); }

void CRI_TuneSet::TunePeriodLabel_Open() {
    Timer& timer = Instance<CRI>().CRI_TuneTimer();
    if (GV::PrefCRI_TunePeriod == 0.0) {
        GV::PrefCRI_TunePeriod = timer.Period() / 1000.0;
    } else {
        const double ms = std::round(1000.0 * GV::PrefCRI_TunePeriod);
        // A stored period under 1 ms (only from an edited preferences file)
        // would make the timer race: it becomes one second.
        if (!(ms >= 1.0)) {
            timer.SetPeriod(1000);
            GV::PrefCRI_TunePeriod = 1.0;
        } else {
            timer.SetPeriod(ms > 2e9 ? 2000000000 : static_cast<int>(ms));
        }
    }
    showPeriod();
}

void CRI_TuneSet::UpDownArrows1_Up() { stepPeriod(500); }

void CRI_TuneSet::UpDownArrows1_Down() { stepPeriod(-500); }

void CRI_TuneSet::stepPeriod(int deltaMs) {
    Timer& timer = Instance<CRI>().CRI_TuneTimer();
    int p = timer.Period() + deltaMs;
    // Beyond the limit it steps towards: a beep and the limit (a stored
    // period outside them is kept until a step crosses a limit).
    if ((deltaMs > 0 && p > 10000) || (deltaMs < 0 && p < 1000)) {
        Beep();
        p = deltaMs > 0 ? 10000 : 1000;
    }
    timer.SetPeriod(p);
    GV::PrefCRI_TunePeriod = p / 1000.0;
    showPeriod();
}

void CRI_TuneSet::Tune_Action() {
    CRI& cri = Instance<CRI>();
    // A run ended while the dialog was up (the instrument went) is not
    // started again.
    if (cri.CRI_TuneButton().Caption() != QLatin1String("Tune")) {
        cri.CRI_TuneTimer().SetRunMode(Timer::Mode::Multiple);
        cri.CRI_getData().SetVisible(false);
        cri.CRI_loadData().SetEnabled(false);
        cri.Calibrate().SetEnabled(false);
    }
    closing_ = true;
    Close();
}

void CRI_TuneSet::abandon() {
    closing_ = true;
    if (Timer* poll = shell::MainWindowHost::get().TimerTools())
        poll->SetRunMode(Timer::Mode::Multiple);
    Instance<CRI>().CRI_TuneButton().SetCaption(QStringLiteral("Tune"));
}

void CRI_TuneSet::Cancel_Action() {
    abandon();
    Close();
}

bool CRI_TuneSet::Event_CancelClose(bool) {
    if (!closing_)
        abandon();
    return false;
}

}  // namespace tools
