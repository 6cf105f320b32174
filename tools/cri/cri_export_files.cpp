#include "tools/cri/cri_export_files.h"

#include "colour/global_variables.h"
#include "framework/detached_count.h"
#include "framework/file_dialogs.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "framework/served_wait.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "framework/whole_files_batch.h"
#include "platform/thread_start.h"
#include "shell/report_save.h"
#include "tools/cri/cri_export_onefile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tools::cri {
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

// The threads of the export writers. A writer's thread lives on after its
// export when a cancel left it in a sync: it takes its files away once the
// sync returns, and ends. No thread is ever joined on the GUI thread: each
// runs detached and counts itself out once its work and everything the work
// held are gone; WaitForWriters and the program's end wait for the count.
// Never destroyed: a thread may count itself out as the program ends.
namespace {

framework::DetachedCount& writerThreads() {
    static framework::DetachedCount* const threads = new framework::DetachedCount;
    return *threads;
}

// 0, or the system's error number when the thread could not be started
// (it is counted out again at once, and `work` is gone unrun).
int startWriterThread(std::function<void()> work) {
    framework::DetachedCount& threads = writerThreads();
    threads.Begin();
    const int refused = platform::StartDetachedThread("export writer", [&threads, work = std::move(work)]() mutable {
        work();
        work = nullptr;
        threads.End();
    });
    if (refused)
        threads.End();
    return refused;
}

}  // namespace

// What an export tells of its files, shared with the messages told behind
// the windows once the export has ended: the folder, the export's messages
// and the files in place under their own names.
struct SeparateFilesSaver::Tally {
    QString folder;
    shell::SaveMessage message;
    QSet<QString> paths;
    QString first, last;
    // Told on the GUI thread once the export's files have ended (a file
    // refused by the writability test), after their failure, if any.
    std::function<void()> afterFiles;

    void Add(std::vector<QString>& landed) {
        for (QString& p : landed) {
            if (first.isEmpty())
                first = p;
            last = p;
            paths.insert(std::move(p));
        }
        landed.clear();
    }
    // "The 494 files < s00000.txt > to < s00493.txt > were written in
    // < folder >." on a line of its own, or that no file was.
    QString Note() const {
        const QString in = QStringLiteral(" in < ") + folder + QStringLiteral(" >.");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QString from = QFileInfo(first).fileName(), to = QFileInfo(last).fileName();
        QString note;
        if (paths.isEmpty())
            note = QStringLiteral("No file was written") + in;
        else if (paths.size() == 1)
            note = QStringLiteral("The file < ") + to + QStringLiteral(" > was written") + in;
        else
            note = QStringLiteral("The ") + english.toString(paths.size()) + QStringLiteral(" files < ") + from +
                   QStringLiteral(" > to < ") + to + QStringLiteral(" > were written") + in;
        return QLatin1Char('\n') + note;
    }
    // The export's messages with Note, as it stands now, after their last
    // line.
    shell::SaveMessage WithNote() const {
        const QString note = Note();
        shell::SaveMessage told = message;
        told.text = [own = message, note](int code, const QString& name) { return own(code, name) + note; };
        told.notSaved += note;
        told.notWritableEnd += note;
        return told;
    }
};

// The writer of an export's files, one save behind the windows
// (framework::SaveQueue): in its turn after the saves handed over before
// it, on the queue's writer thread, it writes the files the export hands it
// whole (Take) into temporary files (a framework::WholeFilesBatch) and
// commits them: once it holds kMostPending files and none waits, once the
// batch is full, and once the export has handed over its last file
// (Finish), when the save ends. While a commit syncs, the files that come
// wait in memory, and the next commit takes them all. A failure ends the
// writing: the files taken before it are put in place (a failed sync puts
// none of its commit in place, a failed rename those before it), every file
// after it is dropped, and the save fails with it, told over the export's
// window once the save has ended. A cancel (Cancel) ends it at once: what
// is in place stays, the files not yet renamed are taken away (a sync under
// way is not waited for: its files go once it returns).
class SeparateFilesSaver::Writer {
public:
    struct Failure {
        framework::WriteFailure failure;
        QString path;
    };

