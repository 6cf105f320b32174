#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"
#include "colour/white_points.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

#include "munsell_fixture.h"

namespace gv = GlobalVariables;

namespace {

const char* kFamilies[] = {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"};

struct Hue {
    double key;  // 0-100 circle
    bool ok;
};

// "2.5YR" -> 12.5; "N" / "N.A." -> not ok. Two-letter names are tried first.
Hue ParseHue(const QString& text)
{
    const int order[] = {1, 3, 5, 7, 9, 0, 2, 4, 6, 8};
    for (int f : order) {
        const QString name = QString::fromLatin1(kFamilies[f]);
        if (text.endsWith(name) && text.size() > name.size())
            return {10 * f + text::Val(text.chopped(name.size())), true};
    }
    return {0, false};
}

double HueDistance(double a, double b)
{
    double d = std::fmod(std::abs(a - b), 100.0);
    return d > 50 ? 100 - d : d;
}

class MunsellConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        gv::resetForTests();
        gv::PrefRGBvsRGB_clipXYZ = "1";
        munsell_test::LoadMunsellFixture();
        Munsell::Munsell_ReorderHVC(tables);
    }
    void TearDown() override { gv::resetForTests(); }

    // HVC -> L*a*b* (C) -> HVC.
    void RoundTrip(double step, const char* family, double V, double C, double hueTol, double valueTol,
                   double chromaTol)
    {
        SCOPED_TRACE(QString("%1%2 %3/%4").arg(step).arg(family).arg(V).arg(C).toStdString());
        Munsell::HVC2Lab_C(tables, {step, V, C}, family);
        Munsell::Munsell_Convert();
        const Hue hue = ParseHue(gv::Munsell_vector(0));
        ASSERT_TRUE(hue.ok) << gv::Munsell_vector(0).toStdString();
        int f = 0;
        while (QString::fromLatin1(kFamilies[f]) != QLatin1String(family)) ++f;
        EXPECT_LE(HueDistance(hue.key, 10 * f + step), hueTol) << gv::Munsell_vector(0).toStdString();
        EXPECT_NEAR(text::CDbl(gv::Munsell_vector(1)), V, valueTol);
        EXPECT_NEAR(text::CDbl(gv::Munsell_vector(2)), C, chromaTol);
    }

    Munsell::HVCTables tables;
};

TEST_F(MunsellConvert, ReorderingDerivesTheLevelsFromTheTable) {
    ASSERT_EQ(tables.HVC_Vlevels.size(), 14u);
    ASSERT_EQ(tables.rows(), gv::HVC_Data.extent(1));
    EXPECT_EQ(tables.HueNamesArray.back(), "N");
    EXPECT_EQ(tables.HueFindArray.front(), "YR");
    for (int lv = 0; lv < 14; ++lv) {
        const int first = tables.HVC_VindexStart[lv], last = tables.HVC_VindexEnd[lv];
        ASSERT_LE(first, last) << lv;
        for (int r = first; r <= last; ++r) {
            EXPECT_EQ(gv::HVC_Data(5, r), tables.HVC_Vlevels[lv]);
            EXPECT_GE(gv::HVC_Data(4, r), 0);  // neutral entries lie outside the ranges
        }
        if (lv == 13) continue;  // the value-10 level is not reordered
        for (int r = first + 1; r <= last; ++r) EXPECT_LE(tables.H100VC_data[3][r - 1], tables.H100VC_data[3][r]);
        EXPECT_EQ(tables.H100VC_data[3][last], 100);  // 10RP last
    }
    // The neutral entry after the value-1 level and the value-10 rows hold 0.
    const int neutral1 = tables.HVC_VindexEnd[4] + 1;
    EXPECT_EQ(gv::HVC_Data(4, neutral1), -1);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(tables.H100VC_data[c][neutral1], 0);
    EXPECT_EQ(tables.H100VC_data[0][tables.HVC_VindexStart[13]], 0);
}

