#include "data/colour_decks/colour_decks_file.h"

#include "data/colour_decks/deck_schema.h"
#include "framework/paths.h"
#include "framework/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace decks {

namespace {

bool copyAtomically(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (bytes.isEmpty() || source.error() != QFileDevice::NoError)
        return false;
    return framework::WriteFileWhole(to, bytes);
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

QString ColorDecksFile(const QString& documentsFolder, const QString& programFolder) {
    const QString folder = QDir(documentsFolder).filePath(kDocumentsSubFolder);
    const QString file = QDir(folder).filePath(kColorDecksFileName);
    QDir().mkpath(folder);
    const QFileInfo info(file);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        copyAtomically(QDir(programFolder).filePath(kColorDecksFileName), file);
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
    if (!copyAtomically(shipped, path)) {
        if (error)
            *error = QStringLiteral("the shipped database cannot be copied to %1").arg(QDir::toNativeSeparators(path));
        return {};
    }
    return kept;
}

}  // namespace decks

namespace GlobalVariables {

QString GetColorDecks() {
    const framework::Paths& paths = framework::Paths::get();
    return decks::ColorDecksFile(paths.DocumentsFolder(), paths.ProgramFolder());
}

}  // namespace GlobalVariables
