#pragma once
// The white-patch window: a white square on a black, full-screen window on
// the display chosen in the white-point dialog. Any keyboard key (or the
// i1Pro family's own key) takes the white-point reading of the selected
// instrument; Escape closes the window without a reading.

#include "framework/controls.h"
#include "framework/window.h"

class QWidget;

namespace instruments {

// Shows `window` full screen on the display of the white-point calibration
// (the chosen one of two screens, else the screen it stands on, else the
// main one), and gives it that screen's geometry as well, so that it covers
// the screen also when no window manager honours the full-screen request.
void ShowFullScreenOnCalibrationDisplay(QWidget& window);

class WhiteCalPatch : public framework::Dialog {
public:
    WhiteCalPatch();

    double RectScale = 0.0;

    framework::Label& Message() { return Ctl<framework::Label>(QStringLiteral("Message")); }
    framework::RectangleShape& Rectangle1() { return Ctl<framework::RectangleShape>(QStringLiteral("Rectangle1")); }
    framework::Timer& TimerCalPatch() { return GetTimer(QStringLiteral("TimerCalPatch")); }

    void TimerCalPatch_Action();
    bool Event_KeyDown(const QString& key);
    // Places the patch and the text for a window of w x h.
    void PlacePatch(int w, int h);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Resized() override;
    void Event_Close() override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace instruments
