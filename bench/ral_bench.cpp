// The RAL Design window's file conversion: one sample's L*a*b* (D65,
// 10 degree) and notation, and the converted file's text over a growing
// number of samples (its time per sample should stay flat).

#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "tools/ral/ral_notation.h"
#include "tools/ral/ral_texts.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

namespace GV = GlobalVariables;

std::array<double, 36> reflectance(int k) {
    std::array<double, 36> s;
    for (int i = 0; i < 36; ++i)
        s[static_cast<size_t>(i)] = 0.1 + 0.4 * (1.0 + std::sin(0.2 * i + 0.7 * k));
    return s;
}

void BM_RAL_ConvertSample(benchmark::State& state) {
    GV::resetForTests();
    ral::Parts parts;
    int k = 0;
    for (auto _ : state) {
        const auto s = reflectance(k++ % 64);
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = s[static_cast<size_t>(i)];
        GV::spectrumCOMP(QStringLiteral("D65"), 10, QStringLiteral("L*a*b*"));
        benchmark::DoNotOptimize(ral::Lab2RAL({GV::LabVector(0), GV::LabVector(1), GV::LabVector(2)}, parts));
    }
}
BENCHMARK(BM_RAL_ConvertSample)->Unit(benchmark::kMicrosecond);

void BM_RAL_ConvertedFileText(benchmark::State& state) {
    GV::resetForTests();
    ral::ConvertedSnapshot snap;
    ral::Parts parts;
    for (int j = 0; j < state.range(0); ++j) {
        const std::array<double, 3> lab{50.0 + j % 40, -30.0 + j % 60, 20.0 - j % 45};
        const QString n = ral::Lab2RAL(lab, parts);
        snap.samples.push_back({lab, n, parts});
        snap.names << QStringLiteral("Patch %1").arg(j + 1);
    }
    snap.inputName = QStringLiteral("chart");
    for (auto _ : state)
        benchmark::DoNotOptimize(ral::ConvertedFile(snap));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RAL_ConvertedFileText)->Arg(1617)->Arg(16170)->Unit(benchmark::kMillisecond);

}  // namespace
