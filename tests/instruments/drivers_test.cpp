// The i1Pro-family and DorAve-plugin drivers against the simulated libraries.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "instruments/colour_core_link.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/white_point.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/observer_10nm.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/instruments/driver_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each row dresses a simulated unit with a set of illuminations and measurement modes and states
// the model and filter code the check has to derive. M1;M2 still gives filter 0, so the presence
// of M0 is not what decides it.
TEST_F(Drivers, I1Pro2DetectionRecordsModelSerialAndFilter) {
    struct Case {
        SimDevice device;
        QString illuminations, model, filter;
        bool ambient;
    } cases[] = {
        {SimDevice::i1Pro2(), "M0;M1;M2", "i1Pro2", "0", true},
        {SimDevice::i1Pro2(), "M2", "i1Pro2NoAmb", "1", false},
        {SimDevice::i1Pro2(), "M1;M2", "i1Pro2", "0", true},
        {SimDevice::i1Pro(), "", "i1Pro", "1", true},
    };
    for (auto& c : cases) {
        // A stored handle makes the check skip its search, so without this reset the later rows
        // would be judged on the first row's unit. Clearing the device list likewise leaves the
        // row's own unit as the one to be found.
        GV::i1Pro2_Handle = 0;
        sim.devices(SimulatedInstruments::kI1Pro64).clear();
        c.device.identity["AvailableIlluminationsKey"] = c.illuminations;
        // The replacement list spells its ambient mode in lower case, and the expected model ends
        // in NoAmb: mode names are matched with regard to case, unlike the option values compared
        // during set-up.
        if (!c.ambient)
            c.device.identity["AvailableMeasurementModes"] = "ReflectanceSpot;ambientlightspot";
        attach(SimulatedInstruments::kI1Pro64, c.device);
        QString message;
        ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(GV::InstrumentNameInternal, c.model);
        EXPECT_EQ(GV::Instrument_UVfilter, c.filter) << c.model.toStdString();
        EXPECT_EQ(GV::Instrument_SN, c.device.identity["SerialNumber"]);
        EXPECT_NE(GV::i1Pro2_Handle, 0);
    }
    // With a handle stored, a check neither searches nor opens.
    sim.clearLog();
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message));
    // The search call stands for the whole detection here. Its absence from the cleared log shows
    // that the stored handle was used.
    EXPECT_FALSE(sim.calls(SimulatedInstruments::kI1Pro64).contains("I1_GetDevices()"));
}

// Takes detection through its refusals on one unit, changing it through the reference d: nothing
// attached, a model of another family, a failed open, and a unit that was unplugged. Each has its
// own text, so a user can tell them apart.
TEST_F(Drivers, DetectionFailuresExplainThemselves) {
    QString message = "ignored";
    EXPECT_FALSE(GV::i1Pro2_checkDevice(message));  // nothing attached
    EXPECT_TRUE(message.startsWith("UNKNOWN DEVICE STATUS (Error code: 0).\n")) << message.toStdString();

    SimDevice& d = attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    // The unit answers properly but with a type that belongs to the other driver. The check names
    // the type it read and leaves the model empty instead of accepting the unit.
    d.identity["DeviceTypeKey"] = "i1Pro2";
    message.clear();
    EXPECT_FALSE(GV::i1Pro3_checkDevice(message));
    EXPECT_EQ(message, "Device connected but UNKNOWN INSTRUMENT (i1Pro2).\n");
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());

    // A failed open does not keep the handle: the next check searches again.
    GV::i1Pro3_Handle = 0;
    sim.injectError(SimulatedInstruments::kI1Pro364, "I1PRO3_OpenDevice", 52);
    message.clear();
    EXPECT_FALSE(GV::i1Pro3_checkDevice(message));
    EXPECT_EQ(message, "A USB communication error occurred; try to disconnect and reconnect the "
                       "instrument (Error code: 52).\n");
    EXPECT_EQ(GV::i1Pro3_Handle, 0);

    d.identity["DeviceTypeKey"] = "i1Pro3(LA)";
    d.identity["AvailableMeasurementModes"] = "ReflectanceSpot;EmissionSpot";
    message.clear();
    // No handle reset is needed before this check: the failed open left 0 behind, so the search
    // runs and picks up the changed identity. The model is the type key with NoAmb added, because
    // the mode list has no ambient entry.
    EXPECT_TRUE(GV::i1Pro3_checkDevice(message));
    EXPECT_EQ(GV::InstrumentNameInternal, "i1Pro3(LA)NoAmb");

    // Unplugged: the search reports code 12 with the long text.
    GV::i1Pro3_Handle = 0;
    d.unplugged = true;
    EXPECT_FALSE(GV::i1Pro3_checkDevice(message));
    EXPECT_TRUE(message.startsWith("The instrument MAY NOT be connected;"));
}

// Whatever is absent, a whole library or a single function, has to come back as a false result
// with a message naming it. Callers rely on the return value alone.
TEST_F(Drivers, MissingLibraryOrFunctionBecomesAFailedResult) {
    sim.removeLibrary(SimulatedInstruments::kI1Pro64);
    QString message;
    EXPECT_FALSE(GV::i1Pro2_checkDevice(message));
    EXPECT_TRUE(message.contains("i1Pro64"));
    // Calibrating without the library also ends in false, and with exactly one message box, so the
    // failure is not reported a second time on the way out.
    EXPECT_FALSE(GV::i1Pro2_Cal(true));
    EXPECT_EQ(texts().size(), 1);

    // A function missing in the middle of a check.
    attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    sim.removeFunction(SimulatedInstruments::kI1Pro364, "I1PRO3_GetOption");
    message.clear();
    EXPECT_FALSE(GV::i1Pro3_checkDevice(message));
    EXPECT_TRUE(message.contains("I1PRO3_GetOption"));
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    // The set-up reads options before writing them, so the same absent function stops it as well.
    EXPECT_FALSE(GV::i1Pro3_setDevice("EmissionSpot", "Emissive", "Emission", "TwoDegree", message));

    // The plugin without its library.
    sim.removeLibrary(SimulatedInstruments::kDorAve);
    message.clear();
    EXPECT_FALSE(GV::i1MBS_checkDevice("Eye-One Display", message));
    EXPECT_EQ(message, "Cannot load the DorAve library!\n");
    EXPECT_FALSE(GV::i1MBS);
}

