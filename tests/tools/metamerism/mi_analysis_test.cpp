// The metamerism computations without the window: colour values, DeltaE*/SMI,
// both MI, the colour inconstancy index and the ambient evaluation.

#include "colour/colour_difference.h"
#include "colour/colour_inconstancy.h"
#include "colour/display_colour.h"
#include "colour/icc_profile.h"
#include "colour/spectral.h"
#include "tests/tools/metamerism/mi_fixture.h"
#include "tools/metamerism/mi_analysis.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace mi_test {
namespace {

class MiAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        LoadReferenceState();
        sel.illuminant = {QStringLiteral("D65"), QStringLiteral("A")};
        sel.ciiIlluminant = QStringLiteral("D65");
        sel.formula = QStringLiteral("CIELAB");
        sel.formulaRow = 0;
    }
    void TearDown() override { GV::resetForTests(); }

    void put(int side, const Spectrum& s) {
        for (int c = 0; c <= 2; ++c)
            for (int w = 0; w <= 35; ++w)
                r.MI_spectrumMx(w, c, side) = s[static_cast<size_t>(w)];
    }
    void both(const Spectrum& ref, const Spectrum& sample) {
        put(0, ref);
        put(1, sample);
        mi::MI_input(r, t, sel, mi::Display{}, 0);
        mi::MI_input(r, t, sel, mi::Display{}, 1);
    }
    // A green reference 0.2 + 0.5 exp(-((nm - 550) / 60)^2) and a yellowish
    // sample 0.25 + 0.4 exp(-((nm - 580) / 70)^2), whose colours are worked
    // by hand (10 degrees: D65 by the ASTM weights, A by its power and the
    // 10 nm functions).
    static Spectrum green() { return bump(0.2, 0.5, 550, 60); }
    static Spectrum yellowish() { return bump(0.25, 0.4, 580, 70); }
    static Spectrum bump(double base, double height, double centre, double width) {
        Spectrum s{};
        for (int w = 0; w <= 35; ++w)
            s[static_cast<size_t>(w)] = base + height * std::exp(-std::pow((380 + 10 * w - centre) / width, 2));
        return s;
    }

    mi::Results r;
    mi::Texts t;
    mi::Selection sel;
};

TEST_F(MiAnalysisTest, IdenticalSpectraGiveNoDifferenceAndTheCorrectedSampleIsTheSample) {
    both(Tcs(5), Tcs(5));
    for (int c = 0; c <= 2; ++c) {
        for (int n = 0; n <= 2; ++n)
            EXPECT_NEAR(r.MI_DEvalue(c, n), 0, 1e-9) << c << n;
        EXPECT_NEAR(r.MI_value(c), 0, 1e-9);
        for (int k = 0; k <= 2; ++k)
            EXPECT_NEAR(r.MI_Lab_MC(k, c), r.MI_Lab(k, c, 3), 1e-9);
    }
    EXPECT_EQ(t.data[0], t.data[2]);
    EXPECT_EQ(t.data[1], t.data[3]);
    EXPECT_EQ(t.data[4], t.data[3]);
    EXPECT_EQ(t.smi, (std::array<QString, 3>{".00", ".00", ".00"}));
    EXPECT_EQ(t.mi, ".00");
    // The CII reference D65 is also the reference illuminant: no inconstancy there.
    EXPECT_EQ(t.cii[0], "CII: .00");
    EXPECT_EQ(t.cii[2], "CII: .00");
    EXPECT_GT(r.MI_CIIvalue(2, 1), 0.1);
}

