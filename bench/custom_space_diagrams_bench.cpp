// The custom RGB space dialog's diagrams: one paint of the chromaticity
// diagram (the 45-vertex locus, both triangles, a CMYK overlay, 24 scale
// texts) and one of the gamma diagram (both curves, simple and detailed),
// each into a new picture of the canvas's size, as every accepted keystroke
// repaints one of them.

#include "bench/kept_state.h"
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
    benchsupport::KeptGlobalState kept;  // made first, put back last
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

// The ICC profile of a detailed curve built and serialised, and the text
// report built, as "Save profile" and "Export to file..." make them before
// the save dialog opens.
#include "tools/custom_space/space_profile.h"
#include "tools/custom_space/space_report.h"

namespace {

void BM_CustomSpaceProfile(benchmark::State& state) {
    ProfileInputs in;
    in.white[0] = 0.3127;
    in.white[1] = 0.329;
    const double p[3][2] = {{0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 2; ++k)
            in.primaries[j][k] = p[j][k];
    in.offset = 0.055;
    in.gamma = 0.416667;
    in.transition = 0.0031308;
    in.slope = 12.92;
    in.inverseGamma = 2.2;
    in.name = QStringLiteral("Studio");
    in.year = 2026;
    for (auto _ : state) {
        ProfileBytes b = BuildProfile(in);
        benchmark::DoNotOptimize(b.bytes.constData());
    }
}
BENCHMARK(BM_CustomSpaceProfile)->Unit(benchmark::kMicrosecond);

void BM_CustomSpaceReport(benchmark::State& state) {
    ReportFields f;
    f.spaceName = QStringLiteral("Studio");
    f.now = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15));
    f.whiteName = QStringLiteral("D65");
    f.whiteDescription = QStringLiteral("New version of North Sky Daylight, 6504 K *");
    for (int k = 0; k < 3; ++k)
        f.white[k] = QStringLiteral("0.31270");
    for (int k = 0; k < 9; ++k)
        f.primaries[k] = QStringLiteral("0.6400");
    for (int k = 0; k < 4; ++k)
        f.gamma[k] = QStringLiteral("0.055000");
    f.simpleGamma = QStringLiteral(".4545455");
    f.inverseGamma = QStringLiteral("2.200000");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            f.xyzToRgb[i][j] = 3.2404542 - i - j;
            f.rgbToXyz[i][j] = 0.4124564 * (i + 1);
        }
    for (auto _ : state) {
        QString r = CustomSpaceReport(f);
        benchmark::DoNotOptimize(r.constData());
    }
}
BENCHMARK(BM_CustomSpaceReport)->Unit(benchmark::kMicrosecond);

}  // namespace
