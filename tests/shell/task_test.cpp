// The worker task: events reach the GUI thread in queue order, and work
// ended as killed or by a failure ends it with its own event.

#include "shell/task.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

using shell::Task;

namespace {

// Records the GUI-side events of a task as text.
struct Recorder {
    QStringList log;
    void attach(Task& t) {
        t.Begin = [this](Task&) { log << "Begin"; };
        t.Finished = [this](Task&) { log << "Finished"; };
        t.Killed = [this](Task&) { log << "Killed"; };
        t.Failed = [this](Task&, const QString& m) { log << "Failed: " + m; };
    }
};

}  // namespace

TEST(Task, EndsWithFinishedAndReachesTheGuiThroughTheEventLoop) {
    Task task;
    Recorder r;
    r.attach(task);
    Qt::HANDLE gui = QThread::currentThreadId();
    // Handed over by a release and an acquire of its own: the end of
    // QThread::wait orders it too, but inside Qt, where a race checker does
    // not see it.
    std::atomic<Qt::HANDLE> worker{nullptr};
    task.Run = [&](Task&) { worker.store(QThread::currentThreadId(), std::memory_order_release); };
    task.Start();
    ASSERT_TRUE(task.wait(QDeadlineTimer(30000))) << "the task did not end within 30 s";
    const Qt::HANDLE ran = worker.load(std::memory_order_acquire);
    EXPECT_NE(ran, nullptr) << "the work ran";
    EXPECT_NE(ran, gui);
    EXPECT_TRUE(r.log.isEmpty());  // nothing is raised on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(r.log, (QStringList{"Begin", "Finished"}));
    EXPECT_EQ(task.QueuedEvents(), 0);
}

TEST(Task, WithoutARunHandlerBeginAndFinishedStillCome) {
    Task task;
    Recorder r;
    r.attach(task);
    task.Start();
    ASSERT_TRUE(task.wait(QDeadlineTimer(30000))) << "the task did not end within 30 s";
    task.DispatchEvents();
    EXPECT_EQ(r.log, (QStringList{"Begin", "Finished"}));
}

TEST(Task, WorkEndedAsKilledOrByAFailureEndsWithItsOwnEvent) {
    const struct {
        const char* name;
        std::function<void(Task&)> run;
        QStringList log;
    } cases[] = {
        {"killed", [](Task&) { throw shell::ThreadEndException(); }, {"Begin", "Killed"}},
        {"failed", [](Task&) { throw std::runtime_error("instrument did not answer"); },
         {"Begin", "Failed: instrument did not answer"}},
        {"failed without a text", [](Task&) { throw 7; }, {"Begin", "Failed: Unknown error."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Task task;
        Recorder r;
        r.attach(task);
        task.Run = c.run;
        task.Start();
        ASSERT_TRUE(task.wait(QDeadlineTimer(30000))) << "the task did not end within 30 s";
        task.DispatchEvents();
        EXPECT_EQ(r.log, c.log);  // never Finished
    }
}

TEST(Task, FailingGuiHandlerLeavesTheRestForTheNextDispatch) {
    Task task;
    QStringList log;
    task.Begin = [&](Task&) {
        log << "Begin";
        throw std::runtime_error("handler failed");
    };
    task.Finished = [&](Task&) { log << "Finished"; };
    task.Start();
    ASSERT_TRUE(task.wait(QDeadlineTimer(30000))) << "the task did not end within 30 s";
    EXPECT_THROW(task.DispatchEvents(), std::runtime_error);
    EXPECT_EQ(task.QueuedEvents(), 1);
    task.DispatchEvents();
    EXPECT_EQ(log, (QStringList{"Begin", "Finished"}));
    EXPECT_EQ(task.QueuedEvents(), 0);
}
