#pragma once
// The flow of the colour-rendering window's "TM-30-20 reports..." button:
// refuse an empty window, hold the instrument-key poll, let the user choose
// in the report selector, check the row choice, make one report page of the
// results on display in the chosen style, and give the key poll back its
// mode on every way out.

#include "tools/cri/tm30_report_data.h"
#include "tools/cri/tm30_report_selector.h"

namespace tools {

// What the flow asks of the colour-rendering window.
class ReportFlowWindow : public ReportSelectorHost {
public:
    virtual int SAMPLES_Number() const = 0;
    virtual bool MeasRowSelected(int row) const = 0;
    virtual bool ReportCancelled() const = 0;
    // The results on display, as the report pages read them.
    virtual cri::Tm30ReportData ReportData() const = 0;
};

void ReportsButtonFlow(ReportFlowWindow& window);

}  // namespace tools
