// The display colorimeter drivers against the simulated libraries.

#include "colorimeter_fixture.h"

#include "instruments/white_point.h"

#include <QDir>
#include <QFile>

namespace GV = GlobalVariables;
using namespace platform::instrument_libs;
using instruments::testing::ColorimeterFixture;

namespace {

// Adds the steps the display tests share: laying out the support folder, connecting the unit and
// reading its call log. A test here drives the GlobalVariables functions and judges them by the
// globals they set, the message they fill and the calls the simulator logged. Order matters inside
// a test, because attached units, stored handles, preferences and pending injected errors carry
// over from one step to the next.
class Colorimeters : public ColorimeterFixture {
protected:
    // Writes the technology file with CRLF line ends, one "number,name" entry per line. Opening
    // with WriteOnly truncates, so a later call replaces the earlier file. With withFile false the
    // folder is made and the function stops there; a file that is already present stays. A failed
    // ASSERT leaves just this helper, not the calling test.
    void supportFiles(const QStringList& lines, bool withFile = true) {
        QDir(programFolder()).mkpath(QStringLiteral("i1d3 Support Files"));
        if (!withFile)
            return;
        // QFile creates the file but no folders, so the mkpath above has to come first, and
        // I1d3SupportFolder() has to resolve to that same folder under the program folder.
        QFile f(instruments::I1d3SupportFolder() + QStringLiteral("/TechnologyStrings.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    // Drops the message, so use it where connecting is a precondition and not the thing under
    // test.
    bool connectI1d3() {
        QString m;
        return GV::i1D3_checkDevice(m);
    }
    // Entries read "function(arguments)". QStringList::contains compares a whole entry, arguments
    // included, while filter matches part of one; a changed argument therefore fails the contains
    // checks.
    QStringList i1d3Calls() const { return sim.calls(Sim::kI1d3); }
};

// Moves the failure one stage deeper at a time: the tray utility, no unit, initialization, the
// handle, the open. Each injected error is used up by the check it breaks, which is why the next
// check gets as far as the following stage.
TEST_F(Colorimeters, I1d3CheckRefusesWhileTheTrayUtilityRunsAndReportsEachFailure) {
    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    // The model and serial are seeded so that the isEmpty checks below prove the refusal clears
    // them, and do not merely find them unset.
    GV::InstrumentNameInternal = "i1Pro2";
    GV::Instrument_SN = "old";
    processes.add("bash", 10);
    // The name is lower case and has text on both sides of "i1profilertray", so the match has to
    // ignore case and accept a part of the name. Stopping the utility is stricter and asks for the
    // exact name.
    processes.add("x-i1profilertray-helper", 11);
    QString message = "earlier";
    EXPECT_FALSE(GV::i1D3_checkDevice(message));
    EXPECT_EQ(message, "The 'i1ProfilerTray' utility is presently active!\n"
                       "Please stop-it before selecting the i1Display Pro.\n");
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_TRUE(GV::Instrument_SN.isEmpty());
    EXPECT_TRUE(i1d3Calls().isEmpty()) << "the library is not touched";

    processes.processes.clear();
    sim.devices(Sim::kI1d3).clear();
    message = "earlier";
    EXPECT_FALSE(GV::i1D3_checkDevice(message));
    // The exact comparison also shows that the check replaces the text passed in: "earlier" is
    // gone, and the library's own description stands before the failure.
    EXPECT_EQ(message, "SDK Version: 1.0 (simulated)\nNo i1Display Pro device found!");

    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    sim.injectError(Sim::kI1d3, "i1d3Initialize", 7);
    message.clear();
    EXPECT_FALSE(GV::i1D3_checkDevice(message));
    EXPECT_EQ(message, "The i1Display Pro is NOT connected.\n"
                       "The i1Display Pro SDK CANNOT BE INITIALIZED (Error code: 7).\n");

    sim.injectError(Sim::kI1d3, "i1d3GetDeviceHandle", 3);
    message.clear();
    EXPECT_FALSE(GV::i1D3_checkDevice(message));
    EXPECT_EQ(message, "Cannot get a handle for the i1Display Pro device (Error code: 3).\n");

    sim.injectError(Sim::kI1d3, "i1d3DeviceOpen", 9);
    message.clear();
    EXPECT_FALSE(GV::i1D3_checkDevice(message));
    EXPECT_TRUE(message.contains("(Error code: 9)"));
    EXPECT_EQ(GV::i1D3_Handle, 0) << "a unit that did not open is not kept";
}

// Separates what ends a connection from what is merely reported. Without a serial number the unit
// still counts as connected; without its library it does not, and the stored model is emptied
// again.
TEST_F(Colorimeters, I1d3CheckOpensTheUnitAndASerialFailureIsOnlyANotice) {
    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    QString message;
    ASSERT_TRUE(GV::i1D3_checkDevice(message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(GV::InstrumentNameInternal, "i1Display Pro");
    EXPECT_EQ(GV::Instrument_SN, "I1D3-0042");
    EXPECT_NE(GV::i1D3_Handle, 0);
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetLEDControl(3, 5, 1.4, 128)"));

    sim.injectError(Sim::kI1d3, "i1d3GetSerialNumber", 4);
    message.clear();
    ASSERT_TRUE(GV::i1D3_checkDevice(message));
    EXPECT_EQ(message, "i1Display Pro S/N request FAILED (Error code: 4).\n");
    // The first connection stored I1D3-0042, so an empty serial here means the failed request
    // cleared the old one and did not leave it beside the new connection.
    EXPECT_TRUE(GV::Instrument_SN.isEmpty());
    EXPECT_EQ(GV::InstrumentNameInternal, "i1Display Pro");

    sim.removeLibrary(Sim::kI1d3);
    message.clear();
    EXPECT_FALSE(GV::i1D3_checkDevice(message));
    EXPECT_TRUE(message.contains("cannot be used"));
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
}

// Runs the set-up on one connected unit while the folder, the two preferences and the calibration
// list change around it. The "stale" text put in before several calls proves that a success
// empties the message.
TEST_F(Colorimeters, I1d3SetUpFindsThePreferredCalibrationOrFallsBackToTheGenericOne) {
    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    ASSERT_TRUE(connectI1d3());

    // First start: no support folder, both preferences empty.
    QString message = "stale";
    EXPECT_TRUE(GV::i1D3_setDevice(message));
    const QString sentence = "The i1Display Pro Calibration can be selected in the 'Instrument info' dialog.";
    EXPECT_EQ(message,
              "The i1Display Pro Support Files folder (i1d3 Support Files) could not be found! This folder "
              "contains external calibration settings; it should be located in the main Tessara "
              "application folder.\n\n" + sentence + "\n\n"
              "The i1Display Pro Calibration preference could not be set! The internal '__Generic CMF__' "
              "calibration was assigned.\n\n");
    // The preference receives the generic label although the log shows CCFL being set: the
    // fallback goes by position in the list, not by name.
    EXPECT_EQ(GV::Prefi1D3_CalSource, "__Generic CMF__ (Internal)");
    EXPECT_EQ(GV::Prefi1D3_DisplayType, "LCD");
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetCalibration(CCFL)")) << "the entry at position 1";
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetMeasurementMode(1)"));

    // With the folder and technology names: "CCFL (EDR 3)" is the entry of EDR 3.
    supportFiles({"1,Wide", "2,White LED", "3,CCFL"});
    GV::Prefi1D3_CalSource.clear();
    GV::Prefi1D3_DisplayType = "burst";
    // The first set-up already logged calibration and mode calls. Without clearing them, the
    // contains checks below could be met by old entries.
    sim.clearLog();
    message = "stale";
    EXPECT_TRUE(GV::i1D3_setDevice(message));
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(GV::Prefi1D3_CalSource, "CCFL (EDR 3)");
    // The label comes from the technology file and the calibration from the unit. "3,CCFL" names
    // EDR 3 "CCFL", yet the entry with that number is the unit's RGB LED calibration.
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetCalibration(RGB LED)"));
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetMeasurementMode(7)"));
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetSupportFilePath(" +
                                     QDir::toNativeSeparators(instruments::I1d3SupportFolder()) + ")"));

    // Preference values compare without regard to letter case: a saved
    // name in other letters still picks its entry and is kept as saved.
    GV::Prefi1D3_CalSource = "ccfl (edr 3)";
    sim.clearLog();
    message = "stale";
    EXPECT_TRUE(GV::i1D3_setDevice(message));
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(GV::Prefi1D3_CalSource, "ccfl (edr 3)");
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetCalibration(RGB LED)"));

    // With the folder present and the preference missing: the notice alone.
    GV::Prefi1D3_CalSource = "Plasma (EDR 9)";
    EXPECT_TRUE(GV::i1D3_setDevice(message));
    EXPECT_EQ(message, "The i1Display Pro Calibration preference could not be set! The internal "
                       "'__Generic CMF__' calibration was assigned.\n\n" + sentence + "\n\n");

    // A unit with a single calibration has no generic entry to fall back on.
    sim.device(Sim::kI1d3).calibrationEntries = {{"Only", 0}};
    GV::Prefi1D3_CalSource = "CCFL (EDR 3)";
    // With one entry there is nothing at position 1, so neither the preference nor the fallback
    // can be applied and the set-up returns false.
    EXPECT_FALSE(GV::i1D3_setDevice(message));
    EXPECT_EQ(message, "(Fatal error!) The i1Display Pro Calibration mode could not be set!\n");
}

// Pins how a label is built from an entry's number: zero and negative numbers show the unit's own
// key with "(Internal)", positive ones take their name from the technology file. The same unit is
// listed again as the folder, the file and its lines appear.
TEST_F(Colorimeters, CalibrationNamesFollowTheTechnologyFile) {
    auto& unit = attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    unit.calibrationEntries = {{"__Generic CMF__", 0}, {"Neg", -2}, {"a", 1}, {"b", 2}, {"c", 22}, {"d", 23}};
    ASSERT_TRUE(connectI1d3());
    QStringList names;
    std::vector<const I1d3CalibrationEntry*> entries;

    GV::i1D3_getCalsStrings(names, entries);  // no folder
    // With no names to draw on, EDR 1 and 2 keep the blank that separates name and number, while
    // 22 and 23 have none. The label is compared with saved preferences, so that blank is part of
    // the value.
    EXPECT_EQ(names, QStringList({"__Generic CMF__ (Internal)", "Neg (Internal)", " (EDR 1)", " (EDR 2)",
                                  "(EDR 22)", "(EDR 23)"}));
    EXPECT_EQ(entries.size(), 6u);

    supportFiles({}, false);  // folder without the file
    GV::i1D3_getCalsStrings(names, entries);
    const QString missing = "'TechnologyStrings.txt' file not found";
    // The missing-file text stands in for the names of EDR 1 and 22 but not of EDR 23, so the edge
    // of that substitution lies between 22 and 23.
    EXPECT_EQ(names[2], missing + " (EDR 1)");
    EXPECT_EQ(names[4], missing + " (EDR 22)");
    EXPECT_EQ(names[5], "(EDR 23)");

    supportFiles({"1,CCFL,extra", "no comma"});
    GV::i1D3_getCalsStrings(names, entries);
    // The second field alone is the name, so "extra" is dropped. The line without a comma supplies
    // no name and causes no failure.
    EXPECT_EQ(names[2], "CCFL (EDR 1)");
    EXPECT_EQ(names[3], " (EDR 2)");
    EXPECT_EQ(names[4], "(EDR 22)");

    QStringList lines;
    for (int i = 1; i <= 23; ++i)
        lines << QString("%1,T%1").arg(i);
    supportFiles(lines);
    GV::i1D3_getCalsStrings(names, entries);
    EXPECT_EQ(names[4], "T22 (EDR 22)");
    EXPECT_EQ(names[5], "T23 (EDR 23)");

    // Both outputs still hold six items from the previous call, so finding them empty shows that
    // they are cleared before being filled.
    unit.calibrationEntries.clear();
    GV::i1D3_getCalsStrings(names, entries);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(entries.empty());
}

TEST_F(Colorimeters, DiffuserCheck) {
    auto& unit = attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    ASSERT_TRUE(connectI1d3());
    EXPECT_TRUE(GV::i1D3_checkDiffuser("OFF"));
    // An unknown position is refused without a message box, unlike a known position that does not
    // match the unit.
    EXPECT_FALSE(GV::i1D3_checkDiffuser("sideways"));
    EXPECT_TRUE(texts().isEmpty());

    sim.clearLog();
    EXPECT_FALSE(GV::i1D3_checkDiffuser("ON"));
    EXPECT_EQ(texts(), QStringList({"The i1Display Pro diffuser should be 'ON' for this measurement!\n"
                                    "Please correct and restart the measurement."}));
    // The light changes for the warning and then returns to the setting that connecting gave it.
    // Comparing the filtered list as a whole checks the order and that no third call was made.
    EXPECT_EQ(i1d3Calls().filter("SetLEDControl"),
              QStringList({"i1d3SetLEDControl(1, 0.1, 0.15, 128)", "i1d3SetLEDControl(3, 5, 1.4, 128)"}));

    unit.diffuserOn = true;
    EXPECT_TRUE(GV::i1D3_checkDiffuser("on"));

    sim.injectError(Sim::kI1d3, "i1d3ReadDiffuserPosition", 1);
    EXPECT_FALSE(GV::i1D3_checkDiffuser("ON"));
    // A failed read raises the not-connected dialog instead of the diffuser message. The full list
    // also proves that the earlier checks raised no dialog.
    EXPECT_EQ(host.events, QStringList({"InstrumentNotConnected"}));
}

TEST_F(Colorimeters, SpyderChecks) {
    // The utility blocks before the library is touched, in any letter case.
    attach(Sim::kSpyder5, SimDevice::spyder5());
    processes.add("spyderutility-2.exe", 40);
    QString message = "x";
    EXPECT_FALSE(GV::Spyder5_checkDevice(message));
    EXPECT_EQ(message, "The 'SpyderUtility' program is presently active!\n"
                       "Please stop-it before selecting the Spyder5.\n");
    EXPECT_TRUE(sim.calls(Sim::kSpyder5).isEmpty());
    processes.processes.clear();

    // Start-up: versions and serial read; a stored 0 becomes matrix 2.
    message.clear();
    ASSERT_TRUE(GV::Spyder5_checkDevice(message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(GV::InstrumentNameInternal, "Spyder5");
    EXPECT_EQ(GV::Spyder5_DV, "2.1");
    EXPECT_EQ(GV::Spyder5_HV, "4.3");
    EXPECT_EQ(GV::Spyder5_SN, "S5012345");
    EXPECT_EQ(GV::Instrument_SN, "S5012345");
    EXPECT_EQ(GV::PrefSpyder5_CalSource, 2);
    EXPECT_TRUE(sim.calls(Sim::kSpyder5).contains("DC_Startup(1280)"));
    EXPECT_TRUE(sim.calls(Sim::kSpyder5).contains("DC_UseCalibration(2)"));
    EXPECT_TRUE(instruments::SpyderStarted("Spyder5"));

    // Already started: the calibration is applied, the versions are not re-read.
    GV::Spyder5_SN = "kept";
    ASSERT_TRUE(GV::Spyder5_checkDevice(message));
    EXPECT_EQ(GV::Spyder5_SN, "kept");

    // A matrix the unit rejects.
    GV::PrefSpyder5_CalSource = 5;
    // A rejected matrix makes the check fail and forgets the model, but the preference keeps its
    // 5: the fallback to matrix 2 applies to a stored 0, not to a bad choice.
    EXPECT_FALSE(GV::Spyder5_checkDevice(message));
    EXPECT_EQ(message, "The calibration setting is invalid!\nError Code: 10002\n");
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_EQ(GV::PrefSpyder5_CalSource, 5);
    sim.injectError(Sim::kSpyder5, "DC_UseCalibration", 0x4A);
    GV::PrefSpyder5_CalSource = 4;
    EXPECT_FALSE(GV::Spyder5_checkDevice(message));
    // The injected 0x4A appears as "4A", so this code is printed in hexadecimal and without a
    // prefix.
    EXPECT_EQ(message, "The program cannot set the instrument calibration!\nError Code: 4A\nError Origin: API\n");

    // SpyderX: no unit; matrix 0 is passed as it is.
    message.clear();
    EXPECT_FALSE(GV::SpyderX_checkDevice(message));
    EXPECT_EQ(message, "The SpyderX is NOT connected.\nError Code: 30001\nError Origin: SYSTEM\n");
    auto& x = attach(Sim::kSpyderX, SimDevice::spyderX());
    // The literal is split because a hex escape takes every hex digit that follows: "\xE9A" would
    // be one escape. Joined, it holds eight characters, E9, A, 01 and B to F, so the size check
    // below shows that the control character is kept.
    x.identity["SerialNumber"] = QString::fromLatin1("\xE9" "A\x01" "BCDEF");
    message.clear();
    ASSERT_TRUE(GV::SpyderX_checkDevice(message));
    EXPECT_TRUE(sim.calls(Sim::kSpyderX).contains("DCX_Startup(2560)"));
    EXPECT_TRUE(sim.calls(Sim::kSpyderX).contains("DCX_UseCalibration(0)"));
    EXPECT_EQ(GV::SpyderX_SN.size(), 8);
    EXPECT_EQ(GV::SpyderX_SN[0], QChar(0xE9));
}

TEST_F(Colorimeters, ColorimeterWhitePointReadings) {
    GV::PrefInstrument = "i1Display Pro";
    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    ASSERT_TRUE(connectI1d3());
    GV::WhitePointCalPos = "OTHER";
    // A recognisable factor, so that a colorimeter reading that wrote to it would be noticed. The
    // return code 5 below serves the same purpose in reverse and has to become 0.
    GV::i1_EmissionK2 = 7.0;
    GV::WP_CalReturnCode2 = 5;
    ASSERT_TRUE(instruments::RunWhitePointReading());
    EXPECT_TRUE(GV::CalWPsuccess);
    EXPECT_EQ(GV::WP_CalReturnCode2, 0);
    EXPECT_NEAR(GV::i1_EmissionLumCal2, 120.0, 1e-6);
    EXPECT_EQ(GV::i1_EmissionLumCal10, 1.0);
    EXPECT_NEAR(GV::EmissionXYZw2(1), 100.0, 1e-9);
    EXPECT_EQ(GV::i1_EmissionK2, 7.0) << "colorimeters leave the factors alone";
    EXPECT_EQ(host.readoutColour, 0x00BF00u);
    EXPECT_TRUE(host.readoutCaption.startsWith("WP (OTHER)\n120 cd/m2\n"));
    EXPECT_TRUE(i1d3Calls().contains("i1d3SetTargetLCDTime(0.8)"));
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);

    // A failed reading changes nothing but the outcome flags.
    const double before = GV::EmissionXYZw2(0);
    sim.injectError(Sim::kI1d3, "i1d3MeasureXYZ", -12);
    prompt.shown.clear();
    GV::WhitePatchi1D3_input();
    EXPECT_FALSE(GV::CalWPsuccess);
    EXPECT_EQ(texts(), QStringList({"Cannot get the White Point data from the i1Display Pro (Error code: -12)."}));
    EXPECT_EQ(GV::EmissionXYZw2(0), before);

    // Spyder5: 120 on every run; exactly 1 cd/m2 is usable, 0.999 is not.
    auto& s5 = attach(Sim::kSpyder5, SimDevice::spyder5());
    GV::PrefInstrument = "Spyder5";
    GV::PrefMeasurements = "SPEED";
    QString message;
    ASSERT_TRUE(GV::Spyder5_checkDevice(message));
    s5.scene = SimScene::equalEnergyLight(1.0);
    GV::WhitePatchSpyder5_input();
    EXPECT_TRUE(sim.calls(Sim::kSpyder5).contains("DC_GetXYZ(120)"));
    // The limit of 1 cd/m2 is inclusive. The next scene, 0.999, falls below it: the luminance goes
    // to 160 and the read-out turns from green to red.
    EXPECT_EQ(GV::i1_EmissionLumCal2, 1.0);
    EXPECT_EQ(host.readoutColour, 0x00BF00u);
    s5.scene = SimScene::equalEnergyLight(0.999);
    prompt.shown.clear();
    GV::WhitePatchSpyder5_input();
    EXPECT_EQ(GV::i1_EmissionLumCal2, 160.0);
    EXPECT_EQ(host.readoutColour, 0xFF0000u);
    EXPECT_FALSE(GV::CalWPsuccess);
    EXPECT_TRUE(texts().back().startsWith("WARNING: White Point Luminance is less than 1 cd/m2!"));

    // A dark reading (Y = 0) is refused before any division.
    s5.scene = SimScene::dark();
    GV::WhitePatchSpyder5_input();
    EXPECT_EQ(GV::EmissionXYZw2(1), 100.0);
    // Scaling by 100 / Y with Y = 0 would turn X into 0 times infinity, which is NaN; the finite
    // check on X would catch that.
    EXPECT_TRUE(std::isfinite(GV::EmissionXYZw2(0)));

    sim.injectError(Sim::kSpyder5, "DC_GetXYZ", 0x2B);
    prompt.shown.clear();
    GV::WhitePatchSpyder5_input();
    EXPECT_EQ(texts(), QStringList({"Cannot get the White Point data from the Spyder5.\nError Code: 2B\nError Origin: API"}));
}

// Runs the stop dialog through its four endings: declined, stopped and connected, no process to
// stop, and stopped without a connection. The shown list is cleared between runs because the
// assertions look at its positions or its last text.
TEST_F(Colorimeters, StoppingTheTrayUtility) {
    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    processes.add("I1PROFILERTRAY.EXE", 77);

    // "Do NOT stop-it": nothing further.
    prompt.answer(framework::PromptButton::Alternate);
    GV::i1ProfilerTray_Stop();
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
    const auto& d = prompt.shown[1].dialog;
    EXPECT_EQ(d.message, "Tessara cannot use the i1Display Pro because the 'i1ProfilerTray' utility is active!");
    EXPECT_EQ(d.explanation, "Do you want Tessara to stop i1ProfilerTray?");
    EXPECT_EQ(d.actionCaption, "Stop-it!");
    EXPECT_EQ(d.alternateCaption, "Do NOT stop-it");
    EXPECT_TRUE(d.cancelCaption.isEmpty());
    EXPECT_TRUE(processes.terminated.empty());

    // Stop-it: the process is asked to end with its own id, then the unit connects.
    prompt.shown.clear();
    // No answer is queued this time, and the scripted prompt then goes on as if the action button
    // had been chosen.
    GV::i1ProfilerTray_Stop();
    ASSERT_EQ(processes.terminated.size(), 1u);
    EXPECT_EQ(processes.terminated[0], std::make_pair(int64_t{77}, int64_t{77}));
    EXPECT_EQ(sleeper.sleeps, std::vector<int>({100}));
    EXPECT_EQ(GV::InstrumentType, "colorimeter");
    EXPECT_TRUE(texts().back().startsWith(
        "The 'i1ProfilerTray' utility was stopped and Tessara is now connected to the i1Display Pro.\n\n"
        "The i1Display Pro Support Files folder"));

    // Nothing of the exact name: not stopped.
    processes.add("i1ProfilerTray2.exe", 78);
    prompt.shown.clear();
    GV::i1ProfilerTray_Stop();
    EXPECT_EQ(texts().back(), "The 'i1ProfilerTray' utility was NOT stopped!");

    // A set-up that fails never says "now connected".
    processes.processes.clear();
    processes.add("i1ProfilerTray.exe", 79);
    sim.device(Sim::kI1d3).calibrationEntries = {};
    prompt.shown.clear();
    GV::i1ProfilerTray_Stop();
    EXPECT_TRUE(texts().back().startsWith(
        "The 'i1ProfilerTray' utility was stopped but the i1Display Pro is NOT connected!"));
    // The successful run above had set both globals, so their being empty shows that the failed
    // set-up withdraws the earlier connection.
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_TRUE(GV::InstrumentType.isEmpty());
}

// One call ends one process. The first run ends one utility, the check still sees the other and
// refuses; the second run ends that one and connects; the third finds nothing to end.
TEST_F(Colorimeters, StoppingTheSpyderUtility) {
    attach(Sim::kSpyderX, SimDevice::spyderX());
    processes.add("SpyderUtility.exe", 5);
    processes.add("SpyderUtility.exe", 6);
    GV::SpyderUtility_Stop("SpyderX");
    ASSERT_EQ(processes.terminated.size(), 1u) << "only the first is terminated";
    EXPECT_EQ(texts().back(), "The 'SpyderUtility' program was stopped but the SpyderX is NOT connected!");
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);

    GV::SpyderUtility_Stop("SpyderX");
    EXPECT_EQ(texts().back(), "The 'SpyderUtility' program was stopped and Tessara is now connected to the SpyderX.");
    EXPECT_EQ(GV::InstrumentNameInternal, "SpyderX");
    EXPECT_EQ(GV::InstrumentType, "colorimeter");
    // The list was never cleared in this test, so index 1 is the dialog of the first run, after
    // its beep at index 0.
    EXPECT_EQ(prompt.shown[1].dialog.message,
              "Tessara cannot use the Spyder because the 'SpyderUtility' program is active!");

    GV::SpyderUtility_Stop("SpyderX");
    EXPECT_EQ(texts().back(), "The 'SpyderUtility' program was NOT stopped!");
}

TEST(ProcessList, RecordsFromTheSourceAndTheLiveList) {
    instruments::ScopedFakeProcesses fake;
    fake.add("[system process]", 0);
    fake.add("System Process Monitor", 4);
    // Each pair is a thread id and the id of its owner. For process 4 that selects 100 and 102;
    // thread 101 belongs to process 9 and has to be left out.
    fake.threads = {{100, 4}, {101, 9}, {102, 4}};
    auto list = instruments::ProcessManagement::GetActiveProcesses();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name, "System Idle Process");
    EXPECT_EQ(list[1].Name, "System Process Monitor");
    list[1].LoadThreads();
    list[1].LoadThreads();
    // Two loads give 100, 102, 100, 102, so index 1 is 102. A caller that wants a fresh list has
    // to empty it first.
    ASSERT_EQ(list[1].LoadedThreads.size(), 4u) << "a second load appends again";
    EXPECT_EQ(list[1].LoadedThreads[1].ThreadID, 102);

    // The real list holds this test program, by its executable's file name.
    platform::Seam<instruments::ProcessSource>::install(nullptr);
    const QStringList names = instruments::ProcessManagement::GetActiveProcessNames();
    // The fake goes back in before the assertion, so the scope that installed it ends with its own
    // source in place.
    platform::Seam<instruments::ProcessSource>::install(&fake);
    // This depends on the name of the test executable. On Linux the kernel's short task name holds
    // 15 characters and this name has 16, so a list built from the short name would fail here.
    EXPECT_TRUE(names.contains("test_instruments")) << names.join(",").toStdString();
}

}  // namespace
