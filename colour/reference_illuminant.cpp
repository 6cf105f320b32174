#include "colour/reference_illuminant.h"

#include "colour/conversions.h"
#include "colour/data/rendering_tables.h"
#include "colour/data/spectral_tables.h"
#include "colour/global_variables.h"
#include "colour/resample.h"

#include <cmath>
#include <limits>

namespace GlobalVariables {

namespace {

struct FixedReference {
    QStringView name;  // its length known, so a look-up compares lengths first
    double temperature;
    bool daylight;
};

constexpr FixedReference kFixedReferences[] = {
    {u"2856 K", 2856, false}, {u"3200 K", 3200, false}, {u"3500 K", 3500, false},
    {u"4100 K", 4100, false}, {u"4700 K", 4700, false}, {u"5000 K", 5000, false},
    {u"D50", 5000, true},     {u"D55", 5500, true},     {u"D65", 6500, true},
    {u"D75", 7500, true},
};

// Planck's law in its steps: the exponent c2 / (λ T), then the exitance from
// λ⁵ and exp of the exponent. PlanckRadiance takes them one wavelength after
// the other, the 5 nm spectrum each step for all wavelengths at once.
inline double PlanckExponent(double lambda, double T, RadiationConstants c) { return c.c2 / (lambda * T); }
inline double PlanckOfExp(double l5, double e, RadiationConstants c) { return c.c1 / (l5 * (e - 1.0)); }
// λ⁵ of a whole wavelength below 1800 by multiplication: every product stays
// below 2^53, so it is exact, as std::pow gives it.
inline double WholeLambda5(double lambda) {
    const double l2 = lambda * lambda;
    return l2 * l2 * lambda;
}

}  // namespace

const Cmf5nm& Cmf2Degree5nm() { return SpectralTables::CMF2_5nm; }
const Cmf5nm& Cmf10Degree5nm() { return SpectralTables::CMF10_5nm; }

ReferenceIlluminant ChooseReference(int64_t cct, const QString& choice) {
    for (const FixedReference& f : kFixedReferences) {
        if (choice.size() == f.name.size() && choice == f.name)
            return {f.name.toString(), f.temperature, f.daylight};
    }
    ReferenceIlluminant ref;
    ref.temperature = static_cast<double>(cct);
    if (cct < 5000) {
        ref.name = QString::number(cct);
        ref.name += QStringView(u" K");
    } else {
        // Half away from zero, in integers: 6550 gives D66.
        ref.name = QStringLiteral("D") + QString::number(cct / 100 + (cct % 100 >= 50 ? 1 : 0));
    }
    ref.daylight = ref.name.startsWith(u'D');
    return ref;
}

double PlanckRadiance(double lambda, double T, RadiationConstants c) {
    // λ⁵ by multiplication where that is exact, as std::pow gives it: a
    // whole wavelength below 1800 keeps every product below 2^53. Other
    // wavelengths (metres) take std::pow.
    const bool whole = lambda > 0.0 && lambda < 1800.0 && static_cast<double>(static_cast<int>(lambda)) == lambda;
    const double l5 = whole ? WholeLambda5(lambda) : std::pow(lambda, 5.0);
    return PlanckOfExp(l5, std::exp(PlanckExponent(lambda, T, c)), c);
}

void PlanckianSpectrum5nm(double T, Spectrum5nm& out) {
    // PlanckRadiance at 380, 385, ..., 730 nm (whole wavelengths), a step at
    // a time: the divisions of the exponents and of the exitances run side by
    // side, and no exp waits on a division of its own wavelength.
    double l5[kSpectrum5nmPoints], e[kSpectrum5nmPoints];
    for (int i = 0; i < kSpectrum5nmPoints; ++i) {
        const double lambda = static_cast<double>(380 + 5 * i);
        l5[i] = WholeLambda5(lambda);
        e[i] = PlanckExponent(lambda, T, kRadiationNm);
    }
    for (int i = 0; i < kSpectrum5nmPoints; ++i) e[i] = std::exp(e[i]);
    for (int i = 0; i < kSpectrum5nmPoints; ++i) out[i] = PlanckOfExp(l5[i], e[i], kRadiationNm);
}

DaylightCoefficients DaylightAt(double T) {
    DaylightCoefficients d;
    const double T2 = T * T, T3 = T2 * T;
    if (T <= 7000.0)
        d.x = -4.607e9 / T3 + 2.9678e6 / T2 + 99.11 / T + 0.244063;
    else
        d.x = -2.0064e9 / T3 + 1.9018e6 / T2 + 247.48 / T + 0.23704;
    d.y = -3.0 * d.x * d.x + 2.87 * d.x - 0.275;
    const double m = 0.0241 + 0.2562 * d.x - 0.7341 * d.y;
    d.M1 = (-1.3515 - 1.7703 * d.x + 5.9114 * d.y) / m;
    d.M2 = (0.03 - 31.4424 * d.x + 30.0717 * d.y) / m;
    return d;
}

void DaylightSpectrum10nm(const DaylightCoefficients& d, Spectrum10nm& out) {
    const auto& b = RenderingTables::kDaylightBasis;
    for (int j = 0; j < kSpectrum10nmPoints; ++j) out[j] = b[0][j] + d.M1 * b[1][j] + d.M2 * b[2][j];
}

void DaylightSpectrum10nm(const DaylightCoefficients& d, tessara::Array1<double>& out) {
    Spectrum10nm s;
    DaylightSpectrum10nm(d, s);
    for (int j = 0; j < kSpectrum10nmPoints; ++j) out(j) = s[j];
}

void BuildReferenceSpectrum(const ReferenceIlluminant& ref, Spectrum5nm& out,
                            tessara::Array1<double>* daylightBuffer) {
    if (!ref.daylight) {
        PlanckianSpectrum5nm(ref.temperature, out);
        return;
    }
    const DaylightCoefficients d = DaylightAt(ref.temperature);
    xyYvector(0) = d.x;
    xyYvector(1) = d.y;
    xyYvector(2) = 100.0;
    xyY2XYZ();
    tessara::Array1<double> own;
    if (daylightBuffer == nullptr) {
        own = tessara::Array1<double>(kSpectrum10nmPoints - 1);
        daylightBuffer = &own;
    }
    DaylightSpectrum10nm(d, *daylightBuffer);
    // DaylightSpectrum10nm has written slots 0..35 (or thrown).
    InterpolateLinearPlain(std::span<const double, kSpectrum10nmPoints>(daylightBuffer->data(), kSpectrum10nmPoints), out);
}

double LuminousSum(const Spectrum5nm& s) {
    const Spectrum5nm& y = Cmf2Degree5nm()[1];
    double sum = 0.0;
    for (int i = 0; i < kSpectrum5nmPoints; ++i) sum += y[i] * s[i];
    return sum;
}

void BlendSpectra(const Spectrum5nm& planck, const Spectrum5nm& daylight, double w,
                  Spectrum5nm& out) {
    const double sp = LuminousSum(planck), sd = LuminousSum(daylight);
    for (int i = 0; i < kSpectrum5nmPoints; ++i)
        out[i] = (planck[i] / sp) * w + (daylight[i] / sd) * (1.0 - w);
}

double NormalisationFactor(double sum) {
    return sum == 0.0 ? std::numeric_limits<double>::quiet_NaN() : 100.0 / sum;
}

// The three sums run side by side, each still in wavelength order, so that
// the additions of one do not wait on those of another.
Vec3 NormalisedLight::Sample(const double* r, int stride) const {
    double x = 0.0, y = 0.0, z = 0.0;
    for (int i = 0; i < kSpectrum5nmPoints; ++i) {
        const double ri = r[i * stride];
        x += weights[0][i] * ri;
        y += weights[1][i] * ri;
        z += weights[2][i] * ri;
    }
    return {k * x, k * y, k * z};
}

NormalisedLight NormaliseLight(const Spectrum5nm& s, const Cmf5nm& cmf) {
    NormalisedLight light;
    double sums[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < kSpectrum5nmPoints; ++i)
        for (int c = 0; c < 3; ++c) {
            light.weights[c][i] = s[i] * cmf[c][i];
            sums[c] += light.weights[c][i];
        }
    for (int c = 0; c < 3; ++c) light.white[c] = sums[c];
    light.k = NormalisationFactor(light.white[1]);
    for (double& v : light.white) v *= light.k;
    return light;
}

}  // namespace GlobalVariables