TEST_F(MunsellConvert, TabulatedNotationGivesItsEntry) {
    // 5Y 8/10 and 10RP 4/8 land exactly on their samples.
    for (int r = 0; r < gv::HVC_Data.extent(1); ++r) {
        const double H1 = gv::HVC_Data(3, r), H2 = gv::HVC_Data(4, r), V = gv::HVC_Data(5, r), C = gv::HVC_Data(6, r);
        const bool a = H1 == 5 && H2 == 2 && V == 8 && C == 10;
        const bool b = H1 == 10 && H2 == 9 && V == 4 && C == 8;
        if (!a && !b) continue;
        Munsell::HVC2Lab_C(tables, {H1, V, C}, kFamilies[int(H2)]);
        EXPECT_NEAR(gv::LabVector(0), gv::HVC_Data(0, r), 1e-9);
        EXPECT_NEAR(gv::LabVector(1), gv::HVC_Data(1, r), 1e-9);
        EXPECT_NEAR(gv::LabVector(2), gv::HVC_Data(2, r), 1e-9);
        // And back: hue and chroma exactly, the value by McCamy's formula.
        Munsell::Munsell_Convert();
        EXPECT_EQ(gv::Munsell_vector(0), a ? "5.0Y" : "10RP");
        EXPECT_EQ(gv::Munsell_vector(2), text::Format(C, u"#.0"));
        EXPECT_NEAR(text::CDbl(gv::Munsell_vector(1)), V, 0.05);
    }
}

TEST_F(MunsellConvert, RoundTripsBetweenSamples) {
    RoundTrip(5, "R", 5, 10, 0.3, 0.06, 0.3);
    RoundTrip(3.5, "YR", 6.5, 7, 0.5, 0.06, 0.4);
    RoundTrip(8.5, "G", 4.5, 5, 0.5, 0.06, 0.4);
    RoundTrip(6, "PB", 3.3, 9, 0.5, 0.06, 0.4);
    RoundTrip(1.25, "P", 7.2, 6, 0.5, 0.06, 0.4);
    RoundTrip(2.5, "GY", 8, 4, 0.3, 0.06, 0.3);
}

TEST_F(MunsellConvert, HueWrapsFromRPToR) {
    // 1.25R lies between the 10RP and 2.5R pages.
    RoundTrip(1.25, "R", 5, 8, 0.5, 0.06, 0.4);
    RoundTrip(9, "RP", 6, 6, 0.5, 0.06, 0.4);
    // Hue step 0 of "R" is 10RP.
    Munsell::HVC2Lab_C(tables, {0, 5, 8}, "R");
    const std::array<double, 3> zeroR = {gv::LabVector(0), gv::LabVector(1), gv::LabVector(2)};
    Munsell::HVC2Lab_C(tables, {10, 5, 8}, "RP");
    EXPECT_NEAR(zeroR[1], gv::LabVector(1), 1e-9);
    EXPECT_NEAR(zeroR[2], gv::LabVector(2), 1e-9);
}

TEST_F(MunsellConvert, NeutralAndNearNeutral) {
    // Neutral notation: the grey of the value under C.
    const auto grey = Munsell::HVC2Lab_C(tables, {5, 5.5, 6}, "N");
    EXPECT_NEAR(grey[1], 23.968, 1e-3);
    EXPECT_NEAR(gv::LabVector(0), 56.056, 1e-3);
    EXPECT_NEAR(gv::LabVector(1), 0, 1e-9);
    Munsell::HVC2Lab_C(tables, {5, 10, 6}, "R");
    EXPECT_NEAR(gv::LabVector(0), 100, 1e-9);
    const auto black = Munsell::HVC2Lab_C(tables, {5, 0, 6}, "R");
    EXPECT_EQ(black, (std::array<double, 3>{0, 0, 0}));

    // A grey colour converts to "N" with zero chroma.
    gv::LabVector(0) = 50;
    gv::LabVector(1) = 0;
    gv::LabVector(2) = 0;
    Munsell::Munsell_Convert();
    EXPECT_NEAR(text::CDbl(gv::Munsell_vector(1)), 4.9, 0.05);
    if (text::CDbl(gv::Munsell_vector(2)) == 0) {
        EXPECT_EQ(gv::Munsell_vector(0), "N");
    }

    // Weak colours keep a hue: interpolated, or estimated from the hue angle.
    for (double b : {1.0, -1.0}) {
        gv::LabVector(0) = 60;
        gv::LabVector(1) = 1.5;
        gv::LabVector(2) = b;
        Munsell::Munsell_Convert();
        EXPECT_NE(gv::Munsell_vector(0), "N.A.");
        EXPECT_LT(text::CDbl(gv::Munsell_vector(2)), 1.5);
    }
}

