#include "colour/adaptation.h"
#include "colour/colour_difference.h"
#include "colour/colour_inconstancy.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/white_points.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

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

    // What the index leaves in the shared state: XYZvector, LabVector, the
    // rows of DLxx and CAT_matrix.
    static std::vector<double> state() {
        std::vector<double> v;
        for (int k = 0; k < 3; ++k) {
            v.push_back(gv::XYZvector(k));
            v.push_back(gv::LabVector(k));
            v.push_back(gv::DLxx(0, k));
            v.push_back(gv::DLxx(1, k));
            for (int m = 0; m < 3; ++m)
                v.push_back(gv::CAT_matrix(k, m));
        }
        return v;
    }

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
    // Worked by hand (10 degrees): under D65 by the ASTM weights the surface
    // is 61.2965 / 39.1962 / 46.2048; under A (its power and the 10 nm
    // functions) adapted to D65 by Bradford with the stored inverse it is
    // 65.2645 / 39.6663 / 52.9851. The chroma weights are the geometric mean.
    gv::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    const struct {
        const char* name;
        double cii;
    } cases[] = {
        {"CIELAB", 7.8701},      {"CIE94", 4.6656},    {"CIE94 tex.", 3.1559}, {"CIE94 (2:2)", 2.8938},
        {"CMC (2:1)", 4.3446},   {"cmc (1:1)", 5.1717}, {"ciede2000", 4.3538},
    };
    for (const auto& c : cases) {
        EntryUnder(QStringLiteral("A"), 10);
        const double cii = gv::CII_CIECAT02(QStringLiteral("D65"), QStringLiteral("A"), 10,
                                            QString::fromLatin1(c.name));
        EXPECT_NEAR(cii, c.cii, 2e-3) << c.name;
    }
    const double rows[2][3] = {{61.2965, 39.1962, 46.2048}, {65.2645, 39.6663, 52.9851}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(gv::DLxx(i, j), rows[i][j], 2e-3) << i << " " << j;
}

TEST_F(ColourInconstancy, StateLeftBehindAlsoForAnUnknownFormula) {
    gv::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    EntryUnder(QStringLiteral("A"), 2);
    const double entry[3] = {gv::XYZvector(0), gv::XYZvector(1), gv::XYZvector(2)};
    EXPECT_EQ(gv::CII_CIECAT02(QStringLiteral("D65"), QStringLiteral("A"), 2, QString()), 0.0);

    // Worked by hand (2 degrees): row 0 the colour under D65 (ASTM weights);
    // XYZvector the entry under A adapted to D65 by Bradford with the stored
    // inverse, row 1 and LabVector its L*a*b*.
    const double row0[] = {62.61856, 38.42725, 48.19943};
    const double adapted[] = {46.358747, 35.188278, 9.190141};
    const double row1[] = {65.89499, 40.58156, 53.46776};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(gv::DLxx(0, i), row0[i], 2e-4) << i;
        EXPECT_NEAR(gv::XYZvector(i), adapted[i], 2e-5) << i;
        EXPECT_NEAR(gv::DLxx(1, i), row1[i], 2e-4) << i;
        EXPECT_EQ(gv::LabVector(i), gv::DLxx(1, i));
    }
    EXPECT_NE(gv::XYZvector(0), entry[0]);
    EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QStringLiteral("Bradford"));
}

