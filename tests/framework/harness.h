#pragma once
// A bare tool window for tests that add their own controls, shown on the
// offscreen platform so that Qt delivers input events to it.

#include "framework/controls.h"
#include "framework/window.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

class Harness : public framework::ToolWindow {
public:
    Harness() : ToolWindow(QStringLiteral("Harness")) {
        Construct();
        SetBounds(50, 50, 400, 300);
        Show();
    }
};

// User input as Qt delivers it.
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void sendWheel(QWidget* w, int stepsDown) {
    QWheelEvent e(QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))), QPoint(),
                  QPoint(0, -120 * stepsDown), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// A key with the platform's text for it where `typed` is empty.
inline void sendKey(QWidget* w, int key, const QString& typed = QString()) {
    const QString text = test_support::TextOf(key, Qt::NoModifier, typed);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

inline void sendRightClick(QWidget* w, QPoint p) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
}
