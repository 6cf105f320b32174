#include "colour/conversions.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "colour/icc_profile.h"
#include "colour/munsell_drivers.h"
#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "munsell_fixture.h"

namespace gv = GlobalVariables;

namespace {

constexpr int kSRGB = 22;

// One RGB space slot with the sRGB primaries and tone curve, and the
// illuminant rows the drivers name.
void SetUpSRGB()
{
    const double m[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                            {0.2126729, 0.7151522, 0.0721750},
                            {0.0193339, 0.1191920, 0.9503041}};
    const double inv[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                              {-0.9692660, 1.8760108, 0.0415560},
                              {0.0556434, -0.2040259, 1.0572252}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            gv::RGBtoXYZ(kSRGB, i, j) = m[i][j];
            gv::XYZtoRGB(kSRGB, i, j) = inv[i][j];
        }
    const double curve[5] = {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455};
    for (int k = 0; k < 5; ++k) gv::gamma(kSRGB, k) = curve[k];
    gv::gammaMode = 1;
    gv::spaceIlluminant(kSRGB) = 3;
    gv::spaceIDStr(kSRGB) = "sRGB";
    const char* names[] = {"A", "C", "D50", "D65", "E", "ACES", "DCI P3 Th.", "Custom"};
    for (int r = 0; r < 8; ++r) gv::illuminantIDStr(r, 0) = names[r];
    const double rows[7][2] = {{0.44757, 0.40745}, {0.31006, 0.31616}, {0.3456684, 0.3584867},
                               {0.3127, 0.3290},    {1.0 / 3, 1.0 / 3},  {0.32168, 0.33767},
                               {0.314, 0.351}};
    for (int r = 0; r < 7; ++r) {
        gv::illuminant(r, 0) = rows[r][0];
        gv::illuminant(r, 1) = rows[r][1];
        gv::illuminant(r, 2) = 1 - rows[r][0] - rows[r][1];
    }
    gv::illuminant(3, 0) = 0.3127;
    gv::illuminant(3, 1) = 0.3290;
    gv::illuminant(3, 2) = 0.3583;
    gv::illuminant(7, 0) = 0.3127;
    gv::illuminant(7, 1) = 0.3290;
    gv::illuminant(7, 2) = 0.3583;
}

class MunsellDrivers : public ::testing::Test {
protected:
    void SetUp() override
    {
        gv::resetForTests();
        text::SetDecimalSeparatorOverride(QChar(u'.'));
        gv::PrefRGBvsRGB_clipXYZ = "1";
        gv::PrefRGBvsRGB_CAT = "Bradford";
        SetUpSRGB();
        munsell_test::LoadMunsellFixture();
        Munsell::Munsell_ReorderHVC(z.tables);
        colour::MakeDisplayTransforms(colour::IccProfile::CreateSRGBProfile(), display, proofing);
        z.ICCdisplayTransform = &display;
        z.ICCproofingTransform = &proofing;
        z.rgbSpaceIndex = kSRGB;
        z.rgbSpaceText = "sRGB";
        z.illuminSelText = "C";
        z.hueMenuText = "R";
        z.repaint = [this](int zone) { repaints[zone]++; };
        z.insertLabRGB = [this] { inserts++; };
    }
    void TearDown() override
    {
        text::SetDecimalSeparatorOverride(std::nullopt);
        gv::resetForTests();
    }

