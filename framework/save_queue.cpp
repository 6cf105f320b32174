#include "framework/save_queue.h"

#include "framework/busy_bar.h"
#include "framework/keyboard_home.h"
#include "framework/ordered_worker.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <new>
#include <optional>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace framework {

namespace {

// What the writer knows of a save: its path and the maker of its bytes
// (or of their pieces), with what that maker holds until it has run.
struct Work {
    std::uint64_t id = 0;
    QString path;
    std::function<QByteArray(WriteFailure*)> bytes;
    std::function<bool(const BytesSink&, WriteFailure*)> pieces;
    std::function<bool(WriteFailure*)> write;
    qint64 holds = 0;
};

struct Ended {
    std::uint64_t id = 0;
    bool written = false;
    WriteFailure failure;
};

// A save whose bytes are made, waiting for the disk: the bytes, or the
// maker of the pieces of a file too large to hold whole; or the failure
// that its bytes could not be made.
struct Made {
    std::uint64_t id = 0;
    QString path;
    QByteArray bytes;
    std::function<bool(const BytesSink&, WriteFailure*)> pieces;
    std::function<bool(WriteFailure*)> write;
    bool unmade = false;
    WriteFailure failure;
};

WriteFailure exceptionFailure(const std::exception* e) {
    QString reason;
    if (dynamic_cast<const std::bad_alloc*>(e))
        reason = QStringLiteral("Out of memory");
    else if (e)
        reason = QString::fromLocal8Bit(e->what());
    return {reason, QFileDevice::WriteError, 0, SaveStep::Write};
}

// Runs `work`; an exception it throws becomes the failure it returns.
template <class Work>
bool caught(Work&& work, WriteFailure* failure) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        *failure = exceptionFailure(&e);
    } catch (...) {
        *failure = exceptionFailure(nullptr);
    }
    return false;
}

// The saves' two ordered workers and what they share with the GUI thread.
// The maker makes each save's bytes as soon as it is handed over (a text
// encoded, a picture compressed), and the picture goes then: a save that
// waits for the disk holds its file's bytes, never its picture, however
// long a sync takes. The writer writes the made files whole, one after
// another in the order they were handed over (the maker hands them on in
// that order). The Writer lives as long as the process (never destroyed:
// the program's end may come while a save the user gave up on is still in
// its sync).
class Writer {
public:
    // True when a save holding `holds` may be handed over now: the saves
    // not yet made hold little enough (kMostUnmadeBytes), or none waits.
    bool Fits(qint64 holds) {
        const std::lock_guard<std::mutex> hold(lock_);
        return fits(holds);
    }

    // Waits at most `ms` until a save holding `holds` fits.
    bool WaitForRoom(qint64 holds, int ms) {
        std::unique_lock<std::mutex> hold(lock_);
        return made_.wait_for(hold, std::chrono::milliseconds(ms), [&] { return fits(holds); });
    }

    // Hands `work` to the maker. Throws, with nothing counted, when it
    // cannot be handed over (no thread can be made, no memory).
    void Add(Work work) {
        const qint64 holds = work.holds;
        {
            // Pictures handed over faster than they are compressed wait for
            // the maker, up to kMostUnmadeBytes (the GUI thread waits for
            // room first, serving the screen: see SaveQueue::Post).
            std::unique_lock<std::mutex> hold(lock_);
            made_.wait(hold, [&] { return fits(holds); });
            unmade_ += holds;
            ++posted_;
        }
        held_ += holds;
        try {
            HandOverSeam::get().Before(HandOverSeam::ToMaker, work.path);
            maker_.Post([this, work = std::move(work)]() mutable { make(std::move(work)); });
        } catch (...) {
            held_ -= holds;
            {
                const std::lock_guard<std::mutex> hold(lock_);
                unmade_ -= holds;
                --posted_;
            }
            made_.notify_all();
            throw;
        }
    }

    // The saves that ended since the last call, in their order.
    std::deque<Ended> TakeEnded() {
        const std::lock_guard<std::mutex> hold(lock_);
        return std::exchange(ended_, {});
    }

    // Waits until every save handed over has ended and posted its end.
    void Drain() {
        maker_.Drain();
        writer_.Drain();
    }

    // Waits until every save handed over has its bytes made.
    void WaitForBytes() { maker_.Drain(); }

    qint64 HeldBytes() const { return held_.load(); }

