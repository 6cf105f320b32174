/*
 * Drives the path from a monitor's ICC profile to display levels. The first fixture scripts the
 * system lookup and checks which profile, text and bytes come back, down to the built-in sRGB when
 * a profile is absent or unusable. The second builds display and proofing transforms and pushes
 * colours through global vectors: XYZvector goes in, LabVector, RGBprime and CLIPstatus come out.
 * Further tests check that a profile's own adaptation reaches the transforms. The globals outlive
 * a test, so both fixtures reset them before and after.
 */
#include "colour/adaptation.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace gv = GlobalVariables;
using colour::IccProfile;
using colour::IccTransform;
using colour::MonitorProfileSource;
using Kind = MonitorProfileSource::Kind;

namespace {

// Answers in place of the system, from what a test puts in its fields. throwOnWindow takes
// precedence over window, and the length of screens is the screen count, so the two cannot
// disagree; at() throws for an index outside it.
class ScriptedLookup : public colour::MonitorProfileLookup {
public:
    MonitorProfileSource window;
    bool throwOnWindow = false;
    std::vector<MonitorProfileSource> screens;
    MonitorProfileSource windowProfile(std::intptr_t) override {
        if (throwOnWindow)
            throw std::runtime_error("cannot bind the system function");
        return window;
    }
    int screenCount() override { return int(screens.size()); }
    MonitorProfileSource screenProfile(int i) override { return screens.at(std::size_t(i)); }
};

// Installs lookup_ for each test by address and writes two files into a temporary directory:
// monitor.icc, a valid sRGB profile, and junk.icc. Tests fill lookup_ first and then ask for a
// profile.
class DisplayProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::resetForTests();
        colour::SetMonitorProfileLookup(&lookup_);
        cmsHPROFILE h = cmsCreate_sRGBProfile();
        cmsSetProfileVersion(h, 2.1);
        monitorPath_ = dir_.filePath("monitor.icc");
        ASSERT_TRUE(cmsSaveProfileToFile(h, QFile::encodeName(monitorPath_).constData()));
        cmsCloseProfile(h);
        QFile junk(dir_.filePath("junk.icc"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // Long enough to fill the 128-byte ICC header, but without the acsp signature that a
        // profile must carry there.
        junk.write(QByteArray(200, 'j'));
    }
    void TearDown() override {
        // The lookup was installed as a pointer to a member of this fixture, so it is taken out
        // before the fixture is destroyed.
        colour::SetMonitorProfileLookup(nullptr);
        gv::resetForTests();
    }
    QString call(IccProfile& profile, QByteArray& bytes, int left = 0) {
        return gv::GetWindowProfile(42, left, 0, 640, 480, profile, bytes);
    }
    static void expectSRGB(const IccProfile& p) {
        ASSERT_FALSE(p.isNull());
        EXPECT_EQ(gv::parseProfile_LCMS2(IccProfile::OpenProfileFromMemory(p.SaveProfileToMemory(), "x"), u"desc"),
                  "sRGB built-in");
    }

    QTemporaryDir dir_;
    QString monitorPath_;
    ScriptedLookup lookup_;
};

TEST_F(DisplayProfileTest, FoundProfileIsReturnedWithItsDescription) {
    // The fields are the kind, a path or name, the profile's bytes and a system error number; a
    // source fills those its kind needs.
    lookup_.window = {Kind::File, monitorPath_, {}, 0};
    IccProfile profile;
    QByteArray bytes("untouched");
    EXPECT_EQ(call(profile, bytes), "sRGB built-in");
    EXPECT_EQ(profile.FilePath(), QFileInfo(monitorPath_).absoluteFilePath());
    // A profile that was found leaves bytes as passed; the fallbacks of the next test fill it,
    // except after an exception.
    EXPECT_EQ(bytes, "untouched");
    // The bounds change nothing.
    EXPECT_EQ(call(profile, bytes, 2000), "sRGB built-in");

    lookup_.window = {Kind::Bytes, "_ICC_PROFILE", IccProfile::CreateSRGBProfile().SaveProfileToMemory(), 0};
    EXPECT_EQ(call(profile, bytes), "sRGB built-in");
}

TEST_F(DisplayProfileTest, FallbacksGiveTheirTextsAndTheBuiltInSRGB) {
    struct Case {
        MonitorProfileSource source;
        const char* text;
    } cases[] = {
        {{Kind::File, dir_.filePath("gone.icc"), {}, 0}, "(profile not found; sRGB assumed)"},
        {{Kind::File, dir_.filePath("junk.icc"), {}, 0}, "(profile not found; sRGB assumed)"},
        {{Kind::Bytes, "_ICC_PROFILE", QByteArray(300, 'z'), 0}, "(profile not found; sRGB assumed)"},
        {{Kind::None, {}, {}, 0}, "(profile not found; sRGB assumed)"},
        {{Kind::NoDeviceContext, {}, {}, 0}, "(Error: No Device Context; sRGB assumed)"},
        {{Kind::SystemError, {}, {}, 122}, "(Error # 122; sRGB assumed)"},
    };
    // The first three sources fail differently, as a missing file, a file that is no profile and
    // bytes that are none, yet share one text. The system error alone carries its number into the
    // text.
    for (const Case& c : cases) {
        lookup_.window = c.source;
        IccProfile profile;
        QByteArray bytes;
        EXPECT_EQ(call(profile, bytes), c.text);
        expectSRGB(profile);
        EXPECT_FALSE(IccProfile::OpenProfileFromMemory(bytes).isNull()) << c.text;
    }

    // An exception from the lookup stops inside GetWindowProfile: the caller gets sRGB and a text
    // of its own, but bytes stays unwritten, unlike in the cases above.
    lookup_.throwOnWindow = true;
    IccProfile profile;
    QByteArray bytes("as passed");
    EXPECT_EQ(call(profile, bytes), "Profile N.A.; sRGB assumed");
    expectSRGB(profile);
    EXPECT_EQ(bytes, "as passed");

    colour::SetMonitorProfileLookup(nullptr);
    EXPECT_EQ(call(profile, bytes), "(profile not found; sRGB assumed)");
}

TEST_F(DisplayProfileTest, ScreenProfilesOnePerScreen) {
    gv::GetScreenProfiles();
    // An upper bound of -1 means empty arrays: no screen gives no entry, not one fallback entry.
    EXPECT_EQ(gv::displayProfilesName.ubound(), -1);
    EXPECT_EQ(gv::displayProfilesPath.ubound(), -1);

    lookup_.screens = {{Kind::File, monitorPath_, {}, 0},
                       {Kind::File, dir_.filePath("gone.icc"), {}, 0},
                       {Kind::Bytes, "_ICC_PROFILE_2", IccProfile::CreateSRGBProfile().SaveProfileToMemory(), 0}};
    gv::GetScreenProfiles();
    ASSERT_EQ(gv::displayProfilesName.ubound(), 2);
    EXPECT_EQ(gv::displayProfilesName(0), "sRGB built-in");
    EXPECT_EQ(gv::displayProfilesPath(0), QFileInfo(monitorPath_).absoluteFilePath());
    EXPECT_EQ(gv::displayProfilesName(1), "(profile not found; sRGB assumed)");
    EXPECT_EQ(gv::displayProfilesPath(1), "N.A.");
    EXPECT_EQ(gv::displayProfilesName(2), "sRGB built-in");
    EXPECT_EQ(gv::displayProfilesPath(2), "_ICC_PROFILE_2");
}

namespace {

// Takes over h: the profile is closed here and must not be used afterwards. The first save,
// without a buffer, only reports the size that the second one needs.
QByteArray saved(cmsHPROFILE h) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(h, bytes.data(), &size);
    cmsCloseProfile(h);
    return bytes;
}

void describe(cmsHPROFILE h, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(h, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

// The built-in sRGB profile with a change, described as `text`.
QByteArray changedSRGB(const char* text, const std::function<void(cmsHPROFILE)>& change) {
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    // The text is set before change runs, so a change may still alter it, and saved then closes h.
    describe(h, text);
    change(h);
    return saved(h);
}

// Monitor profiles that no display transform can be built to, as an X11
// colour manager might publish them.
std::vector<std::pair<const char*, QByteArray>> unusableProfiles() {
    std::vector<std::pair<const char*, QByteArray>> kinds;
    // Only the header changes; the tags are still the sRGB matrix and curves, so a check of the
    // tags alone would pass it.
    kinds.emplace_back("CMYK", changedSRGB("Press CMYK", [](cmsHPROFILE h) {
                           cmsSetDeviceClass(h, cmsSigOutputClass);
                           cmsSetColorSpace(h, cmsSigCmykData);
                       }));
    {
        cmsToneCurve* g = cmsBuildGamma(nullptr, 2.2);
        cmsHPROFILE h = cmsCreateGrayProfile(cmsD50_xyY(), g);
        cmsFreeToneCurve(g);
        describe(h, "Gray display");
        kinds.emplace_back("gray", saved(h));
    }
    kinds.emplace_back("Lab", saved(cmsCreateLab4Profile(cmsD50_xyY())));
    {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
        cmsHPROFILE link = cmsTransform2DeviceLink(t, 4.3, 0);
        cmsDeleteTransform(t);
        cmsCloseProfile(srgb);
        kinds.emplace_back("device link", saved(link));
    }
    kinds.emplace_back("named colour class",
                       changedSRGB("Named", [](cmsHPROFILE h) { cmsSetDeviceClass(h, cmsSigNamedColorClass); }));
    kinds.emplace_back("abstract class",
                       changedSRGB("Abstract", [](cmsHPROFILE h) { cmsSetDeviceClass(h, cmsSigAbstractClass); }));
    const QByteArray srgb = saved(cmsCreate_sRGBProfile());
    // 100 bytes end inside the 128-byte header; the half-length copy below has a whole header but
    // lacks part of what it describes.
    kinds.emplace_back("cut off in the header", srgb.left(100));
    kinds.emplace_back("cut off in the tags", srgb.left(srgb.size() / 2));
    {  // the header alone, with no tag
        // 128 header bytes plus the 4-byte tag count. The big-endian size field is rewritten to
        // 132 and the count to 0, so the profile agrees with its own length and simply has no
        // tags.
        QByteArray b = srgb.left(132);
        const char size[4] = {0, 0, 0, char(132)};
        b.replace(0, 4, QByteArray(size, 4));
        b.replace(128, 4, QByteArray(4, '\0'));
        kinds.emplace_back("no tags", b);
    }
    // Writing a null pointer removes the tag in Little CMS. Here the colorants remain, and in the
    // next entry the curves.
    kinds.emplace_back("no tone curves", changedSRGB("No curves", [](cmsHPROFILE h) {
                           for (auto sig : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
                               cmsWriteTag(h, sig, nullptr);
                       }));
    kinds.emplace_back("no colorants", changedSRGB("No colorants", [](cmsHPROFILE h) {
                           for (auto sig : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag})
                               cmsWriteTag(h, sig, nullptr);
                       }));
    {  // a tone curve tag that holds a colorant: present, of the wrong type
        QByteArray b = changedSRGB("Wrong curve", [](cmsHPROFILE) {});
        // The tag count sits at byte 128 and the 12-byte entries start at 132: signature, offset
        // and size, 4 bytes each. Copying the last 8 bytes of the red colorant's entry over those
        // of the red curve makes both signatures point to the same XYZ data.
        const cmsUInt32Number count = qFromBigEndian<quint32>(b.constData() + 128);
        QByteArray colorant;
        for (cmsUInt32Number k = 0; k < count; ++k)
            if (qFromBigEndian<quint32>(b.constData() + 132 + 12 * k) == cmsSigRedColorantTag)
                colorant = b.mid(132 + 12 * k + 4, 8);
        // A second pass, since the curve's entry may stand before the colorant's in the table.
        for (cmsUInt32Number k = 0; k < count; ++k)
            if (qFromBigEndian<quint32>(b.constData() + 132 + 12 * k) == cmsSigRedTRCTag)
                b.replace(132 + 12 * k + 4, 8, colorant);
        kinds.emplace_back("a curve tag of the wrong type", b);
    }
    return kinds;
}

}  // namespace

TEST_F(DisplayProfileTest, ProfilesThatCannotServeADisplayFallBackToSRGB) {
    const auto kinds = unusableProfiles();
    // Stops the test before the fixed indices below, kinds[1] for the gray profile and 0 to 11 for
    // the screens, can go out of step with the list.
    ASSERT_EQ(kinds.size(), 12u);
    std::vector<MonitorProfileSource> screens;
    for (const auto& [name, bytes] : kinds) {
        SCOPED_TRACE(name);
        lookup_.window = {Kind::Bytes, "_ICC_PROFILE", bytes, 0};
        screens.push_back(lookup_.window);
        IccProfile profile;
        QByteArray sRGBbytes;
        const QString text = call(profile, sRGBbytes);
        // A profile that opens but cannot serve is named by its description; one that cannot even
        // be opened gets the general text.
        EXPECT_TRUE(text.endsWith(" (not usable for display; sRGB assumed)") ||
                    text == "(profile not found; sRGB assumed)")
            << text.toStdString();
        expectSRGB(profile);
        EXPECT_FALSE(IccProfile::OpenProfileFromMemory(sRGBbytes).isNull());
        // And no window fails for it.
        IccTransform display, proof;
        EXPECT_NO_THROW(colour::MakeDisplayTransforms(profile, display, proof));
    }
    lookup_.window = {Kind::Bytes, "_ICC_PROFILE", kinds[1].second, 0};
    IccProfile profile;
    QByteArray bytes;
    EXPECT_EQ(call(profile, bytes), "Gray display (not usable for display; sRGB assumed)");

    lookup_.screens = screens;
    gv::GetScreenProfiles();
    ASSERT_EQ(gv::displayProfilesName.ubound(), 11);
    EXPECT_EQ(gv::displayProfilesName(0), "Press CMYK (not usable for display; sRGB assumed)");
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(gv::displayProfilesName(i).endsWith("sRGB assumed)")) << i;
        EXPECT_EQ(gv::displayProfilesPath(i), "N.A.") << i;
    }
}

TEST_F(DisplayProfileTest, AnRGBProfileOfAnotherClassStillServes) {
    // An RGB matrix profile is usable whatever class its maker chose.
    const QByteArray input =
        changedSRGB("Scanner RGB", [](cmsHPROFILE h) { cmsSetDeviceClass(h, cmsSigInputClass); });
    lookup_.window = {Kind::Bytes, "_ICC_PROFILE", input, 0};
    IccProfile profile;
    QByteArray bytes("as passed");
    EXPECT_EQ(call(profile, bytes), "Scanner RGB");
    EXPECT_EQ(bytes, "as passed");
}

// sRGB display transforms and the D50 row of the illuminant table.
class DisplayColourTest : public ::testing::Test {
protected:
    // Row 2 holds the D50 chromaticities x, y and z, which XYZ2RGBprime_Display needs as the white
    // of L*a*b*. They are written after the reset so that it cannot undo them.
    void SetUp() override {
        gv::resetForTests();
        gv::illuminant(2, 0) = 0.345666841;
        gv::illuminant(2, 1) = 0.35848671;
        gv::illuminant(2, 2) = 0.295846448;
        colour::MakeDisplayTransforms(IccProfile::CreateSRGBProfile(), display_, proof_);
    }
    void TearDown() override { gv::resetForTests(); }
    static void setXYZ(double X, double Y, double Z) {
        gv::XYZvector(0) = X;
        gv::XYZvector(1) = Y;
        gv::XYZvector(2) = Z;
    }
    IccTransform display_, proof_;
};

TEST_F(DisplayColourTest, WhiteInGamutAndOutOfGamut) {
    EXPECT_EQ(gv::AlarmCodesRGB(0), 0x7F00);
    EXPECT_EQ(gv::AlarmCodesRGB(2), 0x7F00);

    const double x = 0.345666841, y = 0.35848671, z = 0.295846448;
    setXYZ(100 * x / y, 100, 100 * z / y);
    // Filled with 1 beforehand, so the zeros expected below must have been written by the call.
    gv::CLIPstatus.fill(1);
    gv::XYZ2RGBprime_Display(display_, proof_);
    EXPECT_EQ(gv::illuminantID, 2);
    EXPECT_NEAR(gv::LabVector(0), 100, 1e-9);
    EXPECT_NEAR(gv::LabVector(1), 0, 1e-9);
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(gv::RGBprime(j), 255, 0.5);
        EXPECT_EQ(gv::CLIPstatus(j), 0);
    }
    EXPECT_EQ(gv::CLIPstatus(3), 0);

