// The spectrum arithmetic of the Graph window: which operations the two
// samples allow, the reference illuminants, each operation's curve, scale,
// read-outs and colour, and the results without a luminous sum.

#include "graph_fixture.h"

#include "colour/spectral.h"
#include "tools/graph/graph_rules.h"

#include <cmath>

namespace graph_test {

namespace {

class GraphMathTest : public GraphTest {
protected:
    static double photometric(const std::array<double, 36>& s) {
        for (int k = 0; k < 36; ++k)
            GV::spectrumVector(k) = s[static_cast<size_t>(k)];
        GV::spectrumCOMP("E", 2, "XYZ");
        return GV::XYZvector(1) / 9.3586471387 * 6.83;
    }
    // A flat light giving `phot` (lux, cd/m2 or lux-sec).
    static std::array<double, 36> Light(double phot) { return Flat(phot / photometric(Flat(1.0))); }
    void choose(int op) { graph().graphMath(op).SetValue(true); }
    QString enabled() {
        QString s;
        for (int i = 1; i < 8; ++i)
            s += graph().graphMath(i).Enabled() ? QString::number(i) : QStringLiteral(".");
        return s;
    }
};

TEST_F(GraphMathTest, OperationsFollowTheKindsOfTheSamples) {
    // Modes: 0 emission, 1 ambient, 2 reflectance, 3 flash; -1 empty.
    struct Case {
        int s1, s2;
        const char* enabled;  // operations 1 to 7
    };
    const Case cases[] = {
        {2, -1, "......."}, {1, -1, ".....6."}, {1, 3, ".....67"}, {0, 0, ".2345.."},
        {2, 1, "1.....7"},  {2, 2, ".2345.."}, {3, 3, ".234567"}, {0, 2, "1......"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.s1 >= 0)
            take(0, c.s1, Flat(0.5));
        if (c.s2 >= 0)
            take(1, c.s2, Flat(0.5));
        EXPECT_EQ(enabled(), c.enabled) << c.s1 << " " << c.s2;
    }
}

TEST_F(GraphMathTest, AnOperationSwitchedOffGivesWayToNoOperation) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.9));
    take(1, 2, Flat(0.9));
    choose(2);
    EXPECT_TRUE(w.graphMath(2).Value());
    take(1, 1, Light(300));
    EXPECT_TRUE(w.graphMath(0).Value());
    EXPECT_FALSE(w.graphMath(2).Enabled());
    EXPECT_FALSE(w.GraphScaleGroup3().Enabled()) << "the action of \"No operation\" ran";
    EXPECT_EQ(w.GraphPatch(4).FillColor(), QColor(225, 225, 225));
}

TEST_F(GraphMathTest, AddOfTwoReflectances) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.9));
    take(1, 2, Flat(0.9));
    choose(2);
    EXPECT_NEAR(w.GraphSpectrum[2][10], 1.8, 1e-12);
    EXPECT_NEAR(w.S_Ymax[2], 1.8, 1e-12);
    EXPECT_EQ(w.S_YautoRange[2], 2);
    EXPECT_EQ(w.S_Yrange[2], 2);
    EXPECT_EQ(w.GraphText(9).Text(), "");
    EXPECT_NE(w.GraphMathData[0], "N.A.");
    EXPECT_GT(w.GraphSpaceData[6][0], 100) << "the sum as a reflectance, L* above 100";
    const int H = w.mathCan().Height();
    EXPECT_EQ(w.GraphSpectrumCanvas[2][1][10], static_cast<int>((H + 295) - 1.8 * ((H - 30) / 2.0)));
    // "Nor.": the largest point on the top line.
    w.GraphScale(5).SetValue(true);
    w.spectrumMath();
    EXPECT_EQ(w.GraphSpectrumCanvas[2][1][10], 325);
}

