#pragma once
// The widening / narrowing search radius with which the program gathers the
// entries of a colour table around a colour: start with a radius, grow it
// while too few entries lie within it, shrink it while the candidate table
// overflows. The distances are computed once by the caller; the schedule
// runs on them and always ends.

#include <cstdint>
#include <span>
#include <vector>

namespace GlobalVariables {

struct RadiusSchedule {
    double initialRadius = 23;
    double growth = 22;      // added while fewer than `fewest` lie within
    double reduction = 4;    // subtracted while `capacity` or more lie within
    int fewest = 20;
    int capacity = 201;      // a pass stops at this many; accepted: fewer
    // The distances are squared (compared with the squared radius), which
    // spares the caller a square root for every entry.
    bool squaredDistances = false;
};

struct RadiusResult {
    std::vector<int> entries;  // chosen entries, in ascending table order
    double radius = 0;         // last radius tried
    bool fellBack = false;     // true when the schedule could not settle
};

// Entries with distance strictly below the radius, for the first radius of
// the schedule that gathers between `fewest` and `capacity` − 1 of them.
// Where no radius can (a table with fewer than `fewest` finite distances,
// or a count that jumps over the window between two radii, detected when a
// radius comes round again), the nearest entries are chosen instead: all
// finite ones when there are fewer than `capacity`, else the `capacity` − 1
// nearest (ties to the earlier entry). Distances that are not numbers never
// count; a colour with no finite distance gives no entries.
RadiusResult RadiusCandidates(std::span<const double> distances, const RadiusSchedule& schedule = {});

// The points of a table (three coordinates each) sorted into a grid of
// cells, so that the radius schedule reads only the points near a colour.
// Points with a coordinate that is not finite or beyond ±1e100 are kept
// apart and read on every search.
class PointGrid {
public:
    // Builds the grid over the n points (x[i], y[i], z[i]) with cells of
    // about `cell` units on a side (larger along an axis on which the points
    // spread too far for 64 cells).
    void build(const double* x, const double* y, const double* z, int n, double cell);
    // Whether the grid was built from these columns: the same count and
    // columns, and the same values at a sample of the points. A table is
    // expected to be replaced whole, never edited point by point.
    bool builtFrom(const double* x, const double* y, const double* z, int n) const;
    int size() const { return n_; }
    // Every point's squared distance to (x, y, z), in table order.
    std::vector<double> squaredDistances(double x, double y, double z) const;

private:
    friend class GridSearch;
    int n_ = -1;
    const double *srcX_ = nullptr, *srcY_ = nullptr, *srcZ_ = nullptr;
    std::vector<double> sample_;  // x, y, z of every kSample-th point and of the last
    int cells_[3] = {0, 0, 0};
    double lo_[3] = {0, 0, 0}, step_[3] = {1, 1, 1}, slack_[3] = {0, 0, 0};
    std::vector<std::int32_t> start_;  // first point of each cell in the sorted arrays; one more at the end
    std::vector<double> px_, py_, pz_;  // points in cell order
    std::vector<std::int32_t> index_;   // their indices in the table
    std::vector<std::int32_t> apart_;   // points kept apart
};

// The same result as RadiusCandidates on the squared distances of every
// point of the grid to (x, y, z), computed as (xi − x)² + (yi − y)² +
// (zi − z)² in that order (the schedule's squaredDistances is taken as set),
// reading only the cells that can hold a point within the radii tried.
RadiusResult RadiusCandidates(const PointGrid& grid, double x, double y, double z,
                              const RadiusSchedule& schedule = {});

}  // namespace GlobalVariables
