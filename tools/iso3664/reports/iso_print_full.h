#pragma once
// Filling the prints and transparencies report from a snapshot of the
// window: the header of the test with its reference lines, then the
// brightness, uniformity, chromaticity, colour rendering and metamerism
// cells and verdicts of the current test. Only labels' Text and BackColor
// are written.

#include "framework/report/report.h"
#include "tools/iso3664/iso_results.h"
#include "tools/iso3664/reports/iso_report_cells.h"

#include <array>

namespace iso {

struct FullReportSnapshot {
    const IsoStore* store = nullptr;         // the current test is store->ISO_test
    QString targetText, criText, miText;     // the selected rows of the three selectors
    std::array<QColor, 9> statusColours{};   // the positions' uniformity lights
};

// The measured positions of the current test.
int MeasuredPositions(const IsoStore& s);

void FillFullReport(framework::Report& report, ReportCells& cells, const FullReportSnapshot& s);

}  // namespace iso
