/*
 * Checks the stored spectral weights and the densities that D_ISO works out from them. A density
 * here is minus the base-10 logarithm of a weighted sum of 36 samples over 100, the samples
 * running from 380 nm in steps of 10 nm. D_ISO fills five elements: the red, green and blue
 * densities of the named status, the visual density, and the index of the dominant channel as a
 * double. The row sums pinned first explain the tiny offsets that a perfect white shows
 * afterwards.
 */
#include "colour/density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace gv = GlobalVariables;

namespace {

using Spectrum = std::array<double, 36>;

Spectrum Flat(double v) {
    Spectrum s;
    s.fill(v);
    return s;
}

std::array<double, 5> Densities(const Spectrum& s, const QString& status) {
    std::array<double, 5> r{};
    gv::D_ISO(s, status, r);
    return r;
}

double RowSum(const gv::StatusWeightRow& r) { return std::accumulate(r.begin(), r.end(), 0.0); }

// The sums are pinned with their rounding residue, not as an ideal 100. A change of 0.0001 in one
// weight moves its sum far beyond the 1e-9 tolerance.
TEST(StatusWeights, RowSumsAsStored) {
    struct { const char* status; double red, green, blue; } cases[] = {
        {"Status A", 100.0000, 100.0001, 100.0000},
        {"Status E", 99.9999, 99.9999, 100.0000},
        {"Status I", 100.0000, 100.0000, 100.0000},
        {"Status T", 99.9999, 100.0001, 100.0001},
    };
    for (const auto& c : cases) {
        const gv::StatusWeights* w = gv::StatusWeightsFor(c.status);
        ASSERT_NE(w, nullptr) << c.status;
        EXPECT_NEAR(RowSum(w->red), c.red, 1e-9) << c.status;
        EXPECT_NEAR(RowSum(w->green), c.green, 1e-9) << c.status;
        EXPECT_NEAR(RowSum(w->blue), c.blue, 1e-9) << c.status;
    }
    EXPECT_NEAR(RowSum(gv::VisualWeights()), 100.0002, 1e-9);
    EXPECT_EQ(gv::VisualWeights()[19], 9.4564);
    EXPECT_EQ(gv::StatusWeightsFor("Status T")->red, gv::StatusWeightsFor("Status E")->red);
    // Status T green differs from Status E green at 470, 480, 510 and 520 nm only.
    const auto& e = gv::StatusWeightsFor("Status E")->green;
    const auto& t = gv::StatusWeightsFor("Status T")->green;
    std::vector<int> differ;
    for (int i = 0; i < 36; ++i)
        if (e[i] != t[i]) differ.push_back(380 + 10 * i);
    EXPECT_EQ(differ, (std::vector<int>{470, 480, 510, 520}));
    EXPECT_EQ(gv::StatusWeightsFor("Status E  (DIN)"), nullptr);
}

TEST(D_ISO, PerfectWhiteShowsTheRowSums) {
    // With each sample at 1 the weighted sum is the row sum itself: green gives -log10(100.0001 /
    // 100) = -4.34e-7, visual -log10(100.0002 / 100) = -8.69e-7, and a sum just below 100 gives a
    // positive density.
    const auto a = Densities(Flat(1), "Status A");
    EXPECT_NEAR(a[0], 0, 1e-15);
    EXPECT_NEAR(a[1], -4.34e-7, 1e-9);
    EXPECT_NEAR(a[2], 0, 1e-15);
    EXPECT_NEAR(a[3], -8.69e-7, 1e-9);
    const auto e = Densities(Flat(1), "Status E");
    EXPECT_NEAR(e[0], 4.34e-7, 1e-9);
    EXPECT_NEAR(e[1], 4.34e-7, 1e-9);
    const auto i = Densities(Flat(1), "Status I");
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(i[k], 0, 1e-15);
}

TEST(D_ISO, GreyLevels) {
    for (const char* status : {"Status A", "Status E", "Status I", "Status T"}) {
        const auto d = Densities(Flat(0.1), status);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(d[k], 1.0, 1e-5) << status;
        const auto h = Densities(Flat(0.5), status);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(h[k], 0.30103, 1e-5) << status;
    }
}

TEST(D_ISO, ZeroSpectrumAndUnknownStatus) {
    const auto z = Densities(Flat(0), "Status T");
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isinf(z[k]) && z[k] > 0);
    EXPECT_EQ(z[4], 3);  // equal densities: the last channel wins

    for (const char* status : {"Status E  (DIN)", "", "status a"}) {
        const auto u = Densities(Flat(0.5), status);
        // An unknown name leaves the three status channels infinite, while the visual density is
        // still computed. Blue, index 2, is the last of the equal infinities.
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isinf(u[k])) << status;
        EXPECT_NEAR(u[3], 0.30103, 1e-5);
        EXPECT_EQ(u[4], 2);
    }
}

TEST(D_ISO, NegativeWeightedSumGivesNaNNeverDominant) {
    Spectrum s = Flat(0);
    s[3] = 1;  // 410 nm
    const auto d = Densities(s, "Status I");
    EXPECT_TRUE(std::isinf(d[0]));
    EXPECT_TRUE(std::isinf(d[1]));
    EXPECT_TRUE(std::isnan(d[2]));
    EXPECT_TRUE(std::isfinite(d[3]));
    // Red and green tie at infinity and green is the later one. The blue NaN compares false and
    // the visual value is finite, so neither displaces index 1.
    EXPECT_EQ(d[4], 1);

    // Only 380 and 390 nm reach the Status E / T blue rows and the visual row.
    Spectrum edge = Flat(0);
    edge[0] = edge[1] = 1;
    const auto t = Densities(edge, "Status T");
    EXPECT_TRUE(std::isinf(t[0]) && std::isinf(t[1]));
    EXPECT_TRUE(std::isfinite(t[2]) && std::isfinite(t[3]));
    const auto a = Densities(edge, "Status A");
    EXPECT_TRUE(std::isinf(a[2]));
}

TEST(D_ISO, CyanPrintUnderStatusT) {
    Spectrum s;
    // Reflectance is 0.9 below 580 nm and 0.05 from there up: red reads -log10(0.05) = 1.30, while
    // green and blue stay near -log10(0.9) = 0.046.
    for (int i = 0; i < 36; ++i) s[i] = 380 + 10 * i < 580 ? 0.9 : 0.05;
    const auto d = Densities(s, "Status T");
    EXPECT_NEAR(d[0], 1.30, 0.01);
    EXPECT_LT(d[1], 0.06);
    EXPECT_LT(d[2], 0.06);
    EXPECT_NEAR(d[3], 0.30, 0.02);
    EXPECT_EQ(d[4], 0);
}

TEST(D_ISO, WritesFiveElementsOnly) {
    std::vector<double> r(8, 42.0);
    gv::D_ISO(Flat(0.5), "Status A", r);
    EXPECT_EQ(r[5], 42.0);
    EXPECT_EQ(r[7], 42.0);
    // Four elements leave no room for the dominant index, so the call has to throw.
    std::vector<double> shortResult(4);
    EXPECT_THROW(gv::D_ISO(Flat(0.5), "Status A", shortResult), std::out_of_range);
}

}  // namespace
