#include "framework/list_box.h"

#include "framework/controls.h"
#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "framework/focus_mark.h"
#include "framework/fonts.h"

#include <QAbstractTableModel>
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
#include <unordered_map>

namespace framework {

// The rows of a list: the first `sourceRows_` from the row source, asked as
// they are drawn or read, then the list's own rows, their cell texts one
// after another. A text set on a source row is kept beside it. Check marks
// and italics are bits per row, the columns' kinds are the list's.
class ListBoxModel final : public QAbstractTableModel {
public:
    explicit ListBoxModel(ListBox* list) : QAbstractTableModel(list), list_(list) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : sourceRows_ + ownRows();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : columns_;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int r = index.row(), c = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Text(r, c);
        case Qt::CheckStateRole:
            if (list_->Kind(c) == ListBox::ColumnKind::CheckBox)
                return Checked(r, c) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::FontRole:
            if (Italic(r, c)) {
                QFont f = list_->font();
                f.setItalic(true);
                return f;
            }
            return {};
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        SetText(index.row(), index.column(), value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Selectable and enabled, never editable or checkable by the user:
        // only the cell code opens is editable while it opens.
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index.row() == editableRow && index.column() == editableColumn)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
            return {};
        return headers_[section];
    }

    void SetHeader(int column, const QString& text) {
        if (headers_.size() < columns_)
            headers_.resize(columns_);
        headers_[column] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    void SetColumnCount(int n) {
        if (n == columns_)
            return;
        beginResetModel();
        materialise();
        std::vector<QString> cells(static_cast<size_t>(ownRows()) * static_cast<size_t>(n));
        for (int r = 0; r < ownRows(); ++r)
            for (int c = 0; c < std::min(n, columns_); ++c)
                cells[static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c)] =
                    std::move(cells_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)]);
        cells_ = std::move(cells);
        columns_ = n;
        headers_.resize(n);
        endResetModel();
    }

    void SetSource(int count, ListBox::RowText text) {
        beginResetModel();
        cells_.clear();
        ownRows_ = 0;
        checks_.assign(static_cast<size_t>(count), 0);
        italics_.assign(static_cast<size_t>(count), 0);
        sourceTexts_.clear();
        source_ = std::move(text);
        sourceRows_ = count;
        endResetModel();
    }

    void AppendRows(const QList<QStringList>& rows) {
        if (rows.isEmpty())
            return;
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
        cells_.reserve(cells_.size() + static_cast<size_t>(rows.size()) * static_cast<size_t>(columns_));
        for (const QStringList& row : rows)
            for (int c = 0; c < columns_; ++c)
                cells_.push_back(c < row.size() ? row[c] : QString());
        checks_.resize(checks_.size() + static_cast<size_t>(rows.size()), 0);
        italics_.resize(italics_.size() + static_cast<size_t>(rows.size()), 0);
        ownRows_ += static_cast<int>(rows.size());
        endInsertRows();
    }

    // Removes `count` rows from `first` on, in one step.
    void RemoveRows(int first, int count) {
        beginRemoveRows(QModelIndex(), first, first + count - 1);
        if (first < sourceRows_)
            materialise();
        const auto at = static_cast<std::ptrdiff_t>(first - sourceRows_) * columns_;
        const auto cells = static_cast<std::ptrdiff_t>(count) * columns_;
        cells_.erase(cells_.begin() + at, cells_.begin() + at + cells);
        ownRows_ -= count;
        checks_.erase(checks_.begin() + first, checks_.begin() + first + count);
        italics_.erase(italics_.begin() + first, italics_.begin() + first + count);
        endRemoveRows();
    }

    void Clear() {
        beginResetModel();
        cells_.clear();
        ownRows_ = 0;
        checks_.clear();
        italics_.clear();
        sourceTexts_.clear();
        source_ = nullptr;
        sourceRows_ = 0;
        endResetModel();
    }

    QString Text(int row, int column) const {
        if (row < sourceRows_) {
            if (const auto kept = sourceTexts_.find(key(row, column)); kept != sourceTexts_.end())
                return kept->second;
            return source_ ? source_(row, column) : QString();
        }
        return cells_[static_cast<size_t>(row - sourceRows_) * static_cast<size_t>(columns_) +
                      static_cast<size_t>(column)];
    }
    void SetText(int row, int column, const QString& text) {
        if (row < sourceRows_)
            sourceTexts_[key(row, column)] = text;
        else
            cells_[static_cast<size_t>(row - sourceRows_) * static_cast<size_t>(columns_) +
                   static_cast<size_t>(column)] = text;
        changed(row, column);
    }

    bool Checked(int row, int column) const { return bit(checks_, row, column); }
    void SetChecked(int row, int column, bool on) {
        if (setBit(checks_, row, column, on))
            changed(row, column);
    }
    void ClearChecks(int column) {
        for (uint64_t& bits : checks_)
            bits &= ~mask(column);
        if (rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }
    bool Italic(int row, int column) const { return bit(italics_, row, column); }
    void SetItalic(int row, int column, bool on) {
        if (setBit(italics_, row, column, on))
            changed(row, column);
    }

    int editableRow = -1;
    int editableColumn = -1;

private:
    int ownRows() const { return ownRows_; }
    static qint64 key(int row, int column) { return (static_cast<qint64>(row) << 32) | static_cast<quint32>(column); }
    static uint64_t mask(int column) { return column < 64 ? uint64_t(1) << column : 0; }
    static bool bit(const std::vector<uint64_t>& bits, int row, int column) {
        return (bits[static_cast<size_t>(row)] & mask(column)) != 0;
    }
    static bool setBit(std::vector<uint64_t>& bits, int row, int column, bool on) {
        uint64_t& b = bits[static_cast<size_t>(row)];
        const uint64_t before = b;
        b = on ? (b | mask(column)) : (b & ~mask(column));
        return b != before;
    }
    void changed(int row, int column) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i);
    }
    // The source rows become the list's own (a column count changed or a
    // source row removed: rare, and never in the lists of many rows).
    void materialise() {
        if (sourceRows_ == 0)
            return;
        std::vector<QString> cells(static_cast<size_t>(sourceRows_) * static_cast<size_t>(columns_));
        for (int r = 0; r < sourceRows_; ++r)
            for (int c = 0; c < columns_; ++c)
                cells[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)] = Text(r, c);
        cells.insert(cells.end(), std::make_move_iterator(cells_.begin()), std::make_move_iterator(cells_.end()));
        cells_ = std::move(cells);
        ownRows_ += sourceRows_;
        sourceTexts_.clear();
        source_ = nullptr;
        sourceRows_ = 0;
    }

    ListBox* list_;
    int columns_ = 0;
    int ownRows_ = 0;
    QList<QString> headers_;
    std::vector<QString> cells_;
    std::vector<uint64_t> checks_, italics_;
    ListBox::RowText source_;
    int sourceRows_ = 0;
    std::unordered_map<qint64, QString> sourceTexts_;
};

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
        // The keyboard cursor shows while the list holds the focus, as every
        // focus mark does: its row tinted where its cells paint no background
        // of their own, the block a Shift move selected more, its cell framed.
        const QWidget* focus = QApplication::focusWidget();
        const bool cursorShown =
            !list_->cursorColumns_.empty() && focus && (focus == list_ || list_->isAncestorOf(focus));
        if (!painted && cursorShown) {
            const bool inBlock = list_->cursor_.Extended() && list_->inCursorBlock(index.row(), index.column());
            if (inBlock || index.row() == list_->CursorRow())
                TintCell(*painter, *list_, option.rect, inBlock);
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
        if (cursorShown && list_->CursorRow() == index.row() && list_->CursorColumn() == index.column() &&
            list_->RowCount() > 0)
            FrameCurrentCell(*painter, *list_, r);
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

ListBox::ListBox(QWidget* parent) : QTableView(parent), ControlBase(this), rows_(new ListBoxModel(this)) {
    setModel(rows_);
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

int ListBox::rowCount() const { return rows_->rowCount(); }

int ListBox::columnCount() const { return rows_->columnCount(); }

void ListBox::SetHeading(int column, const QString& text) {
    if (column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Column %1 is out of bounds.").arg(column));
    rows_->SetHeader(column, text);
}

void ListBox::SetColumnCount(int n) {
    rows_->SetColumnCount(std::max(0, n));
    kinds_.resize(static_cast<size_t>(n), ColumnKind::Text);
    alignments_.resize(static_cast<size_t>(n), static_cast<int>(TextAlign::Default));
}

void ListBox::SetHeadings(const QString& tabSeparated) {
    const QStringList h = tabSeparated.split(QLatin1Char('\t'));
    if (h.size() > columnCount())
        SetColumnCount(static_cast<int>(h.size()));
    for (int c = 0; c < h.size(); ++c)
        rows_->SetHeader(c, h[c]);
}

QString ListBox::Heading(int column) const { return rows_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); }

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
    // A column that changes its kind starts without marks.
    rows_->ClearChecks(column);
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

void ListBox::checkCell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw OutOfBoundsError(QStringLiteral("Cell (%1, %2) is out of bounds.").arg(row).arg(column));
}

void ListBox::SetRows(int count, RowText text) {
    CloseEditor();
    rows_->SetSource(std::max(0, count), std::move(text));
    executeDelayedItemsLayout();
}

void ListBox::AddRow(const QStringList& cells) { AddRows({cells}); }

void ListBox::AddRows(const QList<QStringList>& rows) {
    if (rows.isEmpty())
        return;
    rows_->AppendRows(rows);
    // Laid out at once: the scroll bar takes the new rows now, and the list
    // is drawn once for them rather than again when the layout comes.
    executeDelayedItemsLayout();
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= rowCount())
        throw OutOfBoundsError(QStringLiteral("Row %1 is out of bounds.").arg(row));
    CloseEditor();
    rows_->RemoveRows(row, 1);
}

