#pragma once
// The pictures of the TM-30-20 colour rendition reports, each drawn at the
// report resolution (dots per inch) from the report data: the colour vector
// graphic, the local chroma and hue shift charts, the local and the sample
// fidelity charts, the spectrum picture and the two data tables. Positions
// are inches times the resolution, unrounded; only the picture size is cut
// to whole pixels. Pens and text sizes come from tables for 96, 150, 300 and
// 600 dpi; another resolution keeps the drawing defaults.
//
// Every builder refuses (framework::ProgramError) a resolution outside 1 to
// 600 dpi, for which no sensible picture can be made.

#include "tools/cri/tm30_report_data.h"

#include <QImage>
#include <QString>

#include <array>

namespace tools::cri {

// The face of the reports' "Tahoma" text: of the installed faces, Liberation
// Sans comes nearest its widths (the kit's stand-in for "Tahoma" elsewhere,
// DejaVu Sans, is about a tenth wider, and the charts' long vertical titles
// would run past their pictures).
inline const QString& ReportFace() {
    static const QString face = QStringLiteral("Liberation Sans");
    return face;
}

// The drawing rotation of the charts' vertical titles, as the reports give it.
inline constexpr double kReportTitleRotation = -1.570795;

// Throws framework::ProgramError unless 1 <= dpi <= 600.
void CheckReportResolution(int dpi);

// The index of a report resolution in the size tables (96, 150, 300, 600),
// or -1 for another one.
int ReportResolutionIndex(int dpi);

QImage Build_TM3018_CVGpictRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);
QImage Build_TM3018_ChromaPictRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);
QImage Build_TM3018_HuePictRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);
QImage Build_TM3018_BinBarPictRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);
QImage Build_TM3018_BarPictRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);
QImage Build_TM3018_spectrumPictRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);
// Writes the test source's X, Y, Z into the XYZvector working vector and
// converts it with XYZ2LuvP, as the chromaticity table has always done.
QImage Build_TM3018_xyuvDataRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);
QImage Build_TM3018_CRIdataRPT(const Tm30ReportData& data, const Tm30ReportSettings& settings);

// ---- the shift charts' scales and labels -----------------------------------
// The full height of the vertical axis: chroma in percent, hue in radians,
// by the range preference (0 default, a fixed range, anything else
// automatic over the finite shifts).
double ChromaShiftSpan(int preference, const std::array<double, 16>& shifts);
double HueShiftSpan(int preference, const std::array<double, 16>& shifts);
// The value label above (or below) a bar: "nan" for a value that is not
// finite.
QString ChromaShiftLabel(double v);
QString HueShiftLabel(double v);

// The colour vector graphic's CCT and Duv read-outs: "OOR-" below 1000 K,
// "OOR+" above 100000 K, else "3999 K"; "OOR" for a Duv of 1000, else "-#.0000".
QString ReportCctText(int cct);
QString ReportDuvText(double duv);

// The chromaticity table's u', v' of the test source (XYZ2LuvP's result).
struct ReportChromaticity {
    double x, y, u, v;
};
ReportChromaticity ReportChromaticityOf(const Tm30ReportData& data);

}  // namespace tools::cri
