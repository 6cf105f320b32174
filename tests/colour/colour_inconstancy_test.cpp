#include "colour/adaptation.h"
#include "colour/colour_difference.h"
#include "colour/colour_inconstancy.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace gv = GlobalVariables;

class ColourInconstancy : public ::testing::Test {
protected:
    void SetUp() override {
        gv::resetForTests();
        // An orange-ish reflectance, smooth over 380..730 nm.
        for (int i = 0; i < 36; ++i) {
            const double nm = 380 + 10 * i;
            gv::spectrumVector(i) = 0.08 + 0.7 / (1 + std::exp(-(nm - 580) / 20));
        }
    }
    void TearDown() override { gv::resetForTests(); }

    // The surface's X, Y, Z under the test illuminant, as a caller provides it.
    static void EntryUnder(const QString& test, int observer) {
        gv::spectrumCOMP(test, observer, QStringLiteral("L*a*b*"));
    }
};

TEST_F(ColourInconstancy, SameIlluminantsGiveZero) {
    for (const char* ill : {"D65", "A", "F11"}) {
        for (int observer : {2, 10}) {
            EntryUnder(QString::fromLatin1(ill), observer);
            const double cii = gv::CII_CIECAT02(QString::fromLatin1(ill), QString::fromLatin1(ill),
                                                observer, QStringLiteral("CIEDE2000"));
            EXPECT_NEAR(cii, 0.0, 2e-3) << ill << " " << observer;
        }
    }
}

TEST_F(ColourInconstancy, EveryFormulaNameMapsToItsFormulaOnTheRowsLeft) {
    gv::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    const struct {
        const char* name;
        double (*formula)();
    } cases[] = {
        {"CIELAB", [] { return gv::CIELAB(); }},
        {"CIE94", [] { return gv::CIE94(1, 1); }},
        {"CIE94 tex.", [] { return gv::CIE94(2, 1); }},
        {"CIE94 (2:2)", [] { return gv::CIE94(2, 2); }},
        {"CMC (2:1)", [] { return gv::CMC(2); }},
        {"cmc (1:1)", [] { return gv::CMC(1); }},
        {"ciede2000", [] { return gv::CIEDE2000(); }},
    };
    for (const auto& c : cases) {
        EntryUnder(QStringLiteral("A"), 10);
        const double cii = gv::CII_CIECAT02(QStringLiteral("D65"), QStringLiteral("A"), 10,
                                            QString::fromLatin1(c.name));
        EXPECT_GT(cii, 0.5) << c.name;
        EXPECT_DOUBLE_EQ(cii, c.formula()) << c.name;
    }
}

TEST_F(ColourInconstancy, StateLeftBehindAlsoForAnUnknownFormula) {
    gv::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    EntryUnder(QStringLiteral("A"), 2);
    const double entry[3] = {gv::XYZvector(0), gv::XYZvector(1), gv::XYZvector(2)};
    EXPECT_EQ(gv::CII_CIECAT02(QStringLiteral("D65"), QStringLiteral("A"), 2, QString()), 0.0);

    // Row 0: the colour under the reference illuminant, as spaceVector holds it.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(gv::DLxx(0, j), gv::spaceVector(j));
    // XYZvector: the entry adapted from A to D65 by Bradford; row 1 and
    // LabVector its L*a*b*.
    gv::Bradford_make(QStringLiteral("A"), QStringLiteral("D65"), 2);
    const gv::Vec3 adapted = gv::AdaptVector(
        {{{gv::CAT_matrix(0, 0), gv::CAT_matrix(0, 1), gv::CAT_matrix(0, 2)},
          {gv::CAT_matrix(1, 0), gv::CAT_matrix(1, 1), gv::CAT_matrix(1, 2)},
          {gv::CAT_matrix(2, 0), gv::CAT_matrix(2, 1), gv::CAT_matrix(2, 2)}}},
        {entry[0], entry[1], entry[2]}, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gv::XYZvector(i), adapted[i]);
        EXPECT_EQ(gv::DLxx(1, i), gv::LabVector(i));
    }
    EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QStringLiteral("Bradford"));
}

TEST_F(ColourInconstancy, AnyOtherMethodTextUsesCat02AndKeepsItsText) {
    for (const char* setting : {"CIECAT02", "something else"}) {
        gv::PrefRGBvsRGB_CAT = QString::fromLatin1(setting);
        EntryUnder(QStringLiteral("F2"), 2);
        gv::CII_CIECAT02(QStringLiteral("D50"), QStringLiteral("F2"), 2, QStringLiteral("CIELAB"));
        const double used = gv::CAT_matrix(0, 0);
        gv::CIECAT02_make(QStringLiteral("F2"), QStringLiteral("D50"), 2);
        EXPECT_EQ(used, gv::CAT_matrix(0, 0)) << setting;
        EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QString::fromLatin1(setting));
    }
}

TEST_F(ColourInconstancy, NegativeAdaptedComponentsEnterAsZero) {
    gv::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    // A blue beyond what D65 to D50 keeps positive: X and Y adapt below 0.
    gv::XYZvector(0) = 0;
    gv::XYZvector(1) = 0;
    gv::XYZvector(2) = 50;
    gv::CII_CIECAT02(QStringLiteral("D50"), QStringLiteral("D65"), 2, QStringLiteral("CIELAB"));
    EXPECT_EQ(gv::XYZvector(0), 0.0);
    EXPECT_EQ(gv::XYZvector(1), 0.0);
    EXPECT_NEAR(gv::XYZvector(2), 37.6092579, 5e-8);
    EXPECT_EQ(gv::DLxx(1, 0), 0.0);  // L* of Y = 0
}

}  // namespace
