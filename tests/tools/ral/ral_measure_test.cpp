// "Get RAL" and "Calibrate" through the simulated instruments: which
// conditions each family reads and into which rows, the columns that read
// "N.A.", the beeps, the light and the key poll after every ending.

#include "ral_fixture.h"

#include "colour/spectral.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/reading_values.h"

namespace ral_test {

namespace {

using platform::instrument_libs::SimScene;
using tools::RAL;

// The three peaks lie far apart so that a spectrum filed under the wrong condition fails the row
// checks. At index 10 (480 nm) they read about 0.635, 0.478 and 0.086.
const std::array<double, 36> kM0 = Peak(460), kM1 = Peak(520), kM2 = Peak(610);

// Tests call connect() first, then usually noCalibrationDue() with the mode the family measures
// in, and only then press a button. expectRow() recomputes the expected colour through the same
// engine instead of holding fixed numbers.
class RalMeasureTest : public RalTest {
protected:
    // Connects `device` behind `library` under the family `entry`, with no
    // calibration due.
    SimDevice& connect(const QString& library, SimDevice device, const QString& entry) {
        // The device is moved into the simulator here, so the parameter is spent afterwards. The
        // reference returned below is fetched from the simulator again, and changes made through
        // it reach the device that the window reads.
        sim.attach(library, std::move(device));
        GV::PrefInstrument = entry;
        QString message;
        if (library == Sim::kI1Pro364)
            EXPECT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
        else if (library == Sim::kI1Pro64)
            EXPECT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        else
            EXPECT_TRUE(GV::i1MBS_checkDevice(entry, message)) << message.toStdString();
        SimDevice& d = sim.device(library);
        // kM2 is both the base spectrum and the M2 entry, so a family that reads M2 alone is
        // expected to show kM2 in row 2.
        d.scene = SimScene::patch(kM2, {{"M0", kM0}, {"M1", kM1}, {"M2", kM2}});
        ral().updateFlags();
        return d;
    }
    void noCalibrationDue(SimDevice& d, const char* mode) {
        // Both halves are needed: the flag that asks for a calibration is cleared, and the device
        // gets a calibration stamped with the simulator's present time. The stamp is kept per
        // mode, so `mode` has to be the one the family measures in.
        GV::InstrumentCalRequired = false;
        d.calibrations[mode] = {sim.now(), 0};
    }
    // The reading calls of the library, without the set-up's.
    QStringList readingCalls(const QString& library) {
        QStringList calls;
        bool on = false;
        for (const QString& c : sim.calls(library)) {
            // Once the first trigger is seen `on` stays true, so everything after it is kept,
            // whatever the call.
            on = on || c.contains("TriggerMeasurement");
            // Calls are cut to their names, except that one setting ResultIndexKey keeps its last
            // argument. The closing bracket stays on it, which is why the expected lists hold
            // texts such as "I1PRO3_SetOption M1)".
            if (on)
                calls << c.section('(', 0, 0) + (c.contains("ResultIndexKey") ? " " + c.section(", ", -1) : "");
        }
        return calls;
    }
    // L*a*b* of a spectrum as the engine computes it (D65, 10 degree).
    static std::array<double, 3> labOf(const std::array<double, 36>& s) {
        // This overwrites the shared spectrum and Lab vectors, so the result is returned as a
        // copy. A test that needs the values a measurement left in those vectors must read them
        // before calling this.
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = s[static_cast<size_t>(i)];
        GV::spectrumCOMP("D65", 10, "L*a*b*");
        return {GV::LabVector(0), GV::LabVector(1), GV::LabVector(2)};
    }
    void expectRow(int m, const std::array<double, 36>& s) {
        RAL& w = ral();
        const auto lab = labOf(s);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(w.RAL_Lab[static_cast<size_t>(m)][static_cast<size_t>(k)], lab[static_cast<size_t>(k)], 0.01)
                << "row " << m;
        // The window's spectrum is compared exactly, so the expected value takes the same rounding
        // through float. Without the cast a value such as 0.635 would differ in its last digits.
        EXPECT_EQ(w.RALspectrum[static_cast<size_t>(m)][10], static_cast<double>(static_cast<float>(s[10])));
    }
    instruments::ScopedScriptedDriverHost driverHost;
};

TEST_F(RalMeasureTest, AnI1Pro3ReadsThreeConditionsFromOneTrigger) {
    SimDevice& d = connect(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    noCalibrationDue(d, "ReflectanceSpot");
    RAL& w = ral();
    sim.clearLog();
    w.pressMeasureButton("RALget", -1);
    // One trigger serves all three conditions: each is selected through the option and then gives
    // its tristimulus values and its spectrum before the next is selected. The list is compared
    // whole, so an extra call or another order fails.
    EXPECT_EQ(readingCalls(Sim::kI1Pro364),
              QStringList({"I1PRO3_TriggerMeasurement", "I1PRO3_SetOption M0)", "I1PRO3_GetTriStimulus",
                           "I1PRO3_GetSpectrum", "I1PRO3_SetOption M1)", "I1PRO3_GetTriStimulus",
                           "I1PRO3_GetSpectrum", "I1PRO3_SetOption M2)", "I1PRO3_GetTriStimulus",
                           "I1PRO3_GetSpectrum"}));
    EXPECT_EQ(d.option("Colorimetric.Illumination"), "D65");
    EXPECT_EQ(d.option("Colorimetric.Observer"), "TenDegree");
    EXPECT_EQ(w.RAL_MeasCond, "M0M1M2");
    expectRow(0, kM0);
    expectRow(1, kM1);
    expectRow(2, kM2);
    EXPECT_TRUE(texts().isEmpty());
    // One beep for each condition read, not one for the whole measurement.
    EXPECT_EQ(prompt.beeps(), 3);
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Green());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // Each column shows its own condition's results.
    for (int m = 0; m < 3; ++m) {
        // The nine fields run in three groups of three: notation at 0 to 2, L*a*b* at 3 to 5,
        // L*C*h at 6 to 8. M1 therefore uses fields 1, 4 and 7.
        const auto& lab = w.RAL_Lab[static_cast<size_t>(m)];
        const ral::ResultTexts t = ral::ResultTextsOf(lab[0], lab[1], lab[2]);
        EXPECT_EQ(w.RALdata(m + 3).Text(), t.lab);
        EXPECT_EQ(w.RALdata(m + 6).Text(), t.lch);
        EXPECT_EQ(w.RALdata(m).Text(), t.notation);
    }
    // The loop above would also pass if all three rows held one colour; different notations for M0
    // and M2 rule that out.
    EXPECT_NE(w.RALdata(0).Text(), w.RALdata(2).Text());
    if (qEnvironmentVariableIsSet("TESSARA_SCREENSHOTS")) {
        w.ShowFront();
        w.grab().save(qEnvironmentVariable("TESSARA_SCREENSHOTS") + "/ral.png");
    }
}

// `measCond` is the text the window records, while `rows` are the result rows it fills. They can
// differ: the i1Pro 3 Plus records "M0M1M2M3" but fills only rows 0 to 2.
struct FamilyCase {
    const char* name;
    QString library;
    SimDevice device;
    const char* entry;
    const char* mode;
    const char* measCond;
    QStringList reads;  // the set-option calls
    std::vector<int> rows;
};

class RalFamilyTest : public RalMeasureTest, public ::testing::WithParamInterface<int> {
protected:
    // The list is built anew on each call and the test parameter is only an index into it.
    static std::vector<FamilyCase> cases() {
        return {
            {"i1Pro 3 Plus", Sim::kI1Pro364, SimDevice::i1Pro3Plus(), "i1Pro 3", "ReflectanceSpot", "M0M1M2M3",
             {"I1PRO3_SetOption M0)", "I1PRO3_SetOption M1)", "I1PRO3_SetOption M2)"}, {0, 1, 2}},
            {"i1Pro 2", Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)", "DualReflectanceSpot",
             "M0M1M2", {"I1_SetOption M0)", "I1_SetOption M1)", "I1_SetOption M2)"}, {0, 1, 2}},
            {"UV-cut i1Pro", Sim::kI1Pro64, SimDevice::i1Pro(), "i1Pro / i1Pro 2 (XRGA)", "ReflectanceSpot", "M2",
             {"I1_SetOption M2)"}, {2}},
            {"plug-in i1Pro", Sim::kDorAve, SimDevice::i1ProDorAve(), "i1Pro / i1Pro 2 (non-XRGA)",
             "SingleReflectance", "M2", {}, {2}},
        };
    }
};

TEST_P(RalFamilyTest, FilesItsConditionsAndMarksTheOthers) {
    // The case is copied because cases() returns a temporary; a reference to its element would
    // dangle after this statement.
    FamilyCase c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    SimDevice& d = connect(c.library, c.device, c.entry);
    noCalibrationDue(d, c.mode);
    RAL& w = ral();
    // -1 marks a row as untouched. These patches give no negative L*, so any other first value
    // afterwards means the measurement wrote the row.
    for (auto& row : w.RAL_Lab)
        row = {-1, -1, -1};
    sim.clearLog();
    w.RALget().Push();
    EXPECT_EQ(d.option("MeasurementMode"), c.mode);
    EXPECT_EQ(w.RAL_MeasCond, c.measCond);
    EXPECT_EQ(readingCalls(c.library).filter("SetOption"), c.reads);
    EXPECT_EQ(readingCalls(c.library).filter("TriggerMeasurement").size(), 1);
    EXPECT_EQ(prompt.beeps(), static_cast<int>(c.rows.size()));
    for (int m = 0; m < 3; ++m) {
        const bool read = std::find(c.rows.begin(), c.rows.end(), m) != c.rows.end();
        // The check works both ways: a row listed in the case must have been written, and a row
        // not listed must still hold the marker.
        EXPECT_EQ(w.RAL_Lab[static_cast<size_t>(m)][0] != -1, read) << m;
        const QString na = QString("M%1 N.A.").arg(m);
        // The same holds for the column's three fields. For the UV-cut i1Pro, fields 0, 3 and 6
        // read "M0 N.A.", while 2, 5 and 8 must not read "M2 N.A.".
        for (int i : {m, m + 3, m + 6})
            EXPECT_EQ(w.RALdata(i).Text() == na, !read) << i;
    }
    if (c.rows.size() == 1)
        expectRow(2, kM2);
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Green());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
}

