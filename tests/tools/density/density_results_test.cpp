// The five density tests computed over a result family without the window:
// the worked values of each test, the two dominant-channel rules, the
// average row and the zero denominators.

#include "tools/density/density_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using density::CompInputs;
using density::ComputeTest;
using density::Family;
using density::Spectra;

void setRow(density::Fixed<double, 7, 5>& a, int row, std::array<double, 5> v) {
    for (int k = 0; k < 5; ++k)
        a(row, k) = v[static_cast<size_t>(k)];
}
template <class A>
void setPatch(A& a, int row, int patch, std::array<double, 5> v) {
    for (int k = 0; k < 5; ++k)
        a(row, patch, k) = v[static_cast<size_t>(k)];
}
void complete(Family& f, int test, int slot) {
    for (int k = 0; k < density::PatchesOf(test); ++k)
        f.testStatus(test, slot, k) = true;
    f.testStatus(test, slot, 3) = true;
}

TEST(DensityFormulas, WorkedValuesOfEveryTest) {
    // Dot area: solid 1.40, tint 0.50 over a paper of 0.10.
    EXPECT_NEAR(density::MurrayDavies(1.30, 0.40), 63.365, 5e-4);
    EXPECT_NEAR(density::YuleNielsen(1.30, 0.40, 1.7), 50.513, 5e-4);
    EXPECT_DOUBLE_EQ(density::YuleNielsen(1.30, 0.40, 1.0), density::MurrayDavies(1.30, 0.40));
    // SCTV: 1755 over 8470 under the root.
    EXPECT_NEAR(density::SCTV({70, 65, 80}, {40, 30, 60}, {95, 96, 93}), 45.519, 5e-4);
    EXPECT_DOUBLE_EQ(density::SCTV({95, 96, 93}, {40, 30, 60}, {95, 96, 93}), 0);
    // Trap: paper 0.10, OP 1.60, D2 1.40, D1 0.90.
    EXPECT_NEAR(density::Preucil(1.50, 1.30, 0.80), 53.846, 5e-4);
    EXPECT_NEAR(density::Brunner(1.50, 1.30, 0.80), 97.613, 5e-4);
    // Zero denominators stay IEEE values.
    EXPECT_TRUE(std::isinf(density::Preucil(1.0, 0.0, 0.5)));
    EXPECT_TRUE(std::isnan(density::Preucil(0.5, 0.0, 0.5)));
    EXPECT_TRUE(std::isnan(density::MurrayDavies(0.0, 0.0)));
    EXPECT_TRUE(std::isinf(density::PrintContrast(0.0, 0.3)));
}

TEST(DensityFormulas, TrapLabelsAndChannelIndices) {
    struct Case {
        int second, first;
        const char* label;
    };
    for (const Case& c : {Case{1, 0, "M/C blue"}, Case{2, 0, "Y/C green"}, Case{2, 1, "Y/M red"}, Case{0, 1, "C/M blue"},
                          Case{3, 0, "K/C"}, Case{1, 1, "M/M"}})
        EXPECT_EQ(density::TrapLabel(c.second, c.first), QString::fromLatin1(c.label)) << c.label;
    EXPECT_EQ(density::ChannelIndex(2.9), 2);
    EXPECT_EQ(density::ChannelIndex(3.0), 3);
    EXPECT_EQ(density::ChannelIndex(std::nan("")), 0);
    EXPECT_EQ(density::ChannelIndex(4.0), 0);
    EXPECT_EQ(density::ChannelIndex(-0.5), 0);
    // Derived channels: strictly greater wins, ties keep the lower, NaN never wins.
    const double a[] = {0.80, 0.80, 0.35, 0.70}, b[] = {0.2, 0.3, 0.3, 0.9};
    const double n[] = {std::nan(""), 0.1, 0.2, std::nan("")};
    EXPECT_EQ(density::DominantChannel(a), 0);
    EXPECT_EQ(density::DominantChannel(b), 3);
    EXPECT_EQ(density::DominantChannel(n), 2);
    EXPECT_EQ(density::StatusName("Status E  (DIN)"), "Status E");
    EXPECT_EQ(density::StatusName("Status I  (DIN NB, SPI)"), "Status I");
    EXPECT_EQ(density::StatusName("Status E"), "");
}

