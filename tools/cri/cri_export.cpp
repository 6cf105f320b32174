// The colour-rendering window's export: "Save to file..." with its options
// dialog and the hand-over to the writers, and the writer of one CGATS.17
// file per measurement.

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/progress.h"
#include "framework/served_wait.h"
#include "framework/text_encoding.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"
#include "tools/cri/cri_export_cgats.h"
#include "tools/cri/cri_export_core.h"
#include "tools/cri/cri_export_dialog.h"
#include "tools/cri/cri_export_files.h"
#include "tools/cri/cri_export_onefile.h"
#include "tools/cri/cri_menus.h"
#include "tools/cri/cri_window.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <functional>
#include <memory>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

const QString kSavingHeading = QStringLiteral("(Exception error) An Exception error occured when saving the file.");

bool SameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The measurement list as the export reads it. The selection cannot change
// while an export runs (its dialogs and progress window are modal): it is
// read once, at the first question.
class ListRows : public cri::RowSource {
public:
    explicit ListRows(const ListBox& list) : list_(list) {}
    int RowCount() const override { return list_.RowCount(); }
    bool Checked(int row) const override { return list_.CellCheck(row, 0); }
    bool Selected(int row) const override { return selected_.Of(list_, row); }

private:
    const ListBox& list_;
    cri::ListSelection selected_;
};

// Gives the window back the results of the row it shows on every way out
// of an export, which computes row after row into the same properties.
class ShownRowGuard {
public:
    ShownRowGuard(CRI& w, int row) : w_(w), row_(row) {}
    ~ShownRowGuard() {
        try {
            if (row_ < w_.SAMPLES_Number)
                w_.input_PROCESS(row_);
        } catch (...) {
            // The export has already reported its own failure.
        }
    }
    ShownRowGuard(const ShownRowGuard&) = delete;
    ShownRowGuard& operator=(const ShownRowGuard&) = delete;

private:
    CRI& w_;
    int row_;
};

QString NotSavedMessage(const QString& displayName) {
    return QStringLiteral("The < ") + displayName +
           QStringLiteral(" > file may be opened in another program, or access may be restricted.\n"
                          "The data was NOT saved!");
}

// The export's failure messages: its own text where the chosen file cannot
// be written, a failed step told from its kind.
shell::SaveMessage NotSavedMessageOf() {
    return shell::SaveMessage([](int, const QString& displayName) { return NotSavedMessage(displayName); });
}

// The names of the rows an export writes, in row order.
QStringList ExportedRowNames(CRI& w) {
    const ListRows rows(w.MeasList());
    const bool allRows = SameText(GV::PrefCRI_DataSelect, cri::kAllRows.stored);
    QStringList names;
    for (int row = 0; row <= w.SAMPLES_Number - 1; ++row)
        if (cri::RowChosen(rows, row, allRows))
            names << w.MeasList().Cell(row, 2);
    return names;
}

// The rows an export writes, each computed into the window first, handed
// to `write` with its TM-30-20 levels and name; `write` returns false to end
// the run, and so does this. The run shows its progress in `run`; a cancel
// ends it after the current row, sets `cancelled` and calls `stopped` with
// the rows done; `stopped` also runs, with the rows before it, when `write`
// ended the run. With `showAtOnce` the progress window is up before the
// first row. The window computes its shown row again on every way out.
bool ForEachExportedRow(CRI& w, ProgressRun& run, bool& cancelled,
                        const std::function<void(int done, int total, bool byProgress)>& stopped,
                        const std::function<bool(const QString& name, const std::array<QString, 3>& levels)>& write,
                        bool showAtOnce = false, int* chosen = nullptr) {
    const ListRows rows(w.MeasList());
    const bool allRows = SameText(GV::PrefCRI_DataSelect, cri::kAllRows.stored);
    ShownRowGuard restore(w, cri::ShownRow(rows));
    int total = 0;
    for (int row = 0; row <= w.SAMPLES_Number - 1; ++row)
        total += cri::RowChosen(rows, row, allRows) ? 1 : 0;
    if (chosen)
        *chosen = total;
    if (showAtOnce && total > 0)
        run.ShowNow(total);
    int done = 0;
    for (int row = 0; row <= w.SAMPLES_Number - 1; ++row) {
        if (!cri::RowChosen(rows, row, allRows))
            continue;
        if (run.Cancelled() || (done > 0 && !run.Step(done, total))) {
            cancelled = true;
            stopped(done, total, true);
            return false;
        }
        ++done;
        // A stored row was accepted once; should one be refused now, it is
        // skipped rather than written with another row's results.
        if (!w.input_PROCESS(row))
            continue;
        std::array<QString, 3> levels;
        w.TM3018_categorize(levels);
        if (!write(w.MeasList().Cell(row, 2), levels)) {
            stopped(done - 1, total, false);
            return false;
        }
    }
    return true;
}

}  // namespace

void CRI::Export_Action() {
    if (SAMPLES_Number == 0) {
        MsgBox(QStringLiteral("There is no measurement data to save!"));
        return;
    }
    TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        // Only OK clears the flag: any other way out of the dialog cancels.
        CRI_exportCancel = true;
        exportStopped_ = false;
        QPointer<CRIexport> dialog = Create<CRIexport>();
        dialog->ShowModal();
        if (dialog && !dialog->Closed())
            dialog->Close();
        if (CRI_exportCancel)
            return;
        if (SameText(GV::PrefCRI_DataSelect, cri::kSelectedRows.stored)) {
            const ListRows rows(MeasList());
            bool any = false;
            for (int r = 0; r < rows.RowCount() && !any; ++r)
                any = rows.Selected(r) || rows.Checked(r);
            if (!any) {
                MsgBox(QStringLiteral("Export is to be done only on selected rows but there is no row selected!"));
                return;
            }
        }
        const int option = GV::PrefCRI_FileOptions;
        if (option != 0 && !export_CRI_OneFile()) {
            // Cancelled in its progress, the export ends there.
            if (option == 1 || exportStopped_)
                return;
            MsgBox(QStringLiteral("Saving the data in one file could not be done or was cancelled!\n"
                                  "The program will now try to save separate files."));
        }
        if (option != 1) {
            if (SameText(GV::PrefExport_FileType, cri::kCgatsFile.stored))
                export_CRI_CGATS();
            else
                export_CRI_PlainText();
        }
    } catch (...) {
        ShowCurrentException();
    }
}

