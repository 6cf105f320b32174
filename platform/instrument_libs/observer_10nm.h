#pragma once
// The CIE colour-matching functions at the instruments' spectral sampling:
// 36 values, 380 to 730 nm in 10 nm steps (element i belongs to 380 + 10 i nm).
// x-bar, y-bar and z-bar of the CIE 1931 2-degree observer and y-bar 10 of
// the CIE 1964 10-degree observer. The simulated instruments synthesise their
// readings with them and the white-point evaluation weighs spectra with them.

#include <array>

namespace platform::instrument_libs {

extern const std::array<double, 36> kXbar2;
extern const std::array<double, 36> kYbar2;
extern const std::array<double, 36> kZbar2;
extern const std::array<double, 36> kYbar10;

}  // namespace platform::instrument_libs
