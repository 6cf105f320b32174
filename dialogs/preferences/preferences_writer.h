#pragma once
// How the Preferences window writes the preferences file. The file belongs
// to the application (app::PreferencesFile), above this library, so the
// application binds its writer here when it registers its menu handlers;
// tests bind their own. Unbound, nothing is written and OK reports it.

#include <functional>

namespace dialogs {

// Begins a rewrite of the preferences file and returns at once; `told` runs
// on the GUI thread with the result once the file is written or the save
// failed (the writer shows its own message for a failed write first).
using PreferencesWriter = void (*)(std::function<void(bool saved)> told);

void BindPreferencesWriter(PreferencesWriter writer);
void WritePreferences(std::function<void(bool saved)> told);

}  // namespace dialogs
