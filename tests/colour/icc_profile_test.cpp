#include "colour/global_variables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <zlib.h>

#include <utility>
#include <vector>

namespace gv = GlobalVariables;
using colour::IccProfile;

namespace {

std::uint32_t sig(const char (&s)[5]) {
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

void put32(QByteArray& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        b.append(char((v >> s) & 0xFF));
}
void put16(QByteArray& b, std::uint16_t v) {
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

QByteArray typeHeader(const char (&type)[5]) {
    QByteArray b;
    put32(b, sig(type));
    put32(b, 0);
    return b;
}

// textDescriptionType with the given ASCII count and bytes.
QByteArray textDescription(std::uint32_t count, const QByteArray& ascii) {
    QByteArray b = typeHeader("desc");
    put32(b, count);
    b.append(ascii);
    b.append(QByteArray(79, '\0'));  // empty Unicode and ScriptCode parts
    return b;
}

struct Record {
    const char* lang;
    const char* country;
    QString text;
};

QByteArray mluc(const std::vector<Record>& records, const char (&type)[5] = "mluc") {
    QByteArray b = typeHeader(type);
    put32(b, std::uint32_t(records.size()));
    put32(b, 12);
    std::uint32_t offset = 16 + 12 * std::uint32_t(records.size());
    QByteArray strings;
    for (const Record& r : records) {
        put16(b, std::uint16_t((r.lang[0] << 8) | r.lang[1]));
        put16(b, std::uint16_t((r.country[0] << 8) | r.country[1]));
        put32(b, std::uint32_t(r.text.size() * 2));
        put32(b, offset + std::uint32_t(strings.size()));
        for (QChar c : r.text)
            put16(strings, c.unicode());
    }
    return b + strings;
}

class IccProfileTest : public ::testing::Test {
protected:
    // A profile with the given version and raw tags, written to a file and
    // opened from it.
    IccProfile build(double version, const std::vector<std::pair<std::uint32_t, QByteArray>>& tags,
                     const QString& name = "test-profile.icc") {
        cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
        cmsSetProfileVersion(h, version);
        cmsSetDeviceClass(h, cmsSigDisplayClass);
        cmsSetColorSpace(h, cmsSigRgbData);
        cmsSetPCS(h, cmsSigXYZData);
        for (const auto& [s, bytes] : tags)
            EXPECT_TRUE(cmsWriteRawTag(h, cmsTagSignature(s), bytes.constData(), cmsUInt32Number(bytes.size())));
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(cmsSaveProfileToFile(h, QFile::encodeName(path).constData()));
        cmsCloseProfile(h);
        IccProfile p = IccProfile::OpenProfileFromFile(path);
        EXPECT_FALSE(p.isNull());
        return p;
    }
    QString saveAndOpen(cmsHPROFILE h, const QString& name, IccProfile& out) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(cmsSaveProfileToFile(h, QFile::encodeName(path).constData()));
        cmsCloseProfile(h);
        out = IccProfile::OpenProfileFromFile(path);
        return path;
    }
    static QString text(const IccProfile& p, const char16_t* selector) {
        return gv::parseProfile_LCMS2(p, QStringView(selector));
    }

    QTemporaryDir dir_;
};

TEST_F(IccProfileTest, RealSRGBProfilesOfBothVersions) {
    IccProfile v4;
    saveAndOpen(cmsCreate_sRGBProfile(), "srgb-v4.icc", v4);
    ASSERT_FALSE(v4.isNull());
    EXPECT_GE(v4.ProfileICCversion(), 0x04000000u);
    EXPECT_EQ(text(v4, u"desc"), "sRGB built-in");
    EXPECT_EQ(text(v4, u"DESC"), "sRGB built-in");

    cmsHPROFILE h = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(h, 2.1);
    IccProfile v2;
    saveAndOpen(h, "srgb-v2.icc", v2);
    ASSERT_FALSE(v2.isNull());
    EXPECT_EQ(v2.ProfileICCversion(), 0x02100000u);
    EXPECT_EQ(text(v2, u"desc"), "sRGB built-in");
    EXPECT_EQ(text(v2, u"targ"), "");
    EXPECT_EQ(text(v2, u"nonsense"), "");

    // The built-in profile serialises and reads back.
    const QByteArray bytes = IccProfile::CreateSRGBProfile().SaveProfileToMemory();
    const IccProfile mem = IccProfile::OpenProfileFromMemory(bytes, "memory");
    EXPECT_EQ(text(mem, u"desc"), "sRGB built-in");
    // One profile for the run: its bytes (with the time it was made) stay,
    // so the display transforms kept by them are found again.
    const IccProfile again = IccProfile::CreateSRGBProfile();
    EXPECT_EQ(again.handle(), IccProfile::CreateSRGBProfile().handle());
    EXPECT_EQ(again.SaveProfileToMemory(), bytes);
}

TEST_F(IccProfileTest, MissingTagsFallBackToTheFileName) {
    const IccProfile none = build(2.1, {}, "no-tags.icc");
    EXPECT_EQ(none.TagCount(), 0);
    EXPECT_EQ(text(none, u"desc"), "no-tags.icc");
    EXPECT_EQ(text(none, u"targ"), "");

    const IccProfile noDesc = build(2.1, {{sig("targ"), typeHeader("text") + "IT8.7"}}, "no-desc.icc");
    EXPECT_EQ(text(noDesc, u"desc"), "no-desc.icc");
    EXPECT_EQ(text(noDesc, u"targ"), "IT8.7");

    EXPECT_TRUE(IccProfile::OpenProfileFromFile(dir_.filePath("absent.icc")).isNull());
    QFile junk(dir_.filePath("junk.icc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no profile at all, just text");
    junk.close();
    EXPECT_TRUE(IccProfile::OpenProfileFromFile(junk.fileName()).isNull());
}

TEST_F(IccProfileTest, Version2AsciiDescriptions) {
    EXPECT_EQ(text(build(2.1, {{sig("desc"), textDescription(10, "Monitor 7" + QByteArray(1, '\0'))}}), u"desc"),
              "Monitor 7");
    EXPECT_EQ(text(build(2.1, {{sig("desc"), textDescription(0, "")}}, "zero.icc"), u"desc"), "zero.icc");
    EXPECT_EQ(text(build(2.1, {{sig("desc"), textDescription(4, QByteArray(4, '\0'))}}, "nul.icc"), u"desc"),
              "nul.icc");
    // A version 2 'mluc' is read as textDescriptionType: the record count is
    // the ASCII count (1 -> no bytes -> the file name).
    EXPECT_EQ(text(build(2.4, {{sig("desc"), mluc({{"en", "US", "Ignored"}})}}, "v2mluc.icc"), u"desc"),
              "v2mluc.icc");
    // A non-empty 'dscm' wins over the ASCII text and keeps its NUL.
    const IccProfile both = build(2.1, {{sig("desc"), textDescription(6, "Plain" + QByteArray(1, '\0'))},
                                        {sig("dscm"), mluc({{"en", "US", QString("Loc") + QChar(0) + "al"}})}});
    EXPECT_EQ(text(both, u"desc"), QString("Loc") + QChar(0) + "al");
    // Version 3 still takes the version-2 reading.
    EXPECT_EQ(text(build(3.0, {{sig("desc"), textDescription(3, "V3" + QByteArray(1, '\0'))}}), u"desc"), "V3");
}

TEST_F(IccProfileTest, Version4LocalizedDescriptions) {
    const auto deEn = mluc({{"de", "DE", u"Bildschirm"_qs}, {"en", "US", "Screen"}});
    const auto frDe = mluc({{"fr", "FR", u"Écran"_qs}, {"de", "DE", "Bildschirm"}});
    EXPECT_EQ(text(build(4.0, {{sig("desc"), deEn}}), u"desc"), "Screen");
    EXPECT_EQ(text(build(4.4, {{sig("desc"), frDe}, {sig("dscm"), deEn}}), u"desc"), u"Écran"_qs);
    // Another type: the 'dscm' text, else the file name.
    const QByteArray xyz = typeHeader("XYZ ") + QByteArray(12, '\0');
    EXPECT_EQ(text(build(4.2, {{sig("desc"), xyz}, {sig("dscm"), deEn}}), u"desc"), "Screen");
    EXPECT_EQ(text(build(4.2, {{sig("desc"), xyz}}, "other.icc"), u"desc"), "other.icc");
    // An odd string length loses its last byte.
    QByteArray odd = mluc({{"en", "US", "AB"}});
    odd[20 + 3] = 3;  // length 3 bytes
    EXPECT_EQ(text(build(4.0, {{sig("desc"), odd}}), u"desc"), "A");
}

TEST_F(IccProfileTest, TruncatedAndHostileTagsGiveErrorTexts) {
    // ASCII count beyond the tag.
    EXPECT_EQ(text(build(2.1, {{sig("desc"), textDescription(100000, "short")}}), u"desc"), "ERROR-desc");
    // Record string beyond the tag.
    QByteArray far = mluc({{"en", "US", "Screen"}});
    far[24] = char(0x7F);  // offset 0x7Fxxxxxx
    EXPECT_EQ(text(build(4.0, {{sig("desc"), far}}), u"desc"), "ERROR-desc");
    // No records in a tag too short for record 0.
    QByteArray empty = typeHeader("mluc");
    put32(empty, 0);
    put32(empty, 12);
    EXPECT_EQ(text(build(4.0, {{sig("desc"), empty}}), u"desc"), "ERROR-desc");
    // A huge record count with record size 0 ends at once.
    QByteArray zeroSize = mluc({{"fr", "FR", "Ecran"}});
    zeroSize[8] = zeroSize[9] = zeroSize[10] = zeroSize[11] = char(0xFF);
    zeroSize[12] = zeroSize[13] = zeroSize[14] = zeroSize[15] = 0;
    EXPECT_EQ(text(build(4.0, {{sig("desc"), zeroSize}}), u"desc"), "Ecran");
    // A huge record count with normal records runs off the tag.
    QByteArray many = mluc({{"fr", "FR", "Ecran"}});
    many[8] = char(0x7F);
    EXPECT_EQ(text(build(4.0, {{sig("desc"), many}}), u"desc"), "ERROR-desc");
    // Tags shorter than the offsets they are read from.
    const IccProfile tiny = build(2.1, {{sig("desc"), typeHeader("desc")},
                                        {sig("vued"), typeHeader("desc")},
                                        {sig("CIED"), QByteArray("abc")}});
    EXPECT_EQ(text(tiny, u"desc"), "ERROR-desc");
    EXPECT_EQ(text(tiny, u"vued"), "ERROR-vued");
    EXPECT_EQ(text(tiny, u"CIED"), "ERROR-CIED");
}

TEST_F(IccProfileTest, OtherSelectors) {
    const IccProfile p = build(
        2.1, {{sig("agfa"), typeHeader("text") + "x"},
              {sig("DEVD"), typeHeader("text") + "capitals"},
              {sig("DevD"), typeHeader("text") + QByteArray("dev", 3) + QByteArray(1, '\0') + "ice"},
              {sig("DEVS"), typeHeader("text") + "s"},
              {sig("CIED"), typeHeader("text")},
              {sig("hd10"), typeHeader("text") + QByteArray(3, '\0')},
              {sig("TGL1"), typeHeader("text") + "one"},
              {sig("TGL2"), typeHeader("text") + "two"},
              {sig("vued"), typeHeader("text") + "1234viewing"},
              {sig("XML "), typeHeader("text") + "<cc>doc</cc>"},
              {sig("CxF "), typeHeader("text") + "abcd<cxf/>"}});
    EXPECT_EQ(text(p, u"AGFA"), "ERROR-agfa");
    EXPECT_EQ(text(p, u"DEVD"), "ERROR-DEVD");
    EXPECT_EQ(text(p, u"devd"), "device");
    EXPECT_EQ(text(p, u"DevD"), "device");
    EXPECT_EQ(text(p, u"DEVS"), "ERROR-DEVS");
    EXPECT_EQ(text(p, u"cied"), "ERROR-cied");
    EXPECT_EQ(text(p, u"hd10"), "");
    EXPECT_EQ(text(p, u"TGL1"), "two");
    EXPECT_EQ(text(p, u"TGL2"), "one");
    EXPECT_EQ(text(p, u"vued"), "viewing");
    EXPECT_EQ(text(p, u"XML"), "<cc>doc</cc>");
    EXPECT_EQ(text(p, u"CxF"), "<cxf/>");
    EXPECT_EQ(text(p, u"Pmtr"), "");  // not in the profile
}

QByteArray zxmlTag(const QByteArray& document, int padTo = 0) {
    uLongf size = compressBound(uLong(document.size()));
    QByteArray z(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(document.constData()),
              uLong(document.size()), 9);
    z.truncate(qsizetype(size));
    QByteArray tag = typeHeader("ZXML") + z;
    if (padTo > tag.size())
        tag.append(QByteArray(padTo - tag.size(), '\0'));  // trailing bytes after the stream
    return tag;
}

TEST_F(IccProfileTest, CompressedXmlInflatesWithinItsCap) {
    // About 15 times the tag's size: inflates at the second attempt (20x).
    QByteArray doc15;
    while (doc15.size() < 15000)
        doc15.append("<a>hello</a>");
    const QByteArray tag15 = zxmlTag(doc15, int(doc15.size() / 15));
    ASSERT_GT(doc15.size(), 10 * tag15.size());
    ASSERT_LT(doc15.size(), 20 * tag15.size());
    EXPECT_EQ(text(build(4.0, {{sig("ZXML"), tag15}}), u"ZXML"), QString::fromUtf8(doc15));

    // A bomb: megabytes from a few hundred bytes never fits and allocates
    // no more than the capped output.
    const QByteArray bomb(4 << 20, 'x');
    const QByteArray bombTag = zxmlTag("<b>" + bomb + "</b>");
    ASSERT_LT(bombTag.size() * 160, bomb.size());
    EXPECT_EQ(text(build(4.0, {{sig("ZXML"), bombTag}}), u"ZXML"), "ERROR-ZXML");

    // A corrupt stream gives the error text too.
    QByteArray broken = typeHeader("ZXML") + "xgarbage-that-is-not-zlib";
    EXPECT_EQ(text(build(4.0, {{sig("ZXML"), broken}}), u"zxml"), "ERROR-zxml");
}

// A profile whose tag table names a private tag with the top bit of its
// signature set (the dmnd entry of a custom-space profile, changed): every
// tag can be listed and read, that one counts as absent, and the texts the
// program reads are still found.
TEST_F(IccProfileTest, APrivateTagWithTheTopBitSetCountsAsAbsent) {
    QFile f(QStringLiteral(TESSARA_FIXTURES "/fuzz/regressions/icc_private_tag_signature.icc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const IccProfile p = IccProfile::OpenProfileFromMemory(f.readAll(), QStringLiteral("private.icc"));
    ASSERT_FALSE(p.isNull());
    int read = 0, privateTags = 0;
    for (int i = 0; i < p.TagCount(); ++i) {
        const std::uint32_t s = p.TagSignature(i);
        const std::optional<QByteArray> raw = p.ReadRawTag(s);
        if (s == 0x9B929196u) {
            ++privateTags;
            EXPECT_FALSE(raw.has_value());
        } else {
            read += raw.has_value();
        }
    }
    EXPECT_EQ(privateTags, 1);
    EXPECT_EQ(read, p.TagCount() - 1);
    EXPECT_FALSE(p.ReadRawTag(0xFFFFFFFFu).has_value());
    EXPECT_TRUE(text(p, u"desc").startsWith("Custom p")) << text(p, u"desc").toStdString();
}

}  // namespace
