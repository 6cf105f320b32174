// Fuzz target of the preferences file: the input is written as the user's
// "data8.zvp" and read as the start-up reads it (size, byte-order marks,
// invalid lines, keys and quoted values); what was read is written back as
// the next save would write it and read again, which must give the same text.

#include "fuzz/fuzz_support.h"

#include "app/preferences_file.h"
#include "colour/global_variables.h"

#include <QDir>
#include <QRandomGenerator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    GlobalVariables::resetForTests();
    const QString folder = p.paths->paths().PreferencesFolder() + "/Zelvarin";
    QDir().mkpath(folder);
    fuzz::WriteInput(folder + "/data8.zvp", data, size);
    app::PreferencesFile::loadAtStartUp();

    // A save of what was read, read back, is the same save again.
    const QString saved = app::PreferencesFile::FileText();
    QRandomGenerator random(1);
    app::PreferencesFile::parsePRF(saved, random);
    if (app::PreferencesFile::FileText() != saved)
        __builtin_trap();
    return 0;
}
