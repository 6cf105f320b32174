/*
 * Turns one test spectrum of 71 values into the colour-rendering figures held in a CriResults.
 * ComputeResults measures the illuminance, refuses a spectrum that is too dim or not finite, finds
 * the colour temperature, and then hands temperature and spectrum to each index in turn. Later
 * steps read what earlier ones stored: the gamut area needs the CIE 13.3 sample colours, and the
 * TM-30 shifts need the bin means. The chromaticity step goes through global vectors in gv, so two
 * computations must not overlap. TM3018_categorize works afterwards on a finished TM-30 result.
 */
#include "tools/cri/cri_results.h"

#include "colour/cct.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/tm30.h"

#include <cmath>

namespace tools::cri {

namespace {

// 100 divided by the sum of ȳ over the 71 wavelengths: the normalising
// factor of the "E" weighting for the 2-degree observer.
constexpr double kE2 = 4.6794195199;
constexpr double kLux = 3.415;
constexpr double kPi = 3.141592653589793;

// Euclidean distance between test (set 1) and reference (set 0): differences of 2, 3 and 6 give
// the root of 49, which is 7.
double labDistance(const gv::CriSampleLab& lab, int i) {
    double s = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double d = lab[1][static_cast<size_t>(c)][static_cast<size_t>(i)] -
                         lab[0][static_cast<size_t>(c)][static_cast<size_t>(i)];
        s += d * d;
    }
    return std::sqrt(s);
}

// CVG_COMP has to come last, as it reads the ChromaBin that the gv call fills. The reference
// spectrum is multiplied by the illuminance, as ComputeResults does for the CIE 13.3 reference.
void computeTm30(bool tm3018, int cct, const tessara::Array1<double>& test, double brightness, CriResults::Tm30& t) {
    t.REF_CCTstring = tm3018 ? gv::TM3018(cct, test, t.Ri, t.XYZdisplay, t.JabM, t.ChromaBin, t.XYZbin, t.DeltaE,
                                          t.REF_spectrum)
                             : gv::TM3015(cct, test, t.Ri, t.XYZdisplay, t.JabM, t.ChromaBin, t.XYZbin, t.DeltaE,
                                          t.REF_spectrum);
    for (int k = 0; k <= 70; ++k)
        t.REF_spectrum(k) *= brightness;
    CVG_COMP(t.ChromaBin, t.CVG, t.HCshift);
}

}  // namespace

double RoundHalfAway(double v) { return std::round(v); }

// Dividing by kE2 takes the normalisation of the "E" weighting out of Y again before kLux scales
// it. ComputeResults repeats this formula, so the two must change together.
double Illuminance(const gv::Spectrum5nm& spectrum) {
    std::array<double, 3> xyz{};
    gv::spectrumCOMP_5nm(spectrum, QStringLiteral("E"), 2, QStringLiteral("XYZ"), xyz);
    return kLux * xyz[1] / kE2;
}

