// The Metamerism Index window's spectrum selection dialog over the spectra
// of a file just read: the dialog built with one row per spectrum, beside a
// plain table filled with the same cells; and the whole road of a large
// file, read through the opener and shown in the dialog, with the memory it
// takes at its peak; and the dialog's opening as the user waits for it,
// with the longest time the Metamerism Index window goes unpainted.

#include "bench/kept_state.h"
#include "bench/resident.h"
#include "bench/bench_app.h"
#include "bench/paint_gaps.h"
#include "bench/spectra_file.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "io/import/import_prompts.h"
#include "io/import/measurement_import.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

namespace GV = GlobalVariables;
using benchsupport::PeakMeter;
using benchsupport::app;

// ---- memory -----------------------------------------------------------------

// The heap bytes in use, in MB (glibc), -1 elsewhere.
double HeapMB() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

// ---- the dialog and its floor -------------------------------------------------

// Spectra as a file's import leaves them, with their names.
void SetSpectra(int n) {
    GV::resetForTests();
    GV::Sample_spectrumArray.resize(35, n - 1);
    GV::Sample_NameArray.resize(n - 1);
    for (int r = 0; r < n; ++r) {
        GV::Sample_NameArray(r) = QStringLiteral("Sample %1").arg(r + 1);
        for (int k = 0; k <= 35; ++k)
            GV::Sample_spectrumArray(k, r) = 0.2 + 0.6 * k / 35.0;
    }
    GV::MeasCondTag = QStringLiteral("M0");
}

// Builds the dialog over the spectra read, reads its row count and takes it down.
int ShowDialog(tools::MI& mi) {
    QPointer<tools::MIimport> dialog = framework::Create<tools::MIimport>(mi);
    const int rows = dialog->SampleSelect().RowCount();
    dialog->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rows;
}

void TearDown() {
    framework::InstanceTable::DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::WindowList::instance().Clear();
}

void BM_MI_ImportDialog(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    const int n = static_cast<int>(state.range(0));
    SetSpectra(n);
    tools::MI& mi = framework::Instance<tools::MI>();
    {
        // The first dialog of the run: the memory it adds at its peak.
        const PeakMeter meter;
        ShowDialog(mi);
        state.counters["peak_MB"] = meter.AddedMB();
    }
    for (auto _ : state) {
        QPointer<tools::MIimport> dialog = framework::Create<tools::MIimport>(mi);
        benchmark::DoNotOptimize(dialog->SampleSelect().RowCount());
        state.PauseTiming();
        dialog->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    TearDown();
}
BENCHMARK(BM_MI_ImportDialog)
    ->Arg(404)
    ->Arg(1617)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The dialog opened over the shown window as the road opens it (created,
// shown modal, its first paints run, closed), the window's paints watched
// from the command to the dialog's close: `longest_unpainted_ms` (at most
// 200) is the longest the user waits for the window drawn.
void BM_MI_ImportDialogOpen(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    const int n = static_cast<int>(state.range(0));
    SetSpectra(n);
    tools::MI& mi = framework::Instance<tools::MI>();
    mi.ShowFront();
    benchsupport::PaintGaps gaps;
    auto probe = std::make_unique<benchsupport::PaintProbe>(mi.Self(), gaps);
    QCoreApplication::processEvents();
    framework::ScopedScriptedModal modal;
    qint64 longest = 0;
    int rows = 0;
    for (auto _ : state) {
        modal.steps.push_back([&rows](framework::WindowCore& d) {
            QCoreApplication::processEvents();
            rows = dynamic_cast<tools::MIimport&>(d).SampleSelect().RowCount();
            d.Close();
        });
        gaps.Start();
        QPointer<tools::MIimport> dialog = framework::Create<tools::MIimport>(mi);
        if (dialog)
            dialog->ShowModal();
        if (dialog)
            dialog->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        gaps.Stop();
        longest = std::max(longest, gaps.Longest());
    }
    probe.reset();
    TearDown();
    if (rows != n)
        return state.SkipWithError("the dialog does not list every spectrum");
    state.counters["longest_unpainted_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_MI_ImportDialogOpen)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The floor of that dialog's table: a plain table of the same eight columns
// filled with the same rows (number, name, six unchecked check cells).
std::unique_ptr<QTableWidget> FloorTable(const QStringList& names) {
    const int n = static_cast<int>(names.size());
    auto table = std::make_unique<QTableWidget>(0, 8);
    table->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        table->setItem(r, 1, new QTableWidgetItem(names[r]));
        for (int c = 2; c < 8; ++c) {
            auto* it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            it->setData(Qt::CheckStateRole, Qt::Unchecked);
            table->setItem(r, c, it);
        }
    }
    return table;
}

QStringList SampleNames(int n) {
    QStringList names;
    names.reserve(n);
    for (int r = 0; r < n; ++r)
        names << QStringLiteral("Sample %1").arg(r + 1);
    return names;
}

// The heap memory the floor's table of `n` rows holds, in MB.
double FloorTableMB(int n) {
    const QStringList names = SampleNames(n);
    const double before = HeapMB();
    const std::unique_ptr<QTableWidget> table = FloorTable(names);
    return before < 0 ? -1 : HeapMB() - before;
}

void BM_Floor_MI_ImportTable(benchmark::State& state) {
    app();
    const int n = static_cast<int>(state.range(0));
    const QStringList names = SampleNames(n);
    state.counters["table_MB"] = FloorTableMB(n);
    for (auto _ : state) {
        std::unique_ptr<QTableWidget> table = FloorTable(names);
        benchmark::DoNotOptimize(table->rowCount());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Floor_MI_ImportTable)->Arg(404)->Arg(1617)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- the whole road of a large file ---------------------------------------------

bool ReadFile(const QString& path) {
    QString folder, fileName, baseName;
    return GV::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0, {QStringLiteral("spectrum")},
                               true);
}

// The file read and its spectra shown in the dialog. The counters give the
// memory the first such run adds at its peak against the file's size plus
// the memory of the floor's table of as many rows.
void BM_MI_ReadFileIntoDialog(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spectra.txt"));
    qint64 fileBytes = 0;
    {
        const QByteArray bytes = benchsupport::ReflectanceFile(n);
        if (!benchsupport::WriteBytes(path, bytes))
            return state.SkipWithError("cannot write the spectra file");
        fileBytes = bytes.size();
    }
    benchsupport::QuietImportPrompts prompts;
    io::ScopedPrompts bound(prompts);
    GV::resetForTests();
    const double tableMB = FloorTableMB(n);
    tools::MI& mi = framework::Instance<tools::MI>();
    {
        const PeakMeter meter;
        if (!ReadFile(path))
            return state.SkipWithError(("the file was not read: " + prompts.last).toStdString().c_str());
        if (ShowDialog(mi) != n)
            return state.SkipWithError("the dialog does not show every spectrum");
        const double fileMB = double(fileBytes) / (1024.0 * 1024.0);
        const double peak = meter.AddedMB();
        state.counters["file_MB"] = fileMB;
        state.counters["table_MB"] = tableMB;
        state.counters["peak_MB"] = peak;
        state.counters["peak_x_file_table"] = peak / (fileMB + tableMB);
    }
    for (auto _ : state) {
        ReadFile(path);
        QPointer<tools::MIimport> dialog = framework::Create<tools::MIimport>(mi);
        benchmark::DoNotOptimize(dialog->SampleSelect().RowCount());
        state.PauseTiming();
        dialog->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    TearDown();
}
BENCHMARK(BM_MI_ReadFileIntoDialog)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
