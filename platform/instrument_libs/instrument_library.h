#pragma once
// Stand-in for the vendors' instrument libraries, which do not exist on this
// platform. Each library has a typed C++ interface shaped like its functions
// (names, arguments, result codes; see i1pro_sdk.h, i1d3_sdk.h, spyder_sdk.h
// and dorave_mbs.h). A library is "loaded" by its file path through
// LibraryRegistry, and every call binds its function by name at the moment of
// the call: a library that cannot be found, or a function it does not export,
// raises FunctionNotFound, exactly where a missing library would fail.
//
// Two back-ends: none bound (the default: no library is ever found, so the
// program behaves as on a computer without instrument software) and the
// simulator (simulated_instruments.h), which tests bind in code and the
// program binds when started with --simulate-instruments.
//
// GUI thread only.

#include <QString>

#include <memory>
#include <stdexcept>

namespace platform::instrument_libs {

// The program's function-not-found condition: a library or one of its
// functions could not be bound.
class FunctionNotFound : public std::runtime_error {
public:
    FunctionNotFound(const QString& library, const QString& function, const QString& message);
    // "Function not found: <function> (<library>)".
    FunctionNotFound(const QString& library, const QString& function);

    const QString& library() const { return library_; }
    const QString& function() const { return function_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString library_;
    QString function_;
};

// A loaded library. Subclasses are the typed interfaces; their public
// functions bind themselves by name before they run.
class InstrumentLibrary {
public:
    explicit InstrumentLibrary(QString fileName) : fileName_(std::move(fileName)) {}
    virtual ~InstrumentLibrary() = default;
    InstrumentLibrary(const InstrumentLibrary&) = delete;
    InstrumentLibrary& operator=(const InstrumentLibrary&) = delete;

    // The library's file name ("i1Pro64", "DorAve64.dll", ...).
    const QString& fileName() const { return fileName_; }
    // True when the library exports `function` (its full exported name).
    virtual bool exports(const QString& function) const = 0;

protected:
    // Throws FunctionNotFound unless the library exports `function`.
    void bind(const QString& function) const;

private:
    QString fileName_;
};

// What a back-end provides: the library found at an absolute path, or none.
class LibraryBackend {
public:
    virtual ~LibraryBackend() = default;
    // `folder` is the absolute folder, `fileName` the file name in it.
    virtual std::shared_ptr<InstrumentLibrary> open(const QString& folder,
                                                    const QString& fileName) = 0;
};

class LibraryRegistry {
public:
    // Installs `backend` (nullptr: no library is found); returns the previous one.
    static LibraryBackend* bind(LibraryBackend* backend);
    static LibraryBackend* bound() { return backend_; }

    // The library at `path`, or nullptr when none is found there. A library is
    // only ever loaded from an absolute path: a bare or relative name, which
    // the system would look up along its search path, is refused.
    static std::shared_ptr<InstrumentLibrary> load(const QString& path);

    // The library at `path` as its typed interface; throws FunctionNotFound
    // (function "<load>") when it is not found or not of that kind.
    template <class Lib>
    static std::shared_ptr<Lib> require(const QString& path) {
        auto lib = std::dynamic_pointer_cast<Lib>(load(path));
        if (!lib)
            throwNotFound(path);
        return lib;
    }

private:
    [[noreturn]] static void throwNotFound(const QString& path);
    inline static LibraryBackend* backend_ = nullptr;
};

// Binds a back-end for the lifetime of the guard (tests).
class ScopedLibraryBackend {
public:
    explicit ScopedLibraryBackend(LibraryBackend& backend);
    ~ScopedLibraryBackend();
    ScopedLibraryBackend(const ScopedLibraryBackend&) = delete;
    ScopedLibraryBackend& operator=(const ScopedLibraryBackend&) = delete;

private:
    LibraryBackend* previous_;
};

}  // namespace platform::instrument_libs
