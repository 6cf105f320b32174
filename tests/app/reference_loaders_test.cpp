// The start-up loaders of the reference colour data.

#include "shell/please_wait.h"
#include "app/reference_loaders.h"

#include "colour/global_variables.h"
#include "data/colour_decks/sqlite_database.h"
#include "data/shipped_decks_path.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "tests/support/write_failures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/support/read_file.h"

#include <gtest/gtest.h>

namespace GV = GlobalVariables;

namespace {

// The two texts differ only in their number, and the tests compare it, so it tells the failures
// apart: EM-19 comes from the whole chain run by runReferenceLoaders, EM-22 from loadMunsell_HVC
// called on its own.
const QString kEM19 =
    QStringLiteral("(EM-19) Tessara cannot open the ColorDecks database. This program will terminate.");
const QString kEM22 =
    QStringLiteral("(EM-22) Tessara cannot open the ColorDecks database. This program will terminate.");

// The loaders write to process-wide GlobalVariables, so the fixture resets them before and after a
// test, points the program and documents folders into a temporary folder, and records prompts
// instead of showing them. A test starts with neither database file in place and calls
// shipDatabase or putInDocuments for what it needs.
class ReferenceLoaders : public ::testing::Test {
protected:
    ReferenceLoaders() : paths_(dir_.path()) {
        GV::resetForTests();
        // The first-run custom space and white.
        GV::Custom_SpaceCode = "99020101";
        GV::Custom_SpaceName = "Adobe D50 g18";
        const double p[3][2] = {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}};
        for (int k = 0; k < 3; ++k) {
            GV::Custom_primaries(k, 0) = p[k][0];
            GV::Custom_primaries(k, 1) = p[k][1];
            // The third coordinate follows from x + y + z = 1: for the first row, 1 - 0.64 - 0.33
            // = 0.03. CustomSlotFromItsCode expects the same figure back, rounded to float.
            GV::Custom_primaries(k, 2) = 1 - p[k][0] - p[k][1];
        }
        GV::Custom_gamma(4) = 0.555556;
        GV::Custom_IlluminantStr(0) = "D50";
        GV::Custom_IlluminantStr(1) = "Daylight, used for Color Rendering, 5000 K *";
        GV::Custom_Illuminant(0) = 0.345666841;
        GV::Custom_Illuminant(1) = 0.35848671;
        GV::Custom_Illuminant(2) = 1 - 0.345666841 - 0.35848671;
    }
    ~ReferenceLoaders() override { GV::resetForTests(); }

    QString program() const { return paths_.paths().ProgramFolder(); }
    QString documentsCopy() const { return paths_.paths().DocumentsFolder() + "/Zelvarin/ColorDecks_R2.zvd"; }
    // Builds the complete text of a fatal prompt, since the tests compare whole strings. The
    // closing full stop is added here, so a reason passed in must not end with one.
    QString cannotUse(const QString& message, const QString& why) const {
        return message + "\nThe database < " + documentsCopy() + " > cannot be used: " + why + ".";
    }
    QString noShippedFile() const {
        return "the file is missing, and the shipped database < " + program() +
               "/ColorDecks_R2.zvd > cannot be read: No such file or directory";
    }
    // QFile::copy does not overwrite, so this works once per test, on a program folder without the
    // file. A failed ASSERT leaves only this helper; the calling test goes on.
    void shipDatabase() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), program() + "/ColorDecks_R2.zvd"));
    }
    // Opening with WriteOnly truncates an earlier file, and empty bytes leave a file of length
    // zero, which AnEmptyDocumentsCopyIsReplacedSilently relies on.
    void putInDocuments(const QByteArray& bytes) {
        QDir().mkpath(paths_.paths().DocumentsFolder() + "/Zelvarin");
        QFile f(documentsCopy());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The order of these members matters: paths_ is built from dir_.path(), so dir_ must be
    // declared first. Destruction runs the other way, so the folder is deleted after paths_ is
    // gone.
    QTemporaryDir dir_;
    framework::ScopedPaths paths_;
    framework::ScopedScriptedPrompt prompt_;
};

}  // namespace

