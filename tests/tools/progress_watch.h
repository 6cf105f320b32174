#pragma once
// A road's progress window watched through the scripted progress clock:
// every reading of the clock moves it `perRead` ms and notes what the shown
// window counts (once per change) and which windows were shown, and Cancel
// is pressed at the first count that starts with `cancelAt`, or Escape
// typed into the focused window at the first that starts with `escapeAt`.
// OverProgress tells whether a message opened over a progress window.

#include "framework/progress.h"

#include "framework/user_prompt.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSet>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace tool_test {

// A key typed by the user: posted to the focused widget, delivered when the
// program next runs its events (the progress run's next repaint).
// The key carries the platform's text for it where `typed` is empty.
inline void TypeKey(int key, const QString& typed = QString()) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
    const QString text = test_support::TextOf(key, Qt::NoModifier, typed);
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// The texts of the prompts that opened while a progress window was on the screen.
inline QStringList OverProgress(const framework::ScriptedPrompt& prompt) {
    QStringList over;
    for (const framework::ScriptedPrompt::Shown& s : prompt.shown)
        if (s.overProgress)
            over << s.text;
    return over;
}

// The user's clock, whose every look that counts no step (a serve of the
// windows while a load waits) runs `onPeek`.
class PeekedClock : public framework::ScriptedProgressClock {
public:
    qint64 PeekMs() override {
        if (onPeek)
            onPeek();
        return now;
    }
    std::function<void()> onPeek;
};

// A Cancel pressed in the progress window on the screen; false when none shows.
inline bool PressProgressCancel() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible()) {
            p->ProgressCancel().Push();
            return true;
        }
    return false;
}

struct ProgressWatch {
    explicit ProgressWatch(qint64 perRead = 300) {
        clock.perRead = perRead;
        clock.onRead = [this] { look(); };
    }
    // Forgets what was seen.
    void clear() {
        counts.clear();
        windows.clear();
        escaped = false;
    }

    framework::ScopedProgressClock clock;
    QStringList counts;
    QSet<framework::ProgressWindow*> windows;
    QString cancelAt;  // empty: Cancel is never pressed
    QString escapeAt;  // empty: Escape is never typed

private:
    bool escaped = false;
    void look() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible()) {
                windows.insert(p);
                const QString count = p->ProgressCount().Text();
                if (counts.isEmpty() || counts.last() != count)
                    counts << count;
                if (!cancelAt.isEmpty() && count.startsWith(cancelAt))
                    p->ProgressCancel().Push();
                if (!escapeAt.isEmpty() && count.startsWith(escapeAt) && !escaped) {
                    escaped = true;
                    TypeKey(Qt::Key_Escape);
                }
            }
    }
};

}  // namespace tool_test
