#pragma once
// The fluorescence check's texts: the FI table of a side and pair, the FI
// text of a side, the FMI tables, the full analysis text and the
// "Fluorescence Analysis Report". All are pure functions of one snapshot of
// the window, so the report's tables are the clipboard texts character for
// character. Fields are separated by one TAB; lines end "\n" (the report
// file is written CR LF), and no table ends with a line end.

#include "tools/dodadavid/fc_results.h"

#include <QString>

#include <array>

namespace fc {

// What the texts read of the window at the moment of a copy or a report.
struct TextSnapshot {
    std::array<QString, 8> data;  // the texts of the L*a*b* areas, colour row r
    std::array<double, 4> fi{};   // FI 2s + j
    std::array<double, 2> fmi{};  // FMI f
    bool twoDegree = true;        // "2 deg." selected
    QString formula;              // the selected formula row's text
    std::array<bool, 2> measured{};  // a side's status light is not pure red
    std::array<Spectrum, 6> spectra{};
    QString serialNumber;         // Instrument_SN
    QString instrumentCode;       // InstrumentNameInternal
};

// "2" or "10".
QString ObserverText(const TextSnapshot& s);

// The FI table of side s (0 reference, 1 sample) and pair j (0 M0 vs M2
// under A, 1 M1 vs M2 under D50): five lines.
QString FiTable(const TextSnapshot& s, int side, int pair);
// Both FI tables of a side, one empty line between them.
QString FiText(const TextSnapshot& s, int side);
// The FMI table of condition f (0 M0 under A, 1 M1 under D50): five lines.
QString FmiTable(const TextSnapshot& s, int f);
// Both FMI tables, one empty line between them.
QString FullAnalysisText(const TextSnapshot& s);

// The instrument line of the report by instrument code: "i1Pro 3 (XRGA)" for
// the "i1Pro3(SA)" codes, "i1Pro 3 Plus (XRGA)" for the "i1Pro3(LA)" codes,
// "i1Pro 2 (XRGA)" for every other code.
QString Instrumentation(const QString& instrumentCode);

// The report's pieces: the header lines (the last left open), the FI and
// FMI sections of the measured sides (each leaving its last line open) and
// the spectra section (ending its last line).
QString ReportHeader(const TextSnapshot& s, const QString& date, const QString& time);
QString ReportSections(const TextSnapshot& s);
QString SpectraSection(const TextSnapshot& s);
// The whole report; `date` is yyyy-MM-dd, `time` the long time of day.
QString FluorescenceReport(const TextSnapshot& s, const QString& date, const QString& time);

}  // namespace fc
