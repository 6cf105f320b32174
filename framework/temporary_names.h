#pragma once
// The names of the whole-file writer's temporary files.

#include <QString>

namespace framework {

// True when `name` is a temporary file name of WriteFileWhole.
bool IsSaveTemporaryName(const QString& name);
// A new temporary file name of WriteFileWhole for `name`, random letters in
// it (".tessara~<name>~XXXXXXXX.saving"): RemoveLeftTemporaries takes such a
// file away once no one holds it locked.
QString RandomSaveTemporaryName(const QString& name);

}  // namespace framework