    colour::IccTransform display, proofing;
    Munsell::MunsellZones z;
    int repaints[4] = {0, 0, 0, 0};
    int inserts = 0;
};

TEST_F(MunsellDrivers, LinearisationOfCodes) {
    EXPECT_NEAR(Munsell::LinearFromCode(kSRGB, 10), 10 / 12.92, 1e-12);
    EXPECT_NEAR(Munsell::LinearFromCode(kSRGB, 11), 0.8534, 5e-5);
    EXPECT_NEAR(Munsell::LinearFromCode(kSRGB, 128), 55.044, 5e-4);
    EXPECT_NEAR(Munsell::LinearFromCode(kSRGB, 255), 255, 1e-9);
    gv::gammaMode = 0;
    EXPECT_NEAR(Munsell::LinearFromCode(kSRGB, 128), 55.978, 5e-4);
    EXPECT_NEAR(Munsell::LinearFromCode(kSRGB, 10), 0.2052, 5e-5);
    EXPECT_NEAR(Munsell::LinearFromCode(kSRGB, 255), 255, 1e-9);
}

TEST_F(MunsellDrivers, NothingHappensWithoutADisplayTransform) {
    z.ICCdisplayTransform = nullptr;
    z.LABin = {50, 20, 10};
    z.RGBin = {200, 30, 40};
    z.HVCin = {5, 5, 10};
    Munsell::Lab2HVC(z);
    Munsell::RGBprime2HVC(z);
    Munsell::Munsell_HVC2Lab(z);
    EXPECT_TRUE(z.HVC1out[0].isEmpty());
    EXPECT_TRUE(z.HVC2out[0].isEmpty());
    EXPECT_TRUE(z.LabOut[0].isEmpty());
    EXPECT_EQ(repaints[1] + repaints[2] + repaints[3], 0);
}

// A zone whose gamut-check transform is missing is a caller error: the
// display step reports it as a failure, never by reading a null pointer.
TEST_F(MunsellDrivers, MissingProofingTransformFailsTheDisplayStep) {
    z.ICCproofingTransform = nullptr;
    z.LABin = {50, 20, 10};
    z.RGBin = {200, 30, 40};
    z.HVCin = {5, 5, 10};
    EXPECT_THROW(Munsell::Lab2HVC(z), std::invalid_argument);
    EXPECT_THROW(Munsell::RGBprime2HVC(z), std::invalid_argument);
    EXPECT_THROW(Munsell::Munsell_HVC2Lab(z), std::invalid_argument);
    // The read-outs before the display step are written; no swatch repaints.
    EXPECT_FALSE(z.HVC2out[0].isEmpty());
    EXPECT_FALSE(z.LabOut[0].isEmpty());
    EXPECT_EQ(repaints[1] + repaints[2] + repaints[3], 0);
}

TEST_F(MunsellDrivers, LabUnderCIsConvertedAsTyped) {
    z.LABin = {52.4, 18.2, 23.7};
    Munsell::Lab2HVC(z);
    const auto shown = z.HVC2out;
    gv::LabVector(0) = 52.4;
    gv::LabVector(1) = 18.2;
    gv::LabVector(2) = 23.7;
    Munsell::Munsell_Convert();
    EXPECT_EQ(shown[0], gv::Munsell_vector(0));
    EXPECT_EQ(shown[1], gv::Munsell_vector(1));
    EXPECT_EQ(shown[2], "/ " + gv::Munsell_vector(2));
    EXPECT_EQ(z.NaC_label[2], "");
    EXPECT_EQ(repaints[2], 1);
    // A warm colour shows warm on the monitor.
    EXPECT_GT(z.RGB_display2[0], z.RGB_display2[2]);
}

TEST_F(MunsellDrivers, UnrealisableColourIsFlaggedAndStillConverted) {
    z.illuminSelText = "D65";
    z.LABin = {50, 250, -10};
    Munsell::Lab2HVC(z);
    EXPECT_EQ(z.NaC_label[2], "NaC");
    EXPECT_TRUE(z.HVC2out[2].startsWith("/ "));
    EXPECT_EQ(z.RGB_clip2, " ! ");  // far outside the monitor as well
    z.LABin = {50, 10, 10};
    Munsell::Lab2HVC(z);
    EXPECT_EQ(z.NaC_label[2], "");
    EXPECT_EQ(z.RGB_clip2, "");
}

TEST_F(MunsellDrivers, MarkerColourFollowsTheDisplayY) {
    z.LABin = {30, 0, -90};  // dark, saturated blue: Y well below 18.4
    Munsell::Lab2HVC(z);
    ASSERT_EQ(z.RGB_clip2, " ! ");
    EXPECT_EQ(z.RGB_clipColor2, 0xFFFFFFu);
    z.LABin = {90, -10, 110};  // light, saturated yellow
    Munsell::Lab2HVC(z);
    ASSERT_EQ(z.RGB_clip2, " ! ");
    EXPECT_EQ(z.RGB_clipColor2, 0x000000u);
}

TEST_F(MunsellDrivers, CustomWhiteIsTheAmbientWhite) {
    z.illuminSelText = "Custom: D65";
    z.LABin = {60, 5, 5};
    Munsell::Lab2HVC(z);
    EXPECT_NEAR(gv::XYZw2_AmbTransfer(0), 95.0456, 5e-5);
    EXPECT_EQ(gv::XYZw2_AmbTransfer(1), 100);
    EXPECT_NEAR(gv::XYZw2_AmbTransfer(2), 108.9058, 5e-5);
    const auto custom = z.HVC2out;
    z.illuminSelText = "D65";
    Munsell::Lab2HVC(z);
    EXPECT_EQ(custom, z.HVC2out);  // the same white under two names
}

TEST_F(MunsellDrivers, RGBZoneGreyAndColour) {
    z.RGBin = {119, 119, 119};
    Munsell::RGBprime2HVC(z);
    EXPECT_EQ(z.HVC1out[0], "N");
    EXPECT_NEAR(text::Val(z.HVC1out[1]), 5.0, 0.1);
    z.RGBin = {200, 40, 40};
    Munsell::RGBprime2HVC(z);
    EXPECT_TRUE(z.HVC1out[0].endsWith("R")) << z.HVC1out[0].toStdString();
    EXPECT_GT(text::Val(z.HVC1out[2].mid(2)), 8);
    EXPECT_EQ(repaints[1], 2);
}

// The RGB zone's codes on a display that is their space are its swatch's
// colour; the L*a*b* zone's colour of the same codes comes through the
// transform, within the rounding of the white points.
TEST_F(MunsellDrivers, RGBZoneCodesOnTheirOwnDisplayAreTheSwatchColour) {
    for (const std::array<int, 3> codes : {std::array{138, 36, 50}, std::array{1, 254, 17}, std::array{255, 255, 255}}) {
        z.RGBin = codes;
        Munsell::RGBprime2HVC(z);
        EXPECT_EQ(z.RGB_display1, (std::array<double, 3>{double(codes[0]), double(codes[1]), double(codes[2])}));
        EXPECT_EQ(z.RGB_clip1, "");
    }
    // Under the simple gamma the zone's sRGB is not the display's sRGB.
    gv::gammaMode = 0;
    z.RGBin = {138, 36, 50};
    Munsell::RGBprime2HVC(z);
    EXPECT_NE(z.RGB_display1[1], 36);
}

TEST_F(MunsellDrivers, MunsellToLabAndRGB) {
    // 5Y 8/10 under C lands on its sample; shown with the magnitude masks.
    z.hueMenuText = "Y";
    z.HVCin = {5, 8, 10};
    Munsell::Munsell_HVC2Lab(z);
    int entry = 0;
    while (!(gv::HVC_Data(3, entry) == 5 && gv::HVC_Data(4, entry) == 2 && gv::HVC_Data(5, entry) == 8 &&
             gv::HVC_Data(6, entry) == 10))
        ++entry;
    EXPECT_EQ(z.LabOut[0], text::Format(gv::HVC_Data(0, entry), u"-#.0"));
    EXPECT_EQ(z.LabOut[2], text::Format(gv::HVC_Data(2, entry), u"-#.0"));
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(repaints[3], 1);
    // A yellow in sRGB: red and green above blue.
    EXPECT_GT(z.RGBout[0].toInt(), z.RGBout[2].toInt());
    EXPECT_GT(z.RGBout[1].toInt(), z.RGBout[2].toInt());

    // The neutral path: N 5 is a grey in every space.
    z.hueMenuText = "N";
    Munsell::Munsell_HVC2Lab(z);
    EXPECT_EQ(z.RGBout[0], z.RGBout[1]);
    EXPECT_EQ(z.RGBout[1], z.RGBout[2]);
    EXPECT_EQ(z.LabOut[1], text::Format(0, u"-#.00"));

    // Value 10: white, L* shown as "100".
    z.HVCin = {5, 10, 4};
    Munsell::Munsell_HVC2Lab(z);
    EXPECT_EQ(z.LabOut[0], "100");
    EXPECT_EQ(z.RGBout[0], "255");
}

}  // namespace
