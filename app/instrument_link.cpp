#include "app/instrument_link.h"

#include "app/tool_table.h"
#include "app/top_window.h"
#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "framework/exception_guard.h"
#include "framework/named_colours.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_host.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/main_window_link.h"
#include "instruments/spectro_calls.h"
#include "instruments/white_point.h"
#include "platform/instrument_libs/dorave_mbs.h"

#include <QPointer>

#include <set>

namespace GV = GlobalVariables;
using framework::Timer;
using instruments::HasText;
using instruments::kEOL;
using instruments::SameText;
using platform::instrument_libs::FunctionNotFound;

namespace app {

// ---- tool ports ------------------------------------------------------------

ToolInstrumentPort* ToolPort(ToolWindowBase& window) { return dynamic_cast<ToolInstrumentPort*>(&window); }

namespace InstrumentLink {

namespace {

using namespace framework::colours;

const QString kTryAgain = QStringLiteral("Try to connect again...");
const QString kMainMark = QStringLiteral("Zelvarin Tessara");
const QColor kAqua(0x79, 0xFF, 0xFF), kGrey(0x7B, 0x7B, 0x7B);

bool OneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (SameText(code, QLatin1String(c)))
            return true;
    return false;
}

bool KeylessOrNone(const QString& code) {
    return code.isEmpty() || OneOf(code, {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX"});
}

framework::Oval& Light(TopWindow& top) { return top.Ctl<framework::Oval>(QStringLiteral("InstrumentOKlight")); }
framework::Oval& Lamp(TopWindow& top, int i) { return top.Ctl<framework::Oval>(QStringLiteral("MeasModeStatus"), i); }
framework::Label& DisplayMessage(TopWindow& top) { return top.Ctl<framework::Label>(QStringLiteral("DisplayMessage")); }

// The lamps of a listed code (Emission, Ambient, Reflectance, Flash, M0, M1,
// M2, Spectral tools, M3) and whether it has a key; nullopt when unlisted.
struct Panel {
    std::array<bool, 9> on{};
    bool key = false;
};
std::optional<Panel> PanelOf(const QString& code, const QString& u) {
    Panel p;
    auto set = [&](std::initializer_list<int> lamps) {
        for (int i : lamps)
            p.on[static_cast<size_t>(i)] = true;
    };
    if (code.isEmpty())
        return p;
    if (OneOf(code, {"DorAveDisplay", "Spyder5", "SpyderX"})) {
        set({0});
        return p;
    }
    if (OneOf(code, {"DorAveDisplay2", "i1Display Pro"})) {
        set({0, 1});
        return p;
    }
    const bool noAmb = code.endsWith(QLatin1String("NoAmb"), Qt::CaseInsensitive);
    if (OneOf(code, {"DorAve", "DorAveNoAmb", "i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb"})) {
        const bool dorAve = code.startsWith(QLatin1String("DorAve"), Qt::CaseInsensitive);
        const bool pro2 = code.startsWith(QLatin1String("i1Pro2"), Qt::CaseInsensitive);
        const bool m2only = u == (dorAve ? QLatin1String("2") : QLatin1String("1"));
        set({0, 2, 7});
        if (!noAmb)
            set({1, 3});
        p.on[4] = !m2only;
        p.on[5] = pro2 && !m2only;
        p.on[6] = pro2 || m2only;
        p.key = true;
        return p;
    }
    if (OneOf(code, {"i1Pro3(SA)", "i1Pro3(LA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"})) {
        set({0, 2, 4, 5, 6, 7});
        if (!noAmb)
            set({1});
        if (code.startsWith(QLatin1String("i1Pro3(LA)"), Qt::CaseInsensitive))
            set({8});
        p.key = true;
        return p;
    }
    return std::nullopt;
}

// The row of a tool title (whole title, letter case ignored), or nullptr.
const ToolRow* RowOfTitle(const QString& title) {
    for (const ToolRow& r : ToolTable())
        for (const QString& t : r.titles)
            if (SameText(title, t))
                return &r;
    return nullptr;
}

// Visits every listed window once, front-most first, re-reading the count
// before each step.
template <class F>
void WalkWindows(F&& visit) {
    const framework::WindowList& list = framework::WindowList::instance();
    std::set<QObject*> seen;
    for (int i = 0; i <= list.WindowCount() - 1; ++i) {
        QObject* object = list.Window(i);
        if (!object || !seen.insert(object).second)
            continue;
        auto* widget = qobject_cast<QWidget*>(object);
        auto* tool = dynamic_cast<ToolWindowBase*>(framework::WindowCore::Of(widget));
        visit(list.WindowTitle(i), widget, tool);
    }
}

framework::CautionDialog OkDialog(const QString& message, const QString& explanation) {
    framework::CautionDialog d;
    d.title = QStringLiteral("Tessara");
    d.message = message;
    d.explanation = explanation;
    d.actionCaption = QStringLiteral("OK");
    return d;
}

void ConnectFamily(const QString& family) {
    QString msg;
    using namespace instruments;
    auto spectro = [](bool ok) {
        if (ok)
            GV::InstrumentType = QStringLiteral("spectrocolorimeter");
    };
    if (menus::Shows(family, menus::kEyeOneDisplay)) {
        WaitCursor();
        if (GV::i1MBS_checkDevice(menus::Shown(menus::kEyeOneDisplay), msg))
            GV::InstrumentType = QStringLiteral("colorimeter");
        StandardCursor();
    } else if (menus::Shows(family, menus::kI1DisplayPro)) {
        WaitCursor();
        const bool ok = GV::i1D3_checkDevice(msg);
        StandardCursor();
        if (!ok) {
            if (HasText(msg, QStringLiteral("i1ProfilerTray")))
                GV::i1ProfilerTray_Stop();
        } else if (GV::i1D3_setDevice(msg)) {
            GV::InstrumentType = QStringLiteral("colorimeter");
            if (!msg.isEmpty())
                framework::MsgBox(msg);
        } else {
            GV::InstrumentNameInternal.clear();
            GV::InstrumentType.clear();
            framework::MsgBox(msg);
        }
    } else if (menus::Shows(family, menus::kI1ProNonXrga)) {
        WaitCursor();
        spectro(GV::i1MBS_checkDevice(menus::Shown(menus::kI1ProNonXrga), msg));
        StandardCursor();
    } else if (menus::Shows(family, menus::kI1ProXrga)) {
        WaitCursor();
        spectro(GV::i1Pro2_checkDevice(msg));
        StandardCursor();
    } else if (menus::Shows(family, menus::kI1Pro3)) {
        WaitCursor();
        spectro(GV::i1Pro3_checkDevice(msg));
        StandardCursor();
    } else if (menus::Shows(family, menus::kSpyder5) || menus::Shows(family, menus::kSpyderX)) {
        const bool x = menus::Shows(family, menus::kSpyderX);
        WaitCursor();
        const bool ok = x ? GV::SpyderX_checkDevice(msg) : GV::Spyder5_checkDevice(msg);
        StandardCursor();
        if (ok)
            GV::InstrumentType = QStringLiteral("colorimeter");
        else if (HasText(msg, QStringLiteral("SpyderUtility")))
            GV::SpyderUtility_Stop(x ? QStringLiteral("SpyderX") : QStringLiteral("Spyder5"));
    }
}

enum class Key { NotPressed, Pressed, NotConnected, Failed, NoKey };

// Reads the key of the connected instrument, its family chosen by its code.
Key ReadKey(int64_t& status, QString& failure) {
    const QString& code = GV::InstrumentNameInternal;
    instruments::SpectroFamily family = instruments::SpectroFamily::Xrga;
    if (OneOf(code, {"DorAve", "DorAveNoAmb"}))
        family = instruments::SpectroFamily::DorAve;
    else if (OneOf(code, {"i1Pro3(SA)", "i1Pro3(LA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"}))
        family = instruments::SpectroFamily::Pro3;
    else if (!OneOf(code, {"i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb"}))
        return Key::NoKey;
    try {
        const instruments::SpectroCalls calls(family);
        status = calls.KeyStatus();
        switch (calls.Key(status)) {
        case instruments::SpectroKey::Pressed: return Key::Pressed;
        case instruments::SpectroKey::NotPressed: return Key::NotPressed;
        case instruments::SpectroKey::NotConnected: return Key::NotConnected;
        case instruments::SpectroKey::Failed: break;
        }
        return Key::Failed;
    } catch (const FunctionNotFound& e) {
        failure = instruments::FunctionNotFoundText(e);
        return Key::Failed;
    }
}

void Route(TopWindow& top, const QString& front) {
    const ToolRow* row = RowOfTitle(front);
    if (!row)
        return;  // a dialog or another window: the press is dropped
    ToolWindowBase* window = row->existing();
    if (!window)
        return;
    ToolInstrumentPort* own = ToolPort(*window);
    if (!own)
        return;
    ToolInstrumentPort& port = *own;
    const QString& cls = row->className;
    auto message = [&](const QString& text) {
        framework::TimerPause pause(&top.TimerTools());
        framework::MsgBox(text);
    };
    if (cls == QLatin1String("Window1")) {
        const bool left = port.sideTakesInput(0) && GV::space1mode == 0;
        const bool right = port.sideTakesInput(1) && GV::space2mode == 0;
        if (!left && !right) {
            framework::TimerPause pause(&top.TimerTools());
            framework::Beep();
            framework::ShowCaution(OkDialog(
                QStringLiteral("No side is set for instrument input in the 'RGB vs RGB' window!"),
                QStringLiteral("For input, check the 'L*a*b* / L*u*v* input' box in Space #1 or Space #2, and do "
                               "not switch to Deck mode for this space.")));
            return;
        }
        if (left && !right && port.state(QStringLiteral("InputSideNext")) == 1)
            port.setState(QStringLiteral("InputSideNext"), 0);
        if (right && !left && port.state(QStringLiteral("InputSideNext")) == 0)
            port.setState(QStringLiteral("InputSideNext"), 1);
        port.pressMeasureButton(QStringLiteral("RGB_get"), port.state(QStringLiteral("InputSideNext")) == 0 ? 2 : 3);
    } else if (cls == QLatin1String("Munsell")) {
        port.pressMeasureButton(QStringLiteral("MunsellGet"), -1);
    } else if (cls == QLatin1String("CRI")) {
        if (SameText(front, QStringLiteral("CRI")))
            port.pressMeasureButton(QStringLiteral("CRI_getData"), -1);
        else
            message(QStringLiteral("'CRI' input requires an instrument which can be fitted with an ambient adapter."));
    } else if (cls == QLatin1String("Density")) {
        const int next = port.state(QStringLiteral("nextD_sample"));
        if (next >= 0 && next <= 2)
            port.pressMeasureButton(QStringLiteral("densityGet"), next);
    } else if (cls == QLatin1String("FC")) {
        if (SameText(front, QStringLiteral("DodaDavid"))) {
            port.pressMeasureButton(QStringLiteral("FC_getData"), port.state(QStringLiteral("lastFC_side")) == 0 ? 1 : 0);
        } else if (menus::Shows(GV::PrefInstrument, menus::kI1ProXrga)) {
            message(QStringLiteral("'DodaDavid' input requires an i1Pro 2 which supports the M0/M1/M2 Measurement Conditions."));
        } else {
            message(QStringLiteral("'DodaDavid' input requires an i1Pro 2 which supports the M0/M1/M2 Measurement "
                                   "Conditions, or an i1Pro 3.") +
                    kEOL + QStringLiteral("You also need to select 'i1Pro / i1Pro 2 (XRGA)' or 'i1Pro 3' in the 'Instrument' menu."));
        }
    } else if (cls == QLatin1String("Graph")) {
        port.pressMeasureButton(QStringLiteral("GraphGetData"), port.state(QStringLiteral("lastGraph_side")) == 0 ? 1 : 0);
    } else if (cls == QLatin1String("ISO3664")) {
        port.pressMeasureButton(QStringLiteral("ISO_getData"), -1);
    } else if (cls == QLatin1String("MI")) {
        port.pressMeasureButton(QStringLiteral("MI_getData"), port.state(QStringLiteral("lastMI_side")) == 0 ? 1 : 0);
    } else if (cls == QLatin1String("RAL")) {
        port.pressMeasureButton(QStringLiteral("RALget"), -1);
    } else if (cls == QLatin1String("Whiteness")) {
        const int last = port.state(QStringLiteral("lastWh_button"));
        if (last >= 0 && last <= 2)
            port.pressMeasureButton(QStringLiteral("Wh_getData"), (last + 1) % 3);
    }
}

bool g_ticking = false;

}  // namespace

QStringList FamilyRows() {
    return menus::ShownRows(menus::kInstruments);
}

void InstrumentList_Open(TopWindow& top) {
    BindMainWindow(top);
    framework::PopupMenu& list = top.InstrumentList();
    list.AddRows(FamilyRows());
    top.InstrumentMenuList = FamilyRows();
    list.AddRow(kTryAgain);
    if (GV::PrefInstrument.isEmpty())
        GV::PrefInstrument = menus::Shown(menus::kFirstRunInstrument);
    int found = 0;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (SameText(list.List(row), GV::PrefInstrument)) {
            found = row;
            break;
        }
    }
    list.SetListIndex(found);
}

void InstrumentList_Change(TopWindow& top) {
    framework::PopupMenu& list = top.InstrumentList();
    if (SameText(list.Text(), kTryAgain)) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < top.InstrumentMenuList.size(); ++i)
            if (SameText(top.InstrumentMenuList[i], GV::PrefInstrument))
                at = i;
        if (at < 0) {
            GV::PrefInstrument = menus::Shown(menus::kFirstRunInstrument);
            at = top.InstrumentMenuList.indexOf(GV::PrefInstrument);
        }
        // Selecting the family's row connects it, once: this run ends here.
        list.SetListIndex(static_cast<int>(at));
        return;
    }
    instruments::WaitCursor();
    top.TimerTools().SetRunMode(Timer::Mode::Off);
    top.lastFrontTool.clear();
    GV::InstrumentNameInternal.clear();
    GV::InstrumentType.clear();
    GV::Instrument_SN.clear();
    GV::Instrument_UVfilter.clear();
    manageNextFlagsMaster(QString());
    framework::Label& message = DisplayMessage(top);
    message.SetText(QStringLiteral("Trying to connect..."));
    message.SetVisible(true);
    message.Widget()->repaint();
    const QString family = list.Text();
    detach_DLL(top, GV::PrefInstrument);
    ConnectFamily(family);
    instruments::StandardCursor();
    message.SetText(QString());
    message.SetVisible(false);
    GV::PrefInstrument = family;
    GV::InstrumentCalRequired = true;
    updatePeripheralGUI(top);
}

