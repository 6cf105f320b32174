// The measured results' texts: the read-outs by units and state, the menu
// per measured set and area, and the copy texts written out by hand.

#include "tools/munsell/munsell_measured.h"

#include <gtest/gtest.h>

namespace {

using tools::munsell::Measured;
using tools::munsell::MeasuredAreaText;
using tools::munsell::MeasuredCopyText;
using tools::munsell::MeasuredMenuItems;

// Three conditions with values at the format's thresholds.
Measured sample(const char* conditions, bool valid = true) {
    Measured m;
    // The flag is set apart from the values, so a test can pair a full set of stored results with
    // an invalid state.
    m.valid = valid;
    m.conditions = QString::fromLatin1(conditions);
    // One row per condition M0 to M2, in L*, a*, b* order. The values straddle the format's steps:
    // 9.994 reads 9.99 but 9.995 reads 10.0, and 99.949 reads 99.9 but 99.95 reads 100. Below one
    // the leading zero goes, so 0.5 reads .50.
    const double lab[3][3] = {{52.345, -3.2, 123.4}, {9.994, 9.995, 99.949}, {99.95, 0.5, -0.04}};
    // The N row has an empty chroma and the last row a chroma of N.A.; both must come through the
    // texts as stored.
    const char* hvc[3][3] = {{"5.0YR", "6.5", "12.0"}, {"N", "9.5", ""}, {"7.5PB", "4.0", "N.A."}};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) {
            // The matrices hold components in rows and conditions in columns, so the indices swap
            // against the arrays above. All three columns are filled whatever the conditions
            // string names, which lets a test show that unread conditions stay hidden even with
            // values stored.
            m.LABinMx(k, c) = lab[c][k];
            m.HVCoutMx(k, c) = QString::fromLatin1(hvc[c][k]);
        }
    return m;
}

TEST(MunsellMeasured, AreaTextsByUnitsAndState) {
    const struct {
        const char* conditions;
        bool valid;
        bool hvc;
        // Expected texts by area index, 0 to 2 for M0 to M2.
        QStringList areas;
    } rows[] = {
        {"M0M1M2", true, false, {"52.3/-3.20/123", "9.99/10.0/99.9", "100/.50/-.04"}},
        {"M0M1M2", true, true, {"5.0YR 6.5/12.0", "N 9.5/", "7.5PB 4.0/N.A."}},
        {"M0M1M2M3", true, true, {"5.0YR 6.5/12.0", "N 9.5/", "7.5PB 4.0/N.A."}},
        {"M2", true, false, {"M0 N.A.", "M1 N.A.", "100/.50/-.04"}},
        {"M0", true, true, {"5.0YR 6.5/12.0", "M1 N.A.", "M2 N.A."}},
        // The light red: nothing shown, whatever is stored.
        {"M0M1M2", false, true, {"", "", ""}},
        {"", true, false, {"", "", ""}},
    };
    for (const auto& r : rows) {
        // The rows share one EXPECT_EQ, so the trace tells which row failed. The std::string comes
        // first because two char pointers can't be added.
        SCOPED_TRACE(std::string(r.conditions) + (r.valid ? " valid" : " red") + (r.hvc ? " HVC" : " L*a*b*"));
        const Measured m = sample(r.conditions, r.valid);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(MeasuredAreaText(m, k, r.hvc, QLatin1Char('.')), r.areas[k]);
    }
    // The locale's separator; negatives follow their magnitude.
    Measured m = sample("M0");
    // This is a* of M0. Its magnitude is under 9.995, so it keeps two decimals and the sign takes
    // no digit away.
    m.LABinMx(1, 0) = -9.994;
    EXPECT_EQ(MeasuredAreaText(m, 0, false, QLatin1Char(',')), "52,3/-9,99/123");
}

