#include "colour/rendering_cri.h"

#include "colour/conversions.h"
#include "colour/data/rendering_tables.h"
#include "colour/global_variables.h"
#include "colour/lab_kernels.h"
#include "colour/resample.h"

#include <cmath>
#include <cstring>

namespace GlobalVariables {

namespace {

// CIE 1960 u, v and the c, d of the adaptive colour shift.
struct Ucs {
    double u, v, c, d;
};

Ucs ToUcs(const Vec3& xyz) {
    const double den = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
    Ucs r;
    r.u = 4.0 * xyz[0] / den;
    r.v = 6.0 * xyz[1] / den;
    r.c = (4.0 - r.u - 10.0 * r.v) / r.v;
    r.d = (1.708 * r.v + 0.404 - 1.481 * r.u) / r.v;
    return r;
}

// The two whites of one evaluation in the CIE 1960 diagram, with the ratios
// of their c and d that adapt every sample (taken once for all of them).
struct WhitePair {
    WhitePair(const Ucs& r, const Ucs& t) : ref(r), test(t), cRatio(r.c / t.c), dRatio(r.d / t.d) {}
    Ucs ref, test;
    double cRatio, dRatio;
};

// One sample: its colour difference in U*V*W* between the reference and the
// adapted test colour, with the adapted u', v'.
struct SampleShift {
    double deltaE;
    double u, v;
};

SampleShift Shift(const WhitePair& w, const Vec3& refXYZ, const Vec3& testXYZ) {
    const Ucs r = ToUcs(refXYZ);
    const Ucs k = ToUcs(testXYZ);
    const double c = k.c * w.cRatio;
    const double d = k.d * w.dRatio;
    const double q = 16.518 + 1.481 * c - d;
    SampleShift s;
    s.u = (10.872 + 0.404 * c - 4.0 * d) / q;
    s.v = 5.52 / q;
    // W* = 25 Y^(1/3) - 17 with the cube root L*a*b* takes: within a unit
    // in the last place of pow(Y, 1/3), at a fraction of its cost.
    const double Wr = 25.0 * colour::kernels::cubeRoot(refXYZ[1]) - 17.0;
    const double Ur = 13.0 * Wr * (r.u - w.ref.u);
    const double Vr = 13.0 * Wr * (r.v - w.ref.v);
    const double Wk = 25.0 * colour::kernels::cubeRoot(testXYZ[1]) - 17.0;
    const double Uk = 13.0 * Wk * (s.u - w.ref.u);
    const double Vk = 13.0 * Wk * (s.v - w.ref.v);
    s.deltaE = std::sqrt((Wr - Wk) * (Wr - Wk) + (Ur - Uk) * (Ur - Uk) + (Vr - Vk) * (Vr - Vk));
    return s;
}

// TCS01..TCS08 of the 5 nm table by wavelength: row i holds the eight
// samples' reflectances at 380 + 5·i nm side by side. Made once.
using TcsByWavelength = std::array<std::array<double, 8>, kSpectrum5nmPoints>;
const TcsByWavelength& FirstEightTcsByWavelength() {
    static const TcsByWavelength t = [] {
        TcsByWavelength r;
        for (int i = 0; i < kSpectrum5nmPoints; ++i)
            for (int k = 0; k < 8; ++k) r[i][k] = RenderingTables::kTcs[k][i];
        return r;
    }();
    return t;
}

// X, Y, Z of four samples (columns first..first + 3 of `tcs`) under two
// lights at once: light.Sample of each, the samples' sums in the lanes of
// two pairs, each still taken in wavelength order. One weight is read for
// four products.
void FourSamplesUnderBoth(const NormalisedLight& a, const NormalisedLight& b, const TcsByWavelength& tcs, int first,
                          Vec3 (&xa)[4], Vec3 (&xb)[4]) {
    typedef double Pair __attribute__((vector_size(16)));
    Pair ax0 = {0, 0}, ay0 = {0, 0}, az0 = {0, 0}, bx0 = {0, 0}, by0 = {0, 0}, bz0 = {0, 0};
    Pair ax1 = {0, 0}, ay1 = {0, 0}, az1 = {0, 0}, bx1 = {0, 0}, by1 = {0, 0}, bz1 = {0, 0};
    for (int i = 0; i < kSpectrum5nmPoints; ++i) {
        Pair r0, r1;
        std::memcpy(&r0, &tcs[i][first], sizeof r0);
        std::memcpy(&r1, &tcs[i][first + 2], sizeof r1);
        const auto add = [&](double weight, Pair& s0, Pair& s1) {
            const Pair w = {weight, weight};
            s0 += w * r0;
            s1 += w * r1;
        };
        add(a.weights[0][i], ax0, ax1);
        add(a.weights[1][i], ay0, ay1);
        add(a.weights[2][i], az0, az1);
        add(b.weights[0][i], bx0, bx1);
        add(b.weights[1][i], by0, by1);
        add(b.weights[2][i], bz0, bz1);
    }
    for (int l = 0; l < 2; ++l) {
        xa[l] = {a.k * ax0[l], a.k * ay0[l], a.k * az0[l]};
        xa[l + 2] = {a.k * ax1[l], a.k * ay1[l], a.k * az1[l]};
        xb[l] = {b.k * bx0[l], b.k * by0[l], b.k * bz0[l]};
        xb[l + 2] = {b.k * bx1[l], b.k * by1[l], b.k * bz1[l]};
    }
}

double SpecialIndex(double deltaE) { return 100.0 - 4.6 * deltaE; }

int ToSlot(double v) {
    const double r = std::round(v);
    if (!(r >= static_cast<double>(std::numeric_limits<int>::min() + 1) &&
          r <= static_cast<double>(std::numeric_limits<int>::max())))
        return kCRIvectorNotANumber;
    return static_cast<int>(r);
}

}  // namespace

QString CIE13CRI(int64_t cct, const QString& referenceChoice, const Spectrum5nm& test,
                 CriIndices& Ri, CriSampleXYZ& xyz, CriSampleLab& lab, double& LER,
                 Spectrum5nm& referenceSpectrum) {
    const Cmf5nm& cmf = Cmf2Degree5nm();
    double plain = 0.0;
    for (double v : test) plain += v;
    const NormalisedLight t = NormaliseLight(test, cmf);
    LER = plain == 0.0 ? std::numeric_limits<double>::quiet_NaN() : 683.0 * LuminousSum(test) / plain;

    const ReferenceIlluminant ref = ChooseReference(cct, referenceChoice);
    Spectrum5nm Sr;
    BuildReferenceSpectrum(ref, Sr);
    const double refLuminous = LuminousSum(Sr);
    for (int i = 0; i < kSpectrum5nmPoints; ++i) referenceSpectrum[i] = Sr[i] / (3.415 * refLuminous);
    const NormalisedLight r = NormaliseLight(Sr, cmf);

    const std::array<Vec3, 14> refXYZ = TableSampleColours<14>(r, TCS);
    const std::array<Vec3, 14> testXYZ = TableSampleColours<14>(t, TCS);
    StoreSide<14>(xyz, 0, refXYZ, r.white);
    StoreSide<14>(xyz, 1, testXYZ, t.white);

    const colour::White white{r.white[0], r.white[2]};
    for (int c = 0; c < 3; ++c) XYZw2_AmbTransfer(c) = r.white[c];
    // The samples two at a time through one L*a*b* conversion of both (the
    // same bits as one by one).
    double labv[2][3];
    for (int j = 0; j < 14; j += 2) {
        colour::XYZToLab2(refXYZ[j].data(), white, refXYZ[j + 1].data(), white, labv[0], labv[1]);
        for (int c = 0; c < 3; ++c) {
            lab[0][c][j] = labv[0][c];
            lab[0][c][j + 1] = labv[1][c];
        }
    }

    const WhitePair w{ToUcs(r.white), ToUcs(t.white)};
    double sum = 0.0;
    double x = 0.0, y = 0.0, Y = 0.0;
    double adapted[2][3] = {};
    for (int j = 0; j < 14; j += 2) {
        for (int k = 0; k < 2; ++k) {
            const SampleShift s = Shift(w, refXYZ[j + k], testXYZ[j + k]);
            // The adapted colour keeps the sample's luminance factor under
            // the test light and is taken against the reference white.
            const double wv = 1.5 * s.v;
            x = 9.0 * s.u / (6.0 * s.u - 16.0 * wv + 12.0);
            y = 2.0 * wv / (3.0 * s.u - 8.0 * wv + 6.0);
            Y = testXYZ[j + k][1];
            adapted[k][0] = (Y / y) * x;
            adapted[k][1] = Y;
            adapted[k][2] = (Y / y) * ((1.0 - x) - y);
            Ri[j + k] = SpecialIndex(s.deltaE);
            if (j + k < 8) sum += Ri[j + k];
        }
        colour::XYZToLab2(adapted[0], white, adapted[1], white, labv[0], labv[1]);
        for (int c = 0; c < 3; ++c) {
            lab[1][c][j] = labv[0][c];
            lab[1][c][j + 1] = labv[1][c];
        }
    }
    Ri[14] = sum / 8.0;
    // The working vectors keep the last sample's adapted colour.
    xyYvector(0) = x;
    xyYvector(1) = y;
    xyYvector(2) = Y;
    for (int c = 0; c < 3; ++c) {
        XYZvector(c) = adapted[1][c];
        LabVector(c) = labv[1][c];
    }
    return ref.name;
}

QString CRIvectorText(int slot) {
    return slot == kCRIvectorNotANumber ? QStringLiteral("N.A.") : QString::number(slot);
}

QString CIE13CRI_5nm(int64_t cct, const QString& referenceChoice) {
    Spectrum5nm test;
    if (spectrumVector.count() >= static_cast<std::size_t>(kSpectrum10nmPoints)) {
        // Straight into the test spectrum.
        const std::span<const double, kSpectrum10nmPoints> in(spectrumVector.data(), kSpectrum10nmPoints);
        if (Pref_Interpolation == 1)
            InterpolateCubicSplinePlain(in, test);
        else
            InterpolateLagrangePlain(in, test);
    } else {
        // A short spectrum throws at its first missing slot.
        tessara::Array1<double> fine(kSpectrum5nmPoints - 1);
        if (Pref_Interpolation == 1)
            InterpolateCubicSpline(spectrumVector, fine);
        else
            InterpolateLagrange(spectrumVector, fine);
        for (int i = 0; i < kSpectrum5nmPoints; ++i) test[i] = fine(i);
    }
    const Cmf5nm& cmf = Cmf2Degree5nm();
    const NormalisedLight t = NormaliseLight(test, cmf);

    const ReferenceIlluminant ref = ChooseReference(cct, referenceChoice);
    Spectrum5nm Sr;
    BuildReferenceSpectrum(ref, Sr, &spectrumVector);
    const NormalisedLight r = NormaliseLight(Sr, cmf);

    const WhitePair w{ToUcs(r.white), ToUcs(t.white)};
    double sum = 0.0;
    const TcsByWavelength& tcs = FirstEightTcsByWavelength();
    Vec3 refXYZ[4], testXYZ[4];
    for (int j = 0; j < 8; ++j) {
        if (j % 4 == 0)
            FourSamplesUnderBoth(r, t, tcs, j, refXYZ, testXYZ);
        const double R = SpecialIndex(Shift(w, refXYZ[j % 4], testXYZ[j % 4]).deltaE);
        CRIvector(j + 1) = ToSlot(R);
        sum += R;
    }
    CRIvector(0) = ToSlot(sum / 8.0);
    return ref.name;
}

void load_CRI_TCS() {
    for (int i = 0; i < kSpectrum5nmPoints; ++i)
        for (int k = 0; k < 14; ++k) TCS(i, k) = RenderingTables::kTcs[k][i];
}

}  // namespace GlobalVariables
