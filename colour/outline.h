#pragma once
// Smooth closed outlines: a centripetal Catmull-Rom spline (α = 0.5, in the
// Barry-Goldman pyramidal form) through every vertex of a closed polygon,
// sampled at `steps` points per edge counting the edge's first vertex.
//
// Point k of the result is vertex k / steps where k is a multiple of steps,
// otherwise the spline at the parameter fraction (k mod steps) / steps of the
// edge; the closing vertex is not repeated at the end. Coincident consecutive
// vertices are handled without a division by zero: where a knot interval is
// empty the coincident point stands in for the interpolation it cannot make,
// and an edge of zero length is sampled as its (single) vertex.

#include "colour/bounded_array.h"

#include <array>
#include <vector>

namespace GlobalVariables {

using Point2 = std::array<double, 2>;

// Needs at least two vertices and steps >= 1; otherwise the result is empty.
std::vector<Point2> CatmullRomClosed(const std::vector<Point2>& vertices, int steps);

// The outline of the polygon in `points` (row 0 x, row 1 y, one column per
// vertex) into `output`, resized to 2 rows × steps·(vertices) columns.
// Fewer than two vertices or steps below 1 leave `output` with no columns.
void InterpolPolyCatmullRom(const tessara::Array2<double>& points, int steps,
                            tessara::Array2<double>& output);

}  // namespace GlobalVariables
