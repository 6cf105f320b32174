// The worker task: events reach the GUI thread in queue order, kills and
// failures end it with their own event, and updates carry their dictionary.

#include "shell/task.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <stdexcept>

using shell::DictionaryPtr;
using shell::Task;

namespace {

// Records the GUI-side events of a task as text.
struct Recorder {
    QStringList log;
    std::vector<DictionaryPtr> updates;
    void attach(Task& t) {
        t.Begin = [this](Task&) { log << "Begin"; };
        t.Finished = [this](Task&) { log << "Finished"; };
        t.Killed = [this](Task&) { log << "Killed"; };
        t.Failed = [this](Task&, const QString& m) { log << "Failed: " + m; };
        t.UpdateUIHandler = [this](Task&, DictionaryPtr d) {
            log << "UpdateUI";
            updates.push_back(d);
        };
    }
};

}  // namespace

TEST(Task, EndsWithFinishedAndReachesTheGuiThroughTheEventLoop) {
    Task task;
    Recorder r;
    r.attach(task);
    Qt::HANDLE gui = QThread::currentThreadId();
    Qt::HANDLE worker = nullptr;
    task.Run = [&](Task&) { worker = QThread::currentThreadId(); };
    task.Start();
    ASSERT_TRUE(task.wait());
    EXPECT_NE(worker, gui);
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
    ASSERT_TRUE(task.wait());
    task.DispatchEvents();
    EXPECT_EQ(r.log, (QStringList{"Begin", "Finished"}));
}

TEST(Task, KilledWorkEndsWithKilledAfterItsEarlierUpdates) {
    Task task;
    Recorder r;
    r.attach(task);
    QSemaphore working, goOn;
    task.Run = [&](Task& t) {
        t.UpdateUI({{"step", 1}});
        working.release();
        goOn.acquire();
        t.CheckKill();
        t.UpdateUI({{"step", 2}});
    };
    task.Start();
    working.acquire();
    task.Kill();
    goOn.release();
    ASSERT_TRUE(task.wait());
    task.DispatchEvents();
    EXPECT_EQ(r.log, (QStringList{"Begin", "UpdateUI", "Killed"}));
    EXPECT_EQ(r.updates.at(0)->value("step").toInt(), 1);
}

TEST(Task, FailingWorkEndsWithFailedSoThatAWaiterHearsOfIt) {
    Task task;
    Recorder r;
    r.attach(task);
    task.Run = [](Task& t) {
        t.UpdateUI({{"a", 1}});
        throw std::runtime_error("instrument did not answer");
    };
    task.Start();
    ASSERT_TRUE(task.wait());
    task.DispatchEvents();
    EXPECT_EQ(r.log, (QStringList{"Begin", "UpdateUI", "Failed: instrument did not answer"}));
}

TEST(Task, UpdatesKeepTheirOrderAndTheirOwnDictionaries) {
    Task task;
    Recorder r;
    r.attach(task);
    auto first = std::make_shared<shell::Dictionary>();
    task.UpdateUI(first);
    task.UpdateUI({});
    task.UpdateUI({{"k", 1}, {"k", 2}, {"j", "x"}});
    EXPECT_EQ(task.QueuedEvents(), 3);
    task.DispatchEvents();  // one dispatch delivers all three
    ASSERT_EQ(r.updates.size(), 3u);
    EXPECT_EQ(r.updates[0], first);  // the same object, not a copy
    EXPECT_TRUE(r.updates[1]->isEmpty());
    EXPECT_EQ(r.updates[2]->value("k").toInt(), 2);
    EXPECT_EQ(r.updates[2]->value("j").toString(), "x");
    // An update queued from the GUI thread after the worker ended is delivered too.
    task.Start();
    ASSERT_TRUE(task.wait());
    task.UpdateUI({{"late", true}});
    QCoreApplication::processEvents();
    EXPECT_EQ(r.log.mid(3), (QStringList{"Begin", "Finished", "UpdateUI"}));
}

TEST(Task, UnattachedEventsAreConsumedAndHandlersMayQueueMore) {
    Task task;
    QStringList log;
    task.UpdateUIHandler = [&](Task& t, DictionaryPtr d) {
        log << d->value("n").toString();
        if (d->value("n").toInt() == 1)
            t.UpdateUI({{"n", 3}});  // delivered by the same dispatch
    };
    task.Start();  // Begin and Finished have no handler
    ASSERT_TRUE(task.wait());
    task.UpdateUI({{"n", 1}});
    task.UpdateUI({{"n", 2}});
    task.DispatchEvents();
    EXPECT_EQ(log, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(task.QueuedEvents(), 0);
}

TEST(Task, FailingGuiHandlerLeavesTheRestForTheNextDispatch) {
    Task task;
    QStringList log;
    task.UpdateUIHandler = [&](Task&, DictionaryPtr d) {
        log << d->value("n").toString();
        if (d->value("n").toInt() == 1)
            throw std::runtime_error("handler failed");
    };
    task.UpdateUI({{"n", 1}});
    task.UpdateUI({{"n", 2}});
    EXPECT_THROW(task.DispatchEvents(), std::runtime_error);
    EXPECT_EQ(task.QueuedEvents(), 1);
    task.DispatchEvents();
    EXPECT_EQ(log, (QStringList{"1", "2"}));
}

TEST(Task, DestroyingARunningTaskKillsItAndWaits) {
    // The work checks for a kill at every turn and, at most kTurns times, so
    // that a destructor that never asks for the kill ends the work too and
    // the test fails instead of hanging.
    constexpr long kTurns = 1L << 24;
    QSemaphore running;
    std::atomic<long> checksAfterKill{0};
    std::atomic<bool> ranOut{false}, leftByKill{false};
    struct Unwound {
        std::atomic<bool>& byException;
        ~Unwound() { byException = std::uncaught_exceptions() > 0; }
    };
    auto task = std::make_unique<Task>();
    task->Run = [&](Task& t) {
        Unwound guard{leftByKill};
        running.release();
        for (long n = 0; n < kTurns; ++n) {
            if (t.KillRequested())
                ++checksAfterKill;
            t.CheckKill();
            QThread::yieldCurrentThread();
        }
        ranOut = true;
    };
    task->Start();
    running.acquire();
    task.reset();
    // By the time the destructor returns the work has ended, at its first
    // safe point after the kill, through the kill's exception.
    EXPECT_FALSE(ranOut);
    EXPECT_TRUE(leftByKill);
    // The kill may come between the look and the check, so the work may
    // never see it before the check throws; it never runs a turn past it.
    EXPECT_LE(checksAfterKill, 1);
}
