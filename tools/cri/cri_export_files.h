#pragma once
// Writing the CRI window's measurements as separate files: the folder asked
// for once per export, one file per measurement named after it, the
// overwrite question, and the messages of a failed save. The plain-text
// export drives it row by row through PlainTextExportRows, so it runs
// without the window in tests.

#include "framework/whole_files_batch.h"
#include "shell/report_save.h"
#include "tools/cri/cri_text_report.h"

#include <QSet>
#include <QString>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <vector>
#include <span>

namespace framework {
class Timer;
class WindowCore;
}

namespace tools::cri {

// The folder every CRI export dialog keeps (PrefLastFolderSaveCRI): while
// empty it starts from the last open folder (PrefLastFolderOpenCRI), then
// the kit's folder rule applies (framework::ChooseFile).
QString& SaveFolder();

// The folder question of both separate-file exports (CGATS and plain text):
// the folder dialog, opened in the remembered save folder (filled from the
// open folder or the Documents folder while empty). The chosen folder is
// remembered in PrefLastFolderSaveCRI; nothing when the user cancelled.
std::optional<QString> AskSeparateFilesFolder();

// One export's files: the folder asked for once, before the export builds
// its rows; then each file taken whole, asking before it replaces an
// existing one, and all of them written at Finish with one sync of the
// folder's file system (a batch that grows large is written on the way).
// Every false result ends the export; the user has then seen why, or
// cancelled the overwrite question (Cancelled(): the export then says so
// with TellCancelled). Every message is shown once the files taken before
// it are in place under their own names, and says which they are.
class SeparateFilesSaver {
public:
    // `message`: the text of a failure by its code, 34 for a file that
    // cannot be written (or whose name leaves nothing), 35 and 36 for a
    // failed write (shell::SaveMessage); the system's reason comes before
    // it, the files written before the failure after it.
    explicit SeparateFilesSaver(shell::SaveMessage message);

    // Asks for the folder, once. False when the user cancelled.
    bool AskFolder();
    // Takes `bytes` as the file `measurementName` + `extension` in the
    // folder (asked for now when it was not yet). The name passes through
    // framework::SanitizeFileName, so the file stays in the folder; a name
    // that leaves nothing is refused with message 34.
    bool Save(const QString& measurementName, const QString& extension, const QByteArray& bytes);
    // Writes the files taken; false when one could not be written (told).
    bool Finish();
    // Writes the files taken, then says that the export was cancelled after
    // `done` of `total` rows, how many files are in the folder and which
    // files were not saved.
    void TellCancelled(int done, int total);

    bool OverwriteAll() const { return overwriteAll_; }
    // The user answered Cancel to the overwrite question.
    bool Cancelled() const { return cancelled_; }
    // The files of this export in the folder, under their own names.
    int Written() const { return static_cast<int>(writtenPaths_.size()); }
    // The files taken and not yet written under their own names.
    std::size_t Pending() const { return pending_.size(); }
    // Most files kept before they are written under their own names. A full
    // batch is committed (its sync and renames) on a thread of its own while
    // the next rows are built, so the export goes on and a cancel is
    // answered at once; the next full batch waits for it.
    static constexpr std::size_t kMostPending = 512;

    ~SeparateFilesSaver();
    SeparateFilesSaver(const SeparateFilesSaver&) = delete;
    SeparateFilesSaver& operator=(const SeparateFilesSaver&) = delete;

private:
    struct CommitOutcome {
        bool ok = true;
        framework::WriteFailure failure;
        QString failed;
    };
    // "The 494 files < s00000.txt > to < s00493.txt > were written in
    // < folder >." on a line of its own, or that no file was.
    QString writtenNote() const;
    // Waits for the batch in flight, then commits the current one.
    bool commit();
    // Waits for the batch in flight and notes what it wrote; false (told)
    // when it failed, and then the current batch is dropped.
    bool land();
    // Notes which of `paths` an outcome wrote; tells a failure.
    bool record(const std::vector<QString>& paths, const CommitOutcome& outcome);
    // Sends the current, full batch to be committed on its own thread.
    void launch();

    std::optional<QString> folder_;
    bool overwriteAll_ = false;
    bool cancelled_ = false;
    shell::SaveMessage message_;
    std::unique_ptr<framework::WholeFilesBatch> batch_;
    // The file names taken into the batch, in order, and what is written.
    std::vector<QString> pending_;
    QSet<QString> writtenPaths_;
    QString firstWritten_, lastWritten_;
    // The batch being committed on its thread, its files and their targets.
    std::shared_ptr<framework::WholeFilesBatch> flying_;
    std::vector<QString> flyingPaths_;
    QSet<QString> flyingTargets_;
    std::future<CommitOutcome> flight_;
};

// What the plain-text export needs of the CRI window: its rows (count,
// selection and column-0 check, from RowSource), the count of measurements,
// the names, the processing and the results of the current row.
class PlainTextExportRows : public RowSource {
public:
    // SAMPLES_Number, read anew before every row.
    virtual int SamplesNumber() const = 0;
    // The measurement's name (column 2 of MeasList).
    virtual QString RowName(int row) const = 0;
    // input_PROCESS: makes the row the window's current measurement; false
    // when it refused the row.
    virtual bool Process(int row) = 0;
    // The current measurement's results and its TM-30-20 design-intent
    // levels (TM3018_categorize).
    virtual const CriResults& Results() const = 0;
    virtual std::array<QString, 3> Levels() const = 0;
};

// The message of an export cancelled in its progress after `done` of
// `total` rows, `note` saying what was not saved.
QString ExportCancelledText(int done, int total, const QString& note);
inline const QString kNoFileSaved = QStringLiteral("; no file was saved.");
inline const QString kLaterFilesNotSaved = QStringLiteral("; the files of the rows after them were not saved.");

// Writes one plain-text report per chosen row into a folder asked for once.
// A row is chosen when it is selected, checked, or every row is exported; a
// row that Process refuses gets no file. The key poll and `heldTimers` are
// paused while it runs. The run shows its progress over `owner`; a cancel
// ends it after the current file and says how far it came. After the
// export, complete or not, the shown row (the last checked one, row 0 when
// none is) is processed again, so that the window's results are those of
// the measurement it shows. True when every chosen row was written.
bool ExportPlainTextReports(PlainTextExportRows& rows, const PlainTextOptions& options,
                            std::span<framework::Timer* const> heldTimers = {},
                            framework::WindowCore* owner = nullptr);

}  // namespace tools::cri
