#pragma once
// Small utilities of GlobalVariables that serve the application shell: the
// front-most tool window, the user's colour-deck database file and the help
// manual. They sit above the framework's seams (window list, folders,
// system opener, prompts), which the colour library below cannot reach.

#include <QString>

namespace GlobalVariables {

// Title of the front-most visible window other than the main window (whose
// title contains "Zelvarin Tessara"); "Zelvarin Tessara" when there is none.
// With exactly one window open, that window's title.
QString frontmostTool();

// Path of the colour-deck database "ColorDecks_R2.zvd" in the "Zelvarin"
// folder of the user's documents, copied there from the program folder
// when it is missing (whole or not at all). The path is returned even when
// no copy could be made.
QString GetColorDecks();

// Opens "Tessara_Help.pdf" of the program folder with the system's viewer,
// or tells the user that it cannot be found.
void OpenHelpManual();

}  // namespace GlobalVariables
