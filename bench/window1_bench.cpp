// Building the RGB vs RGB window: its 240 controls from the form's tables,
// their settings, event bindings and tab order, and the Open handlers.

#include "bench/kept_state.h"
#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::app;

// A window of its own on every round, deleted with its controls.
class BenchWindow1 : public tools::Window1 {};

void BM_BuildWindow1(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    GlobalVariables::resetForTests();
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    for (auto _ : state) {
        auto* w = new BenchWindow1();
        w->Construct();
        benchmark::DoNotOptimize(w->Controls().size());
        state.PauseTiming();
        delete w;
        framework::WindowList::instance().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWindow1)->Unit(benchmark::kMillisecond);

}  // namespace
