#include "framework/edit_keys.h"

#include "framework/control.h"
#include "framework/controls.h"
#include "framework/exception_guard.h"
#include "framework/menu_item.h"
#include "framework/user_prompt.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace framework {

bool IsTextBox(const QObject* target) {
    if (qobject_cast<const QLineEdit*>(target) || qobject_cast<const QAbstractSpinBox*>(target))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(target))
        return combo->isEditable();
    return qobject_cast<const QTextEdit*>(target) || qobject_cast<const QPlainTextEdit*>(target);
}

bool IsTextEditKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy) ||
           key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo) ||
           IsRedoKey(key);
}

bool IsRedoKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Redo))
        return true;
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    return (key.key() == Qt::Key_Y && held == Qt::ControlModifier) ||
           (key.key() == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier));
}

bool RedoByKey(QObject* target, QKeyEvent& key) {
    if (!IsRedoKey(key))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        if (!line->isReadOnly())
            line->redo();  // raises textEdited as a typed edit does
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        if (!plain->isReadOnly())
            plain->redo();
    } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
        if (!rich->isReadOnly())
            rich->redo();
    } else {
        return false;
    }
    key.accept();
    return true;
}

bool TextBoxTakesKey(const QObject* target, const QKeyEvent& key) {
    if (IsTextBox(target))
        return IsTextEditKey(key);
    // A label whose text the user can select (a message box's text) selects
    // and copies it as a text box does.
    const auto* label = qobject_cast<const QLabel*>(target);
    return label && (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           (key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy));
}

bool EditsWithoutTyping(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!held)
        return false;
    // Qt's special keys (the moves, Backspace, Delete, Insert, Tab, Return,
    // the function keys) lie from Key_Escape on: none of them types a
    // character, and those that edit are the deletions and paste.
    const int code = key.key();
    if (code == 0 || code >= Qt::Key_Escape)
        return false;
    if (IsTextEditKey(key))
        return false;
    const QString typed = key.text();
    if ((held & Qt::ControlModifier) && (held & Qt::AltModifier) && typed.size() == 1 && typed.front().isPrint())
        return false;
    return true;
}

bool DeleteSelectionByWordKey(QObject* target, const QKeyEvent& key) {
    if (!key.matches(QKeySequence::DeleteStartOfWord) && !key.matches(QKeySequence::DeleteEndOfWord))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        if (line->isReadOnly() || !line->hasSelectedText())
            return false;
        line->del();  // raises textEdited as a typed deletion does
        return true;
    }
    auto edit = [](QTextCursor cursor, bool readOnly, auto apply) {
        if (readOnly || !cursor.hasSelection())
            return false;
        cursor.removeSelectedText();
        apply(cursor);
        return true;
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        return edit(plain->textCursor(), plain->isReadOnly(), [plain](const QTextCursor& c) { plain->setTextCursor(c); });
    if (auto* rich = qobject_cast<QTextEdit*>(target))
        return edit(rich->textCursor(), rich->isReadOnly(), [rich](const QTextCursor& c) { rich->setTextCursor(c); });
    return false;
}

bool TextBoxRefusesKey(const QObject* target, const QKeyEvent& key) {
    return IsTextBox(target) && EditsWithoutTyping(key);
}

// ---- EditHistory ------------------------------------------------------------

namespace {

// The edits of the user's refused or held to a limit so far, one for each
// EditBeep::Beep (also where the edit had its beep already): an edit that
// raised it was not taken as the user made it.
unsigned heldEdits = 0;

}  // namespace

EditHistory::EditHistory(QLineEdit& box, Capture capture, Restore restore)
    : QObject(&box), box_(box), capture_(std::move(capture)), restore_(std::move(restore)) {}

void EditHistory::arm(bool typed) {
    settle();
    before_ = capture_();
    armed_ = true;
    // A character typed over a selection replaces a text the box showed:
    // that text is a step of its own, whatever was typed before it.
    if (typed && box_.hasSelectedText())
        groupOpen_ = false;
    armedTyped_ = typed;
    heldAt_ = heldEdits;
}

void EditHistory::settle() {
    if (!std::exchange(armed_, false))
        return;
    const QStringList now = capture_();
    if (now == before_)
        return;
    // A key held to a limit (a digit that takes the number past its maximum)
    // is an edit of its own, and ends the run of typed characters: Ctrl+Z
    // gives back the text as it stood before that key, not before the run.
    const bool held = heldEdits != heldAt_;
    if (armedTyped_ && !held && groupOpen_ && before_ == groupEnd_) {
        groupEnd_ = now;
        return;
    }
    undo_.append(before_);
    redo_.clear();
    groupOpen_ = armedTyped_ && !held;
    groupEnd_ = now;
}

bool EditHistory::CanUndo() const { return !undo_.isEmpty() || (armed_ && capture_() != before_); }