TEST_F(ReferenceLoaders, IlluminantTableWithTheCustomWhite) {
    // Only the short name and x are changed. The long name and y keep the fixture's values, so row
    // 7 shows that the fields are carried over one by one and not taken from the built-in D50 row.
    GV::Custom_IlluminantStr(0) = "Mine";
    GV::Custom_Illuminant(0) = 0.3;
    App::loadIlluminants();
    // The count is kept as the highest index, not as a number of rows: built-in rows 0 to 6, then
    // the custom white in row 7.
    EXPECT_EQ(GV::illuminantID, 7);
    EXPECT_EQ(GV::illuminantIDStr(0, 0), "A");
    EXPECT_EQ(GV::illuminantIDStr(6, 0), "DCI P3 Th.");
    EXPECT_EQ(GV::illuminantIDStr(1, 1), "North Sky Daylight, 6774 K *");
    EXPECT_EQ(GV::illuminant(3, 1), 0.32901984);
    // This row adds up to 1e-9 less than 1, far more than double rounding explains, so its z
    // cannot have been worked out as 1 - x - y. The exact comparison notices if the stored figure
    // is replaced by a computed one.
    EXPECT_EQ(GV::illuminant(4, 0) + GV::illuminant(4, 1) + GV::illuminant(4, 2), 0.999999999);
    EXPECT_EQ(GV::illuminantIDStr(7, 0), "Mine");
    EXPECT_EQ(GV::illuminantIDStr(7, 1), "Daylight, used for Color Rendering, 5000 K *");
    EXPECT_EQ(GV::illuminant(7, 0), 0.3);
    EXPECT_EQ(GV::illuminant(7, 1), 0.35848671);
}

TEST_F(ReferenceLoaders, PredefinedSpaces) {
    // The illuminants are loaded before the spaces, because the white and the matrix of custom
    // slot 24 must agree with a row of the illuminant table.
    App::loadIlluminants();
    App::loadSpaces();
    EXPECT_EQ(GV::spaceID, 24);
    EXPECT_EQ(GV::spaceIDStr(0), "ACES AP0");
    EXPECT_EQ(GV::spaceIDStr(22), "sRGB");
    EXPECT_EQ(GV::spaceIDStr(23), "Wide Gamut");
    EXPECT_EQ(GV::spaceIlluminant(8), 6);
    // The primaries are held as float, so the literal needs its f: -0.077 as a double would not
    // compare equal. The gamma and matrix cells below are compared with plain double literals.
    EXPECT_EQ(GV::primaries(0, 2, 1), -0.077f);
    EXPECT_EQ(GV::gamma(11, 1), 0.333333);
    EXPECT_EQ(GV::gamma(18, 0), 0.09929682680944);
    EXPECT_EQ(GV::RGBtoXYZ(0, 1, 2), -0.0721325464);
    EXPECT_EQ(GV::XYZtoRGB(8, 2, 1), -0.087639);
    EXPECT_EQ(GV::RGBtoXYZ(17, 2, 2), 0.82521);
    EXPECT_EQ(GV::XYZtoRGB(17, 2, 2), 1.21181275069366);
    EXPECT_EQ(GV::RGBprofiles_list.ubound(), 3);
    EXPECT_EQ(GV::RGBprofiles_list(3), "sRGB (Tessara)");
    // Each predefined matrix pair is inverse and maps white RGB to Y = 1.
    for (int s = 0; s < 24; ++s) {
        // The middle row of RGBtoXYZ gives Y, and for R = G = B = 1 that is the sum of its three
        // cells. The tolerance leaves room for table figures with few decimals.
        EXPECT_NEAR(GV::RGBtoXYZ(s, 1, 0) + GV::RGBtoXYZ(s, 1, 1) + GV::RGBtoXYZ(s, 1, 2), 1.0, 2e-6) << s;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Cell (i, j) of the product of the two matrices: row i of one times column j of
                // the other. It must be 1 on the diagonal and 0 elsewhere, within the rounding of
                // figures such as -0.087639.
                double v = 0;
                for (int k = 0; k < 3; ++k)
                    v += GV::RGBtoXYZ(s, i, k) * GV::XYZtoRGB(s, k, j);
                EXPECT_NEAR(v, i == j ? 1.0 : 0.0, 4e-6) << "slot " << s;
            }
    }
}

