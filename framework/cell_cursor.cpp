/*
 * Keeps a current cell and an anchor cell, and derives the selected block from the two whenever it
 * is asked for. Keys are turned into a target that may lie outside the table, and MoveTo brings it
 * back inside, so edges need no handling of their own. SetSize must come first, since with no rows
 * or columns keys are refused and the block's text is empty. Two free functions paint the tint and
 * the frame.
 */
#include "framework/cell_cursor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace framework {

void CellCursor::SetSize(int rows, int columns) {
    rows_ = std::max(0, rows);
    columns_ = std::max(0, columns);
    // An empty table gives the range 0 .. 0, so the positions rest at 0 although no cell exists
    // there. Shrinking from 8 rows to 5 moves row 7 to row 4.
    const auto inside = [](int v, int n) { return std::clamp(v, 0, std::max(0, n - 1)); };
    row_ = inside(row_, rows_);
    column_ = inside(column_, columns_);
    anchorRow_ = inside(anchorRow_, rows_);
    anchorColumn_ = inside(anchorColumn_, columns_);
}

void CellCursor::MoveTo(int row, int column, bool extend) {
    row_ = std::clamp(row, 0, std::max(0, rows_ - 1));
    column_ = std::clamp(column, 0, std::max(0, columns_ - 1));
    if (!extend) {
        anchorRow_ = row_;
        anchorColumn_ = column_;
    }
}

bool CellCursor::MoveByKey(const QKeyEvent& key, int page) {
    if (rows_ == 0 || columns_ == 0)
        return false;
    // Alt or Meta with a key is no move of the cursor's (a menu's, the
    // desktop's); Ctrl goes with Home and End only.
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Compared for equality, so Ctrl with Alt is refused as well; Shift is masked out above and
    // only decides whether the block grows.
    const bool ctrl = held == Qt::ControlModifier;
    if (held && !ctrl)
        return false;
    // Worked out on copies, so that a key refused further down leaves the cursor as it was.
    int row = row_;
    int column = column_;
    switch (key.key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --column; break;
    case Qt::Key_Right: ++column; break;
    case Qt::Key_PageUp: row -= std::max(1, page); break;
    case Qt::Key_PageDown: row += std::max(1, page); break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = rows_ - 1; break;
    default: return false;
    }
    const bool homeOrEnd = key.key() == Qt::Key_Home || key.key() == Qt::Key_End;
    if (ctrl && !homeOrEnd)
        return false;
    // Row -1 from Up on the first row is clamped to 0 here, and the key still counts as taken.
    MoveTo(row, column, key.modifiers() & Qt::ShiftModifier);
    return true;
}

int CellCursor::FirstRow() const { return std::min(row_, anchorRow_); }
int CellCursor::LastRow() const { return std::max(row_, anchorRow_); }
int CellCursor::FirstColumn() const { return std::min(column_, anchorColumn_); }
int CellCursor::LastColumn() const { return std::max(column_, anchorColumn_); }

bool CellCursor::InBlock(int row, int column) const {
    return row >= FirstRow() && row <= LastRow() && column >= FirstColumn() && column <= LastColumn();
}

QString CellCursor::BlockText(const CellText& text) const {
    if (rows_ == 0 || columns_ == 0 || !text)
        return {};
    QStringList lines;
    for (int r = FirstRow(); r <= LastRow(); ++r) {
        QStringList cells;
        for (int c = FirstColumn(); c <= LastColumn(); ++c)
            cells << text(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void TintCell(QPainter& g, const QWidget& control, const QRect& cell, bool inBlock) {
    QColor tint = control.palette().color(QPalette::Highlight);
    // The block a Shift move selected shows stronger than the cursor's row.
    tint.setAlpha(inBlock ? 110 : 60);
    g.fillRect(cell, tint);
}

void FrameCurrentCell(QPainter& g, const QWidget& control, const QRect& cell) {
    g.save();
    // The pen straddles its line by one pixel on each side, hence the inset: in a cell 20 wide the
    // right line lies at 19 and covers 18 to 20.
    g.setPen(QPen(control.palette().color(QPalette::Highlight), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(cell.adjusted(1, 1, -1, -1));
    g.restore();
}

}  // namespace framework
