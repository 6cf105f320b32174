#include "framework/aside_syncs.h"

#include "framework/detached_count.h"
#include "framework/file_layer_detail.h"

#include "platform/seam.h"
#include "platform/thread_start.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace framework {

using namespace file_layer;

namespace {

// The syncs that WriteFileWholeSyncedAside runs on threads of their own.
// Never destroyed: a sync may end as the program ends.
DetachedCount& asideSyncs() {
    static DetachedCount* const syncs = new DetachedCount;
    return *syncs;
}

}  // namespace

namespace file_layer {

int syncFolder(const QString& folder, const QString& path, FileWriteSeam& seam) {
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = seam.AtFolderSync(fd, path);
    if (!error)
        error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

bool toldAtFolderSync(int error) { return error == EIO || error == ENOSPC || error == EDQUOT; }

// Syncs the file `fd`, now under its name `path`, and its folder on a thread
// that is never joined, then closes it. A failed sync is not told: the file
// is in place, and should its bytes be lost its reader finds it missing or
// damaged and makes it again. A sync whose thread cannot be started is such
// a sync: the file is closed here unsynced, and nothing stays counted. The
// thread touches nothing that the program's end destroys.
void syncAside(int fd, const QString& path, const QString& folder) {
    DetachedCount& syncs = asideSyncs();
    FileWriteSeam& seam = platform::Seam<FileWriteSeam>::get();
    // Counted before the thread may end, and counted out again where it
    // never began.
    syncs.Begin();
    const int refused = platform::StartDetachedThread("aside sync", [fd, path, folder, &seam, &syncs] {
        if (seam.At(SaveStep::Sync, path) == 0 && syncData(fd) == 0)
            syncFolder(folder, path, seam);
        ::close(fd);
        syncs.End();
    });
    if (refused) {
        ::close(fd);
        syncs.End();
    }
}

}  // namespace file_layer

using namespace file_layer;

bool WriteFileWholeSyncedAside(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
    return writeWhole(path, writingBytes(bytes), failure, nullptr, {}, Sync::Aside);
}

void WaitForAsideSyncs() { asideSyncs().WaitForNone(); }

bool AsideSyncsEnded(int ms) { return asideSyncs().WaitForNoneFor(ms); }

}  // namespace framework
