// How long the GUI thread waits on the disk where the program writes at the
// end of long work: the CRI window's one-file export of 10,000 and 100,000
// rows with every field, on an ordinary disk and on one whose every sync
// takes 2 s, and the Preferences window's OK on a disk whose sync is held.
// Each wait must stay within 200 ms.
//
// gui_wait_ms is the longest the GUI thread is away from its progress: the
// longest time between two readings of the progress clock (every step and
// every wait of a run reads it, and takes the user's keys there), from the
// Return in the save dialog to the export's end; for the Preferences OK, the
// time the push takes. event_gap_ms is the longest the GUI thread is away
// from its event loop over the same time: the longest gap between two ticks
// of a 5 ms timer of the GUI thread (a paint or an Escape waits that long at
// most). end_gap_ms is that gap from the moment the writer begins the file
// to the file's end: the writer's end, as the user sees it. progress_shown_ms is the time from that
// Return to the first reading that finds the progress window on the screen.
// The file is written behind the windows once the rows are made: returned_ms
// is the time from the Return to the export's return (the user has the
// windows back), whole_ms to the file whole on the disk, while the GUI
// thread serves its event loop; event_gap_ms and end_gap_ms run to then.

#include "app/preferences_file.h"
#include "app/tool_table.h"
#include "bench/bench_app.h"
#include "bench/cri_tables.h"
#include "colour/global_variables.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/preferences/preferences_writer.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/whole_file_writer.h"
#include "framework/window_list.h"
#include "tests/support/filling_disk.h"
#include "tools/cri/cri_export_files.h"
#include "tools/cri/cri_window.h"
#include "tools/custom_space/space_apply.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <functional>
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
// both from Start (the Return in the save dialog) to End (the export's
// return). The readings after End (the saving window's looks while the
// file is written behind the windows, with no progress up) count for
// nothing: the GUI thread serves its event loop then (event_gap_ms).
class WaitClock : public framework::ProgressClock {
public:
    qint64 NowMs() override {
        const qint64 now = clock_.elapsed();
        if (!measuring_)
            return now;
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
        measuring_ = true;
    }
    // The export has returned: the time since the last reading counts too.
    void End() {
        longest = std::max(longest, clock_.elapsed() - last_);
        measuring_ = false;
    }
    qint64 longest = 0, shownMs = -1;

private:
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 start_ = 0, last_ = 0;
    bool measuring_ = false;
};

// A 5 ms timer of the GUI thread, noting the longest gap between its ticks
// (and between the last tick and the end) since Start, and since `marked`
// first held at a tick.
class EventGaps {
public:
    explicit EventGaps(std::function<bool()> marked) : marked_(std::move(marked)) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
    }
    void Start() {
        longest = sinceMark = 0;
        inMark_ = false;
        last_ = clock_.elapsed();
        timer_.start();
    }
    void End() {
        tick();
        timer_.stop();
    }
    qint64 longest = 0, sinceMark = 0;

private:
    void tick() {
        const qint64 now = clock_.elapsed();
        longest = std::max(longest, now - last_);
        if (inMark_)
            sinceMark = std::max(sinceMark, now - last_);
        inMark_ = inMark_ || marked_();
        last_ = now;
    }
    std::function<bool()> marked_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    bool inMark_ = false;
};

