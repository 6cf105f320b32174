#pragma once
// CIE 2012 colour rendering index (nCRI version 12.0): the seventeen HL17
// samples under the light and its reference in CAM02-UCS (CIE 1964 10°),
// special indices from each colour difference and Ra,2012 from their root
// mean square. Plus the generator of the HL17 samples into HL17.

#include "colour/reference_illuminant.h"

#include <QString>

#include <array>
#include <cstdint>

namespace GlobalVariables {

// Special indices of HL1..HL17 at 0..16, Ra,2012 at 17.
using Cri2012Indices = std::array<double, 18>;
// 2° X, Y, Z of HL1..HL17 in columns 0..16, whites in column 17.
using Cri2012SampleXYZ = SideComponentArray<18>;
// J', a', b' of each sample: side 0 under the reference, 1 under the test light.
using Cri2012SampleJab = SideComponentArray<17>;
using Cri2012DeltaE = std::array<double, 17>;

// 100·(2 / (exp(d^1.5 / 55) + 1))²: the index of a colour difference d.
double Cri2012Scale(double d);

// Reads HL17 (filled by load_CRI2012_HL17). Returns the reference name.
QString CRI2012(int64_t cct, const QString& referenceChoice, const Spectrum5nm& test,
                Cri2012Indices& Ri, Cri2012SampleXYZ& xyz, Cri2012SampleJab& jab,
                Cri2012DeltaE& deltaE);

// The seventeen generated HL17 spectra into HL17 (row = 380 + 5·i nm).
void load_CRI2012_HL17();

}  // namespace GlobalVariables
