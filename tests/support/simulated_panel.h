#pragma once
// The simulated display's panel worked out by hand, for the tests of its
// readings and of the certificates its series give: where the ISO 3664+
// window shows each cell of its 3x3 and 5x5 grids on the full screen, the
// panel's values there written out from its formula (not taken from the
// simulator), and the colour difference the 5x5 series judges.

#include "colour/colour_difference.h"
#include "colour/conversions.h"

#include <array>

namespace panel_test {

// A place on the screen as fractions of its width and height.
struct Place {
    double x = 0.5, y = 0.5;
};

// The centre of cell `position` of a grid of `cells` (9 or 25): position 0
// is the centre, the others follow in reading order without it.
inline Place CellCentre(int cells, int position) {
    static constexpr int kRowColumn3[9][2] = {{1, 1}, {0, 0}, {0, 1}, {0, 2}, {1, 0},
                                              {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    static constexpr int kRowColumn5[25][2] = {
        {2, 2}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 0}, {2, 1},
        {2, 3}, {2, 4}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    static constexpr double kAt3[3] = {0.25, 0.5, 0.75};
    static constexpr double kAt5[5] = {0.1, 0.3, 0.5, 0.7, 0.9};
    if (cells == 9)
        return {kAt3[kRowColumn3[position][1]], kAt3[kRowColumn3[position][0]]};
    return {kAt5[kRowColumn5[position][1]], kAt5[kRowColumn5[position][0]]};
}

// The panel at a place: the white's luminance relative to the centre's, the
// white point's u'v' offset from the centre's (2 degrees), and the grey and
// dark-grey levels as shares of the place's white.
struct Values {
    double luminance, du, dv, grey, darkGrey;
};

inline Values PanelValues(Place at) {
    const double X = 2.0 * at.x - 1.0, Y = 2.0 * at.y - 1.0;
    const auto falloff = [](double x, double y) {
        const double dx = x + 0.07, dy = y + 0.05;
        return 1.0 - 0.095 * (dx * dx + dy * dy) - 0.04 * dx * dx * dy * dy;
    };
    return {falloff(X, Y) / falloff(0.0, 0.0),
            -0.0001 * X - 0.0013 * Y + 0.0002 * X * Y - 0.0004 * (X * X + Y * Y),
            0.0008 * X + 0.0013 * Y + 0.0008 * X * Y + 0.0006 * (X * X - Y * Y),
            0.25 * (1.0 + 0.05 * X - 0.06 * Y + 0.015 * X * Y - 0.02 * (X * X + Y * Y)),
            0.05 * (1.0 + 0.02 * X - 0.015 * Y + 0.025 * X * Y - 0.02 * (X * X + Y * Y))};
}

// The level of `tone` (0 white, 1 grey, 2 dark grey) relative to the centre
// white's at cell `position` of the grid.
inline double Level(int cells, int position, int tone) {
    const Values v = PanelValues(CellCentre(cells, position));
    return v.luminance * (tone == 0 ? 1.0 : tone == 1 ? v.grey : v.darkGrey);
}

// X, Y, Z of a light of luminance `Y` at chromaticity u'v'.
inline std::array<double, 3> XyzOf(double Y, double u, double v) {
    const double d = 6.0 * u - 16.0 * v + 12.0;
    const double x = 9.0 * u / d, y = 4.0 * v / d;
    return {x / y * Y, Y, (1.0 - x - y) / y * Y};
}

// The CIEDE2000 difference of a light of relative luminance `level` at u'v'
// against a reference white of luminance 1 at (u0, v0), both under that
// white: how the 5x5 series compares a cell with its centre.
inline double DifferenceFromWhite(double level, double u, double v, double u0, double v0) {
    const std::array<double, 3> white = XyzOf(100.0, u0, v0);
    const std::array<double, 3> cell = XyzOf(100.0 * level, u, v);
    const colour::White w{white[0], white[2]};
    double ref[3], sample[3];
    colour::XYZToLab(white.data(), w, ref);
    colour::XYZToLab(cell.data(), w, sample);
    return GlobalVariables::DeltaE00({ref[0], ref[1], ref[2]}, {sample[0], sample[1], sample[2]});
}

}  // namespace panel_test
