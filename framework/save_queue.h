#pragma once
// The saves of the program's reports, pictures and printed PDFs, written
// behind the windows.
//
// A save road asks for its file, checks it can be written and hands it here:
// the dialog has closed, and the user's windows are theirs again at once.
// The file's bytes are made at once (a text encoded, a picture compressed)
// on the queue's maker thread, and written whole (WriteFileWhole) on its
// writer thread, one file after another in the order they were handed
// over, so that a second save of the same file lands after the first. What a save does once it has ended (the
// message of a failure, naming the file and the step; a label that names the
// written file) runs on the GUI thread when it ends.
//
// While a save lasts longer than the progress window's delay
// (ProgressRun::kShowAfter), a small window over the window whose save it is
// says so: the name of the file being written and a busy bar. Every other
// window with saves under way has one too, at once, saying that its file
// waits (WaitingText) until its turn comes; each stays as long as its
// window's saves run, stacked with that window (a window the user brings
// in front of it covers it), and goes once its window's last file is whole.
// They take no focus and no key: the
// user goes on typing and clicking where they were. While long work shows
// its progress window they wait. A failure's message opens over the window
// whose save it was.
//
// A window that closes first waits for its saves, and the program's Exit
// for every save (SaveQueue::WaitFor), serving the screen and showing the
// progress window with the file's name; Cancel there keeps the window, or
// the program, as it was, the saves going on. A file chosen to be read
// waits for its own (SaveQueue::WaitForFile).

#include "framework/whole_file_writer.h"
#include "platform/seam.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace framework {

class WindowCore;

struct QueuedSave {
    // The file to write.
    QString path;
    // Makes the file's bytes, on the writer's thread: it touches nothing of
    // the GUI's. Empty bytes with `failure` filled fail the save (a picture
    // the encoder could not make).
    std::function<QByteArray(WriteFailure* failure)> bytes;
    // Or, for a file too large to hold whole (WriteFileWholeFrom): hands
    // the file's bytes to `out` piece by piece, on the writer's thread as
    // the file is written. False fails the save, with the reason in
    // `failure` when it knows one.
    std::function<bool(const BytesSink& out, WriteFailure* failure)> pieces;
    // Or a save that writes its files itself (many files of one export,
    // each whole): runs on the writer's thread in its turn, in place of the
    // whole-file write of `path`, which then only names it (the saving
    // window, WaitForFile). False fails the save, with the reason in
    // `failure`.
    std::function<bool(WriteFailure* failure)> write;
    // What `bytes` holds until it has run (a picture's bytes in memory):
    // counted in HeldBytes until the file's bytes are made.
    qint64 holds = 0;
    // Runs on the GUI thread once the save failed (the step and the
    // system's reason in the failure), or once the file is whole.
    std::function<void(const WriteFailure& failure)> failed;
    std::function<void()> written;
    // Runs on the GUI thread after `written` where the file is whole but the
    // sync of its folder failed (RenameMayNotLast): the warning, with the
    // system's reason in the failure. Unset: the queue itself shows
    // SaveQueue::NotSettledText.
    std::function<void(const WriteFailure& failure)> unsettled;
    // The window whose save it is: its close waits for the save. Null: the
    // front-most window of the program when the save is handed over.
    QPointer<QObject> owner;
};

// The hand-over of a save to the maker's thread, and of its made bytes on
// to the writer's. A hand-over throws where no thread can be made or no
// memory is left; the save is then told as failed (in its turn, after the
// saves before it) and the queue goes on. Production: nothing; tests throw
// there. Read on the thread that hands the save over and on the maker's.
class HandOverSeam {
public:
    enum Step { ToMaker, ToWriter };
    virtual ~HandOverSeam() = default;
    virtual void Before(Step step, const QString& path) {
        (void)step;
        (void)path;
    }
    static HandOverSeam& get() { return platform::Seam<HandOverSeam>::get(); }
    static HandOverSeam& defaultBinding();
};

class SaveQueue {
public:
    // Hands a save to the writer; returns at once. A picture beyond the
    // room of kMostUnmadeBytes waits first, on the screen: after the
    // progress window's delay "Please wait..." names the file over its
    // window, the bar busy, while the pictures before it are compressed;
    // a Cancel there (or Escape) gives this save up, nothing written.
    // From any thread: the writer takes the save at once, in its turn among
    // the others; what the windows know of it (Pending, the saving window,
    // its end told) is the GUI thread's, which takes it at its next turn
    // of the event loop. Off the GUI thread a picture beyond the room waits
    // there, without a window.
    static void Post(QueuedSave save);
    // The same for bytes made already.
    static void PostBytes(const QString& path, QByteArray bytes, std::function<void(const WriteFailure&)> failed,
                          std::function<void()> written = {});

    // The bytes that the saves handed over and not yet ended hold: each
    // made file's bytes, and what a save not yet made holds
    // (QueuedSave::holds). The bytes are made as soon as a save is handed
    // over, whatever the disk does: behind a slow sync the queue holds its
    // files' bytes, never their pictures.
    static qint64 HeldBytes();
    // Waits until every save handed over has its bytes made (tests, that
    // read HeldBytes behind a held sync).
    static void WaitForBytes();
    // The most that saves not yet made may hold: a save handed over beyond
    // it waits in Post until the saves before it are made (a compression,
    // never a disk), serving the screen.
    static constexpr qint64 kMostUnmadeBytes = qint64(256) << 20;

    // The saves handed over and not yet ended: all of them, or those of
    // `owner`.
    static int Pending(const QObject* owner = nullptr);

    // Waits until the saves of `owner` (every save when null) have ended,
    // serving the windows as long work does: after the progress window's
    // delay it shows over `over` with the file's name and a busy bar, and
    // its Cancel (or Escape) stops the wait. True once the saves have ended,
    // false when the user stopped the wait.
    static bool WaitFor(const QObject* owner, WindowCore* over);

    // A file about to be read (an open dialog's choice, a drop) is read as
    // its saves leave it: waits as WaitFor does, over the front window, while
    // a save of `path` is handed over and not ended. False when the user
    // stopped the wait (the file is then not read).
    static bool WaitForFile(const QString& path);

    // Waits without serving the screen until every save handed over has
    // ended, then runs what each does on its end (the program's end, and
    // tests that read the files).
    static void FinishAll();

    // The saving windows' look at the clock: shows them once the save under
    // way has lasted kShowAfter (a timer calls it while saves are under way;
    // tests call it themselves).
    static void Tick();
    // The saving window of the save being written while it shows, else
    // null.
    static QWidget* SavingWindow();
    // The saving window over `window` (the window of saves under way; null:
    // that of saves that name no window) while it shows, else null.
    static QWidget* SavingWindowOver(const QWidget* window);
    // "Saving < r.png >", the saving window's line for the file being
    // written, and "Waiting to save < r.png >" for one whose save waits
    // behind another window's.
    static QString SavingText(const QString& path);
    static QString WaitingText(const QString& path);
    // The warning of a save whose file is whole in place but whose folder's
    // sync failed (the disk may not keep the rename): the system's reason on
    // a line of its own first, then
    //   WARNING: The < r.png > file was saved, but its disk could not confirm
    //   it: the file may be lost if the computer stops now. Check the disk,
    //   or save it again to another one.
    static QString NotSettledText(const QString& path, const WriteFailure& failure);
};

}  // namespace framework
