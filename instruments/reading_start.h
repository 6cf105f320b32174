#pragma once
// How every reading a window's button starts begins: without a connected
// instrument the user is told so (GlobalVariables::InstrumentNotConnected)
// and nothing is read; else the instrument-key poll pauses until the
// reading ends (so that a key press cannot start a second reading inside
// this one) and the reading knows the spectrophotometer family the
// preferences name.

#include "framework/timer.h"
#include "instruments/spectro_reading.h"

#include <memory>

namespace instruments {

class ReadingStart {
public:
    // False when no instrument is connected: nothing may be read.
    explicit operator bool() const { return pause_ != nullptr; }
    // The family of PrefInstrument (None: a colorimeter).
    SpectroFamily spectro() const { return spectro_; }

private:
    friend ReadingStart BeginReading(framework::Timer* keyPoll);
    std::unique_ptr<framework::TimerPause> pause_;  // the key poll's mode comes back with its end
    SpectroFamily spectro_ = SpectroFamily::None;
};

// The start of a reading with `keyPoll` (the main window's instrument-key
// poll; null: none) paused for as long as the result lives.
[[nodiscard]] ReadingStart BeginReading(framework::Timer* keyPoll);

}  // namespace instruments
