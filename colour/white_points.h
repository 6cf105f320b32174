#pragma once
// The white lookup as the conversions use it: with the values, whether they
// are fixed (a named illuminant of the table, whose white never changes) or
// read from a measured or transfer white, which changes with the
// measurements.

#include "colour/conversions.h"

#include <QStringView>

namespace GlobalVariables {

// XnYnZn; true when the white is one of the fixed ones.
bool XnYnZnFixed(QStringView illuminant, int observer, double& Xn, double& Zn);

// The white of XnYnZn through the last fixed white this thread resolved.
colour::White NamedWhite(QStringView illuminant, int observer);

}  // namespace GlobalVariables
