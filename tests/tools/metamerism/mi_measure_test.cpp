// The Metamerism Index window's instrument roads through the simulator:
// references and samples over the families, the calibration and its
// prompt, the failures by code, the key poll afterwards, and the ambient
// measurement with its refusals.

#include "tests/shell/bare_tool_window.h"
#include "tests/tools/metamerism/mi_fixture.h"

#include "instruments/driver_host.h"
#include "instruments/dorave_driver.h"
#include "instruments/i1pro_drivers.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "framework/file_dialogs.h"
#include "framework/file_drop.h"
#include "framework/save_queue.h"
#include "framework/window_list.h"
#include "io/import/cgats_structure.h"
#include "shell/tool_window.h"
#include "tests/io/scripted_prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QSet>
#include <QStyle>
#include <QScrollBar>
#include <QFile>

#include <cmath>

namespace mi_test {
namespace {

using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimScene;
using Sim = platform::instrument_libs::SimulatedInstruments;

// The colours read back from the status ovals: green for a slot that holds data, red for an empty
// one or one whose last attempt failed. Red is also the text colour of the "not saved" label
// beside an ambient slot.
const QColor kRed(0xFF, 0, 0), kGreen(0, 0xFF, 0);

// A flat spectrum of 36 bands from 380 nm at 10 nm steps. Being level, it reads back the same at
// whatever index a test picks, such as band 10 (480 nm).
platform::instrument_libs::Spectrum36 level(double v) {
    platform::instrument_libs::Spectrum36 s;
    s.fill(v);
    return s;
}

// Runs the window against simulated instrument libraries. A test connects a device with one of the
// helpers, sets its scene, pushes a button and then looks at the stored spectra, the ovals, the
// prompts and the poll timer. Scatter is off, so a scene of 0.5 must read back as 0.5 within 1e-6.
class MiMeasureTest : public MiTest {
protected:
    // The base set-up goes first because it resets the global state. The poll then starts as
    // Multiple: a measurement has to give it back in that mode, and a poll that began as Off could
    // not show whether it was restored.
    void SetUp() override {
        MiTest::SetUp();
        sim.setProgramFolder(paths.paths().ProgramFolder());
        host.poll.SetRunMode(Timer::Mode::Multiple);
    }
    // Plugs in an i1Pro 3 that is ready to measure. The ASSERT ends only this helper and not the
    // calling test, so a failed connection is reported here and the test body still runs on.
    void connectPro3() {
        sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3());
        GV::PrefInstrument = "i1Pro 3";
        QString message;
        ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
        // Both places that can ask for a calibration are settled: the program's flag, and the
        // device's own times, stamped with the simulator's present time. A measurement then goes
        // straight to its trigger, with no calibration prompt among the texts the tests compare.
        GV::InstrumentCalRequired = false;
        sim.device(Sim::kI1Pro364).calibrations["ReflectanceSpot"] = {sim.now(), 0};
        sim.device(Sim::kI1Pro364).calibrations["AmbientLightSpot"] = {sim.now(), 0};
        // Enables the buttons for the new instrument and leaves the sample as the last side, so
        // the next key measurement goes to the reference.
        mi().updateFlags(1, true);
    }
    // Takes the device as an argument because two models use this library here: the i1Pro 2, which
    // reads three conditions, and the UV-cut i1Pro, which reads one. Both reflectance modes and
    // the ambient mode are stamped as calibrated, so either model can measure at once.
    void connectPro2(SimDevice d) {
        sim.attach(Sim::kI1Pro64, std::move(d));
        GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
        QString message;
        ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        GV::InstrumentCalRequired = false;
        for (const char* m : {"ReflectanceSpot", "DualReflectanceSpot", "AmbientLightSpot"})
            sim.device(Sim::kI1Pro64).calibrations[m] = {sim.now(), 0};
        mi().updateFlags(1, true);
    }
    // This family has its own library and its own mode names, and its check function takes the
    // preferred instrument's name. The window then sees the internal name "DorAve", also when
    // another model was connected before.
    void connectDorAve() {
        sim.attach(Sim::kDorAve, SimDevice::i1ProDorAve());
        GV::PrefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
        QString message;
        ASSERT_TRUE(GV::i1MBS_checkDevice(GV::PrefInstrument, message)) << message.toStdString();
        GV::InstrumentCalRequired = false;
        for (const char* m : {"SingleReflectance", "SingleAmbientLight"})
            sim.device(Sim::kDorAve).calibrations[m] = {sim.now(), 0};
        mi().updateFlags(1, true);
    }
    // Reduces the library's log to the calls of a reading. Arguments are cut off at the first
    // bracket, except that a call with ResultIndexKey keeps its last argument, closing bracket
    // included. A SetOption call ending in ", M1)" therefore becomes "I1PRO3_SetOption M1)", the
    // form the expected lists use.
    QStringList readingCalls(const QString& library) {
        QStringList calls;
        bool on = false;
        for (const QString& c : sim.calls(library)) {
            // Once a trigger has been met this stays true, so the set-up calls before it are
            // dropped and what follows it is kept.
            on = on || c.contains("TriggerMeasurement");
            if (on)
                calls << c.section('(', 0, 0) + (c.contains("ResultIndexKey") ? " " + c.section(", ", -1) : "");
        }
        return calls;
    }
    // Declared before the backend that refers to it. Members are destroyed in reverse order, so
    // the backend goes first and never points at a simulator that no longer exists.
    Sim sim{Sim::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
    instruments::ScopedScriptedDriverHost driverHost;
};

// One trigger must serve the three conditions: the log shows a single trigger, then a read for M0
// and a switch and a read for M1 and for M2. A second trigger would mean that the conditions come
// from different readings of the specimen.
TEST_F(MiMeasureTest, AnI1Pro3ReadsM0M1M2FromOneTriggerAndTheKeyAlternates) {
    connectPro3();
    tools::MI& w = mi();
    // The first level is what M0 reads; M1 and M2 have their own. Three different values show that
    // each spectrum lands in its own condition column and that none is stored twice.
    sim.device(Sim::kI1Pro364).scene = SimScene::patch(level(0.5), {{"M1", level(0.4)}, {"M2", level(0.3)}});
    sim.clearLog();
    // Presses as the instrument's key does, on the side that was not measured last. After
    // connecting, the last side is 1, so this gives side 0, the reference; the same expression
    // further down then gives side 1.
    w.pressMeasureButton("MI_getData", w.state("lastMI_side") == 0 ? 1 : 0);
    EXPECT_EQ(readingCalls(Sim::kI1Pro364),
              QStringList({"I1PRO3_TriggerMeasurement", "I1PRO3_GetSpectrum", "I1PRO3_SetOption M1)",
                           "I1PRO3_GetSpectrum", "I1PRO3_SetOption M2)", "I1PRO3_GetSpectrum"}));
    EXPECT_TRUE(prompt.texts().isEmpty()) << "no calibration due, no prompt";
    EXPECT_NEAR(w.results.MI_spectrumMx(10, 0, 0), 0.5, 1e-6);
    EXPECT_NEAR(w.results.MI_spectrumMx(10, 1, 0), 0.4, 1e-6);
    EXPECT_NEAR(w.results.MI_spectrumMx(10, 2, 0), 0.3, 1e-6);
    EXPECT_EQ(w.MI_status(0).FillColor(), kGreen);
    EXPECT_FALSE(w.MI_data(0).Text().isEmpty());
    EXPECT_EQ(w.MI_Instrument[0], "i1Pro 3");
    EXPECT_EQ(w.lastMI_side, 0);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    // The key again: the sample, with every result.
    w.pressMeasureButton("MI_getData", w.state("lastMI_side") == 0 ? 1 : 0);
    EXPECT_EQ(w.MI_status(1).FillColor(), kGreen);
    // The scene has not changed, so the reference and the sample hold equal spectra and their
    // colour difference is zero. The window prints it without a leading zero.
    EXPECT_EQ(w.MI_dataSMI(0).Text(), ".00");
    EXPECT_EQ(w.lastMI_side, 1);
}

// The third index of the spectrum array is the side, here 1 for the sample, and the second is the
// condition. The single beep shows that the three readings count as one measurement.
TEST_F(MiMeasureTest, AnI1Pro2ReadsItsThreeConditionsAndFilesThemTogether) {
    connectPro2(SimDevice::i1Pro2());
    tools::MI& w = mi();
    sim.device(Sim::kI1Pro64).scene = SimScene::patch(level(0.5), {{"M1", level(0.4)}, {"M2", level(0.3)}});
    w.MI_getData(1).Push();
    EXPECT_NEAR(w.results.MI_spectrumMx(10, 0, 1), 0.5, 1e-6);
    EXPECT_NEAR(w.results.MI_spectrumMx(10, 1, 1), 0.4, 1e-6);
    EXPECT_NEAR(w.results.MI_spectrumMx(10, 2, 1), 0.3, 1e-6);
    EXPECT_EQ(w.MI_status(1).FillColor(), kGreen);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
}

// Only the program's flag is set back to "due" here; the device's calibration times stay fresh.
// The flag alone must bring the calibration, then the placing prompt for the side whose button was
// pushed, and it must be cleared afterwards.
TEST_F(MiMeasureTest, ACalibrationWhenDueIsFollowedByThePlacingPrompt) {
    connectPro3();
    GV::InstrumentCalRequired = true;
    mi().MI_getData(1).Push();
    ASSERT_FALSE(prompt.texts().isEmpty());
    EXPECT_TRUE(prompt.texts().contains("Now place the instrument on the SAMPLE and click OK when ready."));
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(mi().MI_status(1).FillColor(), kGreen);
    // The sample was measured while the reference is still empty, so this box asks for the
    // reference instead of showing a difference.
    EXPECT_EQ(mi().MI_data(4).Text(), "Reference required!");
}

// A good reading comes first, so there is something to lose. The scene then changes to 0.2, so a
// value stored by a failed reading would differ from the remembered one. The oval turns red to
// report the failure although the old data stays in place.
TEST_F(MiMeasureTest, AFailedReadPartWayLeavesTheSideAsItWas) {
    connectPro3();
    tools::MI& w = mi();
    w.MI_getData(0).Push();
    const QString before = w.MI_data(0).Text();
    const double m0 = w.results.MI_spectrumMx(5, 0, 0);
    sim.device(Sim::kI1Pro364).scene = SimScene::patch(level(0.2));
    // The failures sit at different depths of the reading: at the trigger, at the first read (M0),
    // and at the switch to M1. The last one matters most: M0 has been read by then, yet it must
    // not be stored, so the conditions are filed only when the reading is complete.
    struct Case {
        const char* function;
        int64_t code;
        int times;
        const char* text;
    } cases[] = {
        {"I1PRO3_TriggerMeasurement", 52, 1, "Cannot initiate the i1Pro 3 measurement (Error code: 52)."},
        {"I1PRO3_GetSpectrum", 7, 1, "Cannot get M0 spectral data from the instrument (Error code: 7)."},
        {"I1PRO3_SetOption", 9, 1, "Cannot set the M1 'Measurement Condition' (Error code: 9).\nThe measurement is cancelled!"},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        // The error is injected for one call only, so the next case starts with a library that
        // answers normally.
        sim.injectError(Sim::kI1Pro364, c.function, c.code, c.times);
        w.MI_getData(0).Push();
        EXPECT_EQ(prompt.texts(), QStringList({c.text})) << c.function;
        EXPECT_EQ(w.MI_status(0).FillColor(), kRed) << c.function;
        EXPECT_EQ(w.results.MI_spectrumMx(5, 0, 0), m0) << c.function;
        EXPECT_EQ(w.MI_data(0).Text(), before) << c.function;
        EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple) << c.function;
        EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    }
    // An instrument that stops answering: the not-connected dialog, the poll left off.
    sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 1);
    w.MI_getData(0).Push();
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.results.MI_spectrumMx(5, 0, 0), m0);
}

