/*
 * Times the colour-difference formulas, the CAM02-UCS conversion and the resampling of a 36-value
 * spectrum. The inputs are computed by fixed formulas before the timed loops or stepped inside
 * them, so every run measures the same work. The difference benchmarks share the pairs from Pairs
 * and mostly run through RunPairs; one goes through the global rows instead, to include the cost
 * of filling them. DoNotOptimize keeps the compiler from dropping results that nothing else reads.
 */
#include "colour/adaptation.h"
#include "colour/cam02ucs.h"
#include "colour/colour_difference.h"
#include "colour/global_variables.h"
#include "colour/resample.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using GlobalVariables::LabColour;

// A spread of colour pairs, so that branch prediction does not see one case.
std::vector<std::pair<LabColour, LabColour>> Pairs() {
    std::vector<std::pair<LabColour, LabColour>> p;
    for (int i = 0; i < 64; ++i) {
        // The hue angle is in radians, and 64 steps of 0.37 go round the circle more than three
        // times.
        const double h = i * 0.37;
        const double c = 5 + (i * 7) % 60;
        const LabColour a{20.0 + i, c * std::cos(h), c * std::sin(h)};
        // The offsets stay within 2 in L, 3 in a and 1 in b, so the differences are small. For i =
        // 0, (20, 5, 0) is paired with (18, 2, 1); for i = 52 all three offsets cancel, leaving
        // equal colours apart from rounding.
        const LabColour b{a.L + (i % 5) - 2, a.a + (i % 7) - 3, a.b - (i % 3) + 1};
        p.push_back({a, b});
    }
    return p;
}

template <class F>
void RunPairs(benchmark::State& state, F f) {
    const auto pairs = Pairs();
    std::size_t k = 0;
    for (auto _ : state) {
        // The mask wraps the index after 63, so it relies on Pairs returning exactly 64 entries.
        const auto& [a, b] = pairs[k++ & 63];
        benchmark::DoNotOptimize(f(a, b));
    }
}

void BM_DeltaE_CIELAB(benchmark::State& s) { RunPairs(s, GlobalVariables::DeltaE76); }
void BM_DeltaE_CIE94(benchmark::State& s) {
    RunPairs(s, [](const LabColour& a, const LabColour& b) {
        return GlobalVariables::DeltaE94(a, b, 1, 1, GlobalVariables::DifferenceWeighting::Mean);
    });
}
void BM_DeltaE_CMC(benchmark::State& s) {
    RunPairs(s, [](const LabColour& a, const LabColour& b) {
        return GlobalVariables::DeltaECMC(a, b, 2, GlobalVariables::DifferenceWeighting::Mean);
    });
}
void BM_DeltaE_CIEDE2000(benchmark::State& s) { RunPairs(s, GlobalVariables::DeltaE00); }
BENCHMARK(BM_DeltaE_CIELAB);
BENCHMARK(BM_DeltaE_CIE94);
BENCHMARK(BM_DeltaE_CMC);
BENCHMARK(BM_DeltaE_CIEDE2000);

// Through the shared rows, as the tools call it.
void BM_DeltaE_CIEDE2000_SharedRows(benchmark::State& state) {
    const auto pairs = Pairs();
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[k++ & 63];
        // The six writes are inside the timed loop on purpose: CIEDE2000 takes no arguments and
        // reads its two colours from these rows.
        GlobalVariables::DLxx(0, 0) = a.L, GlobalVariables::DLxx(0, 1) = a.a, GlobalVariables::DLxx(0, 2) = a.b;
        GlobalVariables::DLxx(1, 0) = b.L, GlobalVariables::DLxx(1, 1) = b.a, GlobalVariables::DLxx(1, 2) = b.b;
        benchmark::DoNotOptimize(GlobalVariables::CIEDE2000());
    }
}
BENCHMARK(BM_DeltaE_CIEDE2000_SharedRows);

// One CAM02-UCS colour, and a TM-30 sized call (white set-up plus 99 samples).
void BM_CAM02UCS_PerColour(benchmark::State& state) {
    // Built outside the loop, so the set-up for the white is not timed here.
    const GlobalVariables::Cam02Ucs model({95.047, 100, 108.883}, 0);
    double y = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model({0.9 * y, y, 1.1 * y}));
        y = y > 99 ? 1 : y + 0.5;
    }
}
BENCHMARK(BM_CAM02UCS_PerColour);

void BM_CAM02UCS_99Samples(benchmark::State& state) {
    // Array sizes are upper bounds: 2 gives three elements, and (2, 98) gives 3 rows of 99
    // samples.
    tessara::Array1<double> white(2);
    white(0) = 95.047, white(1) = 100, white(2) = 108.883;
    tessara::Array2<double> samples(2, 98), out(2, 98);
    for (int i = 0; i < 99; ++i) {
        samples(0, i) = 10 + i * 0.5;
        samples(1, i) = 12 + i * 0.4;
        samples(2, i) = 8 + (i * 13) % 90;
    }
    for (auto _ : state) {
        GlobalVariables::CAM02_UCS(white, samples, out, 1);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CAM02UCS_99Samples);

template <void (*F)(const tessara::Array1<double>&, tessara::Array1<double>&)>
void BM_Resample5nm(benchmark::State& state) {
    // Bounds again: 36 values in and 71 out, which is 2 * 36 - 1, one new point between each two
    // neighbours.
    tessara::Array1<double> in(35), out(70);
    for (int i = 0; i < 36; ++i) in(i) = 0.5 + 0.4 * std::sin(i * 0.3);
    for (auto _ : state) {
        F(in, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Resample5nm<GlobalVariables::InterpolateLinear>)->Name("BM_Resample5nm_Linear");
BENCHMARK(BM_Resample5nm<GlobalVariables::InterpolateLagrange>)->Name("BM_Resample5nm_Lagrange");
BENCHMARK(BM_Resample5nm<GlobalVariables::InterpolateCubicSpline>)->Name("BM_Resample5nm_CubicSpline");

}  // namespace
