// The DodaDavid window's texts: the FI and FMI tables of the examples, the
// copy menus as the lights allow them with every item's clipboard text, and
// the Fluorescence Analysis Report saved byte for byte.

#include "fc_fixture.h"
#include "tests/support/read_file.h"
#include "tests/support/write_failures.h"

#include "colour/text_format.h"
#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "tests/framework/file_size_limit.h"
#include "tools/dodadavid/fc_text_report.h"
#include "tests/tools/killed_save.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fc_test {

namespace {

using framework::MenuItem;

// Rows 0 to 3 are the reference and 4 to 7 the sample. Within each side the order is M0 under A,
// M1 under D50, M2 under A, M2 under D50, so row r of the reference has its counterpart at r + 4.
// The text has the " / " form of the window's areas, which the copied lines and tables turn into
// tabs.
const char* const kData[] = {"95.02 / 2.31 / -9.87", "94.90 / 2.05 / -8.10", "94.61 / 1.42 / -1.95",
                             "94.70 / 1.40 / -1.90", "94.80 / 1.64 / -6.12", "94.77 / 1.50 / -5.00",
                             "94.55 / 1.38 / -1.02", "94.60 / 1.35 / -1.00"};

QByteArray readFile(const QString& p) { return test_support::ReadWholeFile(p); }

class FcReportTest : public FcTest {
protected:
    void SetUp() override {
        FcTest::SetUp();
        // The clock is global and must stand still for the byte comparison. The time is the one
        // expected() puts into the fixtures, 9:05:07, so the two must be changed together.
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)); };
    }
    void TearDown() override {
        // The fixed clock would outlive the test, since it is not a member of the fixture, so the
        // running one is put back before the base class takes the rest down.
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        FcTest::TearDown();
    }
    // The window holding the report's check: the sides by `measured`.
    tools::FC& checkOf(bool reference, bool sample) {
        // Later calls in a test fill this same window again, so a reference taken from an earlier
        // call stays good, and the tests call checkOf a second time just to overwrite what a
        // selector recomputed.
        tools::FC& w = fc();
        // A side that is not measured gets empty texts, which also clears what an earlier case
        // left. With the reference alone, rows 0 to 3 are filled and 4 to 7 emptied.
        for (int r = 0; r < 8; ++r)
            w.FC_data(r).SetText(((r < 4 && reference) || (r >= 4 && sample)) ? kData[r] : "");
        // Reference under A and D50, then sample under A and D50: index 2 * side + pair. The
        // numbers are the same under every formula a test selects, so a table that shows 8.15
        // printed the stored index and did not compute it from the rows. They are set even for a
        // side that is not measured.
        w.FC_FIvalue = {8.15, 6.30, 5.26, 4.10};
        // The M0 index under A first, then the M1 index under D50.
        w.FMI_value = {2.89, 1.93};
        // Spectra 0 to 2 are the reference's M0, M1 and M2, and 3 to 5 the sample's. The values
        // run from 0.05 (k = 0, i = 0) to 0.93 (k = 5, i = 35). The step between spectra, at most
        // 0.005 in all, is smaller than the 0.025 between bands, so no two of the 216 values are
        // equal and a swapped spectrum or band differs.
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < 36; ++i)
                w.FC_spectrum[static_cast<size_t>(k)][static_cast<size_t>(i)] = 0.05 + 0.025 * i + 0.001 * k;
        // The lights are what the menus and the export go by when they decide whether a side is
        // measured, so they have to agree with the texts filled above.
        w.FC_status(0).SetFillColor(reference ? tools::FC::Green() : tools::FC::Red());
        w.FC_status(1).SetFillColor(sample ? tools::FC::Green() : tools::FC::Red());
        return w;
    }
    // Lets a window's handler fill an empty menu and gives back the item texts in order, a
    // separator reading as "-". The handler must return true. This is an EXPECT because the fatal
    // ASSERT form cannot be used in a function that returns a value.
    QStringList menu(const std::function<bool(MenuItem&)>& build) {
        MenuItem base;
        EXPECT_TRUE(build(base));
        QStringList items;
        for (const MenuItem& m : base.children)
            items << m.text;
        return items;
    }
    // The fixtures carry {TIME} in place of the time, which is written here by the same function
    // the export code offers, so the comparison does not depend on how that function formats it.
    QString expected(const char* fixture) {
        QString t = QString::fromUtf8(readFile(QStringLiteral(TESSARA_FIXTURES "/dodadavid/") + QLatin1String(fixture)));
        return t.replace("{TIME}", io::ExportTimeText(QTime(9, 5, 7)));
    }
    // Declared before the scope that installs it: members are destroyed in reverse order, so the
    // seam lets go of this clipboard while it still exists.
    platform::FakeClipboard clipboard;
    platform::ScopedSeam<platform::Clipboard> clipboardScope{clipboard};
    // Each answer pushed here serves one dialog. With none queued the dialog counts as cancelled,
    // which the cancelling test relies on.
    framework::ScopedScriptedFileDialogs dialogs;
};

