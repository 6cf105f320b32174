#pragma once
// A timer with the program's run modes: off, single (fires once, then is off)
// and repeating. It is a QObject child of its window, so it stops and goes
// away with the window; a tick whose handler closes the window is safe.
// Tests call Fire() instead of waiting for real time.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace framework {

class Timer : public QObject {
public:
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(QObject* owner, int periodMs = 1000, Mode mode = Mode::Off);

    QString Name() const { return objectName(); }
    Mode RunMode() const { return mode_; }
    // Setting a mode other than off (re)starts the period.
    void SetRunMode(Mode mode);
    int Period() const { return period_; }
    void SetPeriod(int ms);
    // Starts the period again.
    void Reset();
    bool Running() const { return timer_.isActive(); }

    // One tick, as if the period had run out: a single timer turns off first,
    // then Action runs inside the exception guard.
    void Fire();

    std::function<void()> Action;

private:
    void restart();
    QTimer timer_;
    Mode mode_;
    int period_;
};

// Pauses a timer (the main window's instrument-key poll) while it lives and
// gives it back the run mode it had, on every way out of the scope, also an
// exception. Guards nest: the innermost restores first. A timer that went
// away meanwhile is left alone.
class TimerPause {
public:
    explicit TimerPause(Timer* timer);
    ~TimerPause();
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

private:
    QPointer<Timer> timer_;
    Timer::Mode previous_ = Timer::Mode::Off;
};

}  // namespace framework
