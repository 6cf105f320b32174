// The result fields' copy menus and their clipboard texts, as plain
// functions and through the window.

#include "ral_fixture.h"

#include "framework/menu_item.h"
#include "tools/ral/ral_copies.h"

namespace ral_test {

namespace {

// Fields as the measuring code fills them for three conditions.
ral::FieldTexts threeConditions() {
    // The nine fields run by row, then by condition: 0 to 2 hold RAL, 3 to 5 L*a*b*, 6 to 8 L*C*h,
    // each for M0, M1, M2. So field 7 has row 7 / 3 = 2 and condition 7 % 3 = 1, which is M1's
    // L*C*h. RAL parts are split by blanks, the others by slashes.
    return {"315   50   28",   "316   51   27",   "317   52   26",
            "52.30  /  10.40  /  -3.20", "51.85  /  11.02  /  -5.77", "51.80  /  11.10  /  -6.05",
            "52.30  /  10.89  /  342.90", "51.85  /  12.44  /  332.36", "51.80  /  12.64  /  331.41"};
}

TEST(RalCopiesTest, MenusFollowTheLightAndTheMeasuredConditions) {
    // Red: only the placeholder, whatever was measured.
    for (const char* cond : {"", "M0", "M2", "M0M1M2", "M0M1M2M3"})
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(ral::MenuCaptions(i, false, cond), QStringList({"(no data to copy)"})) << cond << " " << i;
    // Field 4 is M1's L*a*b* (4 / 3 = 1, 4 % 3 = 1), so both its own captions name that row and
    // condition. The "-" entries are separators and count as items.
    EXPECT_EQ(ral::MenuCaptions(4, true, "M0M1M2"),
              QStringList({"Copy data: L*a*b* (M1)", "Copy data: L*a*b* (M0, M1, M2)", "-",
                           "Copy data: M1 (L*a*b*, L*C*h, RAL)", "-", "Copy All data"}));
    // A fourth condition has no fields here, so it must not change the menu.
    EXPECT_EQ(ral::MenuCaptions(4, true, "M0M1M2M3"), ral::MenuCaptions(4, true, "M0M1M2"));
    // With one condition measured, a field of that condition gets the plain caption and a field of
    // another gets "only": under "M2", field 2 is M2's own, while field 0 belongs to M0. A green
    // light with no condition gives an empty list, without the placeholder.
    struct Case {
        int i;
        const char* cond;
        QStringList items;
    } cases[] = {
        {0, "M2", {"Copy data: RAL (M2 only)", "Copy data: M2 only (L*a*b*, L*C*h, RAL)"}},
        {2, "M2", {"Copy data: RAL (M2)", "Copy data: M2 (L*a*b*, L*C*h, RAL)"}},
        {6, "M0", {"Copy data: L*C*h (M0)", "Copy data: M0 (L*a*b*, L*C*h, RAL)"}},
        {5, "M0", {"Copy data: L*a*b* (M0 only)", "Copy data: M0 only (L*a*b*, L*C*h, RAL)"}},
        {8, "M0M1M2", {"Copy data: L*C*h (M2)", "Copy data: L*C*h (M0, M1, M2)", "-",
                       "Copy data: M2 (L*a*b*, L*C*h, RAL)", "-", "Copy All data"}},
        {1, "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ral::MenuCaptions(c.i, true, c.cond), c.items) << c.i << " " << c.cond;
}

TEST(RalCopiesTest, EveryCaptionCopiesWhatTheFieldsShow) {
    const ral::FieldTexts f = threeConditions();
    EXPECT_EQ(ral::CopyText("Copy data: L*a*b* (M0, M1, M2)", f),
              "Mx\tL*\ta*\tb*\nM0\t52.30\t10.40\t-3.20\nM1\t51.85\t11.02\t-5.77\nM2\t51.80\t11.10\t-6.05");
    // A single triple is copied bare, without a heading or condition label.
    EXPECT_EQ(ral::CopyText("Copy data: L*a*b* (M1)", f), "51.85\t11.02\t-5.77");
    EXPECT_EQ(ral::CopyText("Copy data: RAL (M0, M1, M2)", f),
              "Mx\tH\tL\tC\nM0\t315\t50\t28\nM1\t316\t51\t27\nM2\t317\t52\t26");
    // RAL comes last in this block, although its fields come first in the array.
    EXPECT_EQ(ral::CopyText("Copy data: M2 (L*a*b*, L*C*h, RAL)", f),
              "M2\nL*a*b*\t51.80\t11.10\t-6.05\nL*C*h\t51.80\t12.64\t331.41\nRAL\t317\t52\t26");
    EXPECT_EQ(ral::CopyText("Copy All data", f),
              "Mx\tL*\ta*\tb*\tL*\tC*\th\tH\tL\tC\n"
              "M0\t52.30\t10.40\t-3.20\t52.30\t10.89\t342.90\t315\t50\t28\n"
              "M1\t51.85\t11.02\t-5.77\t51.85\t12.44\t332.36\t316\t51\t27\n"
              "M2\t51.80\t11.10\t-6.05\t51.80\t12.64\t331.41\t317\t52\t26");
    // The "only" twins copy what their plain twins copy.
    for (const char* row : {"RAL", "L*a*b*", "L*C*h"})
        for (const char* c : {"M0", "M2"}) {
            const QString plain = QString("Copy data: %1 (%2)").arg(row, c);
            EXPECT_EQ(ral::CopyText(QString("Copy data: %1 (%2 only)").arg(row, c), f), ral::CopyText(plain, f));
        }
    EXPECT_EQ(ral::CopyText("Copy data: M0 only (L*a*b*, L*C*h, RAL)", f),
              ral::CopyText("Copy data: M0 (L*a*b*, L*C*h, RAL)", f));
    // The placeholder and unknown texts are no copy command.
    EXPECT_FALSE(ral::IsCopyCommand("(no data to copy)"));
    // "only" is accepted for M0 and M2 but not for M1, which is why the loop above leaves M1 out.
    EXPECT_FALSE(ral::IsCopyCommand("Copy data: RAL (M1 only)"));
    EXPECT_TRUE(ral::IsCopyCommand("Copy data: L*C*h (M2 only)"));
    EXPECT_EQ(ral::CopyText("(no data to copy)", f), "");
}

TEST(RalCopiesTest, EmptyAndPaddedFieldsKeepTheirCells) {
    ral::FieldTexts f = threeConditions();
    f[4] = "";
    f[7] = "  51.85  /  12.44  /  332.36  ";
    EXPECT_EQ(ral::CopyText("Copy data: L*a*b* (M1)", f), "");
    // An empty field leaves one empty cell after its label, not three. Blanks after the last value
    // add an empty cell at the end, while blanks before the first add none.
    EXPECT_EQ(ral::CopyText("Copy data: M1 (L*a*b*, L*C*h, RAL)", f),
              "M1\nL*a*b*\t\nL*C*h\t51.85\t12.44\t332.36\t\nRAL\t316\t51\t27");
    EXPECT_TRUE(ral::CopyText("Copy All data", f).contains("\nM1\t\t51.85\t12.44\t332.36\t\t316\t51\t27\n"));
}

class RalCopyWindowTest : public RalTest {};

TEST_F(RalCopyWindowTest, TheWindowsMenuCopiesAndPlaceholderLeavesTheClipboard) {
    tools::RAL& w = ral();
    framework::MenuItem base;
    EXPECT_TRUE(w.RALdata_ConstructContextualMenu(3, base, 0, 0));
    ASSERT_EQ(base.children.size(), 1u);
    // A known text shows that the clipboard was left alone, not merely emptied.
    clipboard.text = "kept";
    // The action returns false here and also after a real copy below, so only the clipboard tells
    // the two apart.
    EXPECT_FALSE(w.RALdata_ContextualMenuAction(3, base.children[0]));
    EXPECT_EQ(clipboard.text, "kept") << "the placeholder composes nothing";

    const ral::FieldTexts f = threeConditions();
    for (int i = 0; i < 9; ++i)
        w.RALdata(i).SetText(f[static_cast<size_t>(i)]);
    w.RAL_MeasCond = "M0M1M2";
    // The menu needs both the condition string and the green light; without the green it would
    // still offer the placeholder.
    w.RALstatus().SetFillColor(tools::RAL::Green());
    framework::MenuItem menu;
    w.RALdata_ConstructContextualMenu(4, menu, 0, 0);
    // Four captions and two separators; item 1 is L*a*b* for all three conditions.
    ASSERT_EQ(menu.children.size(), 6u);
    EXPECT_FALSE(w.RALdata_ContextualMenuAction(4, menu.children[1]));
    const QString lab = "Mx\tL*\ta*\tb*\nM0\t52.30\t10.40\t-3.20\nM1\t51.85\t11.02\t-5.77\nM2\t51.80\t11.10\t-6.05";
    EXPECT_EQ(clipboard.text, lab);
    // The same item from another field copies the same text.
    clipboard.text.clear();
    // The caption alone chooses the text: field 0 holds a RAL value, yet L*a*b* is copied.
    w.RALdata_ContextualMenuAction(0, menu.children[1]);
    EXPECT_EQ(clipboard.text, lab);
}

}  // namespace

}  // namespace ral_test
