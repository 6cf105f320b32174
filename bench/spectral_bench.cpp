// Speed of the spectral routines, the status densities and one L*a*b* to
// Munsell conversion over the renotation table.

#include "colour/density.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/radius_search.h"
#include "colour/spectral.h"

#include "tests/colour/munsell_fixture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace gv = GlobalVariables;

namespace {

void FillSpectrum()
{
    for (int i = 0; i < 36; ++i) gv::spectrumVector(i) = 0.2 + 0.6 * i / 35.0;
}

// The names as the windows pass them: string literals, not texts decoded
// at every call.
void BM_spectrumCOMP_Lab(benchmark::State& state)
{
    FillSpectrum();
    const QString illuminant = QStringLiteral("D50"), space = QStringLiteral("L*a*b*");
    for (auto _ : state) benchmark::DoNotOptimize(gv::spectrumCOMP(illuminant, 2, space));
}
BENCHMARK(BM_spectrumCOMP_Lab);

void BM_spectrumCOMP_C_Lab(benchmark::State& state)
{
    FillSpectrum();
    const QString illuminant = QStringLiteral("C"), space = QStringLiteral("L*a*b*");
    for (auto _ : state) benchmark::DoNotOptimize(gv::spectrumCOMP(illuminant, 10, space));
}
BENCHMARK(BM_spectrumCOMP_C_Lab);

// The integration alone, without the text of the output step.
void BM_SpectrumToXYZ_10nm(benchmark::State& state)
{
    std::vector<double> s(36, 0.5);
    const QString name = QStringLiteral("C");
    for (auto _ : state) benchmark::DoNotOptimize(gv::SpectrumToXYZ_10nm(s, name, 2));
}
BENCHMARK(BM_SpectrumToXYZ_10nm);

void BM_spectrumCOMP_5nm_XYZ(benchmark::State& state)
{
    std::vector<double> s(71, 0.5);
    std::array<double, 3> v{};
    for (auto _ : state) benchmark::DoNotOptimize(gv::spectrumCOMP_5nm(s, "E", 2, "XYZ", v));
}
BENCHMARK(BM_spectrumCOMP_5nm_XYZ);

void BM_D_ISO(benchmark::State& state)
{
    std::array<double, 36> s{};
    for (int i = 0; i < 36; ++i) s[i] = 0.05 + 0.8 * i / 35.0;
    std::array<double, 5> r{};
    const QString status = QStringLiteral("Status T");
    for (auto _ : state) {
        gv::D_ISO(s, status, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_D_ISO);

// The Munsell table: the renotation test table of the sources. `make bench`
// runs from the source folder; TESSARA_SOURCE_DIR overrides.
bool LoadMunsellTable()
{
    const QString root = qEnvironmentVariableIsSet("TESSARA_SOURCE_DIR") ? qEnvironmentVariable("TESSARA_SOURCE_DIR")
                                                                         : QStringLiteral(".");
    return munsell_test::LoadMunsellFile(root + QStringLiteral("/tests/fixtures/munsell_hvc_fixture.csv"));
}

// One L*a*b* colour to Munsell per iteration, over the table loaded.
void RunConvert(benchmark::State& state)
{
    for (auto _ : state) {
        gv::LabVector(0) = 52.4;
        gv::LabVector(1) = 18.2;
        gv::LabVector(2) = 23.7;
        Munsell::Munsell_Convert();
        benchmark::DoNotOptimize(gv::Munsell_vector(0));
    }
}

void BM_Munsell_Convert(benchmark::State& state)
{
    if (!LoadMunsellTable()) {
        state.SkipWithError("Munsell test table not found");
        return;
    }
    state.counters["entries"] = gv::HVC_Data.extent(1);
    RunConvert(state);
}
BENCHMARK(BM_Munsell_Convert);

// Every step-th entry of the test table in HVC_Data; false when the table
// is missing.
bool LoadThinnedTable(benchmark::State& state, int step)
{
    if (!LoadMunsellTable()) {
        state.SkipWithError("Munsell test table not found");
        return false;
    }
    const gv::Array<double, 2> whole = gv::HVC_Data;
    const int n = (whole.extent(1) + step - 1) / step;
    gv::HVC_Data = gv::Array<double, 2>(6, n - 1);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 7; ++c) gv::HVC_Data(c, i) = whole(c, i * step);
    state.counters["entries"] = n;
    return true;
}

// The same conversion over every 4th, every 2nd and every entry of the
// table: the cost per call as the table grows.
void BM_Munsell_Convert_TableSize(benchmark::State& state)
{
    if (LoadThinnedTable(state, int(state.range(0)))) RunConvert(state);
}
BENCHMARK(BM_Munsell_Convert_TableSize)->Arg(4)->Arg(2)->Arg(1);

// The radius search of that conversion alone, through the table's grid.
void BM_Munsell_Search_TableSize(benchmark::State& state)
{
    if (!LoadThinnedTable(state, int(state.range(0)))) return;
    gv::PointGrid grid;
    grid.build(gv::HVC_Data.block(0), gv::HVC_Data.block(1), gv::HVC_Data.block(2), gv::HVC_Data.extent(1), 11.5);
    std::size_t found = 0;
    for (auto _ : state) {
        const gv::RadiusResult r = gv::RadiusCandidates(grid, 52.4, 18.2, 23.7);
        found = r.entries.size();
        benchmark::DoNotOptimize(r.entries.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_Munsell_Search_TableSize)->Arg(4)->Arg(2)->Arg(1);

// xyY (Illuminant C, 2°) to the Munsell texts, as a measured colour is shown.
void BM_xyY2Munsell(benchmark::State& state)
{
    if (!LoadMunsellTable()) {
        state.SkipWithError("Munsell test table not found");
        return;
    }
    double x = 0.35;
    for (auto _ : state) {
        gv::xyYvector(0) = x;
        gv::xyYvector(1) = 0.36;
        gv::xyYvector(2) = 30;
        gv::xyY2XYZ();
        gv::XYZ2Lab(u"C", 2);
        Munsell::Munsell_Convert();
        benchmark::DoNotOptimize(gv::Munsell_vector(0));
        x = x < 0.40 ? x + 0.0001 : 0.35;
    }
}
BENCHMARK(BM_xyY2Munsell);

// Munsell notation to xyY (Illuminant C, 2°).
void BM_Munsell2xyY(benchmark::State& state)
{
    if (!LoadMunsellTable()) {
        state.SkipWithError("Munsell test table not found");
        return;
    }
    Munsell::HVCTables t;
    Munsell::Munsell_ReorderHVC(t);
    const QString family = QStringLiteral("YR");
    double hue = 1;
    for (auto _ : state) {
        Munsell::HVC2Lab_C(t, {hue, 5.5, 7.2}, family);
        gv::XYZ2xyY(u"C", 2);
        benchmark::DoNotOptimize(gv::xyYvector(0));
        hue = hue < 9.9 ? hue + 0.01 : 1;
    }
}
BENCHMARK(BM_Munsell2xyY);

void BM_Munsell_Sort(benchmark::State& state)
{
    if (!LoadMunsellTable()) {
        state.SkipWithError("Munsell test table not found");
        return;
    }
    gv::LabVector(0) = 52.4;
    gv::LabVector(1) = 18.2;
    gv::LabVector(2) = 23.7;
    for (auto _ : state) {
        Munsell::Munsell_Sort();
        benchmark::DoNotOptimize(gv::HVC_Raw(0, 0));
    }
}
BENCHMARK(BM_Munsell_Sort);

void BM_Munsell_HVC2Lab(benchmark::State& state)
{
    if (!LoadMunsellTable()) {
        state.SkipWithError("Munsell test table not found");
        return;
    }
    Munsell::HVCTables t;
    Munsell::Munsell_ReorderHVC(t);
    for (auto _ : state) benchmark::DoNotOptimize(Munsell::HVC2Lab_C(t, {3.7, 5.5, 7.2}, "YR"));
}
BENCHMARK(BM_Munsell_HVC2Lab);

}  // namespace
