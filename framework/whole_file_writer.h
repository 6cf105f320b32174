#pragma once
// The writer under every save of the program: a file written whole or not
// at all, through a temporary file in the target's folder that replaces the
// target in one rename.

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <functional>

namespace framework {

// The steps of a whole-file write, in their order. The failure seam below
// can make any of them fail, and stop the writer at any of them.
enum class SaveStep {
    Check,         // the writability test of a save road (WriteError)
    Open,          // the temporary file is created beside the target
    Write,         // the bytes go to the temporary file
    AfterWrite,    // every byte is written, none synced yet
    Sync,          // the bytes are synced to the disk
    AfterSync,     // the temporary file is whole on the disk
    BeforeRename,  // the last moment before the temporary replaces the target
    Rename,        // the temporary file replaces the target
    FolderSync,    // the folder is synced: the rename itself is on the disk
};

// Why a whole-file write failed: the system's error number, its reason ("No
// space left on device", "Read-only file system", ...), Qt's kind of error and
// the step that failed.
struct WriteFailure {
    QString reason;
    QFileDevice::FileError kind = QFileDevice::NoError;
    int error = 0;
    SaveStep step = SaveStep::Open;
};

// The failure seam of the file layer: production fails nothing; a test makes
// a step fail with the error number of its choice (EACCES, EROFS, ENOSPC,
// ...), as the system would, or stops the writer at a step to kill it there.
class FileWriteSeam {
public:
    virtual ~FileWriteSeam() = default;
    // The error number `step` of a save of `path` fails with; 0 goes on.
    virtual int At(SaveStep step, const QString& path) = 0;
    // The folder's sync after the rename of a save of `path` (the FolderSync
    // step): `folder` is the descriptor about to be synced. The error number
    // that sync fails with; 0 lets the system's sync run.
    virtual int AtFolderSync(int folder, const QString& path) {
        (void)folder;
        return At(SaveStep::FolderSync, path);
    }
    static FileWriteSeam& defaultBinding();
};

// The writer under every save of the program. Writes `bytes` to `path` whole
// or not at all: a temporary file in the target's folder is written, synced
// to the disk once and only then renamed over the target, so a failure or a
// kill at any point leaves the old file as it was. Where the file system
// makes unnamed files (O_TMPFILE), the temporary file has no name while it
// fills and is synced: it is linked under a temporary name only the moment
// before the rename, and a kill before that leaves nothing in the folder.
// Elsewhere it is a hidden file named with the writer's own prefix and
// suffix and the mark of the run (".tessara~<name>~<mark>-<n>.saving"), a
// name no file in the folder has, locked while it is written, and its folder
// is noted in the save journal first. A failed write removes its temporary
// file, and a save removes no other: what killed saves left goes at a later
// start, as the journal records it (RemoveLeftTemporaries). A link is
// written through: the file it names is replaced and the link stays. An
// existing file keeps its permissions. A path that exists but is not a
// regular file (a folder, a named pipe, a device, or a link to one) is
// refused untouched.
// Once the file is in place its folder is synced, so that the rename is on
// the disk too. Where that sync fails for a failing or full disk (EIO,
// ENOSPC, EDQUOT) the write is done all the same (true: the file is whole
// under its name), but the rename may not last: `failure` then holds that
// error at the FolderSync step (RenameMayNotLast), to be told as a warning.
// A folder the file system cannot sync at all is not told.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteFailure* failure = nullptr);

// Takes a piece of a file's bytes, in order; false once the write failed.
using BytesSink = std::function<bool(QByteArrayView)>;
// The same write with the bytes made as they are written, so that a large
// file is never held whole: `produce` hands them to the sink it is given,
// piece by piece. False from the sink ends it (the write failed); false from
// `produce` itself fails the write step too (EIO), and the target stays as
// it was.
// `beforeRename`, when given, runs once every byte is synced, just before
// the rename: false takes the temporary file away (ECANCELED at the Rename
// step) and leaves the target as it was.
bool WriteFileWholeFrom(const QString& path, const std::function<bool(const BytesSink&)>& produce,
                        WriteFailure* failure = nullptr, const std::function<bool()>& beforeRename = {});

// True when a write that succeeded found its folder's sync failing (see
// WriteFileWhole): the file is whole in place, but the disk did not confirm
// the rename.
inline bool RenameMayNotLast(const WriteFailure& failure) {
    return failure.step == SaveStep::FolderSync && failure.error != 0;
}

// True when something is at `path` that is not a regular file or a link to
// one: what WriteFileWhole refuses to replace.
bool IsNotARegularFile(const QString& path);

}  // namespace framework
