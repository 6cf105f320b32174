#pragma once
// The i1Pro SDK libraries: "i1Pro64" (functions I1_..., i1Pro and i1Pro 2)
// and "i1Pro364" (functions I1PRO3_..., i1Pro 3 and i1Pro 3 Plus). Both have
// the same shape, so one interface serves both; `prefix()` tells them apart.
//
// Conventions of both libraries: a device handle is an opaque 64-bit value
// handed out by the library and passed back by value; every function returns
// a result code, 0 for success; option keys and values are NUL-terminated
// texts in 256-byte areas passed by address.

#include "platform/instrument_libs/instrument_library.h"

#include <cstdint>

namespace platform::instrument_libs {

class I1ProSdk : public InstrumentLibrary {
public:
    using Handle = uint64_t;
    using Result = int64_t;

    static constexpr int kTextArea = 256;       // option key and value areas
    static constexpr int kSpectrumValues = 36;  // 380..730 nm, 10 nm steps
    static constexpr Result kButtonPressed = 1000;
    static constexpr Result kButtonNotPressed = 1001;

    I1ProSdk(QString fileName, QString prefix)
        : InstrumentLibrary(std::move(fileName)), prefix_(std::move(prefix)) {}

    // "I1_" or "I1PRO3_".
    const QString& prefix() const { return prefix_; }
    QString functionName(const char* function) const { return prefix_ + QLatin1String(function); }

    // Stores in *list the address of the library's own array of handles and
    // the number of devices in *count.
    Result GetDevices(const Handle** list, uint32_t* count) {
        bind(functionName("GetDevices"));
        return doGetDevices(list, count);
    }
    Result OpenDevice(Handle device) {
        bind(functionName("OpenDevice"));
        return doOpenDevice(device);
    }
    Result CloseDevice(Handle device) {
        bind(functionName("CloseDevice"));
        return doCloseDevice(device);
    }
    // On 0 the option's value stands in `value` as NUL-terminated text;
    // `capacity` holds the value area's size. On failure `value` is left as
    // it was.
    Result GetOption(Handle device, const char* key, char* value, uint32_t* capacity) {
        bind(functionName("GetOption"));
        return doGetOption(device, key, value, capacity);
    }
    Result SetOption(Handle device, const char* key, const char* value) {
        bind(functionName("SetOption"));
        return doSetOption(device, key, value);
    }
    Result SetGlobalOption(const char* key, const char* value) {
        bind(functionName("SetGlobalOption"));
        return doSetGlobalOption(key, value);
    }
    // Calibrates for the mode set in "MeasurementMode"; returns when done.
    Result Calibrate(Handle device) {
        bind(functionName("Calibrate"));
        return doCalibrate(device);
    }
    // One measurement in the mode set.
    Result TriggerMeasurement(Handle device) {
        bind(functionName("TriggerMeasurement"));
        return doTriggerMeasurement(device);
    }
    // On 0 `spectrum` holds the 36 values of the last measurement.
    Result GetSpectrum(Handle device, float* spectrum, int32_t index) {
        bind(functionName("GetSpectrum"));
        return doGetSpectrum(device, spectrum, index);
    }
    // On 0 `xyz` holds X, Y, Z of the last measurement's result that
    // "ResultIndexKey" selects, for the illuminant and observer set up
    // ("Colorimetric.Illumination", "Colorimetric.Observer"), Y on a 0..100
    // scale for a reflective sample.
    Result GetTriStimulus(Handle device, float* xyz, int32_t index) {
        bind(functionName("GetTriStimulus"));
        return doGetTriStimulus(device, xyz, index);
    }
    // kButtonPressed when the instrument's key was pressed since the last
    // query, kButtonNotPressed when not, another code on failure.
    Result GetButtonStatusD(Handle device) {
        bind(functionName("GetButtonStatusD"));
        return doGetButtonStatusD(device);
    }

protected:
    virtual Result doGetDevices(const Handle** list, uint32_t* count) = 0;
    virtual Result doOpenDevice(Handle device) = 0;
    virtual Result doCloseDevice(Handle device) = 0;
    virtual Result doGetOption(Handle device, const char* key, char* value, uint32_t* capacity) = 0;
    virtual Result doSetOption(Handle device, const char* key, const char* value) = 0;
    virtual Result doSetGlobalOption(const char* key, const char* value) = 0;
    virtual Result doCalibrate(Handle device) = 0;
    virtual Result doTriggerMeasurement(Handle device) = 0;
    virtual Result doGetSpectrum(Handle device, float* spectrum, int32_t index) = 0;
    virtual Result doGetTriStimulus(Handle device, float* xyz, int32_t index) = 0;
    virtual Result doGetButtonStatusD(Handle device) = 0;

private:
    QString prefix_;
};

}  // namespace platform::instrument_libs
