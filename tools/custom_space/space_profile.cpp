#include "tools/custom_space/space_profile.h"

#include "tools/custom_space/space_entry.h"

#include <lcms2.h>

#include <algorithm>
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
    Curve curve;
    if (in.gamma == 0) {
        curve.reset(cmsBuildGamma(nullptr, in.inverseGamma));
    } else {
        double p[5];
        ProfileCurveParameters(in.offset, in.gamma, in.transition, in.slope, p);
        bool finite = true;
        for (double v : p)
            finite = finite && std::isfinite(v);
        if (finite)
            curve.reset(cmsBuildParametricToneCurve(nullptr, 4, p));
    }
    if (!curve) {
        r.error = Refused(QStringLiteral("The tone curve cannot be built from its fields."));
        return r;
    }
    const cmsCIExyY white{in.white[0], in.white[1], 1.0};
    const cmsCIExyYTRIPLE primaries{{in.primaries[0][0], in.primaries[0][1], 1.0},
                                    {in.primaries[1][0], in.primaries[1][1], 1.0},
                                    {in.primaries[2][0], in.primaries[2][1], 1.0}};
    cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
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
