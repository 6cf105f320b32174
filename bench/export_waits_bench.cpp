// How long the GUI thread waits on the disk where the program writes at the
// end of long work: the CRI window's one-file export of 10,000 rows with
// every field on a disk whose sync takes 2 s, and the Preferences window's
// OK on a disk whose sync is held. Each wait must stay within 200 ms.
//
// gui_wait_ms is the longest the GUI thread is away from its progress: the
// longest time between two readings of the progress clock (every step and
// every wait of a run reads it, and takes the user's keys there), from the
// Return in the save dialog to the export's end; for the Preferences OK, the
// time the push takes. progress_shown_ms is the time from that Return to the
// first reading that finds the progress window on the screen.

#include "app/preferences_file.h"
#include "bench/bench_app.h"
#include "bench/cri_tables.h"
#include "colour/global_variables.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/preferences/preferences_writer.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "tests/support/filling_disk.h"
#include "tools/cri/cri_export_files.h"
#include "tools/cri/cri_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/colour/rendering_fluorescent.inc"

namespace gv = GlobalVariables;

namespace {

framework::ProgressWindow* ShownProgress() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible())
            return p;
    return nullptr;
}

// The progress clock of the export, noting the longest time between two of
// its readings, and when a reading first finds the progress window shown,
// both from Start (the Return in the save dialog).
class WaitClock : public framework::ProgressClock {
public:
    qint64 NowMs() override {
        const qint64 now = clock_.elapsed();
        longest = std::max(longest, now - last_);
        last_ = now;
        if (shownMs < 0 && ShownProgress())
            shownMs = now - start_;
        return now;
    }
    void Start() {
        start_ = last_ = clock_.elapsed();
        longest = 0;
        shownMs = -1;
    }
    // The export has returned: the time since the last reading counts too.
    void End() { longest = std::max(longest, clock_.elapsed() - last_); }
    qint64 longest = 0, shownMs = -1;

private:
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 start_ = 0, last_ = 0;
};

// The save dialog, answered by script; its answer is the user's Return.
class ReturnDialogs : public framework::ScriptedFileDialogs {
public:
    explicit ReturnDialogs(WaitClock& clock) : clock_(clock) {}
    QString Choose(const framework::FileRequest& request) override {
        QString chosen = ScriptedFileDialogs::Choose(request);
        clock_.Start();
        return chosen;
    }

private:
    WaitClock& clock_;
};

// A disk whose every sync of a whole-file write takes 2 s (the writer
// thread sleeps there; the GUI thread must not wait for it).
class TwoSecondSyncs : public framework::FileWriteSeam {
public:
    int At(framework::SaveStep step, const QString&) override {
        if (step == framework::SaveStep::Sync)
            std::this_thread::sleep_for(std::chrono::seconds(2));
        return 0;
    }
};

// The CRI window with `n` rows of the three lamps and every export field of
// both TM-30 versions, as the user ticks them.
tools::CRI& CriWithRows(int n) {
    benchsupport::app();
    benchsupport::LoadCriTables();
    tools::CRI& w = framework::Instance<tools::CRI>();
    w.MeasList().DeleteAllRows();
    w.SAMPLES_spectrum5nm.resize(70, n - 1);
    for (int j = 0; j < n; ++j) {
        const auto& s = kFluorescent[static_cast<size_t>(j % 3 == 0 ? 1 : j % 3 == 1 ? 6 : 10)];
        for (int k = 0; k <= 70; ++k)
            w.SAMPLES_spectrum5nm(k, j) = s[static_cast<size_t>(k)];
        w.MeasList().AddRow({QString(), QString::number(j + 1), QStringLiteral("Lamp %1").arg(j)});
    }
    w.SAMPLES_Number = n;
    benchsupport::ChooseEveryExportField();
    gv::PrefCRI_FileOptions = 1;
    gv::PrefExport_FileType = "CGATS";
    gv::PrefExport_Bandwitdh = "5 nm";
    gv::PrefExport_SpectrRange = "380 - 730 nm";
    gv::PrefExport_DecSeparator = "Period";
    return w;
}

void BM_CRI_OneFileExport(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tools::CRI& w = CriWithRows(n);
    w.ShowFront();
    QCoreApplication::processEvents();
    platform::Installed<WaitClock, framework::ProgressClock> clock;
    ReturnDialogs dialogs(clock);
    const platform::ScopedSeam<framework::FileDialogs> dialogsScope(dialogs);
    framework::ScopedScriptedPrompt prompt;
    platform::Installed<TwoSecondSyncs, framework::FileWriteSeam> disk;
    QTemporaryDir dir;
    qint64 shown = 0, waited = 0;
    for (auto _ : state) {
        dialogs.answers.push_back(dir.filePath("whole.txt"));
        const bool written = w.export_CRI_OneFile();
        clock.End();
        state.PauseTiming();
        tools::cri::SeparateFilesSaver::WaitForWriters();
        if (!written || !prompt.shown.empty() || clock.shownMs < 0) {
            state.SkipWithError("the export did not write its file, or showed no progress");
            return;
        }
        shown = std::max(shown, clock.shownMs);
        waited = std::max(waited, clock.longest);
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
    state.counters["progress_shown_ms"] = static_cast<double>(shown);
    state.counters["gui_wait_ms"] = static_cast<double>(waited);
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_CRI_OneFileExport)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A preference writer that writes nothing: the floor of an OK push.
void WriteNothing(std::function<void(bool)> told) { told(true); }

// The Preferences window's OK on a disk whose every sync is held (as a sync
// of 2 s would hold it) until the push has returned; the floor is the same
// push with a writer that writes nothing.
void BM_PreferencesSave_SlowDisk(benchmark::State& state) {
    benchsupport::app();
    gv::resetForTests();
    QTemporaryDir root;
    framework::ScopedPaths paths(root.path());
    framework::ScopedScriptedPrompt prompt;
    if (!app::PreferencesFile::loadTXT()) {
        state.SkipWithError("no preferences file");
        return;
    }
    const auto push = [] {
        dialogs::Options& w = framework::Instance<dialogs::Options>();
        QElapsedTimer t;
        t.start();
        w.OK().Push();
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    };
    double waited = 0, floor = 0;
    for (auto _ : state) {
        dialogs::BindPreferencesWriter(&app::PreferencesFile::SaveAside);
        {
            test_support::HeldSync disk;
            const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
            waited = std::max(waited, push());
            state.PauseTiming();
            disk.WaitUntilReached();
            disk.Release();
            app::PreferencesFile::WaitForSaves();
            QCoreApplication::processEvents();
        }
        dialogs::BindPreferencesWriter(&WriteNothing);
        floor = std::max(floor, push());
        state.ResumeTiming();
    }
    dialogs::BindPreferencesWriter(nullptr);
    if (!prompt.shown.empty())
        state.SkipWithError("the save said it failed");
    state.counters["gui_wait_ms"] = waited;
    state.counters["floor_ms"] = floor;
    state.counters["wait_to_floor"] = floor > 0 ? waited / floor : 0;
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
    gv::resetForTests();
}
BENCHMARK(BM_PreferencesSave_SlowDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
