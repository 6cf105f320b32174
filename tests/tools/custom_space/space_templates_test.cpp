// The template tables and lists of the custom RGB space dialog, the saved
// space's row read from its code, and the cleaning of a typed space name.

#include "space_define_fixture.h"
#include "tools/custom_space/space_templates.h"

#include <cmath>

namespace custom_space_test {
namespace {

using namespace tools::custom_space;

struct Loaded {
    SpaceTemplates t;
    int primaryID = -1, gammaID = -1;
    Loaded() { LoadSpaceDef(t, primaryID, gammaID); }
};

class SpaceTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        LoadStoredSpace();
    }
    void TearDown() override { GV::resetForTests(); }
};

TEST_F(SpaceTemplatesTest, TemplateSpacesResolveToTheirPublishedWhitePrimariesAndCurves) {
    // Each template space as its publication defines it: white point, red and
    // green primaries (x, y, to 0.001: a vendor's profile may carry its own
    // measured digits, Generic RGB's red 0.6295/0.3407), and its tone curve: a power law's gamma, or the
    // exponent and offset of a curve with a linear foot.
    struct Curve {
        double gamma;     // a power law; 0 for a curve with a linear foot
        double exponent;  // that curve's exponent
        double offset;    // and its offset
    };
    constexpr Curve g10{1.0, 0, 0}, g18{1.8, 0, 0}, g22{2.2, 0, 0}, g26{2.6, 0, 0}, g147{1.47, 0, 0};
    constexpr Curve rec709{0, 0.45, 0.099}, rec2020{0, 0.45, 0.0993}, smpte240{0, 0.45, 0.1115},
        srgb{0, 1 / 2.4, 0.055}, lstar{0, 1 / 3.0, 0.16};
    constexpr double D50[2] = {0.3457, 0.3585}, D65[2] = {0.3127, 0.3290}, C[2] = {0.3101, 0.3162},
                     E[2] = {1 / 3.0, 1 / 3.0}, ACES[2] = {0.32168, 0.33767}, DCI[2] = {0.314, 0.351};
    struct Row {
        const char* name;
        const double* white;
        double red[2], green[2];
        Curve curve;
    };
    const Row rows[24] = {
        {"ACES AP0", ACES, {0.7347, 0.2653}, {0.0, 1.0}, g10},
        {"Adobe (1998)", D65, {0.64, 0.33}, {0.21, 0.71}, g22},
        {"Apple RGB", D65, {0.625, 0.34}, {0.28, 0.595}, g18},
        {"Best RGB", D50, {0.7347, 0.2653}, {0.215, 0.775}, g22},
        {"Beta RGB", D50, {0.6888, 0.3112}, {0.1986, 0.7551}, g22},
        {"Bruce RGB", D65, {0.64, 0.33}, {0.28, 0.65}, g22},
        {"CIE RGB", E, {0.7347, 0.2653}, {0.2738, 0.7174}, g22},
        {"ColorMatch", D50, {0.63, 0.34}, {0.295, 0.605}, g18},
        {"DCI P3 Theater", DCI, {0.68, 0.32}, {0.265, 0.69}, g26},
        {"Display P3", D65, {0.68, 0.32}, {0.265, 0.69}, srgb},
        {"DonRGB4", D50, {0.696, 0.3}, {0.215, 0.765}, g22},
        {"eciRGB_v2", D50, {0.67, 0.33}, {0.21, 0.71}, lstar},
        {"Ekta Space PS5", D50, {0.695, 0.305}, {0.26, 0.7}, g22},
        {"Generic RGB", D65, {0.63, 0.34}, {0.295, 0.605}, g18},
        {"HDTV (HD-CIF)", D65, {0.64, 0.33}, {0.3, 0.6}, rec709},
        {"NTSC", C, {0.67, 0.33}, {0.21, 0.71}, rec709},
        {"PAL / SECAM", D65, {0.64, 0.33}, {0.29, 0.6}, rec709},
        {"ProPhoto", D50, {0.7347, 0.2653}, {0.1596, 0.8404}, g18},
        {"Rec. 2020 (UHDTV)", D65, {0.708, 0.292}, {0.17, 0.797}, rec2020},
        {"SGI", D65, {0.625, 0.34}, {0.28, 0.595}, g147},
        {"SMPTE-240M", D65, {0.63, 0.34}, {0.31, 0.595}, smpte240},
        {"SMPTE-C", D65, {0.63, 0.34}, {0.31, 0.595}, rec709},
        {"sRGB", D65, {0.64, 0.33}, {0.3, 0.6}, srgb},
        {"Wide Gamut", D50, {0.7347, 0.2653}, {0.1152, 0.8264}, g22},
    };
    Loaded l;
    for (int r = 0; r < 24; ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(l.t.spaceStr(r), QLatin1String(row.name));
        const int w = l.t.space_illum(r), p = l.t.spacePrimary(r), g = l.t.spaceGamma(r);
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(l.t.illumin(w, k), row.white[k], 1e-3) << "white " << k;
            EXPECT_NEAR(l.t.primary(p, 0, k), row.red[k], 1e-3) << "red " << k;
            EXPECT_NEAR(l.t.primary(p, 1, k), row.green[k], 1e-3) << "green " << k;
        }
        if (row.curve.gamma > 0) {
            EXPECT_EQ(l.t.gammaParam(g, 0), 0.0) << "a power law has no offset";
            EXPECT_NEAR(1 / l.t.gammaParam(g, 4), row.curve.gamma, 1e-9);
        } else {
            EXPECT_NEAR(l.t.gammaParam(g, 1), row.curve.exponent, 1e-6);
            EXPECT_NEAR(l.t.gammaParam(g, 0), row.curve.offset, 1e-4);
        }
    }
    EXPECT_EQ(l.t.spaceStr(24), "My space");
    // The load's row counters end on the custom rows.
    EXPECT_EQ(GV::illuminantID, 7);
    EXPECT_EQ(l.primaryID, 20);
    EXPECT_EQ(l.gammaID, 10);
}

