#pragma once
// The text a key event carries as the X11 desktop sends it: Backspace "\b",
// Delete "\x7f", Return and Enter "\r", Tab "\t", Escape "\x1b", a printable
// key its character (a letter lower case unless Shift is held), Ctrl with a
// letter its control character (Ctrl+V is 22); the keys that type nothing
// (arrows, Home, End, Backtab, the function keys) an empty text. Every key
// helper of the tests sends a key with this text, so that no handler is
// tested with a key the keyboard never sends.

#include <QChar>
#include <QString>
#include <Qt>

namespace test_support {

inline QString PlatformText(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    switch (key) {
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    default: break;
    }
    if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde)
        return {};
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (letter && (modifiers & Qt::ControlModifier))
        return QString(QChar(key - Qt::Key_A + 1));
    if (letter && !(modifiers & Qt::ShiftModifier))
        return QString(QChar(key - Qt::Key_A + u'a'));
    return QString(QChar(key));
}

// `text` where a caller gives one, else the platform's text for the key.
inline QString TextOf(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    return text.isEmpty() ? PlatformText(key, modifiers) : text;
}

}  // namespace test_support
