/*
 * Runs gv::RealCIE over colours on both sides of the spectral locus and checks which ones it
 * accepts. A helper packs three numbers into an array and passes them on with an observer, a white
 * and a mode, so the table of chromaticities and the list of black and zero-luminance colours can
 * share it. The remaining tests call the Lab and XYZ conversions directly and check that the
 * tabulated locus pieces are ordered and join up.
 */
#include "colour/global_variables.h"

#include <gtest/gtest.h>

namespace gv = GlobalVariables;

namespace {

bool real(double a, double b, double c, int mode, const char16_t* observer = u"2",
          const char16_t* white = u"D65") {
    // The constructor takes the highest index, so 2 gives three elements, 0 to 2.
    gv::Array<double, 1> colour(2);
    colour(0) = a;
    colour(1) = b;
    colour(2) = c;
    // The copy shows that the check leaves its argument alone: the comparison below fails if a
    // conversion is written back into the caller's colour.
    const gv::Array<double, 1> before = colour;
    const bool r = gv::RealCIE(colour, white, observer, mode);
    EXPECT_EQ(colour, before);
    return r;
}

struct XyCase {
    double x, y;
    const char16_t* observer;
    bool real;
};

class RealCIEChromaticity : public ::testing::TestWithParam<XyCase> {};

TEST_P(RealCIEChromaticity, AgainstTheLocus) {
    const XyCase& c = GetParam();
    EXPECT_EQ(real(c.x, c.y, 50, 0, c.observer), c.real)
        << c.x << "," << c.y << " " << QString::fromUtf16(c.observer).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealCIEChromaticity,
    ::testing::Values(XyCase{0.3, 0.3, u"2", true}, XyCase{0.3, 0.3, u"10F", true},
                      XyCase{0.3, 0.3, u"none", true}, XyCase{0.45, 0.3, u"2", true},
                      XyCase{0.45, 0.3, u"none", false},
                      XyCase{0.73469, 0.26531, u"2", true},  // red end: every test on its edge
                      XyCase{0.7347, 0.2653, u"2", false}, XyCase{0.0743, 0.8338, u"2", true},
                      XyCase{0.08, 0.83, u"2", true}, XyCase{0.08, 0.83, u"10", false},
                      XyCase{0.6, 0.39, u"2", true}, XyCase{0.6, 0.41, u"2", false},
                      XyCase{0.174, 0.005, u"2", true}, XyCase{0.176, 0.005, u"2", false},
                      XyCase{0.1, 0.1, u"2", false}, XyCase{0.104, 0.1, u"2", true},
                      XyCase{0, 0, u"2", false},
                      XyCase{0.104996, 0.3, u"2", true},  // rounds to 0.105: outside the box, inside the locus
                      XyCase{0.04076, 0.31698, u"2", true}, XyCase{0.04, 0.31698, u"2", false},
                      XyCase{0.03620, 0.33333, u"2", false}, XyCase{0.0385, 0.33333, u"2", true},
                      XyCase{0.72, 0.27, u"10", false}, XyCase{0.70, 0.29, u"10", true},
                      XyCase{0.16499, 0.01827, u"2F", true}, XyCase{0.17, 0.0158, u"2F", false},
                      XyCase{0.17682, 0.02458, u"10F", true}, XyCase{0.2, 0.02, u"10F", false}));

TEST(RealCIE, BlackAndZeroLuminanceRules) {
    EXPECT_TRUE(real(0, 0, 0, 1));
    EXPECT_TRUE(real(0, 0, 0, 1, u"2", u"A"));
    EXPECT_FALSE(real(5, 0, 0, 1));
    EXPECT_FALSE(real(0, 0, 5, 1));
    EXPECT_FALSE(real(0, 3, 0, 2));
    EXPECT_TRUE(real(0, 0, 0, 2));
    EXPECT_TRUE(real(1, -1, 0, 1));  // sum 0: taken at the white
    EXPECT_FALSE(real(10, -1, 10, 1));
    EXPECT_TRUE(real(50, 10, -20, 2));
    // An a* of -300 gives (50 + 16) / 116 - 300 / 500 = 0.569 - 0.6 = -0.031, which makes X
    // negative.
    EXPECT_FALSE(real(50, -300, 0, 2));
    EXPECT_FALSE(real(0.3, 0.3, 0, 7));  // unknown mode: x = y = 0
}

TEST(RealCIE, HelperConversions) {
    gv::Array<double, 1> lab(2), xyY(2);
    lab(0) = 50;
    // The conversion works in place, so lab(0) holds X afterwards. Here 0.569 - 500 / 500 =
    // -0.431, a negative X that clipping would hide.
    lab(1) = -500;
    lab(2) = 0;
    gv::Lab2XYZnoClip(lab, u"D65", 2);
    EXPECT_LT(lab(0), 0);  // never clipped
    gv::Array<double, 1> black(2);
    gv::XYZ2xyY_new(black, xyY, u"D65", 2);
    EXPECT_DOUBLE_EQ(xyY(0), 95.0499505 / (95.0499505 + 100 + 108.8830888));
    EXPECT_EQ(xyY(2), 0);
    // One element too few: the highest index is 1, which leaves no place for Y.
    gv::Array<double, 1> shortOut(1);
    EXPECT_THROW(gv::XYZ2xyY_new(black, shortOut, u"D65", 2), gv::OutOfBoundsException);
}

TEST(RealCIE, LocusPiecesAreMonotonicAndMeetWhereTheyShould) {
    using colour::data::kObs2_lowerLeft;
    using colour::data::kObs2_upperLeft;
    using colour::data::kObs2_violet;
    // The violet piece must fall strictly, while the lower left piece below may hold equal
    // neighbours.
    for (int i = 1; i < 25; ++i)
        EXPECT_LT(kObs2_violet[i].y, kObs2_violet[i - 1].y);
    for (int i = 1; i < 89; ++i)
        EXPECT_LE(kObs2_lowerLeft[i].y, kObs2_lowerLeft[i - 1].y);
    EXPECT_EQ(kObs2_lowerLeft[1].x, kObs2_upperLeft[0].x);
    EXPECT_EQ(kObs2_violet[24].x, kObs2_lowerLeft[88].x);
    EXPECT_EQ(kObs2_violet[8].x, 0.17451);
    EXPECT_EQ(kObs2_violet[8].y, 0.00518);
}

}  // namespace
