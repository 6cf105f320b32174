/*
 * Checks a closed-outline interpolator that takes vertices as the columns of a two-row array, x
 * above y, and writes the result in the same layout. Each edge, the closing one included, yields
 * as many columns as there are steps, starting with its own first vertex, so vertex j lands at
 * column j * steps. The cases compare small polygons with exact values, then cover repeated
 * vertices and input that yields nothing.
 */
#include "colour/outline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tessara::Array2;

Array2<double> Polygon(std::initializer_list<std::array<double, 2>> pts) {
    // The constructor takes upper bounds, not sizes: three points give (1, 2), a 2 by 3 array.
    Array2<double> m(1, static_cast<int>(pts.size()) - 1);
    int k = 0;
    for (const auto& p : pts) {
        m(0, k) = p[0];
        m(1, k) = p[1];
        ++k;
    }
    return m;
}

void ExpectColumns(const Array2<double>& out, std::initializer_list<std::array<double, 2>> expected) {
    // The fatal size checks leave this helper before the loop could read past the array.
    ASSERT_EQ(out.extent(0), 2);
    ASSERT_EQ(out.extent(1), static_cast<int>(expected.size()));
    int k = 0;
    for (const auto& e : expected) {
        EXPECT_NEAR(out(0, k), e[0], 1e-12) << "column " << k;
        EXPECT_NEAR(out(1, k), e[1], 1e-12) << "column " << k;
        ++k;
    }
}

TEST(CatmullRomOutline, OneStepReturnsTheVertices) {
    Array2<double> out;
    GlobalVariables::InterpolPolyCatmullRom(Polygon({{1, 2}, {3, 5}, {-4, 0}}), 1, out);
    ExpectColumns(out, {{1, 2}, {3, 5}, {-4, 0}});
}

TEST(CatmullRomOutline, SquareWithEqualChordsIsTheUniformSpline) {
    Array2<double> out;
    GlobalVariables::InterpolPolyCatmullRom(Polygon({{1, 0}, {0, 1}, {-1, 0}, {0, -1}}), 2, out);
    // Halfway along an edge the uniform weights are (-1, 9, 9, -1) / 16: x between (1, 0) and (0,
    // 1) is (9 + 1) / 16 = 0.625.
    ExpectColumns(out, {{1, 0}, {0.625, 0.625}, {0, 1}, {-0.625, 0.625},
                        {-1, 0}, {-0.625, -0.625}, {0, -1}, {0.625, -0.625}});
}

TEST(CatmullRomOutline, TwoVerticesWalkThereAndBack) {
    Array2<double> out;
    GlobalVariables::InterpolPolyCatmullRom(Polygon({{0, 0}, {4, 0}}), 3, out);
    ExpectColumns(out, {{0, 0}, {28.0 / 27, 0}, {80.0 / 27, 0}, {4, 0}, {80.0 / 27, 0}, {28.0 / 27, 0}});
}

// A repeated vertex: the edge of zero length stays at the vertex, and the
// neighbouring edge interpolates towards it instead of towards (0, 0).
TEST(CatmullRomOutline, RepeatedVertexStaysOnTheOutline) {
    Array2<double> out;
    GlobalVariables::InterpolPolyCatmullRom(Polygon({{0, 0}, {4, 0}, {4, 0}, {0, 4}}), 2, out);
    ASSERT_EQ(out.extent(1), 8);
    // Chords 4, 4 and 0 put the knots at 0, 1, 2, 2 in chord units; halfway, at 1.5, the two inner
    // blends (1.5, -0.5) and (3, 0) average to (2.25, -0.25).
    EXPECT_NEAR(out(0, 1), 2.25, 1e-12);
    EXPECT_NEAR(out(1, 1), -0.25, 1e-12);
    // Column 3 is the inner step of the zero-length edge 1.
    EXPECT_EQ(out(0, 3), 4.0);
    EXPECT_EQ(out(1, 3), 0.0);
    const double vertices[][2] = {{0, 0}, {4, 0}, {4, 0}, {0, 4}};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(out(0, 2 * j), vertices[j][0]);
        EXPECT_EQ(out(1, 2 * j), vertices[j][1]);
    }
}

TEST(CatmullRomOutline, RepeatedPointsFarFromTheOriginNeverReachTheCentre) {
    // A gamut-like ring of radius about 100 with two doubled points.
    Array2<double> pts(1, 15);
    for (int k = 0; k < 16; ++k) {
        // Points 5 and 11 copy 4 and 10, leaving 45 degree gaps after them; even a straight chord
        // there stays 100 * cos(22.5°), about 92.4, from the centre, above the limit of 90.
        const int src = (k == 5 || k == 11) ? k - 1 : k;
        const double a = src * 2 * 3.141592653589793 / 16;
        pts(0, k) = 100 * std::cos(a);
        pts(1, k) = 100 * std::sin(a);
    }
    for (int steps : {5, 10}) {
        Array2<double> out;
        GlobalVariables::InterpolPolyCatmullRom(pts, steps, out);
        ASSERT_EQ(out.extent(1), 16 * steps);
        for (int c = 0; c < out.extent(1); ++c)
            EXPECT_GT(std::hypot(out(0, c), out(1, c)), 90.0) << "steps " << steps << " column " << c;
    }
}

TEST(CatmullRomOutline, OutsideTheDomainGivesNoColumns) {
    // Starts with four columns, so a result of none shows that old contents are dropped.
    Array2<double> out(1, 3);
    GlobalVariables::InterpolPolyCatmullRom(Polygon({{1, 1}}), 5, out);
    EXPECT_EQ(out.extent(1), 0);
    GlobalVariables::InterpolPolyCatmullRom(Polygon({{1, 1}, {2, 2}}), 0, out);
    EXPECT_EQ(out.extent(1), 0);
}

}  // namespace
