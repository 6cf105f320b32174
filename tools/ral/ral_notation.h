#pragma once
// The RAL DESIGN notation of a colour: hue, lightness and chroma taken
// directly from its CIELAB hue angle, L* and C*ab (illuminant D65, 10 degree
// observer), each a whole number padded with leading zeros: the hue to three
// characters ("000" for a colour whose chroma rounds to zero), lightness and
// chroma to two. No table of colour-system entries is consulted.
//
// Also the three texts a result column of the window shows for one
// condition: L*a*b* and L*C*h joined by "  /  ", the notation parts joined by
// three blanks.

#include <QString>

#include <array>

namespace ral {

using Parts = std::array<QString, 3>;  // hue, lightness, chroma

// The notation parts of L*, C*ab and hab (degrees). The chroma's mask text
// decides the neutral case, so "000" comes exactly with a chroma part that
// reads zero.
Parts NotationParts(double L, double C, double h);

// The notation text: the parts joined by "-", as in 315-50-28.
QString JoinNotation(const Parts& parts);

// The window's conversion: copies L*, a*, b* into GlobalVariables::LabVector,
// fills LCHabVector (Lab2LCh), writes the parts into elements 0..2 of `parts`
// and returns the joined notation. `lab` may be LabVector itself.
QString Lab2RAL(const std::array<double, 3>& lab, Parts& parts);

// The three result texts of one condition.
struct ResultTexts {
    QString lab;       // L*, a*, b* with "-#.00", joined by "  /  "
    QString lch;       // L*, C*ab, hab with "-#.00", joined by "  /  "
    QString notation;  // hue, lightness, chroma parts joined by three blanks
};

// From L*, a*, b*; leaves the colour in LabVector and LCHabVector.
ResultTexts ResultTextsOf(double L, double a, double b);

}  // namespace ral
