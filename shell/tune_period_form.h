#pragma once
// The tune-period dialog that the CRI and ISO 3664+ windows show before a
// tune run: the explanation, the period read-out with its arrows, and the
// "Tune" (default) and "Cancel" buttons. This base lays the dialog out and
// makes its controls; each window's dialog gives the handlers and its own
// rule for the period.

#include "framework/controls.h"
#include "framework/window.h"

#include <QString>

namespace shell {

class TunePeriodDialog : public framework::Dialog {
public:
    virtual void UpDownArrows1_Up() = 0;
    virtual void UpDownArrows1_Down() = 0;
    virtual void Tune_Action() = 0;
    virtual void Cancel_Action() = 0;
    virtual void TunePeriodLabel_Open() = 0;

protected:
    struct Look {
        QString title;
        bool escapeCancels = false;  // Escape does what Cancel does
        framework::TextAlign periodAlign = framework::TextAlign::Default;
    };
    TunePeriodDialog(const QString& name, Look look);

    // The title, a movable modal kind, a fixed size and a bare title bar.
    void Layout() override;
    // In creation order: "StaticText1", "UpDownArrows1", "TunePeriodLabel",
    // "Tune", "Cancel".
    void CreateControls() override;

private:
    Look look_;
};

}  // namespace shell