void updatePeripheralGUI(TopWindow& top) {
    const QString& code = GV::InstrumentNameInternal;
    if (const auto panel = PanelOf(code, GV::Instrument_UVfilter)) {
        if (code.isEmpty()) {
            Light(top).SetFillColor(kRed);
            if (GV::i1Pro2_Handle != 0)
                detach_DLL(top, menus::Shown(menus::kI1ProXrga));
        } else {
            Light(top).SetFillColor(kGreen);
        }
        for (int i = 0; i < 9; ++i)
            Lamp(top, i).SetFillColor(panel->on[static_cast<size_t>(i)] ? kAqua : kGrey);
        if (panel->key)
            top.TimerTools().SetRunMode(Timer::Mode::Multiple);
    }
    for (int i = 0; i < 9; ++i)
        Lamp(top, i).SetBorderColor(Lamp(top, i).FillColor() == kAqua ? kBlue : kBlack);
    top.Ctl<framework::GroupBox>(QStringLiteral("InstrumentGroupBox")).Widget()->repaint();
    updateFlagsMaster();
}

void DropKeyPressedMeanwhile() {
    // A white-point reading reads the key itself.
    if (instruments::WhitePointReadingRunning() || KeylessOrNone(GV::InstrumentNameInternal))
        return;
    int64_t status = 0;
    QString failure;
    ReadKey(status, failure);  // a failed read is the next tick's to tell
}

