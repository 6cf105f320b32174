/*
 * Fills the shared tables in GlobalVariables that the rest of the program reads: illuminants, RGB
 * spaces, chart and locus data, deck names, the Munsell table and the start modes.
 * runReferenceLoaders calls the loaders in an order that matters: illuminants come before spaces,
 * because the custom space looks up its white point there, and the default modes come last,
 * because they read each space's illuminant. The fixed tables are copied from constants, while
 * deck names and Munsell data are read from the ColorDecks database. A database failure shows a
 * message and sets RealQuit instead of leaving the process, so each step after it has to notice
 * and return.
 */
#include "app/reference_loaders.h"

#include "shell/please_wait.h"
#include "framework/instance.h"
#include "app/reference_tables.h"
#include "colour/cct.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "data/colour_decks/colour_decks_file.h"
#include "data/colour_decks/deck_schema.h"
#include "data/colour_decks/sqlite_database.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <array>
#include <cmath>
#include <optional>

namespace GV = GlobalVariables;

namespace App {

namespace {

// The x, y and z of a row are chromaticities that sum to 1 apart from rounding: D65 has
// 0.312733195 + 0.32901984 + 0.358246965 = 1.
struct IlluminantRow {
    const char* name;
    const char* description;
    double x, y, z;
};

// The position of a row is its illuminant number, which the spaces store in spaceIlluminant, so
// reordering or inserting rows would give spaces another white point. Row 7 is not here:
// loadIlluminants fills it with the user's own illuminant.
constexpr std::array<IlluminantRow, 7> kIlluminants = {{
    {"A", "Tungsten or Incandescent, 2856 K", 0.447558152, 0.407558217, 0.144883631},
    {"C", "North Sky Daylight, 6774 K *", 0.310110811, 0.316311058, 0.373578131},
    {"D50", "Daylight, used for Color Rendering, 5000 K *", 0.345666841, 0.35848671, 0.295846448},
    {"D65", "New version of North Sky Daylight, 6504 K *", 0.312733195, 0.32901984, 0.358246965},
    {"E", "Uniform energy Illuminant, 5400 K *", 0.333333333, 0.333333333, 0.333333333},
    {"ACES", "ACES white point, 6000 K *", 0.32168, 0.33767, 0.34065},
    {"DCI P3 Th.", "DCI P3 Theater white point, 6300 K *", 0.314, 0.351, 0.335},
}};

constexpr std::array<const char*, 8> kCMYKNames = {
    "GRACoL2006 C1v2", "ISO Coated v2 (ECI)", "ISO Coated", "Japan Color 2001 C.",
    "Japan Color 2003 Web", "SWOP2006 C3v2", "SWOP2006 C5v2", "U.S. Web C. SWOP-v2"};

// Entry i pairs with entry i of kPlanckY to make one point, the first being (0.6527, 0.3446). Both
// arrays must keep the same length and order.
constexpr std::array<double, 21> kPlanckX = {0.6527, 0.6182, 0.5857, 0.5492, 0.5267, 0.5006, 0.477,
                                             0.4558, 0.437,  0.4053, 0.3805, 0.3608, 0.3452, 0.3325,
                                             0.3136, 0.3004, 0.2849, 0.2758, 0.266,  0.2565, 0.2526};
constexpr std::array<double, 21> kPlanckY = {0.3446, 0.3726, 0.3932, 0.4083, 0.4134, 0.4153, 0.4138,
                                             0.4097, 0.4042, 0.3908, 0.3769, 0.3637, 0.3517, 0.3412,
                                             0.3238, 0.3104, 0.2934, 0.2825, 0.2703, 0.2578, 0.2523};

// The space slot that loadCustomSlot fills from the preferences. It is also the highest slot a
// space code may name.
constexpr int kCustomSlot = 24;
const QString kDefaultCustomSpaceCode = QStringLiteral("99020101");
constexpr int kDefaultSpace1ID = 1;
constexpr int kDefaultSpace2ID = 22;

// The number of bytes [from, from + 2) of the custom space code; a field
// past the end of the code is empty and reads 0.
double codeField(const QString& code, int from) { return text::Val(code.mid(from, 2)); }

// True when the code's fields address rows and slots that exist: a first
// field of 99 or 0-24 and, after 99, a second field of 99 or 0-7.
bool validSpaceCode(const QString& code) {
    // 99 marks a space defined by the user's own primaries and is tested first, as the slot range
    // below would refuse it. The second field then picks the white point: 99 for the custom
    // illuminant, otherwise a row of the illuminant table.
    const double n = codeField(code, 0);
    if (n == 99) {
        const double m = codeField(code, 2);
        return m == 99 || (m > -1 && std::trunc(m) <= GV::illuminant.ubound(0));
    }
    // A negative number down to -1 is refused and a fraction is cut toward zero, the same cut
    // loadCustomSlot makes, so a code accepted here gives an index within the slots there.
    return n > -1 && std::trunc(n) <= kCustomSlot;
}

// Builds slot 24 in one of two ways: from the custom primaries, white and gamma when the code
// starts with 99, or as a copy of another slot. Both the illuminant table and the predefined
// spaces must be loaded before it runs. The default code 99020101 has the fields 99 and 02, so it
// takes the custom primaries with illuminant row 2, D50; the remaining digits are not read here.
void loadCustomSlot() {
    if (!validSpaceCode(GV::Custom_SpaceCode))
        GV::Custom_SpaceCode = kDefaultCustomSpaceCode;
    // A reference, taken after an invalid code has been replaced in the preferences themselves, so
    // the default is also what later readers of the preference find.
    const QString& code = GV::Custom_SpaceCode;

    GV::spaceID = kCustomSlot;
    const int s = GV::spaceID;
    const double n = codeField(code, 0);
    if (n == 99) {
        GV::spaceIDStr(s) = GV::Custom_SpaceName;
        const double m = codeField(code, 2);
        // 99 selects the last illuminant row, the custom one. A code that ends after its first
        // field has an empty second field, which reads 0 and selects row 0.
        GV::spaceIlluminant(s) = m == 99 ? GV::illuminantIDStr.ubound(0) : text::TruncToInt32(m);
        // The array's arguments are highest indices, not sizes: 2 gives three elements, and 2, 2
        // gives a 3 by 3 matrix.
        tessara::Array<double, 1> white(2);
        tessara::Array<double, 2> primaries(2, 2);
        const int row = GV::spaceIlluminant(s);
        for (int k = 0; k < 3; ++k) {
            white(k) = GV::illuminant(row, k);
            for (int l = 0; l < 3; ++l) {
                // The shared table takes the primaries rounded to float, while the local copy
                // keeps them in double precision for computing the matrices.
                GV::primaries(s, k, l) = float(GV::Custom_primaries(k, l));
                primaries(k, l) = GV::Custom_primaries(k, l);
            }
        }
        GV::makeXYZ2RGB(primaries, white);
        // The matrices are picked up from the shared XYZ_to_RGB and RGB_to_XYZ, so nothing that
        // recomputes those may come between the call above and this copy.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                GV::XYZtoRGB(s, i, j) = GV::XYZ_to_RGB(i, j);
                GV::RGBtoXYZ(s, i, j) = GV::RGB_to_XYZ(i, j);
            }
        for (int k = 0; k < 5; ++k)
            GV::gamma(s, k) = GV::Custom_gamma(k);
    } else {
        // A first field of 12 copies slot 12, including its name, illuminant, matrices and gamma.
        // A field of 24 copies the slot onto itself and changes nothing.
        const int from = text::TruncToInt32(n);
        GV::spaceIDStr(s) = GV::spaceIDStr(from);
        GV::spaceIlluminant(s) = GV::spaceIlluminant(from);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                GV::primaries(s, i, j) = GV::primaries(from, i, j);
                GV::XYZtoRGB(s, i, j) = GV::XYZtoRGB(from, i, j);
                GV::RGBtoXYZ(s, i, j) = GV::RGBtoXYZ(from, i, j);
            }
        for (int k = 0; k < 5; ++k)
            GV::gamma(s, k) = GV::gamma(from, k);
    }
}