TEST_F(MiAnalysisTest, AMetamericPairMatchesUnderItsDaylightAndHunterLabMiIsTheDifferenceUnderA) {
    sel.observer = 10;
    const Spectrum ref = Iso23603Reference(0), metamer = Iso23603Metamer(0);
    both(ref, metamer);
    // Worked by hand (10 degrees): 0.0820 under D65 (ASTM weights), 4.0266
    // under A (its power and the 10 nm functions).
    const double underD65 = r.MI_DEvalue(2, 0);
    EXPECT_NEAR(underD65, 0.0820, 1e-3);
    const double underA = 4.0266;
    EXPECT_NEAR(r.MI_DEvalue(2, 1), underA, 1e-3);
    // MI (HunterLab) 4.0541 and MI (CIE15) 4.0554: a pair that nearly
    // matches under the reference illuminant is hardly corrected.
    EXPECT_NEAR(r.MI_value(2), 4.0541, 1e-3);
    EXPECT_NEAR(r.MI_DEvalue(2, 2), 4.0554, 1e-3);
    EXPECT_EQ(t.mi, "4.05");
    // A formula change moves DeltaE* and MI (CIE15), not MI (HunterLab):
    // CIEDE2000 2.4387 under A and 2.4555 corrected.
    sel.formula = QStringLiteral("CIEDE2000");
    sel.formulaRow = 6;
    mi::MI_deltaE(r, t, sel);
    mi::MI_MIcompute(r, t, sel);
    EXPECT_NEAR(r.MI_DEvalue(2, 1), 2.4387, 1e-3);
    EXPECT_NEAR(r.MI_DEvalue(2, 2), 2.4555, 1e-3);
    EXPECT_NEAR(r.MI_value(2), 4.0541, 1e-3);
}

TEST_F(MiAnalysisTest, WorkedPairUnderD65AndA) {
    GV::RefSampleMode = 1;  // weighted by the reference
    GV::GUImode = 0;
    both(green(), yellowish());
    const double columns[4][3] = {{78.5175, -24.8586, 35.8623},   // reference, D65
                                  {77.8817, -22.3244, 31.8885},   // reference, A
                                  {77.2647, -0.8140, 30.9205},    // sample, D65
                                  {78.9124, 0.5511, 32.4894}};    // sample, A
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k <= 2; ++k)
            EXPECT_NEAR(r.MI_Lab(k, 2, j), columns[j][k], 1e-3) << j << " " << k;
    // The sample under A times the reference's D65 / the sample's D65, per X, Y, Z.
    const double corrected[3] = {80.1873, -23.9824, 37.4966};
    for (int k = 0; k <= 2; ++k)
        EXPECT_NEAR(r.MI_Lab_MC(k, 2), corrected[k], 1e-3) << k;
    EXPECT_NEAR(r.MI_DEvalue(2, 0), 24.5791, 1e-3);
    EXPECT_NEAR(r.MI_DEvalue(2, 1), 22.9066, 1e-3);
    EXPECT_NEAR(r.MI_DEvalue(2, 2), 6.2861, 1e-3);
    EXPECT_NEAR(r.MI_value(2), 6.1075, 1e-3);
    EXPECT_EQ(t.mi, "6.11");
    // Each CIE94 row by its weights.
    struct Row {
        int row;
        const char* formula;
        std::array<double, 3> de;
    } rows[] = {{2, "CIE94 tex.", {13.4137, 14.0701, 2.5789}}, {3, "CIE94 (2:2)", {12.8897, 13.9237, 1.8874}}};
    for (const Row& c : rows) {
        sel.formula = QString::fromLatin1(c.formula);
        sel.formulaRow = c.row;
        mi::MI_deltaE(r, t, sel);
        for (int n = 0; n <= 2; ++n)
            EXPECT_NEAR(r.MI_DEvalue(2, n), c.de[static_cast<size_t>(n)], 1e-3) << c.formula << " " << n;
    }
}

TEST_F(MiAnalysisTest, ASampleWithoutReferenceIsComputedButHasNoCorrectionOrDifference) {
    put(1, Tcs(3));
    r.MI_DEvalue(2, 0) = 7;
    mi::MI_input(r, t, sel, mi::Display{}, 1);
    EXPECT_EQ(t.data[4], "Reference required!");
    EXPECT_FALSE(t.data[2].isEmpty());
    EXPECT_FALSE(t.data[3].isEmpty());
    for (int c = 0; c <= 2; ++c)
        for (int k = 0; k <= 2; ++k) {
            EXPECT_EQ(r.MI_XYZ_MC(k, c), 0);
            EXPECT_EQ(r.MI_Lab_MC(k, c), 0);
        }
    EXPECT_TRUE(t.smi[0].isEmpty());
    EXPECT_TRUE(t.mi.isEmpty());
    EXPECT_EQ(r.MI_DEvalue(2, 0), 7);  // kept while a side lacks data
    // A reference computed alone empties the corrected row.
    mi::Texts alone;
    put(0, Tcs(3));
    mi::MI_input(r, alone, sel, mi::Display{}, 0);
    EXPECT_TRUE(alone.data[4].isEmpty());
}

