#pragma once
// CIE 13.3 colour rendering: the special indices R1..R14 and the general
// index Ra of a light against its reference illuminant, on the 5 nm grid, and
// the variant for the shared 10 nm spectrum that leaves rounded Ra, R1..R8 in
// CRIvector. Plus the loader of the fourteen test colour samples into TCS.

#include "colour/reference_illuminant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <limits>

namespace GlobalVariables {

// R1..R14 at 0..13, Ra (mean of the unrounded R1..R8) at 14.
using CriIndices = std::array<double, 15>;
// X, Y, Z of TCS01..TCS14 in columns 0..13, the side's white in column 14.
using CriSampleXYZ = SideComponentArray<15>;
// L*a*b* against the reference white: side 0 under the reference, side 1
// under the test light after the adaptive colour shift.
using CriSampleLab = SideComponentArray<14>;

// Reads TCS (filled by load_CRI_TCS). Writes every element of the outputs,
// the luminous efficacy of radiation in lm/W and the reference spectrum
// scaled to 1 lx (3.415·Σ ȳ·value = 1); leaves the reference white in
// XYZw2_AmbTransfer and the adapted colour of TCS14 in xyYvector, XYZvector
// and LabVector. Returns the reference name.
QString CIE13CRI(int64_t cct, const QString& referenceChoice, const Spectrum5nm& test,
                 CriIndices& Ri, CriSampleXYZ& xyz, CriSampleLab& lab, double& LER,
                 Spectrum5nm& referenceSpectrum);

// What CRIvector holds for an index that is not a number (or beyond the
// range of the slots); show it as CRIvectorText does.
inline constexpr int kCRIvectorNotANumber = std::numeric_limits<int>::min();
// A CRIvector slot as text: the whole number, or "N.A.".
QString CRIvectorText(int slot);

// Rates spectrumVector (10 nm), resampled to 5 nm by cubic spline when
// Pref_Interpolation is 1 and by Lagrange otherwise, with TCS01..TCS08 of its
// own table: CRIvector slot 0 = Ra rounded (from the unrounded R1..R8), slots
// 1..8 = R1..R8 rounded. A daylight reference leaves the relative daylight
// spectrum (100 at 560 nm) in spectrumVector, and its chromaticity in
// xyYvector and XYZvector. Returns the reference name.
QString CIE13CRI_5nm(int64_t cct, const QString& referenceChoice);

// The CIE 13.3 test colour samples into TCS (row = 380 + 5·i nm, column =
// sample − 1), in place.
void load_CRI_TCS();

}  // namespace GlobalVariables
