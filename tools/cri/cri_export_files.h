#pragma once
// Writing the CRI window's measurements as separate files: the folder asked
// for once per export, one file per measurement named after it, the
// overwrite question, and the messages of a failed save. The CGATS export
// and the plain-text export (cri_export_per_measurement.h) drive it row by
// row.

#include "shell/report_save.h"
#include "tools/cri/cri_text_report.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <span>

namespace framework {
class ProgressRun;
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
// existing one (before the file is handed over). The files are written
// behind the windows as every save is (framework::SaveQueue), in their turn
// after the saves handed over before them, so that the export goes on while
// the disk works and ends at once: a writer takes the files as they come,
// into temporary files beside their targets, and puts them in place under
// their names with one sync of the folder's file system for all it holds (a
// commit: at kMostPending files, or more when more came during the last
// commit, and once the export has handed over its last file). The saving
// window shows while they last, and the window `Owner`'s close waits for
// them. Every false result ends the export; the user has then seen why, is
// told so once the files before it have ended (a failure of the writer,
// with the files in place, over `Owner`; a file the writability test
// refused), or cancelled (the overwrite question, or the progress while the
// saver waited for the writer: Cancelled(), and the export then says so
// with TellCancelled). No file taken after a failure is written. A cancel
// is answered at once, whatever the disk: no sync is waited for, and the
// files not yet in place are not written.
class SeparateFilesSaver {
public:
    // `message`: the text of a failure by its code, 34 for a file that
    // cannot be written (or whose name leaves nothing), 35 and 36 for a
    // failed write (shell::SaveMessage); the system's reason comes before
    // it, the files written before the failure after it.
    explicit SeparateFilesSaver(shell::SaveMessage message);

    // Asks for the folder, once. False when the user cancelled.
    bool AskFolder();
    // Before anything is written: where two or more of `measurementNames`
    // (those of the rows to export) give one file name, asks once whether a
    // later row's file is to replace the earlier one's, naming the names
    // that repeat (the first kMostNamedRepeats, and how many more).
    // "Continue" goes on (a file already in the folder is still asked
    // about), "Overwrite ALL!" replaces those too without asking. False
    // when the user cancelled: nothing is written.
    bool AcceptRepeatedNames(const QStringList& measurementNames, const QString& extension);
    static constexpr int kMostNamedRepeats = 5;
    // Takes `bytes` as the file `measurementName` + `extension` in the
    // folder (asked for now when it was not yet). The name passes through
    // framework::SanitizeFileName, so the file stays in the folder; a name
    // that leaves nothing is refused with message 34.
    bool Save(const QString& measurementName, const QString& extension, const QByteArray& bytes);
    // Hands over the last file: the files taken are put in place behind the
    // windows. False when the export ended early (a failure of the writer,
    // a refused file, a cancel).
    bool Finish();
    // Says that the export was cancelled after `done` of `total` rows, how
    // many files are in the folder (named on a line of its own) and that the
    // later rows' files were not saved; that no file was saved when none
    // was. The files taken are put in place first if that takes at most
    // kMostCancelWaitMs (of the ProgressClock); else the message opens then
    // with the files in place, and the others are never written (a sync
    // under way is not waited for). After Cancel on an overwrite question
    // the files taken are all written, and the message is told once they
    // are in place. Once per export.
    void TellCancelled(int done, int total);

    // The window whose saves the files are: its close waits for them, and
    // their failures are told over it. Null: the front window.
    QObject* Owner = nullptr;

    // The export's progress, stepped while the saver waits for the writer
    // (while more than kMostWaitingBytes wait for it), as a framework::ServedWait steps it:
    // the windows stay drawn and a cancel is taken, which ends the wait.
    // Null: the wait serves the windows and holds the user's input back.
    framework::ProgressRun* WaitingRun = nullptr;

    // Waits until the export threads (StartExportThread) have ended.
    static void WaitForWriters();
    // Waits at most `ms` milliseconds for them; true when none is left.
    static bool WritersEnded(int ms = 0);

