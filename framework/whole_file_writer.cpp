#include "framework/whole_file_writer.h"

#include "framework/file_layer_detail.h"
#include "framework/write_all.h"

#include "platform/seam.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {

class NoFailures final : public FileWriteSeam {
public:
    int At(SaveStep, const QString&) override { return 0; }
};

}  // namespace

// Never destroyed: a sync aside may still ask for them as the program ends.
FileWriteSeam& FileWriteSeam::defaultBinding() {
    static NoFailures* const none = new NoFailures;
    return *none;
}

namespace file_layer {

QFileDevice::FileError kindOf(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? QFileDevice::ResourceError
                                                                : QFileDevice::WriteError;
}

// Waits until the bytes written through `fd` are on the disk; a full disk
// or a failing device can show only here. 0, or the system's error number.
int syncData(int fd) {
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

int seamAt(SaveStep step, const QString& path) { return platform::Seam<FileWriteSeam>::get().At(step, path); }

// The file a save of `path` replaces: a link's final target (a dangling
// link's too), else the path itself.
QString replacedFile(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) {
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            break;
        info = QFileInfo(target);
    }
    return info.absoluteFilePath();
}

int closeFile(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

int writeAll(int fd, const char* data, qsizetype size) { return WriteAll(fd, data, size); }

bool writeWhole(const QString& path, const std::function<int(int fd)>& body, WriteFailure* failure,
                WholeFilesBatch::KeptFile* keep, const std::function<bool()>& beforeRename,
                Sync sync) {
    auto fail = [failure](SaveStep step, int error, const QString& reason = QString()) {
        if (failure)
            *failure = {reason.isEmpty() ? qt_error_string(error) : reason,
                        step == SaveStep::Open || step == SaveStep::Check ? QFileDevice::OpenError
                        : step == SaveStep::Rename                        ? QFileDevice::RenameError
                                                                          : kindOf(error),
                        error, step};
        return false;
    };
    if (IsNotARegularFile(path))
        return fail(SaveStep::Open, EISDIR, QStringLiteral("%1 is not a file.").arg(QDir::toNativeSeparators(path)));
    const QString target = replacedFile(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    // A file that may not be written is not replaced either: the check's
    // refusal, which the save roads tell as their writability test's.
    if (targetInfo.exists()) {
        if (const int injected = seamAt(SaveStep::Check, path))
            return fail(SaveStep::Check, injected);
        if (::access(nativePath(target).constData(), W_OK) != 0)
            return fail(SaveStep::Check, errno);
    }

    // The temporary file: an unnamed file in the target's folder where the
    // file system makes one, linked under a temporary name only once it is
    // whole, just before the rename, so that a kill while it fills leaves
    // nothing in the folder. Elsewhere a file under a new temporary name of
    // this run, which no file there has (O_EXCL): the save takes nothing
    // away that it did not make.
    const QString prefix = QDir(folder).filePath(temporaryPrefix(targetInfo.fileName()));
    QByteArray temporary;  // empty while the file has no name
    if (const int injected = seamAt(SaveStep::Open, path))
        return fail(SaveStep::Open, injected);
    int fd = openUnnamed(folder);
    if (fd < 0) {
        // A file with a name: should a kill leave it, the next start sweeps
        // its folder for this run's names, which the journal notes first.
        noteFolder(folder);
        // Locked at once and held until the rename, so that no sweep takes
        // it for a leftover; one removed in the moment before the lock is no
        // longer under its name, and another is made.
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = nativePath(prefix + markedEnd());
            fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                return fail(SaveStep::Open, errno);
            if (fd < 0)
                continue;
            ::flock(fd, LOCK_EX);
            struct stat opened {}, named {};
            if (::fstat(fd, &opened) != 0 || ::lstat(temporary.constData(), &named) != 0 ||
                opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    if (fd < 0)
        return fail(SaveStep::Open, EEXIST);
    auto abandon = [&](SaveStep step, int error) {
        if (!temporary.isEmpty())
            unlinkOwn(fd, temporary);
        ::close(fd);
        return fail(step, error);
    };
    // An existing file keeps its mode, and its owner and group where the
    // system allows it.
    struct stat old {};
    if (::stat(nativePath(target).constData(), &old) == 0) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, -1, old.st_gid) != 0) {
            // Another user's file keeps its mode; its owner becomes ours.
        }
        ::fchmod(fd, old.st_mode & 07777);
    }

    if (const int injected = seamAt(SaveStep::Write, path))
        return abandon(SaveStep::Write, injected);
    if (const int error = body(fd))
        return abandon(SaveStep::Write, error);
    if (const int injected = seamAt(SaveStep::AfterWrite, path))
        return abandon(SaveStep::Write, injected);
    if (keep) {
        *keep = {path, temporary, nativePath(target), fd, nativePath(prefix)};
        return true;
    }
    if (sync == Sync::BeforeRename) {
        const int syncError = seamAt(SaveStep::Sync, path);
        if (const int why = syncError ? syncError : syncData(fd))
            return abandon(SaveStep::Sync, why);
        if (const int injected = seamAt(SaveStep::AfterSync, path))
            return abandon(SaveStep::Sync, injected);
    }
    if (const int injected = seamAt(SaveStep::BeforeRename, path))
        return abandon(SaveStep::Rename, injected);
    if (beforeRename && !beforeRename())
        return abandon(SaveStep::Rename, ECANCELED);
    const int renameError = seamAt(SaveStep::Rename, path);
    if (renameError)
        return abandon(SaveStep::Rename, renameError);
    if (temporary.isEmpty())
        if (const int error = linkUnnamed(fd, nativePath(prefix), temporary))
            return abandon(SaveStep::Rename, error);
    if (::rename(temporary.constData(), nativePath(target).constData()) != 0)
        return abandon(SaveStep::Rename, errno);
    if (sync == Sync::Aside) {
        syncAside(fd, path, folder);
        return true;
    }
    closeFile(fd);
    // The rename is on the disk too, so that a power cut cannot take back a
    // save the program said was done. A folder the file system cannot sync
    // is not told: the file is whole in place under its name. A disk that
    // failed or is full at that sync is: the save is done, but its rename
    // may not last.
    const int folderError = syncFolder(folder, path, platform::Seam<FileWriteSeam>::get());
    if (failure && toldAtFolderSync(folderError))
        *failure = {qt_error_string(folderError), kindOf(folderError), folderError, SaveStep::FolderSync};
    return true;
}

std::function<int(int)> writingBytes(const QByteArray& bytes) {
    return [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); };
}

}  // namespace file_layer

using namespace file_layer;

bool IsNotARegularFile(const QString& path) {
    const QFileInfo info(path);  // follows links
    return info.exists() && !info.isFile();
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
    return writeWhole(path, writingBytes(bytes), failure, nullptr);
}

bool WriteFileWholeFrom(const QString& path, const std::function<bool(const BytesSink&)>& produce,
                        WriteFailure* failure, const std::function<bool()>& beforeRename) {
    return writeWhole(
        path,
        [&produce](int fd) {
            int error = 0;
            const bool made = produce([fd, &error](QByteArrayView piece) {
                error = writeAll(fd, piece.data(), piece.size());
                return error == 0;
            });
            return error ? error : made ? 0 : EIO;
        },
        failure, nullptr, beforeRename);
}

}  // namespace framework
