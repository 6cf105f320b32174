#pragma once
// The program's version text, as the about box, the preferences file and the
// reports show it.

#include <QString>

namespace shell {

inline QString ProgramVersion() { return QStringLiteral("6.0.7 b407"); }

}  // namespace shell
