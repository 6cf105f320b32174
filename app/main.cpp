// Program entry: the application object, the file types, the start-up
// sequence (App::Event_Open), then the event loop until the main window
// has closed.

#include "app/app_startup.h"
#include "app/file_types.h"
#include "app/import_prompts_binding.h"
#include "app/menu_commands.h"
#include "app/top_window.h"
#include "app/x11_monitor_profiles.h"
#include "instruments/simulator_binding.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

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
    QApplication::setApplicationVersion("6.0.7.4");
    // The program ends when the main window has closed, not when the last
    // window closes: at start-up the please-wait window may be the only one.
    QApplication::setQuitOnLastWindowClosed(false);
    app::X11MonitorProfiles monitorProfiles;
    colour::SetMonitorProfileLookup(&monitorProfiles);

    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--simulate-instruments") == 0)
            instruments::BindSimulatedInstruments();

    app::FileTypes::_Initialize();
    app::BindImportPrompts();
    // The menu bar and its commands; a failure ends the program before any window opens.
    try {
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tessara cannot start: %s\n", e.what());
        return 1;
    }
    if (!App::Event_Open())
        return 1;
    app::TopWindow* top = app::TopWindow::Existing();
    if (!top)
        return 1;
    QObject::connect(top, &QObject::destroyed, &app, &QCoreApplication::quit);
    return app.exec();
}
