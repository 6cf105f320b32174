#pragma once
// The keyboard over a grid of results a control shows as cells of its own
// (a grid a canvas draws, labels that a group box lays out as a table): the
// control is a Tab stop whose keys walk and copy the cells, as a list's
// keyboard cursor walks its rows (ListBox::SetKeyboardCursor).
//
//   - The arrows, Page Up/Down and Home/End move the current cell, Shift
//     with them selects a block (framework/cell_cursor.h). Every such key
//     stays with the grid: none moves what the window's own arrow keys move.
//   - Ctrl+C copies the block's texts (the current cell's alone without a
//     Shift move) through the clipboard seam, a row's cells separated by
//     tabs, the rows by newlines (CopyByKey).
//   - No key changes a cell: the cells are the window's results, read each
//     time they are copied or drawn. Every other key goes on as before.
//   - While the control (or a part of it) has the focus, a mark over it
//     shows the cursor as a list's does: the style's focus frame around the
//     cells (a canvas draws its own around itself), the current cell framed
//     in the highlight colour, the block tinted. Clicks pass through the
//     mark to the control.

#include "framework/cell_cursor.h"

#include <QRect>
#include <QString>

#include <functional>

namespace framework {

class ControlBase;

struct CellGrid {
    int rows = 0;
    int columns = 0;
    // A cell's area in the control's own coordinates.
    std::function<QRect(int row, int column)> area;
    // A cell's text, as the control shows it.
    CellCursor::CellText text;
};

// Gives `control` the grid's keys and mark (owned by the control); the
// cursor starts on the first cell. The cursor is returned for the window
// to read (and tests to follow).
CellCursor& KeepCellKeys(ControlBase& control, CellGrid grid);

// The cursor KeepCellKeys gave `control`, or nullptr.
const CellCursor* CellKeysCursor(const ControlBase& control);

inline constexpr char kCellKeysName[] = "framework_cell_keys";

}  // namespace framework