    setXYZ(20, 20, 20);  // a near-neutral grey
    gv::XYZ2RGBprime_Display(display_, proof_);
    EXPECT_EQ(gv::CLIPstatus(3), 0);

    setXYZ(15, 60, 5);  // a spectral green far outside sRGB
    gv::XYZ2RGBprime_Display(display_, proof_);
    // Element 3 is the out-of-gamut flag of the whole colour; the first element stays 0 even here.
    EXPECT_EQ(gv::CLIPstatus(3), 1);
    EXPECT_EQ(gv::CLIPstatus(0), 0);
}

// Writes fixed outputs, or fails.
// One to four colours through one call of each transform (two at a time
// through L*a*b*) give each colour what XYZ2RGBprime_Display gives it alone,
// and leave the vectors as the last of those calls does; in and out of the
// gamut, black and the white.
TEST_F(DisplayColourTest, SeveralColoursAtOnceAreEachColourAlone) {
    const double colours[4][3] = {{95.047, 100, 108.883}, {80, 20, 5}, {0, 0, 0}, {20, 30, 60}};
    for (int count = 1; count <= 4; ++count) {
        gv::DisplayLevels levels[4];
        ASSERT_TRUE(gv::XYZ2RGBprime_DisplayColours(display_, proof_, colours, count, levels));
        // Taken before the single calls, which overwrite the same globals; alone is gathered after
        // them, when the last colour's values are left.
        std::vector<double> left;
        for (int c = 0; c < 3; ++c)
            left.insert(left.end(), {gv::XYZvector(c), gv::LabVector(c), gv::RGBprime(c), double(gv::CLIPstatus(c))});
        left.push_back(gv::CLIPstatus(3));
        std::vector<double> alone;
        for (int k = 0; k < count; ++k) {
            setXYZ(colours[k][0], colours[k][1], colours[k][2]);
            gv::XYZ2RGBprime_Display(display_, proof_);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(levels[k].rgbPrime[size_t(c)], gv::RGBprime(c)) << count << " " << k;
            EXPECT_EQ(levels[k].outOfGamut, gv::CLIPstatus(3)) << count << " " << k;
        }
        for (int c = 0; c < 3; ++c)
            alone.insert(alone.end(), {gv::XYZvector(c), gv::LabVector(c), gv::RGBprime(c), double(gv::CLIPstatus(c))});
        alone.push_back(gv::CLIPstatus(3));
        EXPECT_EQ(left, alone) << count;
    }
}

