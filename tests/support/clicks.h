#pragma once
// A mouse click as the user makes it: the widget takes the focus first, as
// Qt gives it to a widget that accepts the focus by a click, then the press
// and the release reach it at `at` (its centre by default).

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "tests/support/key_text.h"

#include <utility>
#include <vector>

namespace test_support {

inline void Click(QWidget& w, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1))
        at = w.rect().center();
    if (w.isEnabled() && (w.focusPolicy() & Qt::ClickFocus))
        w.setFocus(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
}

// A key pressed and released where the focus is (the window itself when no
// widget has it), with the platform's text for it where `text` is empty.
inline void KeyToFocus(QWidget& window, int key, const QString& typed = QString(),
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QString text = TextOf(key, modifiers, typed);
    QWidget* at = QApplication::focusWidget();
    if (!at)
        at = &window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(at, &press);
    QWidget* now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(now ? now : &window, &release);
}

// A key held with modifiers as the desktop sends it where the focus is: the
// press of each modifier key first (Shift, then Ctrl), then the key, then the
// releases in reverse order; the key with the platform's text for it where
// `typed` is empty.
inline void ChordToFocus(QWidget& window, int key, Qt::KeyboardModifiers modifiers, const QString& typed = QString()) {
    const QString text = TextOf(key, modifiers, typed);
    const auto target = [&window] {
        QWidget* at = QApplication::focusWidget();
        return at ? at : &window;
    };
    const auto send = [&target](QEvent::Type type, int code, Qt::KeyboardModifiers held, const QString& t) {
        QKeyEvent e(type, code, held, t);
        QApplication::sendEvent(target(), &e);
    };
    Qt::KeyboardModifiers held = Qt::NoModifier;
    std::vector<std::pair<int, Qt::KeyboardModifier>> pressed;
    for (const auto& [code, modifier] : {std::pair{int(Qt::Key_Shift), Qt::ShiftModifier},
                                         std::pair{int(Qt::Key_Control), Qt::ControlModifier}}) {
        if (!(modifiers & modifier))
            continue;
        held |= modifier;
        send(QEvent::KeyPress, code, held, QString());
        pressed.emplace_back(code, modifier);
    }
    send(QEvent::KeyPress, key, modifiers, text);
    send(QEvent::KeyRelease, key, modifiers, text);
    for (auto it = pressed.rbegin(); it != pressed.rend(); ++it) {
        held &= ~Qt::KeyboardModifiers(it->second);
        send(QEvent::KeyRelease, it->first, held, QString());
    }
}

// Characters typed where the focus is, one key each.
inline void TypeToFocus(QWidget& window, const QString& text) {
    for (const QChar c : text) {
        int key = Qt::Key_unknown;
        if (c.isDigit())
            key = Qt::Key_0 + (c.unicode() - u'0');
        else if (c.isLetter())
            key = Qt::Key_A + (c.toUpper().unicode() - u'A');
        else if (c == u'.')
            key = Qt::Key_Period;
        else if (c == u',')
            key = Qt::Key_Comma;
        else if (c == u'-')
            key = Qt::Key_Minus;
        else if (c == u' ')
            key = Qt::Key_Space;
        KeyToFocus(window, key, QString(c));
    }
}

// The window shown, made the active one, the focus in `start`.
inline void ShowWithFocus(QWidget& window, QWidget& start) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    start.setFocus(Qt::OtherFocusReason);
}

}  // namespace test_support
