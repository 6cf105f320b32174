#include "colour/tm30.h"

#include "colour/cam02ucs.h"
#include "colour/global_variables.h"
#include "colour/reference_illuminant.h"
#include "colour/rendering_cqs.h"
#include "colour/resample.h"
#include "colour/text_format.h"

#include <cmath>
#include <limits>

namespace GlobalVariables {

namespace {

constexpr int kSamples = 99;
constexpr int kBins = 16;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Version {
    int64_t lower;  // Planckian up to here
    int64_t upper;  // CIE daylight from here; the blend in between
    double F;       // scale factor of the fidelity
    const tessara::Array2<double>& table;
};

// Name of the reference: "<CCT> K" for the Planckian radiator, "D" and
// CCT / 100 for daylight, both for the blend.
QString ReferenceLabel(const Version& v, int64_t cct) {
    const double T = static_cast<double>(cct);
    const QString n = text::Format(std::round(T / 100.0), u"#");
    if (v.lower < cct && cct < v.upper)
        return text::Format(T, u"#") + QStringLiteral(" K/D") + n;
    if (cct >= v.upper) return QStringLiteral("D") + n;
    return text::Format(T, u"#") + QStringLiteral(" K");
}

void ReferenceSpectrum(const Version& v, int64_t cct, Spectrum5nm& out) {
    const double T = static_cast<double>(cct);
    Spectrum5nm daylight{}, planck{};
    if (cct > v.lower) {
        // On the stack: the same linear interpolation as the bounded arrays'
        // one, without their two allocations on every evaluation.
        Spectrum10nm coarse;
        DaylightSpectrum10nm(DaylightAt(T), coarse);
        InterpolateLinearPlain(coarse, daylight);
    }
    if (cct < v.upper) PlanckianSpectrum5nm(T, planck);
    if (cct <= v.lower)
        out = planck;
    else if (cct >= v.upper)
        out = daylight;
    else
        BlendSpectra(planck, daylight, (static_cast<double>(v.upper) - T) / 1000.0, out);
}

// 10·ln(exp((100 − F·ΔE') / 10) + 1).
double Fidelity(double deltaE, double F) { return CqsScale(deltaE, F); }

QString Evaluate(const Version& v, int64_t testCCT, const tessara::Array1<double>& testSpectrum,
                 tessara::Array1<double>& Ri, tessara::Array3<double>& XYZdisplay,
                 tessara::Array3<double>& JabM, tessara::Array3<double>& ChromaBin,
                 tessara::Array2<double>& XYZbin, tessara::Array1<double>& DeltaE,
                 tessara::Array1<double>& refSpectrum) {
    const Cmf5nm& cmf2 = Cmf2Degree5nm();
    const Cmf5nm& cmf10 = Cmf10Degree5nm();

    // Test light and its whites (Y = 100).
    Spectrum5nm test;
    for (int i = 0; i < kSpectrum5nmPoints; ++i) test[i] = testSpectrum(i);
    const NormalisedLight test2 = NormaliseLight(test, cmf2);
    const NormalisedLight test10 = NormaliseLight(test, cmf10);
    for (int k = 0; k < 3; ++k) XYZdisplay(1, k, kSamples) = test2.white[k];

    // Reference illuminant, its 1 lx spectrum and its whites.
    const QString label = ReferenceLabel(v, testCCT);
    Spectrum5nm ref;
    ReferenceSpectrum(v, testCCT, ref);
    const double lux = 3.415 * LuminousSum(ref);
    for (int i = 0; i < kSpectrum5nmPoints; ++i) refSpectrum(i) = ref[i] / lux;
    const NormalisedLight ref2 = NormaliseLight(ref, cmf2);
    const NormalisedLight ref10 = NormaliseLight(ref, cmf10);
    for (int k = 0; k < 3; ++k) XYZdisplay(0, k, kSamples) = ref2.white[k];

    // Sample colours: 2° for display, 10° through CAM02-UCS for the metric.
    const tessara::Array2<double>& table = v.table;
    const int64_t mode = PrefCRI_stdCAT02;
    const Cam02Ucs camTest(test10.white, mode);
    const Cam02Ucs camRef(ref10.white, mode);
    const std::array<Vec3, kSamples> xyzRef2 = TableSampleColours<kSamples>(ref2, table);
    const std::array<Vec3, kSamples> xyzTest2 = TableSampleColours<kSamples>(test2, table);
    std::array<Vec3, kSamples> jabTest = TableSampleColours<kSamples>(test10, table);
    std::array<Vec3, kSamples> jabRef = TableSampleColours<kSamples>(ref10, table);
    double* display0 = XYZdisplay.block(0);
    double* display1 = XYZdisplay.block(1);
    const int displayStride = XYZdisplay.extent(2);
    XYZdisplay(1, 2, kSamples - 1);  // bounds, checked once
    for (int j = 0; j < kSamples; ++j) {
        for (int k = 0; k < 3; ++k) {
            display0[k * displayStride + j] = xyzRef2[j][k];
            display1[k * displayStride + j] = xyzTest2[j][k];
        }
        jabTest[j] = camTest(jabTest[j]);
        jabRef[j] = camRef(jabRef[j]);
    }

    // Per-sample differences and bin sums.
    double sumA[2][kBins] = {}, sumB[2][kBins] = {};
    double sumDeltaE[kBins] = {}, sumShift[kBins] = {}, sumXYZ[3][kBins] = {};
    int count[kBins] = {};
    for (int j = 0; j < kSamples; ++j) {
        const Vec3& jr = jabRef[j];
        const Vec3& jt = jabTest[j];
        for (int k = 0; k < 3; ++k) {
            JabM(0, k, j) = jr[k];
            JabM(1, k, j) = jt[k];
        }
        const double dJ = jt[0] - jr[0], da = jt[1] - jr[1], db = jt[2] - jr[2];
        const double dE = std::sqrt(dJ * dJ + da * da + db * db);
        DeltaE(j) = dE;
        const double cRef = std::sqrt(jr[1] * jr[1] + jr[2] * jr[2]);
        const double cTest = std::sqrt(jt[1] * jt[1] + jt[2] * jt[2]);
        // A sample without reference chroma gives ±inf or NaN here, as IEEE
        // arithmetic has it.
        const double shiftPct = 100.0 * (cTest - cRef) / cRef;

        const int b = Tm30HueBin(jr[1], jr[2]);
        sumA[0][b] += jr[1];
        sumB[0][b] += jr[2];
        sumA[1][b] += jt[1];
        sumB[1][b] += jt[2];
        sumDeltaE[b] += dE;
        sumShift[b] += shiftPct;
        for (int k = 0; k < 3; ++k) sumXYZ[k][b] += xyzRef2[j][k];
        ++count[b];
    }

    // Bin means and local metrics; an empty bin has none.
    double meanA[2][kBins], meanB[2][kBins];
    bool everyBinFilled = true;
    for (int b = 0; b < kBins; ++b) {
        const double n = static_cast<double>(count[b]);
        const bool empty = count[b] == 0;
        everyBinFilled = everyBinFilled && !empty;
        for (int s = 0; s < 2; ++s) {
            meanA[s][b] = empty ? kNaN : sumA[s][b] / n;
            meanB[s][b] = empty ? kNaN : sumB[s][b] / n;
            ChromaBin(s, 0, b) = meanA[s][b];
            ChromaBin(s, 1, b) = meanB[s][b];
        }
        ChromaBin(0, 2, b) = n;
        ChromaBin(0, 3, b) = empty ? kNaN : Fidelity(sumDeltaE[b] / n, v.F);
        ChromaBin(0, 4, b) = empty ? kNaN : sumShift[b] / n;
        for (int q = 2; q <= 4; ++q) ChromaBin(1, q, b) = 0.0;
        for (int k = 0; k < 3; ++k) XYZbin(k, b) = empty ? kNaN : sumXYZ[k][b] / n;
    }

    // Per-sample and general fidelity (from the mean difference, so Rf is
    // not the mean of the Rf,i), then the gamut index.
    double deltaESum = 0.0;
    for (int j = 0; j < kSamples; ++j) {
        Ri(j) = Fidelity(DeltaE(j), v.F);
        deltaESum = DeltaE(j) + deltaESum;
    }
    Ri(kSamples) = Fidelity(deltaESum / 99.0, v.F);
    if (everyBinFilled) {
        const double ar = Tm30GamutArea(meanA[0], meanB[0]);
        const double at = Tm30GamutArea(meanA[1], meanB[1]);
        Ri(kSamples + 1) = 100.0 * (at / ar);
    } else {
        Ri(kSamples + 1) = kNaN;
    }
    return label;
}

}  // namespace

int Tm30HueBin(double a, double b) {
    if (a == 0.0 && b == 0.0) return 0;
    double h = std::atan2(b, a) * 57.29577951308232;
    if (h < 0.0) h += 360.0;
    const int bin = static_cast<int>(std::floor(h / 22.5));
    // A tiny negative angle rounds up to exactly 360 when folded: it lies
    // just below 0 degrees, which is the start of the first bin.
    return bin >= kBins ? 0 : bin;
}

double Tm30GamutArea(const double* a, const double* b) {
    double sum = 0.0;
    for (int n = 1; n <= kBins; ++n) {
        const int cur = n % kBins, next = (n + 1) % kBins, prev = n - 1;
        sum = (b[next] - b[prev]) * a[cur] + sum;
    }
    return sum / 2.0;
}

QString TM3015(int64_t testCCT, const tessara::Array1<double>& testSpectrum, tessara::Array1<double>& Ri,
               tessara::Array3<double>& XYZdisplay, tessara::Array3<double>& JabM,
               tessara::Array3<double>& ChromaBin, tessara::Array2<double>& XYZbin,
               tessara::Array1<double>& DeltaE, tessara::Array1<double>& refSpectrum) {
    const Version v{4500, 5500, 7.54, CES};
    return Evaluate(v, testCCT, testSpectrum, Ri, XYZdisplay, JabM, ChromaBin, XYZbin, DeltaE, refSpectrum);
}

QString TM3018(int64_t testCCT, const tessara::Array1<double>& testSpectrum, tessara::Array1<double>& Ri,
               tessara::Array3<double>& XYZdisplay, tessara::Array3<double>& JabM,
               tessara::Array3<double>& ChromaBin, tessara::Array2<double>& XYZbin,
               tessara::Array1<double>& DeltaE, tessara::Array1<double>& refSpectrum) {
    const Version v{4000, 5000, 6.73, CES3018};
    return Evaluate(v, testCCT, testSpectrum, Ri, XYZdisplay, JabM, ChromaBin, XYZbin, DeltaE, refSpectrum);
}

}  // namespace GlobalVariables
