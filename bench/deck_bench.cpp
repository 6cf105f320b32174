// The colour decks of the RGB vs RGB window: the L*C*h pad search over the
// Munsell deck with CIEDE2000, the five shipped decks joined into one
// Convert list, and the deck strip picture.

#include "bench/kept_state.h"
#include "colour/adaptation.h"
#include "bench/bench_app.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "data/colour_decks/sqlite_database.h"
#include "data/shipped_decks_path.h"
#include "framework/paths.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

namespace GV = GlobalVariables;

QApplication& app() { return benchsupport::app(); }

class DeckBenchWindow : public tools::Window1 {
public:
    using Window1::D1LchSort;
    using Window1::Deck1Pict;
    using Window1::DrawD1deckStrip;
    // Stand-in display step of the strip bands: the adaptation to D50 and
    // one conversion per band (the monitor transform is another concern).
    void RGB_COMPcolor() override {
        GV::CAT_make(GV::source, 2, 2, true);
        GV::illuminantID = 2;
        GV::XYZ2LabW1();
        for (int c = 0; c < 3; ++c)
            GV::RGBprime(c) = std::clamp(GV::LabVector(0) * 2.55, 0.0, 255.0);
    }
};

void loadWhites() {
    const double xy[5][2] = {{0.44757, 0.40745}, {0.31006, 0.31616}, {0.34567, 0.35850}, {0.31271, 0.32902},
                             {1.0 / 3, 1.0 / 3}};
    for (int r = 0; r < 5; ++r) {
        GV::illuminant(r, 0) = xy[r][0];
        GV::illuminant(r, 1) = xy[r][1];
        GV::illuminant(r, 2) = 1 - xy[r][0] - xy[r][1];
    }
    GV::PrefRGBvsRGB_CAT = "Bradford";
    GV::PrefRGBvsRGB_clipXYZ = "1";
    GV::Deck1illuminant = GV::Deck2illuminant = 3;
    GV::DeltaPad = 0.2;
    GV::DeltaExtent = 22;
}

// The first `count` chips of the shipped Munsell deck into D1_Compare.
void loadMunsellChips(int count) {
    auto db = decks::Database::openExisting(QStringLiteral(TESSARA_SHIPPED_DECKS), decks::Database::Mode::ReadOnly);
    decks::Statement st = db->query("SELECT rowID, X, Y, Z FROM Deck1");
    tessara::Array<double, 2> chips(3, count - 1);
    int i = 0;
    while (i < count && st.step()) {
        for (int r = 0; r < 4; ++r)
            chips(r, i) = st.columnDouble(r);
        ++i;
    }
    GV::D1_Compare = std::move(chips);
}

DeckBenchWindow& window() {
    app();
    static platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    static DeckBenchWindow* w = [] {
        GV::resetForTests();
        auto* win = new DeckBenchWindow();
        win->Construct();
        return win;
    }();
    // The state the window was built on, taken once and put back at every
    // run (the benchmark's kept state gives the other benchmarks theirs back).
    static const benchsupport::GlobalStateCopy built;
    built.Put();
    loadWhites();
    return *w;
}

void BM_PadSearchCIEDE2000(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    DeckBenchWindow& w = window();
    loadMunsellChips(int(state.range(0)));
    w.DeltaElistBox2().SetMenuValue(12);
    GV::GUImode = 0;
    for (auto _ : state) {
        GV::D1_LchPick = int(state.range(0) / 2);
        w.D1LchSort();
        benchmark::DoNotOptimize(GV::D1PadIndex(0, 0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PadSearchCIEDE2000)->Arg(684)->Arg(1367)->Arg(2734)->Unit(benchmark::kMillisecond)->Complexity();

void BM_JoinFiveShippedDecks(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    DeckBenchWindow& w = window();
    QTemporaryDir dir;
    framework::ScopedPaths paths(dir.path());
    QDir().mkpath(paths.paths().DocumentsFolder() + "/Zelvarin");
    const QString copy = paths.paths().DocumentsFolder() + "/Zelvarin/ColorDecks_R2.zvd";
    QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), copy);
    QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    decks::Database::openExisting(copy)->run("UPDATE deckInfo SET D2_ConLoad = 1");
    tessara::Array<QString, 1> names(4);
    for (int i = 0; i < 5; ++i)
        names(i) = QStringLiteral("deck %1").arg(i);
    GV::DeckNames = std::move(names);
    GV::GUImode = 1;
    for (auto _ : state) {
        GV::D2ConvertLoaded = false;
        GV::D2CompareLoaded = false;
        w.loadD2Convert();
        benchmark::DoNotOptimize(GV::D2_Convert.ubound(1));
    }
    state.counters["chips"] = GV::D2_Convert.extent(1);
    GV::GUImode = 0;
}
BENCHMARK(BM_JoinFiveShippedDecks)->Unit(benchmark::kMillisecond);

void BM_StripPicture(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    DeckBenchWindow& w = window();
    loadMunsellChips(2734);
    GV::GUImode = 0;
    for (auto _ : state) {
        w.Deck1Pict = QImage();
        w.DrawD1deckStrip();
        benchmark::DoNotOptimize(w.Deck1Pict.constBits());
    }
}
BENCHMARK(BM_StripPicture)->Unit(benchmark::kMillisecond);

}  // namespace
