// The colour-deck database: the access layer, the schema check, the
// documents copy and the invariants of the shipped file.

#include "data/colour_decks/colour_decks_file.h"
#include "data/colour_decks/deck_schema.h"
#include "data/colour_decks/sqlite_database.h"
#include "data/shipped_decks_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "tests/support/read_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

using decks::Database;
using decks::DatabaseError;

namespace {

// ASSERT_TRUE leaves only this helper, so a failed open is recorded while the calling test runs
// on. WriteOnly truncates, so an existing file is replaced whole, and empty bytes leave a file of
// length zero. The QFile destructor flushes and closes, so the content can be read back as soon as
// the call returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Throws because gtest's ASSERT macros need a function that returns void; gtest reports the
// exception as a failure of the running test. Read-only mode keeps the tests from changing the
// file they share.
Database shipped() {
    auto db = Database::openExisting(QStringLiteral(TESSARA_SHIPPED_DECKS), Database::Mode::ReadOnly);
    if (!db)
        throw DatabaseError(0, "the shipped database is missing");
    return std::move(*db);
}

// First column of the first row as an integer, or -1 when there is no row. A count is at least 0,
// so -1 cannot pass for one. The statement is local and is gone before the caller's next call.
std::int64_t scalar(Database& db, const QString& sql) {
    decks::Statement st = db.query(sql);
    return st.step() ? st.columnInt64(0) : -1;
}

}  // namespace

// ------------------------------------------------------------ access layer

TEST(SqliteDatabase, OpeningAMissingFileFailsAndCreatesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing.zvd");
    EXPECT_FALSE(Database::openExisting(path).has_value());
    EXPECT_FALSE(Database::openExisting(path, Database::Mode::ReadOnly).has_value());
    // Checked after both modes were tried, so a file left behind by either of them would be found.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(Database::openExisting(dir.path()).has_value()) << "a folder is no database";
}

TEST(SqliteDatabase, ValuesAreBoundNotPasted) {
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("t.db"));
    db.run("CREATE TABLE deckInfo (rowID INTEGER PRIMARY KEY, deck_name TEXT)");
    // Pasted between quotes, the first quote of this text would end the literal and the rest would
    // run as SQL. Bound, it has to come back unchanged, both as a stored value and as a search
    // key.
    const QString hostile = QStringLiteral("x'); DROP TABLE deckInfo; --");
    db.run("INSERT INTO deckInfo (deck_name) VALUES (?1)", {hostile});
    decks::Statement st = db.query("SELECT rowID, deck_name FROM deckInfo WHERE deck_name = ?1");
    st.bind(1, hostile);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnText(1), hostile);
    // Columns are found whatever case the caller or SQLite uses.
    EXPECT_EQ(st.columnIndex("ROWID"), 0);
    EXPECT_EQ(st.columnIndex("Deck_Name"), 1);
    // An absent column gives -1 instead of an error, so callers can test for it.
    EXPECT_EQ(st.columnIndex("chip_code"), -1);
    // One row was inserted, so the second step reports the end of the result.
    EXPECT_FALSE(st.step());
    // The result has columns 0 and 1. Reading column 5 has to raise an error, not pass as empty
    // text.
    EXPECT_THROW(st.columnText(5), DatabaseError);
}

// The two styles of failure side by side: execute returns false and leaves code and message on the
// connection, query throws at once.
TEST(SqliteDatabase, ExecuteKeepsTheFirstErrorAndQueryRaises) {
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("t.db"));
    EXPECT_TRUE(db.execute("CREATE TABLE t (v INTEGER)"));
    EXPECT_FALSE(db.execute("UPDATE nosuch SET v = 1"));
    const int first = db.errorCode();
    EXPECT_NE(first, 0);
    EXPECT_TRUE(db.errorMessage().contains("nosuch"));
    // This statement fails as well, but over a table called "other". The message still naming
    // "nosuch" shows that the later error did not replace the earlier one.
    EXPECT_FALSE(db.execute("UPDATE other SET v = 1"));
    EXPECT_TRUE(db.errorMessage().contains("nosuch")) << "the first error of a group is kept";
    // Starts a new group: without this call the old error would stay on the connection.
    db.clearError();
    EXPECT_EQ(db.errorCode(), 0);
    EXPECT_THROW(db.query("SELECT * FROM nosuch"), DatabaseError);
}