// The set-up compares each option with what the unit holds and writes it on a difference. The log
// is therefore the thing under test: its length, its order, and its being empty on a repeated
// call.
TEST_F(Drivers, SetUpWritesOnlyWhatDiffersAndStopsAtTheFirstFailure) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message));
    // Not a valid preference. The set-up normalises it to NO, and since the unit was given "1",
    // this shows up as a write of 0 in the list below.
    GV::Prefi1Pro2_Adaptive = "maybe";
    d.options["ColorSpaceDescription.Type"] = "ciexyz";  // differs in case only
    d.options["AdaptiveMeasurement"] = "1";
    sim.clearLog();
    ASSERT_TRUE(GV::i1Pro2_setDevice("EmissionSpot", "Emissive", "Emission", "TwoDegree", message));
    EXPECT_EQ(GV::Prefi1Pro2_Adaptive, "NO");
    QStringList writes = sim.calls(SimulatedInstruments::kI1Pro64).filter("SetOption");
    // The comparison covers the order too: mode, result index, illumination, then the adaptive
    // option. The colour space is absent because "ciexyz" equals the wanted value when case is
    // ignored.
    EXPECT_EQ(writes, QStringList({"I1_SetOption(MeasurementMode, EmissionSpot)",
                                   "I1_SetOption(ResultIndexKey, Emissive)",
                                   "I1_SetOption(Colorimetric.Illumination, Emission)",
                                   "I1_SetOption(AdaptiveMeasurement, 0)"}));
    sim.clearLog();
    ASSERT_TRUE(GV::i1Pro2_setDevice("EmissionSpot", "Emissive", "Emission", "TwoDegree", message));
    EXPECT_TRUE(sim.calls(SimulatedInstruments::kI1Pro64).filter("SetOption").isEmpty());

    // Flash: the recognition step; an illuminant write that fails ends it.
    sim.injectError(SimulatedInstruments::kI1Pro64, "I1_SetOption", 7, 1);
    // The failing write is the measurement mode, the first of the sequence, so the message names
    // that option and the later ones are not reached.
    EXPECT_FALSE(GV::i1Pro2_setDevice("AmbientLightScan", "Emissive", "Emission", "TwoDegree", message));
    EXPECT_EQ(message, "Cannot set the i1Pro/i1Pro 2 'Measurement' mode (Error code: 7).");
    sim.injectError(SimulatedInstruments::kI1Pro64, "I1_GetOption", 9, 1);
    EXPECT_FALSE(GV::i1Pro2_setDevice("ReflectanceSpot", "M0", "D50", "TwoDegree", message));
    // Reading an option and writing it fail with different texts; this one shows that the read
    // comes first.
    EXPECT_EQ(message, "Cannot read the i1Pro/i1Pro 2 'Measurement' mode (Error code: 9).");
    ASSERT_TRUE(GV::i1Pro2_setDevice("AmbientLightScan", "Emissive", "Emission", "TwoDegree", message));
    // A scan in the ambient mode is the flash measurement, and it is the one that needs this extra
    // option. The two failures before it leave nothing behind that blocks the set-up.
    EXPECT_EQ(d.options["RecognitionKey"], "RecognitionFlash");
}

// The status functions return true when a calibration is due and hand back the age and the
// measurement count. The simulated clock places the age exactly on a limit, and forced answers
// cover replies a real unit would rarely give.
TEST_F(Drivers, CalibrationStatusFollowsTheSimulatedClock) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    QString message;
    ASSERT_TRUE(GV::i1Pro3_checkDevice(message));
    ASSERT_TRUE(GV::i1Pro3_setDevice("ReflectanceSpot", "M0", "D50", "TwoDegree", message));
    GV::i1_measureMode = 2;
    // Starting values that no answer would give, so an output that was not written can be
    // recognised.
    int64_t seconds = -5, count = -5;
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));  // never calibrated
    ASSERT_TRUE(GV::i1Pro3_Cal(false));
    EXPECT_EQ(texts().last(), "REFLECTANCE calibration successful!");
    sim.advanceClock(43200);
    // The reflectance limit is inclusive: at 43200 seconds, twelve hours, the calibration still
    // holds, and one second more makes it due.
    EXPECT_FALSE(GV::I1Pro3_CalStatus(seconds, count));
    EXPECT_EQ(seconds, 43200);
    sim.advanceClock(1);
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));

    // Ambient on a device without ambient head: limit 0.
    GV::InstrumentNameInternal = "i1Pro3(SA)NoAmb";
    GV::i1_measureMode = 1;
    // A forced answer is a result code and a text. One second and no measurements would hardly be
    // stale elsewhere, but against a limit of 0 any age above 0 is due.
    d.answers["TimeSinceLastCalibration"] = {0, QString("1")};
    d.answers["MeasureCount"] = {0, QString("0")};
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));
    // A non-numeric or failed answer reads as due, with the message.
    GV::InstrumentNameInternal = "i1Pro3(SA)";
    GV::i1_measureMode = 0;
    d.answers["TimeSinceLastCalibration"] = {0, QString("n/a")};
    prompt.shown.clear();
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));
    EXPECT_EQ(texts(), QStringList({"The program cannot verify the last calibration time of the i1Pro 3."}));
    d.answers["TimeSinceLastCalibration"] = {5, QString("10")};
    // The text "10" is a good number, but the result code 5 comes first: a failed call is due
    // whatever its text says.
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));
    // Removes the forced time as well, so that the simulator answers it again and the count is the
    // one value still overridden.
    d.answers.clear();
    d.answers["MeasureCount"] = {0, QString("1801")};
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));
    EXPECT_EQ(count, 1801);
}

