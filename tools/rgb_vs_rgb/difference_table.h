#pragma once
// The side-to-side difference table of the RGB vs RGB window: fourteen
// formula rows (the formula menu's items) of five columns each: the total,
// the lightness, chroma and hue parts and the hue-angle difference.

#include "colour/colour_difference.h"

#include <QString>

#include <array>

namespace tools {

// The two sides' colours as the table compares them: [0] left, [1] right.
struct SidePairs {
    std::array<GlobalVariables::LabColour, 2> lab, luv, labD50, luvD50;
};

using DifferenceRow = std::array<double, 5>;
using DifferenceRows = std::array<DifferenceRow, 14>;

// The formula menu's items; item r shows row r.
extern const std::array<QString, 14> kDeltaFormulas;

// Every row, right side minus left side. `sign` (+1, or -1 converting right
// to left) turns the signed columns to read sample minus reference; the
// magnitudes (the totals and the hue parts of rows 0-11) carry none. The
// CIE94 and CMC rows are weighted by `weighting`.
DifferenceRows DifferenceTable(const SidePairs& sides, double sign, GlobalVariables::DifferenceWeighting weighting);

// A CIEDE2000 row: the lightness part and the chroma and hue parts along the
// principal axes of the chroma-hue term, so that the squares of columns 1-3
// sum to the square of the total (column 0); all four columns signed.
DifferenceRow DE2000PrincipalRow(const GlobalVariables::DifferenceParts& parts, double sign);

// A difference read-out: two decimals below 9.995 in magnitude, else one.
QString DeltaBoxText(double value);

// Whether row r compares the sides in their own illuminants.
bool OwnIlluminantRow(int row);

}  // namespace tools
