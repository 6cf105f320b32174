/*
 * Grades the light in spectrumVector by how far five metameric pairs drift apart under it. The
 * spectrum is resampled to 5 nm and scaled, its own white is computed, and each sample's L*a*b*
 * against that white passes through the shared engine arrays to the difference formula. Those
 * arrays are overwritten on the way, so a caller must first save what it still needs from them.
 */
#include "colour/metamerism_iso23603.h"

#include "colour/colour_difference.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/reference_illuminant.h"
#include "colour/resample.h"

#include <cmath>

namespace GlobalVariables {

MetamericPairs Iso23603Pairs(const QString& referenceIlluminant) {
    static const char16_t* const kNames[] = {u"D50", u"D55", u"D65", u"D75"};
    // The position in kNames picks the metameric set, so both must keep the same order; the
    // reference set is shared by the four names.
    for (int k = 0; k < 4; ++k) {
        if (referenceIlluminant == QStringView(kNames[k]))
            return {RenderingTables::kIso23603Reference, RenderingTables::kIso23603Metameric[k]};
    }
    throw tessara::OutOfBoundsException("no metameric sample set for the illuminant \"" +
                                        referenceIlluminant.toStdString() + "\"");
}

// A bound belongs to the better grade: 0.5 is B, 0.51 is C. NaN fails each comparison and so falls
// through to E.
QString Iso23603Grade(double m) {
    if (m <= 0.25) return QStringLiteral("A");
    if (m <= 0.5) return QStringLiteral("B");
    if (m <= 1.0) return QStringLiteral("C");
    if (m <= 2.0) return QStringLiteral("D");
    return QStringLiteral("E");
}

QString ISO23603Vis(const QString& referenceIlluminant) {
    tessara::Array1<double> fine(kSpectrum5nmPoints - 1);
    if (Pref_Interpolation == 1)
        InterpolateCubicSpline(spectrumVector, fine);
    else
        InterpolateLagrange(spectrumVector, fine);
    const auto& cmf = RenderingTables::kCmf10_5nm_6sig;
    Spectrum5nm S;
    double ySum = 0.0;
    for (int i = 0; i < kSpectrum5nmPoints; ++i) {
        S[i] = fine(i);
        ySum += cmf[1][i] * S[i];
    }
    // Scaled so that 5 nm × Σ ȳ10·S = 100.
    const double kSpectrum = NormalisationFactor(5.0 * ySum);
    for (double& v : S) v *= kSpectrum;
    Vec3 white{};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < kSpectrum5nmPoints; ++i) white[c] += cmf[c][i] * S[i];
    // These sums leave out the 5 nm step, so white[1] is about 20 here and kWhite about 5. The
    // samples take the same factor, which keeps them relative to this white.
    const double kWhite = NormalisationFactor(white[1]);
    for (double& v : white) v *= kWhite;
    XYZcustomWP10(0) = white[0];
    XYZcustomWP10(2) = white[2];

    const MetamericPairs pairs = Iso23603Pairs(referenceIlluminant);
    const colour::White w{white[0], white[2]};
    auto lab = [&](const RenderingTables::Row71& R, int row) {
        double xyz[3], l[3];
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int i = 0; i < kSpectrum5nmPoints; ++i) sum += cmf[c][i] * (S[i] * R[i]);
            xyz[c] = sum * kWhite;
            XYZvector(c) = xyz[c];
        }
        colour::XYZToLab(xyz, w, l);
        for (int c = 0; c < 3; ++c) {
            LabVector(c) = l[c];
            DLxx(row, c) = l[c];
        }
    };
    double sum = 0.0;
    // CIELAB() takes no arguments, so both rows of DLxx must be filled before it: 0 the reference,
    // 1 the metameric sample. Pairs count from 1 because slot 0 takes the mean.
    for (int j = 1; j <= 5; ++j) {
        lab(pairs.reference[j - 1], 0);
        lab(pairs.metameric[j - 1], 1);
        CIE12vector(j) = CIELAB();
        sum += CIE12vector(j);
    }
    CIE12vector(0) = sum / 5.0;
    return Iso23603Grade(CIE12vector(0));
}

}  // namespace GlobalVariables