// Shows that a calibration failure is explained by its cause: a wrong head, a unit without the
// polarizer, and a unit that is gone. The last is handled by the not-connected dialog and forgets
// the model; the first two are message boxes.
TEST_F(Drivers, CalibrationErrorCodesAndUnplugging) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3Plus());
    QString message;
    ASSERT_TRUE(GV::i1Pro3_checkDevice(message));
    ASSERT_TRUE(GV::i1Pro3_setDevice("ReflectanceM3Spot", "M3", "D50", "TwoDegree", message));
    ASSERT_FALSE(GV::i1Pro3_Cal(true));  // standard head fitted
    EXPECT_EQ(texts().last(), "The i1Pro 3 Plus < M3 Reflectance Spot > calibration is NOT successful "
                              "(Error code: 22).\n\nThe POLARIZER HEAD is either NOT INSTALLED or NOT "
                              "LOCKED; please check.");
    // The failure path has to put the standard cursor back too, or the program would go on showing
    // the busy one.
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    d.identity["HasPolarizer"] = "0";
    ASSERT_FALSE(GV::i1Pro3_Cal(true));
    EXPECT_TRUE(texts().last().startsWith("Calibration: This instrument DOES NOT SUPPORT the M3 POLARIZER."));

    d.unplugged = true;
    EXPECT_FALSE(GV::i1Pro3_Cal(false));
    EXPECT_EQ(host.events, QStringList({"InstrumentNotConnected"}));
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
}

// The ambient calibration covers spot and scan in one go, so a user who switches between them need
// not calibrate again.
TEST_F(Drivers, I1Pro2AmbientCalibratesBothAmbientModes) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message));
    ASSERT_TRUE(GV::i1Pro2_setDevice("AmbientLightSpot", "Emissive", "Emission", "TwoDegree", message));
    ASSERT_TRUE(GV::i1Pro2_Cal(true));
    // The mode in use is calibrated last, which leaves the unit in it: with the spot mode set, the
    // scan comes first. The option check below confirms that nothing has to be restored
    // afterwards.
    EXPECT_EQ(d.calibratedModes, QStringList({"AmbientLightScan", "AmbientLightSpot"}));
    EXPECT_EQ(d.options["MeasurementMode"], "AmbientLightSpot");
    EXPECT_EQ(texts().last(), "AMBIENT calibration successful!\n\nNow mount the AMBIENT DIFFUSER on "
                              "the instrument and remove its BLACK CAP. ");
    // Off its base a reflectance calibration fails with code 13.
    ASSERT_TRUE(GV::i1Pro2_setDevice("ReflectanceSpot", "M0", "D50", "TwoDegree", message));
    d.onBase = false;
    EXPECT_FALSE(GV::i1Pro2_Cal(true));
    // Code 13 is put into words here as the unit being off its base. The same number from a
    // measurement trigger means a patch that is too bright, so the two calls need separate tables.
    EXPECT_EQ(texts().last(), "The 'i1Pro/i1Pro 2 (XRGA)' calibration is NOT successful!\n\nMake sure "
                              "the instrument is on its base, and retry.");
}

// Follows an emission calibration through its dialogs: the location of the white, the patch
// window, the key press that starts the reading and the closing message. It then repeats the run
// with the window closed early and with a failing key poll.
TEST_F(Drivers, EmissionCalibrationReadsTheWhiteThroughTheDialogs) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message));
    ASSERT_TRUE(GV::i1Pro2_setDevice("EmissionSpot", "Emissive", "Emission", "TwoDegree", message));
    d.scene = SimScene::equalEnergyLight(120.0);
    host.side[0] = "120 cd/m2\n6500 K";
    host.side[1] = "no reading";
    // Scripts the patch window to wait for the instrument key. The key also has to be pressed in
    // the simulator, since the poll asks the library for it.
    host.patches.push_back(ScriptedDriverHost::Action::InstrumentKey);
    sim.pressKey(SimulatedInstruments::kI1Pro64);
    ASSERT_TRUE(GV::i1Pro2_Cal(true));
    EXPECT_EQ(host.events, QStringList({"WhitePointLocation", "WhiteCalPatch"}));
    EXPECT_TRUE(GV::CalWPsuccess);
    // The luminance keeps the measured 120, while the stored white is scaled so that its Y is 100;
    // the two checks together guard against mixing the absolute and the relative value.
    EXPECT_NEAR(GV::i1_EmissionLumCal2, 120.0, 1e-3);
    EXPECT_NEAR(GV::EmissionXYZw2(1), 100.0, 1e-9);
    EXPECT_EQ(host.readoutColour, 0x00BF00u);
    EXPECT_TRUE(host.readoutCaption.startsWith("WP (LEFT)\n120 cd/m2\n"));
    // The new white makes the earlier left-hand reading outdated, so that text is blanked; the
    // right-hand one stays as it was.
    EXPECT_EQ(host.side[0], "");
    EXPECT_EQ(host.side[1], "no reading");
    EXPECT_EQ(texts().last(), "EMISSION calibration successful!");

    // The white-patch window closed without a reading: the previous outcome is not reused.
    host.patches.push_back(ScriptedDriverHost::Action::CloseWithoutReading);
    // The calibration of the instrument and its white point are judged apart: the call returns
    // true although no white was read, and the flag and the warning carry the second result.
    ASSERT_TRUE(GV::i1Pro2_Cal(true));
    EXPECT_FALSE(GV::CalWPsuccess);
    EXPECT_TRUE(texts().last().startsWith("WARNING: The basic instrument EMISSION calibration"));

    // A key poll that fails deselects the instrument.
    host.patches.push_back(ScriptedDriverHost::Action::InstrumentKey);
    sim.injectError(SimulatedInstruments::kI1Pro64, "I1_GetButtonStatusD", 77);
    EXPECT_FALSE(GV::i1Pro2_Cal(true));
    EXPECT_TRUE(texts().contains("A key-press on the instrument could not be processed (Error code: 77)."));
    // A failed poll counts as a lost instrument, so the call returns false and the model is
    // emptied, in contrast to the closed window above.
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
}

