#include "colour/colour_difference.h"

#include "colour/global_variables.h"

namespace GlobalVariables {

namespace {

LabColour Row(int row) { return {DLxx(row, 0), DLxx(row, 1), DLxx(row, 2)}; }

}  // namespace

DifferenceWeighting CurrentWeighting() {
    if (GUImode == 1) return DifferenceWeighting::Reference;
    if (GUImode == 2) return DifferenceWeighting::Sample;
    if (RefSampleMode == 1) return DifferenceWeighting::Reference;
    return DifferenceWeighting::Mean;
}

double CIELAB() { return DeltaE76(Row(0), Row(1)); }

double CIE94(int kL, int kC) { return DeltaE94(Row(0), Row(1), kL, kC, CurrentWeighting()); }

double CMC(int l) { return DeltaECMC(Row(0), Row(1), l, CurrentWeighting()); }

double CIEDE2000() { return DeltaE00(Row(0), Row(1)); }

}  // namespace GlobalVariables
