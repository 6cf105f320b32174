#include "colour/display_colour.h"

#include "colour/global_variables.h"
#include "colour/munsell_drivers.h"
#include "colour/working_vector.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace colour {
namespace {

MonitorProfileLookup* g_lookup = nullptr;

const QString kNotFound = QStringLiteral("(profile not found; sRGB assumed)");
const QString kNotUsable = QStringLiteral(" (not usable for display; sRGB assumed)");

// Whether Little CMS can build a window's two transforms to the profile:
// an RGB profile of a class that can stand at the end of a transform, with
// an XYZ or L*a*b* connection space and what relative colorimetric output
// needs. Building the transforms is the final word; the verdict is kept by
// the profile's bytes, since windows ask again and again.
bool servesDisplay(const IccProfile& p) {
    auto h = static_cast<cmsHPROFILE>(p.handle());
    const cmsProfileClassSignature cls = cmsGetDeviceClass(h);
    if (cls != cmsSigDisplayClass && cls != cmsSigInputClass && cls != cmsSigOutputClass &&
        cls != cmsSigColorSpaceClass)
        return false;
    if (cmsGetColorSpace(h) != cmsSigRgbData)
        return false;
    if (cmsGetPCS(h) != cmsSigXYZData && cmsGetPCS(h) != cmsSigLabData)
        return false;
    if (!cmsIsIntentSupported(h, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT))
        return false;
    static QHash<QByteArray, bool> verdicts;
    const QByteArray bytes = p.SaveProfileToMemory();
    if (const auto known = verdicts.constFind(bytes); known != verdicts.constEnd())
        return *known;
    bool ok = true;
    try {
        const QList<std::uint16_t> alarms = [] {
            QList<std::uint16_t> a;
            for (int i = 0; i <= GlobalVariables::AlarmCodesRGB.ubound(); ++i)
                a << std::uint16_t(GlobalVariables::AlarmCodesRGB(i));
            return a;
        }();
        IccTransform display, proofing;
        MakeDisplayTransforms(p, display, proofing);
        for (int i = 0; i < alarms.size(); ++i)  // a check changes nothing the windows see
            GlobalVariables::AlarmCodesRGB(i) = alarms[i];
    } catch (const std::exception&) {
        ok = false;
    }
    if (verdicts.size() >= 16)
        verdicts.clear();
    verdicts.insert(bytes, ok);
    return ok;
}

// Opens what the lookup found; an empty profile when it is no readable
// profile.
IccProfile openSource(const MonitorProfileSource& s) {
    if (s.kind == MonitorProfileSource::Kind::File)
        return QFileInfo::exists(s.path) ? IccProfile::OpenProfileFromFile(s.path) : IccProfile();
    if (s.kind == MonitorProfileSource::Kind::Bytes)
        return IccProfile::OpenProfileFromMemory(s.bytes, s.path);
    return {};
}

}  // namespace

void SetMonitorProfileLookup(MonitorProfileLookup* lookup) { g_lookup = lookup; }

IccTransform::IccTransform(void* cmsTransform) {
    if (cmsTransform)
        handle_ = std::shared_ptr<void>(cmsTransform, [](void* t) { cmsDeleteTransform(static_cast<cmsHTRANSFORM>(t)); });
}

bool IccTransform::Transform(const void* in, void* out, unsigned pixels) const {
    if (!handle_)
        return false;
    cmsDoTransform(static_cast<cmsHTRANSFORM>(handle_.get()), in, out, pixels);
    return true;
}

GlobalVariables::ConeSpace ProfileConeSpace(const IccProfile& profile) {
    using GlobalVariables::ConeSpace;
    if (profile.isNull())
        return ConeSpace::Bradford;
    auto handle = static_cast<cmsHPROFILE>(profile.handle());
    const auto* chad = static_cast<const double*>(cmsReadTag(handle, cmsSigChromaticAdaptationTag));
    if (!chad)
        return ConeSpace::Bradford;
    GlobalVariables::Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[static_cast<size_t>(i)][static_cast<size_t>(j)] = chad[3 * i + j];
    // M x chad x M^-1 is the diagonal of cone gains in the cone space the
    // matrix was built in; the off-diagonal part measures the misfit.
    const auto misfit = [&c](const GlobalVariables::Mat3& m, const GlobalVariables::Mat3& mInv) {
        const GlobalVariables::Mat3 d = GlobalVariables::MulMM(GlobalVariables::MulMM(m, c), mInv);
        double off = 0.0;
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j)
                if (i != j) off += std::abs(d[i][j]);
        return off;
    };
    const double bradford = misfit(GlobalVariables::kBradfordM, GlobalVariables::kBradfordMinv);
    const double cat02 = misfit(GlobalVariables::kCAT02M, GlobalVariables::kCAT02Minv);
    return cat02 < bradford ? ConeSpace::CIECAT02 : ConeSpace::Bradford;
}

