#include "dialogs/preferences/preferences_writer.h"

namespace dialogs {

namespace {
PreferencesWriter g_writer = nullptr;
}

void BindPreferencesWriter(PreferencesWriter writer) { g_writer = writer; }

bool WritePreferences(bool firstRun) { return g_writer && g_writer(firstRun); }

}  // namespace dialogs
