#pragma once
// The rows of the measurement-mode menus of the RGB vs RGB and Graph
// windows, whose choice a preference keeps (PrefMeasModeSp1/2,
// PrefMeasModeGraph): each row stores its own text. A window shows the
// modes its instrument offers, in its own order; the preferences file holds
// a stored value to the whole list.

#include "colour/menu_rows.h"

namespace menus {

inline constexpr Row kReflectance{"Reflectance", "Reflectance"};
inline constexpr Row kEmission{"Emission", "Emission"};
inline constexpr Row kAmbient{"Ambient", "Ambient"};
inline constexpr Row kFlash{"Flash", "Flash"};
inline constexpr Row kMeasurementModes[] = {kReflectance, kEmission, kAmbient, kFlash};

}  // namespace menus