TEST(DensityTests, ReflectionDensityAndTheTwoSlotAverage) {
    Family f;
    Spectra sp;
    f.paper(0) = 0.10;
    f.paper(3) = 0.05;
    setRow(f.densAbs, 0, {1.40, 0.20, 0.10, 0.30, 0});
    setRow(f.densAbs, 1, {0.20, 1.50, 0.10, 0.40, 1});
    complete(f, 0, 0);
    complete(f, 0, 1);
    CompInputs in;
    ComputeTest(f, sp, in, 0, 0);
    EXPECT_NEAR(f.densRel(0, 0), 1.30, 1e-12);
    EXPECT_NEAR(f.densRel(0, 3), 0.25, 1e-12);
    EXPECT_EQ(f.densRel(0, 4), 0);
    EXPECT_EQ(f.densAbs(5, 0), 0) << "no average while averaging is off";
    in.averaging = true;
    ComputeTest(f, sp, in, 0, 1);
    EXPECT_NEAR(f.densAbs(5, 0), 0.80, 1e-12);
    EXPECT_NEAR(f.densAbs(5, 1), 0.85, 1e-12);
    EXPECT_NEAR(f.densAbs(5, 3), 0.35, 1e-12);
    EXPECT_EQ(f.densAbs(5, 4), 1);
    EXPECT_NEAR(f.densRel(5, 0), 0.70, 1e-12);
    // An incomplete slot keeps its row; the average still follows the others.
    f.densRel(2, 0) = 9;
    ComputeTest(f, sp, in, 0, 2);
    EXPECT_EQ(f.densRel(2, 0), 9);
    EXPECT_NEAR(f.densAbs(5, 0), 0.80, 1e-12);
    // A test outside 0-4 changes nothing; a slot outside 0-4 throws.
    const Family before = f;
    ComputeTest(f, sp, in, 5, 0);
    EXPECT_TRUE(f.densAbs == before.densAbs && f.densRel == before.densRel);
    EXPECT_THROW(ComputeTest(f, sp, in, 0, 5), tessara::OutOfBoundsException);
}

TEST(DensityTests, AnAverageOverNoCompleteSlotLeavesRowFiveZero) {
    Family f;
    Spectra sp;
    CompInputs in;
    in.averaging = true;
    f.densAbs(5, 0) = f.DAin(5, 0, 0) = f.DAout(5, 0) = f.DAoutSCTV(5, 1) = f.TRAPout(5) = f.PCout(5, 1) = 7;
    f.HGSout(5, 0) = 7;
    f.HGSrank(5, 0) = "High";
    f.TRAPoutStr(5) = "M/C blue";
    for (int test = 0; test < 5; ++test)
        ComputeTest(f, sp, in, test, 0);
    for (double v : {f.densAbs(5, 0), f.densRel(5, 4), f.DAin(5, 0, 0), f.DAout(5, 0), f.DAoutSCTV(5, 1), f.TRAPout(5),
                     f.PCout(5, 1), f.HGSout(5, 0)})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(f.HGSrank(5, 0).isEmpty());
    EXPECT_TRUE(f.TRAPoutStr(5).isEmpty());
}