TEST_F(ReferenceLoaders, CustomSlotFromItsCode) {
    // One code and the state it must lead to. The loader may rewrite the code, hence codeAfter,
    // and copyOf selects which of the two sets of checks below applies.
    struct Case {
        const char* code;
        const char* name;
        int white;
        int copyOf;       // -1: a space of its own values
        const char* codeAfter;
    };
    // The first two digits pick a space and 99 means the custom values; the next two then pick the
    // white. So 05NANANA copies slot 5 with its white 3, 9903 takes row 3, and 9999 takes the
    // custom white in row 7. A missing field counts as 0: 99 gives white 0, and an empty code
    // copies slot 0. Slot 25 and row 8 are each one past the end, so both give way to 99020101.
    const Case cases[] = {
        {"99020101", "Adobe D50 g18", 2, -1, "99020101"},
        {"05NANANA", "Bruce RGB", 3, 5, "05NANANA"},
        {"9903", "Adobe D50 g18", 3, -1, "9903"},
        {"9999", "Adobe D50 g18", 7, -1, "9999"},
        {"99", "Adobe D50 g18", 0, -1, "99"},
        {"", "ACES AP0", 5, 0, ""},
        // Fields that address no slot or row fall back to the default code.
        {"25NANANA", "Adobe D50 g18", 2, -1, "99020101"},
        {"9908", "Adobe D50 g18", 2, -1, "99020101"},
        {"-1", "Adobe D50 g18", 2, -1, "99020101"},
    };
    for (const Case& c : cases) {
        // Set anew in each round, since the fallback overwrites the global code. The tables are
        // not reset between rounds, so slot 24 must be rewritten completely by each load.
        GV::Custom_SpaceCode = c.code;
        App::loadIlluminants();
        App::loadSpaces();
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GV::Custom_SpaceCode, c.codeAfter);
        EXPECT_EQ(GV::spaceIDStr(24), c.name);
        EXPECT_EQ(GV::spaceIlluminant(24), c.white);
        if (c.copyOf >= 0) {
            EXPECT_EQ(GV::RGBtoXYZ(24, 1, 1), GV::RGBtoXYZ(c.copyOf, 1, 1));
            EXPECT_EQ(GV::gamma(24, 4), GV::gamma(c.copyOf, 4));
            EXPECT_EQ(GV::primaries(24, 1, 0), GV::primaries(c.copyOf, 1, 0));
        } else {
            EXPECT_EQ(GV::primaries(24, 0, 2), float(1 - 0.64 - 0.33));
            EXPECT_EQ(GV::gamma(24, 4), 0.555556);
            // R = G = B = 1 gives the white of the chosen row with Y = 1.
            const int w = c.white;
            // A white of chromaticity x, y, z scaled to Y = 1 has X = x / y and Z = z / y. For the
            // fixture's D50 figures that is 0.345666841 / 0.35848671 = 0.964239.
            const double wx = GV::illuminant(w, 0), wy = GV::illuminant(w, 1), wz = GV::illuminant(w, 2);
            const double X = GV::RGBtoXYZ(24, 0, 0) + GV::RGBtoXYZ(24, 0, 1) + GV::RGBtoXYZ(24, 0, 2);
            const double Y = GV::RGBtoXYZ(24, 1, 0) + GV::RGBtoXYZ(24, 1, 1) + GV::RGBtoXYZ(24, 1, 2);
            const double Z = GV::RGBtoXYZ(24, 2, 0) + GV::RGBtoXYZ(24, 2, 1) + GV::RGBtoXYZ(24, 2, 2);
            // The tolerance is much tighter than for the predefined spaces, because this matrix is
            // computed in double from the primaries and the white rather than read from rounded
            // figures.
            EXPECT_NEAR(X, wx / wy, 1e-9);
            EXPECT_NEAR(Y, 1.0, 1e-9);
            EXPECT_NEAR(Z, wz / wy, 1e-9);
        }
    }
    // The first-run space on D50: X 0.964239, Z 0.825265.
    GV::Custom_SpaceCode = "99020101";
    App::loadIlluminants();
    App::loadSpaces();
    EXPECT_NEAR(GV::RGBtoXYZ(24, 0, 0) + GV::RGBtoXYZ(24, 0, 1) + GV::RGBtoXYZ(24, 0, 2), 0.964239, 1e-6);
    EXPECT_NEAR(GV::RGBtoXYZ(24, 2, 0) + GV::RGBtoXYZ(24, 2, 1) + GV::RGBtoXYZ(24, 2, 2), 0.825265, 1e-6);
}

