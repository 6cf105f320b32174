#pragma once
// The style sheet named on the command line (Qt's "-stylesheet <file>" or
// "-stylesheet=<file>", also with two dashes), checked before Qt reads it:
// Qt reads the whole file into memory, so a device, a pipe or a huge file
// would hang or exhaust the program before any window opens.

#include <string>

namespace app {

// The largest style sheet the program lets Qt read.
inline constexpr long long kMaxStyleSheetBytes = 4LL * 1024 * 1024;

// Empty when no style sheet is named or the one named is a regular file (a
// link to one counts) of at most kMaxStyleSheetBytes; otherwise the message
// that ends the start. A file that is not there is left to Qt, which says so
// and goes on without it.
std::string StyleSheetProblem(int argc, char** argv);

}  // namespace app
