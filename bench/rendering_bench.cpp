// Speed of the colour-rendering indices for one spectrum per call.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/metamerism_iso23603.h"
#include "colour/reference_illuminant.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/rendering_mcri.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "tests/colour/rendering_fluorescent.inc"

namespace gv = GlobalVariables;

namespace {

// Row 1 is the second of the table, since its rows count from zero; the 5 nm loop below reads
// entries 0 to 70 of it.
const gv::Spectrum5nm& F2() { return kFluorescent[1]; }

}  // namespace

// The light's own CCT as the tools find it: XYZ (2°) of the spectrum, x, y,
// then the Planckian table search. Fills CCTuv on first use.
int64_t LightCCT(const gv::Spectrum5nm& light) {
    // The static's initialiser runs once per process, so later calls pay only for a check. The
    // first call carries the whole table fill, even when it comes from inside a timed loop.
    static const bool filled = [] {
        colour::FillCCTuvTable(gv::CCTuv);
        return true;
    }();
    (void)filled;
    // The chromaticity is each of X and Y over the sum X + Y + Z. It goes through the shared
    // gv::xyYvector, whose third element is left as it was, so a call overwrites any x, y a caller
    // had put there.
    const gv::NormalisedLight n = gv::NormaliseLight(light, gv::Cmf2Degree5nm());
    const double S = n.white[0] + n.white[1] + n.white[2];
    gv::xyYvector(0) = n.white[0] / S;
    gv::xyYvector(1) = n.white[1] / S;
    int cct = 0;
    double duv = 0;
    gv::xy2CCT_NIST2013(gv::xyYvector, cct, duv);
    return cct;
}

namespace {

void BM_CIE13CRI(benchmark::State& state) {
    // The sample table is loaded ahead of the loop, so the figure covers the evaluation alone.
    gv::load_CRI_TCS();
    gv::CriIndices Ri;
    gv::CriSampleXYZ xyz;
    gv::CriSampleLab lab;
    double ler;
    gv::Spectrum5nm ref;
    const int64_t cct = state.range(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gv::CIE13CRI(cct, "Auto", F2(), Ri, xyz, lab, ler, ref));
        // The indices leave through reference arguments; the clobber makes the compiler treat
        // memory as read, so it must complete those stores in every iteration.
        benchmark::ClobberMemory();
    }
}
// Planckian (4230 K) and daylight (6500 K) references.
BENCHMARK(BM_CIE13CRI)->Arg(4230)->Arg(6500);

// With the light's own CCT, as a tool evaluates a measured light.
void BM_CIE13CRI_WithCCT(benchmark::State& state) {
    gv::load_CRI_TCS();
    gv::CriIndices Ri;
    gv::CriSampleXYZ xyz;
    gv::CriSampleLab lab;
    double ler;
    gv::Spectrum5nm ref;
    for (auto _ : state) {
        // LightCCT runs again in each iteration, so the gap to the fixed-CCT benchmark is the
        // price of finding the CCT.
        benchmark::DoNotOptimize(gv::CIE13CRI(LightCCT(F2()), "Auto", F2(), Ri, xyz, lab, ler, ref));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CIE13CRI_WithCCT);

void BM_CIE13CRI_5nm(benchmark::State& state) {
    for (auto _ : state) {
        // Every second 5 nm value gives the 36 values at 10 nm: j = 35 reads entry 70, the last.
        // The copy is inside the loop and counts in the time.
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

void BM_CQS_NIST_WithCCT(benchmark::State& state) {
    gv::load_CQS_VS();
    gv::CqsScores Q;
    gv::CqsSampleXYZ xyz;
    gv::CqsSampleLab lab;
    gv::CqsDeltaE dE;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gv::CQS_NIST(LightCCT(F2()), "Auto", F2(), Q, xyz, lab, dE));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CQS_NIST_WithCCT);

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
    // Filled once before the loop, unlike in BM_CIE13CRI_5nm, so this copy is not timed.
    for (int j = 0; j < 36; ++j) gv::spectrumVector(j) = F2()[2 * j];
    for (auto _ : state) benchmark::DoNotOptimize(gv::ISO23603Vis("D50"));
}
BENCHMARK(BM_ISO23603Vis);

}  // namespace
