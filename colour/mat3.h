#pragma once
// Small fixed-size vector and matrix helpers of the colour engine.
//
// Products are summed over the column index in ascending order, starting at 0,
// so that results are bit-for-bit reproducible across callers.

#include <array>

namespace GlobalVariables {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;  // m[row][column]

// m × v, each component summed over j = 0..2 ascending.
constexpr Vec3 MulMV(const Mat3& m, const Vec3& v) {
    Vec3 r{};
    for (int i = 0; i < 3; ++i) {
        double s = 0.0;
        for (int j = 0; j < 3; ++j) s += m[i][j] * v[j];
        r[i] = s;
    }
    return r;
}

// a × b, element (i, j) summed over k = 0..2 ascending.
constexpr Mat3 MulMM(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
            r[i][j] = s;
        }
    return r;
}

}  // namespace GlobalVariables