TEST_F(ReferenceLoaders, LocusOutlineAndOverlayData) {
    App::loadCIE1931();
    EXPECT_EQ(GV::CIEdata(0, 0), 0.1741f);
    EXPECT_EQ(GV::CIEdata(1, 21), 0.8338f);
    // Point 45 repeats point 0, which closes the outline. A change to the first point has to be
    // made in the last one too.
    EXPECT_EQ(GV::CIEdata(0, 45), GV::CIEdata(0, 0));
    EXPECT_EQ(GV::CIEdata(1, 45), GV::CIEdata(1, 0));
    EXPECT_EQ(GV::CIEdata(0, 43), GV::CIEdata(0, 44));
    EXPECT_EQ(GV::CIEdata(1, 44), 0.2653f);
    EXPECT_EQ(GV::CIEdata(2, 10), 0.0f);
    EXPECT_EQ(GV::CIEdata(0, 46), 0.0f);

    for (int pass = 0; pass < 2; ++pass) {  // a second call changes nothing
        App::loadMiscData();
        // The long figure is what 0.39554 becomes when stored as a float and widened to double, so
        // this also pins the precision of the table.
        EXPECT_EQ(double(GV::Macbeth(0, 0, 0)), 0.3955399990081787);
        EXPECT_EQ(GV::Macbeth(2, 1, 18), 0.3296f);
        EXPECT_EQ(GV::Macbeth(1, 0, 17), 0.21506f);
        EXPECT_EQ(GV::CMYKdata(0, 0, 0), 0.16551f);
        EXPECT_EQ(GV::CMYKdata(1, 5, 7), 0.53806f);
        EXPECT_EQ(GV::CMYKdata(0, 3, 4), 0.62356f);
        EXPECT_EQ(GV::CMYKdataName(3), "Japan Color 2001 C.");
        EXPECT_EQ(GV::CMYKdataName(7), "U.S. Web C. SWOP-v2");
        // Twenty-one points, indices 0 to 20. On the second pass this catches a loader that
        // appends instead of refilling, which would reach index 41. ASSERT is used because the
        // lines below read index 20.
        ASSERT_EQ(GV::PlanckX.ubound(), 20);
        ASSERT_EQ(GV::PlanckY.ubound(), 20);
        EXPECT_EQ(GV::PlanckX(0), 0.6527);
        EXPECT_EQ(GV::PlanckY(0), 0.3446);
        EXPECT_EQ(GV::PlanckX(20), 0.2526);
        EXPECT_EQ(GV::PlanckY(20), 0.2523);
    }
}

TEST_F(ReferenceLoaders, DefaultModes) {
    App::loadIlluminants();
    App::loadSpaces();
    // Values set before the call fall into two groups: the modes at index 2 and the clip flags
    // must survive it, while graphicData and D1CompareLoaded must be cleared.
    GV::D50mode(2) = 5;
    GV::XYZmode(2) = 4;
    GV::spCLIP(2, 0) = 1;
    GV::spCLIP(0, 3) = 1;
    GV::graphicData = 7;
    GV::D1CompareLoaded = true;
    // Both numbers address existing slots, so the two illuminants must come from these spaces.
    // They are the defaults 1 and 22 the other way round.
    GV::space1ID = 22;
    GV::space2ID = 1;
    App::loadDefaultModes();
    EXPECT_EQ(GV::illuminantID1, GV::spaceIlluminant(22));
    EXPECT_EQ(GV::illuminantID2, GV::spaceIlluminant(1));
    EXPECT_EQ(GV::graphicData, 0);
    EXPECT_FALSE(GV::D1CompareLoaded);
    EXPECT_EQ(GV::Deck1illuminant, 3);
    EXPECT_EQ(GV::XYZmode(0), 3);
    EXPECT_EQ(GV::XYZmodeDeck(1), 1);
    EXPECT_EQ(GV::D50mode(2), 5);
    EXPECT_EQ(GV::XYZmode(2), 4);
    EXPECT_EQ(GV::spCLIP(2, 0), 1);
    EXPECT_EQ(GV::spCLIP(0, 3), 1);

    // Slot numbers from the preferences that address no slot: the defaults.
    GV::space1ID = -1;
    // Slots run from 0 to 24, so -1 and 25 are the nearest numbers outside on either side. They
    // fall back to different defaults, 1 for the first space and 22 for the second.
    GV::space2ID = 25;
    App::loadDefaultModes();
    EXPECT_EQ(GV::space1ID, 1);
    EXPECT_EQ(GV::space2ID, 22);
    // The illuminant has to follow the corrected slot number, so the correction must come before
    // the look-up.
    EXPECT_EQ(GV::illuminantID2, GV::spaceIlluminant(22));

    int a = 4, b = 9;
    // 4 and 9 both lie within 0 to 24, so the range check must leave them alone.
    App::loadSpaceID(a, b);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 9);
}

