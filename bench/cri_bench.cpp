// Speed of the colour-rendering window: one row computed (every index, both
// TM-30 versions), one step through the list (computation, results display
// and pictures), and dropped files read into rows,
// which should grow linearly with the number of spectra. Where the window
// is not shown, its pictures are made by BuildStalePictures as a shown
// window's canvases would make them.

#include "colour/cct.h"
#include "bench/bench_app.h"
#include "bench/cri_tables.h"
#include "bench/resident.h"
#include "bench/window_open.h"
#include "colour/global_variables.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/tm30_ces.h"
#include "framework/save_queue.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "tools/cri/cri_form.h"
#include "tools/cri/cri_results.h"
#include "tools/cri/cri_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <benchmark/benchmark.h>

#include "tests/colour/rendering_fluorescent.inc"

namespace gv = GlobalVariables;

namespace {

void startUp() { benchsupport::LoadCriTables(); }

tools::CRI& window() {
    benchsupport::app();
    startUp();
    return framework::Instance<tools::CRI>();
}

// Appends spectra of the three lamps to the window's store and list.
void fill(tools::CRI& w, int rows) {
    for (int j = 0; j < rows; ++j) {
        const auto& s = kFluorescent[static_cast<size_t>(j % 3 == 0 ? 1 : j % 3 == 1 ? 6 : 10)];
        for (int k = 0; k <= 70; ++k)
            w.SAMPLES_spectrum5nm(k, w.SAMPLES_Number) = s[static_cast<size_t>(k)];
        w.MeasList().AddRow({QString(), QString::number(w.SAMPLES_Number + 1), QString("Lamp %1").arg(j)});
        ++w.SAMPLES_Number;
        w.SAMPLES_spectrum5nm.resize(70, w.SAMPLES_Number);
    }
}

void clear(tools::CRI& w) {
    w.MeasList().DeleteAllRows();
    w.SAMPLES_Number = 0;
    w.SAMPLES_spectrum5nm.resize(70, 0);
}

void BM_CRI_ComputeResults(benchmark::State& state) {
    startUp();
    tools::cri::CriResults r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tools::cri::ComputeResults(kFluorescent[1], r));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CRI_ComputeResults)->Unit(benchmark::kMillisecond);

// The same computation once the window exists (shown, its pictures made, a
// row computed): making the window may change nothing the engine computes
// with, so this stays at BM_CRI_ComputeResults, which runs before any window.
void BM_CRI_ComputeResults_WindowMade(benchmark::State& state) {
    tools::CRI& w = window();
    w.ShowFront();
    QCoreApplication::processEvents();
    w.BuildStalePictures();
    tools::cri::CriResults r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tools::cri::ComputeResults(kFluorescent[1], r));
        benchmark::ClobberMemory();
    }
    w.hide();
}
BENCHMARK(BM_CRI_ComputeResults_WindowMade)->Unit(benchmark::kMillisecond);

void BM_CRI_input_PROCESS(benchmark::State& state) {
    tools::CRI& w = window();
    clear(w);
    fill(w, 3);
    int row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.input_PROCESS(row));
        row = (row + 1) % 3;
    }
}
BENCHMARK(BM_CRI_input_PROCESS)->Unit(benchmark::kMillisecond);

// One refresh of the graphs: 522 colour conversions and 26 pictures, all
// of them made as a window that showed every canvas would make them.
void BM_CRI_GraphRefresh(benchmark::State& state) {
    tools::CRI& w = window();
    clear(w);
    fill(w, 1);
    w.input_PROCESS(0);
    for (auto _ : state) {
        w.displayGraphsUpdate();
        w.BuildStalePictures();
    }
}
BENCHMARK(BM_CRI_GraphRefresh)->Unit(benchmark::kMillisecond);

void BM_CRI_displayRGB(benchmark::State& state) {
    tools::CRI& w = window();
    clear(w);
    fill(w, 1);
    w.input_PROCESS(0);
    for (auto _ : state)
        w.displayRGB();
}
BENCHMARK(BM_CRI_displayRGB)->Unit(benchmark::kMillisecond);

