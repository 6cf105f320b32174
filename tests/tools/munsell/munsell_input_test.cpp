/*
 * Checks the text handling behind the Munsell boxes as plain functions, without opening a window.
 * A table drives the number cleaning from typed text to shown text, caret position and range cut;
 * separate tests cover formatting by magnitude, reading a notation back into family and numbers,
 * and joining rows for the clipboard. The decimal separator is passed to most of these functions,
 * and the cleaning test also sets it for the program's formatting, so that both agree.
 */
#include "tools/munsell/munsell_input.h"

#include "colour/text_format.h"

#include <gtest/gtest.h>

namespace {

using namespace tools::munsell;

// One row of the cleaning table. The decimals are 0 for an integer box and -1 for automatic
// decimals; range is 1 when the number was cut to the upper bound, -1 when cut to the lower one
// and 0 when it fitted.
struct CleanCase {
    const char* typed;
    char separator;
    float lower, upper;
    int decimals;
    const char* shown;
    int caret;  // kStays: where it was
    int range;
};

// No caret position is negative, so -1 can stand for an empty caret result in value_or.
constexpr int kStays = -1;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CleanCase. A failing row is then named by its input and not by its bytes.
void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << '"' << c.typed << "\" " << c.separator << ' ' << c.decimals;
}

class CleaningTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleaningTest, CleansClampsFormatsAndPlacesTheCaret) {
    const CleanCase& c = GetParam();
    const QChar sep = QLatin1Char(c.separator);
    text::ScopedDecimalSeparator locale(sep);
    // The box's full cleaning as the window runs it (shell::TakeNumber).
    const io::CleanedNumber n =
        io::CleanNumber(QString::fromUtf8(c.typed), c.lower, c.upper, c.decimals == 0, DataInForm(c.decimals), sep);
    EXPECT_EQ(n.caret.value_or(kStays), c.caret);
    EXPECT_EQ(n.text, QString::fromUtf8(c.shown));
    EXPECT_EQ(n.cut, c.range);
}

// A dropped character can move the caret to where it stood: "12a" gives 2, and "-5" in a box from
// 0 gives 0. A cut number puts it at the end, as "300" becomes "255" with the caret at 3.
// Automatic decimals keep three figures: 5.00, 50.0, 150.
INSTANTIATE_TEST_SUITE_P(
    Table, CleaningTest,
    ::testing::Values(
        CleanCase{"1.2.3", '.', 0, 100, 2, "1.23", 2, 0}, CleanCase{"12a", '.', 0, 100, 2, "12.00", 2, 0},
        CleanCase{"-5", '.', 0, 100, 2, "5.00", 0, 0}, CleanCase{"1.5", ',', 0, 100, 2, "1,50", kStays, 0},
        CleanCase{"1,5", ',', 0, 100, 2, "1,50", kStays, 0}, CleanCase{"1,5", '.', 0, 100, 2, "1.50", kStays, 0},
        // Integer boxes, 0 to 255.
        CleanCase{"12.5", '.', 0, 255, 0, "13", kStays, 0}, CleanCase{"300", '.', 0, 255, 0, "255", 3, 1},
        CleanCase{"12,4", ',', 0, 255, 0, "12", kStays, 0}, CleanCase{"-12,5", '.', -200, 200, 1, "-12.5", kStays, 0}, CleanCase{"-7", '.', 0, 255, 0, "7", 0, 0},
        CleanCase{"", '.', 0, 255, 0, "0", kStays, 0}, CleanCase{"Lümen", '.', 0, 255, 0, "0", 1, 0},
        // A negative lower bound keeps a leading sign.
        CleanCase{"-5", '.', -200, 200, 2, "-5.00", kStays, 0}, CleanCase{"5-", '.', -200, 200, 2, "5.00", 1, 0},
        CleanCase{"--5", '.', -200, 200, 2, "-5.00", 1, 0}, CleanCase{"-0", '.', -200, 200, 2, "-.00", 2, 0},
        CleanCase{"05", '.', 0, 10, 1, "5.0", 1, 0}, CleanCase{"-05", '.', -10, 10, 1, "-5.0", 2, 0},
        CleanCase{"-250", '.', -200, 200, 2, "-200.0", 6, -1},
        // Automatic decimals.
        CleanCase{"5", '.', -999, 999, -1, "5.00", kStays, 0},
        CleanCase{"50", '.', -999, 999, -1, "50.0", kStays, 0},
        CleanCase{"150", '.', -999, 999, -1, "150", kStays, 0},
        CleanCase{"99.7", '.', -999, 999, -1, "99.7", kStays, 0},
        CleanCase{"9.995", '.', -999, 999, -1, "9.99", kStays, 0},
        CleanCase{"0", '.', -999, 999, -1, ".00", 1, 0},
        // Chroma cut to the family's maximum: "MAX for".
        CleanCase{"25", '.', 0, 20, 1, "20.0", 4, 1}));

