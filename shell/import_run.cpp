/*
 * Carries a file opener's progress calls to one progress run, either lent by the caller or made
 * here when first needed. Begin names the run, Step and Wait feed it, and Continue hands it on to
 * the road's later work. The free functions at the end keep an ImportRun alive around the opener's
 * call, so the run ends on every way out of them.
 */
#include "shell/import_run.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "io/import/import_messages.h"
#include "io/import/spectrum_checks.h"

namespace shell {

namespace {

// What a road says after a cancelled reading: the window is as it was.
void TellCancelledReading() {
    framework::MsgBox(QStringLiteral("The reading was cancelled; no spectrum was taken."));
}

}  // namespace

ImportRun::ImportRun(framework::WindowCore& owner) : owner_(owner), installed_(*this) {}

ImportRun::ImportRun(framework::WindowCore& owner, framework::ProgressRun& run)
    : owner_(owner), outer_(&run), installed_(*this) {}

ImportRun::~ImportRun() { End(); }

void ImportRun::Begin(const QString& fileName) {
    const QString what = QStringLiteral("Reading < ") + fileName + QStringLiteral(" >");
    // A lent run is only relabelled; making a second one would put another progress window over
    // the same work.
    if (outer_) {
        outer_->SetUnit(QStringLiteral("kB"));
        outer_->SetWhat(what);
        return;
    }
    run_ = std::make_unique<framework::ProgressRun>(&owner_, QStringLiteral("kB"), what);
}

bool ImportRun::Step(io::ImportStage stage, qint64 done, qint64 total) {
    framework::ProgressRun* r = run();
    // Before Begin or after End there may be no run; true then lets the reading go on.
    if (!r)
        return true;
    if (stage == io::ImportStage::Reading) {
        r->SetUnit(QStringLiteral("kB"));
        // Whole kB by integer division: 1536 of 10240 bytes steps as 1 of 10.
        return r->Step(done / 1024, total / 1024);
    }
    r->SetUnit(QStringLiteral("Line"));
    return r->Step(done, total);
}

bool ImportRun::Wait() {
    // A cancelled run draws nothing more: the reading is ending.
    if (Cancelled())
        return false;
    return !run() || run()->Serve();
}

bool ImportRun::Cancelled() const { return run() && run()->Cancelled(); }

framework::ProgressRun& ImportRun::Continue(const QString& unit, const QString& what) {
    if (!run())
        run_ = std::make_unique<framework::ProgressRun>(&owner_, unit, what);
    framework::ProgressRun& r = *run();
    r.SetUnit(unit);
    r.SetWhat(what);
    return r;
}

// Only an own run is destroyed; a lent one goes on, and run() still returns it afterwards.
void ImportRun::End() { run_.reset(); }

bool ImportRun::EndAndTellIfCancelled() {
    // Read before End, which destroys an own run and its cancelled state with it.
    const bool cancelled = Cancelled();
    End();
    if (cancelled)
        TellCancelledReading();
    return cancelled;
}

// Without a cancel the right side is not evaluated, so the run stays open for Continue.
bool ImportRun::TellIfCancelled() { return Cancelled() && EndAndTellIfCancelled(); }

bool ReadWithProgress(framework::WindowCore& owner, const std::function<bool()>& open) {
    ImportRun reading(owner);
    if (open())
        return !reading.TellIfCancelled();
    // An opener that failed without a cancel gets no message here; the run just ends.
    reading.EndAndTellIfCancelled();
    return false;
}

void ReadReflectances(framework::WindowCore& owner, bool dropped, const std::function<bool()>& open,
                      const QString& fileName, const QString& baseName,
                      const std::function<void(ImportRun& reading)>& take) {
    ImportRun reading(owner);
    const io::TakenDataNote takes(io::TakenAt10nm(QStringLiteral("reflectance spectra, one for each sample")));
    if (!open()) {
        reading.EndAndTellIfCancelled();
        return;
    }
    // A 5 nm file is refused as read, before its values are judged.
    if (GlobalVariables::spectrumBW == 5) {
        framework::MsgBox(io::FiveNmRefusal(dropped ? fileName : QString()));
        return;
    }
    if (io::RefuseUnusableSpectra(io::SpectrumQuantity::Reflectance, fileName, baseName))
        return;
    take(reading);
}

}  // namespace shell
