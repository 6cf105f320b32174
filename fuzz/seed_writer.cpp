// Writes the seed corpora of the fuzz targets that need files only the
// program itself (or Little CMS) makes: the first-run preferences file and
// ICC profiles: the built-in sRGB, custom spaces with a power curve and with
// the parametric curve of an sRGB-like encoding, the sRGB profile with the
// vendors' private text tags (plain and zlib-compressed XML among them),
// and LUT-based RGB profiles of version 2 (lut16) and version 4 (lutAtoB).
// Run once by hand:
//   build/fuzz/fuzz/seed_writer tests/fixtures/fuzz

#include "fuzz/fuzz_support.h"

#include "app/preferences_file.h"
#include "colour/global_variables.h"
#include "colour/icc_profile.h"
#include "tools/custom_space/space_profile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <lcms2.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    std::printf("%s: %lld bytes\n", qPrintable(path), static_cast<long long>(bytes.size()));
}

QByteArray be32(std::uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// A tag of type `type`: the signature, four reserved bytes, the payload.
QByteArray tag(const char* type, const QByteArray& payload) {
    return QByteArray(type, 4) + QByteArray(4, '\0') + payload;
}

QByteArray deflated(const QByteArray& text) {
    uLongf size = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.constData()),
             uLong(text.size()));
    out.resize(qsizetype(size));
    return out;
}

// A multi-localized Unicode tag of one English record.
QByteArray mluc(const QString& text) {
    QByteArray utf16;
    for (const QChar c : text)
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xFF);
    return tag("mluc", be32(1) + be32(12) + QByteArray("enUS") + be32(std::uint32_t(utf16.size())) + be32(28) + utf16);
}

QByteArray saved(cmsHPROFILE h) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(h, bytes.data(), &size);
    return bytes;
}

void writeRaw(cmsHPROFILE h, const char* signature, const QByteArray& bytes) {
    const auto* c = reinterpret_cast<const std::uint8_t*>(signature);
    const std::uint32_t code = std::uint32_t(c[0]) << 24 | std::uint32_t(c[1]) << 16 | std::uint32_t(c[2]) << 8 | c[3];
    cmsWriteRawTag(h, cmsTagSignature(code), bytes.constData(), cmsUInt32Number(bytes.size()));
}

// sRGB with the private text tags the profile readers look for.
QByteArray privateTagsProfile(bool version4) {
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(h, version4 ? 4.3 : 2.1);
    const QByteArray xml = "<?xml version=\"1.0\"?><Profile><Name>Booth D50</Name></Profile>";
    writeRaw(h, "DevD", tag("text", "Display model 27\0"));
    writeRaw(h, "DEVD", tag("text", "upper-case device data\0"));
    writeRaw(h, "vued", tag("text", QByteArray(4, '\0') + "Viewing booth D50\0"));
    writeRaw(h, "targ", tag("text", "IT8.7/2 target\0"));
    writeRaw(h, "CIED", tag("text", "CIE data\0"));
    writeRaw(h, "Pmtr", tag("text", "Parameters 1 2 3\0"));
    writeRaw(h, "hd10", tag("text", "HD 10 text\0"));
    writeRaw(h, "TGL1", tag("text", "Target list one\0"));
    writeRaw(h, "TGL2", tag("text", "Target list two\0"));
    writeRaw(h, "agfa", tag("text", "vendor\0"));
    writeRaw(h, "DEVS", tag("text", "device settings\0"));
    writeRaw(h, "XML ", tag("XML ", xml));
    writeRaw(h, "CxF ", tag("CxF ", be32(std::uint32_t(xml.size())) + xml));
    // The compressed XML right after the header, and behind a length word.
    writeRaw(h, "ZXML", tag("ZXML", deflated(xml + xml + xml)));
    writeRaw(h, "dscm", mluc(QStringLiteral("Private tags, localized")));
    const QByteArray bytes = saved(h);
    cmsCloseProfile(h);
    return bytes;
}

