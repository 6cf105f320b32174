// Fuzz target of the file names the start-up sweep finds in a folder it
// sweeps (the system's temporary folder, the folders last used, the folders
// the save journal notes): any program's names, and the user's own, of which
// the sweep must take only the temporary files that the journal records, a
// run that has ended having made them, since it deletes what it takes. The
// input is a name, in UTF-8 and as raw UTF-16 code units (a lone surrogate
// included).
//
// What must hold: framework::IsSaveTemporaryName takes a name exactly when
// it has one of the writer's forms, ".tessara~", the saved file's name
// (never empty), "~", then a run's mark of twelve ASCII letters and digits,
// "-" and a number without a leading zero (of at most 20 digits), or (an
// earlier build's) nothing or eight ASCII letters and digits, then ".saving"
// (stated here as patterns of their own); the writer's temporary name for
// the input, as a save makes it, is always taken; and, for a name a file can
// have, the sweep of a folder that holds a file of that name, the journal
// recording a run that has ended, removes it exactly when the name carries
// that run's mark: never a file of a name the journal does not record (an
// earlier build's form in a folder no note of its records, this run's own).

#include "framework/leftover_sweep.h"
#include "framework/save_journal.h"
#include "framework/temporary_names.h"
#include "fuzz/fuzz_support.h"


#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// The mark of a run that has ended, as the journal records it.
const QString kEnded = QStringLiteral("Ab3dE9xZk2Lq");

bool ofTheWritersForm(const QString& name) {
    static const QRegularExpression form(
        QStringLiteral("\\A\\.tessara~.+~(?:[A-Za-z0-9]{12}-[1-9][0-9]{0,19}|(?:[A-Za-z0-9]{8})?)\\.saving\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    return form.match(name).hasMatch();
}

bool ofTheEndedRun(const QString& name) {
    static const QRegularExpression form(QStringLiteral("\\A\\.tessara~.+~") + kEnded +
                                             QStringLiteral("-[1-9][0-9]{0,19}\\.saving\\z"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form.match(name).hasMatch();
}

// The journal of the fuzzer's run: the ended run's file, no longer locked,
// and its note of `folder`.
bool recordEndedRun(const QString& journal, const QString& folder) {
    if (!QDir().mkpath(journal))
        return false;
    QFile run(QDir(journal).filePath(kEnded + QStringLiteral(".run")));
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha1).toHex());
    QFile note(QDir(journal).filePath(kEnded + u'.' + hash + QStringLiteral(".folder")));
    if (!run.open(QIODevice::WriteOnly) || !note.open(QIODevice::WriteOnly) || note.write(folder.toUtf8()) < 0)
        return false;
    framework::SetSaveJournal(journal);
    return true;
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
    if (QFile::exists(path) == ofTheEndedRun(name))
        __builtin_trap();  // the sweep removed a file it did not record, or left an ended run's
    QFile::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    const QString folder = p.home->path() + QStringLiteral("/swept");
    static const bool made = QDir().mkpath(folder) && recordEndedRun(p.home->path() + QStringLiteral("/journal"), folder);
    if (!made)
        __builtin_trap();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    judge(QString::fromUtf8(bytes), folder);
    judge(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2), folder);
    return 0;
}
