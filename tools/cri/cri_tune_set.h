#pragma once
// The tune-period dialog of the colour-rendering window: the period between
// two measurements of a tune run (1 to 10 seconds in steps of 0.5), then
// "Tune" starts the run and "Cancel" abandons it. A fresh dialog at each
// opening; it reaches the window through the window's accessor.

#include "shell/tune_period_form.h"

namespace tools {

class CRI_TuneSet final : public shell::TunePeriodDialog {
public:
    CRI_TuneSet();

    void UpDownArrows1_Up() override;
    void UpDownArrows1_Down() override;
    void Tune_Action() override;
    void Cancel_Action() override;
    void TunePeriodLabel_Open() override;

    // "1.5 seconds": the stored period with the mask "#.0".
    static QString PeriodText();

protected:
    // The window manager's close button abandons the run as "Cancel" does.
    bool Event_CancelClose(bool appQuitting) override;

private:
    void showPeriod();
    // The arrows: the period changed by `deltaMs`, within 1 to 10 seconds.
    void stepPeriod(int deltaMs);
    // What Cancel does before the dialog closes.
    void abandon();
    bool closing_ = false;
};

}  // namespace tools
