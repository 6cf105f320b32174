#include "colour/radius_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace GlobalVariables {

namespace {

RadiusResult Nearest(std::span<const double> distances, std::size_t keep, double radius)
{
    std::vector<int> finite;
    finite.reserve(distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i)
        if (std::isfinite(distances[i])) finite.push_back(static_cast<int>(i));
    if (finite.size() > keep) {
        std::stable_sort(finite.begin(), finite.end(),
                         [&](int a, int b) { return distances[a] < distances[b]; });
        finite.resize(keep);
        std::sort(finite.begin(), finite.end());
    }
    return {std::move(finite), radius, true};
}

}  // namespace

RadiusResult RadiusCandidates(std::span<const double> distances, const RadiusSchedule& schedule)
{
    const int capacity = std::max(schedule.capacity, 1);
    const int fewest = std::min(schedule.fewest, capacity - 1);
    int finiteCount = -1;  // counted when first needed
    double radius = schedule.initialRadius;
    std::vector<double> tried;
    // Runs of growth steps taken at once: the radii start + k * growth for
    // k = 1 .. steps count as tried.
    struct Run {
        double start, steps;
    };
    std::vector<Run> skipped;
    auto wasTried = [&](double r) {
        if (std::find(tried.begin(), tried.end(), r) != tried.end()) return true;
        for (const Run& run : skipped) {
            const double k = (r - run.start) / schedule.growth;
            if (k >= 1 && k <= run.steps && std::floor(k) == k) return true;
        }
        return false;
    };
    double gatherDistance = -1;  // distance of the entry that completes a pass, found when first needed
    for (;;) {
        if (!std::isfinite(radius) || wasTried(radius))
            return Nearest(distances, static_cast<std::size_t>(capacity - 1), radius);
        tried.push_back(radius);

        // Nothing lies within a radius of 0 or less.
        const double limit = radius <= 0 ? -1 : schedule.squaredDistances ? radius * radius : radius;
        // A squared distance just below the squared radius can still have a
        // square root that rounds to the radius itself, which is not within
        // it; only that last sliver is decided by the square root.
        const double sure = schedule.squaredDistances ? limit * (1 - 1e-15) : limit;
        auto within = [&](double d) { return d < sure || (d < limit && std::sqrt(d) < radius); };
        int n = 0;
        for (double d : distances) n += within(d) ? 1 : 0;

        if (n < fewest) {
            if (finiteCount < 0) {
                finiteCount = 0;
                for (double d : distances) finiteCount += std::isfinite(d) ? 1 : 0;
            }
            if (n >= finiteCount)  // every entry is in already: growing adds nothing
                return Nearest(distances, static_cast<std::size_t>(capacity - 1), radius);
            // A colour far from every entry would need a growth step for each
            // 22 units of distance. Every radius up to the distance of the
            // entry that first completes a pass (the `fewest`-th nearest, or the
            // farthest when there are fewer) gathers too few, so those steps
            // are taken at once, stopping two steps short of it.
            if (schedule.growth > 0) {
                if (gatherDistance < 0) {
                    std::vector<double> finite;
                    finite.reserve(static_cast<std::size_t>(finiteCount));
                    for (double d : distances)
                        if (std::isfinite(d)) finite.push_back(d);
                    const auto m = static_cast<std::size_t>(std::min(fewest, finiteCount)) - 1;
                    std::nth_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(m), finite.end());
                    gatherDistance = schedule.squaredDistances ? std::sqrt(finite[m]) : finite[m];
                }
                const double steps = std::floor((gatherDistance - radius) / schedule.growth) - 2;
                if (steps >= 1) {
                    skipped.push_back({radius, steps});
                    radius += steps * schedule.growth;
                }
            }
            radius += schedule.growth;
        } else if (n >= capacity) {
            radius -= schedule.reduction;
        } else {
            RadiusResult r;
            r.radius = radius;
            // Branch-free gathering: each index is written, and kept when within.
            r.entries.resize(static_cast<std::size_t>(n) + 1);
            std::size_t k = 0;
            for (std::size_t i = 0; i < distances.size() && k < static_cast<std::size_t>(n); ++i) {
                r.entries[k] = static_cast<int>(i);
                k += within(distances[i]) ? 1 : 0;
            }
            r.entries.resize(static_cast<std::size_t>(n));
            return r;
        }
    }
}

}  // namespace GlobalVariables
