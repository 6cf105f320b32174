// The benchmarks' entry: Google Benchmark's own, except that a CSV report
// (--benchmark_format=csv, or --benchmark_out_format=csv with
// --benchmark_out) is written once every run is in, under one header that
// names the counters of all of them. The library's CSV reporter takes its
// header from the first benchmark it reports and stops the program at the
// first later run that carries a counter the header lacks, and the suite's
// benchmarks count different things. Runs without a counter leave its
// column empty.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

class WholeSuiteCsv : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override { runs_.insert(runs_.end(), runs.begin(), runs.end()); }

    void Finalize() override {
        if (!runs_.empty()) CSVReporter::ReportRuns(runs_);
        runs_.clear();
        CSVReporter::Finalize();
    }

private:
    std::vector<Run> runs_;
};

// The value the library takes for one of its string flags: the last
// --name=value given, else its environment variable (NAME), else `fallback`.
std::string flagValue(int argc, char** argv, const char* name, const char* fallback) {
    std::string env;
    for (const char* c = name; *c != '\0'; ++c) env += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
    const char* fromEnv = std::getenv(env.c_str());
    std::string value = fromEnv != nullptr ? fromEnv : fallback;
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) value = argv[i] + prefix.size();
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    const bool csvShown = flagValue(argc, argv, "benchmark_format", "console") == "csv";
    const bool csvFile = !flagValue(argc, argv, "benchmark_out", "").empty() &&
                         flagValue(argc, argv, "benchmark_out_format", "json") == "csv";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    WholeSuiteCsv shown, file;
    benchmark::RunSpecifiedBenchmarks(csvShown ? &shown : nullptr, csvFile ? &file : nullptr);
    benchmark::Shutdown();
    return 0;
}

#pragma GCC diagnostic pop
