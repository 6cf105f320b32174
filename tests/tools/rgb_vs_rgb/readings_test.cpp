// Instrument readings into either side through the simulated instruments:
// the mode menus, the condition buttons, the next-reading flags and their
// lock, calibration, and readings of emission, ambient light (through the
// task and its wait) and reflectance, with each way they can fail.

#include "colour/bounded_array.h"
#include "colour/cct.h"
#include "colour/text_format.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_host.h"
#include "instruments/process_list.h"
#include "instruments/reading_values.h"
#include "instruments/simulator_binding.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/observer_10nm.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/clicks.h"
#include "tests/support/refused_threads.h"
#include "window1_fixture.h"

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

using namespace rgbtest;
using platform::instrument_libs::ScopedLibraryBackend;
using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimReading;
using Sim = platform::instrument_libs::SimulatedInstruments;

namespace {

// Stands in for the real window: opens three inherited members to the tests and replaces the step
// that applies a reading, so a test sees in log that GO was asked for without the computing behind
// it.
class ReadingsWindow : public tools::Window1 {
public:
    using Window1::flagsLocked;
    using Window1::i1_input;
    using Window1::manageMeasCondButtons;
    // A derived destructor's body runs before its members and before the Window1 part are
    // destroyed, so the hook can still release something that part has to wait for. Tests that set
    // no hook leave the function empty, and calling an empty std::function throws, hence the
    // check.
    ~ReadingsWindow() override {
        if (closing)
            closing();
    }
    // One entry for each GO, such as "GO 1" for the right side. Tests clear it before the step
    // they watch, since it grows over the window's life.
    QStringList log;
    // Does not call the base, so a GO changes nothing but the log. State that an applied reading
    // would change has to be put back by the test itself.
    void GObuttonPush(int side) override { log << "GO " + QString::number(side); }
    // Run as the window goes, before any of its own members.
    std::function<void()> closing;
};

// Puts the window on simulated instrument libraries, scripted prompts and a scripted driver host.
// A test attaches a device, queues what it will measure, presses a button, then compares boxes,
// messages and the library calls that were recorded.
class ReadingsTest : public Window1Test {
protected:
    // Gives both sides a known white and matrix, because the L*a*b* figures expected below depend
    // on them. The base goes first so that these values stand over whatever it sets.
    void SetUp() override {
        Window1Test::SetUp();
        // The simulator gets the same temporary program folder that the scoped paths give the
        // program.
        sim.setProgramFolder(paths.paths().ProgramFolder());
        GV::illuminantIDStr(2, 0) = "D50";
        GV::illuminantIDStr(3, 0) = "D65";
        // Space 0 with a D65 white (index 3).
        GV::spaceIlluminant(0) = 3;
        // The row holds x, y and z of the white, with z as the rest to 1: 1 - 0.3127 - 0.3290 =
        // 0.3583.
        GV::illuminant(3, 0) = 0.3127;
        GV::illuminant(3, 1) = 0.3290;
        GV::illuminant(3, 2) = 1 - 0.3127 - 0.3290;
        // XYZ to linear RGB for a D65 white. With X 0.9505, Y 1 and Z 1.089 the first row gives
        // 3.0802 - 1.5372 - 0.5430, which is 1.000, so the white lands on full red; the other rows
        // do the same for green and blue.
        const double m[3][3] = {{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                GV::XYZtoRGB(0, r, c) = m[r][c];
        GV::illuminantID1 = GV::illuminantID2 = 3;
    }
    // There is one window of this type, made by the first call. Settings that the window should
    // find when it is built have to be in GV before that.
    ReadingsWindow& w() { return framework::Instance<ReadingsWindow>(); }

    // Both sides take readings in the mode `mode`.
    void bothSides(const QString& mode) {
        // The group is shown before its menu is built, because a hidden group selects nothing. A
        // mode that the current instrument does not offer ends the helper at its ASSERT, which
        // returns from the helper but not from the calling test.
        for (int side = 0; side < 2; ++side) {
            w().RGBsampleGroup(side).SetVisible(true);
            w().BuildModeSelMenu(side);
            // The row is looked up by its text since its index depends on the instrument:
            // "Reflectance" is row 1 for a unit without ambient light and row 2 for one with it.
            // -1 stands for an absent mode.
            const int row = w().RGB_modeSel(side).ListCount() > 0 ? static_cast<int>([&] {
                for (int r = 0; r < w().RGB_modeSel(side).ListCount(); ++r)
                    if (w().RGB_modeSel(side).List(r) == mode)
                        return r;
                return -1;
            }()) : -1;
            ASSERT_GE(row, 0) << mode.toStdString();
            w().RGB_modeSel(side).SetListIndex(row);
        }
    }
    // Attaches an i1Display Pro and writes by hand the state that a device check would leave. The
    // handle must be the same 0x4001 in the device and in GV, as the program passes its own copy
    // to the library.
    SimDevice& i1d3() {
        SimDevice& d = sim.attach(Sim::kI1d3, SimDevice::i1DisplayPro());
        d.handle = 0x4001;
        d.open = true;
        GV::i1D3_Handle = 0x4001;
        GV::InstrumentNameInternal = "i1Display Pro";
        GV::InstrumentType = "colorimeter";
        GV::PrefInstrument = "i1Display Pro";
        GV::InstrumentCalRequired = false;
        // Luminance of the calibration white, against which emission readings are scaled: Y 160
        // becomes 100, and Y 80 becomes 50, which is L* 76.07.
        GV::i1_EmissionLumCal2 = 160;
        return d;
    }
    // A Spyder5 or SpyderX attached, checked and calibrated.
    SimDevice& spyder(const QString& model) {
        // Unlike i1d3(), this one goes through the program's own device check, which sets the
        // internal instrument name; callers assert that name before they measure.
        const bool five = model == "Spyder5";
        SimDevice& d = sim.attach(five ? Sim::kSpyder5 : Sim::kSpyderX, five ? SimDevice::spyder5() : SimDevice::spyderX());
        GV::PrefInstrument = model;
        QString message;
        EXPECT_TRUE(five ? GV::Spyder5_checkDevice(message) : GV::SpyderX_checkDevice(message)) << message.toStdString();
        // Written after the check, so that these are the values the reading finds whatever the
        // check did.
        GV::InstrumentCalRequired = false;
        GV::i1_EmissionLumCal2 = 160;
        return d;
    }
    // Readings are handed out in the order they were queued. When a calibration is due, the white
    // must therefore be queued before the sample.
    void queue(SimDevice& d, double X, double Y, double Z) {
        SimReading r;
        r.xyz = {X, Y, Z};
        d.queue.push_back(r);
    }
    // The boxes of both sides share one index: 0 to 2 belong to the left side, 3 to 5 to the
    // right.
    QStringList labBoxes(int side) {
        return {w().LabBox(side * 3).Text(), w().LabBox(side * 3 + 1).Text(), w().LabBox(side * 3 + 2).Text()};
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // backend stops using the simulator before the simulator goes, and the paths are restored
    // before their folder is removed.
    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    framework::ScopedScriptedPrompt prompt;
    instruments::ScopedScriptedDriverHost driverHost;
    // Scatter is off so that a queued reading gives the exact box texts the tests compare, such as
    // "76.07".
    Sim sim{Sim::Scatter::Off};
    ScopedLibraryBackend backend{sim};
};

}  // namespace

// Each row gives an instrument code, the menu it must produce and the index chosen when the
// remembered mode is not in that menu: Reflectance where it is offered, otherwise Emission. The
// empty code, no instrument, offers the four modes.
TEST_F(ReadingsTest, TheModeMenuOffersTheInstrumentsModesAndKeepsTheRemembered) {
    const struct {
        const char* code;
        QStringList rows;
        int fallback;
    } cases[] = {
        {"Spyder5", {"Emission"}, 0},
        {"i1Display Pro", {"Emission", "Ambient"}, 0},
        {"i1Pro2NoAmb", {"Emission", "Reflectance"}, 1},
        {"i1Pro3(LA)", {"Emission", "Ambient", "Reflectance"}, 2},
        {"i1Pro2", {"Emission", "Ambient", "Reflectance", "Flash"}, 2},
        {"", {"Emission", "Ambient", "Reflectance", "Flash"}, 2},
    };
    ReadingsWindow& win = w();
    // Needed before the menu is built; the end of this test shows that a group left hidden gets no
    // selection.
    win.RGBsampleGroup(1).SetVisible(true);
    for (const auto& c : cases) {
        GV::InstrumentNameInternal = c.code;
        // "Unknown" is in none of the menus, so the fallback has to decide. It is set again for
        // each case because building the menu overwrites it with the mode it chose.
        GV::PrefMeasModeSp2 = "Unknown";
        win.BuildModeSelMenu(1);
        QStringList rows;
        for (int r = 0; r < win.RGB_modeSel(1).ListCount(); ++r)
            rows << win.RGB_modeSel(1).List(r);
        EXPECT_EQ(rows, c.rows) << c.code;
        EXPECT_EQ(win.RGB_modeSel(1).ListIndex(), c.fallback) << c.code;
        EXPECT_EQ(GV::PrefMeasModeSp2, c.rows[c.fallback]) << "the chosen mode is remembered";
    }
    // The remembered mode wins; a hidden group selects nothing.
    GV::PrefMeasModeSp2 = "Flash";
    // The instrument code is still the empty one of the last case, whose menu includes Flash, so
    // the remembered mode can be found.
    win.BuildModeSelMenu(1);
    EXPECT_EQ(win.RGB_modeSel(1).Text(), "Flash");
    EXPECT_FALSE(win.RGB_get(1).Visible());
    EXPECT_TRUE(win.RGB_i1getText(1).Visible()) << "flash readings start with the instrument's key";
    // The left group was not shown in this test. Starting from no selection, an index still at -1
    // proves that building the menu chose nothing.
    win.RGB_modeSel(0).SetListIndex(-1);
    win.BuildModeSelMenu(0);
    EXPECT_EQ(win.RGB_modeSel(0).ListIndex(), -1);
}

// The stored condition counts just in the rows where the other buttons are enabled: an i1Pro2 with
// code "2" and "M1" selects button 1, while with code "1" it selects button 2 though "M0" is
// stored. A stored text that names no condition falls back to 0 for "X" on the i1Pro2 and to 2 for
// the empty text on the i1Pro3(LA)NoAmb.
TEST_F(ReadingsTest, ConditionButtonsFollowTheInstrumentAndTheStoredCondition) {
    const struct {
        const char* code;
        const char* uv;
        const char* stored;
        int selected;  // -1: none
        bool othersEnabled;
    } cases[] = {
        {"DorAve", "2", "M0", 2, false}, {"DorAveNoAmb", "0", "M2", 0, false}, {"i1Pro", "1", "M0", 2, false},
        {"i1ProNoAmb", "0", "M2", 0, false}, {"i1Pro2", "1", "M0", 2, false}, {"i1Pro2", "2", "M1", 1, true},
        {"i1Pro2", "2", "X", 0, true},       {"i1Pro3(SA)", "", "M0", 0, true}, {"i1Pro3(LA)NoAmb", "", "", 2, true},
        {"", "", "M1", -1, false},
    };
    ReadingsWindow& win = w();
    win.RGBsampleGroup(1).SetVisible(true);
    // The menu is filled by hand, so Reflectance is row 1 whichever instrument code the case sets.
    win.RGB_modeSel(1).DeleteAllRows();
    win.RGB_modeSel(1).AddRows({"Emission", "Reflectance"});
    for (const auto& c : cases) {
        GV::InstrumentNameInternal = c.code;
        GV::Instrument_UVfilter = c.uv;
        GV::PrefMeasCondSp2 = c.stored;
        // Clears the selection left by the previous case; without it the row that expects no
        // button at all (-1) could not be told from a leftover.
        for (int i = 0; i < 3; ++i)
            win.MeasCondButtonSp2(i).SetValue(false);
        win.RGB_modeSel(1).SetListIndex(1);
        // Called directly because the menu row stays on Reflectance from case to case, while the
        // code, the filter and the stored condition change.
        win.manageMeasCondButtons(1);
        // 81 is the group's height with the condition buttons shown; without them it is 52, as the
        // end of the test checks.
        EXPECT_EQ(win.RGBsampleGroup(1).Height(), 81);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(win.MeasCondButtonSp2(i).Visible());
            EXPECT_EQ(win.MeasCondButtonSp2(i).Value(), i == c.selected) << c.code << " " << c.uv << " " << i;
            // The selected button's enabled state is left open; the table speaks of the others.
            // With -1 the three buttons are all checked as disabled.
            if (i != c.selected) {
                EXPECT_EQ(win.MeasCondButtonSp2(i).Enabled(), c.othersEnabled) << c.code << " " << i;
            }
        }
    }
    // No direct call here: choosing the Emission row must by itself hide the buttons and shrink
    // the group.
    win.RGB_modeSel(1).SetListIndex(0);
    EXPECT_EQ(win.RGBsampleGroup(1).Height(), 52);
    EXPECT_FALSE(win.MeasCondButtonSp2(0).Visible());
}

// The click handlers are called directly, so the refusal is shown to sit in the handler and not
// just in the disabled button. The answer depends on the instrument code and its filter: an i1Pro2
// stores the choice with "2" and refuses it with "1".
TEST_F(ReadingsTest, AConditionClickIsStoredWhereTheUserMayChoose) {
    ReadingsWindow& win = w();
    const struct {
        const char* code;
        const char* uv;
        bool stored;
    } cases[] = {{"i1Pro2", "2", true}, {"i1Pro2NoAmb", "0", true}, {"i1Pro2", "1", false},
                 {"i1Pro3(SA)NoAmb", "", true}, {"DorAve", "2", false}, {"", "", false}};
    for (const auto& c : cases) {
        GV::InstrumentNameInternal = c.code;
        GV::Instrument_UVfilter = c.uv;
        // "-" is no condition's name, so finding it again afterwards means that nothing was
        // stored.
        GV::PrefMeasCondSp1 = GV::PrefMeasCondSp2 = "-";
        // The two sides get different buttons, M1 on the left and M2 on the right, so a choice
        // stored on the wrong side would show.
        win.MeasCondButtonSp1_Action(1);
        win.MeasCondButtonSp2_Action(2);
        EXPECT_EQ(GV::PrefMeasCondSp1, c.stored ? "M1" : "-") << c.code << " " << c.uv;
        EXPECT_EQ(GV::PrefMeasCondSp2, c.stored ? "M2" : "-") << c.code << " " << c.uv;
    }
}

// Follows the side that the instrument's own key measures for, InputSideNext, through plain
// updates, the right-click lock, a click on the flag, a deck on the right and the loss of the
// instrument. Each step starts from the state the one before it left.
TEST_F(ReadingsTest, FlagsRouteTheKeyAndTheLockNeedsTwoSpaceSides) {
    ReadingsWindow& win = w();
    GV::InstrumentNameInternal = "i1Pro2";
    bothSides("Emission");
    // With both sides taking readings, an update for side 0 passes the key on to side 1, and the
    // flag is shown there.
    win.updateFlags(0, false);
    EXPECT_EQ(win.InputSideNext, 1);
    EXPECT_TRUE(win.nextRGB_flag(1).Visible());
    EXPECT_FALSE(win.nextRGB_flag(0).Visible());
    // Members 0 and 1 are the "Measure" buttons of the left and right side, 2 and 3 their
    // "Measure-and-GO!" buttons.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(win.RGB_get(i).Enabled());

    // A right-click locks: the flags turn red and say so; a plain update keeps the side.
    auto contextual = [&](int index) {
        QWidget* flag = win.nextRGB_flag(index).Widget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), flag->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        // The press goes to the flag's widget as a mouse event, so the route from the right button
        // to the lock is tested as well.
        QApplication::sendEvent(flag, &press);
    };
    contextual(1);
    EXPECT_TRUE(win.flagsLocked);
    EXPECT_EQ(win.nextRGB_flag(0).BorderColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(win.nextRGB_flag(1).HelpTag(), "The next i1 key press will take a measurement for this tool!");
    // Without the lock an update for side 1 would move the key to side 0.
    win.updateFlags(1, false);
    EXPECT_EQ(win.InputSideNext, 1) << "locked";
    // A click on the flag forces the other side.
    EXPECT_TRUE(win.nextRGB_flag_MouseDown(1, 3, 3));
    // The release decides: x 20 lies outside the flag and changes nothing, x 14 is still on it and
    // switches the side. The lock is on during both, so a click on the flag goes past it.
    win.nextRGB_flag_MouseUp(1, 20, 3);
    EXPECT_EQ(win.InputSideNext, 1) << "released outside the flag";
    win.nextRGB_flag_MouseUp(1, 14, 3);
    EXPECT_EQ(win.InputSideNext, 0);
    EXPECT_TRUE(win.nextRGB_flag(0).Visible());
    // The right-click goes to flag 0, the one now shown. The same gesture takes the lock off, and
    // the border turns from red to blue.
    contextual(0);
    EXPECT_FALSE(win.flagsLocked);
    EXPECT_EQ(win.nextRGB_flag(0).BorderColor(), QColor(0, 0, 0xFF));

    // With a deck on the right the lock does not change; the key goes left.
    GV::space2mode = 1;
    contextual(0);
    EXPECT_FALSE(win.flagsLocked);
    // The same call that gave side 1 at the start now stays at 0, since a deck on the right takes
    // no readings.
    win.updateFlags(0, false);
    EXPECT_EQ(win.InputSideNext, 0) << "the only side that takes readings";

    // A colorimeter or no instrument: no flags; buttons by the connection.
    GV::space2mode = 0;
    GV::InstrumentType = "colorimeter";
    win.updateFlags(0, true);
    EXPECT_FALSE(win.nextRGB_flag(0).Visible());
    EXPECT_FALSE(win.nextRGB_flag(1).Visible());
    EXPECT_TRUE(win.Calibrate(0).Enabled()) << "calibrate and measure with any instrument";
    // An empty internal name is how the program marks that no instrument is connected, and it
    // disables the calibrate and measure buttons.
    GV::InstrumentNameInternal.clear();
    win.updateFlags(0, true);
    EXPECT_FALSE(win.Calibrate(1).Enabled());
    EXPECT_FALSE(win.RGB_get(3).Enabled());
}

// Return in an L*a*b* box applies the reading pending on the box's own
// side, whichever side that is; the other side's boxes leave it pending.
TEST_F(ReadingsTest, ReturnInALabBoxAppliesThePendingReadingOfItsOwnSideOnly) {
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    bothSides("Emission");
    // Sends press and release straight to the box, without moving the focus, and with the text the
    // platform gives for Return.
    const auto returnIn = [&win](int box) {
        const QString text = test_support::PlatformText(Qt::Key_Return);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, text);
        QApplication::sendEvent(&win.LabBox(box), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, text);
        QApplication::sendEvent(&win.LabBox(box), &release);
    };
    // Both sides take L*a*b* input, side by side.
    GV::GUImode = 0;
    GV::InputMode(0) = GV::InputMode(1) = 1;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // The GO recorded by this window only logs, so the flags are put back by hand for the
        // second pass to start with nothing pending.
        GV::GObutton(0) = GV::GObutton(1) = 0;
        queue(d, 152.0, 160.0, 174.2);
        test_support::Click(win.RGB_get(side));
        ASSERT_EQ(GV::GObutton(side), 1);
        ASSERT_EQ(GV::GObutton(1 - side), 0);
        win.log.clear();
        // The middle box of the other side: box 4 when the left side is measured, box 1 when the
        // right one is. The Return there must not apply the neighbour's pending reading.
        returnIn((1 - side) * 3 + 1);
        EXPECT_TRUE(win.log.isEmpty()) << win.log.join("|").toStdString();
        returnIn(side * 3 + 1);
        EXPECT_EQ(win.log, QStringList({"GO " + QString::number(side)}));
    }
}

