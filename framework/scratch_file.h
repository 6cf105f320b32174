#pragma once
// Scratch files: bytes that long work keeps on the disk for a while and
// reads back (the rows of a large export), so that memory stays flat. A
// scratch file is never linked into a folder while it fills: it is made
// unnamed in the system's temporary folder (O_TMPFILE), or, on a file system
// that cannot make one, under a temporary name of the whole-file writer
// (which the start-up sweep takes away) and unlinked at once. A kill leaves
// nothing behind; closing it gives its blocks back to the system.

#include "platform/seam.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace framework {

// The writes into scratch files, a seam: production writes with the
// system's write(); a test stands in for a disk that fills (a write that
// takes part of a piece, then one that fails with ENOSPC).
class ScratchDisk {
public:
    virtual ~ScratchDisk() = default;
    // As write(2): writes at most `size` bytes of `data` to `fd`; the count
    // written, or -1 with errno set.
    virtual qint64 Write(int fd, const char* data, qint64 size) = 0;
    static ScratchDisk& defaultBinding();
};

class ScratchFile {
public:
    ScratchFile() = default;
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Makes the file in `folder` (empty: the system's temporary folder). 0,
    // or the system's error number.
    int Open(const QString& folder = QString());
    bool IsOpen() const { return fd_ >= 0; }
    // Appends every byte of `bytes`: 0, or the system's error number. A
    // write cut short goes on with the rest, and a write that then fails (a
    // full disk) is an error: Size() counts the bytes the file holds, and
    // nothing more is appended after it.
    int Append(QByteArrayView bytes);
    qint64 Size() const { return size_; }
    // The `size` bytes at `offset` into `into`: 0, or the system's error
    // number (EIO when the file holds fewer).
    int Read(qint64 offset, qint64 size, QByteArray& into) const;

private:
    int fd_ = -1;
    qint64 size_ = 0;
    int error_ = 0;
};

}  // namespace framework
