#include "colour/resample.h"

#include <array>
#include <cmath>
#include <vector>

namespace GlobalVariables {

namespace {

constexpr int kSlots10nm = 36;

// The resamplers are written once over slot accessors: a bounded array's
// (each slot checked as it is read or written) or a plain buffer's, whose
// sizes the caller has checked.
struct Slots10nm {
    const double* p;
    double operator()(int i) const { return p[i]; }
};
struct Slots5nm {
    double* p;
    double& operator()(int i) const { return p[i]; }
};

// Output slot 2·i = input slot i, ascending.
template <class In, class Out>
void CopyPass(const In& input, Out& output) {
    for (int i = 0; i < kSlots10nm; ++i) output(2 * i) = input(i);
}

template <class In, class Out>
void Linear(const In& input, Out& output) {
    CopyPass(input, output);
    for (int i = 0; i + 1 < kSlots10nm; ++i)
        output(2 * i + 1) = (input(i + 1) + input(i)) / 2.0;
}

template <class In, class Out>
void Lagrange(const In& input, Out& output) {
    CopyPass(input, output);
    // Quadratic through the three outermost points at each end, cubic through
    // four equally spaced points inside, each evaluated at the midpoint.
    output(1) = 0.375 * input(0) + 0.75 * input(1) - 0.125 * input(2);
    for (int j = 1; j <= 33; ++j)
        output(2 * j + 1) = -0.0625 * input(j - 1) + 0.5625 * input(j) +
                                0.5625 * input(j + 1) - 0.0625 * input(j + 2);
    output(69) = 0.375 * input(35) + 0.75 * input(34) - 0.125 * input(33);
}

template <class In, class Out>
void CubicSpline(const In& input, Out& output) {
    CopyPass(input, output);
    // Knots 1..36 at 380..730 nm; index 0 unused so the recurrences read as
    // written. m holds the second derivatives, u the decomposition terms.
    std::array<double, 37> x{}, y{}, m{}, u{};
    for (int k = 1; k <= 36; ++k) {
        x[k] = 370.0 + 10.0 * k;
        y[k] = input(k - 1);
    }
    m[1] = 0.0;  // natural end: zero second derivative at 380 nm
    u[1] = 0.0;
    for (int i = 2; i <= 35; ++i) {
        const double s = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = s * m[i - 1] + 2.0;
        m[i] = (s - 1.0) / p;
        const double d = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * d / (x[i + 1] - x[i - 1]) - s * u[i - 1]) / p;
    }
    m[36] = 0.0;  // natural end at 730 nm
    for (int k = 35; k >= 1; --k) m[k] = m[k] * m[k + 1] + u[k];
    // On this grid a = b = 0.5 and h = 10, so the cubes and the square are
    // exact products: multiplying gives the same bits as pow, much faster.
    for (int i = 0; i <= 34; ++i) {
        const double w = 385.0 + 10.0 * i;
        const int lo = i + 1, hi = i + 2;
        const double h = x[hi] - x[lo];
        const double a = (x[hi] - w) / h;
        const double b = (w - x[lo]) / h;
        const double value = (a * y[lo] + b * y[hi]) +
                             ((a * a * a - a) * m[lo] + (b * b * b - b) * m[hi]) * (h * h) / 6.0;
        output(2 * i + 1) = value;
    }
}

}  // namespace

void InterpolateLinear(const tessara::Array1<double>& input, tessara::Array1<double>& output) {
    Linear(input, output);
}

void InterpolateLagrange(const tessara::Array1<double>& input, tessara::Array1<double>& output) {
    Lagrange(input, output);
}

void InterpolateCubicSpline(const tessara::Array1<double>& input, tessara::Array1<double>& output) {
    CubicSpline(input, output);
}

void InterpolateLinearPlain(std::span<const double, 36> input, std::span<double, 71> output) {
    Slots5nm out{output.data()};
    Linear(Slots10nm{input.data()}, out);
}

void InterpolateLagrangePlain(std::span<const double, 36> input, std::span<double, 71> output) {
    Slots5nm out{output.data()};
    Lagrange(Slots10nm{input.data()}, out);
}

void InterpolateCubicSplinePlain(std::span<const double, 36> input, std::span<double, 71> output) {
    Slots5nm out{output.data()};
    CubicSpline(Slots10nm{input.data()}, out);
}

void TriangularSmooth(tessara::Array1<double>& spectrum, int64_t n) {
    // At least n + 1 values; compared without forming n + 1, which overflows
    // for the largest width.
    if (n < 1 || static_cast<uint64_t>(n) >= spectrum.count()) return;
    const std::size_t w = static_cast<std::size_t>(n);
    const double r = 1.0 / static_cast<double>(n);
    std::vector<double> kernel(2 * w - 1);
    kernel[w - 1] = 1.0;
    for (std::size_t i = 0; i + 1 < w; ++i) {
        kernel[i] = static_cast<double>(i + 1) / static_cast<double>(n);
        kernel[2 * w - 2 - i] = kernel[i];
    }
    const std::vector<double> t(spectrum.data(), spectrum.data() + spectrum.count());
    spectrum.fill(0.0);
    const std::size_t u = t.size() - 1;
    const std::size_t last = u - u % w;

    double sum = 0.0;
    for (std::size_t i = 0; i < w; ++i) sum = t[0] * kernel[i] + sum;
    for (std::size_t i = w; i <= 2 * w - 2; ++i) sum = t[i - w + 1] * kernel[i] + sum;
    spectrum(0) = sum * r;

    sum = 0.0;
    for (std::size_t i = 0; i < w; ++i) sum = t[last - w + 1 + i] * kernel[i] + sum;
    for (std::size_t i = w; i <= 2 * w - 2; ++i) sum = t[last] * kernel[i] + sum;
    spectrum(last) = sum * r;

    for (std::size_t c = w; c + w <= last; c += w) {
        sum = 0.0;
        for (std::size_t l = 0; l <= 2 * w - 2; ++l) sum = t[c - w + 1 + l] * kernel[l] + sum;
        spectrum(c) = sum * r;
    }
}

}  // namespace GlobalVariables
