#include "framework/unnamed_temporary.h"

#include "framework/file_layer_detail.h"

#include "platform/seam.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace framework {

namespace {

class SystemUnnamedFiles final : public UnnamedFiles {
public:
    bool Made(const QString&) override { return true; }
};

}  // namespace

UnnamedFiles& UnnamedFiles::defaultBinding() {
    static SystemUnnamedFiles* const system = new SystemUnnamedFiles;
    return *system;
}

namespace file_layer {

// An unnamed file in `folder`, locked, for a whole-file write (O_TMPFILE);
// -1 where the file system or the system makes none, or where it could not
// be given a name at the end (no /proc).
int openUnnamed(const QString& folder) {
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    if (!linkable || !platform::Seam<UnnamedFiles>::get().Made(folder))
        return -1;
    const int fd = ::open(nativePath(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);  // a sweep leaves its name alone, once it has one
    return fd;
}

// Gives the whole unnamed file `fd` a temporary name of this run beside the
// target, the moment before it is renamed over it: 0 with the name in
// `temporary`, or the system's error number.
int linkUnnamed(int fd, const QByteArray& prefix, QByteArray& temporary) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = prefix + nativePath(markedEnd());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            temporary = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

}  // namespace file_layer

}  // namespace framework