// The fatal path of the database loaders: the message, then the program
// ends: with RealQuit set every window closes for good (tool windows store
// their settings instead of hiding) and the start-up does not go on.
void endProgram(const QString& message) {
    // Control comes back to the caller after this function, so a loader has to return right after
    // calling it; runReferenceLoaders then sees RealQuit and stops. RealQuit is set before the
    // windows are asked to close, since they decide by it whether to hide or to close for good.
    // Without a QApplication there are no windows to close and only the flag is set.
    framework::MsgBox(message);
    GV::RealQuit = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::closeAllWindows();
}

// A loader's fatal message, with the file it could not use and why.
QString fatalMessage(const QString& message, const QString& file, decks::DeckFileProblem problem,
                     const QString& reason) {
    // Name and reason go into the text in a single arg call, so a percent sign followed by a digit
    // in a file name is not taken for another placeholder.
    const QString name = QDir::toNativeSeparators(file);
    if (problem == decks::DeckFileProblem::Busy)
        return message + QStringLiteral("\nThe database < %1 > is locked or in use by another program (%2). "
                                        "Close that program, then start Tessara again.")
                             .arg(name, reason);
    return message + QStringLiteral("\nThe database < %1 > cannot be used: %2.").arg(name, reason);
}

// The documents copy of the database, opened only when it exists and holds
// the program's tables. A damaged copy is kept aside under a dated name and
// the shipped database takes its place, which the user is told once; a
// locked or busy one, or one that cannot be reached, ends the program with
// `failed` and the file named.
std::optional<decks::Database> openColorDecks(const QString& failed) {
    // Filled with the reason when the documents copy could not be made. It is added to the message
    // only if the file is really missing, since an existing file that fails to open has a reason
    // of its own.
    QString notCopied;
    const QString file = GV::GetColorDecks(&notCopied);
    decks::OpenedDecks opened = decks::OpenDeckFile(file);
    // A copy that is missing says why it could not be made.
    if (!opened.db && !notCopied.isEmpty() && !QFileInfo::exists(file))
        opened.reason += QStringLiteral(", and ") + notCopied;
    // Only a damaged file is replaced. A busy or unreachable one may be perfectly good, and
    // replacing it would discard the user's decks.
    if (opened.problem == decks::DeckFileProblem::Damaged) {
        QString why;
        const QString kept = decks::ReplaceDamagedCopy(file, framework::Paths::get().ProgramFolder(), &why);
        if (kept.isEmpty()) {
            opened.reason += QStringLiteral("; ") + why;
        } else {
            // The new copy passes through the same opening and checks as the first. If it fails
            // too, its own problem and reason replace the earlier ones and the fatal path below
            // reports them.
            opened = decks::OpenDeckFile(file);
            if (opened.db)
                framework::MsgBox(
                    QStringLiteral("The ColorDecks database < %1 > was damaged. It is kept as < %2 >, and a new "
                                   "copy of the database shipped with Tessara takes its place: the colour decks "
                                   "chosen before are reset.")
                        .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept)));
        }
    }
    // An empty result means that the user has been told and RealQuit is set, so callers just
    // return without a message of their own.
    if (!opened.db) {
        endProgram(fatalMessage(failed, file, opened.problem, opened.reason));
        return std::nullopt;
    }
    return std::move(opened.db);
}

