#include "colour/radius_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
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

// Whether a distance lies within the radius: below `sure` it does; up to
// `limit` (the radius, or its square) the distance itself decides.
struct Within {
    double sure, limit, radius;
    bool operator()(double d) const { return d < sure || (d < limit && std::sqrt(d) < radius); }
};

// The distances of a whole table, given in table order.
class ScanSearch {
public:
    explicit ScanSearch(std::span<const double> distances) : d_(distances) {}

    int count(double, const Within& within)
    {
        int n = 0;
        for (double d : d_) n += within(d) ? 1 : 0;
        return n;
    }
    int finiteCount()
    {
        int n = 0;
        for (double d : d_) n += std::isfinite(d) ? 1 : 0;
        return n;
    }
    // The m-th smallest finite distance (0-based), m below finiteCount().
    double nthFinite(std::size_t m, int finiteCount)
    {
        std::vector<double> finite;
        finite.reserve(static_cast<std::size_t>(finiteCount));
        for (double d : d_)
            if (std::isfinite(d)) finite.push_back(d);
        std::nth_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(m), finite.end());
        return finite[m];
    }
    RadiusResult nearest(std::size_t keep, double radius) { return Nearest(d_, keep, radius); }
    // The n entries within, in table order.
    std::vector<int> gather(double, int n, const Within& within)
    {
        // Branch-free gathering: each index is written, and kept when within.
        std::vector<int> entries(static_cast<std::size_t>(n) + 1);
        std::size_t k = 0;
        for (std::size_t i = 0; i < d_.size() && k < static_cast<std::size_t>(n); ++i) {
            entries[k] = static_cast<int>(i);
            k += within(d_[i]) ? 1 : 0;
        }
        entries.resize(static_cast<std::size_t>(n));
        return entries;
    }

private:
    std::span<const double> d_;
};

// The schedule itself, on the distances a search gives.
template <class Search>
RadiusResult RunSchedule(Search& search, const RadiusSchedule& schedule)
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
            return search.nearest(static_cast<std::size_t>(capacity - 1), radius);
        tried.push_back(radius);

        // Nothing lies within a radius of 0 or less.
        const double limit = radius <= 0 ? -1 : schedule.squaredDistances ? radius * radius : radius;
        // A squared distance just below the squared radius can still have a
        // square root that rounds to the radius itself, which is not within
        // it; only that last sliver is decided by the square root.
        const double sure = schedule.squaredDistances ? limit * (1 - 1e-15) : limit;
        const Within within{sure, limit, radius};
        const int n = search.count(radius, within);

        if (n < fewest) {
            if (finiteCount < 0) finiteCount = search.finiteCount();
            if (n >= finiteCount)  // every entry is in already: growing adds nothing
                return search.nearest(static_cast<std::size_t>(capacity - 1), radius);
            // A colour far from every entry would need a growth step for each
            // 22 units of distance. Every radius up to the distance of the
            // entry that first completes a pass (the `fewest`-th nearest, or the
            // farthest when there are fewer) gathers too few, so those steps
            // are taken at once, stopping two steps short of it.
            if (schedule.growth > 0) {
                if (gatherDistance < 0) {
                    const auto m = static_cast<std::size_t>(std::min(fewest, finiteCount)) - 1;
                    const double d = search.nthFinite(m, finiteCount);
                    gatherDistance = schedule.squaredDistances ? std::sqrt(d) : d;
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
            r.entries = search.gather(radius, n, within);
            return r;
        }
    }
}

constexpr int kMaxCellsPerAxis = 64;
constexpr int kSample = 64;           // every kSample-th point is compared by builtFrom
constexpr double kApart = 1e100;      // points beyond are kept apart
// Cells are read when the smallest squared distance to their box is at most
// the squared radius enlarged by this much: far above the rounding of the
// squared distances, so no point within the radius is ever missed.
constexpr double kMargin = 1e-9;

bool Ordinary(double v) { return std::isfinite(v) && std::abs(v) <= kApart; }

double SquaredDistance(double xi, double yi, double zi, double x, double y, double z)
{
    return (xi - x) * (xi - x) + (yi - y) * (yi - y) + (zi - z) * (zi - z);
}

}  // namespace

