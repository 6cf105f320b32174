#pragma once
// The printed report of the colour-monitor test on the 3 x 3 grid, on one
// Letter page: the title and logo in the page header; in the body the
// luminance and chromaticity grids, the brightness uniformity blocks of the
// white, grey and dark-grey patches, and the test data fields with the
// signature line; an empty footer.

#include "framework/report/report.h"
#include "tools/iso3664/report_layouts/report_layout.h"

namespace tools {

class ISO3664reportMon3x3 final : public framework::Report {
public:
    ISO3664reportMon3x3();
};

}  // namespace tools

namespace iso {

// The 107 items in creation order (the first two in the page header).
const std::vector<LayoutItem>& Mon3x3ReportItems();

}  // namespace iso
