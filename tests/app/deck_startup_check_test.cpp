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

class DeckStartupCheck : public ::testing::Test {
protected:
    DeckStartupCheck() : paths_(dir_.path()) { GV::resetForTests(); }
    ~DeckStartupCheck() override { GV::resetForTests(); }
    QString copy() const { return paths_.paths().DocumentsFolder() + "/Zelvarin/ColorDecks_R2.zvd"; }
    void install(const QString& sql) {
        QDir().mkpath(paths_.paths().DocumentsFolder() + "/Zelvarin");
        QFile::remove(copy());
        ASSERT_TRUE(QFile::copy(TESSARA_SHIPPED_DECKS, copy()));
        QFile(copy()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!sql.isEmpty())
            decks::Database::openExisting(copy())->run(sql);
    }
    std::vector<std::array<int, 4>> flags() {
        std::vector<std::array<int, 4>> rows;
        auto db = decks::Database::openExisting(copy(), decks::Database::Mode::ReadOnly);
        auto st = db->query("SELECT D1_default, D2_default, D1_ConLoad, D2_ConLoad FROM deckInfo");
        while (st.step())
            rows.push_back({int(st.columnInt64(0)), int(st.columnInt64(1)), int(st.columnInt64(2)),
                            int(st.columnInt64(3))});
        return rows;
    }
    QTemporaryDir dir_;
    framework::ScopedPaths paths_;
    framework::ScopedScriptedPrompt prompt_;
};

}  // namespace

TEST_F(DeckStartupCheck, RowsTheLoadersCannotTrustEndTheProgram) {
    const char* cases[] = {
        "UPDATE deckInfo SET D1_default = 2 WHERE rowID = 1",
        "UPDATE deckInfo SET D2_ConLoad = -1 WHERE rowID = 3",
        "UPDATE deckInfo SET chip_number = 21 WHERE rowID = 3",
        "UPDATE deckInfo SET chip_number = 100001 WHERE rowID = 1",
        "DELETE FROM Deck4 WHERE rowID = 1",
    };
    for (const char* sql : cases) {
        GV::resetForTests();
        prompt_.shown.clear();
        install(sql);
        App::loadDeckNames();
        EXPECT_TRUE(GV::RealQuit) << sql;
        EXPECT_EQ(prompt_.texts(), QStringList{kEM19}) << sql;
    }
    // The shipped file passes.
    GV::resetForTests();
    prompt_.shown.clear();
    install({});
    App::loadDeckNames();
    EXPECT_FALSE(GV::RealQuit);
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

TEST_F(DeckStartupCheck, SidesWithoutFlagsGetTheFirstDeckAndTheirCompareDeck) {
    install("UPDATE deckInfo SET D1_default = 0, D2_ConLoad = 0");
    App::loadDeckNames();
    EXPECT_FALSE(GV::RealQuit);
    const auto rows = flags();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(rows[1], (std::array<int, 4>{0, 1, 0, 1})) << "the right side's Convert deck is its Compare deck";
    for (std::size_t r = 2; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], (std::array<int, 4>{0, 0, 0, 0}));
}
