#pragma once
// The DorAve-plugin driver: the Eye-One Display family and the i1Pro /
// i1Pro 2 without XRGA. The white-point reading is in white_point.h.

#include <QString>

#include <cstdint>

namespace GlobalVariables {

// `entry`: "Eye-One Display" or "i1Pro / i1Pro 2 (non-XRGA)".
bool i1MBS_checkDevice(const QString& entry, QString& message);
bool i1MBS_setDevice(const QString& mode, const QString& illuminant, const QString& observer,
                     QString& message);
bool i1MBS_Cal();
bool i1MBS_CalStatus(int64_t& seconds, int64_t& count);

}  // namespace GlobalVariables
