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

#include <functional>
#include <system_error>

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
    // The import goes on without a new count (RunAside's work, or the
    // pieces after the parse), at a moment of real time: the windows are
    // served as at a step, nothing counted. False cancels the import.
    virtual bool Wait() { return true; }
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

// How often the installed progress serves the windows while RunAside's
// work runs (ImportProgress::Wait), in ms of real time, whether or not
// the work gives steps meanwhile.
inline constexpr int kAsideWaitMs = 30;

// Runs `work`, a pass over the file's text that touches nothing but what it
// is given, on a thread of its own while this thread's installed progress
// goes on: each step the work takes (its thread has them relayed) is taken
// here in turn, the work waiting until it is, so that the progress shows
// the same counts as it would were the work run here; every kAsideWaitMs
// the progress serves the windows besides (ImportProgress::Wait).
// A False there, or at a step, cancels: the work's next step returns False.
// Without an installed progress the work runs here. False when the import
// was cancelled; an exception of the work passes to the caller. An
// exception of the progress here (at a step or a serve) stops the work as a
// cancel does and passes to the caller once the work's thread has ended.
// A thread the system refuses throws ReadingThreadRefused before any of the
// work has run.
bool RunAside(const std::function<void()>& work);

// The system refused the thread of a file's reading (at its thread limit):
// the error number its start was refused with.
class ReadingThreadRefused : public std::system_error {
public:
    explicit ReadingThreadRefused(int error) : std::system_error(error, std::generic_category()) {}
};

// Between two pieces of the import's work that run here after its parse
// (the samples stored, checked, their buffers given back): the installed
// progress waits, so that its windows are drawn. False once the user
// cancelled (the road takes that once the reading is done); true without
// a progress.
bool WaitStep();

}  // namespace io
