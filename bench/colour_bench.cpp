#include "bench/kept_state.h"
#include "bench/ohno_floor.h"
#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/display_colour.h"
#include "colour/icc_profile.h"
#include "colour/text_format.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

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

// Floor of BM_xy2CCT: the engine's method with the steps each of its calls
// must take, and no more. A call (a call, not inlined into the loop, as the
// engine's is)
//  - reads x and y from the chromaticity's storage, as the engine reads
//    GlobalVariables::xyYvector (neither is a constant the compiler knows),
//    and takes them to u, v;
//  - checks the table: its storage, both upper bounds and a count of its
//    fills the same as when its squares were laid out (else lays them out
//    again);
//  - tests that u and v are finite and inside the grid of squares of side
//    1/512 over the table's entries and 0.0625 around them (else reads every
//    entry);
//  - finds the square's range of the entries that can be nearest to a point
//    in it the first time a point falls in it (an entry is left out when it
//    lies farther from the whole square than some entry's farthest corner,
//    or when a neighbour is nearer to all four corners), and scans that
//    range for the first nearest entry in one pass that keeps its branch, as
//    the engine's pass does;
//  - gives the markers of an entry at either end of the table (false, CCT
//    999 or 100001, Duv 1000), else takes the Ohno 2013 steps, rounds the
//    temperature half away from zero to a whole kelvin (inline, by the
//    truncation and its fraction) and gives the Duv marker (false, Duv 1000)
//    beyond 0.05 from the locus.
// It does not check the chromaticity's size, look for an earlier entry whose
// distance's square root ties with the nearest one's (it keeps the first
// smallest square), compare the table's entries with a copy after a fill,
// keep its squares per thread or for a second table, or read a crowded
// square (the hot end) through segments. Of these the engine takes the size
// check and the bookkeeping of a tie in every call; the others are not
// reached on the walk. The table is the engine's (FillCCTuvTable), read in
// place; the set-up checks that the floor gives the engine's result, CCT and
// Duv, on every point of the walk and on a few points off it.
class SquaresFloor {
public:
    explicit SquaresFloor(const gv::Array<double, 2>& table) : table_(table) { layOut(); }

    // xy2CCT_NIST2013 of the chromaticity xy[0], xy[1].
    [[gnu::noinline]] bool Cct(const double* xy, int& CCT, double& Duv) {
        const double x = xy[0], y = xy[1];
        const double den = -2 * x + 12 * y + 3;
        const double u = 4 * x / den, v = 6 * y / den;
        const double* data = table_.data();
        if (data != data_ || table_.ubound(0) != rows_ || table_.ubound(1) != last_ ||
            laidAt_ != fills_.load(std::memory_order_acquire)) [[unlikely]]
            layOut();
        const auto n = static_cast<std::size_t>(last_) + 1;
        const double* T = data_;
        const double* tu = data_ + n;
        const double* tv = data_ + 2 * n;

        int m = -1;
        double best = std::numeric_limits<double>::infinity();
        // u or v not finite falls outside.
        const double fu = (u - u0_) * 512, fv = (v - v0_) * 512;
        if (fu >= 0 && fu < nu_ && fv >= 0 && fv < nv_) [[likely]] {
            const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
            Range& r = squares_[static_cast<std::size_t>(iv * nu_ + iu)];
            if (r.count == 0) [[unlikely]]
                r = rangeOf(iu, iv);
            const double* su = tu + r.first;
            const double* sv = tv + r.first;
            for (int k = 0; k < r.count; ++k) {
                const double du = u - su[k], dv = v - sv[k], d = du * du + dv * dv;
                if (d < best) {
                    best = d;
                    m = r.first + k;
                    // Keeps the branch: the compiler would otherwise make
                    // the pass a running minimum, each step waiting on the
                    // one before (slower than the engine's pass, which
                    // keeps one).
                    asm volatile("");
                }
            }
        } else {
            for (int i = 0; i <= last_; ++i) {
                const double du = u - tu[i], dv = v - tv[i], d = du * du + dv * dv;
                if (d < best) best = d, m = i;
            }
        }

        if (m <= 0 || m == last_) {
            CCT = m == last_ ? 100001 : 999;
            Duv = 1000;
            return false;
        }
        double duv = 0;
        CCT = ohnofloor::RoundHalfAway(ohnofloor::StepsAt(T, tu, tv, m, best, u, v, duv), text::RoundToInt32);
        if (std::fabs(duv) > 0.05) {
            Duv = 1000;
            return false;
        }
        Duv = duv;
        return true;
    }

private:
    struct Range {
        int first = 0, count = 0;
    };

