#pragma once
// The display white of an emission calibration: the white-point readings of
// the i1Pro family and the DorAve-plugin devices, the one white-point
// evaluation they share (the display colorimeters use it too), the reset to
// the default white, and the white-point dialogs' instrument-key poll.

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace GlobalVariables {

// Reads the display white with an i1Pro / i1Pro 2 ("i1Pro64").
void WhitePatchi1Pro2_input();
// The same with an i1Pro 3 ("i1Pro364").
void WhitePatchi1Pro3_input();
// The same with an Eye-One Display (tristimulus) or a non-XRGA i1Pro
// (spectrum) through the DorAve plugin.
void WhitePatchi1MBS_input();

// The default display white: D65 at 160 cd/m2, "WP (default)" in red.
void WP_reset();

}  // namespace GlobalVariables

namespace instruments {

// A white as an instrument delivered it: a 36-value spectrum (radiance,
// mW/nm/m2/sr) or, from a colorimeter, X, Y, Z with Y in cd/m2.
struct WhiteReading {
    std::optional<std::array<double, 36>> spectrum;
    std::array<double, 3> xyz{};
};

// Evaluates a white, stores it as the calibration white, writes the read-outs
// and shows the outcome; sets GlobalVariables::CalWPsuccess when accepted.
void EvaluateWhitePoint(const WhiteReading& reading);

// The white-point reading of the instrument family in
// GlobalVariables::PrefInstrument. False when no reading was started: one is
// already running, or the family has no reading here.
bool RunWhitePointReading();
// True while a white-point reading runs.
bool WhitePointReadingRunning();
// Whether the user called the white-point calibration off (Escape or the
// close box of the display selection, Escape on the white patch): no reading
// was taken. The white-point dialogs clear it when they open.
bool WhitePointCancelled();
void SetWhitePointCancelled(bool cancelled);
// Marks a white-point reading as running for its lifetime.
class WhitePointReadingGuard {
public:
    WhitePointReadingGuard();
    ~WhitePointReadingGuard();
    WhitePointReadingGuard(const WhitePointReadingGuard&) = delete;
    WhitePointReadingGuard& operator=(const WhitePointReadingGuard&) = delete;

private:
    bool previous_;
};

// One tick of a white-point dialog's instrument-key poll. Close: the dialog
// switches its timer off and closes (a reading may have been taken, or the
// failure was recorded in GlobalVariables::WP_CalReturnCode2).
// `beforeErrorMessage` runs before a key-read error is shown (the white-patch
// window hides itself there).
enum class KeyPoll { KeepPolling, Close };
KeyPoll WhitePatchKeyPoll(const std::function<void()>& beforeErrorMessage = {});
// True for the families whose instrument key the white-point dialogs poll.
bool HasPolledKey(const QString& instrumentEntry);
// Reads the instrument key of those families and drops what it held, so
// that a press latched before a white-point dialog's poll started (in the
// calibration's step-1 prompt, or while a reading held the poll) takes no
// reading. The dialogs' polls run it each time they start
// (framework::SetRestartAction); a failed read is the next tick's to tell.
void DropLatchedWhitePointKey();

}  // namespace instruments
