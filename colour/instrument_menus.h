#pragma once
// The rows of the instrument menus whose choice the preferences keep. The
// Preferences window and the instrument information window fill their
// menus from these lists, the drivers act on the words, and the preferences
// file holds a stored value to the same list.

#include "colour/menu_rows.h"

namespace menus {

// The rows, each by its name, for the drivers and windows that act on the
// word a preference keeps.
inline constexpr Row kCrt{"CRT", "CRT"};
inline constexpr Row kLcd{"LCD", "LCD"};
inline constexpr Row kBurst{"BURST", "PLASMA/CRT (Burst mode)"};
inline constexpr Row kPrecision{"PRECISION", "SLOW (more precise)"};
inline constexpr Row kSpeed{"SPEED", "FAST"};
inline constexpr Row kAdaptiveOn{"YES", "YES (more precise)"};
inline constexpr Row kAdaptiveOff{"NO", "NO (faster)"};

// The Eye-One Display's display types (PrefDisplayType).
inline constexpr Row kDisplayTypes[] = {kCrt, kLcd};
// The i1Display Pro's display types (Prefi1D3_DisplayType).
inline constexpr Row kI1d3DisplayTypes[] = {kCrt, kLcd, kBurst};
// The display colorimeters' measurement speed (PrefMeasurements).
inline constexpr Row kMeasurementSpeeds[] = {kPrecision, kSpeed};
// The i1Pro spectrophotometers' adaptive measurement (Prefi1Pro2_Adaptive,
// Prefi1Pro3_Adaptive).
inline constexpr Row kAdaptive[] = {kAdaptiveOn, kAdaptiveOff};

}  // namespace menus