namespace {

// The inverse of a 3 x 3 matrix by its adjugate; false when it is singular.
bool Invert(const GlobalVariables::Mat3& m, GlobalVariables::Mat3& out) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[2][0] * m[1][2]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[2][0] * m[1][1]);
    if (!std::isfinite(det) || det == 0)
        return false;
    out = {{{m[1][1] * m[2][2] - m[2][1] * m[1][2], m[0][2] * m[2][1] - m[0][1] * m[2][2],
             m[0][1] * m[1][2] - m[0][2] * m[1][1]},
            {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
             m[0][2] * m[1][0] - m[0][0] * m[1][2]},
            {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
             m[0][0] * m[1][1] - m[0][1] * m[1][0]}}};
    for (auto& row : out)
        for (double& v : row) v /= det;
    return true;
}

}  // namespace

std::shared_ptr<const DisplaySpace> ProfileDisplaySpace(const IccProfile& profile) {
    if (profile.isNull())
        return nullptr;
    auto h = static_cast<cmsHPROFILE>(profile.handle());
    // Tables for relative colorimetric output take the place of the
    // colorants; such a profile is compared with no space.
    if (cmsGetColorSpace(h) != cmsSigRgbData || !cmsIsMatrixShaper(h) ||
        cmsIsCLUT(h, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT))
        return nullptr;
    const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature curveTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    // The colorants are adapted to D50: the chad tag undoes that; a version 2
    // display profile without one was adapted from its media white by
    // Bradford, as Little CMS reads it; anything else is taken as it is.
    GlobalVariables::Mat3 chad{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    bool bradfordFromWhite = false;
    const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
    if (const auto* tag = static_cast<const double*>(cmsReadTag(h, cmsSigChromaticAdaptationTag))) {
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j) chad[i][j] = tag[3 * i + j];
    } else if (cmsGetEncodedICCversion(h) < 0x4000000 && cmsGetDeviceClass(h) == cmsSigDisplayClass && white) {
        bradfordFromWhite = true;
    }
    GlobalVariables::Mat3 undo{};
    if (!Invert(chad, undo))
        return nullptr;
    auto space = std::make_shared<DisplaySpace>();
    for (size_t c = 0; c < 3; ++c) {
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, colorantTags[c]));
        if (!xyz)
            return nullptr;
        GlobalVariables::Vec3 v{xyz->X, xyz->Y, xyz->Z};
        if (bradfordFromWhite) {
            cmsCIEXYZ native;
            if (!cmsAdaptToIlluminant(&native, cmsD50_XYZ(), white, xyz))
                return nullptr;
            v = {native.X, native.Y, native.Z};
        } else {
            v = GlobalVariables::MulMV(undo, v);
        }
        for (size_t i = 0; i < 3; ++i) space->rgbToXYZ[i][c] = v[i];
    }
    const double whiteY = space->rgbToXYZ[1][0] + space->rgbToXYZ[1][1] + space->rgbToXYZ[1][2];
    if (!std::isfinite(whiteY) || whiteY <= 0)
        return nullptr;
    for (auto& row : space->rgbToXYZ)
        for (double& v : row) v /= whiteY;
    for (size_t c = 0; c < 3; ++c) {
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(h, curveTags[c]));
        if (!curve)
            return nullptr;
        for (size_t k = 0; k < 256; ++k)
            space->linear[c][k] = cmsEvalToneCurveFloat(curve, static_cast<cmsFloat32Number>(double(k) / 255));
    }
    return space;
}