RadiusResult RadiusCandidates(std::span<const double> distances, const RadiusSchedule& schedule)
{
    ScanSearch search(distances);
    return RunSchedule(search, schedule);
}

void PointGrid::build(const double* x, const double* y, const double* z, int n, double cell)
{
    n_ = std::max(n, 0);
    srcX_ = x, srcY_ = y, srcZ_ = z;
    sample_.clear();
    for (int i = 0; i < n_; i += kSample) sample_.insert(sample_.end(), {x[i], y[i], z[i]});
    if (n_ > 0) sample_.insert(sample_.end(), {x[n_ - 1], y[n_ - 1], z[n_ - 1]});

    const double* src[3] = {x, y, z};
    double lo[3], hi[3];
    std::fill(lo, lo + 3, std::numeric_limits<double>::infinity());
    std::fill(hi, hi + 3, -std::numeric_limits<double>::infinity());
    std::vector<char> ordinary(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i) {
        ordinary[i] = Ordinary(x[i]) && Ordinary(y[i]) && Ordinary(z[i]);
        if (!ordinary[i]) continue;
        for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], src[a][i]), hi[a] = std::max(hi[a], src[a][i]);
    }
    const double size = cell > 0 && std::isfinite(cell) ? cell : 1;
    for (int a = 0; a < 3; ++a) {
        if (!(lo[a] <= hi[a])) lo[a] = hi[a] = 0;  // no ordinary point
        const double extent = hi[a] - lo[a];
        step_[a] = std::max(size, extent / (kMaxCellsPerAxis - 1));
        cells_[a] = std::min(kMaxCellsPerAxis, static_cast<int>(extent / step_[a]) + 1);
        lo_[a] = lo[a];
        // A point whose cell was found by rounding may lie this far outside
        // the cell's nominal bounds.
        slack_[a] = 1e-9 * (std::abs(lo[a]) + std::abs(hi[a]) + step_[a]);
    }
    auto cellOf = [&](int i) {
        int c[3];
        for (int a = 0; a < 3; ++a)
            c[a] = std::clamp(static_cast<int>(std::floor((src[a][i] - lo_[a]) / step_[a])), 0, cells_[a] - 1);
        return (c[0] * cells_[1] + c[1]) * cells_[2] + c[2];
    };
    const int total = cells_[0] * cells_[1] * cells_[2];
    start_.assign(static_cast<std::size_t>(total) + 1, 0);
    std::vector<int> cellIndex(static_cast<std::size_t>(n_), -1);
    for (int i = 0; i < n_; ++i)
        if (ordinary[i]) ++start_[static_cast<std::size_t>(cellIndex[i] = cellOf(i)) + 1];
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    const auto inCells = static_cast<std::size_t>(start_.back());
    px_.assign(static_cast<std::size_t>(n_), 0);
    py_.assign(static_cast<std::size_t>(n_), 0);
    pz_.assign(static_cast<std::size_t>(n_), 0);
    index_.assign(static_cast<std::size_t>(n_), 0);
    apart_.clear();
    std::vector<std::int32_t> fill(start_.begin(), start_.end() - 1);
    std::size_t next = inCells;
    for (int i = 0; i < n_; ++i) {
        const std::size_t p = cellIndex[i] >= 0 ? static_cast<std::size_t>(fill[cellIndex[i]]++) : next++;
        if (cellIndex[i] < 0) apart_.push_back(static_cast<std::int32_t>(p));
        px_[p] = x[i], py_[p] = y[i], pz_[p] = z[i];
        index_[p] = i;
    }
}

bool PointGrid::builtFrom(const double* x, const double* y, const double* z, int n) const
{
    if (n != n_ || x != srcX_ || y != srcY_ || z != srcZ_) return false;
    std::size_t k = 0;
    bool same = true;
    for (int i = 0; i < n; i += kSample, k += 3)
        same = same && sample_[k] == x[i] && sample_[k + 1] == y[i] && sample_[k + 2] == z[i];
    if (n > 0) same = same && sample_[k] == x[n - 1] && sample_[k + 1] == y[n - 1] && sample_[k + 2] == z[n - 1];
    return same;
}

std::vector<double> PointGrid::squaredDistances(double x, double y, double z) const
{
    std::vector<double> all(index_.size());
    for (std::size_t p = 0; p < all.size(); ++p)
        all[static_cast<std::size_t>(index_[p])] = SquaredDistance(px_[p], py_[p], pz_[p], x, y, z);
    return all;
}

