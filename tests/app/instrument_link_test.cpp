// The instrument link of the main window against the simulated libraries:
// the selector's connection roads, the panel, the key poll's routing to the
// tool-window stand-ins, the next-measurement flags and the release.

#include "shell_fixture.h"

#include "app/instrument_link.h"
#include "colour/cct.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/process_list.h"
#include "instruments/white_point.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/write_failures.h"
#include "tools/cri/cri_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_window.h"
#include "tools/munsell/munsell_window.h"
#include "tools/ral/ral_window.h"
#include "tools/dodadavid/fc_window.h"
#include "tools/density/density_window.h"
#include "tools/graph/graph_window.h"
#include "tools/whiteness/whiteness_window.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>

#include <cerrno>

using namespace platform::instrument_libs;
using framework::Timer;
using Sim = SimulatedInstruments;

namespace {

// Records the key poll's run mode whenever a message or dialog is shown.
class ModePrompt : public framework::ScriptedPrompt {
public:
    void MsgBox(const QString& text) override {
        record();
        ScriptedPrompt::MsgBox(text);
    }
    framework::PromptButton ShowCaution(const framework::CautionDialog& d) override {
        record();
        return ScriptedPrompt::ShowCaution(d);
    }
    void record() {
        if (app::TopWindow* top = app::TopWindow::Existing())
            modes.push_back(top->TimerTools().RunMode());
    }
    std::vector<Timer::Mode> modes;
};

class LinkTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        instruments::ResetSpyderStateForTests();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        sim.setProgramFolder(paths_->paths().ProgramFolder());
    }
    void TearDown() override {
        ShellTest::TearDown();
        instruments::ResetSpyderStateForTests();
    }

    // Selects the selector row of `text`.
    void select(const QString& text) {
        auto& list = top().InstrumentList();
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text)
                list.SetListIndex(i);
    }
    QColor light() { return top().Ctl<framework::Oval>("InstrumentOKlight").FillColor(); }
    // "1" for an aqua lamp, "0" for a grey one, "?" else; borders checked too.
    QString lamps() {
        QString out;
        for (int i = 0; i < 9; ++i) {
            auto& lamp = top().Ctl<framework::Oval>("MeasModeStatus", i);
            const bool aqua = lamp.FillColor() == QColor(0x79, 0xFF, 0xFF);
            const bool grey = lamp.FillColor() == QColor(0x7B, 0x7B, 0x7B);
            EXPECT_EQ(lamp.BorderColor(), aqua ? QColor(0, 0, 255) : QColor(0, 0, 0));
            out += aqua ? "1" : grey ? "0" : "?";
        }
        return out;
    }
    // Opens a tool stand-in in front.
    app::ToolWindowBase& front(const char* cls) {
        auto& w = tool(cls);
        w.ShowFront();
        return w;
    }
    void tick() { top().TimerTools().Fire(); }

    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    instruments::ScopedFakeProcesses processes;
    Sim sim{Sim::Scatter::Off};
    ScopedLibraryBackend backend{sim};
};

TEST_F(LinkTest, FirstStartConnectsTheXrgaFamilyAndStartsTheKeyPoll) {
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    top().Show();
    auto& list = top().InstrumentList();
    EXPECT_EQ(list.ListCount(), 8);
    EXPECT_EQ(list.List(7), "Try to connect again...");
    EXPECT_EQ(top().InstrumentMenuList, app::InstrumentLink::FamilyRows());
    EXPECT_EQ(list.ListIndex(), 3);
    EXPECT_EQ(GV::PrefInstrument, "i1Pro / i1Pro 2 (XRGA)");
    EXPECT_EQ(GV::InstrumentNameInternal, "i1Pro2");
    EXPECT_EQ(GV::InstrumentType, "spectrocolorimeter");
    EXPECT_TRUE(GV::InstrumentCalRequired);
    EXPECT_EQ(light(), QColor(0, 255, 0));
    EXPECT_EQ(lamps(), "111111110");
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);
    EXPECT_FALSE(top().Ctl<framework::Label>("DisplayMessage").Visible());
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    top().Self()->grab().save(QDir::temp().filePath("instrument_panel.png"));
}

