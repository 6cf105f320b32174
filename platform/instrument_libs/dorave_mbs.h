#pragma once
// The DorAve plugin class: it wraps the vendor library "DorAve64.dll", which
// drives the Eye-One Display colorimeters and the i1Pro / i1Pro 2 without
// XRGA. All its operations are class-level: one vendor library serves the
// whole process and no device handle is passed. An object only records that
// the plugin was set up (the program keeps one in GlobalVariables::i1MBS).
//
// Until LoadLibrary has succeeded every operation raises the plugin's
// function-not-found error, "Missing function I1_" + the operation's name.

#include "platform/instrument_libs/instrument_library.h"

#include <cstdint>
#include <memory>

namespace platform::instrument_libs {

// The vendor library behind the plugin.
class DorAveLibrary : public InstrumentLibrary {
public:
    using InstrumentLibrary::InstrumentLibrary;

    virtual QString getOption(const QString& key) = 0;
    virtual int setOption(const QString& key, const QString& value) = 0;
    virtual int calibrate() = 0;
    virtual int triggerMeasurement() = 0;
    virtual int getTriStimulus(float* xyz, int index) = 0;
    virtual int getSpectrum(float* spectrum, int index) = 0;
    virtual int keyPressed() = 0;

    // The library's exported name of a plugin operation.
    static QString exportedName(const char* operation) {
        return QStringLiteral("I1_") + QLatin1String(operation);
    }
};

}  // namespace platform::instrument_libs

class DorAveMBS {
public:
    // Result codes of the plugin.
    enum : int {
        kNoError = 0,
        kDeviceNotReady = 1,
        kDeviceNotConnected = 2,
        kDeviceNotCalibrated = 3,
        kKeyNotPressed = 4,
        kNoSubstrateWhite = 5,
        kWrongMeasureMode = 6,
        kStripRecognitionFailed = 7,
        kNoDataAvailable = 8,
        kException = 9,
        kInvalidArgument = 10,
        kUnknownError = 11,
        kWrongDeviceType = 12,
    };

    DorAveMBS() = default;

    // Loads the vendor library from `file`, which must be an absolute path
    // (a bare name is never looked up along the system's search path).
    // True when the library is loaded and usable.
    static bool LoadLibrary(const QString& file);

    // The option's value; the empty text means that it cannot be read.
    static QString GetOption(const QString& key);
    static int SetOption(const QString& key, const QString& value);
    // Calibrates for the mode set in "MeasurementMode".
    static int Calibrate();
    static int TriggerMeasurement();
    // On 0: X, Y, Z as three floats.
    static int GetTriStimulus(float* xyz, int index);
    // On 0: the 36 spectral values.
    static int GetSpectrum(float* spectrum, int index);
    // 0 when the instrument's key was pressed, 4 when not.
    static int KeyPressed();

    // Forgets the loaded library (a new back-end was bound).
    static void ReleaseLibrary();

private:
    static platform::instrument_libs::DorAveLibrary& library(const char* operation);
    inline static std::shared_ptr<platform::instrument_libs::DorAveLibrary> library_;
};
