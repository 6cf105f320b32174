/*
 * Runs the calibration step for the measuring windows in two ways. PressCalibrate takes the family
 * from the preference, then sets up and calibrates unconditionally. CalibrateForReading leaves it
 * to PrepareSpectroReading whether a calibration is due, and turns the answer into go on or stop.
 * Windows steer both through callbacks, and an empty one stands for a default. In both ways the
 * set-up comes first, and its failure ends the step.
 */
#include "instruments/spectro_calibration.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/not_connected.h"
#include "platform/instrument_libs/instrument_library.h"

#include <exception>

namespace GV = GlobalVariables;

namespace instruments {

QString SetUpFailureText(const QString& setUpMessage, const QString& consequence) {
    return setUpMessage + kEOL + consequence + kEOL + QStringLiteral("Check the instrument connection with the 'Info' button.");
}

namespace {

// The result of CalibrateSpectro is dropped: the calibration tells its own failure, and there is
// no reading here to hold back.
void calibrateNow(const CalibrateButton& button, SpectroFamily family) {
    const SpectroSetting setting = button.setting(family);
    QString message;
    if (!SetUpSpectro(family, setting, message)) {
        framework::MsgBox(SetUpFailureText(message, QStringLiteral("Calibration cannot proceed!")));
        return;
    }
    // The button calibrates whatever the calibration status says.
    CalibrateSpectro(family, setting.polarizer);
}

}  // namespace

void PressCalibrate(const CalibrateButton& button) {
    if (GV::InstrumentNameInternal.isEmpty()) {
        GV::InstrumentNotConnected();
        return;
    }
    // The pause lives until the function returns, so it also covers the message boxes of the catch
    // blocks below.
    framework::TimerPause pause(button.keyPoll);
    const SpectroFamily family = PreferredSpectro();
    // An empty `calibrates` accepts every family, so it is tested before it is called. A family
    // that is refused, or None, ends the press without a message.
    if (family == SpectroFamily::None || (button.calibrates && !button.calibrates(family)))
        return;
    // The exception is told while the poll is still held.
    switch (button.catches) {
    case CalibrateCatch::Nothing: calibrateNow(button, family); break;
    case CalibrateCatch::MissingFunction:
        try {
            calibrateNow(button, family);
        } catch (const platform::instrument_libs::FunctionNotFound& e) {
            framework::MsgBox(FunctionNotFoundText(e));
        }
        break;
    case CalibrateCatch::Exception:
        try {
            calibrateNow(button, family);
        } catch (const std::exception& e) {
            framework::MsgBox(FunctionNotFoundText(e));
        }
        break;
    case CalibrateCatch::Everything:
        try {
            calibrateNow(button, family);
        } catch (...) {
            framework::ShowCurrentException();
        }
        break;
    }
}

bool CalibrateForReading(SpectroFamily family, const SpectroSetting& setting, const ReadingCalibration& step) {
    QString message;
    // Only Calibrated and Ready let the reading go on. Ready shows nothing, because the instrument
    // was not moved for a calibration.
    switch (PrepareSpectroReading(family, setting, message)) {
    case SpectroPrepared::SetUpFailed:
        if (step.setUpFailed)
            step.setUpFailed(message);
        else
            framework::MsgBox(SetUpFailureText(message, QStringLiteral("The measurement is cancelled!")));
        return false;
    case SpectroPrepared::CalibrationFailed:
        if (step.calibrationFailed)
            step.calibrationFailed();
        return false;
    case SpectroPrepared::Calibrated:
        if (step.calibrated)
            step.calibrated();
        else
            framework::MsgBox(step.placeAgain);
        return true;
    case SpectroPrepared::Ready: return true;
    }
    // Reached only for a value outside the enumerators, as each of the four cases returns by
    // itself.
    return true;
}

bool CalibrateForReading(SpectroFamily family, const SpectroSetting& setting, const QString& placeAgain) {
    ReadingCalibration step;
    step.placeAgain = placeAgain;
    return CalibrateForReading(family, setting, step);
}

}  // namespace instruments
