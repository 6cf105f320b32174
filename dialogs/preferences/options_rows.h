#pragma once
// The rows of the Preferences window's radio sets whose choice a preference
// keeps and that the preferences file holds to the same list (the
// instrument menus: colour/instrument_menus.h).

#include "colour/menu_rows.h"

namespace dialogs {

// The chromatic adaptation radios (PrefRGBvsRGB_CAT): each stores its caption.
inline constexpr menus::Row kBradford{"Bradford", "Bradford"};
inline constexpr menus::Row kCat02{"CIECAT02", "CIECAT02"};
inline constexpr menus::Row kAdaptationTransforms[] = {kBradford, kCat02};

}  // namespace dialogs
