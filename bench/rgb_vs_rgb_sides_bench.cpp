// A space side of the RGB vs RGB window recomputed headless: one slider step
// (the side from RGB input with its Munsell notation and display colour, the
// difference table and the read-outs; no paint), the same step as the user
// sees it (the window shown at a size with its patch, contrast and text-sample
// canvases, and the repaint the step asks for drawn into the window's
// backing store), and the difference table alone.

#include "bench/kept_state.h"
#include "app/app_startup.h"
#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tests/tools/rgb_vs_rgb/colour_tables.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace GV = GlobalVariables;

namespace {

using benchsupport::app;

void colourTables() {
    GV::resetForTests();
    rgbtest::loadColourTables();
}

class SideWindow : public tools::Window1 {
public:
    using Window1::DeltaCalc;
};

void BM_SliderStep(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    colourTables();
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    SideWindow& w = framework::Instance<SideWindow>();
    int v = 0;
    for (auto _ : state) {
        w.RGBscrollSp1(0).SetValue(v);  // writes the R box, which recomputes the window
        v = (v + 37) % 256;
    }
    benchmark::DoNotOptimize(GV::Delta(0, 0));
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMicrosecond);

// The repaint the event loop does before the next step: the update
// requests posted by the step, drawn into the window's backing store (the
// offscreen platform's image of the window) and flushed, with whatever else
// the step posted.
void paintPending() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_SliderStepPainted(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    colourTables();
    // The window's layout metrics, drawing fonts and diagram colours, as the
    // program sets them at start-up: the controls stand where the user sees
    // them, and each repaints only what it covers.
    App::SetLayoutMetrics();
    App::fontSelection();
    App::SetDiagramColours();
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    SideWindow& w = framework::Instance<SideWindow>();
    w.ShowFront();
    // Large enough for every canvas of the side, the contrast patches and
    // the six text-sample strips.
    w.SetBounds(w.Left(), w.Top(), 1200, 800);
    paintPending();
    int v = 0;
    for (auto _ : state) {
        w.RGBscrollSp1(0).SetValue(v);
        paintPending();
        v = (v + 37) % 256;
    }
    benchmark::DoNotOptimize(GV::Delta(0, 0));
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_SliderStepPainted)->Unit(benchmark::kMicrosecond);

void BM_DeltaCalc(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    colourTables();
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    SideWindow& w = framework::Instance<SideWindow>();
    GV::Lab(0, 0) = 50;
    GV::Lab(0, 1) = 2.5;
    GV::Lab(1, 0) = 56;
    GV::Lab(1, 1) = -27;
    GV::Lab(1, 2) = -3;
    for (auto _ : state) {
        w.DeltaCalc();
        benchmark::DoNotOptimize(GV::Delta(13, 0));
    }
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_DeltaCalc)->Unit(benchmark::kMicrosecond);

}  // namespace
