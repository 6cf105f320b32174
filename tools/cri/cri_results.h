#pragma once
// What the colour-rendering window computes for one light-source spectrum,
// without the window: every result of the current row (illuminance, CCT and
// Duv, CIE 13.3, CQS, GAI, CRI2012, MCRI, TM-30-15 and TM-30-20 with their
// colour-vector data), the Gamut Area Index, the colour-vector data of the
// TM-30 hue bins and the TM-30-20 design-intent levels. The window holds one
// CriResults and shows it; tests and benchmarks call these functions alone.
//
// Pair arrays: side 0 the reference illuminant, side 1 the test source.

#include "colour/bounded_array.h"
#include "colour/reference_illuminant.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/rendering_mcri.h"

#include <QString>

#include <array>

namespace tools::cri {

namespace gv = GlobalVariables;

struct CriResults {
    gv::Spectrum5nm TEST_spectrum5nm{};
    double TEST_Brightness = 0.0;
    int TEST_CCT = 0;
    double TEST_Duv = 0.0;
    double TEST_LER = 0.0;

    QString REF_CCTstring;
    gv::Spectrum5nm REF_spectrum5nm{};
    gv::CriIndices CRI_Ri{};
    double CRI_R9R14 = 0.0;
    double CRI_R1R14 = 0.0;
    gv::CriSampleLab CRI_Lab{};
    std::array<double, 15> CRI_DeltaE{};
    gv::CriSampleXYZ CRI_XYZdisplay{};

    gv::CqsScores CQS_Qi{};
    gv::CqsSampleLab CQS_Lab{};
    gv::CqsDeltaE CQS_DeltaE{};
    gv::CqsSampleXYZ CQS_XYZdisplay{};

    gv::Cri2012Indices CRI2012_Ri{};
    gv::Cri2012SampleJab CRI2012_JabM{};
    gv::Cri2012DeltaE CRI2012_DeltaE{};
    gv::Cri2012SampleXYZ CRI2012_XYZdisplay{};

    double GAI = 0.0;
    double GAI_Ra = 0.0;
    gv::McriScores MCRI_Si{};
    double MCRI_Rm = 0.0;

    // TM-30-15 and TM-30-20 (the TM3018_ twins).
    struct Tm30 {
        QString REF_CCTstring;
        tessara::Array1<double> REF_spectrum{70};
        tessara::Array1<double> Ri{100};
        tessara::Array3<double> JabM{1, 2, 98};
        tessara::Array1<double> DeltaE{98};
        tessara::Array3<double> XYZdisplay{1, 2, 99};
        tessara::Array3<double> ChromaBin{1, 4, 15};
        tessara::Array2<double> XYZbin{2, 15};
        tessara::Array3<double> CVG{1, 1, 15};
        tessara::Array2<double> HCshift{1, 15};
    };
    Tm30 TM3015;
    Tm30 TM3018;
};

// The illuminance in lux of a spectrum in mW/(m2 nm): 683 lm/W times the
// ȳ-weighted sum at 5 nm (3.415 Y / 4.6794195199 with Y normalised for "E").
double Illuminance(const gv::Spectrum5nm& spectrum);

// Computes every result of `spectrum` into `r`. Refuses (false) a spectrum
// whose illuminance is not at least 1 lux or that holds a value that is not
// finite; then only TEST_spectrum5nm and TEST_Brightness have changed.
// Loads nothing: the sample tables (TCS, VS, HL17, CES, CES3018) must be in
// place. Writes XYZvector and xyYvector as the working vectors.
bool ComputeResults(const gv::Spectrum5nm& spectrum, CriResults& r);

// The Gamut Area Index of the test side of TCS01 to TCS08 (signed shoelace
// area in u'v', in percent of the equal-energy area).
double GAI_COMP(const gv::CriSampleXYZ& xyz);

// The colour-vector data of the 16 TM-30 hue bins from their mean a', b'.
// A bin whose reference chroma is 0 or not a number keeps its test point on
// its reference point and gets NaN shifts.
void CVG_COMP(const tessara::Array3<double>& chromaBin, tessara::Array3<double>& cvg,
              tessara::Array2<double>& hcShift);

// The TM-30-20 design-intent levels Preference, Vividness and Fidelity, each
// "1", "2", "3" or "-", from the rounded Rf, Rg, Rcs,h1 and Rf,h1.
void TM3018_categorize(const CriResults::Tm30& tm, std::array<QString, 3>& levels);

// The framework's Round: halves away from zero; a value that is not a
// number stays one.
double RoundHalfAway(double v);

}  // namespace tools::cri