TEST_F(ReferenceLoaders, DatabaseTablesFromTheShippedFile) {
    shipDatabase();
    ASSERT_TRUE(App::runReferenceLoaders());
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_FALSE(GV::RealQuit);
    EXPECT_TRUE(QFile::exists(documentsCopy()));

    // The expected rows are read straight from the shipped file, not from the copy the loaders
    // made, so a bad copy cannot agree with itself. Read-only mode keeps the test from altering
    // the source.
    auto db = decks::Database::openExisting(TESSARA_SHIPPED_DECKS, decks::Database::Mode::ReadOnly);
    ASSERT_TRUE(db);
    // The query has no ORDER BY, and names are compared by position, so the check depends on the
    // loader meeting the rows in the same order. The same holds for the Munsell rows below.
    decks::Statement names = db->query("SELECT deck_name FROM deckInfo");
    int i = 0;
    while (names.step())
        EXPECT_EQ(GV::DeckNames(i++), names.columnText(0));
    EXPECT_EQ(GV::DeckNames.ubound(), i - 1);
    EXPECT_EQ(GV::DeckNames(0), "Munsell renotation");

    decks::Statement rows = db->query("SELECT L, a, b, H1, H2, V, C FROM Munsell_HVC");
    int n = 0;
    while (rows.step()) {
        // The column order of the SELECT is the first index of HVC_Data: L is 0, a is 1, up to C
        // at 6. ASSERT stops at the first wrong cell instead of reporting thousands.
        for (int c = 0; c < 7; ++c)
            ASSERT_EQ(GV::HVC_Data(c, n), rows.columnDouble(c)) << "cell " << c << ", " << n;
        ++n;
    }
    EXPECT_EQ(GV::HVC_Data.ubound(0), 6);
    EXPECT_EQ(GV::HVC_Data.ubound(1), n - 1);
    EXPECT_EQ(GV::HVC_HueName(0), "R");
    EXPECT_EQ(GV::HVC_HueName(9), "RP");
    EXPECT_GT(GV::CCTuv(0, 1847), 0.0) << "the CCT table is built last";
}

TEST_F(ReferenceLoaders, MunsellLoaderSaysWhatItLoadsAndClosesThePleaseWaitWindow) {
    shipDatabase();
    // Records what the please-wait window says when it is painted or
    // closed (it repaints without running the event loop, so on the
    // offscreen platform a window not yet exposed is not painted).
    struct Watch : QObject {
        // Installed on the application, the filter sees events of objects that are no widgets,
        // hence the null check. A paint may reach a child widget, so the search goes up to its
        // window. Returning false lets the event continue.
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* widget = qobject_cast<QWidget*>(o);
            if ((e->type() == QEvent::Paint || e->type() == QEvent::Close) && widget)
                if (auto* wait = dynamic_cast<shell::PleaseWait*>(widget->window()))
                    painted << wait->PWtext(1).Text();
            return false;
        }
        QStringList painted;
    } watch;
    qApp->installEventFilter(&watch);
    App::loadMunsell_HVC();
    qApp->removeEventFilter(&watch);
    // 650 is the upper index before anything is loaded, as the missing-database test shows, so a
    // larger one proves that rows came in.
    EXPECT_GT(GV::HVC_Data.ubound(1), 650);
    EXPECT_TRUE(watch.painted.contains("Munsell data")) << watch.painted.join('|').toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<shell::PleaseWait*>(w) && w->isVisible());
}

TEST_F(ReferenceLoaders, MissingDatabaseEndsTheProgramWithOneMessage) {
    EXPECT_FALSE(App::runReferenceLoaders());
    // Comparing the whole list also proves that there was just one prompt: loaders further down
    // the chain must not add theirs.
    EXPECT_EQ(prompt_.texts(), QStringList{cannotUse(kEM19, noShippedFile())});
    EXPECT_TRUE(GV::RealQuit);
    EXPECT_FALSE(QFile::exists(documentsCopy())) << "no empty database is left behind";
    EXPECT_EQ(GV::DeckNames.ubound(), 9) << "the deck list keeps its ten empty entries";
    EXPECT_EQ(GV::CCTuv(0, 0), 0.0) << "the chain stops";

    // The Munsell loader on its own: its own message, hue names filled anyway.
    GV::RealQuit = false;
    // RealQuit was cleared just above, so finding it true again is this loader's doing. The first
    // prompt is still in the list, which is why only the last one is compared.
    App::loadMunsell_HVC();
    EXPECT_EQ(prompt_.texts().last(), cannotUse(kEM22, noShippedFile()));
    EXPECT_TRUE(GV::RealQuit);
    EXPECT_EQ(GV::HVC_HueName(4), "G");
    EXPECT_EQ(GV::HVC_Data.ubound(1), 650);
}

