// The copy menus of the Density window: the items a right-click offers and
// the clipboard text of each, from the texts the list and the fields show,
// then the same through the window's right-press with both families.

#include "density_fixture.h"

#include "framework/menu_item.h"
#include "platform/desktop.h"
#include "tests/support/clicks.h"
#include "tests/support/tab_walk.h"
#include "tools/density/density_copies.h"

#include <algorithm>

namespace density_test {
namespace {

using density::ListTexts;

// The trap list of slot #2 with the reference shown.
ListTexts trapList() {
    ListTexts l;
    l.test = 2;
    l.headings = {"#2", "D paper", "Over-Print", "2nd ink (D2)", "1st ink (D1)"};
    const char* const letters[] = {"C", "M", "Y", "K"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            l.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                c == 0 ? QString::fromLatin1(letters[r]) : QStringLiteral("r%1c%2").arg(r).arg(c);
    return l;
}

TEST(DensityCopies, MenusAndClipboardTextsOfTheList) {
    EXPECT_TRUE(density::ListMenuItems(0, 0, false).isEmpty()) << "the label column";
    EXPECT_TRUE(density::ListMenuItems(-1, 2, false).isEmpty()) << "no row";
    EXPECT_EQ(density::ListMenuItems(3, 4, false),
              QStringList({"Copy CELL data", "Copy ROW data", "Copy COLUMN data", "-", "Copy ALL data"}));
    EXPECT_EQ(density::ListMenuItems(0, 1, true), QStringList({"Copy CELL data", "Copy ROW data", "-", "Copy ALL data"}));

    struct Case {
        int test, formula, row, column;
        const char* item;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {2, 0, 1, 3, "Copy CELL data", QString("r1c3")},
        {2, 0, -1, 3, "Copy CELL data", std::nullopt},
        {2, 0, 2, 3, "Copy ROW data", QString("Y\tr2c1\tr2c2\tr2c3\tr2c4")},
        {0, 0, 2, 3, "Copy ROW data", QString("Y\tr2c1\tr2c2\tr2c3")},
        {4, 0, 0, 1, "Copy ROW data", QString("C\tr0c1\tr0c2\tr0c3")},
        {2, 0, -1, 3, "Copy ROW data", std::nullopt},
        {3, 0, -1, 2, "Copy COLUMN data", QString("Over-Print\tr0c2\tr1c2\tr2c2\tr3c2")},
        {2, 0, -1, 1, "Copy ALL data",
         QString("#2\tD paper\tOver-Print\t2nd ink (D2)\t1st ink (D1)\nC\tr0c1\tr0c2\tr0c3\tr0c4\n"
                 "M\tr1c1\tr1c2\tr1c3\tr1c4\nY\tr2c1\tr2c2\tr2c3\tr2c4\nK\tr3c1\tr3c2\tr3c3\tr3c4\n")},
        {0, 0, 0, 1, "Copy ALL data",
         QString("#2\tD paper\tOver-Print\t2nd ink (D2)\nC\tr0c1\tr0c2\tr0c3\nM\tr1c1\tr1c2\tr1c3\n"
                 "Y\tr2c1\tr2c2\tr2c3\nK\tr3c1\tr3c2\tr3c3\n")},
        {1, 2, 0, 1, "Copy ALL data",
         QString("#2\tFilter\tD paper\tOver-Print\tlambda\t1st ink (D1)\nC\tM\tr0c1\tr0c2\tr0c3\tr0c4\n")},
        {2, 0, 0, 1, "Copy nothing", std::nullopt},
    };
    for (const Case& c : cases) {
        ListTexts l = trapList();
        l.test = c.test;
        l.formula = c.formula;
        EXPECT_EQ(density::ListCopyText(c.item, l, c.row, c.column, "M"), c.text)
            << c.item << " test " << c.test << " row " << c.row;
    }
    // A cell beginning with blanks loses them; an empty cell copies empty.
    ListTexts l = trapList();
    l.cells[1][2] = "  .50";
    EXPECT_EQ(density::ListCopyText("Copy CELL data", l, 1, 2, ""), QString(".50"));
    l.cells[1][3] = "";
    EXPECT_EQ(density::ListCopyText("Copy CELL data", l, 1, 3, ""), QString(""));
}

TEST(DensityCopies, TheFieldsAndTheSpotFilter) {
    EXPECT_EQ(density::FieldMenuItems(2, "87.6%"), QStringList({"Copy Trap results"}));
    EXPECT_EQ(density::FieldMenuItems(4, ""), QStringList({"Copy Hue-Grayness-Saturation results"}));
    EXPECT_TRUE(density::FieldMenuItems(4, "...").isEmpty());
    EXPECT_TRUE(density::FieldMenuItems(3, "87.6%").isEmpty());
    const std::array<QString, 4> fields{"", "C -> M", "12.3%", ".50"};
    EXPECT_EQ(density::FieldCopyText("Copy Trap results", fields), "C -> M");
    EXPECT_EQ(density::FieldCopyText("Copy Hue-Grayness-Saturation results", fields), "C -> M\t12.3%\t.50");
    EXPECT_EQ(density::FieldCopyText("Copy Trap results", {"...  (88.6%)", "...  (C/M blue)", "x", "y"}),
              "...  (88.6%)\t...  (C/M blue)");

    density::Family f;
    f.DAout(5, 4) = 2.9;
    f.DAin(1, 0, 4) = 3;
    EXPECT_EQ(density::SctvFilter(f, true, 1), "Y");
    EXPECT_EQ(density::SctvFilter(f, false, 1), "n.a.") << "the solid is not measured";
    f.testStatus(1, 1, 0) = true;
    EXPECT_EQ(density::SctvFilter(f, false, 1), "K");
    f.DAin(1, 0, 4) = 7;
    EXPECT_EQ(density::SctvFilter(f, false, 1), "n.a.");
}

// The Dot / Tone test with formula `formula`, one slot measured over a
// paper of 0.8, and copies going to a clipboard of the test's.
class DensityListCopies : public DensityTest {
protected:
    tools::Density& measured(int formula) {
        tools::Density& d = w();
        connect("i1Pro3(LA)");
        GV::PrefMeasCondDens = "M2";
        d.updateFlags(0, true);
        selectTest(1);
        d.D_EqSel().SetListIndex(formula);
        paper(0.8);
        measure(0, {0.05, 0.3});
        return d;
    }
    platform::FakeClipboard clipboard;
    platform::ScopedSeam<platform::Clipboard> clipboardScope{clipboard};
};

TEST_F(DensityListCopies, ARightPressSelectsTheRowItCopies) {
    tools::Density& d = measured(2);
    framework::ListBox& list = d.D_listbox();
    d.ShowFront();
    auto choose = [&](int row, int column, const char* item) {
        const QPoint p = list.CellCenter(row, column);
        framework::ScopedScriptedContextMenus menus;
        menus.choices.push_back(item);
        list.RightClick(p.x(), p.y());
        return menus.shown.empty() ? QStringList() : [&] {
            QStringList items;
            for (const framework::MenuItem& m : menus.shown[0].children)
                items << m.text;
            return items;
        }();
    };
    // No row selected before: the press on row 0 selects it.
    list.DeselectAll();
    EXPECT_EQ(choose(0, 2, "Copy CELL data"), QStringList({"Copy CELL data", "Copy ROW data", "-", "Copy ALL data"}));
    EXPECT_TRUE(list.Selected(0));
    EXPECT_EQ(clipboard.text, list.Cell(0, 2));
    EXPECT_FALSE(clipboard.text.isEmpty());
    // A press on another row makes it the only selected row.
    choose(3, 1, "Copy ROW data");
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(3));
    EXPECT_TRUE(clipboard.text.startsWith("K\t")) << clipboard.text.toStdString();
    // The spot table's filter comes from the family shown.
    choose(0, 1, "Copy ALL data");
    EXPECT_TRUE(clipboard.text.startsWith("#1\tFilter\tD paper\tD solid\tlambda\tTV\nSp\tC\t")) << clipboard.text.toStdString();
    d.MeasCondButton(3).SetValue(true);
    ASSERT_TRUE(d.DM3_mode);
    d.D_EqSel().SetListIndex(0);
    d.D_EqSel().SetListIndex(2);
    choose(0, 1, "Copy ALL data");
    EXPECT_TRUE(clipboard.text.startsWith("#1\tFilter\tD paper\tD solid\tlambda\tTV\nSp\tn.a.\t"))
        << clipboard.text.toStdString();
    // The label column opens no menu and leaves the clipboard alone.
    clipboard.text = "kept";
    EXPECT_TRUE(choose(2, 0, "Copy CELL data").isEmpty());
    EXPECT_EQ(clipboard.text, "kept");
}

// Ctrl+C in the results list, reached by Tab, copies what the menu's copies
// give: the selected row as "Copy ROW data", the whole table as "Copy ALL
// data" while no row is selected; the focus stays in the list.
TEST_F(DensityListCopies, CtrlCInTheResultsListCopiesTheSelectedRowOrTheTable) {
    tools::Density& d = measured(1);
    framework::ListBox& list = d.D_listbox();
    const std::vector<QWidget*> walk = test_support::WalkTab(*d.Self());
    ASSERT_NE(std::find(walk.begin(), walk.end(), &list), walk.end()) << "Tab reaches the list";
    const auto byMenu = [&](const char* item) {
        framework::MenuItem chosen;
        chosen.text = QString::fromLatin1(item);
        d.D_listbox_ContextualMenuAction(chosen);
        return clipboard.text;
    };
    const auto byKey = [&] {
        clipboard.text = QStringLiteral("before");
        list.setFocus(Qt::TabFocusReason);
        test_support::ChordToFocus(*d.Self(), Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
        EXPECT_TRUE(list.hasFocus());
        return clipboard.text;
    };
    list.DeselectAll();
    list.SetSelected(2, true);
    const QString row = byMenu("Copy ROW data");
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(byKey(), row);
    list.DeselectAll();
    const QString all = byMenu("Copy ALL data");
    ASSERT_NE(all, row);
    EXPECT_EQ(byKey(), all);
}

}  // namespace
}  // namespace density_test