// Guards against re-entry. A message box runs its own event loop, so the dialog's timer can call
// the poll again while the first poll is still inside its reading.
TEST_F(Drivers, KeyPollNeverStartsASecondReading) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message));
    d.scene = SimScene::equalEnergyLight(100.0);
    EXPECT_EQ(instruments::WhitePatchKeyPoll(), instruments::KeyPoll::KeepPolling);
    // While a reading shows its message box the dialog's timer goes on ticking.
    struct PollingPrompt : framework::ScriptedPrompt {
        // Polls from inside the box, after the base class has recorded the text. This stands in
        // for a timer tick that arrives during the reading.
        void MsgBox(const QString& t) override {
            framework::ScriptedPrompt::MsgBox(t);
            polled = instruments::WhitePatchKeyPoll();
        }
        // Starts at the opposite of the expected value, so KeepPolling below also proves that a
        // box was shown and the inner poll ran.
        instruments::KeyPoll polled = instruments::KeyPoll::Close;
    } polling;
    // Replaces the fixture's prompt for the rest of the test, so these boxes land in polling and
    // not in the list that texts() reads.
    platform::ScopedSeam<framework::UserPrompt> scope(polling);
    sim.pressKey(SimulatedInstruments::kI1Pro64);
    EXPECT_EQ(instruments::WhitePatchKeyPoll(), instruments::KeyPoll::Close);
    EXPECT_EQ(polling.polled, instruments::KeyPoll::KeepPolling);
    // The count of triggers is the real proof: two polls ran, the outer one measured and closed,
    // and the inner one started nothing.
    EXPECT_EQ(sim.calls(SimulatedInstruments::kI1Pro64).filter("TriggerMeasurement").size(), 1);
}

// Gives the numbers the evaluation has to reproduce for the default white, a colorimeter's XYZ and
// a spectrum. A reading with a spectrum sets the factors and both luminances; one without it takes
// Y as it comes.
TEST_F(Drivers, WhitePointEvaluationReferenceValues) {
    // The default white.
    GV::WP_reset();
    EXPECT_DOUBLE_EQ(GV::EmissionXYZw2(0), 95.049);
    EXPECT_DOUBLE_EQ(GV::EmissionXYZw2(2), 108.882);
    EXPECT_DOUBLE_EQ(GV::i1_EmissionLumCal2, 160.0);
    EXPECT_NEAR(GV::EmissionCCT, 6504, 15);
    EXPECT_EQ(host.readoutColour, 0xFF0000u);
    EXPECT_TRUE(host.readoutCaption.startsWith("WP (default)\n160 cd/m2\n"));

    // A colorimeter white: Y is the luminance, without a factor.
    GV::i1_EmissionK2 = 1.5;
    instruments::WhiteReading colorimeter;
    // Scaled by 100 / 80 = 1.25 this gives 95, 100 and 108.875, while the luminance stays at the
    // unscaled 80.
    colorimeter.xyz = {76.0, 80.0, 87.1};
    instruments::EvaluateWhitePoint(colorimeter);
    EXPECT_DOUBLE_EQ(GV::EmissionXYZw2(0), 95.0);
    EXPECT_DOUBLE_EQ(GV::EmissionXYZw2(1), 100.0);
    EXPECT_NEAR(GV::EmissionXYZw2(2), 108.875, 1e-12);
    EXPECT_DOUBLE_EQ(GV::i1_EmissionLumCal2, 80.0);
    EXPECT_DOUBLE_EQ(GV::i1_EmissionLumCal10, 1.0);
    EXPECT_DOUBLE_EQ(GV::i1_EmissionK2, 1.5);
    EXPECT_TRUE(texts().last().startsWith("White Point Luminance: 80 cd/m2.\nWhite Point CCT: "));

    // A spectral white: 6.83 for the 2-degree sum, 6.836 for the 10-degree sum.
    instruments::WhiteReading spectral;
    spectral.spectrum.emplace();
    // A flat spectrum of ones reduces each weighted sum to the plain sum of the observer table, so
    // the expected values can be built from kYbar2 and kYbar10 directly.
    spectral.spectrum->fill(1.0);
    double s2 = 0, s10 = 0;
    for (size_t i = 0; i < 36; ++i) {
        s2 += kYbar2[i];
        s10 += kYbar10[i];
    }
    instruments::EvaluateWhitePoint(spectral);
    EXPECT_NEAR(GV::i1_EmissionLumCal2, s2 * 6.83, 1e-9);
    EXPECT_NEAR(GV::i1_EmissionLumCal10, s10 * 6.836, 1e-9);
    // The factor brings the sum to 100. It replaces the 1.5 set earlier, which the colorimeter
    // reading had left alone.
    EXPECT_NEAR(GV::i1_EmissionK2, 100.0 / s2, 1e-12);
    EXPECT_NEAR(GV::i1_EmissionK10, 100.0 / s10, 1e-12);
    EXPECT_TRUE(GV::CalWPsuccess);
}

