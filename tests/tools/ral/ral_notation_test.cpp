// The RAL DESIGN notation: the worked examples, the neutral case and its
// agreement with the chroma part, the padding rules, and the texts of one
// result column.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "tools/ral/ral_notation.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace GV = GlobalVariables;

TEST(RalNotationTest, WorkedExamplesGiveTheirNotationsAndParts) {
    GV::resetForTests();
    struct Case {
        std::array<double, 3> lab;
        const char* notation;
    } cases[] = {
        {{50, 20, -20}, "315-50-28"},   {{5, 3, 4}, "053-05-05"},       {{62.4, -30, 0}, "180-62-30"},
        {{40, 0, 12}, "090-40-12"},     {{40, 0, -12}, "270-40-12"},    {{71.2, 1.1, 0.9}, "039-71-01"},
        {{60, 0.6, 0.2}, "018-60-01"},  {{100, 5, 5}, "045-100-07"},    {{50, 20, -0.1}, "360-50-20"},
        // C*ab 0.36 is neutral: "000", and the chroma part reads zero too.
        {{35, 0.2, -0.3}, "000-35-00"}, {{50, 0, 0}, "000-50-00"},      {{8, 1, 0.05}, "003-08-01"},
    };
    ral::Parts parts{"x", "y", "z"};
    for (const Case& c : cases) {
        const QString n = ral::Lab2RAL(c.lab, parts);
        EXPECT_EQ(n, c.notation) << c.lab[0] << " " << c.lab[1] << " " << c.lab[2];
        EXPECT_EQ(parts[0] + "-" + parts[1] + "-" + parts[2], n) << "the parts are the notation's";
        // The shared vectors hold the colour afterwards.
        EXPECT_EQ(GV::LabVector(1), c.lab[1]);
        EXPECT_NEAR(GV::LCHabVector(1), std::hypot(c.lab[1], c.lab[2]), 1e-12);
    }
    // The hue angles the table gives, as Lab2LCh computes them.
    ral::Lab2RAL({50, 20, -0.1}, parts);
    EXPECT_NEAR(GV::LCHabVector(2), 359.71, 0.005);
    ral::Lab2RAL({71.2, 1.1, 0.9}, parts);
    EXPECT_NEAR(GV::LCHabVector(2), 39.29, 0.005);
}

TEST(RalNotationTest, LabVectorItselfIsAValidInput) {
    GV::resetForTests();
    GV::LabVector(0) = 62.4;
    GV::LabVector(1) = -30;
    GV::LabVector(2) = 0;
    ral::Parts parts;
    const std::array<double, 3> lab{GV::LabVector(0), GV::LabVector(1), GV::LabVector(2)};
    EXPECT_EQ(ral::Lab2RAL(lab, parts), "180-62-30");
    EXPECT_EQ(GV::LabVector(0), 62.4);
    EXPECT_EQ(GV::LabVector(1), -30.0);
}

TEST(RalNotationTest, PartsPadTheMaskTextOnly) {
    // Lightness and chroma: one zero in front of one character; three
    // characters stay. Hue: zeros up to three characters.
    EXPECT_EQ(ral::NotationParts(5, 12, 5), (ral::Parts{"005", "05", "12"}));
    EXPECT_EQ(ral::NotationParts(100, 150.2, 90), (ral::Parts{"090", "100", "150"}));
    // Chroma 0.63: a real hue and the chroma part 01; 0.36: neutral.
    EXPECT_EQ(ral::NotationParts(60, 0.63, 18.43), (ral::Parts{"018", "60", "01"}));
    EXPECT_EQ(ral::NotationParts(35, 0.36, 303.69)[0], "000");
    EXPECT_EQ(ral::NotationParts(35, 0.36, 303.69)[2], "00") << "0.36 rounds to the chroma part 0";
    // A hue of 359.5 or more stays 360.
    EXPECT_EQ(ral::NotationParts(50, 20, 359.6)[0], "360");
    // The neutral test at the chroma's rounding: an exact half rounds up to
    // 1, just below it to 0; a chroma of 10 has a zero digit but is no zero.
    EXPECT_EQ(ral::NotationParts(40, 0.5, 12)[0], "012");
    EXPECT_EQ(ral::NotationParts(40, 0.4999, 12)[0], "000");
    EXPECT_EQ(ral::NotationParts(40, 10, 7), (ral::Parts{"007", "40", "10"}));
    // A chroma that is not a number reads zero: neutral, its text kept.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ral::NotationParts(40, nan, 12), (ral::Parts{"000", "40", "NaN"}));
}

TEST(RalNotationTest, ResultTextsOfOneCondition) {
    GV::resetForTests();
    const ral::ResultTexts t = ral::ResultTextsOf(50, 20, -20);
    EXPECT_EQ(t.lab, "50.00  /  20.00  /  -20.00");
    EXPECT_EQ(t.lch, "50.00  /  28.28  /  315.00");
    EXPECT_EQ(t.notation, "315   50   28");
    // A neutral sample keeps its hue angle in L*C*h but reads "000".
    const ral::ResultTexts n = ral::ResultTextsOf(35, 0.2, -0.3);
    EXPECT_TRUE(n.lch.endsWith("303.69")) << n.lch.toStdString();
    EXPECT_TRUE(n.notation.startsWith("000   35   ")) << n.notation.toStdString();
    EXPECT_NEAR(GV::LCHabVector(2), 303.69, 0.005);
}

}  // namespace
