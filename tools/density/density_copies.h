#pragma once
// The copy menus of the Density window's results list and results fields as
// pure functions of the texts the display wrote: the items a right-click
// offers and the text an item puts on the clipboard (fields joined by TAB,
// lines ended "\n", the whole text left-trimmed).

#include "tools/density/density_family.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace density {

// What the list shows at the copy.
struct ListTexts {
    std::array<std::array<QString, 5>, 4> cells;  // [row][column]
    std::array<QString, 5> headings;
    int test = 0;
    int formula = 0;  // the formula selector's row
    bool sctv() const { return test == 1 && formula == 2; }
    // The last column the row and table copies take: 3 for tests 0 and 4.
    int lastColumn() const { return test == 0 || test == 4 ? 3 : 4; }
};

// The items of a right-click on the list at (row, column); none off a data
// cell. "-" is the separator.
QStringList ListMenuItems(int row, int column, bool sctv);

// The clipboard text of a list item, from the selected row and the column
// of the last press; std::nullopt where the copy has nothing to take (no
// row selected for a cell or row copy) and the clipboard stays as it was.
// `filter` is the SCTV table's "Filter" cell.
std::optional<QString> ListCopyText(const QString& item, const ListTexts& list, int selectedRow, int column,
                                    const QString& filter);

// The SCTV copy's filter letter: the average's dominant channel, else the
// slot's solid's once it is measured, else "n.a." (also for a stored channel
// outside 0-3).
QString SctvFilter(const Family& f, bool showAvg, int meas);

// The item of a right-click on a results field (none but for the trap and
// hue-grayness-saturation tests with a result in field 0).
QStringList FieldMenuItems(int test, const QString& field0);
// The fields' clipboard text of that item; empty for any other.
QString FieldCopyText(const QString& item, const std::array<QString, 4>& fields);

}  // namespace density
