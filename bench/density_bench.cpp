// Speed of the Density window's recomputation: a full M0/M1/M2 family (the
// paper and 45 patches: five slots of every test) rebuilt from its spectra
// with its patch colours, as a profile change or a condition change does it.

#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/density/density_window.h"

#include <benchmark/benchmark.h>

namespace gv = GlobalVariables;

namespace {

tools::Density& window() {
    benchsupport::app();
    static const bool done = [] {
        gv::ST_GUI_D = QStringLiteral("03001001000000");
        gv::ST_nFactor = 1.7;
        gv::illuminant(2, 0) = 0.345666841;
        gv::illuminant(2, 1) = 0.35848671;
        gv::illuminant(2, 2) = 0.295846448;
        return true;
    }();
    (void)done;
    return framework::Instance<tools::Density>();
}

// Every slot of every test measured, with a paper, spectra varying by patch.
void fillFamily(tools::Density& w) {
    for (int i = 0; i < 36; ++i)
        for (int c = 0; c < 3; ++c) {
            w.spectra.paper(i, c) = 0.88;
            for (int s = 0; s < 5; ++s) {
                const double r = 0.05 + 0.02 * s + 0.01 * (i % 7);
                w.spectra.dens(i, c, s) = r;
                w.spectra.HGS(i, c, s) = r * 1.3;
                for (int p = 0; p < 3; ++p) {
                    w.spectra.TRAP(i, c, p, s) = r + 0.1 * p;
                    if (p < 2) {
                        w.spectra.DA(i, c, p, s) = r + 0.2 * p;
                        w.spectra.PC(i, c, p, s) = r + 0.15 * p;
                    }
                }
            }
        }
    for (int t = 0; t < 5; ++t)
        for (int s = 0; s < 5; ++s) {
            for (int p = 0; p < density::PatchesOf(t); ++p)
                w.D.testStatus(t, s, p) = true;
            w.D.testStatus(t, s, 3) = true;
        }
    w.D.PAPERmeasured = true;
    w.D_PAPERstatus().SetFillColor(QColor(0, 255, 0));
    w.D_showAvg().SetEnabled(true);
}

void BM_DensityRecomputeFullFamily(benchmark::State& state) {
    tools::Density& w = window();
    fillFamily(w);
    for (auto _ : state) {
        w.D_RECOMP(true);
        benchmark::DoNotOptimize(w.D.HGSout(5, 0));
    }
    state.SetLabel("paper + 45 patches, colours included");
}
BENCHMARK(BM_DensityRecomputeFullFamily)->Unit(benchmark::kMicrosecond);

}  // namespace
