#pragma once
// A wait of the GUI thread that goes on serving its windows: its event loop
// runs (paints, timers, posted events, and the progress window's Escape once
// it shows) until the work posts its end through Waker, from any thread;
// `run` is stepped every ProgressRun::kRepaintEvery. No lock, condition or
// join is waited on.

#include <QEventLoop>
#include <QPointer>

#include <functional>
#include <memory>

namespace framework {

class ProgressRun;

class ServedWait {
public:
    ServedWait();
    // Wakes the wait (thread-safe; it may come before the wait begins).
    std::function<void()> Waker() const;
    // Serves until `done` holds, true then; false when the user cancelled
    // before (the run's Cancel or Escape), unless `takeCancel` is false (a
    // cancelled run's last wait: it serves until `done` holds).
    bool Until(ProgressRun& run, const std::function<bool()>& done, bool takeCancel = true);
    // Serves until `done` holds, without a run: the user's input waits.
    void Until(const std::function<bool()>& done);

private:
    bool serve(ProgressRun* run, const std::function<bool()>& done, bool takeCancel);
    struct State {
        QPointer<QEventLoop> loop;
    };
    std::shared_ptr<State> state_;
};

}  // namespace framework
