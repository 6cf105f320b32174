#include "framework/ordered_worker.h"

#include "platform/thread_start.h"

#include <utility>

#include <pthread.h>

namespace framework {

OrderedWorker::OrderedWorker(const char* name) : name_(name) {}

OrderedWorker::~OrderedWorker() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void OrderedWorker::Post(std::function<void()> work) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (!thread_.joinable()) {
            // A thread refused leaves the worker as it was: the piece is
            // not taken, and the next Post tries again.
            if (const int error = platform::StartThread(thread_, name_, [this] { run(); }))
                platform::ThrowThreadRefusal(error);
        }
        waiting_.push_back(std::move(work));
        ++posted_;
    }
    wake_.notify_all();
}

void OrderedWorker::Drain() {
    std::unique_lock<std::mutex> hold(lock_);
    const std::uint64_t last = posted_;
    wake_.wait(hold, [&] { return ended_ >= last; });
}

std::uint64_t OrderedWorker::Pending() {
    const std::lock_guard<std::mutex> hold(lock_);
    return posted_ - ended_;
}

void OrderedWorker::run() {
    pthread_setname_np(pthread_self(), name_);
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [&] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty())
            return;  // stopping, and every piece has run
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        hold.unlock();
        try {
            work();
        } catch (...) {
            // The piece has ended all the same: the next one runs.
        }
        // What the piece holds goes before it counts as ended: a caller of
        // Drain may then destroy what it captured.
        work = nullptr;
        hold.lock();
        ++ended_;
        wake_.notify_all();
    }
}

}  // namespace framework
