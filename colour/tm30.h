#pragma once
// IES TM-30 colour fidelity and gamut of a light source in two versions:
// TM3015 (TM-30-15) and TM3018 (TM-30-18, shown as "TM-30-20"). The 99
// colour evaluation samples are seen under the test light and under a
// reference illuminant of the same CCT (Planckian radiator, a Planckian /
// CIE daylight blend, or CIE daylight), in CAM02-UCS from CIE 1964 10° values
// with each light's own white. The results are the per-sample and general
// fidelity Rf,i and Rf, the gamut index Rg and the 16 hue bins.
//
// Every sum runs over the 71 wavelengths 380 to 730 nm without an interval
// factor. The arrays are the caller's, with these upper bounds, and every
// element within them is rewritten on every call (no array is resized):
//   testSpectrum  (70)        the test light, read only
//   Ri            (100)       Rf,i of sample j at j = 0..98, Rf at 99, Rg at 100
//   XYZdisplay    (1, 2, 99)  [side][X, Y, Z][sample]: CIE 1931 2° values,
//                             side 0 the reference, 1 the test light, each
//                             light normalised to Y = 100; column 99 the
//                             lights themselves
//   JabM          (1, 2, 98)  [side][J', a', b'][sample]
//   ChromaBin     (1, 4, 15)  [side][quantity][bin]: mean a' (0) and b' (1) of
//                             the bin's samples under each side; on side 0
//                             also the count (2), the local fidelity Rf,hj (3)
//                             and the mean per-sample chroma change in per
//                             cent (4); side 1 quantities 2..4 are 0
//   XYZbin        (2, 15)     [X, Y, Z][bin]: mean reference-side display XYZ
//   DeltaE        (98)        ΔE' of each sample, test against reference
//   refSpectrum   (70)        the reference at an illuminance of 1 lx
// The result is the reference's name: "3000 K", "4501 K/D45", "D65".
//
// Samples fall into the bins by their reference hue angle, bin b covering
// 22.5·b to 22.5·(b + 1) degrees. A bin that receives no sample (a saturated
// light at the 999 K CCT of an out-of-range chromaticity, say) gets NaN for
// its means and metrics, and Rg is then NaN too; Rf,i and Rf stay defined.
// An array with smaller bounds throws tessara::OutOfBoundsException at its
// first access, with the elements written before it keeping their values.
// The sample tables are read as they stand: load_TM3015_CES and
// load_TM3018_CES fill them.

#include "colour/bounded_array.h"

#include <QString>

#include <cstdint>

namespace GlobalVariables {

QString TM3015(int64_t testCCT, const tessara::Array1<double>& testSpectrum, tessara::Array1<double>& Ri,
               tessara::Array3<double>& XYZdisplay, tessara::Array3<double>& JabM,
               tessara::Array3<double>& ChromaBin, tessara::Array2<double>& XYZbin,
               tessara::Array1<double>& DeltaE, tessara::Array1<double>& refSpectrum);

QString TM3018(int64_t testCCT, const tessara::Array1<double>& testSpectrum, tessara::Array1<double>& Ri,
               tessara::Array3<double>& XYZdisplay, tessara::Array3<double>& JabM,
               tessara::Array3<double>& ChromaBin, tessara::Array2<double>& XYZbin,
               tessara::Array1<double>& DeltaE, tessara::Array1<double>& refSpectrum);

// Hue bin 0..15 of a reference a', b'. Both exactly 0 give bin 0; an angle
// that folds to exactly 360 degrees belongs to bin 0 as well.
int Tm30HueBin(double a, double b);

// Signed area of the polygon through the 16 bin means (a'_b, b'_b), in bin
// order and closed; positive for a counter-clockwise run.
double Tm30GamutArea(const double* a, const double* b);

}  // namespace GlobalVariables