TEST_F(SpaceTemplatesTest, WhitePointsAsWrittenAndTheCustomRowCopied) {
    Loaded l;
    const char* names[7] = {"A", "C", "D50", "D65", "E", "ACES", "DCI P3 Th."};
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(l.t.illuminIDStr(r, 0), QLatin1String(names[r]));
    EXPECT_EQ(l.t.illuminIDStr(3, 1), "New version of North Sky Daylight, 6504 K *");
    EXPECT_EQ(l.t.illuminIDStr(0, 1), "Tungsten or Incandescent, 2856 K");
    // z as written, not 1 - x - y: D50 adds up to 0.999999999, E holds 0.333333333.
    EXPECT_EQ(l.t.illumin(2, 2), 0.295846448);
    EXPECT_EQ(l.t.illumin(4, 0), 0.333333333);
    EXPECT_EQ(l.t.illumin(4, 2), 0.333333333);
    EXPECT_EQ(l.t.illumin(5, 0), 0.32168);
    EXPECT_EQ(l.t.illumin(6, 1), 0.351);
    EXPECT_EQ(l.t.illuminIDStr(7, 0), "D48");
    EXPECT_EQ(l.t.illuminIDStr(7, 1), "D series, 4800 K*");
    EXPECT_EQ(l.t.illumin(7, 1), 0.36);
}

