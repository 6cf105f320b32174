/*
 * Keeps one process-wide writer and passes each save request on to it, answering failure at once
 * while none is bound.
 */
#include "dialogs/preferences/preferences_writer.h"

#include <utility>

namespace dialogs {

namespace {
PreferencesWriter g_writer = nullptr;
}

void BindPreferencesWriter(PreferencesWriter writer) { g_writer = writer; }

void WritePreferences(PreferencesTold told) {
    if (g_writer)
        g_writer(std::move(told));
    else if (told)
        told(false, QString());
}

}  // namespace dialogs