namespace {

// The transforms built for a profile, by the profile's bytes: building them
// precomputes Little CMS's tables, which costs tens of milliseconds, and every
// window of a monitor asks for the same pair. Used on the GUI thread only.
struct CachedTransforms {
    QByteArray profile;
    IccTransform display, proofing;
};

QByteArray ProfileBytes(const IccProfile& profile) {
    cmsUInt32Number size = 0;
    auto handle = static_cast<cmsHPROFILE>(profile.handle());
    if (!cmsSaveProfileToMem(handle, nullptr, &size) || size == 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (!cmsSaveProfileToMem(handle, bytes.data(), &size))
        return {};
    return bytes;
}

// AlarmCodesRGB from the library's alarm codes.
void CopyAlarmCodes() {
    cmsUInt16Number codes[cmsMAXCHANNELS];
    cmsGetAlarmCodes(codes);
    for (int i = 0; i < cmsMAXCHANNELS && i <= GlobalVariables::AlarmCodesRGB.ubound(); ++i)
        GlobalVariables::AlarmCodesRGB(i) = codes[i];
}

}  // namespace

void MakeDisplayTransforms(const IccProfile& display, IccTransform& displayTransform,
                           IccTransform& proofingTransform) {
    if (display.isNull()) {
        displayTransform = IccTransform();
        proofingTransform = IccTransform();
        return;
    }
    static QList<CachedTransforms> cache;  // the last few profiles, newest first
    const QByteArray bytes = ProfileBytes(display);
    if (!bytes.isEmpty()) {
        for (qsizetype i = 0; i < cache.size(); ++i) {
            if (cache[i].profile != bytes)
                continue;
            CopyAlarmCodes();
            displayTransform = cache[i].display;
            proofingTransform = cache[i].proofing;
            cache.move(i, 0);
            return;
        }
    }
    cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
    if (!lab)
        throw std::runtime_error("Little CMS could not create the L*a*b* profile");
    auto target = static_cast<cmsHPROFILE>(display.handle());
    cmsHTRANSFORM d = cmsCreateTransform(lab, TYPE_Lab_DBL, target, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM p = cmsCreateProofingTransform(lab, TYPE_Lab_DBL, target, TYPE_RGB_16, target,
                                                 INTENT_RELATIVE_COLORIMETRIC, INTENT_ABSOLUTE_COLORIMETRIC,
                                                 cmsFLAGS_GAMUTCHECK | cmsFLAGS_SOFTPROOFING);
    cmsCloseProfile(lab);
    IccTransform displayOwned(d), proofOwned(p);
    if (!d || !p)
        throw std::runtime_error("Little CMS could not build the display transforms");
    const GlobalVariables::ConeSpace cone = ProfileConeSpace(display);
    displayOwned.SetAdaptation(cone);
    proofOwned.SetAdaptation(cone);
    const std::shared_ptr<const DisplaySpace> space = ProfileDisplaySpace(display);
    displayOwned.SetSpace(space);
    proofOwned.SetSpace(space);
    CopyAlarmCodes();
    displayTransform = displayOwned;
    proofingTransform = proofOwned;
    if (!bytes.isEmpty()) {
        cache.prepend({bytes, displayOwned, proofOwned});
        if (cache.size() > 4)
            cache.removeLast();
    }
}

void MakeDisplayTransformsOrNone(const IccProfile& display, IccTransform& displayTransform,
                                 IccTransform& proofingTransform) {
    displayTransform = IccTransform();
    proofingTransform = IccTransform();
    try {
        MakeDisplayTransforms(display, displayTransform, proofingTransform);
    } catch (const std::runtime_error&) {
        displayTransform = IccTransform();
        proofingTransform = IccTransform();
    }
}

}  // namespace colour

namespace GlobalVariables {

using colour::IccProfile;
using colour::MonitorProfileSource;

QString GetWindowProfile(std::intptr_t handle, int, int, int, int, IccProfile& profile, QByteArray& profileBytes) {
    try {
        QString text;
        bool found = false;
        const MonitorProfileSource s = colour::g_lookup ? colour::g_lookup->windowProfile(handle) : MonitorProfileSource{};
        switch (s.kind) {
        case MonitorProfileSource::Kind::NoDeviceContext:
            text = QStringLiteral("(Error: No Device Context; sRGB assumed)");
            break;
        case MonitorProfileSource::Kind::SystemError:
            text = QStringLiteral("(Error # %1; sRGB assumed)").arg(s.errorCode);
            break;
        default: {
            IccProfile opened = colour::openSource(s);
            if (!opened) {
                text = colour::kNotFound;
            } else if (!colour::servesDisplay(opened)) {
                // A profile no window could build its transforms to (CMYK,
                // gray, L*a*b*, a device link, damaged...): sRGB, and the
                // name the windows show says so.
                text = parseProfile_LCMS2(opened, u"desc") + colour::kNotUsable;
            } else {
                profile = opened;
                text = parseProfile_LCMS2(profile, u"desc");
                found = true;
            }
        }
        }
        if (found)
            return text;
        profile = IccProfile::CreateSRGBProfile();
        profileBytes = profile.SaveProfileToMemory();
        return text;
    } catch (...) {
        profile = IccProfile::CreateSRGBProfile();
        return QStringLiteral("Profile N.A.; sRGB assumed");
    }
}

void GetScreenProfiles() {
    const int n = colour::g_lookup ? colour::g_lookup->screenCount() : 0;
    displayProfilesName.resize(n - 1);
    displayProfilesPath.resize(n - 1);
    displayProfilesDigest.resize(n - 1);
    for (int i = 0; i < n; ++i) {
        const MonitorProfileSource s = colour::g_lookup->screenProfile(i);
        // The bytes tell a new profile set under the same name (an X11
        // profile is named by its atom).
        QByteArray bytes = s.bytes;
        if (s.kind == MonitorProfileSource::Kind::File) {
            QFile file(s.path);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.read(16 * 1024 * 1024);
        }
        displayProfilesDigest(i) =
            bytes.isEmpty() ? QString() : QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        const IccProfile p = colour::openSource(s);
        if (p && !colour::servesDisplay(p)) {
            displayProfilesName(i) = parseProfile_LCMS2(p, u"desc") + colour::kNotUsable;
            displayProfilesPath(i) = QStringLiteral("N.A.");
        } else if (p) {
            displayProfilesName(i) = parseProfile_LCMS2(p, u"desc");
            displayProfilesPath(i) = s.kind == MonitorProfileSource::Kind::File ? p.FilePath() : s.path;
        } else {
            displayProfilesName(i) = colour::kNotFound;
            displayProfilesPath(i) = QStringLiteral("N.A.");
        }
    }
}

void CAT_makeDisplay(const colour::IccTransform& displayTransform, const QString& source, int observer) {
    CAT_makeSTIn(displayTransform.Adaptation(), source, QStringLiteral("D50"), observer, true);
}

namespace {

// The gamut flag of a colour whose display values are `rgbPrime` and whose
// proofing output is `samples`: the alarm codes, unless the colour is the
// alarm grey itself.
int GamutFlag(const std::uint16_t samples[3], const double rgbPrime[3]) {
    int flag = 0;
    if (samples[0] == AlarmCodesRGB(0) && samples[1] == AlarmCodesRGB(1) && samples[2] == AlarmCodesRGB(2)) {
        for (int j = 0; j < 3; ++j)
            if (rgbPrime[j] < 125.5 || rgbPrime[j] > 127.5)
                flag = 1;
    }
    return flag;
}

}  // namespace

void XYZ2RGBprime_Display(const colour::IccTransform& displayTransform, const colour::IccTransform& proofTransform) {
    illuminantID = 2;
    XYZ2LabW1();
    if (displayTransform.isNull())
        throw std::invalid_argument("no display transform");
    double in[3] = {LabVector(0), LabVector(1), LabVector(2)};
    unsigned char out[24] = {};
    if (!displayTransform.Transform(in, out, 1))
        return;
    double rgb[3];
    std::memcpy(rgb, out, sizeof rgb);
    RGBprime(0) = 255 * rgb[0];
    RGBprime(1) = 255 * rgb[1];
    RGBprime(2) = 255 * rgb[2];
    if (proofTransform.isNull())
        throw std::invalid_argument("no proofing transform");
    if (!proofTransform.Transform(in, out, 1))
        return;
    std::uint16_t samples[3];
    std::memcpy(samples, out, sizeof samples);
    CLIPstatus(0) = 0;
    CLIPstatus(1) = 0;
    CLIPstatus(2) = 0;
    const double levels[3] = {RGBprime(0), RGBprime(1), RGBprime(2)};
    CLIPstatus(3) = GamutFlag(samples, levels);
}

bool XYZ2RGBprime_DisplayColours(const colour::IccTransform& displayTransform,
                                 const colour::IccTransform& proofTransform, const double (*xyz)[3], int count,
                                 DisplayLevels* out) {
    if (count < 1 || count > kMostDisplayColours)
        throw std::invalid_argument("XYZ2RGBprime_DisplayColours: 1 to 4 colours");
    illuminantID = 2;
    // The pixels of both transforms, one after the other: L*a*b* in, display
    // values (doubles) and proofing samples (16 bits) out.
    double lab[kMostDisplayColours][3];
    double* const xyzVector = colour::FirstThree(XYZvector);
    const double* const labVector = colour::FirstThree(LabVector);
    // Two at a time where there are two, each as XYZ2LabW1 converts it.
    int k = 0;
    for (; k + 1 < count; k += 2)
        XYZ2LabW1Pair(xyz[k], xyz[k + 1], lab[k], lab[k + 1]);
    for (; k < count; ++k) {
        std::copy(xyz[k], xyz[k] + 3, xyzVector);
        XYZ2LabW1();
        std::copy(labVector, labVector + 3, lab[k]);
    }
    if (displayTransform.isNull())
        throw std::invalid_argument("no display transform");
    double rgb[kMostDisplayColours][3];
    if (!displayTransform.Transform(lab, rgb, unsigned(count)))
        return false;
    if (proofTransform.isNull())
        throw std::invalid_argument("no proofing transform");
    std::uint16_t samples[kMostDisplayColours][3];
    if (!proofTransform.Transform(lab, samples, unsigned(count)))
        return false;
    for (int k = 0; k < count; ++k) {
        for (int c = 0; c < 3; ++c)
            out[k].rgbPrime[size_t(c)] = 255 * rgb[k][c];
        out[k].outOfGamut = GamutFlag(samples[k], out[k].rgbPrime.data());
    }
    const DisplayLevels& last = out[count - 1];
    for (int c = 0; c < 3; ++c) {
        RGBprime(c) = last.rgbPrime[size_t(c)];
        CLIPstatus(c) = 0;
    }
    CLIPstatus(3) = last.outOfGamut;
    return true;
}

bool DisplayIsSpace(const colour::IccTransform& displayTransform, int spaceID) {
    const std::shared_ptr<const colour::DisplaySpace>& d = displayTransform.Space();
    if (!d || spaceID < 0 || spaceID > RGBtoXYZ.ubound(0))
        return false;
    // What the verdict depends on in the space: its matrix, its curve and the
    // curve mode. Every patch of a side asks again, so the last verdict is
    // kept (with the profile's description, whose address it is then).
    std::array<double, 15> key{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) key[size_t(3 * i + j)] = RGBtoXYZ(spaceID, i, j);
    for (int k = 0; k < 5; ++k) key[size_t(9 + k)] = gamma(spaceID, k);
    key[14] = gammaMode;
    struct Verdict {
        std::shared_ptr<const colour::DisplaySpace> display;
        std::array<double, 15> key;
        bool same;
    };
    static Verdict last;
    if (last.display == d && last.key == key)
        return last.same;
    bool same = true;
    for (size_t i = 0; i < 3 && same; ++i)
        for (size_t j = 0; j < 3; ++j)
            if (!(std::abs(key[3 * i + j] - d->rgbToXYZ[i][j]) <= 1e-3))
                same = false;
    // The codes' linear values through the space's curve (LinearFromCode is
    // the curve RGBprime2RGB applies) and through the profile's.
    for (int k = 0; k < 256 && same; ++k) {
        const double own = Munsell::LinearFromCode(spaceID, k) / 255;
        for (size_t c = 0; c < 3; ++c)
            if (!(std::abs(own - d->linear[c][size_t(k)]) <= 1e-4 + 1e-3 * std::abs(own)))
                same = false;
    }
    last = {d, key, same};
    return same;
}

void XYZ2RGBprime_DisplayOfSpace(const colour::IccTransform& displayTransform,
                                 const colour::IccTransform& proofTransform, int spaceID,
                                 const std::array<double, 3>& levels) {
    const bool inRange = std::all_of(levels.begin(), levels.end(), [](double v) { return v >= 0 && v <= 255; });
    if (!inRange || proofTransform.isNull() || !DisplayIsSpace(displayTransform, spaceID)) {
        XYZ2RGBprime_Display(displayTransform, proofTransform);
        return;
    }
    illuminantID = 2;
    XYZ2LabW1();
    for (int i = 0; i < 3; ++i) {
        RGBprime(i) = levels[size_t(i)];
        CLIPstatus(i) = 0;
    }
    CLIPstatus(3) = 0;
}

}  // namespace GlobalVariables