TEST_F(GraphMathTest, MultiplyDropsNegativeValuesAndNamesTheLight) {
    tools::Graph& w = graph();
    std::array<double, 36> r = Flat(0.5);
    r[7] = -0.001;
    take(0, 2, r);
    take(1, 1, Light(400));
    choose(1);
    EXPECT_EQ(w.GraphSpectrum[2][7], 0);
    EXPECT_EQ(w.GraphSpectrumCanvas[2][1][7], w.mathCan().Height() + 295) << "on the x axis";
    EXPECT_TRUE(w.GraphMathAdapt().Visible());
    EXPECT_FALSE(w.GraphText(10).Visible());
    // Half of 400 lux without the 450 nm band: 200 * (1 - 0.038 / 10.685302) = 199.289.
    EXPECT_NEAR(w.GraphPhot[2], 199.289, 1e-3);
    EXPECT_EQ(w.GraphText(9).Text(), "199 lux");

    // "W adapt.": the white-adapted colour and no read-out, and back.
    const QColor unadapted = w.GraphPatchColor[5];
    w.GraphMathAdapt().SetValue(true);
    EXPECT_EQ(w.GraphText(9).Text(), "");
    const auto& a = w.GraphMathRGB[0];
    EXPECT_EQ(w.GraphPatchColor[5], QColor(a[0], a[1], a[2]));
    w.GraphMathAdapt().SetValue(false);
    EXPECT_EQ(w.GraphPatchColor[5], unadapted);
    EXPECT_EQ(w.GraphText(9).Text(), "199 lux");

    // Another light kind gives another read-out; Add hides "W adapt." again.
    take(1, 3, Light(400));
    choose(1);
    EXPECT_TRUE(w.GraphText(9).Text().endsWith("\r\nlux-sec"));
    take(1, 0, Light(400));
    choose(1);
    EXPECT_TRUE(w.GraphText(9).Text().endsWith("\r\ncd/m2"));
}

TEST_F(GraphMathTest, MultiplyAtTenDegreesScalesByTheLightsSide) {
    // A flat light of 400 lux is 5.480906 mW/(m2 nm): its 10 degree scale is
    // 8.5733880016 / 5.480906 = 1.564228, whichever side the light is on.
    for (int lightSide : {1, 0}) {
        TearDown();
        SetUp();
        tools::Graph& w = graph();
        w.GraphObserver(1).SetValue(true);
        take(1 - lightSide, 2, Flat(0.5));
        take(lightSide, 1, Light(400));
        choose(1);
        EXPECT_NEAR(GV::k10_AmbTransfer, 1.564228, 1e-5) << lightSide;
    }
}

TEST_F(GraphMathTest, AverageOfTwoLights) {
    tools::Graph& w = graph();
    take(0, 1, Light(500));
    take(1, 1, Light(300));
    choose(3);
    EXPECT_NEAR(w.GraphPhot[2], 400, 0.01);
    EXPECT_EQ(w.GraphText(9).Text(), "400 lux");
    EXPECT_NEAR(w.GraphSpaceData[6][0], 100, 1e-6) << "normalised to Y = 100";
}

TEST_F(GraphMathTest, SubtractionsAreTwoSided) {
    tools::Graph& w = graph();
    std::array<double, 36> s2 = Flat(0.2);
    s2[3] = 0.8;
    take(0, 2, Flat(0.5));
    take(1, 2, s2);
    choose(4);
    EXPECT_NEAR(w.S_Ymax[2], 0.3, 1e-12) << "the largest magnitude";
    const int H = w.mathCan().Height();
    const int zero = 325 + (H - 30) / 2;
    EXPECT_GT(w.GraphSpectrumCanvas[2][1][3], zero) << "below the zero line";
    EXPECT_LT(w.GraphSpectrumCanvas[2][1][0], zero);
    w.mathCan_MouseMove(38 + 6 * 19 / 2 + 1, 0);  // 410 nm, point 3
    EXPECT_EQ(w.GraphText(9).Text(), "410 nm\r\n-.30") << "a plain minus in a subtraction";
}