// A failure while the tables are read: the fatal message with the file.
void endReading(const QString& failed, const std::exception& e) {
    const auto* db = dynamic_cast<const decks::DatabaseError*>(&e);
    // SQLite keeps the primary result code in the low byte of an extended one:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY. Without the mask such a lock
    // would be reported as an unusable file. Exceptions that are not database errors count as
    // unreachable.
    const decks::DeckFileProblem problem =
        db && ((db->code() & 0xFF) == SQLITE_BUSY || (db->code() & 0xFF) == SQLITE_LOCKED) ? decks::DeckFileProblem::Busy
                                                                     : decks::DeckFileProblem::Unreachable;
    endProgram(fatalMessage(failed, GV::GetColorDecks(), problem,
                            db ? db->message() : QString::fromLocal8Bit(e.what())));
}

}  // namespace

void loadIlluminants() {
    for (int r = 0; r < int(kIlluminants.size()); ++r) {
        GV::illuminantIDStr(r, 0) = QString::fromLatin1(kIlluminants[r].name);
        GV::illuminantIDStr(r, 1) = QString::fromLatin1(kIlluminants[r].description);
        GV::illuminantID = r;
        GV::illuminant(GV::illuminantID, 0) = kIlluminants[r].x;
        GV::illuminant(GV::illuminantID, 1) = kIlluminants[r].y;
        GV::illuminant(GV::illuminantID, 2) = kIlluminants[r].z;
    }
    // The row after the seven constants belongs to the user's illuminant, taken from the
    // preferences, which therefore have to be read before this runs.
    GV::illuminantIDStr(7, 0) = GV::Custom_IlluminantStr(0);
    GV::illuminantIDStr(7, 1) = GV::Custom_IlluminantStr(1);
    GV::illuminantID = 7;
    for (int c = 0; c < 3; ++c)
        GV::illuminant(GV::illuminantID, c) = GV::Custom_Illuminant(c);
}

