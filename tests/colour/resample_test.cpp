/*
 * Checks the three resamplers that turn 36 samples into 71, and the triangular smoother that works
 * in place. Input i lands in output slot 2i and the odd slots between are interpolated, so even
 * slots are checked as copies and odd slots show what tells one method from another. Spectrum
 * builds an input from a formula, Resample supplies the output array, and kMethods lets one test
 * body run over the three methods. Arrays are constructed with their last index, not their length.
 */
#include "colour/resample.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <span>

namespace {

using tessara::Array1;
using Resampler = std::function<void(const Array1<double>&, Array1<double>&)>;

// count is a number of values while Array1 takes its last index, hence count - 1: Spectrum(36, f)
// has the indices 0 to 35.
Array1<double> Spectrum(int count, const std::function<double(int)>& f) {
    Array1<double> s(count - 1);
    for (int i = 0; i < count; ++i) s(i) = f(i);
    return s;
}

// The 70 is a last index, so out has 71 slots: 36 for the copied inputs and 35 for the midpoints.
Array1<double> Resample(const Resampler& method, const Array1<double>& in) {
    Array1<double> out(70);
    method(in, out);
    return out;
}

// The plain-buffer test pairs these entries with its own array by index, so a method added or
// moved here must be added or moved there too.
const struct {
    const char* name;
    Resampler method;
} kMethods[] = {
    {"linear", GlobalVariables::InterpolateLinear},
    {"Lagrange", GlobalVariables::InterpolateLagrange},
    {"spline", GlobalVariables::InterpolateCubicSpline},
};

TEST(Resample5nm, EveryMethodKeepsConstantsAndRampsAndTheGivenValues) {
    for (const auto& m : kMethods) {
        const Array1<double> flat = Resample(m.method, Spectrum(36, [](int) { return 1.0; }));
        const Array1<double> ramp = Resample(m.method, Spectrum(36, [](int i) { return double(i); }));
        for (int k = 0; k <= 70; ++k) {
            EXPECT_NEAR(flat(k), 1.0, 1e-12) << m.name << " slot " << k;
            // Slot k stands at input position k / 2, so slot 7 of the ramp must read 3.5.
            EXPECT_NEAR(ramp(k), k / 2.0, 1e-12) << m.name << " slot " << k;
        }
        // The last slot is a copy of input 35, hence exact equality where the loop allows for
        // rounding.
        EXPECT_EQ(ramp(70), 35.0) << m.name;
    }
}

// The plain-buffer resamplers (the 5 nm CRI's) give the bounded arrays'
// values to the bit, on a spectrum with lines, steps and tiny values.
TEST(Resample5nm, PlainBuffersGiveTheSameBits) {
    using Plain = void (*)(std::span<const double, 36>, std::span<double, 71>);
    const Plain plain[] = {GlobalVariables::InterpolateLinearPlain, GlobalVariables::InterpolateLagrangePlain,
                           GlobalVariables::InterpolateCubicSplinePlain};
    // At i = 0 the other terms vanish and 1e-300 is all that is left; from i = 1 on it is lost in
    // the larger terms. The lines of 40 stand at i = 3, 10, 17, 24 and 31.
    const Array1<double> in = Spectrum(36, [](int i) {
        return (i % 7 == 3 ? 40.0 : 0.0) + (i > 20 ? 1.0 / 3.0 : 1e-300) + 0.1 * i * i - 0.003 * i * i * i;
    });
    std::array<double, 36> raw;
    for (int i = 0; i < 36; ++i) raw[static_cast<std::size_t>(i)] = in(i);
    for (std::size_t m = 0; m < std::size(kMethods); ++m) {
        const Array1<double> bounded = Resample(kMethods[m].method, in);
        std::array<double, 71> out;
        // A slot left unwritten would keep -1 and show in the comparison below, which by memcmp
        // also tells 0.0 from -0.0.
        out.fill(-1.0);
        plain[m](raw, out);
        for (int k = 0; k <= 70; ++k)
            EXPECT_EQ(std::memcmp(&out[static_cast<std::size_t>(k)], &bounded(k), sizeof(double)), 0)
                << kMethods[m].name << " slot " << k;
    }
}

TEST(Resample5nm, QuadraticTellsTheMethodsApart) {
    const Array1<double> sq = Spectrum(36, [](int i) { return double(i) * i; });
    const Array1<double> lagrange = Resample(GlobalVariables::InterpolateLagrange, sq);
    const Array1<double> linear = Resample(GlobalVariables::InterpolateLinear, sq);
    const Array1<double> spline = Resample(GlobalVariables::InterpolateCubicSpline, sq);
    for (int i = 0; i < 35; ++i) {
        // The Lagrange midpoints reproduce a parabola, so the true square is expected.
        EXPECT_NEAR(lagrange(2 * i + 1), (i + 0.5) * (i + 0.5), 1e-9) << i;
        // The mean of i² and (i + 1)² is i² + i + 0.5, which is 0.25 above the true square: for i
        // = 3, 12.5 against 12.25.
        EXPECT_NEAR(linear(2 * i + 1), i * i + i + 0.5, 1e-9) << i;
    }
    // The expected values are those of a spline with zero second derivative at its ends. With
    // about 2.536 at the second point, slot 1 is 0.5 - 2.536 / 16 = 0.3415 instead of 0.25. The
    // error dies out inwards, so slot 35 is 17.5² again.
    EXPECT_NEAR(spline(1), 0.3415, 1e-4);
    EXPECT_NEAR(spline(69), 34.5 * 34.5 + 0.0915, 1e-4);
    EXPECT_NEAR(spline(35), 306.25, 1e-4);
}

TEST(Resample5nm, UnitSpikeResponses) {
    const Array1<double> spike = Spectrum(36, [](int i) { return i == 10 ? 1.0 : 0.0; });
    const Array1<double> linear = Resample(GlobalVariables::InterpolateLinear, spike);
    const Array1<double> lagrange = Resample(GlobalVariables::InterpolateLagrange, spike);
    const Array1<double> spline = Resample(GlobalVariables::InterpolateCubicSpline, spike);
    for (int k = 1; k < 70; k += 2) {
        EXPECT_EQ(linear(k), (k == 19 || k == 21) ? 0.5 : 0.0) << k;
        // The midpoint weights are -1/16, 9/16, 9/16, -1/16, so the spike at slot 20 reaches two
        // odd slots on either side and no further.
        const double lg = (k == 19 || k == 21) ? 0.5625 : (k == 17 || k == 23) ? -0.0625 : 0.0;
        EXPECT_NEAR(lagrange(k), lg, 1e-15) << k;
    }
    const struct {
        int slot;
        double value;
    } splineSlots[] = {{19, 0.6005}, {21, 0.6005}, {17, -0.1274}, {23, -0.1274},
                       {15, 0.0341}, {25, 0.0341}, {13, -0.0091}, {27, -0.0091}};
    // The spline's ripple changes sign from one odd slot to the next and shrinks by a factor of
    // about 0.268, as from -0.1274 to 0.0341.
    for (const auto& s : splineSlots) EXPECT_NEAR(spline(s.slot), s.value, 1e-4) << s.slot;
    for (const Array1<double>* out : {&linear, &lagrange, &spline}) {
        EXPECT_EQ((*out)(20), 1.0);
        EXPECT_EQ((*out)(18), 0.0);
    }
}

TEST(Resample5nm, EndSpikes) {
    const Array1<double> first = Spectrum(36, [](int i) { return i == 0 ? 1.0 : 0.0; });
    const Array1<double> last = Spectrum(36, [](int i) { return i == 35 ? 1.0 : 0.0; });
    const Array1<double> lg = Resample(GlobalVariables::InterpolateLagrange, first);
    const Array1<double> sp = Resample(GlobalVariables::InterpolateCubicSpline, first);
    const Array1<double> lgEnd = Resample(GlobalVariables::InterpolateLagrange, last);
    // The first midpoint has no second neighbour on its left, so a parabola through inputs 0, 1
    // and 2 serves: (-0.5)(-1.5) / 2 = 0.375. Slot 3 has four neighbours again, hence -1/16.
    EXPECT_DOUBLE_EQ(lg(1), 0.375);
    EXPECT_DOUBLE_EQ(lg(3), -0.0625);
    EXPECT_NEAR(sp(1), 0.3995, 1e-4);
    EXPECT_NEAR(sp(3), -0.0736, 1e-4);
    EXPECT_DOUBLE_EQ(lgEnd(69), 0.375);
    EXPECT_DOUBLE_EQ(lgEnd(67), -0.0625);
}

TEST(Resample5nm, OnlySlotsZeroTo70AndInputsZeroTo35AreUsed) {
    for (const auto& m : kMethods) {
        // Inputs 36 to 39 are huge, so reading one of them would push a slot far from 2.
        Array1<double> in = Spectrum(40, [](int i) { return i < 36 ? 2.0 : 1e9; });
        Array1<double> out(79);
        out.fill(-7.0);
        m.method(in, out);
        for (int k = 0; k <= 70; ++k) EXPECT_NEAR(out(k), 2.0, 1e-12) << m.name << " " << k;
        for (int k = 71; k <= 79; ++k) EXPECT_EQ(out(k), -7.0) << m.name << " " << k;
    }
}

TEST(Resample5nm, ShortInputFailsDuringTheCopyPass) {
    for (const auto& m : kMethods) {
        const Array1<double> in = Spectrum(20, [](int i) { return i + 1.0; });
        Array1<double> out(70);
        out.fill(-1.0);
        EXPECT_THROW(m.method(in, out), tessara::OutOfBoundsException) << m.name;
        // The copies come before any interpolation: inputs 0 to 19 have reached slots 0 to 38 when
        // reading input 20 throws, and slot 1 is still untouched.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(out(2 * i), i + 1.0) << m.name;
        EXPECT_EQ(out(1), -1.0) << m.name;
        EXPECT_EQ(out(40), -1.0) << m.name;
    }
    Array1<double> shortOut(50);
    EXPECT_THROW(GlobalVariables::InterpolateLinear(Spectrum(36, [](int) { return 1.0; }), shortOut),
                 tessara::OutOfBoundsException);
}

Array1<double> Values(std::initializer_list<double> v) {
    Array1<double> a(static_cast<int>(v.size()) - 1);
    int i = 0;
    for (double x : v) a(i++) = x;
    return a;
}

// At multiples of the width, up to the largest one L within the array, the result is a triangular
// mean; the other elements become 0. Past either end the edge value is repeated: for width 3 the
// weights are 1, 2, 3, 2, 1 over 9, so index 0 gives (6 * 0 + 2 * 1 + 1 * 2) / 9 = 4/9.
TEST(TriangularSmooth, ReferenceCases) {
    const struct {
        const char* what;
        Array1<double> in;
        int64_t width;
        std::vector<double> expected;
    } cases[] = {
        {"width 1 keeps everything", Values({3, 1, 4, 1, 5}), 1, {3, 1, 4, 1, 5}},
        {"width 2", Values({8, 4, 0, 4, 8}), 2, {7, 0, 2, 0, 7}},
        // L = 6; index 7 lies beyond it, is never read and becomes 0.
        {"width 3", Values({0, 1, 2, 3, 4, 5, 6, 7}), 3, {4.0 / 9, 0, 0, 3, 0, 0, 50.0 / 9, 0}},
        {"width 5 constant", Values({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}), 5,
         {5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5}},
        // Outside the domain: left unchanged.
        {"width 0", Values({1, 2}), 0, {1, 2}},
        {"too short", Values({1, 2}), 2, {1, 2}},
        {"largest width", Values({1, 2}), std::numeric_limits<int64_t>::max(), {1, 2}},
        {"negative width", Values({1, 2}), std::numeric_limits<int64_t>::min(), {1, 2}},
    };
    for (const auto& c : cases) {
        Array1<double> s = c.in;
        GlobalVariables::TriangularSmooth(s, c.width);
        ASSERT_EQ(s.count(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(s(static_cast<int>(i)), c.expected[i], 1e-12) << c.what << " index " << i;
    }
}

TEST(TriangularSmooth, FiveNanometreSpectrumToTenAtEvenIndices) {
    Array1<double> s = Spectrum(71, [](int i) { return i % 3 + 1.0; });
    // Smoothing overwrites s, so the expected values need this copy of the input.
    const Array1<double> t = s;
    GlobalVariables::TriangularSmooth(s, 2);
    EXPECT_DOUBLE_EQ(s(0), 0.75 * t(0) + 0.25 * t(1));
    EXPECT_DOUBLE_EQ(s(70), 0.25 * t(69) + 0.75 * t(70));
    for (int c = 2; c < 70; c += 2) EXPECT_DOUBLE_EQ(s(c), 0.25 * t(c - 1) + 0.5 * t(c) + 0.25 * t(c + 1));
    for (int k = 1; k < 71; k += 2) EXPECT_EQ(s(k), 0.0);
}

}  // namespace
