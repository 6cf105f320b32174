#pragma once
// The start-up's sweep of what killed saves left, and the program's end.
//
// The sweep lists folders the user last worked in, and such a folder may be
// a network share that does not answer (a listing that blocks for minutes,
// or for good). Neither the start nor the end waits for it: the sweep runs
// on a thread that nothing joins, which owns copies of the folders it
// sweeps, and a program that ends while a sweep is still in a folder ends
// with std::_Exit once its writes are whole, so that no destructor of the
// program's static state runs while that thread may come back from its
// listing (see docs/ARCHITECTURE.md, "The end of the program").

#include <QString>
#include <QStringList>

namespace app {

// The sweep of one folder: production takes away what killed saves left
// there (framework::RemoveLeftTemporaries). A test holds it, as a folder
// that does not answer holds its listing. Called on the sweep's thread; the
// binding is read on the GUI thread when the sweep starts.
class FolderSweep {
public:
    virtual ~FolderSweep() = default;
    virtual void Sweep(const QString& folder) = 0;
    static FolderSweep& defaultBinding();
};

// Sweeps each of `folders` (made absolute, each once) on a thread of its
// own that is never joined; returns at once. With AndJournalled::Yes the
// thread then reads the save journal's notes (framework::JournalledFolders)
// and sweeps their folders too, so that a start with thousands of notes
// reads none of them before its windows.
enum class AndJournalled { No, Yes };
void SweepLeftTemporariesAside(const QStringList& folders, AndJournalled journalled = AndJournalled::No);
// Waits until every sweep begun has ended (a test, before its sweep binding
// goes away; the program never waits for one).
void WaitForStartUpSweeps();

// What the program's end waits for: every preferences save begun is whole
// on the disk (the exit's own save, and those of the Preferences window
// queued before it), every CRI export writer has ended, and every save of a
// report, picture or PDF (framework::SaveQueue) has ended. Never a sweep.
void WaitForTheEndsWrites();
// True while a sweep begun has not ended.
bool StartUpSweepUnderWay();

// The end of the process with exit code `code`: WaitForTheEndsWrites and
// the standard streams flushed; then std::exit, or std::_Exit while a sweep
// is still under way (no static destructor runs beside it).
[[noreturn]] void EndProgram(int code);

}  // namespace app