// With a UV-cut instrument the radios are disabled and M2 is selected. The one spectrum must go
// into that column, and M0 and M1 must stay zero so that they are not taken for measured data.
TEST_F(MiMeasureTest, OneConditionInstrumentsFileTheirSpectrumUnderTheSelectedCondition) {
    connectPro2(SimDevice::i1Pro());  // UV-cut: M2 only
    tools::MI& w = mi();
    ASSERT_FALSE(w.MeasCondButton(0).Enabled());
    ASSERT_TRUE(w.MeasCondButton(2).Value());
    sim.device(Sim::kI1Pro64).scene = SimScene::patch(level(0.6));
    sim.clearLog();
    w.MI_getData(0).Push();
    // No SetOption call may appear, as this device has no other condition to switch to.
    EXPECT_EQ(readingCalls(Sim::kI1Pro64), QStringList({"I1_TriggerMeasurement", "I1_GetSpectrum"}));
    EXPECT_EQ(w.results.MI_spectrumMx(3, 0, 0), 0);
    EXPECT_EQ(w.results.MI_spectrumMx(3, 1, 0), 0);
    EXPECT_NEAR(w.results.MI_spectrumMx(3, 2, 0), 0.6, 1e-6);
    EXPECT_EQ(w.MI_status(0).FillColor(), kGreen);
}

// Code 1 depends on the library: the i1Pro 3 road takes it as "not connected" and leaves the poll
// off, while this one reports a plain failure with its number and lets the poll run again.
TEST_F(MiMeasureTest, ThePluginTakesCode1AsAFailureAndNoInstrumentShowsOnlyTheDialog) {
    tools::MI& w = mi();
    // Without an instrument the window keeps this button disabled, so the test enables it by hand
    // to reach the code behind it.
    w.MI_getData(0).SetEnabled(true);
    w.MI_getData(0).Push();
    EXPECT_EQ(w.MI_status(0).FillColor(), kRed);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    connectDorAve();
    sim.injectError(Sim::kDorAve, "I1_TriggerMeasurement", 1);
    prompt.shown.clear();
    w.MI_getData(0).Push();
    EXPECT_EQ(prompt.texts(), QStringList({"Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 1)."}));
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    // A missing function: its text, nothing stored.
    sim.removeFunction(Sim::kDorAve, "I1_GetSpectrum");
    prompt.shown.clear();
    w.MI_getData(0).Push();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains("I1_GetSpectrum")) << prompt.texts()[0].toStdString();
    EXPECT_EQ(w.MI_status(0).FillColor(), kRed);
}

// Follows one slot through a good light, a light too dim, a missing head and a lost connection.
// The good light must survive all of the later failures; what differs between them is the message
// and the colour of the oval.
TEST_F(MiMeasureTest, AnAmbientLightIsMeasuredOrRefusedAndTheSlotKeepsItsLastGoodLight) {
    connectPro3();
    tools::MI& w = mi();
    SimDevice& d = sim.device(Sim::kI1Pro364);
    d.head = "Ambient";
    d.scene = SimScene::equalEnergyLight(100);
    w.MI_getAMBIENT(0).Push();
    // One prompt comes before the reading and one after it. The second matters because a diffuser
    // left on the instrument would spoil the next reflectance measurement.
    EXPECT_EQ(prompt.texts(), QStringList({"Get Ambient: Mount the AMBIENT DIFFUSER on the instrument and direct it "
                                           "towards the light source. Click OK when ready.",
                                           "Get Ambient: You should now remove the AMBIENT DIFFUSER from the "
                                           "instrument."}));
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kGreen);
    // Label 16 belongs to ambient slot 0 and label 17 to slot 1. A measured light exists only in
    // memory, so the label warns in red until it is saved; a loaded or saved one shows its file
    // name in green instead.
    EXPECT_EQ(w.MI_GenText(16).Text(), "(Illuminant data not saved!)");
    EXPECT_EQ(w.MI_GenText(16).TextColor(), kRed);
    EXPECT_TRUE(w.MI_saveAMBIENT(0).Enabled());
    EXPECT_TRUE(w.MI_GenText(0).Text().contains(" lux\r\n"));
    EXPECT_EQ(w.MI_AmbInstrument[0], "i1Pro 3");
    // Kept as the mark of the good light. Comparing the whole label later shows that a refused
    // reading changed neither the illuminance nor the other figures on it.
    const QString label = w.MI_GenText(0).Text();

    // A light too dim: refused, the earlier one kept and its light green again.
    d.scene = SimScene::equalEnergyLight(0.01);
    prompt.shown.clear();
    w.MI_getAMBIENT(0).Push();
    EXPECT_EQ(prompt.texts().last(),
              "The Illuminance is less than 5 lux. Please redo this measurement.\nThe previous data was restored");
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kGreen);
    EXPECT_EQ(w.MI_GenText(0).Text(), label);
    // The ambient head missing: code 23's own message.
    sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 23);
    prompt.shown.clear();
    w.MI_getAMBIENT(1).Push();
    EXPECT_EQ(prompt.texts().last(), "The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please fix before "
                                     "redoing the measurement (Error code: 23).");
    EXPECT_EQ(w.AMBIENTstatus(1).FillColor(), kRed);
    // Not connected: the oval stays red over the kept spectrum; the poll runs again.
    sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 1);
    w.MI_getAMBIENT(0).Push();
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kRed);
    EXPECT_EQ(w.MI_GenText(0).Text(), label);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
}

