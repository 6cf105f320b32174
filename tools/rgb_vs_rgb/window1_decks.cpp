// Colour decks of the two sides: loading the Compare and Convert decks, the
// flag writes of the deck menus and of the mode resets, the deck side
// computation and the chips' colour values.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/adaptation.h"
#include "colour/conversions.h"
#include "data/colour_decks/colour_decks_file.h"
#include "data/colour_decks/deck_schema.h"
#include "data/colour_decks/sqlite_database.h"
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/page_panel.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "tools/rgb_vs_rgb/deck_select.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace GV = GlobalVariables;

namespace tools {

namespace {

// The most chips a deck may have; larger counts in the file are not read.
constexpr std::int64_t kMaxChips = decks::kMaxChips;
// Marks a slot of the pad or list index arrays that has no chip. The paint and click code in
// window1_deck_panels.cpp tests for the same number under the name kEmptySlot, so the two must
// change together.
constexpr int kNoChip = 1000000;

// These two rows follow the deck names in a Convert menu, at rows n and n + 1 for n decks.
// chooseDeck tells them from a deck by their row number, not by their text.
const QString kSelectedDecks = QStringLiteral("Selected decks (more than one)");
const QString kSelectMore = QStringLiteral("Select more than one deck");

// Illuminant index of a deck's stored X, Y, Z: "A", "C", "D50", "D65" by
// name (any letter case), every other text illuminant E.
int DeckIlluminant(const QString& name) {
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("A"))
        return 0;
    if (n == QLatin1String("C"))
        return 1;
    if (n == QLatin1String("D50"))
        return 2;
    if (n == QLatin1String("D65"))
        return 3;
    return 4;
}

// Empty when the database cannot be opened; callers test for that and show their own message. Each
// call makes a separate connection, which closes with the returned object.
std::optional<decks::Database> openDecks() {
    return decks::Database::openExisting(GV::GetColorDecks(), decks::Database::Mode::ReadWrite);
}

// Runs a group of flag statements in one transaction. Every statement is
// checked: the first that fails rolls the whole group back and shows the
// routine's update message with SQLite's code and message, so the flags are
// never left half-written. `body` returns false to roll back silently.
// True when the group was committed.
bool writeFlags(decks::Database& db, int em, const std::function<bool(decks::Database&)>& body) {
    try {
        decks::Database::Transaction transaction(db);
        // Returning here destroys the transaction without a commit, which is what undoes the
        // statements the body has already run.
        if (!body(db))
            return false;
        transaction.commit();
        return true;
    } catch (const decks::DatabaseError& e) {
        framework::MsgBox(DeckSide::updateMessage(em) + QLatin1Char('\n') + QStringLiteral("Error: ") +
                          QString::number(e.code()) + QStringLiteral(" - ") + e.message());
        return false;
    }
}

// Runs one flag update that clears a flag on any number of rows.
void runUpdate(decks::Database& db, const QString& sql, std::initializer_list<QVariant> params = {}) {
    db.run(sql, params);
}

// Runs one flag update that must set the flag on exactly one row; a missing
// row fails the group like a failed statement.
void setOneRow(decks::Database& db, const QString& sql, std::initializer_list<QVariant> params = {}) {
    db.run(sql, params);
    // SQLite's changes() reports the latest completed UPDATE on this connection, so it has to be
    // asked directly after that statement, before anything else is written.
    decks::Statement changes = db.query(QStringLiteral("SELECT changes()"));
    // Two matching rows fail just as none does, so a deck name that occurs twice cannot leave two
    // decks flagged. The exception reaches writeFlags, which rolls back the clearing update as
    // well.
    if (!changes.step() || changes.columnInt64(0) != 1)
        throw decks::DatabaseError(12, QStringLiteral("the deck to be flagged is not in deckInfo"));
}

ChipsAsRead emptyAsRead(std::int64_t n) {
    ChipsAsRead r;
    // The array takes upper bounds, not sizes: (2, n - 1) is three components by n chips, and n =
    // 0 gives a last column of -1.
    r.xyz = tessara::Array<double, 2>(2, int(n - 1));
    r.source.assign(std::size_t(std::max<std::int64_t>(n, 0)), 4);
    return r;
}

// Neither range is checked here, so callers compare sizes first. The stored illuminant has to
// travel with X, Y, Z because adaptFromAsRead picks the matrix for a chip by it.
void copyAsRead(const ChipsAsRead& from, std::int64_t fromColumn, ChipsAsRead& to, std::int64_t toColumn,
                std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
        for (int r = 0; r < 3; ++r)
            to.xyz(r, toColumn + k) = from.xyz(r, fromColumn + k);
        to.source[std::size_t(toColumn + k)] = from.source[std::size_t(fromColumn + k)];
    }
}

// Reads the `count` chips of deck `deckID` into columns offset.. of `into`,
// adapting them from `source` to `viewing` with one matrix. False when the
// table is missing or holds another number of rows than `count`.
// A deck load the user cancelled in its progress: the side stays as it was.
struct LoadCancelled {};

