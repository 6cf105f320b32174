// Printing the chromaticity diagram on one page, with the window's data
// beside it when the print option asks for it. The page's layers are those of
// the screen (window1_diagram.cpp) drawn with the print frame.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/fonts.h"
#include "framework/plain_text.h"
#include "framework/print_dialog.h"
#include "shell/report_save.h"
#include "tools/rgb_vs_rgb/window1_diagram_drawing.h"
#include "tools/rgb_vs_rgb/window1_geometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <memory>

namespace GV = GlobalVariables;

namespace tools {

void Window1::drawAxesP(QPainter& page) { drawScale(page, true); }

void Window1::drawLegendP(QPainter& page) { drawLegendOn(page, true); }

void Window1::drawHorseshoeP(QPainter& page) { drawLocusOn(page, true); }

void Window1::drawSpaceP(QPainter& page) { drawContentOn(page, true); }

void Window1::PrintGraphic() {
    // The printer outlives the page's painter, which ends the job.
    QPrinter printer(QPrinter::HighResolution);
    // A job to a PDF file draws into a scratch file, written whole once
    // the page is done; its failures are told with the file and the reason.
    framework::PdfJobFile pdf;
    std::unique_ptr<QPainter> g;
    framework::Guarded(
        [&] {
            printer.setResolution(300);
            if (GV::PrinterSettings.isEmpty()) {
                // Cancel and Escape in the page set-up call off the print,
                // as in every print command; the settings stay empty.
                const std::optional<QString> accepted = framework::PageSetupDialog::get().Run(QString());
                if (!accepted)
                    return;
                GV::PrinterSettings = *accepted;
                framework::ApplyPrinterSettings(printer, *accepted);
            } else {
                framework::ApplyPrinterSettings(printer, GV::PrinterSettings);
            }
            framework::PrintDialog& dialog = framework::PrintDialog::get();
            if (!dialog.Run(printer))
                return;
            GV::PrinterSettings = framework::PrinterSettingsOf(printer);
            try {
                pdf.Redirect(printer);
            } catch (const framework::PrintFileFailure& f) {
                shell::TellWriteFailure(f.path, f.failure, shell::SaveMessage());
                return;
            }
            if (!pdf.Target().isEmpty() && !shell::ChosenFileWritable(pdf.Target(), shell::SaveMessage()))
                return;

            QPaintDevice& device = dialog.Page(printer);
            g = std::make_unique<QPainter>();
            if (!g->begin(&device))
                throw framework::ProgramError(QStringLiteral("The printer cannot be opened."), 1);
            diagram::Prepare(*g);
            const double W = device.width();

            const DiagramGeometry frame = PrintDiagramGeometry(W, static_cast<int>(GV::printMode), static_cast<double>(DW));
            DoxP = static_cast<float>(frame.Dox);
            DoyP = static_cast<float>(frame.Doy);
            sbp = static_cast<float>(frame.sb);
            xminP = yminP = 0;
            xrangeP = yrangeP = 1;
            xpixP = static_cast<float>(frame.xpix);
            ypixP = static_cast<float>(frame.ypix);
            xintP = static_cast<float>(frame.xint);
            yintP = static_cast<float>(frame.yint);
            pixpxP = static_cast<float>(frame.pixpx);
            pixpyP = static_cast<float>(frame.pixpy);
            GrScale = static_cast<float>(frame.GrScale);

            drawAxesP(*g);
            drawLegendP(*g);
            drawSpaceP(*g);

            if (GV::printMode == 1) {
                g->setPen(QPen(diagram::kBlack, 1));
                GV::aString = QStringLiteral("-----------------------------------------------------------");
                QFont font = framework::ProgramFont(GV::fontDataPrint, static_cast<int>(GV::FS_DataPrint), GV::FW_DataPrint);
                g->setFont(font);
                const double w0 = g->fontMetrics().horizontalAdvance(GV::aString);
                const int size = w0 > 0 ? static_cast<int>(std::floor(GV::FS_DataPrint * 0.55 * W / w0)) : 0;
                font = framework::ProgramFont(GV::fontDataPrint, size, GV::FW_DataPrint);
                g->setFont(font);
                double y = size;
                const double step = 1.2 * size;
                QString report = framework::PlainLines(ReportGenerator(1));
                if (report.endsWith(QLatin1Char('\n')))
                    report.chop(1);
                for (const QString& line : report.split(QLatin1Char('\n'))) {
                    g->drawText(QPointF(0, y), line);
                    y = std::floor(y + step);
                }
            }
        },
        QStringLiteral("(Exception error) An Exception error occured when printing the file."));
    // Ending the painter completes the job: one page.
    if (g && g->isActive()) {
        g->end();
        try {
            pdf.Finish([](const framework::PrintFileFailure& f) {
                shell::TellFailureBehind(f.path, f.failure, shell::SaveMessage());
            });
        } catch (const framework::PrintFileFailure& f) {
            shell::TellWriteFailure(f.path, f.failure, shell::SaveMessage());
        }
    }
}

}  // namespace tools
