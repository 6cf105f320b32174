// Writes the colour-deck database "ColorDecks_R2.zvd" from public data.
//
//   make_colour_decks <output file>
//
// The file is built under a temporary name beside the output and renamed
// into place when complete, so a failed run never leaves a partial database.

#include "data/colour_decks/deck_schema.h"
#include "data/colour_decks/sqlite_database.h"
#include "data/generator/deck_content.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <filesystem>

namespace {

void writeDatabase(decks::Database& db) {
    db.run("PRAGMA page_size = 4096");
    decks::Database::Transaction tx(db);
    // No index besides the row id: the program reads deckInfo without ORDER
    // BY and relies on getting the rows in row-id order, which an index on a
    // read column (a UNIQUE constraint makes one) would change.
    db.run(
        "CREATE TABLE deckInfo (rowID INTEGER PRIMARY KEY, deckID INTEGER NOT NULL, "
        "deck_name TEXT NOT NULL, illum_name TEXT NOT NULL, chip_number INTEGER NOT NULL, "
        "D1_default INTEGER NOT NULL DEFAULT 0, D2_default INTEGER NOT NULL DEFAULT 0, "
        "D1_ConLoad INTEGER NOT NULL DEFAULT 0, D2_ConLoad INTEGER NOT NULL DEFAULT 0)");
    db.run(
        "CREATE TABLE Munsell_HVC (rowID INTEGER PRIMARY KEY, L REAL NOT NULL, a REAL NOT NULL, "
        "b REAL NOT NULL, H1 REAL NOT NULL, H2 REAL NOT NULL, V REAL NOT NULL, C REAL NOT NULL)");

    int deckID = 0;
    for (const decksgen::Deck& deck : decksgen::Decks()) {
        const QString table = *decks::DeckTableName(++deckID);
        db.run("INSERT INTO deckInfo (rowID, deckID, deck_name, illum_name, chip_number, D1_default, "
               "D2_default, D1_ConLoad, D2_ConLoad) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
               {deckID, deckID, deck.name, deck.illuminant, int(deck.chips.size()), int(deck.d1Default),
                int(deck.d2Default), int(deck.d1Convert), int(deck.d2Convert)});
        db.run("CREATE TABLE " + table +
               " (rowID INTEGER PRIMARY KEY, X REAL NOT NULL, Y REAL NOT NULL, Z REAL NOT NULL, "
               "chip_code TEXT NOT NULL)");
        decks::Statement insert = db.query("INSERT INTO " + table + " (X, Y, Z, chip_code) VALUES (?1, ?2, ?3, ?4)");
        for (const decksgen::Chip& chip : deck.chips) {
            insert.bind(1, chip.X).bind(2, chip.Y).bind(3, chip.Z).bind(4, chip.code);
            insert.step();
            insert.reset();
        }
    }

    decks::Statement insert =
        db.query("INSERT INTO Munsell_HVC (L, a, b, H1, H2, V, C) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const decksgen::MunsellRow& r : decksgen::MunsellTable()) {
        insert.bind(1, r.L).bind(2, r.a).bind(3, r.b).bind(4, r.H1).bind(5, r.H2).bind(6, r.V).bind(7, r.C);
        insert.step();
        insert.reset();
    }
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_colour_decks <output file>\n");
        return 2;
    }
    const QString output = QFile::decodeName(argv[1]);
    const QString part = output + ".part";
    QFile::remove(part);
    try {
        {
            decks::Database db = decks::Database::create(part);
            writeDatabase(db);
            const QString problem = decks::CheckSchema(db);
            if (!problem.isEmpty())
                throw decks::DatabaseError(0, problem);
        }
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(output).toStdString());
    } catch (const std::exception& e) {
        QFile::remove(part);
        std::fprintf(stderr, "make_colour_decks: %s\n", e.what());
        return 1;
    }
    return 0;
}
