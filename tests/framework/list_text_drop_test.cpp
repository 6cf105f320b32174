// The list box, the styled text area and file drops of the kit, driven with
// the events Qt delivers.

#include "harness.h"

#include "framework/file_drop.h"
#include "framework/list_box.h"
#include "framework/styled_text_area.h"
#include "tests/support/key_text.h"

#include <QClipboard>
#include <QHeaderView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <QPainter>

#include <gtest/gtest.h>

using namespace framework;

namespace {

struct ListFixture : ::testing::Test {
    ListFixture() {
        list = h.AddControl<ListBox>("List", nullptr, 10, 10, 200, 150);
        list->SetColumnCount(3);
        list->SetHeadings("x\t#\tName");
        list->SetColumnWidths("20,35");
        list->SetColumnKind(0, ListBox::ColumnKind::CheckBox);
        list->SetDefaultRowHeight(15);
        for (int i = 1; i <= 4; ++i)
            list->AddRow({QString(), QString::number(i), QString("Row %1").arg(i)});
        list->show();
    }
    Harness h;
    ListBox* list;
    QStringList events;
};

TEST_F(ListFixture, ColumnsChecksAndCellsKeepTheProgramsRules) {
    EXPECT_EQ(list->Heading(2), "Name");
    list->SetHeading(1, "No.");
    EXPECT_EQ(list->Heading(1), "No.");
    EXPECT_EQ(list->Heading(2), "Name");
    EXPECT_THROW(list->SetHeading(3, "x"), OutOfBoundsError);
    list->SetHeading(1, "#");
    EXPECT_EQ(list->columnWidth(0), 20);
    EXPECT_EQ(list->columnWidth(1), 35);
    EXPECT_TRUE(list->horizontalHeader()->stretchLastSection());
    EXPECT_FALSE(list->isSortingEnabled());
    // The check mark is set only from code; a click on it does not toggle it.
    list->SetCellCheck(1, 0, true);
    EXPECT_TRUE(list->CellCheck(1, 0));
    list->ClickCell(1, 0);
    list->ClickCell(2, 0);
    EXPECT_TRUE(list->CellCheck(1, 0));
    EXPECT_FALSE(list->CellCheck(2, 0));
    // A double click opens no editor.
    const QPoint p = list->viewport()->mapFrom(list, list->CellCenter(0, 2));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), QPointF(list->viewport()->mapToGlobal(p)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &dbl);
    EXPECT_FALSE(list->Editing());
    // Rows, cells and bounds.
    list->RemoveRow(0);
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Cell(0, 2), "Row 2");
    EXPECT_THROW(list->Cell(3, 0), OutOfBoundsError);
    list->SetScrollPosition(-4);
    EXPECT_EQ(list->ScrollPosition(), 0);
}