TEST(SqliteDatabase, TransactionsCommitOrRollBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.db");
    Database db = Database::create(path);
    db.run("CREATE TABLE t (v INTEGER)");
    {
        // The destructor ends the transaction, so leaving the block without commit(), early exits
        // included, undoes the insert.
        Database::Transaction tx(db);
        db.run("INSERT INTO t VALUES (?1)", {1});
    }  // not committed: rolled back
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM t"), 0);
    {
        Database::Transaction tx(db);
        db.run("INSERT INTO t VALUES (?1)", {2});
        // A second connection sees nothing before the commit.
        auto other = Database::openExisting(path, Database::Mode::ReadOnly);
        ASSERT_TRUE(other);
        // The scalar helper drops its statement before it returns, so the second connection has no
        // read open when the first one commits.
        EXPECT_EQ(scalar(*other, "SELECT count(*) FROM t"), 0);
        tx.commit();
        // The same second connection sees the row now, without being reopened.
        EXPECT_EQ(scalar(*other, "SELECT count(*) FROM t"), 1);
    }
    // The value is 2, not 1: the row of the first block is really gone, and the later commit did
    // not bring it back.
    EXPECT_EQ(scalar(db, "SELECT v FROM t"), 2);
}

TEST(SqliteDatabase, DeckTableNamesComeOnlyFromValidIds) {
    // SQL cannot bind a table name as a parameter, so the name has to be joined into the statement
    // text. Building it from a checked number means nothing but "Deck" and digits gets there.
    EXPECT_EQ(decks::DeckTableName(1), QStringLiteral("Deck1"));
    EXPECT_EQ(decks::DeckTableName(12), QStringLiteral("Deck12"));
    EXPECT_EQ(decks::DeckTableName(decks::kMaxDeckID), QStringLiteral("Deck1000000"));
    // Both neighbours of the valid range 1 to kMaxDeckID, a negative id and the two ends of the
    // 64-bit type. Each has to give an empty optional, not a name.
    for (std::int64_t bad : {std::int64_t{0}, std::int64_t{-1}, decks::kMaxDeckID + 1, INT64_MIN, INT64_MAX})
        EXPECT_FALSE(decks::DeckTableName(bad).has_value()) << bad;
}

// ------------------------------------------------------------ schema check

namespace {

// A database of `deckCount` one-chip decks with the program's tables.
void makeDecks(const QString& path, int deckCount, std::int64_t firstDeckID = 1) {
    Database db = Database::create(path);
    db.run("CREATE TABLE deckInfo (rowID INTEGER PRIMARY KEY, deckID INTEGER, deck_name TEXT, illum_name TEXT, "
           "chip_number INTEGER, D1_default INTEGER, D2_default INTEGER, D1_ConLoad INTEGER, D2_ConLoad INTEGER)");
    db.run("CREATE TABLE Munsell_HVC (L REAL, a REAL, b REAL, H1 REAL, H2 REAL, V REAL, C REAL)");
    for (int i = 0; i < deckCount; ++i) {
        // Ids run upwards from firstDeckID. With 0 as the start, the deckInfo row is still
        // written, but DeckTableName gives no name and the chip table is left out.
        const std::int64_t id = firstDeckID + i;
        // Parameter ?3 fills all four flag columns: 1 for the first deck and 0 for the others, so
        // one deck is the default on both sides however many are made.
        db.run("INSERT INTO deckInfo (deckID, deck_name, illum_name, chip_number, D1_default, D2_default, "
               "D1_ConLoad, D2_ConLoad) VALUES (?1, ?2, 'D65', 1, ?3, ?3, ?3, ?3)",
               {qlonglong(id), QStringLiteral("deck %1").arg(i), int(i == 0)});
        if (auto table = decks::DeckTableName(id))
            db.run("CREATE TABLE " + *table + " (X REAL, Y REAL, Z REAL, chip_code TEXT)");
    }
}

// An empty result means the schema was accepted. A file that cannot be opened gives a text too, so
// the tests below need not tell a refused open from a refused schema.
QString schemaProblem(const QString& path) {
    auto db = Database::openExisting(path, Database::Mode::ReadOnly);
    return db ? decks::CheckSchema(*db) : QStringLiteral("no connection");
}

}  // namespace

