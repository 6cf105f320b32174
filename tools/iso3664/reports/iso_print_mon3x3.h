#pragma once
// Filling the 3 x 3 colour-monitor report from a snapshot of the window:
// the header (luminance goals, the chromaticity reference against D65, the
// uniformity goals), the white patch's luminance, the uniformity of the
// white, grey and dark-grey patches (90 % to 110 %, judged here from the
// stored percentages) and the white patch's chromaticity.

#include "framework/report/report.h"
#include "tools/iso3664/iso_results.h"
#include "tools/iso3664/reports/iso_report_cells.h"

#include <array>

namespace iso {

struct MonitorReportSnapshot {
    const IsoStore* store = nullptr;
    QString targetText;  // the selected row of the target selector
};

// By patch (0 white, 1 grey, 2 dark grey): measured at one position at
// least, and at two (the uniformity is ready).
struct PatchFlags {
    std::array<bool, 3> measured{}, ready{};
    bool any() const { return measured[0] || measured[1] || measured[2]; }
};
PatchFlags Mon3x3Flags(const IsoStore& s);

// The luminance title and goals, the chromaticity reference lines against
// D65 (another target marks both) and the tolerance, as both monitor
// reports print them; true when the target is not the standard's.
bool FillMonitorHeader(ReportCells& cells, const QString& target);

void FillMon3x3Report(ReportCells& cells, const MonitorReportSnapshot& s);

}  // namespace iso
