#pragma once
// What the TM-30-20 colour rendition reports read: the results of the row on
// display (named as the colour-rendering window's properties, so that the
// window fills it by copying) and the report settings (named as the
// preferences that hold them). The report pictures and pages are functions
// of these two alone.

#include "colour/bounded_array.h"
#include "colour/reference_illuminant.h"
#include "colour/rendering_cri.h"
#include "tools/cri/cri_results.h"

#include <QString>

#include <array>

namespace tools::cri {

struct Tm30ReportData {
    std::array<QString, 3> TM3018_Cat{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    tessara::Array1<double> TM3018_Ri{100};
    tessara::Array1<double> TM3018_DeltaE{98};
    tessara::Array3<double> TM3018_ChromaBin{1, 4, 15};
    tessara::Array3<double> TM3018_CVG{1, 1, 15};
    tessara::Array2<double> TM3018_HCshift{1, 15};
    tessara::Array3<double> TM3018_RGB{1, 2, 98};
    int TEST_CCT = 0;
    double TEST_Duv = 0.0;
    double TEST_Brightness = 0.0;
    GlobalVariables::Spectrum5nm TEST_spectrum5nm{};
    tessara::Array1<double> REF_spectrum_TM3018{70};
    GlobalVariables::Spectrum5nm REF_spectrum5nm{};
    GlobalVariables::CriSampleXYZ CRI_XYZdisplay{};
    GlobalVariables::CriIndices CRI_Ri{};

    // The top of the radiant power axis: the largest value of the CIE 13.3
    // reference and the test spectrum (1 when none is above 0).
    double input_Yrange() const;
};

// The largest value of the CIE 13.3 reference and the test spectrum, taken
// in that order at each wavelength; 1 when none is above 0.
double InputYrange(const GlobalVariables::Spectrum5nm& reference, const GlobalVariables::Spectrum5nm& test);

// The report data of one row's results, its design-intent levels and the
// display colours of its colour evaluation samples.
Tm30ReportData ReportDataOf(const CriResults& results, const std::array<QString, 3>& levels,
                            const tessara::Array3<double>& tm3018Rgb);

struct Tm30ReportSettings {
    int PrefCRI_RptResolution = 150;
    QString PrefCRI_TM3018report;
    QString PrefCRI_RptSource;
    QString PrefCRI_RptDate;
    QString PrefCRI_RptManufacturer;
    QString PrefCRI_RptModel;
    QString PrefCRI_RptTime;
    QString PrefCRI_RptNotes;
    QString PrefCRI_RptShowPerf = QStringLiteral("1");
    int PrefCRI_ChromaScale = 0;
    int PrefCRI_HueScale = 0;
    // The program's version text ("6.0.7 b407"); the footer shows it up to
    // its first blank.
    QString ProgramVersion;

    // The settings as the preferences hold them now.
    static Tm30ReportSettings FromPreferences();
};

// The program's version text.
QString ProgramVersionText();

}  // namespace tools::cri