// An ambient light's file names the instrument that measured it, model and
// serial number both, also once another model is connected; a light loaded
// from a file names none.
TEST_F(MiMeasureTest, TheAmbientFileNamesTheInstrumentThatMeasuredIt) {
    connectPro3();
    tools::MI& w = mi();
    SimDevice& d = sim.device(Sim::kI1Pro364);
    d.head = "Ambient";
    d.scene = SimScene::equalEnergyLight(100);
    w.MI_getAMBIENT(0).Push();
    ASSERT_EQ(w.AMBIENTstatus(0).FillColor(), kGreen);
    // Taken now because connecting the second instrument replaces the global serial number. The
    // saved file must carry this one, so the window has to remember it with the light and not read
    // the global at save time.
    const QString measuredSerial = GV::Instrument_SN;
    ASSERT_FALSE(measuredSerial.isEmpty());

    connectDorAve();
    ASSERT_EQ(GV::InstrumentNameInternal, "DorAve");
    // If both simulated devices had the same serial number, the check at the end would pass
    // whichever one was written.
    ASSERT_NE(GV::Instrument_SN, measuredSerial);
    framework::ScopedScriptedFileDialogs dialogs;
    const QString path = dir.filePath("amb.txt");
    dialogs.answers.push_back(path);
    prompt.shown.clear();
    w.MI_saveAMBIENT(0).Push();
    // The save button only queues the file. It must be written out before it is opened below.
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();

    // Read back as the program reads a CGATS file: its header's lines.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString refusal;
    const auto cgats = io::AnalyseCgats(io::NormaliseCgatsText(QString::fromUtf8(f.readAll())), refusal);
    ASSERT_TRUE(cgats) << refusal.toStdString();
    const QStringList header = cgats->headerText().toString().split(u'\n');
    // Gives the first header line that begins with the text, or an empty string if there is none,
    // so a missing line shows up as a plain mismatch.
    const auto line = [&header](const QString& start) {
        for (const QString& l : header)
            if (l.startsWith(start))
                return l;
        return QString();
    };
    EXPECT_EQ(line("INSTRUMENTATION").toStdString(), "INSTRUMENTATION \t\"i1Pro 3 (XRGA)\"");
    EXPECT_EQ(line("# Instrument Serial Number:").toStdString(),
              ("# Instrument Serial Number: \t\"" + measuredSerial + "\"").toStdString());
}

// Each failed i1Pro 3 trigger of an ambient light is told by its own code:
// only 23 is the ambient head; the other families' 23 is a plain failure.
TEST_F(MiMeasureTest, AFailedAmbientTriggerIsToldByItsCode) {
    const QString head = "The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please fix before redoing the "
                         "measurement (Error code: 23).";
    struct Case {
        bool pro3;
        int64_t code;
        QString text;
    };
    // The same code 23 is in the table for both families, which pins the special message to the
    // i1Pro 3. Codes 21 and 22 are there because they lie next to 23 and must not be caught by a
    // range check.
    const Case cases[] = {
        {true, 23, head},
        {true, 21, "Cannot initiate the 'AMBIENT LIGHT' measurement (Error code: 21)."},
        {true, 22, "Cannot initiate the 'AMBIENT LIGHT' measurement (Error code: 22)."},
        {true, 52, "Cannot initiate the 'AMBIENT LIGHT' measurement (Error code: 52)."},
        {true, 7, "Cannot initiate the 'AMBIENT LIGHT' measurement (Error code: 7)."},
        {false, 23, "Cannot initiate the 'AMBIENT LIGHT' measurement (Error code: 23)."},
    };
    // Each case connects again, so the two families can follow one another within one test. The
    // poll must be back in Multiple after every failure, since the next case starts from it.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.pro3 ? "i1Pro 3 code " : "i1Pro 2 code ") + std::to_string(c.code));
        if (c.pro3) {
            connectPro3();
            sim.device(Sim::kI1Pro364).head = "Ambient";
        } else {
            connectPro2(SimDevice::i1Pro2());
            sim.device(Sim::kI1Pro64).calibrations["AmbientLightSpot"] = {sim.now(), 0};
        }
        tools::MI& w = mi();
        sim.injectError(c.pro3 ? Sim::kI1Pro364 : Sim::kI1Pro64,
                        c.pro3 ? "I1PRO3_TriggerMeasurement" : "I1_TriggerMeasurement", c.code);
        prompt.shown.clear();
        w.MI_getAMBIENT(1).Push();
        ASSERT_FALSE(prompt.texts().isEmpty());
        EXPECT_EQ(prompt.texts().last(), c.text);
        EXPECT_EQ(w.AMBIENTstatus(1).FillColor(), kRed);
        EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    }
}

// A measured light meets the load's checks: dark noise below 0 at the end of
// the range is kept, a value no light has is refused and the slot keeps its
// light.
TEST_F(MiMeasureTest, AMeasuredAmbientMeetsTheChecksOfALoadedOne) {
    connectPro3();
    tools::MI& w = mi();
    SimDevice& d = sim.device(Sim::kI1Pro364);
    d.head = "Ambient";
    platform::instrument_libs::Spectrum36 relative;
    relative.fill(1.0);
    // A small negative in the first band, 380 nm, against a level of 1.0 elsewhere. It is accepted
    // and stored as it is: the check further down would fail if it were clipped to zero.
    relative[0] = -0.005;
    d.scene = SimScene::light(relative, 100);
    w.MI_getAMBIENT(0).Push();
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kGreen);
    EXPECT_LT(GV::AmbientSpectrum(0, 0), 0.0);
    const QString label = w.MI_GenText(0).Text();
    relative[0] = -0.5;
    d.scene = SimScene::light(relative, 100);
    prompt.shown.clear();
    w.MI_getAMBIENT(0).Push();
    // The filter text ends with the minus sign because the measured number follows it, and that
    // number is not fixed here. Exactly one match means the user is told once.
    const QStringList refusal = prompt.texts().filter("ERROR: The measured ambient light holds -");
    ASSERT_EQ(refusal.size(), 1) << prompt.texts().join("|").toStdString();
    EXPECT_TRUE(refusal.constFirst().endsWith(" at 380 nm, a value no light spectrum can have.\r\nIt was not "
                                              "taken.\nThe previous data was restored"))
        << refusal.constFirst().toStdString();
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kGreen);
    EXPECT_EQ(w.MI_GenText(0).Text(), label);
}

// The light is chosen for the lower read-outs before it exists, so they show zeros and the user is
// told. Measuring it must then recompute the side already measured, with no second reading of the
// specimen.
TEST_F(MiMeasureTest, AMeasuredAmbientInUseRecomputesTheSides) {
    connectPro3();
    tools::MI& w = mi();
    w.MI_illuminSel(1).SetListIndex(12);  // Amb-1
    SimDevice& d = sim.device(Sim::kI1Pro364);
    w.MI_getData(0).Push();
    EXPECT_TRUE(prompt.texts().contains("Ambient-1 is selected but not loaded!\nYou can either measure a light source "
                                        "with your i1Pro or open a file containing one (1) AMBIENT spectrum in the "
                                        "'Measured illuminants' section."));
    EXPECT_EQ(w.MI_data(1).Text(), ".00 / .00 / .00");
    d.head = "Ambient";
    d.scene = SimScene::equalEnergyLight(100);
    w.MI_getAMBIENT(0).Push();
    EXPECT_NE(w.MI_data(1).Text(), ".00 / .00 / .00");
}

}  // namespace
}  // namespace mi_test