// Feeds whites that cannot be used and checks that they all end at 160 cd/m2 without success. The
// scripted core answers the colour temperature search, so the temperature in a row is independent
// of its XYZ.
TEST_F(Drivers, UnusableWhitesTakeTheLowLuminanceRoad) {
    instruments::ScriptedColourCore core;
    platform::ScopedSeam<instruments::ColourCoreLink> coreScope(core);
    const QString low = "WARNING: White Point Luminance is less than 1 cd/m2!\nThe luminance was set "
                        "to 160 cd/m2.\n";
    // The NaN row matters because a comparison with NaN is false: a test written as Y < 1 would
    // let it pass as bright enough. The third row fails twice, in luminance and in temperature,
    // and both reasons have to share one box.
    struct Case {
        std::array<double, 3> xyz;
        bool cctFound;
        int cct;
        QString last;
    } cases[] = {
        {{0, 0, 0}, true, 6504, low + "The CCT was set to D65."},
        {{NAN, NAN, NAN}, true, 6504, low + "The CCT was set to D65."},
        {{0.4, 0.5, 0.6}, false, 999,
         low + "WARNING: The White Point is outside of the isotemperature zone!\nCCT Out-Of-Range, a "
               "value near the limits was assigned: 999 K (Nominal Range: between 1000 K and 100,000 "
               "K)\nDuv not computed!, resetted to D65."},
    };
    for (const Case& c : cases) {
        core.result = c.cctFound;
        core.cct = c.cct;
        prompt.shown.clear();
        instruments::WhiteReading r;
        r.xyz = c.xyz;
        instruments::EvaluateWhitePoint(r);
        // The whole list is compared: a dark white gets a single box, and the usual luminance and
        // temperature line is not shown before it.
        EXPECT_EQ(texts(), QStringList({c.last}));
        EXPECT_FALSE(GV::CalWPsuccess);
        EXPECT_DOUBLE_EQ(GV::i1_EmissionLumCal2, 160.0);
    }
    // Bright enough but out of range: two boxes, green read-out, no success.
    core.result = false;
    core.cct = 1000;
    prompt.shown.clear();
    instruments::WhiteReading r;
    r.xyz = {40, 50, 60};
    instruments::EvaluateWhitePoint(r);
    ASSERT_EQ(texts().size(), 2);
    // The search reports no match, yet 1000 K lies inside the nominal range, so the text says in
    // range.
    EXPECT_TRUE(texts()[1].contains("CCT (In-Range): 1000 K"));
    // The read-out colour follows the luminance alone. At 50 cd/m2 it is green even though the
    // temperature problem denies the success flag.
    EXPECT_EQ(host.readoutColour, 0x00BF00u);
    EXPECT_FALSE(GV::CalWPsuccess);
}

// Takes the plugin driver from detection through set-up to a reading, then on to the CRT case and
// an unplugged unit. The preference holds the menu name of the instrument, while the model stored
// is the one derived from the unit.
TEST_F(Drivers, DorAvePluginDetectionSetUpAndColorimeterWhite) {
    SimDevice& d = attach(SimulatedInstruments::kDorAve, SimDevice::eyeOneDisplay2());
    GV::PrefInstrument = "Eye-One Display";
    QString message;
    ASSERT_TRUE(GV::i1MBS_checkDevice("Eye-One Display", message)) << message.toStdString();
    EXPECT_EQ(GV::InstrumentNameInternal, "DorAveDisplay2");
    EXPECT_TRUE(GV::Instrument_UVfilter.isEmpty());
    GV::PrefDisplayType = "lcd";
    ASSERT_TRUE(GV::i1MBS_setDevice("SingleEmission", "Emission", "TwoDegree", message));
    // The preference was given as "lcd"; the plugin receives the upper-case form.
    EXPECT_EQ(d.options["ScreenType"], "LCD");
    EXPECT_EQ(d.options["PatchIntensity"], "Auto");
    GV::i1_measureMode = 0;
    SimReading white;
    white.xyz = {76.0, 80.0, 87.1};
    // A queued reading is handed out by the next measurement, which fixes the white at 80 cd/m2
    // whatever scene the unit has.
    d.queue.push_back(white);
    ASSERT_TRUE(GV::i1MBS_Cal());
    EXPECT_DOUBLE_EQ(GV::i1_EmissionLumCal2, 80.0);
    EXPECT_NEAR(GV::EmissionXYZw2(2), 108.875, 1e-5);
    EXPECT_EQ(texts().last(), "EMISSION calibration successful!");

    // On a CRT the reading calibrates first; its failure is judged as the calibration's.
    GV::PrefDisplayType = "CRT";
    d.onBase = false;
    prompt.shown.clear();
    EXPECT_FALSE(GV::i1MBS_Cal());
    // One box is expected: the failed calibration stops the run before a reading can add a message
    // of its own.
    EXPECT_EQ(texts(), QStringList({"The 'Eye-One Display' calibration is NOT successful!\n\nMake sure "
                                    "the instrument is on its base, and retry."}));
    // Unplugged: the plugin answers "no" to the connection.
    d.unplugged = true;
    EXPECT_FALSE(GV::i1MBS_checkDevice("Eye-One Display", message));
    EXPECT_TRUE(message.startsWith("The instrument MAY NOT be connected; if connected, retry after "
                                   "disconnecting and reconnecting the instrument.\nIMPORTANT"));
}

