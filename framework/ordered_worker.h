#pragma once
// A thread that runs the work handed to it one piece after another, in the
// order the pieces were handed over: a later piece never runs before, or
// beside, an earlier one. The program's writers are such threads (the save
// queue's, the preferences file's): a later save of a file never lands
// under an earlier one.
//
// The thread is made when the first piece is handed over and carries the
// worker's name, as the system's tools show it. A piece counts as ended only
// once it has returned: whatever it posts to the application object (the
// end of a save, told on the GUI thread) is posted before Drain can return,
// so that no one who waited for the worker sees it still touch that object.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace framework {

class OrderedWorker {
public:
    // `name`: the thread's name, at most 15 characters (the system's limit).
    explicit OrderedWorker(const char* name);
    // Runs the pieces still waiting, then ends the thread. A worker that a
    // piece may outlive the program's end in (a sync of a file given up) is
    // never destroyed: its owner keeps it for the life of the process.
    ~OrderedWorker();
    OrderedWorker(const OrderedWorker&) = delete;
    OrderedWorker& operator=(const OrderedWorker&) = delete;

    // Hands `work` over; returns at once. From any thread, the worker's own
    // included. An exception that leaves a piece is dropped: the piece has
    // ended, and the next one runs. Where the worker's thread cannot be
    // started it throws std::system_error with the system's error number,
    // and `work` is not taken.
    void Post(std::function<void()> work);
    // Waits until every piece handed over before the call has ended.
    void Drain();
    // The pieces handed over and not yet ended.
    std::uint64_t Pending();
    const char* Name() const { return name_; }

private:
    void run();

    const char* const name_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> waiting_;
    std::uint64_t posted_ = 0, ended_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace framework
