#pragma once
// The printed report of the colour-monitor test on the 5 x 5 grid, on one
// page (10.85 in of sections): the title and logo in the page header; in
// the body the luminance, chromaticity and tone uniformity grids, the
// colour uniformity blocks of the white, grey and dark-grey patches, and
// the test data fields with the signature line; an empty footer. Cells are
// named by row and column ("Bright_R2C3"); 5x5CellName gives a position's.

#include "framework/report/report.h"
#include "tools/iso3664/report_layouts/report_layout.h"

#include <QString>

#include <array>

namespace tools {

class ISO3664reportMon5x5 final : public framework::Report {
public:
    ISO3664reportMon5x5();
};

}  // namespace tools

namespace iso {

// The 250 items in creation order (the first two in the page header).
const std::vector<LayoutItem>& Mon5x5ReportItems();

// The row and column of each position index (0 the centre, k = 5r + c,
// plus 1 below 12), in index order.
struct GridCell {
    int row, column;
};
const std::array<GridCell, 25>& Cells5x5();
// prefix + "R<row>C<column>" of position p.
QString CellName5x5(const QString& prefix, int position);

}  // namespace iso
