#include "colour/cam02ucs.h"

#include "colour/pow_half.h"

#include <cmath>

namespace GlobalVariables {

namespace {

constexpr double kC = 0.69;
constexpr double kNc = 1.0;
constexpr double kLA = 100.0;
constexpr double kYb = 20.0;
constexpr double kD = 1.0;

constexpr Mat3 kCat02{{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.003, 0.0136, 0.9834}}};
constexpr Mat3 kCat02Inv{{{1.096124, -0.278869, 0.182745},
                          {0.454369, 0.473533, 0.072098},
                          {-0.009628, -0.005698, 1.015326}}};
// Gamut fix: the third row replaced, with tiny non-zero entries kept as stored.
constexpr Mat3 kCat02Fix{{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {1e-20, 1e-20, 1.0}}};
constexpr Mat3 kCat02FixInv{{{1.097856663, -0.27784343, 0.179986767},
                             {0.455052694, 0.473937769, 0.071009537},
                             {-1.55291e-20, -1.96094e-21, 1.0}}};
constexpr Mat3 kHPE{{{0.38971, 0.68898, -0.07868}, {-0.22981, 1.1834, 0.04641}, {0.0, 0.0, 1.0}}};

double Compress(double x, double fl) {
    const double p = std::pow((x * fl) / 100.0, 0.42);
    return 400.0 * (p / (p + 27.13)) + 0.1;
}

}  // namespace

Cam02Ucs::Cam02Ucs(const Vec3& white, int64_t mode)
    : cat_(mode == 1 ? &kCat02Fix : &kCat02), catInv_(mode == 1 ? &kCat02FixInv : &kCat02Inv) {
    const Vec3 rgbW = MulMV(*cat_, white);
    const double yw = white[1];
    for (int i = 0; i < 3; ++i) d_[i] = (kD * (yw / rgbW[i]) + 1.0) - kD;
    // FL depends only on the fixed adapting luminance: computed once.
    static const double kFL = [] {
        const double k = 1.0 / (5.0 * kLA + 1.0);
        const double k4 = std::pow(k, 4.0);
        return (0.2 * k4) * (5.0 * kLA) +
               (0.1 * std::pow(1.0 - k4, 2.0)) * std::pow(5.0 * kLA, 0.3333333333333333);
    }();
    fl_ = kFL;
    n_ = kYb / yw;
    z_ = 1.48 + std::sqrt(n_);
    nbb_ = 0.725 * std::pow(1.0 / n_, 0.2);
    cz_ = kC * z_;
    // Per-model constants of the chroma and colourfulness steps.
    chromaScale_ = std::pow(1.64 - std::pow(0.29, n_), 0.73);
    flQuarter_ = std::pow(fl_, 0.25);
    tScale_ = (3846.153846153846 * kNc) * nbb_;
    const Vec3 a = Compressed(white);
    aw_ = (((2.0 * a[0] + a[1]) + a[2] / 20.0) - 0.305) * nbb_;
}

// One row of a product, summed from its first term: the same bits as
// MulMV's sum from 0.0 but for the sign of a zero sum, which the
// compression below gives the same response for.
inline double RowTimes(const Vec3& row, const Vec3& v) { return (row[0] * v[0] + row[1] * v[1]) + row[2] * v[2]; }

// Adapted, HPE, clipped at 0 and compressed cone responses. The HPE
// matrix's third row is (0, 0, 1): its two zero products are kept, since
// they make the response NaN where an adapted response is not finite.
inline __attribute__((always_inline)) Vec3 Cam02Ucs::Compressed(const Vec3& xyz) const {
    const Mat3& cat = *cat_;
    const Mat3& inv = *catInv_;
    const Vec3 rgb{RowTimes(cat[0], xyz) * d_[0], RowTimes(cat[1], xyz) * d_[1], RowTimes(cat[2], xyz) * d_[2]};
    const Vec3 lms{RowTimes(inv[0], rgb), RowTimes(inv[1], rgb), RowTimes(inv[2], rgb)};
    Vec3 hpe{RowTimes(kHPE[0], lms), RowTimes(kHPE[1], lms), (0.0 * lms[0] + 0.0 * lms[1]) + lms[2]};
    for (double& v : hpe) {
        if (v < 0.0) v = 0.0;
        v = Compress(v, fl_);
    }
    return hpe;
}

Vec3 Cam02Ucs::operator()(const Vec3& xyz) const {
    const Vec3 ra = Compressed(xyz);
    const double a = (ra[0] - (12.0 * ra[1]) / 11.0) + ra[2] / 11.0;
    const double b = ((ra[1] + ra[0]) - 2.0 * ra[2]) / 9.0;
    const double achromatic = (((2.0 * ra[0] + ra[1]) + ra[2] / 20.0) - 0.305) * nbb_;
    double h = 0.0;
    if (!(a == 0.0 && b == 0.0)) {
        h = std::atan2(b, a) * 57.29577951308232;
        if (h < 0.0) h += 360.0;
    }
    // The hue angle in radians; the eccentricity's angle is the same
    // quotient unless the hue wraps below 20.14 degrees.
    const double hr = 3.141592653589793 * h / 180.0;
    const double hp = h < 20.14 ? h + 360.0 : h;
    const double hpr = hp == h ? hr : 3.141592653589793 * hp / 180.0;
    // The calls in the order that measured fastest: the hue's chain (the
    // arc tangent, the eccentricity's cosine) first, then the lightness's
    // power, then the hue's cosine and sine (wanted only by the last two
    // products), each ahead of the chroma's power and the logarithm, which
    // wait on the whole chain.
    const double et = 0.25 * (std::cos(hpr + 2.0) + 3.8);
    const double j = 100.0 * std::pow(achromatic / aw_, cz_);
    const double t = (tScale_ * et) *
                     std::sqrt(std::pow(a, 2.0) + std::pow(b, 2.0)) /
                     (1.05 * ra[2] + (ra[1] + ra[0]));
    const double cosH = std::cos(hr), sinH = std::sin(hr);
    const double chroma = (std::pow(t, 0.9) * colour::PowHalf(j / 100.0)) * chromaScale_;
    const double m = chroma * flQuarter_;
    const double mp = 43.859649122807014 * std::log(1.0 + 0.0228 * m);
    const double jp = (1.7 * j) / (1.0 + 0.007 * j);
    return {jp, cosH * mp, sinH * mp};
}

}  // namespace GlobalVariables
