#include "data/colour_decks/colour_decks_file.h"

#include "data/colour_decks/deck_schema.h"
#include "framework/aside_syncs.h"
#include "framework/paths.h"
#include "framework/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <sys/stat.h>

namespace decks {

namespace {

// Copies the shipped file into place whole; false with why in `why`.
bool copyAtomically(const QString& from, const QString& to, QString& why) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("the shipped database < %1 > cannot be read: %2")
                  .arg(QDir::toNativeSeparators(from), source.errorString());
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (bytes.isEmpty() || source.error() != QFileDevice::NoError) {
        why = QStringLiteral("the shipped database < %1 > cannot be read: %2")
                  .arg(QDir::toNativeSeparators(from),
                       source.error() != QFileDevice::NoError ? source.errorString() : QStringLiteral("it is empty"));
        return false;
    }
    // In place at once, its sync aside: the start does not wait for the
    // disk, and a copy that a power loss empties or damages is found so
    // and made again (an empty copy as a missing one, a damaged one by
    // ReplaceDamagedCopy).
    framework::WriteFailure failure;
    if (framework::WriteFileWholeSyncedAside(to, bytes, &failure))
        return true;
    why = QStringLiteral("the shipped database cannot be copied there: ") + failure.reason;
    return false;
}

// Makes `folder` and the folders above it that are missing; false with why
// in `why`: the first path on the way that is there but is no folder (a
// documents folder that is a plain file), or the system's reason.
bool makeFolder(const QString& folder, QString& why) {
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString path;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isDir())
            continue;
        if (info.exists() || info.isSymLink()) {
            why = QStringLiteral("< %1 > is not a folder (%2)")
                      .arg(QDir::toNativeSeparators(path), framework::SystemReason(ENOTDIR));
            return false;
        }
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST) {
            why = QStringLiteral("the folder < %1 > cannot be made: %2")
                      .arg(QDir::toNativeSeparators(path), framework::SystemReason(errno));
            return false;
        }
    }
    return true;
}

DeckFileProblem problemOf(int sqliteCode) {
    switch (sqliteCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DeckFileProblem::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_EMPTY:
    case SQLITE_SCHEMA:
        return DeckFileProblem::Damaged;
    default:
        return DeckFileProblem::Unreachable;
    }
}

}  // namespace

QString ColorDecksFile(const QString& documentsFolder, const QString& programFolder, QString* notCopied) {
    const QString folder = QDir(documentsFolder).filePath(kDocumentsSubFolder);
    const QString file = QDir(folder).filePath(kColorDecksFileName);
    QString why;
    if (makeFolder(folder, why)) {
        const QFileInfo info(file);
        if (!info.exists() || (info.isFile() && info.size() == 0))
            copyAtomically(QDir(programFolder).filePath(kColorDecksFileName), file, why);
    }
    if (notCopied)
        *notCopied = why;
    return file;
}

OpenedDecks OpenDeckFile(const QString& path) {
    OpenedDecks out;
    const QFileInfo info(path);
    if (!info.exists()) {
        out.problem = DeckFileProblem::Unreachable;
        out.reason = QStringLiteral("the file is missing");
        return out;
    }
    if (!info.isFile()) {
        out.problem = DeckFileProblem::Unreachable;
        out.reason = QStringLiteral("it is not a file");
        return out;
    }
    const Database::Mode mode = info.isWritable() ? Database::Mode::ReadWrite : Database::Mode::ReadOnly;
    out.db = Database::openExisting(path, mode);
    if (!out.db) {
        out.problem = DeckFileProblem::Unreachable;
        out.reason = QStringLiteral("SQLite cannot open it");
        return out;
    }
    int code = 0;
    out.reason = CheckSchema(*out.db, &code);
    if (out.reason.isEmpty())
        out.reason = CheckDecks(*out.db, &code);
    if (!out.reason.isEmpty()) {
        out.db.reset();
        out.problem = code == 0 ? DeckFileProblem::Damaged : problemOf(code);
    }
    return out;
}

QString ReplaceDamagedCopy(const QString& path, const QString& programFolder, QString* error) {
    const QString shipped = QDir(programFolder).filePath(kColorDecksFileName);
    {
        const OpenedDecks check = OpenDeckFile(shipped);
        if (!check.db) {
            if (error)
                *error = QStringLiteral("the database shipped in %1 cannot be used: %2")
                             .arg(QDir::toNativeSeparators(programFolder), check.reason);
            return {};
        }
    }
    const QString kept = framework::KeepDamagedFile(path, true, error);
    if (kept.isEmpty())
        return {};
    // A journal beside the damaged copy belongs to it, not to the new one.
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        QFile::rename(journal, kept + QStringLiteral("-journal"));
    QString why;
    if (!copyAtomically(shipped, path, why)) {
        if (error)
            *error = QStringLiteral("the shipped database cannot be copied to %1 (%2)")
                         .arg(QDir::toNativeSeparators(path), why);
        return {};
    }
    return kept;
}

}  // namespace decks

namespace GlobalVariables {

QString GetColorDecks(QString* notCopied) {
    const framework::Paths& paths = framework::Paths::get();
    return decks::ColorDecksFile(paths.DocumentsFolder(), paths.ProgramFolder(), notCopied);
}

}  // namespace GlobalVariables
