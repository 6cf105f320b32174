#pragma once
// Whether a pop-up menu's Change runs for the user's own choice: a row
// picked in its list, or a key in the closed menu. Qt's handling of that key
// or click is then still under way (the pop-up list may be closing), so a
// handler that opens a modal dialog from such a choice opens it after: a
// dialog run inside the list's key handling would share the list's keys.

namespace framework {

class PopupMenu;

// True while `menu`'s Change runs for the user's choice (not for a
// SetListIndex from code).
bool ChoosingByUser(const PopupMenu& menu);

}  // namespace framework
