#include "framework/whole_files_batch.h"

#include "framework/file_layer_detail.h"

#include "platform/seam.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {

class SyncFs final : public FileSystemSync {
public:
    int Sync(int fd) override {
        int rc;
        do
            rc = ::syncfs(fd);
        while (rc != 0 && errno == EINTR);
        return rc == 0 ? 0 : errno;
    }
};

// Waits until everything written to the file system that `fd` is on is on
// the disk. 0, or the system's error number.
int syncFileSystem(int fd) { return platform::Seam<FileSystemSync>::get().Sync(fd); }

}  // namespace

FileSystemSync& FileSystemSync::defaultBinding() {
    static SyncFs sync;
    return sync;
}

using namespace file_layer;

std::size_t WholeFilesBatch::MostKept() {
    // Each kept file holds a descriptor until the commit: a quarter of what
    // the process may open, within bounds.
    struct rlimit limit {};
    const rlim_t open = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
    return std::clamp<rlim_t>(open / 4, 16, 4096);
}

WholeFilesBatch::WholeFilesBatch(std::size_t most) : most_(most) {}

WholeFilesBatch::~WholeFilesBatch() { abandon(0); }

void WholeFilesBatch::abandon(std::size_t from) {
    for (std::size_t i = from; i < kept_.size(); ++i) {
        if (!kept_[i].temporary.isEmpty())
            unlinkOwn(kept_[i].fd, kept_[i].temporary);
        ::close(kept_[i].fd);
    }
    kept_.resize(std::min(from, kept_.size()));
}

bool WholeFilesBatch::Add(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
    KeptFile kept;
    if (!writeWhole(path, writingBytes(bytes), failure, &kept))
        return false;
    kept_.push_back(std::move(kept));
    return true;
}

bool WholeFilesBatch::Holds(const QString& path) const {
    const QByteArray target = nativePath(replacedFile(path));
    return std::any_of(kept_.begin(), kept_.end(), [&](const KeptFile& k) { return k.target == target; });
}

bool WholeFilesBatch::Commit(WriteFailure* failure, QString* failedPath, const std::function<bool()>& beforeRenames) {
    auto fail = [&](std::size_t at, std::size_t from, SaveStep step, int error) {
        if (failure)
            *failure = {qt_error_string(error), step == SaveStep::Rename ? QFileDevice::RenameError : kindOf(error),
                        error, step};
        if (failedPath)
            *failedPath = kept_[at].path;
        abandon(from);
        kept_.clear();
        return false;
    };
    // One sync of each file system the files are on: a full disk or a
    // failing device shows here, and then no file of the batch is written.
    std::vector<dev_t> synced;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (const int injected = seamAt(SaveStep::Sync, kept_[i].path))
            return fail(i, 0, SaveStep::Sync, injected);
        struct stat st {};
        if (::fstat(kept_[i].fd, &st) != 0)
            return fail(i, 0, SaveStep::Sync, errno);
        if (std::find(synced.begin(), synced.end(), st.st_dev) != synced.end())
            continue;
        if (const int why = syncFileSystem(kept_[i].fd))
            return fail(i, 0, SaveStep::Sync, why);
        synced.push_back(st.st_dev);
    }
    if (!kept_.empty() && beforeRenames && !beforeRenames())
        return fail(0, 0, SaveStep::Rename, ECANCELED);
    // Then the renames, in the order the files came: a failure keeps the
    // files before it and writes none after it.
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        const KeptFile& k = kept_[i];
        if (const int injected = seamAt(SaveStep::AfterSync, k.path))
            return fail(i, i, SaveStep::Sync, injected);
        int error = seamAt(SaveStep::BeforeRename, k.path);
        if (!error)
            error = seamAt(SaveStep::Rename, k.path);
        if (!error && k.temporary.isEmpty())
            error = linkUnnamed(k.fd, k.prefix, kept_[i].temporary);
        if (!error && ::rename(k.temporary.constData(), k.target.constData()) != 0)
            error = errno;
        if (error)
            return fail(i, i, SaveStep::Rename, error);
        closeFile(k.fd);
    }
    kept_.clear();
    return true;
}

}  // namespace framework
