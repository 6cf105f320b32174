#pragma once
// The tune-period dialog of the ISO 3664+ window: the period of its tune
// timer (1 to 10 seconds in steps of 0.5), then "Tune" starts tune mode and
// "Cancel" (also Escape, the dialog's cancel key) gives the main window's key
// poll back. A fresh dialog at each
// opening; it reaches the window through the window's accessor.

#include "shell/tune_period_form.h"

namespace tools {

class ISO_TuneSet final : public shell::TunePeriodDialog {
public:
    ISO_TuneSet();

    void UpDownArrows1_Up() override;
    void UpDownArrows1_Down() override;
    void Tune_Action() override;
    void Cancel_Action() override;
    void TunePeriodLabel_Open() override;

    // "1.5 seconds": a period in ms as seconds with the mask "#.0".
    static QString PeriodText(int periodMs);

protected:
    // The window manager's close button cancels as "Cancel" does.
    bool Event_CancelClose(bool appQuitting) override;

private:
    void stepPeriod(int deltaMs);
    bool closing_ = false;
};

}  // namespace tools
