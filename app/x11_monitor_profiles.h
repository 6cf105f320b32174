#pragma once
// The monitor-profile lookup of this platform: the ICC profile that a colour
// manager stores on the X11 root window, "_ICC_PROFILE" for the first screen
// and "_ICC_PROFILE_<n>" for screen n. Elsewhere (Wayland, the offscreen
// platform, a build without XCB) no screen has a profile, so the colour core
// assumes sRGB.

#include "colour/display_colour.h"

namespace app {

class X11MonitorProfiles : public colour::MonitorProfileLookup {
public:
    colour::MonitorProfileSource windowProfile(std::intptr_t windowHandle) override;
    int screenCount() override;
    colour::MonitorProfileSource screenProfile(int index) override;
};

}  // namespace app
