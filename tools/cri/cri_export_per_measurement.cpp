#include "tools/cri/cri_export_per_measurement.h"

#include "framework/exception_guard.h"
#include "framework/progress.h"
#include "framework/text_file.h"
#include "framework/timer.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"
#include "tools/cri/cri_export_files.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace tools::cri {
namespace {

QString NotWritableMessage(const QString& fileName, bool raised) {
    return QStringLiteral("The < ") + fileName +
           QStringLiteral(" > file may be opened in another program, or access may be restricted.") +
           kReportLineEnd + (raised ? QStringLiteral("The file was NOT saved!") : QStringLiteral("The data was NOT saved!"));
}

}  // namespace

bool ExportPlainTextReports(PlainTextExportRows& rows, const PlainTextOptions& options,
                            std::span<framework::Timer* const> heldTimers, framework::WindowCore* owner) {
    // The dialogs below run nested event loops: no key reading, tune step or
    // drop may run in the middle of the export.
    framework::TimerPause keyPoll(shell::MainWindowHost::get().TimerTools());
    std::vector<std::unique_ptr<framework::TimerPause>> held;
    for (framework::Timer* t : heldTimers)
        held.push_back(std::make_unique<framework::TimerPause>(t));

    const int displayed = ShownRow(rows);

    // The report already carries its CR LF line ends: it is written as it
    // stands, UTF-8 without byte-order mark.
    shell::SaveMessage message([](int code, const QString& name) { return NotWritableMessage(name, code != 34); }, {},
                               QStringLiteral("file"), kReportLineEnd + QStringLiteral("The file was NOT saved!"));
    // A refused file ends as the export's own checks do.
    message.notWritableEnd = kReportLineEnd + QStringLiteral("The data was NOT saved!");
    SeparateFilesSaver saver(std::move(message));
    saver.Owner = owner ? owner->Self() : nullptr;
    bool complete = false;
    try {
        bool ended = false;
        int total = 0, done = 0;
        for (int row = 0; row <= rows.SamplesNumber() - 1; ++row)
            total += RowChosen(rows, row, options.allRows) ? 1 : 0;
        // The names first, then the folder, when there is a row to write:
        // then the rows are built and written with their progress.
        if (total > 0) {
            QStringList names;
            for (int row = 0; row <= rows.SamplesNumber() - 1; ++row)
                if (RowChosen(rows, row, options.allRows))
                    names << rows.RowName(row);
            if (!saver.AcceptRepeatedNames(names, QStringLiteral(".txt")) || !saver.AskFolder())
                return false;
        }
        framework::ProgressRun run(owner, QStringLiteral("Row"), QStringLiteral("Exporting the CRI data"));
        // Up before the first row, so that an Escape pressed at any moment
        // after the command cancels; the files are written meanwhile.
        if (total > 0)
            run.ShowNow(total);
        const WaitingWith progress(saver, run);
        for (int row = 0; row <= rows.SamplesNumber() - 1 && !ended; ++row) {
            if (!RowChosen(rows, row, options.allRows))
                continue;
            if (run.Cancelled() || (done > 0 && !run.Step(done, total))) {
                saver.TellCancelled(done, total);
                ended = true;
                break;
            }
            ++done;
            // A refused row (below 1 lux) would carry the previous row's
            // results: it gets no report.
            if (!rows.Process(row))
                continue;
            const QString name = rows.RowName(row);
            const QString report = PlainTextReport(name, rows.Results(), rows.Levels(), options);
            ended = !saver.Save(name, QStringLiteral(".txt"),
                                framework::EncodeText(report, {framework::TextEncoding::Utf8, framework::LineEnding::AsIs}));
            if (ended && saver.Cancelled())
                saver.TellCancelled(done - 1, total);
        }
        // A cancel pressed during the last row is taken too.
        if (!ended && total > 0 && !run.Serve()) {
            saver.TellCancelled(done, total);
            ended = true;
        }
        complete = !ended;
        // The files taken before a failure are written too, while the
        // progress's owner is known: its messages open over that window. A
        // cancel while the last files are written ends the export there.
        if (!saver.Finish()) {
            complete = false;
            if (saver.Cancelled())
                saver.TellCancelled(done, total);
        }
    } catch (...) {
        framework::ShowCurrentException(
            QStringLiteral("(Exception error) An Exception error occured when saving the file."));
        complete = false;
    }
    // The files taken before an exception are written too.
    if (!saver.Finish())
        complete = false;
    // The window keeps showing the checked row: its results are made current
    // again on every way out.
    if (rows.RowCount() > 0 && !framework::Guarded([&] { rows.Process(displayed); },
                                            QStringLiteral("(Exception error) An Exception error occured when "
                                                           "saving the file.")))
        complete = false;
    return complete;
}

}  // namespace tools::cri
