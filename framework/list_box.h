#pragma once
// The list box of the kit: a table of rows under a heading row, one text per
// cell, with the program's rules rather than Qt's.
//
//   - A check-box column shows a check mark per row that only code sets
//     (SetCellCheck); a click on it never toggles it.
//   - A cell is edited only when code opens it (EditCell): no double-click,
//     typing or F2 editing of Qt's. The editor's keys go to CellKeyDown
//     first; Return and Enter never commit or move by themselves. A Tab the
//     handler leaves ends the edit, the text kept, and moves the focus on out
//     of the list; an Escape it leaves ends the edit with the cell's text as
//     it was before. Each change of the editor's text raises CellTextChange,
//     the end of the edit CellLostFocus.
//   - Keys while no cell is edited go to KeyDown and then stop: no type-ahead,
//     arrow, Space or Return handling of Qt's. A key KeyDown leaves moves
//     the focus on (Tab, Shift+Tab) or goes on to the window (Return, Enter
//     and Escape, for a dialog's default and cancel buttons).
//   - A press raises MouseDown (true claims it), then CellClick on a cell
//     (true claims it: no selection change); a right-button press neither
//     selects nor moves anything and shows the context menu.
//   - Several rows may be selected (Ctrl and Shift extend the selection).
//   - A list with a keyboard cursor (SetKeyboardCursor) is walked by keys a
//     KeyDown handler leaves: Up and Down by a row, Left and Right among the
//     cursor's columns, Page Up and Page Down by the rows that show, Home and
//     End (also with Ctrl) to the first and the last row. While the list has
//     the focus the cursor's row is tinted (it selects nothing) and its cell
//     framed; the cell is kept in view, a click moves it, and Space is a
//     click on its cell (CellClick). Shift with a move selects a block.
//   - No column sorts, resizes or moves; rows cannot be dragged.
//   - An open editor is closed (its text kept) before rows are removed; one
//     closed while the list's window is taken down raises no CellLostFocus.
//   - A cell's background may be painted by CellBackgroundPaint: true means
//     it painted the whole cell, and the cell's check mark and text are drawn
//     over it without the list's own background or selection colour.
//   - The rows may come from elsewhere (SetRows): a list over rows held by
//     the program (a file's parsed spectra) asks for each cell's text as it
//     is drawn or read, and makes nothing per row, however many there are.
//     A text set on such a row, its check marks and italics are the list's
//     own.
//   - A cell's text may be set in italics (SetCellItalic); the vertical
//     scroll bar may be switched off (SetVerticalScrollBar) or shown only
//     while the rows do not fit (SetVerticalScrollBarAsNeeded); a wheel turn over
//     the rows goes to MouseWheel first, and one it claims scrolls nothing.
//
// Rows and columns count from 0; (x, y) are relative to the list's top-left.

#include "framework/cell_cursor.h"
#include "framework/control.h"

#include <QPointer>
#include <QTableView>

#include <functional>
#include <vector>

class QLineEdit;

namespace framework {

enum class TextAlign;

class ListBoxModel;

class ListBox : public QTableView, public ControlBase {
public:
    enum class ColumnKind { Text, CheckBox };

    explicit ListBox(QWidget* parent);
    ~ListBox() override;

    // ---- columns ----------------------------------------------------------
    void SetColumnCount(int n);
    int ColumnCount() const { return columnCount(); }
    int columnCount() const;
    // Headings separated by tabs ("x\t#\tName").
    void SetHeadings(const QString& tabSeparated);
    QString Heading(int column) const;
    void SetHeading(int column, const QString& text);
    // Widths in pixels separated by commas; the last column takes the rest.
    // Widths in pixels, or in percent of the list's width ("67%,19%").
    void SetColumnWidths(const QString& commaSeparated);
    // Grid lines between rows and between columns, drawn by the list in
    // place of Qt's one grid style.
    enum class GridStyle { Default, None, ThinDotted, ThinSolid };
    void SetGridLines(GridStyle horizontal, GridStyle vertical);
    void SetColumnKind(int column, ColumnKind kind);
    ColumnKind Kind(int column) const;
    void SetColumnAlignment(int column, TextAlign align);
    void SetDefaultRowHeight(int pixels);

    // ---- rows -------------------------------------------------------------
    int RowCount() const { return rowCount(); }
    int rowCount() const;
    // The texts of the rows a list over rows held elsewhere shows: `text`
    // gives the cell's text, asked for as it is drawn or read.
    using RowText = std::function<QString(int row, int column)>;
    // The list shows `count` rows whose texts `text` gives, in place of the
    // rows it held; rows added later follow them.
    void SetRows(int count, RowText text);
    // Appends a row with the given cell texts (missing cells empty).
    void AddRow(const QStringList& cells);
    // Appends the rows in one step: the table grows once, however many
    // rows a load brings.
    void AddRows(const QList<QStringList>& rows);
    void RemoveRow(int row);
    // Removes the rows from `first` to the last in one step (a load taken
    // back): the table shrinks once, however many rows go.
    void RemoveRowsFrom(int first);
    void DeleteAllRows();
    QString Cell(int row, int column) const;
    // Also updates an editor open on that cell.
    void SetCell(int row, int column, const QString& text);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);
    bool CellItalic(int row, int column) const;
    void SetCellItalic(int row, int column, bool italic);