// The table texts come from a bare snapshot here, without a window, so the format is checked apart
// from the menus. The observer is left at its default in the first two tables, which their heads
// expect as 2 degrees.
TEST_F(FcReportTest, TablesOfTheExamples) {
    fc::TextSnapshot s;
    s.formula = "CIEDE2000";
    s.data[0] = "93.41 / 2.37 / -11.62";
    s.data[2] = "92.88 / 1.04 / -2.15";
    s.fi[0] = 7.3621;  // CIEDE2000 of M0 from M2, worked by hand
    EXPECT_EQ(fc::FiTable(s, 0, 0), "Fluorescence Index (M0 vs M2, Illuminant-A, 2 deg. Obs.)\n"
                                    "Mx\tL*\ta*\tb*\n"
                                    "M0\t93.41\t2.37\t-11.62\n"
                                    "M2\t92.88\t1.04\t-2.15\n"
                                    "FI(CIEDE2000): \t7.36");

    // The FMI(M0) example with the FI values its L*a*b* give (CIELAB).
    s = {};
    // The snapshot was emptied first, so nothing of the first example remains. The table needs
    // only the even rows: M0 and M2 under A for the reference (0, 2) and for the sample (4, 6).
    s.formula = "CIELAB";
    s.data[0] = "95.02 / 2.31 / -9.87";
    s.data[2] = "94.61 / 1.42 / -1.95";
    s.data[4] = "94.80 / 1.64 / -6.12";
    s.data[6] = "94.55 / 1.38 / -1.02";
    // Worked by hand: the CIELAB distances of M0 from M2 and the length of
    // the difference of the two pairs' differences.
    s.fi[0] = 7.9804;
    // The sample's M0 minus M2 is 0.25, 0.26 and -5.10, and the root of 26.1401 is 5.1127. The
    // reference's 0.41, 0.89 and -7.92 give the 7.9804 above in the same way.
    s.fi[2] = 5.1127;
    // The two differences are subtracted component by component before the length is taken: 0.16,
    // 0.63 and -2.82 give the root of 8.3749, 2.8939. Subtracting the two indices instead would
    // give 2.8677 and print 2.87, so the expected 2.89 tells the two apart.
    s.fmi[0] = 2.8939;
    EXPECT_EQ(fc::FmiTable(s, 0), "Fluorescence Metamerism Index (M0, Illuminant-A, 2 deg. Obs.)\n"
                                  "Patch\tM0_L*\tM0_a*\tM0_b*\tM2_L*\tM2_a*\tM2_b*\tFI(CIELAB)\n"
                                  "Ref.\t95.02\t2.31\t-9.87\t94.61\t1.42\t-1.95\t7.98\n"
                                  "Sample\t94.80\t1.64\t-6.12\t94.55\t1.38\t-1.02\t5.11\n"
                                  "FMI(M0): \t2.89");
    // The 10 degree observer and a formula with blanks, pair 1 (the joined
    // texts are worked in the copy test below).
    s.twoDegree = false;
    // The odd rows, which pair 1 takes, are still empty in this snapshot. That is why only the
    // heads and the index caption are checked below and not the rows.
    s.formula = "CIE94 (2:2)";
    EXPECT_TRUE(fc::FiTable(s, 1, 1).startsWith("Fluorescence Index (M1 vs M2, D50, 10 deg. Obs.)\nMx\tL*\ta*\tb*\nM1\t"));
    EXPECT_TRUE(fc::FiTable(s, 1, 1).contains("\nFI(CIE94 (2:2)): \t"));
    EXPECT_TRUE(fc::FmiTable(s, 1).startsWith("Fluorescence Metamerism Index (M1, D50, 10 deg. Obs.)\n"
                                              "Patch\tM1_L*\tM1_a*\tM1_b*\tM2_L*\tM2_a*\tM2_b*\tFI(CIE94 (2:2))\n"));

    // LA makes it the Plus and SA the plain model, and the NoAmb ending changes nothing. An empty
    // code still gets a line, the same as the i1Pro 2.
    struct Code {
        const char* code;
        const char* line;
    } codes[] = {{"i1Pro3(SA)", "i1Pro 3 (XRGA)"},          {"i1Pro3(SA)NoAmb", "i1Pro 3 (XRGA)"},
                 {"i1Pro3(LA)", "i1Pro 3 Plus (XRGA)"},     {"i1Pro3(LA)NoAmb", "i1Pro 3 Plus (XRGA)"},
                 {"i1Pro2", "i1Pro 2 (XRGA)"},              {"", "i1Pro 2 (XRGA)"}};
    for (const Code& c : codes)
        EXPECT_EQ(fc::Instrumentation(c.code), c.line) << c.code;
}