// Each builder alone, by its place in the refresh.
void BM_CRI_Builder(benchmark::State& state) {
    tools::CRI& w = window();
    clear(w);
    fill(w, 1);
    w.input_PROCESS(0);
    w.displayRGB();
    using B = void (tools::CRI::*)();
    static const std::pair<const char*, B> builders[] = {
        {"spectrum", &tools::CRI::Build_spectrumPict},     {"CRI_Lab", &tools::CRI::Build_CRI_LabPict},
        {"CRI_Patch", &tools::CRI::Build_CRI_PatchPict},   {"CRI_Bar", &tools::CRI::Build_CRI_BarPict},
        {"TM3018_Patch", &tools::CRI::Build_TM3018_PatchPict}, {"TM3018_Bar", &tools::CRI::Build_TM3018_BarPict},
        {"TM3018_BinBar", &tools::CRI::Build_TM3018_BinBarPict}, {"TM3018_Chroma", &tools::CRI::Build_TM3018_ChromaPict},
        {"TM3018_CVG", &tools::CRI::Build_TM3018_CVGpict}, {"TM3018_RgRf", &tools::CRI::Build_TM3018_RgRfPict},
        {"TM3018_Jab", &tools::CRI::Build_TM3018_JabPict}};
    const auto& b = builders[state.range(0)];
    state.SetLabel(b.first);
    for (auto _ : state)
        (w.*b.second)();
}
BENCHMARK(BM_CRI_Builder)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// A step to the next row: the mark moves, the row is computed and shown,
// every picture made (a shown window makes those of its shown canvases).
void BM_CRI_ListStep(benchmark::State& state) {
    tools::CRI& w = window();
    clear(w);
    fill(w, 3);
    int row = 0;
    for (auto _ : state) {
        w.MeasList().DeselectAll();
        w.MeasList().SetSelected(row, true);
        w.processMeasList();
        w.BuildStalePictures();
        row = (row + 1) % 3;
    }
}
BENCHMARK(BM_CRI_ListStep)->Unit(benchmark::kMillisecond);

// The window opened from nothing (built, shown, its posted events handled,
// painted and grabbed), beside its floor: a plain Qt window with a widget of
// the same class for every row of the CRI form, at the window's size.
void BM_CRI_Open(benchmark::State& state) {
    window();
    benchsupport::OpenWindowRounds<tools::CRI>(state);
}
BENCHMARK(BM_CRI_Open)->Unit(benchmark::kMillisecond);

void BM_Floor_CRI_PlainWindow(benchmark::State& state) {
    window();
    benchsupport::PlainWindowRounds(state, tools::cri_form::Steps(714 - 30), 972, 714);
}
BENCHMARK(BM_Floor_CRI_PlainWindow)->Unit(benchmark::kMillisecond);

// A CGATS.17 file of n spectra of the twelve lamps, one after another,
// written a row at a time (the whole text at once would be the run's peak).
void writeLamps(const QString& path, int n) {
    QString text = "CGATS.17\nNUMBER_OF_FIELDS 72\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int nm = 380; nm <= 730; nm += 5)
        text += QString("\tSPECTRAL_NM%1").arg(nm);
    text += QString("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t%1\nBEGIN_DATA\n").arg(n);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    for (int j = 0; j < n; ++j) {
        text = QString::number(j + 1);
        for (double v : kFluorescent[static_cast<size_t>(j % 12)])
            text += "\t" + QString::number(v);
        text += "\n";
        f.write(text.toUtf8());
    }
    f.write("END_DATA\n");
}

