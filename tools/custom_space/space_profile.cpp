#include "tools/custom_space/space_profile.h"

#include <lcms2.h>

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
    return in.white[1] > 0 && in.primaries[0][1] > 0 && in.primaries[1][1] > 0 && in.primaries[2][1] > 0;
}

}  // namespace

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
    if (!Finite(in)) {
        r.error = kNotCreated;
        return r;
    }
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
        r.error = kNotCreated;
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
