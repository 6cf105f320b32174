// The plain-text CRI report: one row's report with every field chosen, and
// whole exports of n rows into a temporary folder with the folder question
// answered by script.

#include "bench_app.h"
#include "colour/global_variables.h"
#include "framework/file_dialogs.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/text_file.h"
#include "framework/whole_files_batch.h"
#include "framework/user_prompt.h"
#include "tools/cri/cri_export_files.h"
#include "tools/cri/cri_text_report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

// Results with no two values alike, so that every number is formatted anew.
tools::cri::CriResults MakeResults(int row) {
    tools::cri::CriResults r;
    double v = 0.1 + row;
    const auto next = [&v] { return v = std::fmod(v * 1.618 + 0.37, 120.0) - 10.0; };
    for (int i = 0; i <= 70; ++i) {
        r.TEST_spectrum5nm[static_cast<size_t>(i)] = std::abs(next()) / 100;
        r.REF_spectrum5nm[static_cast<size_t>(i)] = std::abs(next()) / 100;
        r.TM3015.REF_spectrum(i) = std::abs(next()) / 100;
        r.TM3018.REF_spectrum(i) = std::abs(next()) / 100;
    }
    r.TEST_CCT = 4800;
    r.TEST_Duv = 0.0021;
    r.TEST_Brightness = 512.3;
    r.TEST_LER = 250.1;
    for (auto& side : r.CRI_XYZdisplay)
        for (auto& c : side)
            for (double& x : c)
                x = 90 + std::abs(next()) / 10;
    r.REF_CCTstring = QStringLiteral("4800 K");
    r.TM3015.REF_CCTstring = QStringLiteral("4800 K/D48");
    r.TM3018.REF_CCTstring = QStringLiteral("4800 K/D48");
    for (int j = 0; j < 3; ++j)
        r.TM3015.XYZdisplay(0, j, 99) = r.TM3018.XYZdisplay(0, j, 99) = 90 + j;
    for (double& x : r.CRI_Ri) x = next();
    for (auto& s : r.CRI_Lab) for (auto& c : s) for (double& x : c) x = next();
    for (double& x : r.CRI_DeltaE) x = std::abs(next()) / 10;
    for (double& x : r.CQS_Qi) x = next();
    for (auto& s : r.CQS_Lab) for (auto& c : s) for (double& x : c) x = next();
    for (double& x : r.CQS_DeltaE) x = std::abs(next()) / 10;
    for (double& x : r.CRI2012_Ri) x = next();
    for (auto& s : r.CRI2012_JabM) for (auto& c : s) for (double& x : c) x = next();
    for (double& x : r.CRI2012_DeltaE) x = std::abs(next()) / 10;
    for (int i = 0; i <= 100; ++i) r.TM3015.Ri(i) = next(), r.TM3018.Ri(i) = next();
    for (int i = 0; i <= 98; ++i) r.TM3015.DeltaE(i) = next() / 10, r.TM3018.DeltaE(i) = next() / 10;
    for (int j = 0; j <= 15; ++j) {
        r.TM3015.ChromaBin(0, 2, j) = r.TM3018.ChromaBin(0, 2, j) = 6;
        r.TM3015.ChromaBin(0, 3, j) = next(), r.TM3018.ChromaBin(0, 3, j) = next();
        for (int k = 0; k < 2; ++k) r.TM3015.HCshift(k, j) = next() / 10, r.TM3018.HCshift(k, j) = next() / 10;
    }
    r.GAI = 98.7, r.GAI_Ra = 91.2, r.MCRI_Rm = 84.3;
    for (double& x : r.MCRI_Si) x = std::abs(next()) / 120;
    return r;
}

const std::array<QString, 3> kLevels = {QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("2")};

tools::cri::PlainTextOptions EveryField() {
    tools::cri::PlainTextOptions o;
    tools::cri::ExportOptions& e = o.exportOptions;
    e.fields = tools::cri::ChooseFields(
        {QStringLiteral("Spectrum\tCCT/XYZ\tDuv\tBrightness\tLER\tRef. data"),
         QStringLiteral("Ra\tRi\tR9\tR(9-14)\tR(1-14)\tL*a*b*\tDeltaE*ab"),
         QStringLiteral("Qa\tQi\tQf\tQg\tL*a*b*\tDeltaE*ab"), QStringLiteral("Ra 2012\tRi 2012\tJ'a'b'\tDeltaE'"),
         QStringLiteral("GAI  \tGAI and Ra"), QStringLiteral("Rm\tSa\tSi"),
         QStringLiteral("Rf \tRg\tRf,skin\tRf,ces\tDeltaE'\tRf,h\tRcs,h\tRhs,h\tP | V | F")});
    e.sampling = tools::cri::ChooseSampling(QStringLiteral("5 nm"), QStringLiteral("380 - 730 nm"));
    e.separator = tools::cri::ChooseSeparator(u'.', QStringLiteral("Comma"));
    e.tm30Version = 2;
    o.reportDate = QStringLiteral("2024-05-17");
    o.reportTime = QStringLiteral("14:35:07");
    return o;
}

void BM_CriPlainTextReport_EveryField(benchmark::State& state) {
    const tools::cri::CriResults r = MakeResults(1);
    const tools::cri::PlainTextOptions o = EveryField();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString report = tools::cri::PlainTextReport(QStringLiteral("Lamp 1"), r, kLevels, o);
        size = report.size();
        benchmark::DoNotOptimize(report.constData());
    }
    state.counters["characters"] = static_cast<double>(size);
}
BENCHMARK(BM_CriPlainTextReport_EveryField)->Unit(benchmark::kMicrosecond);

