// Speed of the ISO 3664+ window: one spectrum evaluated at a P1 position
// (CCT, colour rendering, metamerism and the verdicts; the window is not
// shown, so nothing is painted), a change of the colour-rendering reference
// over nine measured positions, and the uniformity of a full 5 x 5 grid
// (75 CIEDE2000 differences).

#include "bench/bench_app.h"
#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/rendering_cri.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "platform/seam.h"
#include "tools/iso3664/iso_results.h"
#include "tools/iso3664/iso_window.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace gv = GlobalVariables;

namespace {

// No message box and no sound while the window works.
class QuietPrompt : public framework::UserPrompt {
public:
    void MsgBox(const QString&) override {}
    framework::PromptButton ShowCaution(const framework::CautionDialog&) override {
        return framework::PromptButton::Action;
    }
    void Beep() override {}
};

// A Planckian radiator at `kelvin`, 380 to 730 nm, scaled to about `lux`.
void planck(double kelvin, double lux) {
    double sum = 0;
    for (int k = 0; k < 36; ++k) {
        const double l = (380 + 10 * k) * 1e-9;
        gv::spectrumVector(k) = 1 / (std::pow(l, 5) * (std::exp(1.4388e-2 / (l * kelvin)) - 1));
        sum += gv::spectrumVector(k);
    }
    for (int k = 0; k < 36; ++k)
        gv::spectrumVector(k) *= lux * 36 / (sum * 6.83 * 100);
}

tools::ISO3664& window() {
    benchsupport::app();
    static QuietPrompt prompt;
    static platform::ScopedSeam<framework::UserPrompt> scope{prompt};
    static const bool ready = [] {
        gv::CCTuv = gv::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(gv::CCTuv);
        gv::ST_GUI_ISO = QStringLiteral("312060120601206009");
        return true;
    }();
    (void)ready;
    return framework::Instance<tools::ISO3664>();
}

void BM_ISO_input_P1(benchmark::State& state) {
    tools::ISO3664& w = window();
    w.ISO_testSel().SetListIndex(0);
    for (auto _ : state) {
        planck(5000, 2000);
        w.ISO_input();
    }
}
BENCHMARK(BM_ISO_input_P1)->Unit(benchmark::kMicrosecond);

void BM_ISO_ReferenceChangeOverNinePositions(benchmark::State& state) {
    tools::ISO3664& w = window();
    w.ISO_testSel().SetListIndex(1);
    for (int p = 0; p < 9; ++p) {
        w.ISO3x3_position = p;
        planck(4000 + 100 * p, 500);
        w.ISO_input();
    }
    int row = 6;
    for (auto _ : state) {
        row = row == 6 ? 8 : 6;  // "D50" and "D65" in turn
        w.ISO_CRIsel().SetListIndex(row);
    }
}
BENCHMARK(BM_ISO_ReferenceChangeOverNinePositions)->Unit(benchmark::kMicrosecond);

void BM_ISO_unifComp_5x5(benchmark::State& state) {
    iso::IsoStore s;
    for (int tone = 0; tone < 3; ++tone)
        for (int p = 0; p < 25; ++p) {
            const double y = (100 - 40 * tone) * (1 - 0.004 * p);
            s.ISO5x5_XYZ(0, tone, p) = 0.95 * y * (1 + 0.001 * p);
            s.ISO5x5_XYZ(1, tone, p) = y;
            s.ISO5x5_XYZ(2, tone, p) = 1.08 * y;
            s.ISO5x5_Bright(tone, p) = y / iso::kEnergyY2 * iso::kLumens;
            s.status5x5_Bright(tone, p) = 1;
        }
    for (auto _ : state) {
        iso::ComputeUniformity(s, 3, 1);
        benchmark::DoNotOptimize(s.ISO5x5_DE00(2, 24));
    }
}
BENCHMARK(BM_ISO_unifComp_5x5)->Unit(benchmark::kMicrosecond);

}  // namespace
