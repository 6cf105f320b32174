// The ISO 3664 Test Report built from a store: a P1 report with all nine
// positions measured (about 600 masked numbers) and a full 5x5 monitor
// report (every tone at every position, tonality everywhere).

#include "tools/iso3664/text_report/iso_text_report.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Keeps the address of s, not a copy, so the store must outlive the snapshot. Only the store and
// the grid differ between the two reports, and the fixed date and time keep the text equal from
// run to run.
iso::TextReportSnapshot Snapshot(const iso::IsoStore& s, int grid) {
    iso::TextReportSnapshot r;
    r.store = &s;
    r.grid = grid;
    r.testText = QStringLiteral("P1: Prints: CRITICAL comparison");
    r.targetText = QStringLiteral("D65");
    r.criText = QStringLiteral("Auto");
    r.miText = QStringLiteral("D50");
    r.instrumentCode = QStringLiteral("i1Pro2");
    r.filterCode = QStringLiteral("1");
    r.version = QStringLiteral("6.0.7 b407");
    r.date = QStringLiteral("2026-12-19");
    r.time = QStringLiteral("09:05:07");
    for (QColor& c : r.statusColours)
        c = QColor(0, 255, 0);
    return r;
}

void BM_IsoTextReportP1(benchmark::State& state) {
    iso::IsoStore s;
    s.ISO_test = 0;
    // Each position gets 59 numbers besides its status: three single values, 5 of uv1976, 9 of
    // CRI, 6 of MIdata and 36 of the spectrum, which makes 531 over the nine.
    for (int p = 0; p <= 8; ++p) {
        s.ISO_testStatus(0, p) = 1;
        s.ISO_Bright(0, p) = 1900 + 13.7 * p;
        s.ISO_BrightNorm(0, p) = 95 + p;
        s.ISO_CCT(0, p) = 5000 + p;
        for (int k = 0; k <= 4; ++k)
            s.ISO_uv1976(0, p, k) = 0.2 + 0.001 * (p + k);
        for (int k = 0; k <= 8; ++k)
            s.ISO_CRI(0, p, k) = 85 + k;
        s.ISO_CRIref(0, p) = QStringLiteral("D50");
        s.ISO_MI(0, p) = QStringLiteral("B");
        for (int k = 0; k <= 5; ++k)
            s.ISO_MIdata(0, p, k) = 0.3 + 0.01 * k;
        // The slope grows with the position, so no two spectra are alike: the last value is 1.1055
        // at position 0 and 5.9495 at position 8.
        for (int j = 0; j <= 35; ++j)
            s.ISO_spectrum(0, p, j) = 0.5 + 0.0173 * j * (p + 1);
    }
    // Taken outside the loop, so the rounds time the building of the text alone.
    const iso::TextReportSnapshot r = Snapshot(s, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(iso::ISOTextReport(r));
}
BENCHMARK(BM_IsoTextReportP1);

void BM_IsoTextReport5x5(benchmark::State& state) {
    iso::IsoStore s;
    s.ISO_test = 3;
    for (int p = 0; p <= 24; ++p) {
        for (int c = 0; c < 3; ++c) {
            s.status5x5_Bright(c, p) = 1;
            // Tones start at 160, 80 and about 53.3 and rise by 1 per position, so position 24
            // holds 184, 104 and about 77.3.
            s.ISO5x5_Bright(c, p) = 160.0 / (c + 1) + p;
            // Runs from 0 at position 0 to 2.4 at position 24, the same for the three tones.
            s.ISO5x5_DE00(c, p) = 0.1 * p;
        }
        s.ISO5x5_CCT(p) = 6500 + p;
        for (int k = 0; k <= 4; ++k)
            s.ISO5x5_uv1976(p, k) = 0.19 + 0.001 * (p + k);
        s.status5x5_Tone(p) = 1;
        s.ISO5x5_Tone(p) = 0.002 * p;
    }
    const iso::TextReportSnapshot r = Snapshot(s, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(iso::ISOTextReport(r));
}
BENCHMARK(BM_IsoTextReport5x5);

}  // namespace
