#pragma once
// Spectral colorimetry: a spectrum to X, Y, Z under a named illuminant and
// observer, and on to the values of a colour space as text.

#include "colour/conversions.h"

#include <QString>

#include <array>
#include <span>

namespace GlobalVariables {

// The 10 nm routine. Reads spectrumVector (36 values, 380-730 nm), writes
// XYZvector, the working vector of the requested space and spaceVector, and
// returns the three values of the space separated by " / ".
// illuminant: "A", "B", "C", "D50", "D55", "D60", "D65", "D75", "D93", "E",
// "F2", "F7", "F11"; "Emi" followed by a white name (the spectrum is the
// light itself, scaled by k2_EmiTransfer / k10_EmiTransfer); "Amb", "Amb-1",
// "Amb-2" (measured lights). An unknown name gives X = Y = Z = 0.
QString spectrumCOMP(const QString& illuminant, int observer, const QString& space);
// The same computation without the text, for a caller that only reads the
// vectors.
void spectrumCOMPvalues(const QString& illuminant, int observer, const QString& space);
// spectrumCOMP's output step alone, for another space of the colour that a
// spectrumCOMP into "L*a*b*" under `illuminant` and `observer` has just
// left in XYZvector (which that conversion leaves as it is): the same
// text and vectors as spectrumCOMP of the same spectrum into `space`,
// without integrating it again.
QString spectrumCOMPoutput(const QString& illuminant, int observer, const QString& space);

// The 5 nm routine: spectrum of at least 71 values (380-730 nm), illuminant
// "E", "Emi" + white name or "Amb". Writes XYZvector and values[0..2] (at
// least three elements, owned by the caller); spaceVector is not touched.
QString spectrumCOMP_5nm(std::span<const double> spectrum, const QString& illuminant, int observer,
                         const QString& space, std::span<double> values);

// The output step shared by both routines: converts XYZvector to the named
// space with the white of `illuminant`, stores the three unrounded values in
// holder[0..2] and returns them as text. An unknown space leaves holder and
// the working vectors alone and returns " /  / ".
QString SpectralOutput(const QString& illuminant, int observer, const QString& space,
                       std::span<double> holder);

// `out` made the text spectrumCOMP returns for the L*a*b* values `lab`,
// in its own buffer where no other text shares it.
void WriteLabText(QString& out, std::span<const double, 3> lab);
// The same text written at `at` (room for kLabLineRoom characters), for a
// read-out that makes a string of it only where it changes; returns its
// end, or nullptr where a value needs the general number writer (a
// non-finite one, one beyond 1e9, an exact tie): then WriteLabText gives it.
inline constexpr int kLabLineRoom = 80;
char16_t* WriteLabLine(char16_t* at, std::span<const double, 3> lab);

// The precision rule of a value that may reach 100: "-#.00" below 99.95,
// else "-#.0".
QString FormatUpTo100(double v);

// The white name the output step takes for `illuminant`, seen in it: the
// name after "Emi" for an emission, else the name itself (what the
// integrations below leave in `whiteName`).
QStringView OutputWhiteName(const QString& illuminant);

// Integration at 10 nm without the output step: X, Y, Z of the spectrum R
// (36 values) under the named illuminant. `whiteName` receives the name that
// the output step uses (the white name for "Emi...", else the name itself).
std::array<double, 3> SpectrumToXYZ_10nm(std::span<const double> R, const QString& illuminant,
                                         int observer, QString* whiteName = nullptr);

// An illuminant and observer of the 10 nm integration resolved once, for a
// caller that integrates many spectra under one light: XYZ gives what
// SpectrumToXYZ_10nm gives for each, and `whiteName` receives the same
// name. A measured light's values are read when it is made.
class Light10nm {
public:
    Light10nm(const QString& illuminant, int observer, QString* whiteName = nullptr);
    // R holds at least 36 values (unchecked).
    std::array<double, 3> XYZ(std::span<const double> R) const;
    // XYZ of one R under N lights, element k of the result under
    // lights[k]: each sum is taken in wavelength order as XYZ takes it, so
    // the same bits, and where every light has a weighting table the 3 N
    // sums run side by side in one pass (each addition waits on the one
    // before it: light after light, a reading waits on 36 of them per
    // light). Otherwise light after light.
    template <std::size_t N>
    static std::array<std::array<double, 3>, N> XYZ(const std::array<const Light10nm*, N>& lights,
                                                      std::span<const double> R);

private:
    using Rows = std::array<std::array<double, 36>, 3>;
    const Rows* weights_ = nullptr;  // the illuminant's weighting table, if it has one
    const Rows* cmf_ = nullptr;      // else its power distribution, scale and functions
    const double* spd_ = nullptr;
    double k_ = 0;
};

// X, Y, Z and L*a*b* of a reflectance (at least 36 values, unchecked)
// under `light`, whose white is `white`: the values spectrumCOMPvalues
// computes for "L*a*b*", without its lookups by name, left as it leaves them
// in XYZvector, LabVector and spaceVector.
struct XYZLab {
    std::array<double, 3> xyz, lab;
};
XYZLab LabValuesUnder(const Light10nm& light, colour::White white, std::span<const double> R);
// The same from the X, Y, Z `xyz` that light.XYZ gave (Light10nm::XYZ of
// several lights), with the same stores.
XYZLab LabValuesOf(const std::array<double, 3>& xyz, colour::White white);
// The L*a*b* values of three such colours, colour k under white k, side by
// side (colour::XYZToLab3), without the stores: StoreLabValues of a colour
// then leaves the vectors as LabValuesOf of it does.
std::array<XYZLab, 3> LabValuesOfThree(const std::array<std::array<double, 3>, 3>& xyz,
                                       const std::array<colour::White, 3>& whites);
void StoreLabValues(const XYZLab& c);
// LabValuesUnder of R under two lights, element k under light k: the two
// colours' L*a*b* side by side (colour::XYZToLab2), the stores those of the
// second, as LabValuesUnder of the first and then the second leaves them.
std::array<XYZLab, 2> LabValuesUnderBoth(const Light10nm& light0, colour::White white0, const Light10nm& light1,
                                         colour::White white1, std::span<const double> R);

// Same at 5 nm (71 values).
std::array<double, 3> SpectrumToXYZ_5nm(std::span<const double> R, const QString& illuminant,
                                        int observer, QString* whiteName = nullptr);

// The normalising constants of the spectral-power illuminants (stored, not
// recomputed); 0 for other names.
double SpectralIlluminantK(const QString& name, int observer);

}  // namespace GlobalVariables