// Goes through the menus of the data areas, the FI labels and the FMI areas with neither, one or
// both sides lit. The data areas and labels look at the light of their own side first, while
// anything about metamerism needs both.
TEST_F(FcReportTest, MenusFollowTheLights) {
    struct Case {
        bool reference, sample;
        int area;
        QStringList items;
    };
    // The single item of a menu with nothing to offer: the menu still opens and does not come up
    // empty.
    const QString none = "(no data to copy)";
    const QStringList ref0 = {"Copy Reference M0 data (Ill-A)", "Copy Reference FI data (M0 vs M2; Ill-A)",
                              "Copy All Reference FI data"};
    // Area 7 shows M2 under D50. Its own line is therefore M2, but its FI table is that of the
    // pair it belongs to, M1 against M2.
    const QStringList sam7 = {"Copy Sample M2 data (D50)", "Copy Sample FI data (M1 vs M2; D50)",
                              "Copy All Sample FI data"};
    const QStringList ref3 = {"Copy Reference M2 data (D50)", "Copy Reference FI data (M1 vs M2; D50)",
                              "Copy All Reference FI data"};
    // With the other side lit as well, the side's own three items stay as they were and the
    // metamerism items follow after a separator.
    const QStringList both0 = ref0 + QStringList{"-", "Copy FMI(M0) data (Ill-A)", "Copy All Fluorescence Analysis data"};
    const QStringList both7 = sam7 + QStringList{"-", "Copy FMI(M1) data (D50)", "Copy All Fluorescence Analysis data"};
    // The light of the area's own side decides: with the reference alone, area 3 has its three
    // items while area 4, the first of the sample, has none.
    const Case cases[] = {
        {false, false, 0, {none}}, {false, false, 7, {none}}, {true, false, 0, ref0}, {true, false, 3, ref3},
        {true, false, 4, {none}},  {false, true, 1, {none}},  {false, true, 7, sam7}, {true, true, 0, both0},
        {true, true, 7, both7},
    };
    for (const Case& c : cases) {
        tools::FC& w = checkOf(c.reference, c.sample);
        EXPECT_EQ(menu([&](MenuItem& b) { return w.FC_data_ConstructContextualMenu(c.area, b, 0, 0); }), c.items)
            << c.reference << c.sample << " area " << c.area;
    }
    // Labels 0 and 1 are the reference's under A and D50, 2 and 3 the sample's. Label 3 is thus
    // side 1, pair 1: the sample's M1 against M2 under D50.
    struct Label {
        bool reference, sample;
        int label;
        QStringList items;
    } labels[] = {
        {false, true, 0, {none}},
        {false, true, 1, {none}},
        {false, true, 3, {"Copy FI value", "Copy Sample FI data (M1 vs M2; D50)", "Copy All Sample FI data"}},
        {true, false, 0, {"Copy FI value", "Copy Reference FI data (M0 vs M2; Ill-A)", "Copy All Reference FI data"}},
        {true, false, 2, {none}},
    };
    for (const Label& c : labels) {
        tools::FC& w = checkOf(c.reference, c.sample);
        EXPECT_EQ(menu([&](MenuItem& b) { return w.FC_FItext_ConstructContextualMenu(c.label, b, 0, 0); }), c.items)
            << c.label;
    }
    // One lit side is not enough here, although checkOf has put values into both metamerism
    // indices: the menu goes by the lights and not by the numbers.
    struct Fmi {
        bool reference, sample;
        int area;
        QStringList items;
    } fmis[] = {
        {true, false, 0, {none}},
        {false, true, 1, {none}},
        {true, true, 0, {"Copy FMI value", "Copy FMI(M0) data (Ill-A)", "Copy All Fluorescence Analysis data"}},
        {true, true, 1, {"Copy FMI value", "Copy FMI(M1) data (D50)", "Copy All Fluorescence Analysis data"}},
    };
    for (const Fmi& c : fmis) {
        tools::FC& w = checkOf(c.reference, c.sample);
        EXPECT_EQ(menu([&](MenuItem& b) { return w.FC_FMIdata_ConstructContextualMenu(c.area, b, 0, 0); }), c.items)
            << c.area;
    }
    // A light of another colour than pure red counts as measured.
    tools::FC& w = checkOf(true, false);
    w.FC_status(0).SetFillColor(QColor(0xFE, 0, 0));
    EXPECT_EQ(menu([&](MenuItem& b) { return w.FC_data_ConstructContextualMenu(1, b, 0, 0); }).size(), 3);
}

