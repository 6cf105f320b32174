#pragma once
// The splash screen: a frameless 560 x 427 picture window centred on the
// main screen. Its single-shot timer, started when the window is created,
// shows the main window after 4000 ms and then closes the splash screen.

#include "framework/instance.h"
#include "framework/window.h"

namespace app {

class SplashScreen : public framework::Window {
public:
    SplashScreen();
    static SplashScreen& Instance() { return framework::Instance<SplashScreen>(); }
    static SplashScreen* Existing() { return framework::ExistingInstance<SplashScreen>(); }

    framework::Timer& Timer1() const { return GetTimer(QStringLiteral("Timer1")); }
    void Timer1_Action();

protected:
    void Layout() override;
    void CreateControls() override;
};

}  // namespace app
