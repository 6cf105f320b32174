#pragma once
// The calibration step of the measuring windows, on the reading rule
// (spectro_reading.h): the Calibrate button (set-up, then the calibration
// whether one is due or not) and the step before a reading (set-up, the
// calibration when due, then the prompt to put the instrument back in
// place). A window gives what its own step differs in: the families it
// calibrates, its set-up, the exceptions its button tells, the prompt after
// a calibration and how a failure ends its road.

#include "instruments/spectro_reading.h"

#include <QString>

#include <functional>

namespace framework {
class Timer;
}

namespace instruments {

// The failure of a set-up in a message: the set-up's own text, the
// consequence ("The measurement is cancelled!") and the hint to check the
// connection with the 'Info' button, a line each.
QString SetUpFailureText(const QString& setUpMessage, const QString& consequence);

// The exceptions the Calibrate button tells in place of letting them through.
enum class CalibrateCatch {
    Nothing,          // every exception goes on to the caller
    MissingFunction,  // a library function that cannot be bound: its text
    Exception,        // any std::exception: the same text
    Everything,       // anything at all, told by framework::ShowCurrentException
};

struct CalibrateButton {
    // Held for the whole step, so that it gets back the mode it had.
    framework::Timer* keyPoll = nullptr;
    // The set-up of the family before its calibration.
    std::function<SpectroSetting(SpectroFamily)> setting;
    // The families the window calibrates; empty: every spectrophotometer.
    std::function<bool(SpectroFamily)> calibrates;
    CalibrateCatch catches = CalibrateCatch::Nothing;
};

// The Calibrate button: without an instrument the not-connected dialog;
// else, the key poll held, a family the window calibrates is set up and
// calibrated, due or not (the polariser check as its setting asks). A failed
// set-up is told with "Calibration cannot proceed!"; a failed calibration
// has told its own failure.
void PressCalibrate(const CalibrateButton& button);

// What a window says and does around the step before a reading.
struct ReadingCalibration {
    // Shown after a calibration ran, before the reading.
    QString placeAgain;
    // Runs in place of showing `placeAgain` after a calibration ran, for a
    // window that places the instrument itself later.
    std::function<void()> calibrated;
    // Tells a failed set-up, given the set-up's text; empty: the text and
    // "The measurement is cancelled!" (SetUpFailureText).
    std::function<void(const QString&)> setUpFailed;
    // After a calibration that did not succeed (it told its own failure);
    // empty: nothing more.
    std::function<void()> calibrationFailed;
};

// The step before a reading: the reading rule's preparation, its failures
// handed to `step`, and `placeAgain` after a calibration. True when the
// reading goes on.
bool CalibrateForReading(SpectroFamily family, const SpectroSetting& setting, const ReadingCalibration& step);
// The same with the default failures.
bool CalibrateForReading(SpectroFamily family, const SpectroSetting& setting, const QString& placeAgain);

}  // namespace instruments
