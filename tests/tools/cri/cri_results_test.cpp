// What the colour-rendering window computes for one spectrum, without the
// window: the drive's refusal rule, the known rendering results of CIE
// fluorescent lamps, the colour-vector data of the TM-30 hue bins and the
// TM-30-20 design-intent levels.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/tm30_ces.h"
#include "tools/cri/cri_results.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/colour/rendering_fluorescent.inc"

namespace GV = GlobalVariables;
using tools::cri::CriResults;

namespace {

class CriResultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GV::resetForTests();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        GV::load_CRI_TCS();
        GV::load_CQS_VS();
        GV::load_CRI2012_HL17();
        GV::load_TM3015_CES();
        GV::load_TM3018_CES();
    }
    static GV::Spectrum5nm flat(double v) {
        GV::Spectrum5nm s;
        s.fill(v);
        return s;
    }
    CriResults r;
};

TEST_F(CriResultsTest, TheDriveRefusesBelowOneLuxAndWhatIsNotANumber) {
    // 1 mW/(m2 nm) everywhere: Y = 100, 3.415 * 100 / 4.6794195199 lux.
    ASSERT_TRUE(tools::cri::ComputeResults(flat(1.0), r));
    EXPECT_NEAR(r.TEST_Brightness, 72.98, 0.005);
    EXPECT_NEAR(r.TEST_LER, 205.575, 0.001);
    EXPECT_NEAR(r.GAI, 100.0, 1e-6);
    EXPECT_NEAR(r.GAI_Ra, (r.CRI_Ri[14] + 100.0) / 2.0, 1e-9);
    EXPECT_EQ(r.REF_CCTstring, "D55");

    struct Case {
        double level;
        bool accepted;
    } cases[] = {{0.0137, false}, {0.0138, true}, {1.0000001 * 4.6794195199 / 341.5, true}, {0.0, false}, {-1.0, false}};
    for (const Case& c : cases) {
        CriResults fresh;
        EXPECT_EQ(tools::cri::ComputeResults(flat(c.level), fresh), c.accepted) << c.level;
        EXPECT_NEAR(fresh.TEST_Brightness, 341.5 / 4.6794195199 * c.level, 1e-9) << "always computed";
        if (!c.accepted) {
            EXPECT_EQ(fresh.CRI_Ri[14], 0.0) << "nothing else is written";
        }
    }
    // A value that is not a number passes no comparison; it is refused, as
    // is one that is infinite.
    for (double bad : {std::nan(""), static_cast<double>(INFINITY)}) {
        GV::Spectrum5nm s = flat(1.0);
        s[40] = bad;
        CriResults fresh;
        EXPECT_FALSE(tools::cri::ComputeResults(s, fresh));
        EXPECT_EQ(fresh.TEST_CCT, 0);
    }
    // A refusal leaves the results of the row computed before.
    const double ra = r.CRI_Ri[14];
    EXPECT_FALSE(tools::cri::ComputeResults(flat(0.0137), r));
    EXPECT_EQ(r.CRI_Ri[14], ra);
}

