// The waits of the ISO 3664+ window's openings: the window opened as the
// user waits for it (built, shown, its posted events handled, painted and
// grabbed), with the first opening of the process beside the later ones;
// and the print dialog of "Print report..." after the page set-up's OK.

#include "bench/bench_app.h"
#include "bench/window_open.h"
#include "framework/print_dialog.h"
#include "tools/iso3664/iso_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The first ISO 3664+ window of the process, in ms: what its opening does
// once. The font database is read first, as the program's start-up reads
// it for the main window.
double FirstOpeningMs() {
    static const double ms = [] {
        {
            QLabel warm(QStringLiteral("Tessara"));
            benchmark::DoNotOptimize(warm.grab());
        }
        benchsupport::DrainEvents();
        if (framework::ExistingInstance<tools::ISO3664>())
            return -1.0;
        QElapsedTimer t;
        t.start();
        tools::ISO3664& w = framework::Instance<tools::ISO3664>();
        w.ShowFront();
        benchsupport::DrainEvents();
        benchmark::DoNotOptimize(w.Self()->grab());
        const double elapsed = static_cast<double>(t.nsecsElapsed()) / 1e6;
        benchsupport::DestroyWindow(w);
        return elapsed;
    }();
    return ms;
}

// Later openings, with the first one as `first_open_ms` (-1 when another
// benchmark of the run opened the window before).
void BM_ISO_Open(benchmark::State& state) {
    benchsupport::app();
    state.counters["first_open_ms"] = FirstOpeningMs();
    benchsupport::OpenWindowRounds<tools::ISO3664>(state);
}
BENCHMARK(BM_ISO_Open)->Unit(benchmark::kMillisecond);

// From the page set-up dialog's OK to the print dialog on the screen, as
// the production bindings build both (Qt's dialogs over the report's
// printer): within 0.2 s.
void BM_ISO_PrintDialogAfterPageSetup(benchmark::State& state) {
    benchsupport::app();
    QPrinter pageSetupPrinter(QPrinter::ScreenResolution);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QPageSetupDialog> pageSetup = framework::BuildPageSetupDialog(pageSetupPrinter);
        pageSetup->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        pageSetup->accept();
        pageSetup.reset();
        // The report's printer, as its printer set-up makes it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setResolution(600);
        framework::ApplyPrinterSettings(printer, framework::PrinterSettingsOf(pageSetupPrinter));
        std::unique_ptr<QPrintDialog> print = framework::BuildPrintDialog(printer);
        print->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        print->reject();
        print.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ISO_PrintDialogAfterPageSetup)->Unit(benchmark::kMillisecond);

}  // namespace
