#pragma once
// Where the colour-deck database lives: "ColorDecks_R2.zvd" ships in the
// program's folder and is used from the "Zelvarin" folder of the user's
// documents folder, copied there on first use.

#include "data/colour_decks/sqlite_database.h"

#include <QString>

#include <optional>

namespace decks {

inline const QString kColorDecksFileName = QStringLiteral("ColorDecks_R2.zvd");
inline const QString kDocumentsSubFolder = QStringLiteral("Zelvarin");

// The path of the documents copy under `documentsFolder`. Creates the
// "Zelvarin" folder when it is missing. When the copy is missing, or is an
// empty file (which holds no decks and no flags), copies the shipped file from
// `programFolder` into place atomically: written under a temporary name in the
// same folder, then renamed, so a failed or interrupted copy never leaves a
// partial file; its sync runs aside (framework::WriteFileWholeSyncedAside),
// so that the start never waits for the disk. Why the folder or the copy could not be made goes to
// `notCopied` (empty when nothing failed), for the message of the caller's
// open, which then fails: a documents path that is no folder, no permission,
// a full disk, each with the system's reason.
QString ColorDecksFile(const QString& documentsFolder, const QString& programFolder, QString* notCopied = nullptr);

// What keeps the program from reading a deck database file.
enum class DeckFileProblem {
    None,
    Busy,         // locked or in use by another connection: the file itself may be sound
    Damaged,      // no SQLite database, damaged, or without the program's tables
    Unreachable,  // missing, not a file, no permission, a read error
};

struct OpenedDecks {
    std::optional<Database> db;  // set when the file is usable
    DeckFileProblem problem = DeckFileProblem::None;
    QString reason;  // what is wrong, in SQLite's or the schema check's words
};

// Opens an existing deck database for reading and checks its tables and deck
// rows (CheckSchema, CheckDecks: a file that fails them is Damaged). The
// connection is read-write (the file is never created), so that SQLite rolls
// back the journal that a write killed half-way left beside the file;
// read-only only where the file itself cannot be written.
OpenedDecks OpenDeckFile(const QString& path);

// Puts the shipped database in place of a damaged documents copy at `path`:
// the copy is kept aside under a dated name (framework::KeepDamagedFile) and
// the shipped file of `programFolder` copied in its place. Done only when the
// shipped database is usable itself. The path the damaged copy is kept
// under, or an empty text with the reason in `error`.
QString ReplaceDamagedCopy(const QString& path, const QString& programFolder, QString* error);

}  // namespace decks

namespace GlobalVariables {

// ColorDecksFile() for the documents and program folders of the Paths seam.
QString GetColorDecks(QString* notCopied = nullptr);

}  // namespace GlobalVariables
