#include "app/menu_commands.h"

#include "app/about_box.h"
#include "app/app_startup.h"
#include "app/menu_bar.h"
#include "app/menu_data_file.h"
#include "app/menu_enabling.h"
#include "app/menu_page_setup.h"
#include "app/table_viewers.h"
#include "app/tool_table.h"
#include "app/top_window.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/keyboard_front.h"
#include "framework/stacking.h"
#include "framework/window.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/preferences/preferences_writer.h"
#include "app/preferences_file.h"
#include "framework/window_list.h"
#include "instruments/info/instrument_info.h"
#include "instruments/info/lamp_restore.h"
#include "tools/custom_space/space_define.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

namespace GV = GlobalVariables;
using app::menu::MenuHandlers;

namespace App {

namespace {

app::TopWindow& top() { return app::TopWindow::Instance(); }
framework::Timer& timerTools() { return top().TimerTools(); }
const app::ToolRow& toolRow(int row) { return app::ToolTable()[static_cast<size_t>(row)]; }

// ---- bound windows ------------------------------------------------------

PendingWindows boundPending() {
    PendingWindows p;
    // The custom RGB space dialog, with the instrument-key poll paused while it is open.
    p.ShowSpaceDefine = [] { return tools::ShowSpaceDefine(); };
    return p;
}

// The RGB vs RGB window, made on first use.
app::Window1& rgbWindow() { return static_cast<app::Window1&>(toolRow(0).instance()); }

// ---- shared steps -------------------------------------------------------

app::menu::MenuItem& appItem(const char* name) {
    return app::menu::ItemNamed(app::MenuBar1::Instance(), QString::fromLatin1(name));
}

// The data-set command with the item's code.
bool dataSet(int code) {
    if (GV::graphicData == code)
        return false;
    GV::graphicData = code;
    rgbWindow().w2().Invalidate();
    BuildGraphicsToolbarMenu();
    return false;
}

// A Tools toggle: the tool's pushed button hides it, else it comes to the front.
bool toggleTool(int row) {
    const app::ToolRow& r = toolRow(row);
    app::TopWindow& main = top();
    framework::ToolButton* button = main.ToolbarMain().Item(r.buttonName);
    if (button->Pushed()) {
        r.instance().Hide();
        button->SetPushed(false);
        if (row == 0)
            main.ToolbarMain().ToolButtonGraphics.SetEnabled(false);
        main.ToolbarPushTop();
    } else {
        main.ShowTool(r);
    }
    return false;
}

bool rgbShown() {
    const framework::WindowList& list = framework::WindowList::instance();
    for (int i = list.WindowCount() - 1; i >= 0; --i) {
        if (!list.IsA(i, QStringLiteral("Window1")))
            continue;
        const framework::WindowCore* w = framework::WindowCore::Of(qobject_cast<QWidget*>(list.Window(i)));
        if (w && w->Visible())
            return true;
    }
    return false;
}

}  // namespace

PendingWindows& Pending() {
    static PendingWindows p = boundPending();
    return p;
}

void ResetPendingWindows() { Pending() = boundPending(); }

// ---- start-up -----------------------------------------------------------

void _NewAppInstanceMenuBar() { app::MenuBar1::Instance().SetEnablingHandler([] { Event_EnableMenuItems(); }); }

void _ApplicationAddMenuHandlers() {
    // The Preferences window writes the file through the application's writer.
    dialogs::BindPreferencesWriter(&app::PreferencesFile::SaveAside);
    MenuHandlers& h = MenuHandlers::instance();
    using P = MenuHandlers::Plain;
    h.AddMenuHandler(QStringLiteral("FileOptions"), P(_FileOptions_Action));
    h.AddMenuHandler(QStringLiteral("FilePageSetup"), P(_FilePageSetup_Action));
    h.AddMenuHandler(QStringLiteral("FileQuit"), P(_FileQuit_Action));
    h.AddMenuHandler(QStringLiteral("HelpAbout"), P(_HelpAbout_Action));
    h.AddMenuHandler(QStringLiteral("HelpHelp"), P(_HelpHelp_Action));
    h.AddMenuHandler(QStringLiteral("InstrumentAbout"), P(_InstrumentAbout_Action));
    h.AddMenuHandler(QStringLiteral("InstrumentLampRestore"), P(_InstrumentLampRestore_Action));
    h.AddMenuHandler(QStringLiteral("RGBcompare"), P(_RGBcompare_Action));
    h.AddMenuHandler(QStringLiteral("RGBcustomRGB"), P(_RGBcustomRGB_Action));
    h.AddMenuHandler(QStringLiteral("RGBdataC"), P(_RGBdataC_Action));
    h.AddMenuHandler(QStringLiteral("RGBdataCMYK"), MenuHandlers::Indexed(_RGBdataCMYK_Action));
    h.AddMenuHandler(QStringLiteral("RGBdataD50"), P(_RGBdataD50_Action));
    h.AddMenuHandler(QStringLiteral("RGBdataD65"), P(_RGBdataD65_Action));
    h.AddMenuHandler(QStringLiteral("RGBdataNo"), P(_RGBdataNo_Action));
    h.AddMenuHandler(QStringLiteral("RGBdataPlanck"), P(_RGBdataPlanck_Action));
    h.AddMenuHandler(QStringLiteral("RGBLeft2Right"), P(_RGBLeft2Right_Action));
    h.AddMenuHandler(QStringLiteral("RGBprintGraphic"), P(_RGBprintGraphic_Action));
    h.AddMenuHandler(QStringLiteral("RGBRight2Left"), P(_RGBRight2Left_Action));
    h.AddMenuHandler(QStringLiteral("RGBsaveData"), P(_RGBsaveData_Action));
    h.AddMenuHandler(QStringLiteral("RGBshow"), P(_RGBshow_Action));
    h.AddMenuHandler(QStringLiteral("RGBtablesCAT"), P(_RGBtablesCAT_Action));
    h.AddMenuHandler(QStringLiteral("RGBtablesIlluminant"), P(_RGBtablesIlluminant_Action));
    h.AddMenuHandler(QStringLiteral("RGBtablesRGB2XYZ"), P(_RGBtablesRGB2XYZ_Action));
    h.AddMenuHandler(QStringLiteral("RGBtablesSpace"), P(_RGBtablesSpace_Action));
    h.AddMenuHandler(QStringLiteral("ToolsArrangeAll"), P(_ToolsArrangeAll_Action));
    h.AddMenuHandler(QStringLiteral("ToolsBringToFront"), P(_ToolsBringToFront_Action));
    h.AddMenuHandler(QStringLiteral("ToolsCloseAll"), P(_ToolsCloseAll_Action));
    h.AddMenuHandler(QStringLiteral("ToolsCRI"), P(_ToolsCRI_Action));
    h.AddMenuHandler(QStringLiteral("ToolsDensity"), P(_ToolsDensity_Action));
    h.AddMenuHandler(QStringLiteral("ToolsFC"), P(_ToolsFC_Action));
    h.AddMenuHandler(QStringLiteral("ToolsGraph"), P(_ToolsGraph_Action));
    h.AddMenuHandler(QStringLiteral("ToolsISO3664"), P(_ToolsISO3664_Action));
    h.AddMenuHandler(QStringLiteral("ToolsMI"), P(_ToolsMI_Action));
    h.AddMenuHandler(QStringLiteral("ToolsOpenAll"), P(_ToolsOpenAll_Action));
    h.AddMenuHandler(QStringLiteral("ToolsRAL"), P(_ToolsRAL_Action));
    h.AddMenuHandler(QStringLiteral("ToolsRGB"), P(_ToolsRGB_Action));
    h.AddMenuHandler(QStringLiteral("ToolsWhiteness"), P(_ToolsWhiteness_Action));
    h.AddMenuHandler(QStringLiteral("ToolsMunsell"), P(_ToolsMunsell_Action));
}

bool IsEventImplemented(const QString& eventName) {
    return eventName == QLatin1String("Open") || eventName == QLatin1String("EnableMenuItems");
}

// ---- enabling -----------------------------------------------------------

void Event_EnableMenuItems() {
    app::menu::EnablingInput in;
    in.instrumentCode = GV::InstrumentNameInternal;
    in.rgbShown = rgbShown();
    in.graphicData = GV::graphicData;
    in.guiMode = GV::GUImode;
    const framework::WindowList& list = framework::WindowList::instance();
    if (list.WindowCount() > 0 && !list.IsA(0, QStringLiteral("SplashScreen"))) {
        std::array<bool, 10> pushed{};
        for (size_t i = 0; i < pushed.size(); ++i)
            pushed[i] = top().ToolbarMain().Item(toolRow(static_cast<int>(i)).buttonName)->Pushed();
        in.toolButtonsPushed = pushed;
    }
    app::menu::Apply(app::MenuBar1::Instance(), app::menu::Plan(in));
}

// ---- File, Help and Instrument -----------------------------------------

bool _FileOptions_Action() {
    dialogs::ShowOptions();
    return false;
}

bool _FilePageSetup_Action() {
    const std::optional<QString> accepted = app::PageSetupDialog::get().Run(GV::PrinterSettings);
    if (accepted)
        GV::PrinterSettings = *accepted;
    return true;
}

bool _FileQuit_Action() {
    top().Close();
    return true;
}

bool _HelpAbout_Action() {
    app::About::Instance().ShowModal();
    return false;
}

bool _HelpHelp_Action() {
    GV::OpenHelpManual();
    return false;
}

bool _InstrumentAbout_Action() {
    instruments::info::ShowInstrumentInfo();
    return false;
}

bool _InstrumentLampRestore_Action() { return instruments::info::LampRestore(); }

// ---- RGB vs RGB ---------------------------------------------------------

bool _RGBshow_Action() {
    if (appItem("RGBshow").Text() != QLatin1String("&Hide window")) {
        top().ShowTool(toolRow(0));
        return false;
    }
    const QString front = GV::frontmostTool();
    app::TopWindow& main = top();
    toolRow(0).instance().Hide();
    if (front == QLatin1String("RGB vs RGB")) {
        main.ToolbarMain().ToolButtonRGB.SetPushed(false);
        main.ToolbarPushTop();
    }
    main.ToolbarMain().ToolButtonGraphics.SetEnabled(false);
    return false;
}

bool _RGBcompare_Action() {
    rgbWindow().ModeCompare_set();
    return false;
}

bool _RGBLeft2Right_Action() {
    rgbWindow().ModeConvert_LtoR_set();
    return false;
}

bool _RGBRight2Left_Action() {
    rgbWindow().ModeConvert_RtoL_set();
    return false;
}

bool _RGBtablesCAT_Action() {
    app::ShowTableViewer(QStringLiteral("CAT matrices..."));
    return false;
}

bool _RGBtablesIlluminant_Action() {
    app::ShowTableViewer(QStringLiteral("Illuminant data..."));
    return false;
}

bool _RGBtablesRGB2XYZ_Action() {
    app::ShowTableViewer(QStringLiteral("RGB to XYZ matrices..."));
    return false;
}

bool _RGBtablesSpace_Action() {
    app::ShowTableViewer(QStringLiteral("Space data..."));
    return false;
}

bool _RGBdataNo_Action() { return dataSet(0); }
bool _RGBdataC_Action() { return dataSet(1); }
bool _RGBdataD50_Action() { return dataSet(2); }
bool _RGBdataD65_Action() { return dataSet(3); }
bool _RGBdataCMYK_Action(int index) { return dataSet(index + 4); }
bool _RGBdataPlanck_Action() { return dataSet(12); }

bool _RGBprintGraphic_Action() {
    // The key poll rests while the print dialogs are up and gets its mode back after.
    framework::TimerPause pause(&timerTools());
    rgbWindow().PrintGraphic();
    return false;
}

bool _RGBcustomRGB_Action() {
    // The opener pauses the key poll and gives it back the mode it had.
    Pending().ShowSpaceDefine();
    return false;
}

bool _RGBsaveData_Action() {
    return app::menu::SaveDataFile(timerTools(), [] { return rgbWindow().ReportGenerator(0); });
}

// ---- Tools --------------------------------------------------------------

bool _ToolsRGB_Action() { return toggleTool(0); }
bool _ToolsMunsell_Action() { return toggleTool(1); }
bool _ToolsCRI_Action() { return toggleTool(2); }
bool _ToolsDensity_Action() { return toggleTool(3); }
bool _ToolsFC_Action() { return toggleTool(4); }
bool _ToolsGraph_Action() { return toggleTool(5); }
bool _ToolsISO3664_Action() { return toggleTool(6); }
bool _ToolsMI_Action() { return toggleTool(7); }
bool _ToolsRAL_Action() { return toggleTool(8); }
bool _ToolsWhiteness_Action() { return toggleTool(9); }

bool _ToolsOpenAll_Action() {
    framework::FollowWindowManagerOrder();
    top().EndLayoutRestore();
    QString list;
    const framework::WindowList& windows = framework::WindowList::instance();
    for (int i = windows.WindowCount() - 1; i >= 0; --i) {
        for (const app::ToolRow& r : app::ToolTable()) {
            if (windows.IsA(i, r.className)) {
                list += QLatin1Char(',') + r.className;
                break;
            }
        }
    }
    if (!list.contains(QLatin1String("Window1"), Qt::CaseInsensitive))
        list = QStringLiteral("Window1,") + list;
    for (const char* name : {"Munsell", "CRI", "Density", "FC", "Graph", "ISO3664", "MI", "Whiteness", "RAL"})
        if (!list.contains(QLatin1String(name), Qt::CaseInsensitive))
            list += QLatin1Char(',') + QLatin1String(name);
    // A window made anew is placed by the program, not by the user.
    bool placedAnew = false;
    for (const app::ToolRow& r : app::ToolTable())
        placedAnew = placedAnew || !r.existing();
    top().ToolsOpen(list);
    // The windows opened keep the rules of Arrange with the others.
    top().KeepWindowRules(false, placedAnew);
    return false;
}

bool _ToolsCloseAll_Action() {
    framework::FollowWindowManagerOrder();
    top().ToolsClose();
    return false;
}

namespace {

// Lays the windows out again, none of them asking for the keyboard on its
// own, and then gives the keyboard to the window that stands in front, at
// the control that had the focus in it last: what the user types next goes
// where they see it, never to a window the command has covered. An order
// kept as the window manager maps the windows later does the same
// (framework::KeyboardStays).
template <class Lay>
void frontTakesTheKeyboard(Lay&& lay) {
    {
        const framework::KeyboardStays stays;
        lay();
    }
    QWidget* front = framework::FrontWindow();
    if (!front)
        return;
    framework::KeyboardToFront(front);
    if (QApplication::activeWindow() != front)
        front->activateWindow();
}

}  // namespace

bool _ToolsArrangeAll_Action() {
    top().EndLayoutRestore();
    frontTakesTheKeyboard([] { ArrangeAllWindows(); });
    return false;
}

bool _ToolsBringToFront_Action() {
    frontTakesTheKeyboard([] {
        // The windows in the order the user left them, as the window
        // manager stacks them. The tool windows stay on the screen, recorded
        // as a Close all records them; a minimized one is shown again, and
        // one that lies off the work area comes onto it, as a window shown
        // again does.
        framework::FollowWindowManagerOrder();
        top().EndLayoutRestore();
        for (app::ToolWindowBase* w : top().RecordTools()) {
            if (w->Minimized())
                w->Restore();
            w->KeepOnScreen();
        }
        // The main window comes in front of the tool windows where that
        // leaves their title bars in view; else it stays behind those it
        // would cover. Only the windows out of that order are raised, each
        // once, in front of the ones that stand in it.
        top().KeepWindowRules(true, false, framework::Raise::OutOfOrder);
    });
    return false;
}

}  // namespace App
