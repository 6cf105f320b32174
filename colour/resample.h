#pragma once
// Spectral resampling: 10 nm spectra (36 values, 380 to 730 nm) to 5 nm
// spectra (71 values) by linear, Lagrange or natural cubic-spline
// interpolation, and the triangular-weighted reduction of a spectrum to every
// n-th sample.
//
// The 5 nm resamplers read input slots 0..35 and write output slots 0..70
// only: slot 2·i takes input i unchanged, slot 2·i + 1 the midpoint. They
// check no sizes up front: a short input or output throws
// tessara::OutOfBoundsException at the first slot that does not exist, with
// the slots written before it keeping their new values. Longer arrays keep
// their further slots untouched.

#include "colour/bounded_array.h"

#include <cstdint>
#include <span>

namespace GlobalVariables {

void InterpolateLinear(const tessara::Array1<double>& input, tessara::Array1<double>& output);
void InterpolateLagrange(const tessara::Array1<double>& input, tessara::Array1<double>& output);
void InterpolateCubicSpline(const tessara::Array1<double>& input, tessara::Array1<double>& output);

// The same resamplers between plain buffers of 36 and 71 values: the same
// values to the bit, with no slot checked (the sizes are in the types).
void InterpolateLinearPlain(std::span<const double, 36> input, std::span<double, 71> output);
void InterpolateLagrangePlain(std::span<const double, 36> input, std::span<double, 71> output);
void InterpolateCubicSplinePlain(std::span<const double, 36> input, std::span<double, 71> output);

// Replaces spectrum(0), spectrum(n), spectrum(2n), ... by the mean under a
// triangle of 2n − 1 weights (n samples wide at half height) and sets every
// other value to 0. Beyond the ends the window repeats the end value (the last
// output index L = U − U mod n repeats its own value, even where the array goes
// on past L). Widths below 1 and spectra of fewer than n + 1 values are left
// unchanged.
void TriangularSmooth(tessara::Array1<double>& spectrum, int64_t n);

}  // namespace GlobalVariables