// Ignores its input and writes one pixel whatever count is asked, so it suits single-colour calls
// only. dbl selects three doubles, as the display transform delivers, or three 16-bit samples, as
// the proofing transform does; the choice must fit the caller's buffer.
class FixedTransform : public IccTransform {
public:
    double rgb[3] = {0.5, 0.5, 0.5};
    std::uint16_t samples[3] = {0x7F00, 0x7F00, 0x7F00};
    bool dbl = true;
    bool ok = true;
    bool isNull() const override { return false; }
    bool Transform(const void*, void* out, unsigned) const override {
        if (!ok)
            return false;
        if (dbl)
            std::memcpy(out, rgb, sizeof rgb);
        else
            std::memcpy(out, samples, sizeof samples);
        return true;
    }
};

TEST_F(DisplayColourTest, AlarmGreyBandAndFailingTransforms) {
    FixedTransform d, p;
    p.dbl = false;
    gv::AlarmCodesRGB(0) = gv::AlarmCodesRGB(1) = gv::AlarmCodesRGB(2) = 0x7F00;
    // The proof returns the alarm codes throughout these cases, so the display levels decide.
    // 0x7F00 over 257 is about 126.5 of 255: from 125.5 to 127.5 inclusive the colour may really
    // be that grey and is not flagged, while 125.4 and 127.6 are.
    struct Case {
        double v;
        int flag;
    } cases[] = {{0.5, 0}, {125.5 / 255, 0}, {127.5 / 255, 0}, {125.4 / 255, 1}, {127.6 / 255, 1}};
    for (const Case& c : cases) {
        d.rgb[0] = d.rgb[1] = d.rgb[2] = c.v;
        setXYZ(20, 20, 20);
        gv::XYZ2RGBprime_Display(d, p);
        EXPECT_EQ(gv::CLIPstatus(3), c.flag) << c.v * 255;
    }
    // Samples that are not the alarm codes never flag.
    p.samples[1] = 0x7F01;
    // Red is now 229.5, well outside the grey band, so the one differing proof sample is what
    // keeps the flag at 0.
    d.rgb[0] = 0.9;
    gv::XYZ2RGBprime_Display(d, p);
    EXPECT_EQ(gv::CLIPstatus(3), 0);

    // A failing display transform leaves RGBprime and CLIPstatus alone.
    gv::RGBprime.fill(9);
    gv::CLIPstatus.fill(1);
    // Preset to another row so that a write shows: illuminantID and LabVector are updated even
    // though the display transform fails. For Y = 10 the lightness is 116 * cbrt(0.1) - 16 =
    // 37.84.
    gv::illuminantID = 0;
    d.ok = false;
    setXYZ(10, 10, 10);
    gv::XYZ2RGBprime_Display(d, p);
    EXPECT_EQ(gv::RGBprime(0), 9);
    EXPECT_EQ(gv::CLIPstatus(3), 1);
    EXPECT_EQ(gv::illuminantID, 2);
    EXPECT_NEAR(gv::LabVector(0), 37.8, 0.1);
    // A failing proofing transform keeps the new RGBprime and the old flags.
    d.ok = true;
    p.ok = false;
    gv::XYZ2RGBprime_Display(d, p);
    EXPECT_NEAR(gv::RGBprime(0), 0.9 * 255, 1e-9);
    EXPECT_EQ(gv::CLIPstatus(0), 1);
    // No transform at all is a caller error.
    EXPECT_THROW(gv::XYZ2RGBprime_Display(IccTransform(), p), std::invalid_argument);
}

}  // namespace

