/*
 * Maps the instrument preference to a driver family and runs set-up, status test and calibration
 * through that family's routines. PrepareSpectroReading chains them in that order. The steps share
 * two globals: the set-up stores i1_measureMode, and InstrumentCalRequired forces a calibration
 * until one succeeds. The family None fails or answers false in every step.
 */
#include "instruments/spectro_reading.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "instruments/dorave_driver.h"
#include "instruments/i1pro_drivers.h"

#include <cstdint>

namespace GV = GlobalVariables;

namespace instruments {

// The row of the instrument menu the preference holds, to the letter.
SpectroFamily PreferredSpectro() {
    // The preference is compared with the menu text as shown, so a stored text that differs in a
    // single character ends as None.
    if (GV::PrefInstrument == menus::Shown(menus::kI1ProNonXrga))
        return SpectroFamily::DorAve;
    if (GV::PrefInstrument == menus::Shown(menus::kI1ProXrga))
        return SpectroFamily::Xrga;
    if (GV::PrefInstrument == menus::Shown(menus::kI1Pro3))
        return SpectroFamily::Pro3;
    return SpectroFamily::None;
}

bool SetUpSpectro(SpectroFamily family, const SpectroSetting& s, QString& message) {
    bool ok = false;
    switch (family) {
    case SpectroFamily::DorAve: ok = GV::i1MBS_setDevice(s.mode, s.illuminant, s.observer, message); break;
    case SpectroFamily::Xrga: ok = GV::i1Pro2_setDevice(s.mode, s.condition, s.illuminant, s.observer, message); break;
    case SpectroFamily::Pro3: ok = GV::i1Pro3_setDevice(s.mode, s.condition, s.illuminant, s.observer, message); break;
    case SpectroFamily::None: break;
    }
    // Stored only after success, so a failed set-up leaves the mode of the previous one. It must
    // be in place before SpectroCalibrationDue, whose status routines judge by the kind of
    // reading.
    if (ok)
        GV::i1_measureMode = s.measureMode;
    return ok;
}

bool SpectroCalibrationDue(SpectroFamily family) {
    // A pending request answers at once, without asking the driver for its status.
    if (GV::InstrumentCalRequired)
        return true;
    // The status routines fill both values, but only their returned answer is used here.
    int64_t seconds = 0, count = 0;
    switch (family) {
    case SpectroFamily::DorAve: return GV::i1MBS_CalStatus(seconds, count);
    case SpectroFamily::Xrga: return GV::I1Pro2_CalStatus(seconds, count);
    case SpectroFamily::Pro3: return GV::I1Pro3_CalStatus(seconds, count);
    case SpectroFamily::None: break;
    }
    return false;
}

bool CalibrateSpectro(SpectroFamily family, bool polarizer) {
    bool ok = false;
    // The polariser choice reaches the i1Pro 3 alone; the other two families ignore `polarizer`.
    switch (family) {
    case SpectroFamily::DorAve: ok = GV::i1MBS_Cal(); break;
    case SpectroFamily::Xrga: ok = GV::i1Pro2_Cal(true); break;
    case SpectroFamily::Pro3: ok = GV::i1Pro3_Cal(polarizer); break;
    case SpectroFamily::None: break;
    }
    if (ok)
        GV::InstrumentCalRequired = false;
    return ok;
}

bool CalibrateSpectroWithWhite(SpectroFamily family, const SpectroSetting& setting) {
    // Saved first because CalibrateSpectro clears the flag as soon as the basic calibration
    // succeeds. With the flag true and measureMode 0, a failed white-point reading goes true,
    // false, then back to true, so the next reading asks for a calibration again. With measureMode
    // 2 the white point is not looked at.
    const bool required = GV::InstrumentCalRequired;
    if (!CalibrateSpectro(family, setting.polarizer))
        return false;
    // Every emission calibration ends in a white-point reading, which sets
    // CalWPsuccess afresh.
    if (setting.measureMode == 0 && !GV::CalWPsuccess) {
        GV::InstrumentCalRequired = required;
        return false;
    }
    return true;
}

SpectroPrepared PrepareSpectroReading(SpectroFamily family, const SpectroSetting& setting,
                                      QString& setUpMessage) {
    // The set-up must precede the status test, which depends on the measure mode that the set-up
    // stores.
    if (!SetUpSpectro(family, setting, setUpMessage))
        return SpectroPrepared::SetUpFailed;
    if (!SpectroCalibrationDue(family))
        return SpectroPrepared::Ready;
    return CalibrateSpectro(family, setting.polarizer) ? SpectroPrepared::Calibrated
                                                        : SpectroPrepared::CalibrationFailed;
}

}  // namespace instruments
