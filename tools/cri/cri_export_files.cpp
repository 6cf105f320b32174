#include "tools/cri/cri_export_files.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/file_dialogs.h"
#include "framework/progress.h"
#include "framework/text_file.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"

#include <QDir>
#include <QFileInfo>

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

QString& SaveFolder() {
    using GlobalVariables::PrefLastFolderSaveCRI;
    if (PrefLastFolderSaveCRI.isEmpty())
        PrefLastFolderSaveCRI = GlobalVariables::PrefLastFolderOpenCRI;
    return PrefLastFolderSaveCRI;
}

std::optional<QString> AskSeparateFilesFolder() {
    framework::FileRequest request;
    request.kind = framework::FileRequest::Folder;
    request.title = QStringLiteral("Select a FOLDER to save the separate files");
    const QString chosen = framework::ChooseFile(request, SaveFolder());
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

SeparateFilesSaver::SeparateFilesSaver(shell::SaveMessage message) : message_(std::move(message)) {}

bool SeparateFilesSaver::AskFolder() {
    if (!folder_)
        folder_ = AskSeparateFilesFolder();
    return folder_.has_value();
}

bool SeparateFilesSaver::Save(const QString& measurementName, const QString& extension, const QByteArray& bytes) {
    if (!AskFolder())
        return false;
    if (framework::LeavesNoFileName(measurementName)) {
        framework::MsgBox(message_(34, measurementName + extension));
        return false;
    }
    const QString fileName = framework::SanitizeFileName(measurementName) + extension;
    const QString path = QDir(*folder_).filePath(fileName);
    if (!shell::ChosenFileWritable(path, message_))
        return false;
    // A file taken earlier in this export counts as there.
    if ((QFileInfo::exists(path) || batch_.Holds(path)) && !overwriteAll_) {
        framework::Beep();
        framework::CautionDialog d;
        d.icon = framework::PromptIcon::Caution;
        d.actionCaption = QStringLiteral("Continue");
        d.cancelCaption = framework::StandardCancelCaption();
        d.alternateCaption = QStringLiteral("Overwrite ALL!");
        d.message = QStringLiteral("File < ") + fileName +
                    QStringLiteral(" > already exists. Click 'Continue' to overwrite.");
        d.explanation = QStringLiteral("Click 'Overwrite ALL!' to overwrite other duplicate files.");
        d.defaultButton = framework::PromptButton::Cancel;
        switch (framework::ShowCaution(d)) {
        case framework::PromptButton::Cancel:
            return false;
        case framework::PromptButton::Alternate:
            overwriteAll_ = true;
            break;
        case framework::PromptButton::Action:
            break;
        }
    }
    if (batch_.Full() && !Finish())
        return false;
    framework::WriteFailure failure;
    if (!batch_.Add(path, bytes, &failure)) {
        // The files before it are written; this one and the rest are not.
        if (Finish())
            shell::TellWriteFailure(path, failure, message_);
        return false;
    }
    return true;
}

bool SeparateFilesSaver::Finish() {
    framework::WriteFailure failure;
    QString failed;
    if (batch_.Commit(&failure, &failed))
        return true;
    shell::TellWriteFailure(failed, failure, message_);
    return false;
}

QString ExportCancelledText(int done, int total, const QString& note) {
    return QStringLiteral("The export was cancelled after ") + framework::ProgressRun::OfText(done, total) +
           QStringLiteral(" rows") + note;
}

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
    SeparateFilesSaver saver([](int code, const QString& name) { return NotWritableMessage(name, code != 34); });
    bool complete = false;
    try {
        bool ended = false;
        int total = 0, done = 0;
        for (int row = 0; row <= rows.SamplesNumber() - 1; ++row)
            total += RowChosen(rows, row, options.allRows) ? 1 : 0;
        // The folder first, when there is a row to write: then the rows are
        // built and written with their progress.
        if (total > 0 && !saver.AskFolder())
            return false;
        framework::ProgressRun run(owner, QStringLiteral("Row"), QStringLiteral("Exporting the CRI data"));
        for (int row = 0; row <= rows.SamplesNumber() - 1 && !ended; ++row) {
            if (!RowChosen(rows, row, options.allRows))
                continue;
            if (done > 0 && !run.Step(done, total)) {
                framework::MsgBox(ExportCancelledText(done, total, kLaterFilesNotSaved));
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
        }
        complete = !ended;
    } catch (...) {
        framework::ShowCurrentException(
            QStringLiteral("(Exception error) An Exception error occured when saving the file."));
        complete = false;
    }
    // The files taken before a cancel or a failure are written too.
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
