// The backing, UV-filter and Calibrate roads through the simulated
// instruments: the white-backing precondition and the "Measure"
// confirmation, the prompts after a calibration, one reading per press, the
// set-up per family, filter and model, and the key poll after every exit.

#include "whiteness_fixture.h"

#include "instruments/dorave_driver.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"

namespace wh_test {

namespace {

using platform::instrument_libs::SimScene;

// Puts a simulated instrument in the state a user has just before pressing a button: attached,
// recognised, no calibration due, and the key poll running. Each test then presses a backing or
// Calibrate button and judges the press from outside, by the dialog texts, the calls the library
// logged, the options left on the device, the status colours and the poll's mode. Backing slots
// are 0 for black, 1 for white and 2 for the UV filter, and slot 2 depends on a reading in slot 1.
class WhitenessBackingRoadTest : public WhitenessTest {
protected:
    void SetUp() override {
        WhitenessTest::SetUp();
        // The starting mode that the tests compare with after each exit. A press that leaves the
        // poll in another mode fails there.
        poll().SetRunMode(Timer::Mode::Multiple);
    }
    // The device is attached and the family set before the check runs, because the check looks for
    // the device of that family. An ASSERT that fails in here returns from `connect` only, and the
    // test body still goes on.
    void connect(const QString& library, SimDevice d, const char* family) {
        sim.attach(library, std::move(d));
        GV::PrefInstrument = family;
        QString message;
        if (library == Sim::kI1Pro64) {
            ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        } else if (library == Sim::kI1Pro364) {
            ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
        } else {
            ASSERT_TRUE(GV::i1MBS_checkDevice(GV::PrefInstrument, message)) << message.toStdString();
        }
        // With no calibration due, a press goes straight to its reading. Tests of the calibration
        // prompts raise the flag again themselves.
        GV::InstrumentCalRequired = false;
        // Every mode that the families here are set up in gets a calibration stamped with the
        // simulator's present time, whichever device is attached.
        for (const char* m : {"ReflectanceSpot", "DualReflectanceSpot", "SingleReflectance"})
            sim.device(library).calibrations[m] = {sim.now(), 0};
        wh().updateFlags(0, true);
    }
    void connectPro2() { connect(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)"); }
    // Whatever is attached to the i1Pro library, so the test with the older i1Pro reads its
    // options through this too.
    SimDevice& pro2() { return sim.device(Sim::kI1Pro64); }
    // Counts logged calls by substring since the last `clearLog`, so clear the log before the
    // press whose readings are to be counted.
    int triggers(const QString& library) const { return sim.calls(library).filter("TriggerMeasurement").size(); }
    instruments::ScopedScriptedDriverHost driverHost;
};

TEST_F(WhitenessBackingRoadTest, ANewUvFilterNeedsTheWhiteBackingAndAConfirmation) {
    connectPro2();
    tools::Whiteness& w = wh();
    // No white backing yet: set up, then refused; nothing measured.
    sim.clearLog();
    w.Wh_getBacking(2).Push();
    EXPECT_EQ(texts(), QStringList({"Measuring the UV filter requires a white backing.\nFirst make a white backing "
                                    "measurement using the 'Check Wh back.' button."}));
    EXPECT_EQ(pro2().option("MeasurementMode"), "DualReflectanceSpot") << "the set-up came first";
    EXPECT_EQ(triggers(Sim::kI1Pro64), 0);
    EXPECT_EQ(w.WhBackingStatus(2).FillColor(), kRed);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    // The white backing, then the filter over it: Cancel measures nothing.
    pro2().scene = SimScene::patch(Flat(0.9));
    // The filter press below needs this reading, hence the ASSERT on its status colour.
    w.Wh_getBacking(1).Push();
    ASSERT_EQ(w.WhBackingStatus(1).FillColor(), kGreen);
    prompt.shown.clear();
    // Answers the next confirmation only; the later press scripts no answer and does measure.
    prompt.answer(framework::PromptButton::Cancel);
    sim.clearLog();
    w.Wh_getBacking(2).Push();
    // An ASSERT, since the next lines index the first two entries. The beep is recorded as an
    // entry of its own ahead of the dialog.
    ASSERT_GE(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
    const framework::CautionDialog& d = prompt.shown[1].dialog;
    EXPECT_EQ(d.icon, framework::PromptIcon::Note);
    EXPECT_EQ(d.message, "Place the UV filter over the SAME surface used for the white backing check ('Check Wh "
                         "back.' button).");
    EXPECT_EQ(d.explanation, "Make sure the white backing is not fluorescent before doing this measurement.");
    EXPECT_EQ(d.actionCaption, "Measure");
    EXPECT_EQ(d.cancelCaption, "Cancel");
    EXPECT_EQ(triggers(Sim::kI1Pro64), 0);
    EXPECT_EQ(w.WhBackingStatus(2).FillColor(), kRed);
    // Measure: one reading, the filter derived over the white backing.
    wh::Spectrum through = Flat(0.9);
    // The simulated reading is the white backing times the default filter, so dividing by the
    // stored 0.9 must give the default filter back. The tolerance of 1e-6 below leaves room for
    // readings passing through float.
    for (int i = 0; i < 36; ++i)
        through[static_cast<size_t>(i)] *= wh::DefaultUVfilter()[static_cast<size_t>(i)];
    pro2().scene = SimScene::patch(through);
    sim.clearLog();
    w.Wh_getBacking(2).Push();
    EXPECT_EQ(triggers(Sim::kI1Pro64), 1);
    // The filter reading itself must not be taken under M2.
    EXPECT_FALSE(sim.calls(Sim::kI1Pro64).join(" ").contains("ResultIndexKey, M2"));
    EXPECT_EQ(w.WhBackingStatus(2).FillColor(), kGreen);
    EXPECT_NEAR(GV::Wh_UVfilter(10), wh::DefaultUVfilter()[10], 1e-6);
    EXPECT_EQ(w.WhBackField().Text(), "(no name)");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // A failed white backing blocks the filter again, though its reading is kept.
    sim.injectError(Sim::kI1Pro64, "I1_GetSpectrum", 9);
    w.Wh_getBacking(1).Push();
    // The injected code 9 is quoted in the message, and the error ends the press with a red
    // status.
    EXPECT_EQ(texts().back(), "Cannot get spectral data from the instrument (Error code: 9).");
    EXPECT_EQ(w.WhBackingStatus(1).FillColor(), kRed);
    // Backing i is stored in spectrum 3 + i, so the white one is 4. The value is 0.9 after a trip
    // through float, about 0.89999998, which an exact comparison with the double 0.9 would miss.
    EXPECT_EQ(w.WhSpectrum[4][5], static_cast<double>(static_cast<float>(0.9)));
    // The refusal follows the failed status, not whether a spectrum is still stored in slot 4.
    w.Wh_getBacking(2).Push();
    EXPECT_TRUE(texts().back().startsWith("Measuring the UV filter requires a white backing."));
}

TEST_F(WhitenessBackingRoadTest, AfterACalibrationTheBackingsArePromptedTheFilterNot) {
    connect(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    tools::Whiteness& w = wh();
    const char* prompts[] = {"Now place the instrument on the BLACK backing and click OK when ready.",
                             "Now place the instrument on the WHITE backing and click OK when ready."};
    // The flag is raised anew for each slot because the press calibrates first and lowers it.
    for (int i : {0, 1}) {
        GV::InstrumentCalRequired = true;
        prompt.shown.clear();
        w.Wh_getBacking(i).Push();
        // Only the last text is compared, as messages of the calibration itself may come before
        // the request to place the instrument.
        EXPECT_EQ(texts().back(), prompts[i]);
        EXPECT_FALSE(GV::InstrumentCalRequired);
        EXPECT_EQ(w.WhBackingStatus(i).FillColor(), kGreen);
    }
    // The loop ended with a white backing, so the filter press is not refused and only its prompts
    // are in question.
    GV::InstrumentCalRequired = true;
    prompt.shown.clear();
    w.Wh_getBacking(2).Push();
    for (const QString& t : texts())
        EXPECT_FALSE(t.startsWith("Now place")) << t.toStdString();
    EXPECT_EQ(w.WhBackingStatus(2).FillColor(), kGreen);
    // No calibration due: no prompt.
    prompt.shown.clear();
    w.Wh_getBacking(0).Push();
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(WhitenessBackingRoadTest, ALostInstrumentEndsTheRoadAndThePollStopsItself) {
    connectPro2();
    tools::Whiteness& w = wh();
    // Error 1 on the trigger is treated as a lost connection and clears the instrument's name.
    // Compare code 9 on reading the spectrum above, which is shown as a plain error code.
    sim.injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 1);
    w.Wh_getBacking(0).Push();
    EXPECT_EQ(texts().back(), "The instrument is probably not connected! Please check.");
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_EQ(w.WhBackingStatus(0).FillColor(), kRed);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "the mode it had; its next tick finds no instrument";
    // Without an instrument: only the dialog, the poll untouched.
    poll().SetRunMode(Timer::Mode::Single);
    // The poll was just put in Single, so a road that wrongly restored Multiple would show. Each
    // of the two calls must add exactly one text.
    prompt.shown.clear();
    w.Wh_getBacking_Action(1);
    w.Calibrate_Action();
    EXPECT_EQ(texts().size(), 2);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
}

TEST_F(WhitenessBackingRoadTest, CalibrateSetsUpByFamilyFilterAndModelAndAlwaysCalibrates) {
    struct Case {
        const char* name;
        QString library;
        SimDevice device;
        const char* family;
        // An empty `condition` means that the measurement condition is not checked for that
        // device.
        QString mode, condition;
    };
    const Case cases[] = {
        {"i1Pro 2", Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)", "DualReflectanceSpot", "M0"},
        {"i1Pro 3", Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3", "ReflectanceSpot", "M0"},
        {"DorAve", Sim::kDorAve, SimDevice::i1ProDorAve(), "i1Pro / i1Pro 2 (non-XRGA)", "SingleReflectance", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect(c.library, c.device, c.family);
        tools::Whiteness& w = wh();
        // The count is compared as a growth of at least two, so a calibration that covers several
        // modes in one press also passes.
        const int before = sim.device(c.library).calibratedModes.size();
        prompt.shown.clear();
        w.Calibrate().Push();
        w.Calibrate().Push();
        EXPECT_EQ(sim.device(c.library).option("MeasurementMode"), c.mode);
        if (!c.condition.isEmpty()) {
            EXPECT_EQ(sim.device(c.library).option("ResultIndexKey"), c.condition);
        }
        EXPECT_GE(sim.device(c.library).calibratedModes.size(), before + 2) << "two presses, two calibrations";
        EXPECT_EQ(texts().filter("REFLECTANCE calibration successful!").size(), 2);
        EXPECT_EQ(GV::i1_measureMode, 2);
        EXPECT_FALSE(GV::InstrumentCalRequired);
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
        // The same closing sequence as in `TearDown`, run per case: the window is destroyed, then
        // the device and the instrument name are cleared, so that the next family starts with
        // nothing left over. `RealQuit` must be lowered again before the next window is made.
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
        sim.devices(c.library).clear();
        GV::InstrumentNameInternal.clear();
    }
}

TEST_F(WhitenessBackingRoadTest, AUvCutInstrumentCalibratesUnderM2) {
    connect(Sim::kI1Pro64, SimDevice::i1Pro(), "i1Pro / i1Pro 2 (XRGA)");
    // Filter code "1" means UV cut for this model, which is why M2 replaces the M0 of the i1Pro 2
    // case.
    ASSERT_EQ(GV::Instrument_UVfilter, "1");
    wh().Calibrate().Push();
    EXPECT_EQ(pro2().option("MeasurementMode"), "ReflectanceSpot");
    EXPECT_EQ(pro2().option("ResultIndexKey"), "M2");
    EXPECT_EQ(texts().filter("REFLECTANCE calibration successful!").size(), 1);
}

TEST_F(WhitenessBackingRoadTest, ARefusedSetUpShowsItsReasonAndCalibratesNothing) {
    connectPro2();
    tools::Whiteness& w = wh();
    // Raised on purpose: if it is still up at the end, no calibration was taken as done.
    GV::InstrumentCalRequired = true;
    const int before = pro2().calibratedModes.size();
    sim.injectError(Sim::kI1Pro64, "I1_GetOption", 4, 1);
    w.Calibrate().Push();
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().back().startsWith("Cannot read the i1Pro/i1Pro 2 'Measurement' mode (Error code: 4)."))
        << texts().back().toStdString();
    // The set-up's own reason comes first and the general advice is appended to it, so the two
    // ends are checked separately.
    EXPECT_TRUE(texts().back().endsWith("\nCalibration cannot proceed!\nCheck the instrument connection with the "
                                        "'Info' button."));
    EXPECT_EQ(pro2().calibratedModes.size(), before);
    EXPECT_TRUE(GV::InstrumentCalRequired);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // A family with no spectrophotometer: nothing asked, nothing shown.
    GV::PrefInstrument = "i1Display Pro";
    // The i1Pro is still attached here; the action turns away on the preferred family alone.
    prompt.shown.clear();
    w.Calibrate_Action();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

}  // namespace

}  // namespace wh_test
