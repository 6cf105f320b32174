// The Metamerism Index copy menus and clipboard texts: the captions by area,
// text, partner and "M0" state, and the tables, checked against texts
// written out by hand.

#include "tests/tools/metamerism/mi_fixture.h"
#include "tools/metamerism/mi_copies.h"

#include <QMouseEvent>

namespace mi_test {
namespace {

// A window state with hand-picked values: reference D65, test A, 10 degrees,
// CIEDE2000, both sides present, M2 selected, "M0" enabled.
class MiCopiesTest : public ::testing::Test {
protected:
    // The texts only say whether an area has something to copy, while the copied numbers come from
    // the results. The two disagree on purpose here: the HunterLab text is "1", yet its value
    // copies as "12.30" under M2.
    void SetUp() override {
        // The snapshot holds a pointer to r, so a test may change r later and the next copy reads
        // the new number.
        s.results = &r;
        s.illuminant = {QStringLiteral("D65"), QStringLiteral("A")};
        s.ciiIlluminant = QStringLiteral("D65");
        s.formula = QStringLiteral("CIEDE2000");
        s.condition = 2;
        s.sidePresent = {true, true};
        s.texts.data = {"x", "x", "x", "x", "x"};
        s.texts.smi = {"1", "1", "1"};
        s.texts.mi = "1";
        // One text for each case the menus must tell apart: a number, "N.A.", a zero, and the
        // label with nothing after it.
        s.texts.cii = {"CII: 1.00", "CII: N.A.", "CII: .00", "CII:"};
        for (int m = 0; m <= 2; ++m)
            for (int c = 0; c <= 2; ++c) {
                // The indices are component, condition and column; columns 0 and 1 are the
                // reference under the first and second illuminant, 2 and 3 the sample. Each cell
                // gets its own number, so a mixed-up index shows in the copied text: a* of M2 in
                // column 3 is 20 + 1 + 0.3 - 20 = 1.30. The -20 also gives a* some negative
                // values.
                for (int k = 0; k <= 3; ++k)
                    r.MI_Lab(c, m, k) = 10 * m + c + 0.1 * k + (c == 1 ? -20.0 : 0.0);
                r.MI_Lab_MC(c, m) = 50 + m + 0.5 * c;
            }
        // The second index follows the SMI areas: 0 and 1 are the two illuminants, 2 the corrected
        // sample. M1 corrected is 0.5 + 1 + 0.5 = 2.00.
        for (int m = 0; m <= 2; ++m)
            for (int n = 0; n <= 2; ++n)
                r.MI_DEvalue(m, n) = 0.5 + m + 0.25 * n;
        r.MI_value(0) = 0.42;
        // Three decimals, so that the copies must round to two: 1.234 becomes "1.23", and the
        // 0.987 below becomes ".99".
        r.MI_value(1) = 1.234;
        r.MI_value(2) = 12.3;
        r.MI_CIIvalue(0, 1) = 1.234;
        r.MI_CIIvalue(1, 1) = 0.987;
        r.MI_CIIvalue(2, 1) = 2.5;
    }
    mi::Results r;
    mi::Snapshot s;
};

TEST_F(MiCopiesTest, LabAreaMenusFollowTextPartnerAndM0) {
    // The illuminants are swapped against SetUp, so area 0 must take its name from the selection
    // and not from a fixed "D65".
    s.illuminant = {QStringLiteral("A"), QStringLiteral("D65")};
    // The three-condition caption of area 0 places "for" before the illuminant, while area 1
    // places it after. A copy is chosen by its caption, so the menu and the copy function must
    // agree on the exact wording.
    EXPECT_EQ(mi::LabMenu(s, 0), QStringList({"Copy Reference data (Ill-A)", "Copy Reference data for (Ill-A) M0, M1, and M2",
                                             "-", "Copy DeltaE*/SMI data (Ill-A)",
                                             "Copy DeltaE*/SMI data (Ill-A) for M0, M1, and M2",
                                             "Copy All Metamerism Index data",
                                             "Copy All Metamerism Index data for M0, M1, and M2"}));
    EXPECT_EQ(mi::LabMenu(s, 1).first(), "Copy Reference data (D65)");
    EXPECT_EQ(mi::LabMenu(s, 1)[1], "Copy Reference data (D65) for M0, M1, and M2");
    EXPECT_EQ(mi::LabMenu(s, 4)[0], "Copy Sample data (D65-corr.)");
    EXPECT_EQ(mi::LabMenu(s, 4)[4], "Copy DeltaE*/SMI data (D65-corr.) for M0, M1, and M2");
    // The partner missing (pure red): own items only; "M0" disabled: no three-condition item.
    s.sidePresent[0] = false;
    // Without a reference, the sample area loses the DeltaE* and all-data items, and the separator
    // with them, as those tables need both sides.
    EXPECT_EQ(mi::LabMenu(s, 2), QStringList({"Copy Sample data (Ill-A)", "Copy Sample data (Ill-A) for M0, M1, and M2"}));
    s.sidePresent[0] = true;
    s.m0Enabled = false;
    // Both sides are back, so the separator and the pair's tables return, each for the selected
    // condition only.
    EXPECT_EQ(mi::LabMenu(s, 3), QStringList({"Copy Sample data (D65)", "-", "Copy DeltaE*/SMI data (D65)",
                                             "Copy All Metamerism Index data"}));
    // An empty area; a notice counts as data.
    s.texts.data[1].clear();
    EXPECT_EQ(mi::LabMenu(s, 1), QStringList({"(no data to copy)"}));
    s.texts.data[4] = "Reference required!";
    // Four entries with "M0" still disabled: the area's own copy, the separator, the DeltaE* table
    // and the all-data table.
    EXPECT_EQ(mi::LabMenu(s, 4).size(), 4);
    // Amb-1 starts with A but keeps its name.
    s.illuminant[1] = QStringLiteral("Amb-1");
    EXPECT_EQ(mi::LabMenu(s, 3)[0], "Copy Sample data (Amb-1)");
}

TEST_F(MiCopiesTest, HunterSmiAndCiiMenus) {
    EXPECT_EQ(mi::HunterMenu(s), QStringList({"Copy MI (HunterLab) value", "Copy MI (HunterLab) values for M0, M1, and M2",
                                             "-", "Copy All Metamerism Index data",
                                             "Copy All Metamerism Index data for M0, M1, and M2"}));
    // The SMI menu offers both the bare values and the whole table; the HunterLab menu above has
    // no DeltaE* table.
    EXPECT_EQ(mi::SmiMenu(s, 1), QStringList({"Copy DeltaE*/SMI value (Ill-A)",
                                             "Copy DeltaE*/SMI values (Ill-A) for M0, M1, and M2", "-",
                                             "Copy DeltaE*/SMI data (Ill-A)", "Copy DeltaE*/SMI data (Ill-A) for M0, M1, and M2",
                                             "Copy All Metamerism Index data",
                                             "Copy All Metamerism Index data for M0, M1, and M2"}));
    s.m0Enabled = false;
    EXPECT_EQ(mi::SmiMenu(s, 2), QStringList({"Copy MI (CIE15) value", "-", "Copy DeltaE*/SMI data (Ill-A-corr.)",
                                             "Copy All Metamerism Index data"}));
    EXPECT_EQ(mi::SmiMenu(s, 0)[0], "Copy DeltaE*/SMI value (D65)");
    EXPECT_EQ(mi::HunterMenu(s).size(), 3);
    s.m0Enabled = true;
    // No separator in the CII menus; "CII:" alone has nothing to copy, "CII: N.A." has.
    EXPECT_EQ(mi::CiiMenu(s, 1), QStringList({"Copy CII value (Reference; Ill-A vs D65)",
                                             "Copy CII values for M0, M1, and M2 (Reference; Ill-A vs D65)"}));
    EXPECT_EQ(mi::CiiMenu(s, 0)[0], "Copy CII value (Reference; D65 vs D65)");
    EXPECT_EQ(mi::CiiMenu(s, 2)[0], "Copy CII value (Sample; D65 vs D65)");
    EXPECT_EQ(mi::CiiMenu(s, 3), QStringList({"(no data to copy)"}));
    s.texts.mi.clear();
    s.texts.smi[0].clear();
    // Only the texts were cleared and the results still hold numbers, so the placeholder depends
    // on the text alone.
    EXPECT_EQ(mi::HunterMenu(s), QStringList({"(no data to copy)"}));
    EXPECT_EQ(mi::SmiMenu(s, 0), QStringList({"(no data to copy)"}));
}

TEST_F(MiCopiesTest, ValueAndThreeConditionCopies) {
    // The HunterLab table of the Part's example.
    EXPECT_EQ(mi::HunterCopy(s, "Copy MI (HunterLab) values for M0, M1, and M2"),
              "Metamerism Index (HunterLab, D65 and Illuminant-A, 10 deg. Obs.)\nMx\tMI\nM0\t.42\nM1\t1.23\nM2\t12.30");
    // The single value follows the selected condition, M2 here, and is M0's .42 after the change
    // below.
    EXPECT_EQ(mi::HunterCopy(s, "Copy MI (HunterLab) value"), "12.30");
    s.condition = 0;
    EXPECT_EQ(mi::HunterCopy(s, "Copy MI (HunterLab) value"), ".42");
    // SMI values: one number, or the table titled by the area.
    EXPECT_EQ(mi::SmiCopy(s, 2, "Copy MI (CIE15) value"), "1.00");
    // Area 0 reads the first column of differences, 0.5 + m. Its title names the formula, which
    // the title of area 1 leaves out.
    EXPECT_EQ(mi::SmiCopy(s, 0, "Copy DeltaE*/SMI values (D65) for M0, M1, and M2"),
              "DeltaE*/SMI (D65, 10 deg. Obs., CIEDE2000)\nMx\tDeltaE*\nM0\t.50\nM1\t1.50\nM2\t2.50");
    EXPECT_EQ(mi::SmiCopy(s, 1, "Copy DeltaE*/SMI values (Ill-A) for M0, M1, and M2").section('\n', 0, 0),
              "DeltaE*/SMI (Illuminant-A, 10 deg. Obs.)");
    s.observer2 = true;
    EXPECT_EQ(mi::SmiCopy(s, 2, "Copy MI (CIE15) values for M0, M1, and M2").section('\n', 0, 1),
              "Metamerism Index (CIE15, D65 and Illuminant-A-corr., 2 deg. Obs.)\nMx\tMI");
    // The CII table of the Part's example, taken untrimmed.
    s.observer2 = false;
    EXPECT_EQ(mi::CiiCopy(s, 1, "Copy CII values for M0, M1, and M2 (Reference; Ill-A vs D65)"),
              "Color Inconstancy Index (Reference, Illuminant-A vs D65, 10 deg. Obs.)\nMx\tCII\nM0\t1.23\nM1\t.99\nM2\t2.50");
    s.condition = 1;
    EXPECT_EQ(mi::CiiCopy(s, 1, "Copy CII value (Reference; Ill-A vs D65)"), ".99");
    // Reference and sample copies: one line, or the five-line table.
    s.condition = 2;
    // Area 3 is column 3 of the results under M2: 20 + 0.3, 21 + 0.3 - 20 and 22 + 0.3, joined by
    // tabs without a title.
    EXPECT_EQ(mi::LabCopy(s, 3, "Copy Sample data (Ill-A)"), "20.30\t1.30\t22.30");
    // Area 4 reads the corrected values, 50 + m + 0.5 c, and not one of the four measured columns.
    EXPECT_EQ(mi::LabCopy(s, 4, "Copy Sample data (Ill-A-corr.) for M0, M1, and M2"),
              "Sample data (Illuminant-A-corr., 10 deg. Obs.)\nMx\tL*\ta*\tb*\nM0\t50.00\t50.50\t51.00\n"
              "M1\t51.00\t51.50\t52.00\nM2\t52.00\t52.50\t53.00");
    EXPECT_EQ(mi::LabCopy(s, 0, "Copy Reference data for (D65) M0, M1, and M2").section('\n', 0, 2),
              "Reference data (D65, 10 deg. Obs.)\nMx\tL*\ta*\tb*\nM0\t.00\t-19.00\t2.00");
}

TEST_F(MiCopiesTest, DataTablesAndAllDataShareOneBuilderPerTable) {
    s.condition = 1;
    s.formula = QStringLiteral("CMC (2:1)");
    const QString t = mi::LabCopy(s, 4, "Copy DeltaE*/SMI data (Ill-A-corr.)");
    // The corrected table sets the reference under the second illuminant (column 1: 10.10, -8.90,
    // 12.10) against the corrected sample.
    EXPECT_EQ(t, "DeltaE*/SMI/MI (M1, Illuminant-A-corr., 10 deg. Obs.)\nPatch\tL*\ta*\tb*\n"
                 "Ref.\t10.10\t-8.90\t12.10\nSample\t51.00\t51.50\t52.00\nDeltaE*(CMC (2:1)): \t2.00");
    // L*a*b* areas 4, 1 and 0 use the layouts of SMI areas 2, 1 and 0.
    EXPECT_EQ(mi::SmiCopy(s, 2, "Copy DeltaE*/SMI data (Ill-A-corr.)"), t);
    // The reference and the sample area of one illuminant give the same table, so L*a*b* areas 1
    // and 3 both match SMI area 1.
    EXPECT_EQ(mi::LabCopy(s, 3, "Copy DeltaE*/SMI data (Ill-A)"), mi::SmiCopy(s, 1, "Copy DeltaE*/SMI data (Ill-A)"));
    EXPECT_EQ(mi::LabCopy(s, 2, "Copy DeltaE*/SMI data (D65)"), mi::LabCopy(s, 0, "Copy DeltaE*/SMI data (D65)"));
    const QString all3 = mi::LabCopy(s, 1, "Copy DeltaE*/SMI data (Ill-A) for M0, M1, and M2");
    // Three tables of five lines with a blank line between them: 3 * 5 + 2 = 17. Section 5,
    // counted from 0, is the first blank one.
    EXPECT_EQ(all3.count('\n') + 1, 17);
    EXPECT_TRUE(all3.startsWith("DeltaE*/SMI (M0, Illuminant-A, "));
    EXPECT_EQ(all3.section('\n', 5, 5), "");

    // The all-data table: one text from the L*a*b*, HunterLab and SMI menus.
    const QString one = mi::LabCopy(s, 2, "Copy All Metamerism Index data");
    // The corrected row repeats the reference under A, since only the sample is corrected. Its
    // DeltaE* of 2.00 appears again as MI (CIE15).
    EXPECT_EQ(one, "Metamerism Index (M1, 10 deg. Obs.)\n"
                   "Illum.\tRef_L*\tRef_a*\tRef_b*\tSam_L*\tSam_a*\tSam_b*\tDeltaE*(CMC (2:1))\n"
                   "D65\t10.00\t-9.00\t12.00\t10.20\t-8.80\t12.20\t1.50\n"
                   "Ill-A\t10.10\t-8.90\t12.10\t10.30\t-8.70\t12.30\t1.75\n"
                   "Ill-A-corr.\t10.10\t-8.90\t12.10\t51.00\t51.50\t52.00\t2.00\n"
                   "MI (CIE15-CMC (2:1)):\t2.00\n"
                   "MI (HunterLab): \t1.23");
    EXPECT_EQ(mi::HunterCopy(s, "Copy All Metamerism Index data"), one);
    EXPECT_EQ(mi::SmiCopy(s, 0, "Copy All Metamerism Index data"), one);
    const QString all = mi::HunterCopy(s, "Copy All Metamerism Index data for M0, M1, and M2");
    // Three tables of seven lines and two blank lines: 3 * 7 + 2 = 23.
    EXPECT_EQ(all.count('\n') + 1, 23);
    EXPECT_TRUE(all.startsWith("Metamerism Index (M0, 10 deg. Obs.)"));
    EXPECT_TRUE(all.endsWith("MI (HunterLab): \t12.30"));
    // The shortening stays in its table.
    EXPECT_TRUE(mi::HunterCopy(s, "Copy MI (HunterLab) values for M0, M1, and M2").contains("Illuminant-A"));
}

TEST_F(MiCopiesTest, TrimmingAndTheLocalesSeparator) {
    // Only the leading blanks and line ends go; the inner tab, which parts the cells, and the
    // trailing blank stay.
    EXPECT_EQ(mi::TrimLeading(" \t\r\n x\ty \n"), "x\ty \n");
    text::ScopedDecimalSeparator comma(QLatin1Char(','));
    EXPECT_EQ(mi::HunterCopy(s, "Copy MI (HunterLab) value"), "12,30");
    // Values below 1 are written without a leading zero, so the sign stands directly before the
    // separator: -0.25 becomes "-,25".
    r.MI_Lab(0, 2, 3) = -0.25;
    r.MI_Lab(1, 2, 3) = 0.5;
    r.MI_Lab(2, 2, 3) = 0;
    EXPECT_EQ(mi::LabCopy(s, 3, "Copy Sample data (Ill-A)"), "-,25\t,50\t,00");
}

// ---- on the window --------------------------------------------------------------------

using MiCopiesWindowTest = MiTest;

TEST_F(MiCopiesWindowTest, ARightClickOffersTheCaptionsAndAChoiceSetsTheClipboardOnce) {
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard;
    framework::ScopedScriptedContextMenus menus;
    tools::MI& w = mi();
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(w.MI_data(i).palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1)) << i;
    EXPECT_EQ(w.MI_dataMI().palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1));
    // A marker text: if the placeholder wrote anything, even an empty string, the check below
    // would see it.
    clipboard.text = "kept";

