#pragma once
// The arithmetic of a "Paper on Wh" reading written tightly, for the floors
// of the Whiteness input: the reading filed into its slot; X, Y, Z under
// D65/2, D50/2 and D65/10 (36 products each), L*a*b* of each (three cube
// roots) and x, y of the first two; CIE-GANZ 82 and CIE-Uchida from D65/2
// x, y, Y, CIELAB-HE 2007 from D65/10 L*a*b*; the brightness (14 weights) of
// this paper and of the filtered one, the opacity against the paper on black
// and the fluorescence. The curve's pixel points are not made here: the
// window makes them when its graph is painted. Not project code and sharing
// none of it; the tables are synthetic.

#include <array>
#include <cmath>
#include <cstddef>

namespace whfloor {

using Reading = std::array<double, 36>;

// Writes |v| with `decimals` digits after the point, rounded half away from
// zero, and its sign, through put(char).
template <class Put>
void putFixed(Put&& put, double v, int decimals) {
    static constexpr double kScale[] = {1, 10, 100};
    const double scaled = std::round(std::abs(v) * kScale[decimals]);
    auto n = static_cast<unsigned long long>(scaled);
    char digits[24];
    int len = 0;
    for (int d = 0; d < decimals || n > 0 || len <= decimals; ++d, n /= 10) {
        if (d == decimals && decimals > 0)
            digits[len++] = '.';
        digits[len++] = char('0' + n % 10);
    }
    if (v < 0 && scaled != 0)
        put('-');
    while (len > 0)
        put(digits[--len]);
}

// Two readings of the same kind of paper, one a little brighter and bluer:
// filed in turn, every value the window shows for "Paper on Wh" changes.
inline Reading PaperReading(int which) {
    Reading r{};
    for (int i = 0; i < 36; ++i)
        r[static_cast<size_t>(i)] = (which == 0 ? 0.84 : 0.86) + 0.001 * i + (which == 0 ? 0.0 : 0.01 * (i < 8));
    return r;
}

class PaperOnWh {
public:
    PaperOnWh() {
        for (int t = 0; t < 3; ++t)
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 36; ++i)
                    cmf_[t][c][i] = (0.028 + 0.001 * t) * (c + 1) * std::exp(-0.5 * std::pow((i - 12.0 - 5 * c) / 6, 2));
        for (int i = 0; i < 36; ++i)
            filtered_[i] = 0.8 + 0.002 * i;
    }

    void File(const Reading& reading) {
        static constexpr double kWhite[3][3] = {{95.04, 100, 108.88}, {96.42, 100, 82.52}, {94.81, 100, 107.3}};
        static constexpr double kBright[14] = {0,      0,    1.225, 7.1,    18.575, 34.925, 57.525,
                                               82.275, 98.35, 87.3, 53.175, 21.425, 6.125,  0.7};
        slot = reading;
        double XYZ[3][3], xy[2][2];
        for (int t = 0; t < 3; ++t) {
            double X = 0, Y = 0, Z = 0;
            for (int i = 0; i < 36; ++i)
                X += slot[i] * cmf_[t][0][i], Y += slot[i] * cmf_[t][1][i], Z += slot[i] * cmf_[t][2][i];
            XYZ[t][0] = X, XYZ[t][1] = Y, XYZ[t][2] = Z;
            const double fx = std::cbrt(X / kWhite[t][0]), fy = std::cbrt(Y / kWhite[t][1]), fz = std::cbrt(Z / kWhite[t][2]);
            Lab[t][0] = 116 * fy - 16, Lab[t][1] = 500 * (fx - fy), Lab[t][2] = 200 * (fy - fz);
            if (t < 2) {
                const double sum = X + Y + Z;
                xy[t][0] = X / sum, xy[t][1] = Y / sum;
            }
        }
        const double Y65 = XYZ[0][1];
        W = Y65 + 800 * (0.3127 - xy[0][0]) + 1700 * (0.329 - xy[0][1]);
        T = 1000 * (0.3127 - xy[0][0]) - 650 * (0.329 - xy[0][1]);
        W1 = W > 40 && W < 5 * Y65 - 275 ? W - 2 * T * T : 0;
        const double Wh = Lab[2][0] - 0.1131 * Lab[2][1] - 1.6772 * Lab[2][2];
        const double Th = -1.4965 * Lab[2][1] - 0.4224 * Lab[2][2];
        W2 = Wh > 40 && Wh < 3.37 * Lab[2][0] - 191 ? Wh - 2 * Th * Th : 0;
        double sum = 0, sumFiltered = 0, white = 0;
        for (int j = 0; j < 14; ++j)
            sum += 100 * slot[j] * kBright[j], sumFiltered += 100 * filtered_[j] * kBright[j], white += 100 * kBright[j];
        brightness = 100 * sum / white, brightnessFiltered = 100 * sumFiltered / white;
        opacity = 100 * kOnBkY / XYZ[1][1];
    }

    // The D50 L*a*b* text: "L / a / b", two decimals below 0.95 in magnitude.
    template <class Put>
    void PutLab(Put&& put) const {
        for (int c = 0; c < 3; ++c) {
            if (c > 0)
                put(' '), put('/'), put(' ');
            putFixed(put, Lab[1][c], std::abs(Lab[1][c]) < 0.95 ? 2 : 1);
        }
    }

    Reading slot{};
    double Lab[3][3]{};
    double W = 0, T = 0, W1 = 0, W2 = 0, brightness = 0, brightnessFiltered = 0, opacity = 0;

private:
    static constexpr double kOnBkY = 78.0;
    std::array<std::array<std::array<double, 36>, 3>, 3> cmf_{};  // D65/2, D50/2, D65/10 x X, Y, Z
    Reading filtered_{};
};

}  // namespace whfloor
