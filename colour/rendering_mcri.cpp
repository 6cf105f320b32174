/*
 * Scores ten objects under a light against remembered colours. Each object's colour is adapted to
 * a fixed white, turned into IPT and compared with its memory colour through a Gaussian; the
 * geometric mean of the scores is then rescaled to Rm.
 */
#include "colour/rendering_mcri.h"

#include "colour/adaptation.h"
#include "colour/data/rendering_tables.h"

#include <cmath>

namespace GlobalVariables {

namespace {

struct MemoryColour {
    double P0, T0, gPP, gTT, gPT;
};

// Rows follow the order of kMcriObjects, since one index reads both.
constexpr MemoryColour kMemory[10] = {
    {-0.09651, 0.41354, 40.64, 16.55, -0.17},    {0.16548, 0.38877, 58.27, 20.37, -0.59},
    {0.32825, 0.49673, 35.97, 18.05, -6.04},     {0.02115, -0.13658, 261.62, 110.99, -44.86},
    {-0.12686, -0.22593, 99.06, 55.90, -39.86},  {0.18488, 0.01172, 58.23, 62.55, -22.86},
    {-0.03440, 0.23480, 94.71, 32.12, 2.90},     {0.04258, 0.05040, 205.54, 53.08, -35.20},
    {0.15829, 0.13624, 90.21, 70.83, -19.01},    {-0.01933, -0.02168, 742.97, 297.66, -227.30},
};

// D65 for the 10° observer as the memory colours were scaled.
constexpr Vec3 kTargetWhite{94.8114, 100.0, 107.3241};
constexpr double kD = 0.9;
constexpr Mat3 kIptIn{{{0.40007, 0.70727, -0.080674}, {-0.228111, 1.150561, 0.06123}, {0.0, 0.0, 0.931757}}};
constexpr Mat3 kIptOut{{{0.4, 0.4, 0.2}, {4.455, -4.851, 0.396}, {0.8056, 0.3572, -1.1628}}};

// The matrix has negative terms, so its results can be negative, where pow with a fractional
// exponent would give NaN.
double SignedPow(double v, double e) { return v >= 0.0 ? std::pow(v, e) : -std::pow(-v, e); }

}  // namespace

void MCRI(const Spectrum5nm& test, McriScores& Si, double& Rm) {
    const NormalisedLight light = NormaliseLight(test, Cmf10Degree5nm());
    const Vec3 lmsWhite = MulMV(kCAT02M, light.white);
    const Vec3 lmsTarget = MulMV(kCAT02M, kTargetWhite);
    Vec3 f;
    // Incomplete adaptation: a cone ratio of 1 leaves f at 1, a ratio of 2 gives 1.9.
    for (int c = 0; c < 3; ++c) f[c] = kD * (lmsTarget[c] / lmsWhite[c]) + 1.0 - kD;

    double product = 1.0;
    for (int o = 0; o < 10; ++o) {
        Vec3 lms = MulMV(kCAT02M, light.Sample(RenderingTables::kMcriObjects[o].data()));
        for (int c = 0; c < 3; ++c) lms[c] *= f[c];
        Vec3 xyz = MulMV(kCAT02Minv, lms);
        for (double& v : xyz) {
            if (v < 0.0) v = 0.0;
            v /= 100.0;
        }
        Vec3 ipt = MulMV(kIptIn, xyz);
        for (double& v : ipt) v = SignedPow(v, 0.43);
        ipt = MulMV(kIptOut, ipt);
        const MemoryColour& m = kMemory[o];
        // ipt[0] is left out, so lightness has no direct part in the score.
        const double dP = ipt[1] - m.P0, dT = ipt[2] - m.T0;
        // An exact match scores 1; the first object, off by 0.1 in P alone, scores exp(−0.2032),
        // about 0.82.
        Si[o] = std::exp(-0.5 * (m.gPP * dP * dP + 2.0 * m.gPT * dP * dT + m.gTT * dT * dT));
        product *= Si[o];
    }
    const double Sa = std::pow(product, 0.1);
    Si[10] = Sa;
    Rm = McriRm(Sa);
}

double McriRm(double Sa) {
    // The formula gives only about 0.007 at 0.5, so the cut is barely a step; it also keeps zero
    // from the logarithm.
    if (Sa < 0.5) return 0.0;
    return 100.0 *
           std::pow(2.0 / (std::exp(21.7016 * std::pow(std::fabs(std::log(Sa)), 4.2106)) + 1.0), 2.4154);
}

}  // namespace GlobalVariables
