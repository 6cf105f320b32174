#pragma once
// The reading rule of the spectrophotometers that every measuring window
// follows: the family that PrefInstrument names, its set-up, the
// calibration-status test (skipped while InstrumentCalRequired asks for a
// calibration anyway) and the calibration when one is due.

#include <QString>

namespace instruments {

// The driver a spectrophotometer reading goes through.
enum class SpectroFamily {
    None,    // PrefInstrument names no spectrophotometer family
    DorAve,  // "i1Pro / i1Pro 2 (non-XRGA)": the DorAve plugin
    Xrga,    // "i1Pro / i1Pro 2 (XRGA)": "i1Pro64"
    Pro3,    // "i1Pro 3": "i1Pro364"
};

// The family of GlobalVariables::PrefInstrument, by exact comparison.
SpectroFamily PreferredSpectro();

// What one reading asks of the instrument.
struct SpectroSetting {
    QString mode;        // the family's measurement mode ("SingleAmbientLight", "ReflectanceSpot", ...)
    QString condition;   // the libraries' "ResultIndexKey" ("M0" .. "M3", "Emissive"); the plugin takes none
    QString illuminant;  // "D50", "Emission", ...
    QString observer;    // "TwoDegree"
    // GlobalVariables::i1_measureMode once the set-up succeeded, so that the
    // status test applies the limits of this kind of reading (0 emission,
    // 1 ambient light, 2 reflectance, 3 flash).
    int measureMode = 0;
    // The i1Pro 3 calibration first checks that the M3 polariser is fitted.
    bool polarizer = false;
};

// The set-up of `family` (true when the instrument is set); on failure
// `message` holds the failing step's text. None sets nothing and fails.
bool SetUpSpectro(SpectroFamily family, const SpectroSetting& setting, QString& message);

// True when a calibration is due: InstrumentCalRequired, else the family's
// status routine.
bool SpectroCalibrationDue(SpectroFamily family);

// The family's calibration, which shows its own instructions and failure
// messages; a success clears InstrumentCalRequired.
bool CalibrateSpectro(SpectroFamily family, bool polarizer);

// The calibration of readings that stand on the display's white: as
// CalibrateSpectro with the setting's polariser, but an emission calibration
// whose white-point reading did not succeed (the calibration warned and kept
// its basic step) counts as not done: false, and InstrumentCalRequired keeps
// the value it had before.
bool CalibrateSpectroWithWhite(SpectroFamily family, const SpectroSetting& setting);

enum class SpectroPrepared {
    SetUpFailed,        // nothing more was asked of the instrument
    CalibrationFailed,  // a calibration was due and did not succeed
    Ready,              // set up, no calibration was due
    Calibrated,         // set up and calibrated just now
};

// The whole rule before a reading: set-up, then the calibration when due.
SpectroPrepared PrepareSpectroReading(SpectroFamily family, const SpectroSetting& setting,
                                      QString& setUpMessage);

}  // namespace instruments