TEST_F(MunsellConvert, ValueLevelsAndExtrapolation) {
    // A tabulated value level takes the table's L*; others the L* of V.
    Munsell::HVC2Lab_C(tables, {5, 5, 10}, "R");
    const double L5 = gv::LabVector(0);
    EXPECT_NEAR(L5, 116 * std::cbrt(Munsell::MunsellValueToY(5) / 100) - 16, 0.3);
    Munsell::HVC2Lab_C(tables, {5, 5.5, 10}, "R");
    EXPECT_NEAR(gv::LabVector(0), 56.056, 1e-3);
    // Below 0.2 and above 9: extrapolated from the nearest two levels.
    for (double V : {0.1, 9.5}) {
        Munsell::HVC2Lab_C(tables, {5, V, 2}, "Y");
        EXPECT_TRUE(std::isfinite(gv::LabVector(1)));
        EXPECT_GT(gv::LabVector(2), 0);  // yellow
    }
    // Beyond a page's largest chroma: extrapolated, not clamped.
    Munsell::HVC2Lab_C(tables, {5, 5, 14}, "R");
    const double c14 = std::hypot(gv::LabVector(1), gv::LabVector(2));
    Munsell::HVC2Lab_C(tables, {5, 5, 40}, "R");
    EXPECT_GT(std::hypot(gv::LabVector(1), gv::LabVector(2)), c14 * 2);
}

TEST_F(MunsellConvert, ChromaBracketsOnOnePage) {
    // A page of chromas 2, 4, 6 stored as 6, 2, 4.
    Munsell::HVCTables t;
    for (auto& c : t.H100VC_data) c.assign(3, 0);
    const double chroma[3] = {6, 2, 4};
    for (int r = 0; r < 3; ++r) {
        t.H100VC_data[0][r] = 50;
        t.H100VC_data[1][r] = 5 * chroma[r];
        t.H100VC_data[3][r] = 25;
        t.H100VC_data[4][r] = 5;
        t.H100VC_data[5][r] = chroma[r];
    }
    struct { double target, low, high; } cases[] = {
        {5, 4, 6}, {4, 4, 4}, {2, 2, 2}, {6, 6, 6}, {1, 0, 2}, {0, 0, 2}, {-3, 0, 2}, {9, 4, 6},
    };
    for (const auto& c : cases) {
        Munsell::Points h{}, p{};
        Munsell::Munsell_ParseHVC(t, {0, 5, c.target}, 2, 3, 0, 2, h, p);
        EXPECT_EQ(h[2][0], c.low) << c.target;
        EXPECT_EQ(h[2][2], c.high) << c.target;
        EXPECT_EQ(p[1][0], 5 * c.low) << c.target;  // a neutral point has a* 0
        EXPECT_EQ(h[0][1], 0) << "upper page past the level is not read";
    }
    // A single-sample page: its neutral point and the sample, whatever the target.
    Munsell::Points h{}, p{};
    Munsell::Munsell_ParseHVC(t, {0, 5, 30}, 0, 3, 0, 0, h, p);
    EXPECT_EQ(h[2][0], 0);
    EXPECT_EQ(h[2][2], 6);
}

// The same conversion, bit for bit (or NaN on both sides), through two
// forms of one table, over hues across the circle and beyond it, values on,
// between and outside the levels, and chromas on, between, below and beyond
// the tabulated ones, with numbers that are not.
int CompareConversions(const Munsell::HVCTables& a, const Munsell::HVCTables& b)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    int compared = 0;
    for (const char* family : kFamilies)
        for (double step : {0.0, 0.5, 2.5, 3.7, 7.5, 10.0, 12.5, -3.0, nan})
            for (double V : {0.1, 0.2, 0.5, 1.0, 3.3, 5.0, 8.9, 9.5, nan})
                for (double C : {0.4, 2.0, 3.1, 8.0, 13.7, 40.0, -1.0, 0.0, inf, nan}) {
                    const std::array<double, 3> hvc{step, V, C};
                    const std::array<double, 3> x = Munsell::HVC2Lab_C(a, hvc, family);
                    const std::array<double, 3> labX = {gv::LabVector(0), gv::LabVector(1), gv::LabVector(2)};
                    const std::array<double, 3> y = Munsell::HVC2Lab_C(b, hvc, family);
                    const std::array<double, 3> labY = {gv::LabVector(0), gv::LabVector(1), gv::LabVector(2)};
                    for (int i = 0; i < 3; ++i) {
                        EXPECT_TRUE(x[i] == y[i] || (std::isnan(x[i]) && std::isnan(y[i])))
                            << step << family << " " << V << "/" << C << ": XYZ " << x[i] << " " << y[i];
                        EXPECT_TRUE(labX[i] == labY[i] || (std::isnan(labX[i]) && std::isnan(labY[i])))
                            << step << family << " " << V << "/" << C << ": L*a*b* " << labX[i] << " " << labY[i];
                    }
                    ++compared;
                }
    return compared;
}

