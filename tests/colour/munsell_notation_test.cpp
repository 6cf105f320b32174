#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "munsell_fixture.h"

namespace gv = GlobalVariables;

namespace {

class MunsellNotation : public ::testing::Test {
protected:
    void SetUp() override
    {
        gv::resetForTests();
        munsell_test::LoadTable({{50, 0, 0, 0, -1, 5, 0}});
    }
    void TearDown() override { gv::resetForTests(); }
};

TEST_F(MunsellNotation, HueFormatRules) {
    struct { double family, number; const char* text; } cases[] = {
        {-1, 1000000, "N.A."}, {-1, 5, "N"},     {2, 10, "10Y"},    {2, 9.96, "10Y"},
        {2, 9.94, "9.9Y"},     {0, 0, "10RP"}, {9, 12.5, "2.5R"}, {3, -25, "5.0R"},
        {1, 25, "5.0GY"},      {0, -120, "N.A."}, {9, 2.5, "2.5RP"},
        // Indices that no rule brings back into the table, and numbers that
        // no number of steps brings into range.
        {11, 0, "N.A."},       {-3, 15, "N.A."}, {10, 5, "N.A."},
        {0, -1e300, "N.A."},   {0, 1e300, "N.A."},
        // A number that shows as 0 is step 10 of the family before.
        {1, 0.02, "10R"},      {0, 0.04, "10RP"},  {9, 10.02, "10RP"},
        {5, 20.01, "10B"},     {2, 0.05, ".1Y"},   {3, -9.97, "10YR"},
        {0, std::numeric_limits<double>::quiet_NaN(), "N.A."},
        {0, std::numeric_limits<double>::infinity(), "N.A."},
        // Family indices that a step of 1 does not change, with numbers that
        // a step of 10 does not change: the stepping ends all the same.
        {std::numeric_limits<double>::infinity(), -1e300, "N.A."},
        {-std::numeric_limits<double>::infinity(), 1e300, "N.A."},
        {1e300, -1e300, "N.A."},           {-1e300, 1e300, "N.A."},
        {1e12, -1e300, "N.A."},            {-1e12, 1e300, "N.A."},
        {std::numeric_limits<double>::infinity(), 5, "N.A."},
        {std::numeric_limits<double>::quiet_NaN(), -5, "N.A."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Munsell::Munsell_hueFormat(c.family, c.number), QString::fromLatin1(c.text))
            << c.family << " " << c.number;
}

TEST_F(MunsellNotation, HueFromHueAngle) {
    struct { double a, b; const char* value; const char* text; } cases[] = {
        {0, 0, "5.0", "7.4RP"},  // position -1.0237 wraps to 38.9763
        {0, 10, "5.0", "4.9Y"},  // 90 degrees
        {10, 10, "2.5", "2.3YR"},  // blend of the value 2 and 3 curves
    };
    for (const auto& c : cases) {
        gv::LabVector(1) = c.a;
        gv::LabVector(2) = c.b;
        gv::Munsell_vector(1) = c.value;
        EXPECT_EQ(Munsell::h2H(), QString::fromLatin1(c.text)) << c.a << " " << c.b << " " << c.value;
    }
    gv::Munsell_vector(1) = "10.5";
    EXPECT_EQ(Munsell::h2H(), "10RP");

    // The value text is read with the locale's separator.
    text::ScopedDecimalSeparator comma(u',');
    gv::LabVector(1) = 10;
    gv::LabVector(2) = 10;
    gv::Munsell_vector(1) = "2,5";
    EXPECT_EQ(Munsell::h2H(), "2,3YR");

    // Components that are not numbers fall through to a defined angle.
    gv::LabVector(1) = std::numeric_limits<double>::quiet_NaN();
    gv::LabVector(2) = std::numeric_limits<double>::quiet_NaN();
    gv::Munsell_vector(1) = "NaN";
    EXPECT_FALSE(Munsell::h2H().isEmpty());
}

TEST_F(MunsellNotation, ChromaMaxAndDecimalSeparator) {
    EXPECT_EQ(Munsell::ChromaMax("PB"), 44);
    EXPECT_EQ(Munsell::ChromaMax("R"), 30);
    EXPECT_EQ(Munsell::ChromaMax("RP"), 36);
    EXPECT_EQ(Munsell::ChromaMax("N"), 0);
    EXPECT_EQ(Munsell::ChromaMax(""), 0);
    {
        text::ScopedDecimalSeparator comma(u',');
        EXPECT_EQ(Munsell::DecSepCheck(), ",");
    }
    text::ScopedDecimalSeparator point(u'.');
    EXPECT_EQ(Munsell::DecSepCheck(), ".");
}

TEST_F(MunsellNotation, DeltaLChSplitsThePair) {
    gv::DLxx(0, 0) = 50; gv::DLxx(0, 1) = 10; gv::DLxx(0, 2) = 0;
    gv::DLxx(1, 0) = 52; gv::DLxx(1, 1) = 0;  gv::DLxx(1, 2) = 20;
    double dE = std::sqrt(4.0 + 100 + 400), dL, dC, dH, dh;
    Munsell::DeltaLCh_ab(dE, dL, dC, dH, dh);
    EXPECT_DOUBLE_EQ(dL, 2);
    EXPECT_DOUBLE_EQ(dC, 10);
    EXPECT_NEAR(dH, std::sqrt(504.0 - 4 - 100), 1e-12);
    EXPECT_DOUBLE_EQ(dh, 90);
    double small = 0;  // a radicand below 0 gives 0
    Munsell::DeltaLCh_ab(small, dL, dC, dH, dh);
    EXPECT_EQ(dH, 0);
}

}  // namespace