TEST_F(ReadingsTest, AnEmissionReadingEntersEitherSidePendingGo) {
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    bothSides("Emission");
    // Set beforehand to a value that a measurement on either side must leave alone; it is compared
    // inside the loop.
    win.InputSideNext = 1;
    for (int side = 0; side < 2; ++side) {
        queue(d, 152.0, 160.0, 174.2);  // the calibration white's chromaticity, at the white's luminance
        win.log.clear();
        test_support::Click(win.RGB_get(side));  // the side's "Measure"
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
        EXPECT_EQ(labBoxes(side)[0], "100.00") << "Y 100 at the calibration white";
        EXPECT_EQ(GV::GObutton(side), 1) << "pending GO";
        EXPECT_TRUE(win.log.isEmpty());
        // The side remembers the kind of its last reading: 10 after emission, 11 after ambient
        // light, 13 after flash, and 0 after reflectance in the tests below.
        EXPECT_EQ(GV::i1_EmissionMode(side), 10);
        EXPECT_NEAR(GV::i1_EmissionLum2temp(side), 160, 1e-9);
        EXPECT_TRUE(win.i1_LumCCT(side).Text().startsWith("160.0 cd/m2\r\n"));
        EXPECT_EQ(win.InputSideNext, 1) << "a reading does not move the key's side";
    }
    // Two presses, two library calls: no extra measurement such as a calibration took place.
    EXPECT_TRUE(sim.calls(Sim::kI1d3).filter("i1d3MeasureXYZ").size() == 2);

    // "Measure-and-GO!" applies it; the right side is member 3.
    queue(d, 76, 80, 87.1);
    win.log.clear();
    test_support::Click(win.RGB_get(3));
    EXPECT_EQ(win.log, QStringList({"GO 1"}));
    // Y 80 against the white's 160 is 50 of 100, and 116 times the cube root of 0.5, less 16, is
    // 76.07.
    EXPECT_EQ(labBoxes(1)[0], "76.07");  // L* of Y 50

    // Failures: an error code, the diffuser in the wrong place, no instrument.
    sim.injectError(Sim::kI1d3, "i1d3MeasureXYZ", 7);
    win.RGB_get_Action(0);
    EXPECT_EQ(prompt.texts().last(), "Cannot get tristimulus data from the instrument (Error code: 7).");
    // Emission needs the diffuser off. With it on, the press ends in the request to turn it.
    d.diffuserOn = true;
    win.RGB_get_Action(0);
    EXPECT_TRUE(prompt.texts().last().startsWith("The i1Display Pro diffuser should be 'OFF'"));
    // Counted before the name is cleared: a press without an instrument must stop before it
    // reaches the library.
    const int before = static_cast<int>(sim.calls(Sim::kI1d3).filter("i1d3MeasureXYZ").size());
    GV::InstrumentNameInternal.clear();
    win.RGB_get_Action(2);
    EXPECT_EQ(prompt.texts().last(), "The instrument is probably not connected! Please check.");
    EXPECT_EQ(sim.calls(Sim::kI1d3).filter("i1d3MeasureXYZ").size(), before);
}

