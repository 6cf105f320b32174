#pragma once
// The i1Display Pro SDK library "i1d3SDK64" (functions i1d3...). Status
// results are 0 for success; texts come back NUL-terminated in buffers the
// caller provides.

#include "platform/instrument_libs/instrument_library.h"

#include <cstddef>
#include <cstdint>

namespace platform::instrument_libs {

// One calibration entry of the library; the program reads the name at byte
// offset 720 and the EDR number at offset 752 (0 or less: internal to the
// unit; n > 0: display technology n, counting from 1).
struct I1d3CalibrationEntry {
    char reserved[720] = {};
    char name[32] = {};
    int16_t edr = 0;
    char tail[14] = {};
};
static_assert(offsetof(I1d3CalibrationEntry, name) == 720);
static_assert(offsetof(I1d3CalibrationEntry, edr) == 752);

class I1d3Sdk : public InstrumentLibrary {
public:
    using Handle = uint64_t;
    using Status = int64_t;

    enum MeasurementMode : uint32_t { kCRT = 0, kLCD = 1, kBurst = 7 };

    explicit I1d3Sdk(QString fileName) : InstrumentLibrary(std::move(fileName)) {}

#define TESSARA_I1D3_CALL(name, ...) \
    bind(QStringLiteral("i1d3" #name)); \
    return do##name(__VA_ARGS__)

    Status Initialize() { TESSARA_I1D3_CALL(Initialize); }
    // 128-byte buffer; UTF-8 version text.
    void GetToolkitVersion(char* version) { TESSARA_I1D3_CALL(GetToolkitVersion, version); }
    // Number of attached units, 0 = none.
    int64_t GetNumberOfDevices() { TESSARA_I1D3_CALL(GetNumberOfDevices); }
    Status GetDeviceHandle(int32_t index, Handle* handle) {
        TESSARA_I1D3_CALL(GetDeviceHandle, index, handle);
    }
    Status DeviceOpen(Handle device) { TESSARA_I1D3_CALL(DeviceOpen, device); }
    // 128-byte buffer: three NUL-terminated texts at byte offsets 0, 34 and
    // 66 (product, firmware version, firmware date).
    Status GetDeviceInfo(Handle device, char* info) { TESSARA_I1D3_CALL(GetDeviceInfo, device, info); }
    // 128-byte buffer.
    Status GetSerialNumber(Handle device, char* serial) {
        TESSARA_I1D3_CALL(GetSerialNumber, device, serial);
    }
    void SetLEDControl(Handle device, int32_t mode, double a, double b, int32_t c) {
        TESSARA_I1D3_CALL(SetLEDControl, device, mode, a, b, c);
    }
    // First byte of the 8-byte slot: 1 diffuser on (ambient), 0 off (emission).
    Status ReadDiffuserPosition(Handle device, uint8_t* position) {
        TESSARA_I1D3_CALL(ReadDiffuserPosition, device, position);
    }
    // 1024-byte buffer holding a folder path.
    void SetSupportFilePath(Handle device, const char* folder) {
        TESSARA_I1D3_CALL(SetSupportFilePath, device, folder);
    }
    // Count of entries and the address of the library's array of entry addresses.
    void GetCalibrationList(Handle device, uint8_t* count,
                            const I1d3CalibrationEntry* const** list) {
        TESSARA_I1D3_CALL(GetCalibrationList, device, count, list);
    }
    void SetCalibration(Handle device, const I1d3CalibrationEntry* entry) {
        TESSARA_I1D3_CALL(SetCalibration, device, entry);
    }
    void GetCalibration(Handle device, const I1d3CalibrationEntry** entry) {
        TESSARA_I1D3_CALL(GetCalibration, device, entry);
    }
    void SetTargetLCDTime(Handle device, double time) {
        TESSARA_I1D3_CALL(SetTargetLCDTime, device, time);
    }
    void SetIntegrationTime(Handle device, double time) {
        TESSARA_I1D3_CALL(SetIntegrationTime, device, time);
    }
    void GetTargetLCDTime(Handle device, double* time) {
        TESSARA_I1D3_CALL(GetTargetLCDTime, device, time);
    }
    void GetIntegrationTime(Handle device, double* time) {
        TESSARA_I1D3_CALL(GetIntegrationTime, device, time);
    }
    void SetMeasurementMode(Handle device, uint32_t mode) {
        TESSARA_I1D3_CALL(SetMeasurementMode, device, mode);
    }
    void GetMeasurementMode(Handle device, uint32_t* mode) {
        TESSARA_I1D3_CALL(GetMeasurementMode, device, mode);
    }
    // X, Y, Z in cd/m2.
    Status MeasureXYZ(Handle device, double* xyz) { TESSARA_I1D3_CALL(MeasureXYZ, device, xyz); }
    // One ambient reading into a 24-byte block: Y (lux) at offset 0, x at 8
    // and y at 16. The one call that may run on a worker thread.
    Status MeasureAmbient(Handle device, double* yxy) { TESSARA_I1D3_CALL(MeasureAmbient, device, yxy); }
    void DeviceClose(Handle device) { TESSARA_I1D3_CALL(DeviceClose, device); }
    void Destroy() { TESSARA_I1D3_CALL(Destroy); }

#undef TESSARA_I1D3_CALL

protected:
    virtual Status doInitialize() = 0;
    virtual void doGetToolkitVersion(char* version) = 0;
    virtual int64_t doGetNumberOfDevices() = 0;
    virtual Status doGetDeviceHandle(int32_t index, Handle* handle) = 0;
    virtual Status doDeviceOpen(Handle device) = 0;
    virtual Status doGetDeviceInfo(Handle device, char* info) = 0;
    virtual Status doGetSerialNumber(Handle device, char* serial) = 0;
    virtual void doSetLEDControl(Handle device, int32_t mode, double a, double b, int32_t c) = 0;
    virtual Status doReadDiffuserPosition(Handle device, uint8_t* position) = 0;
    virtual void doSetSupportFilePath(Handle device, const char* folder) = 0;
    virtual void doGetCalibrationList(Handle device, uint8_t* count,
                                      const I1d3CalibrationEntry* const** list) = 0;
    virtual void doSetCalibration(Handle device, const I1d3CalibrationEntry* entry) = 0;
    virtual void doGetCalibration(Handle device, const I1d3CalibrationEntry** entry) = 0;
    virtual void doSetTargetLCDTime(Handle device, double time) = 0;
    virtual void doSetIntegrationTime(Handle device, double time) = 0;
    virtual void doGetTargetLCDTime(Handle device, double* time) = 0;
    virtual void doGetIntegrationTime(Handle device, double* time) = 0;
    virtual void doSetMeasurementMode(Handle device, uint32_t mode) = 0;
    virtual void doGetMeasurementMode(Handle device, uint32_t* mode) = 0;
    virtual Status doMeasureXYZ(Handle device, double* xyz) = 0;
    virtual Status doMeasureAmbient(Handle device, double* yxy) = 0;
    virtual void doDeviceClose(Handle device) = 0;
    virtual void doDestroy() = 0;
};

}  // namespace platform::instrument_libs
