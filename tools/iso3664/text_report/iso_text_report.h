#pragma once
// The "ISO 3664 Test Report" as text, without widgets: the header block and
// the sections of the current test (P1, P2, T1, or a colour monitor on the
// 3 x 3 or 5 x 5 grid) from one read-only snapshot of the window. Lines end
// "\n" (the save step writes CR LF); the text ends with the last section's
// own line ends, without a separator after it.

#include "tools/iso3664/iso_results.h"

#include <QColor>
#include <QString>

#include <array>

namespace iso {

struct TextReportSnapshot {
    const IsoStore* store = nullptr;  // results, codes and the current test
    int grid = 0;                     // PrefISO_GridSelect: 0 the 3 x 3 grid, else 5 x 5
    // The selected rows of the test, target, CRI reference and MI reference selectors.
    QString testText, targetText, criText, miText;
    // The fill of each position's status light (the print uniformity marks).
    std::array<QColor, 9> statusColours{};
    // InstrumentNameInternal, PrefInstrument, Instrument_SN, Instrument_UVfilter.
    QString instrumentCode, instrumentFamily, serialNumber, filterCode;
    QString version, date, time;  // the export's date "yyyy-MM-dd" and time of day
};

// What is measured, counted before anything is written (by tone: 0 white,
// 1 grey, 2 dark grey; prints and transparencies use element 0 only).
struct ExportFlags {
    std::array<bool, 3> measured{};      // at least one position
    std::array<bool, 3> twoPositions{};  // at least two (prints, 3 x 3 monitors)
    std::array<bool, 3> twoPositions5x5{};
    bool tonality = false;               // at least two tonality values (5 x 5)
    bool any() const { return measured[0] || measured[1] || measured[2]; }
};
ExportFlags ExportFlagsOf(const IsoStore& s, int grid);

// The bodies of the uniformity sections, as the window's methods return them.
QString export_BU_P1P2T1(const TextReportSnapshot& r);
QString export_BU3x3(const TextReportSnapshot& r);
QString export_Color5x5(const TextReportSnapshot& r);
QString export_Tone5x5(const TextReportSnapshot& r);

// The whole report; call it only when ExportFlagsOf(...).any().
QString ISOTextReport(const TextReportSnapshot& r);

}  // namespace iso
