#pragma once
// A typist's pace without real time: what the program does between two keys
// typed some milliseconds apart. The events posted meanwhile are delivered,
// and every running timer of the window (and of the objects given) ticks as
// often as its period fits into the pause, by direct ticks; at 0 ms the next
// key follows at once, before any of that.

#include "framework/timer.h"
#include "tests/support/clicks.h"

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace test_support {

struct TypingPace {
    const char* name;
    int ms;  // between two keys
};

inline constexpr TypingPace kTypingPaces[] = {{"0 ms a key", 0}, {"120 ms a key", 120}, {"400 ms a key", 400}};

// The pause of `ms` between two keys, for the timers of `window` and of `more`.
inline void PauseBetweenKeys(QWidget& window, int ms, std::initializer_list<QObject*> more = {}) {
    if (ms <= 0)
        return;
    QApplication::processEvents();
    std::vector<framework::Timer*> timers;
    const auto collect = [&timers](QObject& owner) {
        for (QObject* o : owner.findChildren<QObject*>())
            if (auto* t = dynamic_cast<framework::Timer*>(o))
                timers.push_back(t);
    };
    collect(window);
    for (QObject* o : more)
        if (auto* t = dynamic_cast<framework::Timer*>(o))
            timers.push_back(t);
        else if (o)
            collect(*o);
    for (framework::Timer* t : timers)
        for (int passed = t->Period(); passed <= ms && t->Running(); passed += std::max(1, t->Period())) {
            t->Fire();
            QApplication::processEvents();
        }
    QApplication::processEvents();
}

// Characters typed where the focus is, `pace.ms` apart.
inline void TypeAtPace(QWidget& window, const QString& text, const TypingPace& pace,
                       std::initializer_list<QObject*> more = {}) {
    for (const QChar c : text) {
        TypeToFocus(window, QString(c));
        PauseBetweenKeys(window, pace.ms, more);
    }
}

}  // namespace test_support
