#pragma once
// Colour inconstancy index of a surface: its colour under a test illuminant,
// carried to the reference illuminant by chromatic adaptation, against its
// colour under the reference illuminant.

#include "colour/adaptation.h"
#include "colour/colour_difference.h"
#include "colour/conversions.h"
#include "colour/mat3.h"

#include <QString>

#include <array>

namespace GlobalVariables {

// Reads spectrumVector (the reflectance) and elements 0..2 of XYZvector (its
// X, Y, Z under the test illuminant for the observer). Builds the matrix from
// the test to the reference white by the method of PrefRGBvsRGB_CAT
// ("Bradford", otherwise CIECAT02; the setting is only read) and returns the
// difference by the formula name (as the formula selectors name them; an
// unknown name gives 0).
// Leaves in the shared state: DLxx row 0 the L*a*b* under the reference
// illuminant, row 1 that of the adapted colour; XYZvector the adapted X, Y, Z
// (negative components 0); LabVector the adapted L*a*b*; spaceVector as the
// spectral computation left it; CAT_matrix the matrix used.
double CII_CIECAT02(const QString& reference, const QString& test, int observer,
                    const QString& formula);

// The same index for a surface whose L*a*b* under the reference illuminant
// is already in DLxx row 0 (as CII_CIECAT02 puts it there), so that one
// reference colour serves several test illuminants. Reads elements 0..2 of
// XYZvector as CII_CIECAT02 does and leaves the same shared state, except
// spaceVector, which it does not touch.
double CII_CIECAT02Adapted(const QString& reference, const QString& test, int observer,
                           const QString& formula);

// The matrix those build from the test to the reference white (by the method
// of PrefRGBvsRGB_CAT, only read), and CII_CIECAT02Adapted with it given: a
// caller that takes several colours between the same whites builds it once.
Mat3 CII_AdaptationMatrix(const QString& reference, const QString& test, int observer);
// The cone space that matrix is built in (PrefRGBvsRGB_CAT's).
ConeSpace CII_ConeSpace();
double CII_CIECAT02AdaptedBy(const Mat3& testToReference, const QString& reference, int observer,
                             const QString& formula);
// The same with the reference white (NamedWhite(reference, observer)) and
// the formula (DeltaEFormulaByName(formula)) looked up by the caller once
// for many colours; a null formula gives 0.
double CII_CIECAT02AdaptedBy(const Mat3& testToReference, colour::White referenceWhite, DeltaEFormula formula);
// The same with the difference weighting (PreferenceWeighting()) looked up once.
double CII_CIECAT02AdaptedBy(const Mat3& testToReference, colour::White referenceWhite, DeltaEFormula formula,
                             DifferenceWeighting weighting);
// CII_CIECAT02AdaptedBy of two colours against the one reference colour in
// DLxx row 0: colour k (its X, Y, Z in xyz[k]) adapted by testToReference[k],
// the index of each in the result and its adapted X, Y, Z in adapted[k]. The
// two adapted colours go through L*a*b* side by side (colour::XYZToLab2);
// the shared state is left as the second of two calls leaves it.
std::array<double, 2> CII_CIECAT02AdaptedBoth(const std::array<const Mat3*, 2>& testToReference,
                                              const std::array<Vec3, 2>& xyz, colour::White referenceWhite,
                                              DeltaEFormula formula, DifferenceWeighting weighting,
                                              std::array<Vec3, 2>& adapted);

}  // namespace GlobalVariables