TEST_F(LinkTest, EverySelectorEntryConnectsThroughItsDriver) {
    sim.attach(Sim::kDorAve, SimDevice::eyeOneDisplay2());
    sim.attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3Plus());
    sim.attach(Sim::kSpyder5, SimDevice::spyder5());
    sim.attach(Sim::kSpyderX, SimDevice::spyderX());
    GV::PrefInstrument = "SpyderX";  // a saved Spyder family survives start-up
    top();
    EXPECT_EQ(top().InstrumentList().ListIndex(), 6);
    EXPECT_EQ(GV::InstrumentNameInternal, "SpyderX");

    struct Case {
        QString family, code, type, lamps;
        bool key;
    } cases[] = {
        {"Eye-One Display", "DorAveDisplay2", "colorimeter", "110000000", false},
        {"i1Display Pro", "i1Display Pro", "colorimeter", "110000000", false},
        {"i1Pro 3", "i1Pro3(LA)", "spectrocolorimeter", "111011111", true},
        {"Spyder5", "Spyder5", "colorimeter", "100000000", false},
        {"SpyderX", "SpyderX", "colorimeter", "100000000", false},
        {"i1Pro / i1Pro 2 (XRGA)", "", "", "000000000", false},  // nothing attached
    };
    for (const auto& c : cases) {
        top().TimerTools().SetRunMode(Timer::Mode::Off);
        select(c.family);
        EXPECT_EQ(GV::PrefInstrument, c.family);
        EXPECT_EQ(GV::InstrumentNameInternal, c.code) << c.family;
        EXPECT_EQ(GV::InstrumentType, c.type) << c.family;
        EXPECT_EQ(light(), c.code.isEmpty() ? QColor(255, 0, 0) : QColor(0, 255, 0));
        EXPECT_EQ(lamps(), c.lamps) << c.family;
        EXPECT_EQ(top().TimerTools().RunMode(), c.key ? Timer::Mode::Multiple : Timer::Mode::Off) << c.family;
    }
    // The i1Display Pro's set-up report is shown after a good connection.
    EXPECT_TRUE(prompt_.texts().filter("Support Files folder").size() == 1);
}

TEST_F(LinkTest, ASavedSpyderFamilyAndMatrixSurviveAStart) {
    GV::PrefInstrument = "Spyder5";
    GV::PrefSpyder5_CalSource = 6;
    const QString text = app::PreferencesFile::FileText();
    GV::resetForTests();
    app::PreferencesFile::parsePRF(text);
    EXPECT_EQ(GV::PrefInstrument, "Spyder5");
    EXPECT_EQ(GV::PrefSpyder5_CalSource, 6);
    auto& unit = sim.attach(Sim::kSpyder5, SimDevice::spyder5());
    unit.calibrationMatrices = {6};
    top();
    EXPECT_EQ(top().InstrumentList().Text(), "Spyder5");
    EXPECT_EQ(GV::InstrumentNameInternal, "Spyder5");
    EXPECT_TRUE(sim.calls(Sim::kSpyder5).contains("DC_UseCalibration(6)"));
    EXPECT_EQ(GV::PrefInstrument, "Spyder5");
}

TEST_F(LinkTest, TryToConnectAgainConnectsThePreferredFamilyOnce) {
    sim.attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    GV::PrefInstrument = "i1Display Pro";
    top();
    sim.clearLog();
    prompt_.shown.clear();
    select("Try to connect again...");
    EXPECT_EQ(top().InstrumentList().ListIndex(), 1);
    EXPECT_EQ(sim.calls(Sim::kI1d3).filter("Initialize").size(), 1);
    EXPECT_EQ(sim.calls(Sim::kI1d3).filter("Destroy").size(), 1);
    EXPECT_EQ(GV::InstrumentNameInternal, "i1Display Pro");

    // A family that names no row: the XRGA row.
    GV::PrefInstrument = "Nonsense";
    select("Try to connect again...");
    EXPECT_EQ(top().InstrumentList().ListIndex(), 3);
    EXPECT_EQ(GV::PrefInstrument, "i1Pro / i1Pro 2 (XRGA)");
}

