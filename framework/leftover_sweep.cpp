#include "framework/leftover_sweep.h"

#include "framework/file_layer_detail.h"
#include "framework/temporary_names.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace file_layer {

// Removes the temporary file `p` when a killed save left it: a regular file
// of this user that no live save holds locked, whatever its size or age. A
// save that has made its file and not yet taken its lock finds, once it has
// the lock, that its file is gone, and makes another (see writeWhole). True
// when it was removed.
bool removeIfLeft(const QByteArray& p) {
    const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(p.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        removed = ::unlink(p.constData()) == 0;
    ::close(fd);
    return removed;
}

// The first save into a folder in a run takes away what killed saves left
// there; later saves into it do not scan it again (an export of thousands
// of files would rescan the folder each time). Saves run on more than one
// thread (the exit's preferences save has its own).
void sweepFolderOnce(const QString& folder) {
    static std::mutex lock;
    static QSet<QString> swept;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (swept.contains(folder))
            return;
        swept.insert(folder);
    }
    RemoveLeftTemporaries(folder);
}

}  // namespace file_layer

using namespace file_layer;

namespace {

// True when `folder` is a folder whose names can be read. A folder that may
// not be read keeps its note; `gone` says whether it is not there at all.
bool listable(const QString& folder, bool& gone) {
    DIR* d = ::opendir(nativePath(folder).constData());
    if (!d) {
        gone = errno == ENOENT || errno == ENOTDIR;
        return false;
    }
    ::closedir(d);
    return true;
}

}  // namespace

void RemoveLeftTemporaries(const QString& folder) {
    bool gone = false;
    if (!listable(folder, gone)) {
        if (gone)
            dropNoteOfMissingFolder(folderKey(folder));
        return;
    }
    const QStringList names =
        QDir(folder).entryList({kTemporaryStart + u'*' + kTemporaryEnd}, QDir::Files | QDir::Hidden | QDir::System);
    bool left = false;
    for (const QString& name : names)
        if (IsSaveTemporaryName(name) && !removeIfLeft(nativePath(QDir(folder).filePath(name))))
            left = true;
    if (!left)
        dropNote(folderKey(folder));
}

}  // namespace framework
