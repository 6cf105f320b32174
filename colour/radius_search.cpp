#include "colour/radius_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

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
    int finiteCount = 0;
    for (double d : distances)
        if (std::isfinite(d)) ++finiteCount;

    double radius = schedule.initialRadius;
    std::unordered_set<double> tried;
    for (;;) {
        if (!std::isfinite(radius) || !tried.insert(radius).second)
            return Nearest(distances, static_cast<std::size_t>(capacity - 1), radius);

        int n = 0;
        for (double d : distances) {
            if (d < radius && ++n == capacity) break;
        }
        if (n < fewest) {
            if (n >= finiteCount)  // every entry is in already: growing adds nothing
                return Nearest(distances, static_cast<std::size_t>(capacity - 1), radius);
            radius += schedule.growth;
        } else if (n >= capacity) {
            radius -= schedule.reduction;
        } else {
            RadiusResult r;
            r.radius = radius;
            r.entries.reserve(static_cast<std::size_t>(n));
            for (std::size_t i = 0; i < distances.size(); ++i)
                if (distances[i] < radius) r.entries.push_back(static_cast<int>(i));
            return r;
        }
    }
}

}  // namespace GlobalVariables
