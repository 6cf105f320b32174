// Speed of the Graph window: an ambient reading taken into a side (a dozen
// colorimetry calls and one 5 nm CIE 13.3 index), one paint of the patch
// canvas, an idle tick of the Alt-key timer, the drawing of both graphs
// that every canvas paint runs, the spectrum arithmetic, a 2X saved
// image with its PNG file, and the window opened (built, shown, painted,
// closed) beside the DodaDavid window opened the same way and beside a floor:
// a plain Qt window with a widget of the same class for every row of the
// Graph form.

#include "bench/bench_app.h"
#include "bench/window_open.h"
#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/picture_io.h"
#include "tools/graph/graph_drawing.h"
#include "tools/graph/graph_form.h"
#include "tools/graph/graph_patches.h"
#include "tools/dodadavid/fc_window.h"
#include "tools/graph/graph_window.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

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

// A reflectance in S1 and an ambient light in S2 under "Multiply", the
// operation with the most colorimetry.
tools::Graph& withProduct() {
    tools::Graph& w = window();
    static const bool done = [&w] {
        gv::i1_measureMode = 2;
        for (int k = 0; k < 36; ++k)
            gv::spectrumVector(k) = 0.2 + 0.6 / (1 + std::exp(-(k - 18) / 2.5));
        w.GRAPH_input(0);
        gv::i1_measureMode = 1;
        for (int k = 0; k < 36; ++k)
            gv::spectrumVector(k) = 5 + 10 * std::exp(-std::pow((k - 17) / 6.0, 2));
        w.GRAPH_input(1);
        w.graphMath(1).SetValue(true);
        return true;
    }();
    (void)done;
    return w;
}

void BM_Graph_spectrumDraw(benchmark::State& state) {
    tools::Graph& w = withProduct();
    for (auto _ : state)
        w.spectrumDraw(0);
}
BENCHMARK(BM_Graph_spectrumDraw)->Unit(benchmark::kMillisecond);

void BM_Graph_spectrumMath(benchmark::State& state) {
    tools::Graph& w = withProduct();
    for (auto _ : state)
        w.spectrumMath();
}
BENCHMARK(BM_Graph_spectrumMath)->Unit(benchmark::kMillisecond);

void BM_Graph_Image2XWithPng(benchmark::State& state) {
    tools::Graph& w = withProduct();
    const tools::graph::GraphScene scene = w.GraphSceneOf();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Graph_Image_2X-scale.png"));
    for (auto _ : state) {
        QImage picture;
        tools::graph::RenderGraphs(scene, true, 2, picture);
        benchmark::DoNotOptimize(framework::SavePicture(picture, path, framework::PictureFormat::PNG));
    }
}
BENCHMARK(BM_Graph_Image2XWithPng)->Unit(benchmark::kMillisecond);

void BM_Graph_Open(benchmark::State& state) {
    window();
    benchsupport::OpenWindowRounds<tools::Graph>(state);
}
BENCHMARK(BM_Graph_Open)->Unit(benchmark::kMillisecond);

void BM_Graph_OpenDodaDavidBeside(benchmark::State& state) {
    window();
    benchsupport::OpenWindowRounds<tools::FC>(state);
}
BENCHMARK(BM_Graph_OpenDodaDavidBeside)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The floor of the opening: every row of the Graph form as the plain Qt
// widget of its kind at its place with its caption (the canvases, shapes and
// arrows as filled widgets), the window shown, its posted events handled and
// grabbed, then deleted.
void BM_Floor_Graph_PlainWindow(benchmark::State& state) {
    window();
    benchsupport::PlainWindowRounds(state, tools::graph_form::Steps(), 580, 540);
}
BENCHMARK(BM_Floor_Graph_PlainWindow)->Unit(benchmark::kMillisecond);

}  // namespace
