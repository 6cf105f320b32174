// The ISO 3664+ window's keyboard order: the real Tab key walks the controls
// as a reader meets them on the screen, for each of the window's layouts
// (the booth and viewer tests, the monitor test on either grid), and
// Shift+Tab walks the same round backwards. The result tables and grids
// are walked cell by cell and copied by keys, and no key changes them.

#include "tests/support/clicks.h"
#include "tests/support/tab_walk.h"
#include "tests/tools/iso3664/iso_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace iso_test {
namespace {

// The round Tab (or Shift+Tab) makes from `start` back to it.
QStringList round(tools::ISO3664& w, QWidget* start, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QStringList names;
    for (QWidget* v : test_support::WalkTab(*w.Self(), start, modifiers))
        names << test_support::ControlOf(w, v);
    return names;
}

// The round from the chromaticity target: what differs by layout, then the
// command row.
QStringList chain(const QStringList& middle) {
    // The chromaticity group's read-outs after its target; the brightness
    // group, the first of the window, closes the round.
    QStringList all{"ISO_targetSel", "ISOdataBox(1)", "ISOdataBox(2)", "ISO_PF(1)"};
    all << middle;
    all << QStringList{"Calibrate", "Export", "SaveImage", "Help", "OK", "ISOdataBox(0)", "ISO_PF(0)"};
    return all;
}

const QStringList kViewing{"ISO_testSel", "ISO_TuneButton", "ISO_getData", "ISO_loadData"};

TEST_F(IsoTest, TabWalksEveryLayoutInReadingOrder) {
    tools::ISO3664& w = iso();
    // An instrument that measures: every measuring button in use.
    GV::InstrumentNameInternal = QStringLiteral("i1Pro2");
    w.updateFlags();
    w.Show();
    // Booth and viewer: the colour rendering reference, the viewing
    // conditions below it, the metamerism reference, the nine positions row
    // by row (the centre in the middle row) and the group's buttons.
    // The special-index table after its reference (its designed place), the
    // per-cent grid as its group begins, before the radios inside it.
    const QStringList booth = chain(QStringList{"ISO_CRIsel", "ISO_CRI_list", "ISOdataBox(3)", "ISO_PF(2)"} + kViewing +
                                    QStringList{"ISO_MIsel", "ISOdataBox(5)", "ISO_PF(3)", "ISO_unifGroup", "ISO_posSel(1)", "ISO_posSel(2)", "ISO_posSel(3)",
                                                "ISO_posSel(4)", "ISO_posSel(0)", "ISO_posSel(5)", "ISO_posSel(6)",
                                                "ISO_posSel(7)", "ISO_posSel(8)", "ISO_clearTest(0)", "ISO_clearAll(0)",
                                                "ISO_TakeALL(0)", "ISO_PF(4)"});
    // A monitor: the grid's group at the top of the middle column, its grid
    // first, its choices at its top right before its buttons at its foot,
    // the viewing conditions, then the grid choice to their right.
    const QStringList grid3 = chain(QStringList{"MonitorBU_Canvas", "MonitorBU_ToneSel(0)", "MonitorBU_ToneSel(1)", "MonitorBU_ToneSel(2)",
                                                "Monitor_Targets(0)", "ISO_clearTest(1)", "ISO_clearAll(1)",
                                                "ISO_TakeALL(1)", "ISO_PF(5)"} +
                                    kViewing + QStringList{"ISO_gridSel(0)", "ISO_gridSel(1)"});
    const QStringList grid5 =
        chain(QStringList{"ColorTone_Canvas", "ISO_PF(6)", "ColorTone_TestSel(0)", "ColorTone_TestSel(1)", "ColorTone_ToneSel(0)", "ColorTone_ToneSel(1)",
                          "ColorTone_ToneSel(2)", "Monitor_Targets(1)", "ISO_clearTest(2)", "ISO_clearAll(2)",
                          "ISO_TakeALL(2)"} +
              kViewing + QStringList{"ISO_gridSel(0)", "ISO_gridSel(1)"});
    struct Layout {
        const char* name;
        int test;
        int grid;
        const QStringList* expected;
    };
    const Layout layouts[] = {
        {"P1", 0, 1, &booth}, {"T1", 2, 1, &booth}, {"monitor 3x3", 3, 0, &grid3}, {"monitor 5x5", 3, 1, &grid5}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        test(l.test);
        if (l.test == 3)
            w.ISO_gridSel(l.grid).SetValue(true);
        QApplication::processEvents();
        // Forward: from the target round to it; backward: the same stops
        // the other way, the target last.
        // Of a set of radio buttons the chosen one is the stop.
        const QStringList expected = test_support::TabStopsOf(w, *l.expected);
        const QStringList forward = round(w, w.ISO_targetSel().Widget());
        EXPECT_EQ(forward, expected.mid(1) + QStringList{"ISO_targetSel"}) << forward.join(", ").toStdString();
        QStringList backward = round(w, w.ISO_targetSel().Widget(), Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected) << backward.join(", ").toStdString();
    }
}

// The window shown, active and with the focus as it opens (its own); then
// Tab pressed until the focus comes to `name`: false when a round ends
// without it.
bool tabFromStart(tools::ISO3664& w, const QString& name) {
    w.ShowFront();
    QApplication::setActiveWindow(w.Self());
    w.Self()->setFocus();
    QApplication::processEvents();
    for (int i = 0; i < 80; ++i) {
        test_support::KeyToFocus(Qt::Key_Tab);
        if (test_support::ControlOf(w, QApplication::focusWidget()) == name)
            return true;
    }
    return false;
}

// Ctrl+C where the focus is: the clipboard's text after it.
QString copied() {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    test_support::KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// Keys a result must not take: typing, deleting, Space, and the arrows'
// neighbours that move nothing here.
void typeAtResult() {
    for (int key : {Qt::Key_5, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space, Qt::Key_V, Qt::Key_X})
        test_support::KeyToFocus(key, key == Qt::Key_V || key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier);
}

struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    int row, column;   // the current cell after the key
    const char* copy;  // what Ctrl+C copies then
};

// Each key of `steps` at the focused grid, then the current cell (`at`)
// and what Ctrl+C copies.
void walk(const std::function<std::pair<int, int>()>& at, std::initializer_list<Step> steps) {
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        test_support::KeyToFocus(s.key, s.modifiers);
        EXPECT_EQ(at(), std::make_pair(s.row, s.column));
        EXPECT_EQ(copied(), QString::fromUtf8(s.copy));
    }
}

