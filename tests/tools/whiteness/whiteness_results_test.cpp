// The Whiteness window's numbers and rules without the window: the three
// whiteness formulas with their ranges, brightness, opacity, the short
// L*a*b* text, the filter division, the instrument rules, the filter name's
// cleaning and the formula row of the settings string.

#include "tools/whiteness/whiteness_results.h"

#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using wh::Formulas;

TEST(WhitenessFormulaTest, GanzAndUchidaFromChromaticityAndLuminance) {
    const struct {
        double x, y, Y;
        double ganz, tint;
        const char* ganzNote;
        double uchida;
        const char* uchidaNote;
    } cases[] = {
        // The D65 white point itself: W = Y, T = 0, both formulas valid (100 < 220, 100 < 225).
        {0.3127, 0.329, 100.0, 100.0, 0.0, "", 100.0, ""},
        // A bluish office paper: valid, Uchida's low range takes 2 T² off.
        {0.3050, 0.3180, 90.0, 114.86, 0.55, "", 114.255, ""},
        // W = 40 is out for GANZ (strict); Uchida: W >= 5Y - 275 puts it in the high range, valid.
        {0.3127, 0.329, 40.0, 40.0, 0.0, "Whiteness Out-of-Range", -274.30923751756194, ""},
        // Above 5Y - 280 and a tint past 3: both notes; Uchida's high range.
        {0.29, 0.30, 80.0, 147.46, 3.85, "Whit. && Tint Out-of-Range", 43.040921653493236, ""},
        // W exactly 5Y - 275 goes to the high range, whose bracket 0.2761 +
        // 0.00117 (100 - Y) - x is negative here: no real power, out of range.
        {0.3127, 0.329, 68.75, 68.75, 0.0, "Whiteness Out-of-Range", 0.0, "Whiteness Out-of-Range"},
    };
    for (const auto& c : cases) {
        Formulas f;
        wh::GanzUchida(c.x, c.y, c.Y, f);
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " Y " << c.Y);
        EXPECT_NEAR(f.whiteness[0], c.ganz, 1e-9);
        EXPECT_NEAR(f.tint[0], c.tint, 1e-9);
        EXPECT_EQ(f.message[0], QString::fromLatin1(c.ganzNote));
        EXPECT_EQ(f.valid[0], f.message[0].isEmpty());
        EXPECT_NEAR(f.whiteness[1], c.uchida, 1e-9);
        EXPECT_EQ(f.tint[1], f.tint[0]);
        EXPECT_EQ(f.message[1], QString::fromLatin1(c.uchidaNote));
        EXPECT_EQ(f.valid[1], f.message[1].isEmpty());
    }
}

TEST(WhitenessFormulaTest, GanzRangeLimitsAreStrict) {
    const struct {
        double W, T, Y;
        const char* note;
    } cases[] = {
        {100.0, 0.0, 100.0, ""},
        {40.0, 0.0, 100.0, "Whiteness Out-of-Range"},
        {40.000001, 0.0, 100.0, ""},
        {170.0, 0.0, 90.0, "Whiteness Out-of-Range"},  // W = 5Y - 280
        {169.9, 0.0, 90.0, ""},
        {100.0, 3.0, 100.0, "Tint Out-of-Range"},
        {100.0, -3.0, 100.0, "Tint Out-of-Range"},
        {100.0, 2.999, 100.0, ""},
        {100.0, -2.999, 100.0, ""},
        {30.0, 3.0, 100.0, "Whit. && Tint Out-of-Range"},
    };
    for (const auto& c : cases) {
        bool valid = false;
        QString note = QStringLiteral("old");
        wh::GanzRange(c.W, c.T, c.Y, valid, note);
        EXPECT_EQ(note, QString::fromLatin1(c.note)) << c.W << " " << c.T << " " << c.Y;
        EXPECT_EQ(valid, note.isEmpty());
    }
}

