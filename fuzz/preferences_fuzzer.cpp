// Fuzz target of the preferences file: the input is written as the user's
// "data8.zvp" and read as the start-up reads it (size, byte-order marks,
// line ends, invalid lines, keys and quoted values); every key must then hold
// a value of its domain, and what was read, written back as the next save
// would write it and read again, must give every key the same value and the
// same text.
// Then the input becomes the values of text preferences (as UTF-8 and as raw
// UTF-16 code units, so any character, a lone surrogate included): the text
// the writer makes, read back, must give every key its value again.

#include "fuzz/fuzz_support.h"

#include "app/preferences_file.h"
#include "colour/global_variables.h"

#include <QDir>
#include <QRandomGenerator>
#include <QVariant>

#include <type_traits>
#include <variant>

namespace {

namespace GV = GlobalVariables;

// Every preference's value, a list's elements one by one, to compare two
// reads.
QVariantList values() {
    QVariantList all;
    for (const GV::PreferenceEntry& e : GV::PreferenceTable()) {
        std::visit(
            [&](const auto& target) {
                using T = std::remove_cvref_t<decltype(target)>;
                if constexpr (std::is_same_v<T, GV::StringElementRef>) {
                    all << (*target.array)(target.index);
                } else if constexpr (std::is_same_v<T, QString*> || std::is_same_v<T, int*> ||
                                     std::is_same_v<T, double*>) {
                    all << QVariant::fromValue(*target);
                } else {
                    QVariantList elements;
                    for (size_t i = 0; i < target->count(); ++i)
                        elements << QVariant::fromValue(target->data()[i]);
                    all << QVariant(elements);
                }
            },
            e.target);
    }
    return all;
}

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
    if (!app::PreferencesFile::KeysOutsideTheirDomains().isEmpty())
        __builtin_trap();

    // A save of what was read, read back, gives every key the same value
    // and is the same save again.
    const QVariantList read = values();
    const QString saved = app::PreferencesFile::FileText();
    QRandomGenerator random(1);
    GlobalVariables::resetForTests();
    app::PreferencesFile::parsePRF(saved, random);
    if (values() != read || app::PreferencesFile::FileText() != saved)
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
