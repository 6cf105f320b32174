// The spectrophotometer reading rule shared by the measuring windows (set-up
// by PrefInstrument, status test, calibration when due), the wait-cursor
// guard and the option value area's bound.

#include "instruments/dorave_driver.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/spectro_reading.h"
#include "tests/instruments/driver_fixture.h"

#include <stdexcept>
#include <utility>

using instruments::SpectroFamily;
using instruments::SpectroPrepared;
using instruments::SpectroSetting;

namespace {

// Used where the setting itself is not the point. The trailing 2 is the number a successful set-up
// leaves in GV::i1_measureMode.
const SpectroSetting kReflectance{"ReflectanceSpot", "M0", "D50", "TwoDegree", 2};

}  // namespace

TEST_F(Drivers, ReadingFamilyIsThePreferenceByExactText) {
    const struct {
        const char* preference;
        SpectroFamily family;
    } cases[] = {
        {"i1Pro / i1Pro 2 (non-XRGA)", SpectroFamily::DorAve},
        {"i1Pro / i1Pro 2 (XRGA)", SpectroFamily::Xrga},
        {"i1Pro 3", SpectroFamily::Pro3},
        {"i1pro 3", SpectroFamily::None},
        {"Eye-One Display", SpectroFamily::None},
        {"", SpectroFamily::None},
    };
    // The whole text has to match, case included: "i1pro 3" differs from "i1Pro 3" by one letter
    // and already gives None, as does the empty preference.
    for (const auto& c : cases) {
        GV::PrefInstrument = c.preference;
        EXPECT_EQ(instruments::PreferredSpectro(), c.family) << c.preference;
    }
    QString message = "kept";
    EXPECT_FALSE(instruments::SetUpSpectro(SpectroFamily::None, kReflectance, message));
    EXPECT_EQ(instruments::PrepareSpectroReading(SpectroFamily::None, kReflectance, message),
              SpectroPrepared::SetUpFailed);
    // An empty log shows that None is refused before a library is called, by the set-up and by the
    // full reading rule alike.
    EXPECT_TRUE(sim.log().isEmpty());
}

