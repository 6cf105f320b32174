#pragma once
// Real colour tables for the RGB vs RGB window without the application: the
// start-up illuminant rows, sRGB (D65) in slot 22, a wide test space with a
// D50 white in slot 17, the Munsell test table, and both sides set to sRGB.
// Shared by the window's tests and benchmarks (TESSARA_FIXTURES names the
// tests' fixture folder).

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "tests/colour/munsell_fixture.h"

#include <QString>

#include <stdexcept>

namespace rgbtest {

namespace GV = GlobalVariables;

inline void putSpace(int slot, const double prim[3][3], const double white[3], int illuminant) {
    GV::Array<double, 2> p(2, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p(i, j) = prim[i][j];
    GV::Array<double, 1> w(2);
    for (int i = 0; i < 3; ++i)
        w(i) = white[i];
    GV::makeXYZ2RGB(p, w);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            GV::RGBtoXYZ(slot, i, j) = GV::RGB_to_XYZ(i, j);
            GV::XYZtoRGB(slot, i, j) = GV::XYZ_to_RGB(i, j);
        }
    const double curve[5] = {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455};
    for (int k = 0; k < 5; ++k)
        GV::gamma(slot, k) = curve[k];
    GV::spaceIlluminant(slot) = illuminant;
}

inline void loadColourTables() {
    const double rows[8][3] = {{0.447558152, 0.407558217, 0.144883631}, {0.310110811, 0.316311058, 0.373578131},
                               {0.345666841, 0.35848671, 0.295846448},  {0.312733195, 0.32901984, 0.358246965},
                               {0.333333333, 0.333333333, 0.333333333}, {0.32168, 0.33767, 0.34065},
                               {0.314, 0.351, 0.335},                   {0, 0, 0}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            GV::illuminant(r, c) = rows[r][c];
    const double srgb[3][3] = {{0.64, 0.33, 0.03}, {0.30, 0.60, 0.10}, {0.15, 0.06, 0.79}};
    const double d65[3] = {0.3127, 0.3290, 0.3583};
    putSpace(22, srgb, d65, 3);
    const double wide[3][3] = {{0.7347, 0.2653, 0.0}, {0.1596, 0.8404, 0.0}, {0.0366, 0.0001, 0.9633}};
    const double d50[3] = {0.3457, 0.3585, 0.2958};
    putSpace(17, wide, d50, 2);
    GV::gammaMode = 1;
    GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("1");
    GV::space1ID = GV::space2ID = 22;
    GV::illuminantID1 = GV::illuminantID2 = 3;
    if (!munsell_test::LoadMunsellFile(QStringLiteral(TESSARA_FIXTURES "/munsell_hvc_fixture.csv")))
        throw std::runtime_error("Munsell fixture missing");
}

}  // namespace rgbtest
