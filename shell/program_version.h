#pragma once
// The program's version text, as the about box, the preferences file and the
// reports show it, and the maker's web site.

#include <QString>

namespace shell {

inline QString ProgramVersion() { return QStringLiteral("6.0.7 b407"); }
// The maker's web site, as the about box and the ISO 12646 targets show it.
inline QString WebHost() { return QStringLiteral("www.zelvarin.com"); }

}  // namespace shell
