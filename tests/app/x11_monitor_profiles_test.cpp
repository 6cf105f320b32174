#include "app/x11_monitor_profiles.h"

#include "colour/global_variables.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace gv = GlobalVariables;

namespace {

// The tests run on the offscreen platform, where no screen carries a
// profile: every window and screen falls back to sRGB.
TEST(X11MonitorProfiles, WithoutX11EveryScreenAssumesSRGB) {
    app::X11MonitorProfiles lookup;
    colour::SetMonitorProfileLookup(&lookup);
    QWidget w;
    w.show();
    colour::IccProfile profile;
    QByteArray bytes;
    EXPECT_EQ(gv::GetWindowProfile(std::intptr_t(w.winId()), 0, 0, 100, 100, profile, bytes),
              "(profile not found; sRGB assumed)");
    EXPECT_FALSE(profile.isNull());
    EXPECT_FALSE(bytes.isEmpty());

    gv::GetScreenProfiles();
    ASSERT_EQ(gv::displayProfilesName.ubound(), lookup.screenCount() - 1);
    for (int i = 0; i <= gv::displayProfilesName.ubound(); ++i) {
        EXPECT_EQ(gv::displayProfilesName(i), "(profile not found; sRGB assumed)");
        EXPECT_EQ(gv::displayProfilesPath(i), "N.A.");
    }
    colour::SetMonitorProfileLookup(nullptr);
    gv::resetForTests();
}

}  // namespace