// Each of the eight L*a*b* areas, right-clicked as the user does with both
// sides measured: its menu offers the FI and FMI tables of its own light
// (M0 and M2 under A in the left column, M1 and M2 under D50 in the right,
// on either side), and each copies that light's table of its side.
TEST_F(FcReportTest, EachAreasRightClickCopiesTheTablesOfItsOwnLight) {
    tools::FC& w = checkOf(true, true);
    framework::ScopedScriptedContextMenus menus;
    // Sends what a right-click produces, in order: the press, the request for the menu, the
    // release. The release names no button as still held, since the right one has just gone up.
    // sendEvent delivers each at once, so the menu has been answered by the time this returns.
    const auto rightClick = [&](QWidget& area) {
        const QPoint at = area.rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(area.mapToGlobal(at)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &press);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, area.mapToGlobal(at));
        QApplication::sendEvent(&area, &menu);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(area.mapToGlobal(at)), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &release);
    };
    // The heads and first rows of the tables of each light and side.
    const char* const kA = "Fluorescence Index (M0 vs M2, Illuminant-A, ";
    const char* const kD50 = "Fluorescence Index (M1 vs M2, D50, ";
    const char* const kFmiA = "Fluorescence Metamerism Index (M0, Illuminant-A, ";
    const char* const kFmiD50 = "Fluorescence Metamerism Index (M1, D50, ";
    // An even area belongs to A and an odd one to D50, and areas below 4 are the reference's. Area
    // 6 is therefore the sample under A: its own item is M2, yet its FI table must hold the
    // sample's M0 row, 94.80.
    const struct {
        int area;
        const char* data;  // the area's own item
        const char* fi;
        const char* fiHead;
        const char* fiRow;  // the side's reading under the light
        const char* fmi;
        const char* fmiHead;
    } cases[] = {
        {0, "Copy Reference M0 data (Ill-A)", "Copy Reference FI data (M0 vs M2; Ill-A)", kA, "\nM0\t95.02\t2.31\t-9.87\n",
         "Copy FMI(M0) data (Ill-A)", kFmiA},
        {1, "Copy Reference M1 data (D50)", "Copy Reference FI data (M1 vs M2; D50)", kD50, "\nM1\t94.90\t2.05\t-8.10\n",
         "Copy FMI(M1) data (D50)", kFmiD50},
        {2, "Copy Reference M2 data (Ill-A)", "Copy Reference FI data (M0 vs M2; Ill-A)", kA,
         "\nM0\t95.02\t2.31\t-9.87\n", "Copy FMI(M0) data (Ill-A)", kFmiA},
        {3, "Copy Reference M2 data (D50)", "Copy Reference FI data (M1 vs M2; D50)", kD50,
         "\nM1\t94.90\t2.05\t-8.10\n", "Copy FMI(M1) data (D50)", kFmiD50},
        {4, "Copy Sample M0 data (Ill-A)", "Copy Sample FI data (M0 vs M2; Ill-A)", kA, "\nM0\t94.80\t1.64\t-6.12\n",
         "Copy FMI(M0) data (Ill-A)", kFmiA},
        {5, "Copy Sample M1 data (D50)", "Copy Sample FI data (M1 vs M2; D50)", kD50, "\nM1\t94.77\t1.50\t-5.00\n",
         "Copy FMI(M1) data (D50)", kFmiD50},
        {6, "Copy Sample M2 data (Ill-A)", "Copy Sample FI data (M0 vs M2; Ill-A)", kA, "\nM0\t94.80\t1.64\t-6.12\n",
         "Copy FMI(M0) data (Ill-A)", kFmiA},
        {7, "Copy Sample M2 data (D50)", "Copy Sample FI data (M1 vs M2; D50)", kD50, "\nM1\t94.77\t1.50\t-5.00\n",
         "Copy FMI(M1) data (D50)", kFmiD50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        QWidget& area = *w.FC_data(c.area).Widget();
        menus.shown.clear();
        // One choice for each of the two right-clicks below: the first takes the FI table, the
        // second the FMI table.
        menus.choices = {QString::fromLatin1(c.fi), QString::fromLatin1(c.fmi)};
        // A text no item copies, so a click that leaves the clipboard alone fails the checks
        // instead of passing on the previous area's table.
        clipboard.text = "before";
        rightClick(area);
        // Fatal, because the first menu is indexed next.
        ASSERT_EQ(menus.shown.size(), 1u);
        QStringList items;
        for (const MenuItem& m : menus.shown[0].children)
            items << m.text;
        const QString all = c.area < 4 ? "Copy All Reference FI data" : "Copy All Sample FI data";
        EXPECT_EQ(items, QStringList({c.data, c.fi, all, "-", c.fmi, "Copy All Fluorescence Analysis data"}));
        EXPECT_TRUE(clipboard.text.startsWith(c.fiHead)) << clipboard.text.toStdString();
        EXPECT_TRUE(clipboard.text.contains(c.fiRow)) << clipboard.text.toStdString();
        clipboard.text = "before";
        rightClick(area);
        EXPECT_TRUE(clipboard.text.startsWith(c.fmiHead)) << clipboard.text.toStdString();
    }
}

