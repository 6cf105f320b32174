#pragma once
// Colour differences between two CIE L*a*b* colours: CIE 1976, CIE 1994,
// CMC l:1 and CIEDE2000.
//
// The pure functions take the reference and the sample colour explicitly;
// GlobalVariables::CIELAB, CIE94, CMC and CIEDE2000 read them from the shared
// rows of DLxx and take the weighting colour from the Preferences.

#include <QStringView>

#include <array>

namespace GlobalVariables {

struct LabColour {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// Which colour weights CIE94 and CMC: the reference, the sample, or the mean
// of both (geometric mean chroma, mean lightness, mean hue).
enum class DifferenceWeighting { Reference, Sample, Mean };

// Hue angle in degrees, 0 <= h < 360, and exactly 0 for a = b = 0.
double HueAngleDeg(double a, double b);

// The formulas of the component kernel.
enum class DifferenceFormula { CIELAB, CIE94, CMC, CIEDE2000 };

// A difference split into its parts, sample minus reference: the total; the
// lightness, chroma and hue differences (for CIELAB, CIE94 and CMC ΔH is the
// magnitude sqrt(ΔE*ab² - ΔL² - ΔC²), 0 where rounding makes that negative;
// for CIEDE2000 ΔL', ΔC' and the signed ΔH'); the hue-angle difference h1 - h0
// in degrees, never folded into ±180 (CIEDE2000: of the a'-scaled hues); and
// the formula's weights (CIE94, CMC, CIEDE2000; 1 and RT 0 otherwise).
struct DifferenceParts {
    double total = 0, dL = 0, dC = 0, dH = 0, dh = 0;
    double sL = 1, sC = 1, sH = 1, rT = 0;
};

// The one component kernel behind every difference of the program. `kL` is
// CIE94's kL or CMC's l, `kC` CIE94's kC; both are ignored elsewhere, as is
// the weighting by CIELAB and CIEDE2000.
DifferenceParts DifferenceComponents(DifferenceFormula formula, const LabColour& ref, const LabColour& sample,
                                     int kL = 1, int kC = 1,
                                     DifferenceWeighting weighting = DifferenceWeighting::Mean);

double DeltaE76(const LabColour& ref, const LabColour& sample);
double DeltaE94(const LabColour& ref, const LabColour& sample, int kL, int kC,
                DifferenceWeighting weighting);
double DeltaECMC(const LabColour& ref, const LabColour& sample, int l,
                 DifferenceWeighting weighting);
double DeltaE00(const LabColour& ref, const LabColour& sample);

// The difference named by a formula selector item ("CIELAB", "CIE94",
// "CIE94 tex.", "CIE94 (2:2)", "CMC (2:1)", "CMC (1:1)", "CIEDE2000"),
// compared ignoring letter case; any other name gives 0.
double DeltaEByName(QStringView formula, const LabColour& ref, const LabColour& sample,
                    DifferenceWeighting weighting);

// The difference DeltaEByName computes for `formula`, looked up once for a
// caller that takes many pairs by one name; null for a name it does not know.
using DeltaEFormula = double (*)(const LabColour& ref, const LabColour& sample, DifferenceWeighting weighting);
DeltaEFormula DeltaEFormulaByName(QStringView formula);

// A formula of two pairs at once, element k the difference of (ref[k],
// sample[k]) as the formula gives it, to the bit.
using DeltaEFormulaPair = std::array<double, 2> (*)(const LabColour (&ref)[2], const LabColour (&sample)[2],
                                                    DifferenceWeighting weighting);
// The paired form of a formula of DeltaEFormulaByName where it has one
// (CIEDE2000, whose arithmetic then runs for both pairs side by side); null
// otherwise.
DeltaEFormulaPair PairedFormula(DeltaEFormula formula);
// The differences of two pairs by `formula`: by `paired` (PairedFormula of
// it) when not null, else one pair after the other; both 0 for a null formula.
std::array<double, 2> DeltaEPair(DeltaEFormula formula, DeltaEFormulaPair paired, const LabColour (&ref)[2],
                                 const LabColour (&sample)[2], DifferenceWeighting weighting);

// The weighting colour of CIE94 and CMC that the Preferences choose:
// RefSampleMode 1 weights by the reference, any other value by the mean of
// both colours. Every window but RGB vs RGB weights by it, whatever mode the
// RGB vs RGB window is in.
DifferenceWeighting PreferenceWeighting();

// The weighting colour of the RGB vs RGB window's own differences: converting
// left to right (GUImode 1) it weights by the reference, right to left
// (GUImode 2) by the sample; in Compare mode as the Preferences choose.
DifferenceWeighting CurrentWeighting();

// Row 0 (reference) or 1 (sample) of DLxx as a colour.
LabColour DLxxRow(int row);

// Differences of the shared rows of DLxx: row 0 the reference, row 1 the
// sample, columns L*, a*, b*; CIE94 and CMC weighted as the Preferences
// choose.
double CIELAB();
double CIE94(int kL, int kC);
double CMC(int l);
double CIEDE2000();

}  // namespace GlobalVariables