void loadSpaces() {
    GV::RGBprofiles_list = tessara::Array<QString, 1>(3);
    const std::array<const char*, 4> profiles = {"Adobe RGB (Tessara)", "Apple RGB (Tessara)",
                                                 "Generic RGB (Tessara)", "sRGB (Tessara)"};
    for (int i = 0; i < 4; ++i)
        GV::RGBprofiles_list(i) = QString::fromLatin1(profiles[i]);

    // The position in kSpaces becomes the slot number that space codes and the stored space IDs
    // refer to, so the order of that table must not change.
    for (int k = 0; k < int(tables::kSpaces.size()); ++k) {
        const tables::PredefinedSpace& sp = tables::kSpaces[k];
        GV::spaceID = k;
        const int s = GV::spaceID;
        GV::spaceIDStr(s) = QString::fromLatin1(sp.name);
        GV::spaceIlluminant(s) = sp.illuminant;
        for (int p = 0; p < 3; ++p)
            for (int c = 0; c < 3; ++c)
                GV::primaries(s, p, c) = sp.primaries[p][c];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                GV::XYZtoRGB(s, i, j) = sp.XYZtoRGB[i][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                GV::RGBtoXYZ(s, i, j) = sp.RGBtoXYZ[i][j];
        for (int k2 = 0; k2 < 5; ++k2)
            GV::gamma(s, k2) = sp.gamma[k2];
    }
    // Runs after the loop because a code that names a predefined space copies that slot, which
    // must already be filled.
    loadCustomSlot();
}

void loadCIE1931() {
    for (int i = 0; i < 46; ++i)
        GV::CIEdata(0, i) = tables::kLocusX[i];
    for (int i = 0; i < 46; ++i)
        GV::CIEdata(1, i) = tables::kLocusY[i];
}

void loadMiscData() {
    // The source tables are grouped by entry, the shared arrays by component:
    // kColorChecker[p][s][c] lands in Macbeth(s, c, p), and kCMYK[k][v][c] further down in
    // CMYKdata(c, v, k).
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < 2; ++c)
            for (int p = 0; p < 19; ++p)
                GV::Macbeth(s, c, p) = tables::kColorChecker[p][s][c];
    for (int k = 0; k < 8; ++k) {
        GV::CMYKdataName(k) = QString::fromLatin1(kCMYKNames[k]);
        for (int c = 0; c < 2; ++c)
            for (int v = 0; v < 6; ++v)
                GV::CMYKdata(c, v, k) = tables::kCMYK[k][v][c];
    }
    // 20 is the highest index, which makes room for the 21 points.
    tessara::Array<double, 1> px(20), py(20);
    for (int i = 0; i < 21; ++i) {
        px(i) = kPlanckX[i];
        py(i) = kPlanckY[i];
    }
    GV::PlanckX = std::move(px);
    GV::PlanckY = std::move(py);
}

