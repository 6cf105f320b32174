// The start-up check of the deck rows: the loaders rely on flags of 0 or 1
// and chip counts that match their tables; sides without flags get decks.

#include "app/reference_loaders.h"

#include "colour/global_variables.h"
#include "data/colour_decks/sqlite_database.h"
#include "data/shipped_decks_path.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace GV = GlobalVariables;

namespace {

const QString kEM19 =
    QStringLiteral("(EM-19) Tessara cannot open the ColorDecks database. This program will terminate.");

// Each test damages or edits a private copy of the shipped database through install, runs
// App::loadDeckNames on it, then judges the outcome by GV::RealQuit, the scripted prompt's texts
// and, where rows are repaired, the flags read back from the file.
class DeckStartupCheck : public ::testing::Test {
protected:
    DeckStartupCheck() : paths_(dir_.path()) { GV::resetForTests(); }
    ~DeckStartupCheck() override { GV::resetForTests(); }
    QString copy() const { return paths_.paths().DocumentsFolder() + "/Zelvarin/ColorDecks_R2.zvd"; }
    // Puts a fresh shipped database in place and runs the statements on it. The text is cut at
    // every semicolon, so no statement may hold one inside a literal.
    void install(const QString& sql) {
        QDir().mkpath(paths_.paths().DocumentsFolder() + "/Zelvarin");
        // QFile::copy refuses to overwrite, so the copy of the case before has to go first.
        QFile::remove(copy());
        ASSERT_TRUE(QFile::copy(TESSARA_SHIPPED_DECKS, copy()));
        // The copy takes over the source's permissions; a read-only source would make the
        // statements below fail.
        QFile(copy()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto db = decks::Database::openExisting(copy());
        for (const QString& statement : sql.split(';', Qt::SkipEmptyParts))
            db->run(statement);
    }
    // One array per deck row, in the order of the SELECT: left default, right default, left
    // ConLoad, right ConLoad.
    std::vector<std::array<int, 4>> flags() {
        std::vector<std::array<int, 4>> rows;
        auto db = decks::Database::openExisting(copy(), decks::Database::Mode::ReadOnly);
        auto st = db->query("SELECT D1_default, D2_default, D1_ConLoad, D2_ConLoad FROM deckInfo");
        while (st.step())
            rows.push_back({int(st.columnInt64(0)), int(st.columnInt64(1)), int(st.columnInt64(2)),
                            int(st.columnInt64(3))});
        return rows;
    }
    // Declared before paths_, which is built from its path and is destroyed before the folder is
    // removed.
    QTemporaryDir dir_;
    framework::ScopedPaths paths_;
    framework::ScopedScriptedPrompt prompt_;
};

}  // namespace

// Such rows make the copy damaged: with no shipped database to take its
// place (none in this program folder) the start ends with EM-19, naming the
// copy and what is wrong; the replacement is in the reference loaders' test.
TEST_F(DeckStartupCheck, RowsTheLoadersCannotTrustMakeTheCopyDamaged) {
    // The text in wrong need only occur in the message. CREATE TABLE AS SELECT copies rows without
    // their constraints, which is what lets deck_name become NULL.
    const struct {
        const char* sql;
        const char* wrong;
    } cases[] = {
        {"UPDATE deckInfo SET D1_default = 2 WHERE rowID = 1", "deckInfo row 1 has a flag other than 0 or 1"},
        {"UPDATE deckInfo SET D2_ConLoad = -1 WHERE rowID = 3", "deckInfo row 3 has a flag other than 0 or 1"},
        {"UPDATE deckInfo SET chip_number = 21 WHERE rowID = 3", "the chip table of deckInfo row 3 does not hold 21 chips"},
        {"UPDATE deckInfo SET chip_number = 100001 WHERE rowID = 1", "deckInfo row 1 has a chip count out of range"},
        {"DELETE FROM Deck4 WHERE rowID = 1", "does not hold"},
        // A table without the NOT NULL constraint, as another tool may write it.
        {"CREATE TABLE kept AS SELECT * FROM deckInfo; DROP TABLE deckInfo; CREATE TABLE deckInfo AS SELECT * "
         "FROM kept; DROP TABLE kept; UPDATE deckInfo SET deck_name = NULL WHERE rowID = 2",
         "deckInfo row 2 has no deck name"},
        {"UPDATE deckInfo SET chip_number = 'many' WHERE rowID = 1",
         "deckInfo row 1 has a chip count that is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // RealQuit stays set after a failed start, so without this reset a later case could pass
        // on the result of an earlier one.
        GV::resetForTests();
        prompt_.shown.clear();
        install(c.sql);
        App::loadDeckNames();
        EXPECT_TRUE(GV::RealQuit);
        ASSERT_EQ(prompt_.texts().size(), 1);
        const QString shown = prompt_.texts()[0];
        EXPECT_TRUE(shown.startsWith(kEM19 + "\nThe database < " + QDir::toNativeSeparators(copy()) +
                                     " > cannot be used: "))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.wrong)) << shown.toStdString();
    }
    // The shipped file passes.
    GV::resetForTests();
    prompt_.shown.clear();
    // An empty text splits into no statements, so the shipped file is loaded unchanged.
    install({});
    App::loadDeckNames();
    EXPECT_FALSE(GV::RealQuit);
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

TEST_F(DeckStartupCheck, SidesWithoutFlagsGetTheFirstDeckAndTheirCompareDeck) {
    // With no WHERE, both columns become 0 in every row, while D2_default and D1_ConLoad keep
    // their values. Row 0 then gains D1_default as the first deck, and row 1, which has
    // D2_default, gains D2_ConLoad.
    install("UPDATE deckInfo SET D1_default = 0, D2_ConLoad = 0");
    App::loadDeckNames();
    EXPECT_FALSE(GV::RealQuit);
    // Read from the file again, so this also proves that the loader stored the chosen flags.
    const auto rows = flags();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(rows[1], (std::array<int, 4>{0, 1, 0, 1})) << "the right side's Convert deck is its Compare deck";
    for (std::size_t r = 2; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], (std::array<int, 4>{0, 0, 0, 0}));
}
