// Speed of the DodaDavid window's own work: one side measured again (its
// four rows with their patches, the Fluorescence Indices and the FMI), the
// FI by every formula of the selector, and the canvas drawn.

#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/dodadavid/fc_window.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A paper reading at 10 nm: `base` plus a blue emission bump of `bump`.
fc::Spectrum reading(double base, double bump) {
    fc::Spectrum s{};
    for (int i = 0; i < 36; ++i) {
        const double nm = 380.0 + 10.0 * i;
        s[static_cast<size_t>(i)] = base + 0.002 * i + bump * std::exp(-std::pow((nm - 440.0) / 20.0, 2.0));
    }
    return s;
}

void BM_DodaDavid_Measurement(benchmark::State& state) {
    benchsupport::app();
    tools::FC& w = framework::Instance<tools::FC>();
    for (int s = 0; s < 2; ++s) {
        w.FC_spectrum[static_cast<size_t>(3 * s)] = reading(0.80 + 0.02 * s, 0.30);
        w.FC_spectrum[static_cast<size_t>(3 * s + 1)] = reading(0.80 + 0.02 * s, 0.12);
        w.FC_spectrum[static_cast<size_t>(3 * s + 2)] = reading(0.80 + 0.02 * s, 0.0);
        w.FC_status(s).SetFillColor(tools::FC::Green());
        w.FC_input(s);
    }
    framework::PopupMenu& formulas = w.FC_DeltaSel();
    const int count = formulas.ListCount();
    const int chosen = formulas.ListIndex();
    for (auto _ : state) {
        w.FC_input(1);
        for (int f = 0; f < count; ++f)
            formulas.SetListIndex(f);
        benchmark::DoNotOptimize(w.CanvasPicture());
    }
    formulas.SetListIndex(chosen);
    state.counters["formulas"] = count;
}
BENCHMARK(BM_DodaDavid_Measurement)->Unit(benchmark::kMicrosecond);

}  // namespace
