#pragma once
// The rows of the ISO 3664+ window's test menu and of its target
// generator's file-type radios, whose choice a preference keeps: the window
// fills them from these lists and the preferences file holds a stored value
// to the same list.

#include "colour/menu_rows.h"

namespace iso {

// The test menu (PrefViewCondISO): each row stores its own text. Without an
// ambient head the two print tests show as not available.
inline constexpr menus::Row kPrintsCritical{"P1: Prints: CRITICAL comparison", "P1: Prints: CRITICAL comparison"};
inline constexpr menus::Row kPrintsPractical{"P2: Prints: PRACTICAL appraisal", "P2: Prints: PRACTICAL appraisal"};
inline constexpr menus::Row kTransparencies{"T1: Transparencies (direct viewing)",
                                            "T1: Transparencies (direct viewing)"};
inline constexpr menus::Row kMonitors{"Color monitors", "Color monitors"};
inline constexpr menus::Row kPrintsCriticalNotAvailable{"P1: Prints: CRITICAL comparison (not available)",
                                                        "P1: Prints: CRITICAL comparison (not available)"};
inline constexpr menus::Row kPrintsPracticalNotAvailable{"P2: Prints: PRACTICAL appraisal (not available)",
                                                         "P2: Prints: PRACTICAL appraisal (not available)"};
// Every row the menu shows, with an ambient head or without.
inline constexpr menus::Row kViewingConditions[] = {kPrintsCritical, kPrintsPractical, kTransparencies,
                                                    kMonitors, kPrintsCriticalNotAvailable,
                                                    kPrintsPracticalNotAvailable};

// The target generator's file-type radios (PrefISO_TargetFileType): each
// stores its caption.
inline constexpr menus::Row kTargetFileTypes[] = {{"PNG", "PNG"}, {"TIFF (RGB)", "TIFF (RGB)"}};

}  // namespace iso
