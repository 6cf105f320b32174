#include "shell/task.h"

#include "framework/exception_guard.h"
#include "platform/thread_start.h"

#include <QByteArray>
#include <QMetaObject>

#include <cerrno>

#include <memory>
#include <utility>

namespace shell {

Task::Task(QObject* parent) : QThread(parent) {}

Task::~Task() {
    if (isRunning())
        wait();
}

int Task::Start() {
    const QByteArray name = objectName().toUtf8();
    if (const int refused = platform::Seam<platform::ThreadStarts>::get().Refusal(name.constData()))
        return refused;
    start();
    // A thread the system refuses leaves the task neither running nor
    // finished (the start clears the finished mark of a run before); the
    // system's number is not handed on, and a refusal is its limit.
    if (!isRunning() && !isFinished())
        return EAGAIN;
    return 0;
}

void Task::push(TaskEvent event) {
    QMutexLocker hold(&lock_);
    events_.push_back(std::move(event));
    if (!armed_) {
        armed_ = true;
        // The task object lives on the GUI thread: the call runs there.
        QMetaObject::invokeMethod(
            this, [this] { framework::Guarded([this] { DispatchEvents(); }); }, Qt::QueuedConnection);
    }
}

int Task::QueuedEvents() const {
    QMutexLocker hold(&lock_);
    return static_cast<int>(events_.size());
}

void Task::DispatchEvents() {
    {
        QMutexLocker hold(&lock_);
        armed_ = false;
    }
    for (;;) {
        std::unique_ptr<TaskEvent> e;
        {
            QMutexLocker hold(&lock_);
            if (events_.empty())
                return;
            e = std::make_unique<TaskEvent>(std::move(events_.front()));
            events_.pop_front();
        }
        switch (e->Type) {
        case TaskEvent::Types::Begin:
            if (Begin)
                Begin(*this);
            break;
        case TaskEvent::Types::Finished:
            if (Finished)
                Finished(*this);
            break;
        case TaskEvent::Types::Killed:
            if (Killed)
                Killed(*this);
            break;
        case TaskEvent::Types::Failed:
            if (Failed)
                Failed(*this, e->Message);
            break;
        }
    }
}

void Task::run() {
    push(TaskEvent(TaskEvent::Types::Begin));
    try {
        if (Run)
            Run(*this);
        push(TaskEvent(TaskEvent::Types::Finished));
    } catch (const ThreadEndException&) {
        push(TaskEvent(TaskEvent::Types::Killed));
    } catch (const std::exception& ex) {
        // An exception may not leave the thread (it would end the program):
        // the owner hears of it instead.
        TaskEvent e(TaskEvent::Types::Failed);
        e.Message = QString::fromUtf8(ex.what());
        push(std::move(e));
    } catch (...) {
        TaskEvent e(TaskEvent::Types::Failed);
        e.Message = QStringLiteral("Unknown error.");
        push(std::move(e));
    }
}

}  // namespace shell