TEST_F(CriResultsTest, FluorescentLampsGiveTheirKnownRenderingIndices) {
    struct Case {
        int lamp;  // F1 = 0
        int ra;
        const char* ref;
    } cases[] = {{1, 64, "4230 K"}, {6, 90, "D65"}, {10, 83, "4000 K"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(tools::cri::ComputeResults(kFluorescent[static_cast<size_t>(c.lamp)], r));
        EXPECT_EQ(std::lround(r.CRI_Ri[14]), c.ra) << "F" << c.lamp + 1;
        EXPECT_TRUE(r.REF_CCTstring.endsWith(QString(c.ref).right(2))) << r.REF_CCTstring.toStdString();
        // The references carry the test's illuminance.
        EXPECT_NEAR(tools::cri::Illuminance(r.REF_spectrum5nm), r.TEST_Brightness, 1e-6 * r.TEST_Brightness);
        EXPECT_GT(r.TM3018.Ri(99), 0.0);
        EXPECT_NEAR(r.CRI_DeltaE[0],
                    std::hypot(r.CRI_Lab[1][0][0] - r.CRI_Lab[0][0][0], r.CRI_Lab[1][1][0] - r.CRI_Lab[0][1][0],
                               r.CRI_Lab[1][2][0] - r.CRI_Lab[0][2][0]),
                    1e-12);
        EXPECT_EQ(r.CRI_DeltaE[14], 0.0);
        double mean914 = 0.0;
        for (int i = 8; i <= 13; ++i)
            mean914 += r.CRI_Ri[static_cast<size_t>(i)] / 6.0;
        EXPECT_NEAR(r.CRI_R9R14, mean914, 1e-9);
    }
    // Computing the same spectrum twice gives the same results.
    CriResults again;
    ASSERT_TRUE(tools::cri::ComputeResults(kFluorescent[10], again));
    EXPECT_EQ(again.TM3015.Ri(100), r.TM3015.Ri(100));
    EXPECT_EQ(again.TM3018.HCshift(1, 3), r.TM3018.HCshift(1, 3));
}

TEST(CriColourVector, BinPointsAndShiftsOfTheHueBins) {
    tessara::Array3<double> bin(1, 4, 15), cvg(1, 1, 15);
    tessara::Array2<double> hc(1, 15);
    auto set = [&](int j, double ar, double br, double at, double bt) {
        bin(0, 0, j) = ar;
        bin(0, 1, j) = br;
        bin(1, 0, j) = at;
        bin(1, 1, j) = bt;
    };
    for (int j = 0; j <= 15; ++j)
        set(j, 10, 5, 10, 5);  // equal means: no shift
    set(0, 10, 0, 11, 0);
    set(4, 0, 20, 2, 22);
    set(8, -20, 0, -18, 1);
    set(12, 0, 0, 3, 4);                          // no reference chroma
    set(13, std::nan(""), 1, 2, 3);               // means that are not numbers
    tools::cri::CVG_COMP(bin, cvg, hc);
    EXPECT_DOUBLE_EQ(cvg(0, 0, 0), 100.0);
    EXPECT_DOUBLE_EQ(cvg(1, 0, 0), 110.0);
    EXPECT_DOUBLE_EQ(hc(1, 0), 9.807852804032304);
    EXPECT_DOUBLE_EQ(hc(0, 0), -0.019509032201612826);
    EXPECT_NEAR(cvg(1, 0, 4), 10.000000000000005, 1e-12);
    EXPECT_DOUBLE_EQ(cvg(1, 1, 4), 110.0);
    EXPECT_DOUBLE_EQ(hc(1, 4), 7.856949583871023);
    EXPECT_DOUBLE_EQ(hc(0, 4), -0.11758756024193587);
    EXPECT_DOUBLE_EQ(cvg(0, 0, 8), -100.0);
    EXPECT_NEAR(cvg(1, 1, 8), 5.000000000000012, 1e-12);
    EXPECT_DOUBLE_EQ(hc(1, 8), -10.783304414112948);
    EXPECT_DOUBLE_EQ(hc(0, 8), -0.029530231818548688);
    EXPECT_DOUBLE_EQ(hc(1, 2), 0.0);
    EXPECT_DOUBLE_EQ(cvg(1, 0, 2), cvg(0, 0, 2));
    // No reference chroma: the reference point (100, 0), the test point on
    // it, both shifts not numbers.
    EXPECT_DOUBLE_EQ(cvg(0, 0, 12), 100.0);
    EXPECT_DOUBLE_EQ(cvg(0, 1, 12), 0.0);
    EXPECT_EQ(cvg(1, 0, 12), cvg(0, 0, 12));
    EXPECT_EQ(cvg(1, 1, 12), cvg(0, 1, 12));
    for (int j : {12, 13})
        EXPECT_TRUE(std::isnan(hc(0, j)) && std::isnan(hc(1, j))) << j;
}

TEST(CriCategories, DesignIntentLevelsFromTheRoundedResults) {
    struct Case {
        double rf, rg, rcs, rfh1;
        const char* levels;  // P, V, F
    } cases[] = {
        {78, 95, -1, 0, "1--"},     {78, 95, 15, 0, "1--"},   {78, 95, 16, 0, "2--"},  {78, 95, 24, 90, "---"},
        {77.6, 95, 0, 0, "1--"},    {77.4, 95, 0, 0, "2--"},  {96, 90, -13, 60, "--1"}, {94, 90, -13, 60, "---"},
        {90, 90, -13, 90, "--2"},   {90, 90, -13, 87, "--3"}, {85, 80, -13, 85, "--3"}, {60, 118, 14, 0, "-2-"}, {60, 118, 15, 0, "-1-"},
        {60, 99, 40, 0, "---"},     {70, 89, -12, 0, "3--"},  {70, 89, 23.4, 0, "3--"}, {80, 100, 0, 0, "13-"},
        {std::nan(""), std::nan(""), std::nan(""), std::nan(""), "---"},
    };
    for (const Case& c : cases) {
        CriResults::Tm30 tm;
        tm.Ri(99) = c.rf;
        tm.Ri(100) = c.rg;
        tm.HCshift(1, 0) = c.rcs;
        tm.ChromaBin(0, 3, 0) = c.rfh1;
        std::array<QString, 3> levels{"x", "y", "z"};
        tools::cri::TM3018_categorize(tm, levels);
        EXPECT_EQ(levels[0] + levels[1] + levels[2], QString(c.levels))
            << c.rf << " " << c.rg << " " << c.rcs << " " << c.rfh1;
    }
}

}  // namespace

