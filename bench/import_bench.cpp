// Reading a spectral CGATS.17 measurement file end to end through the
// opener: file read, decoding, normalisation, header, 1617 samples (an
// IT8.7/4-size chart) and ten times as many, to show the cost grows
// linearly with the file.

#include "bench/kept_state.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "io/import/import_prompts.h"
#include "io/import/measurement_import.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef __unix__
#include <sys/resource.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

class QuietPrompts final : public io::ImportPrompts {
public:
    std::optional<QString> chooseOpenFile(const io::OpenFileRequest&) override { return std::nullopt; }
    io::ScaleAnswer askScale(const io::ScaleQuestion&) override { return io::ScaleAnswer::NoChange; }
    void showMessage(const QString&) override { ++messages; }
    int messages = 0;
};

// A chart export as measuring software writes it: identifiers, names, CMYK,
// L*a*b*, XYZ and the 36 bands of 380..730 nm.
QByteArray ChartFile(int patches, char sep = '\t') {
    QByteArray t = "CGATS.17\r\nORIGINATOR\t\"bench\"\r\nKEYWORD\t\"INSTRUMENT_SN\"\r\nINSTRUMENT_SN\t\"123\"\r\n"
                   "NUMBER_OF_FIELDS\t48\r\nBEGIN_DATA_FORMAT\r\nSAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\t"
                   "CMYK_K\tLAB_L\tLAB_A\tLAB_B\tXYZ_X\tXYZ_Y\tXYZ_Z";
    for (int w = 380; w <= 730; w += 10) t += "\tSPECTRAL_NM" + QByteArray::number(w);
    t += "\r\nEND_DATA_FORMAT\r\nNUMBER_OF_SETS\t" + QByteArray::number(patches) + "\r\nBEGIN_DATA\r\n";
    for (int i = 0; i < patches; ++i) {
        t += QByteArray::number(i + 1) + "\tA" + QByteArray::number(i) + "\t10.00\t20.00\t30.00\t40.00\t";
        t += "55.1234\t-12.3456\t7.8912\t21.2345\t23.4567\t19.8765";
        for (int w = 380; w <= 730; w += 10)
            t += '\t' + QByteArray::number(0.5 + 0.45 * std::sin(w / 60.0 + i * 0.01), 'f', 6);
        t += "\r\n";
    }
    t += "END_DATA\r\n";
    if (sep != '\t') t.replace('\t', sep);
    return t;
}

// A field of /proc/self/status in kB (Linux), -1 where there is none.
double StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
    return -1;
}

// The page faults of the process so far that needed no disk, -1 where the
// system does not count them.
long MinorFaults() {
#ifdef __unix__
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return usage.ru_minflt;
#endif
    return -1;
}

// The peak resident memory `work` adds, in bytes: the process's peak is
// reset (Linux) before it and read after it. -1 where the system keeps no
// such peak. Freed memory the heap still holds resident is given back
// first, so that what ran before (in interleaved runs, another benchmark)
// does not lend the work memory that is already there.
template <class Work>
double PeakBytesOf(Work work) {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ofstream clear("/proc/self/clear_refs");
    if (!clear || !(clear << "5" << std::flush)) return -1;
    const double before = StatusKilobytes("VmRSS");
    work();
    const double peak = StatusKilobytes("VmHWM");
    if (before < 0 || peak < 0) return -1;
    return (peak - before) * 1024.0;
}

// The peak resident memory one import adds, in bytes.
double ImportPeakBytes(const QString& path) {
    return PeakBytesOf([&path] {
        QString folder, fileName, baseName;
        GlobalVariables::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0,
                                         {QStringLiteral("spectrum")}, true);
    });
}

