#pragma once
// The measurement list that the TM-30-20 report selector reads its rows
// from: names with their check marks, as a test sets them (none unless
// given), and the cancel flag that the selector hands back.

#include "tools/cri/tm30_report_selector.h"

#include <QString>

#include <utility>
#include <vector>

namespace cri_test {

class ReportRows : public tools::ReportSelectorHost {
public:
    int MeasRowCount() const override { return static_cast<int>(rows.size()); }
    bool MeasRowChecked(int r) const override { return rows[static_cast<size_t>(r)].second; }
    QString MeasRowName(int r) const override { return rows[static_cast<size_t>(r)].first; }
    void SetReportCancel(bool c) override { cancelled = c; }

    std::vector<std::pair<QString, bool>> rows;  // name, checked
    bool cancelled = false;
};

}  // namespace cri_test
