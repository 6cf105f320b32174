/*
 * Runs the report button from the first check to the finished page. It ends early when there are
 * no samples, when the selector is cancelled, or when the export is limited to selected rows and
 * none is chosen. The report data and settings are gathered last, so they include what the user
 * changed in the selector.
 */
#include "tools/cri/tm30_report_flow.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "tools/cri/tm30_report_pages.h"
#include "tools/cri/cri_menus.h"

namespace tools {

namespace GV = GlobalVariables;

void ReportsButtonFlow(ReportFlowWindow& w) {
    framework::Guarded([&] {
        if (w.SAMPLES_Number() == 0) {
            framework::MsgBox(QStringLiteral("There is no measurement data!"));
            return;
        }
        // The key poll stays off while the dialogs are up and gets its mode
        // back on every way out, an exception included.
        framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
        // Cleared before the selector opens, since an earlier cancel would otherwise end this run.
        w.SetReportCancel(false);
        CRI_TM3018reports::Get(w).ShowModal();
        if (w.ReportCancelled())
            return;
        // A row counts when it is selected or checked, and the search stops at the first one.
        if (GV::PrefCRI_DataSelect == menus::Word(cri::kSelectedRows)) {
            bool chosen = false;
            for (int r = 0; r < w.MeasRowCount() && !chosen; ++r)
                chosen = w.MeasRowSelected(r) || w.MeasRowChecked(r);
            if (!chosen) {
                framework::MsgBox(
                    QStringLiteral("Export is to be done only on selected rows but there is no row selected!"));
                return;
            }
        }
        cri::report_TM3018(cri::ReportStyleOf(GV::PrefCRI_TM3018report), w.ReportData(),
                           cri::Tm30ReportSettings::FromPreferences());
    });
}

}  // namespace tools
