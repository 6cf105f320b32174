// A save handed to the save queue from a thread other than the GUI thread:
// the writer takes it at once, in its turn, and what the windows know of it
// is the GUI thread's alone, taken there at the next turn of its event loop.

#include "framework/save_queue.h"
#include "tests/support/read_file.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Holds a hand-over to the maker made off the GUI thread until the test
// lets it go, so that the GUI thread looks at the queue while another
// thread is inside Post.
class HeldHandOver : public framework::HandOverSeam {
public:
    void Before(Step step, const QString&) override {
        if (step != ToMaker || QThread::currentThread() == QCoreApplication::instance()->thread())
            return;
        std::unique_lock<std::mutex> hold(lock_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(hold, [this] { return released_; });
    }
    void WaitUntilReached() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return reached_; });
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool reached_ = false, released_ = false;
};

}  // namespace

// The GUI thread's record of the saves (Pending, the saving window, the
// ends told) does not change while another thread is inside Post, nor
// after it returned, until the event loop takes the save; its end is then
// told on the GUI thread. A save of the same file handed over on the GUI
// thread afterwards lands after it.
TEST(SaveQueueThreads, ASaveFromAnotherThreadIsTheGuiThreadsOnceItsLoopTakesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    HeldHandOver handOver;
    const platform::ScopedSeam<framework::HandOverSeam> held(handOver);
    bool written = false, toldOnGuiThread = false;
    std::thread poster([&] {
        framework::SaveQueue::PostBytes(path, "from another thread", {}, [&] {
            written = true;
            toldOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    });
    handOver.WaitUntilReached();
    EXPECT_EQ(framework::SaveQueue::Pending(), 0) << "another thread is inside Post";
    handOver.Release();
    poster.join();
    EXPECT_EQ(framework::SaveQueue::Pending(), 0) << "until the event loop takes it";
    bool secondWritten = false;
    framework::SaveQueue::PostBytes(path, "from the GUI thread", {}, [&] { secondWritten = true; });
    EXPECT_EQ(framework::SaveQueue::Pending(), 1);
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(secondWritten);
    EXPECT_FALSE(written) << "not told before the GUI thread has its record";
    EXPECT_EQ(test_support::ReadWholeFile(path), "from the GUI thread") << "the later save lands last";
    // The record and the Tick after it were posted before the thread ended.
    QCoreApplication::processEvents();
    EXPECT_TRUE(written);
    EXPECT_TRUE(toldOnGuiThread);
    EXPECT_EQ(framework::SaveQueue::Pending(), 0);
}
