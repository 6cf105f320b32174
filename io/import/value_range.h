#pragma once
// The range check of values that come from outside (a file cell, an
// instrument reading) before they enter a computation: a value is usable
// when it is a finite number of magnitude kLargestUsableValue at most. NaN,
// the infinities and values such as 1e308, whose sums and products
// overflow, are out of range.

#include <cstddef>
#include <span>

namespace io {

inline constexpr double kLargestUsableValue = 1e100;

// True when every value is usable.
bool ValuesInRange(std::span<const double> values);

}  // namespace io
