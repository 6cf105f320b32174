// The Graph window's rules without a window: instrument tables, device
// words, the settings string, the automatic range, plot points and texts.

#include "colour/text_format.h"
#include "tools/graph/graph_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace tools::graph;

// The steps are 1, 1.5, 2, 3, 5, 7.5 and 10 times a power of ten, and a value takes a step that is
// not below it: 345 gives 500 and 16 gives 20. From 1 up a value equal to a step keeps it, while
// 7.50001 already moves on to 10. Below 1 the rows also pin 0.1 to 0.15 and 0.01 to 0.015, so a
// rewrite of the stepping has to reproduce those two as well.
TEST(GraphRules, AutomaticRangeFollowsTheStepsAndNeverLoops) {
    const struct {
        double x, range;
    } cases[] = {{1, 1},       {1.2, 1.5},   {1.5, 1.5},   {1.7, 2},       {2.5, 3},       {4, 5},
                 {6, 7.5},     {7.5, 7.5},   {7.6, 10},    {10, 10},       {10.5, 15},     {16, 20},
                 {76, 100},    {101, 150},   {345, 500},   {0.99, 1},      {0.75, 0.75},   {0.6, 0.75},
                 {0.51, 0.75}, {0.5, 0.5},   {0.31, 0.5},  {0.25, 0.3},    {0.12, 0.15},   {0.1, 0.15},
                 {0.05, 0.05}, {0.01, 0.015}, {0.00123, 0.0015}, {1.0000001, 1.5}, {10.0001, 15}, {7.50001, 10},
                 {100, 100}};
    // The tolerance scales with the expected range, so 0.0015 is held as tightly as 500.
    for (const auto& c : cases)
        EXPECT_NEAR(getYrange(c.x), c.range, 1e-12 * c.range) << c.x;
    // The steps have no end for these: each is given range 1.
    for (double x : {0.0, -2.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(getYrange(x), 1) << x;
}

TEST(GraphRules, ModeRowsAndConditionButtonsByInstrument) {
    // The order matters: in this full list a row's index equals the measure mode number expected
    // further down (Emission 0, Ambient 1, Reflectance 2, Flash 3). In the shorter list without
    // Ambient, Reflectance moves up to row 1, so an index alone does not identify the mode.
    const QStringList four{"Emission", "Ambient", "Reflectance", "Flash"};
    EXPECT_EQ(ModeRows(""), four);
    EXPECT_EQ(ModeRows("i1Pro2"), four);
    EXPECT_EQ(ModeRows("i1Display Pro"), four);
    EXPECT_EQ(ModeRows("i1Pro3(SA)"), (QStringList{"Emission", "Ambient", "Reflectance"}));
    EXPECT_EQ(ModeRows("i1Pro3(LA)"), (QStringList{"Emission", "Ambient", "Reflectance"}));
    // Without an ambient head Flash goes as well as Ambient, because a flash is read as a scan of
    // ambient light (see the mode words below).
    for (const char* code : {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"})
        EXPECT_EQ(ModeRows(code), (QStringList{"Emission", "Reflectance"})) << code;

    // With uv "0" an i1Pro2 or i1Pro 3 takes the stored condition, but one whose button is
    // disabled falls back to button 0: M3 on "i1Pro2NoAmb" turns M0 on. An i1Pro2 with uv "1"
    // ignores the stored M0, turns button 2 on and disables the whole row. An expected -1 means
    // that no button is on.
    const struct {
        const char* code;
        const char* uv;
        const char* stored;
        int on;
        const char* enabled;  // "x" enabled
        bool clear;
    } cases[] = {
        {"", "0", "M1", -1, "....", true},
        {"DorAve", "2", "M1", 2, "....", false},
        {"DorAveNoAmb", "1", "M1", 0, "....", false},
        {"i1Pro", "1", "M0", 2, "....", false},
        {"i1ProNoAmb", "0", "M2", 0, "....", false},
        {"i1Pro2", "1", "M0", 2, "....", false},
        {"i1Pro2", "0", "M1", 1, "xxx.", false},
        {"i1Pro2NoAmb", "0", "M3", 0, "xxx.", false},
        {"i1Pro3(SA)", "0", "M3", 0, "xxx.", false},
        {"i1Pro3(SA)NoAmb", "0", "M2", 2, "xxx.", false},
        {"i1Pro3(LA)", "0", "M3", 3, "xxxx", false},
        {"i1Pro3(LA)NoAmb", "0", "", 0, "xxxx", false},
        {"i1Display Pro", "0", "M2", -1, "xxxx", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.uv + " " + c.stored);
        const ConditionButtons b = ConditionButtonsFor(c.code, c.uv, c.stored);
        EXPECT_EQ(b.on, c.on);
        EXPECT_EQ(b.clearAll, c.clear);
        QString enabled;
        for (bool e : b.enabled)
            enabled += e ? "x" : ".";
        EXPECT_EQ(enabled, c.enabled);
    }

    // What a click stores, per button 0..3.
    const struct {
        const char* code;
        const char* uv;
        const char* stored[4];
    } clicks[] = {
        {"i1Pro2", "0", {"M0", "M1", "M2", ""}},   {"i1Pro2NoAmb", "1", {"", "", "", ""}},
        {"i1Pro3(SA)", "0", {"M0", "M1", "M2", ""}}, {"i1Pro3(LA)NoAmb", "0", {"M0", "M1", "M2", "M3"}},
        {"DorAve", "0", {"", "", "", ""}},          {"i1Pro", "0", {"", "", "", ""}},
    };
    for (const auto& c : clicks)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ConditionOfClick(c.code, c.uv, i), QString(c.stored[i])) << c.code << " " << i;
}

TEST(GraphRules, DeviceWordsPerPathModeAndCondition) {
    // One flag per condition button, M0 to M3; the empty braces set all four to false.
    const std::array<bool, 4> m0{true, false, false, false}, m1{false, true, false, false},
        m2{false, false, true, false}, m3{false, false, false, true}, none{};
    // The reflectance word depends on instrument, filter and button together: M2 on an i1Pro2 is a
    // dual reading with uv "0" but a plain one with uv "1", and an i1Pro needs the dual word for
    // M1 but not for M0. M3 exists only on the i1Pro 3 path, where it also sets the polarizer; on
    // the Xrga path it gives an empty mode word and so measure mode -1.
    const struct {
        Path path;
        const char* row;
        const char* code;
        const char* uv;
        std::array<bool, 4> on;
        const char* mode;
        const char* condition;
        const char* illuminant;
        bool polarizer;
        int measureMode;
    } cases[] = {
        {Path::DorAve, "Emission", "DorAve", "0", none, "SingleEmission", "N.A.", "Emission", false, 0},
        {Path::DorAve, "Ambient", "DorAve", "0", none, "SingleAmbientLight", "N.A.", "Emission", false, 1},
        {Path::DorAve, "Reflectance", "DorAve", "0", m2, "SingleReflectance", "N.A.", "D50", false, 2},
        {Path::DorAve, "Flash", "DorAve", "0", none, "ScanningAmbientLight", "N.A.", "Emission", false, 3},
        {Path::Xrga, "Emission", "i1Pro2", "0", none, "EmissionSpot", "Emissive", "Emission", false, 0},
        {Path::Xrga, "Ambient", "i1Pro2", "0", none, "AmbientLightSpot", "Emissive", "Emission", false, 1},
        {Path::Xrga, "Flash", "i1Pro2", "0", none, "AmbientLightScan", "Emissive", "Emission", false, 3},
        {Path::Xrga, "Reflectance", "i1Pro2", "0", m0, "DualReflectanceSpot", "M0", "D50", false, 2},
        {Path::Xrga, "Reflectance", "i1Pro2NoAmb", "0", m0, "DualReflectanceSpot", "M0", "D50", false, 2},
        {Path::Xrga, "Reflectance", "i1Pro", "0", m0, "ReflectanceSpot", "M0", "D50", false, 2},
        {Path::Xrga, "Reflectance", "i1Pro", "0", m1, "DualReflectanceSpot", "M1", "D50", false, 2},
        {Path::Xrga, "Reflectance", "i1Pro2", "1", m2, "ReflectanceSpot", "M2", "D50", false, 2},
        {Path::Xrga, "Reflectance", "i1Pro2", "0", m2, "DualReflectanceSpot", "M2", "D50", false, 2},
        {Path::Xrga, "Reflectance", "i1Pro2", "0", m3, "", "N.A.", "D50", false, -1},
        {Path::Pro3, "Reflectance", "i1Pro3(LA)", "0", m1, "ReflectanceSpot", "M1", "D50", false, 2},
        {Path::Pro3, "Reflectance", "i1Pro3(LA)", "0", m3, "ReflectanceM3Spot", "M3", "D50", true, 2},
        {Path::Pro3, "Reflectance", "i1Pro3(SA)", "0", none, "ReflectanceSpot", "N.A.", "D50", false, 2},
        {Path::Pro3, "Ambient", "i1Pro3(SA)", "0", none, "AmbientLightSpot", "Emissive", "Emission", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.code + " " + std::to_string(static_cast<int>(c.path)));
        const DeviceWords w = DeviceWordsFor(c.path, c.row, c.code, c.uv, c.on);
        EXPECT_EQ(w.mode, c.mode);
        EXPECT_EQ(w.condition, c.condition);
        EXPECT_EQ(w.illuminant, c.illuminant);
        // The observer has no column in the table because it is the same for each path and mode
        // listed.
        EXPECT_EQ(w.observer, "TwoDegree");
        EXPECT_EQ(w.polarizer, c.polarizer);
        // The word just produced is fed back in, so the two functions must agree on their
        // vocabulary. Several words share a number: "ReflectanceSpot", "DualReflectanceSpot" and
        // "ReflectanceM3Spot" are all mode 2.
        EXPECT_EQ(MeasureModeOf(c.path, w.mode), c.measureMode);
    }
}

TEST(GraphRules, TriggerMessagesAndPrompts) {
    EXPECT_EQ(TriggerFailureText(Path::Pro3, 21),
              "Cannot trigger the i1Pro 3 Plus (Error code: 21).\nThe STANDARD HEAD is either NOT INSTALLED or NOT "
              "LOCKED; please check.");
    EXPECT_TRUE(TriggerFailureText(Path::Pro3, 22).endsWith("POLARIZER HEAD is either NOT INSTALLED or NOT LOCKED; please check."));
    EXPECT_TRUE(TriggerFailureText(Path::Pro3, 23).endsWith("AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please check."));
    EXPECT_TRUE(TriggerFailureText(Path::Pro3, 52).contains("\nUSB communication error"));
    EXPECT_TRUE(TriggerFailureText(Path::Pro3, 53).contains("\nUSB power problem"));
    // A code without a hint ends after the first line, with no trailing line break.
    EXPECT_EQ(TriggerFailureText(Path::Pro3, 7), "Cannot trigger the i1Pro 3 Plus (Error code: 7).");
    // The head hints belong to the i1Pro 3 path: the same code 21 adds nothing here.
    EXPECT_EQ(TriggerFailureText(Path::Xrga, 21), "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 21).");
    // The text function has no special case for code 1. The window test for an i1Pro 2 expects the
    // not-connected message in its place.
    EXPECT_EQ(TriggerFailureText(Path::DorAve, 1), "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 1).");

    // The prompt is chosen by the device's mode word, not by the list row. "SingleAmbientLight"
    // and "AmbientLightScan" both contain "AmbientLight", so matching on that part alone would
    // give a flash the ambient prompt.
    EXPECT_TRUE(PromptAfterCalibration("DualReflectanceSpot").contains("SAMPLE"));
    EXPECT_TRUE(PromptAfterCalibration("SingleAmbientLight").contains("AMBIENT LIGHT"));
    EXPECT_TRUE(PromptAfterCalibration("AmbientLightScan").startsWith("First close this message box"));
    // The two older and newer flash words carry the scan at opposite ends, so a test of only the
    // start or only the end would miss one of them.
    EXPECT_TRUE(IsFlashWord("ScanningAmbientLight"));
    EXPECT_FALSE(IsFlashWord("AmbientLightSpot"));
}

TEST(GraphRules, SettingsStringFields) {
    // The fields are one digit, two digits padded with a zero, then three single digits: 2, 12, 1,
    // 4, 5. The flag is stored inverted, false as 1 and true as 0, which a reader of the string
    // has to undo.
    EXPECT_EQ(SettingsString(2, 12, false, 4, 5), "212145");
    EXPECT_EQ(SettingsString(0, 6, true, 1, 0), "006010");
    // Positions count from 1, followed by a length: two characters from position 2 of "203001" are
    // "03", hence 3.
    EXPECT_EQ(SettingsField("203001", 2, 2), 3);
    EXPECT_EQ(SettingsField("203001", 6, 1), 1);
    EXPECT_EQ(SettingsField("", 2, 2), 0);
    // A field that starts with a non-digit reads as 0, while "1x" in the next case keeps its
    // leading digit and reads as 1.
    EXPECT_EQ(SettingsField("2x3001", 2, 2), 0);
    EXPECT_EQ(SettingsField("21x", 2, 2), 1);
}

// The index runs over 36 bands of 10 nm, 0 to 35. The first point must land on 66, so rounding
// 66.5 up would shift it by a pixel.
TEST(GraphRules, PlotPointsOnTheSpectrumCanvas) {
    // 380 nm at 38 + 30 * (448 - 68) / 400 = 66.5, 730 nm at 38 + 380 * 0.95 = 399.
    EXPECT_EQ(PlotX(0, 448), 66);
    EXPECT_EQ(PlotX(35, 448), 399);
}

TEST(GraphRules, CurvePositionsOnBothGraphs) {
    // All 36 bands get the same value, so the first position stands for the whole curve.
    auto at = [](double v, CurveScale c) {
        std::array<double, 36> values;
        values.fill(v);
        return CurvePositions(values, c)[0];
    };
    // In order: the baseline height, the axis range, the curve's own range, the "Nor." divisor,
    // the magnification, then the flags for the math graph and for a two-sided axis. The plot is
    // 200 pixels high, so 0.5 of range 1 lies at 230 - 100 = 130, and larger values stop at the
    // top, 30.
    const CurveScale spectrum{230, 1, 1, 1, 1, false, false};
    EXPECT_EQ(at(0.5, spectrum), 130);
    EXPECT_EQ(at(1.2, spectrum), 30);
    EXPECT_EQ(at(1.0, spectrum), 30) << "the threshold itself is computed";
    EXPECT_EQ(at(0, spectrum), 230);
    EXPECT_EQ(at(-0.1, spectrum), 230);
    CurveScale mag2 = spectrum;
    // Magnification counts before clipping: 0.5 times 2 just reaches the top, and 0.6 times 2 is
    // held there.
    mag2.mag = 2;
    EXPECT_EQ(at(0.5, mag2), 30);
    EXPECT_EQ(at(0.6, mag2), 30);
    // The math graph lies 295 lower; the subtractions put 0 in the middle.
    const CurveScale oneSided{230, 1, 1, 1, 1, true, false};
    // The baseline is 230 + 295 = 525 and the top 325, so 0.5 gives 525 - 100 = 425.
    EXPECT_EQ(at(0.5, oneSided), 425);
    EXPECT_EQ(at(-1, oneSided), 525);
    // Each sign now has half the height, 100 pixels for the full range: -0.5 lies 50 below the
    // middle at 475, and values beyond the range stop at either edge.
    const CurveScale twoSided{230, 1, 1, 1, 1, true, true};
    EXPECT_EQ(at(-0.5, twoSided), 475);
    EXPECT_EQ(at(-1.5, twoSided), 525);
    EXPECT_EQ(at(1.5, twoSided), 325);
    EXPECT_EQ(at(0, twoSided), 425);
    // The reference's own range clips it while the math axis scales it.
    EXPECT_EQ(at(0.6, {230, 1, 0.5, 1, 1, true, false}), 325);
    // 0.4 is below the curve's own range of 0.5, so the axis range of 1 places it: 525 - 0.4 * 200
    // = 445. The 0.6 above exceeds 0.5 and goes to the top, although the axis alone would put it
    // at 405.
    EXPECT_EQ(at(0.4, {230, 1, 0.5, 1, 1, true, false}), 445);
    // A zero divisor (an all-zero curve on "Nor."), range or magnification,
    // or a value that is not a number: the baseline.
    for (CurveScale c : {CurveScale{230, 1, 1, 0, 1, false, false}, CurveScale{230, 0, 0, 1, 1, true, false},
                         CurveScale{230, 1, 1, 1, 0, true, true}})
        EXPECT_EQ(at(0.5, c), c.math ? 525 : 230);
    // NaN fails ordered comparisons, so clipping by comparison alone would not catch it before the
    // conversion to a pixel.
    EXPECT_EQ(at(std::numeric_limits<double>::quiet_NaN(), spectrum), 230);
}

TEST(GraphRules, PhotometricAndSummaryTexts) {
    // The number of decimals changes at 0.995 and 9.95, not at 1 and 10, so rounding cannot
    // produce "1.00" or "10.0".
    EXPECT_EQ(PhotometricText(0.994), ".99");
    EXPECT_EQ(PhotometricText(0.995), "1.0");
    EXPECT_EQ(PhotometricText(9.949), "9.9");
    EXPECT_EQ(PhotometricText(9.95), "10");
    EXPECT_EQ(PhotometricText(72.98), "73");
    // The first argument is the measure mode and picks the unit: lux stays on the number's line,
    // while lux-sec and cd/m2 get their own. The last flag adds the CRI lines, and a CCT of 0
    // prints as a dash.
    EXPECT_EQ(SummaryText(1, 21923, 8776, "99", "D88", true), "21923 lux\r\n8776 K\r\nCRI 99\r\n(D88)");
    EXPECT_EQ(SummaryText(3, 1300, 5600, "95", "D56", true), "1300\r\nlux-sec\r\n5600 K\r\nCRI 95\r\n(D56)");
    EXPECT_EQ(SummaryText(0, 122, 6500, "", "", false), "122\r\ncd/m2\r\n6500 K");
    EXPECT_EQ(SummaryText(0, 122, 0, "", "", false), "122\r\ncd/m2\r\n- K");
    EXPECT_EQ(SummaryText(1, 0, 0, "", "", false), ".00 lux\r\n- K");
}

TEST(GraphRules, SampleNameSuffixes) {
    EXPECT_EQ(SuffixedName("sample1", true, "M1"), "sample1-M1");
    // An existing condition suffix is replaced, not added to, so repeated readings do not lengthen
    // the name; without a condition the suffix is removed.
    EXPECT_EQ(SuffixedName("sample1-M1", true, "M2"), "sample1-M2");
    EXPECT_EQ(SuffixedName("sample1-M2", true, "M2"), "sample1-M2");
    EXPECT_EQ(SuffixedName("sample1-M2", false, ""), "sample1");
    EXPECT_EQ(SuffixedName("lamp", false, ""), "lamp");
    EXPECT_EQ(SuffixedName("x-M3", true, "M0"), "x-M0");
}

TEST(GraphRules, NameCleanUp) {
    // Each kind of removed character costs one beep and one caret step: "abx,y;z" loses a comma
    // and a semicolon, so the caret goes from 7 to 5 with two beeps. A leading blank goes
    // silently, and the caret does not drop below 0. If nothing is left, the side's default name
    // comes back fully selected, numbered side + 1, so that typing replaces it.
    const struct {
        const char* text;
        int caret, side;
        const char* clean;
        int newCaret, beeps;
        bool selectAll;
    } cases[] = {
        {"abc,", 4, 0, "abc", 3, 1, false},     // a comma typed at the end
        {"abx,y;z", 7, 0, "abxyz", 5, 2, false}, // "x,y;z" pasted after "ab"
        {",,,abc", 3, 0, "abc", 2, 1, false},    // one step back per kind, not per occurrence
        {" bc", 0, 0, "bc", 0, 0, false},        // the first letter of "a bc" deleted
        {" abc", 1, 0, "abc", 0, 0, false},      // a blank typed in front
        {"a\"b", 2, 1, "ab", 1, 1, false},
        {"", 0, 1, "sample2", 0, 0, true},
        {" ", 1, 0, "sample1", 0, 0, true},
        {"ab c ", 5, 0, "ab c ", 5, 0, false},   // blanks inside and at the end stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CleanName n = CleanSampleName(c.text, c.caret, c.side);
        EXPECT_EQ(n.text, c.clean);
        EXPECT_EQ(n.caret, c.newCaret);
        EXPECT_EQ(n.beeps, c.beeps);
        EXPECT_EQ(n.selectAll, c.selectAll);
    }
}

TEST(GraphRules, CopiesByTheirMasks) {
    // Values keep about four significant digits, so the decimals shrink as the size grows. The
    // size is judged so that rounding adds no digit: 99.995 in the next case becomes "100.0", not
    // "100.00".
    EXPECT_EQ(CopyText({52.3456, -3.45678, 105.04}, "L*a*b*"), "52.35\t-3.457\t105.0");
    EXPECT_EQ(CopyText({99.995, 99.99, -9.9995}, "XYZ"), "100.0\t99.99\t-10.00");
    EXPECT_EQ(CopyText({9.999, 0, 1}, "L*u*v*"), "9.999\t.000\t1.000");
    // L*C*h: the value rule on the value itself, the hue by its own masks.
    EXPECT_EQ(CopyText({-150, 12, 9.995}, "L*C*h (ab)"), "-150.000\t12.00\t10.0");
    // The hue has two decimals up to 9.99 and one from 9.995, as the case above shows.
    EXPECT_EQ(CopyText({50, 12, 9.99}, "L*C*h (uv)"), "50.00\t12.00\t9.99");
    // The chromaticities x and y take four decimals, whereas Y follows the ordinary value rule.
    EXPECT_EQ(CopyText({0.31271, 0.32902, 100.0}, "xyY"), ".3127\t.3290\t100.0");
}

TEST(GraphRules, OutOfGamutMarks) {
    const QColor patch(10, 20, 30);
    // The limit itself belongs to the black mark: 18.4 gives black and 18.39 white, to stand out
    // from the patch.
    EXPECT_EQ(ClipMark(true, 18.4, patch).mark, " ! ");
    EXPECT_EQ(ClipMark(true, 18.4, patch).colour, QColor(0, 0, 0));
    EXPECT_EQ(ClipMark(true, 18.39, patch).colour, QColor(255, 255, 255));
    EXPECT_EQ(ClipMark(false, 5, patch).mark, "");
    // Without clipping the mark takes the patch's own colour, so it would not show even if it were
    // drawn.
    EXPECT_EQ(ClipMark(false, 5, patch).colour, patch);
    // Levels are rounded and held to 0 to 255, the range QColor accepts. NaN needs its own answer,
    // because converting it to an integer is undefined in C++.
    EXPECT_EQ(DisplayLevel(254.5), 255);
    EXPECT_EQ(DisplayLevel(300), 255);
    EXPECT_EQ(DisplayLevel(-4), 0);
    EXPECT_EQ(DisplayLevel(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
