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
#include <QString>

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

// The temporary file names of the writer carry its own prefix and suffix,
// which no other program makes: ".tessara~<name>~.saving", or
// ".tessara~<name>~XXXXXXXX.saving" while another save writes the first, the
// target's name cut to leave room in the file system's 255 bytes.
inline const QString kTemporaryStart = QStringLiteral(".tessara~");
inline const QString kTemporaryEnd = QStringLiteral(".saving");
constexpr int kRandomLetters = 8;
// ".tessara~<name>~", the name cut to 200 bytes.
QString temporaryPrefix(const QString& name);
// kRandomLetters ASCII letters and digits.
QString randomLetters();

// ---- unnamed_temporary.cpp ----

// An unnamed file in `folder`, locked; -1 where none is made.
int openUnnamed(const QString& folder);
// Gives the unnamed file `fd` a temporary name: 0, or the error number.
int linkUnnamed(int fd, const QByteArray& prefix, QByteArray& temporary);

// ---- save_journal.cpp ----

// The journal's key of a folder: its clean absolute path.
QString folderKey(const QString& folder);
// Notes `folder` in the journal before a named temporary file is made there.
void noteFolder(const QString& folder);
// The folder `key` holds none of the writer's files any more: its note goes,
// unless a save of this run noted it.
void dropNote(const QString& key);
// The folder `key` is not there: its note goes unless the volume it was on
// may be out.
void dropNoteOfMissingFolder(const QString& key);

// ---- leftover_sweep.cpp ----

// Removes the temporary file `p` when a killed save left it. True when it
// was removed.
bool removeIfLeft(const QByteArray& p);
// The first save into a folder in a run takes away what killed saves left
// there.
void sweepFolderOnce(const QString& folder);

// ---- aside_syncs.cpp ----

// Syncs the file `fd`, now under its name `path`, and its folder on a thread
// that is never joined, then closes it.
void syncAside(int fd, const QString& path, const QString& folder);

}  // namespace framework::file_layer
