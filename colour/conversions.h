#pragma once
// The colour core's conversions on the shared working vectors of
// GlobalVariables: the caller sets the selectors a conversion reads
// (spaceID, illuminantID), writes its input vector, calls the conversion and
// reads the output vector at once. A conversion writes only the elements it
// names and never restores a selector. Table lookups come first, so a bad
// selector throws OutOfBoundsException before any output is written.
//
// Illuminant names select a white with XnYnZn; an observer of 2 selects the
// 2 degree data, any other value the 10 degree data. A clip text of "0"
// keeps negative X, Y, Z; any other text sets them to 0.

#include "colour/bounded_array.h"

#include <QStringView>

namespace GlobalVariables {

// White point (Yn = 100) of a named illuminant and observer; names are
// compared ignoring letter case, and any other name gives Xn = Zn = 100.
void XnYnZn(QStringView illuminant, int observer, double& Xn, double& Zn);

// XYZvector -> LabVector, white by name or from row illuminantID.
void XYZ2Lab(QStringView illuminant, int observer);
void XYZ2LabW1();
// XYZ2LabW1 of two colours at once: lab0 and lab1 are what LabVector holds
// after XYZ2LabW1 of xyz0 and of xyz1 in XYZvector; the vectors are left as
// the second leaves them.
void XYZ2LabW1Pair(const double xyz0[3], const double xyz1[3], double lab0[3], double lab1[3]);
// LabVector -> XYZvector.
void Lab2XYZ(QStringView illuminant, int observer, QStringView clip);
void Lab2XYZW1(QStringView clip);
// LabVector -> LCHabVector (hue in degrees; 0 for a chroma below 0.005).
void Lab2LCh();
// XYZvector -> xyYvector; a black colour gets the white's chromaticity and
// Y = 3e-6.
void XYZ2xyY(QStringView illuminant, int observer);
void XYZ2xyYW1();
// xyYvector -> XYZvector.
void xyY2XYZ();

// XYZvector -> LuvVector.
void XYZ2Luv(QStringView illuminant, int observer);
void XYZ2LuvW1();
// XYZvector -> LuvPvector (L*, u', v'); the arguments do not change the result.
void XYZ2LuvP(QStringView illuminant, int observer);
// LuvVector -> XYZvector, white from row illuminantID.
void Luv2XYZ(QStringView clip);
// LuvVector -> LCHuvVector (hue 0 for a chroma below 0.005).
void Luv2LCh();

// The matrices of an RGB space from its primaries [primary][x, y, z] and
// white (X, Y, Z at any scale) into RGB_to_XYZ and XYZ_to_RGB: the
// primaries' columns scaled to the white, a primary with a y of 0 included;
// primaries on one line give non-finite entries.
void makeXYZ2RGB(const tessara::Array<double, 2>& primaries, const tessara::Array<double, 1>& white);
// out = m * v (out distinct from v).
void MatrixMult33_31(const tessara::Array<double, 2>& m, const tessara::Array<double, 1>& v,
                     tessara::Array<double, 1>& out);
// RGBvector (linear, 0..255) -> XYZvector through slot spaceID, clipped by
// PrefRGBvsRGB_clipXYZ.
void RGB2XYZ();
// XYZvector -> RGBvector (clamped to 0..255) with the clip flags in
// CLIPstatus 0..2 and CLIPstatus 3 reset.
void XYZ2RGB();

// Tone curve of slot spaceID (gamma row, gammaMode): RGBvector -> RGBprime.
void RGB2RGBprime();
// RGBprime -> RGBvector.
void RGBprime2RGB();
// RGBprime -> HSBvector; leaves RGBprime divided by 255.
void RGBprime2HSB();

// Stores X, Y, Z in XYZvector; a zero Y sets X and Z to 0, then the clip
// text decides about negative values.
void StoreXYZ(const double xyz[3], QStringView clip);
// Sets each negative element 0..2 of XYZvector to 0 unless clip is "0".
void ClipNegativeXYZ(QStringView clip);

// Sets the default layout metrics; returns the vertical layout shift (0).
int SystemMetrics();

}  // namespace GlobalVariables

namespace colour {

// Pure forms underneath the conversions.
struct White {
    double Xn, Zn;  // Yn = 100
};
void XYZToLab(const double xyz[3], White w, double lab[3]);
// XYZToLab of two colours at once: lab0 and lab1 are what two calls give.
void XYZToLab2(const double xyz0[3], White w0, const double xyz1[3], White w1, double lab0[3], double lab1[3]);
// XYZToLab of three colours at once: lab[k] is what a call gives for xyz[k]
// under w[k].
void XYZToLab3(const double* const xyz[3], const White w[3], double* const lab[3]);
void LabToXYZ(const double lab[3], White w, double xyz[3]);
// L* of a luminance factor Y (0-100), as XYZToLab computes it.
double LabLightness(double Y);
void MatMul33(const double m[9], const double v[3], double out[3]);
// The cube root L*a*b* takes: within one unit in the last place of
// pow(r, 1/3) with the 1/3 rounded, the form it replaced, at a fraction of
// its cost.
double CubeRoot(double r);
// Hue angle in degrees of (a, b) in [0, 360]; leaves `hue` as it was when a
// is NaN.
void HueAngle(double a, double b, double& hue);
// Chroma below the two decimals every L*C*h display shows: such a colour is
// a neutral, and its hue is 0.
inline constexpr double kNeutralChroma = 0.005;
// The hue of an L*C*h conversion: 0 where `chroma` (that of a, b) is below
// kNeutralChroma, else HueAngle's.
void ChromaHue(double a, double b, double chroma, double& hue);

}  // namespace colour
