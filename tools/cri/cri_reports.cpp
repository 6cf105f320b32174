// The colour-rendering window's TM-30-20 reports button: the report flow on
// the window's measurement list and the results it shows.

#include "tools/cri/cri_window.h"
#include "tools/cri/tm30_report_flow.h"

namespace tools {

namespace {

class WindowOfFlow final : public ReportFlowWindow {
public:
    explicit WindowOfFlow(CRI& w) : w_(w) {}
    int SAMPLES_Number() const override { return w_.SAMPLES_Number; }
    int MeasRowCount() const override { return w_.MeasList().RowCount(); }
    bool MeasRowSelected(int row) const override { return w_.MeasList().Selected(row); }
    bool MeasRowChecked(int row) const override { return w_.MeasList().CellCheck(row, 0); }
    QString MeasRowName(int row) const override { return w_.MeasList().Cell(row, 2); }
    void SetReportCancel(bool cancelled) override { w_.CRI_reportCancel = cancelled; }
    bool ReportCancelled() const override { return w_.CRI_reportCancel; }
    cri::Tm30ReportData ReportData() const override { return cri::ReportDataOf(w_, w_.TM3018_Cat, w_.TM3018_RGB); }

private:
    CRI& w_;
};

}  // namespace

void CRI::ReportsButton_Action() {
    WindowOfFlow flow(*this);
    ReportsButtonFlow(flow);
}

}  // namespace tools
