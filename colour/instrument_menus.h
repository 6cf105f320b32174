#pragma once
// The rows of the instrument menus whose choice the preferences keep. The
// Preferences window and the instrument information window fill their
// menus from these lists, the drivers act on the words, and the preferences
// file holds a stored value to the same list.

#include "colour/menu_rows.h"

namespace menus {

// A row whose word is its text.
constexpr Row SameWord(const char* text) { return {text, text}; }

// The main window's instrument menu, a family of instruments a row: the
// instrument link connects the family of the row chosen, and the drivers,
// the white-point readings and the instrument information window act on it.
// PrefInstrument keeps the row's text. The menu's last row, "Try to connect
// again...", follows these and is no family: it is never kept.
inline constexpr Row kEyeOneDisplay = SameWord("Eye-One Display");
inline constexpr Row kI1DisplayPro = SameWord("i1Display Pro");
inline constexpr Row kI1ProNonXrga = SameWord("i1Pro / i1Pro 2 (non-XRGA)");
inline constexpr Row kI1ProXrga = SameWord("i1Pro / i1Pro 2 (XRGA)");
inline constexpr Row kI1Pro3 = SameWord("i1Pro 3");
inline constexpr Row kSpyder5 = SameWord("Spyder5");
inline constexpr Row kSpyderX = SameWord("SpyderX");
inline constexpr Row kInstruments[] = {kEyeOneDisplay, kI1DisplayPro, kI1ProNonXrga, kI1ProXrga,
                                       kI1Pro3,        kSpyder5,      kSpyderX};
// The family of a first run, and of a kept text that names none.
inline constexpr const Row& kFirstRunInstrument = kI1ProXrga;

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
