// XYZ, L*a*b*, L*C*h, xyY and L*u*v* conversions on the working vectors.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/lab_kernels.h"
#include "colour/white_points.h"
#include "colour/working_vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// L*a*b* uses the exact CIE fractions (colour/lab_kernels.h); L*u*v* keeps
// the rounded 0.008856 and 903.3, so the two lightnesses differ slightly near
// black.
using colour::kernels::kLabEpsilon;
using colour::kernels::kLabKappa;
using colour::kernels::kOneThird;
constexpr double kLuvEpsilon = 0.008856;
constexpr double kLuvKappa = 903.3;
constexpr double kDegrees = 57.29577951308232;

}  // namespace

namespace colour {
namespace {

using kernels::cubeRoot;
using kernels::labF;
using kernels::labFInverse;

// XYZToLab, inlined into the working-vector conversions.
// X / Xn and Z / Zn go as one pair through the divisions and, where both
// take the root's range, through the root.
inline __attribute__((always_inline)) void xyzToLab(const double xyz[3], White w, double lab[3]) {
    using kernels::Pair;
    const Pair xz = Pair{xyz[0], xyz[2]} / Pair{w.Xn, w.Zn};
    const double fy = labF(xyz[1] / 100);
    double fx, fz;
    if (xz[0] > kLabEpsilon && xz[0] <= 1e300 && xz[1] > kLabEpsilon && xz[1] <= 1e300) {
        const Pair f = kernels::rootPairInRange(xz);
        fx = f[0];
        fz = f[1];
    } else {
        fx = labF(xz[0]);
        fz = labF(xz[1]);
    }
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

// f of L*a*b* for both values of a pair: both through one root where both
// take the root's range, else one by one; the same bits either way.
inline __attribute__((always_inline)) kernels::Pair labFPair(kernels::Pair r) {
    if (r[0] > kLabEpsilon && r[0] <= 1e300 && r[1] > kLabEpsilon && r[1] <= 1e300)
        return kernels::rootPairInRange(r);
    return kernels::Pair{labF(r[0]), labF(r[1])};
}

// xyzToLab of two colours side by side: X / Xn and Z / Zn of each colour as
// one pair, the two Y / 100 as a third, each pair through one division and
// one root. Every value takes the operations xyzToLab gives it, so the same
// bits, with the work of the two colours' divisions and roots overlapping.
inline __attribute__((always_inline)) void xyzToLab2(const double xyz0[3], White w0, const double xyz1[3], White w1,
                                                     double lab0[3], double lab1[3]) {
    using kernels::Pair;
    const Pair f0 = labFPair(Pair{xyz0[0], xyz0[2]} / Pair{w0.Xn, w0.Zn});
    const Pair f1 = labFPair(Pair{xyz1[0], xyz1[2]} / Pair{w1.Xn, w1.Zn});
    const Pair fy = labFPair(Pair{xyz0[1], xyz1[1]} / Pair{100, 100});
    lab0[0] = 116 * fy[0] - 16;
    lab0[1] = 500 * (f0[0] - fy[0]);
    lab0[2] = 200 * (fy[0] - f0[1]);
    lab1[0] = 116 * fy[1] - 16;
    lab1[1] = 500 * (f1[0] - fy[1]);
    lab1[2] = 200 * (fy[1] - f1[1]);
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

void XYZToLab2(const double xyz0[3], White w0, const double xyz1[3], White w1, double lab0[3], double lab1[3]) {
    xyzToLab2(xyz0, w0, xyz1, w1, lab0, lab1);
}

// Each colour's X / Xn and Z / Zn as one pair, the first two Y / 100 as
// another and the third alone: the operations xyzToLab gives each value, so
// the same bits, with the three colours' divisions and roots overlapping
// (one after another, each waits on the last).
void XYZToLab3(const double* const xyz[3], const White w[3], double* const lab[3]) {
    using kernels::Pair;
    // Every quotient first, then, where all nine take the root's range (as
    // a reading does), the five roots in one straight run, so that their
    // chains overlap; else pair by pair as labFPair takes them.
    Pair r[3];
    for (int k = 0; k < 3; ++k) r[k] = Pair{xyz[k][0], xyz[k][2]} / Pair{w[k].Xn, w[k].Zn};
    const Pair ry = Pair{xyz[0][1], xyz[1][1]} / Pair{100, 100};
    const double ry2 = xyz[2][1] / 100;
    const auto inRange = [](double v) { return v > kLabEpsilon && v <= 1e300; };
    bool all = inRange(ry2) && inRange(ry[0]) && inRange(ry[1]);
    for (int k = 0; k < 3; ++k) all = all && inRange(r[k][0]) && inRange(r[k][1]);
    Pair f[3], fy01;
    double fy2;
    if (all) {
        f[0] = kernels::rootPairInRange(r[0]);
        f[1] = kernels::rootPairInRange(r[1]);
        f[2] = kernels::rootPairInRange(r[2]);
        fy01 = kernels::rootPairInRange(ry);
        fy2 = kernels::rootInRange(ry2);
    } else {
        for (int k = 0; k < 3; ++k) f[k] = labFPair(r[k]);
        fy01 = labFPair(ry);
        fy2 = labF(ry2);
    }
    const double fy[3] = {fy01[0], fy01[1], fy2};
    for (int k = 0; k < 3; ++k) {
        lab[k][0] = 116 * fy[k] - 16;
        lab[k][1] = 500 * (f[k][0] - fy[k]);
        lab[k][2] = 200 * (fy[k] - f[k][1]);
    }
}

double LabLightness(double Y) { return kernels::LabLightness(Y); }

void LabToXYZ(const double lab[3], White w, double xyz[3]) { kernels::LabToXYZ(lab, w, xyz); }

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
    if (!colour::kernels::ClipsNegatives(clip))
        return;
    double* v = colour::FirstThree(XYZvector);
    for (int i = 0; i < 3; ++i)
        if (v[i] < 0)
            v[i] = 0;
}

void StoreXYZ(const double xyz[3], QStringView clip) {
    colour::kernels::StoreXYZ(colour::FirstThree(XYZvector), xyz, colour::kernels::ClipsNegatives(clip));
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

void XYZ2LabW1Pair(const double xyz0[3], const double xyz1[3], double lab0[3], double lab1[3]) {
    const White w = tableWhite();
    colour::xyzToLab2(xyz0, w, xyz1, w, lab0, lab1);
    double* const v = colour::FirstThree(XYZvector);
    v[0] = xyz1[0];
    v[1] = xyz1[1];
    v[2] = xyz1[2];
    storeLab(lab1);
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
