#pragma once
// The opening of a measurement file with its progress shown over a window.
//
// A road that reads a file which may hold many rows keeps an ImportRun for
// the opening: once the file is chosen, the opener's reading of its bytes
// ("kB") and the parse of its lines ("Line") step one progress run over the
// window ("Reading < name >"), and the road goes on with the same run for
// its own work on the spectra read (Continue), so that one progress window
// covers the whole road and shows only once all of it has run half a
// second. The run ends with the ImportRun, or at End (before a dialog of
// the road shows).

#include "framework/progress.h"
#include "io/import/import_progress.h"

#include <functional>
#include <memory>

namespace framework {
class WindowCore;
}

namespace shell {

class ImportRun final : public io::ImportProgress {
public:
    explicit ImportRun(framework::WindowCore& owner);
    // The reading steps `run`, a run the road already has (a drop's, over
    // all its files), which the ImportRun leaves running when it ends.
    ImportRun(framework::WindowCore& owner, framework::ProgressRun& run);
    ~ImportRun() override;
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    void Begin(const QString& fileName) override;
    bool Step(io::ImportStage stage, qint64 done, qint64 total) override;
    bool Wait() override;

    // Ends the run; after a cancelled reading also says so, once the
    // progress window is gone. Whether the reading was cancelled.
    bool EndAndTellIfCancelled();
    // After a reading that succeeded: when the user cancelled in its last
    // waits (the samples stored and checked), ends the run and says so as
    // for a cancelled reading, and the road takes nothing; otherwise the
    // run goes on. Whether it was cancelled.
    bool TellIfCancelled();
    // The run, counting `unit` and saying `what` from now on (made when no
    // file's reading made one).
    framework::ProgressRun& Continue(const QString& unit, const QString& what);
    void End();

private:
    // The user cancelled the reading: the opener's false means that.
    bool Cancelled() const;
    framework::ProgressRun* run() const { return outer_ ? outer_ : run_.get(); }

    framework::WindowCore& owner_;
    std::unique_ptr<framework::ProgressRun> run_;
    framework::ProgressRun* outer_ = nullptr;
    io::ScopedImportProgress installed_;
};

// Runs `open` (a call of the file opener) with its reading's progress shown
// over `owner`, for a road that needs the file's spectra and no further
// long work; the progress ends before the road goes on, and a cancelled
// reading is told. The opener's result.
bool ReadWithProgress(framework::WindowCore& owner, const std::function<bool()>& open);

// The road of a file of reflectance spectra, one for each sample at 10 nm,
// opened through a Load... button or dropped on one (RAL Design, the
// Metamerism Index reflectances): `open` calls the file opener with the
// reading's progress over `owner`, and a cancelled reading is told. A 5 nm
// file is then refused as read (naming the file on the drop road, when
// `dropped`), and a file holding values no reflectance has is refused
// (io::RefuseUnusableSpectra). `fileName` and `baseName` are the names the
// opener set, read once it has run. Otherwise `take` goes on with the
// reading's run.
void ReadReflectances(framework::WindowCore& owner, bool dropped, const std::function<bool()>& open,
                      const QString& fileName, const QString& baseName,
                      const std::function<void(ImportRun& reading)>& take);

}  // namespace shell