TEST_F(MiAnalysisTest, AnUnloadedAmbientGivesZerosAndNoCii) {
    sel.illuminant[1] = QStringLiteral("Amb-2");
    both(Tcs(1), Tcs(2));
    const QString zeros = ".00 / .00 / .00";
    EXPECT_EQ(t.data[1], zeros);
    EXPECT_EQ(t.data[3], zeros);
    EXPECT_EQ(t.data[4], zeros);
    for (int k = 0; k <= 2; ++k) {
        EXPECT_EQ(r.MI_XYZ(k, 2, 1), 0);
        EXPECT_EQ(r.MI_Lab(k, 2, 3), 0);
    }
    EXPECT_EQ(t.cii[1], "CII: N.A.");
    EXPECT_EQ(t.cii[3], "CII: N.A.");
    EXPECT_EQ(r.MI_CIIvalue(2, 3), 0);
    EXPECT_NE(t.cii[0], "CII: N.A.");

    // The same unloaded ambient as CII reference and illuminant: its stored 0.
    sel.illuminant = {QStringLiteral("Amb-1"), QStringLiteral("D65")};
    sel.ciiIlluminant = QStringLiteral("Amb-1");
    mi::MI_CIIcompute(r, t, sel, mi::Display{}, 0);
    EXPECT_EQ(t.cii[0], "CII: .00");
    EXPECT_EQ(t.cii[1], "CII: N.A.");
}

TEST_F(MiAnalysisTest, WithM0DisabledOnlyTheSelectedConditionIsComputed) {
    both(Tcs(1), Tcs(2));
    sel.m0Enabled = false;
    sel.condition = 1;
    mi::MI_input(r, t, sel, mi::Display{}, 0);
    mi::MI_input(r, t, sel, mi::Display{}, 1);
    for (int c : {0, 2}) {
        EXPECT_EQ(r.MI_Lab(0, c, 0), 0) << c;
        EXPECT_EQ(r.MI_Lab(0, c, 3), 0) << c;
        EXPECT_EQ(r.MI_DEvalue(c, 1), 0) << c;
        EXPECT_EQ(r.MI_value(c), 0) << c;
        EXPECT_EQ(r.MI_CIIvalue(c, 1), 0) << c;
    }
    EXPECT_GT(r.MI_Lab(0, 1, 0), 10);
    EXPECT_GT(r.MI_DEvalue(1, 0), 0.5);
}

TEST_F(MiAnalysisTest, Cie94IsWeightedByTheChosenColour) {
    // The pair under D65, worked by hand: chroma weights from the reference
    // (C* 43.64) or the geometric mean (C* 36.74; the sample's C* is 30.93).
    // The mode the RGB vs RGB window was left in does not count.
    sel.formula = QStringLiteral("CIE94");
    sel.formulaRow = 1;
    using W = GV::DifferenceWeighting;
    struct Case {
        int refSampleMode, guiMode;
        W weighting;
        double de;
    } cases[] = {{1, 0, W::Reference, 13.4575}, {0, 0, W::Mean, 14.4177}, {1, 2, W::Reference, 13.4575},
                 {0, 1, W::Mean, 14.4177}, {0, 2, W::Mean, 14.4177}};
    for (const Case& c : cases) {
        GV::RefSampleMode = c.refSampleMode;
        GV::GUImode = c.guiMode;
        both(green(), yellowish());
        EXPECT_NEAR(r.MI_DEvalue(2, 0), c.de, 1e-3) << c.refSampleMode << " " << c.guiMode;
    }
}

