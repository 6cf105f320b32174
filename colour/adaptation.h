#pragma once
// Chromatic adaptation: the von Kries-type transforms of the Bradford and
// CIECAT02 cone spaces with full adaptation, and CMCCAT2000 for sample sets.
//
// The pure functions here build and apply matrices from explicit whites; the
// GlobalVariables operations on the shared state (CAT_make, CAT_makeST,
// Bradford_make, CIECAT02_make, CAT_COMP) are built on them.

#include "colour/bounded_array.h"
#include "colour/mat3.h"

#include <QString>

namespace GlobalVariables {

// Cone matrices and their stored inverses. The inverses are decimal constants,
// not computed: their product with the forward matrix is not quite the identity,
// and that difference is part of every result.
inline constexpr Mat3 kBradfordM{{{0.8951, 0.2664, -0.1614},
                                  {-0.7502, 1.7135, 0.0367},
                                  {0.0389, -0.0685, 1.0296}}};
inline constexpr Mat3 kBradfordMinv{{{0.98699, -0.14705, 0.15996},
                                     {0.43231, 0.51836, 0.04929},
                                     {-0.00853, 0.04004, 0.96849}}};
inline constexpr Mat3 kCAT02M{{{0.7328, 0.4296, -0.1624},
                               {-0.7036, 1.6975, 0.0061},
                               {0.0030, 0.0136, 0.9834}}};
inline constexpr Mat3 kCAT02Minv{{{1.096124, -0.278869, 0.182745},
                                  {0.454369, 0.473533, 0.072098},
                                  {-0.009628, -0.005698, 1.015326}}};

// M⁻¹ × diag(ρd / ρs) × M with ρ = M × white: full adaptation from the
// source white to the destination white in the cone space of M.
Mat3 VonKriesMatrix(const Mat3& m, const Mat3& mInv, const Vec3& sourceWhite,
                    const Vec3& destinationWhite);

// The matrix applied to a vector: an adapted Y of exactly 0 zeroes X and Z;
// with clip, components below 0 become 0 (NaN stays NaN). The Y test comes
// first, so a negative Y clipped to 0 leaves X and Z as they are.
Vec3 AdaptVector(const Mat3& m, const Vec3& v, bool clip);

// CMCCAT2000 degree of adaptation for the surround F = 1, clamped to [0, 1]
// (a NaN passes unchanged).
double CMCCAT2000Degree(double LA1, double LA2);

// CMCCAT2000 corresponding colours from a source white to a destination white
// (surround F = 1). Set up once per pair of whites, then applied per sample.
class CMCCAT2000Transform {
public:
    CMCCAT2000Transform(const Vec3& sourceWhite, const Vec3& destinationWhite, double LA1,
                        double LA2);
    Vec3 Adapt(const Vec3& xyz) const;

private:
    Vec3 gain_{};
};

// Adaptation on the shared state. A build leaves its matrix in CAT_matrix;
// every later CAT_COMP applies whatever matrix the last build left.

// The white (Xn, 100, Zn) of a named illuminant from the white lookup.
Vec3 WhiteByName(const QString& name, int observer);

// Build CAT_matrix from the source to the destination white (illuminant names
// as the white lookup knows them; observer 2 or any other value for 10°).
void Bradford_make(const QString& source, const QString& destination, int observer);
void CIECAT02_make(const QString& source, const QString& destination, int observer);

// Build by illuminant-table row (0..7; row 7 is the custom white, written into
// XYZw2_AmbTransfer and looked up as "Amb"; any other row the empty name),
// by the method of PrefRGBvsRGB_CAT ("Bradford", otherwise CIECAT02 and the
// setting becomes "CIECAT02"). With apply, XYZvector is adapted at once with
// the clip setting PrefRGBvsRGB_clipXYZ.
void CAT_make(int sourceIndex, int destinationIndex, int observer, bool apply);
// The same by illuminant names; with apply, XYZvector is adapted with clipping.
void CAT_makeST(const QString& source, const QString& destination, int observer, bool apply);

// The cone space of a von Kries adaptation named apart from the preference:
// the display route adapts by the one its profile was made with.
enum class ConeSpace { Bradford, CIECAT02 };
// CAT_make and CAT_makeST in the given cone space; PrefRGBvsRGB_CAT is neither
// read nor changed.
void CAT_makeIn(ConeSpace cone, int sourceIndex, int destinationIndex, int observer, bool apply);
void CAT_makeSTIn(ConeSpace cone, const QString& source, const QString& destination, int observer, bool apply);
// The matrix CAT_makeSTIn builds, without storing it: a caller that adapts
// several colours between the same whites builds it once and hands it to
// CAT_use each time.
Mat3 CAT_matrixOf(ConeSpace cone, const QString& source, const QString& destination, int observer);
// The same between whites the caller has looked up (WhiteByName).
Mat3 CAT_matrixOf(ConeSpace cone, const Vec3& sourceWhite, const Vec3& destinationWhite);
// What CAT_makeSTIn does with the matrix it built: stored as CAT_matrix and,
// with apply, XYZvector adapted with clipping.
void CAT_use(const Mat3& m, bool apply);

// Elements 0..2 of `vector` replaced by CAT_matrix × vector; any clip text but
// "0" clips at 0. Further elements stay as they are.
void CAT_COMP(tessara::Array1<double>& vector, const QString& clip);

// CMCCAT2000 corresponding colours of the 15 samples in columns 0..14 of
// `samples` (rows 0..2 X, Y, Z), in place, from the source white to the
// destination white with adapting luminances LA1 and LA2.
void CMCCAT2000_COMP(const tessara::Array1<double>& sourceWhite,
                     const tessara::Array1<double>& destinationWhite, double LA1, double LA2,
                     tessara::Array2<double>& samples);

}  // namespace GlobalVariables
