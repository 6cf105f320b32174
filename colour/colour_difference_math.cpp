#include "colour/colour_difference.h"
#include "colour/conversions.h"

#include <QString>

#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace GlobalVariables {

namespace {

constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRadCMC = 0.017453292519943295;
constexpr double kDegToRad00 = 3.141592653589793 / 180.0;
constexpr double k25Pow7 = 6103515625.0;  // 25^7

double Chroma(const LabColour& c) { return std::sqrt(c.a * c.a + c.b * c.b); }

// The hue the readouts show of (a, b): 0 for a neutral, whose chroma is below
// what two decimals show, as every L*C*h conversion gives it.
double ShownHue(double a, double b) {
    return std::sqrt(a * a + b * b) < colour::kNeutralChroma ? 0.0 : HueAngleDeg(a, b);
}

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

// The CIE 1976 distance, the squares summed in the order L, a, b.
double Euclid(const LabColour& ref, const LabColour& sample) {
    const double dL = sample.L - ref.L;
    const double da = sample.a - ref.a;
    const double db = sample.b - ref.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

// The lightness, chroma and hue differences shared by CIELAB, CIE94 and CMC. ΔH comes
// from ΔE*ab, ΔL and ΔC; a ΔH² that rounding makes negative counts as 0.
struct ChromaTerms {
    double c0, c1, dL, dC, dH;
};

ChromaTerms Terms(const LabColour& ref, const LabColour& sample) {
    ChromaTerms t{};
    t.c0 = Chroma(ref);
    t.c1 = Chroma(sample);
    t.dL = sample.L - ref.L;
    t.dC = t.c1 - t.c0;
    const double dE = Euclid(ref, sample);
    const double dH2 = dE * dE - t.dL * t.dL - t.dC * t.dC;
    t.dH = dH2 < 0.0 ? 0.0 : std::sqrt(dH2);
    return t;
}

double WeightingChroma(double c0, double c1, DifferenceWeighting w) {
    switch (w) {
    case DifferenceWeighting::Reference: return c0;
    case DifferenceWeighting::Sample: return c1;
    case DifferenceWeighting::Mean: break;
    }
    return std::sqrt(c0 * c1);
}

}  // namespace

namespace {

// HueAngleDeg, inlined into the kernels.
inline double hueAngleDeg(double a, double b) {
    if (a == 0.0 && b == 0.0) return 0.0;
    double h = std::atan2(b, a) * kRadToDeg;
    if (h < 0.0) h += 360.0;
    // A tiny negative angle rounds up to 360, which is hue 0.
    return h < 360.0 ? h : 0.0;
}

}  // namespace

double HueAngleDeg(double a, double b) { return hueAngleDeg(a, b); }

namespace {

DifferenceParts PartsCIELAB(const LabColour& ref, const LabColour& sample) {
    DifferenceParts p;
    p.total = Euclid(ref, sample);
    const ChromaTerms t = Terms(ref, sample);
    p.dL = t.dL;
    p.dC = t.dC;
    p.dH = t.dH;
    return p;
}

DifferenceParts PartsCIE94(const LabColour& ref, const LabColour& sample, int kL, int kC,
                           DifferenceWeighting weighting) {
    const auto [c0, c1, dL, dC, dH] = Terms(ref, sample);
    const double c = WeightingChroma(c0, c1, weighting);
    const double sC = 1.0 + 0.045 * c;
    const double sH = 1.0 + 0.015 * c;
    const double tL = dL / kL;
    const double tC = dC / (kC * sC);
    const double tH = dH / sH;
    DifferenceParts p;
    p.total = std::sqrt(tL * tL + tC * tC + tH * tH);
    p.dL = dL;
    p.dC = dC;
    p.dH = dH;
    p.sC = sC;
    p.sH = sH;
    return p;
}

DifferenceParts PartsCMC(const LabColour& ref, const LabColour& sample, int l, DifferenceWeighting weighting) {
    const auto [c0, c1, dL, dC, dH] = Terms(ref, sample);
    const double h0 = HueAngleDeg(ref.a, ref.b);
    const double h1 = HueAngleDeg(sample.a, sample.b);

    double c = 0.0, lw = 0.0, h = 0.0;
    switch (weighting) {
    case DifferenceWeighting::Reference: c = c0; lw = ref.L; h = h0; break;
    case DifferenceWeighting::Sample: c = c1; lw = sample.L; h = h1; break;
    case DifferenceWeighting::Mean:
        c = std::sqrt(c0 * c1);
        lw = (ref.L + sample.L) / 2.0;
        if (std::fabs(h0 - h1) > 180.0) {
            h = (h0 + h1) / 2.0 - 180.0;
            if (h < 0.0) h += 360.0;
        } else {
            h = (h0 + h1) / 2.0;
        }
        break;
    }

    const double sL = lw < 16.0 ? 0.511 : 0.040975 * lw / (1.0 + 0.01765 * lw);
    const double sC = 0.0638 * c / (1.0 + 0.0131 * c) + 0.638;
    const double c2 = c * c;
    const double f = c2 / std::sqrt(c2 * c2 + 1900.0);
    const double t = (h < 164.0 || h > 345.0)
                         ? 0.36 + std::fabs(0.4 * std::cos((h + 35.0) * kDegToRadCMC))
                         : 0.56 + std::fabs(0.2 * std::cos((h + 168.0) * kDegToRadCMC));
    const double sH = sC * (f * t + 1.0 - f);
    const double tL = dL / (l * sL);
    const double tC = dC / sC;
    const double tH = dH / sH;
    DifferenceParts p;
    p.total = std::sqrt(tL * tL + tC * tC + tH * tH);
    p.dL = dL;
    p.dC = dC;
    p.dH = dH;
    p.dh = h1 - h0;
    p.sL = sL;
    p.sC = sC;
    p.sH = sH;
    return p;
}

// CIEDE2000 with kL = kC = kH = 1. Hue angles come from atan2 and the mean hue
// stays in [0, 360) as the published formula defines it; the achromatic cases
// (a zero chroma product) are tested exactly before any hue arithmetic. The
// four cosines of T are multiple angles of the mean hue, taken from one sine
// and cosine of it. The shown hue difference reuses the a'-scaled chromas and
// hues: a caller that asks for the total alone (DeltaE00) pays nothing for it:
// the kernel is inlined there, so the parts it does not read are never stored.
[[gnu::always_inline]] inline DifferenceParts PartsDE2000(const LabColour& ref, const LabColour& sample) {
    const double lBar = (ref.L + sample.L) / 2.0;
    const double dL = sample.L - ref.L;

    const double cBar = (Chroma(ref) + Chroma(sample)) / 2.0;
    const double cBar7 = Pow7(cBar);
    const double g = 0.5 - 0.5 * std::sqrt(cBar7 / (cBar7 + k25Pow7));

    const double a0 = ref.a * (1.0 + g);
    const double a1 = sample.a * (1.0 + g);
    const double c0 = std::sqrt(a0 * a0 + ref.b * ref.b);
    const double c1 = std::sqrt(a1 * a1 + sample.b * sample.b);
    const double cBarP = (c0 + c1) / 2.0;
    const double dC = c1 - c0;

    const double h0 = hueAngleDeg(a0, ref.b);
    const double h1 = hueAngleDeg(a1, sample.b);
    const double cProduct = c0 * c1;

    double dh = 0.0;
    double hBar = h0 + h1;
    if (cProduct != 0.0) {
        dh = h1 - h0;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
        if (std::fabs(h0 - h1) <= 180.0)
            hBar = (h0 + h1) / 2.0;
        else if (h0 + h1 < 360.0)
            hBar = (h0 + h1 + 360.0) / 2.0;
        else
            hBar = (h0 + h1 - 360.0) / 2.0;
    }
    const double dH = 2.0 * std::sqrt(cProduct) * std::sin(dh / 2.0 * kDegToRad00);

    // cos(h - 30°), cos 2h, cos(3h + 6°), cos(4h - 63°) from cos h and sin h,
    // both of one sincos.
    double sh, ch;
    ::sincos(hBar * kDegToRad00, &sh, &ch);
    const double c2h = 2.0 * ch * ch - 1.0, s2h = 2.0 * sh * ch;
    const double c3h = ch * (4.0 * ch * ch - 3.0), s3h = sh * (3.0 - 4.0 * sh * sh);
    const double c4h = 2.0 * c2h * c2h - 1.0, s4h = 2.0 * s2h * c2h;
    constexpr double kCos30 = 0.8660254037844386, kSin30 = 0.5;
    constexpr double kCos6 = 0.9945218953682733, kSin6 = 0.10452846326765347;
    constexpr double kCos63 = 0.4539904997395468, kSin63 = 0.8910065241883679;
    const double t = 1.0 - 0.17 * (ch * kCos30 + sh * kSin30) + 0.24 * c2h +
                     0.32 * (c3h * kCos6 - s3h * kSin6) - 0.2 * (c4h * kCos63 + s4h * kSin63);
    const double q = (hBar - 275.0) / 25.0;
    const double dTheta = 30.0 * std::exp(-(q * q));
    const double cBarP7 = Pow7(cBarP);
    const double rC = 2.0 * std::sqrt(cBarP7 / (cBarP7 + k25Pow7));
    const double rT = -std::sin(2.0 * dTheta * kDegToRad00) * rC;

    const double l50 = (lBar - 50.0) * (lBar - 50.0);
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * cBarP;
    const double sH = 1.0 + 0.015 * cBarP * t;

    const double tL = dL / sL;
    const double tC = dC / sC;
    const double tH = dH / sH;
    DifferenceParts p;
    p.total = std::sqrt(tL * tL + tC * tC + tH * tH + rT * tC * tH);
    p.dL = dL;
    p.dC = dC;
    p.dH = dH;
    // The plain difference of the a'-scaled hues, never folded; a neutral's
    // hue is 0 (ShownHue of the a'-scaled colours, whose chromas and hues are
    // c0, c1, h0 and h1).
    p.dh = (c1 < colour::kNeutralChroma ? 0.0 : h1) - (c0 < colour::kNeutralChroma ? 0.0 : h0);
    p.sL = sL;
    p.sC = sC;
    p.sH = sH;
    p.rT = rT;
    return p;
}

}  // namespace

DifferenceParts DifferenceComponents(DifferenceFormula formula, const LabColour& ref, const LabColour& sample,
                                     int kL, int kC, DifferenceWeighting weighting) {
    DifferenceParts p;
    switch (formula) {
    case DifferenceFormula::CIELAB: p = PartsCIELAB(ref, sample); break;
    case DifferenceFormula::CIE94: p = PartsCIE94(ref, sample, kL, kC, weighting); break;
    case DifferenceFormula::CMC: p = PartsCMC(ref, sample, kL, weighting); break;
    case DifferenceFormula::CIEDE2000: return PartsDE2000(ref, sample);
    }
    p.dh = ShownHue(sample.a, sample.b) - ShownHue(ref.a, ref.b);
    return p;
}

double DeltaE76(const LabColour& ref, const LabColour& sample) {
    return PartsCIELAB(ref, sample).total;
}

double DeltaE94(const LabColour& ref, const LabColour& sample, int kL, int kC,
                DifferenceWeighting weighting) {
    return PartsCIE94(ref, sample, kL, kC, weighting).total;
}

double DeltaECMC(const LabColour& ref, const LabColour& sample, int l,
                 DifferenceWeighting weighting) {
    return PartsCMC(ref, sample, l, weighting).total;
}

double DeltaE00(const LabColour& ref, const LabColour& sample) { return PartsDE2000(ref, sample).total; }

namespace {

using Pair = double __attribute__((vector_size(16)));

// The square roots of both lanes, correctly rounded as std::sqrt is.
inline Pair sqrtPair(Pair v) {
#if defined(__SSE2__)
    return reinterpret_cast<Pair>(_mm_sqrt_pd(reinterpret_cast<__m128d>(v)));
#else
    return Pair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// PartsDE2000's total of two pairs side by side, lane k the pair (ref[k],
// sample[k]): each lane takes PartsDE2000's operations in its order, so
// the same bits (packed and scalar IEEE arithmetic round alike), the
// square roots and divisions of both pairs in one instruction each and
// their chains overlapping. Only the hue branches and the library
// functions go lane by lane.
std::array<double, 2> totalsDE2000(const LabColour (&ref)[2], const LabColour (&sample)[2]) {
    const Pair refL{ref[0].L, ref[1].L}, refA{ref[0].a, ref[1].a}, refB{ref[0].b, ref[1].b};
    const Pair smpL{sample[0].L, sample[1].L}, smpA{sample[0].a, sample[1].a}, smpB{sample[0].b, sample[1].b};
    const Pair lBar = (refL + smpL) / 2.0;
    const Pair dL = smpL - refL;

    const Pair cBar = (sqrtPair(refA * refA + refB * refB) +
                       sqrtPair(smpA * smpA + smpB * smpB)) /
                      2.0;
    const Pair cBar2 = cBar * cBar;
    const Pair cBar7 = cBar2 * cBar2 * cBar2 * cBar;
    const Pair g = 0.5 - 0.5 * sqrtPair(cBar7 / (cBar7 + k25Pow7));

    const Pair a0 = refA * (1.0 + g);
    const Pair a1 = smpA * (1.0 + g);
    const Pair c0 = sqrtPair(a0 * a0 + refB * refB);
    const Pair c1 = sqrtPair(a1 * a1 + smpB * smpB);
    const Pair cBarP = (c0 + c1) / 2.0;
    const Pair dC = c1 - c0;
    const Pair cProduct = c0 * c1;

    Pair dh{}, hBar{}, sh{}, ch{}, dHSin{}, rTSin{};
    for (int k = 0; k < 2; ++k) {
        const double h0 = hueAngleDeg(a0[k], refB[k]);
        const double h1 = hueAngleDeg(a1[k], smpB[k]);
        double dhk = 0.0;
        double hBark = h0 + h1;
        if (cProduct[k] != 0.0) {
            dhk = h1 - h0;
            if (dhk > 180.0)
                dhk -= 360.0;
            else if (dhk < -180.0)
                dhk += 360.0;
            if (std::fabs(h0 - h1) <= 180.0)
                hBark = (h0 + h1) / 2.0;
            else if (h0 + h1 < 360.0)
                hBark = (h0 + h1 + 360.0) / 2.0;
            else
                hBark = (h0 + h1 - 360.0) / 2.0;
        }
        dh[k] = dhk;
        hBar[k] = hBark;
    }
    const Pair dhAngle = dh / 2.0 * kDegToRad00;
    const Pair hAngle = hBar * kDegToRad00;
    for (int k = 0; k < 2; ++k) {
        dHSin[k] = std::sin(dhAngle[k]);
        double shk, chk;
        ::sincos(hAngle[k], &shk, &chk);
        sh[k] = shk;
        ch[k] = chk;
    }
    const Pair dH = 2.0 * sqrtPair(cProduct) * dHSin;

    const Pair c2h = 2.0 * ch * ch - 1.0, s2h = 2.0 * sh * ch;
    const Pair c3h = ch * (4.0 * ch * ch - 3.0), s3h = sh * (3.0 - 4.0 * sh * sh);
    const Pair c4h = 2.0 * c2h * c2h - 1.0, s4h = 2.0 * s2h * c2h;
    constexpr double kCos30 = 0.8660254037844386, kSin30 = 0.5;
    constexpr double kCos6 = 0.9945218953682733, kSin6 = 0.10452846326765347;
    constexpr double kCos63 = 0.4539904997395468, kSin63 = 0.8910065241883679;
    const Pair t = 1.0 - 0.17 * (ch * kCos30 + sh * kSin30) + 0.24 * c2h + 0.32 * (c3h * kCos6 - s3h * kSin6) -
                   0.2 * (c4h * kCos63 + s4h * kSin63);
    const Pair q = (hBar - 275.0) / 25.0;
    const Pair minusQ2 = -(q * q);
    Pair dTheta;
    for (int k = 0; k < 2; ++k)
        dTheta[k] = 30.0 * std::exp(minusQ2[k]);
    const Pair cBarP2 = cBarP * cBarP;
    const Pair cBarP7 = cBarP2 * cBarP2 * cBarP2 * cBarP;
    const Pair rC = 2.0 * sqrtPair(cBarP7 / (cBarP7 + k25Pow7));
    const Pair rTAngle = 2.0 * dTheta * kDegToRad00;
    for (int k = 0; k < 2; ++k)
        rTSin[k] = -std::sin(rTAngle[k]);
    const Pair rT = rTSin * rC;

    const Pair l50 = (lBar - 50.0) * (lBar - 50.0);
    const Pair sL = 1.0 + 0.015 * l50 / sqrtPair(20.0 + l50);
    const Pair sC = 1.0 + 0.045 * cBarP;
    const Pair sH = 1.0 + 0.015 * cBarP * t;

    const Pair tL = dL / sL;
    const Pair tC = dC / sC;
    const Pair tH = dH / sH;
    const Pair total = sqrtPair(tL * tL + tC * tC + tH * tH + rT * tC * tH);
    return {total[0], total[1]};
}

// The CIEDE2000 entry of the formulas, by name so that its paired form can be found.
double formulaDE2000(const LabColour& r, const LabColour& s, DifferenceWeighting) { return DeltaE00(r, s); }

std::array<double, 2> formulaDE2000Pair(const LabColour (&ref)[2], const LabColour (&sample)[2],
                                        DifferenceWeighting) {
    return totalsDE2000(ref, sample);
}

}  // namespace

DeltaEFormulaPair PairedFormula(DeltaEFormula formula) {
    return formula == &formulaDE2000 ? &formulaDE2000Pair : nullptr;
}

std::array<double, 2> DeltaEPair(DeltaEFormula formula, DeltaEFormulaPair paired, const LabColour (&ref)[2],
                                 const LabColour (&sample)[2], DifferenceWeighting weighting) {
    if (paired)
        return paired(ref, sample, weighting);
    if (!formula)
        return {0.0, 0.0};
    return {formula(ref[0], sample[0], weighting), formula(ref[1], sample[1], weighting)};
}

DeltaEFormula DeltaEFormulaByName(QStringView formula) {
    using W = DifferenceWeighting;
    struct Named {
        QLatin1StringView name;
        DeltaEFormula f;
    };
    static constexpr Named kFormulas[] = {
        {QLatin1StringView("CIELAB"), [](const LabColour& r, const LabColour& s, W) { return DeltaE76(r, s); }},
        {QLatin1StringView("CIE94"), [](const LabColour& r, const LabColour& s, W w) { return DeltaE94(r, s, 1, 1, w); }},
        {QLatin1StringView("CIE94 tex."),
         [](const LabColour& r, const LabColour& s, W w) { return DeltaE94(r, s, 2, 1, w); }},
        {QLatin1StringView("CIE94 (2:2)"),
         [](const LabColour& r, const LabColour& s, W w) { return DeltaE94(r, s, 2, 2, w); }},
        {QLatin1StringView("CMC (2:1)"), [](const LabColour& r, const LabColour& s, W w) { return DeltaECMC(r, s, 2, w); }},
        {QLatin1StringView("CMC (1:1)"), [](const LabColour& r, const LabColour& s, W w) { return DeltaECMC(r, s, 1, w); }},
        {QLatin1StringView("CIEDE2000"), &formulaDE2000},
    };
    // The selectors give the names as written: an exact match first, then
    // the case-blind comparison, which costs more than a short formula.
    // The lengths first: most names differ in length. No two names differ
    // only in letter case, so both passes find the same formula.
    for (const Named& n : kFormulas)
        if (formula.size() == n.name.size() && formula == n.name) return n.f;
    for (const Named& n : kFormulas)
        if (formula.size() == n.name.size() && formula.compare(n.name, Qt::CaseInsensitive) == 0) return n.f;
    return nullptr;
}

double DeltaEByName(QStringView formula, const LabColour& ref, const LabColour& sample,
                    DifferenceWeighting weighting) {
    const DeltaEFormula f = DeltaEFormulaByName(formula);
    return f ? f(ref, sample, weighting) : 0.0;
}

}  // namespace GlobalVariables
