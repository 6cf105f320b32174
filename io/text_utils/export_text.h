#pragma once
// Text for reports and spreadsheets: fixed-width table rows and
// tab-separated copies of blank-aligned displays.

#include <QString>

namespace GlobalVariables {

// One row of up to six right-aligned columns. Each column's layout value
// packs the column width (whole part) and the number of decimals (first
// decimal digit); a layout value of 0 ends the row.
QString TextTable(double v1, double v2, double v3, double v4, double v5, double v6, double s1,
                  double s2, double s3, double s4, double s5, double s6);

// Slashes become blanks, runs of blanks one tab each, and white space at the
// very start goes.
QString FormatDataForExport(const QString& text);

}  // namespace GlobalVariables
