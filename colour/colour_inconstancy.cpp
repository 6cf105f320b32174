#include "colour/colour_inconstancy.h"

#include "colour/adaptation.h"
#include "colour/colour_difference.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/white_points.h"
#include "colour/working_vector.h"

#include <algorithm>

namespace GlobalVariables {

double CII_CIECAT02(const QString& reference, const QString& test, int observer,
                    const QString& formula) {
    // The entry colour first: the spectral computation rewrites XYZvector.
    tessara::Array1<double> adapted(2);
    for (int i = 0; i < 3; ++i) adapted(i) = XYZvector(i);

    // Only the values: the text of the reference colour is never shown.
    spectrumCOMPvalues(reference, observer, QStringLiteral("L*a*b*"));
    for (int j = 0; j < 3; ++j) DLxx(0, j) = spaceVector(j);

    for (int i = 0; i < 3; ++i) XYZvector(i) = adapted(i);
    return CII_CIECAT02Adapted(reference, test, observer, formula);
}

ConeSpace CII_ConeSpace() {
    return PrefRGBvsRGB_CAT.compare(QLatin1String("Bradford"), Qt::CaseInsensitive) == 0 ? ConeSpace::Bradford
                                                                                         : ConeSpace::CIECAT02;
}

Mat3 CII_AdaptationMatrix(const QString& reference, const QString& test, int observer) {
    return CAT_matrixOf(CII_ConeSpace(), test, reference, observer);
}

double CII_CIECAT02Adapted(const QString& reference, const QString& test, int observer,
                           const QString& formula) {
    return CII_CIECAT02AdaptedBy(CII_AdaptationMatrix(reference, test, observer), reference, observer, formula);
}

double CII_CIECAT02AdaptedBy(const Mat3& testToReference, const QString& reference, int observer,
                             const QString& formula) {
    return CII_CIECAT02AdaptedBy(testToReference, NamedWhite(reference, observer), DeltaEFormulaByName(formula));
}

double CII_CIECAT02AdaptedBy(const Mat3& testToReference, colour::White referenceWhite, DeltaEFormula formula) {
    return CII_CIECAT02AdaptedBy(testToReference, referenceWhite, formula, PreferenceWeighting());
}

double CII_CIECAT02AdaptedBy(const Mat3& testToReference, colour::White referenceWhite, DeltaEFormula formula,
                             DifferenceWeighting weighting) {
    // The matrix is left in CAT_matrix, the adapted colour (negative
    // components 0) in XYZvector, its L*a*b* in LabVector and DLxx row 1.
    CAT_use(testToReference, false);
    double* const xyz = colour::FirstThree(XYZvector);
    const Vec3 adapted = AdaptVector(testToReference, {xyz[0], xyz[1], xyz[2]}, true);
    std::copy(adapted.begin(), adapted.end(), xyz);

    double lab[3];
    colour::XYZToLab(adapted.data(), referenceWhite, lab);
    std::copy(lab, lab + 3, colour::FirstThree(LabVector));
    std::copy(lab, lab + 3, DLxx.block(1));
    if (!formula)
        return 0.0;
    const double* const reference = DLxx.block(0);
    return formula({reference[0], reference[1], reference[2]}, {lab[0], lab[1], lab[2]}, weighting);
}

}  // namespace GlobalVariables
