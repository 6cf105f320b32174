// Speed of the Metamerism Index computations without widgets: one side
// computed (every condition under both illuminants, the correction, the CII
// with the patch colours through the display transforms, DeltaE* and both
// MI), and the evaluation of an ambient light (CCT and CIE 13.3 CRI).

#include "colour/cct.h"
#include "colour/data/rendering_tables.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "colour/icc_profile.h"
#include "tools/metamerism/mi_analysis.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace gv = GlobalVariables;

namespace {

// Inputs shared by both benchmarks, together with the global tables they read. The profile is
// declared before the two transforms made from it, so it is destroyed after them.
struct Setup {
    Setup() {
        gv::CCTuv = gv::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(gv::CCTuv);
        gv::illuminant(2, 0) = 0.345666841;
        gv::illuminant(2, 1) = 0.35848671;
        gv::illuminant(2, 2) = 0.295846448;
        profile = colour::IccProfile::CreateSRGBProfile();
        colour::MakeDisplayTransforms(profile, display, proofing);
        sel.illuminant = {QStringLiteral("D65"), QStringLiteral("A")};
        sel.ciiIlluminant = QStringLiteral("D65");
        sel.formula = QStringLiteral("CIEDE2000");
        sel.formulaRow = 6;
        // Side 0 takes table samples 0, 1 and 2 and side 1 takes 2, 3 and 4, so sample 2 serves
        // both. Each second entry is read, up to index 70, so a sample needs at least 71 entries.
        for (int s = 0; s <= 1; ++s)
            for (int c = 0; c <= 2; ++c)
                for (int w = 0; w <= 35; ++w)
                    results.MI_spectrumMx(w, c, s) = gv::RenderingTables::kTcs.at(size_t(2 * s + c))[size_t(2 * w)];
    }
    colour::IccProfile profile;
    colour::IccTransform display, proofing;
    mi::Results results;
    mi::Texts texts;
    mi::Selection sel;
};

// Built at the first call and then kept, so the global values are written once per process; a
// later reset of them would not be undone here.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_MI_input_BothSides(benchmark::State& state) {
    Setup& s = setup();
    const mi::Display d{&s.display, &s.proofing};
    for (auto _ : state) {
        // Both sides are computed in each round, into the same results as the round before.
        mi::MI_input(s.results, s.texts, s.sel, d, 0);
        mi::MI_input(s.results, s.texts, s.sel, d, 1);
        benchmark::DoNotOptimize(s.results.MI_value(2));
    }
}
BENCHMARK(BM_MI_input_BothSides)->Unit(benchmark::kMicrosecond);

void BM_MI_AMBIENTcompute(benchmark::State& state) {
    // Called for the global tables it fills; the returned object is not needed.
    setup();
    mi::Ambient amb;
    QString label;
    for (auto _ : state) {
        for (int w = 0; w <= 35; ++w) {
            const double nm = 380 + 10 * w;
            // A Planckian curve at 2856 K scaled to be 5 at 560 nm, where the two exponential
            // terms cancel (w = 18); at 380 nm it is about 0.49. The constant is in nm K to match
            // wavelengths in nm. The fill is part of the timed round.
            gv::spectrumVector(w) = 5 / (std::pow(nm / 560, 5) * (std::exp(1.4388e7 / (nm * 2856)) - 1)) *
                                    (std::exp(1.4388e7 / (560.0 * 2856)) - 1);
        }
        benchmark::DoNotOptimize(mi::MI_AMBIENTcompute(amb, 0, label));
    }
}
BENCHMARK(BM_MI_AMBIENTcompute)->Unit(benchmark::kMicrosecond);

}  // namespace