// Fills two records per chip: asRead takes the stored values, while into takes the rowID in row 0
// and the adapted X, Y, Z in rows 1 to 3. A false return or a cancel can leave both partly filled,
// so callers pass fresh arrays and move them into the side only after success.
bool readDeckTable(decks::Database& db, std::int64_t deckID, std::int64_t count, int source, int viewing,
                   tessara::Array<double, 2>& into, tessara::Array<QString, 1>& names, ChipsAsRead& asRead,
                   std::int64_t offset, framework::ProgressRun& run, std::int64_t total) {
    // SQL cannot bind a table name as a parameter, so the name is joined into the statement; a
    // deck ID that yields no name ends the read.
    const auto table = decks::DeckTableName(deckID);
    if (!table)
        return false;
    decks::Statement st = db.query(QStringLiteral("SELECT rowID, X ,Y, Z, chip_code FROM ") + *table);
    GV::source = source;
    GV::destination = viewing;
    const bool adapt = source != viewing;
    // All rows of one table share a stored illuminant, so the matrix is made once before the loop
    // and CAT_COMP applies it to each chip.
    if (adapt)
        GV::CAT_make(source, viewing, 2, false);
    std::int64_t i = 0;
    while (st.step()) {
        // Stops before a surplus row is written into the columns of the next joined deck. With
        // count = 3, a fourth row fails here, while a table of two rows fails at the final
        // comparison.
        if (i >= count)
            return false;
        const std::int64_t c = offset + i;
        // c includes the offset, so the progress of a joined load runs on across its decks instead
        // of starting again at each one. The throw passes through the loader before it changes the
        // side's arrays.
        if (c > 0 && !run.Step(c, total))
            throw LoadCancelled{};
        into(0, c) = st.columnDouble(0);
        // Kept before adaptation so that a later change of viewing illuminant starts from the
        // stored numbers and not from values that were already adapted.
        for (int k = 0; k < 3; ++k)
            asRead.xyz(k, c) = st.columnDouble(k + 1);
        asRead.source[std::size_t(c)] = source;
        if (adapt) {
            for (int k = 0; k < 3; ++k)
                GV::XYZvector(k) = st.columnDouble(k + 1);
            GV::CAT_COMP(GV::XYZvector, GV::PrefRGBvsRGB_clipXYZ);
            for (int k = 0; k < 3; ++k)
                into(k + 1, c) = GV::XYZvector(k);
        } else {
            for (int k = 0; k < 3; ++k)
                into(k + 1, c) = st.columnDouble(k + 1);
        }
        // The trailing blank separates the code from the "- " that refreshDeckSide puts between it
        // and the deck name.
        names(c) = st.columnText(4) + QLatin1Char(' ');
        ++i;
    }
    return i == count;
}

// The line above the count while a deck loads.
QString loadingText(const QString& deck) { return QStringLiteral("Loading < ") + deck + QStringLiteral(" >"); }

// Keeps a pick inside 0..count-1 (0 for an empty list).
void clampPick(int& pick, int count) {
    // The upper test has to come first: with count 0 it sets the pick to -1, and the second test
    // lifts that to 0. A pick of 7 with count 5 becomes 4.
    if (pick >= count)
        pick = count - 1;
    if (pick < 0)
        pick = 0;
}

// The deck names in both menus once per run; `withExtras` keeps or drops
// the two multi-deck rows.
void fillMenus(const DeckSide& s) {
    // Has to run before a loader sets its loaded flag. Row i of both menus must be
    // GV::DeckNames(i), because defaultIndex and the rowID = row + 1 rule in chooseDeck count on
    // that order.
    if (!s.compareLoaded && !s.convertLoaded) {
        for (int m = 0; m < 2; ++m)
            for (int i = 0; i <= GV::DeckNames.ubound(); ++i)
                s.deckList(m).AddRow(GV::DeckNames(i));
    }
}

// A null picture makes paintStrip draw the bands again at its next paint, so the new chips show
// without any drawing here.
void emptyStrip(const DeckSide& s, bool both) {
    *s.pict = QImage();
    s.deckStrip(0).update();
    if (both)
        s.deckStrip(1).update();
}

}  // namespace

// ---- the side binding --------------------------------------------------------

QString DeckSide::openMessage(int em) {
    return QStringLiteral("(EM-%1) Tessara cannot open the ColorDecks database.").arg(em);
}

QString DeckSide::updateMessage(int em) {
    return QStringLiteral("(EM-%1) Tessara cannot update the ColorDecks database.").arg(em);
}

framework::PopupMenu& DeckSide::deckList(int index) const {
    return side == 0 ? window->D1deckList(index) : window->D2deckList(index);
}

framework::Canvas& DeckSide::deckStrip(int index) const {
    return side == 0 ? window->D1deckStrip(index) : window->D2deckStrip(index);
}

framework::RadioButton& DeckSide::deckView(int index) const {
    return side == 0 ? window->D1deckView(index) : window->D2deckView(index);
}

framework::PagePanel& DeckSide::panel() const { return side == 0 ? window->SpacePanel1() : window->SpacePanel2(); }

// Binds one side's globals, controls and message numbers so that the loaders and calculations are
// written once for both sides. Assignments through the result change the side's own state. The
// values are given by position, so both lists must keep the order of DeckSide's members.
DeckSide Window1::deckSide(int side) {
    if (side == 0)
        return DeckSide{0, 2, 0, QStringLiteral("D1_default"), QStringLiteral("D1_ConLoad"),
                        GV::D1_Compare, GV::D1_CompareN, GV::D1_Convert, GV::D1_ConvertN, GV::D1_ConvertIndex,
                        GV::D1_loadedConvert, GV::D1CompareLoaded, GV::D1ConvertLoaded, GV::D1ConLoadMenu,
                        GV::D1DefaultIndex, GV::D1DefaultRowID, GV::Deck1illuminant, GV::D1_LchPick,
                        GV::D1_ListPick, GV::D1PadIndex, GV::D1PatchIndex, GV::D1_Sort, GV::space1mode,
                        compareAsRead_[0], convertAsRead_[0],
                        GV::D1XYZ, GV::D1xyY, GV::D1Lab, GV::D1LCHab, GV::D1Luv, GV::D1LCHuv, GV::D1LabD50,
                        GV::D1LCHabD50, GV::D1LuvD50, GV::D1LCHuvD50, GV::D1HVC,
                        17, 18, 1, 2, 5, 6, 9, 10, 11, 12, 26, 27, this, &Deck1Pict};
    return DeckSide{1, 1, 555, QStringLiteral("D2_default"), QStringLiteral("D2_ConLoad"),
                    GV::D2_Compare, GV::D2_CompareN, GV::D2_Convert, GV::D2_ConvertN, GV::D2_ConvertIndex,
                    GV::D2_loadedConvert, GV::D2CompareLoaded, GV::D2ConvertLoaded, GV::D2ConLoadMenu,
                    GV::D2DefaultIndex, GV::D2DefaultRowID, GV::Deck2illuminant, GV::D2_LchPick,
                    GV::D2_ListPick, GV::D2PadIndex, GV::D2PatchIndex, GV::D2_Sort, GV::space2mode,
                    compareAsRead_[1], convertAsRead_[1],
                    GV::D2XYZ, GV::D2xyY, GV::D2Lab, GV::D2LCHab, GV::D2Luv, GV::D2LCHuv, GV::D2LabD50,
                    GV::D2LCHabD50, GV::D2LuvD50, GV::D2LCHuvD50, GV::D2HVC,
                    20, 21, 3, 4, 7, 8, 13, 14, 15, 16, 28, 29, this, &Deck2Pict};
}

