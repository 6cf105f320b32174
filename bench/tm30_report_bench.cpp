// Speed of the TM-30-20 report pages: the Full page (eight report pictures
// and the page) composed at 96 to 600 dpi, which should grow linearly with
// its pixels, and the page encoded in each of the four image formats.

#include "bench/bench_app.h"
#include "bench/cri_tables.h"
#include "framework/picture_io.h"
#include "tools/cri/cri_results.h"
#include "tools/cri/tm30_report_data.h"
#include "tools/cri/tm30_report_pages.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "tests/colour/rendering_fluorescent.inc"

namespace cri = tools::cri;

namespace {

const cri::Tm30ReportData& f11() {
    static const cri::Tm30ReportData data = [] {
        benchsupport::app();
        benchsupport::LoadCriTables();
        cri::CriResults r;
        cri::ComputeResults(kFluorescent[10], r);
        std::array<QString, 3> levels;
        cri::TM3018_categorize(r.TM3018, levels);
        tessara::Array3<double> rgb(1, 2, 98);
        rgb.fill(128);
        return cri::ReportDataOf(r, levels, rgb);
    }();
    return data;
}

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
    state.SetComplexityN(pixels);
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_FullReportPage)->Arg(96)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReportPageEncoding(benchmark::State& state) {
    const framework::PictureFormat formats[] = {framework::PictureFormat::PNG, framework::PictureFormat::TIFF,
                                                framework::PictureFormat::BMP, framework::PictureFormat::JPEG};
    const char* names[] = {"png", "tif", "bmp", "jpg"};
    const auto f = static_cast<size_t>(state.range(0));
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

}  // namespace