void TimerTools_Action(TopWindow& top) {
    // A tick that waits in a dialog or a tool's measurement keeps the event
    // loop running: no second tick may read the key meanwhile.
    if (g_ticking || instruments::WhitePointReadingRunning())
        return;
    g_ticking = true;
    struct Done {
        ~Done() { g_ticking = false; }
    } done;
    Timer& timer = top.TimerTools();
    if (KeylessOrNone(GV::InstrumentNameInternal)) {
        timer.SetRunMode(Timer::Mode::Off);
        if (!top.lastFrontTool.isEmpty())
            manageNextFlagsMaster(QString());
        top.lastFrontTool.clear();
        return;
    }
    const QString front = GV::frontmostTool();
    if (front != top.lastFrontTool)
        manageNextFlagsMaster(front);
    top.lastFrontTool = front;

    int64_t status = 0;
    QString failure;
    switch (ReadKey(status, failure)) {
    case Key::NotPressed:
    case Key::NoKey:
        return;
    case Key::NotConnected: {
        framework::TimerPause pause(&timer);
        instruments::DriverHost::get().InstrumentNotConnected();
        return;
    }
    case Key::Failed: {
        GV::InstrumentNameInternal.clear();
        updatePeripheralGUI(top);
        framework::TimerPause pause(&timer);
        if (failure.isEmpty())
            failure = QStringLiteral("ERROR: A key-press on the instrument could not be processed (Error code: ") +
                      QString::number(status) + QStringLiteral(").");
        framework::MsgBox(failure + kEOL +
                          QStringLiteral("You should try to reconnect the instrument by selecting 'Try to connect "
                                         "again...' in the 'Instrument' menu."));
        return;
    }
    case Key::Pressed:
        break;
    }
    if (HasText(front, kMainMark)) {
        framework::TimerPause pause(&timer);
        framework::Beep();
        framework::ShowCaution(OkDialog(
            QStringLiteral("The i1 measurement cannot be completed because no tool window is opened!"),
            QStringLiteral("First open and select a tool window before making a measurement.")));
        return;
    }
    Route(top, front);
}