TEST_F(LinkTest, PanelLampsFollowTheCodeAndTheFilter) {
    top();
    struct Case {
        QString code, u, lamps;
    } cases[] = {
        {"DorAve", "1", "111110010"},        {"DorAve", "2", "111100110"},
        {"DorAveNoAmb", "", "101010010"},    {"i1Pro", "2", "111110010"},
        {"i1Pro", "1", "111100110"},         {"i1ProNoAmb", "0", "101010010"},
        {"i1Pro2", "1", "111100110"},        {"i1Pro2NoAmb", "", "101011110"},
        {"i1Pro3(SA)", "", "111011110"},     {"i1Pro3(LA)NoAmb", "", "101011111"},
        {"DorAveDisplay", "", "100000000"},  {"Mystery", "", "100000000"},  // unlisted: unchanged
    };
    for (const auto& c : cases) {
        GV::InstrumentNameInternal = c.code;
        GV::Instrument_UVfilter = c.u;
        top().updatePeripheralGUI();
        EXPECT_EQ(lamps(), c.lamps) << c.code << " U=" << c.u;
    }
    // The empty code closes an i1Pro left open and leaves the poll alone.
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    QString m;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(m));
    top().TimerTools().SetRunMode(Timer::Mode::Multiple);
    GV::InstrumentNameInternal.clear();
    sim.clearLog();
    top().updatePeripheralGUI();
    EXPECT_EQ(GV::i1Pro2_Handle, 0);
    EXPECT_EQ(sim.calls(Sim::kI1Pro64).filter("CloseDevice").size(), 1);
    EXPECT_EQ(lamps(), "000000000");
    EXPECT_EQ(light(), QColor(255, 0, 0));
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);
}

TEST_F(LinkTest, KeyPressesGoToTheFrontToolByItsNextMeasurementState) {
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    top().Show();
    ASSERT_EQ(GV::InstrumentNameInternal, "i1Pro2");
    // The Density window is its own port: the key presses Get button nextD_sample.
    {
        auto& density = dynamic_cast<tools::Density&>(front("Density"));
        tick();
        int pressed = -1;
        density.densityGet(2).Action = [&] { pressed = 2; };
        density.nextD_sample = 2;
        sim.pressKey(Sim::kI1Pro64);
        tick();
        EXPECT_EQ(pressed, 2);
    }
    // The Munsell window, its own port: the key presses "Measure".
    {
        auto& munsell = dynamic_cast<tools::Munsell&>(front("Munsell"));
        int pressed = 0;
        munsell.MunsellGet().Action = [&pressed] { ++pressed; };
        tick();
        sim.pressKey(Sim::kI1Pro64);
        tick();
        EXPECT_EQ(pressed, 1);
        munsell.Hide();
    }
    // The RAL Design window, its own port: the key presses "Get RAL".
    {
        auto& ral = dynamic_cast<tools::RAL&>(front("RAL"));
        int pressed = 0;
        ral.RALget().Action = [&pressed] { ++pressed; };
        tick();
        sim.pressKey(Sim::kI1Pro64);
        tick();
        EXPECT_EQ(pressed, 1);
        ral.Hide();
    }
    // The Whiteness window is its own port: the key presses paper button
    // (lastWh_button + 1) mod 3, and nothing for a state outside 0..2.
    {
        auto& whiteness = dynamic_cast<tools::Whiteness&>(front("Whiteness"));
        int pressed = -1;
        for (int i = 0; i < 3; ++i)
            whiteness.Wh_getData(i).Action = [&pressed, i] { pressed = i; };
        for (const auto& [last, expected] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}, std::pair{3, -1}}) {
            whiteness.lastWh_button = last;
            pressed = -1;
            tick();
            sim.pressKey(Sim::kI1Pro64);
            tick();
            EXPECT_EQ(pressed, expected) << "lastWh_button " << last;
        }
        whiteness.Hide();
    }

    // The Graph window is its own port: the key presses the "Get Sample"
    // button of the side after the one filled last.
    auto& graph = dynamic_cast<tools::Graph&>(front("Graph"));
    int side = -1;
    for (int i = 0; i < 2; ++i)
        graph.GraphGetData(i).Action = [&side, i] { side = i; };
    for (int last : {0, 1}) {
        graph.lastGraph_side = last;
        tick();
        sim.pressKey(Sim::kI1Pro64);
        tick();
        EXPECT_EQ(side, last == 0 ? 1 : 0);
    }
    graph.Hide();

    // The CRI window is its own port: the press runs its ambient measurement,
    // which sets the instrument up for the ambient spot.
    front("CRI");
    tick();
    sim.clearLog();
    sim.pressKey(Sim::kI1Pro64);
    tick();
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).join(' ').contains("AmbientLightSpot")) << sim.log().join('\n').toStdString();
    tool("CRI").Hide();

    // The ISO 3664+ window, its own port: the key presses "Test".
    auto& isoWindow = dynamic_cast<tools::ISO3664&>(front("ISO3664"));
    bool tested = false;
    isoWindow.ISO_getData().Action = [&tested] { tested = true; };
    tick();
    sim.pressKey(Sim::kI1Pro64);
    tick();
    EXPECT_TRUE(tested);
    isoWindow.Hide();
    // The DodaDavid window, its own port: the key measures the reference
    // first, then the side after lastFC_side.
    auto& fc = dynamic_cast<tools::FC&>(front("FC"));
    ASSERT_EQ(fc.Title(), "DodaDavid");
    QStringList sides;
    fc.FC_getData(0).Action = [&sides] { sides << "reference"; };
    fc.FC_getData(1).Action = [&sides] { sides << "sample"; };
    tick();
    sim.pressKey(Sim::kI1Pro64);
    tick();
    fc.lastFC_side = 0;
    sim.pressKey(Sim::kI1Pro64);
    tick();
    EXPECT_EQ(sides, QStringList({"reference", "sample"}));
    fc.Hide();

    // RGB vs RGB, its own port: only the right side takes input, so the
    // key presses the right side's Measure-and-GO! button.
    auto& rgb = dynamic_cast<tools::Window1&>(front("Window1"));
    rgb.RGBsampleGroup(1).SetVisible(true);
    int pressed = -1;
    for (int i = 0; i < 4; ++i)
        rgb.RGB_get(i).Action = [&pressed, i] { pressed = i; };
    sim.pressKey(Sim::kI1Pro64);
    tick();
    EXPECT_EQ(rgb.InputSideNext, 1);
    EXPECT_EQ(pressed, 3);
    rgb.Hide();

    // The Metamerism Index window, its own port: the reference measured
    // last, so the key presses "Get Sample".
    auto& mi = dynamic_cast<tools::MI&>(front("MI"));
    mi.lastMI_side = 0;
    pressed = -1;
    for (int i = 0; i < 2; ++i)
        mi.MI_getData(i).Action = [&pressed, i] { pressed = i; };
    tick();
    sim.pressKey(Sim::kI1Pro64);
    tick();
    EXPECT_EQ(pressed, 1);
}

