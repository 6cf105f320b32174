// Speed of the Whiteness window: the filing of a paper reading (Wh_input
// with its D65 and D50 colour values, the slot's controls and Wh_Compute),
// once as the same reading filed again into a hidden window (the numbers
// and texts; floor BM_Floor_WhitenessPaperOnWh in floor_kernels.cpp) and
// once as new papers filed in turn into the shown window (every shown
// value changes; floor BM_Floor_WhitenessPaperOnWhFields here, with the
// texts set into fields), that filing with the repaint it asks for, the
// screen graph of a paint, a 2X image with its PNG, and the report text.

#include "bench/bench_app.h"
#include "bench/whiteness_floor.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/whiteness/whiteness_report.h"
#include "tools/whiteness/whiteness_window.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>

namespace gv = GlobalVariables;

namespace {

tools::Whiteness& window() {
    benchsupport::app();
    return framework::Instance<tools::Whiteness>();
}

void reading(double base) {
    for (int i = 0; i < 36; ++i) {
        const double nm = 380.0 + 10.0 * i;
        gv::spectrumVector(i) = base + 0.2 * std::exp(-std::pow((nm - 440.0) / 20.0, 2.0));
    }
}

void reading(const whfloor::Reading& r) {
    for (int i = 0; i < 36; ++i)
        gv::spectrumVector(i) = r[static_cast<size_t>(i)];
}

// The repaint the event loop does before the next reading: the update
// requests posted by the filing drawn into the window's backing store.
void paintPending() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The fields a new "Paper on Wh" reading writes: its L*a*b*, whiteness,
// tint, brightness, opacity and fluorescence.
constexpr int kChangedFields[] = {1, 3, 4, 5, 7, 8};

// The window as the user files a reading into it: shown and painted, the
// three papers measured. True when the two readings filed in turn change
// every field a new paper changes, so that no unchanged text is passed by.
bool shownWithPapers(tools::Whiteness& w, const std::array<whfloor::Reading, 2>& papers) {
    w.ShowFront();
    for (int slot : {0, 2, 1}) {
        reading(slot == 0 ? 0.78 : 0.86);
        w.Wh_input(slot);
    }
    std::array<QString, 6> before;
    reading(papers[1]);
    w.Wh_input(1);
    for (size_t f = 0; f < before.size(); ++f)
        before[f] = w.WhData(kChangedFields[f]).Text();
    reading(papers[0]);
    w.Wh_input(1);
    paintPending();
    for (size_t f = 0; f < before.size(); ++f)
        if (w.WhData(kChangedFields[f]).Text() == before[f])
            return false;
    return true;
}

// The same reading filed again into "Paper on Wh" of the hidden window, the
// three papers measured: every result computed and written as text, the
// fields' unchanged texts passed by and nothing painted; the engine's and
// the window's own share of a reading, against the numbers and texts of
// BM_Floor_WhitenessPaperOnWh.
void BM_WhitenessInputPaperOnWh(benchmark::State& state) {
    tools::Whiteness& w = window();
    for (int slot : {0, 2, 1}) {
        reading(slot == 0 ? 0.78 : 0.86);
        w.Wh_input(slot);
    }
    // The reading made once: the loop times the filing, not the making of
    // its synthetic values.
    reading(0.86);
    std::array<double, 36> values{};
    for (int i = 0; i < 36; ++i)
        values[static_cast<size_t>(i)] = gv::spectrumVector(i);
    for (auto _ : state) {
        for (int i = 0; i < 36; ++i)
            gv::spectrumVector(i) = values[static_cast<size_t>(i)];
        w.Wh_input(1);
        benchmark::DoNotOptimize(w.Wh_CIE);
    }
}
BENCHMARK(BM_WhitenessInputPaperOnWh)->Unit(benchmark::kMicrosecond);

// New readings filed into "Paper on Wh" on the shown window, two papers in
// turn as readings of new papers come, each followed by the repaint it asks
// for, as the event loop draws it before the next reading. With
// `fileTimedAlone` only the filing is timed, else the filing and its paint.
void fileReadings(benchmark::State& state, bool fileTimedAlone) {
    tools::Whiteness& w = window();
    const std::array<whfloor::Reading, 2> papers{whfloor::PaperReading(0), whfloor::PaperReading(1)};
    if (!shownWithPapers(w, papers))
        state.SkipWithError("the two readings leave a shown value unchanged");
    size_t next = 1;
    for (auto _ : state) {
        reading(papers[next]);
        next ^= 1;
        const auto start = std::chrono::steady_clock::now();
        w.Wh_input(1);
        if (fileTimedAlone)
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        paintPending();
    }
    benchmark::DoNotOptimize(w.Wh_CIE);
    w.Hide();
    paintPending();
}

void BM_WhitenessInputNewPaperShown(benchmark::State& state) { fileReadings(state, true); }
BENCHMARK(BM_WhitenessInputNewPaperShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same filing with the repaint it asks for: what the user waits for.
void BM_WhitenessInputNewPaperPainted(benchmark::State& state) { fileReadings(state, false); }
BENCHMARK(BM_WhitenessInputNewPaperPainted)->Unit(benchmark::kMicrosecond);

// Floor of the filing with its display: the numbers and texts of
// BM_Floor_WhitenessPaperOnWh, each text set into its own read-only Qt line
// edit of a shown plain window (the result fields' kind, font, size and
// alignment) where it changed; timed like BM_WhitenessInputNewPaperShown, the
// repaint drawn after each round untimed.
void BM_Floor_WhitenessPaperOnWhFields(benchmark::State& state) {
    benchsupport::app();
    QWidget plain;
    plain.resize(600, 500);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    std::array<QLineEdit*, 7> fields{};
    for (size_t f = 0; f < fields.size(); ++f) {
        fields[f] = new QLineEdit(&plain);
        fields[f]->setReadOnly(true);
        fields[f]->setFont(font);
        fields[f]->setAlignment(Qt::AlignHCenter);
        fields[f]->setGeometry(20 + 60 * static_cast<int>(f), 20, f == 0 ? 142 : 50, 20);
    }
    plain.show();
    paintPending();
    whfloor::PaperOnWh paper;
    const std::array<whfloor::Reading, 2> readings{whfloor::PaperReading(0), whfloor::PaperReading(1)};
    char text[64];
    int len = 0;
    const auto put = [&](char c) { text[len++] = c; };
    // Sets the text built in `text` into field f where it differs.
    const auto show = [&](size_t f) {
        const QString t = QString::fromLatin1(text, len);
        if (fields[f]->text() != t)
            fields[f]->setText(t);
        len = 0;
    };
    size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        paper.File(readings[next]);
        paper.PutLab(put);
        show(0);
        whfloor::putFixed(put, paper.W, 1);
        show(1);
        whfloor::putFixed(put, paper.T, 2);
        show(2);
        whfloor::putFixed(put, paper.brightness, 1);
        show(3);
        whfloor::putFixed(put, paper.brightnessFiltered, 1);
        show(4);
        whfloor::putFixed(put, paper.opacity, 1);
        put('%');
        show(5);
        whfloor::putFixed(put, paper.brightness - paper.brightnessFiltered, 1);
        show(6);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(paper.W1);
        benchmark::DoNotOptimize(paper.W2);
        next ^= 1;
        paintPending();
    }
}
BENCHMARK(BM_Floor_WhitenessPaperOnWhFields)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The three papers, both backings and the filter measured and shown, every grid on.
tools::Whiteness& fullWindow() {
    tools::Whiteness& w = window();
    static const bool filled = [&w] {
        for (int slot : {0, 2, 1}) {
            reading(slot == 0 ? 0.78 : 0.86);
            w.Wh_input(slot);
        }
        reading(0.03);
        w.Wh_inputBacking(0);
        reading(0.91);
        w.Wh_inputBacking(1);
        w.WhShowBox(5).SetValue(true);
        w.Wh_gridHor = w.Wh_gridHorSecond = w.Wh_gridVer = w.Wh_gridY1 = true;
        return true;
    }();
    (void)filled;
    return w;
}

void BM_WhitenessScreenGraph(benchmark::State& state) {
    tools::Whiteness& w = fullWindow();
    for (auto _ : state) {
        w.spectrumDraw(0);
        benchmark::DoNotOptimize(w.spectrumPict);
    }
}
BENCHMARK(BM_WhitenessScreenGraph)->Unit(benchmark::kMillisecond);

void BM_WhitenessImage2XWithPng(benchmark::State& state) {
    tools::Whiteness& w = fullWindow();
    const wh::GraphNotes notes = w.graphNotes();
    for (auto _ : state) {
        const QImage image = wh::GraphPicture(w.graphView(2.0), 2.0, &notes);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(BM_WhitenessImage2XWithPng)->Unit(benchmark::kMillisecond);

void BM_WhitenessReportText(benchmark::State& state) {
    wh::ReportSnapshot s;
    s.enabled.fill(true);
    s.papers.fill(true);
    s.backings.fill(true);
    for (auto& row : s.spectra)
        row.fill(0.8765);
    s.code = QStringLiteral("i1Pro3(LA)NoAmb");
    s.prefWhUVfilter = QStringLiteral("External");
    s.date = QDate(2026, 3, 5);
    s.time = QStringLiteral("14:03:09");
    for (auto _ : state)
        benchmark::DoNotOptimize(wh::ReportText(s));
}
BENCHMARK(BM_WhitenessReportText)->Unit(benchmark::kMicrosecond);

}  // namespace