// ---- Compare deck --------------------------------------------------------------

void Window1::loadD1Compare() { loadCompare(0); }
void Window1::loadD2Compare() { loadCompare(1); }

// Brings the side to the deck flagged in deckInfo, whatever the menu shows; a new choice therefore
// has to be written to the database first. The routine updates arrays, picks, menus and strip but
// calculates no colours, which is left to the caller.
void Window1::loadCompare(int side) {
    DeckSide s = deckSide(side);
    auto db = openDecks();
    if (!db) {
        framework::MsgBox(DeckSide::openMessage(s.emCompareLoad));
        emptyStrip(s, true);
        return;
    }
    try {
        decks::Statement row = db->query(
            QStringLiteral("SELECT rowID, deckID, deck_name, illum_name, chip_number FROM deckInfo WHERE %1=1")
                .arg(s.defaultColumn));
        const bool flagged = row.step();
        {
            // Changing the rows or the selection can call chooseDeck, which returns at once while
            // resetMenu is true. Without the guard, filling the menu could be taken for a user's
            // choice.
            FlagScope<bool> guard(GV::resetMenu, true, false);
            fillMenus(s);
            // Drops the two multi-deck rows that loadConvert appends. Only the first menu is
            // counted, so both menus must hold the same number of rows.
            while (s.deckList(0).ListCount() > GV::DeckNames.extent()) {
                s.deckList(0).RemoveRow(s.deckList(0).ListCount() - 1);
                s.deckList(1).RemoveRow(s.deckList(1).ListCount() - 1);
            }
        }
        // When the flagged deck is the one already held, its arrays stay and only the menus are
        // set again below. That also puts the menus back after a flag update that was rolled back.
        if (flagged && row.columnInt64(0) != s.defaultRowID) {
            const std::int64_t rowID = row.columnInt64(0);
            const std::int64_t deckID = row.columnInt64(1);
            const QString name = row.columnText(2);
            const int source = DeckIlluminant(row.columnText(3));
            const std::int64_t n = row.columnInt64(4);
            // Checked before the count is narrowed to int and used to size the arrays.
            if (n < 0 || n > kMaxChips)
                throw decks::DatabaseError(0, QStringLiteral("chip count out of range"));
            framework::ProgressRun run(this, QStringLiteral("Chip"), loadingText(name));

            // Read completely first; the side's arrays and keys change only
            // after the whole deck is in.
            tessara::Array<double, 2> chips(3, int(n - 1));
            tessara::Array<QString, 1> names(int(n - 1));
            ChipsAsRead asRead = emptyAsRead(n);
            bool copied = false;
            // If the flagged deck is part of the joined Convert list, its chips are copied from
            // there instead of read again. Those columns already suit s.illuminant, since
            // changeDeckIlluminant adapts both lists.
            if (s.convertLoaded) {
                for (int j = 0; j <= GV::DeckNames.ubound() && j <= s.convertIndex.ubound(0); ++j) {
                    // Deck j of the deck list is row j + 1 of deckInfo.
                    if (rowID != j + 1 || s.convertIndex(j, 0) != 1)
                        continue;
                    const int offset = s.convertIndex(j, 1);
                    // An offset of 100 with n = 50 needs columns 100 to 149 and at least 150
                    // stored illuminants. If the joined arrays are shorter, the loop ends with
                    // copied still false and the deck is read from its table.
                    if (offset < 0 || offset + n - 1 > s.convert.ubound(1) ||
                        offset + n > std::int64_t(s.convertAsRead.source.size()))
                        break;
                    copyAsRead(s.convertAsRead, offset, asRead, 0, n);
                    for (int r = 0; r < 4; ++r)
                        for (int k = 0; k < n; ++k)
                            chips(r, k) = s.convert(r, offset + k);
                    for (int k = 0; k < n; ++k)
                        names(k) = s.convertN(offset + k);
                    // Leaves the same source illuminant behind as readDeckTable would have.
                    GV::source = source;
                    copied = true;
                    break;
                }
            }
            if (!copied && !readDeckTable(*db, deckID, n, source, s.illuminant, chips, names, asRead, 0, run, n))
                throw decks::DatabaseError(0, QStringLiteral("the deck's chip table does not match its count"));

            s.compare = std::move(chips);
            s.compareN = std::move(names);
            s.compareAsRead = std::move(asRead);
            // Recorded only now, after a complete read: a failed or cancelled load keeps the old
            // rowID, so the next call tries the flagged deck again.
            s.defaultRowID = rowID;
            // Stays -1 if no name in the deck list matches.
            s.defaultIndex = -1;
            for (int i = 0; i <= GV::DeckNames.ubound(); ++i)
                if (GV::DeckNames(i) == name) {
                    s.defaultIndex = i;
                    break;
                }
            s.compareLoaded = true;
            // A pick that still fits is kept. resetCompare relies on this to stay on the same chip
            // when it hands a deck over.
            clampPick(s.lchPick, int(n));
            clampPick(s.listPick, int(n));
        }
        {
            FlagScope<bool> guard(GV::resetMenu, true, false);
            s.deckList(0).SetListIndex(s.defaultIndex);
            s.deckList(1).SetListIndex(s.defaultIndex);
        }
    } catch (const decks::DatabaseError&) {
        // A deck that cannot be read completely leaves the side as it was.
        framework::MsgBox(DeckSide::openMessage(s.emCompareLoad));
    } catch (const LoadCancelled&) {
        // So does a cancel: the user ended it.
    }
    // Reached after success, failure and cancel alike, so the strip is redrawn from whatever chips
    // the side now holds.
    emptyStrip(s, true);
}

