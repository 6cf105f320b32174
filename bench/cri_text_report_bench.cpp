// The plain-text CRI report: one row's report with every field chosen, and
// whole exports of n rows into a temporary folder with the folder question
// answered by script.

#include "bench_app.h"
#include "colour/global_variables.h"
#include "framework/file_dialogs.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "framework/text_encoding.h"
#include "framework/user_prompt.h"
#include "framework/whole_file_writer.h"
#include "framework/whole_files_batch.h"
#include "tools/cri/cri_export_files.h"
#include "tools/cri/cri_export_per_measurement.h"
#include "tools/cri/cri_export_onefile.h"
#include "tools/cri/cri_text_report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <utility>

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

// What an export of n prepared rows runs with: every field of every row,
// the Documents folder a temporary one, the folder dialog and the prompts
// scripted.
template <class Rows = PreparedRows, class Prompt = framework::ScopedScriptedPrompt>
struct ExportSetting {
    explicit ExportSetting(int n) : rows(n) { o.allRows = true; }
    tools::cri::PlainTextOptions o = EveryField();
    Rows rows;
    QTemporaryDir root;
    framework::ScopedPaths paths{root.path()};
    framework::ScopedScriptedFileDialogs dialogs;
    Prompt prompt;
};

// Exports of n prepared rows into a new folder per round, every file
// checked to be there.
// Rounds of the export of `n` rows, each timed until its files are whole
// (they are written behind the windows once the export has returned);
// `exported` runs as the export returns.
void ExportRounds(benchmark::State& state, int n, const std::function<void()>& beforeRound = {},
                  const std::function<void()>& exported = {}) {
    ExportSetting<> setting(n);
    auto& [o, rows, root, paths, dialogs, prompt] = setting;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = root.filePath(QString::number(++round));
        QDir().mkpath(folder);
        dialogs.answers.push_back(folder);  // the folder the user chooses
        if (beforeRound)
            beforeRound();
        state.ResumeTiming();
        const bool handed = tools::cri::ExportPlainTextReports(rows, o);
        if (exported)
            exported();
        framework::SaveQueue::FinishAll();
        if (!handed) {
            state.SkipWithError("the export failed");
            break;
        }
        state.PauseTiming();
        if (QDir(folder).entryList(QDir::Files).size() != n) {
            state.SkipWithError("not every file was written");
            break;
        }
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
        if (stopped_)
            return now;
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
        read_ = stopped_ = false;
        command_ = clock_.elapsed();
    }
    // The export has returned: the readings of the saves behind the windows
    // (no progress up, the GUI thread free) count for nothing.
    void Stop() { stopped_ = true; }
    qint64 longest = 0, firstReading = 0;

