// Reading the preferences: a file as the program writes it, and texts of the
// largest size read that are made only of lines a reader must look at one by
// one (none of them a key), which bound how long a damaged file can hold up
// start-up.

#include "app/preferences_file.h"
#include "colour/global_variables.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

void BM_ParseWrittenFile(benchmark::State& state) {
    GlobalVariables::resetForTests();
    app::PreferencesFile::setDefaults();
    const QString text = app::PreferencesFile::FileText();
    for (auto _ : state)
        app::PreferencesFile::parsePRF(text);
    GlobalVariables::resetForTests();
}
BENCHMARK(BM_ParseWrittenFile);

void BM_ParseLargestText(benchmark::State& state) {
    static const char* const kLines[] = {"p\n", "PrefCRI_MetricX\n", "x: \"\n", "\"\n"};
    const QString line = QString::fromLatin1(kLines[state.range(0)]);
    QString text;
    while (text.size() + line.size() <= app::PreferencesFile::kMaxBytes)
        text += line;
    for (auto _ : state)
        app::PreferencesFile::parsePRF(text);
    state.SetLabel(line.trimmed().toStdString());
    GlobalVariables::resetForTests();
}
BENCHMARK(BM_ParseLargestText)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
