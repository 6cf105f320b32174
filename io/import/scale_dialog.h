#pragma once
// The input scale question.

#include <QString>

namespace GlobalVariables {

// Asks whether the data of `fileName` ("spectrum", "XYZ" or "xyY", letter
// case ignored) is to be rescaled, and leaves the factor in `scale`: 0.01
// (spectra) or 100 (Y) for the action button, 1.0 for "No change". Any
// other data type asks nothing and leaves `scale` as it was.
void SelectScaleDialog(const QString& fileName, const QString& dataType, double& scale);

}  // namespace GlobalVariables