// The ambient reading runs in the window's task while the window waits, stepping through
// AmbientWaitStep and timing itself with AmbientWaitClock. The test replaces both, so a success
// needs no polling and a timeout needs no real time.
TEST_F(ReadingsTest, AnAmbientReadingRunsTheTaskAndKeepsXyWithTheLargestY) {
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    d.diffuserOn = true;
    bothSides("Ambient");
    // One step waits for the task itself and then dispatches its events on this thread, so what
    // the task brings is there when the wait looks again. The 30 s limit keeps a stuck reading
    // from hanging the test run.
    win.AmbientWaitStep = [&win] {
        EXPECT_TRUE(win.MeasureThread().wait(QDeadlineTimer(30000))) << "the reading did not end within 30 s";
        win.MeasureThread().DispatchEvents();
    };
    // XYZ from x, y and Y as x / y * Y, Y and z / y * Y: about 237.6, 250 and 272.3.
    queue(d, 0.3127 / 0.3290 * 250, 250, (1 - 0.3127 - 0.3290) / 0.3290 * 250);  // 250 lux at the D65 white
    win.RGB_get_Action(1);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
    // Light has no white to be measured against, so its Y is scaled to the space and not by the
    // 160 of the emission calibration, by which 250 lux would give 156.
    EXPECT_EQ(labBoxes(1)[0], "100.00") << "the white reaches Y 100 in the space";
    EXPECT_EQ(GV::i1_EmissionMode(1), 11);
    EXPECT_TRUE(win.i1_LumCCT(1).Text().startsWith("250.0 lux\r\n"));
    EXPECT_NEAR(GV::i1_EmissionLum2temp(1), 250, 1e-9);

    // The task's error is told after the wait; a missing function fails too.
    sim.injectError(Sim::kI1d3, "i1d3MeasureAmbient", 99);
    win.RGB_get_Action(0);
    EXPECT_EQ(prompt.texts().last(), "Cannot get tristimulus data from the instrument (Error code: 99).");
    EXPECT_EQ(GV::GObutton(0), 0);
    // A library without the function is a different failure from one that returns an error: the
    // status becomes 1 and the message names the function.
    sim.removeFunction(Sim::kI1d3, "i1d3MeasureAmbient");
    win.RGB_get_Action(0);
    EXPECT_EQ(win.MeasurementStatus.load(), 1);
    EXPECT_TRUE(prompt.texts().last().contains("i1d3MeasureAmbient"));

    // The deadline.
    int64_t now = 0;
    win.AmbientWaitClock = [&] { return now; };
    // Each step moves the false clock on by 6 s, so the second one is past the 10 s limit without
    // time being spent.
    win.AmbientWaitStep = [&] { now += 6000; };
    queue(d, 10, 10, 10);
    {
        // The library call does not return while the wait runs.
        std::unique_lock<std::recursive_mutex> hold(sim.lock());
        win.RGB_get_Action(0);
        EXPECT_EQ(prompt.texts().last(), "The ambient measurement did not end within 10 seconds.");
    }
    // The lock has been released with the block, so the task can end. It is awaited here so that
    // it does not run on into the next steps, and its events are dispatched to show that nothing
    // is entered after the timeout.
    EXPECT_TRUE(win.MeasureThread().wait(QDeadlineTimer(30000))) << "the reading did not end within 30 s";
    win.MeasureThread().DispatchEvents();
    EXPECT_EQ(GV::GObutton(0), 0) << "nothing entered";
}

