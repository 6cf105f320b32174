// XYZ, L*a*b*, L*C*h, xyY and L*u*v* conversions on the working vectors.

#include "colour/conversions.h"
#include "colour/global_variables.h"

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

// a * b as p + e exactly (Veltkamp's split, Dekker's product).
inline void exactProduct(double a, double b, double& p, double& e) {
    constexpr double split = 134217729.0;  // 2^27 + 1
    double t = split * a;
    const double ah = t - (t - a), al = a - ah;
    t = split * b;
    const double bh = t - (t - b), bl = b - bh;
    p = a * b;
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// The cube root of r: a first guess from the exponent bits, two Halley
// steps, and a Newton step on the residual r - y^3 taken exactly, which
// lands within half a unit of the last place or next to it; outside the
// range where y^3 can neither overflow nor lose precision, pow itself.
// (cbrt of the C library differs from the pow form by up to four units and
// costs as much as pow here.)
inline double cubeRoot(double r) {
    if (!(r >= 1e-300 && r <= 1e300))
        return std::pow(r, kOneThird);
    std::uint64_t bits;
    std::memcpy(&bits, &r, sizeof bits);
    bits = bits / 3 + 0x2A9F7893782DA1CEull;
    double y;
    std::memcpy(&y, &bits, sizeof y);
    for (int i = 0; i < 2; ++i) {
        const double y3 = y * y * y;
        y = y * (y3 + 2 * r) / (2 * y3 + r);
    }
    double y2, e2, y3, e3;
    exactProduct(y, y, y2, e2);
    exactProduct(y2, y, y3, e3);
    const double residual = ((y3 - r) + e3) + e2 * y;
    return y - residual / (3 * y2);
}

double labF(double r) { return r > kLabEpsilon ? cubeRoot(r) : (kLabKappa * r + 16) / 116; }
double labFInverse(double f) {
    const double f3 = std::pow(f, 3);
    return f3 > kLabEpsilon ? f3 : (116 * f - 16) / kLabKappa;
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

void XYZToLab(const double xyz[3], White w, double lab[3]) {
    const double fx = labF(xyz[0] / w.Xn);
    const double fy = labF(xyz[1] / 100);
    const double fz = labF(xyz[2] / w.Zn);
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

double LabLightness(double Y) { return 116 * labF(Y / 100) - 16; }

void LabToXYZ(const double lab[3], White w, double xyz[3]) {
    const double L = lab[0];
    const double yr = L > 8 ? std::pow((L + 16) / 116, 3) : L / kLabKappa;
    const double fy = (L + 16) / 116;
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

White namedWhite(QStringView illuminant, int observer) {
    White w{};
    XnYnZn(illuminant, observer, w.Xn, w.Zn);
    return w;
}

// White of row illuminantID: Xn = (100 / y) * x, Zn = (100 / y) * z.
White tableWhite() {
    const double* row = illuminant.block(illuminantID);
    return {(100 / row[1]) * row[0], (100 / row[1]) * row[2]};
}

void readXYZ(double xyz[3]) {
    xyz[0] = XYZvector(0);
    xyz[1] = XYZvector(1);
    xyz[2] = XYZvector(2);
}

void storeLab(const double lab[3]) {
    LabVector(0) = lab[0];
    LabVector(1) = lab[1];
    LabVector(2) = lab[2];
}

void labToXYZvector(White w, QStringView clip) {
    const double lab[3] = {LabVector(0), LabVector(1), LabVector(2)};
    double xyz[3];
    colour::LabToXYZ(lab, w, xyz);
    StoreXYZ(xyz, clip);
}

// Stores x, y, Y of XYZvector, or for black the given white chromaticity
// and Y = 3e-6.
template <class BlackWhite>
void xyzToXyY(BlackWhite blackWhite) {
    const double X = XYZvector(0), Y = XYZvector(1), Z = XYZvector(2);
    const double S = (X + Y) + Z;
    if (S != 0) {
        xyYvector(0) = X / S;
        xyYvector(1) = Y / S;
        xyYvector(2) = Y;
    } else {
        double x, y;
        blackWhite(x, y);
        xyYvector(0) = x;
        xyYvector(1) = y;
        xyYvector(2) = 3e-6;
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

void ClipNegativeXYZ(QStringView clip) {
    if (clip == u"0")
        return;
    for (int i = 0; i < 3; ++i)
        if (XYZvector(i) < 0)
            XYZvector(i) = 0;
}

void StoreXYZ(const double xyz[3], QStringView clip) {
    XYZvector(0) = xyz[0];
    XYZvector(1) = xyz[1];
    XYZvector(2) = xyz[2];
    // A zero Y forces X and Z to 0 before the clip, whatever the clip text.
    if (XYZvector(1) == 0) {
        XYZvector(0) = 0;
        XYZvector(2) = 0;
    }
    ClipNegativeXYZ(clip);
}

void XYZ2Lab(QStringView illuminant, int observer) {
    const White w = namedWhite(illuminant, observer);
    double xyz[3], lab[3];
    readXYZ(xyz);
    colour::XYZToLab(xyz, w, lab);
    storeLab(lab);
}

void XYZ2LabW1() {
    const White w = tableWhite();
    double xyz[3], lab[3];
    readXYZ(xyz);
    colour::XYZToLab(xyz, w, lab);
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