TEST_F(ReferenceLoaders, AnEmptyDocumentsCopyIsReplacedSilently) {
    shipDatabase();
    // SQLite opens a zero-byte file without complaint as a database with no tables, so opening
    // alone does not reveal this case. There is nothing in it to keep, hence no prompt.
    putInDocuments({});
    EXPECT_TRUE(App::runReferenceLoaders());
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_EQ(test_support::ReadWholeFile(documentsCopy()), test_support::ReadWholeFile(TESSARA_SHIPPED_DECKS));
}

// A copy that is no usable database is kept aside under a dated name, the
// shipped database takes its place, and one message names both files.
TEST_F(ReferenceLoaders, ADamagedDocumentsCopyIsKeptAsideAndReplaced) {
    shipDatabase();
    const QByteArray shipped = test_support::ReadWholeFile(TESSARA_SHIPPED_DECKS);
    QByteArray torn = shipped;
    // Bytes 2000 to 4999 are replaced by as many others, so the file size and the header at the
    // start still look right and the damage shows only once the pages are read.
    torn.replace(2000, 3000, QByteArray(3000, '\x7f'));  // pages overwritten
    QByteArray elevenDecks;
    {
        QDir().mkpath(paths_.paths().DocumentsFolder() + "/Zelvarin");
        ASSERT_TRUE(QFile::copy(TESSARA_SHIPPED_DECKS, documentsCopy()));
        auto db = decks::Database::openExisting(documentsCopy());
        ASSERT_TRUE(db);
        // Six more rows push the deck list beyond what the loaders accept, although the file
        // itself is a sound database.
        for (int i = 0; i < 6; ++i)
            db->run("INSERT INTO deckInfo (deckID, deck_name, illum_name, chip_number) VALUES (1, ?1, 'C', 2734)",
                    {QStringLiteral("extra %1").arg(i)});
    }
    // Read after the block above has closed the connection, so the bytes are those of a finished
    // file.
    elevenDecks = test_support::ReadWholeFile(documentsCopy());
    // Deck rows the loaders cannot trust make a damaged copy too.
    const auto changed = [&](const char* sql) {
        QFile::remove(documentsCopy());
        EXPECT_TRUE(QFile::copy(TESSARA_SHIPPED_DECKS, documentsCopy()));
        // QFile::copy carries the permissions over, so a copy of a read-only shipped file could
        // not be changed without this.
        QFile(documentsCopy()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto db = decks::Database::openExisting(documentsCopy());
        for (const QString& statement : QString::fromUtf8(sql).split(';', Qt::SkipEmptyParts))
            db->run(statement);
        db.reset();
        return test_support::ReadWholeFile(documentsCopy());
    };
    // CREATE TABLE AS SELECT does not carry over constraints such as NOT NULL. Rebuilding deckInfo
    // that way lets the UPDATE store a null name whatever the shipped table forbids.
    const QByteArray nullName = changed(
        "CREATE TABLE kept AS SELECT * FROM deckInfo; DROP TABLE deckInfo; CREATE TABLE deckInfo AS SELECT * FROM kept; DROP TABLE kept; UPDATE deckInfo SET deck_name = NULL WHERE rowID = 2");
    const QByteArray textCount = changed("UPDATE deckInfo SET chip_number = 'many' WHERE rowID = 1");
    const QByteArray badFlag = changed("UPDATE deckInfo SET D1_default = 2 WHERE rowID = 1");
    const QByteArray wrongCount = changed("UPDATE deckInfo SET chip_number = 21 WHERE rowID = 3");
    // The first entry has the 15 letters that open an SQLite file, but 0x7f where the format wants
    // a zero byte, so it is nearly a header. The last four open as databases and fail only on what
    // their rows say.
    const QList<QPair<const char*, QByteArray>> copies = {
        {"no database", QByteArray("SQLite format 3") + QByteArray(5000, '\x7f')},
        {"overwritten pages", torn},
        {"a text file", "deckInfo\tMunsell_HVC\n"},
        {"eleven decks", elevenDecks},
        {"a deck without a name", nullName},
        {"a chip count as text", textCount},
        {"a flag of 2", badFlag},
        {"a chip count its table does not hold", wrongCount},
    };
    for (const auto& [name, bytes] : copies) {
        SCOPED_TRACE(name);
        GV::resetForTests();
        prompt_.shown.clear();
        // Removes the file set aside in the previous round as well; otherwise the count of two
        // files below would be wrong.
        QDir(paths_.paths().DocumentsFolder() + "/Zelvarin").removeRecursively();
        putInDocuments(bytes);

        EXPECT_TRUE(App::runReferenceLoaders());
        EXPECT_FALSE(GV::RealQuit);
        EXPECT_GT(GV::DeckNames.extent(), 0);
        EXPECT_GT(GV::HVC_Data.ubound(1), 650);
        const QStringList files = QDir(paths_.paths().DocumentsFolder() + "/Zelvarin").entryList(QDir::Files);
        ASSERT_EQ(files.size(), 2) << files.join("|").toStdString();
        const QString kept = paths_.paths().DocumentsFolder() + "/Zelvarin/" +
                             (files[0] == "ColorDecks_R2.zvd" ? files[1] : files[0]);
        // Ten digits or hyphens for the date, a space, then eight digits or dots for the time.
        EXPECT_TRUE(QRegularExpression("/ColorDecks_R2 \\(damaged [-0-9]{10} [.0-9]{8}\\)\\.zvd$")
                        .match(kept)
                        .hasMatch())
            << kept.toStdString();
        EXPECT_EQ(test_support::ReadWholeFile(kept), bytes);
        EXPECT_EQ(test_support::ReadWholeFile(documentsCopy()), shipped);
        EXPECT_EQ(prompt_.texts(),
                  QStringList{"The ColorDecks database < " + documentsCopy() + " > was damaged. It is kept as < " +
                              kept +
                              " >, and a new copy of the database shipped with Tessara takes its place: the colour "
                              "decks chosen before are reset."});
    }
}

TEST_F(ReferenceLoaders, ADamagedCopyStaysWhenNoShippedDatabaseCanReplaceIt) {
    putInDocuments(QByteArray("SQLite format 3") + QByteArray(5000, '\x7f'));
    EXPECT_FALSE(App::runReferenceLoaders());
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].startsWith(kEM19 + "\nThe database < " + documentsCopy() + " > cannot be used: "));
    EXPECT_TRUE(prompt_.texts()[0].contains("the database shipped in"));
    // The damaged file keeps its name: it is set aside only when a shipped database can take its
    // place.
    EXPECT_EQ(QDir(paths_.paths().DocumentsFolder() + "/Zelvarin").entryList(QDir::Files),
              QStringList{"ColorDecks_R2.zvd"});
}