    // Hands the writer to the saves behind the windows as a save of
    // `first` (the name the saving window shows), owned by `owner`.
    static std::shared_ptr<Writer> Start(const QString& first, QObject* owner, std::shared_ptr<Tally> tally) {
        auto writer = std::make_shared<Writer>();
        framework::QueuedSave save;
        save.path = first;
        save.owner = owner;
        save.write = [writer](framework::WriteFailure* failure) {
            writer->run();
            const std::optional<Failure> failed = writer->FailureSeen();
            if (failed)
                *failure = failed->failure;
            return !failed;
        };
        // The end is told over the export's window: the failure, with the
        // files in place, then what the export left to tell.
        const auto ended = [writer, tally] {
            std::vector<QString> landed;
            writer->Collect(landed);
            tally->Add(landed);
            // A failure is told alone: it ended the export.
            const std::function<void()> after = std::exchange(tally->afterFiles, {});
            if (const std::optional<Failure> failed = writer->FailureSeen())
                shell::TellFailureBehind(failed->path, failed->failure, tally->WithNote());
            else if (after)
                after();
        };
        save.failed = [ended](const framework::WriteFailure&) { ended(); };
        save.written = ended;
        framework::SaveQueue::Post(std::move(save));
        return writer;
    }
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Hands the file over; the bytes now waiting for the thread.
    std::size_t Take(QString path, QByteArray bytes) {
        std::size_t waiting;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            waitingBytes_ += static_cast<std::size_t>(bytes.size());
            waiting = waitingBytes_;
            queue_.push_back({std::move(path), std::move(bytes)});
            ++taken_;
        }
        wake_.notify_one();
        return waiting;
    }

    // The files put in place since the last look, in order, and whether the
    // writer failed.
    bool Collect(std::vector<QString>& landed) {
        const std::lock_guard<std::mutex> hold(lock_);
        landed.swap(landed_);
        return !failure_.has_value();
    }
    std::optional<Failure> FailureSeen() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return failure_;
    }

    // Waits until every file handed over is in place or dropped (`all`), or
    // until the waiting bytes are below `bytes`, in a served wait of the GUI
    // thread: the thread wakes it as files land, are dropped or leave the
    // queue, and `run` (when there is one) is stepped every kRepaintEvery;
    // without a run the user's input waits. The lock is held only to look.
    // False when the user cancelled the run meanwhile.
    bool Settle(bool all, std::size_t bytes, framework::ProgressRun* run) {
        framework::ServedWait wait;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (all)
                settling_ = true;
            waker_ = wait.Waker();
        }
        wake_.notify_one();
        const auto done = [&] {
            const std::lock_guard<std::mutex> hold(lock_);
            return cancelled_ || (all ? handled_ == taken_ : waitingBytes_ < bytes || failure_.has_value());
        };
        bool waited = true;
        if (run)
            waited = wait.Until(*run, done);
        else
            wait.Until(done);
        const std::lock_guard<std::mutex> hold(lock_);
        if (all)
            settling_ = false;
        waker_ = nullptr;
        return waited;
    }

    // Ends the writing: the files taken are put in place if that is done
    // before `late()` says the wait is over (a normal disk), and then
    // nothing more is. Waits only for renames under way, never for a sync
    // once it is late, so that the files in place afterwards are those
    // Collect gives. The thread takes the rest away and ends on its own.
    void Wind(const std::function<bool()>& late) {
        std::unique_lock<std::mutex> hold(lock_);
        settling_ = true;
        wake_.notify_one();
        const auto done = [&] { return cancelled_ || handled_ == taken_ || failure_.has_value(); };
        while (!done()) {
            if (landedOrDropped_.wait_for(hold, std::chrono::milliseconds(10), done))
                break;
            hold.unlock();
            const bool over = late();
            hold.lock();
            if (over)
                break;
        }
        settling_ = false;
        cancelled_ = true;
        handled_ += queue_.size();
        queue_.clear();
        waitingBytes_ = 0;
        wake_.notify_one();
        landedOrDropped_.wait(hold, [this] { return !renaming_; });
    }
    // Ends the writing at once.
    void Cancel() {
        Wind([] { return true; });
    }
    // No more files come: the writer puts those it holds in place and its
    // save ends.
    void Finish() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            finished_ = true;
        }
        wake_.notify_one();
    }