void detach_DLL(TopWindow& top, const QString& family) {
    Light(top).SetFillColor(kRed);
    Light(top).Widget()->repaint();
    using namespace instruments;
    try {
        if (menus::Shows(family, menus::kEyeOneDisplay) ||
            menus::Shows(family, menus::kI1ProNonXrga)) {
            if (GV::i1MBS) {
                DorAveMBS::SetOption(QStringLiteral("Reset"), QStringLiteral("All"));
                GV::i1MBS = nullptr;
            }
        } else if (menus::Shows(family, menus::kI1DisplayPro)) {
            auto lib = I1d3Library();
            if (GV::i1D3_Handle != 0) {
                lib->SetLEDControl(static_cast<uint64_t>(GV::i1D3_Handle), 0, 1.0, 1.0, 128);
                lib->DeviceClose(static_cast<uint64_t>(GV::i1D3_Handle));
                GV::i1D3_Handle = 0;
            }
            lib->Destroy();
        } else if (menus::Shows(family, menus::kI1ProXrga) || menus::Shows(family, menus::kI1Pro3)) {
            const bool pro3 = menus::Shows(family, menus::kI1Pro3);
            int64_t& handle = instruments::I1ProHandle(pro3);
            auto lib = I1ProLibrary(pro3);
            if (handle != 0) {
                lib->CloseDevice(static_cast<uint64_t>(handle));
                handle = 0;
            }
            std::array<char, 8> key{"Reset"}, value{"All"};
            lib->SetGlobalOption(key.data(), value.data());
        } else if (menus::Shows(family, menus::kSpyder5) || menus::Shows(family, menus::kSpyderX)) {
            // The connection attempt empties the instrument code before it
            // releases the family used until then, so the driver's own record
            // of a started library decides as well.
            if (SameText(GV::InstrumentNameInternal, family) || SpyderStarted(family))
                SpyderShutdown(family);
        }
    } catch (const FunctionNotFound&) {
        // A library that is not there has nothing to release.
    } catch (const std::exception& e) {
        const auto* program = dynamic_cast<const framework::ProgramError*>(&e);
        framework::MsgBox(QStringLiteral("(Exception error) An error occured while disconnecting an instrument driver.") +
                          kEOL + QString::fromUtf8(e.what()) + kEOL + QStringLiteral("Error No.: ") +
                          QString::number(program ? program->Number() : 0));
    }
}