// Calls the menu actions directly with each kind of item, then exports and looks for the same
// tables in the file, so that clipboard and report cannot drift apart.
TEST_F(FcReportTest, EveryItemCopiesItsTextAndTheReportHoldsTheSameTables) {
    tools::FC& w = checkOf(true, true);
    w.FC_DeltaSel().SetListIndex(4);  // "CMC (2:1)"
    w.FC_Observer(1).SetValue(true);
    checkOf(true, true);  // the values as set, after the selectors' recomputation
    // The tables of checkOf's values at 10 degrees under CMC (2:1).
    const QString kFiRefA = "Fluorescence Index (M0 vs M2, Illuminant-A, 10 deg. Obs.)\nMx\tL*\ta*\tb*\n"
                            "M0\t95.02\t2.31\t-9.87\nM2\t94.61\t1.42\t-1.95\nFI(CMC (2:1)): \t8.15";
    const QString kFiRefD50 = "Fluorescence Index (M1 vs M2, D50, 10 deg. Obs.)\nMx\tL*\ta*\tb*\n"
                              "M1\t94.90\t2.05\t-8.10\nM2\t94.70\t1.40\t-1.90\nFI(CMC (2:1)): \t6.30";
    const QString kFiSampleA = "Fluorescence Index (M0 vs M2, Illuminant-A, 10 deg. Obs.)\nMx\tL*\ta*\tb*\n"
                               "M0\t94.80\t1.64\t-6.12\nM2\t94.55\t1.38\t-1.02\nFI(CMC (2:1)): \t5.26";
    const QString kFiSampleD50 = "Fluorescence Index (M1 vs M2, D50, 10 deg. Obs.)\nMx\tL*\ta*\tb*\n"
                                 "M1\t94.77\t1.50\t-5.00\nM2\t94.60\t1.35\t-1.00\nFI(CMC (2:1)): \t4.10";
    const QString kFmiA = "Fluorescence Metamerism Index (M0, Illuminant-A, 10 deg. Obs.)\n"
                          "Patch\tM0_L*\tM0_a*\tM0_b*\tM2_L*\tM2_a*\tM2_b*\tFI(CMC (2:1))\n"
                          "Ref.\t95.02\t2.31\t-9.87\t94.61\t1.42\t-1.95\t8.15\n"
                          "Sample\t94.80\t1.64\t-6.12\t94.55\t1.38\t-1.02\t5.26\nFMI(M0): \t2.89";
    const QString kFmiD50 = "Fluorescence Metamerism Index (M1, D50, 10 deg. Obs.)\n"
                            "Patch\tM1_L*\tM1_a*\tM1_b*\tM2_L*\tM2_a*\tM2_b*\tFI(CMC (2:1))\n"
                            "Ref.\t94.90\t2.05\t-8.10\t94.70\t1.40\t-1.90\t6.30\n"
                            "Sample\t94.77\t1.50\t-5.00\t94.60\t1.35\t-1.00\t4.10\nFMI(M1): \t1.93";
    // Runs one menu action and gives back what it left on the clipboard. It takes a pointer to the
    // handler because the data areas, the FI labels and the FMI areas each have their own with the
    // same parameters. The handlers find their work by the item's text, so that is all the item
    // carries.
    auto choose = [&](auto handler, int index, const QString& item) {
        clipboard.text = "before";
        MenuItem m;
        m.text = item;
        EXPECT_FALSE((w.*handler)(index, m)) << item.toStdString();
        return clipboard.text;
    };
    const auto data = &tools::FC::FC_data_ContextualMenuAction;
    const auto label = &tools::FC::FC_FItext_ContextualMenuAction;
    const auto fmi = &tools::FC::FC_FMIdata_ContextualMenuAction;
    // Each area's own line, whichever area's menu chose it.
    const char* const dataItems[] = {"Copy Reference M0 data (Ill-A)", "Copy Reference M1 data (D50)",
                                     "Copy Reference M2 data (Ill-A)", "Copy Reference M2 data (D50)",
                                     "Copy Sample M0 data (Ill-A)",    "Copy Sample M1 data (D50)",
                                     "Copy Sample M2 data (Ill-A)",    "Copy Sample M2 data (D50)"};
    // Area 7 - r is always on the other side from row r, so the right line can only come from the
    // item's text and not from the area that was clicked.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(choose(data, 7 - r, dataItems[r]), QString(kData[r]).replace(" / ", "\t")) << r;
    EXPECT_EQ(choose(data, 3, "Copy Reference FI data (M1 vs M2; D50)"), kFiRefD50);
    // The item names the sample though area 0 is the reference's. The A table comes first, then
    // the D50 one, with an empty line between them.
    EXPECT_EQ(choose(data, 0, "Copy All Sample FI data"), kFiSampleA + "\n\n" + kFiSampleD50);
    EXPECT_EQ(choose(data, 6, "Copy FMI(M0) data (Ill-A)"), kFmiA);
    EXPECT_EQ(choose(data, 1, "Copy All Fluorescence Analysis data"), kFmiA + "\n\n" + kFmiD50);
    // Choosing the placeholder empties the clipboard: the "before" that choose put there is gone.
    EXPECT_EQ(choose(data, 1, "(no data to copy)"), "");
    // The number comes from FC_FIvalue[3], formatted with two decimals. checkOf does not touch the
    // label's own text, which still shows what the selectors' recomputation wrote.
    EXPECT_EQ(choose(label, 3, "Copy FI value"), "4.10");
    EXPECT_EQ(choose(label, 0, "Copy FI value"), "8.15");
    EXPECT_EQ(choose(label, 1, "Copy All Reference FI data"), kFiRefA + "\n\n" + kFiRefD50);
    EXPECT_EQ(choose(label, 2, "Copy Sample FI data (M0 vs M2; Ill-A)"), kFiSampleA);
    EXPECT_EQ(choose(label, 2, "(no data to copy)"), "");
    // Unlike the FI labels, the FMI item copies what the area shows. The text is made to differ
    // from the stored 1.93 so that the two sources can be told apart.
    w.FC_FMIdata(1).SetText("  1.23");
    EXPECT_EQ(choose(fmi, 1, "Copy FMI value"), "1.23") << "the area's text, left-trimmed";
    EXPECT_EQ(choose(fmi, 1, "Copy FMI(M1) data (D50)"), kFmiD50);
    EXPECT_EQ(choose(fmi, 0, "Copy All Fluorescence Analysis data"), kFmiA + "\n\n" + kFmiD50);
    EXPECT_EQ(choose(fmi, 0, "(no data to copy)"), "");

    // The report's tables are the clipboard texts, CR LF in the file.
    const QString p = dir.filePath("report.txt");
    dialogs.answers.push_back(p);
    w.Export().Push();
    const QString file = QString::fromUtf8(readFile(p));
    // The clipboard texts use a bare line feed, so each is converted before the search; the empty
    // line between two tables becomes two CR LF pairs. The one added at the end demands that the
    // last index line is closed in the file too.
    for (const QString& t : {kFiRefA + "\n\n" + kFiRefD50, kFiSampleA + "\n\n" + kFiSampleD50, kFmiA + "\n\n" + kFmiD50})
        EXPECT_TRUE(file.contains(QString(t).replace("\n", "\r\n") + "\r\n")) << t.left(40).toStdString();

    // The menus through the areas' right-click, as the user opens them.
    framework::ScopedScriptedContextMenus menus;
    menus.choices.push_back("Copy FI value");
    w.FC_FItext(1).ShowContextMenu(5, 5);
    EXPECT_EQ(clipboard.text, "6.30");
    ASSERT_EQ(menus.shown.size(), 1u);
    EXPECT_EQ(menus.shown[0].Count(), 3);
}

