#pragma once
// Task: the program's worker thread. Its work runs in the Run handler on the
// worker; what happens there is queued as TaskEvent records and raised, in
// queue order, on the GUI thread as the handlers Begin, Finished, Killed and
// Failed.
//
// Every push arms one dispatch on the GUI thread (a queued call to the
// task, which lives there); pushes before that dispatch add no further one.
// A dispatch delivers everything queued before it and while it runs. The
// queue's lock is never held while a handler runs.
//
// Ending: the worker queues Finished when Run returns, Killed when Run ends
// with ThreadEndException (the work ending itself as killed), and Failed
// with the error's text when Run ends with any other exception, so that an
// owner waiting for the end always hears of it. Destroying a running task
// waits for its work to end.

#include <QMutex>
#include <QString>
#include <QThread>

#include <deque>
#include <exception>
#include <functional>

namespace shell {

class TaskEvent {
public:
    enum class Types : int64_t { Begin = 0, Finished = 1, Killed = 3, Failed = 4 };
    explicit TaskEvent(Types type) : Type(type) {}
    Types Type;
    QString Message;  // Failed only: what went wrong
};

// Ends a task's work as killed: thrown by the work, it ends the task with
// the Killed event.
class ThreadEndException : public std::exception {
public:
    const char* what() const noexcept override { return "The task was killed."; }
};

class Task : public QThread {
public:
    explicit Task(QObject* parent = nullptr);
    ~Task() override;

    // Starts the worker (Run on the worker thread): 0, or the system's
    // error number when it refused the thread (then nothing runs and no
    // event comes). The start goes through the thread-start seam under the
    // task's object name.
    int Start();

    // Raises every queued event on the calling (GUI) thread; normally run by
    // the armed dispatch, called directly by tests.
    void DispatchEvents();
    int QueuedEvents() const;

    // The work, on the worker thread.
    std::function<void(Task&)> Run;
    // On the GUI thread.
    std::function<void(Task&)> Begin;
    std::function<void(Task&)> Finished;
    std::function<void(Task&)> Killed;
    std::function<void(Task&, const QString&)> Failed;

protected:
    void run() override;

private:
    void push(TaskEvent event);

    mutable QMutex lock_;
    std::deque<TaskEvent> events_;
    bool armed_ = false;
};

}  // namespace shell
