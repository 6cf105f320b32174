#include "colour/density.h"

// The CIELAB lightness function applied to X, Y and Z separately, for the
// density tool's spot colour tone values.

#include "colour/conversions.h"

#include <cmath>
#include <stdexcept>

namespace GlobalVariables {

void XYZ2Vxyz(std::span<const double> xyz, std::span<double> out)
{
    if (xyz.size() < 3 || out.size() < 3) throw std::out_of_range("XYZ2Vxyz: three values required");
    double Xn = 0, Zn = 0;
    XnYnZn(u"D50", 2, Xn, Zn);
    const double ratio[3] = {xyz[0] / Xn, xyz[1] / 100, xyz[2] / Zn};
    const double epsilon = 0.008856451679035631;  // (6/29)^3
    for (int i = 0; i < 3; ++i) {
        const double t = ratio[i];
        const double f = t > epsilon ? std::pow(t, 0.3333333333333333) : 7.787037037037037 * t + 0.13793103448275862;
        out[i] = 116 * f - 16;
    }
}

}  // namespace GlobalVariables
