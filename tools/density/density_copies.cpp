/*
 * Builds the right-click menus of the results list and fields, and the clipboard text for a chosen
 * item. The item's caption is the only link between the two steps: the menu functions hand out the
 * constants below and the copy functions compare against them. Nothing here touches a control or
 * the clipboard; the window passes in the displayed texts and stores the result.
 */
#include "tools/density/density_copies.h"

#include "colour/text_format.h"
#include "tools/density/density_results.h"

namespace density {

namespace {

const QChar TAB(u'\t');
const QChar EOL(u'\n');
// The copy key handler spells out the ROW and ALL captions itself, so a changed wording must be
// changed there too.
const QString kCell = QStringLiteral("Copy CELL data");
const QString kRow = QStringLiteral("Copy ROW data");
const QString kColumn = QStringLiteral("Copy COLUMN data");
const QString kAll = QStringLiteral("Copy ALL data");
const QString kTrap = QStringLiteral("Copy Trap results");
const QString kHgs = QStringLiteral("Copy Hue-Grayness-Saturation results");

// Must pass before cell() is called, which indexes unchecked: the window sends row -1 when nothing
// is selected.
bool validRow(int row) { return row >= 0 && row < 4; }
bool validColumn(int column) { return column >= 0 && column < 5; }

QString cell(const ListTexts& l, int row, int column) {
    return l.cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}
QString heading(const ListTexts& l, int column) { return l.headings[static_cast<size_t>(column)]; }

}  // namespace

QStringList ListMenuItems(int row, int column, bool sctv) {
    if (row < 0 || column < 1)
        return {};
    QStringList items{kCell, kRow};
    // The SCTV view fills row 0 only, so a column copy is not offered.
    if (!sctv)
        items << kColumn;
    items << QStringLiteral("-") << kAll;
    return items;
}

std::optional<QString> ListCopyText(const QString& item, const ListTexts& l, int selectedRow, int column,
                                    const QString& filter) {
    QString s;
    if (item == kCell) {
        if (!validRow(selectedRow) || !validColumn(column))
            return std::nullopt;
        s = cell(l, selectedRow, column);
    } else if (item == kRow) {
        if (!validRow(selectedRow))
            return std::nullopt;
        // Every value gets a leading TAB; the trim at the end removes the first.
        for (int k = 0; k <= l.lastColumn(); ++k)
            s += TAB + cell(l, selectedRow, k);
    } else if (item == kColumn) {
        if (!validColumn(column))
            return std::nullopt;
        s = heading(l, column);
        for (int r = 0; r < 4; ++r)
            s += TAB + cell(l, r, column);
    } else if (item == kAll) {
        if (l.sctv()) {
            // "Filter" is inserted after column 0 and "lambda" stands in for heading 3, giving six
            // fields to match the single data row.
            s = heading(l, 0) + TAB + QStringLiteral("Filter") + TAB + heading(l, 1) + TAB + heading(l, 2) + TAB +
                QStringLiteral("lambda") + TAB + heading(l, 4) + EOL;
            s += cell(l, 0, 0) + TAB + filter + TAB + cell(l, 0, 1) + TAB + cell(l, 0, 2) + TAB + cell(l, 0, 3) + TAB +
                 cell(l, 0, 4) + EOL;
        } else {
            for (int c = 0; c <= l.lastColumn(); ++c)
                s += TAB + heading(l, c);
            s += EOL;
            for (int r = 0; r < 4; ++r) {
                QString line;
                for (int c = 0; c <= l.lastColumn(); ++c)
                    line += TAB + cell(l, r, c);
                // Trimmed line by line, since the final trim reaches only the start of the whole
                // text, here the heading line.
                s += text::LeftTrimmed(line) + EOL;
            }
        }
    } else {
        return std::nullopt;
    }
    return text::LeftTrimmed(s);
}

QString SctvFilter(const Family& f, bool showAvg, int meas) {
    double stored;
    if (showAvg)
        stored = f.DAout(kAverage, 4);
    else if (f.testStatus(1, meas, 0))
        stored = f.DAin(meas, 0, 4);
    else
        return QStringLiteral("n.a.");
    // Written as a negated range so that NaN fails too; 3.0 passes, 4.0 does not.
    if (!(stored >= 0.0 && stored < 4.0))
        return QStringLiteral("n.a.");
    return ChannelLetter(ChannelIndex(stored));
}

QStringList FieldMenuItems(int test, const QString& field0) {
    if (field0 == QLatin1String("..."))
        return {};
    if (test == 2)
        return {kTrap};
    if (test == 4)
        return {kHgs};
    return {};
}

QString FieldCopyText(const QString& item, const std::array<QString, 4>& fields) {
    // Stays 0 for an unknown item, which yields an empty text.
    int n = 0;
    if (item == kTrap)
        n = 2;
    else if (item == kHgs)
        n = 4;
    QString s;
    for (int i = 0; i < n; ++i)
        s += TAB + fields[static_cast<size_t>(i)];
    return text::LeftTrimmed(s);
}

}  // namespace density
