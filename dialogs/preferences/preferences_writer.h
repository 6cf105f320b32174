#pragma once
// How the Preferences window writes the preferences file. The file belongs
// to the application (app::PreferencesFile), above this library, so the
// application binds its writer here when it registers its menu handlers;
// tests bind their own. Unbound, nothing is written and OK reports it.

namespace dialogs {

// Rewrites the preferences file; false when it was not written (the writer
// shows its own message for a failed write).
using PreferencesWriter = bool (*)(bool firstRun);

void BindPreferencesWriter(PreferencesWriter writer);
bool WritePreferences(bool firstRun);

}  // namespace dialogs