void manageNextFlagsMaster(const QString& title) {
    WalkWindows([&](const QString& windowTitle, QWidget* widget, ToolWindowBase* tool) {
        if (!tool || HasText(windowTitle, kMainMark) || !RowOfTitle(windowTitle))
            return;
        ToolInstrumentPort* port = ToolPort(*tool);
        if (!port)
            return;
        if (SameText(windowTitle, title)) {
            port->manageNextFlags(SameText(windowTitle, QStringLiteral("CRI (Instrument with NO ambient adapter!)"))
                                     ? QStringLiteral("Off")
                                     : QStringLiteral("On"));
        } else if (widget && widget->isVisible()) {
            port->manageNextFlags(QStringLiteral("Off"));
        }
    });
}

void updateFlagsMaster() {
    WalkWindows([](const QString& title, QWidget*, ToolWindowBase* tool) {
        const ToolRow* row = RowOfTitle(title);
        if (!tool || !row || HasText(title, kMainMark))
            return;
        ToolInstrumentPort* own = ToolPort(*tool);
        if (!own)
            return;
        ToolInstrumentPort& port = *own;
        const QString& cls = row->className;
        auto side = [&](const char* name) { return port.state(QLatin1String(name)) == 0 ? 0 : 1; };
        if (cls == QLatin1String("Window1")) {
            port.BuildModeSelMenu(0);
            port.BuildModeSelMenu(1);
            port.updateFlags(port.state(QStringLiteral("InputSideNext")) == 0 ? 1 : 0, false);
        } else if (cls == QLatin1String("Munsell") || cls == QLatin1String("CRI") || cls == QLatin1String("RAL")) {
            port.updateFlags();
        } else if (cls == QLatin1String("Density")) {
            const int next = port.state(QStringLiteral("nextD_sample"));
            const int test = port.state(QStringLiteral("D_test"));
            int index = -1;
            if (next == 0)
                index = (test == 0 || test == 4) ? 0 : (test == 1 || test == 3) ? 1 : test == 2 ? 2 : -1;
            else if (next == 1 && test >= 1 && test <= 3)
                index = 0;
            else if (next == 2 && test == 2)
                index = 1;
            if (index >= 0)
                port.updateFlags(index, false);
        } else if (cls == QLatin1String("FC")) {
            port.updateFlags(side("lastFC_side"), false);
        } else if (cls == QLatin1String("Graph")) {
            port.BuildModeSelMenu(-1);
            port.updateFlags(side("lastGraph_side"), false);
        } else if (cls == QLatin1String("ISO3664")) {
            port.BuildModeSelMenu(-1);
            port.updateFlags();
        } else if (cls == QLatin1String("MI")) {
            port.updateFlags(side("lastMI_side"), false);
        } else if (cls == QLatin1String("Whiteness")) {
            const int last = port.state(QStringLiteral("lastWh_button"));
            if (last >= 0 && last <= 2)
                port.updateFlags(last, false);
        }
    });
}