// ---- Convert decks --------------------------------------------------------------

void Window1::loadD1Convert() { loadConvert(0); }
void Window1::loadD2Convert() { loadConvert(1); }

// Joins every deck whose flag is set into one run of chips, in deck order. A first pass over
// deckInfo works out where each deck starts, and the chips are then copied or read into local
// arrays, which replace the side's only when all decks are in.
void Window1::loadConvert(int side) {
    DeckSide s = deckSide(side);
    auto db = openDecks();
    if (!db) {
        framework::MsgBox(DeckSide::openMessage(s.emConvertLoad));
        emptyStrip(s, false);
        return;
    }
    const int n = GV::DeckNames.extent();
    try {
        {
            FlagScope<bool> guard(GV::resetMenu, true, false);
            fillMenus(s);
            // The two extra rows are added only while the menu holds exactly the deck names, so
            // repeated loads do not append them twice.
            if (s.deckList(0).ListCount() == n)
                for (int m = 0; m < 2; ++m) {
                    s.deckList(m).AddRow(kSelectedDecks);
                    s.deckList(m).AddRow(kSelectMore);
                }
        }
        // One row per deck: column 0 is 1 for a joined deck, column 1 is its first chip in the
        // joined run and column 2 its stored illuminant.
        tessara::Array<int, 2> index(n - 1, 2);
        std::array<std::int64_t, decks::kMaxDecks> deckIDs{};
        std::array<std::int64_t, decks::kMaxDecks> counts{};
        std::int64_t total = 0;
        int joined = 0, last = 0;
        decks::Statement st = db->query(
            QStringLiteral("SELECT rowID, deckID, illum_name, chip_number, %1 FROM deckInfo").arg(s.conLoadColumn));
        // The k-th row of deckInfo is taken as deck k of the deck list. k also indexes deckIDs and
        // counts, so the list may not hold more than decks::kMaxDecks names.
        for (int k = 0; k < n; ++k) {
            if (!st.step())
                throw decks::DatabaseError(0, QStringLiteral("deckInfo holds fewer decks than the deck list"));
            const std::int64_t count = st.columnInt64(3);
            if (count < 0 || count > kMaxChips)
                throw decks::DatabaseError(0, QStringLiteral("chip count out of range"));
            if (st.columnInt64(4) != 0) {
                index(k, 0) = 1;
                // The start is taken before the count is added. Joined decks of 100, 50 and 30
                // chips start at 0, 100 and 150, with total = 180; an unflagged deck adds nothing.
                index(k, 1) = int(total);
                index(k, 2) = DeckIlluminant(st.columnText(2));
                total += count;
                ++joined;
                last = k;
            }
            deckIDs[k] = st.columnInt64(1);
            counts[k] = count;
        }

        // If the same decks are already joined, the chips are kept and no table is read.
        bool same = s.convertLoaded && s.loadedConvert.extent() == n;
        for (int k = 0; same && k < n; ++k)
            same = index(k, 0) == s.loadedConvert(k);

        if (!same) {
            framework::ProgressRun run(this, QStringLiteral("Chip"));
            tessara::Array<double, 2> chips(3, int(total - 1));
            tessara::Array<QString, 1> names(int(total - 1));
            ChipsAsRead asRead = emptyAsRead(total);
            for (int k = 0; k < n; ++k) {
                if (index(k, 0) != 1)
                    continue;
                run.SetWhat(loadingText(GV::DeckNames(k)));
                const int offset = index(k, 1);
                // The Compare deck is already in memory and adapted to the same illuminant, so it
                // is copied. Both of its arrays must match the count in deckInfo, otherwise the
                // chip table is read.
                if (k == s.defaultIndex && s.compareLoaded && s.compare.extent(1) == counts[k] &&
                    std::int64_t(s.compareAsRead.source.size()) == counts[k]) {
                    copyAsRead(s.compareAsRead, 0, asRead, offset, counts[k]);
                    for (int r = 0; r < 4; ++r)
                        for (int m = 0; m <= s.compare.ubound(1); ++m)
                            chips(r, offset + m) = s.compare(r, m);
                    for (int m = 0; m <= s.compareN.ubound(); ++m)
                        names(offset + m) = s.compareN(m);
                } else if (!readDeckTable(*db, deckIDs[k], counts[k], index(k, 2), s.illuminant, chips, names,
                                          asRead, offset, run, total)) {
                    throw decks::DatabaseError(0, QStringLiteral("a chip table does not match its count"));
                }
            }
            s.convert = std::move(chips);
            s.convertN = std::move(names);
            s.convertAsRead = std::move(asRead);
            s.convertLoaded = true;
        }
        // resetCompare and DeckNameFromChip use this table to find which deck a position in the
        // joined run belongs to.
        s.convertIndex = index;
        {
            FlagScope<bool> guard(GV::resetMenu, true, false);
            // Row n is the "Selected decks" row. A single joined deck shows its own row instead.
            const int selected = joined > 1 ? n : last;
            s.deckList(0).SetListIndex(selected);
            // chooseDeck compares the clicked row with this one and ignores a choice that changes
            // nothing.
            s.conLoadMenu = selected;
        }
        tessara::Array<int, 1> record(n - 1);
        for (int k = 0; k < n; ++k)
            record(k) = index(k, 0);
        s.loadedConvert = std::move(record);
        // lchPick counts in the joined run only while the side shows its Convert decks. Otherwise
        // it belongs to the Compare deck and must not be cut to this list's length.
        if (s.isConvertTarget()) {
            clampPick(s.lchPick, int(s.convert.extent(1)));
        }
    } catch (const decks::DatabaseError&) {
        framework::MsgBox(DeckSide::openMessage(s.emConvertLoad));
    } catch (const LoadCancelled&) {
        // The side stays as it was.
    }
    emptyStrip(s, false);
}

