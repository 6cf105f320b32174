// The shipped RGB spaces against display profiles: a colour of a space shown
// on a profile that is that space keeps its own codes; other spaces and
// profiles go through the display transform.

#include "app/reference_loaders.h"
#include "colour/adaptation.h"
#include "colour/conversions.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "shell/display_colours.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <random>
#include <vector>

namespace GV = GlobalVariables;
using colour::IccProfile;
using colour::IccTransform;

namespace {

constexpr int kSRGB = 22, kProPhoto = 17, kAdobe = 1, kHDTV = 14;

class OwnSpaceDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        App::loadIlluminants();
        App::loadSpaces();
        GV::gammaMode = 1;
        GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("1");
        GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
        colour::MakeDisplayTransforms(IccProfile::CreateSRGBProfile(), display_, proof_);
    }
    void TearDown() override { GV::resetForTests(); }

    // The colour of `codes` in `space` as the RGB vs RGB window brings it to
    // D50 for the display, then shown.
    void show(int space, const std::array<double, 3>& codes) {
        GV::spaceID = space;
        for (int c = 0; c < 3; ++c) GV::RGBprime(c) = codes[size_t(c)];
        GV::RGBprime2RGB();
        GV::RGB2XYZ();
        if (GV::spaceIlluminant(space) != 2)
            GV::CAT_makeIn(display_.Adaptation(), GV::spaceIlluminant(space), 2, 2, true);
        GV::XYZ2RGBprime_DisplayOfSpace(display_, proof_, space, codes);
    }
    static IccProfile saved(cmsHPROFILE h, double version) {
        cmsSetProfileVersion(h, version);
        cmsUInt32Number size = 0;
        cmsSaveProfileToMem(h, nullptr, &size);
        QByteArray bytes(qsizetype(size), '\0');
        cmsSaveProfileToMem(h, bytes.data(), &size);
        cmsCloseProfile(h);
        return IccProfile::OpenProfileFromMemory(bytes, QStringLiteral("monitor.icc"));
    }
    // sRGB's primaries and D65 with `curve` on every channel.
    static IccProfile srgbPrimaries(cmsToneCurve* curve, double version) {
        const cmsCIExyY d65{0.3127, 0.3290, 1};
        const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
        cmsToneCurve* curves[3] = {curve, curve, curve};
        cmsHPROFILE h = cmsCreateRGBProfile(&d65, &primaries, curves);
        cmsFreeToneCurve(curve);
        return saved(h, version);
    }

    IccTransform display_, proof_;
};

}  // namespace

TEST_F(OwnSpaceDisplay, SrgbCodesOnTheSrgbProfileAreTheirOwnCodes) {
    ASSERT_EQ(GV::spaceIDStr(kSRGB), "sRGB");
    ASSERT_TRUE(GV::DisplayIsSpace(display_, kSRGB));
    std::vector<std::array<double, 3>> table{{0, 0, 0}, {1, 254, 17}, {138, 36, 50}, {255, 255, 255}, {255, 0, 0},
                                             {0, 0, 255}};
    for (int v = 0; v < 256; ++v) table.push_back({double(v), double(v), double(v)});
    std::mt19937 random(106);
    std::uniform_int_distribution<int> code(0, 255);
    for (int k = 0; k < 500; ++k) table.push_back({double(code(random)), double(code(random)), double(code(random))});
    // A level computed in another space (Convert mode) is kept as it is.
    table.push_back({137.87, 35.09, 50.17});
    for (const auto& codes : table) {
        SCOPED_TRACE(testing::Message() << codes[0] << "/" << codes[1] << "/" << codes[2]);
        GV::CLIPstatus.fill(1);
        GV::illuminantID = 0;
        show(kSRGB, codes);
        const std::array<double, 3> shown{GV::RGBprime(0), GV::RGBprime(1), GV::RGBprime(2)};
        ASSERT_EQ(shown, codes);
        ASSERT_EQ(shell::DisplayColours::Paint(shown), QColor(int(codes[0]), int(codes[1]), int(codes[2])));
        ASSERT_EQ(GV::CLIPstatus(3), 0);
        ASSERT_EQ(GV::CLIPstatus(0) + GV::CLIPstatus(1) + GV::CLIPstatus(2), 0);
        ASSERT_EQ(GV::illuminantID, 2);
        // LabVector holds the colour's D50 L*a*b*, as the transform's road
        // leaves it.
        const std::array<double, 3> lab{GV::LabVector(0), GV::LabVector(1), GV::LabVector(2)};
        GV::XYZ2RGBprime_Display(display_, proof_);
        ASSERT_EQ(lab, (std::array<double, 3>{GV::LabVector(0), GV::LabVector(1), GV::LabVector(2)}));
        // The transform's road alone comes back within a code (its 138 is
        // 137.999, painted 137).
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(GV::RGBprime(c), codes[size_t(c)], 1) << c;
    }
}

