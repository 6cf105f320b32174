// A space side of the RGB vs RGB window recomputed headless: one slider step
// (the side from RGB input with its Munsell notation and display colour, the
// difference table and the read-outs; no paint), and the difference table alone.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tests/colour/munsell_fixture.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace GV = GlobalVariables;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "tessara_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *a;
}

// sRGB (D65) on both sides, the start-up illuminant rows and the Munsell test table.
void colourTables() {
    GV::resetForTests();
    const double rows[8][3] = {{0.447558152, 0.407558217, 0.144883631}, {0.310110811, 0.316311058, 0.373578131},
                               {0.345666841, 0.35848671, 0.295846448},  {0.312733195, 0.32901984, 0.358246965},
                               {0.333333333, 0.333333333, 0.333333333}, {0.32168, 0.33767, 0.34065},
                               {0.314, 0.351, 0.335},                   {0, 0, 0}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            GV::illuminant(r, c) = rows[r][c];
    GV::Array<double, 2> p(2, 2);
    const double prim[3][3] = {{0.64, 0.33, 0.03}, {0.30, 0.60, 0.10}, {0.15, 0.06, 0.79}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p(i, j) = prim[i][j];
    GV::Array<double, 1> w(2);
    w(0) = 0.3127;
    w(1) = 0.3290;
    w(2) = 0.3583;
    GV::makeXYZ2RGB(p, w);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            GV::RGBtoXYZ(22, i, j) = GV::RGB_to_XYZ(i, j);
            GV::XYZtoRGB(22, i, j) = GV::XYZ_to_RGB(i, j);
        }
    const double curve[5] = {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455};
    for (int k = 0; k < 5; ++k)
        GV::gamma(22, k) = curve[k];
    GV::spaceIlluminant(22) = 3;
    GV::gammaMode = 1;
    GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("1");
    GV::space1ID = GV::space2ID = 22;
    GV::illuminantID1 = GV::illuminantID2 = 3;
    const std::string here = __FILE__;
    const std::string root = here.substr(0, here.rfind("/bench/"));
    munsell_test::LoadMunsellFile(QString::fromStdString(root + "/tests/fixtures/munsell_hvc_fixture.csv"));
}

class SideWindow : public tools::Window1 {
public:
    using Window1::DeltaCalc;
};

void BM_SliderStep(benchmark::State& state) {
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

void BM_DeltaCalc(benchmark::State& state) {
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
