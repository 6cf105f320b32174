#pragma once
// The computations of the Density window's five tests as pure functions over
// a result family: the test computation of one slot with its average row
// (the window's D_COMP and DM3_COMP), the formulas it uses, and the
// rebuilding of a family's inputs from the stored spectra (D_RECOMP and
// DM3_RECOMP without the window).
//
// Nothing is checked or clamped: a zero denominator stores IEEE ±infinity or
// NaN as it comes. Two rules pick a dominant channel: the densities of a
// measured patch come with GlobalVariables::D_ISO's (a tie goes to the later
// channel); the channels that the computation derives itself (average rows,
// relative densities, the trap and hue channels) take the lower channel on a
// tie, and a NaN never wins.

#include "tools/density/density_family.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>

namespace density {

// The letters of channels 0-3.
QString ChannelLetter(int channel);
// A stored channel number as an index: truncated toward zero (2.9 gives 2);
// NaN or a value outside 0-3 counts as 0.
int ChannelIndex(double stored);
// The derived dominant channel of values[0..3] (ties keep the lower channel,
// NaN never wins), as a double.
double DominantChannel(const double* values);

// Dot area of a tint over a solid, both densities relative to the paper.
double MurrayDavies(double solid, double tint);
double YuleNielsen(double solid, double tint, double n);
// Spot colour tone value from the V values of tint, solid and paper.
double SCTV(const std::array<double, 3>& tint, const std::array<double, 3>& solid, const std::array<double, 3>& paper);
// Apparent trap from the over-print and the two inks, relative to the paper.
double Preucil(double op, double d2, double d1);
double Brunner(double op, double d2, double d1);
// Print contrast of a solid and a tint density.
double PrintContrast(double solid, double tint);
// "M/C blue": the second ink's letter, "/", the first ink's, and the
// over-print colour of the pair (none for the same channel or one with K).
QString TrapLabel(int secondInk, int firstInk);

// The colour of the out-of-gamut mark of a patch whose Y is `y`: white
// below 18.4 (L* 50), black from it on.
QColor ClipMarkColour(double y);

// What the test computation reads of the window.
struct CompInputs {
    int condition = 0;       // 0-2 for the M0/M1/M2 family, 3 for M3
    bool averaging = false;  // "Show avg." enabled: row 5 is recomputed
    bool absolute = true;    // white base "Absolute" (tests 3 and 4)
    int formula = 0;         // the selected row of the formula selector (tests 1 and 2)
    double nFactor = 1.7;    // the n factor the field shows (Yule-Nielsen)
};

// The test computation of one slot (D_COMP / DM3_COMP): the slot's results
// when it is complete, then, while averaging, row 5 from the complete slots.
// An average over no complete slot leaves row 5 zero, inputs and results.
// A test outside 0-4 changes nothing; a slot outside 0-4 throws.
void ComputeTest(Family& f, const Spectra& spectra, const CompInputs& in, int test, int slot);

// What the rebuilding from stored spectra reads.
struct RecompInputs {
    CompInputs comp;
    QString status;      // the GlobalVariables::D_ISO status name ("Status T"; empty for none)
    bool paperMeasured;  // the paper lamp is green: the paper is rebuilt too
};
// Called for every rebuilt patch with its spectrum (the patch colour).
using PatchColourFn = std::function<void(int test, int slot, int patch, const std::array<double, 36>& spectrum)>;

// D_RECOMP / DM3_RECOMP without the display: every stored input of the
// family from the spectra at the condition, every complete slot's test
// computation again (test 1 for every slot), and, when `colour` is set, the
// colour of every rebuilt patch. Leaves the last paper or test 1 spectrum in
// GlobalVariables::spectrumVector.
void RecomputeFamily(Family& f, const Spectra& spectra, const RecompInputs& in, const PatchColourFn& colour);

// The status name of a row text of the density standard selector
// ("Status E  (DIN)" -> "Status E"); empty for any other text.
QString StatusName(const QString& selectorText);

}  // namespace density
