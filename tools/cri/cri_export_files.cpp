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
#include <QLocale>

#include <algorithm>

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

namespace {

std::unique_ptr<framework::WholeFilesBatch> NewBatch() {
    return std::make_unique<framework::WholeFilesBatch>(
        std::min(framework::WholeFilesBatch::MostKept(), SeparateFilesSaver::kMostPending));
}

}  // namespace

SeparateFilesSaver::SeparateFilesSaver(shell::SaveMessage message)
    : message_(std::move(message)),
      batch_(NewBatch()) {}

SeparateFilesSaver::~SeparateFilesSaver() {
    // A batch in flight finishes before its files' names go.
    if (flight_.valid())
        flight_.wait();
}

bool SeparateFilesSaver::AskFolder() {
    if (!folder_)
        folder_ = AskSeparateFilesFolder();
    return folder_.has_value();
}

QString SeparateFilesSaver::writtenNote() const {
    const QString in = QStringLiteral(" in < ") + folder_.value_or(QString()) + QStringLiteral(" >.");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString first = QFileInfo(firstWritten_).fileName(), last = QFileInfo(lastWritten_).fileName();
    QString note;
    if (writtenPaths_.isEmpty())
        note = QStringLiteral("No file was written") + in;
    else if (writtenPaths_.size() == 1)
        note = QStringLiteral("The file < ") + last + QStringLiteral(" > was written") + in;
    else
        note = QStringLiteral("The ") + english.toString(writtenPaths_.size()) + QStringLiteral(" files < ") + first +
               QStringLiteral(" > to < ") + last + QStringLiteral(" > were written") + in;
    return QLatin1Char('\n') + note;
}

bool SeparateFilesSaver::record(const std::vector<QString>& paths, const CommitOutcome& outcome) {
    // A failed sync writes none of them; a failed rename those before it.
    std::size_t written = paths.size();
    if (!outcome.ok) {
        written = 0;
        if (outcome.failure.step == framework::SaveStep::Rename)
            while (written < paths.size() && paths[written] != outcome.failed)
                ++written;
    }
    for (std::size_t i = 0; i < written; ++i) {
        if (firstWritten_.isEmpty())
            firstWritten_ = paths[i];
        lastWritten_ = paths[i];
        writtenPaths_.insert(paths[i]);
    }
    if (!outcome.ok)
        shell::TellWriteFailure(outcome.failed, outcome.failure, [this](int code, const QString& name) {
            return message_(code, name) + writtenNote();
        });
    return outcome.ok;
}

bool SeparateFilesSaver::land() {
    if (!flight_.valid())
        return true;
    const CommitOutcome outcome = flight_.get();
    flying_.reset();
    const bool ok = record(flyingPaths_, outcome);
    flyingPaths_.clear();
    flyingTargets_.clear();
    if (!ok) {
        // The export ends: the files taken since are not written.
        batch_ = NewBatch();
        pending_.clear();
    }
    return ok;
}

void SeparateFilesSaver::launch() {
    flying_ = std::move(batch_);
    batch_ = NewBatch();
    flyingPaths_ = std::move(pending_);
    pending_.clear();
    for (const QString& p : flyingPaths_)
        flyingTargets_.insert(p);
    flight_ = std::async(std::launch::async, [batch = flying_] {
        CommitOutcome outcome;
        outcome.ok = batch->Commit(&outcome.failure, &outcome.failed);
        return outcome;
    });
}

bool SeparateFilesSaver::commit() {
    if (!land())
        return false;
    CommitOutcome outcome;
    outcome.ok = batch_->Commit(&outcome.failure, &outcome.failed);
    const bool ok = record(pending_, outcome);
    pending_.clear();
    return ok;
}

bool SeparateFilesSaver::Save(const QString& measurementName, const QString& extension, const QByteArray& bytes) {
    if (!AskFolder())
        return false;
    // Every message below shows once the files taken before it are in
    // place, and says which they are.
    const shell::SaveMessage told = [this](int code, const QString& name) {
        commit();
        return message_(code, name) + writtenNote();
    };
    if (framework::LeavesNoFileName(measurementName)) {
        framework::MsgBox(told(34, measurementName + extension));
        return false;
    }
    const QString fileName = framework::SanitizeFileName(measurementName) + extension;
    const QString path = QDir(*folder_).filePath(fileName);
    if (!shell::ChosenFileWritable(path, told))
        return false;
    // A file taken earlier in this export counts as there.
    if ((QFileInfo::exists(path) || batch_->Holds(path) || flyingTargets_.contains(path)) && !overwriteAll_) {
        // The files before it are in place while the question is up.
        if (!Finish())
            return false;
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
            cancelled_ = true;
            return false;
        case framework::PromptButton::Alternate:
            overwriteAll_ = true;
            break;
        case framework::PromptButton::Action:
            break;
        }
    }
    if (batch_->Full()) {
        if (!land())
            return false;
        launch();
    }
    framework::WriteFailure failure;
    if (!batch_->Add(path, bytes, &failure)) {
        // The files before it are written; this one and the rest are not.
        if (Finish())
            shell::TellWriteFailure(path, failure, [this](int code, const QString& name) {
                return message_(code, name) + writtenNote();
            });
        return false;
    }
    pending_.push_back(path);
    return true;
}

bool SeparateFilesSaver::Finish() { return commit(); }

void SeparateFilesSaver::TellCancelled(int done, int total) {
    if (!Finish())
        return;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const int n = Written();
    const QString files = n == 0   ? QStringLiteral("no file was")
                          : n == 1 ? QStringLiteral("1 file was")
                                   : english.toString(n) + QStringLiteral(" files were");
    framework::MsgBox(ExportCancelledText(done, total,
                                          QStringLiteral("; ") + files + QStringLiteral(" saved in < ") +
                                              folder_.value_or(QString()) + QStringLiteral(" >") +
                                              kLaterFilesNotSaved));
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
        complete = !ended;
        // The files taken before a failure are written too, while the
        // progress's owner is known: its messages open over that window.
        if (!saver.Finish())
            complete = false;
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
