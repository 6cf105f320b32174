// Speed of the TM-30-20 report pages: the Full page (eight report pictures
// and the page) composed at 96 to 600 dpi, which should grow linearly with
// its pixels, and the page encoded in each of the four image formats.

#include "bench/bench_app.h"
#include "bench/cri_tables.h"
#include "framework/picture_io.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "platform/seam.h"
#include "shell/picture_save.h"
#include "tests/support/filling_disk.h"
#include "tools/cri/cri_results.h"
#include "tools/cri/tm30_report_data.h"
#include "tools/cri/tm30_report_pages.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "tests/colour/rendering_fluorescent.inc"

namespace cri = tools::cri;

namespace {

// Built on the first call and kept for the process, so the benchmarks share one evaluation. Each
// calls it before its timed loop, which keeps the table load and the computation out of the
// figures. The application and the tables come first because the results are computed from them.
const cri::Tm30ReportData& f11() {
    static const cri::Tm30ReportData data = [] {
        benchsupport::app();
        benchsupport::LoadCriTables();
        cri::CriResults r;
        cri::ComputeResults(kFluorescent[10], r);
        std::array<QString, 3> levels;
        cri::TM3018_categorize(r.TM3018, levels);
        // Highest indices again: 2 x 3 x 99 values, all set to a mid grey of 128 instead of
        // computed display colours.
        tessara::Array3<double> rgb(1, 2, 98);
        rgb.fill(128);
        return cri::ReportDataOf(r, levels, rgb);
    }();
    return data;
}

// Only the resolution varies between calls; the texts are fixed so that pages of different dpi
// carry the same content.
cri::Tm30ReportSettings settings(int dpi) {
    cri::Tm30ReportSettings s;
    s.PrefCRI_RptResolution = dpi;
    s.PrefCRI_RptSource = QStringLiteral("F11");
    s.PrefCRI_RptManufacturer = QStringLiteral("CIE");
    s.PrefCRI_RptModel = QStringLiteral("F11");
    s.PrefCRI_RptNotes = QStringLiteral("Tabulated CIE F11 at 5 nm.");
    s.ProgramVersion = cri::ProgramVersionText();
    return s;
}

void BM_FullReportPage(benchmark::State& state) {
    const cri::Tm30ReportData& d = f11();
    const int dpi = static_cast<int>(state.range(0));
    int64_t pixels = 0;
    for (auto _ : state) {
        const QImage page = cri::ComposeReportPage(cri::ReportStyle::Full, d, settings(dpi));
        pixels = static_cast<int64_t>(page.width()) * page.height();
        benchmark::DoNotOptimize(page.constBits());
    }
    // The fit runs over pixels, not dpi: going from 150 to 300 dpi doubles both sides and so gives
    // about four times the pixels. A linear fit against dpi would make a linear composer look
    // quadratic.
    state.SetComplexityN(pixels);
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_FullReportPage)->Arg(96)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReportPageEncoding(benchmark::State& state) {
    const framework::PictureFormat formats[] = {framework::PictureFormat::PNG, framework::PictureFormat::TIFF,
                                                framework::PictureFormat::BMP, framework::PictureFormat::JPEG};
    // Runs parallel to formats: the benchmark's argument, 0 to 3, indexes both, so a new format
    // needs an entry in each and a wider DenseRange.
    const char* names[] = {"png", "tif", "bmp", "jpg"};
    const auto f = static_cast<size_t>(state.range(0));
    // Composed once ahead of the loop, so only the saving is timed.
    const QImage page = cri::ComposeReportPage(cri::ReportStyle::Full, f11(), settings(300));
    QTemporaryDir dir;
    framework::PictureSaveOptions options;
    options.dpi = 300;
    options.jpegQuality = 100;
    options.tiffSamples = 3;
    options.tiffRowsPerStrip = 1;
    const QString path = dir.filePath(QStringLiteral("page.") + QLatin1String(names[f]));
    for (auto _ : state)
        benchmark::DoNotOptimize(framework::SavePicture(page, path, formats[f], options));
    state.SetLabel(names[f]);
}
BENCHMARK(BM_ReportPageEncoding)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The process's resident memory now, in bytes (Linux).
qint64 residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    // The second field of statm counts resident pages, hence the page size: 25000 pages of 4096
    // bytes are 102400000 bytes. The result is -1 when the file cannot be opened or has no second
    // field.
    return fields.size() > 1 ? fields[1].toLongLong() * qint64(sysconf(_SC_PAGESIZE)) : -1;
}

// Ten Full pages at 600 dpi saved one after another as PNG behind a disk
// whose sync is held (a slow disk): what the save queue holds once every
// page's bytes are made (held_mb, against the files' files_mb), and how
// much the process grew while they waited (rss_growth_mb).
void BM_TenFullPagesBehindAHeldSync(benchmark::State& state) {
    // Fetched before the first memory reading, so the report data does not count as growth.
    const cri::Tm30ReportData& d = f11();
    QTemporaryDir dir;
    framework::ScopedScriptedPrompt prompt;
    qint64 held = 0, files = 0, growth = 0;
    for (auto _ : state) {
        // Declared outside the inner block so that it outlives the seam that refers to it.
        test_support::HeldSync disk;
        {
            const platform::ScopedSeam<framework::FileWriteSeam> holding(disk);
            const qint64 before = residentBytes();
            for (int i = 0; i < 10; ++i) {
                const QImage page = cri::ComposeReportPage(cri::ReportStyle::Full, d, settings(600));
                shell::SavePictureFile(page, dir.filePath(QStringLiteral("page%1.png").arg(i)),
                                       framework::PictureFormat::PNG, {}, shell::SaveMessage());
            }
            // The order matters: the held bytes and the growth are read once the pages are encoded
            // but while their syncs are still held. The release then has to come before FinishAll,
            // which waits for the saves to end.
            framework::SaveQueue::WaitForBytes();
            held = framework::SaveQueue::HeldBytes();
            growth = residentBytes() - before;
            disk.Release();
            framework::SaveQueue::FinishAll();
        }
        // Reset in each iteration, so the sum covers one set of ten files, read after the queue
        // has finished them.
        files = 0;
        for (int i = 0; i < 10; ++i)
            files += QFileInfo(dir.filePath(QStringLiteral("page%1.png").arg(i))).size();
    }
    // The scripted prompt collects messages instead of showing them; one left here marks the run
    // as failed.
    if (!prompt.shown.empty())
        state.SkipWithError("a save failed");
    state.counters["held_mb"] = static_cast<double>(held) / (1 << 20);
    state.counters["files_mb"] = static_cast<double>(files) / (1 << 20);
    state.counters["rss_growth_mb"] = static_cast<double>(growth) / (1 << 20);
}
// Real time is used because waiting on the queue costs this thread little CPU time.
BENCHMARK(BM_TenFullPagesBehindAHeldSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
