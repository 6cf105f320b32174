#pragma once
// The values a reading must hold before any window takes it: numbers, none
// negative and none beyond what an instrument can measure. A reading that
// breaks the rule is refused with one message on every reading road, and the
// window keeps what it showed.

#include "io/import/value_range.h"

#include <QString>

#include <cmath>
#include <initializer_list>

namespace instruments {

// A usable value (io::UsableValue: no instrument reads beyond its limit) and
// not negative.
inline bool UsableReadingValue(double v) { return io::UsableValue(v) && v >= 0.0; }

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