TEST_F(SpaceTemplatesTest, PrimariesAndCurvesAsWritten) {
    Loaded l;
    EXPECT_EQ(l.t.primaryStr(2), "BestRGB");
    EXPECT_EQ(l.t.primaryStr(19), "700 / 525 / 450 nm");
    EXPECT_EQ(l.t.primaryStr(20), "Custom...");
    // ACES AP0 keeps its negative blue y and its blue z above 1.
    EXPECT_EQ(l.t.primary(0, 2, 1), -0.077);
    EXPECT_EQ(l.t.primary(0, 2, 2), 1.0769);
    EXPECT_EQ(l.t.primary(11, 1, 0), 0.2949);
    EXPECT_EQ(l.t.primary(15, 2, 1), 0.0001);
    for (int r = 0; r < 20; ++r)
        for (int p = 0; p < 3; ++p)
            EXPECT_NEAR(l.t.primary(r, p, 0) + l.t.primary(r, p, 1) + l.t.primary(r, p, 2), 1, 1e-12) << r;
    // The custom row: slot 24 widened from single precision.
    EXPECT_EQ(l.t.primary(20, 0, 0), 0.6399999856948853);

    // The curves, read against what each one is: a power law's stored
    // exponent is 1 over the gamma its name gives (to the 15 digits stored);
    // a curve with a linear foot, (1 + a) u^g - a above the transition t and
    // slope s * u below it, meets its foot at t (the published constants are
    // rounded: to 3e-4); and the simple exponent that stands in for such a
    // curve decodes a mid grey within 0.005 of the curve itself.
    const struct {
        const char* name;
        double gamma;  // the power law's, from its name; 0 for a curve with a linear foot
    } curves[10] = {{"linear 1.0", 1.0}, {"simple 1.8", 1.8}, {"simple 2.2", 2.2}, {"simple 2.6", 2.6},
                    {"L* (L-star)", 0},  {"NTSC / PAL", 0},   {"Rec. 2020", 0},    {"SGI", 1.47},
                    {"SMPTE-240M", 0},   {"sRGB - IEC 61966-2-1", 0}};
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(curves[r].name);
        EXPECT_EQ(l.t.gammaStr(r), QLatin1String(curves[r].name));
        const double a = l.t.gammaParam(r, 0), g = l.t.gammaParam(r, 1), t = l.t.gammaParam(r, 2),
                     slope = l.t.gammaParam(r, 3), simple = l.t.gammaParam(r, 4);
        if (curves[r].gamma > 0) {
            EXPECT_EQ(a, 0.0);
            EXPECT_EQ(g, 0.0);
            EXPECT_EQ(t, 0.0);
            EXPECT_EQ(slope, 0.0);
            EXPECT_NEAR(simple, 1 / curves[r].gamma, 1e-14);
            continue;
        }
        EXPECT_GT(a, 0.05);
        EXPECT_GT(t, 0.001);
        EXPECT_NEAR((1 + a) * std::pow(t, g) - a, slope * t, 3e-4);
        const double decoded = std::pow((0.5 + a) / (1 + a), 1 / g);
        EXPECT_NEAR(std::pow(0.5, 1 / simple), decoded, 0.005);
    }
    // The stored decimal, not the quotient.
    EXPECT_NE(l.t.gammaParam(1, 4), 1 / 1.8);
    EXPECT_EQ(l.t.gammaStr(10), "Custom...");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(l.t.gammaParam(10, k), GV::gamma(24, k));
}

TEST_F(SpaceTemplatesTest, SavedRowFromTheStoredCode) {
    struct Case {
        const char* code;
        int white, primaries, gamma;
    };
    const Case cases[] = {
        {"99020101", 2, 1, 1},
        {"22NANANA", 3, 12, 9},   // a template taken whole: bytes 3-8 unread
        {"99999999", 7, 20, 10},  // every part the user's own
        {"00123456", 5, 0, 0},    // "ACES AP0"
        {"99ZZ0101", 0, 1, 1},    // letters read as 0
        {"99023001", 2, 20, 1},   // a part naming no row reads as the custom row
        {"99084011", 7, 20, 10},
        {"77NANANA", 0, 0, 0},    // a space part naming no row reads as 99; "NA" reads 0
        {"99", 0, 0, 0},          // a short code: the missing parts read 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GV::Custom_SpaceCode = QLatin1String(c.code);
        Loaded l;
        EXPECT_EQ(l.t.space_illum(24), c.white);
        EXPECT_EQ(l.t.spacePrimary(24), c.primaries);
        EXPECT_EQ(l.t.spaceGamma(24), c.gamma);
    }
}

TEST_F(SpaceTemplatesTest, ListRows) {
    Loaded l;
    EXPECT_EQ(IlluminantRows(l.t).size(), 8);
    EXPECT_EQ(IlluminantRows(l.t).last(), "Other...");
    EXPECT_EQ(PrimariesRows(l.t).size(), 21);
    EXPECT_EQ(GammaRows(l.t).size(), 11);
    const QStringList templates = TemplateRows(l.t);
    ASSERT_EQ(templates.size(), 26);
    EXPECT_EQ(templates[24], "Saved Custom space");
    EXPECT_EQ(templates[25], "(none)");
    EXPECT_EQ(GammaDisplayRows(), QStringList({"Simple", "Detailed", "Simple and detailed"}));
}

TEST(SpaceNameTest, CleaningKeepsTheAllowedBytes) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Space#1/\u00e9"), QStringLiteral("Space1")},
        {QStringLiteral("# abc"), QStringLiteral("abc")},  // the blank after a dropped byte leads
        {QStringLiteral("Rec.709 (D65)_v2-b"), QStringLiteral("Rec.709 (D65)_v2-b")},
        {QStringLiteral("  My space  "), QStringLiteral("My space")},
        {QStringLiteral("a  b"), QStringLiteral("a  b")},
        {QStringLiteral("   "), QStringLiteral("CustomRGB")},
        {QStringLiteral("\u00e9\u00e8"), QStringLiteral("CustomRGB")},
        {QString(), QStringLiteral("CustomRGB")},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(CleanSpaceName(typed), kept) << typed.toStdString();
}

}  // namespace
}  // namespace custom_space_test
