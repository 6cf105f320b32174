#include "framework/edit_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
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
           key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo);
}

bool TextBoxTakesKey(const QObject* target, const QKeyEvent& key) {
    return IsTextBox(target) && IsTextEditKey(key);
}

}  // namespace framework
