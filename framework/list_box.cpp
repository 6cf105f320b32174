#include "framework/list_box.h"

#include "framework/controls.h"
#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "framework/focus_mark.h"
#include "framework/fonts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

#include <algorithm>

namespace framework {

// The editor of a cell: a plain line edit whose keys pass through the list's
// CellKeyDown first, and whose Return, Enter and Tab do nothing of Qt's.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setFont(list_->font());
        list_->editorOpened(editor, index.row(), index.column());
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        bool painted = false;
        if (list_->CellBackgroundPaint) {
            painter->save();
            try {
                painted = list_->CellBackgroundPaint(*painter, index.row(), index.column(), option.rect);
            } catch (...) {
                // A paint is no place to report: the list's own background is drawn.
                painted = false;
            }
            painter->restore();
        }
        // The keyboard cursor's row shows tinted where its cells paint no background of their own.
        if (!painted && !list_->cursorColumns_.empty() && index.row() == list_->CursorRow()) {
            QColor tint = list_->palette().color(QPalette::Highlight);
            tint.setAlpha(60);
            painter->fillRect(option.rect, tint);
        }
        ownBackground_ = painted;
        QStyledItemDelegate::paint(painter, option, index);
        ownBackground_ = false;
        auto pen = [](ListBox::GridStyle s) {
            return QPen(QColor(0xC0, 0xC0, 0xC0), 1, s == ListBox::GridStyle::ThinDotted ? Qt::DotLine : Qt::SolidLine);
        };
        const QRect r = option.rect;
        painter->save();
        if (list_->gridH_ != ListBox::GridStyle::Default && list_->gridH_ != ListBox::GridStyle::None) {
            painter->setPen(pen(list_->gridH_));
            painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        }
        if (list_->gridV_ != ListBox::GridStyle::Default && list_->gridV_ != ListBox::GridStyle::None &&
            index.column() + 1 < list_->columnCount()) {
            painter->setPen(pen(list_->gridV_));
            painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        }
        if (list_->CursorRow() == index.row() && list_->CursorColumn() == index.column() && list_->RowCount() > 0) {
            painter->setPen(QPen(list_->palette().color(QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A column's alignment is the list's, not each cell's: a list of
        // many rows keeps no alignment per cell.
        option->displayAlignment = list_->columnAlignment(index.column());
        if (ownBackground_) {
            option->backgroundBrush = Qt::NoBrush;
            option->state &= ~QStyle::State_Selected;
            option->features &= ~QStyleOptionViewItem::Alternate;
        }
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && object == list_->editor_.data())
            return list_->editorKey(static_cast<QKeyEvent*>(event));
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ListBox* list_;
    mutable bool ownBackground_ = false;
};

namespace {

// The editor's property that keeps the cell's text from before the edit.
constexpr char kCellBefore[] = "framework_cell_before";

Qt::Alignment cellAlign(int code) {
    switch (static_cast<TextAlign>(code)) {
    case TextAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

ListBox::ListBox(QWidget* parent) : QTableWidget(parent), ControlBase(this) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegate(new ListBoxDelegate(this));
    // The edit ends when the delegate closes the editor (focus lost, or
    // closed by code); the text is committed before.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { editorClosed(); });
    setFont(ProgramFont(QStringLiteral("SmallSystem")));
    setShowGrid(true);
    ShowFocusMark(*this);
}

ListBox::~ListBox() = default;

void ListBox::SetHeading(int column, const QString& text) {
    if (column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Column %1 is out of bounds.").arg(column));
    QTableWidgetItem* h = horizontalHeaderItem(column);
    if (!h) {
        h = new QTableWidgetItem;
        setHorizontalHeaderItem(column, h);
    }
    h->setText(text);
}

void ListBox::SetColumnCount(int n) {
    setColumnCount(n);
    kinds_.resize(static_cast<size_t>(n), ColumnKind::Text);
    alignments_.resize(static_cast<size_t>(n), static_cast<int>(TextAlign::Default));
}

void ListBox::SetHeadings(const QString& tabSeparated) {
    const QStringList h = tabSeparated.split(QLatin1Char('\t'));
    if (h.size() > columnCount())
        SetColumnCount(static_cast<int>(h.size()));
    setHorizontalHeaderLabels(h);
}

QString ListBox::Heading(int column) const {
    const QTableWidgetItem* h = horizontalHeaderItem(column);
    return h ? h->text() : QString();
}

void ListBox::SetColumnWidths(const QString& commaSeparated) {
    const QStringList w = commaSeparated.split(QLatin1Char(','));
    bool percent = false;
    int used = 0;
    for (int c = 0; c < w.size() && c < columnCount(); ++c) {
        const QString f = w[c].trimmed();
        int px = f.toInt();
        if (f.endsWith(QLatin1Char('%'))) {
            percent = true;
            px = qRound(f.chopped(1).toDouble() * width() / 100.0);
        }
        setColumnWidth(c, px);
        used += px;
    }
    // The last column takes the rest of a list laid out in percent.
    if (percent && w.size() < columnCount())
        setColumnWidth(columnCount() - 1, std::max(0, width() - 2 * frameWidth() - used));
}

void ListBox::SetGridLines(GridStyle horizontal, GridStyle vertical) {
    gridH_ = horizontal;
    gridV_ = vertical;
    // Drawn by the delegate once either is set; Qt's grid has one style only.
    setShowGrid(horizontal == GridStyle::Default && vertical == GridStyle::Default);
    viewport()->update();
}

void ListBox::SetColumnKind(int column, ColumnKind kind) {
    if (column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Column %1 is out of bounds.").arg(column));
    kinds_[static_cast<size_t>(column)] = kind;
    for (int r = 0; r < rowCount(); ++r) {
        QTableWidgetItem* it = itemAt(r, column);
        if (kind == ColumnKind::CheckBox)
            it->setData(Qt::CheckStateRole, Qt::Unchecked);
        else
            it->setData(Qt::CheckStateRole, QVariant());
    }
}

ListBox::ColumnKind ListBox::Kind(int column) const {
    return column >= 0 && column < static_cast<int>(kinds_.size()) ? kinds_[static_cast<size_t>(column)]
                                                                    : ColumnKind::Text;
}

void ListBox::SetColumnAlignment(int column, TextAlign align) {
    if (column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Column %1 is out of bounds.").arg(column));
    alignments_[static_cast<size_t>(column)] = static_cast<int>(align);
    viewport()->update();
}

Qt::Alignment ListBox::columnAlignment(int column) const {
    return cellAlign(column >= 0 && column < static_cast<int>(alignments_.size())
                         ? alignments_[static_cast<size_t>(column)]
                         : static_cast<int>(TextAlign::Default));
}

void ListBox::SetDefaultRowHeight(int pixels) { verticalHeader()->setDefaultSectionSize(pixels); }

QTableWidgetItem* ListBox::itemAt(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Cell (%1, %2) is out of bounds.").arg(row).arg(column));
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
    }
    return it;
}

void ListBox::fillRow(int r, const QStringList& cells) {
    for (int c = 0; c < columnCount(); ++c) {
        // A cell holds what it shows and no more (a missing cell no text):
        // a list of many rows holds many cells.
        auto* it = c < cells.size() ? new QTableWidgetItem(cells[c]) : new QTableWidgetItem;
        // Selectable and enabled, never editable or checkable by the user.
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (kinds_[static_cast<size_t>(c)] == ColumnKind::CheckBox)
            it->setData(Qt::CheckStateRole, Qt::Unchecked);
        setItem(r, c, it);
    }
}

void ListBox::AddRow(const QStringList& cells) {
    const int r = rowCount();
    insertRow(r);
    fillRow(r, cells);
}

void ListBox::AddRows(const QList<QStringList>& rows) {
    if (rows.isEmpty())
        return;
    const int first = rowCount();
    setRowCount(first + static_cast<int>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        fillRow(first + static_cast<int>(i), rows[i]);
    // Laid out at once: the scroll bar takes the new rows now, and the list
    // is drawn once for them rather than again when the layout comes.
    executeDelayedItemsLayout();
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= rowCount())
        throw OutOfBoundsError(QStringLiteral("Row %1 is out of bounds.").arg(row));
    CloseEditor();
    removeRow(row);
}

void ListBox::DeleteAllRows() {
    CloseEditor();
    setRowCount(0);
}

QString ListBox::Cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Cell (%1, %2) is out of bounds.").arg(row).arg(column));
    if (editor_ && row == editRow_ && column == editColumn_)
        return editor_->text();
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void ListBox::SetCell(int row, int column, const QString& text) {
    itemAt(row, column)->setText(text);
    if (editor_ && row == editRow_ && column == editColumn_ && editor_->text() != text)
        editor_->setText(text);
}

bool ListBox::CellCheck(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Cell (%1, %2) is out of bounds.").arg(row).arg(column));
    const QTableWidgetItem* it = item(row, column);
    return it && it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void ListBox::SetCellCheck(int row, int column, bool checked) {
    itemAt(row, column)->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

bool ListBox::CellItalic(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Cell (%1, %2) is out of bounds.").arg(row).arg(column));
    const QTableWidgetItem* it = item(row, column);
    return it && it->data(Qt::FontRole).isValid() && it->font().italic();
}

void ListBox::SetCellItalic(int row, int column, bool italic) {
    QTableWidgetItem* it = itemAt(row, column);
    if (!italic) {
        it->setData(Qt::FontRole, QVariant());
        return;
    }
    QFont f = font();
    f.setItalic(true);
    it->setFont(f);
}

bool ListBox::Selected(int row) const {
    if (row < 0 || row >= rowCount())
        return false;
    return selectionModel()->isRowSelected(row, QModelIndex());
}

std::vector<bool> ListBox::SelectedRows() const {
    const int rows = rowCount();
    std::vector<bool> selected(static_cast<size_t>(rows), false);
    // A range over every column selects its rows; a row met only by ranges
    // of some of the columns is asked as Selected asks.
    std::vector<int> partial;
    const int lastColumn = columnCount() - 1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (!range.isValid() || range.parent().isValid())
            continue;
        const int top = std::max(range.top(), 0), bottom = std::min(range.bottom(), rows - 1);
        const bool whole = range.left() <= 0 && range.right() >= lastColumn;
        for (int r = top; r <= bottom; ++r) {
            if (whole)
                selected[static_cast<size_t>(r)] = true;
            else
                partial.push_back(r);
        }
    }
    for (int r : partial)
        if (!selected[static_cast<size_t>(r)])
            selected[static_cast<size_t>(r)] = Selected(r);
    return selected;
}

void ListBox::SetSelected(int row, bool selected) {
    if (row < 0 || row >= rowCount())
        throw OutOfBoundsError(QStringLiteral("Row %1 is out of bounds.").arg(row));
    selectionModel()->select(model()->index(row, 0), (selected ? QItemSelectionModel::Select
                                                               : QItemSelectionModel::Deselect) |
                                                         QItemSelectionModel::Rows);
}

void ListBox::SelectRows(int first, int last) {
    if (first < 0 || last >= rowCount() || first > last)
        throw OutOfBoundsError(QStringLiteral("Rows %1 to %2 are out of bounds.").arg(first).arg(last));
    selectionModel()->select(QItemSelection(model()->index(first, 0), model()->index(last, columnCount() - 1)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int ListBox::SelCount() const {
    const std::vector<bool> selected = SelectedRows();
    return static_cast<int>(std::count(selected.begin(), selected.end(), true));
}

void ListBox::DeselectAll() { selectionModel()->clearSelection(); }

int ListBox::ScrollPosition() const { return verticalScrollBar()->value(); }

void ListBox::SetScrollPosition(int row) {
    // Rows are scrolled one at a time, so the bar counts rows.
    verticalScrollBar()->setValue(std::max(0, row));
}

void ListBox::SetVerticalScrollBar(bool shown) {
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void ListBox::SetVerticalScrollBarAsNeeded() { setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded); }

bool ListBox::TurnWheel(int x, int y, int steps) {
    const QPoint vp = viewport()->mapFrom(this, QPoint(x, y));
    const int before = verticalScrollBar()->value();
    QWheelEvent e(QPointF(vp), QPointF(viewport()->mapToGlobal(vp)), QPoint(), QPoint(0, -120 * steps),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &e);
    return verticalScrollBar()->value() != before;
}

void ListBox::EditCell(int row, int column) {
    QTableWidgetItem* it = itemAt(row, column);
    CloseEditor();
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    // The cell opened comes into view (a row chosen with Up or Down below the
    // last visible one too), with rows just added laid out first.
    executeDelayedItemsLayout();
    scrollToItem(it);
    opening_ = true;
    editItem(it);
    opening_ = false;
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (editor_) {
        editor_->setProperty(kCellBefore, it->text());
        editor_->selectAll();
        editor_->setFocus(Qt::OtherFocusReason);
    }
}

void ListBox::editorOpened(QLineEdit* editor, int row, int column) {
    editor_ = editor;
    editRow_ = row;
    editColumn_ = column;
    // Every change of the editor's text, typed or set, once the text of
    // the cell has been put in.
    connect(editor, &QLineEdit::textChanged, this, [this, editor] {
        if (opening_ || editor != editor_.data() || !CellTextChange)
            return;
        const int r = editRow_, c = editColumn_;
        Guarded([&] { CellTextChange(r, c); });
    });
}

void ListBox::editorClosed() {
    if (editRow_ < 0)
        return;
    const int r = editRow_, c = editColumn_;
    editor_ = nullptr;
    editRow_ = -1;
    editColumn_ = -1;
    // A window being taken down blocks its controls' signals first; the
    // editor it closes on the way out must not reach the handlers of a
    // window that is already gone.
    if (CellLostFocus && r < rowCount() && !signalsBlocked())
        Guarded([&] { CellLostFocus(r, c); });
}

void ListBox::CloseEditor() {
    if (!editor_)
        return;
    QLineEdit* e = editor_.data();
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
    // closeEditor of the view does not tell the delegate's listeners.
    editorClosed();
}

void ListBox::TakeFocus() {
    CloseEditor();
    setFocus(Qt::OtherFocusReason);
}

bool ListBox::editorKey(QKeyEvent* e) {
    // The edit keys edit the cell's text (TextBoxTakesKey).
    if (IsTextEditKey(*e))
        return false;
    const QString key = ProgramKey(*e);
    bool consumed = false;
    if (CellKeyDown && !key.isEmpty()) {
        const int r = editRow_, c = editColumn_;
        Guarded([&] { consumed = CellKeyDown(r, c, key); });
    }
    if (consumed)
        return true;
    // A key that types nothing leaves the cell's text as it is.
    if (EditsWithoutTyping(*e))
        return true;
    if (editor_ && DeleteSelectionByWordKey(editor_.data(), *e))
        return true;
    // Tab ends the edit, the text kept, and moves the focus on out of the
    // list; Escape ends it with the cell's text as it was before.
    const bool alt = e->modifiers() & Qt::AltModifier;
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !alt) {
        const bool next = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
        CloseEditor();
        setFocus(Qt::TabFocusReason);
        focusNextPrevChild(next);
        return true;
    }
    if (e->key() == Qt::Key_Escape && !alt && editor_) {
        QLineEdit* editor = editor_.data();
        itemAt(editRow_, editColumn_)->setText(editor->property(kCellBefore).toString());
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        editorClosed();
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Qt's commit and move keys do nothing here.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool ListBox::FilterEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves the focus on, as from every control, also from a list
        // whose handler takes every other key.
        if (MovesFocus(*key))
            return false;
        // The handler sees the key; Qt's own key handling never runs.
        if (ControlBase::FilterEvent(event))
            return true;
        if (cursorKey(*key))
            return true;
        // Return, Enter and Escape go on to the window (a dialog's default
        // and cancel buttons).
        if (IsDialogKey(*key))
            key->ignore();
        return true;
    }
    case QEvent::ShortcutOverride:
        return false;
    default:
        return ControlBase::FilterEvent(event);
    }
}

void ListBox::SetKeyboardCursor(std::vector<int> columns) {
    cursorColumns_ = std::move(columns);
    cursorRow_ = 0;
    cursorSlot_ = 0;
    viewport()->update();
}

int ListBox::CursorColumn() const {
    return cursorColumns_.empty() ? -1 : cursorColumns_[static_cast<size_t>(cursorSlot_)];
}

void ListBox::SetCursor(int row, int columnSlot) {
    if (cursorColumns_.empty() || rowCount() == 0)
        return;
    cursorRow_ = std::clamp(row, 0, rowCount() - 1);
    cursorSlot_ = std::clamp(columnSlot, 0, static_cast<int>(cursorColumns_.size()) - 1);
    executeDelayedItemsLayout();
    scrollTo(model()->index(cursorRow_, CursorColumn()));
    viewport()->update();
}

bool ListBox::cursorKey(const QKeyEvent& e) {
    if (cursorColumns_.empty() || rowCount() == 0)
        return false;
    // The rows a page holds: those that show, less one kept in view.
    const int rowPixels = std::max(1, rowHeight(0));
    const int page = std::max(1, viewport()->height() / rowPixels - 1);
    int row = std::clamp(cursorRow_, 0, rowCount() - 1);
    int slot = cursorSlot_;
    switch (e.key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --slot; break;
    case Qt::Key_Right: ++slot; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = rowCount() - 1; break;
    case Qt::Key_Space: {
        SetCursor(row, slot);
        if (CellClick) {
            const QPoint at = CellCenter(cursorRow_, CursorColumn());
            const int r = cursorRow_, c = CursorColumn();
            Guarded([&] { CellClick(r, c, at.x(), at.y()); });
        }
        return true;
    }
    default: return false;
    }
    SetCursor(row, slot);
    return true;
}

int ListBox::RowAt(int y) const {
    const int vy = y - viewport()->y();
    return rowAt(vy);
}

int ListBox::ColumnAt(int x) const { return columnAt(x - viewport()->x()); }

QPoint ListBox::CellCenter(int row, int column) const {
    const QRect r = visualRect(model()->index(row, column));
    return viewport()->mapTo(const_cast<ListBox*>(this), r.center());
}

bool ListBox::viewportPress(QMouseEvent* e) {
    const bool right = e->button() == Qt::RightButton;
    const QPoint vp = e->position().toPoint();
    const QPoint p = viewport()->mapTo(this, vp);
    if (e->button() != Qt::LeftButton && !right)
        return true;
    // A press in the list ends an edit, as the focus it takes would.
    CloseEditor();
    // The control's own press handling (MouseDown, contextual click).
    QMouseEvent own(e->type(), QPointF(p), e->globalPosition(), e->button(), e->buttons(), e->modifiers());
    if (ControlBase::FilterEvent(&own))
        return true;
    if (right)
        return true;  // no selection by the right button
    const int row = rowAt(vp.y());
    const int column = columnAt(vp.x());
    // A click puts the keyboard cursor on the cell (its column when it is one of the cursor's).
    if (row >= 0 && !cursorColumns_.empty()) {
        const auto slot = std::find(cursorColumns_.begin(), cursorColumns_.end(), column);
        SetCursor(row, slot == cursorColumns_.end() ? cursorSlot_ : static_cast<int>(slot - cursorColumns_.begin()));
    }
    if (row >= 0 && column >= 0 && CellClick) {
        bool claim = false;
        Guarded([&] { claim = CellClick(row, column, p.x(), p.y()); });
        if (claim)
            return true;
    }
    return false;
}

bool ListBox::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (viewportPress(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonDblClick:
        // No editing or toggling by a double click; a second press selects.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        {
            auto* e = static_cast<QMouseEvent*>(event);
            QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->globalPosition(), e->button(),
                              e->buttons(), e->modifiers());
            if (viewportPress(&press))
                return true;
            QTableWidget::mousePressEvent(&press);
            return true;
        }
    case QEvent::MouseMove:
        // No drag selection of Qt's.
        if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
            return true;
        break;
    case QEvent::Wheel:
        // The wheel reaches the rows' viewport, not the list: MouseWheel
        // sees it here, in list coordinates, and may keep it from scrolling.
        if (MouseWheel) {
            auto* e = static_cast<QWheelEvent*>(event);
            const QPoint p = viewport()->mapTo(this, e->position().toPoint());
            const QPoint d = e->angleDelta() / 120;
            bool swallow = false;
            Guarded([&] { swallow = MouseWheel(p.x(), p.y(), -d.x(), -d.y()); });
            if (swallow) {
                e->accept();
                return true;
            }
        }
        break;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        const QPoint p = viewport()->mapTo(this, e->pos());
        ShowContextMenu(p.x(), p.y());
        return true;
    }
    default:
        break;
    }
    return QTableWidget::viewportEvent(event);
}

void ListBox::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers) {
    const QRect r = visualRect(model()->index(row, column));
    const QPoint vp = r.center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(vp), QPointF(viewport()->mapToGlobal(vp)), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(vp), QPointF(viewport()->mapToGlobal(vp)),
                        Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport(), &release);
}

void ListBox::RightClick(int x, int y) {
    const QPoint vp = viewport()->mapFrom(this, QPoint(x, y));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(vp), QPointF(viewport()->mapToGlobal(vp)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &press);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, vp, viewport()->mapToGlobal(vp));
    QApplication::sendEvent(viewport(), &menu);
}

void ListBox::TypeKey(int qtKey, const QString& text) {
    QWidget* target = editor_ ? static_cast<QWidget*>(editor_.data()) : static_cast<QWidget*>(this);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

}  // namespace framework
