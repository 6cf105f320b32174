#pragma once
// The save journal: the runs of the program that made named temporary files,
// and the folders where they made them, for the next start's sweep.

#include <QString>
#include <QStringList>

namespace framework {

// The save journal. Where no unnamed file can be made, a save notes its
// folder in the journal before its named temporary file is made there (once
// per folder and run); the file's name carries the mark of the run. The
// journal is a folder of small files: one per run ("<mark>.run"), which the
// run holds locked while it lives, and one note per folder and run
// ("<mark>.<hash>.folder", the hash of the folder's path), holding the
// folder's path and the root of the volume it is on. A later start sweeps
// the folders of the runs that have ended (their files are no longer
// locked) and removes there only names of those runs' marks
// (RemoveLeftTemporaries): never a file of a run that lives (a second copy
// of the program), nor one the journal does not record. A sweep that leaves
// a folder without such files removes its note, and a run's file goes with
// its last note; a sweep that finds the folder gone from a volume that is
// there removes it too. The note of a folder on a volume that is out (a
// stick taken out) stays for the start that finds it back. An earlier
// build's notes ("<hash>.folder") are read and swept for its names as it
// swept them. Nothing is noted while no journal is set. Setting a journal
// begins a new run, with a mark of its own; the run before has ended.
// Returns the journal set before.
QString SetSaveJournal(const QString& journalFolder);
// The folders a start sweeps, as the notes of the ended runs and of earlier
// builds hold them, each once. The journal is listed once a run, at the
// first sweep: what it then finds holds for every sweep of the run.
QStringList JournalledFolders();

}  // namespace framework