    // ---- selection and scrolling ---------------------------------------------
    bool Selected(int row) const;
    // Selected(row) of every row, in one pass over the selection's ranges:
    // asking row by row searches every range for each row, which a list of
    // thousands of rows selected in many ranges pays for many times over.
    std::vector<bool> SelectedRows() const;
    void SetSelected(int row, bool selected);
    // Adds the rows first..last to the selection as one range.
    void SelectRows(int first, int last);
    int SelCount() const;
    void DeselectAll();
    // The first visible row (clamped to the rows).
    int ScrollPosition() const;
    void SetScrollPosition(int row);
    // The vertical scroll bar shown always (the default) or never.
    void SetVerticalScrollBar(bool shown);
    // The vertical scroll bar shows only while the rows do not fit.
    void SetVerticalScrollBarAsNeeded();
    // A wheel turn at (x, y) in list coordinates, as the user's would reach
    // the list; true when it moved the rows.
    bool TurnWheel(int x, int y, int steps);

    // ---- keyboard cursor ------------------------------------------------------
    // Turns the cursor on over `columns` (left to right); it starts on the
    // first row and the first of them.
    void SetKeyboardCursor(std::vector<int> columns);
    // Shift with a move selects the block of the cursor's cells from where
    // the move began (framework/cell_cursor.h); the cursor's row stays
    // tinted and the block shows tinted more.
    int CursorRow() const { return cursor_.Row(); }
    int CursorColumn() const;
    void SetCursor(int row, int columnSlot);
    // The texts of the cursor's block (its cell alone without a Shift move):
    // the cells of a row separated by tabs, the rows by newlines.
    QString CursorText() const;

    // ---- editing ----------------------------------------------------------
    // Opens the cell for editing with its whole text selected; its row
    // becomes the only selected row. A cell open before is closed first.
    void EditCell(int row, int column);
    bool Editing() const { return !editor_.isNull(); }
    int EditRow() const { return editRow_; }
    int EditColumn() const { return editColumn_; }
    // The open editor (tests type into it), or nullptr.
    QLineEdit* ActiveEditor() const { return editor_.data(); }
    // Takes the keyboard focus, ending an edit (its text kept).
    void TakeFocus();
    void CloseEditor();

    // ---- as the user would ------------------------------------------------
    // A left click in the middle of a cell, with the given modifiers.
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A right-button press at (x, y), then the context menu as it follows.
    void RightClick(int x, int y);
    // A key press while the list (or its editor) has the keys.
    void TypeKey(int qtKey, const QString& text = QString());
    // The cell under (x, y), or -1.
    int RowAt(int y) const;
    int ColumnAt(int x) const;
    // The middle of a cell in list coordinates.
    QPoint CellCenter(int row, int column) const;

    // ---- events -------------------------------------------------------------
    std::function<bool(int row, int column, int x, int y)> CellClick;
    // Paints the background of a cell within `cell` (list viewport
    // coordinates); true when it did.
    std::function<bool(QPainter& g, int row, int column, const QRect& cell)> CellBackgroundPaint;
    std::function<bool(int row, int column, const QString& key)> CellKeyDown;
    std::function<void(int row, int column)> CellTextChange;
    std::function<void(int row, int column)> CellLostFocus;

protected:
    bool FilterEvent(QEvent* event) override;
    void keyboardSearch(const QString&) override {}

private:
    friend class ListBoxDelegate;
    bool viewportEvent(QEvent* event) override;
    bool viewportPress(QMouseEvent* e);
    void editorOpened(QLineEdit* editor, int row, int column);
    void editorClosed();
    bool editorKey(QKeyEvent* e);
    void checkCell(int row, int column) const;
    Qt::Alignment columnAlignment(int column) const;
    bool cursorKey(const QKeyEvent& e);
    void syncCursor();
    void showCursor();
    bool inCursorBlock(int row, int column) const;

    ListBoxModel* rows_ = nullptr;
    std::vector<ColumnKind> kinds_;
    std::vector<int> alignments_;
    QPointer<QLineEdit> editor_;
    GridStyle gridH_ = GridStyle::Default;
    GridStyle gridV_ = GridStyle::Default;
    int editRow_ = -1;
    int editColumn_ = -1;
    bool opening_ = false;
    std::vector<int> cursorColumns_;  // empty: no keyboard cursor
    CellCursor cursor_;  // its columns are the slots of cursorColumns_
};

}  // namespace framework