private:
    qint64 command_ = 0;
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 last_ = 0;
    bool read_ = false, stopped_ = false;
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
    ExportRounds(state, n, [&clock] { clock.Restart(); }, [&clock] { clock.Stop(); });
    state.counters["files"] = n;
    state.counters["per_row_us"] = benchmark::Counter(
        static_cast<double>(n) / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["longest_wait_ms"] = static_cast<double>(clock.longest);
}
BENCHMARK(BM_CriSeparateFiles)->Arg(8811)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CriSeparateFiles)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CriSeparateFiles)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CriSeparateFiles)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A disk whose every sync of a file system takes `ms` (half a second).
class SlowSync : public framework::FileSystemSync {
public:
    int Sync(int fd) override {
        QElapsedTimer t;
        t.start();
        const int error = framework::FileSystemSync::defaultBinding().Sync(fd);
        if (const qint64 left = ms - t.elapsed(); left > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        return error;
    }
    qint64 ms = 500;
};

// The same export on a slow disk: the rows go on while the files are
// synced, so an Escape is answered within a reading of the clock from the
// command to the end; the export's own time is that of the syncs.
void BM_CriSeparateFiles_SlowSync(benchmark::State& state) {
    benchsupport::app();
    const int n = static_cast<int>(state.range(0));
    platform::Installed<GapClock, framework::ProgressClock> clock;
    platform::Installed<SlowSync, framework::FileSystemSync> disk;
    ExportRounds(state, n, [&clock] { clock.Restart(); }, [&clock] { clock.Stop(); });
    state.counters["files"] = n;
    state.counters["longest_wait_ms"] = static_cast<double>(clock.longest);
    state.counters["first_reading_ms"] = static_cast<double>(clock.firstReading);
}
BENCHMARK(BM_CriSeparateFiles_SlowSync)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The steady clock of the progress, with a hook run at every reading.
class HookedClock : public framework::ProgressClock {
public:
    qint64 NowMs() override {
        const qint64 now = clock_.elapsed();
        if (onRead)
            onRead();
        return now;
    }
    std::function<void()> onRead;

private:
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

// Prepared rows that tell when each is processed.
class NotedRows : public PreparedRows {
public:
    using PreparedRows::PreparedRows;
    bool Process(int row) override {
        if (onProcess)
            onProcess(row);
        return PreparedRows::Process(row);
    }
    std::function<void(int)> onProcess;
};

// The messages, each with the moment it opened.
class TimedPrompt : public framework::ScriptedPrompt {
public:
    void MsgBox(const QString& text) override {
        openedMs = clock.elapsed();
        ScriptedPrompt::MsgBox(text);
    }
    QElapsedTimer clock;
    qint64 openedMs = -1;
};

// Escape on a disk whose every sync takes 2 s, pressed (a key posted to the
// progress window, as the user types it) at the first reading of the
// progress once its window shows, when half the rows are built, and once
// the last row is built (while the export waits for its last files). The
// wait from the key to the message, the longest of the three, is
// escape_answer_ms; each message counts exactly the files in the folder
// once the writer has ended.
void BM_CriSeparateFiles_EscapeOnSlowDisk(benchmark::State& state) {
    benchsupport::app();
    const int n = static_cast<int>(state.range(0));
    ExportSetting<NotedRows, platform::Installed<TimedPrompt, framework::UserPrompt>> setting(n);
    NotedRows& rows = setting.rows;
    auto& prompt = setting.prompt;
    framework::ScriptedFileDialogs& dialogs = setting.dialogs;
    const QTemporaryDir& root = setting.root;
    platform::Installed<HookedClock, framework::ProgressClock> clock;
    platform::Installed<SlowSync, framework::FileSystemSync> disk;
    disk.ms = 2000;
    enum Moment { First, Middle, Last };
    std::array<qint64, 3> answer{};
    int round = 0;
    for (auto _ : state) {
        for (const Moment moment : {First, Middle, Last}) {
            const QString folder = root.filePath(QString::number(++round));
            QDir().mkpath(folder);
            dialogs.answers.push_back(folder);
            prompt.shown.clear();
            prompt.openedMs = -1;
            qint64 pressedMs = -1;
            const auto press = [&] {
                if (pressedMs >= 0)
                    return;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible()) {
                        pressedMs = prompt.clock.elapsed();
                        QCoreApplication::postEvent(top, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                        QCoreApplication::postEvent(top, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
                        return;
                    }
            };
            clock.onRead = moment == First ? std::function<void()>(press) : nullptr;
            rows.onProcess = [&](int row) {
                if ((moment == Middle && row == n / 2) || (moment == Last && row == n - 1))
                    press();
            };
            prompt.clock.start();
            tools::cri::ExportPlainTextReports(rows, setting.o);
            clock.onRead = nullptr;
            rows.onProcess = nullptr;
            state.PauseTiming();
            framework::SaveQueue::FinishAll();
            tools::cri::SeparateFilesSaver::WaitForWriters();
            if (pressedMs < 0 || prompt.openedMs < 0 || prompt.shown.size() != 1) {
                state.SkipWithError("no Escape, or no single message after it");
                return;
            }
            answer[moment] = prompt.openedMs - pressedMs;
            const QString text = prompt.shown.front().text;
            const int files = static_cast<int>(QDir(folder).entryList(QDir::Files | QDir::Hidden).size());
            const QLocale english(QLocale::English, QLocale::UnitedStates);
            const QString counted = files == 0 ? QStringLiteral("; no file was saved")
                                    : files == 1 ? QStringLiteral("; 1 file was saved")
                                                 : "; " + english.toString(files) + " files were saved";
            if (!text.contains(counted)) {
                state.SkipWithError(("the message does not count the files in place: " + text).toStdString().c_str());
                return;
            }
            QDir(folder).removeRecursively();
            state.ResumeTiming();
        }
    }
    state.counters["escape_first_ms"] = static_cast<double>(answer[First]);
    state.counters["escape_middle_ms"] = static_cast<double>(answer[Middle]);
    state.counters["escape_last_ms"] = static_cast<double>(answer[Last]);
    state.counters["escape_answer_ms"] = static_cast<double>(*std::max_element(answer.begin(), answer.end()));
}
BENCHMARK(BM_CriSeparateFiles_EscapeOnSlowDisk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The end of a separate-files export on a disk whose every sync takes 2 s:
// the time from the last row built to the export's return (end_hold_ms:
// how long the end holds the user); the files are written behind the
// windows.
void BM_CriSeparateFiles_EndOnSlowDisk(benchmark::State& state) {
    benchsupport::app();
    const int n = static_cast<int>(state.range(0));
    ExportSetting<NotedRows> setting(n);
    NotedRows& rows = setting.rows;
    platform::Installed<SlowSync, framework::FileSystemSync> disk;
    disk.ms = 2000;
    QElapsedTimer sinceLastRow;
    rows.onProcess = [&](int row) {
        if (row == n - 1)
            sinceLastRow.start();
    };
    qint64 held = 0;
    int round = 0;
    for (auto _ : state) {
        const QString folder = setting.root.filePath(QString::number(++round));
        QDir().mkpath(folder);
        setting.dialogs.answers.push_back(folder);
        if (!tools::cri::ExportPlainTextReports(rows, setting.o)) {
            state.SkipWithError("the export failed");
            return;
        }
        held = std::max(held, sinceLastRow.elapsed());
        state.PauseTiming();
        framework::SaveQueue::FinishAll();
        tools::cri::SeparateFilesSaver::WaitForWriters();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["end_hold_ms"] = static_cast<double>(held);
}
BENCHMARK(BM_CriSeparateFiles_EndOnSlowDisk)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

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

// The peak memory of an export, measured in a process of its own (the
// benchmark binary run again with TESSARA_PEAK_CHILD set, which registers
// only the child's benchmark): "onefile N" writes the one-file report of N
// rows with every field, "separate N" the separate files of the same rows;
// the child writes its resident size (KiB) before the export and its peak
// during it into the file TESSARA_PEAK_OUT names.
void PeakChild(benchmark::State& state) {
    benchsupport::app();
    const QStringList how = qEnvironmentVariable("TESSARA_PEAK_CHILD").split(u' ');
    const int n = how.value(1).toInt();
    ExportSetting<> setting(n);
    auto& [o, rows, root, paths, dialogs, prompt] = setting;
    // The peak from here on: the start-up's own (fonts, Qt's plugins) is
    // forgotten (VmHWM set to the resident size now).
    const auto statusKiB = [](const char* key) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1LL;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
        return -1LL;
    };
    const auto peakKiB = [&statusKiB] { return statusKiB("VmHWM:"); };
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    const long long before = statusKiB("VmRSS:");
    bool ok = false;
    for (auto _ : state) {
        if (how.value(0) == QStringLiteral("onefile")) {
            tools::cri::OneFileReport report(o.exportOptions, false, QDateTime(QDate(2024, 5, 17), QTime(14, 35, 7)));
            for (int row = 0; row < n; ++row) {
                rows.Process(row);
                report.AddRow(rows.Results(), rows.Levels(), rows.RowName(row));
            }
            ok = framework::WriteFileWholeFrom(root.filePath(QStringLiteral("one.txt")),
                                               [&report](const framework::BytesSink& out) { return report.Write(out); });
        } else {
            const QString folder = root.filePath(QStringLiteral("files"));
            QDir().mkpath(folder);
            dialogs.answers.push_back(folder);
            ok = tools::cri::ExportPlainTextReports(rows, o);
        }
    }
    QFile out(qEnvironmentVariable("TESSARA_PEAK_OUT"));
    if (ok && out.open(QIODevice::WriteOnly))
        out.write(QByteArray::number(before) + ' ' + QByteArray::number(peakKiB()));
}
[[maybe_unused]] const bool kPeakChild = [] {
    if (!qEnvironmentVariableIsSet("TESSARA_PEAK_CHILD"))
        return false;
    benchmark::RegisterBenchmark("BM_CriExportPeak_Child", PeakChild)->Iterations(1);
    return true;
}();

// The peak of one export in a child process: {before the export, at its end}
// in MiB, or {-1, -1}.
std::pair<double, double> ExportPeakMiB(const QString& how) {
    QTemporaryDir dir;
    const QString result = dir.filePath(QStringLiteral("peak"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESSARA_PEAK_CHILD"), how);
    env.insert(QStringLiteral("TESSARA_PEAK_OUT"), result);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^BM_CriExportPeak_Child/")});
    child.waitForFinished(-1);
    QFile f(result);
    if (!f.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QList<QByteArray> kib = f.readAll().split(' ');
    return {kib.value(0).toDouble() / 1024, kib.value(1).toDouble() / 1024};
}

// The one-file export of n rows with every field against the separate files
// of the same rows: the peak resident size of each, measured in a process
// of its own, and their ratio (the one file must stay within 1.5x). The
// one file's rows are written to scratch files as they are made, so its
// peak does not grow with its text.
void BM_CriOneFilePeakMemory(benchmark::State& state) {
    benchsupport::app();
    const int n = static_cast<int>(state.range(0));
    std::pair<double, double> one{}, separate{};
    for (auto _ : state) {
        one = ExportPeakMiB(QStringLiteral("onefile ") + QString::number(n));
        separate = ExportPeakMiB(QStringLiteral("separate ") + QString::number(n));
    }
    if (one.second < 0 || separate.second < 0) {
        state.SkipWithError("a child export failed");
        return;
    }
    state.counters["onefile_peak_mib"] = one.second;
    state.counters["separate_peak_mib"] = separate.second;
    state.counters["peak_ratio"] = one.second / separate.second;
    state.counters["onefile_growth_mib"] = one.second - one.first;
    state.counters["separate_growth_mib"] = separate.second - separate.first;
}
BENCHMARK(BM_CriOneFilePeakMemory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