TEST_F(LinkTest, PollFlagsDialogsAndThePauseGuard) {
    ModePrompt modes;
    platform::ScopedSeam<framework::UserPrompt> promptScope(modes);
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    top().Show();

    // The front tool's flags follow, once per change.
    auto& graph = dynamic_cast<tools::Graph&>(front("Graph"));
    graph.manageNextFlags("Off");
    tick();
    tick();
    EXPECT_TRUE(graph.nextGraph_flag(0).Visible()) << "On shows the next side's flag";
    front("Munsell");
    tick();
    EXPECT_FALSE(graph.nextGraph_flag(0).Visible());
    EXPECT_TRUE(dynamic_cast<tools::Munsell&>(tool("Munsell")).next_flag().Visible());

    // CRI without an ambient adapter: a message, no press, the poll paused meanwhile.
    tool("Munsell").Hide();
    tool("Graph").Hide();
    auto& cri = front("CRI");
    cri.SetTitle("CRI (Instrument with NO ambient adapter!)");
    sim.pressKey(Sim::kI1Pro64);
    tick();
    EXPECT_EQ(modes.texts().back(), "'CRI' input requires an instrument which can be fitted with an ambient adapter.");
    EXPECT_EQ(modes.modes.back(), Timer::Mode::Off);
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);
    EXPECT_FALSE(dynamic_cast<tools::CRI&>(cri).next_flag().Visible());
    cri.Hide();

    // Only the main window: the no-tool dialog, with the poll paused.
    sim.pressKey(Sim::kI1Pro64);
    tick();
    EXPECT_EQ(modes.shown.back().dialog.message,
              "The i1 measurement cannot be completed because no tool window is opened!");
    EXPECT_EQ(modes.modes.back(), Timer::Mode::Off);
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);

    // A failed key read: panel already red when the message shows; the next tick stops.
    sim.injectError(Sim::kI1Pro64, "I1_GetButtonStatusD", 1003);
    tick();
    EXPECT_EQ(modes.texts().back(),
              "ERROR: A key-press on the instrument could not be processed (Error code: 1003).\n"
              "You should try to reconnect the instrument by selecting 'Try to connect again...' in the "
              "'Instrument' menu.");
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_EQ(light(), QColor(255, 0, 0));
    tick();
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Off);
}

