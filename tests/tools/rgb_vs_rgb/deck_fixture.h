#pragma once
// A colour-deck database of three small decks for the deck tests, put where
// GetColorDecks finds it (the documents copy under a temporary folder).
//
//   position 0  "Alpha"      deckID 7   illuminant "c"    3 chips
//   position 1  "Beta & Co"  deckID 12  illuminant "F11"  4 chips
//   position 2  "Gamma"      deckID 3   illuminant "D65"  2 chips
//
// Flags per case: each side's Compare deck and Convert decks by position.

#include "colour/global_variables.h"
#include "data/colour_decks/sqlite_database.h"
#include "framework/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace decktest {

namespace GV = GlobalVariables;

struct Chip {
    double X, Y, Z;
    const char* code;
};

struct FixtureDeck {
    const char* name;
    int deckID;
    const char* illuminant;
    std::vector<Chip> chips;
};

inline std::vector<FixtureDeck> ThreeDecks() {
    return {
        {"Alpha", 7, "c", {{20.0, 21.0, 25.0, "A1"}, {40.0, 42.0, 50.0, "A2"}, {60.0, 62.0, 70.0, ""}}},
        {"Beta & Co", 12, "F11",
         {{-1.5, 10.0, 12.0, "B1"}, {30.0, 31.0, 29.0, "B2"}, {50.0, 49.0, 45.0, "B3"}, {70.0, 68.0, 66.0, "B4"}}},
        {"Gamma", 3, "D65", {{-0.25, 5.0, 6.0, "G1"}, {85.0, 90.0, 95.0, "G2"}}},
    };
}

struct Flags {
    int d1Default = 0, d2Default = 0;
    std::vector<int> d1ConLoad{0}, d2ConLoad{0};
};

inline bool has(const std::vector<int>& v, int p) {
    for (int x : v)
        if (x == p)
            return true;
    return false;
}

// Writes the database at `path` with `flags`.
inline void WriteDecks(const QString& path, const Flags& flags,
                       const std::vector<FixtureDeck>& deckList = ThreeDecks()) {
    QFile::remove(path);
    decks::Database db = decks::Database::create(path);
    db.run("CREATE TABLE deckInfo (rowID INTEGER PRIMARY KEY, deckID INTEGER, deck_name TEXT, illum_name TEXT, "
           "chip_number INTEGER, D1_default INTEGER, D2_default INTEGER, D1_ConLoad INTEGER, D2_ConLoad INTEGER)");
    db.run("CREATE TABLE Munsell_HVC (rowID INTEGER PRIMARY KEY, L REAL, a REAL, b REAL, H1 REAL, H2 REAL, V REAL, "
           "C REAL)");
    for (int p = 0; p < int(deckList.size()); ++p) {
        const FixtureDeck& d = deckList[std::size_t(p)];
        db.run("INSERT INTO deckInfo VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
               {p + 1, d.deckID, QString::fromUtf8(d.name), QString::fromLatin1(d.illuminant),
                int(d.chips.size()), flags.d1Default == p ? 1 : 0, flags.d2Default == p ? 1 : 0,
                has(flags.d1ConLoad, p) ? 1 : 0, has(flags.d2ConLoad, p) ? 1 : 0});
        const QString table = QStringLiteral("Deck%1").arg(d.deckID);
        db.run("CREATE TABLE " + table + " (rowID INTEGER PRIMARY KEY, X REAL, Y REAL, Z REAL, chip_code TEXT)");
        for (const Chip& c : d.chips)
            db.run("INSERT INTO " + table + " (X, Y, Z, chip_code) VALUES (?1, ?2, ?3, ?4)",
                   {c.X, c.Y, c.Z, QString::fromLatin1(c.code)});
    }
}

// The illuminant table rows the decks use (A, C, D50, D65, E) and the
// Bradford adaptation.
inline void LoadWhites() {
    const double xy[5][2] = {{0.44757, 0.40745}, {0.31006, 0.31616}, {0.34567, 0.35850}, {0.31271, 0.32902},
                             {1.0 / 3, 1.0 / 3}};
    for (int r = 0; r < 5; ++r) {
        GV::illuminant(r, 0) = xy[r][0];
        GV::illuminant(r, 1) = xy[r][1];
        GV::illuminant(r, 2) = 1 - xy[r][0] - xy[r][1];
    }
    GV::PrefRGBvsRGB_CAT = "Bradford";
    GV::PrefRGBvsRGB_clipXYZ = "1";
    GV::Deck1illuminant = 3;
    GV::Deck2illuminant = 3;
}

// The deck list as start-up reads it.
inline void LoadDeckNames(const std::vector<FixtureDeck>& deckList = ThreeDecks()) {
    tessara::Array<QString, 1> names(int(deckList.size()) - 1);
    for (int p = 0; p < int(deckList.size()); ++p)
        names(p) = QString::fromUtf8(deckList[std::size_t(p)].name);
    GV::DeckNames = std::move(names);
}

// A temporary documents folder holding the database.
class DeckFiles {
public:
    DeckFiles() : paths_(dir_.path()) { QDir().mkpath(folder()); }
    QString folder() const { return paths_.paths().DocumentsFolder() + "/Zelvarin"; }
    QString file() const { return folder() + "/ColorDecks_R2.zvd"; }
    void write(const Flags& flags) { WriteDecks(file(), flags); }
    // The four flag columns of every row, for comparisons.
    std::vector<std::array<int, 4>> flags() const {
        std::vector<std::array<int, 4>> rows;
        auto db = decks::Database::openExisting(file(), decks::Database::Mode::ReadOnly);
        decks::Statement st = db->query("SELECT D1_default, D2_default, D1_ConLoad, D2_ConLoad FROM deckInfo");
        while (st.step())
            rows.push_back({int(st.columnInt64(0)), int(st.columnInt64(1)), int(st.columnInt64(2)),
                            int(st.columnInt64(3))});
        return rows;
    }
    void exec(const QString& sql) {
        auto db = decks::Database::openExisting(file());
        db->run(sql);
    }

private:
    QTemporaryDir dir_;
    framework::ScopedPaths paths_;
};

}  // namespace decktest
