#pragma once
// The rows of the Whiteness window's UV filter radios, whose choice a
// preference keeps (PrefWhUVfilter): the window captions them from this list
// and the preferences file holds a stored value to the same list.

#include "colour/menu_rows.h"

namespace wh {

inline constexpr menus::Row kExternalFilter{"External", "Use an external UV filter"};
inline constexpr menus::Row kM2Filter{"M2", "Use the M2 mode UV filter"};
inline constexpr menus::Row kUvFilters[] = {kExternalFilter, kM2Filter};

}  // namespace wh
