#include "framework/served_wait.h"

#include "framework/progress.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace framework {

ServedWait::ServedWait() : state_(std::make_shared<State>()) {}

std::function<void()> ServedWait::Waker() const {
    return [state = state_] {
        // The loop is the GUI thread's alone: the wake is posted there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state] {
                if (state->loop)
                    state->loop->quit();
            },
            Qt::QueuedConnection);
    };
}

bool ServedWait::Until(ProgressRun& run, const std::function<bool()>& done, bool takeCancel) {
    return serve(&run, done, takeCancel);
}

void ServedWait::Until(const std::function<bool()>& done) { serve(nullptr, done, false); }

bool ServedWait::serve(ProgressRun* run, const std::function<bool()>& done, bool takeCancel) {
    while (!done()) {
        if (run && !run->Wait() && takeCancel)
            return false;
        QEventLoop loop;
        state_->loop = &loop;
        // A wake posted after `done` was found false quits this round; the
        // round also ends after kRepaintEvery, for the run's next step.
        QTimer::singleShot(std::chrono::milliseconds(ProgressRun::kRepaintEvery), &loop, &QEventLoop::quit);
        if (!done())
            loop.exec(run && run->Window() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        state_->loop = nullptr;
    }
    return true;
}

}  // namespace framework
