#pragma once
// The RGB vs RGB data file: the window's report text saved to a text file
// that the user names in a save dialog.
//
// The instrument-key poll is off while the command runs and repeating after
// every outcome. The report is built before the dialog opens; the dialog opens
// in the documents folder with the default name and the "text" type. The file is
// written whole or not at all (framework::WriteTextFile): it holds exactly the
// report text, in UTF-8, with no line end added, and a failed write leaves an
// existing file as it was. Every failure is told in a message box.

#include "framework/timer.h"

#include <QString>

#include <functional>

namespace app::menu {

// The default name the save dialog suggests.
inline constexpr auto kDataFileDefaultName = "Zelvarin-Tessara_Data";

// Runs the whole command: `report` gives the report text (kind 0), `poll` the
// instrument-key poll timer. The save step and its messages are the shell's
// (shell/report_save.h). True after the EM-34 message, false in every other
// outcome (handed to the writer, cancelled, an exception message): a write
// that fails behind the windows (EM-36, EM-35) is told when it fails, after
// the command has returned.
bool SaveDataFile(framework::Timer& poll, const std::function<QString()>& report);

}  // namespace app::menu
