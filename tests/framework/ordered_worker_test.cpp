// The program's writer threads: an OrderedWorker runs what it is handed one
// piece after another in the order handed over, from any thread; a
// DetachedCount counts the threads nobody joins until none is left.

#include "framework/detached_count.h"
#include "framework/ordered_worker.h"
#include "tests/support/refused_threads.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A gate that threads wait at until it is opened.
class Gate {
public:
    void Open() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
};

}  // namespace

// Pieces handed over from four threads at once, and from the worker's own
// pieces, run one at a time; each thread's pieces in the order it handed
// them over, a piece a piece posted after those already waiting. Drain
// returns once every piece handed over before it has ended, and nothing is
// pending then.
TEST(OrderedWorker, PiecesRunOneAtATimeInTheOrderHandedOver) {
    framework::OrderedWorker worker("order test");
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::pair<int, int>> ran;  // (thread, piece), touched by the worker alone
    std::atomic<int> inside{0}, beside{0};
    const auto piece = [&](int thread, int n) {
        return [&, thread, n] {
            if (inside.fetch_add(1) != 0)
                beside.fetch_add(1);
            ran.emplace_back(thread, n);
            inside.fetch_sub(1);
        };
    };
    Gate start;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            start.Wait();
            for (int n = 0; n < kEach; ++n)
                worker.Post(piece(t, n));
        });
    start.Open();
    for (std::thread& p : posters)
        p.join();
    // A piece that hands over two more: they come after it, in their order.
    worker.Post([&] {
        ran.emplace_back(kThreads, 0);
        worker.Post(piece(kThreads, 1));
        worker.Post(piece(kThreads, 2));
    });
    worker.Drain();
    worker.Drain();  // the pieces the last one posted were handed over before this call
    EXPECT_EQ(worker.Pending(), 0u);
    EXPECT_EQ(beside.load(), 0) << "no piece runs beside another";
    ASSERT_EQ(ran.size(), size_t(kThreads * kEach + 3));
    std::vector<int> next(kThreads + 1, 0);
    for (const auto& [thread, n] : ran) {
        ASSERT_EQ(n, next[size_t(thread)]) << "thread " << thread;
        ++next[size_t(thread)];
    }
    EXPECT_EQ(ran.back(), std::make_pair(kThreads, 2));
}

// A piece that throws has ended all the same: the next piece runs, and the
// count of pending pieces comes back to zero.
TEST(OrderedWorker, AThrowingPieceEndsAndTheNextRuns) {
    framework::OrderedWorker worker("throw test");
    std::vector<int> ran;
    worker.Post([&] { ran.push_back(1); });
    worker.Post([] { throw std::runtime_error("a piece's failure"); });
    worker.Post([] { throw 7; });
    worker.Post([&] { ran.push_back(4); });
    worker.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    EXPECT_EQ(worker.Pending(), 0u);
}

// Where the worker's thread cannot be started (a system at its thread
// limit), Post throws with the system's error number and the piece is not
// taken: nothing is pending and Drain returns. The next Post starts the
// thread, and only its piece runs.
TEST(OrderedWorker, AThreadRefusedTakesNoPieceAndTheNextPostStartsIt) {
    test_support::ScopedRefusedThreads refusals;
    refusals.Refuse("refusal test", 1);
    framework::OrderedWorker worker("refusal test");
    std::vector<int> ran;
    try {
        worker.Post([&] { ran.push_back(1); });
        ADD_FAILURE() << "the refused start is told";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), EAGAIN);
    }
    ASSERT_EQ(worker.Pending(), 0u) << "the refused piece is not taken";
    worker.Drain();
    worker.Post([&] { ran.push_back(2); });
    worker.Drain();
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_EQ(refusals.Refusals(), 1);
}

// The worker's end runs the pieces still waiting before its thread ends,
// those a waiting piece hands over among them: a save handed over just
// before the end is written.
TEST(OrderedWorker, TheEndRunsEveryPieceStillWaiting) {
    auto worker = std::make_unique<framework::OrderedWorker>("end test");
    constexpr int kWaiting = 200;
    std::atomic<int> ran{0};
    Gate first;
    worker->Post([&] {
        first.Wait();
        ran.fetch_add(1);
    });
    for (int n = 0; n < kWaiting; ++n)
        worker->Post([&] { ran.fetch_add(1); });
    framework::OrderedWorker* const w = worker.get();
    worker->Post([&, w] { w->Post([&] { ran.fetch_add(1); }); });
    // The first piece goes on once the end has begun.
    std::thread opener([&] { first.Open(); });
    worker.reset();
    opener.join();
    EXPECT_EQ(ran.load(), kWaiting + 2);
}

// Detached threads count themselves out as they end: Any says one is under
// way, a wait with a limit says none is left only once none is, and
// WaitForNone returns once the last has ended.
TEST(DetachedCount, WaitsEndOnceTheLastThreadHasCountedItselfOut) {
    // Never destroyed, as its owners keep it: a thread may still be inside
    // End as the wait returns.
    static framework::DetachedCount* const count = new framework::DetachedCount;
    EXPECT_FALSE(count->Any());
    EXPECT_TRUE(count->WaitForNoneFor(0));
    constexpr int kThreads = 3;
    Gate gate;
    std::atomic<int> ended{0};
    for (int t = 0; t < kThreads; ++t) {
        count->Begin();
        std::thread([&gate, &ended] {
            gate.Wait();
            ended.fetch_add(1);
            count->End();
        }).detach();
    }
    EXPECT_TRUE(count->Any());
    EXPECT_FALSE(count->WaitForNoneFor(0));
    EXPECT_FALSE(count->WaitForNoneFor(1)) << "none has ended while the gate is shut";
    gate.Open();
    count->WaitForNone();
    EXPECT_EQ(ended.load(), kThreads) << "the wait ends with the last thread, not the first";
    EXPECT_FALSE(count->Any());
    EXPECT_TRUE(count->WaitForNoneFor(0));
    // Counted in again after it was back at zero.
    count->Begin();
    EXPECT_TRUE(count->Any());
    std::thread([] { count->End(); }).detach();
    count->WaitForNone();
    EXPECT_FALSE(count->Any());
}