// The squared distances of the points near a colour, gathered cell by cell
// as the radii tried grow: every point outside the gathered cells lies
// farther than the covered radius. Reads of the whole table (the nearest
// entries when the schedule cannot settle, a radius that reaches most of the
// cells) take every point.
class GridSearch {
public:
    GridSearch(const PointGrid& grid, double x, double y, double z) : g_(grid), s_(scratch()), q_{x, y, z}
    {
        // Cells read by this search carry its stamp.
        const auto total = static_cast<std::size_t>(g_.cells_[0] * g_.cells_[1] * g_.cells_[2]);
        if (s_.visited.size() < total || ++s_.stamp == 0) {
            s_.visited.assign(std::max(total, s_.visited.size()), 0);
            s_.stamp = 1;
        }
        const std::size_t n = g_.index_.size();
        if (s_.points.size() < n) s_.points.resize(n), s_.d2.resize(n);
        // The points kept apart are read first, always.
        for (std::int32_t p : g_.apart_) {
            s_.points[gathered_] = p;
            s_.d2[gathered_++] = SquaredDistance(g_.px_[p], g_.py_[p], g_.pz_[p], q_[0], q_[1], q_[2]);
        }
    }

    int count(double radius, const Within& within)
    {
        cover(radius);
        const double* d2 = s_.d2.data();
        const std::size_t m = gathered_;
        const double sure = within.sure, limit = within.limit;
        std::int64_t n = 0, sliver = 0;
        for (std::size_t k = 0; k < m; ++k) {
            n += d2[k] < sure;
            sliver += d2[k] < limit;
        }
        sliver -= n;  // sure <= d < limit
        if (sliver > 0)
            for (std::size_t k = 0; k < m; ++k) n += d2[k] >= sure && within(d2[k]) ? 1 : 0;
        return static_cast<int>(n);
    }
    int finiteCount()
    {
        int n = static_cast<int>(g_.index_.size() - g_.apart_.size());
        for (std::int32_t p : g_.apart_) {
            const double d = SquaredDistance(g_.px_[p], g_.py_[p], g_.pz_[p], q_[0], q_[1], q_[2]);
            n += std::isfinite(d) ? 1 : 0;
        }
        return n;
    }
    double nthFinite(std::size_t m, int)
    {
        // Widen until m + 1 of the points gathered lie within the covered
        // radius: the points not gathered all lie beyond it.
        for (double r = std::max(covered_, 1.0);; r *= 2) {
            cover(r);
            const double c2 = covered_ * covered_;
            std::size_t inside = 0;
            for (std::size_t k = 0; k < gathered_; ++k) inside += s_.d2[k] <= c2 ? 1 : 0;
            if (inside > m || covered_ == std::numeric_limits<double>::infinity()) break;
        }
        std::vector<double> finite;
        finite.reserve(gathered_);
        for (std::size_t k = 0; k < gathered_; ++k)
            if (std::isfinite(s_.d2[k])) finite.push_back(s_.d2[k]);
        std::nth_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(m), finite.end());
        return finite[m];
    }
    RadiusResult nearest(std::size_t keep, double radius)
    {
        return Nearest(g_.squaredDistances(q_[0], q_[1], q_[2]), keep, radius);
    }
    std::vector<int> gather(double radius, int n, const Within& within)
    {
        cover(radius);
        // The points within are marked in a bit set of the table, read in
        // table order.
        std::vector<std::uint64_t>& bits = s_.bits;
        bits.assign((g_.index_.size() + 63) / 64, 0);
        const double* d2 = s_.d2.data();
        const std::int32_t* points = s_.points.data();
        const std::int32_t* index = g_.index_.data();
        std::uint64_t* words = bits.data();
        for (std::size_t k = 0, m = gathered_; k < m; ++k) {
            const auto i = static_cast<std::uint64_t>(index[points[k]]);
            words[i / 64] |= std::uint64_t{within(d2[k])} << (i % 64);
        }
        std::vector<int> entries;
        entries.reserve(static_cast<std::size_t>(n));
        for (std::size_t w = 0; w < bits.size(); ++w)
            for (std::uint64_t b = bits[w]; b != 0; b &= b - 1)
                entries.push_back(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(b))));
        return entries;
    }