std::function<std::pair<int, int>()> cursorOf(const framework::ControlBase& c) {
    const framework::CellCursor* cursor = framework::CellKeysCursor(c);
    EXPECT_NE(cursor, nullptr) << c.Name().toStdString();
    return [cursor] { return cursor ? std::make_pair(cursor->Row(), cursor->Column()) : std::make_pair(-1, -1); };
}

constexpr auto None = Qt::NoModifier;
constexpr auto Shift = Qt::ShiftModifier;

// Prints: Tab from the window's start reaches the special-index table and
// the per-cent grid; the arrows walk their cells (never the position),
// Shift with them selects a block, Ctrl+C copies the cell or the block, and
// no key changes a result or the position.
TEST_F(IsoTest, TheBoothsTableAndPerCentGridAreWalkedAndCopiedByKeys) {
    tools::ISO3664& w = iso();
    load(Scaled(D50(), 2000));  // the centre
    position(3);                // the upper right, half as bright
    load(Scaled(D50(), 1000));
    ASSERT_EQ(w.ISOunifText(3).Text(), "50%");
    position(0);
    framework::ListBox& list = w.ISO_CRI_list();
    ASSERT_EQ(list.Cell(0, 1), "100");
    const auto shown = [&] {
        QStringList all;
        for (int p = 0; p < 9; ++p)
            all << w.ISOunifText(p).Text() << w.ISO_Status(p).FillColor().name()
                << (w.ISO_posSel(p).Value() ? "on" : "off");
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 3; ++c)
                all << list.Cell(r, c);
        for (int i = 0; i < 6; ++i)
            all << w.ISOdataBox(i).Text();
        for (int i = 0; i < 7; ++i)
            all << w.ISO_PF(i).Text();
        return all << QString::number(w.ISO3x3_position);
    };
    const QStringList before = shown();

    ASSERT_TRUE(tabFromStart(w, "ISO_CRI_list"));
    const auto listAt = [&list] { return std::make_pair(list.CursorRow(), list.CursorColumn()); };
    EXPECT_EQ(listAt(), std::make_pair(0, 0));
    EXPECT_EQ(copied(), "1- light greyish red");
    walk(listAt, {{Qt::Key_Right, None, 0, 1, "100"},
                  {Qt::Key_Right, None, 0, 2, "P"},
                  {Qt::Key_Right, None, 0, 2, "P"},  // the last column
                  {Qt::Key_Left, None, 0, 1, "100"},
                  {Qt::Key_Down, Shift, 1, 1, "100\n100"},
                  {Qt::Key_Right, Shift, 1, 2, "100\tP\n100\tP"},
                  {Qt::Key_Up, None, 0, 2, "P"}});
    // The whole table, from its first cell to its last.
    test_support::KeyToFocus(Qt::Key_Left);
    test_support::KeyToFocus(Qt::Key_Left);
    test_support::KeyToFocus(Qt::Key_End, Qt::ShiftModifier);
    test_support::KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);
    test_support::KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);
    QStringList rows;
    for (int r = 0; r < 8; ++r)
        rows << QStringList{list.Cell(r, 0), list.Cell(r, 1), list.Cell(r, 2)}.join('\t');
    EXPECT_EQ(copied(), rows.join('\n'));
    EXPECT_EQ(rows.last(), "8- light reddish purple\t100\tP");
    typeAtResult();
    EXPECT_EQ(test_support::ControlOf(w, QApplication::focusWidget()), "ISO_CRI_list");
    EXPECT_EQ(shown(), before);

    // The per-cent grid: its cells as the positions stand, the upper right
    // (3) at row 0, column 2, the centre in the middle. An unmeasured
    // position copies empty, as it shows.
    ASSERT_TRUE(tabFromStart(w, "ISO_unifGroup"));
    const auto unifAt = cursorOf(w.ISO_unifGroup());
    EXPECT_EQ(unifAt(), std::make_pair(0, 0));
    EXPECT_EQ(copied(), "");
    walk(unifAt, {{Qt::Key_Right, None, 0, 1, ""},
                  {Qt::Key_Right, None, 0, 2, "50%"},
                  {Qt::Key_Right, None, 0, 2, "50%"},  // the right edge: no wrap
                  {Qt::Key_Down, None, 1, 2, ""},
                  {Qt::Key_Left, None, 1, 1, "100%"},
                  {Qt::Key_Up, Shift, 0, 1, "\n100%"},
                  {Qt::Key_Right, Shift, 0, 2, "\t50%\n100%\t"},
                  {Qt::Key_Home, None, 0, 2, "50%"},
                  {Qt::Key_End, Shift, 2, 2, "50%\n\n"}});
    typeAtResult();
    EXPECT_EQ(test_support::ControlOf(w, QApplication::focusWidget()), "ISO_unifGroup");
    EXPECT_EQ(shown(), before) << "no key moved the position or changed a result";
}

