#pragma once
// The values a reading must hold before any window takes it: numbers, none
// negative and none beyond what an instrument can measure. A reading that
// breaks the rule is refused with one message on every reading road, and the
// window keeps what it showed.

#include <QString>

#include <cmath>
#include <initializer_list>

namespace instruments {

// Above this (cd/m2, lux, lux-sec or a spectral value) no instrument reads;
// such a value only comes from a fault and would overflow what follows.
inline constexpr double kMaxReadingValue = 1e9;

inline bool UsableReadingValue(double v) { return std::isfinite(v) && v >= 0.0 && v <= kMaxReadingValue; }

template <class Values>
bool UsableReading(const Values& values) {
    for (double v : values)
        if (!UsableReadingValue(v))
            return false;
    return true;
}
inline bool UsableReading(std::initializer_list<double> values) {
    return UsableReading<std::initializer_list<double>>(values);
}

// The message of a refused reading.
QString UnusableReadingText();

}  // namespace instruments
