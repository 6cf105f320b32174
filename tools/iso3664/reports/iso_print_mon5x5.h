#pragma once
// Filling the 5 x 5 colour-monitor report from a snapshot of the window:
// the header (luminance, chromaticity, tone and colour goals, the reference
// against D65), then in this order the white patch's luminance, the colour
// uniformity of the white, grey and dark-grey patches (CIEDE2000 below
// 4.05), the chromaticity and the tone uniformity (below 0.0995), each
// grid in position-index order with the centre first.

#include "tools/iso3664/iso_results.h"
#include "tools/iso3664/reports/iso_print_mon3x3.h"
#include "tools/iso3664/reports/iso_report_cells.h"

namespace iso {

// By tone: measured at one position at least, and at two; `tonality`: two
// tonality values at least.
struct Patch5x5Flags : PatchFlags {
    bool tonality = false;
};
Patch5x5Flags Mon5x5Flags(const IsoStore& s);

void FillMon5x5Report(ReportCells& cells, const MonitorReportSnapshot& s);

}  // namespace iso
