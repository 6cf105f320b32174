#pragma once
// The start of each thread of the program's own (the writers, the syncs and
// sweeps run aside, the export threads, a load's reading thread) goes
// through StartThread, which says why a thread could not be started instead
// of throwing: a system at its thread limit refuses pthread_create with
// EAGAIN, and every starter must then give back what it counted for the
// thread and tell the refusal with that cause.
//
// `ThreadStarts` is the seam: a test refuses a start, as the system does at
// its limit. It is read on the thread that starts the new one, which may be
// any thread: a binding must be safe to call there. Header-only, with no Qt,
// so that the readers' library below the kit starts its threads here too.

#include "platform/seam.h"

#include <cerrno>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

class ThreadStarts {
public:
    virtual ~ThreadStarts() = default;
    // 0: the thread named `name` is started; otherwise the error number its
    // start is refused with.
    virtual int Refusal(const char* name) {
        (void)name;
        return 0;
    }
    static ThreadStarts& defaultBinding() {
        static ThreadStarts starts;
        return starts;
    }
};

// Starts `work` on a new thread held by `thread` (empty before); 0, or the
// system's error number when no thread could be started: then `work` has
// not run and is gone, and `thread` stays empty.
inline int StartThread(std::thread& thread, const char* name, std::function<void()> work) {
    if (const int refused = Seam<ThreadStarts>::get().Refusal(name))
        return refused;
    try {
        thread = std::thread(std::move(work));
    } catch (const std::system_error& e) {
        return e.code().value() ? e.code().value() : EAGAIN;
    }
    return 0;
}

// The same for a thread that nobody joins.
inline int StartDetachedThread(const char* name, std::function<void()> work) {
    std::thread thread;
    const int error = StartThread(thread, name, std::move(work));
    if (error == 0)
        thread.detach();
    return error;
}

// A start refused, as the exception the standard library gives for it.
[[noreturn]] inline void ThrowThreadRefusal(int error) {
    throw std::system_error(error, std::generic_category());
}

}  // namespace platform