namespace {

// The main window as the instruments' MainWindowLink.
class TopWindowLink : public instruments::MainWindowLink {
public:
    void updatePeripheralGUI() override {
        if (TopWindow* top = TopWindow::Existing())
            InstrumentLink::updatePeripheralGUI(*top);
    }
    void setWhitePointReadout(uint32_t colour, const QString& caption) override {
        if (TopWindow* top = TopWindow::Existing()) {
            top->WP_LumCCT().SetTextColor(QColor::fromRgb(colour));
            top->WP_LumCCT().SetText(caption);
        }
    }
    void reconnect() override {
        if (TopWindow* top = TopWindow::Existing())
            top->InstrumentList().SetListIndex(top->InstrumentList().ListCount() - 1);
    }
    QString selectorText() override {
        TopWindow* top = TopWindow::Existing();
        return top ? top->InstrumentList().Text() : QString();
    }
    framework::Timer* keyPollTimer() override {
        TopWindow* top = TopWindow::Existing();
        return top ? &top->TimerTools() : nullptr;
    }
};

}  // namespace

void BindMainWindow(TopWindow& top) {
    static TopWindowLink link;
    if (platform::Seam<instruments::MainWindowLink>::overridden())
        return;
    platform::Seam<instruments::MainWindowLink>::install(&link);
    QObject::connect(&top, &QObject::destroyed, [] {
        if (&platform::Seam<instruments::MainWindowLink>::get() == &link)
            platform::Seam<instruments::MainWindowLink>::install(nullptr);
    });
}

}  // namespace InstrumentLink

}  // namespace app
