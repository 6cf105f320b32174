#pragma once
// The reference illuminant of the colour-rendering indices and the steps they
// share: choosing and naming the reference (Planckian radiator or CIE
// daylight) from a reference choice and a colour temperature, building its
// spectrum on the 5 nm grid (380 to 730 nm, 71 values), and normalising a
// light to Y = 100 to get its white and the tristimulus values of reflecting
// samples under it. Every sum is a plain sum over the 71 wavelengths, without
// an interval factor.
//
// A light whose ȳ-weighted sum is zero gets a NaN normalisation factor, so
// every value derived from it is NaN (no exception, no division by zero).

#include "colour/bounded_array.h"
#include "colour/mat3.h"

#include <QString>

#include <array>
#include <cstring>
#include <cstdint>

namespace GlobalVariables {

inline constexpr int kSpectrum5nmPoints = 71;
inline constexpr int kSpectrum10nmPoints = 36;
using Spectrum5nm = std::array<double, kSpectrum5nmPoints>;
using Spectrum10nm = std::array<double, kSpectrum10nmPoints>;
// Three colour-matching rows x̄, ȳ, z̄ on the 5 nm grid.
using Cmf5nm = std::array<Spectrum5nm, 3>;

// The result arrays indexed (side, component, column) with a fixed shape:
// side 0 the reference, 1 the test light; component 0..2.
template <std::size_t Columns>
using SideComponentArray = std::array<std::array<std::array<double, Columns>, 3>, 2>;

// CIE 1931 2° and CIE 1964 10° observers at 5 nm, six decimals.
const Cmf5nm& Cmf2Degree5nm();
const Cmf5nm& Cmf10Degree5nm();

struct ReferenceIlluminant {
    QString name;              // "D65", "4999 K", ...
    double temperature = 0.0;  // kelvin
    bool daylight = false;     // CIE daylight, otherwise Planckian
};

// One of "2856 K", "3200 K", "3500 K", "4100 K", "4700 K", "5000 K", "D50",
// "D55", "D65", "D75" selects that reference (compared exactly); any other
// text the automatic one: below 5000 K the Planckian radiator at the CCT,
// named "<CCT> K", otherwise daylight at the CCT, named "D" and CCT / 100
// rounded half away from zero.
ReferenceIlluminant ChooseReference(int64_t cct, const QString& choice);

// Planck's law: the spectral exitance of a Planckian radiator at T (K) and
// the wavelength `lambda`, c1 / (λ⁵ (exp(c2 / (λ T)) − 1)), with the
// radiation constants in the unit of the wavelength: nanometres (c2 =
// 14387860 nm·K; c1 only scales) unless the caller gives others. Every
// Planckian spectrum of the program comes from here.
struct RadiationConstants {
    double c1, c2;
};
inline constexpr RadiationConstants kRadiationNm{0.0003741832, 14387860.0};
inline constexpr RadiationConstants kRadiationSI{3.741832e-16, 0.01438786};  // W·m², m·K
double PlanckRadiance(double lambda, double T, RadiationConstants c = kRadiationNm);
// Planckian radiator at T on the 5 nm grid.
void PlanckianSpectrum5nm(double T, Spectrum5nm& out);

struct DaylightCoefficients {
    double x = 0.0, y = 0.0, M1 = 0.0, M2 = 0.0;
};
// The CIE daylight locus: chromaticity and unrounded M1, M2 of CIE daylight
// at T (first polynomial up to and including 7000 K, the second above; no
// other bounds). Every daylight chromaticity of the program comes from here.
DaylightCoefficients DaylightAt(double T);
// S0 + M1 S1 + M2 S2 at 10 nm into slots 0..35 of `out` (100 at 560 nm).
void DaylightSpectrum10nm(const DaylightCoefficients& d, tessara::Array1<double>& out);
void DaylightSpectrum10nm(const DaylightCoefficients& d, Spectrum10nm& out);

// The reference spectrum at 5 nm. For daylight, xyYvector is set to the
// daylight chromaticity with Y = 100 and converted into XYZvector, the
// 10 nm daylight spectrum is written into `daylightBuffer` (a private buffer
// when it is null) and resampled linearly. A Planckian reference touches no
// shared vector.
void BuildReferenceSpectrum(const ReferenceIlluminant& ref, Spectrum5nm& out,
                            tessara::Array1<double>* daylightBuffer = nullptr);

// Σ ȳ(i)·S(i) with the CIE 1931 2° ȳ.
double LuminousSum(const Spectrum5nm& s);
// planck·w + daylight·(1 − w), each first divided by its own LuminousSum.
void BlendSpectra(const Spectrum5nm& planck, const Spectrum5nm& daylight, double w,
                  Spectrum5nm& out);

// 100 / sum, NaN when the sum is 0.
double NormalisationFactor(double sum);

// A light normalised for one observer: k = 100 / Σ S(i)·ȳ(i), the white
// k·Σ S(i)·c̄(i) and the products S(i)·c̄(i), so the tristimulus values of a
// sample R are k·Σ S(i)·c̄(i)·R(i) (a reflectance of 1 everywhere gives the
// white).
struct NormalisedLight {
    double k = 0.0;
    Vec3 white{};
    Cmf5nm weights{};
    // X, Y, Z of a sample whose reflectance at row i is r[i * stride].
    Vec3 Sample(const double* r, int stride = 1) const;
};
NormalisedLight NormaliseLight(const Spectrum5nm& s, const Cmf5nm& cmf);

// X, Y, Z under `light` of the samples in columns 0..N−1 of a sample table
// (row i = 380 + 5·i nm); a table with fewer rows or columns throws
// OutOfBoundsException before anything is computed.
template <std::size_t N>
std::array<Vec3, N> TableSampleColours(const NormalisedLight& light,
                                       const tessara::Array2<double>& table) {
    table(kSpectrum5nmPoints - 1, static_cast<int>(N) - 1);
    const double* r = table.block(0);
    const int stride = table.extent(1);
    // Four samples at a time, their twelve sums held in registers (pairs of
    // lanes) over the wavelengths; each sample's sums are still taken in
    // wavelength order, lane by lane, so every colour is bit-identical to
    // light.Sample's.
    std::array<Vec3, N> out;
    const Spectrum5nm& w0 = light.weights[0];
    const Spectrum5nm& w1 = light.weights[1];
    const Spectrum5nm& w2 = light.weights[2];
    typedef double Pair __attribute__((vector_size(16)));
    constexpr std::size_t kBlock = 4;
    std::size_t s = 0;
    for (; s + kBlock <= N; s += kBlock) {
        Pair x0 = {0, 0}, x1 = {0, 0}, y0 = {0, 0}, y1 = {0, 0}, z0 = {0, 0}, z1 = {0, 0};
        for (int i = 0; i < kSpectrum5nmPoints; ++i) {
            const double* row = r + static_cast<std::ptrdiff_t>(i) * stride + s;
            Pair v0, v1;
            std::memcpy(&v0, row, sizeof v0);
            std::memcpy(&v1, row + 2, sizeof v1);
            const Pair a = {w0[i], w0[i]}, b = {w1[i], w1[i]}, c = {w2[i], w2[i]};
            x0 += a * v0;
            x1 += a * v1;
            y0 += b * v0;
            y1 += b * v1;
            z0 += c * v0;
            z1 += c * v1;
        }
        const double k = light.k;
        out[s] = {k * x0[0], k * y0[0], k * z0[0]};
        out[s + 1] = {k * x0[1], k * y0[1], k * z0[1]};
        out[s + 2] = {k * x1[0], k * y1[0], k * z1[0]};
        out[s + 3] = {k * x1[1], k * y1[1], k * z1[1]};
    }
    for (; s < N; ++s) {
        double x = 0, y = 0, z = 0;
        for (int i = 0; i < kSpectrum5nmPoints; ++i) {
            const double v = r[static_cast<std::ptrdiff_t>(i) * stride + static_cast<std::ptrdiff_t>(s)];
            x += w0[i] * v;
            y += w1[i] * v;
            z += w2[i] * v;
        }
        out[s] = {light.k * x, light.k * y, light.k * z};
    }
    return out;
}

// Side `side` of a (side, component, column) array: the sample colours in
// columns 0..N−1 and the white in column N.
template <std::size_t N>
void StoreSide(SideComponentArray<N + 1>& a, int side, const std::array<Vec3, N>& samples,
               const Vec3& white) {
    for (int c = 0; c < 3; ++c) {
        for (std::size_t s = 0; s < N; ++s) a[side][c][s] = samples[s][c];
        a[side][c][N] = white[c];
    }
}

}  // namespace GlobalVariables