namespace mi_test {
namespace {

// A CGATS.17 file of `levels.size()` flat spectra at 10 nm (or 5 nm).
QString spectraFile(const QString& path, const std::vector<double>& levels, int step = 10) {
    // The field count must agree with the columns written below: two for the identifier and the
    // name, plus the bands. At 10 nm that is 2 + 35 + 1 = 38, at 5 nm 2 + 70 + 1 = 73.
    QString t = "CGATS.17\nNUMBER_OF_FIELDS\t" + QString::number(2 + 350 / step + 1) + "\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME";
    for (int nm = 380; nm <= 730; nm += step)
        t += "\tSPECTRAL_NM" + QString::number(nm);
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + QString::number(levels.size()) + "\nBEGIN_DATA\n";
    // Identifiers count from 1 and the names are S1, S2 and so on, so row 0 of the selection list
    // shows "1" and "S1".
    for (size_t i = 0; i < levels.size(); ++i) {
        t += QString::number(i + 1) + "\tS" + QString::number(i + 1);
        for (int nm = 380; nm <= 730; nm += step)
            t += "\t" + QString::number(levels[i]);
        t += "\n";
    }
    t += "END_DATA\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(t.toUtf8());
    return path;
}

// Adds files to the window's fixture. They are written into its temporary directory, so nothing is
// left behind, and they reach the window through a scripted Open dialog.
class MiAmbientFileTest : public MiTest {
protected:
    QString file(const char* name, const std::vector<double>& levels, int step = 10) {
        return spectraFile(dir.filePath(name), levels, step);
    }
    // The path must be queued before the push, because the button asks for its file while the push
    // is still running.
    void load(int slot, const QString& path) {
        files.files.push_back(path);
        mi().MI_loadAMBIENT(slot).Push();
    }
    // Answers the file reader's requests and collects its messages and questions. These are kept
    // apart from the window's own prompts, so a test can tell whether the reader or the window
    // refused a file.
    testing_io::ScriptedPrompts files;
};

// A level of 1.0 gives 73 lux, and the illuminance grows in proportion to the level. So 0.06 gives
// about 4.4 lux, just under the limit of 5, and 1.5 gives about 110.
TEST_F(MiAmbientFileTest, AOneSpectrumFileOfFiveLuxOrMoreBecomesTheSlotsLight) {
    tools::MI& w = mi();
    host.poll.SetRunMode(Timer::Mode::Multiple);
    EXPECT_EQ(w.MI_loadAMBIENT(0).HelpTag(), "Click for the Open dialog or drag and drop one (1) file on the button");
    // Too dim into an empty slot: two lines.
    load(0, file("dim.txt", {0.06}));
    EXPECT_EQ(prompt.texts().last(), "The Illuminance of the file spectrum is less than 5 lux.\nPlease load another file.");
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kRed);
    load(0, file("flat.txt", {1.0}));
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kGreen);
    EXPECT_EQ(w.MI_GenText(16).Text(), "flat.txt");
    EXPECT_EQ(w.MI_GenText(16).TextColor(), QColor(0x00, 0xBF, 0x00));
    EXPECT_TRUE(w.MI_GenText(0).Text().startsWith("73 lux\r\n"));
    EXPECT_TRUE(w.MI_saveAMBIENT(0).Enabled());
    EXPECT_FALSE(w.AmbientFromInstrument[0]);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    // Too dim into a filled slot: the earlier light stays, and the message says so.
    load(0, file("dim.txt", {0.06}));
    EXPECT_EQ(prompt.texts().last(), "The Illuminance of the file spectrum is less than 5 lux.\nPlease load another "
                                     "file.\nThe previous data was restored");
    EXPECT_EQ(w.MI_GenText(16).Text(), "flat.txt");
    // Two spectra: the reader refuses; 5 nm: this tool refuses.
    const int shown = prompt.texts().size();
    load(1, file("two.txt", {1.0, 2.0}));
    EXPECT_EQ(prompt.texts().size(), shown);
    ASSERT_FALSE(files.messages.isEmpty());
    EXPECT_TRUE(files.messages.last().contains("too many samples")) << files.messages.last().toStdString();
    load(1, file("fine.txt", {1.0}, 5));
    EXPECT_EQ(prompt.texts().last(), "This tool cannot open files with 5 nm data!\nThis window takes one emission "
                                     "spectrum of the ambient light, from 380 to 730 nm (or a part of that range) at "
                                     "10 nm intervals.");
    EXPECT_EQ(w.AMBIENTstatus(1).FillColor(), kRed);
}

TEST_F(MiAmbientFileTest, ALoadedLightInUseRecomputesTheSidesAndForgetsTheInstrument) {
    tools::MI& w = mi();
    w.MI_illuminSel(1).SetListIndex(13);  // Amb-2
    seed(0, Tcs(3));
    EXPECT_EQ(w.MI_data(1).Text(), ".00 / .00 / .00");
    // Set by hand as if this slot had been measured. Loading a file must clear it, or a later save
    // would name an instrument that never saw this light.
    w.MI_AmbInstrument[1] = "i1Pro 3";
    load(1, file("flat.txt", {2.0}));
    EXPECT_NE(w.MI_data(1).Text(), ".00 / .00 / .00");
    EXPECT_TRUE(w.MI_AmbInstrument[1].isEmpty());
}

TEST_F(MiAmbientFileTest, DroppedFilesAreTakenInTurnAndTheLastGoodOneStays) {
    tools::MI& w = mi();
    // The list ends with an empty string, as the window's own drop handling leaves it. The order
    // is chosen on purpose: a dim file meets an empty slot, then a good one fills it, then a dim
    // one meets the filled slot, and a folder comes last.
    w.AmbientFolderItemArray = {file("low1.txt", {0.06}), file("good.txt", {1.5}), file("low2.txt", {0.05}), dir.path(),
                         QString()};
    w.processDroppedFilesAmbient(1);
    const QStringList t = prompt.texts();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], "The Illuminance of the file spectrum is less than 5 lux.\nPlease load another file.");
    EXPECT_EQ(t[1], "The Illuminance of the file spectrum is less than 5 lux.\nPlease load another file.\n"
                    "The previous data was restored");
    EXPECT_TRUE(t[2].startsWith("You cannot drag and drop folders!\nFolder name: < "));
    EXPECT_EQ(w.MI_GenText(17).Text(), "good.txt");
    EXPECT_EQ(w.AMBIENTstatus(1).FillColor(), kGreen);
    // Dropping files does not change the folder that the Open dialog remembers.
    EXPECT_TRUE(GV::PrefLastFolderMI.isEmpty());
}

TEST_F(MiAmbientFileTest, ADroppedFileThatCannotBeReadLeavesTheSlotAsItWas) {
    tools::MI& w = mi();
    w.AmbientFolderItemArray = {file("good.txt", {1.5}), QString()};
    w.processDroppedFilesAmbient(1);
    ASSERT_EQ(w.MI_GenText(17).Text(), "good.txt");
    // The file goes away between the drop and its reading.
    const QString gone = file("gone.txt", {1.2});
    ASSERT_TRUE(QFile::remove(gone));
    const qsizetype shown = prompt.texts().size();
    w.AmbientFolderItemArray = {gone, QString()};
    w.processDroppedFilesAmbient(1);
    EXPECT_EQ(prompt.texts().size(), shown + 1) << "the reader's message";
    EXPECT_EQ(w.MI_GenText(17).Text(), "good.txt");
    EXPECT_EQ(w.AMBIENTstatus(1).FillColor(), kGreen);
}

// A drop does its work in two steps: it brings the window forward and starts a one-shot timer, and
// the file is read only when that timer fires. The label and the oval are therefore checked after
// the timer, not after the drop.
TEST_F(MiAmbientFileTest, ADropWhileAnotherToolIsInFrontBringsTheWindowForwardFirst) {
    tools::MI& w = mi();
    w.ShowFront();
    auto& other = framework::Instance<shelltest::BareToolWindow<8>>();
    other.ShowFront();
    framework::WindowList& all = framework::WindowList::instance();
    ASSERT_EQ(all.WindowTitle(0), "RAL Design");
    ASSERT_TRUE(framework::DropFiles(w.MI_loadAMBIENT(1), {file("good.txt", {1.5})}));
    EXPECT_EQ(all.WindowTitle(0), "Metamerism Index");
    EXPECT_EQ(w.DropTimerAmbient().RunMode(), Timer::Mode::Single);
    w.DropTimerAmbient().Fire();
    EXPECT_EQ(w.MI_GenText(17).Text(), "good.txt");
    EXPECT_EQ(w.AMBIENTstatus(1).FillColor(), kGreen);
    other.Hide();
}

// Between a drop and its timer the window is in a waiting state, with the poll off and the ambient
// buttons disabled. The test checks that this state is entered, survives a second drop, is undone
// by the timer, and is not entered at all under a dialog.
TEST_F(MiAmbientFileTest, ADropHoldsThePollReplacesAPendingDropAndBeepsUnderADialog) {
    tools::MI& w = mi();
    host.poll.SetRunMode(Timer::Mode::Multiple);
    GV::InstrumentNameInternal = "i1Pro3(SA)";
    w.updateFlags(1, true);
    ASSERT_TRUE(w.MI_getAMBIENT(1).Enabled());
    ASSERT_TRUE(framework::DropFiles(w.MI_loadAMBIENT(1), {file("low.txt", {0.06})}));
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(w.MI_getAMBIENT(0).Enabled());
    EXPECT_FALSE(w.MI_getAMBIENT(1).Enabled());
    EXPECT_EQ(w.DropTimerAmbient().RunMode(), Timer::Mode::Single);
    // A second drop before the timer takes the place of the first, on its
    // own row's slot; the buttons come back as the first drop found them.
    const QString good = file("good.txt", {1.0});
    ASSERT_TRUE(framework::DropFiles(w.MI_loadAMBIENT(1), {good}));
    // The dim file of the first drop has gone from the list, so it is neither read nor reported
    // when the timer fires.
    EXPECT_EQ(w.AmbientFolderItemArray, QStringList({good, QString()}));
    EXPECT_TRUE(w.FolderItemArray.size() == 1);  // the reflectance list is its own
    w.DropTimerAmbient().Fire();
    EXPECT_EQ(w.MI_GenText(17).Text(), "good.txt");
    // The second drop came while the buttons were already disabled. Had it noted that state as the
    // one to restore, they would stay disabled for good.
    EXPECT_TRUE(w.MI_getAMBIENT(0).Enabled());
    EXPECT_TRUE(w.MI_getAMBIENT(1).Enabled());
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);

    // Another window open (a dialog): one beep, nothing else.
    struct Blocker : framework::Dialog {
        // Carries the name of the selection dialog, and its being open is enough for the window to
        // turn the drop away.
        Blocker() : Dialog(QStringLiteral("MIimport")) {}
    };
    Blocker* d = framework::Create<Blocker>();
    const int beeps = prompt.beeps();
    // The drop still counts as handled, although nothing is loaded: the slot's oval stays red and
    // the timer is never started.
    EXPECT_TRUE(framework::DropFiles(w.MI_loadAMBIENT(0), {file("good2.txt", {1.0})}));
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    EXPECT_EQ(w.DropTimerAmbient().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.AMBIENTstatus(0).FillColor(), kRed);
    d->Close();
}

}  // namespace
}  // namespace mi_test

