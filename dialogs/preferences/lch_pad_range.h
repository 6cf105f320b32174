#pragma once
// The L*C*h pad settings of the Preferences window, as its two scroll bars
// make them and the preferences file keeps them (DeltaPad, DeltaExtent):
// the sensitivity in tenths from 0 to 10, the hue search extent in whole
// units from 5 to 60. One rule for the bars and the file.

namespace dialogs {

// The bars' positions: the sensitivity bar 0..100 (tenths), the extent bar
// 0..55 (the extent less 5).
inline constexpr int kSensitivityBarMax = 100;
inline constexpr int kExtentBarMax = 55;
inline constexpr double kExtentOffset = 5.0;

// The values the bars give.
inline constexpr double kDeltaPadMin = 0.0;
inline constexpr double kDeltaPadMax = kSensitivityBarMax / 10.0;
inline constexpr double kDeltaExtentMin = kExtentOffset;
inline constexpr double kDeltaExtentMax = kExtentBarMax + kExtentOffset;

}  // namespace dialogs
