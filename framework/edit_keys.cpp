#include "framework/edit_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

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
    return IsTextBox(target) && IsTextEditKey(key);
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

}  // namespace framework
