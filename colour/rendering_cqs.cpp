/*
 * Scores a test light by how fifteen samples change colour between it and a reference light. Both
 * lights are normalised to Y = 100, the test colours are adapted to the reference white, and the
 * L*a*b* differences and gamut areas become the scores. load_CQS_VS must have filled the shared
 * sample table VS first; the scoring also leaves values in shared vectors.
 */
#include "colour/rendering_cqs.h"

#include "colour/adaptation.h"
#include "colour/conversions.h"
#include "colour/data/rendering_tables.h"
#include "colour/global_variables.h"

#include <algorithm>
#include <cmath>

namespace GlobalVariables {

namespace {

constexpr int kSamples = 15;

// Signed area of the polygon through the (a*, b*) points in sample order.
double GamutArea(const std::array<std::array<double, kSamples>, 3>& lab) {
    double s = 0.0;
    // The remainders close the polygon: at k = 15 the point is sample 0, with neighbours 1 and 14.
    for (int k = 1; k <= kSamples; ++k)
        s += lab[1][k % kSamples] * (lab[2][(k + 1) % kSamples] - lab[2][k - 1]);
    return s / 2.0;
}

}  // namespace

// Nearly 100 − scale · d for small differences, but levels off towards 0 instead of going
// negative: a product of 100 still scores about 6.93.
double CqsScale(double d, double scale) { return 10.0 * std::log(std::exp((100.0 - scale * d) / 10.0) + 1.0); }

// With ΔE = 5, a chroma gain of 3 leaves √(25 − 9) = 4, while a loss of 3 leaves the full 5.
double CqsSaturationDifference(double deltaE, double deltaC) {
    // A chroma gain is credited up to 10 units. The credit never exceeds ΔE
    // but for rounding, and the root never sees a negative number.
    // A NaN difference stays NaN.
    const double credit = std::min(deltaC > 0.0 ? deltaC : 0.0, 10.0);
    const double q = deltaE * deltaE - credit * credit;
    return std::sqrt(q < 0.0 ? 0.0 : q);
}

QString CQS_NIST(int64_t cct, const QString& referenceChoice, const Spectrum5nm& test,
                 CqsScores& Qi, CqsSampleXYZ& xyz, CqsSampleLab& lab, CqsDeltaE& deltaE) {
    const Cmf5nm& cmf = Cmf2Degree5nm();
    const NormalisedLight t = NormaliseLight(test, cmf);
    const ReferenceIlluminant ref = ChooseReference(cct, referenceChoice);
    Spectrum5nm Sr;
    BuildReferenceSpectrum(ref, Sr);
    const NormalisedLight r = NormaliseLight(Sr, cmf);
    const std::array<Vec3, kSamples> refXYZ = TableSampleColours<kSamples>(r, VS);
    const std::array<Vec3, kSamples> testXYZ = TableSampleColours<kSamples>(t, VS);
    StoreSide<kSamples>(xyz, 0, refXYZ, r.white);
    StoreSide<kSamples>(xyz, 1, testXYZ, t.white);

    for (int c = 0; c < 3; ++c) XYZw2_AmbTransfer(c) = r.white[c];
    // Serves both sides, since the test colours are adapted to this white before their conversion.
    const colour::White white{r.white[0], r.white[2]};
    const CMCCAT2000Transform cat(t.white, r.white, 1000.0, 1000.0);
    double labv[3];
    Vec3 adapted{};
    for (int s = 0; s < kSamples; ++s) {
        colour::XYZToLab(refXYZ[s].data(), white, labv);
        for (int c = 0; c < 3; ++c) lab[0][c][s] = labv[c];
    }
    for (int s = 0; s < kSamples; ++s) {
        adapted = cat.Adapt(testXYZ[s]);
        colour::XYZToLab(adapted.data(), white, labv);
        for (int c = 0; c < 3; ++c) lab[1][c][s] = labv[c];
    }
    // Both variables outlive the loop, so the shared vectors receive the last test sample's
    // values.
    for (int c = 0; c < 3; ++c) {
        XYZvector(c) = adapted[c];
        LabVector(c) = labv[c];
    }

    double fidelity = 0.0, general = 0.0;
    for (int s = 0; s < kSamples; ++s) {
        const double Lr = lab[0][0][s], ar = lab[0][1][s], br = lab[0][2][s];
        const double Lt = lab[1][0][s], at = lab[1][1][s], bt = lab[1][2][s];
        const double dC = std::sqrt(at * at + bt * bt) - std::sqrt(ar * ar + br * br);
        deltaE[s] = std::sqrt((Lt - Lr) * (Lt - Lr) + (at - ar) * (at - ar) + (bt - br) * (bt - br));
        fidelity += deltaE[s] * deltaE[s];
        const double dEsat = CqsSaturationDifference(deltaE[s], dC);
        general += dEsat * dEsat;
        Qi[s] = CqsScale(dEsat, 3.2);
    }
    // Slot 15 uses the differences after the chroma credit, slot 16 the full ones, so chroma gains
    // lower only the latter.
    Qi[15] = CqsScale(std::sqrt(general / kSamples), 3.2);
    Qi[16] = CqsScale(std::sqrt(fidelity / kSamples), 3.030499);

    std::array<std::array<double, kSamples>, 3> refLab, testLab;
    for (int c = 0; c < 3; ++c) {
        refLab[c] = lab[0][c];
        testLab[c] = lab[1][c];
    }
    Qi[17] = 100.0 * GamutArea(testLab) / GamutArea(refLab);
    return ref.name;
}

// Swaps the indices: the source is stored by sample, while TableSampleColours expects one row per
// wavelength.
void load_CQS_VS() {
    for (int i = 0; i < kSpectrum5nmPoints; ++i)
        for (int k = 0; k < kSamples; ++k) VS(i, k) = RenderingTables::kCqsVs[k][i];
}

}  // namespace GlobalVariables
