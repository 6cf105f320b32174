// Fuzz target of the preferences file: the input is written as the user's
// "data8.zvp" and read as the start-up reads it (size, byte-order marks,
// invalid lines, keys and quoted values); what was read is written back as
// the next save would write it and read again, which must give the same text.
// Then the input becomes the values of text preferences (as UTF-8 and as raw
// UTF-16 code units, so any character, a lone surrogate included): the text
// the writer makes, read back, must give every key its value again.

#include "fuzz/fuzz_support.h"

#include "app/preferences_file.h"
#include "colour/global_variables.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

// What the reader gives back of a text the writer was given: the text
// itself where it can be written whole, else the key's first-run value.
bool readsBackWhole(const QString& text) { return text.size() <= 64 * 1024 && text.isValidUtf16(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    GlobalVariables::resetForTests();
    const QString folder = p.paths->paths().PreferencesFolder() + "/Zelvarin";
    // A file read in part is kept beside it: each input starts from nothing.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    fuzz::WriteInput(folder + "/data8.zvp", data, size);
    app::PreferencesFile::loadAtStartUp();

    // A save of what was read, read back, is the same save again.
    const QString saved = app::PreferencesFile::FileText();
    QRandomGenerator random(1);
    app::PreferencesFile::parsePRF(saved, random);
    if (app::PreferencesFile::FileText() != saved)
        __builtin_trap();

    // The input as values: every key reads back as it was written.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString asUtf8 = QString::fromUtf8(bytes);
    const QString asUtf16(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    GlobalVariables::PrefCRI_RptNotes = asUtf8;
    GlobalVariables::PrefISO_RptUserName = asUtf16;
    GlobalVariables::Custom_IlluminantStr(1) = asUtf8.left(40);
    const QString written = app::PreferencesFile::FileText();
    GlobalVariables::resetForTests();
    app::PreferencesFile::parsePRF(written, random);
    if (app::PreferencesFile::FileText() != written)
        __builtin_trap();
    if (readsBackWhole(asUtf8) && GlobalVariables::PrefCRI_RptNotes != asUtf8)
        __builtin_trap();
    if (readsBackWhole(asUtf16) && GlobalVariables::PrefISO_RptUserName != asUtf16)
        __builtin_trap();
    if (GlobalVariables::Custom_IlluminantStr(1) != asUtf8.left(40) && readsBackWhole(asUtf8.left(40)))
        __builtin_trap();
    return 0;
}
