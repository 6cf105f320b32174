#pragma once
// The Ohno 2013 steps of the CCT floors, from the nearest table entry m (its
// squared distance dm2 already found): the triangular solution with the
// signed Duv, and the parabolic solution through the three distances where
// |Duv| >= 0.002. T, u, v are the table's columns, n its length.

#include <algorithm>
#include <cmath>

namespace ohnofloor {

// The steps for an entry with a neighbour on either side, 0 < m < n - 1.
inline __attribute__((always_inline)) double StepsAt(const double* T, const double* tu, const double* tv, int m,
                                                     double dm2, double u, double v, double& duv) {
    auto d2 = [&](int i) {
        const double du = u - tu[i], dv = v - tv[i];
        return du * du + dv * dv;
    };
    const double dn = std::sqrt(d2(m - 1)), dm = std::sqrt(dm2), dp = std::sqrt(d2(m + 1));
    const double un = tu[m - 1], vn = tv[m - 1], up = tu[m + 1], vp = tv[m + 1];
    const double Tn = T[m - 1], Tm = T[m], Tp = T[m + 1];
    const double l = std::sqrt((up - un) * (up - un) + (vp - vn) * (vp - vn));
    const double x = (dn * dn + l * l - dp * dp) / (2 * l);
    double Tx = Tn + x * (Tp - Tn) / l;
    const double vx = vn + (vp - vn) * x / l;
    const double sign = v > vx ? 1.0 : v < vx ? -1.0 : 0.0;
    duv = sign * std::sqrt(dn * dn - x * x);
    if (std::fabs(duv) >= 0.002) {
        const double X = (Tp - Tm) * (Tn - Tp) * (Tm - Tn);
        const double a = (Tn * (dp - dm) + Tm * (dn - dp) + Tp * (dm - dn)) / X;
        const double b = -(Tn * Tn * (dp - dm) + Tm * Tm * (dn - dp) + Tp * Tp * (dm - dn)) / X;
        const double c = -(dn * (Tp - Tm) * Tm * Tp + dm * (Tn - Tp) * Tn * Tp + dp * (Tm - Tn) * Tn * Tm) / X;
        Tx = -b / (2 * a);
        duv = sign * (a * Tx * Tx + b * Tx + c);
    }
    return Tx;
}

// The steps for any entry: one at either end is taken as its inner neighbour.
inline __attribute__((always_inline)) double StepsFromEntry(const double* T, const double* tu, const double* tv,
                                                            int n, int m, double dm2, double u, double v,
                                                            double& duv) {
    if (m < 1 || m > n - 2) {
        m = std::clamp(m, 1, n - 2);
        const double du = u - tu[m], dv = v - tv[m];
        dm2 = du * du + dv * dv;
    }
    return StepsAt(T, tu, tv, m, dm2, u, v, duv);
}

// x rounded to the nearest whole number, halves away from zero, for |x| below
// 2^31: its truncation and the fraction it left (exact), one step on from a
// half. Outside that range (or NaN), `wide` rounds it.
template <class Wide>
inline __attribute__((always_inline)) int RoundHalfAway(double x, Wide wide) {
    if (!(x > -2147483648.0 && x < 2147483647.0)) [[unlikely]]
        return wide(x);
    int i = static_cast<int>(x);
    const double f = x - i;
    if (f >= 0.5) ++i;
    else if (f <= -0.5) --i;
    return i;
}

}  // namespace ohnofloor
