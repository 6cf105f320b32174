#include "shell/import_run.h"

#include "framework/user_prompt.h"
#include "framework/window.h"

namespace shell {

namespace {

// What a road says after a cancelled reading: the window is as it was.
void TellCancelledReading() {
    framework::MsgBox(QStringLiteral("The reading was cancelled; no spectrum was taken."));
}

}  // namespace

ImportRun::ImportRun(framework::WindowCore& owner) : owner_(owner), installed_(*this) {}

ImportRun::~ImportRun() { End(); }

void ImportRun::Begin(const QString& fileName) {
    run_ = std::make_unique<framework::ProgressRun>(&owner_, QStringLiteral("kB"),
                                                    QStringLiteral("Reading < ") + fileName + QStringLiteral(" >"));
}

bool ImportRun::Step(io::ImportStage stage, qint64 done, qint64 total) {
    if (!run_)
        return true;
    if (stage == io::ImportStage::Reading) {
        run_->SetUnit(QStringLiteral("kB"));
        return run_->Step(done / 1024, total / 1024);
    }
    run_->SetUnit(QStringLiteral("Line"));
    return run_->Step(done, total);
}

bool ImportRun::Wait() {
    // A cancelled run draws nothing more: the reading is ending.
    if (Cancelled())
        return false;
    return !run_ || run_->Serve();
}

bool ImportRun::Cancelled() const { return run_ && run_->Cancelled(); }

framework::ProgressRun& ImportRun::Continue(const QString& unit, const QString& what) {
    if (!run_)
        run_ = std::make_unique<framework::ProgressRun>(&owner_, unit, what);
    run_->SetUnit(unit);
    run_->SetWhat(what);
    return *run_;
}

void ImportRun::End() { run_.reset(); }

bool ImportRun::EndAndTellIfCancelled() {
    const bool cancelled = Cancelled();
    End();
    if (cancelled)
        TellCancelledReading();
    return cancelled;
}

bool ImportRun::TellIfCancelled() { return Cancelled() && EndAndTellIfCancelled(); }

bool ReadWithProgress(framework::WindowCore& owner, const std::function<bool()>& open) {
    ImportRun reading(owner);
    if (open())
        return !reading.TellIfCancelled();
    reading.EndAndTellIfCancelled();
    return false;
}

}  // namespace shell
