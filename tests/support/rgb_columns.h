#pragma once
// The RGB to XYZ matrix of a set of primaries and a white worked out on its
// own, to hold the program's matrices against: the primaries' columns
// (x, y, 1 - x - y) solved for the white at Y = 1 by Gaussian elimination
// with partial pivoting, each column then scaled by its factor. No primary's
// y divides, so a primary on the diagram's floor (y 0) is solved like any
// other; columns that cannot be solved give nothing.

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace test_support {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// `xy`: x, y of red, green and blue; the white's x, y and z (a table's
// white stores its own z, which may differ from 1 - x - y in the last digits).
inline std::optional<Matrix3> ColumnsMatrix(const double (&xy)[3][2], double whiteX, double whiteY, double whiteZ) {
    Matrix3 a{};
    std::array<double, 3> b{whiteX / whiteY, 1.0, whiteZ / whiteY};
    for (int j = 0; j < 3; ++j) {
        a[0][j] = xy[j][0];
        a[1][j] = xy[j][1];
        a[2][j] = 1 - xy[j][0] - xy[j][1];
    }
    const Matrix3 columns = a;
    for (int k = 0; k < 3; ++k) {
        int pivot = k;
        for (int i = k + 1; i < 3; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[pivot][k]))
                pivot = i;
        if (std::fabs(a[pivot][k]) < 1e-12)
            return std::nullopt;
        std::swap(a[k], a[pivot]);
        std::swap(b[k], b[pivot]);
        for (int i = k + 1; i < 3; ++i) {
            const double f = a[i][k] / a[k][k];
            for (int j = k; j < 3; ++j)
                a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    std::array<double, 3> s{};
    for (int k = 2; k >= 0; --k) {
        double v = b[k];
        for (int j = k + 1; j < 3; ++j)
            v -= a[k][j] * s[j];
        s[k] = v / a[k][k];
    }
    Matrix3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = columns[i][j] * s[j];
    return m;
}

// The white's z as 1 - x - y.
inline std::optional<Matrix3> ColumnsMatrix(const double (&xy)[3][2], double whiteX, double whiteY) {
    return ColumnsMatrix(xy, whiteX, whiteY, 1 - whiteX - whiteY);
}

}  // namespace test_support
