// The keyboard over a table of cells: the cursor's moves, the block a Shift
// move selects and its text; a grid a canvas draws walked, marked and copied
// by keys.

#include "framework/cell_keys.h"
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/tab_order.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "tests/support/tab_walk.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPainter>

#include <gtest/gtest.h>

using namespace framework;

namespace {

QString rc(int r, int c) { return QStringLiteral("%1,%2").arg(r).arg(c); }

// A 3 x 4 table, keys in turn from its first cell: where the cursor stands
// and the block's text after each.
TEST(CellCursorTest, KeysMoveTheCellAndShiftSelectsABlock) {
    CellCursor cursor;
    cursor.SetSize(3, 4);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool moves;
        int row, column;
        const char* text;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, true, 0, 0, "0,0"},  // the top edge
        {Qt::Key_Left, Qt::NoModifier, true, 0, 0, "0,0"},
        {Qt::Key_Right, Qt::NoModifier, true, 0, 1, "0,1"},
        {Qt::Key_Down, Qt::ShiftModifier, true, 1, 1, "0,1\n1,1"},
        {Qt::Key_Right, Qt::ShiftModifier, true, 1, 2, "0,1\t0,2\n1,1\t1,2"},
        {Qt::Key_Left, Qt::ShiftModifier, true, 1, 1, "0,1\n1,1"},
        {Qt::Key_Left, Qt::ShiftModifier, true, 1, 0, "0,0\t0,1\n1,0\t1,1"},  // past the anchor
        {Qt::Key_Down, Qt::NoModifier, true, 2, 0, "2,0"},  // a plain move ends the block
        {Qt::Key_Down, Qt::NoModifier, true, 2, 0, "2,0"},  // the bottom edge
        {Qt::Key_PageUp, Qt::ShiftModifier, true, 0, 0, "0,0\n1,0\n2,0"},
        {Qt::Key_End, Qt::ControlModifier, true, 2, 0, "2,0"},
        {Qt::Key_Home, Qt::NoModifier, true, 0, 0, "0,0"},
        {Qt::Key_PageDown, Qt::NoModifier, true, 2, 0, "2,0"},  // a page of 2 rows, at most to the last
        // Keys that are no move of the cursor's change nothing.
        {Qt::Key_Right, Qt::ControlModifier, false, 2, 0, "2,0"},
        {Qt::Key_Right, Qt::AltModifier, false, 2, 0, "2,0"},
        {Qt::Key_Space, Qt::NoModifier, false, 2, 0, "2,0"},
        {Qt::Key_C, Qt::ControlModifier, false, 2, 0, "2,0"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(++n));
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(cursor.MoveByKey(key, 2), c.moves);
        EXPECT_EQ(cursor.Row(), c.row);
        EXPECT_EQ(cursor.Column(), c.column);
        EXPECT_EQ(cursor.BlockText(rc), QString::fromLatin1(c.text));
    }
    // A table that shrinks keeps the cursor and the anchor inside it.
    cursor.MoveTo(0, 3);
    cursor.MoveTo(2, 3, true);
    cursor.SetSize(2, 2);
    EXPECT_EQ(cursor.Row(), 1);
    EXPECT_EQ(cursor.Column(), 1);
    EXPECT_EQ(cursor.BlockText(rc), "0,1\n1,1");
    cursor.SetSize(0, 0);
    EXPECT_FALSE(cursor.MoveByKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier)));
    EXPECT_EQ(cursor.BlockText(rc), "");
}

// A window with a button and a canvas drawing a 2 x 3 grid of 20 x 10
// cells, both taken by Tab.
class Grid : public ToolWindow {
public:
    Grid() : ToolWindow(QStringLiteral("Grid")) {}
    PushButton* before = nullptr;
    Canvas* grid = nullptr;
    QStringList seen;  // the keys the canvas's own handler sees
    static QRect area(int r, int c) { return QRect(20 * c, 10 * r, 21, 11); }

protected:
    void CreateControls() override {
        before = AddControl<PushButton>("Before", nullptr, 10, 10, 60, 20);
        before->setFocusPolicy(Qt::TabFocus);
        grid = AddControl<Canvas>("Grid", nullptr, 10, 40, 61, 21);
        grid->setFocusPolicy(Qt::TabFocus);
        grid->Paint = [](QPainter& g, const QRect&) { g.fillRect(0, 0, 61, 21, Qt::white); };
        grid->KeyDown = [this](const QString& key) {
            seen << key;
            return false;
        };
        KeepCellKeys(*grid, {2, 3, area, rc});
        ApplyTabOrder(*this, {{before, 0}, {grid, 1}});
    }
};

// Tab reaches the grid; its arrows walk the cells and go no further (the
// canvas's own key handler sees none of them), Ctrl+C copies, typed keys
// pass on, and while it has the focus the current cell is framed in the
// highlight colour.
TEST(CellKeysTest, ACanvasGridIsWalkedMarkedAndCopiedByKeys) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    QPointer<Grid> made = Create<Grid>();
    Grid& w = *made;
    w.SetBounds(50, 50, 200, 100);
    w.Show();
    QApplication::processEvents();
    const std::vector<QWidget*> walked = test_support::WalkTab(w, w.before);
    ASSERT_EQ(walked, (std::vector<QWidget*>{w.grid, w.before}));
    w.grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w.grid->hasFocus());
    w.seen.clear();
    const CellCursor* cursor = CellKeysCursor(*w.grid);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(CellKeysCursor(*w.before), nullptr);

    const QColor highlight = w.grid->palette().color(QPalette::Highlight);
    // The frame's left edge, two pixels wide, lies inside its cell: its
    // second pixel on the cell's middle row.
    const auto framed = [&](int r, int c) {
        const QImage shot = w.grid->grab().toImage();
        const QRect a = Grid::area(r, c);
        return shot.pixelColor(a.left() + 1, a.center().y()) == highlight;
    };
    EXPECT_TRUE(framed(0, 0));
    test_support::KeyToFocus(Qt::Key_Right);
    test_support::KeyToFocus(Qt::Key_Right);
    test_support::KeyToFocus(Qt::Key_Right);  // the last column
    EXPECT_EQ(cursor->Column(), 2);
    EXPECT_TRUE(framed(0, 2));
    EXPECT_FALSE(framed(0, 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    test_support::KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0,2");
    test_support::KeyToFocus(Qt::Key_Left, Qt::ShiftModifier);
    test_support::KeyToFocus(Qt::Key_Down, Qt::ShiftModifier);
    test_support::KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0,1\t0,2\n1,1\t1,2");
    EXPECT_TRUE(framed(1, 1));
    test_support::KeyToFocus(Qt::Key_5);
    EXPECT_EQ(w.seen, QStringList{"5"}) << "the arrows and Ctrl+C stay with the grid";
    // Without the focus no mark shows.
    w.before->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(framed(1, 1));
    delete made.data();
    WindowList::instance().Clear();
}

}  // namespace
