/*
 * Decides whether an open connection holds the deck tables the program reads, and fills in side
 * flags that are absent. CheckSchema establishes the shape: file integrity, columns, row
 * numbering, deck ids and chip tables. CheckDecks then examines the values in those rows, so it
 * belongs after CheckSchema has confirmed the columns it names. Both stop at the first finding and
 * return it as text, and an SQLite failure becomes text plus its code. RepairDeckFlags is the one
 * function here that writes.
 */
#include "data/colour_decks/deck_schema.h"

#include <QSet>

namespace decks {

QStringList DeckInfoColumns() {
    return {"deckID", "deck_name", "illum_name", "chip_number",
            "D1_default", "D2_default", "D1_ConLoad", "D2_ConLoad"};
}

QStringList DeckChipColumns() { return {"X", "Y", "Z", "chip_code"}; }

QStringList MunsellColumns() { return {"L", "a", "b", "H1", "H2", "V", "C"}; }

namespace {

// The names of the columns of `table` (lower case), empty when it does not
// exist. The table name is bound, never pasted into the statement.
QSet<QString> columnsOf(Database& db, const QString& table) {
    QSet<QString> names;
    Statement st = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    st.bind(1, table);
    while (st.step())
        names.insert(st.columnText(0).toLower());
    return names;
}

// Returns the first shortfall as text, or an empty text when every wanted column is there; extra
// columns are accepted. Both sides are lower-cased because SQLite ignores case in column names.
QString missingColumns(Database& db, const QString& table, const QStringList& wanted) {
    const QSet<QString> have = columnsOf(db, table);
    if (have.isEmpty())
        return QStringLiteral("table %1 is missing").arg(table);
    for (const QString& c : wanted)
        if (!have.contains(c.toLower()))
            return QStringLiteral("table %1 has no column %2").arg(table, c);
    return {};
}

}  // namespace

QString CheckSchema(Database& db, int* errorCode) {
    if (errorCode)
        *errorCode = 0;
    try {
        {
            // quick_check gives the single row "ok" for a sound file and problem descriptions
            // otherwise, so the first row decides. The inner braces finalise the statement before
            // the table checks start.
            Statement check = db.query(QStringLiteral("PRAGMA quick_check"));
            if (!check.step() || check.columnText(0) != QLatin1String("ok"))
                return QStringLiteral("the database file is damaged");
        }
        // These two tables are checked before the SELECT below names deckInfo's columns, so an
        // absent table is reported by name with code 0 and not as an SQLite error.
        for (const auto& [table, columns] :
             {std::pair{QStringLiteral("deckInfo"), DeckInfoColumns()},
              std::pair{QStringLiteral("Munsell_HVC"), MunsellColumns()}}) {
            const QString missing = missingColumns(db, table, columns);
            if (!missing.isEmpty())
                return missing;
        }
        Statement decks = db.query(QStringLiteral("SELECT rowID, deckID FROM deckInfo"));
        int count = 0;
        while (decks.step()) {
            // Counted before the test: the tenth deck passes, the eleventh is refused before its
            // chip table is looked at.
            if (++count > kMaxDecks)
                return QStringLiteral("deckInfo holds more than %1 decks").arg(kMaxDecks);
            // Row ids must run without gaps: 1, 2, 4 fails at the third row because 4 is not 3.
            // RepairDeckFlags depends on this when it addresses the first deck as rowID 1.
            if (decks.columnInt64(0) != count)
                return QStringLiteral("deckInfo row ids are not 1 to %1 in order").arg(count);
            // A NULL or non-numeric id reads as 0, which DeckTableName refuses.
            const auto table = DeckTableName(decks.columnInt64(1));
            if (!table)
                return QStringLiteral("deckInfo row %1 has an invalid deck id").arg(count);
            const QString missing = missingColumns(db, *table, DeckChipColumns());
            if (!missing.isEmpty())
                return missing;
        }
        return {};
    } catch (const DatabaseError& e) {
        if (errorCode)
            *errorCode = e.code();
        // An empty text means success to the caller, so an error without a message still needs
        // words.
        return e.message().isEmpty() ? QStringLiteral("SQLite error %1").arg(e.code()) : e.message();
    }
}

QString CheckDecks(Database& db, int* errorCode) {
    if (errorCode)
        *errorCode = 0;
    try {
        // The typeof columns are fetched because the column readers convert silently: a NULL name
        // would read as an empty text and a chip count of "abc" as 0.
        Statement decks = db.query(QStringLiteral(
            "SELECT rowID, deckID, chip_number, D1_default, D2_default, D1_ConLoad, D2_ConLoad, "
            "typeof(deck_name), typeof(chip_number) FROM deckInfo"));
        while (decks.step()) {
            const auto row = decks.columnInt64(0);
            if (decks.columnText(7) != QLatin1String("text"))
                return QStringLiteral("deckInfo row %1 has no deck name").arg(row);
            if (decks.columnText(8) != QLatin1String("integer"))
                return QStringLiteral("deckInfo row %1 has a chip count that is not a whole number").arg(row);
            // Columns 3 to 6 are the four side flags in SELECT order, so a change to the column
            // list must keep this range in step. A NULL flag reads as 0 and passes.
            for (int c = 3; c <= 6; ++c) {
                const auto flag = decks.columnInt64(c);
                if (flag != 0 && flag != 1)
                    return QStringLiteral("deckInfo row %1 has a flag other than 0 or 1").arg(row);
            }
            const auto count = decks.columnInt64(2);
            if (count < 0 || count > kMaxChips)
                return QStringLiteral("deckInfo row %1 has a chip count out of range").arg(row);
            const auto table = DeckTableName(decks.columnInt64(1));
            if (!table)
                return QStringLiteral("deckInfo row %1 has an invalid deck id").arg(row);
            // A table name cannot be a bound parameter, so it is concatenated; DeckTableName has
            // built it from a range-checked integer.
            Statement rows = db.query(QStringLiteral("SELECT count(*) FROM ") + *table);
            if (!rows.step() || rows.columnInt64(0) != count)
                return QStringLiteral("the chip table of deckInfo row %1 does not hold %2 chips").arg(row).arg(count);
        }
        return {};
    } catch (const DatabaseError& e) {
        if (errorCode)
            *errorCode = e.code();
        return e.message().isEmpty() ? QStringLiteral("SQLite error %1").arg(e.code()) : e.message();
    }
}

bool RepairDeckFlags(Database& db) {
    try {
        // The write lock is requested here, so a file that another connection keeps locked makes
        // the function return false even when no flag is missing.
        Database::Transaction transaction(db);
        bool changed = false;
        for (const char* side : {"D1", "D2"}) {
            const QString def = QStringLiteral("%1_default").arg(QLatin1String(side));
            const QString con = QStringLiteral("%1_ConLoad").arg(QLatin1String(side));
            auto any = [&](const QString& column) {
                Statement st = db.query(QStringLiteral("SELECT count(*) FROM deckInfo WHERE %1=1").arg(column));
                return st.step() && st.columnInt64(0) > 0;
            };
            if (!any(def)) {
                // With an empty deckInfo this matches no row, and the function still returns true.
                db.run(QStringLiteral("UPDATE deckInfo SET %1=1 WHERE rowID=1").arg(def));
                changed = true;
            }
            if (!any(con)) {
                // Runs after the default flag is mended because it looks that flag up: with
                // neither set, row 1 has just received the default and is found here. Of several
                // default decks, the lowest rowID is taken.
                db.run(QStringLiteral("UPDATE deckInfo SET %1=1 WHERE rowID=(SELECT min(rowID) FROM deckInfo "
                                      "WHERE %2=1)")
                           .arg(con, def));
                changed = true;
            }
        }
        // Without a change the transaction is left to its destructor, which rolls back, so a
        // complete file is not written to.
        if (changed)
            transaction.commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

}  // namespace decks