#include "tools/metamerism/mi_import.h"
#include "tests/tools/killed_save.h"

namespace mi_test {
namespace {

// Adds the selection dialog to the file fixture. That dialog is modal, so a test cannot act on it
// after the push; what should happen inside it has to be queued first.
class MiImportTest : public MiAmbientFileTest {
protected:
    // Runs `step` inside the selection dialog of the next load.
    void inDialog(std::function<void(tools::MIimport&)> step) {
        // The step is copied into the queue, so it may outlive the call. The cast is to a
        // reference and throws if the dialog that opens is not the selection dialog, which stops a
        // step from running on the wrong window.
        modal.steps.push_back([step](framework::WindowCore& w) { step(dynamic_cast<tools::MIimport&>(w)); });
    }
    // The button of side 0 serves here for both sides, because the dialog has columns for the
    // reference and for the sample.
    void loadReflectance(const QString& path) {
        files.files.push_back(path);
        mi().MI_loadData(0).Push();
    }
    framework::ScopedScriptedModal modal;
};

// A file of colours without a spectrum is refused with what the button
// takes: reflectance spectra for the samples, one emission spectrum for an
// ambient light, both at 10 nm (the window refuses 5 nm).
TEST_F(MiImportTest, AFileWithoutASpectrumSaysWhatTheButtonTakes) {
    const QString chart = QStringLiteral(TESSARA_FIXTURES "/io/colorimetric_only.txt");
    const QString range = QStringLiteral(", from 380 to 730 nm (or a part of that range) at 10 nm intervals.");
    loadReflectance(chart);
    ASSERT_EQ(files.messages.size(), 1);
    EXPECT_TRUE(files.messages.back().endsWith("This window takes reflectance spectra, one for each sample" + range))
        << files.messages.back().toStdString();
    load(0, chart);
    ASSERT_EQ(files.messages.size(), 2);
    EXPECT_TRUE(files.messages.back().endsWith("This window takes one emission spectrum of the ambient light" + range))
        << files.messages.back().toStdString();
    EXPECT_TRUE(modal.shownTitles.isEmpty());
}

// A 5 nm file in percent is refused with what the window takes, and asked
// nothing about its scale first; the same file at 10 nm is asked about.
TEST_F(MiImportTest, AFiveNmFileIsRefusedWithoutAScaleQuestion) {
    const QString takes = "This window takes reflectance spectra, one for each sample, from 380 to 730 nm (or a part "
                          "of that range) at 10 nm intervals.";
    loadReflectance(file("percent5.txt", {50.0}, 5));
    // The streamed text is evaluated only when the check fails. That matters here, as front() of
    // an empty list would be undefined.
    EXPECT_TRUE(files.questions.empty()) << files.questions.front().message.toStdString();
    ASSERT_FALSE(prompt.texts().isEmpty()) << files.messages.join("|").toStdString();
    EXPECT_EQ(prompt.texts().last(), "This tool cannot open files with 5 nm data!\n" + takes);
    const QString dropped = file("dropped5.txt", {50.0}, 5);
    ASSERT_TRUE(framework::DropFiles(mi().MI_loadData(0), {dropped}));
    mi().DropTimer().Fire();
    EXPECT_TRUE(files.questions.empty());
    EXPECT_EQ(prompt.texts().last(),
              "This tool cannot open files with 5 nm data!\n" + takes + "\nFile name: dropped5.txt");
    EXPECT_TRUE(modal.shownTitles.isEmpty());
    // The counter-check: with the interval accepted, the same level of 50 does raise the scale
    // question. This shows that the silence above comes from the interval and not from the value.
    loadReflectance(file("percent10.txt", {50.0}));
    EXPECT_EQ(files.questions.size(), 1u);
}

TEST_F(MiImportTest, TheDialogListsTheSpectraAndBlackensTheConditionsTheWindowCannotUse) {
    tools::MI& w = mi();
    GV::InstrumentNameInternal = "i1Pro";
    GV::Instrument_UVfilter = "1";
    w.updateFlags(1, true);  // M2 only, radios disabled
    // The checks in the step run only if the dialog opens. Without this flag a load that never
    // showed it would pass with nothing tested.
    bool ran = false;
    inDialog([&](tools::MIimport& d) {
        ran = true;
        EXPECT_EQ(d.Title(), "MI input spectrum selection");
        EXPECT_EQ(d.Width(), 600);
        EXPECT_EQ(d.Height(), 385);
        EXPECT_EQ(d.FileInfo(0).Text(), "three.txt");
        EXPECT_EQ(d.FileInfo(1).Text(), "3");
        EXPECT_EQ(d.FileInfo(2).Text(), "(none)");
        EXPECT_EQ(d.FileInfo(2).TextColor(), QColor(0xFF, 0, 0));
        framework::ListBox& l = d.SampleSelect();
        ASSERT_EQ(l.RowCount(), 3);
        EXPECT_EQ(l.Cell(2, 0), "3");
        EXPECT_EQ(l.Cell(0, 1), "S1");
        {
            // The row number column shows six digits whole, inside the item view's text margins.
            const int margins = 2 * (l.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &l) + 1);
            const QFontMetrics digits(l.font());
            // Two numbers are measured because digits may differ in width: one is the lowest with
            // six digits, the other is made of wide ones.
            EXPECT_LE(digits.horizontalAdvance(QStringLiteral("100000")) + margins, l.columnWidth(0));
            EXPECT_LE(digits.horizontalAdvance(QStringLiteral("888888")) + margins, l.columnWidth(0));
        }
        // Three reference conditions, then three sample conditions. Only M2 is usable, so entries
        // 2 and 5 are set. The list has two text columns in front, so entry n is column n + 2:
        // columns 4 and 7 are white and the others black.
        EXPECT_EQ(d.MxSelected, (std::array<bool, 6>{false, false, true, false, false, true}));
        EXPECT_EQ(d.CellColour(0, 2), QColor(0, 0, 0));
        EXPECT_EQ(d.CellColour(0, 4), QColor(0xFF, 0xFF, 0xFF));
        // A click in a black column changes nothing; in a white one it ticks and moves.
        l.ClickCell(1, 2);
        EXPECT_FALSE(l.CellCheck(1, 2));
        // A column holds at most one tick, since a destination takes one spectrum. The second
        // click moves the tick from row 1 to row 2, and columnChecked keeps the row, here 2.
        l.ClickCell(1, 4);
        l.ClickCell(2, 4);
        EXPECT_FALSE(l.CellCheck(1, 4));
        EXPECT_TRUE(l.CellCheck(2, 4));
        EXPECT_EQ(d.columnChecked[2], 2);
        EXPECT_EQ(d.CellColour(2, 4), QColor(0, 0xFF, 0));
        EXPECT_EQ(d.CellColour(0, 4), QColor(0x80, 0x80, 0x80));
        EXPECT_FALSE(l.Selected(2)) << "no row selection";
        // Looks at the drawn pixels as well as at the colour the dialog reports. The point lies 20
        // pixels to the right of the cell's centre.
        const QPoint cell = l.viewport()->mapTo(&l, l.visualRect(l.model()->index(0, 2)).center());
        EXPECT_EQ(l.grab().toImage().pixelColor(cell + QPoint(20, 0)), QColor(0, 0, 0)) << "painted black";
        // The same row for the reference and the sample.
        l.ClickCell(2, 7);
        d.OKButton().Push();
    });
    loadReflectance(file("three.txt", {0.2, 0.4, 0.6}));
    ASSERT_TRUE(ran);
    EXPECT_FALSE(w.MI_importCancel);
    EXPECT_NEAR(w.results.MI_spectrumMx(0, 2, 0), 0.6, 1e-9);
    EXPECT_NEAR(w.results.MI_spectrumMx(0, 2, 1), 0.6, 1e-9);
    EXPECT_EQ(w.results.MI_spectrumMx(0, 0, 0), 0);
    EXPECT_EQ(w.MI_InputFileName[0], "three.txt");
    EXPECT_EQ(w.MI_status(0).FillColor(), kGreen);
    EXPECT_EQ(w.MI_status(1).FillColor(), kGreen);
    EXPECT_EQ(w.MI_dataSMI(0).Text(), ".00");
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(GV::Sample_spectrumArray.extent(1), 1) << "what the dialog took is the window's: the read's copy has gone";
}

// The list of a long file is walked by the keys: the arrows, Page Up and
// Down, Home and End (with Ctrl too) move the cursor and bring its row into
// view, and Space assigns the cursor's spectrum as a click does.
TEST_F(MiImportTest, TheListIsWalkedByTheKeysAndSpaceAssigns) {
    tools::MI& w = mi();
    GV::InstrumentNameInternal = "i1Pro";
    GV::Instrument_UVfilter = "1";
    w.updateFlags(1, true);  // M2 only: columns 4 (Ref-M2) and 7 (Sam-M2)
    // The levels run from 0.2 to 0.3599, so they stay below 1 as reflectance factors do, and 1600
    // rows are far more than the list can show at once.
    std::vector<double> levels;
    for (int i = 0; i < 1600; ++i)
        levels.push_back(0.2 + 0.0001 * i);
    bool ran = false;
    inDialog([&](tools::MIimport& d) {
        ran = true;
        framework::ListBox& l = d.SampleSelect();
        ASSERT_EQ(l.RowCount(), 1600);
        EXPECT_EQ(l.CursorRow(), 0);
        EXPECT_EQ(l.CursorColumn(), 2);
        const auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
            QKeyEvent press(QEvent::KeyPress, k, m, text);
            QApplication::sendEvent(&l, &press);
        };
        // True when the cursor's row lies wholly inside the visible part: its top edge is not
        // above the view and its bottom edge is not below it.
        const auto inView = [&] {
            return l.rowViewportPosition(l.CursorRow()) >= 0 &&
                   l.rowViewportPosition(l.CursorRow()) + l.rowHeight(l.CursorRow()) <= l.viewport()->height();
        };
        key(Qt::Key_End);
        EXPECT_EQ(l.CursorRow(), 1599);
        EXPECT_TRUE(inView()) << "the last row scrolled into view";
        key(Qt::Key_Home);
        EXPECT_EQ(l.CursorRow(), 0);
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(l.CursorRow(), 1599);
        key(Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_PageDown);
        // The size of a page depends on the height of the list, so the test asks only for more
        // than five rows, and for Page Up to come back to row 0.
        const int page = l.CursorRow();
        EXPECT_GT(page, 5);
        EXPECT_TRUE(inView());
        key(Qt::Key_PageUp);
        EXPECT_EQ(l.CursorRow(), 0);
        key(Qt::Key_Up);
        EXPECT_EQ(l.CursorRow(), 0) << "stops at the first row";
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        EXPECT_EQ(l.CursorRow(), 2);
        EXPECT_EQ(l.CursorColumn(), 4);
        key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_TRUE(l.CellCheck(2, 4));
        EXPECT_EQ(d.columnChecked[2], 2);
        key(Qt::Key_Left);
        key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_FALSE(l.CellCheck(2, 3)) << "a column the window cannot use takes nothing";
        // From column 3 only four steps are possible. Nine presses run past the end and show that
        // the cursor neither wraps nor leaves the assignable columns.
        for (int i = 0; i < 9; ++i)
            key(Qt::Key_Right);
        EXPECT_EQ(l.CursorColumn(), 7) << "stops at the last column";
        EXPECT_FALSE(l.Selected(2)) << "the cursor selects no row";
        d.CancelButton().Push();
    });
    loadReflectance(file("many.txt", levels));
    ASSERT_TRUE(ran);
}