namespace {

// A profile of the sRGB primaries and D65 white whose chad tag was made in
// the cone space of `m`.
IccProfile ProfileWithChad(const gv::Mat3& m, const gv::Mat3& mInv) {
    // Only the chad tag depends on the matrices passed; the colorants stay those of the built-in
    // sRGB.
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    const gv::Mat3 chad = gv::VonKriesMatrix(m, mInv, {95.047, 100, 108.883}, {96.422, 100, 82.521});
    double tag[9];  // the tag's three rows, as Little CMS takes them
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) tag[3 * i + j] = chad[size_t(i)][size_t(j)];
    cmsWriteTag(h, cmsSigChromaticAdaptationTag, tag);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    cmsSaveProfileToMem(h, bytes.data(), &size);
    cmsCloseProfile(h);
    return IccProfile::OpenProfileFromMemory(bytes, QStringLiteral("chad test"));
}

}  // namespace

TEST(ProfileConeSpaceTest, TheChadTagNamesTheAdaptation) {
    EXPECT_EQ(colour::ProfileConeSpace(IccProfile::CreateSRGBProfile()), gv::ConeSpace::Bradford);
    EXPECT_EQ(colour::ProfileConeSpace(ProfileWithChad(gv::kCAT02M, gv::kCAT02Minv)), gv::ConeSpace::CIECAT02);
    EXPECT_EQ(colour::ProfileConeSpace(ProfileWithChad(gv::kBradfordM, gv::kBradfordMinv)), gv::ConeSpace::Bradford);
    // An empty profile has no tag to read, and Bradford is the default.
    EXPECT_EQ(colour::ProfileConeSpace(IccProfile()), gv::ConeSpace::Bradford);

    IccTransform display, proof;
    colour::MakeDisplayTransforms(ProfileWithChad(gv::kCAT02M, gv::kCAT02Minv), display, proof);
    EXPECT_EQ(display.Adaptation(), gv::ConeSpace::CIECAT02);
    EXPECT_EQ(proof.Adaptation(), gv::ConeSpace::CIECAT02);
}

