#pragma once
// The widening / narrowing search radius with which the program gathers the
// entries of a colour table around a colour: start with a radius, grow it
// while too few entries lie within it, shrink it while the candidate table
// overflows. The distances are computed once by the caller; the schedule
// runs on them and always ends.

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

}  // namespace GlobalVariables