// n rows of a window whose processing is already done: the export's own cost.
class PreparedRows : public tools::cri::PlainTextExportRows {
public:
    explicit PreparedRows(int n) : n_(n), results_(MakeResults(1)) {}
    int SamplesNumber() const override { return n_; }
    int RowCount() const override { return n_; }
    bool Selected(int) const override { return false; }
    bool Checked(int row) const override { return row == 0; }
    QString RowName(int row) const override { return QStringLiteral("Lamp ") + QString::number(row); }
    bool Process(int) override { return true; }
    const tools::cri::CriResults& Results() const override { return results_; }
    std::array<QString, 3> Levels() const override { return kLevels; }

private:
    int n_;
    tools::cri::CriResults results_;
};

// Exports of n prepared rows into a new folder per round, every file
// checked to be there.
void ExportRounds(benchmark::State& state, int n, const std::function<void()>& beforeRound = {}) {
    tools::cri::PlainTextOptions o = EveryField();
    o.allRows = true;
    PreparedRows rows(n);
    QTemporaryDir root;
    framework::ScopedPaths paths(root.path());
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = root.filePath(QString::number(++round));
        QDir().mkpath(folder);
        dialogs.answers.push_back(folder);  // the folder the user chooses
        if (beforeRound)
            beforeRound();
        state.ResumeTiming();
        if (!tools::cri::ExportPlainTextReports(rows, o)) {
            state.SkipWithError("the export failed");
            break;
        }
        state.PauseTiming();
        if (QDir(folder).entryList(QDir::Files).size() != n)
            state.SkipWithError("not every file was written");
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}

void BM_CriPlainTextExport_Rows(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ExportRounds(state, n);
    state.SetComplexityN(n);
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_CriPlainTextExport_Rows)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The progress clock of the export, noting the longest time between two
// of its readings: a cancel is taken at a reading, so that is the longest
// time an Escape waits for its answer. It notes too the longest time from
// the command to the first reading of a run.
class GapClock : public framework::ProgressClock {
public:
    qint64 NowMs() override {
        const qint64 now = clock_.elapsed();
        if (read_)
            longest = std::max(longest, now - last_);
        else
            firstReading = std::max(firstReading, now - command_);
        read_ = true;
        last_ = now;
        return now;
    }
    // The command comes: the next reading starts a new run.
    void Restart() {
        read_ = false;
        command_ = clock_.elapsed();
    }
    qint64 longest = 0, firstReading = 0;

private:
    qint64 command_ = 0;
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 last_ = 0;
    bool read_ = false;
};

// "Separate files" against one file of the same rows. The separate-files
// export of n rows (one report file each, written whole, one sync of the
// folder's file system per batch) and, as its floor, the same n reports
// built the same way and written whole as one file: the ratio of the two is
// the price of the n files, and it must not grow with n. The rows are
// prepared (no window computes them), so the figures are the export's own.
void BM_CriSeparateFiles(benchmark::State& state) {
    // An export this long shows its progress window, as the user sees it.
    benchsupport::app();
    const int n = static_cast<int>(state.range(0));
    platform::Installed<GapClock, framework::ProgressClock> clock;
    ExportRounds(state, n, [&clock] { clock.Restart(); });
    state.counters["files"] = n;
    state.counters["per_row_us"] = benchmark::Counter(
        static_cast<double>(n) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["longest_wait_ms"] = static_cast<double>(clock.longest);
}
BENCHMARK(BM_CriSeparateFiles)->Arg(8811)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CriSeparateFiles)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CriSeparateFiles)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CriSeparateFiles)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A disk whose every sync of a file system takes half a second.
class SlowSync : public framework::FileSystemSync {
public:
    int Sync(int fd) override {
        QElapsedTimer t;
        t.start();
        const int error = framework::FileSystemSync::defaultBinding().Sync(fd);
        if (const qint64 left = 500 - t.elapsed(); left > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        return error;
    }
};

// The same export on a slow disk: the rows go on while the files are
// synced, so an Escape is answered within a reading of the clock from the
// command to the end; the export's own time is that of the syncs.
void BM_CriSeparateFiles_SlowSync(benchmark::State& state) {
    benchsupport::app();
    const int n = static_cast<int>(state.range(0));
    platform::Installed<GapClock, framework::ProgressClock> clock;
    platform::Installed<SlowSync, framework::FileSystemSync> disk;
    ExportRounds(state, n, [&clock] { clock.Restart(); });
    state.counters["files"] = n;
    state.counters["longest_wait_ms"] = static_cast<double>(clock.longest);
    state.counters["first_reading_ms"] = static_cast<double>(clock.firstReading);
}
BENCHMARK(BM_CriSeparateFiles_SlowSync)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_CriOneFileOfTheSameReports(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tools::cri::PlainTextOptions o = EveryField();
    PreparedRows rows(n);
    QTemporaryDir root;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QString text;
        for (int row = 0; row < n; ++row) {
            rows.Process(row);
            text += tools::cri::PlainTextReport(rows.RowName(row), rows.Results(), rows.Levels(), o);
        }
        const QByteArray encoded =
            framework::EncodeText(text, {framework::TextEncoding::Utf8, framework::LineEnding::AsIs});
        bytes = encoded.size();
        if (!framework::WriteFileWhole(root.filePath(QStringLiteral("one.txt")), encoded)) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
    state.counters["bytes_per_row"] = static_cast<double>(bytes) / n;
    state.counters["per_row_us"] = benchmark::Counter(
        static_cast<double>(n) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CriOneFileOfTheSameReports)->Arg(8811)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CriOneFileOfTheSameReports)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CriOneFileOfTheSameReports)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CriOneFileOfTheSameReports)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
