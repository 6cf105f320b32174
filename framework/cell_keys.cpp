/*
 * Attaches a cell cursor to a control's widget through a child object that filters the widget's
 * key presses, moves the cursor and repaints a focus mark over the cells. The grid's callbacks are
 * asked for areas and texts at each drawing or copy, so they must stay callable as long as the
 * widget lives. Copying goes through a separate key handler that reads the same cursor.
 */
#include "framework/cell_keys.h"

#include "framework/control.h"
#include "framework/controls.h"
#include "framework/edit_keys.h"
#include "framework/focus_mark.h"
#include "platform/desktop.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace framework {

namespace {

// Owned by the control's widget: the cursor, the grid it walks and the
// key filter that moves it.
class CellKeys : public QObject {
public:
    CellKeys(QWidget& widget, CellGrid grid) : QObject(&widget), widget_(widget), grid_(std::move(grid)) {
        setObjectName(QString::fromLatin1(kCellKeysName));
        cursor_.SetSize(grid_.rows, grid_.columns);
        // The cursor has its size by now, as the drawing callback reads it.
        mark_ = ShowFocusMark(widget_, [this](QPainter& g, const QRect&) { draw(g); });
        // Qt runs the filter installed last first, so these keys are taken before the control's
        // own filter, and its KeyDown, can see them.
        widget_.installEventFilter(this);
    }

    CellCursor& Cursor() { return cursor_; }

    QString Text() const { return cursor_.BlockText(grid_.text); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &widget_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isMove(*key))
            return false;
        // The page is the whole grid, so Page Down from row 2 of 6 asks for row 8 and lands on row
        // 5. The result is ignored: Ctrl+Left moves nothing but is still swallowed.
        cursor_.MoveByKey(*key, grid_.rows);
        if (mark_)
            mark_->update();
        // Qt offers a key to the parent widget unless it is both handled and accepted.
        key->accept();
        return true;
    }

private:
    // The keys of the cursor, whatever is held with them: none of them
    // reaches the window's own key handling from the grid.
    static bool isMove(const QKeyEvent& key) {
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
        }
    }

    void draw(QPainter& g) {
        if (!grid_.area || grid_.rows <= 0 || grid_.columns <= 0)
            return;
        QRect all;
        for (int r = 0; r < grid_.rows; ++r)
            for (int c = 0; c < grid_.columns; ++c) {
                const QRect cell = grid_.area(r, c);
                all |= cell;
                // A block of one cell gets no tint, only the frame drawn last, over the tints.
                if (cursor_.Extended() && cursor_.InBlock(r, c))
                    TintCell(g, widget_, cell, true);
            }
        // A canvas frames itself while it has the focus.
        if (!dynamic_cast<const Canvas*>(&widget_))
            DrawFocusFrame(g, widget_, all);
        FrameCurrentCell(g, widget_, grid_.area(cursor_.Row(), cursor_.Column()));
    }

    QWidget& widget_;
    CellGrid grid_;
    CellCursor cursor_;
    QPointer<QWidget> mark_;
};

}  // namespace

// Searches the widget's direct children, where the constructor's parent argument puts the key
// object.
const CellCursor* CellKeysCursor(const ControlBase& control) {
    for (QObject* child : control.Widget()->children())
        if (auto* keys = dynamic_cast<CellKeys*>(child))
            return &keys->Cursor();
    return nullptr;
}

CellCursor& KeepCellKeys(ControlBase& control, CellGrid grid) {
    // The widget owns this object, so the returned cursor and the pointer captured below last only
    // as long as the widget.
    auto* keys = new CellKeys(*control.Widget(), std::move(grid));
    CopyByKey(control, [keys] {
        platform::Clipboard::get().SetText(keys->Text());
        return true;
    });
    return keys->Cursor();
}

}  // namespace framework