private:
    struct File {
        QString path;
        QByteArray bytes;
    };

    // Commits the batch; the files it put in place are noted. A cancel that
    // came during its sync takes them away instead.
    void commit() {
        if (batch_.Kept() == 0)
            return;
        framework::WriteFailure failure;
        QString failed;
        const bool ok = batch_.Commit(&failure, &failed, [this] {
            const std::lock_guard<std::mutex> hold(lock_);
            renaming_ = !cancelled_;
            return renaming_;
        });
        std::size_t written = paths_.size();
        if (!ok) {
            written = 0;
            if (failure.step == framework::SaveStep::Rename)
                while (written < paths_.size() && paths_[written] != failed)
                    ++written;
        }
        {
            const std::lock_guard<std::mutex> hold(lock_);
            const bool refused = !ok && failure.error == ECANCELED && !renaming_;
            landed_.insert(landed_.end(), paths_.begin(), paths_.begin() + static_cast<std::ptrdiff_t>(written));
            handled_ += paths_.size();
            if (!ok && !refused && !failure_ && !cancelled_)
                failure_ = Failure{failure, failed};
            renaming_ = false;
        }
        paths_.clear();
        landedOrDropped_.notify_all();
        wakeWaiter();
    }

    // Wakes a served wait of the GUI thread (Settle), if one is under way.
    void wakeWaiter() {
        std::function<void()> wake;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            wake = waker_;
        }
        if (wake)
            wake();
    }

    void run() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] {
                return cancelled_ || !queue_.empty() || ((settling_ || finished_) && !paths_.empty()) ||
                       (finished_ && paths_.empty());
            });
            if (cancelled_)
                break;
            // The export's last file is in place, or none is left to write.
            if (finished_ && queue_.empty() && paths_.empty())
                return;
            if (failure_) {
                // Nothing after a failure is written.
                handled_ += queue_.size();
                queue_.clear();
                waitingBytes_ = 0;
                landedOrDropped_.notify_all();
                hold.unlock();
                wakeWaiter();
                hold.lock();
                continue;
            }
            std::vector<File> files;
            while (!queue_.empty() && paths_.size() + files.size() < most_) {
                waitingBytes_ -= static_cast<std::size_t>(queue_.front().bytes.size());
                files.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
            hold.unlock();
            // The bytes waiting went down: an export held back by them goes on.
            if (!files.empty())
                wakeWaiter();
            std::size_t dropped = 0;
            for (std::size_t i = 0; i < files.size(); ++i) {
                framework::WriteFailure failure;
                if (batch_.Add(files[i].path, files[i].bytes, &failure)) {
                    paths_.push_back(files[i].path);
                    files[i].bytes = QByteArray();
                    continue;
                }
                // The files before it are put in place; it and the rest
                // are not written.
                commit();
                {
                    const std::lock_guard<std::mutex> noting(lock_);
                    if (!failure_ && !cancelled_)
                        failure_ = Failure{failure, files[i].path};
                }
                dropped = files.size() - i;
                break;
            }
            hold.lock();
            handled_ += dropped;
            const bool commitNow = !failure_ && !cancelled_ &&
                                   (paths_.size() >= most_ ||
                                    (queue_.empty() && (paths_.size() >= kMostPending || settling_ || finished_)));
            if (commitNow) {
                hold.unlock();
                commit();
                hold.lock();
            }
            if (dropped > 0) {
                landedOrDropped_.notify_all();
                hold.unlock();
                wakeWaiter();
                hold.lock();
            }
        }
        // Cancelled: what is not in place goes.
        hold.unlock();
        batch_.Abandon();
        paths_.clear();
    }

    mutable std::mutex lock_;
    std::condition_variable wake_, landedOrDropped_;
    // Shared with the thread, under lock_.
    std::deque<File> queue_;
    std::size_t waitingBytes_ = 0;
    std::uint64_t taken_ = 0, handled_ = 0;
    std::vector<QString> landed_;
    std::optional<Failure> failure_;
    bool settling_ = false, cancelled_ = false, renaming_ = false, finished_ = false;
    // Wakes the GUI thread's served wait while one runs.
    std::function<void()> waker_;
    // The thread's own.
    const std::size_t most_ = std::max(framework::WholeFilesBatch::MostKept(), std::size_t(1));
    framework::WholeFilesBatch batch_{most_};
    std::vector<QString> paths_;
};

SeparateFilesSaver::SeparateFilesSaver(shell::SaveMessage message) : tally_(std::make_shared<Tally>()) {
    tally_->message = std::move(message);
}

SeparateFilesSaver::~SeparateFilesSaver() {
    // Every way out has finished or cancelled the writer; the files handed
    // over are written behind the windows.
    if (writer_)
        writer_->Finish();
}

void SeparateFilesSaver::WaitForWriters() { writerThreads().WaitForNone(); }

bool SeparateFilesSaver::WritersEnded(int ms) { return writerThreads().WaitForNoneFor(ms); }

bool SeparateFilesSaver::AskFolder() {
    if (!folder_)
        folder_ = AskSeparateFilesFolder();
    if (folder_)
        tally_->folder = *folder_;
    return folder_.has_value();
}

bool SeparateFilesSaver::collect() {
    if (!writer_)
        return true;
    std::vector<QString> landed;
    const bool ok = writer_->Collect(landed);
    tally_->Add(landed);
    return ok;
}

