// Speed of the Whiteness window's filing of a paper reading: Wh_input with
// its D65 and D50 colour values, the slot's controls and Wh_Compute (the
// three formulas, brightness and opacity over the measured slots), headless.

#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/whiteness/whiteness_window.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace gv = GlobalVariables;

namespace {

tools::Whiteness& window() {
    benchsupport::app();
    return framework::Instance<tools::Whiteness>();
}

void reading(double base) {
    for (int i = 0; i < 36; ++i) {
        const double nm = 380.0 + 10.0 * i;
        gv::spectrumVector(i) = base + 0.2 * std::exp(-std::pow((nm - 440.0) / 20.0, 2.0));
    }
}

void BM_WhitenessInputPaperOnWh(benchmark::State& state) {
    tools::Whiteness& w = window();
    // The three papers measured, so that every result is computed.
    for (int slot : {0, 2, 1}) {
        reading(slot == 0 ? 0.78 : 0.86);
        w.Wh_input(slot);
    }
    for (auto _ : state) {
        reading(0.86);
        w.Wh_input(1);
        benchmark::DoNotOptimize(w.Wh_CIE);
    }
}
BENCHMARK(BM_WhitenessInputPaperOnWh)->Unit(benchmark::kMicrosecond);

}  // namespace