// When the system will not start the thread, the window must say so at once with the system's
// reason, leave the side as it was and be ready for another press.
TEST_F(ReadingsTest, AnAmbientReadingWhoseTaskTheSystemRefusesIsToldAtOnceByItsCause) {
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    d.diffuserOn = true;
    bothSides("Ambient");
    // A wait that ran would count its steps, each 4 s on the clock.
    int64_t now = 0;
    int steps = 0;
    win.AmbientWaitClock = [&] { return now; };
    win.AmbientWaitStep = [&] {
        ++steps;
        now += 4000;
    };
    test_support::ScopedRefusedThreads threads;
    // Refuses one start of the task with this name, so the second press further down can succeed.
    threads.Refuse("MeasureThread", 1);
    queue(d, 0.3127 / 0.3290 * 250, 250, (1 - 0.3127 - 0.3290) / 0.3290 * 250);
    // Kept for comparison: a refused start must leave the box with its earlier text.
    const QString before = labBoxes(0)[0];
    test_support::Click(win.RGB_get(0));  // the side's "Measure"
    ASSERT_EQ(prompt.texts().size(), 1) << prompt.texts().join("|").toStdString();
    // EAGAIN is the error a system gives when it lacks the resources for another thread; its text
    // is taken from the system, so the comparison holds in whatever language it answers.
    EXPECT_EQ(prompt.texts().last(),
              "The ambient light was not measured: the system could not start another task for its reading now.\r\n"
              "Close some programs, or wait a moment, then measure again.\r\n" +
                  qt_error_string(EAGAIN));
    EXPECT_EQ(steps, 0) << "no wait for a task that never started";
    EXPECT_EQ(threads.Refusals(), 1);
    EXPECT_FALSE(sim.calls(Sim::kI1d3).contains("i1d3MeasureAmbient()"));
    EXPECT_EQ(win.MeasurementStatus.load(), 1);
    EXPECT_EQ(GV::GObutton(0), 0) << "nothing entered";
    EXPECT_EQ(labBoxes(0)[0], before);

    // The system willing again, the next press measures.
    win.AmbientWaitStep = [&win] {
        EXPECT_TRUE(win.MeasureThread().wait(QDeadlineTimer(30000))) << "the reading did not end within 30 s";
        win.MeasureThread().DispatchEvents();
    };
    // No new reading is queued: the refused press did not reach the library, so the first one is
    // still waiting. The clock no longer advances either, so the deadline cannot fall.
    test_support::Click(win.RGB_get(0));
    // Still the one message from the refused press; the successful one adds none.
    EXPECT_EQ(prompt.texts().size(), 1) << prompt.texts().join("|").toStdString();
    EXPECT_EQ(win.MeasurementStatus.load(), 0);
    EXPECT_EQ(labBoxes(0)[0], "100.00");
}