// As the grids' prompt "Select a position (mouse-click or arrow keys)" says:
// with the keyboard on the window, as it opens, a click on a position or on
// a monitor grid's cell leaves it there, and the arrows move the measuring
// position across the grid, round at its edges. On the positions, reached
// by Tab, they go as the positions read; in a grid reached by Tab they walk
// its cells, and a click there leaves the keyboard in the grid.
TEST_F(IsoTest, TheArrowsMoveTheMeasuringPositionOutsideTheGridsCells) {
    tools::ISO3664& w = iso();
    w.ShowFront();
    QApplication::setActiveWindow(w.Self());
    w.Self()->setFocus();
    QApplication::processEvents();
    test_support::Click(w.ISO_posSel(1));  // the upper left
    EXPECT_EQ(w.ISO3x3_position, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.Self());
    for (const auto& [key, position] : {std::pair{Qt::Key_Right, 2}, {Qt::Key_Down, 0}, {Qt::Key_Left, 4},
                                        {Qt::Key_Left, 5}}) {
        test_support::KeyToFocus(key);
        EXPECT_EQ(w.ISO3x3_position, position) << key;
        EXPECT_TRUE(w.ISO_posSel(position).Value());
    }

    // The positions as Tab reaches them, at the chosen one: from the middle
    // right the one before as they read is the centre (above it, the upper
    // middle), and back.
    ASSERT_TRUE(tabFromStart(w, "ISO_posSel(5)"));
    test_support::KeyToFocus(Qt::Key_Up);
    EXPECT_EQ(w.ISO3x3_position, 0);
    test_support::KeyToFocus(Qt::Key_Down);
    EXPECT_EQ(w.ISO3x3_position, 5);

    // In the per-cent grid a click chooses the position and the arrows walk the cells.
    ASSERT_TRUE(tabFromStart(w, "ISO_unifGroup"));
    test_support::Click(w.ISO_posSel(3));
    EXPECT_EQ(w.ISO3x3_position, 3);
    EXPECT_EQ(test_support::ControlOf(w, QApplication::focusWidget()), "ISO_unifGroup");
    test_support::KeyToFocus(Qt::Key_Right);
    EXPECT_EQ(w.ISO3x3_position, 3);
    // Shift+Tab to the MI verdict, a result: the arrows move the position again.
    test_support::KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(test_support::ControlOf(w, QApplication::focusWidget()), "ISO_PF(3)");
    test_support::KeyToFocus(Qt::Key_Right);
    EXPECT_EQ(w.ISO3x3_position, 1) << "from the upper right round to the upper left";

    // The monitor test on the 3 x 3 grid: a click on its lower right cell.
    GV::PrefISO_GridSelect = 0;
    test(3);
    w.Self()->setFocus();
    test_support::Click(w.MonitorBU_Canvas(), QPoint(168, 159));
    EXPECT_EQ(w.ISO3x3_position, 8);
    EXPECT_EQ(QApplication::focusWidget(), w.Self());
    test_support::KeyToFocus(Qt::Key_Up);
    EXPECT_EQ(w.ISO3x3_position, 5);
}