bool CRI::export_CRI_OneFile() {
    try {
        const QDateTime now = cri::ExportClock()();
        const cri::ExportOptions options = cri::ReadExportOptions(PrefCRI_ResampleBW);
        // The file is asked for and tested first, so that a name typed at
        // once goes to the save dialog; then the rows are built with their
        // progress, and a cancelled run writes nothing.
        FileRequest request;
        request.kind = FileRequest::Save;
        request.title = QStringLiteral("Save a CRI Report");
        request.prompt = QStringLiteral("CRI Report file name");
        request.suggestedName = cri::OneFileDefaultName(now);
        // The name is taken as typed, as every save takes it: the type's
        // ".txt" is added only to a name without a known extension, and the
        // dialog's replace question is asked of the file it names.
        request.types = {shell::TextFileType()};
        const QString chosen = ChooseFile(request, cri::SaveFolder());
        if (chosen.isEmpty())
            return false;
        const QString path = cri::OneFilePath(chosen);
        // Tested before the rows are built: a file that cannot be written
        // is told at once, with what the test found.
        if (!shell::ChosenFileWritable(path, NotSavedMessageOf()))
            return false;
        auto report = std::make_shared<cri::OneFileReport>(options, SameText(GV::PrefExport_FileType, cri::kCgatsFile.stored), now);
        ProgressRun run(this, QStringLiteral("Row"), QStringLiteral("Exporting the CRI data"));
        // The progress window is up before the first row, so that an Escape
        // is taken from the first moment. A scratch file that fails (a full
        // temporary folder) ends the rows with the system's reason; the
        // window shows its own row again once the rows are built.
        // The rows' scratch pieces are written on the report's own thread;
        // should the disk fall behind by more than kMostBacklog, the rows
        // wait for it with the windows served (a cancel is then taken at
        // the next row).
        framework::ServedWait backlog;
        report->WhenPieceWritten(backlog.Waker());
        if (!ForEachExportedRow(
                *this, run, exportStopped_,
                [&](int done, int total, bool byProgress) {
                    if (byProgress)
                        MsgBox(cri::ExportCancelledText(done, total, cri::kNoFileSaved));
                    else
                        cri::TellScratchFailure(*report, path, NotSavedMessageOf());
                },
                [&](const QString& name, const std::array<QString, 3>& levels) {
                    report->AddRow(*this, levels, name);
                    if (report->Backlog() > cri::OneFileReport::kMostBacklog)
                        backlog.Until(run, [&] { return report->Backlog() <= cri::OneFileReport::kMostBacklog / 2; });
                    return report->ScratchError() == 0;
                },
                true))
            return false;
        // A scratch file that failed with the last rows ends the export
        // here, with its reason.
        report->WhenPieceWritten(nullptr);
        if (cri::TellScratchFailure(*report, path, NotSavedMessageOf()))
            return false;
        // Once the rows are made, the file is written behind the windows as
        // every save is: the progress goes, the saving window shows while
        // the write lasts, and a failure is told when it fails.
        cri::SaveOneFileReport(std::move(report), path, NotSavedMessageOf(), this);
        return true;
    } catch (...) {
        ShowCurrentException(kSavingHeading);
        return false;
    }
}

bool CRI::export_CRI_CGATS() {
    cri::SeparateFilesSaver saver(NotSavedMessageOf());
    saver.Owner = this;
    bool written = false;
    try {
        const cri::ExportOptions options = cri::ReadExportOptions(PrefCRI_ResampleBW);
        const QString header = cri::CgatsFileHeader(options, cri::ExportClock()());
        // The names first, then the folder: then the rows are built and
        // written with their progress.
        if (!saver.AcceptRepeatedNames(ExportedRowNames(*this), QStringLiteral(".txt")) || !saver.AskFolder())
            return false;
        ProgressRun run(this, QStringLiteral("Row"), QStringLiteral("Exporting the CRI data"));
        const cri::WaitingWith progress(saver, run);
        int total = 0;
        written = ForEachExportedRow(
            *this, run, exportStopped_,
            [&](int done, int total, bool byProgress) {
                if (byProgress || saver.Cancelled())
                    saver.TellCancelled(done, total);
            },
            [&](const QString& name, const std::array<QString, 3>& levels) {
                return saver.Save(name, QStringLiteral(".txt"),
                                  EncodeText(header + cri::CgatsRowText(*this, levels, name, options), {}));
            },
            true, &total);
        // A cancel pressed during the last row is taken too.
        if (written && total > 0 && !run.Serve()) {
            exportStopped_ = true;
            saver.TellCancelled(total, total);
            written = false;
        }
        // The files taken before a failure are written while the run's
        // owner is known: its messages open over this window. A cancel
        // while the last files are written ends the export there.
        if (!saver.Finish()) {
            written = false;
            if (saver.Cancelled()) {
                exportStopped_ = true;
                saver.TellCancelled(total, total);
            }
        }
    } catch (...) {
        ShowCurrentException(kSavingHeading);
        written = false;
    }
    // The files taken before a cancel or a failure are written too.
    return saver.Finish() && written;
}

}  // namespace tools
