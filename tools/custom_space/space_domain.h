#pragma once
// The values of the custom RGB space that the dialog applies and that the
// preferences file keeps, under one rule for both: the dialog's OK applies
// only a space of this domain, and the preferences reader takes exactly the
// spaces of it (Custom_primaries, Custom_Illuminant, Custom_SpaceCode).
//
// - A primary's x and y each lie from -1 to 1 (a working space's primaries
//   may lie outside the spectral locus, below 0: ACES AP0's blue is 0.0001,
//   -0.077), and so may z = 1 - x - y (a red beyond x + y = 1).
// - The white's x and y each lie from 0 to 1, y above 0, x + y at most 1.
// - The white lies inside the primaries' triangle, and the space's matrices
//   made from the two are finite and invertible.
// - The code addresses rows of the space tables (see SpaceCodeInTables).
//
// A predefined space applied through the dialog keeps its white narrowed to
// single precision, so the white's sum x + y is held to 1 within that
// precision.

#include <QString>

#include <array>

namespace tools::custom_space {

// The sum x + y of the white above 1 that still counts as 1: a four-decimal
// text that sums to 1, or a value narrowed to single precision.
inline constexpr double kChromaticitySumSlack = 1e-6;

// The primaries, x and y of red, green and blue.
using Primaries = std::array<std::array<double, 2>, 3>;

// A primary's x or y on its own.
bool PrimaryCoordinateInDomain(double v);
// A primary's x and y as a pair.
bool PrimaryPairInDomain(double x, double y);
// The white's x and y.
bool WhiteInDomain(double x, double y);
// The matrices of `p` with the white x, y: every element finite and the RGB
// to XYZ matrix invertible. The shared matrices GlobalVariables::RGB_to_XYZ
// and XYZ_to_RGB are left as they were.
bool SpaceMatricesUsable(const Primaries& p, double whiteX, double whiteY);
// Primaries of the domain on their own: each pair of it, and a triangle
// around its own centre whose matrices can be made.
bool PrimariesInDomain(const Primaries& p);
// The whole space: both of the domain, the white strictly inside the
// triangle (not on its edges) and the matrices usable.
bool SpaceInDomain(const Primaries& p, double whiteX, double whiteY);

// Which value of a space outside the domain breaks which rule, in the first
// rule it breaks, in the order: each primary's x and y, the primaries on one
// line (the one set whose columns cannot be solved for a white), the white's
// x and y, the white against the triangle, the matrices. A primary's y of 0
// breaks none: its column is x, 0, z like any other. `box` is the field at
// fault: 0 to 8 the primaries' fields (3 x primary + coordinate), kWhiteX or
// kWhiteY the white's.
struct SpaceFault {
    static constexpr int kWhiteX = 9;
    static constexpr int kWhiteY = 10;
    QString text;  // empty: the space is of the domain
    int box = -1;
    explicit operator bool() const { return !text.isEmpty(); }
};
SpaceFault FaultOfPrimaries(const Primaries& p);
SpaceFault FaultOfSpace(const Primaries& p, double whiteX, double whiteY);

// The stored space code addresses the space slots (0 to 24) by its first two
// bytes, and, when they read 99, the white rows (0 to 7) by the next two; 99
// stands for the user's own values. The primaries and tone-curve parts are
// read by the dialog as rows, where a number outside the table reads as the
// user's own row, so that every such code is one the dialog opens.
bool SpaceCodeInTables(const QString& code);

}  // namespace tools::custom_space