TEST(WhitenessFormulaTest, He2007FromCielab) {
    const struct {
        double L, a, b;
        double whiteness, tint;
        bool valid;
    } cases[] = {
        {100.0, 0.0, 0.0, 100.0, 0.0, true},                      // low range: 100 < 146
        {95.0, -1.0, -5.0, 77.4565555, 3.6085, true},             // low range, 2 T² off
        {60.0, 0.0, 0.0, -38.33, 0.0, true},                      // high range: the constant is 382.73
        // High range of a tinted sample: 5.74 L + 0.1131 a + 1.6772 b - 382.73 - 2 T².
        {60.0, 2.0, -3.0, -49.09217128, -1.7258, true},
        {100.0, 0.0, 40.0, 0.0, -16.896, false},                  // a yellow paper: W = 32.9 below the limit
    };
    for (const auto& c : cases) {
        Formulas f;
        wh::He2007(c.L, c.a, c.b, f);
        EXPECT_NEAR(f.whiteness[2], c.whiteness, 1e-9) << c.L << " " << c.a << " " << c.b;
        EXPECT_NEAR(f.tint[2], c.tint, 1e-9);
        EXPECT_EQ(f.valid[2], c.valid);
        EXPECT_EQ(f.message[2], c.valid ? QString() : QStringLiteral("Whiteness Out-of-Range"));
    }
}

TEST(WhitenessFormulaTest, BrightnessWeighsOnlyTheBlueEnd) {
    wh::Spectrum s{};
    s.fill(1.0);
    EXPECT_DOUBLE_EQ(wh::Brightness(s), 100.0);
    s.fill(0.8);
    const double b = wh::Brightness(s);
    EXPECT_NEAR(b, 80.0, 1e-9);
    for (int i = 14; i < 36; ++i)
        s[static_cast<size_t>(i)] = 0.1 * i;  // 520 nm on
    EXPECT_DOUBLE_EQ(wh::Brightness(s), b);
    s[0] = s[1] = 5.0;  // 380 and 390 nm weigh 0
    EXPECT_DOUBLE_EQ(wh::Brightness(s), b);
    s[8] = 1.8;  // 460 nm weighs 98.35 of 468.7
    EXPECT_NEAR(wh::Brightness(s), b + 100.0 * 98.35 / 468.7, 1e-9);
}

TEST(WhitenessFormulaTest, OpacityAndTheShortLabText) {
    EXPECT_DOUBLE_EQ(wh::Opacity(45.0, 90.0), 50.0);
    EXPECT_DOUBLE_EQ(wh::Opacity(45.0, 0.0), 0.0);
    EXPECT_EQ(wh::LabFormat({0.9499, -0.9499, 95.123}), ".95 / -.95 / 95.1");
    EXPECT_EQ(wh::LabFormat({100.0, -0.95, 0.0}), "100.0 / -.9 / .00");
    EXPECT_EQ(wh::LabFormat({0.951, 0.0, -12.34}), "1.0 / .00 / -12.3");
}

