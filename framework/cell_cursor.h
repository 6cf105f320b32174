#pragma once
// The keyboard's current cell in a table of cells, and the block of cells
// selected from it: the cells of a result table or of a grid a control
// draws, walked and copied by keys and never changed by them.
//
//   - The arrow keys move the current cell by one cell and stop at the
//     table's edges; Page Up and Page Down move it by a page of rows, Home
//     and End (also with Ctrl) to the first and the last row.
//   - Without Shift a move selects the cell it comes to alone; with Shift
//     the block grows from the cell where the selection began (the anchor)
//     to the current cell.
//   - The block's text is what a spreadsheet takes: the cells of a row
//     separated by tabs, the rows by newlines (one cell: its text alone).
//
// Rows and columns count from 0.

#include <QString>

#include <functional>

class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

namespace framework {

class CellCursor {
public:
    // The table's size; the current cell and the anchor stay inside it.
    void SetSize(int rows, int columns);
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    int Row() const { return row_; }
    int Column() const { return column_; }
    // Makes (row, column), brought inside the table, the current cell; with
    // `extend` the block keeps its anchor, else it is that cell alone.
    void MoveTo(int row, int column, bool extend = false);

    // A key that moves the current cell (see above), `page` rows for Page
    // Up and Page Down: true when it is one, whether or not the cell moved
    // (at an edge it stays). False for every other key: nothing changes.
    bool MoveByKey(const QKeyEvent& key, int page = 1);

    // The block: its first and last rows and columns.
    int FirstRow() const;
    int LastRow() const;
    int FirstColumn() const;
    int LastColumn() const;
    bool InBlock(int row, int column) const;
    // True while the block is more than the current cell.
    bool Extended() const { return anchorRow_ != row_ || anchorColumn_ != column_; }

    using CellText = std::function<QString(int row, int column)>;
    // The block's cells as text, `text` giving each cell's.
    QString BlockText(const CellText& text) const;

private:
    int rows_ = 0;
    int columns_ = 0;
    int row_ = 0;
    int column_ = 0;
    int anchorRow_ = 0;
    int anchorColumn_ = 0;
};

// The look of a cursor over cells, the same for a list and for a grid a
// control draws: the selected block tinted in the highlight colour, the
// current cell framed in it (inside `cell`, two pixels wide).
void TintCell(QPainter& g, const QWidget& control, const QRect& cell, bool inBlock);
void FrameCurrentCell(QPainter& g, const QWidget& control, const QRect& cell);

}  // namespace framework