// ---- viewing illuminant ---------------------------------------------------------

// Adapts the chips of `chips` to `viewing` from their values as read, one
// matrix per stored illuminant; chips stored under `viewing` are copied as read.
static void adaptFromAsRead(tessara::Array<double, 2>& chips, const ChipsAsRead& asRead, int viewing) {
    // Limits the work to chips that have both a column and a stored illuminant.
    const int n = std::min<int>(chips.extent(1), int(asRead.source.size()));
    // Works through the chips by stored illuminant so that one matrix serves a whole group. With
    // stored illuminants 2, 3, 2 and viewing 2, pass 2 copies the first and third chips, and pass
    // 3 makes one matrix for the second.
    for (int from = 0; from <= 7; ++from) {
        bool any = false;
        for (int c = 0; c < n && !any; ++c)
            any = asRead.source[std::size_t(c)] == from;
        if (!any)
            continue;
        GV::source = from;
        GV::destination = viewing;
        if (from != viewing)
            GV::CAT_make(from, viewing, 2, false);
        for (int c = 0; c < n; ++c) {
            if (asRead.source[std::size_t(c)] != from)
                continue;
            for (int k = 0; k < 3; ++k)
                GV::XYZvector(k) = asRead.xyz(k, c);
            if (from != viewing)
                GV::CAT_COMP(GV::XYZvector, GV::PrefRGBvsRGB_clipXYZ);
            // Row 0, the rowID, is left alone; the colour values start at row 1.
            for (int k = 0; k < 3; ++k)
                chips(k + 1, c) = GV::XYZvector(k);
        }
    }
}

void Window1::DeckIllumList_Change(int side, int index) { changeDeckIlluminant(side, index); }

void Window1::changeDeckIlluminant(int side, int k) {
    DeckSide s = deckSide(side);
    const int page = s.panel().SelectedPanelIndex();
    // Only the list on the shown page counts. This also ends the nested call that setting the twin
    // list below can cause.
    if ((k == 0 && page == 2) || (k == 1 && page == 1))
        return;
    framework::PopupMenu& list = side == 0 ? D1illumList(k) : D2illumList(k);
    const int r = list.ListIndex();
    const int from = s.illuminant;
    // The last row, "Custom", has no fixed index and takes the last entry of GV::spaceIlluminant;
    // for the other rows the row number is the illuminant index.
    const int to = r == list.ListCount() - 1 ? GV::spaceIlluminant(GV::spaceIlluminant.ubound()) : r;
    GV::source = from;
    GV::destination = to;
    // A negative value, such as a list without a selection gives, is ignored just like an
    // unchanged illuminant.
    if (to == from || to < 0)
        return;
    s.illuminant = to;
    (side == 0 ? D1illumList(1 - k) : D2illumList(1 - k)).SetListIndex(to);
    if (s.convertLoaded)
        adaptFromAsRead(s.convert, s.convertAsRead, to);
    if (s.compareLoaded)
        adaptFromAsRead(s.compare, s.compareAsRead, to);
    // adaptFromAsRead leaves the last stored illuminant it handled in GV::source, so the pair is
    // set again before the recalculation.
    GV::source = from;
    GV::destination = to;
    // A side that shows Convert decks takes its chip from the other side's colour, so the
    // calculation has to start over there.
    if (s.isConvertTarget())
        side == 0 ? recalcRight() : recalcLeft();
    else
        side == 0 ? recalcLeft() : recalcRight();
}

// ---- deck menus ----------------------------------------------------------------

void Window1::DeckList_Change(int side, int index) { chooseDeck(side, index); }

void Window1::DeckList_Open(int side, int index) { deckSide(side).deckList(index).SetTop(49 - 5 * GV::SM_CYshift); }

