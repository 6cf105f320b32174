#pragma once
// Task: the program's worker thread. Its work runs in the Run handler on the
// worker; what happens there is queued as TaskEvent records and raised, in
// queue order, on the GUI thread as the handlers Begin, UpdateUIHandler,
// Finished, Killed and Failed.
//
// Every push arms one dispatch on the GUI thread (a queued call to the
// task, which lives there); pushes before that dispatch add no further one.
// A dispatch delivers everything queued before it and while it runs. The
// queue's lock is never held while a handler runs, so handlers may call
// UpdateUI themselves.
//
// Ending: the worker queues Finished when Run returns, Killed when Run ends
// with ThreadEndException (raised by CheckKill once Kill has been asked for:
// the work stops at its own safe points), and Failed with the error's text
// when Run ends with any other exception, so that an owner waiting for the
// end always hears of it. Destroying a running task kills it and waits.

#include <QMutex>
#include <QString>
#include <QThread>
#include <QVariantMap>

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace shell {

// The values of an update, shared between the queue and the handler.
using Dictionary = QVariantMap;
using DictionaryPtr = std::shared_ptr<Dictionary>;

class TaskEvent {
public:
    enum class Types : int64_t { Begin = 0, Finished = 1, UpdateUI = 2, Killed = 3, Failed = 4 };
    explicit TaskEvent(Types type) : Type(type) {}
    DictionaryPtr Arguments;  // UpdateUI only
    Types Type;
    QString Message;  // Failed only: what went wrong
};

// Ends a task's work when it is being killed (see Task::CheckKill).
class ThreadEndException : public std::exception {
public:
    const char* what() const noexcept override { return "The task was killed."; }
};

class Task : public QThread {
public:
    explicit Task(QObject* parent = nullptr);
    ~Task() override;

    // Starts the worker (Run on the worker thread).
    void Start() { start(); }

    // Queues an update with `values` itself (not a copy); any thread.
    virtual void UpdateUI(DictionaryPtr values);
    // Queues an update with a new dictionary of the pairs (a later equal
    // key replaces an earlier one).
    void UpdateUI(std::initializer_list<std::pair<QString, QVariant>> pairs);

    // Asks the work to end: the next CheckKill on the worker throws.
    void Kill() { killRequested_ = true; }
    bool KillRequested() const { return killRequested_; }
    // Called by the work at its safe points.
    void CheckKill() const;

    // Raises every queued event on the calling (GUI) thread; normally run by
    // the armed dispatch, called directly by tests.
    void DispatchEvents();
    int QueuedEvents() const;

    // The work, on the worker thread.
    std::function<void(Task&)> Run;
    // On the GUI thread.
    std::function<void(Task&)> Begin;
    std::function<void(Task&, DictionaryPtr)> UpdateUIHandler;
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
    std::atomic<bool> killRequested_{false};
};

}  // namespace shell
