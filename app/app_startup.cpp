#include "app/app_startup.h"

#include "app/preferences_file.h"
#include "app/reference_loaders.h"
#include "app/splash_screen.h"
#include "app/tool_table.h"
#include "app/top_window.h"
#include "app/window_layout.h"
#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/instance.h"
#include "framework/stacking.h"
#include "framework/user_prompt.h"
#include "framework/work_area.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "shell/display_colours.h"

#include <QPointer>
#include <QTimer>

#include <cmath>
#include <exception>

namespace GV = GlobalVariables;

namespace App {

namespace {

StartupSteps defaultSteps() {
    StartupSteps s;
    s.readPreferences = [] { return app::PreferencesFile::loadAtStartUp(); };
    s.getVersion = [] { return PlatformVersion(); };
    s.loadReferenceData = [] { return runReferenceLoaders(); };
    return s;
}

}  // namespace

StartupSteps& Steps() {
    static StartupSteps steps = defaultSteps();
    return steps;
}

void ResetStartupSteps() { Steps() = defaultSteps(); }

int64_t PlatformVersion() { return (int64_t{9200} << 16) | (2 << 8) | 6; }

void fontSelection() {
    const float f = 4.0f / 3.0f;  // single precision: 1.3333334
    auto size = [f](float base) { return static_cast<int>(std::floor(f * base)); };
    GV::fontGrScale = (GV::major == 5 && GV::minor == 1) ? QStringLiteral("Tahoma") : QStringLiteral("Arial");
    GV::fontDataPrint = QStringLiteral("Courier");
    GV::fontGrAxis = QStringLiteral("Arial");
    GV::fontGrLegend = QStringLiteral("Arial");
    GV::fontGrSmText = QStringLiteral("Arial");
    GV::FS_DataPrint = size(9.0f);
    GV::FS_GrAxis = size(10.0f);
    GV::FS_GrLegend = size(10.0f);
    GV::FS_GrScale = size(8.26f);
    GV::FS_GrSmText = size(7.0f);
    GV::FW_DataPrint = false;
    GV::FW_GrAxis = false;
    GV::FW_GrLegend = true;
    GV::FW_GrScale = false;
    GV::FW_GrSmText = false;
}

void SetLayoutMetrics() {
    const int s = GV::SystemMetrics();
    GV::SM_CYshift = s;
    GV::slidPosX = 23;
    GV::slidDX = 57;
    GV::slidPosY = 150 - 6 * s;
    GV::sep = 555;
    GV::dispPosX = 68;
    GV::dispPosY = 400 - 7 * s;
    GV::dispDX = 57;
    GV::dispDY = 41 - s;
}

void SetDiagramColours() {
    GV::grColorDim = 0xC0C0C0;
    GV::grColor = GV::DIMmode != 0 ? GV::grColorDim : 0xFFFFFF;
}

bool Event_Open() {
    StartupSteps& steps = Steps();
    // The step shows its own warnings: the one that names the keys it
    // dropped, or the one that says the file could not be read.
    steps.readPreferences();

    GV::OSversion = steps.getVersion();
    GV::major = static_cast<int>(GV::OSversion & 0xFF);
    GV::minor = static_cast<int>((GV::OSversion >> 8) & 0xFF);

    // A fatal database error has shown its one message and set RealQuit:
    // the program ends here, before the main window would connect the
    // instruments and reopen the tool windows for nothing.
    if (!steps.loadReferenceData() || GV::RealQuit)
        return false;

    SetLayoutMetrics();
    fontSelection();
    SetDiagramColours();
    GV::winCaption = QStringLiteral("Zelvarin Tessara ");

    try {
        // Visible by design and hidden at once: created hidden, so that it is
        // never put on the screen before the splash screen.
        framework::Instance<app::TopWindow>(framework::Creation::Hidden).Hide();
        app::SplashScreen& splash = app::SplashScreen::Instance();
        splash.ShowFront();
        // The first colour-managed window would build the display and
        // proofing transforms of the screen's profile as it opens, most of
        // its opening time: they are built here once the splash screen is
        // on the screen, and the transforms' cache serves every window after.
        QTimer::singleShot(0, splash.Self(), [w = QPointer<QWidget>(splash.Self())] {
            if (!w)
                return;
            try {
                shell::DisplayColours screen;
                screen.ReadProfile(static_cast<std::intptr_t>(w->winId()), w->x(), w->y(), w->width(), w->height());
                screen.BuildTransforms();
            } catch (const std::exception&) {
                // The window that needs them builds them and reports its own failure.
            }
        });
    } catch (const std::exception& e) {
        framework::MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("\nTessara cannot start and will close."));
        return false;
    }
    return true;
}

