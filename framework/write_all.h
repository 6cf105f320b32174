#pragma once
// The write loop under every file the program writes (whole-file saves,
// scratch files): a write cut short goes on with the rest, and one that then
// fails reports the system's reason.

#include <QtGlobal>

#include <cerrno>

#include <unistd.h>

namespace framework {

// Writes `size` bytes at `data` to `fd` through `write` (a callable like
// ::write: the bytes it took, or -1 with errno), adding what went to
// `written` when given: 0, or the system's error number (EIO for a write
// that took nothing without a reason).
template <class Write>
int WriteAll(int fd, const char* data, qint64 size, Write&& write, qint64* written = nullptr) {
    qint64 done = 0;
    while (done < size) {
        const qint64 n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write cut short (a full disk, a quota, a size limit) is followed
        // by one that fails with the system's reason.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
        if (written)
            *written += n;
    }
    return 0;
}

// The same through the system's write.
inline int WriteAll(int fd, const char* data, qint64 size) {
    return WriteAll(fd, data, size,
                    [](int f, const char* d, qint64 n) { return qint64(::write(f, d, size_t(n))); });
}

}  // namespace framework