// The limits lie where rounding would add a figure: 9.995 is already shown with one decimal as
// "10.0", and 99.95 with none as "100". The sign does not count towards the size, and asking for 0
// figures gives an empty text.
TEST(MunsellFormatTest, CustomFormatByMagnitude) {
    text::ScopedDecimalSeparator dot(QLatin1Char('.'));
    const QChar sep = QLatin1Char('.');
    EXPECT_EQ(CustomFormat(9.994, 3, sep), "9.99");
    EXPECT_EQ(CustomFormat(9.995, 3, sep), "10.0");
    EXPECT_EQ(CustomFormat(99.94, 3, sep), "99.9");
    EXPECT_EQ(CustomFormat(99.95, 3, sep), "100");
    EXPECT_EQ(CustomFormat(-52.34, 3, sep), "-52.3");
    EXPECT_EQ(CustomFormat(0, 3, sep), ".00");
    EXPECT_EQ(CustomFormat(5, 0, sep), "");
    EXPECT_EQ(CustomFormat(70.8, 3, QLatin1Char(',')), "70,8");
}

TEST(MunsellNotationTest, ReadsTheFamilyAndNumbersOfAShownNotation) {
    const QChar sep = QLatin1Char('.');
    // Rows follow the hue circle from R at 0 to RP at 9, with N at 10. Hue 0 of a family is hue 10
    // of the one before, so "0YR" becomes 10 in row 0 and "0R" wraps round to 10 in row 9. The
    // chroma may come with or without its slash.
    const struct {
        const char *hue, *value, *chroma;
        int row;  // -1 none
        double hueNumber;  // -1 none
        double v, c;
    } cases[] = {
        {"5.0YR", "6.5", "/ 12.0", 1, 5, 6.5, 12}, {"2.5RP", "4", "/ 6.2", 9, 2.5, 4, 6.2},
        {"7.5PB", "3", "8", 7, 7.5, 3, 8},         {"0YR", "5", "2", 0, 10, 5, 2},
        {"0R", "5", "2", 9, 10, 5, 2},              {"N", "5.0", "/ 0.0", 10, -1, 5, 0},
        {"N.A.", "", "", 10, -1, 0, 0},             {"", "", "", -1, -1, 0, 0},
        {"10GY", "8", "/6.2", 3, 10, 8, 6.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hue);
        const NotationInput in = ReadNotation(c.hue, c.value, c.chroma, sep);
        EXPECT_EQ(in.row.value_or(-1), c.row);
        EXPECT_DOUBLE_EQ(in.hue.value_or(-1), c.hueNumber);
        EXPECT_DOUBLE_EQ(in.value, c.v);
        EXPECT_DOUBLE_EQ(in.chroma, c.c);
    }
}

TEST(MunsellCopyTextTest, RowsAsTabsTuplesAndNotations) {
    EXPECT_EQ(TabJoined("12", "34", "56"), "12\t34\t56");
    EXPECT_EQ(Tuple("12", "34", "56"), "(12, 34, 56)");
    // Only a separator left at the end is dropped; one between digits stays.
    EXPECT_EQ(AdjustedLab("50,", QLatin1Char(',')), "50");
    EXPECT_EQ(AdjustedLab("-3,5", QLatin1Char(',')), "-3,5");
    // The shown chroma carries "/ " in front. The tabbed form leaves it out, and the notation
    // below puts back a slash without the space.
    EXPECT_EQ(HvcTabbed("5.0YR", "6.5", "/ 12.0"), "5.0YR\t6.5\t12.0");
    EXPECT_EQ(HvcString("5.0YR", "6.5", "/ 12.0"), "5.0YR 6.5/12.0");
}

}  // namespace
