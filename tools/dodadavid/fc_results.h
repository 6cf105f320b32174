#pragma once
// The fluorescence check's numbers without the window: the four colours of a
// side from its M0, M1 and M2 spectra, the Fluorescence Index of a pair, the
// Fluorescence Metamerism Index of the two sides, and the small rules of the
// window's display (instrument availability, patch colour, mark and canvas
// line colours).
//
// Index conventions (shared with the window): side s (0 reference, 1
// sample); condition m (0 M0, 1 M1, 2 M2) in spectrum row 3s + m; colour row
// r = 4s + n with n 0 M0 under A, 1 M1 under D50, 2 M2 under A, 3 M2 under
// D50; FI index 2s + j (j 0: M0 against M2 under A, 1: M1 against M2 under
// D50); FMI index f (0 M0, 1 M1).

#include "colour/colour_difference.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace fc {

using Spectrum = std::array<double, 36>;  // 380..730 nm in 10 nm steps
using Triple = std::array<double, 3>;

// One colour row: X, Y, Z and L*, a*, b* under the row's illuminant and the
// observer, and the text its data area shows.
struct RowColour {
    Triple XYZ{};
    Triple Lab{};
    QString text;
};

// The illuminant of colour row n of a side: "A" for n 0 and 2, else "D50".
QString RowIlluminant(int n);
// The spectrum condition of colour row n: 0, 1, 2, 2.
int RowCondition(int n);

// The four colours of a side from its three spectra. Goes through the shared
// working vectors (spectrumVector, XYZvector, spaceVector), which it leaves
// as the last row's (M2 under D50) evaluation left them.
std::array<RowColour, 4> EvaluateSide(const std::array<Spectrum, 3>& spectra, int observer);

// The FI formula selector's rows in list order.
const QStringList& FormulaRows();
// The row of a remembered formula text (letter case ignored); "CIEDE2000"
// (row 6) for any other text, the empty one included.
int FormulaRowOf(const QString& text);
// The FI of a pair: the difference of `test` (M0 or M1) from `m2` (the
// reference colour) by formula row `row`; nullopt when the row is none of 0..6.
std::optional<double> FluorescenceIndex(int row, const GlobalVariables::LabColour& m2,
                                        const GlobalVariables::LabColour& test,
                                        GlobalVariables::DifferenceWeighting weighting);
// The FMI: the CIELAB distance of the sample-minus-reference difference under
// the condition with ultraviolet (sample test, reference test) from the same
// difference under M2 (sample M2, reference M2).
double FluorescenceMetamerismIndex(const Triple& sampleTest, const Triple& referenceTest, const Triple& sampleM2,
                                   const Triple& referenceM2);

// ---- display rules ---------------------------------------------------------------

// Which instruments the tool can measure with, and the window's title.
enum class Availability { NotDetected, UvCutOnly, Usable };
Availability AvailabilityOf(const QString& instrumentCode, const QString& uvFilter);
QString TitleOf(Availability a);

// The patch colour of display levels on the 0..255 scale: each the nearest
// integer, held within 0..255 (a level that is not a number counts as 0).
QColor PatchColourOf(double r, double g, double b);
// The caption and colour of a patch's out-of-gamut mark: " ! " in white below
// an adapted Y of 18.4, black from it; in gamut, no caption in the patch's colour.
struct Mark {
    QString caption;
    QColor colour;
};
Mark MarkOf(bool outOfGamut, double adaptedY, const QColor& patch);

// The canvas lines are white when the mean Y of the eight rows is below 18.4
// (a row without data counts with 75.3, the grey patch's Y), black otherwise.
// `rowY` holds each row's unadapted Y, nullopt for a row without data.
bool CanvasLinesWhite(const std::array<std::optional<double>, 8>& rowY);

}  // namespace fc
