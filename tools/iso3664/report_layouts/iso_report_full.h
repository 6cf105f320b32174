#pragma once
// The printed report of the prints and transparencies tests (P1, P2, T1) on
// one Letter page: the title and logo in the page header; in the body the
// brightness and brightness uniformity grids, the chromaticity, colour
// rendering and metamerism grids with their read-outs, verdicts, goals and
// reference lines, and the test data fields with the signature line; an
// empty footer. The print routine writes the results into the labels by
// name (Text and BackColor only).

#include "framework/report/report.h"
#include "tools/iso3664/report_layouts/report_layout.h"

namespace tools {

class ISO3664reportFull final : public framework::Report {
public:
    ISO3664reportFull();
};

}  // namespace tools

namespace iso {

// The 142 items in creation order (the first two in the page header).
const std::vector<LayoutItem>& FullReportItems();

}  // namespace iso
