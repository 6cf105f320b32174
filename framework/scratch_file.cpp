/*
 * Holds bytes in a file known only by its descriptor: Open gets one, Append writes at the
 * descriptor's own position, and Read fetches by absolute offset, so the two can alternate. Append
 * and Read give EBADF until Open has succeeded. The descriptor, the byte count and the first write
 * error are the state they share.
 */
#include "framework/scratch_file.h"

#include "framework/temporary_names.h"
#include "framework/unnamed_temporary.h"
#include "framework/write_all.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace framework {

namespace {

class SystemWrites final : public ScratchDisk {
public:
    qint64 Write(int fd, const char* data, qint64 size) override { return ::write(fd, data, size_t(size)); }
};

}  // namespace

ScratchDisk& ScratchDisk::defaultBinding() {
    static SystemWrites system;
    return system;
}

ScratchFile::~ScratchFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

int ScratchFile::Open(const QString& folder) {
    // A second call keeps the file already open, whatever folder it names.
    if (fd_ >= 0)
        return 0;
    const QString in = folder.isEmpty() ? QDir::tempPath() : folder;
    const QByteArray native = QFile::encodeName(in);
    if (platform::Seam<UnnamedFiles>::get().Made(in)) {
        fd_ = ::open(native.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            return 0;
        // Only a file system without unnamed files falls back on a name.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_EXCL refuses a name that exists, so a clash costs one attempt and draws another name;
        // any other error ends the loop at once.
        const QByteArray name = QFile::encodeName(QDir(in).filePath(RandomSaveTemporaryName(QStringLiteral("scratch"))));
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno == EEXIST)
            continue;
        if (fd_ < 0)
            return errno;
        // Locked while it still has its name, so that no sweep takes it for
        // a killed save's file in that moment.
        ::flock(fd_, LOCK_EX);
        ::unlink(name.constData());
        return 0;
    }
    return EEXIST;
}

int ScratchFile::Append(QByteArrayView bytes) {
    if (fd_ < 0)
        return EBADF;
    // The first write error sticks: later calls return it without touching the disk.
    if (error_)
        return error_;
    ScratchDisk& disk = platform::Seam<ScratchDisk>::get();
    const int error = WriteAll(
        fd_, bytes.data(), bytes.size(), [&disk](int fd, const char* data, qint64 n) { return disk.Write(fd, data, n); },
        &size_);
    if (error)
        error_ = error;
    return error;
}

int ScratchFile::Read(qint64 offset, qint64 size, QByteArray& into) const {
    if (fd_ < 0)
        return EBADF;
    into.resize(size);
    qint64 done = 0;
    while (done < size) {
        // pread leaves the descriptor's position alone, so the next Append still lands at the end.
        // If 10 bytes are asked for and 4 come, the next round asks for 6 at offset + 4.
        const ssize_t n = ::pread(fd_, into.data() + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early; `into` then keeps its full requested size, only its
        // first `done` bytes read.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    return 0;
}

}  // namespace framework