TEST_F(MiImportTest, NothingAssignedAsksToContinueAndTheCloseBoxIsACancel) {
    tools::MI& w = mi();
    seed(0, Tcs(1));
    w.MI_Instrument[0] = "i1Pro 3";
    inDialog([&](tools::MIimport& d) {
        // The answer is queued before OK is pushed, because the caution appears during the push.
        // "Continue" keeps the dialog open for a selection; Cancel closes it and ends the import.
        prompt.answer(framework::PromptButton::Action);
        d.OKButton().Push();  // "Continue": the dialog stays
        EXPECT_TRUE(d.Visible());
        prompt.answer(framework::PromptButton::Cancel);
        d.OKButton().Push();
    });
    loadReflectance(file("one.txt", {0.5}));
    EXPECT_TRUE(w.MI_importCancel);
    // Both pushes of OK left a beep and then a caution, so entry 1 is the first caution. The texts
    // do not list the beeps, which is why the same caution is entry 0 there.
    ASSERT_EQ(prompt.shown.size(), 4u);  // two beeps, two cautions
    EXPECT_EQ(prompt.texts()[0], "No spectrum was selected! Click 'Continue' to make a selection.");
    EXPECT_EQ(prompt.shown[1].dialog.actionCaption, "Continue");
    EXPECT_EQ(w.MI_Instrument[0], "i1Pro 3");
    // The close box: nothing assigned, nothing changed, a cancel.
    inDialog([&](tools::MIimport& d) { d.Close(); });
    // Reset by hand, since the import before left it true and the next check would otherwise pass
    // without the close box doing anything.
    w.MI_importCancel = false;
    loadReflectance(file("one.txt", {0.5}));
    EXPECT_TRUE(w.MI_importCancel);
    // Only "Sam-M1": the sample's other conditions zero, the reference untouched.
    inDialog([&](tools::MIimport& d) {
        // Column 6 is condition 1 of side 1. Taking one condition of a side replaces the whole
        // side, so its M2 is zeroed and its instrument name cleared, while the other side keeps
        // both its data and its name.
        d.SampleSelect().ClickCell(0, 6);
        d.OKButton().Push();
    });
    const double ref = w.results.MI_spectrumMx(10, 2, 0);
    loadReflectance(file("one.txt", {0.5}));
    EXPECT_NEAR(w.results.MI_spectrumMx(10, 1, 1), 0.5, 1e-9);
    EXPECT_EQ(w.results.MI_spectrumMx(10, 2, 1), 0);
    EXPECT_EQ(w.results.MI_spectrumMx(10, 2, 0), ref);
    EXPECT_EQ(w.MI_Instrument[0], "i1Pro 3");
    EXPECT_TRUE(w.MI_Instrument[1].isEmpty());
    // A 5 nm file never reaches the dialog.
    loadReflectance(file("fine.txt", {0.5}, 5));
    EXPECT_TRUE(prompt.texts().last().startsWith("This tool cannot open files with 5 nm data!\nThis window takes "));
}

// The keys reach the dialog's buttons from the list, also after other keys:
// Escape presses Cancel, Return OK (drawn as the default); Tab leaves the
// list. A list of one spectrum shows no scroll bar.
TEST_F(MiImportTest, ReturnAndEscapeFromTheListPressTheDialogsButtons) {
    tools::MI& w = mi();
    GV::InstrumentNameInternal = "i1Pro";
    GV::Instrument_UVfilter = "1";
    w.updateFlags(1, true);  // M2 only
    // Sends the key straight to the given widget. The list has to pass on the keys it does not use
    // itself, or the dialog's buttons would not hear them.
    auto press = [](QWidget* to, int key, const QString& text = QString()) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &e);
    };
    inDialog([&](tools::MIimport& d) {
        framework::ListBox& l = d.SampleSelect();
        // Lets the dialog finish its layout first; whether the scroll bar is needed is known only
        // then.
        QApplication::processEvents();
        EXPECT_FALSE(l.verticalScrollBar()->isVisible()) << "one row fits";
        EXPECT_TRUE(d.OKButton().isDefault()) << "OK is drawn as the default";
        l.setFocus();
        press(&l, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &l) << "Tab leaves the list";
        l.setFocus();
        press(&l, Qt::Key_A, "a");
        press(&l, Qt::Key_Down);
        EXPECT_TRUE(d.Visible());
        press(&l, Qt::Key_Escape);
        EXPECT_FALSE(d.Visible()) << "Escape pressed Cancel";
    });
    loadReflectance(file("one.txt", {0.5}));
    EXPECT_TRUE(w.MI_importCancel);
    // Cleared so that the second half can show that Return really took the spectrum and did not
    // end as another cancel.
    w.MI_importCancel = false;
    inDialog([&](tools::MIimport& d) {
        framework::ListBox& l = d.SampleSelect();
        l.ClickCell(0, 4);
        l.setFocus();
        press(&l, Qt::Key_Return);
        EXPECT_FALSE(d.Visible()) << "Return pressed OK";
    });
    loadReflectance(file("one.txt", {0.4}));
    EXPECT_FALSE(w.MI_importCancel);
    EXPECT_NEAR(w.results.MI_spectrumMx(0, 2, 0), 0.4, 1e-9);
}

}  // namespace
}  // namespace mi_test

