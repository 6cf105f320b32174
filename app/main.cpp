// Program entry.

#include "app/standin_main_window.h"
#include "app/x11_monitor_profiles.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// True when Qt can be expected to find a display: a platform was chosen
// explicitly, or an X11 or Wayland display is named in the environment.
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "Tessara needs a display: DISPLAY is not set (start it in a desktop session or under xvfb-run).\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessara");
    QApplication::setOrganizationName("Zelvarin");
    app::X11MonitorProfiles monitorProfiles;
    colour::SetMonitorProfileLookup(&monitorProfiles);

    app::StandInMainWindow window;
    window.show();
    return app.exec();
}
