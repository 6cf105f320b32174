#include "bench/kept_state.h"
#include "bench/ohno_floor.h"
#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/display_colour.h"
#include "colour/icc_profile.h"
#include "colour/text_format.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Floor of BM_xy2CCT that searches as the engine does: a kept grid of squares
// of side 1/512 over the Planckian table and 0.0625 around it, each square's
// range of the entries that can be nearest to a point in it found the first
// time a point falls in it (an entry is left out when it lies farther from
// the whole square than some entry's farthest corner, or when a neighbour is
// nearer to all four corners), a scan of that range for its nearest entry,
// then the Ohno 2013 steps. The table is the engine's (FillCCTuvTable), as
// plain columns; the set-up checks that the floor gives the engine's CCT on
// every point of the walk.
class SquaresFloor {
public:
    explicit SquaresFloor(const gv::Array<double, 2>& table) {
        const int n = table.extent(1);
        T_.assign(table.block(0), table.block(0) + n);
        u_.assign(table.block(1), table.block(1) + n);
        v_.assign(table.block(2), table.block(2) + n);
        const auto [ulo, uhi] = std::minmax_element(u_.begin(), u_.end());
        const auto [vlo, vhi] = std::minmax_element(v_.begin(), v_.end());
        u0_ = std::floor((*ulo - 0.0625) * 512) / 512;
        v0_ = std::floor((*vlo - 0.0625) * 512) / 512;
        nu_ = static_cast<int>(std::ceil((*uhi + 0.0625 - u0_) * 512));
        nv_ = static_cast<int>(std::ceil((*vhi + 0.0625 - v0_) * 512));
        squares_.assign(static_cast<std::size_t>(nu_ * nv_), Range{});
    }

    // CCT (kelvin, not rounded) and Duv of (u, v) within the grid.
    double Cct(double u, double v, double& duv) {
        const int iu = static_cast<int>((u - u0_) * 512), iv = static_cast<int>((v - v0_) * 512);
        Range& r = squares_[static_cast<std::size_t>(iv * nu_ + iu)];
        if (r.count == 0) r = rangeOf(iu, iv);
        const double* su = u_.data() + r.first;
        const double* sv = v_.data() + r.first;
        int m = 0;
        double best = 1e300;
        for (int k = 0; k < r.count; ++k) {
            const double du = u - su[k], dv = v - sv[k], d = du * du + dv * dv;
            if (d < best) best = d, m = k;
        }
        return ohnofloor::StepsFromEntry(T_.data(), u_.data(), v_.data(), static_cast<int>(T_.size()), r.first + m,
                                         best, u, v, duv);
    }

private:
    struct Range {
        int first = 0, count = 0;
    };

    Range rangeOf(int iu, int iv) const {
        const double ua = u0_ + iu / 512.0, va = v0_ + iv / 512.0, side = 1 / 512.0;
        const double cu[4] = {ua, ua + side, ua, ua + side}, cv[4] = {va, va, va + side, va + side};
        const int n = static_cast<int>(u_.size());
        auto d2 = [&](int i, int c) {
            const double du = cu[c] - u_[i], dv = cv[c] - v_[i];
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
            const double du = std::max({ua - u_[i], u_[i] - ua - side, 0.0});
            const double dv = std::max({va - v_[i], v_[i] - va - side, 0.0});
            if (du * du + dv * dv > reach || nearerEverywhere(i - 1, i) || nearerEverywhere(i + 1, i)) continue;
            lo = std::min(lo, i), hi = std::max(hi, i);
        }
        return {lo, hi - lo + 1};
    }

    std::vector<double> T_, u_, v_;
    double u0_ = 0, v0_ = 0;
    int nu_ = 0, nv_ = 0;
    std::vector<Range> squares_;
};

void BM_Floor_CCT_Ohno2013_Squares(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    gv::resetForTests();
    colour::FillCCTuvTable(gv::CCTuv);
    SquaresFloor floor(gv::CCTuv);
    // BM_xy2CCT's walk: the engine's CCT at every point.
    double x = 0.30;
    int points = 0;
    do {
        gv::xyYvector(0) = x;
        gv::xyYvector(1) = 0.33;
        int cct = 0;
        double duv = 0, floorDuv = 0;
        gv::xy2CCT_NIST2013(gv::xyYvector, cct, duv);
        const double d = -2 * x + 12 * 0.33 + 3;
        if (text::RoundToInt32(floor.Cct(4 * x / d, 6 * 0.33 / d, floorDuv)) != cct)
            return state.SkipWithError("the floor's CCT differs from the engine's on the walk");
        ++points;
        x = x < 0.45 ? x + 0.0001 : 0.30;
    } while (x != 0.30);
    state.counters["points"] = points;
    x = 0.30;
    for (auto _ : state) {
        const double y = 0.33, d = -2 * x + 12 * y + 3;
        double duv;
        benchmark::DoNotOptimize(floor.Cct(4 * x / d, 6 * y / d, duv));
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