// Imports the chart file of `patches` patches once per iteration; `withLab`
// also takes the L*a*b* (D50, 2°) of every imported spectrum.
void ImportChart(benchmark::State& state, int patches, char sep, bool withLab) {
    benchsupport::KeptGlobalState kept;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.txt"));
    const QByteArray bytes = ChartFile(patches, sep);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the chart file");
            return;
        }
    }
    QuietPrompts prompts;
    io::ScopedPrompts bound(prompts);
    const QStringList spectrum{QStringLiteral("spectrum")};
    const QString d50 = QStringLiteral("D50");
    std::vector<double> r(36);
    // The first import of this chart in the process, with nothing imported
    // before it. The import keeps its buffers for the next one, so only the
    // first import of a process faults its memory in: its peak and time are
    // those of a benchmark run alone.
    GlobalVariables::resetForTests();
    struct First {
        double peakBytes = 0;
        double keptOverFile = 0;
        double nsPerPatch = 0;
    };
    static std::map<std::pair<int, char>, First> firsts;
    const auto [first, fresh] = firsts.try_emplace({patches, sep});
    const double residentBefore = StatusKilobytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const double peak = ImportPeakBytes(path);
    if (fresh) {
        first->second.peakBytes = peak;
        first->second.nsPerPatch =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / patches;
    }
    state.counters["peak_x_file"] = first->second.peakBytes / double(bytes.size());
    state.counters["peak_MB"] = first->second.peakBytes / 1e6;
    state.counters["first_per_patch_ns"] = first->second.nsPerPatch;
    // The timed imports follow one more, as a tool window's imports follow
    // its first: the first import after a reset stores into new arrays and
    // gives its text's memory up for them.
    {
        QString folder, fileName, baseName;
        GlobalVariables::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0, spectrum, true);
    }
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        QString folder, fileName, baseName;
        const bool ok = GlobalVariables::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0,
                                                         spectrum, true);
        if (!ok || GlobalVariables::Sample_spectrumArray.extent(1) != patches) {
            state.SkipWithError("import failed");
            return;
        }
        if (withLab) {
            const auto& a = GlobalVariables::Sample_spectrumArray;
            double sum = 0;
            for (int j = 0; j < patches; ++j) {
                for (int i = 0; i < 36; ++i) r[i] = a(i, j);
                const std::array<double, 3> xyz = GlobalVariables::SpectrumToXYZ_10nm(r, d50, 2);
                double lab[3];
                colour::XYZToLab(xyz.data(), {96.4238927, 82.5264758}, lab);
                sum += lab[0];
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    // What the imports leave resident, as a multiple of the file's size:
    // the stored samples and the buffers kept for the next import.
    if (fresh) first->second.keptOverFile = (StatusKilobytes("VmRSS") - residentBefore) * 1024.0 / double(bytes.size());
    state.counters["kept_x_file"] = first->second.keptOverFile;
    if (faultsBefore >= 0)
        state.counters["faults_per_import"] = double(MinorFaults() - faultsBefore) / double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["file_kB"] = double(bytes.size()) / 1024.0;
    state.counters["per_patch"] = benchmark::Counter(
        double(patches), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ImportSpectralCgats(benchmark::State& state) { ImportChart(state, int(state.range(0)), '\t', false); }
BENCHMARK(BM_ImportSpectralCgats)->Arg(1617)->Arg(16170)->Unit(benchmark::kMillisecond);

// Per patch from 1k to 100k patches, tab- and space-separated.
void BM_ImportSpectralCgats_Scaling(benchmark::State& state) {
    ImportChart(state, int(state.range(0)), state.range(1) ? ' ' : '\t', false);
}
BENCHMARK(BM_ImportSpectralCgats_Scaling)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The floor of the import: the same chart file read into one string, its
// data rows split at blanks and tabs, every number read by std::from_chars
// and the spectra kept in one array sized once; its first run's peak memory
// (`peak_MB`) beside the import's.
void BM_Floor_ImportChart(benchmark::State& state) {
    const int patches = int(state.range(0));
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("chart.txt")).toStdString();
    std::size_t fileBytes = 0;
    {
        const QByteArray bytes = ChartFile(patches);
        fileBytes = std::size_t(bytes.size());
        std::ofstream f(path, std::ios::binary);
        if (!f.write(bytes.constData(), bytes.size())) {
            state.SkipWithError("cannot write the chart file");
            return;
        }
    }
    constexpr int kLeading = 12;  // identifiers, names, CMYK, L*a*b*, XYZ before the 36 bands
    std::vector<double> spectra;
    std::vector<double> others;
    const auto parse = [&] {
        std::string text;
        {
            std::ifstream f(path, std::ios::binary);
            text.resize(fileBytes);
            f.read(text.data(), std::streamsize(fileBytes));
        }
        const std::size_t at = text.find("BEGIN_DATA\r\n", text.find("END_DATA_FORMAT"));
        const char* p = text.data() + at + 12;
        const char* end = text.data() + text.size();
        spectra.clear();
        spectra.reserve(std::size_t(patches) * 36);
        others.clear();
        others.reserve(std::size_t(patches) * (kLeading - 1));
        while (p < end && *p != 'E') {
            int field = 0;
            while (p < end && *p != '\r' && *p != '\n') {
                while (*p == '\t' || *p == ' ') ++p;
                const char* q = p;
                while (q < end && *q != '\t' && *q != ' ' && *q != '\r' && *q != '\n') ++q;
                double v = 0;
                if (field != 1) std::from_chars(p, q, v);
                if (field >= kLeading) spectra.push_back(v);
                else if (field != 1) others.push_back(v);
                ++field;
                p = q;
            }
            while (p < end && (*p == '\r' || *p == '\n')) ++p;
        }
        benchmark::DoNotOptimize(spectra.data());
        benchmark::DoNotOptimize(others.data());
    };
    static std::map<int, double> firstPeaks;
    const auto [first, fresh] = firstPeaks.try_emplace(patches);
    if (fresh) first->second = PeakBytesOf(parse);
    for (auto _ : state) parse();
    state.counters["peak_MB"] = first->second / 1e6;
    state.counters["file_kB"] = double(fileBytes) / 1024.0;
    state.counters["per_patch"] = benchmark::Counter(
        double(patches), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Floor_ImportChart)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Import and the L*a*b* of every patch of a 10k-patch spectral file.
void BM_ImportAndLab(benchmark::State& state) { ImportChart(state, int(state.range(0)), '\t', true); }
BENCHMARK(BM_ImportAndLab)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
