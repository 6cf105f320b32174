// Fuzz target of the file names the start-up sweep finds in a folder it
// sweeps (the system's temporary folder, the folders last used): any
// program's names, of which framework::IsSaveTemporaryName must take only
// the temporary files of the program's own whole-file writer, since the
// sweep deletes what it takes. The input is a name, in UTF-8 and as raw
// UTF-16 code units (a lone surrogate included).
//
// What must hold: a name is taken exactly when it has the writer's form,
// ".tessara~", the saved file's name (never empty), "~", nothing or eight
// ASCII letters and digits, ".saving" (stated here as a pattern of its own);
// the writer's temporary name for the input, as a save makes it, is always
// taken; and, for a name a file can have, the sweep of a folder that holds
// a file of that name removes it exactly when the name is taken.

#include "framework/leftover_sweep.h"
#include "framework/temporary_names.h"
#include "fuzz/fuzz_support.h"


#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

bool ofTheWritersForm(const QString& name) {
    static const QRegularExpression form(QStringLiteral("\\A\\.tessara~.+~(?:[A-Za-z0-9]{8})?\\.saving\\z"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form.match(name).hasMatch();
}

// A name a file can have in a folder: no "/" or NUL, not "." or "..", at
// most 255 bytes.
bool fileName(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return !name.isEmpty() && name.isValidUtf16() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !bytes.contains('/') && !bytes.contains('\0') && bytes.size() <= 255 && QFile::decodeName(bytes) == name;
}

void judge(const QString& name, const QString& folder) {
    const bool taken = framework::IsSaveTemporaryName(name);
    if (taken != ofTheWritersForm(name))
        __builtin_trap();
    if (fileName(name) && !framework::IsSaveTemporaryName(framework::RandomSaveTemporaryName(name)))
        __builtin_trap();
    if (!fileName(name))
        return;
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.close();
    framework::RemoveLeftTemporaries(folder);
    if (QFile::exists(path) == taken)
        __builtin_trap();  // the sweep removed another program's file, or left a killed save's
    QFile::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    const QString folder = p.home->path() + QStringLiteral("/swept");
    static const bool made = QDir().mkpath(folder);
    if (!made)
        __builtin_trap();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    judge(QString::fromUtf8(bytes), folder);
    judge(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2), folder);
    return 0;
}
