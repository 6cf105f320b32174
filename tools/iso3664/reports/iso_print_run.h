#pragma once
// The frame every printed ISO 3664+ report runs in: make the layout, the
// data set and the printer set-up; refuse without a measurement ("There is
// no data to print!", no dialog, the settings untouched); ask the printer
// for 600 dpi; fill the layout; then the page set-up dialog (a confirmed
// one keeps its settings in GlobalVariables::PrinterSettings, a cancelled
// one prints all the same), the print dialog (cancelled: nothing printed,
// nothing said), the run and the page. An exception anywhere is shown in
// the printing message form and goes no further.

#include "framework/report/report.h"
#include "tools/iso3664/reports/iso_report_cells.h"

#include <functional>
#include <memory>

namespace iso {

struct ReportPrint {
    std::function<std::unique_ptr<framework::Report>()> makeLayout;
    std::function<bool()> measured;  // anything to print
    std::function<void(framework::Report&, ReportCells&)> fill;
};

// "(Exception error) An Exception error occured when printing the file."
QString PrintingExceptionHeading();

void PrintReportRun(const ReportPrint& print);

// "There is no data to print!" with its hint, as the refusal shows it.
void ShowNoDataToPrint();

}  // namespace iso