// A write killed half-way leaves a torn file and its hot journal: opened
// read-write, SQLite rolls the journal back and the file reads as before.
TEST_F(ReferenceLoaders, ATornFileWithItsHotJournalIsRecovered) {
    shipDatabase();
    const QString folder = paths_.paths().DocumentsFolder() + "/Zelvarin";
    QDir().mkpath(folder);
    const QString work = dir_.filePath("work.zvd");
    ASSERT_TRUE(QFile::copy(TESSARA_SHIPPED_DECKS, work));
    const QByteArray original = test_support::ReadWholeFile(work);
    {
        auto db = decks::Database::openExisting(work);
        ASSERT_TRUE(db);
        db->run("PRAGMA cache_size = 2");  // the change spills into the file before the commit
        db->run("BEGIN");
        // Touching the rows of the large table dirties far more pages than the tiny cache holds,
        // which forces SQLite to write to the file in mid-transaction.
        db->run("UPDATE Munsell_HVC SET L = L + 1000");
        db->run("UPDATE deckInfo SET deck_name = 'torn'");
        // The state a kill leaves: file and journal as they are now.
        ASSERT_TRUE(QFile::copy(work, documentsCopy()));
        // The journal must be copied while the transaction is open, since ending it with ROLLBACK
        // does away with the journal. Its name has to be the database name plus -journal, or
        // SQLite will not find it.
        ASSERT_TRUE(QFile::copy(work + "-journal", documentsCopy() + "-journal"));
        db->run("ROLLBACK");
    }
    // Guards the set-up: had nothing spilled into the file, the recovery below would pass without
    // testing anything.
    ASSERT_NE(test_support::ReadWholeFile(documentsCopy()), original) << "the file is torn";

    EXPECT_TRUE(App::runReferenceLoaders());
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|").toStdString();
    EXPECT_NE(GV::DeckNames(0), "torn");
    // L does not exceed 100 by definition, so a leftover of the + 1000 update would stand out
    // here.
    EXPECT_LT(GV::HVC_Data(0, 0), 101.0);
    EXPECT_FALSE(QFileInfo::exists(documentsCopy() + "-journal")) << "rolled back";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"ColorDecks_R2.zvd"});
}