TEST_F(Drivers, DorAvePluginStatusAndFlashCalibration) {
    SimDevice& d = attach(SimulatedInstruments::kDorAve, SimDevice::i1ProDorAve());
    QString message;
    GV::PrefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
    ASSERT_TRUE(GV::i1MBS_checkDevice("i1Pro / i1Pro 2 (non-XRGA)", message));
    EXPECT_EQ(GV::Instrument_UVfilter, "2");
    ASSERT_TRUE(GV::i1MBS_setDevice("ScanningAmbientLight", "Emission", "TwoDegree", message));
    GV::i1_measureMode = 3;
    ASSERT_TRUE(GV::i1MBS_Cal());
    // As with the other driver, the mode that was set up is calibrated last, here the scan.
    EXPECT_EQ(d.calibratedModes, QStringList({"SingleAmbientLight", "ScanningAmbientLight"}));
    EXPECT_EQ(texts().last(), "FLASH calibration successful!");
    int64_t seconds = 0, count = 0;
    sim.advanceClock(1800);
    // The limit is 1800 seconds inclusive for this mode: at exactly half an hour it still holds,
    // one second later it is due.
    EXPECT_FALSE(GV::i1MBS_CalStatus(seconds, count));
    sim.advanceClock(1);
    EXPECT_TRUE(GV::i1MBS_CalStatus(seconds, count));
    // A code-9 failure quotes the number for this entry.
    sim.injectError(SimulatedInstruments::kDorAve, "I1_Calibrate", 9, 2);
    EXPECT_FALSE(GV::i1MBS_Cal());
    EXPECT_TRUE(texts().last().contains("Please retry (Error code: 9)."));
}

// An answer can succeed and still carry no number. The output then reads 0 and not its old value,
// the function reports the calibration as due, and it stops before asking for the next value.
TEST_F(Drivers, StatusOutputsHoldZeroWhenTheAnswerHasNoNumber) {
    // i1Pro 3: an empty time answer is reported; the seconds output reads 0.
    SimDevice& pro3 = attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    QString message;
    ASSERT_TRUE(GV::i1Pro3_checkDevice(message));
    GV::i1_measureMode = 2;
    pro3.answers["TimeSinceLastCalibration"] = {0, QString()};
    int64_t seconds = -5, count = -5;
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));
    EXPECT_EQ(seconds, 0);
    // The count keeps its starting value because the function returned after the time. Callers
    // must not use the count when the time was unusable.
    EXPECT_EQ(count, -5);  // not read
    pro3.answers["TimeSinceLastCalibration"] = {0, QString("12")};
    pro3.answers["MeasureCount"] = {0, QString()};
    EXPECT_TRUE(GV::I1Pro3_CalStatus(seconds, count));
    EXPECT_EQ(seconds, 12);
    // Here the time was good and the count was not: the first output holds its number, the second
    // is 0, and the status is due again.
    EXPECT_EQ(count, 0);

    // DorAve plugin: the same for "LastCalibrationTime".
    SimDevice& dorAve = attach(SimulatedInstruments::kDorAve, SimDevice::i1ProDorAve());
    ASSERT_TRUE(GV::i1MBS_checkDevice("i1Pro / i1Pro 2 (non-XRGA)", message));
    dorAve.answers["LastCalibrationTime"] = {0, QString()};
    seconds = -5;
    count = -5;
    prompt.shown.clear();
    EXPECT_TRUE(GV::i1MBS_CalStatus(seconds, count));
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(count, -5);
    EXPECT_EQ(texts(), QStringList({"The program cannot verify the last calibration time of the Eye-One."}));
}

TEST_F(Drivers, DorAveConfirmationFollowsTheRecordedMode) {
    // An emission calibration with its white-point step; the closing message
    // is the one of the mode the caller recorded, not of the mode read.
    SimDevice& d = attach(SimulatedInstruments::kDorAve, SimDevice::eyeOneDisplay2());
    GV::PrefInstrument = "Eye-One Display";
    GV::PrefDisplayType = "LCD";
    QString message;
    ASSERT_TRUE(GV::i1MBS_checkDevice("Eye-One Display", message));
    ASSERT_TRUE(GV::i1MBS_setDevice("SingleEmission", "Emission", "TwoDegree", message));
    SimReading white;
    white.xyz = {76.0, 80.0, 87.1};
    // An empty confirmation: the reading's own message stays the last one.
    const struct {
        // The mode is written to the global before each run, while the unit stays set up for
        // emission. Mode 5 has no closing text, so no box may follow the one from the reading.
        int mode;
        QString confirmation;
    } cases[] = {
        {2, "REFLECTANCE calibration successful!"},
        {5, ""},
        {0, "EMISSION calibration successful!"},
    };
    for (const auto& c : cases) {
        GV::i1_measureMode = c.mode;
        // Each run uses up one reading, so a fresh one is queued for each row.
        d.queue.push_back(white);
        prompt.shown.clear();
        host.events.clear();
        ASSERT_TRUE(GV::i1MBS_Cal()) << c.mode;
        // The dialogs are the same in the three rows: the mode read from the unit decides the
        // steps, the recorded mode just the closing words.
        EXPECT_EQ(host.events, QStringList({"WhitePointLocation", "WhiteCalPatch"})) << c.mode;
        ASSERT_FALSE(texts().isEmpty());
        if (c.confirmation.isEmpty())
            EXPECT_TRUE(texts().last().startsWith("White Point Luminance: 80 cd/m2.")) << c.mode;
        else
            EXPECT_EQ(texts().last(), c.confirmation) << c.mode;
    }
}

