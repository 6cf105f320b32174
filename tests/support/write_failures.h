#pragma once
// The file layer's failure seam, scripted: steps of the whole-file writer
// (and the save roads' writability test) fail with the error number the
// system would give (EACCES, EROFS, ENOSPC, ...), for any user, root
// included.

#include "framework/aside_syncs.h"
#include "framework/file_dialogs.h"
#include "framework/save_journal.h"
#include "framework/save_queue.h"
#include "framework/temporary_names.h"
#include "framework/unnamed_temporary.h"
#include "framework/user_prompt.h"
#include "framework/whole_file_writer.h"
#include "platform/seam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace test_support {

class ScriptedWriteFailures : public framework::FileWriteSeam {
public:
    // A sync that runs aside asks the seam of its start: done before it goes.
    ~ScriptedWriteFailures() override { framework::WaitForAsideSyncs(); }

    // Every save whose path ends with `pathEnd` (empty: every save) fails
    // `step` with `error`.
    // The rules and counts are shared with the writer and sync threads, which
    // call At while a test may add a rule or read a count.
    void Fail(framework::SaveStep step, int error, const QString& pathEnd = QString()) {
        const std::lock_guard<std::mutex> hold(lock_);
        rules_.push_back({step, error, pathEnd});
    }
    void Clear() {
        const std::lock_guard<std::mutex> hold(lock_);
        rules_.clear();
    }
    // How many times a step was reached.
    int Reached(framework::SaveStep step) const {
        const std::lock_guard<std::mutex> hold(lock_);
        return reached_[size_t(step)];
    }

    int At(framework::SaveStep step, const QString& path) override {
        const std::lock_guard<std::mutex> hold(lock_);
        ++reached_[size_t(step)];
        for (const Rule& r : rules_)
            if (r.step == step && (r.pathEnd.isEmpty() || path.endsWith(r.pathEnd)))
                return r.error;
        return 0;
    }
    // What each folder sync synced: the device and inode of the descriptor
    // handed to the sync, in their order.
    int AtFolderSync(int folder, const QString& path) override {
        struct stat synced {};
        if (::fstat(folder, &synced) == 0) {
            const std::lock_guard<std::mutex> hold(lock_);
            syncedFolders_.push_back({synced.st_dev, synced.st_ino});
        }
        return At(framework::SaveStep::FolderSync, path);
    }
    std::vector<std::pair<dev_t, ino_t>> SyncedFolders() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return syncedFolders_;
    }

private:
    struct Rule {
        framework::SaveStep step;
        int error;
        QString pathEnd;
    };
    mutable std::mutex lock_;
    std::vector<Rule> rules_;
    int reached_[size_t(framework::SaveStep::FolderSync) + 1] = {};
    std::vector<std::pair<dev_t, ino_t>> syncedFolders_;
};

using ScopedWriteFailures = platform::Installed<ScriptedWriteFailures, framework::FileWriteSeam>;

// Read-only permissions bind root too: where this process may write `path`
// all the same (root, or CAP_DAC_OVERRIDE), the seam fails `step` of its
// saves with EACCES, as the system does for everyone else: the Check step for
// a read-only file, the Open step for a file in a read-only folder.
inline void PermissionBindsRoot(ScriptedWriteFailures& failures, framework::SaveStep step, const QString& path,
                                const QString& readOnly) {
    if (QFileInfo(readOnly).isWritable())
        failures.Fail(step, EACCES, path);
}

// A file system that makes no unnamed files under `folder` (vfat, exFAT,
// many network shares), elsewhere the system's: the writer makes its
// temporary files there under their names.
class NoUnnamedFilesUnder final : public framework::UnnamedFiles {
public:
    explicit NoUnnamedFilesUnder(const QString& folder) : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {}
    bool Made(const QString& folder) override {
        const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        return f != folder_ && !f.startsWith(folder_ + u'/');
    }

private:
    QString folder_;
};

// While it lives, the writer's notes of the folders of its named temporary
// files go to the journal `folder` (framework::SetSaveJournal), as a run of
// the program started there; the journal before it is put back.
class ScopedSaveJournal {
public:
    explicit ScopedSaveJournal(const QString& folder) : before_(framework::SetSaveJournal(folder)) {}
    ~ScopedSaveJournal() { framework::SetSaveJournal(before_); }
    ScopedSaveJournal(const ScopedSaveJournal&) = delete;
    ScopedSaveJournal& operator=(const ScopedSaveJournal&) = delete;

private:
    QString before_;
};