// The range has to match the number of entries in cases(): a new family is not run until it is
// raised, and an index beyond the list would read past its end.
INSTANTIATE_TEST_SUITE_P(Families, RalFamilyTest, ::testing::Range(0, 4));

TEST_F(RalMeasureTest, ATriggerThatFindsNoInstrumentShowsOnlyTheDialog) {
    SimDevice& d = connect(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    noCalibrationDue(d, "ReflectanceSpot");
    RAL& w = ral();
    sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 1);
    w.RALget().Push();
    EXPECT_EQ(texts().size(), 1);
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Red());
    // With this library, code 1 from the trigger also clears the connected instrument's name. The
    // plug-in's trigger answering 1 keeps the name and gives an ordinary error message.
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "the poll's own tick stops it";
}

TEST_F(RalMeasureTest, OnlyFiniteReadingsEnterTheWindow) {
    SimDevice& d = connect(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    noCalibrationDue(d, "ReflectanceSpot");
    RAL& w = ral();
    // A reflectance a little below 0 at 380 nm is a reading like any other.
    std::array<double, 36> dip = Flat(0.4);
    dip[0] = -0.002;
    // With no spectra named per condition, all three conditions read the dipped one.
    d.scene = SimScene::patch(dip, {});
    w.RALget().Push();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Green());
    const ral::FieldTexts shown = w.FieldTexts();
    d.scene = SimScene::nan();
    w.RALget().Push();
    // The list is compared whole, so the unusable reading gives exactly one message, not one per
    // condition.
    EXPECT_EQ(texts(), QStringList({instruments::UnusableReadingText()}));
    EXPECT_EQ(w.FieldTexts(), shown);
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Red());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalMeasureTest, ThePluginsTriggerAnswering1IsAnErrorLikeAnyOther) {
    SimDevice& d = connect(Sim::kDorAve, SimDevice::i1ProDorAve(), "i1Pro / i1Pro 2 (non-XRGA)");
    noCalibrationDue(d, "SingleReflectance");
    sim.injectError(Sim::kDorAve, "I1_TriggerMeasurement", 1);
    ral().RALget().Push();
    EXPECT_EQ(texts(), QStringList({"Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 1)."}));
    EXPECT_FALSE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_EQ(ral().RALstatus().FillColor(), RAL::Red());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalMeasureTest, AFailedCalibrationEndsTheMeasurement) {
    SimDevice& d = connect(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    GV::InstrumentCalRequired = true;
    // Off its base the instrument cannot calibrate, so the calibration that is due fails before
    // any trigger.
    d.onBase = false;
    sim.clearLog();
    ral().RALget().Push();
    EXPECT_TRUE(sim.calls(Sim::kI1Pro364).filter("TriggerMeasurement").isEmpty());
    EXPECT_FALSE(texts().contains("Now place the instrument on the SAMPLE and click OK when ready."));
    // The flag stays set after the failure, so a calibration is still due for the next
    // measurement.
    EXPECT_TRUE(GV::InstrumentCalRequired);
    EXPECT_TRUE(ral().RALdata(0).Text().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalMeasureTest, CalibrationWhenDueThenThePromptForTheSample) {
    connect(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    GV::InstrumentCalRequired = true;
    RAL& w = ral();
    w.RALget().Push();
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_EQ(texts().back(), "Now place the instrument on the SAMPLE and click OK when ready.");
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Green());
    // Measuring again within the limit: no calibration, no prompt.
    const int shown = static_cast<int>(texts().size());
    w.RALget().Push();
    // An unchanged count shows that the second press raised neither a calibration prompt nor the
    // sample prompt.
    EXPECT_EQ(static_cast<int>(texts().size()), shown);
    // The Calibrate button calibrates whatever the state says, twice.
    sim.clearLog();
    w.Calibrate().Push();
    w.Calibrate().Push();
    EXPECT_EQ(sim.calls(Sim::kI1Pro364).filter("I1PRO3_Calibrate").size(), 2);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalMeasureTest, ReadingFailuresEndWithTheirMessageAndTheLightRed) {
    SimDevice& d = connect(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    noCalibrationDue(d, "ReflectanceSpot");
    RAL& w = ral();
    w.RALget().Push();
    // These are copies, so they still hold the first measurement after the failing one has written
    // to the window's arrays.
    const ral::FieldTexts before = w.FieldTexts();
    const auto m0Before = w.RAL_Lab[0];
    const auto m2Before = w.RAL_Lab[2];
    // The next sample: M1's condition cannot be set (code 7).
    d.scene = SimScene::patch(Flat(0.3), {});
    // The first measurement left this option at M2. If the set-up had to write it back, that call
    // would use up the injected 0, and the 7 would hit M0 instead of M1.
    d.options["ResultIndexKey"] = "M0";  // the set-up then writes nothing
    sim.injectError(Sim::kI1Pro364, "I1PRO3_SetOption", 0);
    // SetOption M0 answers 0 (the injected 0); M1 fails.
    sim.injectError(Sim::kI1Pro364, "I1PRO3_SetOption", 7);
    w.RALget().Push();
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_EQ(texts().back(), "Cannot set the M1 'Measurement Condition' (Error code: 7).\nThe measurement is cancelled!");
    EXPECT_EQ(prompt.modes.back(), Timer::Mode::Off) << "the poll rests while the message is shown";
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Red());
    // Rows are filed as each condition is read, but the fields keep their old texts when a later
    // condition fails. Row 0 and the M0 column therefore disagree after this failure.
    EXPECT_EQ(w.FieldTexts(), before);
    EXPECT_EQ(w.RAL_Lab[2], m2Before) << "M2 keeps the previous measurement";
    EXPECT_NE(w.RAL_Lab[0], m0Before) << "M0 holds this measurement's values";
    // The report refuses while the light is red.
    w.Export().Push();
    EXPECT_EQ(texts().back(), "There is no data to export!");

    // Tristimulus and spectrum failures name their condition.
    sim.injectError(Sim::kI1Pro364, "I1PRO3_GetTriStimulus", 5);
    w.RALget().Push();
    EXPECT_EQ(texts().back(), "Cannot get M0 tristimulus data from the instrument (Error code: 5).");
    sim.injectError(Sim::kI1Pro364, "I1PRO3_GetSpectrum", -3);
    w.RALget().Push();
    EXPECT_EQ(texts().back(), "Cannot get M0 spectral data from the instrument (Error code: -3).");
    sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 9);
    w.RALget().Push();
    EXPECT_EQ(texts().back(), "Cannot initiate the i1Pro 3 measurement (Error code: 9).");
    // A function the library does not export: its message, the poll back.
    sim.removeFunction(Sim::kI1Pro364, "I1PRO3_GetTriStimulus");
    // This step comes last because the function stays removed for the rest of the test.
    w.RALget().Push();
    EXPECT_TRUE(texts().back().contains("I1PRO3_GetTriStimulus")) << texts().back().toStdString();
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Red());
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
}

