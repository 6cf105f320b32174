#pragma once
// The arithmetic of L*a*b* for the conversions that inline it: the cube root
// L*a*b* takes, its lightness function and the inverse, L*a*b* -> XYZ and
// the store of an XYZ result.
// colour/conversions.h gives the same as out-of-line functions (CubeRoot,
// LabLightness, LabToXYZ, StoreXYZ); a hot path of another file (the Munsell
// interpolation) takes them from here, so that the results are the same
// bits without the calls.

#include "colour/conversions.h"

#include <QStringView>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace colour::kernels {

inline constexpr double kLabEpsilon = 216.0 / 24389.0;
inline constexpr double kLabKappa = 24389.0 / 27.0;
inline constexpr double kOneThird = 0.3333333333333333;

// Cube root by Newton's iteration, for the constant tables below.
constexpr double constCbrt(double m) {
    double y = 1;
    for (int i = 0; i < 100; ++i)
        y -= (y * y * y - m) / (3 * y * y);
    return y;
}

// (2^k m)^(1/3) for m in [1, 2) and k = 0, 1, 2, in 64 equal pieces of m,
// each by the Taylor polynomial of degree 2 about its centre (within 3e-8).
inline constexpr int kPieceBits = 6;
inline constexpr int kPieces = 1 << kPieceBits;
struct RootPiece {
    double c0, c1, c2;
};
constexpr std::array<RootPiece, 3 * kPieces> makeRootPieces() {
    std::array<RootPiece, 3 * kPieces> pieces{};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < kPieces; ++i) {
            const double m = 1 + (i + 0.5) / kPieces;
            const double c = constCbrt((1 << k) * m);
            pieces[k * kPieces + i] = {c, c / (3 * m), -c / (9 * m * m)};
        }
    return pieces;
}
inline constexpr std::array<RootPiece, 3 * kPieces> kRootPieces = makeRootPieces();

inline double fromBits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}
inline std::uint64_t toBits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Two doubles in one SSE2 register, and their bits.
using Pair = double __attribute__((vector_size(16)));
using PairBits = std::uint64_t __attribute__((vector_size(16)));

// The cube root of r. With r = m 2^(3q + k), m in [1, 2): a first value g
// of (2^k m)^(1/3) from m's piece, then, scaled by 2^q, one Halley step. g
// is rounded to 26 significant bits, so that g^2 and the products of g with
// the two halves of g^2 are exact: the residual g^3 - r is taken with one
// rounding, and the step (cubic from g's 2^-24) lands within half a unit of
// the last place but where the root lies within about 2^-70 of a half unit.
// (cbrt of the C library differs from the correctly rounded root by a unit
// in about half the cases and costs more than this.) For r in [1e-300,
// 1e300], where these products can neither overflow nor lose precision.
// The first value of rootInRange before its rounding: g of r's piece and
// the bits of its scale 2^q.
struct RootGuess {
    double g;
    std::uint64_t scale;
};
inline __attribute__((always_inline)) RootGuess rootGuess(double r) {
    constexpr std::uint64_t kMantissa = 0x000FFFFFFFFFFFFFull, kOne = 0x3FF0000000000000ull;
    constexpr int kBelowPiece = 52 - kPieceBits;
    const std::uint64_t bits = toBits(r);
    const int biased = int(bits >> 52) + 2 * 1023;  // the exponent + 3 x 1023
    const int q = biased / 3, k = biased - 3 * q;   // q keeps a bias of 1023
    const std::uint64_t mBits = (bits & kMantissa) | kOne;
    // m less the centre of its piece (exact).
    const double d = fromBits(mBits) -
                     fromBits((mBits & ~((std::uint64_t(1) << kBelowPiece) - 1)) | (std::uint64_t(1) << (kBelowPiece - 1)));
    const RootPiece& p = kRootPieces[k * kPieces + int((bits >> kBelowPiece) & (kPieces - 1))];
    return {(p.c0 + d * p.c1) + (d * d) * p.c2, std::uint64_t(q - 1023) << 52};
}

// g rounded to 26 significant bits (half a unit of the 27 dropped bits up)
// and scaled by 2^q, lane by lane: integer operations on the bits, done in
// the register g is in.
inline __attribute__((always_inline)) Pair roundGuess(Pair g, PairBits scale) {
    constexpr std::uint64_t kLow27 = (std::uint64_t(1) << 27) - 1;
    const PairBits half = {std::uint64_t(1) << 26, std::uint64_t(1) << 26}, high = {~kLow27, ~kLow27};
    return reinterpret_cast<Pair>(((reinterpret_cast<PairBits>(g) + half) & high) + scale);
}

