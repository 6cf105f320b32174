/*
 * Runs one printed report from the measurement check to the finished page. PrintReportRun gets the
 * layout, the measurement test and the fill step as callbacks. It leaves early, without drawing,
 * when nothing is measured, a dialog is cancelled, the PDF target cannot be written or the
 * layout's run fails. The page set-up in GlobalVariables::PrinterSettings is the state carried
 * from one print to the next.
 */
#include "tools/iso3664/reports/iso_print_run.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/print_dialog.h"
#include "framework/user_prompt.h"
#include "shell/report_save.h"
#include "tools/iso3664/iso_data_set.h"

#include <QPainter>

namespace iso {

namespace GV = GlobalVariables;

QString PrintingExceptionHeading() {
    return QStringLiteral("(Exception error) An Exception error occured when printing the file.");
}

void ShowNoDataToPrint() {
    framework::MsgBox(QStringLiteral("There is no data to print!\nPlease make at least one measurement."));
}

void PrintReportRun(const ReportPrint& print) {
    framework::Guarded(
        [&] {
            std::unique_ptr<framework::Report> layout = print.makeLayout();
            tools::ISOdataSet data;
            framework::PrinterSetup setup;
            if (!print.measured()) {
                ShowNoDataToPrint();
                return;
            }
            setup.SetMaxHorizontalResolution(600);
            setup.SetMaximumVerticalResolution(600);
            ReportCells cells(*layout);
            print.fill(*layout, cells);

            // Kept settings go in before the dialog opens, so that it can start from them; an
            // empty value leaves the fresh set-up as it is.
            if (!GV::PrinterSettings.isEmpty())
                setup.SetSettings(GV::PrinterSettings);
            // Cancel and Escape in the page set-up call off the print alike.
            if (!setup.PageSetupDialog())
                return;
            // Stored before the print dialog, so a confirmed page set-up is kept even if that
            // dialog is then cancelled.
            GV::PrinterSettings = setup.Settings();
            // A PDF file that cannot be written is told with the save's own
            // message, its name and the system's reason, before anything is drawn.
            try {
                QPaintDevice* device = setup.ShowPrinterDialog();
                if (!device)
                    return;
                if (!setup.PdfTarget().isEmpty() && !shell::ChosenFileWritable(setup.PdfTarget(), shell::SaveMessage()))
                    return;
                if (!layout->Run(data, setup))
                    return;
                QPainter g;
                if (!g.begin(device))
                    throw framework::ProgramError(QStringLiteral("The printer cannot be opened."), 1);
                layout->Document().Print(g, *device);
                // The painter is ended before Finish, so nothing still draws on the device when
                // the file is completed.
                g.end();
                setup.Finish([](const framework::PrintFileFailure& f) {
                    shell::TellFailureBehind(f.path, f.failure, shell::SaveMessage());
                });
            } catch (const framework::PrintFileFailure& f) {
                // Only file failures are told here; other exceptions pass on to Guarded with the
                // printing heading.
                shell::TellWriteFailure(f.path, f.failure, shell::SaveMessage());
            }
        },
        PrintingExceptionHeading());
}

}  // namespace iso