TEST_F(OwnSpaceDisplay, OtherSpacesAndLevelsOutsideTheCodesTakeTheDisplayTransform) {
    struct Case {
        int space;
        std::array<double, 3> codes;
    };
    // ProPhoto 87/43/39 is sRGB 137.87/35.09/50.17.
    for (const Case& c : {Case{kProPhoto, {87, 43, 39}}, Case{kAdobe, {138, 36, 50}}, Case{kHDTV, {138, 36, 50}},
                          Case{kSRGB, {-3, 36, 50}}, Case{kSRGB, {138, 36, 256}}}) {
        SCOPED_TRACE(testing::Message() << GV::spaceIDStr(c.space).toStdString() << " " << c.codes[0] << "/"
                                        << c.codes[1] << "/" << c.codes[2]);
        show(c.space, c.codes);
        const std::array<double, 3> shown{GV::RGBprime(0), GV::RGBprime(1), GV::RGBprime(2)};
        GV::XYZ2RGBprime_Display(display_, proof_);
        EXPECT_EQ(shown, (std::array<double, 3>{GV::RGBprime(0), GV::RGBprime(1), GV::RGBprime(2)}));
    }
    EXPECT_FALSE(GV::DisplayIsSpace(display_, kProPhoto));
    EXPECT_FALSE(GV::DisplayIsSpace(display_, kAdobe));
    EXPECT_FALSE(GV::DisplayIsSpace(display_, kHDTV)) << "sRGB's primaries with another curve";
    show(kProPhoto, {87, 43, 39});
    EXPECT_EQ(shell::DisplayColours::Paint({GV::RGBprime(0), GV::RGBprime(1), GV::RGBprime(2)}), QColor(137, 35, 50));
    // Under gammaMode 0 sRGB has the simple gamma 2.2 curve: another space.
    GV::gammaMode = 0;
    EXPECT_FALSE(GV::DisplayIsSpace(display_, kSRGB));
    IccTransform none;
    EXPECT_FALSE(GV::DisplayIsSpace(none, kSRGB));
    EXPECT_THROW(GV::XYZ2RGBprime_DisplayOfSpace(none, proof_, kSRGB, {1, 2, 3}), std::invalid_argument);
}

TEST_F(OwnSpaceDisplay, MonitorProfilesAreComparedByTheirColorantsAndCurves) {
    IccTransform d, p;
    // sRGB written as a version 2 monitor profile: fixed-point colorants.
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    colour::MakeDisplayTransforms(saved(srgb, 2.1), d, p);
    EXPECT_TRUE(GV::DisplayIsSpace(d, kSRGB));
    EXPECT_FALSE(GV::DisplayIsSpace(d, kAdobe));

    // sRGB's primaries with a gamma 2.2 curve: the space under gammaMode 0.
    colour::MakeDisplayTransforms(srgbPrimaries(cmsBuildGamma(nullptr, 2.2), 4.3), display_, proof_);
    EXPECT_FALSE(GV::DisplayIsSpace(display_, kSRGB));
    GV::gammaMode = 0;
    EXPECT_TRUE(GV::DisplayIsSpace(display_, kSRGB));
    show(kSRGB, {138, 36, 50});
    EXPECT_EQ(GV::RGBprime(0), 138);
    GV::gammaMode = 1;

    // The sRGB curve sampled in a 1024-entry table, as many monitor profiles
    // carry it.
    const double params[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* exact = cmsBuildParametricToneCurve(nullptr, 4, params);
    std::vector<cmsUInt16Number> samples(1024);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = cmsEvalToneCurve16(exact, cmsUInt16Number(std::lround(65535.0 * double(i) / 1023)));
    cmsFreeToneCurve(exact);
    colour::MakeDisplayTransforms(
        srgbPrimaries(cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(samples.size()), samples.data()), 2.1), d,
        p);
    EXPECT_TRUE(GV::DisplayIsSpace(d, kSRGB));

    EXPECT_EQ(colour::ProfileDisplaySpace(IccProfile()), nullptr);
}
