#include "tools/iso3664/iso_window.h"

#include "colour/global_variables.h"
#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "framework/fonts.h"
#include "framework/rgb_colour.h"
#include "framework/tab_order.h"
#include "framework/timer_restart.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "platform/desktop.h"
#include "shell/application_utilities.h"
#include "shell/main_window_host.h"
#include "tools/iso3664/iso_form.h"
#include "tools/iso3664/iso_menus.h"

#include <QKeyEvent>
#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

constexpr int kIsoRow = 6;

bool inList(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

bool withoutAmbientHead() {
    return inList(GV::InstrumentNameInternal,
                  {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"});
}

}  // namespace

ISO3664::ISO3664() : ToolWindowBase(kIsoRow) { setUpDrops(); }

// ---- the form --------------------------------------------------------------------

void ISO3664::CreateControls() {
    const auto timer =
        framework::form::TimerActions({{QStringLiteral("ISO_TuneTimer"), [this] { ISO_TuneTimer_Action(); }},
                                       {QStringLiteral("DropTimer"), [this] { DropTimer_Action(); }},
                                       {QStringLiteral("TimerTakeAll"), [this] { TimerTakeAll_Action(); }}});
    // The keyboard follows the tab indices (reading order, iso_form.cpp).
    framework::form::TabIndices tabs;
    const framework::form::FormHooks hooks{.handlers = handlers(), .timer = timer};
    framework::form::CheckHandlers(iso_form::Steps(), hooks.handlers);
    for (const auto& step : iso_form::Steps())
        framework::form::BuildStep(*this, step, iso_form::Style(), hooks, tabs);
    framework::ApplyTabOrder(*this, tabs);
    Drops.Attach(DropTimer());
    // A key pressed while the series' poll was off (a reading and its
    // prompts) is read and dropped as the poll starts again.
    framework::SetRestartAction(TimerTakeAll(), [] {
        const instruments::SpectroFamily family = instruments::PreferredSpectro();
        if (family == instruments::SpectroFamily::None)
            return;
        QString missing;
        instruments::SpectroCalls(family).KeyStatus(missing);
    });
}

// Every control's events by its name, bound right after the control is made
// with its design settings: the command buttons, the choices, the results
// and the pictures.
framework::form::Handlers ISO3664::handlers() {
    framework::form::Handlers all = commandHandlers();
    for (framework::form::Handlers part : {choiceHandlers(), resultHandlers(), pictureHandlers()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The push buttons: the command row, the measurement and the grids' buttons.
framework::form::Handlers ISO3664::commandHandlers() {
    using framework::form::On;
    return {
        On<PushButton>("Help", [](PushButton& b) { b.Action = [] { GV::OpenHelpManual(); }; }),
        On<PushButton>("Calibrate", [this](PushButton& b) { b.Action = [this] { Calibrate_Action(); }; }),
        On<PushButton>("Export", [this](PushButton& b) { b.Action = [this] { Export_Action(); }; }),
        On<PushButton>("SaveImage", [this](PushButton& b) { b.Action = [this] { SaveImage_Action(); }; }),
        On<PushButton>("OK", [this](PushButton& b) { b.Action = [this] { Close(); }; }),
        On<PushButton>("ISO_getData", [this](PushButton& b) { b.Action = [this] { ISO_getData_Action(); }; }),
        On<PushButton>("ISO_clearTest",
            [this](PushButton& b) {
                const int i = b.Index();
                b.Action = [this, i] { ISO_clearTest_Action(i); };
            }),
        On<PushButton>("ISO_clearAll",
            [this](PushButton& b) {
                const int i = b.Index();
                b.Action = [this, i] { ISO_clearAll_Action(i); };
            }),
        On<PushButton>("ISO_TakeALL",
            [this](PushButton& b) {
                const int i = b.Index();
                b.Action = [this, i] { ISO_TakeALL_Action(i); };
            }),
        On<PushButton>("ISO_TuneButton", [this](PushButton& b) { b.Action = [this] { ISO_TuneButton_Action(); }; }),
        On<PushButton>("Monitor_Targets",
            [this](PushButton& b) {
                const int i = b.Index();
                b.Action = [this, i] { Monitor_Targets_Action(i); };
            }),
        On<PushButton>("ISO_loadData",
            [this](PushButton& b) {
                b.Open = [this] { ISO_loadData_Open(); };
                b.Action = [this] { ISO_loadData_Action(); };
            }),
    };
}

// The popup menus and the radio sets: test, targets, references, positions,
// tones and grids.
framework::form::Handlers ISO3664::choiceHandlers() {
    using framework::form::On;
    return {
        On<PopupMenu>("ISO_testSel",
            [this](PopupMenu& p) {
                p.Open = [this] { ISO_testSel_Open(); };
                p.Change = [this] { ISO_testSel_Change(); };
            }),
        On<PopupMenu>("ISO_targetSel",
            [this](PopupMenu& p) {
                p.Open = [this] { ISO_targetSel_Open(); };
                p.Change = [this] { ISO_targetSel_Change(); };
            }),
        On<PopupMenu>("ISO_CRIsel",
            [this](PopupMenu& p) {
                p.Open = [this] { ISO_CRIsel_Open(); };
                p.Change = [this] { ISO_CRIsel_Change(); };
            }),
        On<PopupMenu>("ISO_MIsel",
            [this](PopupMenu& p) {
                p.Open = [this] { ISO_MIsel_Open(); };
                p.Change = [this] { ISO_MIsel_Change(); };
            }),
        On<RadioButton>("ISO_posSel",
            [this](RadioButton& r) {
                const int i = r.Index();
                r.Action = [this, i] { ISO_posSel_Action(i); };
            }),
        On<RadioButton>("ColorTone_ToneSel",
            [this](RadioButton& r) {
                const int i = r.Index();
                r.Action = [this, i] { ColorTone_ToneSel_Action(i); };
            }),
        On<RadioButton>("ColorTone_TestSel",
            [this](RadioButton& r) {
                const int i = r.Index();
                r.Action = [this, i] { ColorTone_TestSel_Action(i); };
            }),
        On<RadioButton>("ISO_gridSel",
            [this](RadioButton& r) {
                const int i = r.Index();
                r.Action = [this, i] { ISO_gridSel_Action(i); };
                r.Open = [this, i] { ISO_gridSel_Open(i); };
            }),
        On<RadioButton>("MonitorBU_ToneSel",
            [this](RadioButton& r) {
                const int i = r.Index();
                r.Action = [this, i] { MonitorBU_ToneSel_Action(i); };
            }),
    };
}

// The results the keyboard reaches, the special-index list among them, the
// focus trap and the series text.
framework::form::Handlers ISO3664::resultHandlers() {
    using framework::form::On;
    return {
        On<TextField>("ISOdataBox",
            [this](TextField& t) {
                t.Open = [&t] {
                    t.SetReadOnly(true);  // a result the keyboard reaches takes no typing
                    t.SetBackColor(QColor(0xE1, 0xE1, 0xE1));
                };
                // A focused result moves the position by the arrows as the
                // window does; its text is selected and copied as any result's.
                t.KeyDown = [this](const QString& key) { return SelectMeasPos(key); };
                t.MouseDown = [](int, int) { return true; };
            }),
        On<TextField>("ISO_PF",
            [this](TextField& t) {
                t.Open = [&t] {
                    // A result the keyboard reaches: read-only, so that no
                    // key edits the verdict.
                    t.SetReadOnly(true);
                    t.SetTextColor(QColor(0x00, 0xFF, 0x00));
                    t.SetBackColor(QColor(0, 0, 0));
                    t.SetText(QString());
                };
                t.KeyDown = [this](const QString& key) { return SelectMeasPos(key); };
                t.MouseDown = [](int, int) { return true; };
            }),
        On<TextField>("FocusTrap",
            [this](TextField& t) {
                t.GotFocus = [this] { FocusTrap_GotFocus(); };
                t.KeyDown = [this](const QString& key) { return FocusTrap_KeyDown(key); };
            }),
        On<ListBox>("ISO_CRI_list",
            [this](ListBox& l) {
                l.Open = [this] { ISO_CRI_list_Open(); };
                l.MouseDown = [this](int x, int y) { return ISO_CRI_list_MouseDown(x, y); };
                CopyByKey(l, [&l] {
                    platform::Clipboard::get().SetText(l.CursorText());
                    return true;
                });
            }),
        On<Label>("ISO_TFtext", [](Label& l) { l.Open = [&l] { l.SetText(QString()); }; }),
    };
}

// The pictures: the u'v' plot, the monitor grids, the per-cent grid's keys
// and the next-measurement flag.
framework::form::Handlers ISO3664::pictureHandlers() {
    using framework::form::On;
    return {
        On<Canvas>("ISO_can",
            [this](Canvas& c) {
                c.Paint = [this](QPainter& g, const QRect&) { ISO_can_Paint(g); };
                c.Open = [&c] {
                    c.SetDoubleBuffer(true);
                    c.SetTransparent(true);
                };
            }),
        // The result grids, like the special-index list, are results the
        // keyboard reaches: their arrows walk their cells (not the position)
        // and Ctrl+C copies them; no key changes what they show.
        On<Canvas>("ColorTone_Canvas",
            [this](Canvas& c) {
                c.Paint = [this](QPainter& g, const QRect&) { ColorTone_Canvas_Paint(g); };
                c.MouseUp = [this](int x, int y) { ColorTone_Canvas_MouseUp(x, y); };
                c.MouseDown = [](int, int) { return true; };
                KeepCellKeys(c, monitorCells(true));
            }),
        On<Canvas>("MonitorBU_Canvas",
            [this](Canvas& c) {
                c.Paint = [this](QPainter& g, const QRect&) { MonitorBU_Canvas_Paint(g); };
                c.MouseUp = [this](int x, int y) { MonitorBU_Canvas_MouseUp(x, y); };
                c.MouseDown = [](int, int) { return true; };
                KeepCellKeys(c, monitorCells(false));
            }),
        On<GroupBox>("ISO_unifGroup", [this](GroupBox& g) { KeepCellKeys(g, unifCells()); }),
        On<Oval>("next_flag",
            [](Oval& o) {
                o.MouseEnter = [] { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); };
                o.MouseExit = [] { platform::CursorApi::get().SetCursor(platform::CursorShape::Arrow); };
            }),
    };
}

// ---- opening, keys and closing ----------------------------------------------------

void ISO3664::Event_Open() {
    updateFlags();
    BuildModeSelMenu();
    // Selects another row first, so that the change handler runs in full
    // for the stored one.
    const int r = ISO_testSel().ListIndex();
    if (r == 0) {
        ISO_test = 1;
        ISO_testSel().SetListIndex(1);
    } else {
        ISO_test = 0;
        ISO_testSel().SetListIndex(0);
    }
    ISO_testSel().SetListIndex(r);
    focusWindow();
    ToolWindowBase::Event_Open();
}

void ISO3664::StoreSettings() { GV::ST_GUI_ISO = iso::ViewSettingsText(ISO_testSel().ListIndex(), ISO_viewSetting); }

void ISO3664::focusWindow() { Self()->setFocus(Qt::OtherFocusReason); }

void ISO3664::FocusTrap_GotFocus() { focusWindow(); }

bool ISO3664::FocusTrap_KeyDown(const QString& key) { return SelectMeasPos(key); }

bool ISO3664::Event_KeyDown(const QString& key) { return SelectMeasPos(key); }

void ISO3664::keyPressEvent(QKeyEvent* e) {
    // Escape presses the window's cancel button, "Load...".
    if (e->key() == Qt::Key_Escape) {
        PushButton& load = ISO_loadData();
        if (load.Visible() && load.Enabled())
            Guarded([&load] { load.Push(); });
        return;
    }
    bool handled = false;
    Guarded([&] { handled = Event_KeyDown(ProgramKey(*e)); });
    if (!handled)
        ToolWindowBase::keyPressEvent(e);
}

// ---- instrument gating ----------------------------------------------------------

void ISO3664::BuildModeSelMenu() {
    PopupMenu& sel = ISO_testSel();
    const int n = sel.ListCount();
    sel.SetEnabled(false);
    for (int k = 0; k < n; ++k)
        sel.RemoveRow(0);
    sel.SetEnabled(true);
    const bool noAmbient = withoutAmbientHead();
    const QStringList rows = {
        menus::Shown(noAmbient ? ::iso::kPrintsCriticalNotAvailable : ::iso::kPrintsCritical),
        menus::Shown(noAmbient ? ::iso::kPrintsPracticalNotAvailable : ::iso::kPrintsPractical),
        menus::Shown(::iso::kTransparencies),
        menus::Shown(::iso::kMonitors),
    };
    for (const QString& r : rows)
        sel.AddRow(r);
    const int found = static_cast<int>(rows.indexOf(GV::PrefViewCondISO));
    sel.SetListIndex(found >= 0 ? found : (noAmbient ? 3 : 0));
    // The test stays as it is while tune mode or a series runs.
    if (TuneRunning() || ISO_TFmode > 0)
        sel.SetEnabled(false);
}

void ISO3664::updateFlags() {
    const bool cannot = inList(GV::InstrumentNameInternal,
                               {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX", ""});
    if (cannot)
        next_flag().SetVisible(false);
    // A running tune mode or series keeps the other mode's controls out of
    // use: the two never run together.
    const bool tune = TuneRunning();
    const bool series = ISO_TFmode > 0;
    Calibrate().SetEnabled(!cannot && !tune);
    ISO_TuneButton().SetEnabled(!cannot && !series);
    ISO_getData().SetEnabled(!cannot);
    for (int i = 0; i < 3; ++i)
        ISO_TakeALL(i).SetEnabled(!cannot && !tune && ISO_TFmode != 2);
}

void ISO3664::manageNextFlags(const QString& onOff) {
    if (onOff == QLatin1String("On")) {
        next_flag().SetVisible(true);
    } else if (onOff == QLatin1String("Off")) {
        next_flag().SetVisible(false);
        Self()->update();
    }
}

void ISO3664::pressMeasureButton(const QString& name, int index) {
    // -1 names a single button.
    if (ControlBase* c = FindControl(name, index < 0 ? ControlBase::kNoIndex : index))
        if (auto* b = dynamic_cast<PushButton*>(c))
            b->Push();
}

// ---- the main window's key poll --------------------------------------------------

void ISO3664::setPoll(Timer::Mode mode) {
    if (Timer* t = shell::MainWindowHost::get().TimerTools())
        t->SetRunMode(mode);
}

Timer::Mode ISO3664::pollMode() {
    Timer* t = shell::MainWindowHost::get().TimerTools();
    return t ? t->RunMode() : Timer::Mode::Off;
}

}  // namespace tools
