// Speed of one TM-30 evaluation of a spectrum per call, in both versions and
// for each kind of reference (Planckian, blend, CIE daylight).

#include "colour/global_variables.h"
#include "colour/reference_illuminant.h"
#include "colour/tm30.h"
#include "colour/tm30_ces.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "tests/colour/rendering_fluorescent.inc"

namespace gv = GlobalVariables;

namespace {

template <bool Tm3018>
void BM_TM30(benchmark::State& state) {
    // Both sample tables are loaded whichever version is instantiated, before the timing starts.
    gv::load_TM3015_CES();
    gv::load_TM3018_CES();
    // The sizes are highest indices, not counts: test(70) holds entries 0 to 70, the 71 values
    // copied below.
    tessara::Array1<double> test(70), Ri(100), DeltaE(98), refSpectrum(70);
    tessara::Array3<double> XYZdisplay(1, 2, 99), JabM(1, 2, 98), ChromaBin(1, 4, 15);
    tessara::Array2<double> XYZbin(2, 15);
    for (int i = 0; i < 71; ++i) test(i) = kFluorescent[1][i];  // F2
    const int64_t cct = state.range(0);
    for (auto _ : state) {
        const QString label = Tm3018 ? gv::TM3018(cct, test, Ri, XYZdisplay, JabM, ChromaBin, XYZbin, DeltaE,
                                                  refSpectrum)
                                     : gv::TM3015(cct, test, Ri, XYZdisplay, JabM, ChromaBin, XYZbin, DeltaE,
                                                  refSpectrum);
        benchmark::DoNotOptimize(label);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TM30<false>)->Name("BM_TM3015")->Arg(4230)->Arg(5000)->Arg(6504);
// 4230 K stands in both lists but meets different references: TM-30-15 is still Planckian there,
// while TM-30-18 blends from 4000 to 5000 K, so 4230 K mixes in 23 % daylight.
BENCHMARK(BM_TM30<true>)->Name("BM_TM3018")->Arg(4000)->Arg(4230)->Arg(6504);

}  // namespace

// Declared outside the unnamed namespace to match the definition's external linkage; inside it,
// this would name another function and fail to link. A change of signature has to be made in both
// places.
int64_t LightCCT(const gv::Spectrum5nm& light);  // rendering_bench.cpp

namespace {

// TM-30-18 of F2 with the light's own XYZ -> xy -> CCT in each evaluation.
void BM_TM3018_WithCCT(benchmark::State& state) {
    gv::load_TM3018_CES();
    tessara::Array1<double> test(70), Ri(100), DeltaE(98), refSpectrum(70);
    tessara::Array3<double> XYZdisplay(1, 2, 99), JabM(1, 2, 98), ChromaBin(1, 4, 15);
    tessara::Array2<double> XYZbin(2, 15);
    for (int i = 0; i < 71; ++i) test(i) = kFluorescent[1][i];
    for (auto _ : state) {
        // The CCT is taken from the table row and the evaluation from its copy in test, so both
        // must stay the same light.
        const QString label = gv::TM3018(LightCCT(kFluorescent[1]), test, Ri, XYZdisplay, JabM, ChromaBin, XYZbin,
                                         DeltaE, refSpectrum);
        benchmark::DoNotOptimize(label);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TM3018_WithCCT);

}  // namespace
