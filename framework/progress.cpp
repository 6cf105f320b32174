#include "framework/progress.h"

#include "framework/instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProgressBar>

namespace framework {

namespace {

class SteadyClock : public ProgressClock {
public:
    SteadyClock() { clock_.start(); }
    qint64 NowMs() override { return clock_.elapsed(); }

private:
    QElapsedTimer clock_;
};

int running = 0;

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
    bar_ = new QProgressBar(Content());
    bar_->setGeometry(12, 56, 336, 14);
    bar_->setTextVisible(false);
    bar_->setRange(0, 1000);
    auto* cancel = AddControl<PushButton>(QStringLiteral("ProgressCancel"), nullptr, 268, 80, 80, 22);
    cancel->SetCaption(QStringLiteral("Cancel"));
    cancel->SetCancel(true);
    cancel->SetDefault(true);
    cancel->Action = [this] {
        cancelled_ = true;
        ProgressCount().SetText(QStringLiteral("Cancelling..."));
        ProgressCancel().SetEnabled(false);
    };
}

bool ProgressWindow::Event_CancelClose(bool appQuitting) {
    // Only the run closes its window; a close from the user asks it to stop.
    if (finishing_ || appQuitting)
        return false;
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
    ++running;
}

ProgressRun::~ProgressRun() {
    --running;
    if (ownerDisabled_ && owner_)
        owner_->setEnabled(true);
    if (window_) {
        Guarded([this] { window_->Finish(); });
        delete window_.data();
    }
}

bool ProgressRun::Running() { return running > 0; }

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
    window_ = Create<ProgressWindow>();
    if (owner_ && owner_->isEnabled()) {
        owner_->setEnabled(false);
        ownerDisabled_ = true;
    }
    window_->Show();
}

void ProgressRun::refresh(qint64 done, qint64 total) {
    window_->ProgressWhat().SetText(what_);
    if (!window_->CancelPressed())
        window_->ProgressCount().SetText(CountText(unit_, done, total));
    window_->Bar()->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
}

bool ProgressRun::Step(qint64 done, qint64 total) {
    const qint64 now = ProgressClock::get().NowMs();
    const bool fill =
        BeforeRepaint && now - lastFill_ >= kFillEvery && (done - lastFillDone_) * kFillsPerRun >= total;
    bool repaint = fill || now - lastRepaint_ >= kRepaintEvery;
    if (!window_ && now - start_ >= kShowAfter) {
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
        QCoreApplication::processEvents(window_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    if (window_ && window_->CancelPressed())
        cancelled_ = true;
    return !cancelled_;
}

}  // namespace framework