TEST_F(MiAnalysisTest, CorrectedValuesKeepTwoDecimalsForNegativeComponents) {
    // A deep blue: a negative b* far below -99.95 would show one decimal in
    // the plain read-outs and keeps two in the corrected row.
    Spectrum blue{};
    for (int w = 0; w <= 35; ++w)
        blue[static_cast<size_t>(w)] = w < 10 ? 0.9 : 0.0;
    both(blue, blue);
    const double b = r.MI_Lab_MC(2, 2);
    ASSERT_LT(b, -99.95);
    EXPECT_TRUE(t.data[4].endsWith(text::Format(b, u"-#.00"))) << t.data[4].toStdString();
    EXPECT_TRUE(t.data[3].endsWith(text::Format(b, u"-#.0"))) << t.data[3].toStdString();
}

// The window looks its lights, whites, formula and matrices up once per call:
// every value must still be exactly what the engine's routines give one at a
// time, for any observer, illuminant (a measured light too), CII reference,
// formula and weighting.
TEST_F(MiAnalysisTest, ColumnsInconstancyAndDifferencesAreTheEnginesValuesExactly) {
    // A Planckian light at 2856 K in slot "Amb-1".
    for (int w = 0; w <= 35; ++w) {
        const double nm = 380 + 10 * w;
        GV::spectrumVector(w) = 5 / (std::pow(nm / 560, 5) * (std::exp(1.4388e7 / (nm * 2856)) - 1)) *
                                (std::exp(1.4388e7 / (560.0 * 2856)) - 1);
    }
    mi::Ambient amb;
    QString label;
    ASSERT_TRUE(mi::MI_AMBIENTcompute(amb, 0, label));
    sel.ambientLoaded[0] = true;
    struct Case {
        int observer;
        const char *reference, *test, *cii;
        int formulaRow, refSampleMode;
    } cases[] = {{10, "D65", "A", "D65", 6, 0},   {2, "F11", "Amb-1", "A", 4, 1}, {10, "C", "D50", "Amb-1", 0, 0},
                 {2, "E", "B", "F7", 2, 0},       {10, "Amb-1", "F2", "D55", 5, 1}, {2, "D50", "F11", "F11", 6, 0},
                 {10, "Amb-1", "A", "Amb-1", 6, 1}};
    // The difference of formula row n of the pair in the rows of DLxx, as the shared formulas give it.
    const auto shared = [](int row) {
        switch (row) {
        case 0: return GV::CIELAB();
        case 2: return GV::CIE94(2, 1);
        case 4: return GV::CMC(2);
        case 5: return GV::CMC(1);
        default: return GV::CIEDE2000();
        }
    };
    for (const Case& k : cases) {
        const std::string what = std::string(k.reference) + " " + k.test + " " + k.cii;
        sel.observer = k.observer;
        sel.illuminant = {QString::fromLatin1(k.reference), QString::fromLatin1(k.test)};
        sel.ciiIlluminant = QString::fromLatin1(k.cii);
        sel.formulaRow = k.formulaRow;
        sel.formula = mi::FormulaRows()[k.formulaRow];
        GV::RefSampleMode = k.refSampleMode;
        const Spectrum spectra[2] = {green(), yellowish()};
        both(spectra[0], spectra[1]);
        for (int s = 0; s <= 1; ++s)
            for (int i = 0; i <= 1; ++i) {
                const int j = 2 * s + i;
                for (int w = 0; w <= 35; ++w)
                    GV::spectrumVector(w) = spectra[s][static_cast<size_t>(w)];
                const QString text = GV::spectrumCOMP(sel.illuminant[static_cast<size_t>(i)], k.observer,
                                                      QStringLiteral("L*a*b*"));
                EXPECT_EQ(t.data[static_cast<size_t>(j)], text) << what;
                for (int c = 0; c <= 2; ++c)
                    for (int n = 0; n <= 2; ++n) {
                        EXPECT_EQ(r.MI_XYZ(n, c, j), GV::XYZvector(n)) << what << " " << j;
                        EXPECT_EQ(r.MI_Lab(n, c, j), GV::spaceVector(n)) << what << " " << j;
                    }
                for (int n = 0; n <= 2; ++n)
                    GV::XYZvector(n) = r.MI_XYZ(n, 2, j);
                const double cii =
                    GV::CII_CIECAT02(sel.ciiIlluminant, sel.illuminant[static_cast<size_t>(i)], k.observer, sel.formula);
                EXPECT_EQ(r.MI_CIIvalue(2, j), cii) << what << " " << j;
            }
        for (int n = 0; n <= 1; ++n) {
            for (int m = 0; m <= 2; ++m) {
                GV::DLxx(0, m) = r.MI_Lab(m, 2, n);
                GV::DLxx(1, m) = r.MI_Lab(m, 2, n + 2);
            }
            EXPECT_EQ(r.MI_DEvalue(2, n), shared(k.formulaRow)) << what << " " << n;
            EXPECT_EQ(mi::MI_deltaE_COMP(k.formulaRow), shared(k.formulaRow)) << what;
        }
    }
    // Rows outside the selector give no difference.
    EXPECT_EQ(mi::MI_deltaE_COMP(-1), 0);
    EXPECT_EQ(mi::MI_deltaE_COMP(7), 0);
}

