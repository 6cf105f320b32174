/*
 * Binds the pure difference formulas to shared state: rows 0 and 1 of DLxx supply the colours and
 * the mode globals pick the weighting, so each result reflects what they hold at the call.
 */
#include "colour/colour_difference.h"

#include "colour/global_variables.h"

namespace GlobalVariables {

LabColour DLxxRow(int row) { return {DLxx(row, 0), DLxx(row, 1), DLxx(row, 2)}; }

DifferenceWeighting PreferenceWeighting() {
    return RefSampleMode == 1 ? DifferenceWeighting::Reference : DifferenceWeighting::Mean;
}

DifferenceWeighting CurrentWeighting() {
    // GUImode is tested first, so RefSampleMode counts only when it is neither 1 nor 2.
    if (GUImode == 1) return DifferenceWeighting::Reference;
    if (GUImode == 2) return DifferenceWeighting::Sample;
    return PreferenceWeighting();
}

double CIELAB() { return DeltaE76(DLxxRow(0), DLxxRow(1)); }

double CIE94(int kL, int kC) { return DeltaE94(DLxxRow(0), DLxxRow(1), kL, kC, PreferenceWeighting()); }

// l divides only the lightness term: CMC(2) halves its share against CMC(1).
double CMC(int l) { return DeltaECMC(DLxxRow(0), DLxxRow(1), l, PreferenceWeighting()); }

double CIEDE2000() { return DeltaE00(DLxxRow(0), DLxxRow(1)); }

}  // namespace GlobalVariables