TEST(DensityTests, DotAreaByFormulaWithTheSolidsLowestReflectance) {
    Family f;
    Spectra sp;
    for (int k = 0; k < 4; ++k) {
        f.paper(k) = 0.10;
        f.DAin(0, 0, k) = 1.40;
        f.DAin(0, 1, k) = 0.50;
    }
    f.DAin(0, 0, 4) = 2;
    for (int j = 0; j < 3; ++j) {
        f.paperVxyz(j) = std::array<double, 3>{95, 96, 93}[static_cast<size_t>(j)];
        f.DAinVxyz(0, 0, j) = std::array<double, 3>{40, 30, 60}[static_cast<size_t>(j)];
        f.DAinVxyz(0, 1, j) = std::array<double, 3>{70, 65, 80}[static_cast<size_t>(j)];
    }
    // The solid's spectrum under M1 has two equal minima: the shorter wins.
    for (int i = 0; i < 36; ++i)
        sp.DA(i, 1, 0, 0) = 0.5;
    sp.DA(12, 1, 0, 0) = sp.DA(20, 1, 0, 0) = 0.05;
    CompInputs in;
    in.condition = 1;
    // Only the solid: its wavelength, no dot area.
    f.testStatus(1, 0, 0) = true;
    ComputeTest(f, sp, in, 1, 0);
    EXPECT_EQ(f.DAoutSCTV(0, 0), 500);
    EXPECT_EQ(f.DAout(0, 0), 0);
    EXPECT_EQ(f.DAout(0, 4), 0);
    complete(f, 1, 0);
    struct Case {
        int formula;
        double dotArea;
    };
    for (const Case& c : {Case{0, 63.365}, Case{1, 50.513}}) {
        in.formula = c.formula;
        ComputeTest(f, sp, in, 1, 0);
        EXPECT_NEAR(f.DAout(0, 1), c.dotArea, 5e-4) << c.formula;
        EXPECT_NEAR(f.DAoutSCTV(0, 1), 45.519, 5e-4);
        EXPECT_EQ(f.DAout(0, 4), 2);
    }
    // Under "SCTV" the dot areas keep the last formula's values.
    in.formula = 2;
    f.DAoutSCTV(0, 1) = 0;
    ComputeTest(f, sp, in, 1, 0);
    EXPECT_NEAR(f.DAout(0, 1), 50.513, 5e-4);
    EXPECT_NEAR(f.DAoutSCTV(0, 1), 45.519, 5e-4);
    // The average of one complete slot: the averaged solid's channel by the
    // lower-channel rule (a tie of C, M, Y, K gives C).
    in.averaging = true;
    in.formula = 0;
    ComputeTest(f, sp, in, 1, 0);
    EXPECT_EQ(f.DAin(5, 0, 4), 0);
    EXPECT_EQ(f.DAout(5, 4), 0);
    EXPECT_NEAR(f.DAout(5, 2), 63.365, 5e-4);
    EXPECT_EQ(f.DAoutSCTV(5, 0), 500);
}

TEST(DensityTests, TheDotAreaAverageOfTwoSlotsAveragesEveryInput) {
    // Slot 0: solid 1.40, tint 0.50; slot 1: solid 1.60, tint 0.70, over a
    // paper of 0.10. The average row works from the means 1.50 and 0.60:
    // Murray-Davies (1 - 10^-0.5) / (1 - 10^-1.4) = 71.212 %; SCTV of the
    // mean V values, solid (42, 32, 59) and tint (72, 63, 82) against the
    // paper (95, 96, 93): 100 sqrt(1739 / 8061) = 46.447.
    Family f;
    Spectra sp;
    const std::array<double, 3> paperV{95, 96, 93};
    const std::array<std::array<double, 3>, 2> solidV{{{40, 30, 60}, {44, 34, 58}}};
    const std::array<std::array<double, 3>, 2> tintV{{{70, 65, 80}, {74, 61, 84}}};
    for (int k = 0; k < 4; ++k)
        f.paper(k) = 0.10;
    for (int slot = 0; slot < 2; ++slot) {
        for (int k = 0; k < 4; ++k) {
            f.DAin(slot, 0, k) = slot == 0 ? 1.40 : 1.60;
            f.DAin(slot, 1, k) = slot == 0 ? 0.50 : 0.70;
        }
        for (int j = 0; j < 3; ++j) {
            f.paperVxyz(j) = paperV[static_cast<size_t>(j)];
            f.DAinVxyz(slot, 0, j) = solidV[static_cast<size_t>(slot)][static_cast<size_t>(j)];
            f.DAinVxyz(slot, 1, j) = tintV[static_cast<size_t>(slot)][static_cast<size_t>(j)];
        }
        // The solids' lowest reflectances: 500 nm alone, 580 nm in the sum.
        for (int i = 0; i < 36; ++i)
            sp.DA(i, 0, 0, slot) = 0.5;
        complete(f, 1, slot);
    }
    sp.DA(12, 0, 0, 0) = 0.05;
    sp.DA(20, 0, 0, 1) = 0.04;
    CompInputs in;
    in.averaging = true;
    in.formula = 0;
    ComputeTest(f, sp, in, 1, 1);
    ComputeTest(f, sp, in, 1, 0);
    EXPECT_NEAR(f.DAin(5, 0, 0), 1.50, 1e-12);
    EXPECT_NEAR(f.DAin(5, 1, 0), 0.60, 1e-12);
    EXPECT_NEAR(f.DAout(5, 1), 71.212, 5e-4);
    EXPECT_EQ(f.DAoutSCTV(0, 0), 500);
    EXPECT_EQ(f.DAoutSCTV(5, 0), 580);
    const double meanSolid[] = {42, 32, 59}, meanTint[] = {72, 63, 82};
    for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(f.DAinVxyz(5, 0, j), meanSolid[j]);
        EXPECT_DOUBLE_EQ(f.DAinVxyz(5, 1, j), meanTint[j]);
    }
    in.formula = 2;
    ComputeTest(f, sp, in, 1, 0);
    EXPECT_NEAR(f.DAoutSCTV(5, 1), 46.447, 5e-4);
}