namespace mi_test {
namespace {

using MiSaveTest = MiImportTest;

TEST_F(MiSaveTest, SavedMeasurementsAndAmbientsLoadBackAsTheyWere) {
    framework::ScopedScriptedFileDialogs dialogs;
    tools::MI& w = mi();
    // Nothing to save yet.
    w.SaveMeas().Push();
    EXPECT_EQ(prompt.texts().last(), "There is no data to export!\nPlease acquire at least one data set.");

    // The reference has a different spectrum for each condition and the sample has one for all
    // three. Six rows are written all the same, and a mix-up of the reference's rows would show in
    // the comparison.
    seed(0, Tcs(2), Tcs(3), Tcs(4));
    seed(1, Tcs(5));
    const QString meas = dir.filePath("meas.txt");
    dialogs.answers.push_back(meas);
    w.SaveMeas().Push();
    framework::SaveQueue::FinishAll();  // the file as the user finds it once written
    ASSERT_TRUE(QFile::exists(meas));
    EXPECT_EQ(dialogs.requests.back().suggestedName, "MI-Measurements_CGATS");
    const auto before = w.results.MI_spectrumMx;
    // Back through "Load...": every row to its own destination.
    inDialog([&](tools::MIimport& d) {
        framework::ListBox& l = d.SampleSelect();
        ASSERT_EQ(l.RowCount(), 6) << "three conditions of two sides";
        // Row 0 goes to column 2 (reference M0), row 2 to column 4 (reference M2), row 3 to column
        // 5 (sample M0) and row 5 to column 7 (sample M2). This relies on the file listing the
        // reference's conditions first, in order.
        for (int r = 0; r < 6; ++r)
            l.ClickCell(r, 2 + r);
        d.OKButton().Push();
    });
    // Emptied before the load, so the values compared afterwards can come only from the file.
    for (int s = 0; s <= 1; ++s)
        for (int c = 0; c <= 2; ++c)
            for (int i = 0; i <= 35; ++i)
                w.results.MI_spectrumMx(i, c, s) = 0;
    loadReflectance(meas);
    for (int s = 0; s <= 1; ++s)
        for (int c = 0; c <= 2; ++c)
            for (int i = 0; i <= 35; ++i)
                EXPECT_NEAR(w.results.MI_spectrumMx(i, c, s), before(i, c, s), 5e-7) << s << c << i;
    EXPECT_EQ(w.MI_InputFileName[1], "meas.txt");

    // An ambient saved, then loaded into the other slot: the same light, its
    // dark noise below 0 at 380 nm included.
    for (int i = 0; i <= 35; ++i)
        GV::spectrumVector(i) = 2.0 + 0.05 * i;
    // Set after the loop, which would otherwise overwrite it. It must be in place before
    // MI_AMBIENTcompute, which takes the light from this vector into the slot.
    GV::spectrumVector(0) = -0.01;
    ASSERT_TRUE(w.MI_AMBIENTcompute(0));
    w.AMBIENTstatus(0).SetFillColor(tools::MI::Green());
    const QString amb = dir.filePath("amb.txt");
    dialogs.answers.push_back(amb);
    // The light was computed directly, past the measuring and loading roads that switch on the
    // oval and this button, so the test does both itself.
    w.MI_saveAMBIENT(0).SetEnabled(true);
    w.MI_saveAMBIENT(0).Push();
    EXPECT_EQ(dialogs.requests.back().suggestedName, "Ambient_Illuminant");
    // The label names the file once it is whole on the disk.
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(w.MI_GenText(16).Text(), "amb.txt");
    EXPECT_EQ(w.MI_GenText(16).TextColor(), QColor(0x00, 0xBF, 0x00));
    load(1, amb);
    EXPECT_EQ(w.AMBIENTstatus(1).FillColor(), tools::MI::Green());
    // An exact comparison on purpose: the small negative value must come through the text file
    // unchanged and not be cut to zero on the way.
    EXPECT_EQ(GV::AmbientSpectrum(1, 0), -0.01);
    EXPECT_NEAR(w.ambient.AmbientPhotometric(1), w.ambient.AmbientPhotometric(0), 1e-6);
    EXPECT_EQ(w.ambient.AmbientCCT[1], w.ambient.AmbientCCT[0]);
    EXPECT_EQ(w.ambient.AmbientCRI[1], w.ambient.AmbientCRI[0]);
    // A cancelled save leaves the label as it was.
    w.MI_GenText(16).SetText("(Illuminant data not saved!)");
    // No answer is left in the scripted dialogs, so this save ends as a cancel.
    w.MI_saveAMBIENT(0).Push();
    EXPECT_EQ(w.MI_GenText(16).Text(), "(Illuminant data not saved!)");
}

// Ambient-2's "Save..." saves Ambient-2: its light is the file's, and its
// own label names the file once it is whole. Ambient-1's label and the file
// saved from it stay as they were.
TEST_F(MiSaveTest, TheSecondAmbientIsSavedUnderItsOwnSlot) {
    framework::ScopedScriptedFileDialogs dialogs;
    tools::MI& w = mi();
    // Flat lights at 1.0 and 3.0 give about 73 and 219 lux, so a save that took the wrong slot
    // cannot pass unnoticed.
    load(0, file("one.txt", {1.0}));
    load(1, file("three.txt", {3.0}));
    ASSERT_EQ(w.AMBIENTstatus(0).FillColor(), kGreen);
    ASSERT_EQ(w.AMBIENTstatus(1).FillColor(), kGreen);
    ASSERT_TRUE(w.MI_saveAMBIENT(1).Enabled());
    const auto readAll = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString first = dir.filePath("amb1.txt");
    dialogs.answers.push_back(first);
    w.MI_saveAMBIENT(0).Push();
    framework::SaveQueue::FinishAll();
    ASSERT_EQ(w.MI_GenText(16).Text(), "amb1.txt");
    // The first file's bytes are kept so that the second save can be shown to have written neither
    // into this file nor a copy of it.
    const QByteArray firstBytes = readAll(first);
    ASSERT_FALSE(firstBytes.isEmpty());
    const double light2 = w.ambient.AmbientPhotometric(1);
    ASSERT_GT(std::abs(light2 - w.ambient.AmbientPhotometric(0)), 1) << "the two lights differ";

    const QString second = dir.filePath("amb2.txt");
    dialogs.answers.push_back(second);
    w.MI_saveAMBIENT(1).Push();
    EXPECT_EQ(dialogs.requests.back().suggestedName, "Ambient_Illuminant");
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.MI_GenText(17).Text(), "amb2.txt");
    EXPECT_EQ(w.MI_GenText(17).TextColor(), QColor(0x00, 0xBF, 0x00));
    EXPECT_EQ(w.MI_GenText(16).Text(), "amb1.txt");
    EXPECT_EQ(readAll(first), firstBytes);
    // The file holds Ambient-2's light: read into Ambient-1 it is that light.
    const QByteArray secondBytes = readAll(second);
    EXPECT_NE(secondBytes, firstBytes);
    std::array<double, 36> spectrum2{};
    for (int i = 0; i <= 35; ++i)
        spectrum2[static_cast<size_t>(i)] = GV::AmbientSpectrum(1, i);
    // Loaded into the other slot on purpose: slot 0 held the weaker light, so finding the stronger
    // one there proves what the file contains.
    load(0, second);
    EXPECT_NEAR(w.ambient.AmbientPhotometric(0), light2, 1e-6);
    for (int i = 0; i <= 35; ++i)
        EXPECT_NEAR(GV::AmbientSpectrum(0, i), spectrum2[static_cast<size_t>(i)], 1e-6) << i;
}

// The report, the measurements and an ambient, each killed half way
// through a save.
TEST_F(MiSaveTest, EverySaveKilledHalfWayLeavesItsFileWhole) {
    framework::ScopedScriptedFileDialogs dialogs;
    tools::MI& w = mi();
    // All three save buttons need something to write before they can be tested: spectra in both
    // sides for the report and the measurements, and a computed light with its button enabled for
    // the ambient file.
    seed(0, Tcs(2), Tcs(3), Tcs(4));
    seed(1, Tcs(5));
    for (int i = 0; i <= 35; ++i)
        GV::spectrumVector(i) = 2.0 + 0.05 * i;
    ASSERT_TRUE(w.MI_AMBIENTcompute(0));
    w.AMBIENTstatus(0).SetFillColor(tools::MI::Green());
    w.MI_saveAMBIENT(0).SetEnabled(true);
    // Each button is paired with the name of the file it writes. The helper gets the list of
    // dialog answers so that it can supply the path for each save.
    tool_test::ExpectKilledSavesLeaveTheirFilesWhole(
        dir.path(), dialogs.answers,
        {{"report.txt", w.Export()}, {"meas.txt", w.SaveMeas()}, {"amb.txt", w.MI_saveAMBIENT(0)}});
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(MiSaveTest, EveryFailedSaveSaysTheSystemsReason) {
    framework::ScopedScriptedFileDialogs dialogs;
    tools::MI& w = mi();
    // The same preparation as for the killed saves, since a button without data would stop at its
    // own message and never reach the disk.
    seed(0, Tcs(2), Tcs(3), Tcs(4));
    seed(1, Tcs(5));
    for (int i = 0; i <= 35; ++i)
        GV::spectrumVector(i) = 2.0 + 0.05 * i;
    ASSERT_TRUE(w.MI_AMBIENTcompute(0));
    w.AMBIENTstatus(0).SetFillColor(tools::MI::Green());
    w.MI_saveAMBIENT(0).SetEnabled(true);
    // The helper produces the failures for each button in turn, so the report, the measurements
    // and the ambient file must all tell the user why they could not be written.
    tool_test::ExpectFailedSavesOfButtonsToSayWhy(
        dir.path(), dialogs.answers,
        {{"report.txt", w.Export()}, {"meas.txt", w.SaveMeas()}, {"amb.txt", w.MI_saveAMBIENT(0)}});
}

}  // namespace
}  // namespace mi_test