// The program ends while a reading that the wait gave up on still runs:
// the window's task ends before the members it writes go, and what it
// brings late is dropped.
TEST_F(ReadingsTest, AWindowClosedWhileAnAbandonedReadingRunsEndsTheTaskBeforeItsMembersGo) {
    // Sequence: the wait gives up while the library call is held, the window is closed, its
    // destructor releases the call, and the task has to finish before the members are destroyed.
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    d.diffuserOn = true;
    bothSides("Ambient");
    queue(d, 10, 10, 10);

    // Whether the task still ran when the window's own members went: seen
    // by a record the window's clock holds, which goes with those members.
    struct MembersGone {
        // Notes, at the moment it is destroyed, whether the task is running.
        shell::Task* task;
        std::shared_ptr<int> running;
        ~MembersGone() { *running = task->isRunning() ? 1 : 0; }
    };
    // Shared between the test and the record, so the value can still be read after the window is
    // gone.
    auto running = std::make_shared<int>(-1);
    int64_t now = 0;
    // A std::function needs a callable it can copy, so the record is held by a shared_ptr: copies
    // of the clock share it, and it goes with the last of them.
    win.AmbientWaitClock = [&now, gone = std::make_shared<MembersGone>(MembersGone{&win.MeasureThread(), running})] {
        return now;
    };
    win.AmbientWaitStep = [&now] { now += 6000; };
    // A mark that the late reading would overwrite: equal X, Y and Z of 10 give x = 1/3, not 0.9.
    GV::xyYvector(0) = 0.9;
    // The instrument's call does not return until the window goes.
    std::unique_lock<std::recursive_mutex> hold(sim.lock());
    // Runs at the start of the window's destruction. If the lock were kept longer, the task could
    // not return from the library and a window waiting for its end would wait forever.
    win.closing = [&hold] { hold.unlock(); };
    test_support::Click(win.RGB_get(0));
    EXPECT_EQ(prompt.texts().last(), "The ambient measurement did not end within 10 seconds.");
    EXPECT_TRUE(win.MeasureThread().isRunning());

    // The program ends: its windows close for good.
    GV::RealQuit = true;
    win.close();
    // Deferred deletions are carried out by an event loop, which this test does not run, so they
    // are delivered by hand. From here on win refers to a destroyed window and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(framework::ExistingInstance<ReadingsWindow>(), nullptr) << "the window is gone";
    EXPECT_EQ(*running, 0) << "the task ran on past the window's members";
    // The call did go through once the lock was free, so there really was a late reading to drop.
    EXPECT_TRUE(sim.calls(Sim::kI1d3).contains("i1d3MeasureAmbient()"));
    EXPECT_EQ(GV::xyYvector(0), 0.9) << "the late reading is dropped";
    EXPECT_EQ(prompt.texts().size(), 1) << prompt.texts().join("|").toStdString();
}

// The condition button picks the result (M0, M1 or M2), the instrument's filter code picks the
// measurement mode, and the space's white picks the illuminant. The options recorded by the
// simulated device show what was asked of it.
TEST_F(ReadingsTest, ReflectanceWithTheI1Pro2SetsTheModeByTheConditionAndCalibratesWhenDue) {
    ReadingsWindow& win = w();
    SimDevice& d = sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    d.handle = 0x77;
    d.open = true;
    GV::i1Pro2_Handle = 0x77;
    GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    GV::InstrumentNameInternal = "i1Pro2";
    // With code "2" the user may choose among the three conditions, and they are all read in the
    // dual mode.
    GV::Instrument_UVfilter = "2";
    GV::InstrumentCalRequired = true;
    GV::PrefMeasModeSp1 = GV::PrefMeasModeSp2 = "Reflectance";
    bothSides("Reflectance");
    const struct {
        int button;
        const char* mode;
    } cases[] = {{0, "DualReflectanceSpot"}, {1, "DualReflectanceSpot"}, {2, "DualReflectanceSpot"}};
    for (const auto& c : cases) {
        win.MeasCondButtonSp1(c.button).SetValue(true);
        win.RGB_get_Action(0);
        EXPECT_EQ(d.option("MeasurementMode"), c.mode);
        EXPECT_EQ(d.option("ResultIndexKey"), QString("M%1").arg(c.button));
        EXPECT_EQ(d.option("Colorimetric.Illumination"), "D65") << "the space's white";
    }
    EXPECT_FALSE(GV::InstrumentCalRequired);
    // Three readings were taken, but the calibration was due just for the first; it covers the
    // dual mode and its partner, hence two entries.
    EXPECT_EQ(d.calibratedModes.size(), 2) << "once, with its partner mode";
    // 116 times the cube root of 0.9, less 16, is 96.00.
    EXPECT_EQ(labBoxes(0)[0], "96.00") << "the white tile (0.9) under D65";
    EXPECT_EQ(GV::i1_EmissionMode(0), 0);
    EXPECT_EQ(win.i1_LumCCT(0).Text(), "") << "no read-out for reflectance";

    // UV code "1": M2 is a plain reflectance reading.
    GV::Instrument_UVfilter = "1";
    // Applies the new filter code to the buttons: code "1" leaves M2 as the selection, so the next
    // reading uses it without a click.
    win.manageMeasCondButtons(0);
    win.RGB_get_Action(0);
    EXPECT_EQ(d.option("MeasurementMode"), "ReflectanceSpot");
    EXPECT_EQ(d.option("ResultIndexKey"), "M2");

    // A white point the instrument cannot use asks for the D50 check box.
    GV::spaceIlluminant(0) = 5;
    win.RGB_get_Action(2);
    EXPECT_EQ(prompt.texts().last(), "This illuminant is not supported directly. Please select the 'L*a*b* / L*u*v* in "
                                     "D50' checkbox in Space #1 and retry.");
    // With the side working in D50, the illuminant sent to the instrument is D50, whatever white
    // the space has, so the reading can go on.
    GV::D50mode(0) = 1;
    win.RGB_get_Action(0);
    EXPECT_EQ(d.option("Colorimetric.Illumination"), "D50");
}