void ArrangeAllWindows(bool keepOrder) {
    app::TopWindow& top = app::TopWindow::Instance();
    app::layout::ArrangeInput in = app::ArrangeInputNow();
    in.keepOrder = keepOrder;
    const app::layout::ArrangePlan plan = app::layout::PlanArrange(in);

    GV::PrefOpenedWindows = plan.openedWindows;
    top.SetLeft(plan.mainPosition.x());
    top.SetTop(plan.mainPosition.y());
    top.KeepInsideWorkArea();
    for (const app::layout::Placement& p : plan.cascade) {
        app::ToolWindowBase& w = app::ToolByClass(p.className)->instance();
        w.SetArrangedHeight(p.shownHeight);
        w.SetLeft(p.position.x());
        w.SetTop(p.position.y());
        w.ShowFront();
        if (p.className == QLatin1String("Window1")) {
            if (plan.rgbSize.width() != w.Width())
                w.SetWidth(plan.rgbSize.width());
            if (plan.rgbSize.height() != w.Height())
                w.SetHeight(plan.rgbSize.height());
        }
        // Where the geometry was not all known, the cascade may run on below
        // the work area: each window comes back up into it, whole (a taller
        // one scrolls).
        w.KeepOnScreen();
    }
    // Where a tool window reaches over the main window's menu bar and
    // toolbar, the main window comes in front of it; on a screen too low for
    // the cascade it stays behind them, off their buttons.
    const bool mainInFront =
        !plan.mainBehind && top.KeepMenusInView(plan.cascade.empty() ? QString() : plan.cascade.back().className);
    // The windows stand in the cascade's order, each over the one before it,
    // also where the window manager maps them late and in another order; the
    // main window behind them unless it comes in front, so that when it is
    // shown later (at start-up, after the splash screen) the window in front
    // keeps the front and takes the keyboard.
    std::vector<QWidget*> order;
    if (!mainInFront)
        order.push_back(&top);
    for (const app::layout::Placement& p : plan.cascade)
        order.push_back(app::ToolByClass(p.className)->existing());
    if (mainInFront)
        order.push_back(&top);
    framework::StackInOrder(order);
}

void BuildGraphicsToolbarMenu() {
    const QStringList& captions = app::GraphicsMenuCaptions();
    framework::MenuItem root;
    for (int code = 0; code < captions.size(); ++code) {
        if (code == 1 || code == 4 || code == 12)
            root.AppendSeparator();
        root.Append(captions[code]).checked = code == GV::graphicData;
    }
    app::TopWindow::Instance().ToolbarMain().ToolButtonGraphics.SetMenu(root);
}

}  // namespace App

namespace app {

const QStringList& GraphicsMenuCaptions() {
    static const QStringList captions{
        "No data",
        "ColorChecker (C)",
        "ColorChecker (D50)",
        "ColorChecker (D65)",
        "GRACoL2006_Coated1v2",
        "ISO Coated v2 (ECI)",
        "ISO Coated",
        "Japan Color 2001 Coated",
        "Japan Color 2003 Web Coated",
        "SWOP2006_Coated3v2",
        "SWOP2006_Coated5v2",
        "U.S. Web Coated (SWOP) v2",
        "Planckian locus",
    };
    return captions;
}

}  // namespace app