// Stores the choice as flags in deckInfo and then lets the loader read the flags back, so menu,
// database and arrays follow one source. The first half serves a side showing its Compare deck,
// the second a side showing Convert decks.
void Window1::chooseDeck(int side, int a) {
    DeckSide s = deckSide(side);
    const bool convertState = s.isConvertTarget();
    // Ignores changes made before the first load and those the program makes itself under
    // resetMenu.
    if ((!convertState && !s.compareLoaded) || (convertState && !s.convertLoaded) || GV::resetMenu)
        return;
    const int page = s.panel().SelectedPanelIndex();
    if ((page == 1 && a == 1) || (page == 2 && a == 0))
        return;
    const int n = s.deckList(a).ListIndex();
    const int u = GV::DeckNames.ubound();

    if (!convertState) {
        if (n == s.defaultIndex)
            return;
        if (auto db = openDecks()) {
            writeFlags(*db, s.emMenuCompareUpdate, [&](decks::Database& d) {
                // WHERE rowID holds for every row whose rowID is not zero, so the flag is cleared
                // on all decks before it is set on one.
                runUpdate(d, QStringLiteral("UPDATE deckInfo SET %1=0 WHERE rowID").arg(s.defaultColumn));
                setOneRow(d, QStringLiteral("UPDATE deckInfo SET %1=1 WHERE rowID=%2").arg(s.defaultColumn).arg(n + 1));
                return true;
            });
            // Closes this connection before the loader opens its own.
            db.reset();
            // Also runs when the flag update failed: the old deck is then still flagged, so
            // nothing is read and both menus return to it.
            loadCompare(side);
            s.lchPick = 0;
            s.listPick = 0;
            if (side == 0)
                recalcLeft();
            else
                recalcRight();
        } else {
            framework::MsgBox(DeckSide::openMessage(s.emMenuCompareOpen));
            // A deck that could not be stored leaves both menus on the shown deck.
            FlagScope<bool> guard(GV::resetMenu, true, false);
            s.deckList(0).SetListIndex(s.defaultIndex);
            s.deckList(1).SetListIndex(s.defaultIndex);
            return;
        }
        // If this calls chooseDeck for the twin menu, the page test ends that call, since the twin
        // lies on the hidden page.
        s.deckList(a == 0 ? 1 : 0).SetListIndex(s.deckList(a).ListIndex());
        return;
    }

    if (n == s.conLoadMenu)
        return;
    // Rows past the last deck name stand for several decks, which are chosen in a dialog instead
    // of stored from here.
    if (n > u) {
        auto* dialog = framework::Create<DeckSelect>();
        // 300 pixels for ten decks (u = 9), and 25 fewer for each deck less: seven decks give 225.
        dialog->SetHeight(300 - 25 * (9 - u));
        dialog->Show();
        return;
    }
    if (auto db = openDecks()) {
        const QString name = s.deckList(a).Text();
        writeFlags(*db, s.emMenuConvertUpdate, [&](decks::Database& d) {
            runUpdate(d, QStringLiteral("UPDATE deckInfo SET %1=0 WHERE rowID").arg(s.conLoadColumn));
            // The name is bound as a parameter, so a quote character in it cannot break the
            // statement.
            setOneRow(d, QStringLiteral("UPDATE deckInfo SET %1=1 WHERE deck_name=?1").arg(s.conLoadColumn), {name});
            return true;
        });
        db.reset();
        loadConvert(side);
        if (side == 0)
            recalcRight();
        else
            recalcLeft();
    } else {
        framework::MsgBox(DeckSide::openMessage(s.emMenuConvertOpen));
        FlagScope<bool> guard(GV::resetMenu, true, false);
        s.deckList(0).SetListIndex(s.conLoadMenu);
        s.deckList(1).SetListIndex(s.conLoadMenu);
        return;
    }
    // loadConvert selects the row in the first menu only, so the second is brought level here.
    s.deckList(1).SetListIndex(s.deckList(0).ListIndex());
}

// ---- deck resets on mode change --------------------------------------------------

void Window1::resetD1Compare() { resetCompare(0); }
void Window1::resetD2Compare() { resetCompare(1); }
void Window1::resetD1Convert() { resetConvert(0); }
void Window1::resetD2Convert() { resetConvert(1); }

// Makes the joined deck that holds the picked chip the side's Compare deck, and renumbers the pick
// to count within that deck.
void Window1::resetCompare(int side) {
    DeckSide s = deckSide(side);
    auto db = openDecks();
    if (!db) {
        framework::MsgBox(DeckSide::openMessage(s.emResetCompareOpen));
        return;
    }
    int firstChip = 0;
    const bool stored = writeFlags(*db, s.emResetCompareUpdate, [&](decks::Database& d) {
        // The decks of the joined list, in deck order, with their first chips.
        struct Loaded {
            int deck, first;
        };
        std::vector<Loaded> loaded;
        for (int j = 0; j <= s.convertIndex.ubound(0); ++j)
            if (s.convertIndex(j, 0) == 1)
                loaded.push_back({j, s.convertIndex(j, 1)});
        if (loaded.empty())
            return false;  // nothing to hand over: the Compare flag stays
        std::size_t chosen = 0;
        // Each deck reaches up to the start of the next, and the last is open-ended. With starts
        // 0, 100 and 250, pick 120 stops at the second deck, while pick 300 matches no range and
        // leaves chosen on the third.
        for (std::size_t k = 0; k + 1 < loaded.size(); ++k) {
            if (loaded[k].first <= s.lchPick && s.lchPick < loaded[k + 1].first) {
                chosen = k;
                break;
            }
            chosen = k + 1;
        }
        runUpdate(d, QStringLiteral("UPDATE deckInfo SET %1=0 WHERE rowID").arg(s.defaultColumn));
        setOneRow(d, QStringLiteral("UPDATE deckInfo SET %1=1 WHERE rowID=%2")
                         .arg(s.defaultColumn)
                         .arg(loaded[chosen].deck + 1));
        // Taken out of the body because the pick may change only after the commit. In the example
        // above, pick 120 then becomes 120 - 100 = 20.
        firstChip = loaded[chosen].first;
        return true;
    });
    // The pick counts within the chosen deck from now on.
    if (stored)
        s.lchPick -= firstChip;
    db.reset();
    s.deckView(1).SetEnabled(true);
    // Has to follow the renumbering, since loadCompare cuts the pick to the new deck's length. If
    // nothing was stored, it loads the deck that is still flagged.
    loadCompare(side);
}

