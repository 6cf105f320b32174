/*
 * Adapts XYZ colours from one white to another by scaling cone responses. VonKriesMatrix folds
 * this into one matrix for the caller's cone matrix, while CMCCAT2000Transform reduces both whites
 * and the degree of adaptation to three gains that Adapt applies per colour. Both divide by the
 * source white's cone responses, so none may be zero.
 */
#include "colour/adaptation.h"

#include <cmath>

namespace GlobalVariables {

namespace {

// CMCCAT2000 cone matrix and its stored inverse.
constexpr Mat3 kCMCCAT2000M{{{0.7982, 0.3389, -0.1371},
                             {-0.5918, 1.5512, 0.0406},
                             {0.0008, 0.0239, 0.9753}}};
constexpr Mat3 kCMCCAT2000Minv{{{1.07645, -0.237662, 0.161212},
                                {0.410964, 0.554342, 0.034694},
                                {-0.010954, -0.013389, 1.024343}}};

}  // namespace

Mat3 VonKriesMatrix(const Mat3& m, const Mat3& mInv, const Vec3& sourceWhite,
                    const Vec3& destinationWhite) {
    const Vec3 rs = MulMV(m, sourceWhite);
    const Vec3 rd = MulMV(m, destinationWhite);
    Mat3 t{};
    // Scaling row i of m gives diag(rd / rs) * m without a second matrix product.
    for (int i = 0; i < 3; ++i) {
        const double scale = rd[i] / rs[i];
        for (int j = 0; j < 3; ++j) t[i][j] = scale * m[i][j];
    }
    return MulMM(mInv, t);
}

Vec3 AdaptVector(const Mat3& m, const Vec3& v, bool clip) {
    Vec3 t = MulMV(m, v);
    // Tested before clipping, so a negative t[1] clipped to 0 leaves t[0] and t[2] alone.
    if (t[1] == 0.0) {
        t[0] = 0.0;
        t[2] = 0.0;
    }
    if (clip)
        for (double& c : t)
            if (c < 0.0) c = 0.0;
    return t;
}

double CMCCAT2000Degree(double LA1, double LA2) {
    // With LA1 = LA2 = 100 this is 0.08 * 2 + 0.76 - 0 = 0.92.
    double d = 0.08 * std::log(0.5 * (LA1 + LA2)) / std::log(10.0) + 0.76 -
               0.45 * (LA1 - LA2) / (LA1 + LA2);
    if (d > 1.0)
        d = 1.0;
    else if (d < 0.0)
        d = 0.0;
    return d;
}

CMCCAT2000Transform::CMCCAT2000Transform(const Vec3& sourceWhite, const Vec3& destinationWhite,
                                         double LA1, double LA2) {
    const Vec3 rgbW = MulMV(kCMCCAT2000M, sourceWhite);
    const Vec3 rgbWr = MulMV(kCMCCAT2000M, destinationWhite);
    const double d = CMCCAT2000Degree(LA1, LA2);
    // The Y ratio cancels the whites' scales: doubling destinationWhite doubles rgbWr but halves
    // alpha. At d = 0 each gain is 1.
    const double alpha = (sourceWhite[1] * d) / destinationWhite[1];
    for (int i = 0; i < 3; ++i) gain_[i] = rgbWr[i] / rgbW[i] * alpha + 1.0 - d;
}

Vec3 CMCCAT2000Transform::Adapt(const Vec3& xyz) const {
    Vec3 rgb = MulMV(kCMCCAT2000M, xyz);
    for (int i = 0; i < 3; ++i) rgb[i] = gain_[i] * rgb[i];
    return MulMV(kCMCCAT2000Minv, rgb);
}

}  // namespace GlobalVariables
