#pragma once
// Constant tables of the colour-rendering indices (generated, see
// data/rendering/). A 10 nm row holds 380 + 10·j nm, a 5 nm row 380 + 5·i nm.

#include <array>

namespace GlobalVariables::RenderingTables {

using Row36 = std::array<double, 36>;
using Row71 = std::array<double, 71>;

// CIE daylight components S0, S1, S2, one decimal as published.
extern const std::array<Row36, 3> kDaylightBasis;
// CIE 13.3 test colour samples TCS01..TCS14 (sample first, then wavelength).
extern const std::array<Row71, 14> kTcs;
// NIST CQS 9.0 samples VS1..VS15.
extern const std::array<Row71, 15> kCqsVs;
// The ten memory-colour objects, in the order of the MCRI scores.
extern const std::array<Row71, 10> kMcriObjects;
// x̄10, ȳ10, z̄10 with the six significant digits of the 1 nm table.
extern const std::array<Row71, 3> kCmf10_5nm_6sig;

// Visible-range metameric pairs: five reference samples, and five metameric
// samples for each of D50, D55, D65 and D75 (in that order). A constructed
// stand-in that meets the published checks (see data/README.md).
extern const std::array<Row71, 5> kIso23603Reference;
extern const std::array<std::array<Row71, 5>, 4> kIso23603Metameric;

}  // namespace GlobalVariables::RenderingTables
