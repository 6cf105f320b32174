// Speed of the Graph window: an ambient reading taken into a side (a dozen
// colorimetry calls and one 5 nm CIE 13.3 index), one paint of the patch
// canvas, and an idle tick of the Alt-key timer.

#include "bench/bench_app.h"
#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/graph/graph_patches.h"
#include "tools/graph/graph_window.h"

#include <benchmark/benchmark.h>

namespace gv = GlobalVariables;

namespace {

tools::Graph& window() {
    benchsupport::app();
    static const bool done = [] {
        gv::CCTuv = gv::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(gv::CCTuv);
        gv::illuminant(2, 0) = 0.345666841;
        gv::illuminant(2, 1) = 0.35848671;
        gv::illuminant(2, 2) = 0.295846448;
        gv::ST_GUI_Graph = QStringLiteral("203001");
        return true;
    }();
    (void)done;
    return framework::Instance<tools::Graph>();
}

void BM_Graph_GRAPH_input(benchmark::State& state) {
    tools::Graph& w = window();
    for (auto _ : state) {
        gv::i1_measureMode = 1;
        for (int k = 0; k < 36; ++k)
            gv::spectrumVector(k) = 5.0 + 0.3 * k;
        w.GRAPH_input(1);
    }
}
BENCHMARK(BM_Graph_GRAPH_input)->Unit(benchmark::kMicrosecond);

void BM_Graph_PatchCanvasPaint(benchmark::State& state) {
    tools::graph::PatchCanvasInput in;
    in.empty = {false, false};
    in.colour = {QColor(200, 0, 0), QColor(0, 0, 120), QColor(0, 150, 0)};
    in.mark = {QStringLiteral(" ! "), QString(), QStringLiteral(" ! ")};
    in.strip = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::graph::PaintPatchCanvas(in, 79));
}
BENCHMARK(BM_Graph_PatchCanvasPaint)->Unit(benchmark::kMicrosecond);

void BM_Graph_IdleAltTick(benchmark::State& state) {
    tools::Graph& w = window();
    w.StopGraphTimer = false;
    for (auto _ : state)
        w.Graph_Timer().Fire();
}
BENCHMARK(BM_Graph_IdleAltTick)->Unit(benchmark::kMicrosecond);

}  // namespace
