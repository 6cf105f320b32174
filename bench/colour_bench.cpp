#include "bench/kept_state.h"
#include "colour/global_variables.h"
#include "colour/display_colour.h"
#include "colour/icc_profile.h"

#include <QByteArray>

#include <cstdint>

#include <benchmark/benchmark.h>

namespace gv = GlobalVariables;

namespace {

void setUpSRGB() {
    gv::resetForTests();
    gv::Array<double, 2> p(2, 2);
    const double prim[3][3] = {{0.64, 0.33, 0.03}, {0.30, 0.60, 0.10}, {0.15, 0.06, 0.79}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p(i, j) = prim[i][j];
    gv::Array<double, 1> w(2);
    w(0) = 0.3127;
    w(1) = 0.3290;
    w(2) = 0.3583;
    gv::makeXYZ2RGB(p, w);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            gv::RGBtoXYZ(22, i, j) = gv::RGB_to_XYZ(i, j);
            gv::XYZtoRGB(22, i, j) = gv::XYZ_to_RGB(i, j);
        }
    const double curve[5] = {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455};
    for (int k = 0; k < 5; ++k)
        gv::gamma(22, k) = curve[k];
    gv::spaceID = 22;
    gv::gammaMode = 1;
    gv::PrefRGBvsRGB_clipXYZ = "1";
}

void BM_XYZ2Lab(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    gv::resetForTests();
    double y = 20;
    for (auto _ : state) {
        gv::XYZvector(0) = 18;
        gv::XYZvector(1) = y;
        gv::XYZvector(2) = 25;
        gv::XYZ2Lab(u"D65", 2);
        benchmark::DoNotOptimize(gv::LabVector(0));
        y = y < 90 ? y + 0.01 : 20;
    }
}
BENCHMARK(BM_XYZ2Lab);

void BM_Lab2XYZ(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    gv::resetForTests();
    double L = 20;
    for (auto _ : state) {
        gv::LabVector(0) = L;
        gv::LabVector(1) = 12;
        gv::LabVector(2) = -30;
        gv::Lab2XYZ(u"D50", 2, u"1");
        benchmark::DoNotOptimize(gv::XYZvector(0));
        L = L < 90 ? L + 0.01 : 20;
    }
}
BENCHMARK(BM_Lab2XYZ);

// R'G'B' as a user types it: decode, to XYZ, back to linear RGB, encode.
void BM_RGB_XYZ_RGBprime(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    setUpSRGB();
    double r = 10;
    for (auto _ : state) {
        gv::RGBprime(0) = r;
        gv::RGBprime(1) = 128;
        gv::RGBprime(2) = 200;
        gv::RGBprime2RGB();
        gv::RGB2XYZ();
        gv::XYZ2RGB();
        gv::RGB2RGBprime();
        benchmark::DoNotOptimize(gv::RGBprime(0));
        r = r < 250 ? r + 0.5 : 10;
    }
}
BENCHMARK(BM_RGB_XYZ_RGBprime);

void BM_xy2CCT(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    gv::resetForTests();
    colour::FillCCTuvTable(gv::CCTuv);
    double x = 0.30;
    for (auto _ : state) {
        gv::xyYvector(0) = x;
        gv::xyYvector(1) = 0.33;
        int cct = 0;
        double duv = 0;
        benchmark::DoNotOptimize(gv::xy2CCT_NIST2013(gv::xyYvector, cct, duv));
        benchmark::DoNotOptimize(duv);
        x = x < 0.45 ? x + 0.0001 : 0.30;
    }
}
BENCHMARK(BM_xy2CCT);

void BM_FillCCTuvTable(benchmark::State& state) {
    gv::Array<double, 2> table(2, 1847);
    for (auto _ : state) {
        colour::FillCCTuvTable(table);
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BM_FillCCTuvTable)->Unit(benchmark::kMillisecond);

void BM_XYZ2RGBprime_Display(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    gv::resetForTests();
    gv::illuminant(2, 0) = 0.345666841;
    gv::illuminant(2, 1) = 0.35848671;
    gv::illuminant(2, 2) = 0.295846448;
    colour::IccTransform display, proof;
    colour::MakeDisplayTransforms(colour::IccProfile::CreateSRGBProfile(), display, proof);
    double y = 10;
    for (auto _ : state) {
        gv::XYZvector(0) = 30;
        gv::XYZvector(1) = y;
        gv::XYZvector(2) = 20;
        gv::XYZ2RGBprime_Display(display, proof);
        benchmark::DoNotOptimize(gv::RGBprime(0));
        y = y < 80 ? y + 0.01 : 10;
    }
}
BENCHMARK(BM_XYZ2RGBprime_Display);

// The display transforms of a window on a screen without a monitor profile,
// which gets the built-in sRGB profile: found again by the profile's bytes.
void BM_DisplayTransforms_BuiltInSRGB(benchmark::State& state) {
    colour::IccTransform display, proof;
    for (auto _ : state) {
        colour::MakeDisplayTransforms(colour::IccProfile::CreateSRGBProfile(), display, proof);
        benchmark::DoNotOptimize(display.isNull());
    }
}
BENCHMARK(BM_DisplayTransforms_BuiltInSRGB)->Unit(benchmark::kMillisecond);

// The same for a profile not seen before (an sRGB profile with another
// creation time on every round): what an opening costs when the cache misses.
void BM_DisplayTransforms_NewProfile(benchmark::State& state) {
    const QByteArray srgb = colour::IccProfile::CreateSRGBProfile().SaveProfileToMemory();
    colour::IccTransform display, proof;
    std::uint16_t second = 0;
    for (auto _ : state) {
        QByteArray bytes = srgb;
        // The header's creation time: bytes 24-35, the seconds at 34-35.
        ++second;
        bytes[34] = char(second >> 8);
        bytes[35] = char(second & 0xFF);
        const colour::IccProfile p = colour::IccProfile::OpenProfileFromMemory(bytes);
        colour::MakeDisplayTransforms(p, display, proof);
        benchmark::DoNotOptimize(display.isNull());
    }
}
BENCHMARK(BM_DisplayTransforms_NewProfile)->Unit(benchmark::kMillisecond);

}  // namespace
