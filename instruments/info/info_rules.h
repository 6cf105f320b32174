#pragma once
// The rules of the instrument information pages that need no window: the
// age of the last calibration, the yes/no texts of the i1Pro capabilities,
// the display-type row of an i1Display Pro mode, and the one option query of
// both i1Pro libraries.

#include "instruments/driver_support.h"
#include "platform/instrument_libs/i1pro_sdk.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace instruments::info {

// Seconds since the last calibration from an option's text, read as a
// decimal number (leading-number rule: no number reads 0) and cut toward
// zero; -1 when the query failed (`code` not 0).
int64_t CalibrationSeconds(const QString& text, int64_t code = 0);

// The age "m minute(s) " up to 3600 s, else "h hour(s) m minute(s) " (the
// minutes to the nearest whole number, halves away from zero, never carried
// into the hours; the plural from 2 on). Each unit keeps its blanks on both
// sides. nullopt below 0 s. An instrument that was never calibrated
// answers an age of about 10^8 s (over three years; kNeverCalibratedSeconds
// and more): "not calibrated yet".
inline constexpr int64_t kNeverCalibratedSeconds = 99999999;
std::optional<QString> CalibrationAge(int64_t seconds);

// The i1Pro pages' row 7: "Time && Meas. since last cal.: <age> / <count>
// meas.", or its N.A. form when the age is not known.
QString TimeAndMeasRow(int64_t seconds, const QString& count);

// "YES" for "1", "NO" for "0", else "N.A./" followed by the text.
QString YesNoText(const QString& value);

// The row of the display-type popup for an i1Display Pro mode: 0 CRT (row 0),
// 7 burst (row 2), any other LCD (row 1).
int DisplayTypeRow(uint32_t mode);

// One option query session of an i1Pro library: the three areas made once;
// before every query the value area is cleared and the size cell set to 256,
// so that an unanswered query reads empty, never the previous key's value.
class OptionQuery {
public:
    OptionQuery(platform::instrument_libs::I1ProSdk& lib, uint64_t handle) : lib_(lib), handle_(handle) {}
    // The value's text (up to the first NUL, never past the area).
    QString get(const QString& key);
    // The result code of the latest query.
    int64_t code() const { return code_; }

private:
    platform::instrument_libs::I1ProSdk& lib_;
    uint64_t handle_;
    OptionAreas areas_;
    int64_t code_ = 0;
};

}  // namespace instruments::info