    // Waits at most `ms` for the next save to end.
    void WaitForAnEnd(int ms) {
        std::unique_lock<std::mutex> hold(lock_);
        const std::uint64_t seen = finished_;
        wake_.wait_for(hold, std::chrono::milliseconds(ms), [&] { return finished_ != seen || posted_ == finished_; });
    }

private:
    // On the maker's thread.
    void make(Work work) {
        Made made;
        made.id = work.id;
        made.path = work.path;
        if (work.write) {
            made.write = std::move(work.write);
        } else if (work.pieces) {
            made.pieces = std::move(work.pieces);
        } else {
            try {
                made.bytes = work.bytes(&made.failure);
                made.unmade = made.bytes.isEmpty() && (made.failure.error != 0 || !made.failure.reason.isEmpty());
            } catch (const std::exception& e) {
                made.unmade = true;
                made.failure = exceptionFailure(&e);
            } catch (...) {
                made.unmade = true;
                made.failure = exceptionFailure(nullptr);
            }
        }
        // What the maker held (the picture) goes now; the bytes stay.
        work.bytes = nullptr;
        held_ += made.bytes.size() - work.holds;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            unmade_ -= work.holds;
        }
        made_.notify_all();
        const std::uint64_t id = made.id;
        const qint64 bytes = made.bytes.size();
        WriteFailure failure;
        const bool handed = caught(
            [&] {
                HandOverSeam::get().Before(HandOverSeam::ToWriter, made.path);
                writer_.Post([this, made = std::move(made)]() mutable { write(std::move(made)); });
            },
            &failure);
        if (!handed) {
            // The bytes go with the save, told as failed in its turn.
            held_ -= bytes;
            finish({id, false, failure});
        }
    }

    // On the writer's thread.
    void write(Made made) {
        Ended ended;
        ended.id = made.id;
        if (made.unmade) {
            ended.failure = made.failure;
        } else {
            WriteFailure own;
            const bool ran = caught(
                [&] {
                    if (made.write) {
                        ended.written = made.write(&ended.failure);
                    } else if (made.pieces) {
                        ended.written = WriteFileWholeFrom(
                            made.path, [&](const BytesSink& out) { return made.pieces(out, &own); },
                            &ended.failure);
                        // The maker's own reason (a scratch file that failed)
                        // says more than the write step's EIO.
                        if (!ended.written && (own.error != 0 || !own.reason.isEmpty()))
                            ended.failure = own;
                    } else {
                        ended.written = WriteFileWhole(made.path, made.bytes, &ended.failure);
                    }
                },
                &own);
            if (!ran) {
                ended.written = false;
                ended.failure = own;
            }
        }
        // What the file was made of goes here, off the GUI thread.
        made.pieces = nullptr;
        made.write = nullptr;
        held_ -= made.bytes.size();
        made.bytes = QByteArray();
        finish(std::move(ended));
    }

    // Tells the GUI thread that a save has ended.
    void finish(Ended end) {
        {
            // The end is told on the GUI thread, whose loop never waits for
            // the writer. Posted under the lock that the GUI thread takes
            // the ends under: once it has this end (a close's or the Exit's
            // wait has returned), no writer touches the application object,
            // which the program's end then destroys; nor once FinishAll has
            // returned (the piece has ended).
            const std::lock_guard<std::mutex> hold(lock_);
            ended_.push_back(std::move(end));
            ++finished_;
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [] { SaveQueue::Tick(); }, Qt::QueuedConnection);
        }
        wake_.notify_all();
    }

    bool fits(qint64 holds) const { return unmade_ == 0 || unmade_ + holds <= SaveQueue::kMostUnmadeBytes; }

    std::mutex lock_;
    std::condition_variable wake_, made_;
    std::deque<Ended> ended_;
    std::uint64_t posted_ = 0, finished_ = 0;
    qint64 unmade_ = 0;
    std::atomic<qint64> held_{0};
    OrderedWorker maker_{"save maker"};
    OrderedWorker writer_{"save writer"};
};

Writer& writer() {
    static Writer* const w = new Writer;  // never destroyed, see Writer
    return *w;
}

// The GUI thread's record of the saves handed over, the one under way first.
struct Handed {
    std::uint64_t id = 0;
    QString path;
    QPointer<QObject> owner;
    std::function<void(const WriteFailure&)> failed;
    std::function<void()> written;
    std::function<void(const WriteFailure&)> unsettled;
};