// Every code that means the instrument cannot be reached (1, 12 and 52 of
// the i1Pro libraries), from the mode read or from the calibration itself,
// ends a calibration in the not-connected dialog alone: no failure message
// quoting the code, the model forgotten, the panel redrawn.
TEST_F(Drivers, EveryNotConnectedCodeOfACalibrationOpensTheNotConnectedDialog) {
    // Holds what differs between the two libraries, so that one loop covers two families, two
    // functions and three codes, twelve runs in all. The lambdas capture nothing and therefore
    // convert to plain function pointers.
    struct Family {
        const char* name;
        QString library;
        const char* prefix;  // of the library's exported names
        bool (*calibrate)();
    };
    const Family families[] = {
        {"i1Pro 2", SimulatedInstruments::kI1Pro64, "I1_", [] { return GV::i1Pro2_Cal(true); }},
        {"i1Pro 3", SimulatedInstruments::kI1Pro364, "I1PRO3_", [] { return GV::i1Pro3_Cal(false); }},
    };
    attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    for (const Family& f : families) {
        for (const char* function : {"GetOption", "Calibrate"}) {
            for (int64_t code : {1, 12, 52}) {
                const std::string where = std::string(f.name) + " " + function + " " + std::to_string(code);
                // Forgets the handle and model of the previous run, which ended as not connected,
                // so the check below starts a fresh detection.
                GV::resetForTests();
                QString message;
                if (f.library == SimulatedInstruments::kI1Pro64) {
                    ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << where;
                    ASSERT_TRUE(GV::i1Pro2_setDevice("ReflectanceSpot", "M0", "D50", "TwoDegree", message)) << where;
                } else {
                    ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << where;
                    ASSERT_TRUE(GV::i1Pro3_setDevice("ReflectanceSpot", "M0", "D50", "TwoDegree", message)) << where;
                }
                GV::i1_measureMode = 2;
                prompt.shown.clear();
                host.events.clear();
                // Injected after the set-up on purpose: the set-up reads options too and would use
                // up a GetOption error before the calibration starts. The name is joined from its
                // parts, for instance I1PRO3_ and GetOption.
                sim.injectError(f.library, QString::fromLatin1(f.prefix) + QLatin1String(function), code);
                EXPECT_FALSE(f.calibrate()) << where;
                EXPECT_EQ(host.events, QStringList({"InstrumentNotConnected"})) << where;
                // Other boxes are allowed; what is ruled out is wording that reports the failure a
                // second time beside the dialog.
                for (const QString& t : texts()) {
                    EXPECT_FALSE(t.contains("Error code")) << where << ": " << t.toStdString();
                    EXPECT_FALSE(t.contains("NOT successful")) << where << ": " << t.toStdString();
                }
            }
        }
    }
}

// The judgement of a white at the edges of its ranges: a CCT the search did
// not place is in range from 1000 K to 100,000 K inclusive (only its Duv is
// out), outside them out of range; a luminance from 1 cd/m2 up is taken,
// below it the white goes back to 160 cd/m2 and D65.
TEST_F(Drivers, WhitePointJudgementAtTheEdgesOfItsRanges) {
    // The scripted search makes exact edges possible. Finding an XYZ that yields precisely 999 K
    // or 100,001 K would depend on the table and its rounding.
    instruments::ScriptedColourCore core;
    platform::ScopedSeam<instruments::ColourCoreLink> coreScope(core);
    const QString head = "WARNING: The White Point is outside of the isotemperature zone!\n";
    const auto inRange = [&](int cct) {
        return head + "CCT (In-Range): " + QString::number(cct) +
               " K (Nominal Range: between 1000 K and 100,000 K)\nDuv Out-Of-Range! (Nominal Range: +/- 0.05)";
    };
    const auto outOfRange = [&](int cct) {
        return head + "CCT Out-Of-Range, a value near the limits was assigned: " + QString::number(cct) +
               " K (Nominal Range: between 1000 K and 100,000 K)\nDuv not computed!";
    };
    const QString low = "WARNING: White Point Luminance is less than 1 cd/m2!\nThe luminance was set to 160 cd/m2.\n";
    // The rows walk both ranges. 999 and 100001 fall outside, 1000 and 100000 inside, and none of
    // these counts as a success because the search found no match. Y = 1.0 passes and 0.99 does
    // not. The last row combines a dark white with an in-range temperature, so one box carries
    // both texts.
    struct Case {
        double Y;
        bool found;
        int cct;
        QStringList texts;
        bool success;
    } cases[] = {
        {80, true, 6504, {"White Point Luminance: 80 cd/m2.\nWhite Point CCT: 6504 K"}, true},
        {80, false, 999, {"White Point Luminance: 80 cd/m2.\nWhite Point CCT: 999 K", outOfRange(999)}, false},
        {80, false, 1000, {"White Point Luminance: 80 cd/m2.\nWhite Point CCT: 1000 K", inRange(1000)}, false},
        {80, false, 20000, {"White Point Luminance: 80 cd/m2.\nWhite Point CCT: 20000 K", inRange(20000)}, false},
        {80, false, 100000, {"White Point Luminance: 80 cd/m2.\nWhite Point CCT: 100000 K", inRange(100000)}, false},
        {80, false, 100001,
         {"White Point Luminance: 80 cd/m2.\nWhite Point CCT: 100001 K", outOfRange(100001)}, false},
        {1.0, true, 6504, {"White Point Luminance: 1 cd/m2.\nWhite Point CCT: 6504 K"}, true},
        {0.99, true, 6504, {low + "The CCT was set to D65."}, false},
        {0.5, false, 20000, {low + inRange(20000) + ", resetted to D65."}, false},
    };
    for (const Case& c : cases) {
        core.result = c.found;
        core.cct = c.cct;
        prompt.shown.clear();
        GV::CalWPsuccess = false;  // as the white-point dialogs leave it before a reading
        instruments::WhiteReading r;
        // The three values scale with Y, so the proportions stay the same from row to row; for Y =
        // 80 they are 76, 80 and 87.12. The temperature in the texts comes from the scripted core.
        r.xyz = {0.95 * c.Y, c.Y, 1.089 * c.Y};
        instruments::EvaluateWhitePoint(r);
        EXPECT_EQ(texts(), c.texts) << c.Y << " cd/m2, " << c.cct << " K";
        EXPECT_EQ(GV::CalWPsuccess, c.success) << c.Y << " cd/m2, " << c.cct << " K";
        // Below the limit the luminance has to be the replacement 160, from 1.0 up it has to be
        // the reading itself, also where the temperature was out of range.
        EXPECT_DOUBLE_EQ(GV::i1_EmissionLumCal2, c.Y < 1.0 ? 160.0 : c.Y) << c.Y << " cd/m2, " << c.cct << " K";
    }
}

