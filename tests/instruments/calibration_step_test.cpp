// The calibration step of the measuring windows (the Calibrate button and the
// step before a reading) and the reading calls bound to a family's driver.

#include "framework/timer.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/spectro_calibration.h"
#include "instruments/spectro_calls.h"
#include "tests/instruments/driver_fixture.h"

#include <limits>
#include <stdexcept>

using instruments::CalibrateButton;
using instruments::CalibrateCatch;
using instruments::SpectroFamily;
using instruments::SpectroKey;
using instruments::SpectroSetting;

namespace {

const SpectroSetting kReflectance{"ReflectanceSpot", "M0", "D50", "TwoDegree", 2};

// Starts each test with one simulated i1Pro 3 that has been attached and recognised, and offers a
// ready-made button description whose callback reports what the key poll was doing during the
// step.
class CalibrationStep : public Drivers {
protected:
    void SetUp() override {
        Drivers::SetUp();
        device = &attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
        QString message;
        ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
        GV::PrefInstrument = "i1Pro 3";
        // Recognising the device makes library calls of its own. They are dropped here so that a
        // test can count its own calls or demand an empty log.
        sim.clearLog();
    }
    // Counts the calibrate calls logged for this instrument's library, which shows whether a
    // calibration was really requested and not just reported.
    qsizetype calibrations() const {
        return sim.calls(SimulatedInstruments::kI1Pro364).filter("I1PRO3_Calibrate").size();
    }
    CalibrateButton button() {
        CalibrateButton b;
        b.keyPoll = &poll;
        // This callback is asked for the setting in the middle of the step, so it is the place
        // from which the poll's state can be observed while it is held.
        b.setting = [this](SpectroFamily) {
            pollDuringStep = poll.RunMode();
            return kReflectance;
        };
        return b;
    }

    // Points at the simulated device itself, so a test can change its state between calls, for
    // example lift it off its base.
    SimDevice* device = nullptr;
    framework::Timer poll{nullptr, 100, framework::Timer::Mode::Multiple};
    // Starts as the poll's normal mode. A later Off can therefore come only from the callback
    // having run while the poll was stopped.
    framework::Timer::Mode pollDuringStep = framework::Timer::Mode::Multiple;
};

}  // namespace

// The button calibrates though none is due, with the key poll held, and the
// poll gets its mode back.
TEST_F(CalibrationStep, ButtonCalibratesWhateverTheStatusWithThePollHeld) {
    // Calibrates once beforehand so that none is due. The extra call counted after the press is
    // then the button's own doing.
    ASSERT_TRUE(instruments::CalibrateSpectro(SpectroFamily::Pro3, false));
    ASSERT_FALSE(instruments::SpectroCalibrationDue(SpectroFamily::Pro3));
    const qsizetype before = calibrations();
    instruments::PressCalibrate(button());
    EXPECT_EQ(calibrations(), before + 1);
    EXPECT_EQ(pollDuringStep, framework::Timer::Mode::Off);
    EXPECT_EQ(poll.RunMode(), framework::Timer::Mode::Multiple);
    EXPECT_EQ(GV::i1_measureMode, 2);
}

// Nothing is asked of the instrument without one, for a family the window
// does not calibrate, or after a failed set-up, which says so.
TEST_F(CalibrationStep, ButtonStopsBeforeTheCalibration) {
    CalibrateButton b = button();
    // The window accepts another family than the connected one, so the press ends silently,
    // without a library call or a message.
    b.calibrates = [](SpectroFamily f) { return f == SpectroFamily::Xrga; };
    instruments::PressCalibrate(b);
    EXPECT_TRUE(sim.log().isEmpty());
    EXPECT_TRUE(texts().isEmpty());

    // The set-up reads an option before calibrating. Its failure with code 9 ends the press, puts
    // the code into the message and leaves the calibration count at 0.
    sim.injectError(SimulatedInstruments::kI1Pro364, "I1PRO3_GetOption", 9);
    instruments::PressCalibrate(button());
    EXPECT_EQ(calibrations(), 0);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts().last(), "Cannot read the i1Pro 3 'Measurement' mode (Error code: 9).\n"
                              "Calibration cannot proceed!\n"
                              "Check the instrument connection with the 'Info' button.");

    // With no instrument name the press ends in a message before the setting is asked for, so no
    // library call is made either.
    GV::InstrumentNameInternal.clear();
    // The press before may have left Off here. Resetting it makes the later check meaningful: the
    // value stays Multiple unless the callback runs again.
    pollDuringStep = framework::Timer::Mode::Multiple;
    sim.clearLog();
    instruments::PressCalibrate(button());
    EXPECT_EQ(texts().last(), "The instrument is probably not connected! Please check.");
    EXPECT_EQ(pollDuringStep, framework::Timer::Mode::Multiple);  // no set-up was asked for
    EXPECT_TRUE(sim.log().isEmpty());
}

