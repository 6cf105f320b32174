#pragma once
// The sweep of the temporary files that killed saves left in a folder:
// each start sweeps the folders it knows, the first save into a folder in a
// run that folder.

#include <QString>

namespace framework {

// Removes from `folder` the temporary files that killed saves left (see
// WriteFileWhole): only files of the writer's own names, of this user, that
// no save holds locked. Nothing else in the folder is touched. A folder
// left with none of them is no longer in the save journal (below), unless
// a save of this run noted it; nor is a folder that is not there, unless
// the volume it was on is out (framework/save_journal.h).
void RemoveLeftTemporaries(const QString& folder);

}  // namespace framework
