#pragma once
// The tables of the colour-deck database "ColorDecks_R2.zvd" and the check
// that a file holds them before anything is read from it.
//
//   deckInfo     one row per deck: rowID (1..N), deckID, deck_name,
//                illum_name, chip_number and the four side flags D1_default,
//                D2_default, D1_ConLoad, D2_ConLoad
//   Deck<deckID> one table per deck: rowID, X, Y, Z, chip_code
//   Munsell_HVC  the Munsell table: rowID, L, a, b, H1, H2, V, C

#include "data/colour_decks/sqlite_database.h"

#include <QString>
#include <QStringList>

namespace decks {

// The most decks the deck list has room for.
inline constexpr int kMaxDecks = 10;

// The columns the program reads, per table.
QStringList DeckInfoColumns();
QStringList DeckChipColumns();
QStringList MunsellColumns();

// Checks that `db` is a readable SQLite database holding deckInfo (at most
// kMaxDecks rows, each with a valid deck id whose chip table exists with its
// columns) and Munsell_HVC with their columns. Returns an empty text when it
// does, else what is wrong; `errorCode` (when given) receives SQLite's result
// code where a statement failed, and 0 where the file was read and found
// wanting. Never raises.
QString CheckSchema(Database& db, int* errorCode = nullptr);

// The most chips a deck may hold.
inline constexpr long long kMaxChips = 100'000;

// Checks the deck rows the loaders rely on: every name a text, every flag 0
// or 1, every chip_number a whole number within 0..kMaxChips and equal to
// the rows of its chip table. Empty when they hold, else what is wrong;
// `errorCode` as for CheckSchema. Never raises. A file that fails it is
// damaged, as one that fails CheckSchema.
QString CheckDecks(Database& db, int* errorCode = nullptr);

// Mends missing side flags in one transaction: a side without a Compare
// deck gets the first deck, a side without Convert decks its Compare deck.
// Returns false (nothing written) when the file cannot be written.
bool RepairDeckFlags(Database& db);

}  // namespace decks
