/*
 * Scores how far a surface's colour shifts between two illuminants once chromatic adaptation has
 * been allowed for. The overloads form a chain: each looks up one more input (matrix, white and
 * formula, weighting) and hands on to the next, down to the one that does the arithmetic, so a
 * caller with many colours can enter lower and skip repeated lookups. Colours travel through
 * shared working vectors rather than arguments, so DLxx row 0 must hold the reference L*a*b*
 * before any entry point except CII_CIECAT02, which fills it itself. The two-colour form takes its
 * X, Y, Z as arguments but still reads that row.
 */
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

    // The adapting step takes its input from XYZvector. Without this restore it would adapt what
    // the spectral computation left there instead of the test colour.
    for (int i = 0; i < 3; ++i) XYZvector(i) = adapted(i);
    return CII_CIECAT02Adapted(reference, test, observer, formula);
}

ConeSpace CII_ConeSpace() {
    // Case is ignored, so "bradford" selects Bradford too; an empty or unknown setting falls to
    // CIECAT02.
    return PrefRGBvsRGB_CAT.compare(QLatin1String("Bradford"), Qt::CaseInsensitive) == 0 ? ConeSpace::Bradford
                                                                                         : ConeSpace::CIECAT02;
}

Mat3 CII_AdaptationMatrix(const QString& reference, const QString& test, int observer) {
    // The test white goes first here, the reverse of this function's own parameter order, because
    // the matrix runs from test to reference. Swapping them would adapt in the opposite direction.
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
    // The input is overwritten by its adapted form, so XYZvector must be loaded again before
    // another call.
    std::copy(adapted.begin(), adapted.end(), xyz);

    double lab[3];
    // An adapted colour equal to the reference white, with Y = 100, gives L* = 116 * 1 - 16 = 100
    // and a* = b* = 0.
    colour::XYZToLab(adapted.data(), referenceWhite, lab);
    std::copy(lab, lab + 3, colour::FirstThree(LabVector));
    std::copy(lab, lab + 3, DLxx.block(1));
    // Tested only after the stores, so a null formula still updates the shared state.
    if (!formula)
        return 0.0;
    const double* const reference = DLxx.block(0);
    return formula({reference[0], reference[1], reference[2]}, {lab[0], lab[1], lab[2]}, weighting);
}

std::array<double, 2> CII_CIECAT02AdaptedBoth(const std::array<const Mat3*, 2>& testToReference,
                                              const std::array<Vec3, 2>& xyz, colour::White referenceWhite,
                                              DeltaEFormula formula, DifferenceWeighting weighting,
                                              std::array<Vec3, 2>& adapted) {
    for (size_t k = 0; k < 2; ++k)
        adapted[k] = AdaptVector(*testToReference[k], xyz[k], true);
    double lab[2][3];
    // Both colours take the same white, since each has already been carried to the reference
    // illuminant.
    colour::XYZToLab2(adapted[0].data(), referenceWhite, adapted[1].data(), referenceWhite, lab[0], lab[1]);
    // What the second call stores; everything the first would store it
    // stores again. Element by element: a copy into the vectors, which might
    // overlap the sources, is a library call.
    CAT_use(*testToReference[1], false);
    double* const v = colour::FirstThree(XYZvector);
    double* const l = colour::FirstThree(LabVector);
    double* const row1 = DLxx.block(1);
    for (int i = 0; i < 3; ++i) {
        v[i] = adapted[1][size_t(i)];
        l[i] = lab[1][i];
        row1[i] = lab[1][i];
    }
    const double* const row0 = DLxx.block(0);
    const LabColour reference{row0[0], row0[1], row0[2]};
    // The single reference is doubled so that entry k of both arrays forms one comparison.
    const LabColour references[2] = {reference, reference};
    const LabColour colours[2] = {{lab[0][0], lab[0][1], lab[0][2]}, {lab[1][0], lab[1][1], lab[1][2]}};
    return DeltaEPair(formula, PairedFormula(formula), references, colours, weighting);
}

}  // namespace GlobalVariables
