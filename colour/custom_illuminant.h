#pragma once
// The tables and white-point computations behind the custom illuminant
// dialog: the chromaticities of the CIE illuminants B, F2, F7 and F11, the
// CIE 1931 2° colour-matching functions from 380 to 730 nm by 10 nm, the CIE
// daylight locus and the chromaticity of a Planckian radiator.
//
// Every method reports through the tables below, as the dialog reads them
// from there. Neither computation checks its temperature: the callers keep
// it at 1000 K or more for the black body and 4000 K or more for daylight.

#include "colour/bounded_array.h"

#include <QString>

namespace colour {

class CustomIlluminantData {
public:
    // Row = entry of the dialog's illuminant menu (0-3 B, F2, F7, F11; 4 the
    // D series, 5 the black body), columns x, y, z.
    tessara::Array<double, 2> otherIllumin{5, 2};
    // Rows 0-3: short name (column 0) and description (column 1).
    tessara::Array<QString, 2> otherIlluminStr{3, 1};
    // Rows x̄, ȳ, z̄; column i is 380 + 10·i nm.
    tessara::Array<double, 2> stdObs2deg{2, 35};
    // x, y, z of the white point computed last.
    tessara::Array<double, 1> White_xyz{2};

    // Fills rows 0-3 of otherIlluminStr and otherIllumin, addressing the row
    // through GlobalVariables::illuminantID, which it leaves at 3.
    void loadOtherIlluminants();
    // Fills stdObs2deg.
    void loadStdObs2deg();
    // CIE daylight chromaticity at the correlated colour temperature T (K).
    void kelvin2Dseries(double T);
    // Chromaticity of a Planckian radiator at T (K) over 380-730 nm; needs
    // stdObs2deg filled.
    void Blackbody2xyz(double T);
};

}  // namespace colour
