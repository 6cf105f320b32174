/*
 * Times number formatting with a given and with a looked-up decimal separator, that lookup alone,
 * and reading a number from text.
 */
#include "colour/text_format.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Format_TwoDecimals(benchmark::State& state) {
    double v = 12.3456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text::Format(v, u"-#.00", u'.'));
        // A tenth of the last decimal: the input differs on each call, its two-decimal text about
        // every tenth.
        v += 0.001;
    }
}
BENCHMARK(BM_Format_TwoDecimals);

void BM_Format_Whole(benchmark::State& state) {
    double v = 128.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text::Format(v, u"#", u'.'));
        v += 0.01;
    }
}
BENCHMARK(BM_Format_Whole);

// The separator of the number locale, as every Format without one asks.
void BM_DecimalSeparator(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(text::DecimalSeparator());
}
BENCHMARK(BM_DecimalSeparator);

// Keeps the start, step and pattern of BM_Format_TwoDecimals, so the separator argument is the one
// difference between them.
void BM_Format_LocaleSeparator(benchmark::State& state) {
    double v = 12.3456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text::Format(v, u"-#.00"));
        v += 0.001;
    }
}
BENCHMARK(BM_Format_LocaleSeparator);

void BM_Val(benchmark::State& state) {
    // Built before the loop, so its construction is not timed.
    const QString t = QStringLiteral("-12.3456e2 units");
    for (auto _ : state) benchmark::DoNotOptimize(text::Val(t));
}
BENCHMARK(BM_Val);

}  // namespace