// Reduces the Convert list to a single deck, the one flagged for Compare.
void Window1::resetConvert(int side) {
    DeckSide s = deckSide(side);
    if (auto db = openDecks()) {
        writeFlags(*db, s.emResetConvertUpdate, [&](decks::Database& d) {
            runUpdate(d, QStringLiteral("UPDATE deckInfo SET %1=0 WHERE rowID").arg(s.conLoadColumn));
            decks::Statement st =
                d.query(QStringLiteral("SELECT rowID FROM deckInfo WHERE %1=1").arg(s.defaultColumn));
            // Without a Compare deck there is nothing to join, so returning false also takes back
            // the clearing above and the earlier selection stays.
            if (!st.step())
                return false;
            const std::int64_t rowID = st.columnInt64(0);
            setOneRow(d, QStringLiteral("UPDATE deckInfo SET %1=1 WHERE rowID=%2").arg(s.conLoadColumn).arg(rowID));
            return true;
        });
    } else {
        framework::MsgBox(DeckSide::openMessage(s.emResetConvertOpen));
    }
    // Runs whether or not the flags were changed; if the flagged deck is also the loaded Compare
    // deck, loadConvert copies its chips from memory.
    loadConvert(side);
}

// ---- deck side computation ----------------------------------------------------------

void Window1::deckCOMP() {
    const int side = GV::SPindex == 0 ? 0 : 1;
    DeckSide s = deckSide(side);
    const bool pad = s.isConvertTarget() || s.spaceMode == 1;
    auto& chips = s.shownChips();
    auto& index = pad ? s.padIndex : s.patchIndex;
    // Must come first, because the sort fills column 0 of the index array, the chip numbers that
    // all steps below read.
    if (side == 0)
        pad ? D1LchSort() : D1ListSort();
    else
        pad ? D2LchSort() : D2ListSort();
    const int centre = index(0, 0);
    if (centre == kNoChip || centre < 0 || centre > chips.ubound(1))
        return;  // an empty deck has no chip to show
    // chipValues takes its input from GV::XYZvector; the + 1 skips the rowID row.
    for (int i = 0; i < 3; ++i)
        GV::XYZvector(i) = chips(i + 1, centre);
    if (side == 0)
        D1COMP();
    else
        D2COMP();
    // chipValues ends with the display colour, so GV::RGBprime holds the centre chip's here.
    // Rounding is to the nearest whole number, 127.5 giving 128; values outside 0 to 255 are kept
    // and the painters limit them.
    for (int m = 0; m < 3; ++m)
        index(0, m + 1) = int(std::floor(GV::RGBprime(m) + 0.5));
    for (int k = 1; k <= 6; ++k) {
        const int chip = index(k, 0);
        // An empty slot keeps its old colour numbers, which do no harm because the painters look
        // at column 0 first.
        if (chip == kNoChip || chip < 0 || chip > chips.ubound(1))
            continue;
        for (int i = 0; i < 3; ++i)
            GV::XYZvector(i) = chips(i + 1, chip);
        GV::source = s.illuminant;
        RGB_COMPcolor();
        for (int m = 0; m < 3; ++m)
            index(k, m + 1) = int(std::floor(GV::RGBprime(m) + 0.5));
    }
}

// Calculates the side in GV::SPindex and, when GUImode is not 0, carries its colour over to the
// other side, which is either an RGB space (mode 0) or a deck. The packed colours of both patches
// are then refreshed.
void Window1::deckSUB() {
    deckCOMP();
    if (GV::GUImode != 0) {
        const int from = GV::SPindex == 0 ? 0 : 1;
        const int to = 1 - from;
        DeckSide s = deckSide(from);
        const int otherMode = to == 0 ? GV::space1mode : GV::space2mode;
        if (otherMode == 0) {
            // s.xyz is the centre chip as chipValues saved it. GV::XYZvector no longer holds it,
            // since deckCOMP has gone on to the neighbours.
            for (int i = 0; i < 3; ++i)
                GV::XYZvector(i) = s.xyz(i);
            GV::source = s.illuminant;
            GV::destination = to == 0 ? GV::illuminantID1 : GV::illuminantID2;
            GV::spaceID = to == 0 ? GV::space1ID : GV::space2ID;
            GV::CAT_make(GV::source, GV::destination, 2, true);
            GV::XYZ2RGB();
            GV::RGB2RGBprime();
            // If any channel was clipped, X, Y, Z are worked out again from the RGB values, so
            // that the numbers stored below describe the colour the space really gives.
            if (GV::CLIPstatus(0) + GV::CLIPstatus(1) + GV::CLIPstatus(2) > 0)
                GV::RGB2XYZ();
            GV::SPindex = to;
            for (int i = 0; i < 3; ++i) {
                GV::XYZ(to, i) = GV::XYZvector(i);
                GV::spRGB(to, i) = GV::RGBprime(i);
                GV::spCLIP(to, i) = GV::CLIPstatus(i);
            }
            rgbCOMP();
        } else {
            // deckCOMP chooses its side by SPindex, so the switch has to come before the call.
            GV::SPindex = to;
            deckCOMP();
        }
    }
    // The patch colours cut toward zero, as 0xRRGGBB.
    auto patchColour = [](int row) {
        // Cutting differs from the rounding in deckCOMP: 127.6 becomes 127 here and 128 there. The
        // limits keep a channel from spilling into its neighbour when packed; 255, 128, 0 gives
        // 0xFF8000.
        auto channel = [row](int c) { return GV::Color(std::clamp(int(GV::sRGBpatch(row, c)), 0, 255)); };
        return (channel(0) << 16) | (channel(1) << 8) | channel(2);
    };
    GV::sp1color = patchColour(0);
    GV::sp2color = patchColour(1);
}

