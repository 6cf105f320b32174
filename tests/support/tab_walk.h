#pragma once
// The keyboard's walk through a window: the real Tab key sent to the widget
// that has the focus, again and again, until the focus comes back to a
// widget it has visited (or goes nowhere).

#include "framework/controls.h"
#include "framework/window.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

#include <set>
#include <vector>

namespace test_support {

// The window shown and made active, then the focus given to `start` (the
// window itself when null); the widgets Tab visits from there, `start` not
// counted unless Tab comes back to it last.
inline std::vector<QWidget*> WalkTab(QWidget& window, QWidget* start = nullptr,
                                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (start ? start : &window)->setFocus();
    std::vector<QWidget*> visited;
    std::set<QWidget*> seen;
    for (int i = 0; i < 1000; ++i) {
        QWidget* at = QApplication::focusWidget();
        const int code = modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab;
        QKeyEvent tab(QEvent::KeyPress, code, modifiers, PlatformText(code, modifiers));
        QApplication::sendEvent(at ? at : &window, &tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || !seen.insert(now).second)
            break;
        visited.push_back(now);
    }
    return visited;
}

// A key pressed as the user presses it, with the platform's text for it
// where `text` is empty: sent to the widget that has the focus (false when
// none has).
inline bool KeyToFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QWidget* at = QApplication::focusWidget();
    if (!at)
        return false;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, TextOf(key, modifiers, text));
    QApplication::sendEvent(at, &press);
    return true;
}

// The control nearest above a focused widget (a control's inner editor or
// part counts for the control), as "Name" or "Name(index)"; empty for none.
inline QString ControlOf(const framework::WindowCore& w, const QWidget* focus) {
    if (!focus)
        return {};
    for (const QWidget* at = focus; at; at = at->parentWidget())
        for (const framework::ControlBase* c : w.Controls())
            if (c->Widget() == at)
                return c->Index() == framework::ControlBase::kNoIndex
                           ? c->Name()
                           : QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index());
    return QStringLiteral("<%1>").arg(QString::fromLatin1(focus->metaObject()->className()));
}

// The names of `chain` (controls as ControlOf names them) that Tab stops
// on: a set of radio buttons is one stop, its chosen button, and Tab passes
// the set's others by.
inline QStringList TabStopsOf(const framework::WindowCore& w, const QStringList& chain) {
    QStringList out;
    for (const QString& name : chain) {
        bool held = false;
        for (const framework::ControlBase* c : w.Controls())
            if (ControlOf(w, c->Widget()) == name)
                held = dynamic_cast<const framework::RadioButton*>(c) && !(c->Widget()->focusPolicy() & Qt::TabFocus);
        if (!held)
            out << name;
    }
    return out;
}

// The same for a dialog of Qt's widgets, which has no controls of the kit:
// the focused widget's class and object name, "<QPushButton qt_msgbox_ok>".
inline QString WidgetOf(const QWidget* focus) {
    if (!focus)
        return {};
    return QStringLiteral("<%1 %2>").arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName());
}

}  // namespace test_support