    // The user answered Cancel to the overwrite question, or cancelled the
    // progress while the saver waited.
    bool Cancelled() const { return cancelled_; }
    // The files of this export in the folder, under their own names.
    int Written() const;
    // The files the writer gathers before it commits them, when no more
    // are coming. A commit takes every file that came while the last one
    // ran (up to a quarter of the process's descriptors), so a slow disk
    // is synced less often, not waited for.
    static constexpr std::size_t kMostPending = 512;
    // The bytes that may wait for the writer; beyond them the export waits
    // (with its progress drawn).
    static constexpr std::size_t kMostWaitingBytes = std::size_t(256) << 20;
    // The longest a cancel waits for the files taken before it.
    static constexpr qint64 kMostCancelWaitMs = 60;

    ~SeparateFilesSaver();
    SeparateFilesSaver(const SeparateFilesSaver&) = delete;
    SeparateFilesSaver& operator=(const SeparateFilesSaver&) = delete;

private:
    class Writer;
    struct Tally;
    // Notes the files the writer has put in place. False once it failed.
    bool collect();
    // Tells `tell` once the files taken have ended (at once when none was),
    // and hands over the last of them: the export ends.
    void tellAfterFiles(std::function<void()> tell);
    // Ends the writer after a cancel: the files taken go in place within
    // kMostCancelWaitMs, or those not in place by then are not written.
    void windDown();
    // The message of a cancel after `done` of `total` rows, with the files
    // in place now.
    static QString cancelledText(const Tally& tally, int done, int total);

    // The file name Save gives a measurement's file.
    static QString fileNameOf(const QString& measurementName, const QString& extension);
    // The question before a file is replaced: `message` above the
    // explanation of "Overwrite ALL!", with "Continue" and Cancel, Cancel
    // the default; the answer taken. False on Cancel.
    bool askOverwrite(const QString& message);
    // Asks whether the files of the repeated names (each with the count of
    // its rows, in row order) are to replace one another. False on Cancel.
    bool askRepeats(const std::vector<std::pair<QString, int>>& repeats);

    std::optional<QString> folder_;
    // The file names the user let repeat.
    QSet<QString> repeatsAccepted_;
    bool overwriteAll_ = false;
    bool cancelled_ = false;
    // Cancelled on an overwrite question.
    bool byQuestion_ = false;
    // A message that ends the export was shown, or is to be told.
    bool told_ = false;
    std::shared_ptr<Tally> tally_;
    std::shared_ptr<Writer> writer_;
    // The files taken in this export (written or waiting).
    QSet<QString> taken_;
};

// While it lives, `saver` steps `run` as it waits for its writer.
class WaitingWith {
public:
    WaitingWith(SeparateFilesSaver& saver, framework::ProgressRun& run);
    ~WaitingWith();
    WaitingWith(const WaitingWith&) = delete;
    WaitingWith& operator=(const WaitingWith&) = delete;

private:
    SeparateFilesSaver& saver_;
};

class OneFileReport;

// Runs `work` on a thread of the export writers, never joined by its
// starter: SeparateFilesSaver::WaitForWriters (and the program's end) waits
// until it has ended. 0, or the system's error number when no thread could
// be started: `work` is then gone unrun, and nothing waits for it.
[[nodiscard]] int StartExportThread(std::function<void()> work);

// Tells, with `message` and the system's reason, that `report`'s scratch
// file failed (a full temporary folder); false when none did.
bool TellScratchFailure(const OneFileReport& report, const QString& path, const shell::SaveMessage& message);

// Hands `report` to the saves behind the windows (framework::SaveQueue),
// to be written whole into `path` (framework::WriteFileWholeFrom) in its
// turn after the saves before it, and returns at once: the saving window
// shows while it lasts, and the window `owner`'s close waits for it. The
// report's last scratch pieces are settled on the writer's thread, and its
// scratch files are given back there once the file is written. A report
// whose scratch file failed and a failed write are told with `message` and
// the system's reason when they fail; the target's writability test is the
// caller's, before the rows are built.
void SaveOneFileReport(std::shared_ptr<OneFileReport> report, const QString& path, const shell::SaveMessage& message,
                       QObject* owner);

// The message of an export cancelled in its progress after `done` of
// `total` rows, `note` saying what was not saved.
QString ExportCancelledText(int done, int total, const QString& note);
inline const QString kNoFileSaved = QStringLiteral("; no file was saved.");
inline const QString kLaterFilesNotSaved = QStringLiteral("\nThe files of the rows after them were not saved.");

}  // namespace tools::cri