TEST_F(GraphMathTest, BothSubtractionsOfTwoReflectancesAndTheirColour) {
    // 0.5 everywhere minus 0.2 everywhere but 0.8 at 410 nm: a difference of
    // 0.3 with -0.3 at 410 nm; the colour counts only what is not negative.
    // L*a*b* (D50, 2 degrees) worked by hand with the ASTM weights: 0.3 but 0
    // at 410 nm gives 61.6519 / -0.2643 / 0.6020, 0 but 0.3 at 410 nm gives
    // 0.0163 / 2.7645 / -6.2732.
    struct Case {
        int op;
        double at410, elsewhere;
        std::array<double, 3> lab;
    };
    for (const Case& c : {Case{4, -0.3, 0.3, {61.6519, -0.2643, 0.6020}}, Case{5, 0.3, -0.3, {0.0163, 2.7645, -6.2732}}}) {
        TearDown();
        SetUp();
        tools::Graph& w = graph();
        std::array<double, 36> s2 = Flat(0.2);
        s2[3] = 0.8;
        take(0, 2, Flat(0.5));
        take(1, 2, s2);
        choose(c.op);
        EXPECT_NEAR(w.GraphSpectrum[2][3], c.at410, 1e-12) << c.op;
        EXPECT_NEAR(w.GraphSpectrum[2][20], c.elsewhere, 1e-12) << c.op;
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(w.GraphSpaceData[8][k], c.lab[k], 1e-3) << c.op << " " << k;
    }
}

TEST_F(GraphMathTest, ResultsWithoutALuminousSum) {
    tools::Graph& w = graph();
    // Equal lights subtracted: range 1, divisor 1, "N.A.", no colour.
    take(0, 1, Light(500));
    take(1, 1, Light(500));
    w.GraphScale(5).SetValue(true);
    choose(5);
    EXPECT_EQ(w.S_Ymax[2], 0);
    EXPECT_EQ(w.S_Yrange[2], 1);
    EXPECT_EQ(w.S_Ynorm[2], 1);
    EXPECT_EQ(w.GraphText(9).Text(), "N.A.");
    EXPECT_EQ(w.GraphMathData[0], "N.A.");
    EXPECT_TRUE(std::isnan(w.GraphSpaceData[6][0]));
    EXPECT_EQ(w.GraphPatchColor[5], QColor(225, 225, 225));
    w.mathCan_MouseExit();
    EXPECT_EQ(w.GraphText(9).Text(), "N.A.");

    // A light without a CCT against "Auto": a 0 K reference, never divided.
    TearDown();
    SetUp();
    take(0, 1, Flat(0));
    choose(6);
    EXPECT_EQ(graph().GraphText(9).Text(), "N.A.");
    EXPECT_EQ(graph().GraphText(10).Text(), "N.A.");
    for (int k = 0; k < 36; ++k) {
        EXPECT_EQ(graph().GraphSpectrum[3][static_cast<size_t>(k)], 0);
        EXPECT_EQ(graph().GraphSpectrumCanvas[3][1][static_cast<size_t>(k)], graph().mathCan().Height() + 295);
    }
}

TEST_F(GraphMathTest, ReferenceIlluminants) {
    struct Case {
        int cct;
        const char* choice;
        const char* name;
    };
    for (const Case& c : {Case{3930, "Auto", "3950 K"}, Case{3950, "Auto", "3950 K"}, Case{3951, "Auto", "D40"},
                          Case{4060, "Auto", "D41"}, Case{4130, "Auto", "D41"}, Case{6504, "Auto", "D65"}, Case{0, "5000 K", "5000 K"},
                          Case{0, "D75", "D75"}}) {
        bool made = false;
        EXPECT_EQ(tools::graph::PlanckD(c.cct, c.choice, &made), c.name) << c.cct;
        EXPECT_TRUE(made);
        std::array<double, 36> s{};
        for (int k = 0; k < 36; ++k)
            s[static_cast<size_t>(k)] = GV::spectrumVector(k);
        EXPECT_NEAR(photometric(s), 1, 1e-9) << c.name;
    }
    // "Auto" at 6504 K is the named D65, made by the daylight formula; it
    // matches the tabulated D65 within 0.5 %.
    tools::graph::PlanckD(6504, "Auto");
    std::array<double, 36> automatic{};
    for (int k = 0; k < 36; ++k)
        automatic[static_cast<size_t>(k)] = GV::spectrumVector(k);
    tools::graph::PlanckD(0, "D65");
    // The tabulated D65 (CIE 15) at 380, 390, ... 730 nm.
    const std::array<double, 36> table{49.9755, 54.6482, 82.7549, 91.486,  93.4318, 86.6823, 104.865, 117.008, 117.812,
                                       114.861, 115.923, 108.811, 109.354, 107.802, 104.79,  107.689, 104.405, 104.046,
                                       100,     96.3342, 95.788,  88.6856, 90.0062, 89.5991, 87.6987, 83.2886, 83.6992,
                                       80.0268, 80.2146, 82.2778, 78.2842, 69.7213, 71.6091, 74.349,  61.604,  69.8856};
    const double at560 = GV::spectrumVector(18);
    for (size_t k = 0; k < 36; ++k) {
        EXPECT_EQ(automatic[k], GV::spectrumVector(static_cast<int>(k)));
        EXPECT_NEAR(GV::spectrumVector(static_cast<int>(k)) / at560 * 100, table[k], table[k] * 0.005) << 380 + 10 * k;
    }
    // The shapes relative to 560 nm at 380, 470, 650 and 730 nm, worked by
    // hand: the blackbodies from Planck's law (c2 = 14387860 nm K), the
    // daylights from the CIE daylight components S0, S1, S2.
    struct Shape {
        int cct;
        const char* choice;
        std::array<double, 4> ratio;
    };
    const Shape shapes[] = {
        {0, "2856 K", {0.09802, 0.42882, 1.64993, 2.16043}}, {0, "3500 K", {0.21460, 0.58852, 1.31308, 1.47240}},
        {3480, "Auto", {0.21460, 0.58852, 1.31308, 1.47240}}, {0, "D50", {0.24457, 0.91329, 0.95705, 0.86551}},
        {0, "D55", {0.32540, 0.99869, 0.88888, 0.79337}},
    };
    for (const Shape& c : shapes) {
        tools::graph::PlanckD(c.cct, c.choice);
        const int at[] = {0, 9, 27, 35};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(GV::spectrumVector(at[i]) / GV::spectrumVector(18), c.ratio[i], c.ratio[i] * 0.003)
                << c.choice << " " << 380 + 10 * at[i];
    }
}