// A saving window: over the window whose saves it tells of.
struct SavingShown {
    // Its owner's window (null for saves that name none).
    QPointer<QWidget> over;
    QPointer<QWidget> window;
    QPointer<QLabel> what;
};

struct GuiSide {
    std::deque<Handed> handed;
    std::deque<Ended> ended;  // taken from the writer, not yet told
    // When the save in front began (the progress clock, peeked), or -1.
    qint64 frontSince = -1;
    // The saves are told on the screen: the save in front lasted kShowAfter,
    // and until the last save has ended every window with saves under way
    // has its saving window.
    bool showing = false;
    // The saving windows, one for each window with saves under way.
    std::vector<SavingShown> windows;
    // Shows the saving windows at their moment (the front save's kShowAfter).
    QTimer* showTimer = nullptr;
    bool waiting = false;  // a close or Exit waits with its own window
};

GuiSide& gui() {
    static GuiSide side;
    return side;
}

// The saves' numbers, in the order they are handed to the writer, from any
// thread.
std::atomic<std::uint64_t> nextId{1};

void dropSavingWindows(std::vector<SavingShown> windows) {
    for (SavingShown& shown : windows)
        if (shown.window) {
            delete shown.window.data();
            // The window manager may hand the keyboard around as it goes.
            KeyboardHome::Hold();
        }
}

void hideSavingWindows() { dropSavingWindows(std::exchange(gui().windows, {})); }

// The window of the save's owner, or null.
QWidget* ownerWindow(const Handed& save) {
    auto* owner = qobject_cast<QWidget*>(save.owner.data());
    return owner ? owner->window() : nullptr;
}

// The small window that says a save is under way: over the window whose
// save it is (a tool window of it, transient for it, so that the window
// manager stacks the two together: a window the user brings in front of
// its owner stands in front of it too), taking neither the focus nor a key.
// It is the save's status, there until the file is whole, so it has no
// button to close, minimise or maximise it: no frame of the window
// manager's, whose buttons some window managers draw whatever the window
// asks (openbox keeps close and minimise), but a border of its own around
// its line and bar, as large as they are. A close the window manager asks
// for all the same (its keys, a pager) is refused; the program itself
// takes the window away when the save has ended.
class SavingWindowFrame : public QFrame {
public:
    explicit SavingWindowFrame(QWidget* parent)
        : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (event->spontaneous())
            event->ignore();
        else
            QFrame::closeEvent(event);
    }
};

SavingShown newSavingWindow(QWidget* parent) {
    auto* w = new SavingWindowFrame(parent);
    w->setObjectName(QStringLiteral("SavingWindow"));
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
    w->setWindowTitle(QStringLiteral("Saving..."));
    auto* box = new QVBoxLayout(w);
    auto* what = new QLabel(w);
    what->setObjectName(QStringLiteral("SavingWhat"));
    what->setMinimumWidth(300);
    auto* bar = new BusyBar(w);
    bar->setObjectName(QStringLiteral("SavingBar"));
    bar->setTextVisible(false);
    bar->SetBusy(true);  // a sync gives no counts
    bar->setFocusPolicy(Qt::NoFocus);
    box->addWidget(what);
    box->addWidget(bar);
    // As large as its line: the window manager offers no resize.
    box->setSizeConstraint(QLayout::SetFixedSize);
    return {parent, w, what};
}

