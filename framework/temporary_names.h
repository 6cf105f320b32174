#pragma once
// The names of the whole-file writer's temporary files.

#include <QString>

namespace framework {

// True when `name` is a temporary file name of WriteFileWhole: of this
// build's form (".tessara~<name>~<mark>-<n>.saving", the mark of the run
// that made it) or of an earlier build's (".tessara~<name>~.saving",
// ".tessara~<name>~XXXXXXXX.saving"). A name's form alone never has a file
// removed: see RemoveLeftTemporaries.
bool IsSaveTemporaryName(const QString& name);
// A new temporary file name of WriteFileWhole for `name`, marked as this
// run's (".tessara~<name>~<mark>-<n>.saving"), never given twice in a run.
QString RandomSaveTemporaryName(const QString& name);

}  // namespace framework
