#include "framework/leftover_sweep.h"

#include "framework/file_layer_detail.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace file_layer {

// Removes the temporary file `p` when a killed save left it: a regular file
// of this user that no live save holds locked, whatever its size or age.
// True when it was removed.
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

void unlinkOwn(int fd, const QByteArray& p) {
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(p.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlink(p.constData());
}

}  // namespace file_layer

using namespace file_layer;

namespace {

// True when `folder` is a folder whose names can be read. A folder that may
// not be read keeps its notes; `gone` says whether it is not there at all.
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
    const QString key = folderKey(folder);
    const RecordedLeftovers recorded = recordedIn(key);
    if (recorded.marks.isEmpty() && !recorded.earlier)
        return;  // nothing recorded: nothing there is a leftover
    bool gone = false;
    if (!listable(folder, gone)) {
        if (gone)
            sweptMissing(key);
        return;
    }
    const QStringList names =
        QDir(folder).entryList({kTemporaryStart + u'*' + kTemporaryEnd}, QDir::Files | QDir::Hidden | QDir::System);
    QSet<QString> left;
    bool earlierLeft = false;
    for (const QString& name : names) {
        const QString mark = markOf(name);
        if (!mark.isEmpty()) {
            if (recorded.marks.contains(mark) && !removeIfLeft(nativePath(QDir(folder).filePath(name))))
                left.insert(mark);
        } else if (recorded.earlier && isEarlierTemporaryName(name) &&
                   !removeIfLeft(nativePath(QDir(folder).filePath(name)))) {
            earlierLeft = true;
        }
    }
    QStringList clean;
    for (const QString& mark : recorded.notedBy)
        if (!left.contains(mark))
            clean << mark;
    sweptClean(key, clean, recorded.earlier && !earlierLeft);
}

}  // namespace framework
