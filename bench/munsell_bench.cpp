// The Munsell window's typed input: one cleaning of a keystroke, and the
// engine work of one Munsell-zone keystroke with both automatic inputs on
// (the zone's conversion, the two copies and the conversions they set off).

#include "bench/kept_state.h"
#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "tests/colour/munsell_fixture.h"
#include "framework/instance.h"
#include "framework/window_list.h"
#include "tests/tools/rgb_vs_rgb/colour_tables.h"
#include "tools/munsell/munsell_input.h"
#include "tools/munsell/munsell_window.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::app;

// The full cleaning of an L* box as it is left, in the window's form.
void BM_Munsell_CleanDataIn(benchmark::State& state) {
    const QString typed[] = {QStringLiteral("12a.5"), QStringLiteral("-250"), QStringLiteral("70,8"),
                             QStringLiteral("0")};
    const io::NumberForm form = tools::munsell::DataInForm(-1);
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(io::CleanNumber(typed[k++ % 4], -200.0f, 200.0f, false, form, QLatin1Char('.')));
    }
}
BENCHMARK(BM_Munsell_CleanDataIn);

void BM_Munsell_KeystrokeWithAutoInput(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    app();
    GlobalVariables::resetForTests();
    rgbtest::loadColourTables();
    GlobalVariables::spaceIDStr(22) = QStringLiteral("sRGB");
    tools::Munsell& m = framework::Instance<tools::Munsell>();
    m.AutoInputBox(0).SetValue(true);
    m.AutoInputBox(1).SetValue(true);
    const QString chromas[] = {QStringLiteral("6.0"), QStringLiteral("8.0")};
    size_t k = 0;
    for (auto _ : state) m.HVCbox(2).SetText(chromas[k++ % 2]);
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_Munsell_KeystrokeWithAutoInput)->Unit(benchmark::kMicrosecond);

// The renotation table of the tests, reordered as the window reorders it.
const Munsell::HVCTables& fixtureTables() {
    GlobalVariables::resetForTests();
    GlobalVariables::PrefRGBvsRGB_clipXYZ = QStringLiteral("1");
    munsell_test::LoadMunsellFixture();
    static Munsell::HVCTables tables;
    Munsell::Munsell_ReorderHVC(tables);
    return tables;
}

// Munsell notation to xyY: the interpolation in the renotation table to
// L*a*b* under C, back to XYZ, and xyY.
void BM_MunsellToxyY(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    const Munsell::HVCTables& tables = fixtureTables();
    const QString family = QStringLiteral("YR");
    double C = 5.3;
    for (auto _ : state) {
        Munsell::HVC2Lab_C(tables, {4.2, 8.1, C}, family);
        GlobalVariables::XYZ2xyY(u"C", 2);
        benchmark::DoNotOptimize(GlobalVariables::xyYvector(0));
        C = C < 12 ? C + 0.01 : 5.3;
    }
}
BENCHMARK(BM_MunsellToxyY);

// The same with a new value on every call, as a list of notations is
// converted one after another: the value walks 2.1 to 8.9.
void BM_MunsellToxyY_NewValue(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    const Munsell::HVCTables& tables = fixtureTables();
    const QString family = QStringLiteral("YR");
    double V = 2.1;
    for (auto _ : state) {
        Munsell::HVC2Lab_C(tables, {4.2, V, 5.3}, family);
        GlobalVariables::XYZ2xyY(u"C", 2);
        benchmark::DoNotOptimize(GlobalVariables::xyYvector(0));
        V = V < 8.9 ? V + 0.0007 : 2.1;
    }
}
BENCHMARK(BM_MunsellToxyY_NewValue);

}  // namespace
