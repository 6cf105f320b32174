#pragma once
// ISO 5-3 status densities of a 10 nm reflectance spectrum, and the CIELAB
// function values relative to D50 used for spot colour tone values.

#include <QString>

#include <array>
#include <span>

namespace GlobalVariables {

// One weight row: index i is 380 + 10·i nm.
using StatusWeightRow = std::array<double, 36>;

struct StatusWeights {
    StatusWeightRow red, green, blue;
};

// The red, green and blue rows of "Status A", "Status E", "Status I" or
// "Status T" (exact names); nullptr for any other text.
const StatusWeights* StatusWeightsFor(const QString& status);
// The visual row shared by every status.
const StatusWeightRow& VisualWeights();

// Densities of a reflectance spectrum (36 values, 380-730 nm) for a status.
// Writes result[0..4]: red, green, blue and visual density, then the index
// 0-3 of the largest of them (the later channel wins ties). The result holds
// at least five elements; nothing beyond index 4 is touched. A weighted sum
// of 0 gives +infinity, a negative one NaN; nothing is clipped.
void D_ISO(std::span<const double> spectrum, const QString& status, std::span<double> result);

// Vx, Vy, Vz = 116·f(t) − 16 for the ratios X/Xn, Y/100, Z/Zn against the
// D50 white of the 2° observer. xyz and out hold at least three elements.
void XYZ2Vxyz(std::span<const double> xyz, std::span<double> out);

}  // namespace GlobalVariables