void EditHistory::step(QList<QStringList>& from, QList<QStringList>& to) {
    groupOpen_ = false;
    if (from.isEmpty())
        return;
    to.append(capture_());
    const QStringList texts = from.takeLast();
    Guarded([&] { restore_(texts); });
    box_.setCursorPosition(static_cast<int>(box_.text().size()));
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool redo = IsRedoKey(*key);
        const QString typed = key->text();
        const bool typedCharacter = typed.size() == 1 && typed.front().isPrint() &&
                                    !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (redo || key->matches(QKeySequence::Undo)) {
            settle();
            if (!box_.isReadOnly()) {
                if (redo)
                    step(redo_, undo_);
                else
                    step(undo_, redo_);
            }
            key->accept();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return commits the value typed, as leaving the box does: what
            // its cleaning writes back is no edit of its own, and the next
            // key begins another step, so that Ctrl+Z after it gives back
            // the committed value.
            settle();
            groupOpen_ = false;
            return false;
        }
        arm(typedCharacter);
        return false;
    }
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        // The texts before an edit of the user's, as the edit begins.
        arm(false);
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The typing of one visit is not the next visit's: a run of typed
        // characters ends with the visit (what leaving wrote back included).
        settle();
        groupOpen_ = false;
        return false;
    default:
        return false;
    }
}

// ---- EditBeep ----------------------------------------------------------------

void EditBeep::Watch(QWidget& box) { box.installEventFilter(this); }

void EditBeep::Beep() {
    ++heldEdits;
    if (!std::exchange(beeped_, true))
        framework::Beep();
}

bool EditBeep::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QString typed = key->text();
        const bool character = typed.size() == 1 && typed.front().isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const int code = key->key();
        const bool leaves = code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Return ||
                            code == Qt::Key_Enter || code == Qt::Key_Escape;
        if (!character && !leaves)
            beeped_ = false;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::Drop:
    case QEvent::InputMethod: beeped_ = false; break;
    default: break;
    }
    return false;
}

namespace {

EditHistory* historyOf(const QLineEdit& box) {
    for (QObject* o : box.children())
        if (auto* h = dynamic_cast<EditHistory*>(o))
            return h;
    return nullptr;
}

// A number box writes an undone or redone text as the user's own edit, kept
// as it was typed (its full cleaning waits for the box's leaving); any other
// box as code writes it.
void writeBack(TextField& box, const QString& text) {
    if (box.NumberEntry())
        box.SetTypedText(text);
    else
        box.SetText(text);
}

}  // namespace

bool HasEditHistory(const QLineEdit& box) { return historyOf(box) != nullptr; }

void KeepEditHistory(QLineEdit& box, std::function<void(const QString&)> write) {
    KeepEditHistory(
        box, [&box] { return QStringList{box.text()}; },
        [write = std::move(write)](const QStringList& texts) { write(texts.front()); });
}

void KeepEditHistory(QLineEdit& box, EditHistory::Capture capture, EditHistory::Restore restore) {
    // One history a box: a window's own takes the place of the one its
    // number box was given.
    if (EditHistory* old = historyOf(box)) {
        box.removeEventFilter(old);
        delete old;
    }
    box.installEventFilter(new EditHistory(box, std::move(capture), std::move(restore)));
}

void KeepEditHistory(TextField& box) {
    KeepEditHistory(box, [&box](const QString& text) { writeBack(box, text); });
}

void KeepEditHistory(TextField& box, std::vector<TextField*> boxes, std::function<void(bool)> hold) {
    const auto capture = [boxes] {
        QStringList texts;
        for (const TextField* b : boxes)
            texts << b->Text();
        return texts;
    };
    const auto restore = [&box, boxes, hold = std::move(hold)](const QStringList& texts) {
        if (hold)
            hold(true);
        for (size_t k = 0; k < boxes.size(); ++k)
            if (boxes[k] != &box)
                boxes[k]->SetText(texts[static_cast<qsizetype>(k)]);
        if (hold)
            hold(false);
        const auto at = std::find(boxes.begin(), boxes.end(), &box) - boxes.begin();
        writeBack(box, texts[static_cast<qsizetype>(at)]);
    };
    KeepEditHistory(box, capture, restore);
}


namespace {

class CopyKeyFilter : public QObject {
public:
    CopyKeyFilter(QWidget* widget, std::function<bool()> copy) : QObject(widget), widget_(widget), copy_(std::move(copy)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy))
            return false;
        bool copied = false;
        Guarded([&] { copied = copy_(); });
        if (copied)
            key->accept();
        return copied;
    }

private:
    QWidget* widget_;
    std::function<bool()> copy_;
};

}  // namespace

void CopyByKey(ControlBase& control, std::function<bool()> copy) {
    control.Widget()->installEventFilter(new CopyKeyFilter(control.Widget(), std::move(copy)));
}

bool CopyByMenu(ControlBase& control, const QString& caption) {
    if (!control.ConstructContextualMenu || !control.ContextualMenuAction)
        return false;
    MenuItem base;
    bool show = false;
    const QPoint middle = control.Widget()->rect().center();
    if (!Guarded([&] { show = control.ConstructContextualMenu(base, middle.x(), middle.y()); }) || !show)
        return false;
    for (const MenuItem& item : base.children) {
        const bool match = caption.isEmpty() ? item.text.startsWith(QLatin1String("Copy")) : item.text == caption;
        if (match && item.children.empty()) {
            Guarded([&] { control.ContextualMenuAction(item); });
            return true;
        }
    }
    return false;
}

}  // namespace framework
