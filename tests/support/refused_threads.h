#pragma once
// The thread-start seam, scripted: a start of one of the program's own
// threads is refused as a system at its thread limit refuses it
// (pthread_create's EAGAIN): the `refused`th start of all (counted from 1),
// or the next starts of a thread of one name (Refuse). The names of the
// starts asked for are recorded in their order. Starts come from any thread.

#include "platform/thread_start.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class RefusedThreads : public platform::ThreadStarts {
public:
    int Refusal(const char* name) override {
        const std::lock_guard<std::mutex> hold(lock_);
        names_.emplace_back(name);
        bool refuse = static_cast<int>(names_.size()) == refused;
        if (!refuse && named_ > 0 && name_ == name) {
            --named_;
            refuse = true;
        }
        if (refuse)
            ++refusals_;
        return refuse ? error : 0;
    }
    // Refuses the next `times` starts of the thread named `name`.
    void Refuse(std::string name, int times = 1 << 30) {
        const std::lock_guard<std::mutex> hold(lock_);
        name_ = std::move(name);
        named_ = times;
    }
    std::vector<std::string> Names() {
        const std::lock_guard<std::mutex> hold(lock_);
        return names_;
    }
    int Refusals() {
        const std::lock_guard<std::mutex> hold(lock_);
        return refusals_;
    }

    // Set before the first start.
    int refused = 0;
    const int error = EAGAIN;

private:
    std::mutex lock_;
    std::vector<std::string> names_;
    std::string name_;
    int named_ = 0, refusals_ = 0;
};

using ScopedRefusedThreads = platform::Installed<RefusedThreads, platform::ThreadStarts>;

}  // namespace test_support