TEST(DeckSchema, AcceptsTheProgramsTablesAndRejectsOthers) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.zvd");
    // Ten decks pass and eleven fail, which tests the limit on both of its sides.
    makeDecks(good, 10);
    EXPECT_EQ(schemaProblem(good), QString());

    const QString eleven = dir.filePath("eleven.zvd");
    makeDecks(eleven, 11);
    EXPECT_TRUE(schemaProblem(eleven).contains("more than 10")) << schemaProblem(eleven).toStdString();

    const QString badID = dir.filePath("badid.zvd");
    // The single deck gets id 0, so the check has to object to the id itself.
    makeDecks(badID, 1, 0);
    EXPECT_TRUE(schemaProblem(badID).contains("invalid deck id"));

    const QString noChips = dir.filePath("nochips.zvd");
    makeDecks(noChips, 2);
    // The row for deck 2 stays in deckInfo while its chip table goes. The connection is a
    // temporary that closes at the end of this statement, before schemaProblem opens the file
    // again.
    Database::openExisting(noChips)->run("DROP TABLE Deck2");
    EXPECT_TRUE(schemaProblem(noChips).contains("Deck2"));

    const QString noMunsell = dir.filePath("nomunsell.zvd");
    makeDecks(noMunsell, 1);
    Database::openExisting(noMunsell)->run("ALTER TABLE Munsell_HVC DROP COLUMN H2");
    EXPECT_TRUE(schemaProblem(noMunsell).contains("H2"));

    const QString empty = dir.filePath("empty.zvd");
    // SQLite takes a file of length zero for a valid empty database, so opening it may well
    // succeed; the missing tables then have to be reported.
    writeFile(empty, {});
    EXPECT_FALSE(schemaProblem(empty).isEmpty());

    const QString garbage = dir.filePath("garbage.zvd");
    // SQLite may not look at the header until the first query, so the open can succeed here too.
    // The test asks for some message and leaves open which step gives it.
    writeFile(garbage, QByteArray(8192, 'x'));
    EXPECT_FALSE(schemaProblem(garbage).isEmpty());

    // A real database whose pages were overwritten in the middle.
    QByteArray bytes = test_support::ReadWholeFile(QStringLiteral(TESSARA_SHIPPED_DECKS));
    // Keeps the loop below inside the array, which writes at indices 20000 to 39999.
    ASSERT_GT(bytes.size(), 40000);
    // The first 20000 bytes, the file header among them, stay as they were, so the damage lies
    // deeper than a check of the header would reach. The pattern depends on the index, for example
    // 20000 * 7 = 140000, which is 224 modulo 256.
    for (int i = 20000; i < 40000; ++i)
        bytes[i] = char(i * 7);
    const QString damaged = dir.filePath("damaged.zvd");
    writeFile(damaged, bytes);
    EXPECT_FALSE(schemaProblem(damaged).isEmpty());
}

// ------------------------------------------------------------ documents copy

TEST(ColorDecksFile, CopiesTheShippedFileOnFirstUseOnly) {
    QTemporaryDir dir;
    const QString docs = dir.filePath("Documents"), program = dir.filePath("Program");
    QDir().mkpath(docs);
    QDir().mkpath(program);
    writeFile(program + "/ColorDecks_R2.zvd", "shipped");

    const QString file = decks::ColorDecksFile(docs, program);
    // The test made Documents but not the folder inside it, so the call has to create that folder
    // before it copies.
    EXPECT_EQ(file, docs + "/Zelvarin/ColorDecks_R2.zvd");
    EXPECT_EQ(test_support::ReadWholeFile(file), "shipped");

    // The user's copy (with its flags) is kept from then on.
    writeFile(file, "user flags");
    // The shipped file changes as well, so a second copy could not go unnoticed: the text read
    // back would be "newer shipped".
    writeFile(program + "/ColorDecks_R2.zvd", "newer shipped");
    decks::ColorDecksFile(docs, program);
    EXPECT_EQ(test_support::ReadWholeFile(file), "user flags");

    // An empty file holds nothing to keep: it is replaced.
    writeFile(file, {});
    decks::ColorDecksFile(docs, program);
    EXPECT_EQ(test_support::ReadWholeFile(file), "newer shipped");

    // No temporary file is left beside it.
    EXPECT_EQ(QDir(docs + "/Zelvarin").entryList(QDir::Files), QStringList{"ColorDecks_R2.zvd"});
}

