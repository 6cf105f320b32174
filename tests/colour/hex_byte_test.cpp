// The two-digit hexadecimal text of a colour level.

#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Halves go up: 7.5 gives 08 and 10.5 gives 0B, while 7.49 stays 07. Finite levels are clamped,
// 300 to FF and -4 to 00, but positive infinity gives 00, as NaN does.
TEST(HexByte, ClampsRoundsHalfUpAndAlwaysWritesTwoUpperCaseDigits) {
    struct Case {
        double level;
        const char* text;
    } cases[] = {{0, "00"},     {7.49, "07"},  {7.5, "08"},   {10.4, "0A"}, {10.5, "0B"},
                 {16, "10"},    {171, "AB"},   {254.5, "FF"}, {255, "FF"},  {300, "FF"},
                 {-4, "00"},    {-0.4, "00"},  {std::nan(""), "00"},
                 {std::numeric_limits<double>::infinity(), "00"},
                 {-std::numeric_limits<double>::infinity(), "00"}};
    for (const Case& c : cases)
        EXPECT_EQ(text::HexByte(c.level), c.text) << c.level;
}
