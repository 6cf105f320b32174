// "Save to file...": the Fluorescence Analysis Report of the measured sides,
// built whole from one snapshot of the window and one clock reading taken
// before the save dialog, then saved by the shell's report-save step (CR LF,
// UTF-8 without BOM, the whole file or nothing).

#include "framework/exception_guard.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"
#include "tools/dodadavid/fc_text_report.h"
#include "tools/dodadavid/fc_window.h"

namespace tools {

void FC::Export_Action() {
    // The key poll rests while the report is saved and gets back the mode it
    // had on every way out; an exception is told in the program's box.
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    framework::Guarded([this] { FC_export(); });
}

void FC::FC_export() {
    if (!Measured(0) && !Measured(1)) {
        framework::MsgBox(QStringLiteral("There is no data to export!") + QLatin1Char('\n') +
                          QStringLiteral("Please acquire at least one data set."));
        return;
    }
    try {
        const QDateTime now = io::ExportClock()();
        const QString report = fc::FluorescenceReport(Snapshot(), now.date().toString(QStringLiteral("yyyy-MM-dd")),
                                                      io::ExportTimeText(now.time()));
        shell::SaveReportText(report, shell::ReportFile(QStringLiteral("Fluorescence_Report")));
    } catch (const std::exception&) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