// ---- chip values -----------------------------------------------------------------------

void Window1::D1COMP() { chipValues(0); }
void Window1::D2COMP() { chipValues(1); }

// Expects the chip in GV::XYZvector and works through the shared vectors, so each result is copied
// out before a later step overwrites it. The order is viewing illuminant, D50, illuminant C for
// Munsell, and last the display colour, whose RGBprime and CLIPstatus the callers may still read.
void Window1::chipValues(int side) {
    DeckSide s = deckSide(side);
    const int w = s.illuminant;
    auto copy = [](tessara::Array<double, 1>& to, const tessara::Array<double, 1>& from) {
        for (int c = 0; c < 3; ++c)
            to(c) = from(c);
    };
    // Saved first, because the adaptations below change GV::XYZvector and restart from this copy.
    copy(s.xyz, GV::XYZvector);
    // The conversions that follow take their white from this index, so it is set before them, as
    // it is again after each adaptation.
    GV::illuminantID = w;
    GV::XYZ2xyYW1();
    copy(s.xyY, GV::xyYvector);
    GV::XYZ2LabW1();
    copy(s.lab, GV::LabVector);
    // Works on the L*a*b* values just calculated, so it must follow that conversion directly; the
    // L*u*v* pair below has the same order.
    GV::Lab2LCh();
    copy(s.lchAb, GV::LCHabVector);
    GV::XYZ2LuvW1();
    copy(s.luv, GV::LuvVector);
    GV::Luv2LCh();
    copy(s.lchUv, GV::LCHuvVector);

    GV::source = w;
    GV::destination = 2;
    // Index 2 is D50. No CAT_COMP call follows, unlike in the deck loaders, which pass false as
    // the last argument and apply the matrix chip by chip.
    GV::CAT_make(w, 2, 2, true);
    GV::illuminantID = 2;
    GV::XYZ2LabW1();
    copy(s.labD50, GV::LabVector);
    GV::Lab2LCh();
    copy(s.lchAbD50, GV::LCHabVector);
    GV::XYZ2LuvW1();
    copy(s.luvD50, GV::LuvVector);
    GV::Luv2LCh();
    copy(s.lchUvD50, GV::LCHuvVector);

    // Starts again from the chip's own values; otherwise the next adaptation would be applied on
    // top of the D50 one.
    copy(GV::XYZvector, s.xyz);
    GV::source = w;
    GV::destination = 1;
    // Index 1 is illuminant C, the illuminant for which the Munsell renotation is defined.
    GV::CAT_make(w, 1, 2, true);
    GV::illuminantID = 1;
    GV::XYZ2LabW1();
    Munsell_Convert();
    for (int c = 0; c < 3; ++c)
        s.hvc(c) = GV::Munsell_vector(c);

    copy(GV::XYZvector, s.xyz);
    GV::source = w;
    RGB_COMPcolor();
    // Four status values are kept per side, one more than there are colour channels.
    for (int c = 0; c < 4; ++c)
        GV::sRGBclip(side, c) = GV::CLIPstatus(c);
    for (int c = 0; c < 3; ++c)
        GV::sRGBpatch(side, c) = GV::RGBprime(c);
}

// ---- list order and chip deck names ----------------------------------------------------

void Window1::D1ListSort() { listSort(0); }
void Window1::D2ListSort() { listSort(1); }

// Fills the seven list slots with chip numbers around the pick: slot 0 the pick, slots 1 to 3 the
// chips before it and slots 4 to 6 those after it, both in deck order.
void Window1::listSort(int side) {
    DeckSide s = deckSide(side);
    const int last = s.compare.ubound(1);
    const int p = s.listPick;
    // Every slot is emptied so that no number of an earlier deck is left to paint or click.
    if (last < 0) {
        for (int r = 0; r <= 6; ++r)
            s.patchIndex(r, 0) = kNoChip;
        return;
    }
    s.patchIndex(0, 0) = p;
    for (int k = 1; k <= 3; ++k) {
        // Pick 10 puts 7, 8, 9 into slots 1 to 3 and 11, 12, 13 into slots 4 to 6. With pick 1 in
        // a deck of three, slots 1, 2, 5 and 6 stay empty, slot 3 holds 0 and slot 4 holds 2.
        const int before = p - 4 + k;
        s.patchIndex(k, 0) = before < 0 ? kNoChip : before;
        const int after = p + k;
        s.patchIndex(k + 3, 0) = after > last ? kNoChip : after;
    }
}

// Finds the joined deck whose range of positions contains the chip, by the same search as
// resetCompare. chip counts in the joined run, not within a single deck.
QString Window1::DeckNameFromChip(int side, int chip) {
    const auto& index = side == 0 ? GV::D1_ConvertIndex : GV::D2_ConvertIndex;
    struct Entry {
        int deck, first;
    };
    std::vector<Entry> entries;
    for (int j = 0; j <= index.ubound(0); ++j)
        if (index(j, 0) == 1)
            entries.push_back({j, index(j, 1)});
    int answer = 0;
    if (entries.size() == 1) {
        answer = entries[0].deck;
    } else {
        for (std::size_t k = 0; k + 1 < entries.size(); ++k) {
            if (entries[k].first <= chip && chip < entries[k + 1].first) {
                answer = entries[k].deck;
                break;
            }
            // Stands until a later range matches, so a chip at or past the last start ends up with
            // the last joined deck.
            answer = entries[k + 1].deck;
        }
    }
    // Covers a deck list that is empty or shorter than the index table; the caller then gets an
    // empty name.
    if (answer < 0 || answer > GV::DeckNames.ubound())
        return {};
    return GV::DeckNames(answer);
}

}  // namespace tools