private:
    struct Scratch {
        std::vector<std::uint32_t> visited;
        std::uint32_t stamp = 0;
        std::vector<std::int32_t> points;  // positions in the grid's arrays
        std::vector<double> d2;
        std::vector<std::uint64_t> bits;
    };
    static Scratch& scratch()
    {
        thread_local Scratch s;
        return s;
    }

    void takeCell(int cell)
    {
        s_.visited[static_cast<std::size_t>(cell)] = s_.stamp;
        const std::int32_t first = g_.start_[cell], end = g_.start_[cell + 1];
        const double *px = g_.px_.data(), *py = g_.py_.data(), *pz = g_.pz_.data();
        std::int32_t* points = s_.points.data() + gathered_;
        double* d2 = s_.d2.data() + gathered_;
        for (std::int32_t p = first; p < end; ++p) {
            points[p - first] = p;
            d2[p - first] = SquaredDistance(px[p], py[p], pz[p], q_[0], q_[1], q_[2]);
        }
        gathered_ += static_cast<std::size_t>(end - first);
    }

    // Gathers every cell that can hold a point within `radius`.
    void cover(double radius)
    {
        if (radius <= 0 || radius <= covered_) return;
        const int* cells = g_.cells_;
        const double r2 = radius * radius * (1 + kMargin);
        int from[3], to[3];
        double gap2[3][kMaxCellsPerAxis];
        long long box = 1;
        for (int a = 0; a < 3; ++a) {
            const double lo = g_.lo_[a], step = g_.step_[a];
            auto cellAt = [&](double v, int pad) {
                const double c = std::floor((v - lo) / step) + pad;
                return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(cells[a] - 1)));
            };
            from[a] = cellAt(q_[a] - radius, -1);
            to[a] = cellAt(q_[a] + radius, +1);
            for (int c = from[a]; c <= to[a]; ++c) {
                // The outermost cells hold the points rounded into them too.
                const double cellLo = c == 0 ? -std::numeric_limits<double>::infinity() : lo + c * step;
                const double cellHi =
                    c == cells[a] - 1 ? std::numeric_limits<double>::infinity() : lo + (c + 1) * step;
                const double gap = std::max({cellLo - q_[a], q_[a] - cellHi, 0.0}) - g_.slack_[a];
                gap2[a][c] = gap > 0 ? gap * gap : 0;
            }
            box *= to[a] - from[a] + 1;
        }
        const long long total = static_cast<long long>(cells[0]) * cells[1] * cells[2];
        const std::uint32_t* visited = s_.visited.data();
        const std::uint32_t stamp = s_.stamp;
        if (2 * box >= total || !std::isfinite(r2)) {
            // Most of the grid: every cell at once.
            for (int cell = 0; cell < total; ++cell)
                if (visited[cell] != stamp) takeCell(cell);
            covered_ = std::numeric_limits<double>::infinity();
            return;
        }
        for (int i = from[0]; i <= to[0]; ++i)
            for (int j = from[1]; j <= to[1]; ++j) {
                const double gij = gap2[0][i] + gap2[1][j];
                if (gij > r2) continue;
                const int row = (i * cells[1] + j) * cells[2];
                for (int k = from[2]; k <= to[2]; ++k)
                    if (visited[row + k] != stamp && gij + gap2[2][k] <= r2) takeCell(row + k);
            }
        covered_ = radius;
    }

    const PointGrid& g_;
    Scratch& s_;
    double q_[3];
    std::size_t gathered_ = 0;  // points gathered: the first entries of the scratch arrays
    double covered_ = -std::numeric_limits<double>::infinity();
};

RadiusResult RadiusCandidates(const PointGrid& grid, double x, double y, double z, const RadiusSchedule& schedule)
{
    RadiusSchedule squared = schedule;
    squared.squaredDistances = true;
    if (!(Ordinary(x) && Ordinary(y) && Ordinary(z))) {
        // A colour that is not finite or lies beyond every cell: the scan.
        return RadiusCandidates(grid.squaredDistances(x, y, z), squared);
    }
    GridSearch search(grid, x, y, z);
    return RunSchedule(search, squared);
}

}  // namespace GlobalVariables