// MI_input takes the colour under a CII reference illuminant that is one of
// the two illuminants from the column it has just computed; MI_CIIcompute
// alone computes it afresh. Both must give the same indices, patches,
// labels and shared vectors, whichever illuminant the reference is, with
// and without colour management and with M0 disabled.
TEST_F(MiAnalysisTest, TheIntakesInconstancyIsTheOneComputedAlone) {
    colour::IccTransform display, proofing;
    colour::MakeDisplayTransforms(colour::IccProfile::CreateSRGBProfile(), display, proofing);
    const auto shared = [] {
        std::vector<double> v;
        for (int k = 0; k < 3; ++k) {
            v.insert(v.end(), {GV::XYZvector(k), GV::LabVector(k), GV::spaceVector(k), GV::RGBprime(k)});
            v.push_back(GV::CLIPstatus(k));
            for (int m = 0; m < 3; ++m)
                v.push_back(GV::CAT_matrix(k, m));
        }
        v.push_back(GV::CLIPstatus(3));
        return v;
    };
    struct Case {
        const char *reference, *test, *cii;
        int observer;
        bool m0, managed;
    } cases[] = {{"D65", "A", "D65", 10, true, true}, {"D65", "A", "A", 2, true, true},
                 {"F11", "D50", "C", 10, true, true}, {"D65", "D65", "D65", 2, true, false},
                 {"A", "F2", "F2", 10, false, false}, {"C", "B", "C", 2, false, true}};
    for (const Case& k : cases) {
        const std::string what = std::string(k.reference) + " " + k.test + " " + k.cii;
        sel.illuminant = {QString::fromLatin1(k.reference), QString::fromLatin1(k.test)};
        sel.ciiIlluminant = QString::fromLatin1(k.cii);
        sel.observer = k.observer;
        sel.m0Enabled = k.m0;
        sel.formula = QStringLiteral("CIEDE2000");
        const mi::Display d = k.managed ? mi::Display{&display, &proofing} : mi::Display{};
        put(0, green());
        put(1, yellowish());
        for (int side = 0; side <= 1; ++side) {
            mi::MI_input(r, t, sel, d, side);
            const mi::Results intake = r;
            const mi::Texts texts = t;
            const std::vector<double> left = shared();
            mi::MI_CIIcompute(r, t, sel, d, side);
            EXPECT_EQ(r.MI_CIIvalue, intake.MI_CIIvalue) << what;
            EXPECT_EQ(r.PatchColor, intake.PatchColor) << what;
            EXPECT_EQ(t.cii, texts.cii) << what;
            EXPECT_EQ(t.mark, texts.mark) << what;
            EXPECT_EQ(t.markColour, texts.markColour) << what;
            EXPECT_EQ(shared(), left) << what << " " << side;
        }
    }
}

// ---- ambient lights ------------------------------------------------------------------

class MiAmbientTest : public MiAnalysisTest {
protected:
    bool evaluate(const Spectrum& s, int a = 0) {
        for (int w = 0; w <= 35; ++w)
            GV::spectrumVector(w) = s[static_cast<size_t>(w)];
        return mi::MI_AMBIENTcompute(amb, a, label);
    }
    mi::Ambient amb;
    QString label;
};