// On false, only TEST_spectrum5nm and TEST_Brightness have been written; everything else in r
// keeps its earlier value, so the caller must not show it as belonging to this spectrum.
bool ComputeResults(const gv::Spectrum5nm& spectrum, CriResults& r) {
    r.TEST_spectrum5nm = spectrum;
    std::array<double, 3> xyz{};
    gv::spectrumCOMP_5nm(r.TEST_spectrum5nm, QStringLiteral("E"), 2, QStringLiteral("XYZ"), xyz);
    r.TEST_Brightness = kLux * xyz[1] / kE2;
    // A spectrum with a value that is not a number passes no comparison, so
    // "less than 1 lux" alone would let it through; nor would values so large
    // that the illuminance overflows to infinity.
    bool finite = std::isfinite(r.TEST_Brightness);
    for (double v : spectrum)
        finite = finite && std::isfinite(v);
    // Written as a negated >= so that NaN is refused too. Passing it also means Y is positive,
    // which the division below relies on.
    if (!(r.TEST_Brightness >= 1.0) || !finite)
        return false;

    // Scales the colour to Y = 100.
    const double scale = 100.0 / xyz[1];
    for (int c = 0; c < 3; ++c)
        gv::XYZvector(c) = xyz[static_cast<size_t>(c)] * scale;
    gv::XYZ2xyY(u"E", 2);
    gv::xy2CCT_NIST2013(gv::xyYvector, r.TEST_CCT, r.TEST_Duv);

    r.REF_CCTstring = gv::CIE13CRI(r.TEST_CCT, QStringLiteral("Auto"), r.TEST_spectrum5nm, r.CRI_Ri,
                                   r.CRI_XYZdisplay, r.CRI_Lab, r.TEST_LER, r.REF_spectrum5nm);
    for (double& v : r.REF_spectrum5nm)
        v *= r.TEST_Brightness;
    for (int i = 0; i <= 13; ++i)
        r.CRI_DeltaE[static_cast<size_t>(i)] = labDistance(r.CRI_Lab, i);
    // Slot 14 holds no test sample, so it has no colour difference.
    r.CRI_DeltaE[14] = 0.0;
    double s914 = 0.0, s114 = 0.0;
    for (int i = 0; i <= 13; ++i) {
        s114 += r.CRI_Ri[static_cast<size_t>(i)];
        // Indices 8 to 13 are R9 to R14, hence six values in the one mean and fourteen in the
        // other.
        if (i >= 8)
            s914 += r.CRI_Ri[static_cast<size_t>(i)];
    }
    r.CRI_R9R14 = s914 / 6.0;
    r.CRI_R1R14 = s114 / 14.0;

    gv::CQS_NIST(r.TEST_CCT, QStringLiteral("Auto"), r.TEST_spectrum5nm, r.CQS_Qi, r.CQS_XYZdisplay, r.CQS_Lab,
                 r.CQS_DeltaE);
    // Needs the CRI_XYZdisplay that CIE13CRI filled above.
    r.GAI = GAI_COMP(r.CRI_XYZdisplay);
    r.GAI_Ra = (r.CRI_Ri[14] + r.GAI) / 2.0;
    gv::CRI2012(r.TEST_CCT, QStringLiteral("Auto"), r.TEST_spectrum5nm, r.CRI2012_Ri, r.CRI2012_XYZdisplay,
                r.CRI2012_JabM, r.CRI2012_DeltaE);
    gv::MCRI(r.TEST_spectrum5nm, r.MCRI_Si, r.MCRI_Rm);

    // The argument is the last index, not the count: the array runs from 0 to 70.
    tessara::Array1<double> test(70);
    for (int k = 0; k <= 70; ++k)
        test(k) = r.TEST_spectrum5nm[static_cast<size_t>(k)];
    computeTm30(false, r.TEST_CCT, test, r.TEST_Brightness, r.TM3015);
    computeTm30(true, r.TEST_CCT, test, r.TEST_Brightness, r.TM3018);
    return true;
}

// Takes the first eight samples under the test source to u'v' and measures the octagon they form
// in sample order. An area equal to the constant gives 100.
double GAI_COMP(const gv::CriSampleXYZ& xyz) {
    std::array<double, 8> u{}, v{};
    for (size_t k = 0; k < 8; ++k) {
        const double X = xyz[1][0][k], Y = xyz[1][1][k], Z = xyz[1][2][k];
        const double D = (15.0 * Y + X) + 3.0 * Z;
        u[k] = 4.0 * X / D;
        v[k] = 9.0 * Y / D;
    }
    double S = 0.0;
    // Shoelace sum, with the modulo wrapping the ends: j = 8 contributes u[0] * (v[1] - v[7]). The
    // area is signed, so the order of the samples matters.
    for (size_t j = 1; j <= 8; ++j)
        S += u[j % 8] * (v[(j + 1) % 8] - v[j - 1]);
    const double A = S / 2.0;
    return (A / 0.007368055172402) * 100.0;
}

