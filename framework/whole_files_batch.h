#pragma once
// Many files, each written whole or not at all as framework::WriteFileWhole
// (framework/whole_file_writer.h) writes one, with one sync for the lot.

#include "framework/whole_file_writer.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace framework {

// The one sync of a batch's file system (syncfs), a seam: production syncs;
// a benchmark stands in for a slow disk.
class FileSystemSync {
public:
    virtual ~FileSystemSync() = default;
    // Waits until everything written to the file system that `fd` is on is
    // on the disk. 0, or the system's error number.
    virtual int Sync(int fd) = 0;
    static FileSystemSync& defaultBinding();
};

// Many files, each written whole or not at all as WriteFileWhole writes
// one, with one sync for the lot instead of one per file: Add writes a
// file's bytes to its temporary file beside the target and keeps it open
// and locked; Commit syncs each file system the kept files are on once,
// then renames them over their targets in the order they came. A failed
// sync writes none of them; a failed rename keeps the files before it and
// writes none after it. What is not committed when the batch ends is taken
// away, the targets left as they were. A batch keeps at most MostKept()
// files (each holds a descriptor): a caller commits when Full().
class WholeFilesBatch {
public:
    struct KeptFile {
        QString path;
        // The native paths of the rename; the temporary one is empty while
        // the file has no name (an unnamed file, named at the rename).
        QByteArray temporary, target;
        int fd = -1;
        QByteArray prefix;  // the temporary names' start, for the naming
    };

    // A batch that keeps at most `most` files.
    explicit WholeFilesBatch(std::size_t most = MostKept());
    ~WholeFilesBatch();
    WholeFilesBatch(const WholeFilesBatch&) = delete;
    WholeFilesBatch& operator=(const WholeFilesBatch&) = delete;

    // False, with the failure, when the file could not be written (nothing
    // of it is kept).
    bool Add(const QString& path, const QByteArray& bytes, WriteFailure* failure = nullptr);
    // False, with the failure and the path it struck, when not every kept
    // file was written. The batch is empty afterwards either way.
    // `beforeRenames` runs once the files are on the disk, before the first
    // rename: false there takes every kept file away, the targets left as
    // they were (the failure's error number is then ECANCELED).
    bool Commit(WriteFailure* failure = nullptr, QString* failedPath = nullptr,
                const std::function<bool()>& beforeRenames = {});
    // Takes every kept file away, the targets left as they were.
    void Abandon() { abandon(0); }
    // A kept file replaces `path` at the commit.
    bool Holds(const QString& path) const;
    std::size_t Kept() const { return kept_.size(); }
    bool Full() const { return kept_.size() >= most_; }
    // A quarter of the descriptors the process may open, from 16 to 4,096.
    static std::size_t MostKept();

private:
    void abandon(std::size_t from);

    std::vector<KeptFile> kept_;
    std::size_t most_;
};

}  // namespace framework