// Each catch tells what it takes and lets the rest through.
TEST_F(CalibrationStep, ButtonTellsTheExceptionsItsWindowTells) {
    // Stands for a FunctionNotFound, a std::runtime_error and a thrown int, from the most specific
    // kind to one that is no standard exception.
    enum class Thrown { Missing, Other, NotAnException };
    const struct {
        CalibrateCatch catches;
        Thrown thrown;
        bool told;
    } cases[] = {
        {CalibrateCatch::Nothing, Thrown::Missing, false},
        {CalibrateCatch::MissingFunction, Thrown::Missing, true},
        {CalibrateCatch::MissingFunction, Thrown::Other, false},
        {CalibrateCatch::Exception, Thrown::Other, true},
        {CalibrateCatch::Exception, Thrown::NotAnException, false},
        {CalibrateCatch::Everything, Thrown::NotAnException, true},
    };
    // The rows pair each limited catch with something just outside its reach: MissingFunction lets
    // the runtime_error pass, and Exception lets the int pass. Exactly one of two things must
    // happen per row, a message or an escape.
    for (const auto& c : cases) {
        // Labels a failing row by number; the last digit is the thrown kind: 0 for Missing, 1 for
        // Other, 2 for NotAnException.
        SCOPED_TRACE(static_cast<int>(c.catches) * 10 + static_cast<int>(c.thrown));
        // Cleared per row, so that the message count below belongs to this row alone.
        prompt.shown.clear();
        CalibrateButton b = button();
        b.catches = c.catches;
        // The return type is spelled out because the body has no return statement and would
        // otherwise be deduced as void.
        b.setting = [this, thrown = c.thrown](SpectroFamily) -> SpectroSetting {
            pollDuringStep = poll.RunMode();
            if (thrown == Thrown::Missing)
                throw FunctionNotFound("i1Pro364", "I1PRO3_Calibrate");
            if (thrown == Thrown::Other)
                throw std::runtime_error("other");
            throw 7;
        };
        bool escaped = false;
        try {
            instruments::PressCalibrate(b);
        } catch (...) {
            escaped = true;
        }
        EXPECT_EQ(escaped, !c.told);
        EXPECT_EQ(texts().size(), c.told ? 1 : 0);
        // A thrown int carries no text of its own, so the wording is checked only for the two real
        // exceptions.
        if (c.told && c.thrown != Thrown::NotAnException) {
            EXPECT_TRUE(texts().last().startsWith("The instrument library cannot be used ("))
                << texts().last().toStdString();
        }
        // The poll must get its mode back on both paths, also when the exception leaves
        // PressCalibrate.
        EXPECT_EQ(poll.RunMode(), framework::Timer::Mode::Multiple);
    }
}

// Before a reading: no prompt when no calibration ran, the prompt after one;
// failures told the common way or handed to the window.
TEST_F(CalibrationStep, StepBeforeAReadingPromptsOnlyAfterACalibration) {
    // Marks a calibration as due. The first call performs it and prompts; the second finds none
    // due, succeeds and shows nothing, so the number of messages stays the same.
    GV::InstrumentCalRequired = true;
    EXPECT_TRUE(instruments::CalibrateForReading(SpectroFamily::Pro3, kReflectance, QString("Place it again.")));
    EXPECT_EQ(texts().last(), "Place it again.");
    const qsizetype shown = texts().size();
    EXPECT_TRUE(instruments::CalibrateForReading(SpectroFamily::Pro3, kReflectance, QString("Place it again.")));
    EXPECT_EQ(texts().size(), shown);

    GV::InstrumentCalRequired = true;
    // Off its base the device cannot be calibrated. The step then returns false, calls the failure
    // handler once and leaves out the prompt to place the instrument again.
    device->onBase = false;
    int calibrationFailures = 0;
    instruments::ReadingCalibration step;
    step.placeAgain = "never";
    step.calibrationFailed = [&] { ++calibrationFailures; };
    EXPECT_FALSE(instruments::CalibrateForReading(SpectroFamily::Pro3, kReflectance, step));
    EXPECT_EQ(calibrationFailures, 1);
    EXPECT_FALSE(texts().contains("never"));
    // Put back so that the next failures come from the injected error and not from the base.
    device->onBase = true;

    // Without a handler the set-up failure is shown with its surrounding advice, here saying that
    // the measurement is cancelled where the button says that calibration cannot proceed.
    sim.injectError(SimulatedInstruments::kI1Pro364, "I1PRO3_GetOption", 9);
    EXPECT_FALSE(instruments::CalibrateForReading(SpectroFamily::Pro3, kReflectance, QString("never")));
    EXPECT_EQ(texts().last(), "Cannot read the i1Pro 3 'Measurement' mode (Error code: 9).\n"
                              "The measurement is cancelled!\n"
                              "Check the instrument connection with the 'Info' button.");
    QString handed;
    sim.injectError(SimulatedInstruments::kI1Pro364, "I1PRO3_GetOption", 9);
    // With a handler the window receives just the first sentence, the cause, and no message is
    // shown; the unchanged count below confirms that.
    step.setUpFailed = [&](const QString& m) { handed = m; };
    const qsizetype told = texts().size();
    EXPECT_FALSE(instruments::CalibrateForReading(SpectroFamily::Pro3, kReflectance, step));
    EXPECT_EQ(handed, "Cannot read the i1Pro 3 'Measurement' mode (Error code: 9).");
    EXPECT_EQ(texts().size(), told);
}

