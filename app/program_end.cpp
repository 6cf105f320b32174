#include "app/program_end.h"

#include "app/preferences_file.h"
#include "framework/aside_syncs.h"
#include "framework/detached_count.h"
#include "framework/leftover_sweep.h"
#include "framework/save_journal.h"
#include "framework/save_queue.h"
#include "platform/seam.h"
#include "platform/thread_start.h"
#include "tools/cri/cri_export_files.h"

#include <QDir>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace app {

namespace {

class RemovingSweep : public FolderSweep {
public:
    void Sweep(const QString& folder) override { framework::RemoveLeftTemporaries(folder); }
};

// The number of sweeps under way (WaitForStartUpSweeps, EndProgram). Never
// destroyed: a sweep abandoned at the end may still count itself out while
// the process goes.
framework::DetachedCount& running() {
    static framework::DetachedCount* const r = new framework::DetachedCount;
    return *r;
}

}  // namespace

FolderSweep& FolderSweep::defaultBinding() {
    static RemovingSweep sweep;
    return sweep;
}

namespace {

// Each once, in their order, made absolute; a set, as the journal may name
// thousands.
void addOnce(const QStringList& folders, QStringList& unique, QSet<QString>& seen) {
    for (const QString& folder : folders) {
        const QString absolute = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
        if (!absolute.isEmpty() && !seen.contains(absolute)) {
            seen.insert(absolute);
            unique << absolute;
        }
    }
}

}  // namespace

void SweepLeftTemporariesAside(const QStringList& folders, AndJournalled journalled) {
    QStringList unique;
    QSet<QString> seen;
    addOnce(folders, unique, seen);
    const bool withJournal = journalled == AndJournalled::Yes;
    if (unique.isEmpty() && !withJournal)
        return;
    FolderSweep& sweep = platform::Seam<FolderSweep>::get();
    running().Begin();
    // The thread holds its own copy of the folders and touches nothing of
    // the caller's; it is never joined (see program_end.h). Where it cannot
    // be started the folders are left for the next start's sweep (nothing
    // of theirs is lost: the journal still records them), and it is counted
    // out again: no end waits for it or takes the quick way. The journal is
    // read here, after the given folders: its notes are the ended runs'
    // alone, which no save of this run writes.
    const int refused = platform::StartDetachedThread(
        "start-up sweep", [&sweep, withJournal, unique = std::move(unique), seen = std::move(seen)]() mutable {
            {
                // Gone before the count says the sweep has ended.
                QStringList folders = std::exchange(unique, QStringList());
                QSet<QString> given = std::exchange(seen, QSet<QString>());
                for (const QString& folder : folders)
                    sweep.Sweep(folder);
                if (withJournal) {
                    QStringList noted;
                    addOnce(framework::JournalledFolders(), noted, given);
                    for (const QString& folder : noted)
                        sweep.Sweep(folder);
                }
            }
            running().End();
        });
    if (refused)
        running().End();
}

void WaitForStartUpSweeps() { running().WaitForNone(); }

bool StartUpSweepUnderWay() { return running().Any(); }

void WaitForTheEndsWrites() {
    PreferencesFile::WaitForSaves();
    // The first start's file is synced on a thread of its own that nothing
    // joins: the end waits for it, so that no static state goes while that
    // thread still counts itself out beside it.
    framework::WaitForAsideSyncs();
    tools::cri::SeparateFilesSaver::WaitForWriters();
    // The saves of reports, pictures and PDFs (the Exit waited for them on
    // the screen; a save handed over after it is finished here).
    framework::SaveQueue::FinishAll();
}

void EndProgram(int code) {
    WaitForTheEndsWrites();
    std::fflush(nullptr);
    // No sweep can begin any more: with none under way the program ends as
    // any does, its static state destroyed in order.
    if (StartUpSweepUnderWay())
        std::_Exit(code);
    std::exit(code);
}

}  // namespace app
