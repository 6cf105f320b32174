#pragma once
// The mask of an L*a*b* value written with three digits at most, as every
// L*a*b* box and read-out of the program writes one.

#include <QStringView>

namespace text {

// Two decimals below 9.995 in magnitude, one below 99.95, none from there
// ("-#.00", "-#.0", "-#"), so that the rounding never adds a fourth digit;
// for text::Format.
QStringView ThreeDigitMask(double value);

}  // namespace text
