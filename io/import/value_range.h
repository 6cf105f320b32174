#pragma once
// The one rule of a usable value from outside (a file cell, an instrument
// reading, a spectrum typed or loaded) before it enters a computation: a
// finite number of magnitude kLargestUsableValue at most. No measured
// quantity (cd/m2, lux, lux-sec, a spectral value or factor on any scale)
// comes near it; NaN, the infinities and values such as 1e308 only come
// from a fault, and no scaling makes them usable.

#include <cmath>
#include <span>

namespace io {

inline constexpr double kLargestUsableValue = 1e9;

inline bool UsableValue(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestUsableValue; }

// True when every value is usable.
bool ValuesInRange(std::span<const double> values);

}  // namespace io