TEST(ColorDecksFile, WithoutAShippedFileOrAWritableFolderNothingAppears) {
    QTemporaryDir dir;
    const QString docs = dir.filePath("Documents");
    QDir().mkpath(docs);
    // The program folder does not exist, so there is nothing to copy. The call still returns a
    // path, and callers learn of the missing database when they open it.
    const QString file = decks::ColorDecksFile(docs, dir.filePath("NoProgram"));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(Database::openExisting(file).has_value());
    EXPECT_FALSE(QFileInfo::exists(file)) << "opening must not create an empty database";

    // "Zelvarin" cannot be made a folder: the copy fails quietly.
    const QString docs2 = dir.filePath("Documents2"), program = dir.filePath("Program");
    QDir().mkpath(docs2);
    QDir().mkpath(program);
    // A plain file already holds the name, so creating a folder there fails. The check below asks
    // for isFile because the returned path must not lead to a database.
    writeFile(docs2 + "/Zelvarin", "a file, not a folder");
    writeFile(program + "/ColorDecks_R2.zvd", "shipped");
    EXPECT_FALSE(QFileInfo(decks::ColorDecksFile(docs2, program)).isFile());

    if (geteuid() != 0) {  // permissions do not bind root
        const QString docs3 = dir.filePath("Documents3");
        QDir().mkpath(docs3 + "/Zelvarin");
        // Read and execute allow the folder to be listed and entered, but without write no file
        // can be created in it.
        QFile::setPermissions(docs3 + "/Zelvarin", QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(QFileInfo::exists(decks::ColorDecksFile(docs3, program)));
        // Given back before QTemporaryDir clears the tree, since deleting entries inside a folder
        // needs write permission on it.
        QFile::setPermissions(docs3 + "/Zelvarin", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// ------------------------------------------------------------ the shipped file

TEST(ShippedDecks, DeckTablesKeepTheirInvariants) {
    Database db = shipped();
    // Comes first because the loop below dereferences DeckTableName without a test, which relies
    // on the ids having been accepted here.
    EXPECT_EQ(decks::CheckSchema(db), QString());

    decks::Statement info = db.query(
        "SELECT rowID, deckID, deck_name, illum_name, chip_number, D1_default, D2_default, D1_ConLoad, "
        "D2_ConLoad FROM deckInfo");
    int rows = 0, d1Default = 0, d2Default = 0, d1Convert = 0, d2Convert = 0;
    QSet<QString> names;
    while (info.step()) {
        ++rows;
        // The rows counter goes up before this comparison, so the row ids have to be 1, 2, 3 and
        // so on in the order read.
        EXPECT_EQ(info.columnInt64(0), rows);
        const QString name = info.columnText(2);
        // Deck names have to be unique because KnownChips looks a deck up by name and takes the
        // first match.
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        EXPECT_TRUE(QStringList({"A", "C", "D50", "D65"}).contains(info.columnText(3)));
        for (int c = 5; c <= 8; ++c)
            EXPECT_TRUE(info.columnInt64(c) == 0 || info.columnInt64(c) == 1);
        // The flags are 0 or 1, so each sum is the number of decks that have the flag set.
        d1Default += int(info.columnInt64(5));
        d2Default += int(info.columnInt64(6));
        d1Convert += int(info.columnInt64(7));
        d2Convert += int(info.columnInt64(8));

        const QString table = *decks::DeckTableName(info.columnInt64(1));
        // Works together with the row-id check below: n distinct ids that all lie in 1 to n leave
        // no gap. Three chips with ids 1, 2 and 4 would pass this count, but 4 is above 3 and
        // fails there.
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM " + table), info.columnInt64(4)) << name.toStdString();
        EXPECT_GT(info.columnInt64(4), 0);
        // Chip row ids 1..n without gaps, codes unique, Y within a reflecting surface's range.
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM " + table + " WHERE rowID < 1 OR rowID > " +
                                 QString::number(info.columnInt64(4))),
                  0);
        // count(DISTINCT) passes over NULL, so equality rules out missing codes as well as
        // repeated ones.
        EXPECT_EQ(scalar(db, "SELECT count(DISTINCT chip_code) FROM " + table), info.columnInt64(4));
        // The small margin above 100 lets a perfect white pass when its stored Y carries a
        // rounding error.
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM " + table + " WHERE Y < 0 OR Y > 100.0001"), 0);
    }
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, decks::kMaxDecks);

    // The deck list query returns the rows in row-id order (no index may
    // reorder it).
    decks::Statement list = db.query("SELECT deck_name FROM deckInfo");
    // The id counts along with the list, so row k of the unordered query has to be the row with id
    // k. An index on deck_name could answer that query by itself and return the names
    // alphabetically.
    for (std::int64_t id = 1; list.step(); ++id) {
        decks::Statement byId = db.query("SELECT deck_name FROM deckInfo WHERE rowID = ?1");
        byId.bind(1, id);
        ASSERT_TRUE(byId.step());
        EXPECT_EQ(list.columnText(0), byId.columnText(0)) << id;
    }
    // Exactly one deck is the default on each side, while the other two flags may be set on
    // several decks but not on none.
    EXPECT_EQ(d1Default, 1);
    EXPECT_EQ(d2Default, 1);
    EXPECT_GE(d1Convert, 1);
    EXPECT_GE(d2Convert, 1);
}

TEST(ShippedDecks, KnownChips) {
    Database db = shipped();
    // One chip and its expected tristimulus values. The renotation entry is worked out in place
    // from chromaticity: X = x / y * Y is about 32.600 and Z = (1 - x - y) / y * Y about 9.162.
    // The tolerance is absolute and differs by entry, from 1e-12 for black to 1e-3 for the sRGB
    // white.
    struct Case {
        const char* deck;
        const char* code;
        double X, Y, Z, tolerance;
    };
    // Renotation 5R 5/14 (x 0.5341, y 0.3158, Y 19.77 on the MgO scale, 0.975 to the diffuser);
    // sRGB white is the D65 white of the sRGB matrix; TCS01 under D65 by the ASTM weights.
    const Case cases[] = {
        {"Munsell renotation", "5R 5/14", 0.5341 / 0.3158 * 19.27575, 19.27575,
         (1 - 0.5341 - 0.3158) / 0.3158 * 19.27575, 1e-9},
        {"SVG named colours", "white", 95.0470, 100.0, 108.8830, 1e-3},
        {"SVG named colours", "black", 0, 0, 0, 1e-12},
        {"Munsell neutral scale", "N 10/", 98.039826, 100.0, 118.1046698, 1e-4},
        {"CIE 13.3 test colours", "TCS01", 32.991283, 29.779904, 24.54901, 1e-6},
    };
    for (const Case& c : cases) {
        decks::Statement id = db.query("SELECT deckID FROM deckInfo WHERE deck_name = ?1");
        id.bind(1, QString::fromLatin1(c.deck));
        // Stops the test here, because without a row there is no deck id to build the table name
        // from.
        ASSERT_TRUE(id.step()) << c.deck;
        decks::Statement chip =
            db.query("SELECT X, Y, Z FROM " + *decks::DeckTableName(id.columnInt64(0)) + " WHERE chip_code = ?1");
        chip.bind(1, QString::fromLatin1(c.code));
        ASSERT_TRUE(chip.step()) << c.code;
        EXPECT_NEAR(chip.columnDouble(0), c.X, c.tolerance) << c.code;
        EXPECT_NEAR(chip.columnDouble(1), c.Y, c.tolerance) << c.code;
        EXPECT_NEAR(chip.columnDouble(2), c.Z, c.tolerance) << c.code;
    }
    EXPECT_EQ(scalar(db, "SELECT chip_number FROM deckInfo WHERE deck_name = 'Munsell renotation'"), 2734);
}

TEST(ShippedDecks, MunsellTableIsGroupedByValueWithItsNeutrals) {
    Database db = shipped();
    // With distinct ids, a count equal to the highest id and a lowest id of 1 mean that the ids
    // run from 1 without a gap.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Munsell_HVC"), scalar(db, "SELECT max(rowID) FROM Munsell_HVC"));
    EXPECT_EQ(scalar(db, "SELECT min(rowID) FROM Munsell_HVC"), 1);

    // There is no ORDER BY on purpose: the stored order of the rows is what the loop checks.
    decks::Statement st = db.query("SELECT L, a, b, H1, H2, V, C FROM Munsell_HVC");
    // Starts below every value level, so the strict comparison for the first neutral holds.
    double lastV = 0;
    int rows = 0, neutrals = 0, chromatic = 0;
    std::vector<int> levelStarts;
    while (st.step()) {
        const double L = st.columnDouble(0), a = st.columnDouble(1), b = st.columnDouble(2);
        const double H1 = st.columnDouble(3), H2 = st.columnDouble(4), V = st.columnDouble(5),
                     C = st.columnDouble(6);
        // V may stay the same or rise but never fall, which keeps each value level in one block.
        ASSERT_GE(V, lastV) << "row " << rows;
        if (H2 == -1) {
            // Each neutral opens its whole value level: N1 ... N9, then N10 last.
            ++neutrals;
            EXPECT_EQ(V, neutrals);
            // Strictly greater, so a neutral standing behind a chip of its own value fails: lastV
            // would already equal V.
            EXPECT_GT(V, lastV);
            EXPECT_EQ(H1, 0);
            EXPECT_EQ(C, 0);
            EXPECT_EQ(a, 0);
            EXPECT_EQ(b, 0);
            levelStarts.push_back(rows);
        } else {
            ++chromatic;
            // The ranges keep the two kinds of row apart: H1 and C are 0 in a neutral and above 0
            // here, and H2 is a number from 0 to 9 instead of -1. Value 10 belongs to its neutral
            // alone.
            EXPECT_TRUE(H2 >= 0 && H2 <= 9 && H1 > 0 && H1 <= 10 && C > 0 && V < 10) << "row " << rows;
            EXPECT_TRUE(std::isfinite(L) && std::isfinite(a) && std::isfinite(b));
        }
        lastV = V;
        ++rows;
    }
    EXPECT_EQ(neutrals, 10);
    EXPECT_EQ(chromatic, 4995 - 249 - 3) << "every renotation colour below value 10 but the three with y <= 0";
    EXPECT_EQ(levelStarts.back(), rows - 1) << "N10 is the last row";

    // The neutral lightness follows the value (ASTM D1535 Y; L* 100 at V 10),
    // and a chip of value 5 lies near N5.
    EXPECT_NEAR(scalar(db, "SELECT round(L * 1000) FROM Munsell_HVC WHERE H2 = -1 AND V = 10") / 1000.0, 100.0, 1e-3);
    decks::Statement n5 = db.query("SELECT L FROM Munsell_HVC WHERE H2 = -1 AND V = 5");
    ASSERT_TRUE(n5.step());
    EXPECT_NEAR(n5.columnDouble(0), 51.0037, 1e-3);
    // The same colour as "5R 5/14" in KnownChips, given as numbers. Its Y of 19.27575 gives L* =
    // 116 * cbrt(0.1927575) - 16, about 51.0, close to the neutral of value 5.
    decks::Statement red = db.query("SELECT L, a, b FROM Munsell_HVC WHERE H1 = 5 AND H2 = 0 AND V = 5 AND C = 14");
    ASSERT_TRUE(red.step());
    EXPECT_NEAR(red.columnDouble(0), 51.0, 0.5);
    EXPECT_GT(red.columnDouble(1), 50);
    EXPECT_GT(red.columnDouble(2), 0);
}
