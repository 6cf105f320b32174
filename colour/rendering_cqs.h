#pragma once
// NIST Colour Quality Scale (version 9.0.3): fifteen sample scores, the
// general score Qa, the fidelity score Qf and the gamut-area score Qg of a
// light against its reference illuminant, in CIELAB after CMCCAT2000
// adaptation to the reference white. Plus the loader of the samples into VS.

#include "colour/reference_illuminant.h"

#include <QString>

#include <array>
#include <cstdint>

namespace GlobalVariables {

// Q1..Q15 at 0..14, Qa at 15, Qf at 16, Qg at 17.
using CqsScores = std::array<double, 18>;
// X, Y, Z of VS1..VS15 in columns 0..14 (test side unadapted), whites in 15.
using CqsSampleXYZ = SideComponentArray<16>;
// L*a*b* against the reference white; side 1 after adaptation.
using CqsSampleLab = SideComponentArray<15>;
// ΔE*ab of each sample, without the chroma credit.
using CqsDeltaE = std::array<double, 15>;

// Reads VS (filled by load_CQS_VS). Leaves the reference white in
// XYZw2_AmbTransfer and the adapted colour of VS15 in XYZvector and
// LabVector. Returns the reference name.
QString CQS_NIST(int64_t cct, const QString& referenceChoice, const Spectrum5nm& test,
                 CqsScores& Qi, CqsSampleXYZ& xyz, CqsSampleLab& lab, CqsDeltaE& deltaE);

// 10·ln(exp((100 − scale·d) / 10) + 1): the 0-100 conversion of a colour
// difference, never negative and about 100.00045 at d = 0.
double CqsScale(double d, double scale);

// The saturation-corrected difference √(ΔE² − ΔC′²), with the chroma gain
// ΔC′ = min(max(ΔC, 0), 10); the root takes max(0, ·).
double CqsSaturationDifference(double deltaE, double deltaC);

// The CQS 9.0 samples into VS (row = 380 + 5·i nm, column = sample − 1).
void load_CQS_VS();

}  // namespace GlobalVariables
