// The RGB vs RGB window's drawing: a full rebuild of the chromaticity
// diagram's picture, the pointer read-out stamped into it, and the colour
// canvases redrawn for a window of 1600 x 1000 with every canvas shown.

#include "bench/kept_state.h"
#include "app/app_startup.h"
#include "bench/bench_app.h"
#include "app/reference_loaders.h"
#include "colour/global_variables.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace GV = GlobalVariables;

namespace {

QApplication& app() { return benchsupport::app(); }

class DrawingWindow : public tools::Window1 {
public:
    using Window1::drawAxes;
    using Window1::drawLegend;
    using Window1::drawSpace;
    using Window1::ShowMousePos;
    using Window1::w2Pict;
};

// A window with the start-up tables, two spaces and a CMYK set in the diagram.
struct Setup {
    benchsupport::KeptGlobalState kept;  // made first, put back last
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    DrawingWindow* w = nullptr;
    Setup() {
        app();
        GV::resetForTests();
        App::loadIlluminants();
        App::loadSpaces();
        App::loadCIE1931();
        App::loadMiscData();
        App::fontSelection();
        App::SetDiagramColours();
        GV::SM_MinHsize = 792;
        GV::SM_MinVsize = 554;
        GV::space1ID = 1;
        GV::space2ID = 22;
        GV::graphicData = 5;
        w = new DrawingWindow();
        w->Construct();
    }
    ~Setup() {
        delete w;
        framework::WindowList::instance().Clear();
    }
};

void BM_DiagramRebuild(benchmark::State& state) {
    Setup s;
    GV::DIMmode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        s.w->drawAxes();
        s.w->drawLegend();
        s.w->drawSpace();
        benchmark::DoNotOptimize(s.w->w2Pict.constBits());
    }
}
BENCHMARK(BM_DiagramRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One pointer move and its paint: the read-out stamped and the picture copied.
void BM_PointerMoveStamp(benchmark::State& state) {
    Setup s;
    QImage screen(316, 355, QImage::Format_RGB32);
    s.w->drawAxes();
    int x = 100;
    for (auto _ : state) {
        s.w->w2_MouseMove(x, 150);
        QPainter g(&screen);
        s.w->w2_Paint(g, QRect(0, 0, 316, 355));
        x = x == 200 ? 100 : x + 1;
    }
}
BENCHMARK(BM_PointerMoveStamp)->Unit(benchmark::kMicrosecond);

void BM_DisplayCanvas1600x1000(benchmark::State& state) {
    Setup s;
    s.w->Show();
    s.w->SetBounds(s.w->Left(), s.w->Top(), 1600, 1000);
    QApplication::processEvents();
    GV::sp1color = 0x2050C0;
    GV::sp2color = 0xF0C040;
    GV::sRGBclip(1, 3) = 1;
    for (auto _ : state)
        s.w->displayCanvas(true);
}
BENCHMARK(BM_DisplayCanvas1600x1000)->Unit(benchmark::kMicrosecond);

}  // namespace
