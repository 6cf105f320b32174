#include "io/import/import_progress.h"

namespace io {

namespace {

ImportProgress*& Installed() {
    thread_local ImportProgress* progress = nullptr;
    return progress;
}

}  // namespace

ImportProgress* CurrentImportProgress() { return Installed(); }

ScopedImportProgress::ScopedImportProgress(ImportProgress& progress) : before_(Installed()) {
    Installed() = &progress;
}

ScopedImportProgress::~ScopedImportProgress() { Installed() = before_; }

}  // namespace io
