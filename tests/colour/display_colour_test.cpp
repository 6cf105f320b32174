#include "colour/global_variables.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace gv = GlobalVariables;
using colour::IccProfile;
using colour::IccTransform;
using colour::MonitorProfileSource;
using Kind = MonitorProfileSource::Kind;

namespace {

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
        junk.write(QByteArray(200, 'j'));
    }
    void TearDown() override {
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
    lookup_.window = {Kind::File, monitorPath_, {}, 0};
    IccProfile profile;
    QByteArray bytes("untouched");
    EXPECT_EQ(call(profile, bytes), "sRGB built-in");
    EXPECT_EQ(profile.FilePath(), QFileInfo(monitorPath_).absoluteFilePath());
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
    for (const Case& c : cases) {
        lookup_.window = c.source;
        IccProfile profile;
        QByteArray bytes;
        EXPECT_EQ(call(profile, bytes), c.text);
        expectSRGB(profile);
        EXPECT_FALSE(IccProfile::OpenProfileFromMemory(bytes).isNull()) << c.text;
    }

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

// sRGB display transforms and the D50 row of the illuminant table.
class DisplayColourTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(gv::CLIPstatus(3), 1);
    EXPECT_EQ(gv::CLIPstatus(0), 0);
}

// Writes fixed outputs, or fails.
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
    d.rgb[0] = 0.9;
    gv::XYZ2RGBprime_Display(d, p);
    EXPECT_EQ(gv::CLIPstatus(3), 0);

    // A failing display transform leaves RGBprime and CLIPstatus alone.
    gv::RGBprime.fill(9);
    gv::CLIPstatus.fill(1);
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