TEST_F(ColourInconstancy, AnyOtherMethodTextUsesCat02AndKeepsItsText) {
    for (const char* setting : {"CIECAT02", "something else"}) {
        gv::PrefRGBvsRGB_CAT = QString::fromLatin1(setting);
        EntryUnder(QStringLiteral("F2"), 2);
        gv::CII_CIECAT02(QStringLiteral("D50"), QStringLiteral("F2"), 2, QStringLiteral("CIELAB"));
        // The CAT02 von Kries matrix from F2 to D50 (2 degrees), worked by
        // hand with the stored inverse: element (0, 0) 0.9697161.
        EXPECT_NEAR(gv::CAT_matrix(0, 0), 0.9697161, 1e-6) << setting;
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

namespace {

// The index from a reference colour already in DLxx row 0 is the one the
// whole computation gives, to the bit, with the same state left behind.
TEST_F(ColourInconstancy, FromAKnownReferenceColourEqualsTheWholeComputation) {
    for (const char* cat : {"Bradford", "CIECAT02"})
        for (const char* test : {"A", "F11", "D50"})
            for (int observer : {2, 10})
                for (const char* formula : {"CIEDE2000", "CMC (2:1)", "cie94", "nothing"}) {
                    gv::PrefRGBvsRGB_CAT = QString::fromLatin1(cat);
                    EntryUnder(QString::fromLatin1(test), observer);
                    const double entry[3] = {gv::XYZvector(0), gv::XYZvector(1), gv::XYZvector(2)};
                    const double whole = gv::CII_CIECAT02(QStringLiteral("D65"), QString::fromLatin1(test),
                                                          observer, QString::fromLatin1(formula));
                    double left[4][3];
                    for (int k = 0; k < 3; ++k) {
                        left[0][k] = gv::XYZvector(k);
                        left[1][k] = gv::LabVector(k);
                        left[2][k] = gv::DLxx(0, k);
                        left[3][k] = gv::DLxx(1, k);
                    }
                    for (int k = 0; k < 3; ++k) {
                        gv::XYZvector(k) = entry[k];
                        gv::DLxx(1, k) = 0;
                        gv::LabVector(k) = 0;
                    }
                    const double adapted = gv::CII_CIECAT02Adapted(QStringLiteral("D65"), QString::fromLatin1(test),
                                                                   observer, QString::fromLatin1(formula));
                    const QString what = QStringLiteral("%1 %2 %3 %4").arg(cat, test).arg(observer).arg(formula);
                    EXPECT_EQ(adapted, whole) << what.toStdString();
                    for (int k = 0; k < 3; ++k) {
                        EXPECT_EQ(gv::XYZvector(k), left[0][k]) << what.toStdString();
                        EXPECT_EQ(gv::LabVector(k), left[1][k]) << what.toStdString();
                        EXPECT_EQ(gv::DLxx(0, k), left[2][k]) << what.toStdString();
                        EXPECT_EQ(gv::DLxx(1, k), left[3][k]) << what.toStdString();
                    }
                }
}

// Two colours against one reference colour: each index and the vectors
// left must be what two calls of CII_CIECAT02AdaptedBy give, the second
// leaving them; with a component the adaptation makes negative (entering
// as 0), a black, each kind of formula and none.
TEST_F(ColourInconstancy, TwoColoursAtOnceAreTwoCallsInTurn) {
    const gv::Mat3 toD65 = gv::CAT_matrixOf(gv::ConeSpace::CIECAT02, gv::WhiteByName(QStringLiteral("A"), 10),
                                            gv::WhiteByName(QStringLiteral("D65"), 10));
    const gv::Mat3 fromD50 = gv::CAT_matrixOf(gv::ConeSpace::CIECAT02, gv::WhiteByName(QStringLiteral("D50"), 10),
                                              gv::WhiteByName(QStringLiteral("D65"), 10));
    const colour::White white = gv::NamedWhite(u"D65", 10);
    const std::array<gv::Vec3, 2> colours[] = {{gv::Vec3{40, 35, 10}, gv::Vec3{20, 25, 30}},
                                               {gv::Vec3{0.5, 0.1, 60}, gv::Vec3{0, 0, 0}},
                                               {gv::Vec3{90, 100, 30}, gv::Vec3{90, 100, 30}}};
    for (const char* name : {"CIEDE2000", "CMC (2:1)", "CIELAB", "nothing"})
        for (const auto& xyz : colours) {
            const gv::DeltaEFormula formula = gv::DeltaEFormulaByName(QString::fromLatin1(name));
            const double reference[3] = {50, 10, -5};
            for (int k = 0; k < 3; ++k)
                gv::DLxx(0, k) = reference[k];
            std::array<gv::Vec3, 2> adapted;
            const std::array<double, 2> both = gv::CII_CIECAT02AdaptedBoth(
                {&toD65, &fromD50}, xyz, white, formula, gv::DifferenceWeighting::Mean, adapted);
            const std::vector<double> left = state();
            const gv::Mat3* matrices[2] = {&toD65, &fromD50};
            for (size_t i = 0; i < 2; ++i) {
                for (int k = 0; k < 3; ++k)
                    gv::XYZvector(k) = xyz[i][size_t(k)];
                const double one =
                    gv::CII_CIECAT02AdaptedBy(*matrices[i], white, formula, gv::DifferenceWeighting::Mean);
                EXPECT_EQ(both[i], one) << name << " " << i;
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(adapted[i][size_t(k)], gv::XYZvector(k)) << name << " " << i;
            }
            EXPECT_EQ(left, state()) << name;
        }
}

}  // namespace