// Each family: its set-up, then a calibration only when one is due.
TEST_F(Drivers, ReadingRuleCalibratesEachFamilyOnlyWhenDue) {
    struct Case {
        SpectroFamily family;
        QString library, calibrate, preference;
        SimDevice device;
        SpectroSetting setting;
    } cases[] = {
        {SpectroFamily::Xrga, SimulatedInstruments::kI1Pro64, "I1_Calibrate()", "i1Pro / i1Pro 2 (XRGA)",
         SimDevice::i1Pro2(), {"DualReflectanceSpot", "M0", "D50", "TwoDegree", 2}},
        {SpectroFamily::Pro3, SimulatedInstruments::kI1Pro364, "I1PRO3_Calibrate()", "i1Pro 3",
         SimDevice::i1Pro3(), kReflectance},
        {SpectroFamily::DorAve, SimulatedInstruments::kDorAve, "I1_Calibrate()", "i1Pro / i1Pro 2 (non-XRGA)",
         SimDevice::i1ProDorAve(), {"SingleReflectance", "", "D50", "TwoDegree", 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.library.toStdString());
        GV::resetForTests();
        // Empties the library's list so that the device attached next is the one the check finds.
        // The reference d is kept because the test later changes that device's state.
        sim.devices(c.library).clear();
        SimDevice& d = attach(c.library, c.device);
        GV::PrefInstrument = c.preference;
        QString message;
        // The device check connects the family's driver first; the set-up and the calibration
        // below work on that connection. The plugin's check also needs the preference text.
        ASSERT_TRUE(c.family == SpectroFamily::Xrga  ? GV::i1Pro2_checkDevice(message)
                    : c.family == SpectroFamily::Pro3 ? GV::i1Pro3_checkDevice(message)
                                                      : GV::i1MBS_checkDevice(c.preference, message))
            << message.toStdString();
        // Calibrations asked of the library since the last look.
        qsizetype seen = 0;
        // The log grows, so a new calibration shows as a higher count than at the last look. With
        // counts 0, then 1, then 1, the three looks give 0 < 0 false, 0 < 1 true and 1 < 1 false,
        // because exchange stores the new count and hands back the old one.
        const auto calibrated = [&] {
            const qsizetype now = sim.calls(c.library).filter(c.calibrate).size();
            return std::exchange(seen, now) < now;
        };

        // Never calibrated: due by the status; the calibration clears the flag.
        GV::InstrumentCalRequired = false;
        // No case's setting carries 7, so finding 2 afterwards proves that the set-up wrote the
        // number.
        GV::i1_measureMode = 7;
        EXPECT_EQ(instruments::PrepareSpectroReading(c.family, c.setting, message), SpectroPrepared::Calibrated);
        EXPECT_EQ(GV::i1_measureMode, 2);
        // Read from the device, so the mode must have reached the library and not just the
        // program's own variable.
        EXPECT_EQ(d.option("MeasurementMode"), c.setting.mode);
        EXPECT_TRUE(calibrated());

        // Freshly calibrated: ready without a calibration.
        EXPECT_EQ(instruments::PrepareSpectroReading(c.family, c.setting, message), SpectroPrepared::Ready);
        EXPECT_FALSE(calibrated());

        // A pending calibration is taken without asking the status.
        GV::InstrumentCalRequired = true;
        // Clearing the log takes the count back to zero, so seen has to follow. Left at 1, the
        // next single calibration would compare 1 < 1 and pass unnoticed.
        sim.clearLog();
        seen = 0;
        EXPECT_EQ(instruments::PrepareSpectroReading(c.family, c.setting, message), SpectroPrepared::Calibrated);
        EXPECT_FALSE(GV::InstrumentCalRequired);
        EXPECT_TRUE(sim.calls(c.library).filter("TimeSinceLastCalibration").isEmpty());
        EXPECT_TRUE(sim.calls(c.library).filter("LastCalibrationTime").isEmpty());
        EXPECT_TRUE(calibrated());

        // A failed calibration keeps the request.
        GV::InstrumentCalRequired = true;
        // Off its base the simulated device refuses to calibrate. The request was set just before,
        // so it must not be dropped until a calibration has succeeded.
        d.onBase = false;
        EXPECT_EQ(instruments::PrepareSpectroReading(c.family, c.setting, message),
                  SpectroPrepared::CalibrationFailed);
        EXPECT_TRUE(GV::InstrumentCalRequired);
        d.onBase = true;
    }
}

TEST_F(Drivers, ReadingRuleStopsAtAFailedSetUp) {
    attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    QString message;
    ASSERT_TRUE(GV::i1Pro3_checkDevice(message));
    GV::InstrumentCalRequired = true;
    // The setting carries 2, so a 0 that survives shows that the mode number is not stored when
    // the set-up fails.
    GV::i1_measureMode = 0;
    // Injected after the device check, which has to succeed first. The code 9 must come back in
    // the message.
    sim.injectError(SimulatedInstruments::kI1Pro364, "I1PRO3_GetOption", 9);
    sim.clearLog();
    EXPECT_EQ(instruments::PrepareSpectroReading(SpectroFamily::Pro3, kReflectance, message),
              SpectroPrepared::SetUpFailed);
    EXPECT_EQ(message, "Cannot read the i1Pro 3 'Measurement' mode (Error code: 9).");
    EXPECT_EQ(GV::i1_measureMode, 0);
    EXPECT_TRUE(GV::InstrumentCalRequired);
    EXPECT_TRUE(sim.calls(SimulatedInstruments::kI1Pro364).filter("Calibrate").isEmpty());
}

// The M3 reading asks the calibration to check the polariser first.
TEST_F(Drivers, ReadingRulePassesThePolariserCheckToTheI1Pro3) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3Plus());
    QString message;
    ASSERT_TRUE(GV::i1Pro3_checkDevice(message));
    d.head = "Polarizer";
    // The last field asks for the polariser check; kReflectance leaves it out.
    SpectroSetting m3{"ReflectanceM3Spot", "M3", "D50", "TwoDegree", 2, true};
    EXPECT_EQ(instruments::PrepareSpectroReading(SpectroFamily::Pro3, m3, message), SpectroPrepared::Calibrated);
    EXPECT_EQ(d.calibratedModes, QStringList({"ReflectanceM3Spot"}));
    EXPECT_EQ(d.option("ResultIndexKey"), "M3");

    // The device now reports no polariser. The request must be raised again: the calibration above
    // has just succeeded, and without a request the rule would answer Ready and never come to the
    // check.
    d.identity["HasPolarizer"] = "0";
    GV::InstrumentCalRequired = true;
    EXPECT_EQ(instruments::PrepareSpectroReading(SpectroFamily::Pro3, m3, message),
              SpectroPrepared::CalibrationFailed);
    EXPECT_TRUE(texts().last().startsWith("Calibration: This instrument DOES NOT SUPPORT the M3 POLARIZER."));
    // Still the one entry from the first calibration, so the refusal came before the device
    // calibrated.
    EXPECT_EQ(d.calibratedModes.size(), 1);
    // Without the check the same instrument calibrates.
    EXPECT_TRUE(instruments::CalibrateSpectro(SpectroFamily::Pro3, false));
    // The refused calibration left the request standing, so its being gone is the work of this
    // one.
    EXPECT_FALSE(GV::InstrumentCalRequired);
}

TEST_F(Drivers, WaitCursorScopeRestoresTheCursorOnEveryExit) {
    {
        // The guard needs a name: an unnamed temporary would end with its own statement, and the
        // cursor would be back before the next line looks at it.
        const instruments::WaitCursorScope busy;
        EXPECT_EQ(cursor.shape, platform::CursorShape::Wait);
    }
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    // The exception leaves the inner block before the macro catches it, so the guard's destructor
    // runs during unwinding.
    EXPECT_THROW(
        {
            const instruments::WaitCursorScope busy;
            throw std::runtime_error("library gone");
        },
        std::runtime_error);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
}

// An answer that fills the value area without its NUL is read within the area.
TEST_F(Drivers, OptionValueIsReadWithinItsArea) {
    SimDevice& d = attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message));
    auto lib = instruments::I1ProLibrary(false);
    // 300 characters are more than the area holds, and the last field withholds the terminating
    // NUL, so a read that looked for one would run past the area. The expected text is the first
    // 256 characters.
    d.answers["SerialNumber"] = {0, QString(300, QLatin1Char('7')), false};
    instruments::OptionAreas areas;
    areas.setCapacity();
    ASSERT_EQ(areas.query(*lib, static_cast<uint64_t>(GV::i1Pro2_Handle), "SerialNumber"), 0);
    EXPECT_EQ(areas.valueText(), QString(256, QLatin1Char('7')));
}
