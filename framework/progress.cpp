#include "framework/progress.h"

#include "framework/instance.h"
#include "framework/user_prompt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace framework {

namespace {

class SteadyClock : public ProgressClock {
public:
    SteadyClock() { clock_.start(); }
    qint64 NowMs() override { return clock_.elapsed(); }

private:
    QElapsedTimer clock_;
};

// The runs that live, the oldest first.
std::vector<ProgressRun*>& liveRuns() {
    static std::vector<ProgressRun*> runs;
    return runs;
}

}  // namespace

ProgressClock& ProgressClock::defaultBinding() {
    static SteadyClock clock;
    return clock;
}

qint64 ScriptedProgressClock::NowMs() {
    now += perRead;
    if (onRead)
        onRead();
    return now;
}

// ---- the window ---------------------------------------------------------------

ProgressWindow::ProgressWindow() : Window(QStringLiteral("ProgressWindow")) {}

void ProgressWindow::Layout() {
    SetTitle(QStringLiteral("Please wait..."));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(360, 112);
    SetTitleBarButtons(false, false, false);
    PlaceOverFrontWindow();
}

void ProgressWindow::CreateControls() {
    auto* what = AddControl<Label>(QStringLiteral("ProgressWhat"), nullptr, 12, 10, 336, 20);
    what->SetTransparent(false);
    auto* count = AddControl<Label>(QStringLiteral("ProgressCount"), nullptr, 12, 32, 336, 20);
    count->SetTransparent(false);
    bar_ = new BusyBar(Content());
    bar_->setGeometry(12, 56, 336, 14);
    bar_->setTextVisible(false);
    bar_->setRange(0, 1000);
    auto* cancel = AddControl<PushButton>(QStringLiteral("ProgressCancel"), nullptr, 268, 80, 80, 22);
    cancel->SetCaption(QStringLiteral("Cancel"));
    cancel->SetCancel(true);
    // Cancel is pressed by a click or Escape only: it takes no focus, so no
    // Space or Return reaches it; the window itself holds the keyboard.
    cancel->setFocusPolicy(Qt::NoFocus);
    Self()->setFocusPolicy(Qt::StrongFocus);
    cancel->Action = [this] { this->cancel(); };
}

void ProgressWindow::SetCancellable(bool cancellable) {
    cancellable_ = cancellable;
    ProgressCancel().SetEnabled(cancellable && !cancelled_);
}

void ProgressWindow::cancel() {
    if (cancelled_ || !cancellable_)
        return;
    cancelled_ = true;
    ProgressCount().SetText(QStringLiteral("Cancelling..."));
    ProgressCancel().SetEnabled(false);
}

void ProgressWindow::keyPressEvent(QKeyEvent* e) {
    // Every key stops here: Escape cancels, the rest does nothing.
    e->accept();
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        Guarded([this] { cancel(); });
}

bool ProgressWindow::Event_CancelClose(bool appQuitting) {
    // Only the run closes its window; a close from the user asks it to stop.
    if (finishing_ || appQuitting)
        return false;
    if (cancellable_)
        cancelled_ = true;
    return true;
}

void ProgressWindow::Finish() {
    finishing_ = true;
    Close();
}

// ---- the run ------------------------------------------------------------------

ProgressRun::ProgressRun(WindowCore* owner, QString unit, QString what)
    : unit_(std::move(unit)), what_(std::move(what)) {
    if (owner)
        owner_ = owner->Self();
    start_ = ProgressClock::get().NowMs();
    lastRepaint_ = lastFill_ = start_;
    liveRuns().push_back(this);
    longWork = {&ProgressRun::closeWindows, &ProgressRun::windowShown, &ProgressRun::workOwner};
}

ProgressRun::~ProgressRun() {
    std::vector<ProgressRun*>& runs = liveRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
    if (runs.empty())
        longWork = {};
    closeWindow();
}

bool ProgressRun::Running() { return !liveRuns().empty(); }

void ProgressRun::closeWindow() {
    if (window_) {
        // A Cancel pressed before the window closed still counts.
        if (window_->CancelPressed())
            cancelled_ = true;
        Guarded([this] { window_->Finish(); });
        delete window_.data();
    }
    if (ownerDisabled_ && owner_)
        owner_->setEnabled(true);
    ownerDisabled_ = false;
    // The owner's inputs are back: so is the keyboard, where it was.
    kept_.reset();
}

void ProgressRun::closeWindows() {
    for (ProgressRun* run : liveRuns())
        run->closeWindow();
}

QObject* ProgressRun::workOwner() {
    const std::vector<ProgressRun*>& runs = liveRuns();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        if ((*run)->owner_)
            return (*run)->owner_.data();
    return nullptr;
}

bool ProgressRun::windowShown() {
    const std::vector<ProgressRun*>& runs = liveRuns();
    return std::any_of(runs.begin(), runs.end(), [](const ProgressRun* run) {
        return run->window_ && run->window_->isVisible();
    });
}