// Three outcomes of the Calibrate button: a mode that needs no calibration, a calibration that is
// carried out, and failures that are told. The instrument is changed halfway within the same
// window.
TEST_F(ReadingsTest, CalibrateByInstrumentAndItsFailures) {
    ReadingsWindow& win = w();
    i1d3();
    bothSides("Ambient");
    test_support::Click(win.Calibrate(0));
    EXPECT_EQ(prompt.texts().last(), "The i1Display Pro requires NO CALIBRATION in AMBIENT mode!");

    SimDevice& d = sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    d.handle = 0x77;
    d.open = true;
    GV::i1Pro2_Handle = 0x77;
    GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    GV::InstrumentNameInternal = "i1Pro2";
    // Replaces the "colorimeter" that i1d3() set; the i1Pro 2 is not one.
    GV::InstrumentType = "";
    GV::InstrumentCalRequired = true;
    // Rebuilds both menus for the new instrument and leaves the Ambient mode that the first part
    // had chosen.
    bothSides("Emission");
    test_support::Click(win.Calibrate(1));
    EXPECT_EQ(d.option("MeasurementMode"), "EmissionSpot");
    EXPECT_TRUE(d.calibratedModes.contains("EmissionSpot"));

    // The error comes from reading an option, before the calibration itself, and must still end in
    // the message that it cannot proceed.
    sim.injectError(Sim::kI1Pro64, "I1_GetOption", 5);
    test_support::Click(win.Calibrate(1));
    EXPECT_TRUE(prompt.texts().last().endsWith("\nCalibration cannot proceed!")) << prompt.texts().last().toStdString();

    GV::InstrumentNameInternal.clear();
    test_support::Click(win.Calibrate(0));
    EXPECT_EQ(prompt.texts().last(), "The instrument is probably not connected! Please check.");
}

// Light measured as a spectrum: the window has to get Y from 36 bands itself. The same flat
// spectrum is read as emission on the left and as flash on the right.
TEST_F(ReadingsTest, SpectralLightReadingsOfTheI1Pro2EnterAsEmissionAndFlash) {
    ReadingsWindow& win = w();
    SimDevice& d = sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    d.handle = 0x77;
    d.open = true;
    GV::i1Pro2_Handle = 0x77;
    GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    GV::InstrumentNameInternal = "i1Pro2";
    GV::InstrumentCalRequired = false;
    // Calibrations dated now for the light modes, so that none falls due and takes the queued
    // reading.
    d.calibrations["EmissionSpot"] = {sim.now(), 0};
    d.calibrations["AmbientLightScan"] = {sim.now(), 0};
    d.calibrations["AmbientLightSpot"] = {sim.now(), 0};
    SimReading light;
    for (size_t i = 0; i < 36; ++i)
        light.spectrum[i] = 0.5;
    // The Y the program should find for the flat 0.5 spectrum, summed with the weights of the same
    // observer table.
    double Y = 0;
    for (size_t i = 0; i < 36; ++i)
        Y += 0.5 * platform::instrument_libs::kYbar2[i];
    // Twice that Y as the white makes the light 50 of 100, so the box must show L* 76.07 whatever
    // the sum is.
    GV::i1_EmissionLumCal2 = 2 * Y;  // the light is half the calibration white
    bothSides("Emission");
    d.queue.push_back(light);
    win.RGB_get_Action(0);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
    EXPECT_EQ(d.option("MeasurementMode"), "EmissionSpot");
    EXPECT_EQ(labBoxes(0)[0], "76.07") << "Y 50 of the calibration white";
    EXPECT_EQ(GV::i1_EmissionMode(0), 10);

    GV::PrefMeasModeSp2 = "Flash";
    win.BuildModeSelMenu(1);
    d.queue.push_back(light);
    // Takes the path of the instrument's own key, with member 3, the right side's
    // "Measure-and-GO!"; this is why the log holds a GO for side 1.
    win.pressMeasureButton("RGB_get", 3);  // the instrument key's press
    EXPECT_EQ(d.option("MeasurementMode"), "AmbientLightScan");
    EXPECT_EQ(d.option("RecognitionKey"), "RecognitionFlash");
    EXPECT_EQ(GV::i1_EmissionMode(1), 13);
    EXPECT_TRUE(win.i1_LumCCT(1).Text().contains(" lux-sec\r\n"));
    // The left side's plain "Measure" before it left no entry, so this is the whole log.
    EXPECT_EQ(win.log, QStringList({"GO 1"}));
}

TEST_F(ReadingsTest, TheReadOutsOpenEmptyAtTheirPlace) {
    ReadingsWindow& win = w();
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(win.i1_LumCCT(side).Text(), "") << "no reading yet: the form's sample goes";
        EXPECT_EQ(win.i1_LumCCT(side).Left(), side * 555);
        EXPECT_EQ(win.i1_LumCCT(side).Top(), 367);
    }
}