// An opacity is out of range exactly where it shows above "100.0".
TEST(WhitenessFormulaTest, AnOpacityShownAboveAHundredIsOutOfRange) {
    const double limit = 100.05;
    const struct {
        double opacity;
        const char* shown;
        bool possible;
    } cases[] = {
        {90.0, "90.0", true},
        {100.0, "100.0", true},
        {limit, "100.0", true},
        {std::nextafter(limit, 200.0), "100.1", false},
        {106.0, "106.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(text::Format(c.opacity, u"-#.0"), c.shown);
        EXPECT_EQ(wh::OpacityPossible(c.opacity), c.possible);
        EXPECT_EQ(wh::OpacityNote(c.opacity), c.possible ? QString() : QStringLiteral("Opacity Out-of-Range"));
    }
}

TEST(WhitenessFormulaTest, TheFilterIsDividedOutWhereItTransmits) {
    const wh::Spectrum filter = wh::DefaultUVfilter();
    EXPECT_EQ(filter[0], 0.06366);
    EXPECT_EQ(filter[35], 0.89733);
    EXPECT_EQ(wh::WithoutFilter(filter, filter), [] {
        wh::Spectrum one;
        one.fill(1.0);
        return one;
    }());
    wh::Spectrum odd = filter;
    odd[3] = 0.0;
    odd[4] = -0.1;
    odd[5] = std::nan("");
    odd[6] = INFINITY;
    wh::Spectrum reading;
    reading.fill(0.5);
    const wh::Spectrum out = wh::WithoutFilter(reading, odd);
    for (int i : {3, 4, 5, 6})
        EXPECT_EQ(out[static_cast<size_t>(i)], 0.5) << "kept at " << i;
    EXPECT_DOUBLE_EQ(out[7], 0.5 / filter[7]);
}

TEST(WhitenessRulesTest, InstrumentCodesGiveTitleControlsAndSource) {
    using S = wh::InstrumentRule::Source;
    const struct {
        const char* code;
        const char* uv;
        const char* pref;
        bool measuring;
        const char* title;
        bool radios;
        S source;
    } cases[] = {
        {"", "", "M2", false, "Whiteness", false, S::Keep},
        {"i1Display Pro", "", "", false, "Whiteness", false, S::Keep},
        {"SpyderX", "", "", false, "Whiteness", false, S::Keep},
        {"DorAve", "2", "M2", true, "Whiteness (M2/UV-cut)", false, S::External},
        {"DorAveNoAmb", "0", "", true, "Whiteness (M0/Ill-A)", false, S::External},
        {"i1Pro", "1", "", true, "Whiteness (M2/UV-cut)", false, S::External},
        {"i1ProNoAmb", "0", "M2", true, "Whiteness (M0/Ill-A)", false, S::External},
        {"i1Pro2", "1", "M2", true, "Whiteness (M2/UV-cut)", false, S::External},
        {"i1Pro2", "0", "M2", true, "Whiteness (M0/Ill-A, M2/UV-cut)", true, S::M2},
        {"i1Pro2NoAmb", "", "External", true, "Whiteness (M0/Ill-A, M2/UV-cut)", true, S::External},
        {"i1Pro3(SA)", "", "M2", true, "Whiteness (M0/Ill-A, M2/UV-cut)", true, S::M2},
        {"i1Pro3(LA)NoAmb", "", "", true, "Whiteness (M0/Ill-A, M2/UV-cut)", true, S::External},
        {"Mystery", "", "M2", true, "Whiteness", true, S::Keep},
    };
    for (const auto& c : cases) {
        const wh::InstrumentRule r = wh::RuleOf(c.code, c.uv, c.pref);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(r.measuring, c.measuring);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.radiosEnabled, c.radios);
        EXPECT_EQ(r.source, c.source);
    }
    // The built-in UV filter and the two-condition instruments.
    EXPECT_TRUE(wh::HasBuiltInUVfilter("DorAve", "2"));
    EXPECT_FALSE(wh::HasBuiltInUVfilter("DorAve", "1"));
    EXPECT_TRUE(wh::HasBuiltInUVfilter("i1Pro2", "1"));
    EXPECT_FALSE(wh::HasBuiltInUVfilter("i1Pro3(SA)", "1"));
    EXPECT_TRUE(wh::ReadsM0AndM2("i1Pro2NoAmb", "0"));
    EXPECT_FALSE(wh::ReadsM0AndM2("i1Pro2", "1"));
    EXPECT_TRUE(wh::ReadsM0AndM2("i1Pro3(LA)", "1"));
    EXPECT_FALSE(wh::ReadsM0AndM2("i1Pro", "0"));
}

TEST(WhitenessRulesTest, FilterNamesLoseWhatFileNamesCannotHold) {
    const struct {
        const char* text;
        int caret;
        const char* clean;
        int newCaret;
        int beeps;
        bool selectAll;
    } cases[] = {
        {"GamColor 1510", 13, "GamColor 1510", 13, 0, false},
        {"Gam/Color", 4, "GamColor", 3, 1, false},             // typed "/": the caret stays put
        {"a<b>c:d<e:", 10, "abcde", 5, 3, false},              // three characters, three beeps
        {" Filter", 1, "Filter", 0, 0, false},                 // a blank typed at the start
        {"   Filter", 3, "Filter", 2, 0, false},               // pasted blanks: one step
        {"A\\B*C?D|E\"F", 11, "ABCDEF", 6, 5, false},
        {"", 0, "(no name)", 0, 0, true},
        {"//", 2, "(no name)", 1, 1, true},
    };
    for (const auto& c : cases) {
        const wh::CleanedName n = wh::CleanFilterName(QString::fromLatin1(c.text), c.caret);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(n.text, c.clean);
        EXPECT_EQ(n.caret, c.newCaret);
        EXPECT_EQ(n.beeps, c.beeps);
        EXPECT_EQ(n.selectAll, c.selectAll);
    }
}

TEST(WhitenessRulesTest, TheSettingsStringNamesAFormulaRow) {
    const struct {
        const char* settings;
        int row;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"21", 2}, {"", 0}, {"-1", 0}, {"3", 0}, {"9", 0}, {"x2", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(wh::FormulaRowOf(QString::fromLatin1(c.settings)), c.row) << c.settings;
    EXPECT_EQ(wh::FormulaIndex("CIELAB-HE 2007"), 2);
    EXPECT_EQ(wh::FormulaIndex("cie-ganz 82"), -1);
}

}  // namespace