TEST_F(ReferenceLoaders, ALockedDatabaseKeepsEM19AndNamesTheFile) {
    shipDatabase();
    QDir().mkpath(paths_.paths().DocumentsFolder() + "/Zelvarin");
    ASSERT_TRUE(QFile::copy(TESSARA_SHIPPED_DECKS, documentsCopy()));
    const int wait = decks::BusyTimeoutMs;
    // With no waiting time a locked file is reported at once, instead of holding up the test for
    // the usual timeout. The old value is put back below for the tests that follow.
    decks::BusyTimeoutMs = 0;
    {
        auto other = decks::Database::openExisting(documentsCopy());
        ASSERT_TRUE(other);
        // An exclusive transaction keeps other connections from reading as well as writing, so the
        // loaders fail at their first read.
        other->run("BEGIN EXCLUSIVE");  // another program writes
        EXPECT_FALSE(App::runReferenceLoaders());
        other->run("ROLLBACK");
    }
    decks::BusyTimeoutMs = wait;
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].startsWith(kEM19 + "\nThe database < " + documentsCopy() +
                                              " > is locked or in use by another program ("))
        << prompt_.texts()[0].toStdString();
    EXPECT_TRUE(prompt_.texts()[0].endsWith("). Close that program, then start Tessara again."));
    EXPECT_EQ(QDir(paths_.paths().DocumentsFolder() + "/Zelvarin").entryList(QDir::Files),
              QStringList{"ColorDecks_R2.zvd"})
        << "a busy file is not set aside";
    EXPECT_EQ(test_support::ReadWholeFile(documentsCopy()), test_support::ReadWholeFile(TESSARA_SHIPPED_DECKS));
}

// A copy that cannot be made is fatal, and the message says why: a file in
// the place of a folder on the way, no permission, a full disk, each with the
// system's reason.
TEST_F(ReferenceLoaders, ACopyThatCannotBeMadeIsFatalAndSaysWhy) {
    shipDatabase();
    const QString documents = paths_.paths().DocumentsFolder();
    struct Case {
        const char* name;
        QString blocker;  // a plain file put in the place of this folder
        framework::SaveStep step;
        int error;  // the failure seam's, 0 for none
        QString why;
    };
    const Case cases[] = {
        {"the documents folder is a file", documents, framework::SaveStep::Open, 0,
         "< " + documents + " > is not a folder (Not a directory)"},
        {"its Zelvarin folder is a file", documents + "/Zelvarin", framework::SaveStep::Open, 0,
         "< " + documents + "/Zelvarin > is not a folder (Not a directory)"},
        {"no permission", QString(), framework::SaveStep::Open, EACCES,
         "the shipped database cannot be copied there: Permission denied"},
        {"a full disk", QString(), framework::SaveStep::Write, ENOSPC,
         "the shipped database cannot be copied there: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, or the value left by the previous failure would satisfy the check
        // below.
        GV::RealQuit = false;
        prompt_.shown.clear();
        QDir(documents).removeRecursively();
        // After a round that blocked the documents folder, that path is a plain file, which
        // removeRecursively does not delete. The two calls together cover both kinds.
        QFile::remove(documents);
        if (!c.blocker.isEmpty()) {
            QDir().mkpath(QFileInfo(c.blocker).absolutePath());
            QFile blocker(c.blocker);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        // Lives for one round only, so a failure set for one case does not reach the next. With
        // error 0 nothing is set, and the blocking file alone causes the failure.
        test_support::ScopedWriteFailures failures;
        if (c.error)
            failures.Fail(c.step, c.error);
        EXPECT_FALSE(App::runReferenceLoaders());
        EXPECT_EQ(prompt_.texts(), QStringList{cannotUse(kEM19, "the file is missing, and " + c.why)});
        EXPECT_TRUE(GV::RealQuit);
        // Matters most for the full disk, where opening succeeds and writing fails: no partial
        // copy may remain, or the next start would find it.
        EXPECT_FALSE(QFileInfo(documentsCopy()).exists());
    }
}
