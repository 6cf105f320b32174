// The measurement list of the colour-rendering window: clicks and keys make
// a row current, names are edited in place, and the context menu deletes or
// renames rows (the store is compacted to follow).

#include "framework/file_drop.h"
#include "framework/user_prompt.h"
#include <QLineEdit>
#include "tools/cri/cri_window.h"

#include <algorithm>

namespace tools {

using namespace framework;

namespace {

const QString kAmbient = QStringLiteral("Ambient-");

// The characters a name may not take when typed: they cannot stand in a
// file name, a CGATS field or a list of names.
bool refusedInName(QChar c) {
    static const QString refused = QStringLiteral("\\/:*?\"<>|',;[]{}");
    return refused.contains(c);
}

// The caution box of the list's two commands that change every row; true
// when the user pressed the action button. It beeps as it opens.
bool confirmed(const QString& message, const QString& explanation, const QString& action) {
    Beep();
    CautionDialog d;
    d.message = message;
    d.explanation = explanation;
    d.actionCaption = action;
    d.cancelCaption = StandardCancelCaption();
    // Cancel is the default, so a Return pressed without thought changes nothing; a result other
    // than the action button counts as a refusal.
    d.defaultButton = PromptButton::Cancel;
    return ShowCaution(d) == PromptButton::Action;
}

}  // namespace

// Column 0 carries the check mark of the current row, column 1 the measurement's number in the
// store, counted from 1, and column 2 the editable name. The handlers below rely on these
// positions and on at most one row being checked.
void CRI::MeasList_Open() {
    ListBox& list = MeasList();
    list.SetColumnKind(0, ListBox::ColumnKind::CheckBox);
    list.SetColumnAlignment(0, TextAlign::Center);
    list.SetColumnAlignment(1, TextAlign::Center);
    AcceptFileDrops(list, [this](const QStringList& paths) { DropObject(paths); });
}

bool CRI::MeasList_MouseDown(int x, int y) {
    ListBox& list = MeasList();
    // A contextual click stops here, so it neither changes the current row nor opens a name for
    // editing.
    if (list.IsContextualClick())
        return true;
    const int row = list.RowAt(y);
    const int column = list.ColumnAt(x);
    if (row < 0 || row >= list.RowCount())
        return false;
    return MeasList_CellClick(row, column, x, y);
}

// A click on a row that is not current moves the mark there and recalculates, whatever the column.
// On the current row the check column selects that row alone and the name column opens the edit,
// so editing another row's name takes two clicks.
bool CRI::MeasList_CellClick(int row, int column, int, int) {
    ListBox& list = MeasList();
    if (row < 0 || row >= list.RowCount())
        return false;
    if (!list.CellCheck(row, 0)) {
        for (int r = list.RowCount() - 1; r >= 0; --r)
            if (r != row && list.CellCheck(r, 0)) {
                list.SetCellCheck(r, 0, false);
                break;
            }
        list.SetCellCheck(row, 0, true);
        input_PROCESS(row);
        displayUpdate();
        return false;
    }
    if (column == 0) {
        list.DeselectAll();
        list.SetSelected(row, true);
        return true;
    }
    if (column == 2 && !(list.Editing() && list.EditRow() == row && list.EditColumn() == 2))
        list.EditCell(row, 2);
    return false;
}

// Up and Down move from the checked row and wrap round: with three rows, Up from row 0 goes to row
// 2 and Down from row 2 to row 0. With no row checked both go to row 0.
bool CRI::MeasList_KeyDown(const QString& key) {
    ListBox& list = MeasList();
    const int n = list.RowCount();
    if (n == 0)
        return true;
    const QChar k = key.isEmpty() ? QChar() : key.at(0);
    if (k == QChar(30) || k == QChar(31)) {
        int current = -1;
        for (int r = 0; r < n; ++r)
            if (list.CellCheck(r, 0)) {
                current = r;
                break;
            }
        int target = 0;
        if (current >= 0)
            target = k == QChar(30) ? (current == 0 ? n - 1 : current - 1) : (current == n - 1 ? 0 : current + 1);
        // processMeasList is not told the target; it goes by the selection, so the edit is opened
        // first and is relied on to select the row.
        list.EditCell(target, 2);
        processMeasList();
    } else if (k == QChar(13) || k == QChar(3)) {
        processMeasList();
    }
    return true;
}

bool CRI::MeasList_CellKeyDown(int row, int column, const QString& key) {
    ListBox& list = MeasList();
    const QChar k = key.isEmpty() ? QChar() : key.at(0);
    const int n = list.RowCount();
    if (k == QChar(13) || k == QChar(3)) {
        processMeasList();
        list.TakeFocus();
        return true;
    }
    // Down opens the next row's name, Up the previous one's (round the
    // list's ends); Return ends the edit in the list. Tab never comes here:
    // it ends the edit and leaves the list, as from every control.
    if (k == QChar(31) || k == QChar(30)) {
        const int target = k == QChar(30) ? (row == 0 ? n - 1 : row - 1) : (row + 1 >= n ? 0 : row + 1);
        list.EditCell(target, column);
        processMeasList();
        return true;
    }
    // The refused characters are not entered; pasted text loses them (and
    // control characters) as it changes the cell.
    if (key.size() == 1 && refusedInName(k)) {
        Beep();
        return true;
    }
    return false;
}

void CRI::MeasList_CellTextChange(int row, int column) {
    ListBox& list = MeasList();
    if (column != 2)
        return;
    QLineEdit* e = list.ActiveEditor();
    if (!e)
        return;
    QString t = e->text();
    // Pasted text takes the same rules as typed text.
    QString clean;
    for (QChar c : t)
        if (!refusedInName(c) && c.unicode() >= 32)
            clean += c;
    if (clean != t) {
        // setText puts the cursor at the end, so its place is worked out beforehand, moved back by
        // the number of characters removed: "Lab*1" with the cursor at 5 becomes "Lab1" with it at
        // 4. The result can be negative when the removed characters stood after the cursor, hence
        // the lower limit of 0.
        const int cursor = e->cursorPosition() - static_cast<int>(t.size() - clean.size());
        e->setText(clean);
        e->setCursorPosition(std::max(0, cursor));
        return;  // the change raises this handler again
    }
    if (t.isEmpty())
        list.SetCell(row, 2, kAmbient + QString::number(row + 1));
}

// Tidies the name once the edit ends: outer spaces go, and a blank name in row 2 becomes
// "Ambient-3". The cell is written just when the text differs.
void CRI::MeasList_CellLostFocus(int row, int column) {
    ListBox& list = MeasList();
    if (column != 2 || row < 0 || row >= list.RowCount())
        return;
    const QString text = list.Cell(row, 2);
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        trimmed = kAmbient + QString::number(row + 1);
    if (trimmed != text)
        list.SetCell(row, 2, trimmed);
}

// Makes the selection current: clears the marks, checks the last selected row and recalculates
// from it. With rows 1 and 3 selected it takes row 3; with none selected it falls back to row 0.
void CRI::processMeasList() {
    ListBox& list = MeasList();
    const int n = list.RowCount();
    if (n == 0)
        return;
    int chosen = 0;
    for (int r = 0; r < n; ++r) {
        list.SetCellCheck(r, 0, false);
        if (list.Selected(r))
            chosen = r;
    }
    list.SetCellCheck(chosen, 0, true);
    input_PROCESS(chosen);
    displayUpdate();
}

bool CRI::MeasList_ConstructContextualMenu(MenuItem& base, int, int) {
    ListBox& list = MeasList();
    const int n = list.RowCount();
    if (n == 0)
        return false;
    const int selected = list.SelCount();
    // With nothing selected the caption carries an added remark, so it equals none of the texts
    // tested in MeasList_ContextualMenuAction and choosing it does nothing. The other captions
    // must stay the same in both methods.
    base.Append(selected == 0   ? QStringLiteral("Delete selected row (No row selected!)")
                : selected == 1 ? QStringLiteral("Delete selected row")
                                : QStringLiteral("Delete selected rows"));
    base.Append(QStringLiteral("Delete ALL measurements"));
    if (n >= 2) {
        base.AppendSeparator();
        base.Append(QStringLiteral("Rename the measurements"));
    }
    return true;
}

bool CRI::MeasList_ContextualMenuAction(const MenuItem& item) {
    ListBox& list = MeasList();
    const QString text = item.text;
    if (text == QLatin1String("Delete selected row") || text == QLatin1String("Delete selected rows")) {
        for (int r = list.RowCount() - 1; r >= 0; --r)
            if (list.Selected(r)) {
                list.RemoveRow(r);
                --SAMPLES_Number;
            }
        std::vector<int> numbers;
        for (int r = 0; r < list.RowCount(); ++r)
            numbers.push_back(list.Cell(r, 1).toInt());
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        // Closes the gaps in the store. If numbers 1, 3 and 5 remain, column 2 moves to column 1
        // and column 4 to column 2. In ascending order a move overwrites just a deleted spectrum
        // or one already moved.
        for (size_t j = 0; j < sorted.size(); ++j) {
            const int R = sorted[j];
            if (R > static_cast<int>(j) + 1)
                for (int k = 0; k <= 70; ++k)
                    SAMPLES_spectrum5nm(k, static_cast<int>(j)) = SAMPLES_spectrum5nm(k, R - 1);
        }
        // A row's new number is the place of its old one in the sorted list: rows numbered 5, 1, 3
        // become 3, 1, 2. The order of the list stays as it was.
        for (int r = 0; r < list.RowCount(); ++r) {
            const auto at = std::find(sorted.begin(), sorted.end(), numbers[static_cast<size_t>(r)]);
            list.SetCell(r, 1, QString::number(static_cast<int>(at - sorted.begin()) + 1));
        }
        SAMPLES_Number = list.RowCount();
        // Shrinking has to wait until the spectra have moved down, or those in the upper columns
        // would be lost.
        SAMPLES_spectrum5nm.resize(70, SAMPLES_Number);
        if (list.RowCount() == 0) {
            displayClear();
        } else {
            // A current row that survived stays current; if it was deleted, the last row takes its
            // place.
            int current = -1;
            for (int r = list.RowCount() - 1; r >= 0; --r)
                if (list.CellCheck(r, 0)) {
                    current = r;
                    break;
                }
            if (current < 0) {
                current = list.RowCount() - 1;
                list.SetCellCheck(current, 0, true);
            }
            input_PROCESS(current);
            displayUpdate();
        }
        list.DeselectAll();
    } else if (text == QLatin1String("Delete ALL measurements")) {
        if (confirmed(QStringLiteral("Do you really want to delete ALL measurements?"),
                      QStringLiteral("The data will be permanently erased!"), QStringLiteral("Delete"))) {
            list.DeleteAllRows();
            SAMPLES_spectrum5nm.resize(70, 0);
            SAMPLES_Number = 0;
            displayClear();
        }
    } else if (text == QLatin1String("Rename the measurements")) {
        if (confirmed(QStringLiteral("Do you really want to rename the measurements?"),
                      QStringLiteral("The assigned names will be 'Ambient-X' where X is a sequential number."),
                      QStringLiteral("Rename"))) {
            list.TakeFocus();
            for (int r = 0; r < list.RowCount(); ++r) {
                // A name containing "Tune", in capitals or not, keeps it as a suffix: "My tune" in
                // row 2 becomes "Ambient-3-Tune". The number follows the row's place in the list,
                // not its number in the store.
                const bool tune = list.Cell(r, 2).contains(QLatin1String("Tune"), Qt::CaseInsensitive);
                list.SetCell(r, 2, kAmbient + QString::number(r + 1) + (tune ? QStringLiteral("-Tune") : QString()));
            }
        }
    }
    return false;
}

}  // namespace tools
