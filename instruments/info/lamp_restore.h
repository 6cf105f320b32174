#pragma once
// The i1Pro / i1Pro 2 lamp restore of the Instrument menu: after a
// confirmation and an instruction dialog the XRGA instrument is set to spot
// reflectance and calibrated on its white tile with the library's
// "PrecisionCalibration" on; a calibration that lasts longer than 90 s was a
// lamp restore. The instrument-key poll is paused from the confirmation on
// and gets its own mode back; once set, "PrecisionCalibration" goes back to
// "0" on every way out.

#include "platform/seam.h"

namespace instruments::info {

// The clock the lamp restore times the calibration with, in seconds. The
// default reads the simulator's clock when the simulated instruments are
// bound, the system's steady clock otherwise.
class LampRestoreClock {
public:
    virtual ~LampRestoreClock() = default;
    virtual double Seconds() = 0;

    static LampRestoreClock& get() { return platform::Seam<LampRestoreClock>::get(); }
    static LampRestoreClock& defaultBinding();
};

// Calibrations longer than this (seconds) restored the lamp.
inline constexpr double kLampRestoreSeconds = 90.0;

// The command; false on every path (the menu reports it unhandled).
bool LampRestore();

}  // namespace instruments::info