TEST(MunsellMeasured, MenuItemsPerSetAndArea) {
    const QString useHvc0 = "Use the HVC (M0) results as inputs to \"Munsell to RGB and L*a*b*\"";
    const QString useLab0 = "Use the L*a*b* Ill-C (M0) results as inputs to \"L*a*b* to Munsell\"";
    // Whole lists are compared, so order and dashes count as much as wording. The area's own items
    // come first, then those that span the three conditions.
    const QStringList full1 = {"Use the HVC (M1) results as inputs to \"Munsell to RGB and L*a*b*\"",
                               "Use the L*a*b* Ill-C (M1) results as inputs to \"L*a*b* to Munsell\"",
                               "-",
                               "Copy data: HVC (M1) - Tab-delimited",
                               "Copy data: HVC (M1) - H V/C string",
                               "Copy data: HVC (M0, M1, M2) - Tab-delimited",
                               "Copy data: HVC (M0, M1, M2) - H V/C string",
                               "-",
                               "Copy data: M1 (L*a*b*, HVC)",
                               "-",
                               "Copy All data"};
    EXPECT_EQ(MeasuredMenuItems(sample("M0M1M2"), 1), full1);
    // The i1Pro 3 Plus set offers what its three read conditions give.
    EXPECT_EQ(MeasuredMenuItems(sample("M0M1M2M3"), 1), full1);
    // Another index counts as area 0.
    EXPECT_EQ(MeasuredMenuItems(sample("M0M1M2"), 7).front(), useHvc0);

    // With one condition read, its own area keeps the Use items, but the M0, M1, M2 items and
    // "Copy All data" drop out.
    const QStringList m0own = {useHvc0, useLab0, "-", "Copy data: HVC (M0) - Tab-delimited",
                               "Copy data: HVC (M0) - H V/C string", "-", "Copy data: M0 (L*a*b*, HVC)"};
    // The areas without a reading offer the one that exists, marked "only", and no Use items.
    const QStringList m0only = {"Copy data: HVC (M0 only) - Tab-delimited", "Copy data: HVC (M0 only) - H V/C string",
                                "-", "Copy data: M0 only (L*a*b*, HVC)"};
    EXPECT_EQ(MeasuredMenuItems(sample("M0"), 0), m0own);
    EXPECT_EQ(MeasuredMenuItems(sample("M0"), 1), m0only);
    EXPECT_EQ(MeasuredMenuItems(sample("M0"), 2), m0only);
    // M2's own area is 2 even when it is the sole condition: areas follow the condition's number,
    // not its place in the set.
    EXPECT_EQ(MeasuredMenuItems(sample("M2"), 2).front(),
              "Use the HVC (M2) results as inputs to \"Munsell to RGB and L*a*b*\"");
    EXPECT_EQ(MeasuredMenuItems(sample("M2"), 0),
              QStringList({"Copy data: HVC (M2 only) - Tab-delimited", "Copy data: HVC (M2 only) - H V/C string", "-",
                           "Copy data: M2 only (L*a*b*, HVC)"}));

    // The light red: one item whatever the set; another set: none.
    for (int area = 0; area < 3; ++area)
        EXPECT_EQ(MeasuredMenuItems(sample("M0M1M2", false), area), QStringList({"(no data to copy)"}));
    // Valid but without conditions gives an empty list, unlike the invalid state with its one
    // placeholder item.
    EXPECT_TRUE(MeasuredMenuItems(sample(""), 0).isEmpty());
    // M1 alone is not among the sets that get a menu, even in its own area.
    EXPECT_TRUE(MeasuredMenuItems(sample("M1"), 1).isEmpty());
}