// The calls of one reading on the family's library, and what a key status says.
TEST_F(CalibrationStep, CallsReachTheFamilysLibraryAndReadItsKey) {
    ASSERT_TRUE(instruments::CalibrateForReading(SpectroFamily::Pro3, kReflectance, QString("Place it.")));
    const instruments::SpectroCalls calls(SpectroFamily::Pro3);
    EXPECT_EQ(calls.Key(calls.KeyStatus()), SpectroKey::NotPressed);
    // One key press is reported once: the first status after it reads Pressed, and the next is
    // back to NotPressed.
    sim.pressKey(SimulatedInstruments::kI1Pro364);
    EXPECT_EQ(calls.Key(calls.KeyStatus()), SpectroKey::Pressed);
    EXPECT_EQ(calls.Key(calls.KeyStatus()), SpectroKey::NotPressed);

    ASSERT_EQ(calls.Trigger(), 0);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    // Zero-filled, so a positive value after the call shows that the reading wrote into the
    // buffer.
    instruments::SpectroBuffer spectrum{};
    EXPECT_EQ(calls.ReadSpectrum(spectrum), 0);
    EXPECT_TRUE(instruments::FiniteSpectrum(spectrum));
    EXPECT_GT(spectrum[18], 0.0f);
    EXPECT_EQ(calls.SelectResult("M1"), 0);
    EXPECT_EQ(device->option("ResultIndexKey"), "M1");

    // The same number means different things per family, so a status must be read through the
    // family that returned it. For example, 0 is Pressed for DorAve but Failed for Pro3, and 1000
    // is Pressed for Xrga but Failed for DorAve.
    const struct {
        SpectroFamily family;
        int64_t status;
        SpectroKey key;
    } keys[] = {
        {SpectroFamily::DorAve, 0, SpectroKey::Pressed},       {SpectroFamily::DorAve, 4, SpectroKey::NotPressed},
        {SpectroFamily::DorAve, 2, SpectroKey::NotConnected},  {SpectroFamily::DorAve, 1000, SpectroKey::Failed},
        {SpectroFamily::Xrga, 1000, SpectroKey::Pressed},      {SpectroFamily::Pro3, 1001, SpectroKey::NotPressed},
        {SpectroFamily::Xrga, 2, SpectroKey::Failed},          {SpectroFamily::Pro3, 0, SpectroKey::Failed},
    };
    for (const auto& k : keys)
        EXPECT_EQ(instruments::SpectroCalls(k.family).Key(k.status), k.key) << k.status;

    instruments::SpectroBuffer nan{};
    // One value that is not a number among otherwise finite ones is enough to reject the whole
    // spectrum.
    nan[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(instruments::FiniteSpectrum(nan));
}

// A missing library: the plain calls let it through (Bind before any
// cursor), the others make it a failed call with its text.
TEST_F(CalibrationStep, MissingLibraryFailsTheCallWithItsText) {
    sim.removeLibrary(SimulatedInstruments::kI1Pro64);
    // Creating the calls object succeeds although the library is gone; the failure appears when a
    // call needs the library.
    const instruments::SpectroCalls calls(SpectroFamily::Xrga);
    EXPECT_THROW(calls.Bind(), FunctionNotFound);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    QString failure;
    // With a text argument the exception becomes the return value -1 plus a message, and the
    // cursor is the standard one afterwards.
    EXPECT_EQ(calls.Trigger(failure), -1);
    EXPECT_TRUE(failure.startsWith("The instrument library cannot be used (")) << failure.toStdString();
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    // Emptied before each call, so that a text found afterwards must come from that call and not
    // from the one before.
    failure.clear();
    instruments::SpectroBuffer spectrum{};
    EXPECT_EQ(calls.ReadSpectrum(spectrum, failure), -1);
    EXPECT_FALSE(failure.isEmpty());
    failure.clear();
    EXPECT_EQ(calls.KeyStatus(failure), -1);
    EXPECT_FALSE(failure.isEmpty());
}