// A click on a row of the special-indices table, the keyboard on the window
// as it opens: the cell under the pointer becomes the table's current cell
// and the table takes the keys, so that the arrows walk its cells (the
// position stays) and Ctrl+C copies. A right-button press moves nothing.
TEST_F(IsoTest, AClickOnATableRowMakesItsCellCurrentAndGivesTheTableTheKeys) {
    tools::ISO3664& w = iso();
    load(Scaled(D50(), 2000));
    w.ShowFront();
    QApplication::setActiveWindow(w.Self());
    w.Self()->setFocus();
    QApplication::processEvents();
    framework::ListBox& list = w.ISO_CRI_list();
    const auto listAt = [&list] { return std::make_pair(list.CursorRow(), list.CursorColumn()); };
    list.ClickCell(3, 1);
    EXPECT_EQ(QApplication::focusWidget(), &list);
    EXPECT_EQ(listAt(), std::make_pair(3, 1));
    EXPECT_EQ(copied(), "100");
    walk(listAt, {{Qt::Key_Down, None, 4, 1, "100"}, {Qt::Key_Left, None, 4, 0, "5- light bluish green"}});
    EXPECT_EQ(w.ISO3x3_position, 0) << "the arrows walked the table, not the position";
    list.ClickCell(7, 2);
    EXPECT_EQ(listAt(), std::make_pair(7, 2));
    EXPECT_EQ(copied(), "P");
    list.RightClick(list.CellCenter(0, 0).x(), list.CellCenter(0, 0).y());
    EXPECT_EQ(listAt(), std::make_pair(7, 2));
    EXPECT_EQ(list.SelCount(), 0) << "only the table's own cursor shows the click";
}