// A full reflectance gives an L* of 100, which the area shows with one decimal where smaller
// values have two. Both the line and the table must take over that text: formatting the number
// anew would give 100.00.
TEST_F(FcReportTest, LargeValuesKeepTheAreasOneDecimal) {
    measured(0, Flat(1), Flat(1), Flat(1));
    tools::FC& w = fc();
    ASSERT_TRUE(w.FC_data(0).Text().startsWith("100.0 / "));
    MenuItem m;
    m.text = "Copy Reference M0 data (Ill-A)";
    w.FC_data_ContextualMenuAction(0, m);
    EXPECT_TRUE(clipboard.text.startsWith("100.0\t")) << clipboard.text.toStdString();
    m.text = "Copy Reference FI data (M0 vs M2; Ill-A)";
    w.FC_data_ContextualMenuAction(0, m);
    EXPECT_TRUE(clipboard.text.contains("\nM0\t100.0\t"));
}

// Compares whole files, so a change in wording, spacing, line ends or encoding shows. The cases
// cover both sides and either one alone, two formulas, both observers, three instruments and a
// missing serial number.
TEST_F(FcReportTest, ReportsByteForByte) {
    struct Case {
        bool reference, sample;
        const char* fixture;
        int formula;
        bool tenDegree;
        const char* code;
        const char* serial;
    } cases[] = {
        {true, true, "report_both.txt", 4, true, "i1Pro3(LA)", "1234567"},
        {true, false, "report_reference.txt", 6, false, "i1Pro2", "1234567"},
        {false, true, "report_sample.txt", 6, false, "i1Pro3(SA)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        tools::FC& w = checkOf(c.reference, c.sample);
        w.FC_DeltaSel().SetListIndex(c.formula);
        // The window keeps its observer from one case to the next, so it is set each time: the
        // first case leaves it at 10 degrees and the second needs 2.
        w.FC_Observer(c.tenDegree ? 1 : 0).SetValue(true);
        checkOf(c.reference, c.sample);  // the values as set, after the selectors' recomputation
        GV::InstrumentNameInternal = c.code;
        GV::Instrument_SN = c.serial;
        poll().SetRunMode(Timer::Mode::Multiple);
        prompt.modes.clear();
        const QString p = dir.filePath(QString(c.fixture));
        dialogs.answers.push_back(p);
        w.Export().Push();
        EXPECT_EQ(readFile(p), expected(c.fixture).toUtf8());
        EXPECT_TRUE(texts().isEmpty());
        ASSERT_FALSE(dialogs.requests.empty());
        EXPECT_EQ(dialogs.requests.back().suggestedName, "Fluorescence_Report");
        EXPECT_EQ(dialogs.requests.back().types.at(0).extensions, QStringList({"txt"}));
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    }
}

// Takes the export through its early endings one after another on the same window. The poll starts
// as Off, Multiple and Single in turn, so a road that restores a fixed mode instead of the earlier
// one is caught.
TEST_F(FcReportTest, SavingWithoutDataCancelledAndFailing) {
    tools::FC& w = checkOf(false, false);
    // No data: the message only, no dialog; the poll gets its mode back.
    poll().SetRunMode(Timer::Mode::Off);
    w.Export().Push();
    EXPECT_EQ(texts(), QStringList({"There is no data to export!\nPlease acquire at least one data set."}));
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);

    // Cancelled: nothing written, nothing told.
    checkOf(true, false);
    prompt.shown.clear();
    poll().SetRunMode(Timer::Mode::Multiple);
    prompt.modes.clear();
    // No answer is queued, so the dialog is cancelled. The one request counted below is this one,
    // which also shows that the export without data opened none.
    w.Export().Push();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.txt"}, QDir::Files).isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    // A write that fails half-way: EM-35, the old file as it was; the poll
    // rested while the message showed.
    const QString p = dir.filePath("old.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    dialogs.answers.push_back(p);
    {
        // The report is longer than 64 bytes, so the write breaks off. The saving is queued, hence
        // the queue has to be finished inside this block: after it the limit is gone and the write
        // would succeed.
        const FileSizeLimit limit(64);
        w.Export().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].contains("\n(EM-35) The < old.txt > file could not be written.\n"));
    EXPECT_EQ(readFile(p), "old");
    // The list was cleared before the cancelled export, which showed no message, so the single
    // entry belongs to the failed write.
    EXPECT_EQ(prompt.modes, std::vector<Timer::Mode>({Timer::Mode::Off}));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    // A target that is not a file: EM-34.
    QDir(dir.path()).mkdir("folder.txt");
    // A directory carrying the chosen name. Earlier messages are still in the list here, so only
    // the last one is looked at.
    dialogs.answers.push_back(dir.filePath("folder.txt"));
    w.Export().Push();
    EXPECT_TRUE(texts().back().contains("\n(EM-34) The < folder.txt > file"));

    // Any other failure on the way: EM-39, and the poll back as it was.
    struct Failing : framework::FileDialogs {
        // Throws from inside the export, between the start of the saving and any write, where the
        // window has to catch it, tell the user and still restore the poll.
        QString Choose(const framework::FileRequest&) override { throw std::runtime_error("no dialog"); }
    } failing;
    // Takes the place of the fixture's scripted dialogs until the test ends. It is declared after
    // the object it installs, so it is undone before that object goes.
    platform::ScopedSeam<framework::FileDialogs> failingScope(failing);
    poll().SetRunMode(Timer::Mode::Single);
    w.Export().Push();
    EXPECT_EQ(texts().back(), "(EM-39) An unknown Exception error occured when saving the file.\n"
                              "Please contact Zelvarin for help.");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
}