int SeparateFilesSaver::Written() const { return static_cast<int>(tally_->paths.size()); }

void SeparateFilesSaver::windDown() {
    if (!writer_)
        return;
    const qint64 start = framework::ProgressClock::get().NowMs();
    writer_->Wind([start] { return framework::ProgressClock::get().NowMs() - start >= kMostCancelWaitMs; });
    cancelled_ = true;
}

void SeparateFilesSaver::tellAfterFiles(std::function<void()> tell) {
    told_ = true;
    if (!writer_) {
        tell();
        return;
    }
    tally_->afterFiles = std::move(tell);
    writer_->Finish();
}

QString SeparateFilesSaver::fileNameOf(const QString& measurementName, const QString& extension) {
    // A name that names no file is refused as the program's own; its name
    // is shown as the row has it.
    return framework::LeavesNoFileName(measurementName) ? measurementName + extension
                                                         : framework::SanitizeFileName(measurementName) + extension;
}

bool SeparateFilesSaver::askOverwrite(const QString& message) {
    framework::Beep();
    framework::CautionDialog d;
    d.icon = framework::PromptIcon::Caution;
    d.actionCaption = QStringLiteral("Continue");
    d.cancelCaption = framework::StandardCancelCaption();
    d.alternateCaption = QStringLiteral("Overwrite ALL!");
    d.message = message;
    d.explanation = QStringLiteral("Click 'Overwrite ALL!' to overwrite other duplicate files.");
    d.defaultButton = framework::PromptButton::Cancel;
    switch (framework::ShowCaution(d)) {
    case framework::PromptButton::Cancel:
        cancelled_ = byQuestion_ = true;
        return false;
    case framework::PromptButton::Alternate:
        overwriteAll_ = true;
        break;
    case framework::PromptButton::Action:
        break;
    }
    return true;
}

bool SeparateFilesSaver::askRepeats(const std::vector<std::pair<QString, int>>& repeats) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const int n = static_cast<int>(repeats.size());
    QString message = n == 1 ? QStringLiteral("A file name repeats among the rows to export: ")
                             : english.toString(n) + QStringLiteral(" file names repeat among the rows to export: ");
    const int named = std::min(n, kMostNamedRepeats);
    for (int i = 0; i < named; ++i) {
        const auto& [name, rows] = repeats[static_cast<size_t>(i)];
        if (i > 0)
            message += i + 1 == named && named == n ? QStringLiteral(" and ") : QStringLiteral(", ");
        message += QStringLiteral("< ") + name + QStringLiteral(" > (") + english.toString(rows) +
                   QStringLiteral(" rows)");
    }
    if (named < n)
        message += QStringLiteral(" and ") + english.toString(n - named) +
                   (n - named == 1 ? QStringLiteral(" more name") : QStringLiteral(" more names"));
    message += QStringLiteral(". The file of a later row replaces the file of the row before it. Click 'Continue' "
                              "to overwrite.");
    if (!askOverwrite(message))
        return false;
    for (const auto& repeat : repeats)
        repeatsAccepted_.insert(repeat.first);
    return true;
}

bool SeparateFilesSaver::AcceptRepeatedNames(const QStringList& measurementNames, const QString& extension) {
    // The names as the file system will compare them: exactly, after the
    // sanitising that may make two names one.
    QHash<QString, int> count;
    std::vector<QString> order;
    for (const QString& measurement : measurementNames) {
        if (framework::LeavesNoFileName(measurement))
            continue;  // refused when its row comes
        const QString name = fileNameOf(measurement, extension);
        if (++count[name] == 2)
            order.push_back(name);
    }
    if (order.empty())
        return true;
    std::vector<std::pair<QString, int>> repeats;
    for (const QString& name : order)
        repeats.emplace_back(name, count.value(name));
    return askRepeats(repeats);
}

