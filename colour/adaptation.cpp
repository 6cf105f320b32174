/*
 * Builds chromatic adaptation matrices between two whites and applies them to colours held in
 * shared state. Names or illuminant-table rows are turned into whites, a cone space turns the two
 * whites into a matrix, and StoreMatrix puts it in CAT_matrix, where the last build wins. CAT_COMP
 * reads that matrix back, so a build must come before it. The CMCCAT2000 routine at the end stands
 * apart: it neither reads nor changes CAT_matrix.
 */
#include "colour/adaptation.h"

#include "colour/global_variables.h"
#include "colour/conversions.h"

namespace GlobalVariables {

namespace {

void StoreMatrix(const Mat3& m) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) CAT_matrix(i, j) = m[i][j];
}

void BuildWith(const Mat3& m, const Mat3& mInv, const QString& source,
               const QString& destination, int observer) {
    StoreMatrix(VonKriesMatrix(m, mInv, WhiteByName(source, observer),
                               WhiteByName(destination, observer)));
}

// Bradford when the setting says so (any letter case); otherwise the setting
// is normalised to "CIECAT02" and CIECAT02 builds.
ConeSpace PreferredCone() {
    // A match leaves the setting's own spelling alone, so "bradford" stays "bradford", while an
    // unknown text is overwritten below even when the caller only builds and applies nothing.
    if (PrefRGBvsRGB_CAT.compare(QLatin1String("Bradford"), Qt::CaseInsensitive) == 0)
        return ConeSpace::Bradford;
    PrefRGBvsRGB_CAT = QStringLiteral("CIECAT02");
    return ConeSpace::CIECAT02;
}

Mat3 MatrixIn(ConeSpace cone, const QString& source, const QString& destination, int observer) {
    // Picks the overload that takes whites. The overload that takes names calls back into this
    // function, so passing the names on from here would recurse without end.
    return CAT_matrixOf(cone, WhiteByName(source, observer), WhiteByName(destination, observer));
}

void BuildIn(ConeSpace cone, const QString& source, const QString& destination, int observer) {
    StoreMatrix(MatrixIn(cone, source, destination, observer));
}

// Name of an illuminant-table row; row 7 first stores the custom white as the
// 2° ambient white, which the white lookup answers for "Amb".
QString IlluminantRowName(int index) {
    switch (index) {
    case 0: return QStringLiteral("A");
    case 1: return QStringLiteral("C");
    case 2: return QStringLiteral("D50");
    case 3: return QStringLiteral("D65");
    case 4: return QStringLiteral("E");
    case 5: return QStringLiteral("ACES");
    case 6: return QStringLiteral("DCI P3 Th.");
    case 7: {
        const double x = illuminant(7, 0);
        const double y = illuminant(7, 1);
        const double z = illuminant(7, 2);
        // Scales the row to Y = 100, the scale WhiteByName uses: a row of (0.95, 1, 1.09) is
        // stored as (95, 100, 109). The row's y must not be 0.
        XYZw2_AmbTransfer(0) = x * 100.0 / y;
        XYZw2_AmbTransfer(1) = 100.0;
        XYZw2_AmbTransfer(2) = z * 100.0 / y;
        return QStringLiteral("Amb");
    }
    default: return QString();
    }
}

}  // namespace

Vec3 WhiteByName(const QString& name, int observer) {
    double xn = 0.0, zn = 0.0;
    XnYnZn(name, observer, xn, zn);
    return {xn, 100.0, zn};
}

void Bradford_make(const QString& source, const QString& destination, int observer) {
    BuildWith(kBradfordM, kBradfordMinv, source, destination, observer);
}

void CIECAT02_make(const QString& source, const QString& destination, int observer) {
    BuildWith(kCAT02M, kCAT02Minv, source, destination, observer);
}

void CAT_make(int sourceIndex, int destinationIndex, int observer, bool apply) {
    CAT_makeIn(PreferredCone(), sourceIndex, destinationIndex, observer, apply);
}

void CAT_makeST(const QString& source, const QString& destination, int observer, bool apply) {
    CAT_makeSTIn(PreferredCone(), source, destination, observer, apply);
}

void CAT_makeIn(ConeSpace cone, int sourceIndex, int destinationIndex, int observer, bool apply) {
    // Both names are resolved before BuildIn looks up any white, because resolving row 7 is what
    // stores the custom white that "Amb" then reads.
    const QString source = IlluminantRowName(sourceIndex);
    const QString destination = IlluminantRowName(destinationIndex);
    BuildIn(cone, source, destination, observer);
    // Clips by the preference, whereas the route by names goes through CAT_use and clips whatever
    // the preference says.
    if (apply) CAT_COMP(XYZvector, PrefRGBvsRGB_clipXYZ);
}

void CAT_makeSTIn(ConeSpace cone, const QString& source, const QString& destination, int observer, bool apply) {
    CAT_use(MatrixIn(cone, source, destination, observer), apply);
}

Mat3 CAT_matrixOf(ConeSpace cone, const QString& source, const QString& destination, int observer) {
    return MatrixIn(cone, source, destination, observer);
}

Mat3 CAT_matrixOf(ConeSpace cone, const Vec3& sourceWhite, const Vec3& destinationWhite) {
    if (cone == ConeSpace::Bradford)
        return VonKriesMatrix(kBradfordM, kBradfordMinv, sourceWhite, destinationWhite);
    return VonKriesMatrix(kCAT02M, kCAT02Minv, sourceWhite, destinationWhite);
}

void CAT_use(const Mat3& m, bool apply) {
    // Stored even without apply, so that a later CAT_COMP can use it.
    StoreMatrix(m);
    if (!apply) return;
    // CAT_COMP with the clip "1", from the matrix just stored.
    const Vec3 out = AdaptVector(m, {XYZvector(0), XYZvector(1), XYZvector(2)}, true);
    for (int i = 0; i < 3; ++i) XYZvector(i) = out[i];
}

void CAT_COMP(tessara::Array1<double>& vector, const QString& clip) {
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = CAT_matrix(i, j);
    // All three components are copied before any is written back, since each output depends on all
    // three inputs.
    const Vec3 in{vector(0), vector(1), vector(2)};
    const Vec3 out = AdaptVector(m, in, clip != QLatin1String("0"));
    for (int i = 0; i < 3; ++i) vector(i) = out[i];
}

void CMCCAT2000_COMP(const tessara::Array1<double>& sourceWhite,
                     const tessara::Array1<double>& destinationWhite, double LA1, double LA2,
                     tessara::Array2<double>& samples) {
    // One transform serves all the samples, as the whites and luminances are the same for each.
    const CMCCAT2000Transform cat({sourceWhite(0), sourceWhite(1), sourceWhite(2)},
                                  {destinationWhite(0), destinationWhite(1), destinationWhite(2)},
                                  LA1, LA2);
    // `samples` needs at least 3 rows and 15 columns; further ones stay untouched.
    for (int k = 0; k < 15; ++k) {
        const Vec3 out = cat.Adapt({samples(0, k), samples(1, k), samples(2, k)});
        for (int i = 0; i < 3; ++i) samples(i, k) = out[i];
    }
}

}  // namespace GlobalVariables
