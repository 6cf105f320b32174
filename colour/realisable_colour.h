#pragma once
// Whether a colour's chromaticity lies on or inside the spectral locus of an
// observer ("2", "10", "2F", "10F"), closed by the purple line. Writes no
// global.

#include "colour/bounded_array.h"

#include <QStringView>

namespace GlobalVariables {

// colour: xyY (mode 0), XYZ (mode 1) or L*a*b* (mode 2); the illuminant
// names the white of L*a*b* input and of a black colour.
bool RealCIE(const tessara::Array<double, 1>& colour, QStringView illuminant, QStringView observer,
             int mode);
// L*a*b* -> X, Y, Z in place, without clipping and without the Y = 0 rule.
void Lab2XYZnoClip(tessara::Array<double, 1>& lab, QStringView illuminant, int observer);
// X, Y, Z -> x, y, Y; a black colour gets the white's chromaticity and Y = 0.
void XYZ2xyY_new(const tessara::Array<double, 1>& xyz, tessara::Array<double, 1>& xyY,
                 QStringView illuminant, int observer);

}  // namespace GlobalVariables
