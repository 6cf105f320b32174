#pragma once
// The number masks of the custom RGB space dialog's fields. The entry
// fields write one "0" before the decimal separator (0.31270, seven
// characters), which the typed-entry rules' caret and length rules rest on;
// the simple gamma keeps the form without a leading digit (.4545455).

#include <QStringView>

#include <cmath>

namespace tools::custom_space {

inline constexpr QStringView kWhiteMask = u"#0.00000";
inline constexpr QStringView kPrimaryMask = u"-#0.0000";
inline constexpr QStringView kGammaMask = u"-#0.000000";
inline constexpr QStringView kGammaPositiveMask = u"#0.000000";
inline constexpr QStringView kInverseMask = u"#0.000000";
inline constexpr QStringView kInverseTenMask = u"#0.00000";
inline constexpr QStringView kSimpleMask = u"#.0000000";
inline constexpr QStringView kSlopeMask = u"0.000000";

// The inverse of a stored simple exponent; an exponent of 0 or one that is
// not finite has no inverse to show, and shows 1.
inline double InverseGamma(double e) {
    const double v = 1 / e;
    return e == 0 || !std::isfinite(e) || !std::isfinite(v) ? 1.0 : v;
}

}  // namespace tools::custom_space
