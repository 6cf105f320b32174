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
// folder of small notes, one per folder, each holding the folder's path;
// a sweep that leaves the folder without the writer's files removes its
// note. Nothing is noted while no journal is set, nor for the journal's
// own folder, which the start sweeps anyway. Returns the journal set before.
QString SetSaveJournal(const QString& journalFolder);
// The folders the journal notes, as their notes hold them.
QStringList JournalledFolders();

}  // namespace framework
