#pragma once
// DropQueue: the files of a drop on a window, read after the drop event has
// returned. The drop handler decides whether the window takes the drop and
// readies the window; Accept then writes the dropped paths over the list
// and arms the window's single-shot drop timer. The timer's tick reads the
// list one file after another: every entry goes to ReadFile, and End runs
// once after the last one, also when a file's reading failed.
//
// Rules every drop road shares:
// - a drop while an earlier one still waits for its tick rewrites the list
//   (the earlier drop's files are not read); Accept tells the window whether
//   one was waiting, so that it records the state of its buttons only once;
// - the tick reads a copy of the list: a drop during the reading (from a
//   dialog of one of its files) waits for the timer's next tick;
// - a failure while a drop is taken or read shows the program's message,
//   an input/output failure naming the file (FailureMessage); a failure in
//   one file ends the reading of that drop.

#include "framework/timer.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace framework {

class DropQueue {
public:
    // The window's drop timer, whose action calls Process. Call once the
    // timer exists (after the window's control creation).
    void Attach(Timer& timer) { timer_ = &timer; }
    Timer& DropTimer() const;

    // The last drop's paths in drag order, followed by one empty entry (a
    // queue without a drop holds that entry alone).
    QStringList Items{QString()};

    // A drop is armed and waits for the timer's tick.
    bool Pending() const;

    // Takes a drop: `prepare` readies the window (with whether an earlier
    // drop was still pending), then the paths go over the list and the
    // timer is armed. A failure in `prepare` shows its message and runs End;
    // the timer is then not armed.
    void Accept(const QStringList& paths, const std::function<void(bool pending)>& prepare = {});

    // The timer's tick: every entry of the list, then End.
    void Process();

    // One file of a drop. It may throw: the message names the file, and the
    // rest of the drop is not read.
    std::function<void(const QString& path)> ReadFile;
    // Before the first file of a tick.
    std::function<void()> Begin;
    // After the last file of a tick (completed true), and after a drop or a
    // reading that failed (false).
    std::function<void(bool completed)> End;

    // The messages of the entries a reader cannot open: a file that cannot
    // be read, or a folder. True when `path` is a readable file; otherwise
    // the message has been shown. `foldersFirst` tests for a folder first.
    static bool UsableFile(const QString& path, bool foldersFirst = false);
    // The message for the exception being handled (call inside catch): an
    // input/output failure names `fileName`, any other failure is the
    // program's exception message for opening a file.
    static QString FailureMessage(const QString& fileName);

private:
    void fail(const QString& fileName);
    QPointer<Timer> timer_;
};

}  // namespace framework
