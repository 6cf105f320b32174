#include "colour/cct.h"

#include "colour/data/reference_tables.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"

#include <cmath>

namespace colour {

void FillCCTuvTable(tessara::Array<double, 2>& table) {
    constexpr double c1 = 3.741832e-16;  // W m^2
    constexpr double c2 = 0.01438786;    // m K
    double T = 997.506234413965;
    for (int i = 0; i <= 1847; ++i) {
        double X = 0, Y = 0, Z = 0;
        for (int j = 0; j <= 80; ++j) {
            const double lambda = static_cast<double>(380 + 5 * j) * 1e-9;
            const double P = c1 / (std::pow(lambda, 5.0) * (std::exp(c2 / (lambda * T)) - 1));
            X = X + data::kCie1931Cmf5nm[j][0] * P;
            Y = Y + data::kCie1931Cmf5nm[j][1] * P;
            Z = Z + data::kCie1931Cmf5nm[j][2] * P;
        }
        const double x = X / ((X + Y) + Z);
        const double y = Y / ((X + Y) + Z);
        const double d = (12 * y - 2 * x) + 3;
        table(1, i) = 4 * x / d;
        table(2, i) = 6 * y / d;
        table(0, i) = T;
        T = i == 1845 ? 100000.0 : T + T * 0.0025;
    }
}

}  // namespace colour

namespace GlobalVariables {

bool xy2CCT_NIST2013(const Array<double, 1>& xy, int& CCT, double& Duv) {
    const double x = xy(0), y = xy(1);
    const double den = -2 * x + 12 * y + 3;
    const double u = 4 * x / den, v = 6 * y / den;

    const int last = CCTuv.ubound(1);
    const double* Tt = CCTuv.block(0);
    const double* ut = CCTuv.block(1);
    const double* vt = CCTuv.block(2);
    auto dist = [&](int i) {
        return std::sqrt((u - ut[i]) * (u - ut[i]) + (v - vt[i]) * (v - vt[i]));
    };

    int m = -1;
    double best = 1e101;
    for (int i = 0; i <= last; ++i) {
        const double d = dist(i);
        if (d < best) {
            best = d;
            m = i;
        }
    }
    // No finite distance at all (x or y not finite, or a zero denominator):
    // there is no nearest entry; reported like a temperature below the table.
    if (m <= 0) {
        CCT = 999;
        Duv = 1000;
        return false;
    }
    if (m == last) {
        CCT = 100001;
        Duv = 1000;
        return false;
    }

    const double Tm = Tt[m], dm = best;
    const double Tn = Tt[m - 1], un = ut[m - 1], vn = vt[m - 1], dn = dist(m - 1);
    const double Tp = Tt[m + 1], up = ut[m + 1], vp = vt[m + 1], dp = dist(m + 1);

    // Triangular solution.
    const double l = std::sqrt((up - un) * (up - un) + (vp - vn) * (vp - vn));
    const double xt = (dn * dn + l * l - dp * dp) / (2 * l);
    double Tx = Tn + xt * (Tp - Tn) / l;
    const double vx = vn + (vp - vn) * xt / l;
    const double s = (v - vx) > 0 ? 1.0 : ((v - vx) < 0 ? -1.0 : 0.0);
    double duv = s * std::sqrt(dn * dn - xt * xt);

    // Parabolic solution farther from the locus.
    if (std::fabs(duv) >= 0.002) {
        const double X = (Tp - Tm) * (Tn - Tp) * (Tm - Tn);
        const double a = (Tn * (dp - dm) + Tm * (dn - dp) + Tp * (dm - dn)) / X;
        const double b = -(Tn * Tn * (dp - dm) + Tm * Tm * (dn - dp) + Tp * Tp * (dm - dn)) / X;
        const double c = -(dn * (Tp - Tm) * Tm * Tp + dm * (Tn - Tp) * Tn * Tp + dp * (Tm - Tn) * Tn * Tm) / X;
        Tx = -b / (2 * a);
        duv = s * (a * Tx * Tx + b * Tx + c);
    }

    CCT = text::RoundToInt32(Tx);
    if (std::fabs(duv) > 0.05) {
        Duv = 1000;
        return false;
    }
    Duv = duv;
    return true;
}

}  // namespace GlobalVariables