QString ProgressRun::OfText(qint64 done, qint64 total) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(done) + QStringLiteral(" of ") + english.toString(total);
}

QString ProgressRun::CountText(const QString& unit, qint64 done, qint64 total) {
    return unit + QLatin1Char(' ') + OfText(done, total);
}

void ProgressRun::SetWhat(const QString& what) {
    what_ = what;
    if (window_)
        window_->ProgressWhat().SetText(what_);
}

void ProgressRun::show() {
    // Noted before the owner's inputs rest, which takes its focus away.
    kept_ = std::make_unique<KeyboardHome::Kept>();
    window_ = Create<ProgressWindow>();
    if (!cancellable_)
        window_->SetCancellable(false);
    // Over the window whose work it is, where the user is looking.
    if (owner_)
        window_->PlaceOverFrontWindow(WindowCore::Of(owner_));
    if (owner_ && owner_->isEnabled()) {
        owner_->setEnabled(false);
        ownerDisabled_ = true;
    }
    window_->Show();
    // The keyboard goes to the window itself, where only Escape does anything.
    window_->Self()->setFocus(Qt::OtherFocusReason);
}

void ProgressRun::refresh(qint64 done, qint64 total) {
    window_->ProgressWhat().SetText(what_);
    if (!window_->CancelPressed())
        window_->ProgressCount().SetText(CountText(unit_, done, total));
    window_->Bar()->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
}

namespace {

// Takes the user's input that waits for delivery: an Escape pressed is
// noted, every input is dropped.
class HeldInput : public QObject {
public:
    bool escape = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                escape = true;
        }
        return e->isInputEvent() || e->type() == QEvent::ShortcutOverride || e->type() == QEvent::Shortcut;
    }
};

}  // namespace

void ProgressRun::ShowNow(qint64 total) {
    if (window_ || cancelled_)
        return;
    {
        HeldInput held;
        QCoreApplication::instance()->installEventFilter(&held);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::instance()->removeEventFilter(&held);
        if (held.escape) {
            cancelled_ = true;
            return;
        }
    }
    lastDone_ = 0;
    lastTotal_ = total;
    show();
    refresh(0, total);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (window_ && window_->CancelPressed())
        cancelled_ = true;
}

void ProgressRun::waitAt(qint64 now) {
    if (waitingSince_ < 0)
        waitingSince_ = now;
    if (window_ && !busy_ && now - waitingSince_ >= kBusyAfter) {
        busy_ = true;
        window_->Bar()->SetBusy(true);
    }
}

bool ProgressRun::Wait() {
    const qint64 now = ProgressClock::get().NowMs();
    const bool result = stepAt(lastDone_, lastTotal_, now);
    waitAt(now);
    return result;
}

bool ProgressRun::Step(qint64 done, qint64 total) {
    waitingSince_ = -1;
    if (busy_) {
        busy_ = false;
        if (window_)
            window_->Bar()->SetBusy(false);
    }
    return stepAt(done, total, ProgressClock::get().NowMs());
}

bool ProgressRun::stepAt(qint64 done, qint64 total, qint64 now) {
    lastDone_ = done;
    lastTotal_ = total;
    const bool fill =
        BeforeRepaint && now - lastFill_ >= kFillEvery && (done - lastFillDone_) * kFillsPerRun >= total;
    bool repaint = fill || now - lastRepaint_ >= kRepaintEvery;
    if (!window_ && !cancelled_ && now - start_ >= kShowAfter) {
        show();
        repaint = true;
    }
    if (repaint) {
        lastRepaint_ = now;
        if (fill) {
            lastFill_ = now;
            lastFillDone_ = done;
            BeforeRepaint();
        }
        if (window_)
            refresh(done, total);
        // Until the window shows, the user's input waits: nothing may start
        // inside the work. With the window up the rest of the program is
        // blocked by it, and Cancel can be pressed.
        drawWindows(window_ != nullptr);
    }
    if (window_ && window_->CancelPressed())
        cancelled_ = true;
    return !cancelled_;
}

void ProgressRun::drawWindows(bool takeInput) {
    const QEventLoop::ProcessEventsFlags flags =
        takeInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    QCoreApplication::processEvents(flags);
    QCoreApplication::processEvents(flags);
}

bool ProgressRun::Serve() {
    if (!cancelled_) {
        // A look at the clock, not a reading: the work's steps read it.
        const qint64 now = ProgressClock::get().PeekMs();
        if (!window_ && now - start_ >= kShowAfter) {
            show();
            refresh(lastDone_, lastTotal_);
        }
        waitAt(now);
        drawWindows(window_ != nullptr);
        if (window_ && window_->CancelPressed())
            cancelled_ = true;
    }
    return !cancelled_;
}

}  // namespace framework
