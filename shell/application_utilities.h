#pragma once
// Small utilities of GlobalVariables that serve the application shell: the
// front-most tool window and the help manual (the colour-deck database file,
// GetColorDecks, is in data/colour_decks/colour_decks_file.h). They sit above the framework's seams (window list, folders,
// system opener, prompts), which the colour library below cannot reach.

#include "data/colour_decks/colour_decks_file.h"

#include <QString>

namespace GlobalVariables {

// Title of the front-most visible window other than the main window (whose
// title contains "Zelvarin Tessara"); "Zelvarin Tessara" when there is none.
// With exactly one window open, that window's title.
QString frontmostTool();

// Opens "Tessara_Help.pdf" of the program folder with the system's viewer,
// or tells the user that it cannot be found, or that it cannot be opened
// (no desktop opener, no viewer, a viewer that failed), naming the file, its
// folder and what opens it.
void OpenHelpManual();

// The message of a manual that is there but could not be opened, for the
// reason the opener gave.
QString HelpNotOpenedMessage(const QString& reason);

}  // namespace GlobalVariables
