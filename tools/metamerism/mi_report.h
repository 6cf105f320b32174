#pragma once
// The Metamerism Index report as text, without widgets: the header, a
// section per reported measurement condition with its colour inconstancy
// block, the spectra and the ambient illuminants in use, from one snapshot
// of the window. Lines end "\n" (the save step writes CR LF); every line, the
// last included, ends with one.

#include "tools/metamerism/mi_copies.h"

#include <QString>

#include <array>

namespace mi {

struct ReportSnapshot {
    Snapshot window;                      // arrays, selectors, status lights of the sides
    const Ambient* ambient = nullptr;
    std::array<bool, 2> ambientLoaded{};  // the ambient slot's light is not pure red
    std::array<QString, 2> instrument, instrumentSN, inputFile;
    std::array<QString, 2> ambInstrument, ambInstrumentSN;
    std::array<QString, 2> ambLabel;      // the file-name labels of Ambient-1 and -2
    std::array<bool, 2> ambLabelGreen{};  // that label is &h00BF00 (loaded or saved)
    QString cat;                          // the chromatic adaptation setting
    QString version, date, time;          // the export's date "yyyy-MM-dd" and time of day
};

// Which conditions get a section: while "M0" is enabled, those with a
// non-zero Y in any column (a value that is not a number counts as zero);
// otherwise the selected one.
std::array<bool, 3> ReportedConditions(const Snapshot& s);

// The whole report.
QString MetamerismReport(const ReportSnapshot& r);

}  // namespace mi
