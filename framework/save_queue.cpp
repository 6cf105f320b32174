#include "framework/save_queue.h"

#include "framework/keyboard_home.h"
#include "framework/ordered_worker.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>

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
    return {e ? QString::fromLocal8Bit(e->what()) : QString(), QFileDevice::WriteError, 0, SaveStep::Write};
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
    void Add(Work work) {
        {
            // Pictures handed over faster than they are compressed wait for
            // the maker, up to kMostUnmadeBytes; a save beyond waits here,
            // while the maker works (never for a disk).
            std::unique_lock<std::mutex> hold(lock_);
            made_.wait(hold, [&] { return unmade_ == 0 || unmade_ + work.holds <= SaveQueue::kMostUnmadeBytes; });
            unmade_ += work.holds;
            ++posted_;
        }
        held_ += work.holds;
        maker_.Post([this, work = std::move(work)]() mutable { make(std::move(work)); });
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
        writer_.Post([this, made = std::move(made)]() mutable { write(std::move(made)); });
    }

    // On the writer's thread.
    void write(Made made) {
        Ended end;
        end.id = made.id;
        if (made.unmade) {
            end.failure = made.failure;
        } else {
            try {
                if (made.write) {
                    end.written = made.write(&end.failure);
                } else if (made.pieces) {
                    WriteFailure own;
                    end.written = WriteFileWholeFrom(
                        made.path, [&](const BytesSink& out) { return made.pieces(out, &own); }, &end.failure);
                    // The maker's own reason (a scratch file that failed)
                    // says more than the write step's EIO.
                    if (!end.written && (own.error != 0 || !own.reason.isEmpty()))
                        end.failure = own;
                } else {
                    end.written = WriteFileWhole(made.path, made.bytes, &end.failure);
                }
            } catch (const std::exception& e) {
                end.written = false;
                end.failure = exceptionFailure(&e);
            } catch (...) {
                end.written = false;
                end.failure = exceptionFailure(nullptr);
            }
        }
        // What the file was made of goes here, off the GUI thread.
        made.pieces = nullptr;
        made.write = nullptr;
        held_ -= made.bytes.size();
        made.bytes = QByteArray();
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
};

struct GuiSide {
    std::deque<Handed> handed;
    std::deque<Ended> ended;  // taken from the writer, not yet told
    std::uint64_t nextId = 1;
    // When the save in front began (the progress clock, peeked), or -1.
    qint64 frontSince = -1;
    QPointer<QWidget> window;
    // The window the saving window stands over (its owner's window).
    QPointer<QWidget> over;
    QLabel* what = nullptr;
    QTimer* timer = nullptr;
    bool waiting = false;  // a close or Exit waits with its own window
};

GuiSide& gui() {
    static GuiSide side;
    return side;
}

void hideSavingWindow() {
    GuiSide& g = gui();
    if (g.window) {
        delete g.window.data();
        // The window manager may hand the keyboard around as it goes.
        KeyboardHome::Hold();
    }
    g.what = nullptr;
    g.over = nullptr;
}

// The window of the save's owner, or null.
QWidget* ownerWindow(const Handed& save) {
    auto* owner = qobject_cast<QWidget*>(save.owner.data());
    return owner ? owner->window() : nullptr;
}

// True when `w` is `over` or one of its dialogs.
bool within(const QWidget* w, const QWidget* over) {
    for (; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == over)
            return true;
    return false;
}

// The saving window stands over its owner's window, and never over a
// window the user has brought in front of it: while another window of the
// program is the active one, it is off the screen (with none of the
// program's active, it stays, stacked with its owner).
bool ownerInFront(const QWidget* over) {
    const QWidget* active = QApplication::activeWindow();
    if (!over || !active || active == gui().window)
        return true;
    return within(active, over);
}