// Monitors: Tab from the window's start reaches the grid in use; its cells
// are copied as the canvas shows them, and no key moves the position.
TEST_F(IsoTest, TheMonitorGridsAreWalkedAndCopiedByKeys) {
    tools::ISO3664& w = iso();
    test(3);
    // 5 x 5: White measured at the upper left (1), the centre and the lower
    // right (24).
    for (const auto& [p, de] : {std::pair{1, 2.5}, {0, 0.0}, {24, 4.5}}) {
        w.status5x5_Bright(0, p) = 1;
        w.ISO5x5_DE00(0, p) = de;
    }
    // 3 x 3: the centre and the lower right (8).
    for (const auto& [p, percent] : {std::pair{0, 100}, {8, 95}}) {
        w.status3x3_Bright(0, p) = 1;
        w.ISO3x3_BrightNorm(0, p) = percent;
    }
    const auto shown = [&] {
        QStringList all;
        for (int i = 0; i < 7; ++i)
            all << w.ISO_PF(i).Text();
        for (int i = 0; i < 6; ++i)
            all << w.ISOdataBox(i).Text();
        for (int p = 0; p < 25; ++p)
            all << QString::number(w.ISO5x5_DE00(0, p)) << (w.status5x5_Bright(0, p) ? "1" : "0");
        for (int p = 0; p < 9; ++p)
            all << QString::number(w.ISO3x3_BrightNorm(0, p)) << (w.status3x3_Bright(0, p) ? "1" : "0");
        return all << QString::number(w.ISO5x5_position) << QString::number(w.ISO3x3_position);
    };

    w.ISO_gridSel(1).SetValue(true);
    const QStringList before5 = shown();
    ASSERT_TRUE(tabFromStart(w, "ColorTone_Canvas"));
    const auto at5 = cursorOf(w.ColorTone_Canvas());
    EXPECT_EQ(copied(), "2.5");
    walk(at5, {{Qt::Key_Right, None, 0, 1, ""},  // "..." shown: no value
               {Qt::Key_End, None, 4, 1, ""},
               {Qt::Key_Right, None, 4, 2, ""},
               {Qt::Key_Right, None, 4, 3, ""},
               {Qt::Key_Right, None, 4, 4, "4.5"},
               {Qt::Key_Down, None, 4, 4, "4.5"},  // the last row
               {Qt::Key_PageUp, Shift, 0, 4, "\n\n\n\n4.5"},
               {Qt::Key_Left, Shift, 0, 3, "\t\n\t\n\t\n\t\n\t4.5"}});
    typeAtResult();
    EXPECT_EQ(test_support::ControlOf(w, QApplication::focusWidget()), "ColorTone_Canvas");
    EXPECT_EQ(shown(), before5);

    w.ISO_gridSel(0).SetValue(true);
    const QStringList before3 = shown();
    ASSERT_TRUE(tabFromStart(w, "MonitorBU_Canvas"));
    const auto at3 = cursorOf(w.MonitorBU_Canvas());
    EXPECT_EQ(copied(), "");
    walk(at3, {{Qt::Key_Down, None, 1, 0, ""},
               {Qt::Key_Right, None, 1, 1, "100%"},
               {Qt::Key_Down, None, 2, 1, ""},
               {Qt::Key_Right, None, 2, 2, "95%"},
               {Qt::Key_Up, Shift, 1, 2, "\n95%"},
               {Qt::Key_Left, Shift, 1, 1, "100%\t\n\t95%"}});
    typeAtResult();
    EXPECT_EQ(shown(), before3);
    // With the focus back on the window, its arrows move the position again.
    w.Self()->setFocus();
    test_support::KeyToFocus(Qt::Key_Right);
    EXPECT_EQ(w.ISO3x3_position, 5);
}

}  // namespace
}  // namespace iso_test