TEST(DensityTests, ApparentTrapUsesTheSecondInksChannel) {
    Family f;
    Spectra sp;
    f.paper(1) = 0.10;
    setPatch(f.TRAPin, 0, 0, {0.3, 1.60, 0.2, 0.1, 1});
    setPatch(f.TRAPin, 0, 1, {0.1, 1.40, 0.1, 0.1, 1});
    setPatch(f.TRAPin, 0, 2, {0.2, 0.90, 0.2, 0.1, 0});
    CompInputs in;
    f.testStatus(2, 0, 0) = f.testStatus(2, 0, 1) = true;
    ComputeTest(f, sp, in, 2, 0);
    EXPECT_EQ(f.TRAPout(0), 0) << "incomplete: no trap";
    complete(f, 2, 0);
    ComputeTest(f, sp, in, 2, 0);
    EXPECT_NEAR(f.TRAPout(0), 53.846, 5e-4);
    EXPECT_EQ(f.TRAPoutStr(0), "M/C blue");
    in.formula = 1;
    ComputeTest(f, sp, in, 2, 0);
    EXPECT_NEAR(f.TRAPout(0), 97.613, 5e-4);
    // The average repeats the one slot: its channels by the lower-channel
    // rule, which here agree.
    in.averaging = true;
    ComputeTest(f, sp, in, 2, 0);
    EXPECT_NEAR(f.TRAPout(5), 97.613, 5e-4);
    EXPECT_EQ(f.TRAPoutStr(5), "M/M");
}

TEST(DensityTests, PrintContrastOnBothWhiteBases) {
    Family f;
    Spectra sp;
    setPatch(f.PCin, 0, 0, {1.40, 0.60, 0.15, 1.20, 0});
    // The tint's own channel differs: the result takes the solid's.
    setPatch(f.PCin, 0, 1, {0.98, 0.45, 0.12, 0.84, 3});
    const double paper[] = {0.10, 0.10, 0.05, 0.10};
    for (int k = 0; k < 4; ++k)
        f.paper(k) = paper[k];
    complete(f, 3, 0);
    struct Case {
        bool absolute;
        std::array<double, 4> pc;
    };
    for (const Case& c : {Case{true, {30.0, 25.0, 20.0, 30.0}}, Case{false, {32.31, 30.0, 30.0, 32.73}}}) {
        CompInputs in;
        in.absolute = c.absolute;
        ComputeTest(f, sp, in, 3, 0);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(f.PCout(0, k), c.pc[static_cast<size_t>(k)], 5e-3) << c.absolute << k;
        EXPECT_EQ(f.PCout(0, 4), 0);
    }
}