// The saving windows as the saves under way stand: one over each window of
// the program that has saves under way (one without a parent for saves
// that name no window), naming the first of its files:
// "Saving < name >" while it is the one being written, the waiting line
// while it waits behind another window's. A window whose saves have all
// ended goes. `mayShow`: a window not yet on the screen shows now; else
// only those shown are brought up to date. True when every window with
// saves under way has its saving window.
bool layOutSavingWindows(bool mayShow) {
    GuiSide& g = gui();
    struct Line {
        QWidget* over;
        QString text;
    };
    std::vector<Line> lines;
    for (const Handed& save : g.handed) {
        QWidget* const over = ownerWindow(save);
        if (std::any_of(lines.begin(), lines.end(), [over](const Line& l) { return l.over == over; }))
            continue;
        lines.push_back({over, &save == &g.handed.front() ? SaveQueue::SavingText(save.path)
                                                          : SaveQueue::WaitingText(save.path)});
    }
    std::vector<SavingShown> kept, gone;
    for (SavingShown& shown : std::exchange(g.windows, {})) {
        const bool wanted = shown.window && shown.what &&
                            std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.over == shown.over; });
        (wanted ? kept : gone).push_back(std::move(shown));
    }
    g.windows = std::move(kept);
    dropSavingWindows(std::move(gone));
    bool all = true;
    for (const Line& line : lines) {
        const auto at = std::find_if(g.windows.begin(), g.windows.end(),
                                     [&line](const SavingShown& s) { return s.over == line.over; });
        if (at != g.windows.end()) {
            at->what->setText(line.text);
            continue;
        }
        if (!mayShow) {
            all = false;
            continue;
        }
        SavingShown shown = newSavingWindow(line.over);
        shown.what->setText(line.text);
        shown.window->adjustSize();
        if (line.over && line.over->isVisible()) {
            const QRect frame = line.over->frameGeometry();
            shown.window->move(frame.center().x() - shown.window->width() / 2,
                               frame.center().y() - shown.window->height() / 2);
        }
        QWidget* const w = shown.window;
        g.windows.push_back(std::move(shown));
        w->show();
        // Shown without taking the keyboard; should the window manager hand
        // it around all the same, it goes back where the user was.
        KeyboardHome::Hold();
    }
    return all;
}

bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A Tick from the event loop, soon.
void postTick() {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { SaveQueue::Tick(); }, Qt::QueuedConnection);
}

// The saving windows' own moment: once the save in front has lasted
// kShowAfter (a few ms more, so that the clock's whole milliseconds have
// reached the delay). Nothing looks at the clock in between: no timer
// runs while a save is short, and once the windows show they change with
// the saves handed over and ended (each end posts a Tick).
void armShow(qint64 inMs = ProgressRun::kShowAfter) {
    GuiSide& g = gui();
    if (!onGuiThread())
        return;
    if (!g.showTimer) {
        g.showTimer = new QTimer;
        g.showTimer->setSingleShot(true);
        g.showTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(g.showTimer, &QTimer::timeout, [] { SaveQueue::Tick(); });
    }
    g.showTimer->start(int(std::max<qint64>(inMs, 0)) + 3);
}

// Runs on the GUI thread what each ended save does, in the order the saves
// were handed over (a save that could not be handed over, or not on to the
// writer, may end before the saves ahead of it). What a save does may open
// a message box, whose loop may come back here: the ends not yet told wait
// in one list, and the front save is taken off before its end runs, so
// that none is lost or told out of order.
void deliverEnded() {
    GuiSide& g = gui();
    for (Ended& end : writer().TakeEnded())
        g.ended.push_back(std::move(end));
    while (!g.handed.empty()) {
        const std::uint64_t front = g.handed.front().id;
        const auto at =
            std::find_if(g.ended.begin(), g.ended.end(), [front](const Ended& e) { return e.id == front; });
        if (at == g.ended.end())
            break;
        const Ended end = std::move(*at);
        g.ended.erase(at);
        Handed save = std::move(g.handed.front());
        g.handed.pop_front();
        g.frontSince = g.handed.empty() ? -1 : ProgressClock::get().PeekMs();
        if (g.handed.empty()) {
            g.showing = false;
            hideSavingWindows();
            if (g.showTimer)
                g.showTimer->stop();
        } else if (g.showing && !g.waiting) {
            // The next file at once: its window says it is being written.
            layOutSavingWindows(!ProgressRun::Running());
        } else if (!g.waiting) {
            armShow();
        }
        // A failure's message opens over the window whose save it was,
        // wherever the user is.
        const QScopedValueRollback<QPointer<QObject>> over(promptOver, save.owner);
        if (end.written) {
            if (save.written)
                save.written();
            if (RenameMayNotLast(end.failure)) {
                if (save.unsettled)
                    save.unsettled(end.failure);
                else
                    MsgBox(SaveQueue::NotSettledText(save.path, end.failure));
            }
        } else if (save.failed) {
            save.failed(end.failure);
        }
    }
}

// While a close, the Exit or a save waits with its own progress window,
// the saving windows are off the screen.
// Once the wait is over, saves still under way (a Cancel) show them again.
class OwnWaitWindow {
public:
    OwnWaitWindow() : before_(std::exchange(gui().waiting, true)) { hideSavingWindows(); }
    ~OwnWaitWindow() {
        gui().waiting = before_;
        if (!before_ && !gui().handed.empty())
            postTick();
    }
    OwnWaitWindow(const OwnWaitWindow&) = delete;
    OwnWaitWindow& operator=(const OwnWaitWindow&) = delete;

private:
    const bool before_;
};