TEST_F(GraphMathTest, LightAgainstItsReference) {
    tools::Graph& w = graph();
    // A daylight of 5600 K at 750 lux, as the ambient S1.
    tools::graph::PlanckD(5600, "Auto");
    std::array<double, 36> light{};
    for (int k = 0; k < 36; ++k)
        light[static_cast<size_t>(k)] = 750 * GV::spectrumVector(k);
    take(0, 1, light);
    ASSERT_NEAR(w.GraphCCT[0], 5600, 5);
    const QColor s1 = w.GraphPatchColor[0];
    w.Graph_vsSel().SetListIndex(10);  // "Auto"
    choose(6);
    EXPECT_TRUE(w.Graph_vsSel().Visible());
    EXPECT_TRUE(w.GraphData(5).Visible()) << "the name is shown for \"Auto\"";
    EXPECT_EQ(w.GraphData(5).Text(), "D56");
    const QString cct = QString::number(w.GraphCCT[0]);
    EXPECT_EQ(w.GraphText(9).Text(), "750 lux\r\n" + cct + " K");
    EXPECT_EQ(w.GraphText(10).Text(), "750 lux");
    EXPECT_NEAR(photometric(w.GraphSpectrum[3]), 750, 1e-6);
    EXPECT_NEAR(w.GraphPhot[2], 750, 1e-6);
    EXPECT_EQ(w.GraphPatchColor[0], s1);
    EXPECT_EQ(w.GraphCCT[2], w.GraphCCT[0]);

    // Another reference: the name field hides and the curve follows.
    w.Graph_vsSel().SetListIndex(8);  // "D65"
    EXPECT_FALSE(w.GraphData(5).Visible());
    EXPECT_EQ(w.GraphData(5).Text(), "D65");
    choose(0);
    EXPECT_FALSE(w.Graph_vsSel().Visible());
    EXPECT_TRUE(w.GraphText(9).Text().isEmpty());
    EXPECT_TRUE(w.GraphText(10).Text().isEmpty());
}

TEST_F(GraphMathTest, ObserverTenKeepsTheTwoDegreePhotometry) {
    tools::Graph& w = graph();
    take(0, 1, Light(500));
    take(1, 1, Light(300));
    w.GraphObserver(1).SetValue(true);
    choose(2);
    EXPECT_NEAR(w.GraphPhot[2], 800, 0.01);
    EXPECT_NEAR(GV::k2_EmiTransfer, 100 * 6.83 / w.GraphPhot[2], 1e-9);
}

}  // namespace

}  // namespace graph_test