// Lets the key poll tick while each message is open, as the event loop of
// a real message box does.
class TickingPrompt : public ModePrompt {
public:
    void MsgBox(const QString& text) override {
        tickIfRunning();
        ModePrompt::MsgBox(text);
    }
    framework::PromptButton ShowCaution(const framework::CautionDialog& d) override {
        tickIfRunning();
        return ModePrompt::ShowCaution(d);
    }

private:
    static void tickIfRunning() {
        if (app::TopWindow* top = app::TopWindow::Existing(); top && top->TimerTools().RunMode() != Timer::Mode::Off)
            top->TimerTools().Fire();
    }
};

// Exit with an instrument connected and a preferences save that fails on
// the disk: one box, the save's with the system's reason. The key poll is
// stopped before the driver is released, so no tick in that box asks the
// released driver for its key; no empty warning follows.
TEST_F(LinkTest, AnExitWhoseSaveFailsShowsOneBoxAndAsksTheReleasedDriverNothing) {
    TickingPrompt ticking;
    platform::ScopedSeam<framework::UserPrompt> promptScope(ticking);
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    createPreferencesFile();
    top().Show();
    ASSERT_EQ(GV::InstrumentNameInternal, "i1Pro2");
    ASSERT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Write, ENOSPC);

    QPointer<app::TopWindow> main = &top();
    main->Close();
    EXPECT_TRUE(!main || main->Closed());
    ASSERT_EQ(ticking.texts().size(), 1) << ticking.texts().join(" | ").toStdString();
    EXPECT_TRUE(ticking.texts()[0].startsWith("There was a problem saving the preferences file."));
    EXPECT_TRUE(ticking.texts()[0].endsWith(qt_error_string(ENOSPC)));
    EXPECT_EQ(ticking.modes, std::vector<Timer::Mode>{Timer::Mode::Off});
}

TEST_F(LinkTest, KeyReadFollowsTheConnectedCodeAndNotConnectedIsPaused) {
    ModePrompt modes;
    platform::ScopedSeam<framework::UserPrompt> promptScope(modes);
    // A DorAve-plugin i1Pro has a key whatever the recorded entry says.
    sim.attach(Sim::kDorAve, SimDevice::i1ProDorAve());
    GV::PrefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
    top().Show();
    ASSERT_EQ(GV::InstrumentNameInternal.left(6), "DorAve");
    GV::PrefInstrument = "Eye-One Display";
    int pressed = 0;
    dynamic_cast<tools::RAL&>(front("RAL")).RALget().Action = [&pressed] { ++pressed; };
    tick();
    tick();
    EXPECT_EQ(pressed, 0) << "no key pressed, nothing measured";
    sim.pressKey(Sim::kDorAve);
    tick();
    EXPECT_EQ(pressed, 1);

    // Device not connected: the not-connected dialog, with the poll paused.
    sim.injectError(Sim::kDorAve, "I1_KeyPressed", 2);
    modes.modes.clear();
    tick();
    EXPECT_EQ(modes.shown.back().dialog.message, "The instrument is probably not connected! Please check.");
    EXPECT_EQ(modes.modes, std::vector<Timer::Mode>({Timer::Mode::Off}));
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
}

