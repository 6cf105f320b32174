#include "colour/outline.h"

#include <cmath>

namespace GlobalVariables {

namespace {

// Square root of the chord length: the centripetal knot spacing.
double KnotStep(const Point2& a, const Point2& b) {
    const double dx = b[0] - a[0];
    const double dy = b[1] - a[1];
    return std::pow(dx * dx + dy * dy, 0.25);
}

Point2 Lerp(const Point2& p, const Point2& q, double tp, double tq, double t) {
    const double wp = (tq - t) / (tq - tp);
    const double wq = (t - tp) / (tq - tp);
    return {wp * p[0] + wq * q[0], wp * p[1] + wq * q[1]};
}

}  // namespace

std::vector<Point2> CatmullRomClosed(const std::vector<Point2>& vertices, int steps) {
    if (vertices.size() < 2 || steps < 1) return {};
    const std::size_t count = vertices.size();
    const std::size_t s = static_cast<std::size_t>(steps);

    // Padded list: the last vertex before the first, the first two after the last.
    std::vector<Point2> q;
    q.reserve(count + 3);
    q.push_back(vertices[count - 1]);
    q.insert(q.end(), vertices.begin(), vertices.end());
    q.push_back(vertices[0]);
    q.push_back(vertices[1]);

    std::vector<Point2> out(s * count);
    for (std::size_t j = 0; j < count; ++j) {
        const Point2& p0 = q[j];
        const Point2& p1 = q[j + 1];
        const Point2& p2 = q[j + 2];
        const Point2& p3 = q[j + 3];
        out[s * j] = p1;
        const double t0 = 0.0;
        const double t1 = t0 + KnotStep(p0, p1);
        const double t2 = t1 + KnotStep(p1, p2);
        const double t3 = t2 + KnotStep(p2, p3);
        for (std::size_t l = 1; l < s; ++l) {
            if (t2 == t1) {
                // A zero-length edge stays at its vertex.
                out[s * j + l] = p1;
                continue;
            }
            const double t = t1 + (static_cast<double>(l) / static_cast<double>(s)) * (t2 - t1);
            // An empty outer knot interval means its two points coincide: that
            // point is the value of the interpolation across it.
            const Point2 a1 = t1 == t0 ? p1 : Lerp(p0, p1, t0, t1, t);
            const Point2 a2 = Lerp(p1, p2, t1, t2, t);
            const Point2 a3 = t3 == t2 ? p2 : Lerp(p2, p3, t2, t3, t);
            // t2 > t0 and t3 > t1 hold here since t2 > t1.
            const Point2 b1 = Lerp(a1, a2, t0, t2, t);
            const Point2 b2 = Lerp(a2, a3, t1, t3, t);
            out[s * j + l] = Lerp(b1, b2, t1, t2, t);
        }
    }
    return out;
}

}  // namespace GlobalVariables