// The three-band LED of the manual's methods chapter ("Where results can
// differ from other calculators"): Gaussian bands at 450, 540 and 610 nm
// (sigma 10, 20 and 15 nm, heights 0.4, 0.9 and 1.906). At its 2677 K the
// reference hue of CES28 lies 0.01 degree above the 90 degree bin edge on
// the 5 nm grid, so bins 4 and 5 (indices 3 and 4) hold 10 and 9 samples; a
// 1 nm calculation puts it below the edge. The chapter quotes these numbers
// as the program prints them.
TEST_F(CriResultsTest, ThreeBandLedOfTheMethodsChapter) {
    GV::Spectrum5nm led{};
    for (int i = 0; i <= 70; ++i) {
        const double l = 380.0 + 5.0 * i;
        auto band = [l](double peak, double sigma) { return std::exp(-0.5 * std::pow((l - peak) / sigma, 2.0)); };
        led[static_cast<size_t>(i)] = 0.4 * band(450, 10) + 0.9 * band(540, 20) + 1.906 * band(610, 15);
    }
    ASSERT_TRUE(tools::cri::ComputeResults(led, r));
    EXPECT_EQ(r.TEST_CCT, 2677);
    EXPECT_NEAR(r.TEST_Duv, 0.0041, 0.00005);
    EXPECT_NEAR(r.CRI_Ri[14], 85.50, 0.005);
    EXPECT_NEAR(r.CRI_Ri[8], -30.83, 0.005);
    EXPECT_NEAR(r.TM3018.Ri(99), 81.17, 0.005);
    EXPECT_NEAR(r.TM3018.Ri(100), 101.98, 0.005);
    const double hue28 = std::atan2(r.TM3018.JabM(0, 2, 27), r.TM3018.JabM(0, 1, 27)) * 57.29577951308232;
    EXPECT_NEAR(hue28, 90.017, 0.0005);
    struct Bin {
        int index;
        double count, rcs;
    } bins[] = {{3, 10, 3.80}, {4, 9, 9.27}, {0, 11, -11.57}, {15, 7, -9.16}};
    for (const Bin& b : bins) {
        EXPECT_EQ(r.TM3018.ChromaBin(0, 2, b.index), b.count) << b.index;
        EXPECT_NEAR(r.TM3018.HCshift(1, b.index), b.rcs, 0.005) << b.index;
    }
}