#include "framework/progress.h"
#include "tests/tools/progress_watch.h"

namespace mi_test {
namespace {

TEST_F(MiImportTest, AFileOfManySpectraShowsItsProgressAndACancelEndsTheImport) {
    tools::MI& w = mi();
    seed(0, Tcs(1));
    const QString before = w.MI_data(0).Text();
    // About 155 bytes a row for 6000 rows, with the header, make some 928,000 bytes, or 906 kB
    // when divided by 1024. This is the total in the count expected below, so changing the row
    // count or the level changes that text too.
    const QString big = file("big.txt", std::vector<double>(6000, 0.5));
    // Every reading of the scripted clock takes 300 ms: the window is up at
    // the second of the opening (the start, the file's first 256 kB), and
    // one window counts the file's bytes as they are read and parsed; the
    // dialog's rows are the spectra read, made as they are drawn, and take
    // no progress of their own.
    tool_test::ProgressWatch watch;
    // A reference to the watch's own list, so it follows what later loads add, and is emptied by
    // clear().
    const QStringList& counts = watch.counts;
    bool shown = false;
    inDialog([&](tools::MIimport&) { shown = true; });

    // A cancel while the file is read: it is not taken, nothing is asked.
    watch.cancelAt = QStringLiteral("kB ");
    w.MI_importCancel = false;
    loadReflectance(big);
    EXPECT_EQ(prompt.texts().last(), "The reading was cancelled; no spectrum was taken.");
    EXPECT_FALSE(shown) << "the selection dialog is not shown";
    EXPECT_EQ(w.MI_data(0).Text(), before);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts, QStringList({"kB 256 of 906"})) << "shown at the second step and cancelled there";
    EXPECT_FALSE(framework::ProgressRun::Running());

    // Without a cancel every spectrum is listed, and the progress has ended
    // before the dialog takes the input: its last count is of the bytes.
    watch.cancelAt.clear();
    // The cancelled load never opened the dialog, so its step is still waiting. Left there, it
    // would run in place of the one queued next.
    modal.steps.clear();
    int rows = 0;
    bool running = true;
    inDialog([&](tools::MIimport& d) {
        rows = d.SampleSelect().RowCount();
        // Read inside the dialog: a progress still running at that moment would lie over a window
        // that waits for the user's input.
        running = framework::ProgressRun::Running();
        d.Close();
    });
    watch.clear();
    loadReflectance(big);
    EXPECT_EQ(rows, 6000);
    EXPECT_FALSE(running);
    EXPECT_EQ(watch.windows.size(), 1);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_TRUE(counts.last().startsWith("kB ")) << counts.join(" | ").toStdString();
}

// A dropped file goes the same road: a cancel while it is read takes nothing.
TEST_F(MiImportTest, ADroppedFileOfManySpectraCanBeCancelledWhileItIsRead) {
    tools::MI& w = mi();
    const QString big = file("big.txt", std::vector<double>(6000, 0.5));
    framework::ScopedProgressClock clock;
    clock.perRead = 300;
    // Runs at each reading of the clock and presses Cancel as soon as a progress window is
    // visible. The press thus falls inside the reading of the file, with no real time involved.
    clock.onRead = [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible())
                p->ProgressCancel().Push();
    };
    bool shown = false;
    inDialog([&](tools::MIimport&) { shown = true; });
    ASSERT_TRUE(framework::DropFiles(w.MI_loadData(0), {big}));
    // The drop only queues the file. The reading, and with it the cancel, happens during this
    // call.
    w.DropTimer().Fire();
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompt.texts().last(), "The reading was cancelled; no spectrum was taken.");
    EXPECT_FALSE(framework::ProgressRun::Running());
}

// A Cancel pressed in the last waits of a file's load, after its parse's
// last step, once its spectra are stored (the samples checked, their
// buffers given back), at each of those waits and on the Load and the
// drop roads: the load takes nothing, shows no selection dialog and says
// so once its progress window has gone.
TEST_F(MiImportTest, ACancelInTheLastWaitsOfTheLoadTakesNothing) {
    tools::MI& w = mi();
    seed(0, Tcs(1));
    const QString before = w.MI_data(0).Text();
    const QString big = file("big.txt", std::vector<double>(3000, 0.5));
    // This clock reports each wait of the load, which gives the test a place to press Cancel at a
    // chosen moment.
    platform::Installed<tool_test::PeekedClock, framework::ProgressClock> clock;
    clock.perRead = 300;
    int waits = 0, cancelAt = 0;
    // The array reaches 3000 columns when the file's spectra have been stored, which marks the
    // start of the stretch under test.
    const auto stored = [] { return GV::Sample_spectrumArray.extent(1) == 3000; };
    clock.onPeek = [&] {
        // The order of the two conditions matters: waits are counted only once the spectra are
        // stored. The count begins at 1, so a cancelAt of 0 never matches and lets the load run
        // through.
        if (stored() && ++waits == cancelAt)
            tool_test::PressProgressCancel();
    };
    // Empties the array left by the load before. Otherwise stored() would be true from the start,
    // and waits during the reading would be counted as well.
    const auto forget = [] { GV::Sample_spectrumArray = GV::ColumnArray<double>(35, 0); };
    const std::function<void()> roads[] = {
        [&] { loadReflectance(big); },
        [&] {
            ASSERT_TRUE(framework::DropFiles(w.MI_loadData(0), {big}));
            w.DropTimer().Fire();
        },
    };
    for (const auto& road : roads) {
        // Without a cancel: the waits after the spectra are stored, and the dialog.
        forget();
        waits = 0;
        cancelAt = 0;
        bool shown = false;
        inDialog([&](tools::MIimport& d) {
            shown = true;
            d.Close();
        });
        road();
        ASSERT_TRUE(shown);
        // The number of waits is taken from an undisturbed run and not written down as a constant,
        // so the loop below still covers them all if the load gains or loses one.
        const int last = waits;
        ASSERT_GE(last, 1) << "the load waits after its spectra are stored";
        for (cancelAt = 1; cancelAt <= last; ++cancelAt) {
            SCOPED_TRACE(testing::Message() << "Cancel at wait " << cancelAt << " of " << last);
            forget();
            waits = 0;
            prompt.shown.clear();
            // A step is used up only when the dialog opens, which a cancelled load must not do.
            // Without this, unused steps would pile up from one round to the next.
            modal.steps.clear();
            shown = false;
            inDialog([&](tools::MIimport& d) {
                shown = true;
                d.Close();
            });
            road();
            EXPECT_FALSE(shown) << "the selection dialog is not shown";
            EXPECT_EQ(prompt.texts(), QStringList{"The reading was cancelled; no spectrum was taken."});
            // The reference seeded at the start must still show its old figures: the cancel comes
            // after the spectra were stored, but before any of them reached the window.
            EXPECT_EQ(w.MI_data(0).Text(), before);
            EXPECT_FALSE(framework::ProgressRun::Running());
        }
        // Removes the step left by the last cancelled load, so that the drop road begins with an
        // empty queue.
        modal.steps.clear();
    }
}

}  // namespace
}  // namespace mi_test
