#pragma once
// How the Preferences window writes the preferences file. The file belongs
// to the application (app::PreferencesFile), above this library, so the
// application binds its writer here when it registers its menu handlers;
// tests bind their own. Unbound, nothing is written and OK reports it.

#include <QString>

#include <functional>

namespace dialogs {

// Begins a rewrite of the preferences file and returns at once; `told` runs
// on the GUI thread with the result once the file is written or the save
// failed, with the writer's message of the failure (not shown: the caller
// shows it within its own), empty when the writer has none.
using PreferencesTold = std::function<void(bool saved, const QString& failure)>;
using PreferencesWriter = void (*)(PreferencesTold told);

void BindPreferencesWriter(PreferencesWriter writer);
void WritePreferences(PreferencesTold told);

}  // namespace dialogs