QByteArray zxmlBehindLength() {
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    const QByteArray xml = "<CxF><Object Name=\"Patch 1\"/></CxF>";
    const QByteArray z = deflated(xml);
    writeRaw(h, "ZXML", tag("ZXML", be32(std::uint32_t(z.size())) + z));
    const QByteArray bytes = saved(h);
    cmsCloseProfile(h);
    return bytes;
}

// An RGB profile whose device-to-PCS and PCS-to-device transforms are
// 9-point tables (the sRGB transform sampled), saved as version 2 (lut16
// tags) or version 4 (lutAtoB and lutBtoA tags).
QByteArray lutProfile(bool version4) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_PERCEPTUAL, 0);
    cmsHTRANSFORM toRgb = cmsCreateTransform(lab, TYPE_Lab_16, srgb, TYPE_RGB_16, INTENT_PERCEPTUAL, 0);
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(h, version4 ? 4.3 : 2.1);
    cmsSetDeviceClass(h, cmsSigDisplayClass);
    cmsSetColorSpace(h, cmsSigRgbData);
    cmsSetPCS(h, cmsSigLabData);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", version4 ? "LUT v4 RGB" : "LUT v2 RGB");
    cmsWriteTag(h, cmsSigProfileDescriptionTag, text);
    cmsWriteTag(h, cmsSigCopyrightTag, text);
    cmsMLUfree(text);
    cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    auto sampler = [](const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) -> cmsInt32Number {
        cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), in, out, 1);
        return 1;
    };
    // Version 4's lutAtoB and lutBtoA hold a table between two sets of curves.
    const auto table = [&](cmsHTRANSFORM sampled) {
        cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
        cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 3, 3, nullptr);
        cmsStageSampleCLut16bit(clut, sampler, sampled, 0);
        cmsPipelineInsertStage(lut, cmsAT_END, clut);
        cmsPipelineInsertStage(lut, cmsAT_BEGIN, cmsStageAllocToneCurves(nullptr, 3, nullptr));
        cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
        return lut;
    };
    cmsPipeline* a2b = table(toLab);
    cmsPipeline* b2a = table(toRgb);
    cmsWriteTag(h, cmsSigAToB0Tag, a2b);
    cmsWriteTag(h, cmsSigBToA0Tag, b2a);
    cmsWriteTag(h, cmsSigAToB1Tag, a2b);
    cmsWriteTag(h, cmsSigBToA1Tag, b2a);
    const QByteArray bytes = saved(h);
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);
    cmsCloseProfile(h);
    cmsDeleteTransform(toLab);
    cmsDeleteTransform(toRgb);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: seed_writer FOLDER\n");
        return 2;
    }
    fuzz::process();
    const QString root = QString::fromLocal8Bit(argv[1]);
    GlobalVariables::resetForTests();
    QRandomGenerator random(1);
    app::PreferencesFile::setDefaults(random);
    write(root + "/preferences/first_run.zvp", app::PreferencesFile::FileText().toUtf8());

    write(root + "/icc/srgb_builtin.icc", colour::IccProfile::CreateSRGBProfile().SaveProfileToMemory());
    tools::custom_space::ProfileInputs in;
    in.white[0] = 0.3127;
    in.white[1] = 0.3290;
    const double p[3][2] = {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k)
            in.primaries[i][k] = p[i][k];
    in.gamma = 2.2;
    in.inverseGamma = 2.2;
    in.name = QStringLiteral("Custom power 2.2");
    in.year = 2026;
    write(root + "/icc/custom_power.icc", tools::custom_space::BuildProfile(in).bytes);
    in.offset = 0.055;
    in.gamma = 2.4;
    in.transition = 0.0031308;
    in.slope = 12.92;
    in.name = QStringLiteral("Custom parametric");
    write(root + "/icc/custom_parametric.icc", tools::custom_space::BuildProfile(in).bytes);
    write(root + "/icc/private_tags_v2.icc", privateTagsProfile(false));
    write(root + "/icc/private_tags_v4.icc", privateTagsProfile(true));
    write(root + "/icc/zxml_behind_length.icc", zxmlBehindLength());
    write(root + "/icc/lut_v2.icc", lutProfile(false));
    write(root + "/icc/lut_v4.icc", lutProfile(true));
    return 0;
}