// This device is reached through the DorAve plugin, so its modes and error codes are that
// library's. Emission, ambient light and three error codes are tried in turn, with attention to
// which code means that the instrument is gone.
TEST_F(ReadingsTest, TheEyeOneDisplayThroughThePluginReadsEmissionAndAmbientLight) {
    ReadingsWindow& win = w();
    SimDevice& d = sim.attach(Sim::kDorAve, SimDevice::eyeOneDisplay2());
    GV::PrefInstrument = "Eye-One Display";
    QString message;
    ASSERT_TRUE(GV::i1MBS_checkDevice("Eye-One Display", message)) << message.toStdString();
    GV::InstrumentCalRequired = false;
    GV::i1_EmissionLumCal2 = 160;
    bothSides("Emission");
    // The emission calibration falls due first: its white point reads the first reading.
    SimReading white, r;
    white.xyz = {152, 160, 174.2};
    r.xyz = {76, 80, 87.1};
    d.queue.push_back(white);
    d.queue.push_back(r);
    win.RGB_get_Action(1);
    EXPECT_EQ(d.option("MeasurementMode"), "SingleEmission");
    // The white's Y of 160 becomes the calibration luminance, so the following sample of 80 is
    // half of it.
    EXPECT_EQ(GV::i1_EmissionLumCal2, 160);
    EXPECT_EQ(labBoxes(1)[0], "76.07") << "80 cd/m2 of a 160 cd/m2 white";
    EXPECT_TRUE(win.i1_LumCCT(1).Text().startsWith("80.0 cd/m2\r\n"));

    // The emission menu row is changed on the left side; the right side keeps its reading.
    win.RGB_modeSel(0).SetListIndex(1);  // Ambient
    d.queue.push_back(r);
    win.RGB_get_Action(0);
    EXPECT_EQ(d.option("MeasurementMode"), "SingleAmbientLight");
    EXPECT_EQ(GV::i1_EmissionMode(0), 11);
    EXPECT_TRUE(win.i1_LumCCT(0).Text().startsWith("80.0 lux\r\n"));

    sim.injectError(Sim::kDorAve, "I1_TriggerMeasurement", 9);
    win.RGB_get_Action(0);
    EXPECT_EQ(prompt.texts().last(), "Cannot get tristimulus data from the instrument (Error code: 9).");
    // The plugin's 1 is a failure like any other code; its 2, from the
    // trigger or the read, the instrument gone.
    sim.injectError(Sim::kDorAve, "I1_TriggerMeasurement", 1);
    win.RGB_get_Action(0);
    EXPECT_EQ(prompt.texts().last(), "Cannot get tristimulus data from the instrument (Error code: 1).");
    // After the codes 9 and 1 the instrument still counts as connected.
    EXPECT_EQ(GV::InstrumentNameInternal, "DorAveDisplay2");
    for (const char* call : {"I1_TriggerMeasurement", "I1_GetTriStimulus"}) {
        SCOPED_TRACE(call);
        // Checked again on each pass, because code 2 clears the instrument's name and a press
        // without a name would give the same message without reaching the library.
        ASSERT_TRUE(GV::i1MBS_checkDevice("Eye-One Display", message)) << message.toStdString();
        d.queue.push_back(r);
        sim.injectError(Sim::kDorAve, call, 2);
        prompt.shown.clear();
        win.RGB_get_Action(0);
        EXPECT_EQ(prompt.texts(), QStringList({"The instrument is probably not connected! Please check."}));
        EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    }
}

TEST_F(ReadingsTest, TheSpyderReadsEmissionInThousandthsOfCdPerSquareMetre) {
    // Keeps the real process list out of the test, so a vendor utility running on the machine
    // cannot change the result.
    instruments::ScopedFakeProcesses processes;  // no vendor utility running
    ReadingsWindow& win = w();
    for (const char* model : {"Spyder5", "SpyderX"}) {
        SimDevice& d = spyder(model);
        ASSERT_EQ(GV::InstrumentNameInternal, model);
        bothSides("Emission");
        SimReading r;
        r.xyz = {76, 80, 87.1};
        d.queue.push_back(r);
        win.RGB_get_Action(0);
        // The queued Y of 80 comes back as 80 cd/m2, half the white's 160, so the thousandths in
        // which the unit reports have been converted.
        EXPECT_EQ(labBoxes(0)[0], "76.07") << model << " " << prompt.texts().join("|").toStdString();
        EXPECT_TRUE(win.i1_LumCCT(0).Text().startsWith("80.0 cd/m2\r\n")) << model;
    }
}

// Calls the entry step directly with the tristimulus values placed in GV, so no instrument is
// needed. L* is the same in both spaces: Y 40 gives 116 times the cube root of 0.4, less 16, which
// is 69.47; only the other two boxes differ.
TEST_F(ReadingsTest, AReadingFillsTheBoxesInTheSidesInputSpace) {
    ReadingsWindow& win = w();
    win.RGB_modeSel(1).SetListIndex(2);  // Reflectance: X, Y, Z as read
    // XYZ (20, 40, 10) under D65: L*a*b* (69.470, -71.01, 57.126), L*u*v* (69.470, -67.52, 77.224).
    const QStringList shown[] = {{"69.47", "-71.01", "57.13"}, {"69.47", "-67.52", "77.22"}};
    for (int mode : {0, 1}) {
        GV::LabMode(1) = mode;
        GV::XYZvector(0) = 20;
        GV::XYZvector(1) = 40;
        GV::XYZvector(2) = 10;
        win.i1_input(1, 3);
        EXPECT_EQ(labBoxes(1), shown[mode]) << (mode == 0 ? "L*a*b*" : "L*u*v*");
        EXPECT_EQ(GV::GObutton(1), 1);
    }
}

// One press runs the calibration, with its prompts and its white patch, and then the reading. The
// two queued values must be used in that order: taken the other way round, the white would be 80
// and the sample 200 percent of it.
TEST_F(ReadingsTest, APendingCalibrationOfTheI1DisplayProComesBeforeTheEmissionReading) {
    colour::FillCCTuvTable(GV::CCTuv);  // the white point's CCT
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    GV::InstrumentCalRequired = true;
    bothSides("Emission");
    queue(d, 152, 160, 174.2);  // the white patch
    queue(d, 76, 80, 87.1);     // the sample
    win.RGB_get_Action(0);
    ASSERT_GE(prompt.texts().size(), 2) << prompt.texts().join("|").toStdString();
    EXPECT_EQ(prompt.texts()[0], "EMISSION calibration: Place the i1Display Pro on the white patch which will appear "
                                 "after you close this message box.");
    // The patch is placed before it is shown, and both go through the driver host, which records
    // them here.
    EXPECT_EQ(driverHost.events, QStringList({"WhitePointLocation", "WhiteCalPatch"}));
    EXPECT_EQ(prompt.texts().last(), "EMISSION calibration successful!") << prompt.texts().last().toStdString();
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(labBoxes(0)[0], "76.07");
    const QString caption = win.i1_LumCCT(0).Text();
    EXPECT_TRUE(caption.startsWith("80.0 cd/m2") && caption.endsWith(" K") && !caption.contains("N.A."))
        << "with the CCT of the reading: " << caption.toHtmlEscaped().toStdString();
    // The sample has the chromaticity of D65: 76 / 243.1 is x 0.3126 and 80 / 243.1 is y 0.3291,
    // which lies near 6504 K.
    EXPECT_NEAR(GV::i1_EmissionCCT2temp(0), 6504, 5);

    // A failed white point: no reading.
    GV::InstrumentCalRequired = true;
    // Scripts the next patch to close without a reading. The calibration then stays due, and no
    // measurement may follow it.
    driverHost.patches.push_back(instruments::ScriptedDriverHost::Action::CloseWithoutReading);
    const qsizetype before = sim.calls(Sim::kI1d3).filter("i1d3MeasureXYZ").size();
    win.RGB_get_Action(0);
    EXPECT_TRUE(GV::InstrumentCalRequired);
    EXPECT_EQ(sim.calls(Sim::kI1d3).filter("i1d3MeasureXYZ").size(), before);
}

