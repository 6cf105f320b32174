#include "tools/custom_space/space_profile.h"

#include "tools/custom_space/space_entry.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace tools::custom_space {

namespace {

struct CurveFree {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
struct ProfileClose {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct MluFree {
    void operator()(cmsMLU* m) const { cmsMLUfree(m); }
};
using Curve = std::unique_ptr<cmsToneCurve, CurveFree>;
using Profile = std::unique_ptr<void, ProfileClose>;
using Mlu = std::unique_ptr<cmsMLU, MluFree>;

const QString kNotCreated = QStringLiteral("The profile could not be created!");

bool WriteText(cmsHPROFILE profile, cmsTagSignature tag, const QString& text) {
    Mlu mlu(cmsMLUalloc(nullptr, 1));
    if (!mlu)
        return false;
    const std::wstring w = text.toStdWString();
    cmsMLUsetWide(mlu.get(), "en", "US", w.c_str());
    return cmsWriteTag(profile, tag, mlu.get());
}

bool Finite(const ProfileInputs& in) {
    const double values[] = {in.white[0], in.white[1], in.primaries[0][0], in.primaries[0][1], in.primaries[1][0],
                             in.primaries[1][1], in.primaries[2][0], in.primaries[2][1], in.offset, in.gamma,
                             in.transition, in.slope, in.inverseGamma};
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

double Det3(const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

QString Refused(const QString& reason) { return kNotCreated + QStringLiteral("\r\n") + reason; }

using Mat3 = std::array<std::array<double, 3>, 3>;

Mat3 Multiply(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

// The inverse by cofactors; false for a matrix of determinant 0.
bool Invert(const Mat3& m, Mat3& out) {
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1], c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2],
                 c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (!std::isfinite(det) || det == 0)
        return false;
    out = {{{c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det, (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
            {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
            {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det, (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det}}};
    return true;
}

// The Bradford adaptation from the white XYZ `from` to D50, as the library
// adapts a display profile's colorants.
bool BradfordToD50(const cmsCIEXYZ& from, Mat3& out) {
    const Mat3 cone{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    Mat3 back{};
    if (!Invert(cone, back))
        return false;
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    const double src[3] = {from.X, from.Y, from.Z}, dst[3] = {d50->X, d50->Y, d50->Z};
    Mat3 scale{};
    for (int i = 0; i < 3; ++i) {
        const double s = cone[i][0] * src[0] + cone[i][1] * src[1] + cone[i][2] * src[2];
        const double d = cone[i][0] * dst[0] + cone[i][1] * dst[1] + cone[i][2] * dst[2];
        scale[i][i] = d / s;
    }
    out = Multiply(back, Multiply(scale, cone));
    for (const auto& row : out)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// The profile's matrix of a white and primaries: the Bradford adaptation of
// the white to D50 ('chad') and the three colorants adapted to D50, solved
// here in double precision: the library's builder refuses primaries whose
// matrix has a determinant below 1e-4, twice the area of their triangle, and
// so thin but real triangles that a space is made of. False when they cannot
// be solved.
struct ProfileMatrix {
    Mat3 chad{};
    cmsCIEXYZ colorants[3]{};
};

bool SolveMatrix(const cmsCIExyY& white, const cmsCIExyYTRIPLE& primaries, ProfileMatrix& out) {
    Mat3 p{};
    const cmsCIExyY* each[3] = {&primaries.Red, &primaries.Green, &primaries.Blue};
    for (int c = 0; c < 3; ++c) {
        p[0][c] = each[c]->x;
        p[1][c] = each[c]->y;
        p[2][c] = 1 - each[c]->x - each[c]->y;
    }
    Mat3 inverse{};
    if (!Invert(p, inverse))
        return false;
    cmsCIEXYZ whiteXYZ;
    cmsxyY2XYZ(&whiteXYZ, &white);
    const double w[3] = {whiteXYZ.X, whiteXYZ.Y, whiteXYZ.Z};
    Mat3 rgbToXyz{};
    for (int c = 0; c < 3; ++c) {
        const double share = inverse[c][0] * w[0] + inverse[c][1] * w[1] + inverse[c][2] * w[2];
        for (int r = 0; r < 3; ++r)
            rgbToXyz[r][c] = p[r][c] * share;
    }
    if (!BradfordToD50(whiteXYZ, out.chad))
        return false;
    const Mat3 adapted = Multiply(out.chad, rgbToXyz);
    for (int c = 0; c < 3; ++c) {
        out.colorants[c] = {adapted[0][c], adapted[1][c], adapted[2][c]};
        if (!std::isfinite(out.colorants[c].X) || !std::isfinite(out.colorants[c].Y) ||
            !std::isfinite(out.colorants[c].Z))
            return false;
    }
    return true;
}

// A number the profile's s15Fixed16 fields hold: the library writes
// floor(v * 65536 + 0.5) into 32 signed bits, and a number beyond them
// (-32768 to just under 32768) would be written as -32768.
bool Held(double v) {
    if (!std::isfinite(v))
        return false;
    const double fixed = std::floor(v * 65536.0 + 0.5);
    return fixed >= -2147483648.0 && fixed <= 2147483647.0;
}

bool Held(const ProfileMatrix& m) {
    for (const auto& row : m.chad)
        for (double v : row)
            if (!Held(v))
                return false;
    for (const cmsCIEXYZ& c : m.colorants)
        if (!Held(c.X) || !Held(c.Y) || !Held(c.Z))
            return false;
    return true;
}

cmsCIExyY WhiteOf(const ProfileInputs& in) { return {in.white[0], in.white[1], 1.0}; }

cmsCIExyYTRIPLE PrimariesOf(const ProfileInputs& in) {
    return {{in.primaries[0][0], in.primaries[0][1], 1.0},
            {in.primaries[1][0], in.primaries[1][1], 1.0},
            {in.primaries[2][0], in.primaries[2][1], 1.0}};
}

// A matrix display profile of the white, the primaries and the curves, with
// the tags the library's own RGB profile builder writes: the media white
// (D50), the adaptation of the white to D50, the three colorants adapted to
// D50 (SolveMatrix), the three curves (one tag, linked, for one curve) and
// the primaries' chromaticities.
cmsHPROFILE MatrixProfile(const cmsCIExyY& white, const cmsCIExyYTRIPLE& primaries, cmsToneCurve* const curves[3]) {
    ProfileMatrix m;
    if (!SolveMatrix(white, primaries, m) || !Held(m))
        return nullptr;
    const Mat3& chad = m.chad;
    const cmsCIEXYZ* colorants = m.colorants;
    Profile h(cmsCreateProfilePlaceholder(nullptr));
    if (!h)
        return nullptr;
    cmsSetProfileVersion(h.get(), 4.3);
    cmsSetDeviceClass(h.get(), cmsSigDisplayClass);
    cmsSetColorSpace(h.get(), cmsSigRgbData);
    cmsSetPCS(h.get(), cmsSigXYZData);
    cmsSetHeaderRenderingIntent(h.get(), INTENT_PERCEPTUAL);
    // The adaptation tag holds nine numbers, row by row.
    double chadTag[9];
    for (int i = 0; i < 9; ++i)
        chadTag[i] = chad[static_cast<size_t>(i / 3)][static_cast<size_t>(i % 3)];
    const bool written =
        WriteText(h.get(), cmsSigProfileDescriptionTag, QStringLiteral("RGB built-in")) &&
        cmsWriteTag(h.get(), cmsSigMediaWhitePointTag, cmsD50_XYZ()) &&
        cmsWriteTag(h.get(), cmsSigChromaticAdaptationTag, chadTag) &&
        cmsWriteTag(h.get(), cmsSigRedColorantTag, &colorants[0]) &&
        cmsWriteTag(h.get(), cmsSigGreenColorantTag, &colorants[1]) &&
        cmsWriteTag(h.get(), cmsSigBlueColorantTag, &colorants[2]) &&
        cmsWriteTag(h.get(), cmsSigRedTRCTag, curves[0]) &&
        (curves[1] == curves[0] ? cmsLinkTag(h.get(), cmsSigGreenTRCTag, cmsSigRedTRCTag)
                                : cmsWriteTag(h.get(), cmsSigGreenTRCTag, curves[1])) &&
        (curves[2] == curves[0] ? cmsLinkTag(h.get(), cmsSigBlueTRCTag, cmsSigRedTRCTag)
                                : cmsWriteTag(h.get(), cmsSigBlueTRCTag, curves[2])) &&
        cmsWriteTag(h.get(), cmsSigChromaticityTag, &primaries);
    return written ? h.release() : nullptr;
}

}  // namespace

QString ProfileRefusal(const ProfileInputs& in) {
    if (!Finite(in))
        return Refused(QStringLiteral("A white point, primary or tone curve field holds no number."));
    if (!(in.white[1] > 0))
        return Refused(QStringLiteral("The white point's y shall be above 0."));
    // The primaries' columns x, y, z, solved for the white at Y = 1 (as the
    // library builds the profile's matrix): no primary's y divides, so one
    // on the diagram's floor is a colorant like any other, and so is a
    // negative y (an imaginary primary, as ACES AP0's blue).
    double m[3][3];
    for (int p = 0; p < 3; ++p) {
        const double x = in.primaries[p][0], y = in.primaries[p][1];
        m[0][p] = x;
        m[1][p] = y;
        m[2][p] = 1 - x - y;
    }
    const double det = Det3(m);
    double scale = 0;
    for (const auto& row : m)
        for (double v : row)
            scale = std::max(scale, std::abs(v));
    if (!std::isfinite(det) || std::abs(det) <= 1e-12 * scale * scale * scale)
        return Refused(kPrimariesOnOneLineMessage);
    // The primaries' shares of the white (Cramer's rule): one of 0 leaves a
    // colorant of nothing, and the space's matrix singular again.
    const double w[3] = {in.white[0] / in.white[1], 1, (1 - in.white[0] - in.white[1]) / in.white[1]};
    for (int c = 0; c < 3; ++c) {
        double a[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a[i][j] = j == c ? w[i] : m[i][j];
        const double share = Det3(a) / det;
        if (!std::isfinite(share) || std::abs(share) <= 1e-12)
            return Refused(QStringLiteral("The white point lies on a line through two primaries: the space's "
                                          "matrix cannot be inverted."));
    }
    ProfileMatrix matrix;
    if (SolveMatrix(WhiteOf(in), PrimariesOf(in), matrix) && !Held(matrix))
        return Refused(kMatrixNotHeldMessage);
    return QString();
}

void ProfileCurveParameters(double offset, double gamma, double transition, double slope, double out[5]) {
    out[0] = 1 / gamma;
    out[1] = 1 / (1 + offset);
    out[2] = offset / (1 + offset);
    out[3] = slope == 0 ? 0 : 1 / slope;
    out[4] = slope * transition;
}

QString CopyrightNotice(int year) { return QStringLiteral("Copyright (c) %1 Zelvarin").arg(year); }

ProfileBytes BuildProfile(const ProfileInputs& in) {
    ProfileBytes r;
    r.error = ProfileRefusal(in);
    if (!r.error.isEmpty())
        return r;
    // The curve's parameters are s15Fixed16 numbers of the profile too.
    Curve curve;
    if (in.gamma == 0) {
        if (!Held(in.inverseGamma)) {
            r.error = Refused(kCurveNotHeldMessage);
            return r;
        }
        curve.reset(cmsBuildGamma(nullptr, in.inverseGamma));
    } else {
        double p[5];
        ProfileCurveParameters(in.offset, in.gamma, in.transition, in.slope, p);
        bool finite = true, held = true;
        for (double v : p) {
            finite = finite && std::isfinite(v);
            held = held && Held(v);
        }
        if (finite && !held) {
            r.error = Refused(kCurveNotHeldMessage);
            return r;
        }
        if (finite)
            curve.reset(cmsBuildParametricToneCurve(nullptr, 4, p));
    }
    if (!curve) {
        r.error = Refused(QStringLiteral("The tone curve cannot be built from its fields."));
        return r;
    }
    const cmsCIExyY white = WhiteOf(in);
    const cmsCIExyYTRIPLE primaries = PrimariesOf(in);
    cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
    Profile profile(MatrixProfile(white, primaries, curves));
    if (!profile) {
        r.error = kNotCreated;
        return r;
    }
    if (!WriteText(profile.get(), cmsSigProfileDescriptionTag, in.name))
        r.warnings << QStringLiteral(
            "The profile 'desc' tag (kcmsSigProfileDescriptionTag) cannot be assigned. It will remain 'RGB built-in'.");
    WriteText(profile.get(), cmsSigDeviceMfgDescTag, QStringLiteral("Zelvarin Tessara / lcms"));
    WriteText(profile.get(), cmsSigDeviceModelDescTag, in.name);
    WriteText(profile.get(), cmsSigCopyrightTag, CopyrightNotice(in.year));
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0) {
        r.error = QStringLiteral("The profile could not be converted to a file string!");
        return r;
    }
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size)) {
        r.error = QStringLiteral("The profile could not be converted to a file string!");
        return r;
    }
    bytes.truncate(static_cast<qsizetype>(size));
    r.bytes = bytes;
    return r;
}

}  // namespace tools::custom_space
