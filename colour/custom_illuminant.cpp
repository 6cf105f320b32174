/*
 * Fills the tables of fixed illuminants and observer functions and turns a colour temperature into
 * a white point. Results go into the object's own arrays: both temperature computations overwrite
 * White_xyz, so a caller reads it before starting the next one. The black-body sums read
 * stdObs2deg, so the observer table is loaded first; the daylight path needs no table.
 */
#include "colour/custom_illuminant.h"

#include "colour/data/reference_tables.h"
#include "colour/reference_illuminant.h"
#include "colour/global_variables.h"

#include <cmath>

namespace colour {

namespace {

struct FixedIlluminant {
    const char* name;
    const char* description;
    double x, y;
};

const FixedIlluminant kFixed[4] = {
    {"B", "Direct noon sunlight (obsolete)", 0.348461435, 0.35175217},
    {"F2", "Cool White Fluorescent (CWF), 4200 K*", 0.372069817952652, 0.375123321792039},
    {"F7", "Broad-band Daylight Fluorescent, 6500 K*", 0.31285304225315, 0.329176926014194},
    {"F11", "Narrow-band White Fluorescent, 4000 K*", 0.380540646484139, 0.376914726812206},
};

// Values of the dialog's observer table that carry other digits than the
// six-decimal published table: (function, wavelength, value).
struct CmfValue {
    int function;
    int nm;
    double value;
};

// An entry for 700 nm goes to column (700 - 380) / 10 = 32. Wavelengths must be multiples of 10
// from 380 to 730: the integer division would put 705 in the same column, and the plain array has
// no bounds check.
const CmfValue kOwnDigits[] = {
    {0, 700, 0.01135916}, {0, 710, 0.00579035}, {0, 720, 0.00289933}, {0, 730, 0.00143997},
    {0, 550, 0.4334499},  {0, 620, 0.8544499},  {1, 550, 0.9949501},  {2, 390, 0.02005001},
    {2, 400, 0.06785001}, {2, 480, 0.8129501},  {2, 520, 0.07824999},
};

}  // namespace

void CustomIlluminantData::loadOtherIlluminants() {
    using GlobalVariables::illuminantID;
    for (int r = 0; r < 4; ++r) {
        otherIlluminStr(r, 0) = QString::fromLatin1(kFixed[r].name);
        otherIlluminStr(r, 1) = QString::fromLatin1(kFixed[r].description);
        illuminantID = r;
        otherIllumin(illuminantID, 0) = kFixed[r].x;
        otherIllumin(illuminantID, 1) = kFixed[r].y;
        // Needs x and y stored first; row 0 gives 1 - 0.348461435 - 0.35175217 = 0.299786395.
        otherIllumin(illuminantID, 2) = 1 - otherIllumin(illuminantID, 0) - otherIllumin(illuminantID, 1);
    }
}

void CustomIlluminantData::loadStdObs2deg() {
    // Every second row of the 5-nm table is the 10-nm table.
    double table[3][36];
    for (int i = 0; i < 36; ++i)
        for (int f = 0; f < 3; ++f) table[f][i] = data::kCie1931Cmf5nm[2 * i][f];
    // Runs after the copy, which would otherwise overwrite these values.
    for (const CmfValue& v : kOwnDigits) table[v.function][(v.nm - 380) / 10] = v.value;
    for (int i = 0; i < 36; ++i) {
        stdObs2deg(0, i) = table[0][i];
        stdObs2deg(1, i) = table[1][i];
        stdObs2deg(2, i) = table[2][i];
    }
}

void CustomIlluminantData::kelvin2Dseries(double T) {
    const GlobalVariables::DaylightCoefficients d = GlobalVariables::DaylightAt(T);
    White_xyz(0) = d.x;
    White_xyz(1) = d.y;
    White_xyz(2) = 1 - White_xyz(0) - White_xyz(1);
}

void CustomIlluminantData::Blackbody2xyz(double T) {
    double X = 0, Y = 0, Z = 0;
    for (int i = 0; i <= 35; ++i) {
        const double M = GlobalVariables::PlanckRadiance(380 + 10.0 * i, T);
        Z += stdObs2deg(2, i) * M;
        Y += stdObs2deg(1, i) * M;
        X += stdObs2deg(0, i) * M;
    }
    // Dividing by the sum cancels the radiance scale and the 10 nm step, so neither is normalised.
    White_xyz(0) = X / (X + Y + Z);
    White_xyz(1) = Y / (X + Y + Z);
    White_xyz(2) = 1 - White_xyz(0) - White_xyz(1);
}

}  // namespace colour
