// Speed of the colour-rendering indices for one spectrum per call.

#include "colour/global_variables.h"
#include "colour/metamerism_iso23603.h"
#include "colour/reference_illuminant.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/rendering_mcri.h"

#include <benchmark/benchmark.h>

#include <array>

#include "tests/colour/rendering_fluorescent.inc"

namespace gv = GlobalVariables;

namespace {

const gv::Spectrum5nm& F2() { return kFluorescent[1]; }

void BM_CIE13CRI(benchmark::State& state) {
    gv::load_CRI_TCS();
    gv::CriIndices Ri;
    gv::CriSampleXYZ xyz;
    gv::CriSampleLab lab;
    double ler;
    gv::Spectrum5nm ref;
    const int64_t cct = state.range(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gv::CIE13CRI(cct, "Auto", F2(), Ri, xyz, lab, ler, ref));
        benchmark::ClobberMemory();
    }
}
// Planckian (4230 K) and daylight (6500 K) references.
BENCHMARK(BM_CIE13CRI)->Arg(4230)->Arg(6500);

void BM_CIE13CRI_5nm(benchmark::State& state) {
    for (auto _ : state) {
        for (int j = 0; j < 36; ++j) gv::spectrumVector(j) = F2()[2 * j];
        benchmark::DoNotOptimize(gv::CIE13CRI_5nm(4230, "Auto"));
    }
}
BENCHMARK(BM_CIE13CRI_5nm);

void BM_MCRI(benchmark::State& state) {
    gv::McriScores Si;
    double Rm;
    for (auto _ : state) {
        gv::MCRI(F2(), Si, Rm);
        benchmark::DoNotOptimize(Rm);
    }
}
BENCHMARK(BM_MCRI);

void BM_CQS_NIST(benchmark::State& state) {
    gv::load_CQS_VS();
    gv::CqsScores Q;
    gv::CqsSampleXYZ xyz;
    gv::CqsSampleLab lab;
    gv::CqsDeltaE dE;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gv::CQS_NIST(4230, "Auto", F2(), Q, xyz, lab, dE));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CQS_NIST);

void BM_CRI2012(benchmark::State& state) {
    gv::load_CRI2012_HL17();
    gv::Cri2012Indices R;
    gv::Cri2012SampleXYZ xyz;
    gv::Cri2012SampleJab jab;
    gv::Cri2012DeltaE dE;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gv::CRI2012(4230, "Auto", F2(), R, xyz, jab, dE));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CRI2012);

void BM_ISO23603Vis(benchmark::State& state) {
    for (int j = 0; j < 36; ++j) gv::spectrumVector(j) = F2()[2 * j];
    for (auto _ : state) benchmark::DoNotOptimize(gv::ISO23603Vis("D50"));
}
BENCHMARK(BM_ISO23603Vis);

}  // namespace
