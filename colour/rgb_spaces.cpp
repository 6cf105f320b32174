// RGB working-space matrices and the linear RGB <-> XYZ conversions.

#include "colour/conversions.h"
#include "colour/global_variables.h"

#include <cmath>

namespace GlobalVariables {

namespace {

double Det3Columns(const double a[3], const double b[3], const double c[3]) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) + c[0] * (a[1] * b[2] - a[2] * b[1]);
}

// The primaries' scale factors as the solution of the three columns (x, y, z
// of each primary) for the white at Y = 1, by Cramer's rule: no primary's y
// divides, so a primary on the diagram's floor (y 0) has its factor like any
// other. Columns that cannot be solved (primaries on one line) give the
// non-finite factors of a division by a determinant of 0.
void ScalesFromColumns(const double (&P)[3][3], const double (&w)[3], double (&S)[3]) {
    const double det = Det3Columns(P[0], P[1], P[2]);
    S[0] = Det3Columns(w, P[1], P[2]) / det;
    S[1] = Det3Columns(P[0], w, P[2]) / det;
    S[2] = Det3Columns(P[0], P[1], w) / det;
}

}  // namespace

void makeXYZ2RGB(const Array<double, 2>& primaries, const Array<double, 1>& white) {
    // Every argument element is read before anything is written.
    const double xR = primaries(0, 0), yR = primaries(0, 1), zR = primaries(0, 2);
    const double xG = primaries(1, 0), yG = primaries(1, 1), zG = primaries(1, 2);
    const double xB = primaries(2, 0), yB = primaries(2, 1), zB = primaries(2, 2);
    const double Xw = white(0), Yw = white(1), Zw = white(2);
    const double P[3][3] = {{xR, yR, zR}, {xG, yG, zG}, {xB, yB, zB}};

    // Scale factors of the primaries, so that they add up to the white
    // normalised to Y = 1. The closed-form elimination below divides by the
    // red y (and by two of its own terms); wherever it can, it gives the
    // factors, to the last digit, that every stored custom space was made
    // with. A red y of 0, or a term of 0 where the columns still solve,
    // takes the columns' solution, the same factors without those divisors.
    double S[3] = {};
    bool solved = false;
    if (yR != 0) {
        const double D = Xw * (zG * yR - yG * zR) + Zw * (yG * xR - xG * yR);
        const double a = (xR * Zw - zR * Xw) / D;
        const double c = (Xw * (yB * zR - zB * yR) + Zw * (xB * yR - yB * xR)) / D;
        const double SB = (Zw / Yw - zR / yR + a * (zR * yG / yR - zG)) / (zB + c * zG - zR * (c * yG + yB) / yR);
        const double SG = a + c * SB;
        const double SR = (1 - yG * SG - yB * SB) / yR;
        solved = std::isfinite(SR) && std::isfinite(SG) && std::isfinite(SB);
        S[0] = SR;
        S[1] = SG;
        S[2] = SB;
    }
    if (!solved) {
        const double w[3] = {Xw / Yw, 1, Zw / Yw};
        ScalesFromColumns(P, w, S);
    }

    double M[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M[i][j] = S[j] * P[j][i];

    const double det = M[0][0] * (M[1][1] * M[2][2] - M[2][1] * M[1][2]) -
                       M[0][1] * (M[1][0] * M[2][2] - M[2][0] * M[1][2]) +
                       M[0][2] * (M[1][0] * M[2][1] - M[2][0] * M[1][1]);
    const double adj[3][3] = {
        {M[1][1] * M[2][2] - M[2][1] * M[1][2], -(M[0][1] * M[2][2] - M[2][1] * M[0][2]),
         M[0][1] * M[1][2] - M[1][1] * M[0][2]},
        {-(M[1][0] * M[2][2] - M[2][0] * M[1][2]), M[0][0] * M[2][2] - M[2][0] * M[0][2],
         -(M[0][0] * M[1][2] - M[1][0] * M[0][2])},
        {M[1][0] * M[2][1] - M[2][0] * M[1][1], -(M[0][0] * M[2][1] - M[2][0] * M[0][1]),
         M[0][0] * M[1][1] - M[1][0] * M[0][1]},
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            RGB_to_XYZ(i, j) = M[i][j];
            XYZ_to_RGB(i, j) = adj[i][j] / det;
        }
}

void MatrixMult33_31(const Array<double, 2>& m, const Array<double, 1>& v, Array<double, 1>& out) {
    const double mm[9] = {m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2), m(2, 0), m(2, 1), m(2, 2)};
    const double vv[3] = {v(0), v(1), v(2)};
    double r[3];
    colour::MatMul33(mm, vv, r);
    out(2);  // bounds of the output first
    out(0) = r[0];
    out(1) = r[1];
    out(2) = r[2];
}

void RGB2XYZ() {
    const double* M = RGBtoXYZ.block(spaceID);
    const double v[3] = {RGBvector(0) / 2.55, RGBvector(1) / 2.55, RGBvector(2) / 2.55};
    double xyz[3];
    colour::MatMul33(M, v, xyz);
    StoreXYZ(xyz, PrefRGBvsRGB_clipXYZ);
}

void XYZ2RGB() {
    const double* M = XYZtoRGB.block(spaceID);
    const double v[3] = {XYZvector(0), XYZvector(1), XYZvector(2)};
    double rgb[3];
    colour::MatMul33(M, v, rgb);
    for (int i = 0; i < 3; ++i) {
        double c = rgb[i] * 2.55;
        // Flags only what lies beyond the tolerance band; NaN is flagged too.
        CLIPstatus(i) = (c >= -0.001 && c <= 255.001) ? 0 : 1;
        if (c > 255)
            c = 255;
        if (c < 0)
            c = 0;
        RGBvector(i) = c;
    }
    CLIPstatus(3) = 0;
}

int SystemMetrics() {
    SM_MinHsize = 792;
    SM_MinVsize = 554;
    SM_CYshift = 0;
    return 0;
}

}  // namespace GlobalVariables
