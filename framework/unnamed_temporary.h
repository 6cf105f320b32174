#pragma once
// The whole-file writer's unnamed temporary files (O_TMPFILE): where a
// folder's file system makes them, a temporary file has no name until the
// moment before it replaces its target.

#include <QString>

namespace framework {

// Whether a folder's file system makes unnamed files (O_TMPFILE), a seam:
// production lets the system say so at the open; a test refuses them under
// a folder, as vfat and exFAT, and many network shares, refuse them.
class UnnamedFiles {
public:
    virtual ~UnnamedFiles() = default;
    // False where no unnamed file is to be made in `folder`.
    virtual bool Made(const QString& folder) = 0;
    static UnnamedFiles& defaultBinding();
};

}  // namespace framework
