// The Metamerism Index window's spectrum selection dialog over the spectra
// of a file just read: the dialog built with one row per spectrum.

#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/window_list.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace {

namespace GV = GlobalVariables;
using benchsupport::app;

void BM_MI_ImportDialog(benchmark::State& state) {
    app();
    GV::resetForTests();
    const int n = static_cast<int>(state.range(0));
    GV::Sample_spectrumArray.resize(35, n - 1);
    GV::Sample_NameArray.resize(n - 1);
    for (int r = 0; r < n; ++r) {
        GV::Sample_NameArray(r) = QStringLiteral("Sample %1").arg(r + 1);
        for (int k = 0; k <= 35; ++k) GV::Sample_spectrumArray(k, r) = 0.2 + 0.6 * k / 35.0;
    }
    GV::MeasCondTag = QStringLiteral("M0");
    tools::MI& mi = framework::Instance<tools::MI>();
    for (auto _ : state) {
        QPointer<tools::MIimport> dialog = framework::Create<tools::MIimport>(mi);
        benchmark::DoNotOptimize(dialog->SampleSelect().RowCount());
        state.PauseTiming();
        dialog->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    framework::InstanceTable::DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::WindowList::instance().Clear();
    GV::resetForTests();
}
BENCHMARK(BM_MI_ImportDialog)->Arg(404)->Arg(1617)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The floor of that dialog's table: a plain table of the same eight columns
// filled with the same rows (number, name, six unchecked check cells).
void BM_Floor_MI_ImportTable(benchmark::State& state) {
    app();
    const int n = static_cast<int>(state.range(0));
    QStringList names;
    for (int r = 0; r < n; ++r)
        names << QStringLiteral("Sample %1").arg(r + 1);
    for (auto _ : state) {
        auto* table = new QTableWidget(0, 8);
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
        benchmark::DoNotOptimize(table->rowCount());
        state.PauseTiming();
        delete table;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Floor_MI_ImportTable)->Arg(404)->Arg(1617)->Unit(benchmark::kMillisecond);

}  // namespace