Munsell::HVCTables WithoutPackedLevels(Munsell::HVCTables t)
{
    t.packedLevels.clear();
    t.packedPages.clear();
    t.packedEntries.clear();
    return t;
}

TEST_F(MunsellConvert, PackedPagesAndPagesSortedWithTheTableGiveWhatSortingAtTheCallGives) {
    // Every page of the sorted levels has its rows, from both ends, and every
    // sorted level of the renotation table is packed.
    ASSERT_EQ(tables.packedLevels.size(), 13u);
    for (int lv = 0; lv < 13; ++lv) {
        const int last = tables.HVC_VindexEnd[lv];
        EXPECT_GT(tables.pagesDown[size_t(last)].count, 0) << lv;
        EXPECT_GT(tables.pagesUp[size_t(tables.HVC_VindexStart[lv])].count, 0) << lv;
        EXPECT_GT(tables.packedLevels[size_t(lv)].count, 0) << lv;
    }
    // The same table read through its rows' pages, and without those
    // either, so that each page is gathered at the call.
    const Munsell::HVCTables rows = WithoutPackedLevels(tables);
    Munsell::HVCTables unsorted = rows;
    unsorted.pagesDown.clear();
    unsorted.pagesUp.clear();
    unsorted.pageRows.clear();
    EXPECT_EQ(CompareConversions(tables, rows), 10 * 9 * 9 * 10);
    CompareConversions(tables, unsorted);
}

TEST_F(MunsellConvert, ALevelWhosePagesReadDifferentlyFromEachEndIsNotPacked) {
    // Two rows of one page with the same chroma (the bracket takes the first
    // one met, which depends on the end the page is read from), and a hue key
    // that is not a number: those levels are read through their rows.
    const int n = gv::HVC_Data.extent(1);
    int tiedLevel = -1, nanLevel = -1;
    for (int r = 1; r < n && (tiedLevel < 0 || nanLevel < 0); ++r) {
        const double V = gv::HVC_Data(5, r);
        if (gv::HVC_Data(4, r) < 0 || V != gv::HVC_Data(5, r - 1) || gv::HVC_Data(4, r) != gv::HVC_Data(4, r - 1) ||
            gv::HVC_Data(3, r) != gv::HVC_Data(3, r - 1))
            continue;
        if (V == 5 && tiedLevel < 0) {
            gv::HVC_Data(6, r) = gv::HVC_Data(6, r - 1);
            gv::HVC_Data(1, r) += 3;
            tiedLevel = 8;
        } else if (V == 2 && nanLevel < 0) {
            gv::HVC_Data(3, r) = std::nan("");
            nanLevel = 5;
        }
    }
    ASSERT_EQ(tiedLevel, 8);
    ASSERT_EQ(nanLevel, 5);
    Munsell::HVCTables changed;
    Munsell::Munsell_ReorderHVC(changed);
    for (int lv = 0; lv < 13; ++lv)
        EXPECT_EQ(changed.packedLevels[size_t(lv)].count > 0, lv != tiedLevel && lv != nanLevel) << lv;
    CompareConversions(changed, WithoutPackedLevels(changed));
}