void ListBox::RemoveRowsFrom(int first) {
    if (first < 0 || first > rowCount())
        throw OutOfBoundsError(QStringLiteral("Row %1 is out of bounds.").arg(first));
    if (first == rowCount())
        return;
    CloseEditor();
    rows_->RemoveRows(first, rowCount() - first);
}

void ListBox::DeleteAllRows() {
    CloseEditor();
    rows_->Clear();
}

QString ListBox::Cell(int row, int column) const {
    checkCell(row, column);
    if (editor_ && row == editRow_ && column == editColumn_)
        return editor_->text();
    return rows_->Text(row, column);
}

void ListBox::SetCell(int row, int column, const QString& text) {
    checkCell(row, column);
    rows_->SetText(row, column, text);
    if (editor_ && row == editRow_ && column == editColumn_ && editor_->text() != text)
        editor_->setText(text);
}

bool ListBox::CellCheck(int row, int column) const {
    checkCell(row, column);
    return rows_->Checked(row, column);
}

void ListBox::SetCellCheck(int row, int column, bool checked) {
    checkCell(row, column);
    rows_->SetChecked(row, column, checked);
}

bool ListBox::CellItalic(int row, int column) const {
    checkCell(row, column);
    return rows_->Italic(row, column);
}

void ListBox::SetCellItalic(int row, int column, bool italic) {
    checkCell(row, column);
    rows_->SetItalic(row, column, italic);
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
    checkCell(row, column);
    CloseEditor();
    const QModelIndex cell = rows_->index(row, column);
    selectionModel()->select(cell.siblingAtColumn(0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rows_->editableRow = row;
    rows_->editableColumn = column;
    // The cell opened comes into view (a row chosen with Up or Down below the
    // last visible one too), with rows just added laid out first.
    executeDelayedItemsLayout();
    scrollTo(cell);
    opening_ = true;
    edit(cell);
    opening_ = false;
    rows_->editableRow = rows_->editableColumn = -1;
    if (editor_) {
        editor_->setProperty(kCellBefore, rows_->Text(row, column));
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
    // The edit keys edit the cell's text (TextBoxTakesKey); both redo keys
    // redo there, whichever the platform binds.
    if (editor_ && RedoByKey(editor_.data(), *e))
        return true;
    if (IsTextEditKey(*e))
        return false;
    // Tab and Shift+Tab end the edit, the text kept, and move the focus on
    // out of the list, as from every control: the handler never sees them,
    // so that no list keeps the keyboard in its rows.
    if (MovesFocus(*e)) {
        const bool next = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
        CloseEditor();
        setFocus(Qt::TabFocusReason);
        focusNextPrevChild(next);
        return true;
    }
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
    // Escape ends the edit with the cell's text as it was before.
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (e->key() == Qt::Key_Escape && !alt && editor_) {
        QLineEdit* editor = editor_.data();
        rows_->SetText(editRow_, editColumn_, editor->property(kCellBefore).toString());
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
    cursor_ = CellCursor();
    viewport()->update();
}

int ListBox::CursorColumn() const {
    return cursorColumns_.empty() ? -1 : cursorColumns_[static_cast<size_t>(cursor_.Column())];
}

void ListBox::syncCursor() { cursor_.SetSize(rowCount(), static_cast<int>(cursorColumns_.size())); }

void ListBox::SetCursor(int row, int columnSlot) {
    if (cursorColumns_.empty() || rowCount() == 0)
        return;
    syncCursor();
    cursor_.MoveTo(row, columnSlot);
    showCursor();
}

void ListBox::showCursor() {
    executeDelayedItemsLayout();
    scrollTo(model()->index(cursor_.Row(), CursorColumn()));
    viewport()->update();
}

bool ListBox::inCursorBlock(int row, int column) const {
    const auto slot = std::find(cursorColumns_.begin(), cursorColumns_.end(), column);
    return slot != cursorColumns_.end() && cursor_.InBlock(row, static_cast<int>(slot - cursorColumns_.begin()));
}

QString ListBox::CursorText() const {
    if (cursorColumns_.empty() || rowCount() == 0)
        return {};
    // The rows may have changed since the last move: the block as it stands in them.
    CellCursor cursor = cursor_;
    cursor.SetSize(rowCount(), static_cast<int>(cursorColumns_.size()));
    return cursor.BlockText([this](int row, int slot) { return Cell(row, cursorColumns_[static_cast<size_t>(slot)]); });
}

bool ListBox::cursorKey(const QKeyEvent& e) {
    if (cursorColumns_.empty() || rowCount() == 0)
        return false;
    syncCursor();
    if (e.key() == Qt::Key_Space) {
        SetCursor(cursor_.Row(), cursor_.Column());
        if (CellClick) {
            const QPoint at = CellCenter(cursor_.Row(), CursorColumn());
            const int r = cursor_.Row(), c = CursorColumn();
            Guarded([&] { CellClick(r, c, at.x(), at.y()); });
        }
        return true;
    }
    // The rows a page holds: those that show, less one kept in view.
    const int rowPixels = std::max(1, rowHeight(0));
    const int page = std::max(1, viewport()->height() / rowPixels - 1);
    if (!cursor_.MoveByKey(e, page))
        return false;
    showCursor();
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
        SetCursor(row, slot == cursorColumns_.end() ? cursor_.Column() : static_cast<int>(slot - cursorColumns_.begin()));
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
            QTableView::mousePressEvent(&press);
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
    return QTableView::viewportEvent(event);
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