// The GUI thread waits until the saves not yet made leave room for one
// holding `save.holds` (SaveQueue::kMostUnmadeBytes), serving the screen:
// after the progress window's delay it shows over the save's window,
// naming the file, and its Cancel (or Escape) gives the save up. True once
// there is room.
bool waitForRoom(const QueuedSave& save) {
    deliverEnded();
    if (writer().Fits(save.holds))
        return true;
    QObject* owner = save.owner ? save.owner.data() : WindowList::instance().Window(0);
    auto* widget = qobject_cast<QWidget*>(owner);
    const OwnWaitWindow own;
    ProgressRun run(WindowCore::Of(widget ? widget->window() : nullptr), QStringLiteral("File"),
                    SaveQueue::SavingText(save.path));
    if (!run.Step(0, 1))
        return false;
    while (!writer().WaitForRoom(save.holds, int(ProgressRun::kRepaintEvery))) {
        deliverEnded();
        if (!run.Wait())
            return false;
    }
    return true;
}

}  // namespace

HandOverSeam& HandOverSeam::defaultBinding() {
    static HandOverSeam none;
    return none;
}

QString SaveQueue::SavingText(const QString& path) {
    return QStringLiteral("Saving < ") + QFileInfo(path).fileName() + QStringLiteral(" >");
}

QString SaveQueue::WaitingText(const QString& path) {
    return QStringLiteral("Waiting to save < ") + QFileInfo(path).fileName() + QStringLiteral(" >");
}

QString SaveQueue::NotSettledText(const QString& path, const WriteFailure& failure) {
    const QString reason = failure.reason.isEmpty() ? qt_error_string(failure.error) : failure.reason;
    return reason + QLatin1Char('\n') + QStringLiteral("WARNING: The < ") + QFileInfo(path).fileName() +
           QStringLiteral(" > file was saved, but its disk could not confirm it: the file may be lost if the "
                          "computer stops now. Check the disk, or save it again to another one.");
}

namespace {

// The GUI thread's record of a save handed to the writer: `handed`, with
// the front-most window as its owner where the save named none, and
// `refused` when it could not be handed over (told as failed in its turn).
void record(Handed handed, bool ownerNamed, std::optional<Ended> refused) {
    GuiSide& g = gui();
    if (!ownerNamed)
        handed.owner = QPointer<QObject>(WindowList::instance().Window(0));
    g.handed.push_back(std::move(handed));
    if (g.handed.size() == 1) {
        g.frontSince = ProgressClock::get().PeekMs();
        if (!g.waiting)
            armShow();
    } else if (g.showing && !g.waiting) {
        // A save that waits behind another says so at once.
        layOutSavingWindows(!ProgressRun::Running());
    }
    if (refused) {
        g.ended.push_back(std::move(*refused));
        postTick();
    }
}

}  // namespace

void SaveQueue::Post(QueuedSave save) {
    QCoreApplication* const app = QCoreApplication::instance();
    const bool guiThread = !app || QThread::currentThread() == app->thread();
    // A picture beyond the limit of those not yet made waits for room here,
    // with the screen served, before it counts as handed over (on another
    // thread the writer's hand-over waits for it).
    if (guiThread && !waitForRoom(save))
        return;
    Handed handed;
    handed.id = nextId++;
    handed.path = save.path;
    const bool ownerNamed = !save.owner.isNull();
    handed.owner = save.owner;
    handed.failed = std::move(save.failed);
    handed.written = std::move(save.written);
    handed.unsettled = std::move(save.unsettled);
    const std::uint64_t id = handed.id;
    // The writer takes the save at once, from any thread, so that it is
    // written in its turn and the program's end finishes it.
    WriteFailure failure;
    const bool handedOver =
        caught([&] {
                   writer().Add({id, save.path, std::move(save.bytes), std::move(save.pieces), std::move(save.write),
                                 save.holds});
               },
               &failure);
    // No thread could be made, or no memory: the save is told as failed in
    // its turn, from the event loop, and the saves after it go on.
    std::optional<Ended> refused;
    if (!handedOver)
        refused = Ended{id, false, failure};
    // The record of the windows' side is the GUI thread's alone: from
    // another thread it is handed there, and a save that has ended
    // meanwhile waits for it to be told (a Tick follows the record).
    if (guiThread) {
        record(std::move(handed), ownerNamed, std::move(refused));
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [handed = std::move(handed), ownerNamed, refused = std::move(refused)]() mutable {
            record(std::move(handed), ownerNamed, std::move(refused));
            SaveQueue::Tick();
        },
        Qt::QueuedConnection);
}