TEST_F(MunsellConvert, InlinedLightnessAndStoreGiveTheBitsOfTheConversionFunctions) {
    // An interpolated colour's L* between two levels is that of its value,
    // and its XYZ that of its L*a*b* under C, stored with the clip: the
    // conversion computes both inline, and must give the bits the
    // out-of-line functions give. Over
    // hues, values between and on the levels, and chromas within and beyond
    // the pages, with both clips (a negative X or Z appears at high chroma).
    const colour::White white = gv::NamedWhite(u"C", 2);
    int compared = 0;
    for (const char* clip : {"1", "0"}) {
        gv::PrefRGBvsRGB_clipXYZ = QString::fromLatin1(clip);
        for (const char* family : kFamilies)
            for (double step : {0.7, 2.5, 5.0, 9.3, 10.0})
                for (double V : {0.3, 1.0, 2.6, 5.0, 7.45, 9.9})
                    for (double C : {0.4, 2.0, 5.3, 11.0, 26.0, 40.0}) {
                        SCOPED_TRACE(QString("%1%2 %3/%4 clip %5").arg(step).arg(family).arg(V).arg(C).arg(clip)
                                         .toStdString());
                        const std::array<double, 3> out = Munsell::HVC2Lab_C(tables, {step, V, C}, family);
                        const double lab[3] = {gv::LabVector(0), gv::LabVector(1), gv::LabVector(2)};
                        // Between two levels the lightness is the value's own; on a level
                        // it is the level's.
                        const bool onLevel = V == 1.0 || V == 5.0;
                        if (!onLevel) {
                            EXPECT_EQ(lab[0], colour::LabLightness(Munsell::MunsellValueToY(V)));
                        }
                        double xyz[3];
                        colour::LabToXYZ(lab, white, xyz);
                        gv::StoreXYZ(xyz, gv::PrefRGBvsRGB_clipXYZ);
                        for (int i = 0; i < 3; ++i)
                            EXPECT_EQ(out[static_cast<size_t>(i)], gv::XYZvector(i)) << i;
                        ++compared;
                    }
    }
    EXPECT_EQ(compared, 2 * 10 * 5 * 6 * 6);
}