// Reads the deck names into a local array and publishes them only after the rows have been checked
// again. Every failure, whether reported by the opening or thrown while reading, ends in the fatal
// path with the same message number.
void loadDeckNames() {
    static const QString kFailed =
        QStringLiteral("(EM-19) Tessara cannot open the ColorDecks database. This program will terminate.");
    try {
        auto db = openColorDecks(kFailed);
        if (!db)
            return;
        // The schema check has made sure there are at most ten rows.
        tessara::Array<QString, 1> names(decks::kMaxDecks - 1);
        decks::Statement st = db->query(QStringLiteral("SELECT deck_name FROM deckInfo"));
        int i = 0;
        while (st.step() && i < decks::kMaxDecks)
            names(i++) = st.columnText(0);
        // Cuts the array to the rows really read, again by highest index: four decks give a bound
        // of 3.
        names.resize(i - 1);
        // The opening has checked the rows; should they change since, the
        // file is named with what is wrong.
        if (const QString wrong = decks::CheckDecks(*db); !wrong.isEmpty())
            return endProgram(fatalMessage(kFailed, GV::GetColorDecks(), decks::DeckFileProblem::Damaged, wrong));
        db.reset();
        // Sides without flags are given decks; a file that cannot be
        // written keeps its flags.
        if (auto writable = decks::Database::openExisting(GV::GetColorDecks(), decks::Database::Mode::ReadWrite))
            decks::RepairDeckFlags(*writable);
        GV::DeckNames = std::move(names);
    } catch (const std::exception& e) {
        endReading(kFailed, e);
    }
}

