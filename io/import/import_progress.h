#pragma once
// The progress of a measurement-file import, told to whoever shows it.
//
// A road that shows the progress of its imports installs an ImportProgress
// for their time (ScopedImportProgress). The opener tells it when the file's
// reading begins (after any file dialog), and then, at safe points, how far
// the reading of the file's bytes and the parse of its data lines have come.
// A Step that returns False cancels the import: it ends with a False result
// and no message, as if the file had not been opened.

#include <QString>

#include <QtGlobal>

namespace io {

enum class ImportStage {
    Reading,  // the file's bytes: done and total in bytes
    Parsing,  // the data lines: done and total in lines
};

class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // The reading of `fileName` begins.
    virtual void Begin(const QString& fileName) = 0;
    // `done` of `total` of `stage` are finished; False cancels the import.
    virtual bool Step(ImportStage stage, qint64 done, qint64 total) = 0;
};

// The progress installed on this thread, null when none is.
ImportProgress* CurrentImportProgress();

// Installs `progress` for the lifetime of the guard (the one before comes
// back after it).
class ScopedImportProgress {
public:
    explicit ScopedImportProgress(ImportProgress& progress);
    ~ScopedImportProgress();
    ScopedImportProgress(const ScopedImportProgress&) = delete;
    ScopedImportProgress& operator=(const ScopedImportProgress&) = delete;

private:
    ImportProgress* before_;
};

// Lines of data between two steps of the parse.
inline constexpr int kLinesPerImportStep = 1024;

}  // namespace io
