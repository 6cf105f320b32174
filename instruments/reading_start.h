#pragma once
// How every reading a window's button starts begins: without a connected
// instrument the user is told so (GlobalVariables::InstrumentNotConnected)
// and nothing is read; else the instrument-key poll pauses until the
// reading ends (so that a key press cannot start a second reading inside
// this one) and the reading knows the spectrophotometer family the
// preferences name. The trigger that takes the reading ends the same way
// everywhere too (TriggerReading).

#include "framework/timer.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace instruments {

class ReadingStart {
public:
    // False when no instrument is connected: nothing may be read.
    explicit operator bool() const { return pause_ != nullptr; }
    // The family of PrefInstrument (None: a colorimeter).
    SpectroFamily spectro() const { return spectro_; }

private:
    friend ReadingStart BeginReading(framework::Timer* keyPoll, const std::function<void()>& lost);
    std::unique_ptr<framework::TimerPause> pause_;  // the key poll's mode comes back with its end
    SpectroFamily spectro_ = SpectroFamily::None;
};

// The start of a reading with `keyPoll` (the main window's instrument-key
// poll; null: none) paused for as long as the result lives. Without an
// instrument `lost` (where given) runs before the not-connected dialog: a
// series ends so.
[[nodiscard]] ReadingStart BeginReading(framework::Timer* keyPoll, const std::function<void()>& lost = {});

// How a reading's trigger ended.
enum class Triggered {
    Taken,   // the instrument took the reading: read its result
    Lost,    // the instrument went (the not-connected dialog was shown)
    Failed,  // the trigger failed and the failure was told
};

// What a window tells of a trigger that did not take its reading.
struct TriggerTelling {
    // Runs before the not-connected dialog of an instrument gone.
    std::function<void()> lost;
    // Tells a failed trigger's code; by default a message box with
    // InitiateFailureText of the calls' family.
    std::function<void(int64_t code)> failed;
    // Where set, a driver function that cannot be bound ends the trigger
    // Failed with its text here, for the caller to tell; else it passes as
    // the driver's exception.
    QString* missing = nullptr;
};

// What the code of a reading's trigger means, one rule for every reading:
// 0 the reading taken; the plugin's 2 ("device not connected") and an i1Pro
// library's 1 the instrument gone; every other code (the plugin's 1 too) a
// failed trigger.
Triggered TriggerMeaning(bool plugin, int64_t code);

// Triggers the reading on `calls` and tells its failure by TriggerMeaning:
// the instrument gone is the not-connected dialog (after `tell.lost`), a
// failed trigger `tell.failed`.
Triggered TriggerReading(const SpectroCalls& calls, const TriggerTelling& tell = {});

}  // namespace instruments