bool SeparateFilesSaver::Save(const QString& measurementName, const QString& extension, const QByteArray& bytes) {
    if (!AskFolder())
        return false;
    // A failure of the writer ends the export; it is told once the save
    // behind the windows has ended.
    if (!collect() || told_)
        return false;
    const bool noName = framework::LeavesNoFileName(measurementName);
    const QString fileName = fileNameOf(measurementName, extension);
    const QString path = QDir(*folder_).filePath(fileName);
    if (const int notWritable = noName ? -1 : framework::WriteError(path)) {
        // Told once the files taken before it have ended, and says which
        // of them are in place.
        tellAfterFiles([tally = tally_, path, notWritable] {
            framework::MsgBox(shell::NotWritableText(path, notWritable, tally->WithNote()));
        });
        return false;
    }
    // A name an earlier row of this export took replaces that row's file:
    // asked before anything was written (AcceptRepeatedNames), else now.
    // The questions are asked before the file is handed over; the files
    // before it are written meanwhile.
    const bool repeated = taken_.contains(path);
    if (repeated && !repeatsAccepted_.contains(fileName)) {
        if (!askRepeats({{fileName, 2}}))
            return false;
        if (!collect())
            return false;
    }
    // A file truly in the folder.
    if (!repeated && QFileInfo::exists(path) && !overwriteAll_) {
        if (!askOverwrite(QStringLiteral("File < ") + fileName +
                          QStringLiteral(" > already exists. Click 'Continue' to overwrite.")))
            return false;
        if (!collect())
            return false;
    }
    if (!writer_)
        writer_ = Writer::Start(path, Owner, tally_);
    taken_.insert(path);
    // A cancel while it waits is taken by the export at its next row.
    if (writer_->Take(path, bytes) > kMostWaitingBytes)
        writer_->Settle(false, kMostWaitingBytes / 2, WaitingRun);
    return true;
}

bool SeparateFilesSaver::Finish() {
    if (writer_ && !cancelled_)
        writer_->Finish();
    return collect() && !told_ && !cancelled_;
}

QString SeparateFilesSaver::cancelledText(const Tally& tally, int done, int total) {
    const int n = static_cast<int>(tally.paths.size());
    if (n == 0)
        return ExportCancelledText(done, total, kNoFileSaved);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The folder on a line of its own: a message box wraps a long path after
    // a "/", which would break it at the line end.
    const QString saved = n == 1 ? QStringLiteral("; 1 file was saved in the folder\n< ")
                                 : QStringLiteral("; ") + english.toString(n) +
                                       QStringLiteral(" files were saved in the folder\n< ");
    return ExportCancelledText(done, total,
                               saved + tally.folder + QStringLiteral(" >.") +
                                   (done < total || n < done ? kLaterFilesNotSaved : QString()));
}

void SeparateFilesSaver::TellCancelled(int done, int total) {
    if (told_)
        return;
    if (byQuestion_) {
        // Cancel on an overwrite question keeps the files before it: they
        // are written behind the windows, and the message counts them once
        // they are in place.
        tellAfterFiles(
            [tally = tally_, done, total] { framework::MsgBox(cancelledText(*tally, done, total)); });
        return;
    }
    // Answered at once: the files in place as the message opens are those
    // it counts, and no other is written.
    windDown();
    cancelled_ = true;
    // A failure of the writer is told in its place, once its save ends.
    if (!collect())
        return;
    told_ = true;
    framework::MsgBox(cancelledText(*tally_, done, total));
}

int StartExportThread(std::function<void()> work) { return startWriterThread(std::move(work)); }

bool TellScratchFailure(const OneFileReport& report, const QString& path, const shell::SaveMessage& message) {
    const int error = report.ScratchError();
    if (!error)
        return false;
    shell::TellWriteFailure(
        path, {framework::SystemReason(error), QFileDevice::ResourceError, error, framework::SaveStep::Write}, message);
    return true;
}

void SaveOneFileReport(std::shared_ptr<OneFileReport> report, const QString& path, const shell::SaveMessage& message,
                       QObject* owner) {
    // No more rows come: the report's scratch thread ends once it has
    // written the pieces it holds, whatever the save waits for.
    report->EndRows();
    framework::QueuedSave save;
    save.path = path;
    save.owner = owner;
    save.pieces = [report = std::move(report)](const framework::BytesSink& out, framework::WriteFailure* failure) {
        // The rows' last scratch pieces are written first; a scratch file
        // that failed meanwhile fails the save with its reason.
        report->Settle();
        if (const int error = report->ScratchError()) {
            *failure = {framework::SystemReason(error), QFileDevice::ResourceError, error, framework::SaveStep::Write};
            return false;
        }
        return report->Write(out);
    };
    save.failed = [path, message](const framework::WriteFailure& failure) {
        shell::TellFailureBehind(path, failure, message);
    };
    framework::SaveQueue::Post(std::move(save));
}

WaitingWith::WaitingWith(SeparateFilesSaver& saver, framework::ProgressRun& run) : saver_(saver) {
    saver_.WaitingRun = &run;
}

WaitingWith::~WaitingWith() { saver_.WaitingRun = nullptr; }

QString ExportCancelledText(int done, int total, const QString& note) {
    return QStringLiteral("The export was cancelled after ") + framework::ProgressRun::OfText(done, total) +
           QStringLiteral(" rows") + note;
}

}  // namespace tools::cri
