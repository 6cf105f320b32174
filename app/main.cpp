// Program entry: the application object, the file types, the start-up
// sequence (App::Event_Open), then the event loop until the main window
// has closed; then the end (app::EndProgram), which waits for the writes
// still under way (the preferences saves, the CRI export writers) and never
// for the start-up sweep.

#include "app/app_startup.h"
#include "app/file_types.h"
#include "app/import_prompts_binding.h"
#include "app/menu_commands.h"
#include "app/program_end.h"
#include "app/simulate_instruments_option.h"
#include "app/style_sheet_check.h"
#include "app/top_window.h"
#include "app/x11_focus_cycle.h"
#include "app/x11_monitor_profiles.h"
#include "app/x11_pointer_presses.h"
#include "colour/text_format.h"
#include "framework/qt_settings.h"
#include "shell/program_version.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

// True when Qt can be expected to find a display: a platform or a display
// was chosen on the command line (Qt's own "-platform" and "-display"
// options, also with two dashes) or in the environment, or an X11 or
// Wayland display is named there.
bool displayAvailable(int argc, char** argv) {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] == '-' && a[1] == '-')
            ++a;
        if (std::strcmp(a, "-platform") == 0 || std::strcmp(a, "-display") == 0)
            return true;
    }
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// While Qt sets up its platform, a display that cannot be reached ends the
// start with Qt's fatal message and an abort. This handler says it in the
// program's words instead and ends the program with exit code 1; Qt's own
// lines before it stay as they are.
QtMessageHandler g_qtHandler = nullptr;
QByteArray g_displayName;  // the display asked for, for the message

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (g_qtHandler)
            g_qtHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    if (g_displayName.isEmpty())
        std::fprintf(stderr, "Tessara cannot reach its display: start it in a desktop session or under xvfb-run.\n");
    else
        std::fprintf(stderr,
                     "Tessara cannot reach its display \"%s\": start it in a desktop session or under xvfb-run.\n",
                     g_displayName.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// The display named by Qt's "-display" option, else by DISPLAY.
QByteArray displayName(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] == '-' && a[1] == '-')
            ++a;
        if (std::strcmp(a, "-display") == 0 && i + 1 < argc)
            return argv[i + 1];
    }
    return qgetenv("DISPLAY");
}

// Everything from the first check to the event loop's end; the exit code.
// The application object is gone when it returns.
int run(int argc, char** argv) {
    if (!displayAvailable(argc, argv)) {
        std::fprintf(stderr, "Tessara needs a display: DISPLAY is not set (start it in a desktop session or under xvfb-run).\n");
        return 1;
    }
    if (const std::string problem = app::StyleSheetProblem(argc, argv); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    g_displayName = displayName(argc, argv);
    // Before Qt makes any settings object of its own: none of them writes.
    framework::KeepQtSettingsOffTheDisk();
    g_qtHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    // The writers post their ends to the application object, and a save's
    // end is told through the program's windows: both stay until every write
    // begun has ended, on every way out from here (EndProgram's own wait
    // then finds nothing left).
    struct WritesEndFirst {
        ~WritesEndFirst() { app::WaitForTheEndsWrites(); }
    } writesEndFirst;
    qInstallMessageHandler(g_qtHandler);
    QApplication::setApplicationName("Tessara");
    QApplication::setOrganizationName("Zelvarin");
    QApplication::setApplicationVersion(shell::ProgramVersion());
    // The program ends when the main window has closed, not when the last
    // window closes: at start-up the please-wait window may be the only one.
    QApplication::setQuitOnLastWindowClosed(false);
    text::RefreshDecimalSeparatorOnLocaleChange(app);
    app::X11MonitorProfiles monitorProfiles;
    colour::SetMonitorProfileLookup(&monitorProfiles);
    // A click on a window manager's frame is the user's too, and so is a
    // key the window manager takes.
    const app::X11PointerPresses pointerPresses;
    // Alt+Tab never stops at the saving window.
    const app::X11FocusCycle focusCycle;

    if (!app::BindSimulatedInstrumentsOption(argc, argv))
        return 1;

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

}  // namespace

// Every way out, a failed start included, ends through app::EndProgram: the
// start-up sweep may still be in a folder that does not answer, and the
// process does not wait for it.
int main(int argc, char** argv) { app::EndProgram(run(argc, argv)); }
