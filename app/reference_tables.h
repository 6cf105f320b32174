#pragma once
// Constant tables that the start-up loaders copy into GlobalVariables.

#include <array>

namespace App::tables {

struct PredefinedSpace {
    const char* name;
    int illuminant;  // row of the illuminant table
    std::array<std::array<float, 3>, 3> primaries;  // red, green, blue: x, y, z
    std::array<std::array<double, 3>, 3> XYZtoRGB;
    std::array<std::array<double, 3>, 3> RGBtoXYZ;
    std::array<double, 5> gamma;  // tone-curve parameters p0..p4
};

// Slots 0 to 23 of the RGB working-space table.
extern const std::array<PredefinedSpace, 24> kSpaces;
// The 46 points of the CIE 1931 spectral-locus outline.
extern const std::array<float, 46> kLocusX;
extern const std::array<float, 46> kLocusY;
// [data set][vertex: cyan, blue, magenta, red, yellow, green][x, y].
extern const std::array<std::array<std::array<float, 2>, 6>, 8> kCMYK;
// [patch 0..18][set: C, D50, D65][x, y].
extern const std::array<std::array<std::array<float, 2>, 3>, 19> kColorChecker;

}  // namespace App::tables
