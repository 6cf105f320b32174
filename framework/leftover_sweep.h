#pragma once
// The sweep of the temporary files that killed saves left in a folder: each
// start sweeps the folders it knows, and takes away only what the save
// journal records.

#include <QString>

namespace framework {

// Removes from `folder` the temporary files that killed saves left (see
// WriteFileWhole), as the save journal records them: files whose names carry
// the mark of a run that has ended (framework/save_journal.h), and, where an
// earlier build's note records the folder (or in the settings folder, which
// those builds swept at every start), files of that build's names. Only of
// this user, and only those no save holds locked. Nothing else in the folder
// is touched: a file of the user's own named like one, a file of a run that
// lives (a second copy of the program saving there), a file of a run the
// journal does not know. The notes of a folder left with none of them go,
// and so do those of a folder that is not there, unless the volume it was
// on is out.
void RemoveLeftTemporaries(const QString& folder);

}  // namespace framework
