#pragma once
// What the parts of the file layer share among themselves and with no one
// else: the whole-file writer (whole_file_writer.cpp), its unnamed
// temporaries, the temporary names, the save journal, the sweep of what
// killed saves left, the syncs run aside and the many-files batch.

#include "framework/whole_file_writer.h"
#include "framework/whole_files_batch.h"

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace framework::file_layer {

// ---- whole_file_writer.cpp ----

// Qt's kind of a write error: a full disk, a quota or a size limit is a
// resource error, every other one a write error.
QFileDevice::FileError kindOf(int error);
// Syncs the bytes written through `fd`: 0, or the system's error number.
int syncData(int fd);
// Syncs the folder `folder` (its entries: the rename of a save of `path` in
// it), through `seam`'s FolderSync step; 0, or the error number.
int syncFolder(const QString& folder, const QString& path, FileWriteSeam& seam);
// True for an error of a folder's sync that says the disk failed or is full
// (the rename may not last), not that the file system syncs no folder.
bool toldAtFolderSync(int error);
// The failure seam's answer for `step` of a save of `path`.
int seamAt(SaveStep step, const QString& path);
// The file a save of `path` replaces (a link's final target).
QString replacedFile(const QString& path);
inline QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }
int closeFile(int fd);
int writeAll(int fd, const char* data, qsizetype size);

enum class Sync { BeforeRename, Aside };
// The whole-file write of `path`, whose bytes `body` writes to the
// temporary file (0, or the error number of its failure). With `keep` it
// stops once every byte is in the temporary file, which stays open and
// locked in `keep` for a batch's one sync and rename
// (WholeFilesBatch::Commit).
bool writeWhole(const QString& path, const std::function<int(int fd)>& body, WriteFailure* failure,
                WholeFilesBatch::KeptFile* keep, const std::function<bool()>& beforeRename = {},
                Sync sync = Sync::BeforeRename);
// The body of a write of `bytes`, which must outlive it.
std::function<int(int)> writingBytes(const QByteArray& bytes);

// ---- temporary_names.cpp ----

// The temporary file names of the writer carry its own prefix and suffix and
// the mark of the run that made them: ".tessara~<name>~<mark>-<n>.saving",
// the target's name cut to leave room in the file system's 255 bytes, <n>
// counting the process's names. Earlier builds named them
// ".tessara~<name>~.saving" or ".tessara~<name>~XXXXXXXX.saving".
inline const QString kTemporaryStart = QStringLiteral(".tessara~");
inline const QString kTemporaryEnd = QStringLiteral(".saving");
constexpr int kMarkLetters = 12;
constexpr int kEarlierRandomLetters = 8;
// ".tessara~<name>~", the name cut to 200 bytes.
QString temporaryPrefix(const QString& name);
// `count` ASCII letters and digits, drawn from the system's randomness.
QString randomLetters(int count);
// "<mark>-<n>.saving": the end of a new temporary name of this run.
QString markedEnd();
// The run mark that a temporary name of this build's form carries; empty
// for any other name.
QString markOf(const QString& name);
// True for a temporary name of an earlier build's form.
bool isEarlierTemporaryName(const QString& name);

// ---- unnamed_temporary.cpp ----

// An unnamed file in `folder`, locked; -1 where none is made.
int openUnnamed(const QString& folder);
// Gives the unnamed file `fd` a temporary name of this run: 0, or the error
// number.
int linkUnnamed(int fd, const QByteArray& prefix, QByteArray& temporary);

// ---- save_journal.cpp ----

// The journal's key of a folder: its clean absolute path.
QString folderKey(const QString& folder);
// The mark of this run, which its temporary names carry.
QString runMark();
// Notes `folder` in the journal as a folder of this run's named temporary
// files, before the first is made there.
void noteFolder(const QString& folder);
// What the journal records of the leftovers a sweep of the folder `key` may
// remove: the names of the runs that have ended (their mark), wherever they
// are; the ended runs that noted the folder; and whether an earlier build's
// names may go there (its note records the folder, or it is the settings
// folder, which those builds swept at every start).
struct RecordedLeftovers {
    QSet<QString> marks;
    QStringList notedBy;
    bool earlier = false;
};
RecordedLeftovers recordedIn(const QString& key);
// The sweep of `key` left no file there of the runs `clean` (their notes of
// it go, and a run's own file with its last note) nor, with `earlierClean`,
// of an earlier build (its note goes).
void sweptClean(const QString& key, const QStringList& clean, bool earlierClean);
// The folder `key` is not there: its notes go, but those whose volume may be
// out.
void sweptMissing(const QString& key);

// ---- leftover_sweep.cpp ----

// Removes the temporary file `p` when a killed save left it: a regular file
// of this user that no live save holds locked. True when it was removed.
bool removeIfLeft(const QByteArray& p);
// Removes the name `p` when it still names the file open as `fd`: what a
// save takes away of its own, and nothing that took its place.
void unlinkOwn(int fd, const QByteArray& p);

// ---- aside_syncs.cpp ----

// Syncs the file `fd`, now under its name `path`, and its folder on a thread
// that is never joined, then closes it.
void syncAside(int fd, const QString& path, const QString& folder);

}  // namespace framework::file_layer
