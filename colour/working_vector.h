#pragma once
// Unchecked access to the first three elements of a working vector (XYZ,
// L*a*b*, xyY), its bounds checked once: a conversion reads or writes all
// three, and a check per element costs more than the arithmetic.

#include "colour/bounded_array.h"

namespace colour {

// Elements 0..2 of v; a vector too short throws as the element access does.
inline double* FirstThree(tessara::Array<double, 1>& v) {
    if (v.ubound() < 2)
        (void)v(2);
    return v.data();
}

}  // namespace colour
