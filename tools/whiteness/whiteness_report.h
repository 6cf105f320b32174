#pragma once
// The paper whiteness analysis report without the window: a CGATS.17 text
// whose comment lines carry the readable report (the results, the paper
// measurements under D65 and D50, the backing checks, the UV filter) and
// whose data block carries the spectra. A pure function of a snapshot of
// the window and the instrument at the moment of the export.

#include "tools/whiteness/whiteness_results.h"

#include <QDate>
#include <QString>

#include <array>

namespace wh {

struct ReportSnapshot {
    std::array<bool, 6> enabled{};   // the show boxes' enabled states
    std::array<bool, 3> papers{};    // the papers' status lights are green
    std::array<bool, 2> backings{};  // the black (0) and white (1) backings' lights are green
    std::array<Spectrum, 6> spectra{};
    std::array<Triple, 3> xyY65{}, lab65{}, xyY50{}, lab50{};
    Triple whiteness{}, tint{};
    std::array<QString, 3> messages;  // as the window keeps them, "&&" for "&"
    std::array<double, 2> brightness{};
    double opacity = 0.0;
    std::array<Triple, 2> whiteBacking{};   // L*a*b*, L*C*h
    std::array<Triple, 8> whiteBackingR{};  // nm, minimum, measured
    std::array<double, 2> blackDensity{};   // Davg, range in percent
    QString code, serial, uvFilter, prefInstrument, prefWhUVfilter, filterName;
    QDate date;
    QString time;  // the system's long time, without its zone
};

enum class ReportData { Some, None, OnlyTheFilter };
// Whether there is anything to report, by the enabled show boxes.
ReportData ReportDataOf(const ReportSnapshot& s);
inline const QString kOnlyTheFilter = QStringLiteral(
    "The only data is the spectrum of the UV filter. Export it using the 'Save' button in the 'Backings / UV "
    "filter' controls group.");

// The whole report, lines ended "\n", the last "END_DATA".
QString ReportText(const ReportSnapshot& s);

}  // namespace wh
