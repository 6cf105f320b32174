#pragma once
// The rows of the Munsell window's menus, context menu and radios whose
// choice a preference keeps: the window fills them from these lists and the
// preferences file holds a stored value to the same list. (The hue
// families' menu is HueNames, munsell_input.h.)

#include "colour/menu_rows.h"

namespace tools::munsell {

// The "L*a*b* to Munsell" illuminant menu's fixed rows (PrefMunsell_Illuminant);
// each stores its own text. The menu's custom rows begin with "Custom: ".
inline constexpr menus::Row kIlluminants[] = {
    {"A", "A"},     {"B", "B"},     {"C", "C"},     {"D50", "D50"},   {"D55", "D55"},
    {"D60", "D60"}, {"D65", "D65"}, {"D75", "D75"}, {"D93", "D93"},   {"E", "E"},
    {"F2", "F2"},   {"F7", "F7"},   {"F11", "F11"}, {"ACES", "ACES"}, {"DCI P3 Th.", "DCI P3 Th."}};
inline constexpr const char* kCustomIlluminantPrefix = "Custom: ";

// The colour difference's context menu (PrefMunsell_DeltaFormula).
inline constexpr menus::Row kDeltaCielab{"CIELAB", "Color Difference Formula: CIELAB"};
inline constexpr menus::Row kDeltaCiede2000{"CIEDE2000", "Color Difference Formula: CIEDE2000"};
inline constexpr menus::Row kDeltaFormulas[] = {kDeltaCielab, kDeltaCiede2000};

// The measured results' units radios (PrefMunsell_MeasSpace): each stores
// its caption.
inline constexpr menus::Row kUnitsHvc{"HVC", "HVC"};
inline constexpr menus::Row kUnitsLab{"L*a*b* Ill-C", "L*a*b* Ill-C"};
inline constexpr menus::Row kMeasuredUnits[] = {kUnitsHvc, kUnitsLab};

}  // namespace tools::munsell