// The white-point reading of an emission calibration whose trigger fails:
// the code each family gives a patch too bright to measure (13 of the i1Pro
// libraries, 3 of the DorAve plugin) sets the white back to 160 cd/m2 and
// D65 and says so, and the calibration then warns of the white point; any
// other code is quoted as a trigger failure, and the calibration then tells
// of a communication problem, the earlier white kept.
TEST_F(Drivers, ATooBrightWhitePatchIsToldApartFromOtherTriggerFailures) {
    attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    SimDevice& display = attach(SimulatedInstruments::kDorAve, SimDevice::eyeOneDisplay2());
    const QString tooBright = "WARNING: The white patch is likely too bright (Error code: %1).\n"
                              "The luminance was set to 160 cd/m2.\nThe CCT was set to D65.";
    const QString cannot = "The system cannot trigger the White Point Luminance measurement (Error code: %1).";
    const QString warning = "WARNING: The basic instrument EMISSION calibration was successful but there was a "
                            "serious problem with the White Point calibration!\n\nWe recommend that you redo the "
                            "calibration.";
    const QString lost = "ERROR: Calibration could not be completed because of a communication problem with the "
                         "instrument.\n\nYou should try to reconnect the instrument by selecting 'Try to connect "
                         "again...' in the 'Instrument' menu.";
    // The rows cross the codes on purpose: 3 is an ordinary failure for the i1Pro libraries and 13
    // is one for the plugin, so a table shared between the families would fail here.
    struct Case {
        const char* family;
        int code;
        QString first;
    } cases[] = {
        {"i1Pro 2", 13, tooBright.arg(13)}, {"i1Pro 2", 14, cannot.arg(14)}, {"i1Pro 2", 3, cannot.arg(3)},
        {"i1Pro 3", 13, tooBright.arg(13)}, {"i1Pro 3", 24, cannot.arg(24)},
        {"DorAve", 3, tooBright.arg(3)},    {"DorAve", 13, cannot.arg(13)},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.family) + " " + std::to_string(c.code);
        GV::resetForTests();
        QString message;
        QString library;
        bool (*calibrate)() = nullptr;
        // The family is a char pointer, and == on two pointers compares addresses; wrapping it in
        // std::string compares the text.
        if (std::string(c.family) == "i1Pro 2") {
            library = SimulatedInstruments::kI1Pro64;
            GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
            ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << where;
            ASSERT_TRUE(GV::i1Pro2_setDevice("EmissionSpot", "Emissive", "Emission", "TwoDegree", message)) << where;
            calibrate = [] { return GV::i1Pro2_Cal(true); };
        } else if (std::string(c.family) == "i1Pro 3") {
            library = SimulatedInstruments::kI1Pro364;
            GV::PrefInstrument = "i1Pro 3";
            ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << where;
            ASSERT_TRUE(GV::i1Pro3_setDevice("EmissionSpot", "M0", "Emission", "TwoDegree", message)) << where;
            calibrate = [] { return GV::i1Pro3_Cal(false); };
        } else {
            library = SimulatedInstruments::kDorAve;
            GV::PrefInstrument = "Eye-One Display";
            GV::PrefDisplayType = "LCD";
            ASSERT_TRUE(GV::i1MBS_checkDevice("Eye-One Display", message)) << where;
            ASSERT_TRUE(GV::i1MBS_setDevice("SingleEmission", "Emission", "TwoDegree", message)) << where;
            SimReading white;
            white.xyz = {76.0, 80.0, 87.1};
            display.queue.push_back(white);
            calibrate = [] { return GV::i1MBS_Cal(); };
        }
        GV::i1_measureMode = 0;
        // Neither 160 nor a value the simulator is set to give, so the last check can tell a white
        // that was kept from one that was replaced.
        GV::i1_EmissionLumCal2 = 55.0;  // a white of an earlier calibration
        prompt.shown.clear();
        host.events.clear();
        // Both spellings are injected because two of the libraries name the function with I1_ and
        // the third with I1PRO3_; the row then need not know which applies.
        sim.injectError(library, "I1_TriggerMeasurement", c.code);
        sim.injectError(library, "I1PRO3_TriggerMeasurement", c.code);
        calibrate();
        EXPECT_FALSE(GV::CalWPsuccess) << where;
        const QStringList shown = texts();
        EXPECT_TRUE(shown.contains(c.first)) << where << ":\n" << shown.join("\n--\n").toStdString();
        // Derived from the row's expected text: for code 13 of the first family it matches the
        // too-bright sentence, for code 3 of the same family it does not. It then selects the
        // closing message and the luminance.
        const bool bright = c.first == tooBright.arg(c.code);
        ASSERT_FALSE(shown.isEmpty()) << where;
        EXPECT_EQ(shown.last(), bright ? warning : lost) << where;
        EXPECT_DOUBLE_EQ(GV::i1_EmissionLumCal2, bright ? 160.0 : 55.0) << where;
        // A trigger that fails may leave its queued reading unused, and the next plugin row would
        // then start with an extra one.
        display.queue.clear();
    }
}