    // The squares of the table as it stands, none of their ranges known yet.
    [[gnu::noinline]] void layOut() {
        data_ = table_.data();
        rows_ = table_.ubound(0);
        last_ = table_.ubound(1);
        laidAt_ = fills_.load(std::memory_order_acquire);
        const auto n = static_cast<std::size_t>(last_) + 1;
        const double* tu = data_ + n;
        const double* tv = data_ + 2 * n;
        const auto [ulo, uhi] = std::minmax_element(tu, tu + n);
        const auto [vlo, vhi] = std::minmax_element(tv, tv + n);
        u0_ = std::floor((*ulo - 0.0625) * 512) / 512;
        v0_ = std::floor((*vlo - 0.0625) * 512) / 512;
        nu_ = static_cast<int>(std::ceil((*uhi + 0.0625 - u0_) * 512));
        nv_ = static_cast<int>(std::ceil((*vhi + 0.0625 - v0_) * 512));
        squares_.assign(static_cast<std::size_t>(nu_ * nv_), Range{});
    }

    Range rangeOf(int iu, int iv) const {
        const double ua = u0_ + iu / 512.0, va = v0_ + iv / 512.0, side = 1 / 512.0;
        const double cu[4] = {ua, ua + side, ua, ua + side}, cv[4] = {va, va, va + side, va + side};
        const int n = last_ + 1;
        const double* tu = data_ + n;
        const double* tv = data_ + 2 * n;
        auto d2 = [&](int i, int c) {
            const double du = cu[c] - tu[i], dv = cv[c] - tv[i];
            return du * du + dv * dv;
        };
        // Every point of the square lies within `reach` of some entry.
        double reach = 1e300;
        for (int i = 0; i < n; ++i)
            reach = std::min(reach, std::max({d2(i, 0), d2(i, 1), d2(i, 2), d2(i, 3)}));
        auto nearerEverywhere = [&](int j, int i) {
            if (j < 0 || j >= n) return false;
            for (int c = 0; c < 4; ++c)
                if (!(d2(j, c) < d2(i, c))) return false;
            return true;
        };
        int lo = n, hi = -1;
        for (int i = 0; i < n; ++i) {
            const double du = std::max({ua - tu[i], tu[i] - ua - side, 0.0});
            const double dv = std::max({va - tv[i], tv[i] - va - side, 0.0});
            if (du * du + dv * dv > reach || nearerEverywhere(i - 1, i) || nearerEverywhere(i + 1, i)) continue;
            lo = std::min(lo, i), hi = std::max(hi, i);
        }
        return {lo, hi - lo + 1};
    }

    // A count of the table's fills, as the engine keeps one: nothing fills
    // the table while the floor runs, but every call reads and compares it.
    static inline std::atomic<std::uint64_t> fills_{1};

    const gv::Array<double, 2>& table_;
    // The table the squares were laid out for.
    const double* data_ = nullptr;
    int rows_ = -1, last_ = -1;
    std::uint64_t laidAt_ = 0;
    double u0_ = 0, v0_ = 0;
    int nu_ = 0, nv_ = 0;
    std::vector<Range> squares_;
};

void BM_Floor_CCT_Ohno2013_Squares(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    gv::resetForTests();
    colour::FillCCTuvTable(gv::CCTuv);
    SquaresFloor floor(gv::CCTuv);
    // The engine's result, CCT and Duv (bit for bit) at every point of
    // BM_xy2CCT's walk, and at points off it: not finite, outside the grid,
    // at both ends of the table and beyond 0.05 from the locus.
    auto same = [&](double x, double y) {
        gv::xyYvector(0) = x;
        gv::xyYvector(1) = y;
        int cct = 0, floorCct = 0;
        double duv = 0, floorDuv = 0;
        const bool ok = gv::xy2CCT_NIST2013(gv::xyYvector, cct, duv);
        const bool floorOk = floor.Cct(gv::xyYvector.data(), floorCct, floorDuv);
        return ok == floorOk && cct == floorCct && std::memcmp(&duv, &floorDuv, sizeof duv) == 0;
    };
    double x = 0.30;
    int points = 0;
    do {
        if (!same(x, 0.33)) return state.SkipWithError("the floor's result differs from the engine's on the walk");
        ++points;
        x = x < 0.45 ? x + 0.0001 : 0.30;
    } while (x != 0.30);
    const double inf = std::numeric_limits<double>::infinity();
    const double off[][2] = {{std::nan(""), 0.33}, {0.33, inf},   {0.9, 0.05},  {0.66, 0.34},
                             {0.24, 0.234},        {0.31, 0.36}, {0.30, 0.28}, {0.45, 0.41}};
    for (const auto& p : off)
        if (!same(p[0], p[1])) return state.SkipWithError("the floor's result differs from the engine's off the walk");
    state.counters["points"] = points;
    x = 0.30;
    for (auto _ : state) {
        gv::xyYvector(0) = x;
        gv::xyYvector(1) = 0.33;
        int cct = 0;
        double duv = 0;
        benchmark::DoNotOptimize(floor.Cct(gv::xyYvector.data(), cct, duv));
        benchmark::DoNotOptimize(duv);
        x = x < 0.45 ? x + 0.0001 : 0.30;
    }
}
BENCHMARK(BM_Floor_CCT_Ohno2013_Squares);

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
