// Tone curves of the RGB working spaces and the HSB form of R'G'B'.

#include "colour/conversions.h"
#include "colour/global_variables.h"

#include <cmath>

namespace GlobalVariables {
namespace {

// Row spaceID of gamma: offset, gamma, transition, slope, simple gamma.
struct Curve {
    double offset, gamma, transition, slope, simple;
    bool useSimple;
};

Curve currentCurve() {
    const double* p = gamma.block(spaceID);
    // A row whose gamma is 0 takes the plain power law whatever gammaMode says; the two-part
    // inverse would divide by that gamma.
    return {p[0], p[1], p[2], p[3], p[4], p[1] == 0 || gammaMode == 0};
}

}  // namespace

void RGB2RGBprime() {
    const Curve c = currentCurve();
    for (int i = 0; i < 3; ++i) {
        const double v = RGBvector(i);
        const double t = v / 255;
        double e;
        if (c.useSimple) {
            e = 255 * std::pow(t, c.simple);
        } else if (t < c.transition) {
            // The slope applies to v, not t, so the result is already on the 0 to 255 scale.
            e = c.slope * v;
            if (e > 255)
                e = 255;
        } else {
            e = 255 * ((1 + c.offset) * std::pow(t, c.gamma) - c.offset);
            if (e < 0)
                e = 0;
        }
        RGBprime(i) = e;
    }
}

// Inverts RGB2RGBprime without its clamps; the branch point is the transition times the slope, the
// encoded height where the straight part ends.
void RGBprime2RGB() {
    const Curve c = currentCurve();
    for (int i = 0; i < 3; ++i) {
        const double w = RGBprime(i);
        const double u = w / 255;
        double v;
        if (c.useSimple)
            v = 255 * std::pow(u, 1 / c.simple);
        else if (u < c.transition * c.slope)
            v = w / c.slope;
        else
            v = 255 * std::pow((u + c.offset) / (1 + c.offset), 1 / c.gamma);
        RGBvector(i) = v;
    }
}

// Rescales RGBprime in place to 0..1 and leaves it so; a second call without refilling it divides
// by 255 again.
void RGBprime2HSB() {
    for (int i = 0; i < 3; ++i)
        RGBprime(i) = RGBprime(i) / 255;
    const double r = RGBprime(0), g = RGBprime(1), b = RGBprime(2);
    double mx = r, mn = r;
    if (g > mx)
        mx = g;
    if (b > mx)
        mx = b;
    if (g < mn)
        mn = g;
    if (b < mn)
        mn = b;
    HSBvector(2) = 100 * mx;
    // Black and greys have no hue, and both divisors below would be zero for black.
    if (mx == 0 || mn == mx) {
        HSBvector(0) = 0;
        HSBvector(1) = 0;
        return;
    }
    HSBvector(1) = 100 * (mx - mn) / mx;
    double h;
    if (r == mx)
        h = 60 * (g - b) / (mx - mn);
    else if (g == mx)
        h = 60 * (2 + (b - r) / (mx - mn));
    else
        h = 60 * (4 + (r - g) / (mx - mn));
    // Red largest with b above g: (1, 0, 0.5) gives -30, folded to 330.
    if (h < 0)
        h += 360;
    // Hues that would round to 360 whole degrees become 0.
    if (h >= 359.5)
        h = 0;
    HSBvector(0) = h;
}

}  // namespace GlobalVariables
