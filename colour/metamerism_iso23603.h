#pragma once
// Visible-range metamerism index of a daylight simulator: five sample pairs
// that match under a CIE daylight (D50, D55, D65 or D75) are lit by the
// simulator, and the mean CIELAB difference of the pairs under the
// simulator's own white (CIE 1964 10°) is graded "A" (best) to "E".

#include "colour/data/rendering_tables.h"

#include <QString>

namespace GlobalVariables {

// The reference samples and the metameric samples of `referenceIlluminant`
// ("D50", "D55", "D65", "D75", compared exactly); any other name throws
// OutOfBoundsException.
struct MetamericPairs {
    const std::array<RenderingTables::Row71, 5>& reference;
    const std::array<RenderingTables::Row71, 5>& metameric;
};
MetamericPairs Iso23603Pairs(const QString& referenceIlluminant);

// "A" up to 0.25, "B" up to 0.5, "C" up to 1.0, "D" up to 2.0, "E" above and
// for NaN.
QString Iso23603Grade(double meanDifference);

// Grades spectrumVector (10 nm; resampled by cubic spline when
// Pref_Interpolation is 1, by Lagrange otherwise). Writes the simulator's
// white X and Z into XYZcustomWP10(0) and (2), the mean difference into
// CIE12vector(0) and pair j's into CIE12vector(j), and leaves pair 5 in
// XYZvector, LabVector and DLxx. An unknown name throws after the white is
// written and before any pair. A light of zeros gives NaN and "E".
QString ISO23603Vis(const QString& referenceIlluminant);

}  // namespace GlobalVariables
