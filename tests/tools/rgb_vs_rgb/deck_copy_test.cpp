// The copy menus of the deck read-out boxes: their one entry and the text it
// copies from the selected chip's vectors.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "tools/rgb_vs_rgb/deck_copy.h"

#include <gtest/gtest.h>

namespace GV = GlobalVariables;

namespace {

// The copy functions read the selected chip's vectors and the side options from the GV globals, so
// they are reset before each test and again afterwards. A test therefore sets just the values it
// checks, and none leak into the next one.
class DeckCopyTest : public ::testing::Test {
protected:
    void SetUp() override { GV::resetForTests(); }
    void TearDown() override { GV::resetForTests(); }
    // Pins the decimal separator to a point while a test runs; expected texts such as ".3127"
    // depend on it.
    text::ScopedDecimalSeparator sep_{QLatin1Char('.')};
};

// The side argument counts from 0 while the entry text counts decks from 1, so side 1 gives "Deck
// #2".
TEST_F(DeckCopyTest, EntriesFollowTheListRowAndTheSidesOptions) {
    EXPECT_EQ(tools::DeckColourCopyEntry(0, "HVC        Munsell"), "Copy Deck #1 data: Munsell HVC");
    EXPECT_EQ(tools::DeckColourCopyEntry(0, "L*C*h"), "Copy Deck #1 data: L*C*h (ab)");
    EXPECT_EQ(tools::DeckColourCopyEntry(1, "xyY"), "Copy Deck #2 data: xyY");
    EXPECT_EQ(tools::DeckColourCopyEntry(0, "XYZ"), "Copy Deck #1 data: XYZ");
    EXPECT_EQ(tools::DeckColourCopyEntry(0, ""), "");  // no row selected: no entry
    // Both options are stored per side. Just side 1 is switched here, so the later entry of side 0
    // still has no "in D50".
    GV::D50modeDeck(1) = 1;
    GV::LabModeDeck(1) = 1;
    EXPECT_EQ(tools::DeckColourCopyEntry(1, "L*C*h"), "Copy Deck #2 data: L*C*h (uv) in D50");
    EXPECT_EQ(tools::DeckLabCopyEntry(1, "L*u*v*"), "Copy Deck #2 data: L*u*v* in D50");
    EXPECT_EQ(tools::DeckLabCopyEntry(0, "L*a*b*"), "Copy Deck #1 data: L*a*b*");
    // xyY is a row of the colour list, not of the L*a*b* list, so it yields no entry.
    EXPECT_EQ(tools::DeckLabCopyEntry(0, "xyY"), "");
}

// The entry text itself selects the vector and its number format, so these strings must match what
// DeckColourCopyEntry returns.
TEST_F(DeckCopyTest, ColourCopiesByTheirRules) {
    GV::D1XYZ(0) = 41.246;
    GV::D1XYZ(1) = 21.267;
    GV::D1XYZ(2) = 1.9334;
    EXPECT_EQ(tools::DeckColourCopyText(0, "Copy Deck #1 data: XYZ"), "41.25\t21.27\t1.933");
    // The decimals follow the rounded magnitude: 9.9996 would round to 10.000 and so moves up to
    // "10.00", while 9.9994 stays "9.999". The sign doesn't count as a digit.
    const struct {
        double x;
        const char* copied;
    } magnitude[] = {{9.9996, "10.00"}, {9.9994, "9.999"}, {100, "100.0"}, {-12.5, "-12.50"}};
    for (const auto& c : magnitude) {
        GV::D1XYZ(0) = c.x;
        // The tab closes the first field, so a copy with extra decimals such as "10.000" fails.
        EXPECT_TRUE(tools::DeckColourCopyText(0, "Copy Deck #1 data: XYZ").startsWith(QString(c.copied) + "\t"))
            << c.x;
    }
    // x and y take four fixed decimals without a leading zero; Y follows the magnitude rule.
    GV::D2xyY(0) = 0.3127;
    GV::D2xyY(1) = 0.329;
    GV::D2xyY(2) = 100;
    EXPECT_EQ(tools::DeckColourCopyText(1, "Copy Deck #2 data: xyY"), ".3127\t.3290\t100.0");
    GV::D1LCHab(0) = 50;
    GV::D1LCHab(1) = 5.5;
    // Hue has one decimal fewer than L* and C*, so 9.994 gives "9.99" and 9.996 gives "10.0".
    GV::D1LCHab(2) = 9.994;
    EXPECT_EQ(tools::DeckColourCopyText(0, "Copy Deck #1 data: L*C*h (ab)"), "50.00\t5.500\t9.99");
    GV::D1LCHab(2) = 9.996;
    EXPECT_TRUE(tools::DeckColourCopyText(0, "Copy Deck #1 data: L*C*h (ab)").endsWith("\t10.0"));
    GV::D2LCHuvD50(0) = 1;
    EXPECT_TRUE(tools::DeckColourCopyText(1, "Copy Deck #2 data: L*C*h (uv) in D50").startsWith("1.000\t"));
    // The hue's leading blank must not reach the copied text.
    GV::D1HVC(0) = " 5R";
    GV::D1HVC(1) = "4";
    GV::D1HVC(2) = "14";
    EXPECT_EQ(tools::DeckColourCopyText(0, "Copy Deck #1 data: Munsell HVC"), "5R 4/14");
    EXPECT_EQ(tools::DeckColourCopyText(0, "Copy Deck #2 data: XYZ"), "") << "the other deck's entry";
}

TEST_F(DeckCopyTest, EveryCopyReadsItsOwnDecksValues) {
    // Each array of deck 1 holds 12.25, 23.5, 34.7 and of deck 2 45.25, 56.5,
    // 67.7: a copy that reads the other deck or another array shows it.
    auto fill = [](auto& v, double a, double b, double c) {
        v(0) = a;
        v(1) = b;
        v(2) = c;
    };
    // Pointers let fill write into the global arrays themselves.
    for (auto* v : {&GV::D1XYZ, &GV::D1xyY, &GV::D1LCHab, &GV::D1LCHuv, &GV::D1LCHabD50, &GV::D1LCHuvD50, &GV::D1Lab,
                    &GV::D1LabD50, &GV::D1Luv, &GV::D1LuvD50})
        fill(*v, 12.25, 23.5, 34.7);
    for (auto* v : {&GV::D2XYZ, &GV::D2xyY, &GV::D2LCHab, &GV::D2LCHuv, &GV::D2LCHabD50, &GV::D2LCHuvD50, &GV::D2Lab,
                    &GV::D2LabD50, &GV::D2Luv, &GV::D2LuvD50})
        fill(*v, 45.25, 56.5, 67.7);
    // The same three numbers differ in text by notation: xyY has four decimals in its first two
    // fields, and L*C*h has one in its hue.
    const struct {
        const char* what;
        const char* left;
        const char* right;
    } colour[] = {
        {"XYZ", "12.25\t23.50\t34.70", "45.25\t56.50\t67.70"},
        {"xyY", "12.2500\t23.5000\t34.70", "45.2500\t56.5000\t67.70"},
        {"L*C*h (ab)", "12.25\t23.50\t34.7", "45.25\t56.50\t67.7"},
        {"L*C*h (uv)", "12.25\t23.50\t34.7", "45.25\t56.50\t67.7"},
        {"L*C*h (ab) in D50", "12.25\t23.50\t34.7", "45.25\t56.50\t67.7"},
        {"L*C*h (uv) in D50", "12.25\t23.50\t34.7", "45.25\t56.50\t67.7"},
    };
    for (const auto& c : colour) {
        EXPECT_EQ(tools::DeckColourCopyText(0, QStringLiteral("Copy Deck #1 data: ") + c.what), c.left) << c.what;
        EXPECT_EQ(tools::DeckColourCopyText(1, QStringLiteral("Copy Deck #2 data: ") + c.what), c.right) << c.what;
    }
    // Here the third field keeps two decimals, unlike the hue above.
    for (const char* what : {"L*a*b*", "L*a*b* in D50", "L*u*v*", "L*u*v* in D50"}) {
        EXPECT_EQ(tools::DeckLabCopyText(0, QStringLiteral("Copy Deck #1 data: ") + what), "12.25\t23.50\t34.70") << what;
        EXPECT_EQ(tools::DeckLabCopyText(1, QStringLiteral("Copy Deck #2 data: ") + what), "45.25\t56.50\t67.70") << what;
    }
}

TEST_F(DeckCopyTest, LabCopiesTakeMoreDecimalsThanTheBoxes) {
    // The first two values sit at tier edges and round up into the next tier, giving "100.0" and
    // "-10.00"; below 10 three decimals remain.
    GV::D1LabD50(0) = 99.995;
    GV::D1LabD50(1) = -9.9995;
    GV::D1LabD50(2) = 0.12345;
    EXPECT_EQ(tools::DeckLabCopyText(0, "Copy Deck #1 data: L*a*b* in D50"), "100.0\t-10.00\t.123");
    GV::D2Luv(0) = 42;
    EXPECT_TRUE(tools::DeckLabCopyText(1, "Copy Deck #2 data: L*u*v*").startsWith("42.00\t"));
    // An entry naming deck 1 copies nothing when asked of side 1.
    EXPECT_EQ(tools::DeckLabCopyText(1, "Copy Deck #1 data: L*u*v*"), "");
}

}  // namespace