// The save dialog, answered by script; its answer is the user's Return.
class ReturnDialogs : public framework::ScriptedFileDialogs {
public:
    ReturnDialogs(WaitClock& clock, EventGaps& gaps) : clock_(clock), gaps_(gaps) {}
    QString Choose(const framework::FileRequest& request) override {
        QString chosen = ScriptedFileDialogs::Choose(request);
        clock_.Start();
        gaps_.Start();
        sinceReturn.start();
        return chosen;
    }
    QElapsedTimer sinceReturn;

private:
    WaitClock& clock_;
    EventGaps& gaps_;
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

// The disk of a run: as it is, or every sync taking 2 s.
// The writer notes when it begins (on its thread): the GUI thread's gaps
// from then on are the writer's end as the user sees it.
class MaybeSlowSyncs : public framework::FileWriteSeam {
public:
    bool slow = false;
    std::atomic<bool> writing{false};
    int At(framework::SaveStep step, const QString& path) override {
        if (step == framework::SaveStep::Open)
            writing = true;
        return slow ? slow_.At(step, path) : 0;
    }

private:
    TwoSecondSyncs slow_;
};

// The most bytes a row of every field takes in the file (7.7 KiB at
// 10,000 rows).
constexpr qint64 kMostBytesPerRow = qint64(8) << 10;

// Arguments: the rows, and 1 for a disk whose syncs take 2 s.
void BM_CRI_OneFileExport(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tools::CRI& w = CriWithRows(n);
    w.ShowFront();
    QCoreApplication::processEvents();
    platform::Installed<WaitClock, framework::ProgressClock> clock;
    platform::Installed<MaybeSlowSyncs, framework::FileWriteSeam> disk;
    disk.slow = state.range(1) != 0;
    EventGaps gaps([&disk] { return disk.writing.load(); });
    ReturnDialogs dialogs(clock, gaps);
    const platform::ScopedSeam<framework::FileDialogs> dialogsScope(dialogs);
    framework::ScopedScriptedPrompt prompt;
    QTemporaryDir dir;
    // The file and the rows' scratch files are both on the disk at the end:
    // a disk without room for them is no measure of a wait.
    const qint64 need = 2 * qint64(n) * kMostBytesPerRow;
    if (QStorageInfo(dir.path()).bytesAvailable() < need ||
        QStorageInfo(QDir::tempPath()).bytesAvailable() < need) {
        state.SkipWithError("not enough free disk space for the export and its scratch files");
        return;
    }
    qint64 shown = 0, waited = 0, eventGap = 0, endGap = 0, fileBytes = 0, returned = 0, whole = 0;
    for (auto _ : state) {
        dialogs.answers.push_back(dir.filePath("whole.txt"));
        const bool written = w.export_CRI_OneFile();
        clock.End();
        returned = std::max(returned, dialogs.sinceReturn.elapsed());
        // The file is written behind the windows: the GUI thread serves its
        // event loop, as it does for the user, until the file is whole.
        while (framework::SaveQueue::Pending() > 0) {
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
        }
        whole = std::max(whole, dialogs.sinceReturn.elapsed());
        gaps.End();
        state.PauseTiming();
        tools::cri::SeparateFilesSaver::WaitForWriters();
        if (!written || !prompt.shown.empty() || clock.shownMs < 0) {
            const std::string told = prompt.texts().join(QStringLiteral(" / ")).toStdString();
            state.SkipWithError(("the export did not write its file, or showed no progress: " + told).c_str());
            return;
        }
        fileBytes = QFileInfo(dir.filePath("whole.txt")).size();
        QFile::remove(dir.filePath("whole.txt"));
        shown = std::max(shown, clock.shownMs);
        waited = std::max(waited, clock.longest);
        eventGap = std::max(eventGap, gaps.longest);
        endGap = std::max(endGap, disk.writing.load() ? gaps.sinceMark : -1);
        disk.writing = false;
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
    state.counters["slow_sync"] = static_cast<double>(state.range(1));
    state.counters["progress_shown_ms"] = static_cast<double>(shown);
    state.counters["gui_wait_ms"] = static_cast<double>(waited);
    state.counters["event_gap_ms"] = static_cast<double>(eventGap);
    state.counters["end_gap_ms"] = static_cast<double>(endGap);
    state.counters["returned_ms"] = static_cast<double>(returned);
    state.counters["whole_ms"] = static_cast<double>(whole);
    state.counters["file_mb"] = static_cast<double>(fileBytes) / (1 << 20);
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_CRI_OneFileExport)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A preferences file of its first run in a folder of its own, the prompts
// scripted, for the saves below.
struct PreferencesFolder {
    PreferencesFolder() {
        benchsupport::app();
        gv::resetForTests();
        loaded = app::PreferencesFile::loadTXT();
    }
    QTemporaryDir root;
    framework::ScopedPaths paths{root.path()};
    framework::ScopedScriptedPrompt prompt;
    bool loaded = false;
};

// A preference writer that writes nothing: the floor of an OK push.
void WriteNothing(dialogs::PreferencesTold told) { told(true, QString()); }

// The Preferences window's OK on a disk whose every sync is held (as a sync
// of 2 s would hold it) until the push has returned; the floor is the same
// push with a writer that writes nothing.
void BM_PreferencesSave_SlowDisk(benchmark::State& state) {
    PreferencesFolder folder;
    framework::ScriptedPrompt& prompt = folder.prompt;
    if (!folder.loaded) {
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

// The custom RGB space dialog's save on a disk whose every sync is held
// until the call has returned: gui_wait_ms is the time the call takes (the
// dialog closes right after it); the floor is the same call on a disk that
// holds nothing, told at once.
void BM_CustomSpaceSave_SlowDisk(benchmark::State& state) {
    PreferencesFolder folder;
    framework::ScriptedPrompt& prompt = folder.prompt;
    if (!folder.loaded) {
        state.SkipWithError("no preferences file");
        return;
    }
    app::ToolTable();  // binds the dialog's neighbours, its save among them
    tools::custom_space::SpaceNeighbours& n = tools::custom_space::SpaceNeighbours::get();
    int told = 0;
    const auto call = [&] {
        QElapsedTimer t;
        t.start();
        n.SavePreferences([&told](bool saved) { told += saved ? 1 : 0; });
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    };
    double waited = 0, floor = 0;
    for (auto _ : state) {
        {
            test_support::HeldSync disk;
            const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
            waited = std::max(waited, call());
            state.PauseTiming();
            disk.WaitUntilReached();
            disk.Release();
            app::PreferencesFile::WaitForSaves();
            QCoreApplication::processEvents();
        }
        floor = std::max(floor, call());
        app::PreferencesFile::WaitForSaves();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!prompt.shown.empty() || told != 2 * static_cast<int>(state.iterations()))
        state.SkipWithError("the save said it failed, or was not told");
    state.counters["gui_wait_ms"] = waited;
    state.counters["floor_ms"] = floor;
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
    gv::resetForTests();
}
BENCHMARK(BM_CustomSpaceSave_SlowDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
