#pragma once
// The white-point calibration dialog: step 1 asks on which display the white
// patch is measured; a display of this computer is recorded and the dialog
// closes (the caller then shows the white-patch window); "Other display"
// turns it into step 2, which measures itself through its Measure button or,
// for the i1Pro family, the instrument's key.

#include "framework/controls.h"
#include "framework/window.h"

namespace instruments {

class WhitePointLocation : public framework::Dialog {
public:
    WhitePointLocation();

    int ScreenLeft = 0;
    int ScreenRight = 0;

    framework::Label& Message() { return Ctl<framework::Label>(QStringLiteral("Message")); }
    framework::PushButton& OtherDisplayButton() { return Ctl<framework::PushButton>(QStringLiteral("OtherDisplayButton")); }
    framework::PushButton& LeftDisplayButton() { return Ctl<framework::PushButton>(QStringLiteral("LeftDisplayButton")); }
    framework::Timer& TimerCalPatch() { return GetTimer(QStringLiteral("TimerCalPatch")); }
    framework::PushButton& MeasureButton() { return Ctl<framework::PushButton>(QStringLiteral("MeasureButton")); }
    framework::PushButton& RightDisplayButton() { return Ctl<framework::PushButton>(QStringLiteral("RightDisplayButton")); }

    void OtherDisplayButton_Action();
    void LeftDisplayButton_Action();
    void TimerCalPatch_Action();
    void MeasureButton_Action();
    void RightDisplayButton_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    // The key poll ends with the dialog: a closed dialog lives on until the
    // calibration is over, under the white patch that polls the same key.
    void Event_Close() override;

private:
    bool chosen_ = false;  // a display was chosen or a reading ended the dialog
    // Step 2 (the other display) shows: the instrument's key takes the reading
    // only then; in step 1 no white patch stands before the instrument.
    bool otherDisplay_ = false;
};

}  // namespace instruments
