#pragma once
// CAM02-UCS coordinates J', a', b' of XYZ colours seen under a known white:
// the forward CIECAM02 model with fixed viewing conditions (c 0.69, Nc 1,
// LA 100, Yb 20) and full adaptation (D = 1), then the uniform colour space.
// Negative post-adaptation cone responses count as 0 before the compression.
// Mode 1 uses the CAT02 matrix with the gamut-fix third row; any other mode
// the standard CAT02 matrix. Nothing is normalised: the white and the samples
// must be on one scale (the reference results are for Yw = 100).

#include "colour/bounded_array.h"
#include "colour/mat3.h"

#include <cstdint>

namespace GlobalVariables {

class Cam02Ucs {
public:
    Cam02Ucs(const Vec3& white, int64_t mode);
    // (J', a', b') of one colour.
    Vec3 operator()(const Vec3& xyz) const;

    double Aw() const { return aw_; }

private:
    Vec3 Compressed(const Vec3& xyz) const;

    const Mat3* cat_;
    const Mat3* catInv_;
    Vec3 d_{};
    double fl_ = 0.0;
    double n_ = 0.0;
    double z_ = 0.0;
    double nbb_ = 0.0;
    double cz_ = 0.0;  // c · z, the lightness's exponent
    double aw_ = 0.0;
    double chromaScale_ = 0.0;  // (1.64 - 0.29^n)^0.73
    double flQuarter_ = 0.0;    // FL^0.25
    double tScale_ = 0.0;       // 50000/13 · Nc · Nbb
};

// J', a', b' of every sample column i = 0..U of `samples` (rows X, Y, Z; U its
// last column) into rows 0, 1, 2 of column i of `output`, which the caller
// sizes; nothing else of `output` is touched.
void CAM02_UCS(const tessara::Array1<double>& white, const tessara::Array2<double>& samples,
               tessara::Array2<double>& output, int64_t mode);

}  // namespace GlobalVariables
