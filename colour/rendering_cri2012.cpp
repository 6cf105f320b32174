/*
 * Rates a light by how far seventeen sample colours shift between it and its reference. Both are
 * normalised for two observers: the 2° colours are only stored for the caller, while the 10° ones
 * yield the colour differences behind all the indices. HL17 has to be filled before a light is
 * rated.
 */
#include "colour/rendering_cri2012.h"

#include "colour/cam02ucs.h"
#include "colour/global_variables.h"

#include <cmath>

namespace GlobalVariables {

namespace {

constexpr int kSamples = 17;

}  // namespace

// Needs d ≥ 0, as a negative base to the power 1.5 gives NaN; both uses pass a square root. Falls
// from 100 at d = 0 to about 51.9 at d = 10.
double Cri2012Scale(double d) {
    const double q = 2.0 / (std::exp(std::pow(d, 1.5) * (1.0 / 55.0)) + 1.0);
    return 100.0 * (q * q);
}

QString CRI2012(int64_t cct, const QString& referenceChoice, const Spectrum5nm& test,
                Cri2012Indices& Ri, Cri2012SampleXYZ& xyz, Cri2012SampleJab& jab,
                Cri2012DeltaE& deltaE) {
    const NormalisedLight t2 = NormaliseLight(test, Cmf2Degree5nm());
    const NormalisedLight t10 = NormaliseLight(test, Cmf10Degree5nm());
    const ReferenceIlluminant ref = ChooseReference(cct, referenceChoice);
    Spectrum5nm Sr;
    BuildReferenceSpectrum(ref, Sr);
    const NormalisedLight r2 = NormaliseLight(Sr, Cmf2Degree5nm());
    const NormalisedLight r10 = NormaliseLight(Sr, Cmf10Degree5nm());
    StoreSide<kSamples>(xyz, 0, TableSampleColours<kSamples>(r2, HL17), r2.white);
    StoreSide<kSamples>(xyz, 1, TableSampleColours<kSamples>(t2, HL17), t2.white);
    const std::array<Vec3, kSamples> ref10 = TableSampleColours<kSamples>(r10, HL17);
    const std::array<Vec3, kSamples> test10 = TableSampleColours<kSamples>(t10, HL17);

    // Each light's samples are described against that light's own white.
    const Cam02Ucs camTest(t10.white, 1);
    const Cam02Ucs camRef(r10.white, 1);
    double sum = 0.0;
    for (int s = 0; s < kSamples; ++s) {
        const Vec3 jr = camRef(ref10[s]);
        const Vec3 jt = camTest(test10[s]);
        for (int c = 0; c < 3; ++c) {
            jab[0][c][s] = jr[c];
            jab[1][c][s] = jt[c];
        }
        const double dJ = (jt[0] - jr[0]) / 1.0;  // lightness weight K_L = 1
        const double da = jt[1] - jr[1], db = jt[2] - jr[2];
        const double q = dJ * dJ + da * da + db * db;
        deltaE[s] = std::sqrt(q);
        sum += q;
    }
    // Squares are averaged before scaling, so this differs from the mean of the special indices.
    Ri[17] = Cri2012Scale(std::sqrt(sum / kSamples));
    for (int s = 0; s < kSamples; ++s) Ri[s] = Cri2012Scale(deltaE[s]);
    return ref.name;
}

void load_CRI2012_HL17() {
    for (int j = 0; j < kSamples; ++j) {
        // Peaks run from 350 to 750 nm, and the peak reflectance p rises with them from 0.3 to
        // 0.7.
        const double c = static_cast<double>(350 + 25 * j);
        const double p = (c - 550.0) * 0.001 + 0.5;
        for (int k = 0; k < kSpectrum5nmPoints; ++k) {
            const double d = std::fabs(static_cast<double>(380 + 5 * k) - c);
            double R;
            // The pieces join without a step: of the height p − 0.01, neighbours both give about
            // 0.857 at d = 25 and 0.286 at d = 75, reaching 0 at d = 125.
            if (d >= 125.0)
                R = 0.01;
            else if (d >= 75.0)
                R = 0.01 + ((p - 0.01) * 0.00011428571428571428) * std::pow(125.0 - d, 2.0);
            else if (d >= 25.0)
                R = 0.01 + (p - 0.01) * (1.1428571428571428 - d * 0.011428571428571429);
            else
                R = 0.01 + (p - 0.01) * (1.0 - std::pow(d, 2.0) * 0.00022857142857142857);
            HL17(k, j) = R;
        }
    }
}

}  // namespace GlobalVariables
