#pragma once
// The Yule-Nielsen n factor of the Density window, as its box takes it and
// the preferences file keeps it (ST_nFactor): from 0.5 to 9.9. The box holds
// the factor in single precision, whose bounds lie inside these.

namespace density {

inline constexpr double kNFactorMin = 0.5;
inline constexpr double kNFactorMax = 9.9;
// The box's own bounds.
inline constexpr float kNFactorBoxMin = static_cast<float>(kNFactorMin);
inline constexpr float kNFactorBoxMax = static_cast<float>(kNFactorMax);

}  // namespace density
