#pragma once
// One second of a window that only shows progress, simulated without real
// time: the animation driver advanced at the screen's 60 frames a second
// (where the style's own animations, a busy bar's among them, would run),
// each of the window's busy bars ticked as often as its timer asks, and the
// posted events delivered after each. What the window cost is counted: the
// times it was drawn (each a write to the screen), and the wake-ups its own
// timers ask for in a second.

#include "framework/busy_bar.h"

#include <QAbstractEventDispatcher>
#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QWidget>

#include <memory>
#include <vector>

namespace test_support {

// The animation driver, moved only by the test.
class SteppedAnimations : public QAnimationDriver {
public:
    SteppedAnimations() { install(); }
    ~SteppedAnimations() override { uninstall(); }
    SteppedAnimations(const SteppedAnimations&) = delete;
    SteppedAnimations& operator=(const SteppedAnimations&) = delete;
    qint64 elapsed() const override { return now_; }
    void Step(int ms) {
        now_ += ms;
        advance();
    }

private:
    qint64 now_ = 0;
};

struct SecondCost {
    int paints = 0;          // the window's redraws (its update requests)
    int timerWakeups = 0;    // a second's timeouts of the timers its objects hold
    int barFrames = 0;       // frames the busy bars moved
};

class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& window) : window_(&window) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest && o == window_)
            ++paints;
        return false;
    }

private:
    QPointer<QWidget> window_;
};

// The wake-ups a second that the timers of `window` and its children ask for.
inline int TimerWakeupsPerSecond(QWidget& window) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int wakeups = 0;
    QList<QObject*> objects = window.findChildren<QObject*>();
    objects << &window;
    for (QObject* o : objects)
        for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(o))
            wakeups += t.interval > 0 ? 1000 / t.interval : 1000;
    return wakeups;
}

inline SecondCost SimulateASecond(QWidget& window) {
    SecondCost cost;
    cost.timerWakeups = TimerWakeupsPerSecond(window);
    SteppedAnimations animations;
    PaintCount count(window);
    // (BusyBar has no meta-object of its own: each bar is cast by its type.)
    std::vector<framework::BusyBar*> bars;
    for (QProgressBar* bar : window.findChildren<QProgressBar*>())
        if (auto* busy = dynamic_cast<framework::BusyBar*>(bar))
            bars.push_back(busy);
    // The bars' ticks are the simulation's: their timers' own timeouts,
    // which real time would bring as the loop runs, are held back.
    std::vector<std::unique_ptr<QSignalBlocker>> held;
    for (framework::BusyBar* bar : bars)
        held.push_back(std::make_unique<QSignalBlocker>(bar->FrameTimer()));
    for (int ms = 1; ms <= 1000; ++ms) {
        if (ms % 16 == 0)
            animations.Step(16);
        for (framework::BusyBar* bar : bars) {
            const int every = bar->FrameTimer().interval();
            if (bar->FrameTimer().isActive() && every > 0 && ms % every == 0) {
                const int before = bar->Frame();
                bar->Advance();
                cost.barFrames += bar->Frame() != before;
            }
        }
        QCoreApplication::processEvents();
    }
    cost.paints = count.paints;
    return cost;
}

}  // namespace test_support
