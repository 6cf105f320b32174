#pragma once
// Keys as the user types them into a window's boxes: each one a key press
// and release through the box's own event handling, and the focus leaving a
// box as Tab takes it elsewhere.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include "tests/support/key_text.h"

namespace typed_keys {

// A key with the text the platform sends with it (test_support::PlatformText)
// where `text` is empty.
inline void Key(QWidget* w, int code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    const QString sent = test_support::TextOf(code, mods, text);
    QKeyEvent press(QEvent::KeyPress, code, mods, sent);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, sent);
    QApplication::sendEvent(w, &release);
}

// The key that types `c` (digits, letters, ".", "," and "-").
inline int KeyCode(QChar c) {
    if (c.isDigit()) return Qt::Key_0 + (c.unicode() - u'0');
    if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - u'A');
    if (c == u'.') return Qt::Key_Period;
    if (c == u',') return Qt::Key_Comma;
    return Qt::Key_Minus;
}

inline void Type(QWidget* w, QChar c) { Key(w, KeyCode(c), Qt::NoModifier, QString(c)); }

inline void Paste(QWidget* w) { Key(w, Qt::Key_V, Qt::ControlModifier, QString(QChar(22))); }

inline void Leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

}  // namespace typed_keys
