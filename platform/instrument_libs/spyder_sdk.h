#pragma once
// The Spyder libraries "dccmtr" (functions DC_..., Spyder5) and "dcxmtr"
// (functions DCX_..., SpyderX). Both offer the same functions under their own
// prefix; only GetXYZ differs: the Spyder5 form takes a 16-bit value first.
// Byte results are 1 for success; after a failed call the caller asks for
// the detailed error at once.

#include "platform/instrument_libs/instrument_library.h"

#include <cstdint>

namespace platform::instrument_libs {

class SpyderSdk : public InstrumentLibrary {
public:
    static constexpr int64_t kAlreadyStarted = 0x20001;   // after Startup
    static constexpr int64_t kInvalidSetting = 0x10002;   // after UseCalibration

    SpyderSdk(QString fileName, QString prefix)
        : InstrumentLibrary(std::move(fileName)), prefix_(std::move(prefix)) {}

    // "DC_" or "DCX_".
    const QString& prefix() const { return prefix_; }
    QString functionName(const char* function) const { return prefix_ + QLatin1String(function); }

    // `info`: a zero-filled 12-byte block; on 1 it holds the driver version
    // (bytes 0, 1), the hardware version (2, 3) and the serial number (4..11).
    uint8_t Startup(uint8_t* info, int32_t flags) {
        bind(functionName("Startup"));
        return doStartup(info, flags);
    }
    // The error of the last failed call; *origin 0 "API", else "SYSTEM".
    int64_t GetDetailedError(int64_t* origin) {
        bind(functionName("GetDetailedError"));
        return doGetDetailedError(origin);
    }
    uint8_t UseCalibration(int32_t matrix) {
        bind(functionName("UseCalibration"));
        return doUseCalibration(matrix);
    }
    // Spyder5 form (dccmtr). X, Y, Z in thousandths of cd/m2.
    uint8_t GetXYZ(uint16_t setting, int64_t* x, int64_t* y, int64_t* z) {
        bind(functionName("GetXYZ"));
        return doGetXYZ(setting, x, y, z);
    }
    // SpyderX form (dcxmtr).
    uint8_t GetXYZ(int64_t* x, int64_t* y, int64_t* z) {
        bind(functionName("GetXYZ"));
        return doGetXYZ(0, x, y, z);
    }
    void Shutdown() {
        bind(functionName("Shutdown"));
        doShutdown();
    }

protected:
    virtual uint8_t doStartup(uint8_t* info, int32_t flags) = 0;
    virtual int64_t doGetDetailedError(int64_t* origin) = 0;
    virtual uint8_t doUseCalibration(int32_t matrix) = 0;
    virtual uint8_t doGetXYZ(uint16_t setting, int64_t* x, int64_t* y, int64_t* z) = 0;
    virtual void doShutdown() = 0;

private:
    QString prefix_;
};

}  // namespace platform::instrument_libs
