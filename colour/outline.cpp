/*
 * Adapts CatmullRomClosed to arrays: columns become points, and the sampled outline returns as two
 * rows.
 */
#include "colour/outline.h"

namespace GlobalVariables {

void InterpolPolyCatmullRom(const tessara::Array2<double>& points, int steps,
                            tessara::Array2<double>& output) {
    const int count = points.extent(1);
    std::vector<Point2> vertices(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) vertices[k] = {points(0, k), points(1, k)};
    const std::vector<Point2> outline = CatmullRomClosed(vertices, steps);
    // Both arguments are highest indices, not sizes: 4 vertices at 5 steps give (1, 19), an empty
    // outline (1, -1).
    output.resize(1, static_cast<int>(outline.size()) - 1);
    for (std::size_t k = 0; k < outline.size(); ++k) {
        output(0, k) = outline[k][0];
        output(1, k) = outline[k][1];
    }
}

}  // namespace GlobalVariables