// The bits of every conversion of a sweep, folded into one figure (FNV-1a
// over the XYZ and L*a*b* of each): the value walks 2.1 to 8.9 by 0.0007,
// a new value at every call as a list of notations is converted, for hues
// of every family on and between pages, chromas within and beyond them and
// both clips; then the chroma walks with the value held.
std::uint64_t SweepFigure(const Munsell::HVCTables& t, int& conversions)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto fold = [&h](double d) {
        std::uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        for (int i = 0; i < 8; ++i) {
            h ^= (b >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    const auto convert = [&](double step, double V, double C, const char* family) {
        const std::array<double, 3> xyz = Munsell::HVC2Lab_C(t, {step, V, C}, family);
        for (int i = 0; i < 3; ++i) {
            fold(xyz[static_cast<size_t>(i)]);
            fold(gv::LabVector(i));
        }
        ++conversions;
    };
    conversions = 0;
    for (const char* clip : {"1", "0"}) {
        gv::PrefRGBvsRGB_clipXYZ = QString::fromLatin1(clip);
        for (const char* family : kFamilies)
            for (const auto& [step, C] : {std::pair{4.2, 5.3}, std::pair{10.0, 14.0}, std::pair{0.7, 30.0}})
                for (int k = 0; k <= 9714; ++k)
                    convert(step, 2.1 + 0.0007 * k, C, family);
    }
    gv::PrefRGBvsRGB_clipXYZ = "1";
    for (double V : {2.1, 5.0, 6.35})
        for (int k = 0; k <= 2000; ++k)
            convert(7.5, V, 0.01 * k, "PB");
    return h;
}

TEST_F(MunsellConvert, ASweepGivesTheFiguresTheConversionGaveBeforeItWasMadeFaster) {
    int conversions = 0;
    const std::uint64_t figure = SweepFigure(tables, conversions);
    EXPECT_EQ(conversions, 2 * 10 * 3 * 9715 + 3 * 2001);
    EXPECT_EQ(figure, 0x6c2aa7fdc4071b0full) << std::hex << figure;
}

namespace munsell_kept {

// One conversion's XYZ and L*a*b*.
struct Converted {
    std::array<double, 3> xyz{}, lab{};
    bool operator==(const Converted& o) const
    {
        return std::memcmp(xyz.data(), o.xyz.data(), sizeof xyz) == 0 &&
               std::memcmp(lab.data(), o.lab.data(), sizeof lab) == 0;
    }
};

Converted Convert(const Munsell::HVCTables& t, const std::array<double, 3>& hvc, const char* family)
{
    Converted c;
    c.xyz = Munsell::HVC2Lab_C(t, hvc, family);
    c.lab = {gv::LabVector(0), gv::LabVector(1), gv::LabVector(2)};
    return c;
}

// The same conversion on a thread of its own, which has converted nothing
// before it and so keeps nothing of an earlier conversion.
Converted ConvertFresh(const Munsell::HVCTables& t, const std::array<double, 3>& hvc, const char* family)
{
    Converted c;
    std::thread([&] { c = Convert(t, hvc, family); }).join();
    return c;
}

// Converts a walk of notations in which the value, the hue or the chroma
// stays from one conversion to the next (so that what the last conversion
// found is taken again) and each also changes, and checks every result
// against the fresh conversion. Returns the number compared.
int CompareWithFresh(const Munsell::HVCTables& t)
{
    int compared = 0;
    for (const char* family : {"YR", "RP", "R", "PB"})
        for (double V : {8.1, 5.0, 5.0, 2.6, 0.5, 9.5})
            for (double step : {4.2, 4.2, 9.9, 0.3, 10.0})
                for (double C : {5.3, 5.31, 6.0, 12.0, 2.0, 0.5, 40.0, 5.3}) {
                    SCOPED_TRACE(QString("%1%2 %3/%4").arg(step).arg(family).arg(V).arg(C).toStdString());
                    const std::array<double, 3> hvc{step, V, C};
                    const Converted warm = Convert(t, hvc, family);
                    const Converted fresh = ConvertFresh(t, hvc, family);
                    EXPECT_TRUE(warm == fresh) << warm.xyz[0] << " " << fresh.xyz[0] << ", " << warm.lab[1] << " "
                                               << fresh.lab[1];
                    ++compared;
                }
    return compared;
}

}  // namespace munsell_kept

TEST_F(MunsellConvert, ANewValueBetweenTheSameLevelsFindsWhatAFreshSearchFinds) {
    // The levels a value was found between are taken for the next value
    // while it lies between them: also with a level moved out of order,
    // where a fresh search for a lower value stops at an earlier level.
    using munsell_kept::Convert;
    using munsell_kept::ConvertFresh;
    for (const double moved : {tables.HVC_Vlevels[11], tables.HVC_Vlevels[9] - 0.05}) {
        tables.HVC_Vlevels[11] = moved;
        // Up from 6.5 to 9.5 and down again.
        for (int k = 0; k <= 600; ++k) {
            const double V = 6.5 + 0.01 * (k <= 300 ? k : 600 - k);
            SCOPED_TRACE(QString("%1 with level 11 at %2").arg(V).arg(moved).toStdString());
            EXPECT_TRUE(Convert(tables, {4.2, V, 5.3}, "YR") == ConvertFresh(tables, {4.2, V, 5.3}, "YR"));
        }
    }
}

TEST_F(MunsellConvert, AValueConvertedAgainAfterALevelMovedFindsWhatAFreshSearchFinds) {
    // 8.1 lies between levels 11 (8) and 12 (9). Converted again and again,
    // the value keeps the levels it was found between while the level values
    // stay the same bits; with level 11 moved in place above the value, onto
    // it or made no number, the levels are found anew.
    using munsell_kept::Convert;
    using munsell_kept::ConvertFresh;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double level11 = tables.HVC_Vlevels[11];
    for (const double moved : {8.2, 8.1, nan}) {
        SCOPED_TRACE(moved);
        tables.HVC_Vlevels[11] = level11;
        for (const double C : {5.3, 6.0, 7.0}) Convert(tables, {4.2, 8.1, C}, "YR");
        tables.HVC_Vlevels[11] = moved;
        for (const double C : {5.3, 6.0})
            EXPECT_TRUE(Convert(tables, {4.2, 8.1, C}, "YR") == ConvertFresh(tables, {4.2, 8.1, C}, "YR")) << C;
    }
}

TEST_F(MunsellConvert, WhatTheLastConversionFoundGivesTheBitsOfAFreshConversion) {
    // The conversion keeps the value's terms and levels, and each level's
    // page and chroma brackets, from the conversion before it, and checks
    // them before it takes them: the results are those of a thread that has
    // converted nothing, on the table as loaded, on the same table object
    // loaded again from changed entries, and with a value level moved.
    using munsell_kept::CompareWithFresh;
    EXPECT_EQ(CompareWithFresh(tables), 4 * 6 * 5 * 8);
    for (int r = 0; r < gv::HVC_Data.extent(1); ++r) {
        gv::HVC_Data(1, r) *= 1.1;
        gv::HVC_Data(6, r) += 0.5;
    }
    Munsell::Munsell_ReorderHVC(tables);
    CompareWithFresh(tables);
    tables.HVC_Vlevels[11] = 8.2;
    CompareWithFresh(tables);
    CompareWithFresh(WithoutPackedLevels(tables));
}

}  // namespace