void CVG_COMP(const tessara::Array3<double>& bin, tessara::Array3<double>& cvg, tessara::Array2<double>& hc) {
    const double nan = std::nan("");
    for (int j = 0; j <= 15; ++j) {
        // The middle of the bin: sixteen bins of 22.5 degrees, so bin 0 gives 11.25 and bin 1
        // gives 33.75.
        const double theta = -kPi / 16.0 + ((j + 1) * kPi) / 8.0;
        const double ar = bin(0, 0, j), br = bin(0, 1, j);
        const double at = bin(1, 0, j), bt = bin(1, 1, j);
        const double C = std::sqrt(br * br + ar * ar);
        const double h = (ar == 0.0 && br == 0.0) ? 0.0 : std::atan2(br, ar);
        // The reference mean is placed on a circle of radius 100 at its own hue, and the test mean
        // is moved from there by its shift times 100 / C. Reference (20, 0) and test (22, 1) give
        // (100, 0) and (110, 5).
        cvg(0, 0, j) = std::cos(h) * 100.0;
        cvg(0, 1, j) = std::sin(h) * 100.0;
        // A bin without reference chroma (no samples, or means that are not
        // numbers) has no direction to shift in: its test point stays on the
        // reference point and both shifts are not numbers.
        if (!(C > 0.0) || !std::isfinite(C) || !std::isfinite(at) || !std::isfinite(bt)) {
            hc(0, j) = nan;
            hc(1, j) = nan;
            cvg(1, 0, j) = cvg(0, 0, j);
            cvg(1, 1, j) = cvg(0, 1, j);
            continue;
        }
        // The part of the relative shift across the bin's middle direction, left as a fraction. In
        // bin 0 the shift (2, 1) at C = 20 gives about 0.05 * 0.981 - 0.1 * 0.195 = 0.03.
        hc(0, j) = ((bt - br) / C) * std::cos(theta) + (-(at - ar) / C) * std::sin(theta);
        const double d0 = ((at - ar) * 100.0) / C;
        const double d1 = ((bt - br) * 100.0) / C;
        cvg(1, 0, j) = d0 + cvg(0, 0, j);
        cvg(1, 1, j) = d1 + cvg(0, 1, j);
        // The part along that direction, turned into per cent on the next line: the same example
        // gives about 10.8.
        hc(1, j) = ((bt - br) / C) * std::sin(theta) + ((at - ar) / C) * std::cos(theta);
        hc(1, j) = hc(1, j) * 100.0;
    }
}

// The three levels are judged independently, each from the strictest tier down, and "-" stays
// where no tier is met. Rf 72, Rg 119 and Rcs 16 give "3", "1" and "-". Values are rounded before
// the comparison, so an Rf of 77.5 counts as 78.
void TM3018_categorize(const CriResults::Tm30& tm, std::array<QString, 3>& levels) {
    levels.fill(QStringLiteral("-"));
    const double Rf = RoundHalfAway(tm.Ri(99));
    const double Rg = RoundHalfAway(tm.Ri(100));
    const double Rcs = RoundHalfAway(tm.HCshift(1, 0));
    const double Rfh1 = RoundHalfAway(tm.ChromaBin(0, 3, 0));
    // NaN fails every comparison.
    if (Rf >= 78 && Rg >= 95 && Rcs >= -1 && Rcs <= 15)
        levels[0] = QStringLiteral("1");
    else if (Rf >= 75 && Rg >= 92 && Rcs >= -7 && Rcs <= 19)
        levels[0] = QStringLiteral("2");
    else if (Rf >= 70 && Rg >= 89 && Rcs >= -12 && Rcs <= 23)
        levels[0] = QStringLiteral("3");
    if (Rg >= 118 && Rcs >= 15)
        levels[1] = QStringLiteral("1");
    else if (Rg >= 110 && Rcs >= 6)
        levels[1] = QStringLiteral("2");
    else if (Rg >= 100 && Rcs >= 0)
        levels[1] = QStringLiteral("3");
    // The top tier asks for Rf alone; the lower two also need Rfh1, so with Rf 92 and an Rfh1 that
    // is NaN the level stays "-".
    if (Rf >= 95)
        levels[2] = QStringLiteral("1");
    else if (Rf >= 90 && Rfh1 >= 90)
        levels[2] = QStringLiteral("2");
    else if (Rf >= 85 && Rfh1 >= 85)
        levels[2] = QStringLiteral("3");
}

}  // namespace tools::cri