TEST_F(MiAmbientTest, AFlatMilliwattIsAbout73LuxWithTheScalesOfIlluminantE) {
    ASSERT_TRUE(evaluate(Flat(1.0)));
    EXPECT_NEAR(amb.AmbientPhotometric(0), 72.98, 0.01);
    EXPECT_NEAR(GV::Ambient_k2(0), 9.3586471387, 1e-9);
    EXPECT_NEAR(GV::Ambient_k10(0), 8.5733880016, 1e-8);
    EXPECT_DOUBLE_EQ(GV::Ambient_XYZwhite2(0, 1), 100);
    EXPECT_DOUBLE_EQ(GV::AmbientSpectrum(0, 17), 1.0);
    EXPECT_TRUE(label.startsWith("73 lux\r\n")) << label.toStdString();
    // The slot now serves as the illuminant "Amb-1": a perfect white is Y 100 under it.
    GV::spectrumVector.fill(1.0);
    GV::spectrumCOMP(QStringLiteral("Amb-1"), 2, QStringLiteral("L*a*b*"));
    EXPECT_NEAR(GV::XYZvector(1), 100, 1e-9);
    EXPECT_NEAR(GV::spaceVector(0), 100, 1e-9);
    // Slot 1 leaves slot 0 alone.
    ASSERT_TRUE(evaluate(Flat(2.0), 1));
    EXPECT_NEAR(amb.AmbientPhotometric(0), 72.98, 0.01);
    EXPECT_DOUBLE_EQ(GV::AmbientSpectrum(0, 17), 1.0);
}

TEST_F(MiAmbientTest, TooDimOrNotANumberIsRefusedAndKeepsTheSlot) {
    ASSERT_TRUE(evaluate(Flat(1.0)));
    const QString before = label;
    const double fiveLux = 5.0 / 72.98 * 1.0;
    struct Case {
        double level;
        bool taken;
    } cases[] = {{fiveLux * 0.998, false}, {std::numeric_limits<double>::quiet_NaN(), false}, {0, false}};
    for (const Case& c : cases) {
        label = QStringLiteral("untouched");
        EXPECT_EQ(evaluate(Flat(c.level)), c.taken) << c.level;
        EXPECT_EQ(label, "untouched");
        EXPECT_NEAR(amb.AmbientPhotometric(0), 72.98, 0.01);
        EXPECT_DOUBLE_EQ(GV::AmbientSpectrum(0, 0), 1.0);
        EXPECT_NEAR(GV::Ambient_k2(0), 9.3586471387, 1e-9);
    }
    // One value not a number in an otherwise bright light.
    Spectrum s = Flat(10);
    s[20] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(evaluate(s));
    // Exactly 5 lux is taken.
    const double exact = 5.0 / (6.83 * 100 / 9.3586471387);
    EXPECT_TRUE(evaluate(Flat(exact)));
    EXPECT_NEAR(amb.AmbientPhotometric(0), 5.0, 1e-9);
    EXPECT_EQ(before.count("\r\n"), 2);
}

TEST_F(MiAmbientTest, APlanckianLightAt2856KelvinRendersPerfectly) {
    // Planck's law at 2856 K (the radiator of illuminant A), 5 mW at 560 nm.
    auto planck = [](double nm) { return 1 / (std::pow(nm, 5) * (std::exp(1.4388e7 / (nm * 2856)) - 1)); };
    Spectrum s{};
    for (int w = 0; w <= 35; ++w)
        s[static_cast<size_t>(w)] = 5 * planck(380 + 10 * w) / planck(560);
    ASSERT_TRUE(evaluate(s));
    EXPECT_EQ(amb.AmbientCRI[0], 100);
    // Its chromaticity at 10 nm (380 to 730 nm) lies nearest the 1 nm
    // Planckian locus at 2857.19 K: 2857 K. 6.83 times the sum of the light
    // and y-bar at 10 nm: 368.42 lux.
    EXPECT_EQ(amb.AmbientCCT[0], 2857);
    EXPECT_EQ(amb.AmbientCRIref[0], "2857 K");
    EXPECT_NEAR(amb.AmbientPhotometric(0), 368.421, 1e-2);
    EXPECT_EQ(label, "368 lux\r\n2857 K\r\nCRI 100 (2857 K)");
}

}  // namespace
}  // namespace mi_test