void SaveQueue::PostBytes(const QString& path, QByteArray bytes, std::function<void(const WriteFailure&)> failed,
                          std::function<void()> written) {
    QueuedSave save;
    save.path = path;
    save.holds = bytes.size();
    save.bytes = [bytes = std::move(bytes)](WriteFailure*) { return bytes; };
    save.failed = std::move(failed);
    save.written = std::move(written);
    Post(std::move(save));
}

int SaveQueue::Pending(const QObject* owner) {
    const GuiSide& g = gui();
    if (!owner)
        return int(g.handed.size());
    int n = 0;
    for (const Handed& h : g.handed)
        if (h.owner == owner)
            ++n;
    return n;
}

void SaveQueue::Tick() {
    deliverEnded();
    GuiSide& g = gui();
    if (g.handed.empty() || g.waiting)
        return;
    if (!g.showing) {
        const qint64 lasted = g.frontSince >= 0 ? ProgressClock::get().PeekMs() - g.frontSince : 0;
        if (lasted < ProgressRun::kShowAfter) {
            if (g.showTimer && !g.showTimer->isActive())
                armShow(ProgressRun::kShowAfter - lasted);
            return;
        }
        g.showing = true;
    }
    // While long work shows its progress (an export whose files are handed
    // over as its rows are made), its progress window is what says so: a
    // saving window not yet shown waits, and is looked at again once the
    // progress may have gone (its end need not move the keyboard, which
    // would post a Tick of its own). Those shown follow their saves.
    const bool running = ProgressRun::Running();
    if (!layOutSavingWindows(!running) && running && g.showTimer && !g.showTimer->isActive())
        armShow();
}

QWidget* SaveQueue::SavingWindowOver(const QWidget* window) {
    for (const SavingShown& shown : gui().windows)
        if (shown.over == window && shown.window)
            return shown.window;
    return nullptr;
}

QWidget* SaveQueue::SavingWindow() {
    const GuiSide& g = gui();
    return g.handed.empty() ? nullptr : SavingWindowOver(ownerWindow(g.handed.front()));
}

namespace {

// Waits while `pending` counts saves, serving the windows with the progress
// window over `over` (see SaveQueue::WaitFor).
bool waitWhile(const std::function<int()>& pending, WindowCore* over) {
    deliverEnded();
    if (pending() == 0)
        return true;
    GuiSide& g = gui();
    const OwnWaitWindow own;
    // The count is of the files waited for: "File 1 of 2" once the first is
    // whole; a sync that gives no step turns the bar busy.
    const qint64 total = pending();
    qint64 done = -1;
    ProgressRun run(over, QStringLiteral("File"), SaveQueue::SavingText(g.handed.front().path));
    while (pending() > 0) {
        const qint64 now = total - pending();
        run.SetWhat(SaveQueue::SavingText(g.handed.front().path));
        if (!(now != done ? run.Step(now, total) : run.Wait()))
            return false;
        done = now;
        // A round as often as the windows are repainted: the wait wakes
        // at a save's end, else no more often than the eye needs.
        writer().WaitForAnEnd(int(ProgressRun::kRepaintEvery));
        deliverEnded();
    }
    return true;
}

}  // namespace

bool SaveQueue::WaitFor(const QObject* owner, WindowCore* over) {
    return waitWhile([owner] { return Pending(owner); }, over);
}

bool SaveQueue::WaitForFile(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    const auto pending = [&file] {
        int n = 0;
        for (const Handed& h : gui().handed)
            if (QFileInfo(h.path).absoluteFilePath() == file)
                ++n;
        return n;
    };
    if (pending() == 0)
        return true;
    QObject* const front = WindowList::instance().Window(0);
    return waitWhile(pending, WindowCore::Of(qobject_cast<QWidget*>(front)));
}

qint64 SaveQueue::HeldBytes() { return writer().HeldBytes(); }

void SaveQueue::WaitForBytes() { writer().WaitForBytes(); }

void SaveQueue::FinishAll() {
    writer().Drain();
    deliverEnded();
}

}  // namespace framework