TEST_F(LinkTest, NoTickReadsTheKeyWhileAWhitePointReadingRuns) {
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    top().Show();
    int pressed = 0;
    dynamic_cast<tools::RAL&>(front("RAL")).RALget().Action = [&pressed] { ++pressed; };
    sim.pressKey(Sim::kI1Pro64);
    {
        instruments::WhitePointReadingGuard reading;
        tick();
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(sim.device(Sim::kI1Pro64).keyLatch) << "the key was not even read";
    tick();
    EXPECT_EQ(pressed, 1);
}

TEST_F(LinkTest, NextMeasurementFlagsReachTheRightTools) {
    top();
    auto& graph = dynamic_cast<tools::Graph&>(front("Graph"));
    auto& cri = front("CRI");
    auto& density = dynamic_cast<tools::Density&>(tool("Density"));  // hidden
    density.Hide();
    density.flagsLocked = true;
    cri.SetTitle("CRI (Instrument with NO ambient adapter!)");
    auto& flag = dynamic_cast<tools::CRI&>(cri).next_flag();
    flag.SetVisible(true);
    top().manageNextFlagsMaster("Density");
    EXPECT_EQ(density.nextD_flag(0).BorderColor(), QColor(255, 0, 0)) << "hidden but named: On";
    EXPECT_FALSE(graph.nextGraph_flag(0).Visible());
    EXPECT_FALSE(flag.Visible());
    flag.SetVisible(true);
    density.flagsLocked = false;
    top().manageNextFlagsMaster("CRI (Instrument with NO ambient adapter!)");
    EXPECT_FALSE(flag.Visible());
    EXPECT_EQ(density.nextD_flag(0).BorderColor(), QColor(255, 0, 0)) << "nothing sent to the hidden window";

    // updateFlagsMaster reaches hidden windows too.
    density.nextD_sample = 1;
    density.D_test = 4;
    density.Calibrate().SetEnabled(true);
    graph.lastGraph_side = 0;
    graph.Graph_modeSel().DeleteAllRows();
    top().updateFlagsMaster();
    EXPECT_TRUE(density.Calibrate().Enabled()) << "no call for sample 1 in test 4";
    EXPECT_EQ(graph.Graph_modeSel().ListCount(), 4) << "the mode rows rebuilt";
    EXPECT_EQ(graph.lastGraph_side, 0);
    EXPECT_EQ(cri.Title(), "CRI") << "updateFlags set the title for no instrument";
    density.D_test = 2;
    top().updateFlagsMaster();
    EXPECT_FALSE(density.Calibrate().Enabled()) << "updateFlags 0: no instrument";

    // The hidden DodaDavid window takes the instrument and keeps its side.
    auto& fc = dynamic_cast<tools::FC&>(tool("FC"));
    fc.Hide();
    fc.lastFC_side = 0;
    GV::InstrumentNameInternal = "i1Pro3(SA)";
    top().updateFlagsMaster();
    EXPECT_EQ(fc.Title(), "DodaDavid");
    EXPECT_TRUE(fc.nextFC_flag(1).Visible());
    EXPECT_FALSE(fc.nextFC_flag(0).Visible());
    GV::InstrumentNameInternal.clear();
}

TEST_F(LinkTest, LibrariesAreReleasedOnAFamilyChangeAndOnExit) {
    sim.attach(Sim::kSpyderX, SimDevice::spyderX());
    sim.attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    GV::PrefInstrument = "SpyderX";
    top();
    ASSERT_TRUE(instruments::SpyderStarted("SpyderX"));
    select("i1Display Pro");
    EXPECT_EQ(sim.calls(Sim::kSpyderX).filter("Shutdown"), QStringList({"DCX_Shutdown()"}));
    EXPECT_FALSE(instruments::SpyderStarted("SpyderX"));
    ASSERT_NE(GV::i1D3_Handle, 0);

    // Exit: the selected family is released.
    sim.clearLog();
    GV::RealQuit = true;
    top().Close();
    EXPECT_EQ(sim.calls(Sim::kI1d3).filter(QRegularExpression("LEDControl|Close|Destroy")),
              QStringList({"i1d3SetLEDControl(0, 1, 1, 128)", "i1d3DeviceClose(" + QString::number(0x4001) + ")",
                           "i1d3Destroy()"}));
    EXPECT_EQ(GV::i1D3_Handle, 0);
}

TEST_F(LinkTest, ReleaseSwallowsAMissingLibrary) {
    top();
    GV::i1Pro2_Handle = 5;
    sim.removeLibrary(Sim::kI1Pro64);
    prompt_.shown.clear();
    top().detach_DLL("i1Pro / i1Pro 2 (XRGA)");
    EXPECT_EQ(GV::i1Pro2_Handle, 5);
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_EQ(light(), QColor(255, 0, 0));
    // Spyder5 while another code is connected and its library never started: no call.
    GV::InstrumentNameInternal = "SpyderX";
    top().detach_DLL("Spyder5");
    EXPECT_TRUE(sim.calls(Sim::kSpyder5).isEmpty());
}

}  // namespace
