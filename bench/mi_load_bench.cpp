// The Metamerism Index window's "Load..." of a file of many reflectances,
// as the user waits for it: the file chosen, read, its spectra listed in
// the selection dialog, the dialog shown and closed. Beside the time, the
// longest time the shown window goes unpainted from the command to the
// road's end (`longest_unpainted_ms`, at most 200).

#include "bench/load_road.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_MI_LoadReflectances(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    benchsupport::LoadRoad road(n);
    if (!road.Ready())
        return state.SkipWithError("cannot write the spectra file");
    framework::ScopedScriptedModal modal;
    tools::MI& w = road.Window<tools::MI>();
    int rows = 0;
    for (auto _ : state) {
        // The dialog painted as its modal loop would, then closed.
        modal.steps.push_back([&rows](framework::WindowCore& d) {
            QCoreApplication::processEvents();
            rows = dynamic_cast<tools::MIimport&>(d).SampleSelect().RowCount();
            d.Close();
        });
        road.Run([&w] { w.MI_loadData(0).Push(); });
    }
    if (rows != n)
        return state.SkipWithError("the dialog does not list every spectrum");
    road.Report(state);
}
BENCHMARK(BM_MI_LoadReflectances)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