// A list over rows held elsewhere asks for each text as it is read or
// drawn, and nothing else: its marks, italics and texts set by code are its
// own, rows added follow the held ones, and a removed row takes the texts in.
TEST_F(ListFixture, ARowSourceGivesTheTextsOfItsRows) {
    int asked = 0;
    list->SetRows(100000, [&asked](int r, int c) {
        ++asked;
        return c == 1 ? QString::number(r + 1) : c == 2 ? QString("Held %1").arg(r) : QString();
    });
    EXPECT_EQ(list->RowCount(), 100000);
    EXPECT_LT(asked, 2000) << "only the rows drawn are asked for, not every row";
    asked = 0;
    EXPECT_EQ(list->Cell(99999, 2), "Held 99999");
    EXPECT_EQ(list->Cell(41, 1), "42");
    EXPECT_EQ(asked, 2);
    EXPECT_THROW(list->Cell(100000, 0), OutOfBoundsError);
    EXPECT_FALSE(list->CellCheck(5, 0));
    list->SetCellCheck(5, 0, true);
    list->SetCellItalic(6, 2, true);
    list->SetCell(7, 2, "Renamed");
    EXPECT_TRUE(list->CellCheck(5, 0));
    EXPECT_EQ(list->model()->index(5, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(list->model()->index(4, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(list->model()->index(5, 1).data(Qt::CheckStateRole).isValid()) << "no mark in a text column";
    EXPECT_TRUE(list->CellItalic(6, 2));
    EXPECT_EQ(list->Cell(7, 2), "Renamed");
    EXPECT_EQ(list->Cell(8, 2), "Held 8");
    list->AddRow({QString(), "own", "Own row"});
    EXPECT_EQ(list->RowCount(), 100001);
    EXPECT_EQ(list->Cell(100000, 2), "Own row");
    // A held row removed: the others keep their texts and marks in place.
    list->RemoveRow(0);
    EXPECT_EQ(list->RowCount(), 100000);
    EXPECT_EQ(list->Cell(0, 2), "Held 1");
    EXPECT_TRUE(list->CellCheck(4, 0));
    EXPECT_EQ(list->Cell(6, 2), "Renamed");
    EXPECT_EQ(list->Cell(99999, 2), "Own row");
    // The last rows taken off in one step, held and own ones alike, marks
    // and texts of the rows before them in place.
    list->SetCellCheck(99989, 0, true);
    list->SetCellCheck(99990, 0, true);
    list->RemoveRowsFrom(99990);
    EXPECT_EQ(list->RowCount(), 99990);
    EXPECT_EQ(list->Cell(99989, 2), "Held 99990");
    EXPECT_TRUE(list->CellCheck(99989, 0));
    EXPECT_TRUE(list->CellCheck(4, 0));
    EXPECT_EQ(list->Cell(6, 2), "Renamed");
    list->RemoveRowsFrom(99990);
    EXPECT_EQ(list->RowCount(), 99990) << "nothing after the last row";
    EXPECT_THROW(list->RemoveRowsFrom(99991), OutOfBoundsError);
    list->DeleteAllRows();
    EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(ListFixture, ItalicCellsNoScrollBarAndAClaimedWheel) {
    // Italics per cell, and back to the list's own font.
    list->SetCellItalic(1, 2, true);
    EXPECT_TRUE(list->CellItalic(1, 2));
    EXPECT_TRUE(list->model()->index(1, 2).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(list->CellItalic(1, 1));
    list->SetCellItalic(1, 2, false);
    EXPECT_FALSE(list->CellItalic(1, 2));
    EXPECT_THROW(list->CellItalic(9, 0), OutOfBoundsError);
    // The vertical bar goes when asked.
    list->SetVerticalScrollBar(false);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // More rows than fit: an unclaimed wheel scrolls, a claimed one does not,
    // and the handler sees the list's own coordinates.
    for (int i = 5; i <= 30; ++i)
        list->AddRow({QString(), QString::number(i), QString("Row %1").arg(i)});
    const QPoint c = list->CellCenter(0, 2);
    EXPECT_TRUE(list->TurnWheel(c.x(), c.y(), 1));
    list->SetScrollPosition(0);
    QPoint seen;
    list->MouseWheel = [&](int x, int y, int, int) {
        seen = QPoint(x, y);
        return true;
    };
    EXPECT_FALSE(list->TurnWheel(c.x(), c.y(), 1));
    EXPECT_FALSE(list->TurnWheel(c.x(), c.y(), -1));
    EXPECT_EQ(seen, c);
    EXPECT_EQ(list->ScrollPosition(), 0);
}

// The whole list's selection read in one pass says what Selected says of
// each row, whatever made it: ranges, single rows, overlaps, a row taken
// out of a range, a user's Ctrl-click, a single cell.
TEST_F(ListFixture, SelectedRowsAgreesWithSelectedRowByRow) {
    for (int i = 5; i <= 12; ++i)
        list->AddRow({QString(), QString::number(i), QString("Row %1").arg(i)});
    const auto pattern = [&](const std::vector<bool>& rows) {
        QString p;
        for (bool r : rows)
            p += r ? "s" : ".";
        return p;
    };
    const auto rowByRow = [&] {
        std::vector<bool> rows;
        for (int r = 0; r < list->RowCount(); ++r)
            rows.push_back(list->Selected(r));
        return rows;
    };
    EXPECT_EQ(pattern(list->SelectedRows()), "............");
    list->SelectRows(1, 3);
    list->SelectRows(5, 5);
    list->SetSelected(8, true);
    list->SelectRows(2, 4);  // overlaps the first range
    EXPECT_EQ(pattern(list->SelectedRows()), ".sssss..s...");
    list->SetSelected(2, false);
    list->ClickCell(10, 1, Qt::ControlModifier);
    // One cell of a row is not the row.
    list->selectionModel()->select(list->model()->index(11, 2), QItemSelectionModel::Select);
    EXPECT_EQ(pattern(list->SelectedRows()), pattern(rowByRow()));
    EXPECT_EQ(pattern(list->SelectedRows()), ".s.sss..s.s.");
    EXPECT_EQ(list->SelCount(), 6);
    list->DeselectAll();
    EXPECT_EQ(pattern(list->SelectedRows()), "............");
}

TEST_F(ListFixture, ClicksRaiseTheirEventsAndAClaimStopsTheSelection) {
    list->MouseDown = [&](int, int) {
        events << (list->IsContextualClick() ? "right" : "down");
        return false;
    };
    list->CellClick = [&](int r, int c, int, int) {
        events << QString("cell %1 %2").arg(r).arg(c);
        return c == 0;  // claims clicks on the check column
    };
    list->ClickCell(2, 1);
    EXPECT_EQ(events, QStringList({"down", "cell 2 1"}));
    EXPECT_TRUE(list->Selected(2));
    list->ClickCell(3, 0);
    EXPECT_FALSE(list->Selected(3)) << "claimed: no selection";
    // Ctrl adds to the selection.
    list->ClickCell(0, 2, Qt::ControlModifier);
    EXPECT_EQ(list->SelCount(), 2);
    // The right button selects nothing and shows the context menu.
    events.clear();
    bool menu = false;
    list->ConstructContextualMenu = [&](MenuItem&, int, int) {
        menu = true;
        return false;
    };
    list->RightClick(list->CellCenter(3, 2).x(), list->CellCenter(3, 2).y());
    EXPECT_EQ(events, QStringList({"right"}));
    EXPECT_TRUE(menu);
    EXPECT_FALSE(list->Selected(3));
}

TEST_F(ListFixture, ACellBackgroundPaintedByTheHandlerReplacesTheListsOwn) {
    // Column 0 painted green in row 1 only; the rest is the list's own.
    list->CellBackgroundPaint = [](QPainter& g, int row, int column, const QRect& cell) {
        if (column != 0 || row != 1)
            return false;
        g.fillRect(cell, QColor(0, 0xFF, 0));
        return true;
    };
    list->SetSelected(1, true);  // a selected row keeps the painted colour
    const QPoint painted = list->viewport()->mapTo(list, list->visualRect(list->model()->index(1, 0)).topLeft());
    const QPoint plain = list->viewport()->mapTo(list, list->visualRect(list->model()->index(2, 0)).topLeft());
    const QImage shot = list->grab().toImage();
    EXPECT_EQ(shot.pixelColor(painted + QPoint(1, 1)), QColor(0, 0xFF, 0));
    EXPECT_NE(shot.pixelColor(plain + QPoint(1, 1)), QColor(0, 0xFF, 0));
    // A handler that throws leaves the cell to the list.
    list->CellBackgroundPaint = [](QPainter&, int, int, const QRect&) -> bool { throw std::runtime_error("no"); };
    EXPECT_NE(list->grab().toImage().pixelColor(painted + QPoint(1, 1)), QColor(0, 0xFF, 0));
}

// The left and right ends of the dark pixels (text) inside a cell, in
// viewport coordinates; {-1, -1} when the cell shows none.
std::pair<int, int> inkSpan(ListBox* list, int row, int column) {
    const QRect cell = list->visualRect(list->model()->index(row, column)).adjusted(2, 2, -2, -2);
    const QImage shot = list->viewport()->grab().toImage();
    int left = -1, right = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (shot.pixelColor(x, y).lightness() < 100) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

TEST_F(ListFixture, ACellsTextTakesItsColumnsAlignment) {
    // Rows there before the alignment is set and rows added after it.
    list->AddRow({QString(), "5", "Row 5"});
    const QRect cell = list->visualRect(list->model()->index(0, 2));
    for (int row : {0, 4}) {
        list->SetColumnAlignment(2, TextAlign::Left);
        const auto [l0, r0] = inkSpan(list, row, 2);
        ASSERT_GE(l0, 0) << row;
        EXPECT_LT(l0 - cell.left(), 8) << row;
        list->SetColumnAlignment(2, TextAlign::Right);
        const auto [l1, r1] = inkSpan(list, row, 2);
        EXPECT_LT(cell.right() - r1, 8) << row;
        EXPECT_LE(std::abs((r1 - l1) - (r0 - l0)), 1) << "the same text, moved: " << row;
        list->SetColumnAlignment(2, TextAlign::Center);
        const auto [l2, r2] = inkSpan(list, row, 2);
        EXPECT_LE(std::abs((l2 + r2) - (cell.left() + cell.right())), 4) << row;
    }
    list->AddRow({QString(), "6", "Row 6"});
    const auto [l, r] = inkSpan(list, 5, 2);
    EXPECT_LE(std::abs((l + r) - (cell.left() + cell.right())), 4) << "a row added later";
    // A missing cell shows no text and reads empty.
    list->AddRow({QString(), "7"});
    EXPECT_EQ(inkSpan(list, 6, 2).first, -1);
    EXPECT_EQ(list->Cell(6, 2), "");
}

TEST_F(ListFixture, KeysGoToTheHandlersAndNeverToQt) {
    list->KeyDown = [&](const QString& k) {
        events << QString("key %1").arg(k.at(0).unicode());
        return false;
    };
    list->SetSelected(1, true);
    list->setCurrentIndex(list->model()->index(1, 1));
    list->TypeKey(Qt::Key_Down);
    list->TypeKey(Qt::Key_R, "R");  // no type-ahead
    list->TypeKey(Qt::Key_Space, " ");
    EXPECT_EQ(events, QStringList({"key 31", "key 82", "key 32"}));
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(list->SelCount(), 1);
}

TEST_F(ListFixture, AnEditorOpensOnlyFromCodeAndReportsItsChanges) {
    list->CellKeyDown = [&](int r, int c, const QString& k) {
        events << QString("celltext %1 %2 %3").arg(r).arg(c).arg(k);
        return k == ":";
    };
    list->CellTextChange = [&](int r, int c) { events << QString("change %1 %2").arg(r).arg(c); };
    list->CellLostFocus = [&](int r, int c) { events << QString("lost %1 %2").arg(r).arg(c); };
    list->SetSelected(0, true);
    list->EditCell(2, 2);
    ASSERT_TRUE(list->Editing());
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->Selected(2)) << "its row alone is selected";
    EXPECT_EQ(list->ActiveEditor()->selectedText(), "Row 3");
    EXPECT_TRUE(events.isEmpty()) << "opening is no change";
    list->TypeKey(Qt::Key_Colon, ":");  // consumed by the handler
    list->TypeKey(Qt::Key_A, "a");
    EXPECT_EQ(list->ActiveEditor()->text(), "a");
    list->TypeKey(Qt::Key_Return, "\r");  // no commit of Qt's
    EXPECT_TRUE(list->Editing());
    list->TypeKey(Qt::Key_Enter, "\r");  // nor from the keypad's Enter
    EXPECT_TRUE(list->Editing());
    EXPECT_EQ(list->Cell(2, 2), "a") << "the cell reads the editor's text";
    list->SetCell(2, 2, "set");
    EXPECT_EQ(list->ActiveEditor()->text(), "set");
    // Removing rows closes the editor first, keeping its text.
    list->RemoveRow(3);
    EXPECT_FALSE(list->Editing());
    EXPECT_EQ(list->Cell(2, 2), "set");
    EXPECT_EQ(events, QStringList({"celltext 2 2 :", "celltext 2 2 a", "change 2 2", "celltext 2 2 \r",
                                   "celltext 2 2 \r", "change 2 2", "lost 2 2"}));
    // Another cell's editor replaces the first.
    list->EditCell(0, 2);
    list->EditCell(1, 2);
    EXPECT_EQ(list->EditRow(), 1);
    list->TakeFocus();
    EXPECT_FALSE(list->Editing());
    EXPECT_EQ(events.filter("lost").size(), 3);
}

TEST(StyledTextArea, RunsAndParagraphsReadBackAsSet) {
    Harness h;
    auto* area = h.AddControl<StyledTextArea>("Area", nullptr, 10, 10, 100, 30);
    area->SetAlignment(TextAlign::Center);
    area->SetText("P1 | V- | F3");
    EXPECT_EQ(area->Text(), "P1 | V- | F3");
    EXPECT_EQ(area->ParagraphAlignment(0), TextAlign::Center);
    area->SetRunColor(0, 2, QColor(0, 100, 255));
    area->SetRunColor(10, 2, QColor(0, 121, 30));
    EXPECT_EQ(area->RunColor(0), QColor(0, 100, 255));
    EXPECT_EQ(area->RunColor(1), QColor(0, 100, 255));
    EXPECT_EQ(area->RunColor(2), QColor(0, 0, 0));
    EXPECT_EQ(area->RunColor(11), QColor(0, 121, 30));
    // New text takes the area's colour again.
    area->SetText("P- | V- | F-");
    EXPECT_EQ(area->RunColor(0), QColor(0, 0, 0));
    area->SetParagraphAlignment(0, TextAlign::Right);
    EXPECT_EQ(area->ParagraphAlignment(0), TextAlign::Right);
    EXPECT_THROW(area->SetParagraphAlignment(1, TextAlign::Left), OutOfBoundsError);
    EXPECT_THROW(area->SetRunColor(40, 1, Qt::red), OutOfBoundsError);
}

TEST(FileDrops, PathsArriveInDragOrderAndOnlyFilesAreTaken) {
    Harness h;
    QTemporaryDir dir;
    auto* button = h.AddControl<PushButton>("Button", nullptr, 10, 10, 80, 22);
    auto* list = h.AddControl<ListBox>("List", nullptr, 10, 40, 100, 80);
    QStringList got;
    AcceptFileDrops(*button, [&](const QStringList& p) { got << p; });
    AcceptFileDrops(*list, [&](const QStringList& p) { got << "list" << p; });
    const QString a = dir.filePath("b.txt"), b = dir.filePath("a.txt");
    EXPECT_TRUE(DropFiles(*button, {a, b, dir.path()}));
    EXPECT_EQ(got, QStringList({a, b, dir.path()}));
    got.clear();
    EXPECT_TRUE(DropFiles(*list, {b}));
    EXPECT_EQ(got, QStringList({"list", b}));
    // A drag without files is refused and raises nothing.
    got.clear();
    EXPECT_FALSE(DropFiles(*button, {}));
    EXPECT_TRUE(got.isEmpty());
    // A second handler replaces the first.
    AcceptFileDrops(*button, [&](const QStringList&) { got << "second"; });
    DropFiles(*button, {a});
    EXPECT_EQ(got, QStringList({"second"}));
}

// Another program's drag: the addresses of its "text/uri-list" that name a
// local file by an absolute path reach the handler, in order; the others
// (a web address, another machine's file, a file address with a relative
// path or a NUL) are left out, and a drag of those alone is refused.
TEST(FileDrops, ADragOfAddressesHandsOnlyWholeLocalPaths) {
    Harness h;
    auto* list = h.AddControl<ListBox>("List", nullptr, 10, 40, 100, 80);
    QStringList got;
    AcceptFileDrops(*list, [&](const QStringList& p) { got << p; });
    const auto drag = [&](const QByteArray& uris) {
        QMimeData mime;
        mime.setData("text/uri-list", uris);
        QWidget* w = DropWidget(*list);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drop);
        EXPECT_EQ(enter.isAccepted(), drop.isAccepted());
        return drop.isAccepted();
    };
    EXPECT_TRUE(drag("https://example.org/a.txt\r\nfile:///data/My%20spectra%231.txt\r\nfile:relative.txt\r\n"
                     "file:///etc/passwd%00.txt\r\nfile://server/etc/c.txt\r\nfile://localhost/data/b.txt\r\n"
                     "file:////data/c.txt\r\nfile:::/resource\r\n"));
    EXPECT_EQ(got, QStringList({"/data/My spectra#1.txt", "/data/b.txt", "/data/c.txt"}));
    got.clear();
    EXPECT_FALSE(drag("file:relative.txt\r\nfile:///a%00b\r\nhttps://example.org/\r\n"));
    EXPECT_TRUE(got.isEmpty());
}

}  // namespace

// The edit keys of a text box edit its text and never reach the program's
// key handlers (Ctrl+C would be the character 3, which the windows read as
// Enter): in a text field and in a list cell's editor alike.
TEST_F(ListFixture, EditKeysEditTheTextOfFieldsAndCells) {
    QStringList keys;
    auto* field = h.AddControl<TextField>("Value", nullptr, 220, 10, 80, 20);
    field->KeyDown = [&](const QString& k) {
        keys << QString("field %1").arg(k.isEmpty() ? 0 : k.at(0).unicode());
        return true;  // a handler that takes every key it gets
    };
    list->CellKeyDown = [&](int, int, const QString& k) {
        keys << QString("cell %1").arg(k.isEmpty() ? 0 : k.at(0).unicode());
        return true;
    };
    auto press = [](QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods, test_support::PlatformText(key, mods));
        QApplication::sendEvent(w, &e);
    };
    QApplication::clipboard()->clear();
    field->SetText("-30");
    press(field, Qt::Key_A);
    EXPECT_EQ(field->selectedText(), "-30");
    press(field, Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "-30");
    press(field, Qt::Key_X);
    EXPECT_EQ(field->Text(), "");
    press(field, Qt::Key_Z);
    EXPECT_EQ(field->Text(), "-30");

    list->EditCell(1, 2);
    QLineEdit* editor = list->ActiveEditor();
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_V);
    EXPECT_EQ(editor->text(), "-30") << "pasted over the selected name";
    press(editor, Qt::Key_A);
    press(editor, Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "-30");
    EXPECT_TRUE(keys.isEmpty()) << keys.join(", ").toStdString();
    // Other keys still reach the handlers.
    press(field, Qt::Key_Return, Qt::NoModifier);
    press(editor, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(keys, QStringList({"field 13", "cell 13"}));
}

// A cell opened below the last row shown comes into view.
TEST_F(ListFixture, AnOpenedCellComesIntoView) {
    for (int i = 5; i <= 40; ++i)
        list->AddRow({QString(), QString::number(i), QString("Row %1").arg(i)});
    list->EditCell(39, 2);
    const QRect cell = list->visualRect(list->model()->index(39, 2));
    EXPECT_TRUE(list->viewport()->rect().contains(cell)) << cell.y();
    list->EditCell(0, 2);
    EXPECT_EQ(list->ScrollPosition(), 0);
}