    // Nothing measured: the placeholder, which leaves the clipboard alone.
    menus.choices.push_back("(no data to copy)");
    w.MI_data(0).ShowContextMenu(5, 5);
    EXPECT_EQ(clipboard.text, "kept");

    // Entry 6 is D65 and entry 0 is A, as the captions chosen below show. Both are set before the
    // spectra are seeded.
    w.MI_illuminSel(0).SetListIndex(6);
    w.MI_illuminSel(1).SetListIndex(0);
    seed(0, Tcs(1));
    seed(1, Tcs(2));
    // The choice is queued before the menu is opened, because the scripted menu answers while
    // ShowContextMenu runs.
    menus.choices.push_back("Copy MI (HunterLab) value");
    w.MI_dataMI().ShowContextMenu(5, 5);
    EXPECT_EQ(clipboard.text, w.MI_dataMI().Text());
    menus.choices.push_back("Copy CII value (Sample; Ill-A vs D65)");
    w.MI_CIIText(3).ShowContextMenu(5, 5);
    // The copy is the number alone, so the five characters of "CII: " are cut from the shown text.
    EXPECT_EQ(clipboard.text, w.MI_CIIText(3).Text().mid(5));
    menus.choices.push_back("Copy Reference data (D65)");
    w.MI_data(0).ShowContextMenu(5, 5);
    // The window parts the components with " / ", the clipboard with tabs, so that they paste into
    // separate cells.
    EXPECT_EQ(clipboard.text, w.MI_data(0).Text().replace(" / ", "\t"));
    ASSERT_FALSE(menus.shown.empty());
    // The last menu has all seven entries, separator included, as both sides are present and the
    // three-condition items are offered.
    EXPECT_EQ(menus.shown.back().Count(), 7);
}

}  // namespace
}  // namespace mi_test