TEST_F(RalMeasureTest, NoInstrumentOrAnotherFamilyMeasuresNothing) {
    RAL& w = ral();
    w.RALget_Action();
    EXPECT_EQ(texts().size(), 1) << "the not-connected dialog";
    EXPECT_TRUE(w.RAL_MeasCond.isEmpty());
    // An instrument code under a family that takes no reflectance reading
    // (a colorimeter): the window says why and measures nothing.
    GV::InstrumentNameInternal = "i1Pro2";
    // The name is set by hand with no device attached, so the window gets past the not-connected
    // dialog and refuses because of the family alone.
    GV::PrefInstrument = "i1Display Pro";
    w.RALget_Action();
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts()[1], "The connected instrument cannot measure reflective samples, and thus cannot take a RAL "
                          "reading.");
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Red());
    EXPECT_TRUE(w.RALdata(0).Text().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalMeasureTest, ASetUpFailureKeepsTheLightButRecordsTheConditions) {
    SimDevice& d = connect(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)");
    noCalibrationDue(d, "DualReflectanceSpot");
    RAL& w = ral();
    // The recorded condition and the green light are planted with values that differ from what a
    // fresh failure might leave, so the checks below can tell which of them the window changed.
    w.RAL_MeasCond = "M2";
    w.RALstatus().SetFillColor(RAL::Green());
    // A mode other than the one needed forces the set-up to write the option, and that write meets
    // the injected code 4.
    d.options["MeasurementMode"] = "EmissionSpot";
    sim.injectError(Sim::kI1Pro64, "I1_SetOption", 4);
    w.RALget().Push();
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().back().endsWith(
        "\nThe measurement is cancelled!\nCheck the instrument connection with the 'Info' button."));
    EXPECT_EQ(w.RAL_MeasCond, "M0M1M2");
    // A failure before the trigger leaves the light as it was, while the failures from the trigger
    // onwards turn it red. The conditions are already recorded by then, so "M2" has given way to
    // "M0M1M2".
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Green());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

}  // namespace

}  // namespace ral_test
