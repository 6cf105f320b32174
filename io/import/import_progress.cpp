#include "io/import/import_progress.h"

#include "platform/thread_start.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace io {

namespace {

ImportProgress*& Installed() {
    thread_local ImportProgress* progress = nullptr;
    return progress;
}

}  // namespace

ImportProgress* CurrentImportProgress() { return Installed(); }

ScopedImportProgress::ScopedImportProgress(ImportProgress& progress) : before_(Installed()) {
    Installed() = &progress;
}

ScopedImportProgress::~ScopedImportProgress() { Installed() = before_; }

namespace {

// The progress of RunAside's work thread: each step is handed to the
// thread that waits for the work, and the work goes on once it was taken.
class Relay final : public ImportProgress {
public:
    void Begin(const QString&) override {}
    bool Step(ImportStage stage, qint64 done, qint64 total) override {
        std::unique_lock<std::mutex> hold(lock);
        stage_ = stage;
        done_ = done;
        total_ = total;
        pending = true;
        changed.notify_all();
        changed.wait(hold, [this] { return !pending; });
        return !cancelled;
    }
    void End() {
        const std::lock_guard<std::mutex> hold(lock);
        ended = true;
        changed.notify_all();
    }

    std::mutex lock;
    std::condition_variable changed;
    ImportStage stage_ = ImportStage::Parsing;
    qint64 done_ = 0, total_ = 0;
    bool pending = false;
    bool cancelled = false;
    bool ended = false;
};

}  // namespace

bool WaitStep() {
    ImportProgress* const shown = CurrentImportProgress();
    return !shown || shown->Wait();
}

bool RunAside(const std::function<void()>& work) {
    ImportProgress* const shown = CurrentImportProgress();
    if (!shown) {
        work();
        return true;
    }
    Relay relay;
    std::exception_ptr error;
    std::thread worker;
    // A thread the system refuses fails the load with its reason, before
    // any of the work has run.
    if (const int refused = platform::StartThread(worker, "file reading", [&] {
            {
                const ScopedImportProgress relayed(relay);
                try {
                    work();
                } catch (...) {
                    error = std::current_exception();
                }
            }
            relay.End();
        }))
        throw ReadingThreadRefused(refused);
    bool cancelled = false;
    // An exception of this thread's side (a step or a serve of the windows)
    // stops the work as a cancel does; it is carried out once the work has
    // ended and its thread is joined.
    std::exception_ptr shownError;
    using Clock = std::chrono::steady_clock;
    const auto every = std::chrono::milliseconds(kAsideWaitMs);
    Clock::time_point served = Clock::now();
    std::unique_lock<std::mutex> hold(relay.lock);
    while (!relay.ended) {
        relay.changed.wait_until(hold, served + every, [&relay] { return relay.pending || relay.ended; });
        if (relay.ended)
            break;
        const bool step = relay.pending;
        const bool serve = !cancelled && Clock::now() >= served + every;
        const ImportStage stage = relay.stage_;
        const qint64 done = relay.done_, total = relay.total_;
        hold.unlock();
        // The windows are served here while the work waits for its step
        // to be taken, or goes on.
        bool go = true;
        try {
            go = cancelled || !step || shown->Step(stage, done, total);
            if (serve) {
                go = shown->Wait() && go;
                served = Clock::now();
            }
        } catch (...) {
            shownError = std::current_exception();
            go = false;
        }
        hold.lock();
        if (!go)
            cancelled = relay.cancelled = true;
        if (step) {
            relay.pending = false;
            relay.changed.notify_all();
        }
    }
    hold.unlock();
    worker.join();
    // The windows' failure came first: the work's own, if any, followed
    // from the stop.
    if (shownError)
        std::rethrow_exception(shownError);
    if (error)
        std::rethrow_exception(error);
    return !cancelled;
}

}  // namespace io
