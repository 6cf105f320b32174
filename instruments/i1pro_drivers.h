#pragma once
// Drivers of the i1Pro family through the vendor libraries "i1Pro64"
// (i1Pro, i1Pro 2) and "i1Pro364" (i1Pro 3, i1Pro 3 Plus): device check,
// measurement set-up, calibration and calibration status. The white-point
// readings are in white_point.h.
//
// Checks and set-ups explain a failure in their message argument and show
// nothing; calibrations show their own messages. A missing library or
// function never escapes: it becomes a failed result with its explanation.

#include <QString>

#include <cstdint>

namespace GlobalVariables {

bool i1Pro2_checkDevice(QString& message);
bool i1Pro3_checkDevice(QString& message);

bool i1Pro2_setDevice(const QString& mode, const QString& condition, const QString& illuminant,
                      const QString& observer, QString& message);
bool i1Pro3_setDevice(const QString& mode, const QString& condition, const QString& illuminant,
                      const QString& observer, QString& message);

// `instructions`: show the instruction box and the reflectance success message.
bool i1Pro2_Cal(bool instructions);
// `polarizer`: test first that the instrument carries the M3 polariser.
bool i1Pro3_Cal(bool polarizer);

// True when a calibration is due (also when the status cannot be read).
bool I1Pro2_CalStatus(int64_t& seconds, int64_t& count);
bool I1Pro3_CalStatus(int64_t& seconds, int64_t& count);

}  // namespace GlobalVariables

namespace instruments {

// The emission white-point step of a calibration: the white-point dialogs,
// then the judgement of the reading's result. `notConnectedCode` is the code
// that means the instrument does not answer (1 for the i1Pro libraries, 2
// for the DorAve plugin). Returns the calibration's result: false also when
// the user called the white point off (no message), so that nothing that
// needs the white goes on; a reading that failed warns and counts as the
// basic calibration it is.
bool EmissionWhitePointStep(int notConnectedCode);
// The two halves of that step. ShowWhitePointDialogs returns false when the
// user called the white point off (WhitePointCancelled).
bool ShowWhitePointDialogs();
bool JudgeWhitePoint(int notConnectedCode);
// The first part of the judgement: the reading's result code. False (after
// the not-connected dialog or the communication message) unless it is 0.
bool WhitePointCodeOk(int notConnectedCode);
// The emission success message or the white-point warning, by CalWPsuccess.
void ShowEmissionResult();

}  // namespace instruments
