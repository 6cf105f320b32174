#pragma once
// The save journal: the folders where a save made a named temporary file,
// for the next start's sweep.

#include <QString>
#include <QStringList>

namespace framework {

// The save journal: where no unnamed file can be made, a save notes its
// folder in the journal before its named temporary file is made there (once
// per folder and run), so that the next start sweeps that folder
// too (RemoveLeftTemporaries), whichever folder it was. The journal is a
// folder of small notes, one per folder, each holding the folder's path and
// the root of the volume it is on; a sweep that leaves the folder without
// the writer's files removes its note, and so does a sweep that finds the
// folder gone from a volume that is there. The note of a folder on a volume
// that is out (a stick taken out) stays for the start that finds it back.
// Nothing is noted while no journal is set, nor for the journal's own
// folder, which the start sweeps anyway. Returns the journal set before.
QString SetSaveJournal(const QString& journalFolder);
// The folders the journal notes, as their notes hold them, each once.
QStringList JournalledFolders();

}  // namespace framework