// The refusal must come before the file is touched: one message that opens with the system's
// reason, and the old content unchanged.
TEST_F(FcReportTest, AReadOnlyReportStaysAsItWas) {
    tools::FC& w = checkOf(true, true);
    const QString p = dir.filePath("locked.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Reading stays allowed, since the test reads the file back at the end.
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    test_support::ScopedWriteFailures failures;
    // Permission bits do not hold back a superuser, so the refusal is tied to the save's checking
    // step for this path as well.
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, p, p);
    dialogs.answers.push_back(p);
    w.Export().Push();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "Permission denied\n(EM-34) The < locked.txt > file cannot be replaced: there is no "
                          "permission to change it.\nThe data was NOT saved!");
    EXPECT_EQ(readFile(p), "old");
}

TEST_F(FcReportTest, ASaveKilledHalfWayLeavesTheFileWhole) {
    tools::FC& w = checkOf(true, true);
    const QString p = dir.filePath("killed.txt");
    // The path handed over must be the one the dialog answers with, or the helper would watch a
    // file the export never writes. The answer is queued inside the lambda so that each run of it
    // has its own.
    tool_test::ExpectAKilledSaveLeavesTheFileWhole(p, [&] {
        dialogs.answers.push_back(p);
        w.Export().Push();
    });
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(FcReportTest, AFailedSaveSaysTheSystemsReason) {
    // At least one side has to be lit: without data the export stops at its message before it asks
    // for a file, and no failing step would be reached.
    tools::FC& w = checkOf(true, true);
    const QString p = dir.filePath("killed.txt");
    tool_test::ExpectFailedSavesToSayWhy(p, [&] {
        dialogs.answers.push_back(p);
        w.Export().Push();
    });
}

}  // namespace

}  // namespace fc_test
