// The prints and transparencies report: building its 142 items, filling
// them from a store of nine measured positions and laying the page out;
// and one page drawn to a PDF file.

#include "bench/bench_app.h"
#include "tools/iso3664/iso_data_set.h"
#include "tools/iso3664/report_layouts/iso_report_full.h"
#include "tools/iso3664/reports/iso_print_full.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Index 0 in each array is the row that ISO_test names, so the two have to change together.
// Brightness steps with the position, from 1900 at position 0 to 1990.4 at position 8.
iso::IsoStore NineMeasured() {
    iso::IsoStore s;
    s.ISO_test = 0;
    for (int p = 0; p <= 8; ++p) {
        s.ISO_testStatus(0, p) = 1;
        s.ISO_Bright(0, p) = 1900 + 11.3 * p;
        s.ISO_BrightNorm(0, p) = 95 + p;
        s.ISO_CCT(0, p) = 5000 + p;
        s.ISO_uv1976(0, p, 4) = 0.001 * p;
        for (int k = 0; k <= 8; ++k)
            s.ISO_CRI(0, p, k) = 85 + k;
        s.ISO_MI(0, p) = QStringLiteral("B");
        s.ISO_MIdata(0, p, 0) = 0.31 + 0.01 * p;
        // Positions 0, 3 and 6 get 0 in all four codes and the other six get 1, so the fill meets
        // both values.
        for (int c = 0; c <= 3; ++c)
            s.ISO_PFcode(0, p, c) = p % 3 == 0 ? 0 : 1;
    }
    return s;
}

// The snapshot holds only the address of s, so the store must live until the fill is done.
std::unique_ptr<tools::ISO3664reportFull> Filled(const iso::IsoStore& s) {
    iso::FullReportSnapshot snap;
    snap.store = &s;
    snap.targetText = QStringLiteral("D65");
    snap.criText = QStringLiteral("Auto");
    snap.miText = QStringLiteral("D50");
    for (QColor& c : snap.statusColours)
        c = QColor(0, 255, 0);
    auto report = std::make_unique<tools::ISO3664reportFull>();
    iso::ReportCells cells(*report);
    iso::FillFullReport(*report, cells, snap);
    return report;
}

void BM_IsoPrintBuildFillRun(benchmark::State& state) {
    const iso::IsoStore s = NineMeasured();
    for (auto _ : state) {
        // Made anew in each round, so construction, fill, layout and the release of the old report
        // all count in the time.
        auto report = Filled(s);
        tools::ISOdataSet data;
        benchmark::DoNotOptimize(report->Run(data, 8.5, 11));
    }
}
BENCHMARK(BM_IsoPrintBuildFillRun)->Unit(benchmark::kMicrosecond);

void BM_IsoPrintPageToPdf(benchmark::State& state) {
    benchsupport::app();
    const iso::IsoStore s = NineMeasured();
    auto report = Filled(s);
    tools::ISOdataSet data;
    // Laid out once before the loop, on the same 8.5 x 11 inch page as the Letter size below; the
    // rounds time only the printer set-up and the drawing.
    report->Run(data, 8.5, 11);
    QTemporaryDir dir;
    for (auto _ : state) {
        // The printer is fully set up before the painter opens on it, since Qt does not let these
        // settings change during painting. At 600 dpi a Letter page is 5100 x 6600 dots.
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        QPainter g(&printer);
        report->Document().Print(g, printer);
        // Ends the PDF document while the printer still exists, and inside the timed round.
        g.end();
    }
}
BENCHMARK(BM_IsoPrintPageToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