// The small window that says a save is under way: over the window whose
// save it is (a tool window of it, transient for it, so that the window
// manager stacks the two together), taking neither the focus nor a key.
void showSavingWindow(const Handed& save) {
    GuiSide& g = gui();
    QWidget* const parent = ownerWindow(save);
    if (g.window && g.over != parent)
        hideSavingWindow();  // the next file is another window's
    if (!ownerInFront(parent)) {
        hideSavingWindow();
        return;
    }
    if (!g.window) {
        auto* w = new QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::WindowTitleHint);
        w->setObjectName(QStringLiteral("SavingWindow"));
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->setFocusPolicy(Qt::NoFocus);
        w->setWindowTitle(QStringLiteral("Saving..."));
        auto* box = new QVBoxLayout(w);
        g.what = new QLabel(w);
        g.what->setObjectName(QStringLiteral("SavingWhat"));
        g.what->setMinimumWidth(300);
        auto* bar = new QProgressBar(w);
        bar->setObjectName(QStringLiteral("SavingBar"));
        bar->setTextVisible(false);
        bar->setRange(0, 0);  // a busy bar: a sync gives no counts
        bar->setFocusPolicy(Qt::NoFocus);
        box->addWidget(g.what);
        box->addWidget(bar);
        w->adjustSize();
        if (parent && parent->isVisible()) {
            const QRect at = parent->frameGeometry();
            w->move(at.center().x() - w->width() / 2, at.center().y() - w->height() / 2);
        }
        g.window = w;
        g.over = parent;
        w->show();
        // Shown without taking the keyboard; should the window manager hand
        // it around all the same, it goes back where the user was.
        KeyboardHome::Hold();
    }
    g.what->setText(SaveQueue::SavingText(save.path));
}

// Runs on the GUI thread what each ended save does, in their order. What
// a save does may open a message box, whose loop may come back here: the
// ends not yet told wait in one list, taken from its front, so that none is
// lost or told out of order.
void deliverEnded() {
    GuiSide& g = gui();
    for (Ended& end : writer().TakeEnded())
        g.ended.push_back(std::move(end));
    while (!g.ended.empty()) {
        const Ended end = std::move(g.ended.front());
        g.ended.pop_front();
        if (g.handed.empty() || g.handed.front().id != end.id)
            continue;  // cannot happen: the writer keeps the order
        Handed save = std::move(g.handed.front());
        g.handed.pop_front();
        g.frontSince = g.handed.empty() ? -1 : ProgressClock::get().PeekMs();
        if (g.handed.empty()) {
            hideSavingWindow();
            if (g.timer)
                g.timer->stop();
        } else if (g.window && !g.waiting) {
            // The next file at once: its name, over its own window.
            showSavingWindow(g.handed.front());
        }
        // A failure's message opens over the window whose save it was,
        // wherever the user is.
        const QScopedValueRollback<QPointer<QObject>> over(promptOver, save.owner);
        if (end.written) {
            if (save.written)
                save.written();
        } else if (save.failed) {
            save.failed(end.failure);
        }
    }
}

}  // namespace

QString SaveQueue::SavingText(const QString& path) {
    return QStringLiteral("Saving < ") + QFileInfo(path).fileName() + QStringLiteral(" >");
}

void SaveQueue::Post(QueuedSave save) {
    GuiSide& g = gui();
    Handed handed;
    handed.id = g.nextId++;
    handed.path = save.path;
    handed.owner = save.owner ? save.owner : QPointer<QObject>(WindowList::instance().Window(0));
    handed.failed = std::move(save.failed);
    handed.written = std::move(save.written);
    if (g.handed.empty())
        g.frontSince = ProgressClock::get().PeekMs();
    g.handed.push_back(std::move(handed));
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        if (!g.timer) {
            g.timer = new QTimer;
            g.timer->setInterval(50);
            QObject::connect(g.timer, &QTimer::timeout, [] { SaveQueue::Tick(); });
        }
        g.timer->start();
        // The saving window's own moment, for a save that comes first: the
        // repeating look would show it up to an interval late (a few ms
        // more, so that the clock's whole milliseconds have reached the
        // delay).
        if (g.handed.size() == 1)
            QTimer::singleShot(ProgressRun::kShowAfter + 3, Qt::PreciseTimer, g.timer, [] { SaveQueue::Tick(); });
    }
    writer().Add({g.handed.back().id, save.path, std::move(save.bytes), std::move(save.pieces), std::move(save.write),
                  save.holds});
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
    // While long work shows its progress (an export whose files are handed
    // over as its rows are made), its progress window is what says so.
    if (g.handed.empty() || g.waiting || ProgressRun::Running())
        return;
    // Once shown it follows its owner's window in and out of the front.
    if (g.window || (g.frontSince >= 0 && ProgressClock::get().PeekMs() - g.frontSince >= ProgressRun::kShowAfter))
        showSavingWindow(g.handed.front());
}

QWidget* SaveQueue::SavingWindow() { return gui().window; }

namespace {

// Waits while `pending` counts saves, serving the windows with the progress
// window over `over` (see SaveQueue::WaitFor).
bool waitWhile(const std::function<int()>& pending, WindowCore* over) {
    deliverEnded();
    if (pending() == 0)
        return true;
    GuiSide& g = gui();
    g.waiting = true;
    hideSavingWindow();
    struct Waiting {
        ~Waiting() { gui().waiting = false; }
    } waiting;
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
        writer().WaitForAnEnd(20);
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