// A save killed at `step` of its write of `path`, in this process: at the
// step the files are as a kill there would leave them (SIGKILL takes nothing
// back: what was written stays, the temporary files stay under their names).
// The seam notes the writer's temporary files in the path's folder with
// what they hold and fails the step, and every later step of every save,
// so that nothing more is written; the road's messages, questions and file
// dialogs after the step are not shown (answered as closed). Once the road
// has returned, the temporary files it took away are put back as they were:
// the folder is then as the kill left it. No process is forked: a child of
// a process with threads can hang for ever on a lock another thread held.
class KilledAtStep final : public framework::FileWriteSeam,
                           public framework::UserPrompt,
                           public framework::FileDialogs {
public:
    KilledAtStep(framework::SaveStep step, const QString& path)
        : step_(step), path_(QFileInfo(path).absoluteFilePath()), prompt_(framework::UserPrompt::get()),
          dialogs_(framework::FileDialogs::get()) {}
    ~KilledAtStep() override { framework::WaitForAsideSyncs(); }

    int At(framework::SaveStep step, const QString& path) override {
        const std::lock_guard<std::mutex> hold(lock_);
        if (killed_)
            return EIO;
        if (step != step_ || QFileInfo(path).absoluteFilePath() != path_)
            return 0;
        killed_ = true;
        const QDir folder = QFileInfo(path_).absoluteDir();
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (framework::IsSaveTemporaryName(name)) {
                QFile f(folder.filePath(name));
                left_.push_back({f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()});
            }
        return EIO;
    }
    void MsgBox(const QString& text) override {
        if (!Killed())
            prompt_.MsgBox(text);
    }
    framework::PromptButton ShowCaution(const framework::CautionDialog& d) override {
        return Killed() ? framework::ClosedAnswer(d) : prompt_.ShowCaution(d);
    }
    void Beep() override {
        if (!Killed())
            prompt_.Beep();
    }
    QString Choose(const framework::FileRequest& request) override {
        return Killed() ? QString() : dialogs_.Choose(request);
    }

    bool Killed() {
        const std::lock_guard<std::mutex> hold(lock_);
        return killed_;
    }
    // The writer's temporary files back as the kill left them.
    void LeaveAsKilled() {
        const std::lock_guard<std::mutex> hold(lock_);
        for (const auto& [file, bytes] : left_) {
            QFile f(file);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(bytes);
        }
    }

private:
    framework::SaveStep step_;
    QString path_;
    framework::UserPrompt& prompt_;
    framework::FileDialogs& dialogs_;
    std::mutex lock_;
    bool killed_ = false;
    std::vector<std::pair<QString, QByteArray>> left_;
};

// Runs `save` once, killed at `step` of its write of `path` (KilledAtStep).
// True when the save reached the step; the folder is then as the kill left
// it.
inline bool KillSaveAt(framework::SaveStep step, const QString& path, const std::function<void()>& save) {
    KilledAtStep kill(step, path);
    {
        const platform::ScopedSeam<framework::FileWriteSeam> writes(kill);
        const platform::ScopedSeam<framework::UserPrompt> prompts(kill);
        const platform::ScopedSeam<framework::FileDialogs> dialogs(kill);
        save();
        // The save's write runs behind the windows: it meets the kill there.
        framework::SaveQueue::FinishAll();
    }
    if (!kill.Killed())
        return false;
    kill.LeaveAsKilled();
    return true;
}

// A save of `path` killed in its sync by a run of the program that has
// ended since, on a disk without unnamed files, whose save journal was
// `journal`: the run's temporary file is left beside `path`, and the
// journal records it. Returns its name ("" where no save reached the sync).
inline QString LeftByAnEndedRun(const QString& journal, const QString& path, const QByteArray& bytes = "left") {
    const QDir folder = QFileInfo(path).absoluteDir();
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    NoUnnamedFilesUnder vfat(folder.path());
    const platform::ScopedSeam<framework::UnnamedFiles> noUnnamedFiles(vfat);
    {
        const ScopedSaveJournal run(journal);
        if (!KillSaveAt(framework::SaveStep::Sync, path, [&] { framework::WriteFileWhole(path, bytes); }))
            return {};
    }
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!before.contains(name) && framework::IsSaveTemporaryName(name))
            return name;
    return {};
}

}  // namespace test_support
