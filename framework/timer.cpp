#include "framework/timer.h"

#include "framework/exception_guard.h"
#include "framework/timer_restart.h"

namespace framework {

namespace {

// The action a timer runs as it starts from off, a child of the timer.
class RestartAction : public QObject {
public:
    explicit RestartAction(QObject* timer) : QObject(timer) { setObjectName(QLatin1String(kName)); }
    static constexpr char kName[] = "tessara.restartAction";
    std::function<void()> action;
};

RestartAction* restartActionOf(const Timer& timer) {
    return dynamic_cast<RestartAction*>(
        timer.findChild<QObject*>(QLatin1String(RestartAction::kName), Qt::FindDirectChildrenOnly));
}

}  // namespace

Timer::Timer(QObject* owner, int periodMs, Mode mode)
    : QObject(owner), timer_(this), mode_(Mode::Off), period_(periodMs < 1 ? 1 : periodMs) {
    // A period below 1 ms would make Qt fire the timer on every pass of the
    // event loop; SetPeriod holds the same floor.
    timer_.setSingleShot(false);
    // Qt's default coarse timers may fire up to 5 % early or late: the
    // splash screen's 4000 ms came out anywhere between 3.8 and 4.2 s.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
    SetRunMode(mode);
}

void Timer::restart() {
    timer_.stop();
    if (mode_ != Mode::Off)
        timer_.start(period_);
}

void Timer::SetRunMode(Mode mode) {
    const bool starts = mode_ == Mode::Off && mode != Mode::Off;
    mode_ = mode;
    restart();
    if (!starts)
        return;
    if (const RestartAction* r = restartActionOf(*this); r && r->action) {
        const std::function<void()> action = r->action;  // it may set another
        try {
            action();
        } catch (...) {
        }
    }
}

void Timer::SetPeriod(int ms) {
    period_ = ms < 1 ? 1 : ms;
    if (timer_.isActive())
        restart();
}

void Timer::Reset() {
    restart();
}

void Timer::Fire() {
    if (mode_ == Mode::Single) {
        mode_ = Mode::Off;
        timer_.stop();
    }
    if (!Action)
        return;
    // A copy: the handler may replace Action or delete the timer.
    std::function<void()> action = Action;
    Guarded(action);
}

TimerPause::TimerPause(Timer* timer) : timer_(timer) {
    if (timer_) {
        previous_ = timer_->RunMode();
        timer_->SetRunMode(Timer::Mode::Off);
    }
}

TimerPause::~TimerPause() {
    if (timer_)
        timer_->SetRunMode(previous_);
}

void SetRestartAction(Timer& timer, std::function<void()> action) {
    RestartAction* r = restartActionOf(timer);
    if (!r)
        r = new RestartAction(&timer);
    r->action = std::move(action);
}

}  // namespace framework
