// The custom RGB space dialog's diagrams: one paint of the chromaticity
// diagram (the 45-vertex locus, both triangles, a CMYK overlay, 24 scale
// texts) and one of the gamma diagram (both curves, simple and detailed),
// each into a new picture of the canvas's size, as every accepted keystroke
// repaints one of them.

#include "app/app_startup.h"
#include "app/reference_loaders.h"
#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "tools/custom_space/space_diagrams.h"
#include "tools/custom_space/space_templates.h"

#include <benchmark/benchmark.h>

namespace GV = GlobalVariables;
using namespace tools::custom_space;

namespace {

struct Scene {
    SpaceTemplates t;
    DiagramScene scene;
    Scene() {
        benchsupport::app();
        GV::resetForTests();
        App::loadIlluminants();
        App::loadSpaces();
        App::loadCIE1931();
        App::loadMiscData();
        App::fontSelection();
        int primaryID = 0, gammaID = 0;
        LoadSpaceDef(t, primaryID, gammaID);
        scene.templates = &t;
        scene.templateRow = 1;  // "Adobe (1998)"
        scene.gammaDisplay = 2;
        const double p[3][2] = {{0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}};
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 2; ++k)
                scene.primaries[j][k] = p[j][k];
        scene.white[0] = 0.3127;
        scene.white[1] = 0.329;
        scene.current = {0.055, 0.416667, 0.0031308, 12.92, 0.4545455};
        scene.graphicData = 5;
    }
};

void BM_CustomSpaceCiePaint(benchmark::State& state) {
    Scene s;
    const CieGeometry c = CieGeometry::Designed();
    for (auto _ : state) {
        QImage im = PaintCIE(314, 347, c, s.scene);
        benchmark::DoNotOptimize(im.constBits());
    }
}
BENCHMARK(BM_CustomSpaceCiePaint)->Unit(benchmark::kMicrosecond);

void BM_CustomSpaceGammaPaint(benchmark::State& state) {
    Scene s;
    const GammaGeometry c = GammaGeometry::Designed();
    for (auto _ : state) {
        QImage im = PaintGamma(314, 347, c, s.scene);
        benchmark::DoNotOptimize(im.constBits());
    }
}
BENCHMARK(BM_CustomSpaceGammaPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

// One keystroke in the white point's x: the key filter, the check (z, the
// custom rows of the menus) and the field writes; the hidden dialog paints
// nothing.
#include "framework/instance.h"
#include "framework/window_list.h"
#include "tools/custom_space/space_define.h"

namespace {

void BM_CustomSpaceKeystroke(benchmark::State& state) {
    Scene s;
    GV::Custom_SpaceCode = QStringLiteral("99020101");
    tools::SpaceDefine& d = framework::Instance<tools::SpaceDefine>(framework::Creation::Hidden);
    framework::TextField& x = d.illuminInfo(0);
    for (auto _ : state) {
        d.TextChangeCancel = true;
        x.SetText(QStringLiteral("0.31270"));
        d.TextChangeCancel = false;
        d.oldValue = 0.3127;
        x.setCursorPosition(6);
        benchmark::DoNotOptimize(x.KeyDown(QStringLiteral("5")));
    }
    d.Close();
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_CustomSpaceKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