TEST(DensityTests, HueErrorGraynessSaturationWithTheirTies) {
    struct Case {
        std::array<double, 3> cmy;
        double hue, grey, saturation;
        const char* ranks;  // C, M, Y, K joined by "|"
        const char* direction;
        int high;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{1.20, 0.50, 0.10}, 36.3636, 8.3333, 1.10, "High|Mid|Low|n.a.", "C -> M", 0},
        {{1.20, 0.10, 0.10}, 0, 8.3333, 1.10, "High|Low|Mid|n.a.", "C -> Y", 0},
        {{1.00, 1.00, 0.20}, 100, 20, 0.80, "High|Mid|Low|n.a.", "C -> M", 0},
        // All equal: channel 0 ends "High", the others keep their texts.
        {{0.50, 0.50, 0.50}, nan, 100, 0, "High|old|old|n.a.", "C -> C", 0},
    };
    for (const Case& c : cases) {
        Family f;
        Spectra sp;
        for (int k = 0; k < 4; ++k)
            f.HGSrank(0, k) = "old";
        setRow(f.HGSin, 0, {c.cmy[0], c.cmy[1], c.cmy[2], 0.1, 3});
        complete(f, 4, 0);
        ComputeTest(f, sp, CompInputs{}, 4, 0);
        if (std::isnan(c.hue)) {
            EXPECT_TRUE(std::isnan(f.HGSout(0, 0)));
        } else {
            EXPECT_NEAR(f.HGSout(0, 0), c.hue, 1e-3) << c.ranks;
        }
        EXPECT_NEAR(f.HGSout(0, 1), c.grey, 1e-3);
        EXPECT_NEAR(f.HGSout(0, 2), c.saturation, 1e-12);
        QStringList ranks;
        for (int k = 0; k < 4; ++k)
            ranks << f.HGSrank(0, k);
        EXPECT_EQ(ranks.join('|'), QString::fromLatin1(c.ranks));
        EXPECT_EQ(f.HGSoutStr(0), QString::fromLatin1(c.direction));
        EXPECT_EQ(f.HGSin(0, 4), c.high);
    }
    // On the paper base the paper is subtracted first: a patch no denser
    // than the paper gives a grayness of minus infinity.
    Family f;
    Spectra sp;
    f.paper(0) = 0.5;
    f.paper(1) = 0.3;
    f.paper(2) = 0.1;
    setRow(f.HGSin, 0, {0.5, 0.2, 0.1, 0, 0});
    complete(f, 4, 0);
    CompInputs in;
    in.absolute = false;
    ComputeTest(f, sp, in, 4, 0);
    EXPECT_TRUE(std::isinf(f.HGSout(0, 1)) && f.HGSout(0, 1) < 0);
}

TEST(DensityTests, TheHueErrorAverageOfPartlyMeasuredSlotsIsThatOfTheirMeanDensities) {
    // Slots 0, 2 and 3 complete; slot 1 has a stale, unfinished reading and
    // slot 4 none. The average row holds the mean densities of the three
    // complete slots, C 1.20, M 0.50, Y 0.15, K 0.20, and the hue error,
    // grayness and saturation of those means, not the mean of the slots':
    // hue error 100 (0.50 - 0.15) / (1.20 - 0.15) = 33.333 (the slots' mean
    // would be 34.18), grayness 100 x 0.15 / 1.20 = 12.5, saturation 1.05.
    Family f;
    Spectra sp;
    setRow(f.HGSin, 0, {1.20, 0.50, 0.10, 0.1, 0});
    setRow(f.HGSin, 1, {9.0, 9.0, 0.0, 9.0, 0});
    setRow(f.HGSin, 2, {1.10, 0.60, 0.20, 0.2, 0});
    setRow(f.HGSin, 3, {1.30, 0.40, 0.15, 0.3, 0});
    for (int slot : {0, 2, 3})
        complete(f, 4, slot);
    f.testStatus(4, 1, 0) = true;  // read, but the slot is not complete
    CompInputs in;
    in.averaging = true;
    for (int slot : {0, 2, 3})
        ComputeTest(f, sp, in, 4, slot);
    const double means[4] = {1.20, 0.50, 0.15, 0.20};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(f.HGSin(5, k), means[k], 1e-12) << k;
    EXPECT_NEAR(f.HGSout(5, 0), 100 * 0.35 / 1.05, 1e-9);
    EXPECT_NEAR(f.HGSout(5, 1), 12.5, 1e-9);
    EXPECT_NEAR(f.HGSout(5, 2), 1.05, 1e-12);
    EXPECT_EQ(f.HGSoutStr(5), "C -> M");
    EXPECT_EQ(f.HGSrank(5, 2), "Low");
    // Each slot keeps its own values.
    EXPECT_NEAR(f.HGSout(3, 0), 100 * (0.40 - 0.15) / (1.30 - 0.15), 1e-9);
}

}  // namespace