// sRGB darkorange (255, 140, 0) given relative to D65: the display route
// adapts it to D50 by the profile's own adaptation, so it comes back as its
// own levels whichever adaptation the preference names for the colour
// science (adapted by CIECAT02 and back by Bradford its blue was -13).
TEST_F(DisplayColourTest, AColourInsideTheMonitorShowsItsOwnLevelsUnderEitherPreference) {
    // Undoes the sRGB curve for 140, giving 0.262 linear. Red is 1 and blue 0, so the XYZ sums
    // need only the red column and g times the green one: about 50.62, 40.02 and 5.06.
    const double g = std::pow((140 / 255.0 + 0.055) / 1.055, 2.4);
    const double X = 100 * (0.4124564 + 0.3575761 * g), Y = 100 * (0.2126729 + 0.7151522 * g),
                 Z = 100 * (0.0193339 + 0.1191920 * g);
    for (const char* preference : {"Bradford", "CIECAT02"}) {
        SCOPED_TRACE(preference);
        gv::PrefRGBvsRGB_CAT = QString::fromLatin1(preference);
        // Set anew in each round, because CAT_makeDisplay adapts XYZvector in place to illuminant
        // 2 and XYZ2RGBprime_Display then reads the result from there; the two calls cannot be
        // swapped.
        setXYZ(X, Y, Z);
        gv::CAT_makeDisplay(display_, QStringLiteral("D65"), 2);
        gv::XYZ2RGBprime_Display(display_, proof_);
        EXPECT_NEAR(gv::RGBprime(0), 255, 0.5);
        EXPECT_NEAR(gv::RGBprime(1), 140, 0.5);
        EXPECT_NEAR(gv::RGBprime(2), 0, 0.5);
        EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QString::fromLatin1(preference)) << "the preference is left as it is";
    }
}