// Rounds of a file of range(0) spectra dropped into the emptied window,
// each round ended by `settle` (in the timing), with the time per spectrum.
void dropRounds(benchmark::State& state, tools::CRI& w, const std::function<void()>& settle) {
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("lamps.txt");
    writeLamps(path, n);
    const double before = benchsupport::ResidentMB();
    double peak = -1.0;
    for (auto _ : state) {
        state.PauseTiming();
        clear(w);
        w.FolderItemArray = QStringList{path, QString()};
        std::optional<benchsupport::PeakMeter> meter(std::in_place);
        state.ResumeTiming();
        w.processDroppedFiles();
        settle();
        state.PauseTiming();
        peak = std::max(peak, meter->AddedMB());
        state.ResumeTiming();
    }
    if (w.SAMPLES_Number != n)
        state.SkipWithError("the rows were not loaded");
    // What the last load left held (its rows, their results, the list).
    state.counters["rest_mb"] = benchsupport::ResidentMB() - before;
    // The most one drop added while it ran, and the file it read.
    state.counters["peak_mb"] = peak;
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.SetComplexityN(n);
    state.counters["per_spectrum_ms"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A dropped file of n spectra read into n rows.
void BM_CRI_DropSpectra(benchmark::State& state) {
    tools::CRI& w = window();
    dropRounds(state, w, [&w] { w.BuildStalePictures(); });
}
BENCHMARK(BM_CRI_DropSpectra)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(160)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The floor of a drop of n spectra: the work it cannot avoid, each
// spectrum's results computed once into a store sized for all of them, and
// the window's display refreshed once.
void BM_CRI_DropSpectraFloor(benchmark::State& state) {
    tools::CRI& w = window();
    const int n = static_cast<int>(state.range(0));
    clear(w);
    fill(w, 1);
    std::vector<gv::Spectrum5nm> store;
    for (auto _ : state) {
        store.assign(static_cast<size_t>(n), {});
        for (int j = 0; j < n; ++j) {
            store[static_cast<size_t>(j)] = kFluorescent[static_cast<size_t>(j % 12)];
            benchmark::DoNotOptimize(tools::cri::ComputeResults(store[static_cast<size_t>(j)], w));
        }
        w.displayUpdate();
        w.BuildStalePictures();
    }
    state.counters["per_spectrum_ms"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CRI_DropSpectraFloor)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The drop into the shown window, as the user waits for it: the list filled
// and the window drawn as the run goes, the progress window up. The time per
// spectrum stays that of 1,000 spectra at 100,000 (run under Xvfb with
// TESSARA_BENCH_QPA=xcb for the wait on a screen).
void BM_CRI_DropSpectraShown(benchmark::State& state) {
    tools::CRI& w = window();
    w.ShowFront();
    QCoreApplication::processEvents();
    dropRounds(state, w, [] { QCoreApplication::processEvents(); });
    w.hide();
}
BENCHMARK(BM_CRI_DropSpectraShown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// `n` rows with every export field of both TM-30 versions, 10 nm
// resampled, a comma, and the dialogs and prompts scripted.
struct ExportBench {
    ExportBench(tools::CRI& w, int n) {
        clear(w);
        fill(w, n);
        everyField(w);
    }
    static void everyField(tools::CRI& w);
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;
    QTemporaryDir dir;
};

void ExportBench::everyField(tools::CRI& w) {
    benchsupport::ChooseEveryExportField();
    gv::PrefExport_Bandwitdh = "10 nm";
    gv::PrefExport_SpectrRange = "380 - 730 nm";
    gv::PrefExport_DecSeparator = "Comma";
    w.PrefCRI_ResampleBW = true;
}

// One CGATS.17 file per row, every field of both TM-30 versions, the
// folder dialog scripted: linear in the rows.
void BM_CRI_ExportCGATS(benchmark::State& state) {
    tools::CRI& w = window();
    const int n = static_cast<int>(state.range(0));
    ExportBench b(w, n);
    auto& dialogs = b.dialogs;
    QTemporaryDir& dir = b.dir;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        dialogs.answers.push_back(dir.path());
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.export_CRI_CGATS());
    }
    state.SetComplexityN(n);
    state.counters["per_row_ms"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CRI_ExportCGATS)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Every row in one file with every field, in the CGATS (0) and the
// plain-text (1) layout, the save dialog scripted: built in memory, written
// once, linear in the rows.
void BM_CRI_ExportOneFile(benchmark::State& state) {
    tools::CRI& w = window();
    const int n = static_cast<int>(state.range(0));
    ExportBench b(w, n);
    auto& dialogs = b.dialogs;
    QTemporaryDir& dir = b.dir;
    gv::PrefExport_FileType = state.range(1) == 0 ? "CGATS" : "Plain text";
    for (auto _ : state) {
        dialogs.answers.push_back(dir.filePath("report.txt"));
        benchmark::DoNotOptimize(w.export_CRI_OneFile());
        // Written behind the windows: the file whole counts.
        framework::SaveQueue::FinishAll();
    }
    state.SetComplexityN(n);
    state.counters["per_row_ms"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CRI_ExportOneFile)
    ->ArgsProduct({{25, 100, 400}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The window holding the n rows of a dropped file (selected as a load
// selects them, range after range as the list is filled), kept for the next
// benchmark of the same size.
void loadRows(tools::CRI& w, int n) {
    static int loaded = 0;
    if (loaded == n && w.SAMPLES_Number == n)
        return;
    clear(w);
    QTemporaryDir source;
    const QString path = source.filePath("lamps.txt");
    writeLamps(path, n);
    w.FolderItemArray = QStringList{path, QString()};
    w.processDroppedFiles();
    loaded = n;
}

// Folder dialogs answered from a script that note when the answer is given.
class TimedFolderDialogs : public framework::ScriptedFileDialogs {
public:
    QString Choose(const framework::FileRequest& request) override {
        answered.start();
        return ScriptedFileDialogs::Choose(request);
    }
    QElapsedTimer answered;
};

// From the folder chosen (Return in the folder dialog) to the progress
// window on the screen, in a separate-files export of n rows, CGATS (0) or
// plain text (1), of all rows (0) or of the selected rows (1), every row
// selected by the load: within 0.2 s at every size. The export is cancelled
// as its window shows.
void BM_CRI_ExportToProgressWindow(benchmark::State& state) {
    tools::CRI& w = window();
    const int n = static_cast<int>(state.range(0));
    loadRows(w, n);
    if (w.SAMPLES_Number != n) {
        state.SkipWithError("the rows were not loaded");
        return;
    }
    ExportBench::everyField(w);
    gv::PrefCRI_DataSelect = state.range(2) == 0 ? "All rows" : "Selected rows";
    w.ShowFront();
    QCoreApplication::processEvents();
    platform::Installed<TimedFolderDialogs, framework::FileDialogs> dialogs;
    framework::ScopedScriptedPrompt prompt;
    framework::ScopedProgressClock clock;
    QTemporaryDir dir;
    double shownMs = -1;
    clock.onRead = [&] {
        if (shownMs >= 0)
            return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible()) {
                shownMs = static_cast<double>(dialogs.answered.nsecsElapsed()) / 1e6;
                p->ProgressCancel().Push();
            }
    };
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        state.ResumeTiming();
        dialogs.answers.push_back(dir.path());
        shownMs = -1;
        if (state.range(1) == 0)
            w.export_CRI_CGATS();
        else
            w.export_CRI_PlainText();
        if (shownMs < 0) {
            state.SkipWithError("no progress window");
            break;
        }
        state.SetIterationTime(shownMs / 1000.0);
    }
    state.counters["rows"] = n;
}
BENCHMARK(BM_CRI_ExportToProgressWindow)
    ->Apply([](benchmark::internal::Benchmark* b) {
        // Each size loaded once.
        for (int n : {1000, 10000, 30000, 100000})
            for (int type : {0, 1})
                for (int rows : {0, 1})
                    b->Args({n, type, rows});
    })
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The window's plain-text reports of n rows loaded from a file, every field,
// as separate files (0) and in one file (1), the folder and file dialogs
// scripted: every row is computed as it is exported, the progress window
// shown. The separate files are written as the rows go, so the two take
// about as long. The sizes show the growth: the time per row must stay the
// same from 1,000 rows to 100,000. Run under Xvfb with TESSARA_BENCH_QPA=xcb, this is the
// export as the user waits for it on a screen.
void BM_CRI_ExportReports(benchmark::State& state) {
    tools::CRI& w = window();
    const int n = static_cast<int>(state.range(0));
    const bool separate = state.range(1) == 0;
    loadRows(w, n);
    if (w.SAMPLES_Number != n) {
        state.SkipWithError("the rows were not loaded");
        return;
    }
    ExportBench::everyField(w);
    gv::PrefExport_FileType = "Plain text";
    w.ShowFront();
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        dialogs.answers.push_back(separate ? dir.path() : dir.filePath("report.txt"));
        state.ResumeTiming();
        if (!(separate ? w.export_CRI_PlainText() : w.export_CRI_OneFile()))
            state.SkipWithError("the export failed");
        // The one file is written behind the windows: whole counts.
        framework::SaveQueue::FinishAll();
    }
    state.counters["rows"] = n;
    state.counters["per_row_ms"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CRI_ExportReports)
    ->ArgsProduct({{1000, 10000, 30000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

namespace {

// The window holding `rows` rows of the three lamps, put in at once (a
// store of their spectra and one batch of list rows), the one after the
// last checked, as a drop leaves them.
void holdRows(tools::CRI& w, int rows) {
    clear(w);
    w.SAMPLES_spectrum5nm.resize(70, rows);
    QList<QStringList> list;
    list.reserve(rows);
    for (int j = 0; j < rows; ++j) {
        const auto& s = kFluorescent[static_cast<size_t>(j % 3 == 0 ? 1 : j % 3 == 1 ? 6 : 10)];
        for (int k = 0; k <= 70; ++k)
            w.SAMPLES_spectrum5nm(k, j) = s[static_cast<size_t>(k)];
        list.push_back({QString(), QString::number(j + 1), QString("Lamp %1").arg(j)});
    }
    w.MeasList().AddRows(list);
    w.SAMPLES_Number = rows;
    w.MeasList().SetCellCheck(rows - 1, 0, true);
    w.SAMPLES_spectrum5nm.resize(70, rows);
}

// A file of 1,000 spectra dropped onto a window that holds range(0) rows
// already: the few rows (60) against the many (131,000) in one run. The
// time a drop takes may not grow with the rows already there, so the two
// stay alike (the ratio within 1.1). The rows the drop added are taken away
// again outside the timing.
void BM_CRI_DropOntoRows(benchmark::State& state) {
    tools::CRI& w = window();
    const int rows = static_cast<int>(state.range(0));
    constexpr int kDropped = 1000;
    holdRows(w, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("lamps.txt");
    writeLamps(path, kDropped);
    for (auto _ : state) {
        w.FolderItemArray = QStringList{path, QString()};
        w.processDroppedFiles();
        w.BuildStalePictures();
        state.PauseTiming();
        const bool added = w.SAMPLES_Number == rows + kDropped;
        for (int r = w.MeasList().RowCount() - 1; r >= rows; --r)
            w.MeasList().RemoveRow(r);
        w.SAMPLES_Number = rows;
        w.MeasList().SetCellCheck(rows - 1, 0, true);
        w.SAMPLES_spectrum5nm.resize(70, rows);
        state.ResumeTiming();
        if (!added)
            return state.SkipWithError("the dropped rows were not added");
    }
    state.counters["rows_there"] = rows;
    state.counters["per_spectrum_ms"] = benchmark::Counter(
        kDropped, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    clear(w);
}
// The store grows geometrically: the rounds of one run (3 s) share its few
// growths as a user's many drops do.
BENCHMARK(BM_CRI_DropOntoRows)->Arg(60)->Arg(131000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

}  // namespace
