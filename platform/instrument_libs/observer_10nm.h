#pragma once
// The CIE colour-matching functions at the instruments' spectral sampling:
// 36 values, 380 to 730 nm in 10 nm steps (element i belongs to 380 + 10 i nm).
// x-bar, y-bar and z-bar of the CIE 1931 2-degree observer and y-bar 10 of
// the CIE 1964 10-degree observer. The simulated instruments synthesise their
// readings with them and the white-point evaluation weighs spectra with them;
// they are the colour engine's own 10 nm tables.

#include "colour/data/spectral_tables.h"

#include <array>
#include <cmath>
#include <optional>

namespace platform::instrument_libs {

inline const std::array<double, 36>& kXbar2 = GlobalVariables::SpectralTables::CMF2_10nm[0];
inline const std::array<double, 36>& kYbar2 = GlobalVariables::SpectralTables::CMF2_10nm[1];
inline const std::array<double, 36>& kZbar2 = GlobalVariables::SpectralTables::CMF2_10nm[2];
inline const std::array<double, 36>& kYbar10 = GlobalVariables::SpectralTables::CMF10_10nm[1];

// CIE 1976 u' and v' (2 degrees) of a radiance at these 36 wavelengths; none
// without light.
inline std::optional<std::array<double, 2>> UvPrime(const std::array<double, 36>& s) {
    double x = 0.0, y = 0.0, z = 0.0;
    for (size_t i = 0; i < 36; ++i) {
        x += s[i] * kXbar2[i];
        y += s[i] * kYbar2[i];
        z += s[i] * kZbar2[i];
    }
    const double d = x + 15.0 * y + 3.0 * z;
    if (!(d > 0.0) || !std::isfinite(d))
        return std::nullopt;
    return std::array<double, 2>{4.0 * x / d, 9.0 * y / d};
}

}  // namespace platform::instrument_libs
