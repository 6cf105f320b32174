// Speed of the Whiteness window: the filing of a paper reading (Wh_input
// with its D65 and D50 colour values, the slot's controls and Wh_Compute;
// its floor is BM_Floor_WhitenessPaperOnWh in floor_kernels.cpp),
// the screen graph of a paint, a 2X image with its PNG, and the report text.

#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/whiteness/whiteness_report.h"
#include "tools/whiteness/whiteness_window.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace gv = GlobalVariables;

namespace {

tools::Whiteness& window() {
    benchsupport::app();
    return framework::Instance<tools::Whiteness>();
}

void reading(double base) {
    for (int i = 0; i < 36; ++i) {
        const double nm = 380.0 + 10.0 * i;
        gv::spectrumVector(i) = base + 0.2 * std::exp(-std::pow((nm - 440.0) / 20.0, 2.0));
    }
}

void BM_WhitenessInputPaperOnWh(benchmark::State& state) {
    tools::Whiteness& w = window();
    // The three papers measured, so that every result is computed.
    for (int slot : {0, 2, 1}) {
        reading(slot == 0 ? 0.78 : 0.86);
        w.Wh_input(slot);
    }
    // The reading made once: the loop times the filing, not the making of
    // its synthetic values.
    reading(0.86);
    std::array<double, 36> values{};
    for (int i = 0; i < 36; ++i)
        values[static_cast<size_t>(i)] = gv::spectrumVector(i);
    for (auto _ : state) {
        for (int i = 0; i < 36; ++i)
            gv::spectrumVector(i) = values[static_cast<size_t>(i)];
        w.Wh_input(1);
        benchmark::DoNotOptimize(w.Wh_CIE);
    }
}
BENCHMARK(BM_WhitenessInputPaperOnWh)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The three papers, both backings and the filter measured and shown, every grid on.
tools::Whiteness& fullWindow() {
    tools::Whiteness& w = window();
    static const bool filled = [&w] {
        for (int slot : {0, 2, 1}) {
            reading(slot == 0 ? 0.78 : 0.86);
            w.Wh_input(slot);
        }
        reading(0.03);
        w.Wh_inputBacking(0);
        reading(0.91);
        w.Wh_inputBacking(1);
        w.WhShowBox(5).SetValue(true);
        w.Wh_gridHor = w.Wh_gridHorSecond = w.Wh_gridVer = w.Wh_gridY1 = true;
        return true;
    }();
    (void)filled;
    return w;
}

void BM_WhitenessScreenGraph(benchmark::State& state) {
    tools::Whiteness& w = fullWindow();
    for (auto _ : state) {
        w.spectrumDraw(0);
        benchmark::DoNotOptimize(w.spectrumPict);
    }
}
BENCHMARK(BM_WhitenessScreenGraph)->Unit(benchmark::kMillisecond);

void BM_WhitenessImage2XWithPng(benchmark::State& state) {
    tools::Whiteness& w = fullWindow();
    const wh::GraphNotes notes = w.graphNotes();
    for (auto _ : state) {
        const QImage image = wh::GraphPicture(w.graphView(2.0), 2.0, &notes);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(BM_WhitenessImage2XWithPng)->Unit(benchmark::kMillisecond);

void BM_WhitenessReportText(benchmark::State& state) {
    wh::ReportSnapshot s;
    s.enabled.fill(true);
    s.papers.fill(true);
    s.backings.fill(true);
    for (auto& row : s.spectra)
        row.fill(0.8765);
    s.code = QStringLiteral("i1Pro3(LA)NoAmb");
    s.prefWhUVfilter = QStringLiteral("External");
    s.date = QDate(2026, 3, 5);
    s.time = QStringLiteral("14:03:09");
    for (auto _ : state)
        benchmark::DoNotOptimize(wh::ReportText(s));
}
BENCHMARK(BM_WhitenessReportText)->Unit(benchmark::kMicrosecond);

}  // namespace
