#include "colour/colour_inconstancy.h"

#include "colour/adaptation.h"
#include "colour/colour_difference.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/white_points.h"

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

Mat3 CII_AdaptationMatrix(const QString& reference, const QString& test, int observer) {
    const ConeSpace cone = PrefRGBvsRGB_CAT.compare(QLatin1String("Bradford"), Qt::CaseInsensitive) == 0
                               ? ConeSpace::Bradford
                               : ConeSpace::CIECAT02;
    return CAT_matrixOf(cone, test, reference, observer);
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
    // The matrix is left in CAT_matrix, the adapted colour (negative
    // components 0) in XYZvector, its L*a*b* in LabVector and DLxx row 1.
    CAT_use(testToReference, false);
    const Vec3 adapted = AdaptVector(testToReference, {XYZvector(0), XYZvector(1), XYZvector(2)}, true);
    for (int i = 0; i < 3; ++i) XYZvector(i) = adapted[i];

    double lab[3];
    colour::XYZToLab(adapted.data(), referenceWhite, lab);
    for (int j = 0; j < 3; ++j) {
        LabVector(j) = lab[j];
        DLxx(1, j) = lab[j];
    }
    return formula ? formula(DLxxRow(0), DLxxRow(1), PreferenceWeighting()) : 0.0;
}

}  // namespace GlobalVariables