TEST(MunsellMeasured, CopyTextsWrittenOut) {
    const Measured m = sample("M0M1M2");
    // The menu item's text is itself the key that selects what is composed.
    const auto copy = [&](const char* item) { return MeasuredCopyText(m, QString::fromUtf8(item), QLatin1Char('.')); };
    EXPECT_EQ(copy("Copy data: HVC (M0) - Tab-delimited"), "5.0YR\t6.5\t12.0");
    EXPECT_EQ(copy("Copy data: HVC (M0 only) - Tab-delimited"), "5.0YR\t6.5\t12.0");
    EXPECT_EQ(copy("Copy data: HVC (M2) - H V/C string"), "7.5PB 4.0/N.A.");
    EXPECT_EQ(copy("Copy data: HVC (M1) - H V/C string"), "N 9.5/");
    // The empty chroma leaves a trailing tab on the M1 row, which keeps four columns in each row.
    // No newline follows the last row.
    EXPECT_EQ(copy("Copy data: HVC (M0, M1, M2) - Tab-delimited"),
              "Mx\tH\tV\tC\nM0\t5.0YR\t6.5\t12.0\nM1\tN\t9.5\t\nM2\t7.5PB\t4.0\tN.A.");
    EXPECT_EQ(copy("Copy data: HVC (M0, M1, M2) - H V/C string"),
              "Mx\tHue Value/Chroma\nM0\t5.0YR 6.5/12.0\nM1\tN 9.5/\nM2\t7.5PB 4.0/N.A.");
    // The heading is the bare condition name; the "only" of the item text is not carried into it,
    // as the M2 case below shows.
    EXPECT_EQ(copy("Copy data: M1 (L*a*b*, HVC)"), "M1\nL*a*b*\t9.99\t10.0\t99.9\nHVC\tN\t9.5\t");
    EXPECT_EQ(copy("Copy data: M2 only (L*a*b*, HVC)"), "M2\nL*a*b*\t100\t.50\t-.04\nHVC\t7.5PB\t4.0\tN.A.");
    EXPECT_EQ(copy("Copy data: M0 only (L*a*b*, HVC)"), copy("Copy data: M0 (L*a*b*, HVC)"));
    EXPECT_EQ(copy("Copy All data"), "Mx\tL*\ta*\tb*\tH\tV\tC\n"
                                     "M0\t52.3\t-3.20\t123\t5.0YR\t6.5\t12.0\n"
                                     "M1\t9.99\t10.0\t99.9\tN\t9.5\t\n"
                                     "M2\t100\t.50\t-.04\t7.5PB\t4.0\tN.A.");
    // The separator reaches only the L*a*b* numbers. The HVC parts are stored as strings and keep
    // their point.
    EXPECT_EQ(MeasuredCopyText(m, "Copy data: M0 (L*a*b*, HVC)", QLatin1Char(',')),
              "M0\nL*a*b*\t52,3\t-3,20\t123\nHVC\t5.0YR\t6.5\t12.0");

    // Items that compose nothing: the clipboard is left alone.
    EXPECT_FALSE(copy("(no data to copy)"));
    EXPECT_FALSE(copy("Use the HVC (M0) results as inputs to \"Munsell to RGB and L*a*b*\""));
    // "M1 only" matches no item the menus offer, since only M0 or M2 can stand alone.
    EXPECT_FALSE(copy("Copy data: HVC (M1 only) - Tab-delimited"));
    // The state is checked as well as the item: a well-formed item still composes nothing from
    // invalid results.
    EXPECT_FALSE(MeasuredCopyText(sample("M0M1M2", false), "Copy All data", QLatin1Char('.')));

    // The result is the condition's index, read from the item text: M2 gives 2.
    EXPECT_EQ(tools::munsell::UseHvcItem("Use the HVC (M2) results as inputs to \"Munsell to RGB and L*a*b*\""), 2);
    EXPECT_EQ(tools::munsell::UseLabItem("Use the L*a*b* Ill-C (M1) results as inputs to \"L*a*b* to Munsell\""), 1);
    // Each of the two lookups has its own wording, so an HVC item is no match for the L*a*b* one.
    EXPECT_FALSE(tools::munsell::UseLabItem("Use the HVC (M1) results as inputs to \"Munsell to RGB and L*a*b*\""));
}

}  // namespace
