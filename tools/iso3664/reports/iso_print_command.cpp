// "Print report...": the header form of the test, then its printed report,
// with the instrument key's poll off throughout and its mode back afterwards.
// The report follows the form's OK only (its close box and Escape cancel
// the print), and says itself when nothing has been measured.

#include "tools/iso3664/iso_window.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/instance.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/report_layouts/iso_report_full.h"
#include "tools/iso3664/report_layouts/iso_report_mon3x3.h"
#include "tools/iso3664/report_layouts/iso_report_mon5x5.h"
#include "tools/iso3664/reports/iso_print_full.h"
#include "tools/iso3664/reports/iso_print_mon3x3.h"
#include "tools/iso3664/reports/iso_print_mon5x5.h"
#include "tools/iso3664/reports/iso_print_run.h"

#include <QPointer>

#include <typeinfo>

namespace GV = GlobalVariables;

namespace tools {

namespace {

// Shows a new header form modally; its OK stores the fields. True when the
// form ended by OK (a closed form is deleted later, after this).
template <class Form>
bool ShowHeaderForm() {
    const QPointer<Form> form = framework::Create<Form>();
    form->ShowModal();
    return form && form->Accepted();
}

}  // namespace

void ISO3664::SaveImage_Action() {
    // The key poll rests while the forms and the print dialogs are up and
    // gets back the mode it had on every way out, a failure reported below
    // included, as after the colour-rendering window's reports.
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        if (ISO_test >= 0 && ISO_test <= 2) {
            if (ShowHeaderForm<ISO_FormPrint>())
                ISO_printFull();
        } else if (ISO_test == 3) {
            if (!ShowHeaderForm<ISO_FormMonitor>())
                return;
            if (GV::PrefISO_GridSelect == 0)
                ISO_printMon3x3();
            else
                ISO_printMon5x5();
        }
    } catch (const std::bad_cast&) {
        // A failed conversion names its number only.
        QString message;
        int number = 0;
        framework::CurrentExceptionDetails(message, number);
        framework::MsgBox(framework::DefaultExceptionHeading() + QStringLiteral("\n  Error No.: ") +
                          QString::number(number) + QStringLiteral("\nPlease contact Zelvarin for help."));
    } catch (...) {
        framework::ShowCurrentException();
    }
}

iso::FullReportSnapshot ISO3664::fullReportSnapshot() const {
    iso::FullReportSnapshot s;
    s.store = this;
    s.targetText = ISO_targetSel().Text();
    s.criText = ISO_CRIsel().Text();
    s.miText = ISO_MIsel().Text();
    for (int i = 0; i <= 8; ++i)
        s.statusColours[static_cast<size_t>(i)] = ISO_Status(i).FillColor();
    return s;
}

void ISO3664::ISO_printFull() {
    iso::PrintReportRun({[] { return std::make_unique<ISO3664reportFull>(); },
                         [this] { return iso::MeasuredPositions(*this) > 0; },
                         [this](framework::Report& report, iso::ReportCells& cells) {
                             iso::FillFullReport(report, cells, fullReportSnapshot());
                         }});
}

void ISO3664::ISO_printMon3x3() {
    iso::PrintReportRun({[] { return std::make_unique<ISO3664reportMon3x3>(); },
                         [this] { return iso::Mon3x3Flags(*this).any(); },
                         [this](framework::Report&, iso::ReportCells& cells) {
                             iso::FillMon3x3Report(cells, {this, ISO_targetSel().Text()});
                         }});
}

void ISO3664::ISO_printMon5x5() {
    iso::PrintReportRun({[] { return std::make_unique<ISO3664reportMon5x5>(); },
                         [this] { return iso::Mon5x5Flags(*this).any(); },
                         [this](framework::Report&, iso::ReportCells& cells) {
                             iso::FillMon5x5Report(cells, {this, ISO_targetSel().Text()});
                         }});
}

}  // namespace tools