// Sizes the table from a count query, then reads the rows in a second query and accepts them only
// if both agree. HVC_Data is replaced at the very end, so a failed read never leaves it half
// filled. The hue names need no database and are set first.
void loadMunsell_HVC() {
    static const QString kFailed =
        QStringLiteral("(EM-22) Tessara cannot open the ColorDecks database. This program will terminate.");
    const std::array<const char*, 10> families = {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"};
    tessara::Array<QString, 1> hueNames(9);
    for (int i = 0; i < 10; ++i)
        hueNames(i) = QString::fromLatin1(families[i]);
    GV::HVC_HueName = std::move(hueNames);

    try {
        auto db = openColorDecks(kFailed);
        if (!db)
            return;
        // Says what is loading while the table is read; closed when done
        // (the fatal path closes every window).
        QPointer<shell::PleaseWait> wait = framework::Create<shell::PleaseWait>();
        decks::Statement count = db->query(QStringLiteral("select count(*) from Munsell_HVC"));
        // With seven doubles of 8 bytes per row, the limit of 1,000,000 rows below keeps the table
        // to about 56 MB, whatever count the file claims.
        const std::int64_t n = count.step() ? count.columnInt64(0) : 0;
        // A row count from the file sizes the table only within reason.
        constexpr std::int64_t kMaxRows = 1'000'000;
        const auto wrongRows = [&] {
            endProgram(fatalMessage(kFailed, db->path(), decks::DeckFileProblem::Damaged,
                                    QStringLiteral("the Munsell table holds %1 rows").arg(n)));
        };
        if (n < 0 || n > kMaxRows)
            return wrongRows();
        // Seven columns by n rows. The columns follow the order of the SELECT below: 0 to 2 are L,
        // a and b, 3 and 4 are H1 and H2, 5 is V and 6 is C.
        tessara::Array<double, 2> data(6, n - 1);
        if (wait) {
            wait->PWtext(1).SetText(QStringLiteral("Munsell data"));
            wait->Refresh();
        }
        decks::Statement st = db->query(QStringLiteral("SELECT L ,a, b, H1, H2, V, C FROM Munsell_HVC"));
        std::int64_t i = 0;
        while (st.step()) {
            // Checked before the row is stored, as row n would be written past the end of the
            // array.
            if (i >= n)  // the table grew between the two queries
                return wrongRows();
            for (int c = 0; c < 7; ++c)
                data(c, i) = st.columnDouble(c);
            ++i;
        }
        // Fewer rows than counted would leave the last columns of the array without data, so a
        // table that shrank is refused as well.
        if (i != n)
            return wrongRows();
        GV::HVC_Data = std::move(data);
        if (wait)
            wait->Close();
    } catch (const std::exception& e) {
        endReading(kFailed, e);
    }
}

void loadDefaultModes() {
    // Space choices from an earlier session are kept when they name an existing slot; a number
    // outside the table falls back to its default. This must precede the illuminant lookup further
    // down, which uses both as indices.
    const int lastSlot = GV::spaceIlluminant.ubound(0);
    if (GV::space1ID < 0 || GV::space1ID > lastSlot)
        GV::space1ID = kDefaultSpace1ID;
    if (GV::space2ID < 0 || GV::space2ID > lastSlot)
        GV::space2ID = kDefaultSpace2ID;

    GV::loadConvertMode = 0;
    GV::graphicData = 0;
    GV::D1DefaultRowID = 0;
    GV::D2DefaultRowID = 0;
    GV::D1DefaultIndex = 0;
    GV::D2DefaultIndex = 0;
    GV::D1CompareLoaded = false;
    GV::D2CompareLoaded = false;
    GV::D1ConvertLoaded = false;
    GV::D2ConvertLoaded = false;
    GV::D50mode(0) = 0;
    GV::D50mode(1) = 0;
    GV::D50modeDeck(0) = 0;
    GV::D50modeDeck(1) = 0;
    GV::Deck1illuminant = 3;
    GV::Deck2illuminant = 3;
    GV::GUImode = 0;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 3; ++c)
            GV::spCLIP(s, c) = 0;
    GV::LabModeDeck(0) = 0;
    GV::LabModeDeck(1) = 0;
    // Each side starts with the illuminant of its own space, so loadSpaces must have run by now.
    GV::illuminantID1 = GV::spaceIlluminant(GV::space1ID);
    GV::illuminantID2 = GV::spaceIlluminant(GV::space2ID);
    GV::space1mode = 0;
    GV::space2mode = 0;
    GV::XYZmode(0) = 3;
    GV::XYZmode(1) = 3;
    GV::XYZmodeDeck(0) = 1;
    GV::XYZmodeDeck(1) = 1;
}

void loadSpaceID(int&, int&) {}

void load_CCTuv() { colour::FillCCTuvTable(GV::CCTuv); }

// Returns false once a database loader has taken the fatal path, which tells the caller not to go
// on with the start-up. RealQuit is checked after each of the two database loaders, so a failure
// in the first does not lead to a second message from the next.
bool runReferenceLoaders() {
    loadIlluminants();
    loadSpaces();
    loadCIE1931();
    loadMiscData();
    loadDeckNames();
    if (GV::RealQuit)
        return false;
    loadMunsell_HVC();
    if (GV::RealQuit)
        return false;
    loadDefaultModes();
    load_CCTuv();
    return true;
}

}  // namespace App
