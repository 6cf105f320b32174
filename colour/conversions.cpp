// XYZ, L*a*b*, L*C*h, xyY and L*u*v* conversions on the working vectors.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/white_points.h"
#include "colour/working_vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// L*a*b* uses the exact CIE fractions; L*u*v* keeps the rounded 0.008856 and
// 903.3, so the two lightnesses differ slightly near black.
constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabKappa = 24389.0 / 27.0;
constexpr double kLuvEpsilon = 0.008856;
constexpr double kLuvKappa = 903.3;
constexpr double kOneThird = 0.3333333333333333;
constexpr double kDegrees = 57.29577951308232;

}  // namespace

namespace colour {
namespace {

// Cube root by Newton's iteration, for the constant tables below.
constexpr double constCbrt(double m) {
    double y = 1;
    for (int i = 0; i < 100; ++i)
        y -= (y * y * y - m) / (3 * y * y);
    return y;
}

// (2^k m)^(1/3) for m in [1, 2) and k = 0, 1, 2, in 64 equal pieces of m,
// each by the Taylor polynomial of degree 2 about its centre (within 3e-8).
constexpr int kPieceBits = 6;
constexpr int kPieces = 1 << kPieceBits;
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
constexpr std::array<RootPiece, 3 * kPieces> kRootPieces = makeRootPieces();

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

// The cube root of r. With r = m 2^(3q + k), m in [1, 2): a first value g
// of (2^k m)^(1/3) from m's piece, then, scaled by 2^q, one Halley step. g
// is rounded to 26 significant bits, so that g^2 and the products of g with
// the two halves of g^2 are exact: the residual g^3 - r is taken with one
// rounding, and the step (cubic from g's 2^-24) lands within half a unit of
// the last place but where the root lies within about 2^-70 of a half unit.
// (cbrt of the C library differs from the correctly rounded root by a unit
// in about half the cases and costs more than this.) For r in [1e-300,
// 1e300], where these products can neither overflow nor lose precision.
inline double rootInRange(double r) {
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
    const double g = (p.c0 + d * p.c1) + (d * d) * p.c2;
    constexpr std::uint64_t kLow27 = (std::uint64_t(1) << 27) - 1;
    const double y =
        fromBits(((toBits(g) + (std::uint64_t(1) << 26)) & ~kLow27) + (std::uint64_t(q - 1023) << 52));
    const double y2 = y * y;
    const double y2high = fromBits(toBits(y2) & ~kLow27);
    const double y2low = y2 - y2high;
    const double a = y2high * y, b = y2low * y;
    const double residual = (a - r) + b;
    // 2 y^3 + r needs no more than the rounded cube.
    const double y3 = y2 * y;
    return y - residual * (y / ((y3 + y3) + r));
}

// Outside that range, pow itself.
inline double cubeRoot(double r) { return r >= 1e-300 && r <= 1e300 ? rootInRange(r) : std::pow(r, kOneThird); }


double labF(double r) {
    if (!(r > kLabEpsilon))
        return (kLabKappa * r + 16) / 116;
    return r <= 1e300 ? rootInRange(r) : std::pow(r, kOneThird);
}
// The cube by products: pow(f, 3) costs several times as much and agrees
// within a unit in the last place.
double labFInverse(double f) {
    const double f3 = f * f * f;
    return f3 > kLabEpsilon ? f3 : (116 * f - 16) / kLabKappa;
}

// XYZToLab, inlined into the working-vector conversions.
inline __attribute__((always_inline)) void xyzToLab(const double xyz[3], White w, double lab[3]) {
    const double fx = labF(xyz[0] / w.Xn);
    const double fy = labF(xyz[1] / 100);
    const double fz = labF(xyz[2] / w.Zn);
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

}  // namespace

double CubeRoot(double r) { return cubeRoot(r); }

void HueAngle(double a, double b, double& hue) {
    if (a == 0)
        hue = b > 0 ? 90 : (b == 0 ? 0 : 270);
    else if (a < 0)
        hue = 180 + kDegrees * std::atan(b / a);
    else if (a > 0 && b < 0)
        hue = 360 + kDegrees * std::atan(b / a);
    else if (a > 0)
        hue = kDegrees * std::atan(b / a);
}

void ChromaHue(double a, double b, double chroma, double& hue) {
    // The rounding noise of a neutral (|a|, |b| near 1e-5) would otherwise
    // show as an arbitrary hue beside a chroma that reads .00.
    if (chroma < kNeutralChroma)
        hue = 0;
    else
        HueAngle(a, b, hue);
}

void XYZToLab(const double xyz[3], White w, double lab[3]) { xyzToLab(xyz, w, lab); }

double LabLightness(double Y) { return 116 * labF(Y / 100) - 16; }

void LabToXYZ(const double lab[3], White w, double xyz[3]) {
    const double L = lab[0];
    const double fy = (L + 16) / 116;
    const double yr = L > 8 ? fy * fy * fy : L / kLabKappa;
    const double fx = lab[1] / 500 + fy;
    const double fz = fy - lab[2] / 200;
    xyz[0] = w.Xn * labFInverse(fx);
    xyz[1] = 100 * yr;
    xyz[2] = w.Zn * labFInverse(fz);
}

void MatMul33(const double m[9], const double v[3], double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = ((0 + m[3 * i] * v[0]) + m[3 * i + 1] * v[1]) + m[3 * i + 2] * v[2];
}

}  // namespace colour

namespace GlobalVariables {
namespace {

using colour::White;

// The conversions ask for a few whites call after call (a window may
// alternate D65 and D50, or two observers), and a fixed white's values never
// change (a measured white's do, so it is looked up on every call): each
// thread keeps the last few fixed whites it looked up.
inline White namedWhite(QStringView illuminant, int observer) {
    constexpr qsizetype kLongestName = 10;
    struct Last {
        char16_t name[kLongestName] = {};
        qsizetype size = -1;
        int observer = 0;
        White w{};
    };
    constexpr int kKept = 4;
    thread_local Last last[kKept];
    thread_local int next = 0;
    const qsizetype n = illuminant.size();
    const char16_t* s = illuminant.utf16();
    for (const Last& l : last) {
        if (n != l.size || observer != l.observer)
            continue;
        qsizetype i = 0;
        while (i < n && s[i] == l.name[i])
            ++i;
        if (i == n)
            return l.w;
    }
    White w{};
    if (XnYnZnFixed(illuminant, observer, w.Xn, w.Zn) && n <= kLongestName) {
        Last& l = last[next];
        next = (next + 1) % kKept;
        std::copy(s, s + n, l.name);
        l.size = n;
        l.observer = observer;
        l.w = w;
    }
    return w;
}

// White of row illuminantID: Xn = (100 / y) * x, Zn = (100 / y) * z.
White tableWhite() {
    const double* row = illuminant.block(illuminantID);
    return {(100 / row[1]) * row[0], (100 / row[1]) * row[2]};
}

void readXYZ(double xyz[3]) {
    const double* v = colour::FirstThree(XYZvector);
    xyz[0] = v[0];
    xyz[1] = v[1];
    xyz[2] = v[2];
}

void storeLab(const double lab[3]) {
    double* v = colour::FirstThree(LabVector);
    v[0] = lab[0];
    v[1] = lab[1];
    v[2] = lab[2];
}

void labToXYZvector(White w, QStringView clip) {
    const double* v = colour::FirstThree(LabVector);
    const double lab[3] = {v[0], v[1], v[2]};
    double xyz[3];
    colour::LabToXYZ(lab, w, xyz);
    StoreXYZ(xyz, clip);
}

// Stores x, y, Y of XYZvector, or for black the given white chromaticity
// and Y = 3e-6.
template <class BlackWhite>
void xyzToXyY(BlackWhite blackWhite) {
    const double* xyz = colour::FirstThree(XYZvector);
    const double X = xyz[0], Y = xyz[1], Z = xyz[2];
    double* xyY = colour::FirstThree(xyYvector);
    const double S = (X + Y) + Z;
    if (S != 0) {
        xyY[0] = X / S;
        xyY[1] = Y / S;
        xyY[2] = Y;
    } else {
        double x, y;
        blackWhite(x, y);
        xyY[0] = x;
        xyY[1] = y;
        xyY[2] = 3e-6;
    }
}

struct UVWhite {
    double un, vn;
};

UVWhite uvOfTableRow() {
    const double* row = illuminant.block(illuminantID);
    const double x = row[0], y = row[1];
    const double d = -2 * x + 12 * y + 3;
    return {4 * x / d, 9 * y / d};
}

// L* of the L*u*v* family.
double luvLightness(double Y) {
    const double t = Y / 100;
    return t > kLuvEpsilon ? 116 * std::pow(t, kOneThird) - 16 : kLuvKappa * t;
}

}  // namespace

colour::White NamedWhite(QStringView illuminant, int observer) { return namedWhite(illuminant, observer); }

void ClipNegativeXYZ(QStringView clip) {
    if (clip.size() == 1 && clip[0] == u'0')
        return;
    double* v = colour::FirstThree(XYZvector);
    for (int i = 0; i < 3; ++i)
        if (v[i] < 0)
            v[i] = 0;
}

void StoreXYZ(const double xyz[3], QStringView clip) {
    double* v = colour::FirstThree(XYZvector);
    v[0] = xyz[0];
    v[1] = xyz[1];
    v[2] = xyz[2];
    // A zero Y forces X and Z to 0 before the clip, whatever the clip text.
    if (v[1] == 0) {
        v[0] = 0;
        v[2] = 0;
    }
    ClipNegativeXYZ(clip);
}

void XYZ2Lab(QStringView illuminant, int observer) {
    const White w = namedWhite(illuminant, observer);
    double xyz[3], lab[3];
    readXYZ(xyz);
    colour::xyzToLab(xyz, w, lab);
    storeLab(lab);
}

void XYZ2LabW1() {
    const White w = tableWhite();
    double xyz[3], lab[3];
    readXYZ(xyz);
    colour::xyzToLab(xyz, w, lab);
    storeLab(lab);
}

void Lab2XYZ(QStringView illuminant, int observer, QStringView clip) {
    labToXYZvector(namedWhite(illuminant, observer), clip);
}

void Lab2XYZW1(QStringView clip) { labToXYZvector(tableWhite(), clip); }

void Lab2LCh() {
    const double L = LabVector(0), a = LabVector(1), b = LabVector(2);
    LCHabVector(0) = L;
    LCHabVector(1) = std::sqrt(a * a + b * b);
    colour::ChromaHue(a, b, LCHabVector(1), LCHabVector(2));
}

void XYZ2xyY(QStringView illuminant, int observer) {
    xyzToXyY([&](double& x, double& y) {
        const White w = namedWhite(illuminant, observer);
        x = w.Xn / (w.Xn + 100 + w.Zn);
        y = 100 / (w.Xn + 100 + w.Zn);
    });
}

void XYZ2xyYW1() {
    xyzToXyY([](double& x, double& y) {
        const double* row = illuminant.block(illuminantID);
        x = row[0];
        y = row[1];
    });
}

void xyY2XYZ() {
    const double x = xyYvector(0), y = xyYvector(1), Y = xyYvector(2);
    XYZvector(0) = (Y / y) * x;
    XYZvector(1) = Y;
    XYZvector(2) = (Y / y) * ((1 - x) - y);
}

namespace {

// L*, u*, v* of XYZvector against the white u'n, v'n.
void xyzToLuv(UVWhite w) {
    const double X = XYZvector(0), Y = XYZvector(1), Z = XYZvector(2);
    const double D = X + 15 * Y + 3 * Z;
    const double u = D == 0 ? 4.0 / 19.0 : 4 * X / D;
    const double v = D == 0 ? 9.0 / 19.0 : 9 * Y / D;
    const double L = luvLightness(Y);
    LuvVector(0) = L;
    LuvVector(1) = 13 * L * (u - w.un);
    LuvVector(2) = 13 * L * (v - w.vn);
}

}  // namespace

void XYZ2Luv(QStringView illuminant, int observer) {
    const White n = namedWhite(illuminant, observer);
    const double d = n.Xn + 1500 + 3 * n.Zn;
    xyzToLuv({4 * n.Xn / d, 900 / d});
}

void XYZ2LuvW1() { xyzToLuv(uvOfTableRow()); }

void XYZ2LuvP(QStringView, int) {
    const double X = XYZvector(0), Y = XYZvector(1), Z = XYZvector(2);
    const double D = X + 15 * Y + 3 * Z;
    LuvPvector(0) = luvLightness(Y);
    LuvPvector(1) = D == 0 ? 4.0 / 19.0 : 4 * X / D;
    LuvPvector(2) = D == 0 ? 9.0 / 19.0 : 9 * Y / D;
}

void Luv2XYZ(QStringView clip) {
    const UVWhite w = uvOfTableRow();
    const double L = LuvVector(0), us = LuvVector(1), vs = LuvVector(2);
    if (L == 0) {
        XYZvector(0) = 0;
        XYZvector(1) = 0;
        XYZvector(2) = 0;
    } else {
        const double u = us / (13 * L) + w.un;
        const double v = vs / (13 * L) + w.vn;
        XYZvector(1) = L <= 8 ? 100 * (L / kLuvKappa) : 100 * std::pow((L + 16) / 116, 3);
        const double Y = XYZvector(1);
        XYZvector(0) = u * (9 * Y / (4 * v));
        const double X = XYZvector(0);
        XYZvector(2) = (X * (4 / u - 1) - 15 * Y) * kOneThird;
    }
    if (XYZvector(1) == 0) {
        XYZvector(0) = 0;
        XYZvector(2) = 0;
    }
    ClipNegativeXYZ(clip);
}

void Luv2LCh() {
    const double L = LuvVector(0), u = LuvVector(1), v = LuvVector(2);
    LCHuvVector(0) = L;
    LCHuvVector(1) = std::sqrt(u * u + v * v);
    colour::ChromaHue(u, v, LCHuvVector(1), LCHuvVector(2));
}

}  // namespace GlobalVariables