// The first value y of rootInRange, from r's piece, scaled and rounded.
inline __attribute__((always_inline)) double rootStart(double r) {
    const RootGuess guess = rootGuess(r);
    return roundGuess(Pair{guess.g, guess.g}, PairBits{guess.scale, guess.scale})[0];
}

inline constexpr std::uint64_t kHigh26 = ~((std::uint64_t(1) << 27) - 1);

inline __attribute__((always_inline)) double rootInRange(double r) {
    const double y = rootStart(r);
    const double y2 = y * y;
    // The high half of y2 by a mask in its own register.
    const PairBits high = {kHigh26, kHigh26};
    const double y2high = reinterpret_cast<Pair>(reinterpret_cast<PairBits>(Pair{y2, y2}) & high)[0];
    const double y2low = y2 - y2high;
    const double a = y2high * y, b = y2low * y;
    const double residual = (a - r) + b;
    // 2 y^3 + r needs no more than the rounded cube.
    const double y3 = y2 * y;
    return y - residual * (y / ((y3 + y3) + r));
}

// rootInRange of two values at once, lane by lane: the same operations, so
// the same bits, in half the instructions from y on.
inline __attribute__((always_inline)) Pair rootPairInRange(Pair r) {
    const RootGuess g0 = rootGuess(r[0]), g1 = rootGuess(r[1]);
    const Pair y = roundGuess(Pair{g0.g, g1.g}, PairBits{g0.scale, g1.scale});
    const Pair y2 = y * y;
    const PairBits high = {kHigh26, kHigh26};
    const Pair y2high = reinterpret_cast<Pair>(reinterpret_cast<PairBits>(y2) & high);
    const Pair y2low = y2 - y2high;
    const Pair a = y2high * y, b = y2low * y;
    const Pair residual = (a - r) + b;
    const Pair y3 = y2 * y;
    return y - residual * (y / ((y3 + y3) + r));
}

// Outside that range, pow itself.
inline double cubeRoot(double r) { return r >= 1e-300 && r <= 1e300 ? rootInRange(r) : std::pow(r, kOneThird); }


inline __attribute__((always_inline)) double labF(double r) {
    if (!(r > kLabEpsilon))
        return (kLabKappa * r + 16) / 116;
    return r <= 1e300 ? rootInRange(r) : std::pow(r, kOneThird);
}
// The cube by products: pow(f, 3) costs several times as much and agrees
// within a unit in the last place.
inline double labFInverse(double f) {
    const double f3 = f * f * f;
    return f3 > kLabEpsilon ? f3 : (116 * f - 16) / kLabKappa;
}

inline __attribute__((always_inline)) double LabLightness(double Y) { return 116 * labF(Y / 100) - 16; }

// What L*a*b* -> XYZ takes of L* alone: f(Y / Yn) and Y / Yn.
struct LightnessTerms {
    double fy, yr;
};
inline __attribute__((always_inline)) LightnessTerms LabLightnessTerms(double L) {
    const double fy = (L + 16) / 116;
    return {fy, L > 8 ? fy * fy * fy : L / kLabKappa};
}

// L*a*b* -> XYZ with the terms of its L* (lab[0]) made beforehand.
inline __attribute__((always_inline)) void LabToXYZ(const double lab[3], LightnessTerms l, White w, double xyz[3]) {
    const double fx = lab[1] / 500 + l.fy;
    const double fz = l.fy - lab[2] / 200;
    xyz[0] = w.Xn * labFInverse(fx);
    xyz[1] = 100 * l.yr;
    xyz[2] = w.Zn * labFInverse(fz);
}

inline __attribute__((always_inline)) void LabToXYZ(const double lab[3], White w, double xyz[3]) {
    LabToXYZ(lab, LabLightnessTerms(lab[0]), w, xyz);
}

// Whether the clip text of StoreXYZ and ClipNegativeXYZ sets negative values
// to 0 (every text but "0").
inline bool ClipsNegatives(QStringView clip) { return !(clip.size() == 1 && clip[0] == u'0'); }

// StoreXYZ into `v`, the first three elements of XYZvector.
inline __attribute__((always_inline)) void StoreXYZ(double* v, const double xyz[3], bool clipNegatives) {
    v[0] = xyz[0];
    v[1] = xyz[1];
    v[2] = xyz[2];
    // A zero Y forces X and Z to 0 before the clip, whatever the clip text.
    if (v[1] == 0) {
        v[0] = 0;
        v[2] = 0;
    }
    if (clipNegatives)
        for (int i = 0; i < 3; ++i)
            if (v[i] < 0)
                v[i] = 0;
}

}  // namespace colour::kernels