// A reading that is not a usable number is refused with one message and the
// side keeps what it showed.
TEST_F(ReadingsTest, AReadingThatIsNotAUsableNumberLeavesTheSideAsItWas) {
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    bothSides("Emission");
    // A good reading first, so that the side has boxes and a caption that a refused one could
    // spoil.
    queue(d, 76, 80, 87.1);
    win.RGB_get_Action(0);
    ASSERT_EQ(labBoxes(0)[0], "76.07");
    const QStringList boxes = labBoxes(0);
    const QString caption = win.i1_LumCCT(0).Text();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Covers a NaN, both infinities, values that are finite but whose sum of 3e308 overflows a
    // double, a negative Y, and a finite Z that is out of range.
    const struct {
        double X, Y, Z;
    } cases[] = {{nan, 80, 87}, {76, inf, 87}, {76, 80, -inf}, {1e308, 1e308, 1e308}, {76, -0.5, 87}, {76, 80, 2e9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + " " + std::to_string(c.Y) + " " + std::to_string(c.Z));
        // Emptied for each case, so that the list shows exactly one message per refused reading.
        prompt.shown.clear();
        queue(d, c.X, c.Y, c.Z);
        win.RGB_get_Action(0);
        EXPECT_EQ(prompt.texts(), QStringList({instruments::UnusableReadingText()}));
        EXPECT_EQ(labBoxes(0), boxes);
        EXPECT_EQ(win.i1_LumCCT(0).Text(), caption);
    }
    EXPECT_EQ(instruments::UnusableReadingText(),
              "The instrument's reading is not valid (not a number, negative or out of range).\n"
              "The measurement is cancelled!");
}

// An unplugged colorimeter gives the not-connected message, as the other
// roads do.
TEST_F(ReadingsTest, AnUnpluggedColorimeterSaysItIsNotConnected) {
    instruments::ScopedFakeProcesses processes;
    ReadingsWindow& win = w();
    SimDevice& d = i1d3();
    bothSides("Emission");
    d.unplugged = true;
    win.RGB_get_Action(0);
    // For this instrument the notice comes from the driver host and not as a prompt; the Spyders
    // below use the prompt and also clear the instrument's name.
    EXPECT_EQ(driverHost.events, QStringList({"InstrumentNotConnected"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
    for (const char* model : {"Spyder5", "SpyderX"}) {
        SCOPED_TRACE(model);
        prompt.shown.clear();
        SimDevice& s = spyder(model);
        ASSERT_EQ(GV::InstrumentNameInternal, model);
        s.unplugged = true;
        win.RGB_get_Action(0);
        EXPECT_EQ(prompt.texts(), QStringList({"The instrument is probably not connected! Please check."}))
            << prompt.texts().join("|").toStdString();
        EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    }
    // An error the unit itself reports (origin API) keeps its message.
    prompt.shown.clear();
    QString message;
    sim.device(Sim::kSpyderX).unplugged = false;
    // The unplugged press cleared the name, so the device has to be checked again before it can
    // measure.
    ASSERT_TRUE(GV::SpyderX_checkDevice(message)) << message.toStdString();
    sim.injectError(Sim::kSpyderX, "DCX_GetXYZ", 0x10005);
    win.RGB_get_Action(0);
    // The code is shown in hexadecimal: 0x10005 appears as 10005, not as 65541.
    EXPECT_EQ(prompt.texts(), QStringList({"Cannot get tristimulus data from the SpyderX.\nError Code: 10005\nError Origin: API"}));
}

// The i1Display Pro as --simulate-instruments attaches it: an ambient
// reading, a display reading, then an ambient one again, each asked for by
// the side's mode and its Measure button; the diffuser turns where each
// needs it, as the program's check asks for it.
TEST_F(ReadingsTest, TheSimulatedI1DisplayProTurnsItsDiffuserForEachReading) {
    sim.attachEveryKind();
    // Links the simulator to the program's diffuser check, so the simulated unit can turn its
    // diffuser to the position being asked for.
    instruments::ConnectSimulatorToDiffuserCheck(sim);
    GV::PrefInstrument = "i1Display Pro";
    QString message;
    ASSERT_TRUE(GV::i1D3_checkDevice(message)) << message.toStdString();
    GV::InstrumentCalRequired = false;  // the emission reading's calibration has its own tests
    GV::i1_EmissionLumCal2 = 160;
    ReadingsWindow& win = w();
    win.AmbientWaitStep = [&win] {
        EXPECT_TRUE(win.MeasureThread().wait(QDeadlineTimer(30000))) << "the reading did not end within 30 s";
        win.MeasureThread().DispatchEvents();
    };
    // Switches the left side to L*a*b* input, which is what brings up its measure buttons.
    test_support::Click(win.Sp1LabIn());
    ASSERT_TRUE(win.RGB_get(0).Visible()) << "the side takes readings";
    const struct {
        const char* mode;
        const char* unit;
        bool diffuser;
    } readings[] = {{"Ambient", " lux\r\n", true}, {"Emission", " cd/m2\r\n", false}, {"Ambient", " lux\r\n", true}};
    for (const auto& r : readings) {
        SCOPED_TRACE(r.mode);
        framework::PopupMenu& modes = win.RGB_modeSel(0);
        // Chosen by text, as the row's index depends on the instrument; the assertion after the
        // loop catches a mode that is not in the menu.
        for (int row = 0; row < modes.ListCount(); ++row)
            if (modes.List(row) == r.mode)
                modes.SetListIndex(row);
        ASSERT_EQ(modes.Text(), r.mode);
        // Emptied first, so the unit found afterwards comes from this reading. Ambient appears
        // twice in the list to show that the diffuser also turns back.
        win.i1_LumCCT(0).SetText(QString());
        test_support::Click(win.RGB_get(0));
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
        EXPECT_TRUE(win.i1_LumCCT(0).Text().contains(QLatin1String(r.unit))) << win.i1_LumCCT(0).Text().toStdString();
        EXPECT_EQ(sim.device(Sim::kI1d3).diffuserOn, r.diffuser);
        prompt.shown.clear();
    }
    EXPECT_EQ(sim.calls(Sim::kI1d3).filter("i1d3MeasureAmbient").size(), 2);
    EXPECT_EQ(sim.calls(Sim::kI1d3).filter("i1d3MeasureXYZ").size(), 1);

    // The check asks for its position only while it reads it: a read of
    // the position outside it (the Info window's poll) turns nothing, and a
    // wanted position the check does not know asks for none.
    EXPECT_FALSE(GV::i1D3_diffuserAsked().has_value());
    uint8_t position[8] = {};
    // This read happens outside the check, so it must report the position without changing it: 1,
    // the diffuser still on after the last ambient reading.
    ASSERT_EQ(instruments::I1d3Library()->ReadDiffuserPosition(static_cast<uint64_t>(GV::i1D3_Handle), position), 0);
    EXPECT_EQ(position[0], 1);
    // An unknown position makes the check fail but leaves the diffuser where it was.
    EXPECT_FALSE(GV::i1D3_checkDiffuser("sideways"));
    EXPECT_TRUE(sim.device(Sim::kI1d3).diffuserOn);
    // A unit that does not turn it (as a real one) is to be turned by hand.
    sim.device(Sim::kI1d3).turnsDiffuser = false;
    // The diffuser is on and this unit does not turn it, so the check fails and the user gets the
    // message.
    EXPECT_FALSE(GV::i1D3_checkDiffuser("OFF"));
    EXPECT_TRUE(prompt.texts().last().startsWith("The i1Display Pro diffuser should be 'OFF'"));
}
