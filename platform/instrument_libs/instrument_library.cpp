/*
 * Resolves library files and function names against the one bound back-end and reports a miss as
 * FunctionNotFound. A load splits the path for the back-end, and each typed call later passes
 * through InstrumentLibrary::bind. ScopedLibraryBackend puts back the back-end it replaced, so
 * nested guards must end in reverse order.
 */
#include "platform/instrument_libs/instrument_library.h"

#include "platform/instrument_libs/dorave_mbs.h"

#include <QDir>
#include <QFileInfo>

namespace platform::instrument_libs {

FunctionNotFound::FunctionNotFound(const QString& library, const QString& function,
                                   const QString& message)
    : std::runtime_error(message.toStdString()), library_(library), function_(function) {}

FunctionNotFound::FunctionNotFound(const QString& library, const QString& function)
    : FunctionNotFound(library, function,
                       QStringLiteral("Function not found: %1 (%2)").arg(function, library)) {}

void InstrumentLibrary::bind(const QString& function) const {
    if (!exports(function))
        throw FunctionNotFound(fileName_, function);
}

LibraryBackend* LibraryRegistry::bind(LibraryBackend* backend) {
    LibraryBackend* previous = backend_;
    backend_ = backend;
    // The plugin keeps the library it loaded for the process; a new back-end
    // starts without one.
    DorAveMBS::ReleaseLibrary();
    return previous;
}

std::shared_ptr<InstrumentLibrary> LibraryRegistry::load(const QString& path) {
    if (!backend_ || path.isEmpty())
        return nullptr;
    // Splitting touches no library; the back-end decides what exists.
    const QFileInfo info(path);
    if (!QDir::isAbsolutePath(path))
        return nullptr;
    // The folder is cleaned so that back-ends can compare it as text: "/a/b/../c/i1Pro64" opens as
    // folder "/a/c", file "i1Pro64".
    return backend_->open(QDir::cleanPath(info.absolutePath()), info.fileName());
}

void LibraryRegistry::throwNotFound(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // The error carries the file name without its folder.
    throw FunctionNotFound(name, QStringLiteral("<load>"),
                           QStringLiteral("Library not found: %1").arg(name));
}

ScopedLibraryBackend::ScopedLibraryBackend(LibraryBackend& backend)
    : previous_(LibraryRegistry::bind(&backend)) {}

ScopedLibraryBackend::~ScopedLibraryBackend() { LibraryRegistry::bind(previous_); }

}  // namespace platform::instrument_libs
