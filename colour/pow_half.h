#pragma once
// std::pow(x, 0.5) without the call where the square root is certain to be
// the same bits.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace colour {

// pow(x, 0.5) exactly as std::pow gives it. The C library's pow is within
// 0.54 of a unit in the last place of the true root (its stated bound), and
// sqrt is the root correctly rounded, s. Where the true root lies within 0.45
// of a unit of s, every value within 0.54 of a unit of it that is a double is
// s itself (its neighbours are a whole unit away, so at least 0.55 of a unit
// from the root, unless s is a power of two, which goes to pow). That
// distance is read from the residual s^2 - x, taken from the halves of s:
// each product exact but sl^2, and (sh^2 - x) exact since sh^2 lies within
// a factor two of x, so the residual is within
// 2^-77 x of the true one, which moves the root's distance by some 2^-26 of
// a unit. About nine roots in ten need no pow.
inline double PowHalf(double x) {
    if (!(x >= 0x1p-1000 && x <= 0x1p1000))
        return std::pow(x, 0.5);
    const double s = std::sqrt(x);
    std::uint64_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    constexpr std::uint64_t kMantissa = 0x000FFFFFFFFFFFFFull, kExponent = 0x7FF0000000000000ull;
    constexpr std::uint64_t kHigh26 = ~((std::uint64_t(1) << 27) - 1);
    if ((bits & kMantissa) == 0)
        return std::pow(x, 0.5);
    double sh, unit;
    const std::uint64_t highBits = bits & kHigh26, exponentBits = bits & kExponent;
    std::memcpy(&sh, &highBits, sizeof sh);
    std::memcpy(&unit, &exponentBits, sizeof unit);
    unit *= 0x1p-52;  // a unit in the last place of s
    const double sl = s - sh;
    const double residual = ((sh * sh - x) + 2 * sh * sl) + sl * sl;
    // |root - s| = |residual| / (root + s), root + s at least 2 s (1 - 2^-53).
    return std::fabs(residual) <= 0.9 * s * unit ? s : std::pow(x, 0.5);
}

}  // namespace colour
