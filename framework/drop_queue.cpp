/*
 * Defers the reading of dropped files to a timer tick, with Items and the armed timer as the link
 * between the two halves. Accept fills the list and arms the timer; Process, run by the tick,
 * works through the list by way of the window's callbacks. Both turn an exception into a message
 * through fail, then call End outside the try block, so what End throws reaches the caller.
 */
#include "framework/drop_queue.h"

#include "framework/exception_guard.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"

#include <QFileInfo>

#include <ios>

namespace framework {

Timer& DropQueue::DropTimer() const {
    // A QPointer turns null once its timer is destroyed, so this also catches a timer that is
    // gone.
    if (!timer_)
        throw NilObjectError(QStringLiteral("The drop queue has no timer."));
    return *timer_;
}

bool DropQueue::Pending() const { return timer_ && timer_->RunMode() != Timer::Mode::Off; }

void DropQueue::Accept(const QStringList& paths, const std::function<void(bool pending)>& prepare) {
    QString last;
    try {
        if (prepare)
            prepare(Pending());
        Items.clear();
        for (const QString& p : paths) {
            last = QFileInfo(p).fileName();
            Items << p;
        }
        Items << QString();
        DropTimer().SetRunMode(Timer::Mode::Single);
    } catch (...) {
        // The name is still empty when prepare threw.
        fail(last);
        if (End)
            End(false);
    }
}

void DropQueue::Process() {
    // Long work in progress lets the program repaint: a tick that comes
    // then waits until the work is done, so that no file is read inside it.
    if (ProgressRun::Running()) {
        DropTimer().SetRunMode(Timer::Mode::Single);
        return;
    }
    // A copy: a drop while one of these files is read rewrites the list for
    // the next tick.
    const QStringList files = Items;
    QString current;
    bool completed = false;
    try {
        if (Begin)
            Begin();
        // Stops before the closing empty entry: two paths make three entries, and indexes 0 and 1
        // are read. An empty drop reads nothing, yet Begin and End(true) still run.
        for (qsizetype i = 0; i + 1 < files.size(); ++i) {
            current = QFileInfo(files[i]).fileName();
            if (ReadFile)
                ReadFile(files[i]);
        }
        completed = true;
    } catch (...) {
        fail(current);
    }
    if (End)
        End(completed);
}

bool DropQueue::UsableFile(const QString& path, bool foldersFirst) {
    const QFileInfo info(path);
    const auto folder = [&] {
        if (!info.isDir())
            return false;
        MsgBox(QStringLiteral("You cannot drag and drop folders!\nFolder name: < ") + info.fileName() +
               QStringLiteral(" >"));
        return true;
    };
    if (foldersFirst && folder())
        return false;
    if (path.isEmpty() || !info.exists() || !info.isReadable()) {
        MsgBox(QStringLiteral("(File not readable) The < ") + info.fileName() +
               QStringLiteral(" > file may be opened in another program, or access may be restricted.\n"
                              "The file was NOT opened!"));
        return false;
    }
    // Without foldersFirst a readable folder gets this far and is turned down here; an unreadable
    // one has had the message above.
    return foldersFirst || !folder();
}

QString DropQueue::FailureMessage(const QString& fileName) {
    try {
        // Rethrows the exception being handled to sort it by type; with none, this would terminate
        // the program.
        throw;
    } catch (const std::ios_base::failure&) {
        return QStringLiteral("(IO Exception) The < ") + fileName +
               QStringLiteral(" > file may be opened in another program, or access may be restricted.\n"
                              "The file was NOT opened!");
    } catch (...) {
        QString message;
        int number = 0;
        CurrentExceptionDetails(message, number);
        return ExceptionMessage(QStringLiteral("(Exception error) An Exception error occured when opening the file."),
                                message, number);
    }
}

void DropQueue::fail(const QString& fileName) {
    try {
        MsgBox(FailureMessage(fileName));
    } catch (...) {
        // Showing failed as well: the drop still ends.
    }
}

}  // namespace framework
