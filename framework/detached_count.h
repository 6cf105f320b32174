#pragma once
// A count of detached threads under way, for those that are never joined
// (a sync run aside, a start-up sweep): each counts itself out as it ends,
// and a caller may wait until none is left or ask whether one is. Made with
// `new` and never destroyed by its owner, as such a thread may count itself
// out while the process ends.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace framework {

class DetachedCount {
public:
    void Begin() {
        const std::lock_guard<std::mutex> hold(lock_);
        ++running_;
    }
    void End() {
        const std::lock_guard<std::mutex> hold(lock_);
        --running_;
        ended_.notify_all();
    }
    void WaitForNone() {
        std::unique_lock<std::mutex> hold(lock_);
        ended_.wait(hold, [this] { return running_ == 0; });
    }
    // Waits at most `ms` milliseconds for none to be left; true when none is.
    bool WaitForNoneFor(int ms) {
        std::unique_lock<std::mutex> hold(lock_);
        return ended_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return running_ == 0; });
    }
    bool Any() {
        const std::lock_guard<std::mutex> hold(lock_);
        return running_ > 0;
    }

private:
    std::mutex lock_;
    std::condition_variable ended_;
    int running_ = 0;
};

}  // namespace framework
