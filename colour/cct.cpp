#include "colour/cct.h"

#include "colour/data/reference_tables.h"
#include "colour/global_variables.h"
#include "colour/planckian_fills.h"
#include "colour/reference_illuminant.h"
#include "colour/text_format.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace colour {

namespace {

// The fills of Planckian tables so far (never 0, the count of a search that
// has kept none).
std::atomic<std::uint64_t> fills{1};

}  // namespace

void PlanckianTableWritten() { fills.fetch_add(1, std::memory_order_release); }

void FillCCTuvTable(tessara::Array<double, 2>& table) {
    double T = 997.506234413965;
    for (int i = 0; i <= 1847; ++i) {
        double X = 0, Y = 0, Z = 0;
        for (int j = 0; j <= 80; ++j) {
            const double lambda = static_cast<double>(380 + 5 * j) * 1e-9;
            const double P = GlobalVariables::PlanckRadiance(lambda, T, GlobalVariables::kRadiationSI);
            X = X + data::kCie1931Cmf5nm[j][0] * P;
            Y = Y + data::kCie1931Cmf5nm[j][1] * P;
            Z = Z + data::kCie1931Cmf5nm[j][2] * P;
        }
        const double x = X / ((X + Y) + Z);
        const double y = Y / ((X + Y) + Z);
        const double d = (12 * y - 2 * x) + 3;
        table(1, i) = 4 * x / d;
        table(2, i) = 6 * y / d;
        table(0, i) = T;
        T = i == 1845 ? 100000.0 : T + T * 0.0025;
    }
    PlanckianTableWritten();
}

namespace {

// The nearest-entry search is a bracketing step with a proof. The table is cut
// into segments of kSeg consecutive entries, and those into groups of kGroup
// segments; an index built from the table keeps, for each segment, a copy of
// its first entry (its coarse sample), the radius of a disc about that entry
// holding the whole segment and a box aligned with the segment's chord holding
// it too, and for each group the radius of a disc about its first coarse
// sample holding the group. A call finds the nearest group sample, the nearest
// coarse sample in that group and its neighbours, reads the segment of that
// sample and the one before (the bracket), then proves for every other segment
// that none of its entries can be as near as the best entry found: by its
// group's disc, else by its own disc, else by its box; a segment that none
// excludes is read as well. Near the locus the discs exclude all but a few
// segments and the boxes the rest, so a call reads a few dozen distances and
// one bracket, and the entry is always the one a scan of every distance picks.
//
// The index is kept with a copy of the entries it was built from, and trusted
// while the table has the same storage and size and no table has been filled
// since (FillCCTuvTable and PlanckianTableWritten count the fills). After a
// fill the entries are compared with the copy once, and the index and the
// squares below rebuilt where they differ.
constexpr int kSeg = 16;
constexpr int kMaxSegs = 256;
constexpr int kGroup = 8;

struct SegmentIndex {
    int last = -2;  // ubound of the table indexed; -2: none yet
    int segs = 0;
    const double* ut = nullptr;  // where its u and v columns were
    const double* vt = nullptr;
    // The coarse sample (first entry) of each segment.
    double su[kMaxSegs], sv[kMaxSegs];
    // Radius about the coarse sample holding the segment, rounded up.
    double rho[kMaxSegs];
    // Groups of kGroup segments: the radius about the group's first coarse
    // sample holding the whole group, rounded up.
    double groupRho[kMaxSegs / kGroup];
    // Chord direction (c, s) from the coarse sample; the entries' coordinates
    // along the chord lie in [a0, a1], across it in [b0, b1].
    double c[kMaxSegs], s[kMaxSegs];
    double a0[kMaxSegs], a1[kMaxSegs], b0[kMaxSegs], b1[kMaxSegs];
};

double squaredDistance(double u, double v, double ui, double vi) {
    return (u - ui) * (u - ui) + (v - vi) * (v - vi);
}

int segmentEnd(int j, int last) { return std::min(j * kSeg + kSeg, last + 1); }

void buildIndex(SegmentIndex& ix, int last, const double* ut, const double* vt) {
    ix.last = last;
    ix.segs = last / kSeg + 1;
    ix.ut = ut, ix.vt = vt;
    for (int j = 0; j < ix.segs; ++j) {
        const int first = j * kSeg, end = segmentEnd(j, last);
        const double ou = ut[first], ov = vt[first];
        const double len = std::hypot(ut[end - 1] - ou, vt[end - 1] - ov);
        const double c = len > 0 ? (ut[end - 1] - ou) / len : 1.0;
        const double s = len > 0 ? (vt[end - 1] - ov) / len : 0.0;
        double a0 = 0, a1 = 0, b0 = 0, b1 = 0, rho = 0;
        for (int i = first; i < end; ++i) {
            const double du = ut[i] - ou, dv = vt[i] - ov;
            const double a = du * c + dv * s, bb = dv * c - du * s;
            a0 = std::min(a0, a), a1 = std::max(a1, a);
            b0 = std::min(b0, bb), b1 = std::max(b1, bb);
            rho = std::max(rho, std::sqrt(du * du + dv * dv));
        }
        ix.su[j] = ou, ix.sv[j] = ov, ix.c[j] = c, ix.s[j] = s;
        ix.a0[j] = a0, ix.a1[j] = a1, ix.b0[j] = b0, ix.b1[j] = b1;
        // Far above the rounding of the distances; a radius that is not
        // finite (an entry that is not) excludes nothing.
        ix.rho[j] = rho * (1 + 1e-10) + 1e-15;
    }
    for (int g = 0; g * kGroup < ix.segs; ++g) {
        const int j0 = g * kGroup;
        double rho = 0;
        for (int j = j0; j < std::min(j0 + kGroup, ix.segs); ++j) {
            const double t = std::hypot(ix.su[j] - ix.su[j0], ix.sv[j] - ix.sv[j0]) + ix.rho[j];
            // A radius that is not finite excludes nothing.
            rho = t > rho || t != t ? t : rho;
        }
        ix.groupRho[g] = rho * (1 + 1e-10) + 1e-15;
    }
}

// Lower bound of the squared distance from (u, v) to every entry of segment j:
// the distance to the segment's box, less a margin far above the rounding of
// the rotation. A coordinate that is not finite gives a NaN or infinite bound.
double boxBound(const SegmentIndex& ix, int j, double u, double v) {
    const double du = u - ix.su[j], dv = v - ix.sv[j];
    const double a = du * ix.c[j] + dv * ix.s[j], bb = dv * ix.c[j] - du * ix.s[j];
    const double margin = 1e-14 + 1e-12 * (std::fabs(du) + std::fabs(dv));
    const double da = std::max(std::max(ix.a0[j] - a, a - ix.a1[j]) - margin, 0.0);
    const double db = std::max(std::max(ix.b0[j] - bb, bb - ix.b1[j]) - margin, 0.0);
    return da * da + db * db;
}

// The first index of the smallest of e[from..to), -1 when none is below
// infinity. The smallest value first, by four running minima without branches
// (a NaN never replaces one), then the first index holding it: the comparisons
// neither wait on each other nor hang on a guess.
inline int nearestOf(const double* e, int from, int to) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double b0 = inf, b1 = inf, b2 = inf, b3 = inf;
    int j = from;
    for (; j + 4 <= to; j += 4) {
        b0 = e[j] < b0 ? e[j] : b0;
        b1 = e[j + 1] < b1 ? e[j + 1] : b1;
        b2 = e[j + 2] < b2 ? e[j + 2] : b2;
        b3 = e[j + 3] < b3 ? e[j + 3] : b3;
    }
    for (; j < to; ++j) b0 = e[j] < b0 ? e[j] : b0;
    b0 = b1 < b0 ? b1 : b0;
    b2 = b3 < b2 ? b3 : b2;
    const double best = b2 < b0 ? b2 : b0;
    if (!(best < inf)) return -1;
    for (j = from; e[j] != best; ++j) {
    }
    return j;
}

}  // namespace

int NearestPlanckianEntryByScan(const tessara::Array<double, 2>& table, double u, double v) {
    const int last = table.ubound(1);
    if (last < 0) return -1;
    const double* ut = table.block(1);
    const double* vt = table.block(2);
    int m = -1;
    double best = 1e101;
    for (int i = 0; i <= last; ++i) {
        const double d = std::sqrt(squaredDistance(u, v, ut[i], vt[i]));
        if (d < best) {
            best = d;
            m = i;
        }
    }
    return m;
}

namespace {

// The nearest entry through the segment index `ix`, which is that of the
// table: the bracket and the proof above.
int nearestBySegments(const SegmentIndex& ix, const tessara::Array<double, 2>& table, const double* ut,
                      const double* vt, int last, double u, double v) {
    const int segs = ix.segs, groups = (segs + kGroup - 1) / kGroup;
    auto groupEnd = [&](int g) { return std::min(g * kGroup + kGroup, segs); };

    // The nearest group sample (a group's first coarse sample), then the
    // nearest coarse sample within that group and its two neighbours.
    double eg[kMaxSegs / kGroup], e[kMaxSegs];
    for (int g = 0; g < groups; ++g) eg[g] = squaredDistance(u, v, ix.su[g * kGroup], ix.sv[g * kGroup]);
    const int G = nearestOf(eg, 0, groups);
    if (G < 0) return NearestPlanckianEntryByScan(table, u, v);
    const int g0 = std::max(G - 1, 0), g1 = std::min(G + 2, groups);
    auto coarse = [&](int g) {
        for (int j = g * kGroup, end = groupEnd(g); j < end; ++j) e[j] = squaredDistance(u, v, ix.su[j], ix.sv[j]);
    };
    for (int g = g0; g < g1; ++g) coarse(g);
    const int K = nearestOf(e, g0 * kGroup, groupEnd(g1 - 1));
    // Every distance NaN or infinite, or beyond what the scan accepts: the
    // scan's answer directly.
    if (K < 0 || !(e[K] < 1e200)) return NearestPlanckianEntryByScan(table, u, v);

    // The bracket: K's segment and the one before.
    const int lo = std::max(K - 1, 0) * kSeg, hi = segmentEnd(K, last) - 1;
    double bd[2 * kSeg];
    for (int i = lo; i <= hi; ++i) bd[i - lo] = squaredDistance(u, v, ut[i], vt[i]);
    const int mb = nearestOf(bd, 0, hi - lo + 1);
    if (mb < 0) return NearestPlanckianEntryByScan(table, u, v);
    int m = lo + mb;
    double best2 = bd[mb];

    // Every other segment: excluded when each of its entries lies farther
    // than near2 (then its distance's square root exceeds the best one's),
    // by the disc of its group, else by its own disc, else by its box; else
    // read. The bounds hold with the best found so far; it only shrinks.
    double near2 = best2 * (1 + 1e-12);
    double r = std::sqrt(near2) * (1 + 1e-12) + 1e-15;
    auto beyond = [&](double e2, double rho) {
        const double t = r + rho;
        return e2 > t * t * (1 + 1e-12);
    };
    int read[kMaxSegs];
    int nRead = 0;
    for (int g = 0; g < groups; ++g) {
        if (g < g0 || g >= g1) {
            if (beyond(eg[g], ix.groupRho[g])) continue;
            coarse(g);
        }
        for (int j = g * kGroup, end = groupEnd(g); j < end; ++j) {
            if (j == K || j == K - 1 || beyond(e[j], ix.rho[j]) || boxBound(ix, j, u, v) > near2) continue;
            read[nRead++] = j;
            for (int i = j * kSeg, iend = segmentEnd(j, last); i < iend; ++i) {
                const double d2 = squaredDistance(u, v, ut[i], vt[i]);
                if (d2 < best2 || (d2 == best2 && i < m)) {
                    best2 = d2;
                    m = i;
                }
            }
            near2 = best2 * (1 + 1e-12);
            r = std::sqrt(near2) * (1 + 1e-12) + 1e-15;
        }
    }

    // What a scan of the distances themselves (square roots) picks: the first
    // entry whose distance rounds to the smallest one, below 1e101. Only the
    // entries read can round to it.
    const double best = std::sqrt(best2);
    if (!(best < 1e101)) return -1;
    int first = m;
    for (int i = lo; i < std::min(m, hi + 1); ++i)
        if (bd[i - lo] <= near2 && std::sqrt(bd[i - lo]) == best) {
            first = i;
            break;
        }
    for (int k = 0; k < nRead; ++k)
        for (int i = read[k] * kSeg, end = std::min(segmentEnd(read[k], last), first); i < end; ++i) {
            const double d2 = squaredDistance(u, v, ut[i], vt[i]);
            if (d2 <= near2 && std::sqrt(d2) == best) {
                first = i;
                break;
            }
        }
    return first;
}

// The cells: a grid of squares of side kCell over the table's entries and
// 0.0625 around them (a CCT is asked for within 0.05 of the locus). Each cell
// keeps the range of entries that can be the nearest to a point in it, found
// the first time a point falls in it: an entry is left out when a bound shows
// that it lies farther than the entry nearest to the cell's middle from every
// point of the cell, or when one of its two neighbours or that entry lies
// nearer than it to every point of the cell. Both are decided with a margin
// far above the rounding of the distances, so that an entry left out is never
// as near as one kept, by the square roots the scan compares either. A point
// then reads the distances of a dozen entries, in their order, and takes the
// first of the nearest as the scan does. A cell whose range would be long
// (where the table's entries crowd, near its hot end) is read through the
// segments as above.
constexpr double kCell = 1.0 / 512;
constexpr double kCellScale = 512;  // 1 / kCell
constexpr double kAround = 0.0625;
constexpr int kMaxCells = 1 << 18;
constexpr int kMaxRange = 48;

struct CellRange {
    std::uint16_t first = 0;
    std::uint8_t count = 0;
    std::uint8_t kind = 0;  // kUnknown, kRange or kSegments
};
constexpr std::uint8_t kUnknown = 0, kRange = 1, kSegments = 2;

struct CellGrid {
    bool usable = false;
    double u0 = 0, v0 = 0;  // the lower corner, a multiple of kCell
    int nu = 0, nv = 0;
    std::vector<CellRange> cells;
};

// A grid over the table indexed, every cell unknown; none (not usable) when
// the table has no finite entry or spreads over too many cells.
void resetGrid(CellGrid& grid, int last, const double* ut, const double* vt) {
    grid.usable = false;
    double u0 = std::numeric_limits<double>::infinity(), v0 = u0, u1 = -u0, v1 = -u0;
    for (int i = 0; i <= last; ++i)
        if (std::isfinite(ut[i]) && std::isfinite(vt[i])) {
            u0 = std::min(u0, ut[i]), u1 = std::max(u1, ut[i]);
            v0 = std::min(v0, vt[i]), v1 = std::max(v1, vt[i]);
        }
    if (!(u0 <= u1) || !(v0 <= v1) || u1 - u0 > 1 || v1 - v0 > 1) return;
    grid.u0 = std::floor((u0 - kAround) * kCellScale) * kCell;
    grid.v0 = std::floor((v0 - kAround) * kCellScale) * kCell;
    grid.nu = static_cast<int>(std::ceil((u1 + kAround - grid.u0) * kCellScale));
    grid.nv = static_cast<int>(std::ceil((v1 + kAround - grid.v0) * kCellScale));
    if (grid.nu * grid.nv > kMaxCells) return;
    grid.cells.assign(static_cast<std::size_t>(grid.nu * grid.nv), CellRange{});
    grid.usable = true;
}

// The range of entries of cell (iu, iv), as described above.
CellRange buildCell(const CellGrid& grid, const SegmentIndex& ix, const tessara::Array<double, 2>& table,
                    const double* ut, const double* vt, int last, int iu, int iv) {
    CellRange none;
    none.kind = kSegments;
    // The cell's corners, widened far beyond the rounding of the point's
    // cell (u - u0 loses at most half a unit of u's last place).
    const double ua = grid.u0 + iu * kCell, va = grid.v0 + iv * kCell;
    constexpr double w = 1e-12;
    const double cu[4] = {ua - w, ua + kCell + w, ua - w, ua + kCell + w};
    const double cv[4] = {va - w, va - w, va + kCell + w, va + kCell + w};
    const double mu = ua + kCell / 2, mv = va + kCell / 2;
    const int mc = nearestBySegments(ix, table, ut, vt, last, mu, mv);
    if (mc < 0) return none;
    // Every point of the cell lies within `reach` of entry mc: the farthest
    // corner, rounded up.
    double reach2 = 0;
    for (int c = 0; c < 4; ++c) reach2 = std::max(reach2, squaredDistance(cu[c], cv[c], ut[mc], vt[mc]));
    if (!(reach2 < 1)) return none;
    reach2 *= 1 + 1e-9;
    const double reach = std::sqrt(reach2) * (1 + 1e-9);
    const double halfDiagonal = (kCell / 2 + w) * 1.4142135623730951 * (1 + 1e-9);

    // Entry j nearer than entry i to every point of the cell: at each corner
    // (the difference of the squared distances is affine in the point), by a
    // margin of 1e-9 of the largest squared distance to j at a corner.
    auto dominates = [&](int j, int i) {
        if (j < 0 || j > last || j == i) return false;
        double dj[4], di[4], most = 0;
        for (int c = 0; c < 4; ++c) {
            dj[c] = squaredDistance(cu[c], cv[c], ut[j], vt[j]);
            di[c] = squaredDistance(cu[c], cv[c], ut[i], vt[i]);
            most = std::max(most, dj[c]);
        }
        const double margin = 1e-9 * most + 1e-300;
        bool all = true;
        for (int c = 0; c < 4; ++c) all &= di[c] - dj[c] > margin;
        return all;
    };
    // The squared distance from entry i to the cell.
    auto toCell2 = [&](int i) {
        const double du = std::max({cu[0] - ut[i], ut[i] - cu[1], 0.0});
        const double dv = std::max({cv[0] - vt[i], vt[i] - cv[2], 0.0});
        return du * du + dv * dv;
    };
    int lo = last + 1, hi = -1;
    for (int j = 0; j < ix.segs; ++j) {
        // The whole segment farther than `reach` from the cell.
        if (std::hypot(mu - ix.su[j], mv - ix.sv[j]) - ix.rho[j] - halfDiagonal > reach) continue;
        for (int i = j * kSeg, end = segmentEnd(j, last); i < end; ++i) {
            if (toCell2(i) > reach2 || dominates(i - 1, i) || dominates(i + 1, i) || dominates(mc, i)) continue;
            lo = std::min(lo, i), hi = std::max(hi, i);
        }
    }
    if (hi < lo || hi - lo + 1 > kMaxRange) return none;
    CellRange r;
    r.first = static_cast<std::uint16_t>(lo);
    r.count = static_cast<std::uint8_t>(hi - lo + 1);
    r.kind = kRange;
    return r;
}

// The first entry of `r` at the smallest distance from (u, v), and its
// squared distance in e2, in one pass: the smallest square and the first
// entry at it, and the smallest square before that entry (the smallest one
// when it was found), which tells whether an entry before it can have a
// distance whose square root is the same (a square within 1e-12 of the
// smallest); only then are they looked for. The pass keeps its branch: the
// walk of a caller takes the same turns from one point to the next, and a
// pass without one waits on each minimum in turn (it measured slower).
inline __attribute__((always_inline)) int nearestInRange(const CellRange& r, const double* ut, const double* vt,
                                                         double u, double v, double& e2) {
    const int n = r.count;
    const double* cu = ut + r.first;
    const double* cv = vt + r.first;
    double best = std::numeric_limits<double>::infinity(), before = best;
    int m = -1;
    for (int k = 0; k < n; ++k) {
        const double e = squaredDistance(u, v, cu[k], cv[k]);
        if (e < best) {
            before = best;
            best = e;
            m = k;
        }
    }
    if (m < 0) [[unlikely]]
        return -1;
    const double near2 = best * (1 + 1e-12);
    if (before <= near2) [[unlikely]] {
        const double root = std::sqrt(best);
        for (int k = 0; k < m; ++k) {
            const double e = squaredDistance(u, v, cu[k], cv[k]);
            if (e <= near2 && std::sqrt(e) == root) {
                e2 = e;
                return r.first + k;
            }
        }
    }
    e2 = best;
    return r.first + m;
}

// What a thread keeps of a table it searched: the index, the squares, the
// entries both were built from and the count of fills when they were last
// compared with the table.
struct Search {
    SegmentIndex ix;
    CellGrid grid;
    std::vector<double> u, v;
    std::uint64_t fills = 0;
};

// Whether `search` is trusted for the table: the same storage and size, and
// no fill since its entries were compared with the table's.
inline bool trusted(const Search& search, int last, const double* ut, const double* vt, std::uint64_t fills) {
    return search.ix.last == last && search.ix.ut == ut && search.ix.vt == vt && search.fills == fills;
}

// Makes `search` that of the table: its index and squares kept where the
// entries are those it was built from (bit for bit), else built anew.
[[gnu::noinline]] void prepare(Search& search, int last, const double* ut, const double* vt, std::uint64_t fills) {
    const auto n = static_cast<std::size_t>(last) + 1;
    const bool same = search.ix.last == last && search.ix.ut == ut && search.ix.vt == vt &&
                      std::memcmp(search.u.data(), ut, n * sizeof(double)) == 0 &&
                      std::memcmp(search.v.data(), vt, n * sizeof(double)) == 0;
    if (!same) {
        buildIndex(search.ix, last, ut, vt);
        resetGrid(search.grid, last, ut, vt);
        search.u.assign(ut, ut + n);
        search.v.assign(vt, vt + n);
    }
    search.fills = fills;
}

// The u and v rows of a table of entries 0..last, as table.block(1) and
// block(2) give them (and with their failure for a table of fewer rows).
struct Rows {
    const double* T;
    const double* u;
    const double* v;
};
inline __attribute__((always_inline)) Rows rowsOf(const tessara::Array<double, 2>& table, int last) {
    const int rows = table.ubound(0);
    if (rows < 2) [[unlikely]]
        tessara::ThrowIndexOutOfBounds(rows < 1 ? 1 : 2, rows);
    const double* T = table.data();
    const auto n = static_cast<std::size_t>(last) + 1;
    return {T, T + n, T + 2 * n};
}

// The table this thread searched last through its squares, told by its
// storage, its bounds and the count of fills, with what a call reads of its
// search: the one test of the table a call makes, trivially constructed so
// that reading it needs no guard. Only a table of three rows or more and
// 1 to kMaxSegs * kSeg entries whose search has usable squares is noted.
struct LastTable {
    const double* data;
    int rows, last;
    std::uint64_t fills;
    Search* search;
    const CellRange* cells;
    double u0, v0, nu, nv;  // the squares' corner and their numbers across
    int stride;             // squares in a row of the grid
};
constinit thread_local LastTable lastTable{nullptr, -1, -2, 0, nullptr, nullptr, 0, 0, 0, 0, 0};

// The kept search of a table of entries 0..last (0 <= last < kMaxSegs *
// kSeg) whose rows are ut and vt, prepared where it is not trusted, and the
// table noted as the last one where its squares are usable.
[[gnu::noinline]] Search& searchOf(const tessara::Array<double, 2>& table, int last, const double* ut,
                                   const double* vt) {
    // Two tables kept, the one searched last first: a caller that takes
    // turns between two tables (the reference one and a copy) indexes each once.
    thread_local Search searches[2];
    thread_local int recent = 0;
    const std::uint64_t filled = fills.load(std::memory_order_acquire);
    if (!trusted(searches[recent], last, ut, vt, filled)) {
        if (!trusted(searches[recent ^ 1], last, ut, vt, filled)) {
            // The other one unless the last one is of this table.
            const Search& kept = searches[recent];
            if (kept.ix.last != last || kept.ix.ut != ut || kept.ix.vt != vt) recent ^= 1;
            prepare(searches[recent], last, ut, vt, filled);
        } else {
            recent ^= 1;
        }
    }
    Search& search = searches[recent];
    const CellGrid& grid = search.grid;
    if (grid.usable)
        lastTable = {table.data(), table.ubound(0), last, filled, &search, grid.cells.data(),
                     grid.u0, grid.v0, static_cast<double>(grid.nu), static_cast<double>(grid.nv), grid.nu};
    else
        lastTable = LastTable{nullptr, -1, -2, 0, nullptr, nullptr, 0, 0, 0, 0, 0};
    return search;
}

// The nearest entry of square (iu, iv) of the search's grid whose range is
// not known or not kept: the range found first where it is unknown, else
// the segments read.
[[gnu::noinline]] int nearestInSquare(Search& search, const tessara::Array<double, 2>& table, const double* ut,
                                      const double* vt, int last, int iu, int iv, double u, double v,
                                      double& e2) {
    CellGrid& grid = search.grid;
    CellRange& cell = grid.cells[static_cast<std::size_t>(iv * grid.nu + iu)];
    if (cell.kind == kUnknown) cell = buildCell(grid, search.ix, table, ut, vt, last, iu, iv);
    if (cell.kind == kRange) {
        const int m = nearestInRange(cell, ut, vt, u, v, e2);
        if (m >= 0) return m;
    }
    const int m = nearestBySegments(search.ix, table, ut, vt, last, u, v);
    if (m >= 0) e2 = squaredDistance(u, v, ut[m], vt[m]);
    return m;
}

// NearestPlanckianEntry of a table of entries 0..last (0 <= last < kMaxSegs
// * kSeg) whose rows are ut and vt, with the squared distance of the entry
// in e2.
[[gnu::noinline]] int nearestEntry(const tessara::Array<double, 2>& table, int last, const double* ut,
                                   const double* vt, double u, double v, double& e2) {
    Search& search = searchOf(table, last, ut, vt);
    const CellGrid& grid = search.grid;
    if (grid.usable) {
        // u or v not finite falls outside.
        const double fu = (u - grid.u0) * kCellScale, fv = (v - grid.v0) * kCellScale;
        if (fu >= 0 && fu < grid.nu && fv >= 0 && fv < grid.nv)
            return nearestInSquare(search, table, ut, vt, last, static_cast<int>(fu), static_cast<int>(fv), u, v,
                                   e2);
    }
    const int m = nearestBySegments(search.ix, table, ut, vt, last, u, v);
    if (m >= 0) e2 = squaredDistance(u, v, ut[m], vt[m]);
    return m;
}

// The nearest entry of the table, -1 for none (NearestPlanckianEntry), its
// squared distance in e2 and the table's rows where it has entries. The
// table searched last, its square's range known, is searched with one test
// of the table; any other way takes the checks of the table in full.
inline __attribute__((always_inline)) int nearestWithRows(const tessara::Array<double, 2>& table, int last,
                                                          double u, double v, Rows& rows, double& e2) {
    const LastTable& kept = lastTable;
    const double* data = table.data();
    if (data == kept.data && last == kept.last && table.ubound(0) == kept.rows &&
        kept.fills == fills.load(std::memory_order_acquire)) [[likely]] {
        const auto n = static_cast<std::size_t>(last) + 1;
        rows = {data, data + n, data + 2 * n};
        // u or v not finite falls outside.
        const double fu = (u - kept.u0) * kCellScale, fv = (v - kept.v0) * kCellScale;
        if (fu >= 0 && fu < kept.nu && fv >= 0 && fv < kept.nv) [[likely]] {
            const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
            const CellRange& cell = kept.cells[static_cast<std::size_t>(iv * kept.stride + iu)];
            if (cell.kind == kRange) [[likely]] {
                const int m = nearestInRange(cell, rows.u, rows.v, u, v, e2);
                if (m >= 0) [[likely]]
                    return m;
            }
            return nearestInSquare(*kept.search, table, rows.u, rows.v, last, iu, iv, u, v, e2);
        }
        return nearestEntry(table, last, rows.u, rows.v, u, v, e2);
    }
    if (last < 0) return -1;
    if (last >= kMaxSegs * kSeg) [[unlikely]] {
        const int m = NearestPlanckianEntryByScan(table, u, v);
        rows = rowsOf(table, last);
        if (m >= 0) e2 = squaredDistance(u, v, rows.u[m], rows.v[m]);
        return m;
    }
    rows = rowsOf(table, last);
    return nearestEntry(table, last, rows.u, rows.v, u, v, e2);
}

// std::round to a whole number of int32 range as text::RoundToInt32 gives
// it: for a value inside the range, its truncation and the fraction it left
// (exact), one step away from zero from a half on.
inline __attribute__((always_inline)) int roundToInt32(double x) {
    if (!(x > -2147483648.0 && x < 2147483647.0)) [[unlikely]]
        return text::RoundToInt32(x);
    int i = static_cast<int>(x);
    const double f = x - i;
    if (f >= 0.5) ++i;
    else if (f <= -0.5) --i;
    return i;
}

// CctAtEntry for m, 0 < m < last, of a table with these rows; dm2 is the
// squared distance of entry m.
inline __attribute__((always_inline)) bool cctAt(const Rows& rows, double u, double v, int m, double dm2, int& CCT,
                                                 double& Duv) {
    const double* Tt = rows.T;
    const double* ut = rows.u;
    const double* vt = rows.v;
    auto dist = [&](int i) { return std::sqrt(squaredDistance(u, v, ut[i], vt[i])); };

    const double Tm = Tt[m], dm = std::sqrt(dm2);
    const double Tn = Tt[m - 1], un = ut[m - 1], vn = vt[m - 1], dn = dist(m - 1);
    const double Tp = Tt[m + 1], up = ut[m + 1], vp = vt[m + 1], dp = dist(m + 1);

    // Triangular solution.
    const double l = std::sqrt((up - un) * (up - un) + (vp - vn) * (vp - vn));
    const double xt = (dn * dn + l * l - dp * dp) / (2 * l);
    double Tx = Tn + xt * (Tp - Tn) / l;
    const double vx = vn + (vp - vn) * xt / l;
    const double s = (v - vx) > 0 ? 1.0 : ((v - vx) < 0 ? -1.0 : 0.0);
    double duv = s * std::sqrt(dn * dn - xt * xt);

    // Parabolic solution farther from the locus.
    if (std::fabs(duv) >= 0.002) {
        const double X = (Tp - Tm) * (Tn - Tp) * (Tm - Tn);
        const double a = (Tn * (dp - dm) + Tm * (dn - dp) + Tp * (dm - dn)) / X;
        const double b = -(Tn * Tn * (dp - dm) + Tm * Tm * (dn - dp) + Tp * Tp * (dm - dn)) / X;
        const double c = -(dn * (Tp - Tm) * Tm * Tp + dm * (Tn - Tp) * Tn * Tp + dp * (Tm - Tn) * Tn * Tm) / X;
        Tx = -b / (2 * a);
        duv = s * (a * Tx * Tx + b * Tx + c);
    }

    CCT = roundToInt32(Tx);
    if (std::fabs(duv) > 0.05) {
        Duv = 1000;
        return false;
    }
    Duv = duv;
    return true;
}

// The markers of an entry at either end of the table (or of none): false
// with CCT 999 or 100001 and Duv 1000; true where m lies inside.
inline __attribute__((always_inline)) bool inside(int m, int last, int& CCT, double& Duv) {
    // No finite distance at all (u or v not finite, or a zero denominator):
    // there is no nearest entry; reported like a temperature below the table.
    if (m <= 0) {
        CCT = 999;
        Duv = 1000;
        return false;
    }
    if (m == last) {
        CCT = 100001;
        Duv = 1000;
        return false;
    }
    return true;
}

}  // namespace

int NearestPlanckianEntry(const tessara::Array<double, 2>& table, double u, double v) {
    Rows rows{};
    double e2 = 0;
    return nearestWithRows(table, table.ubound(1), u, v, rows, e2);
}

bool CctAtEntry(const tessara::Array<double, 2>& table, double u, double v, int m, int& CCT, double& Duv) {
    const int last = table.ubound(1);
    if (!inside(m, last, CCT, Duv)) return false;
    const Rows rows = rowsOf(table, last);
    return cctAt(rows, u, v, m, squaredDistance(u, v, rows.u[m], rows.v[m]), CCT, Duv);
}

}  // namespace colour

namespace GlobalVariables {

bool xy2CCT_NIST2013(const Array<double, 1>& xy, int& CCT, double& Duv) {
    // xy(0) and xy(1), checked once.
    if (xy.ubound(0) < 1) [[unlikely]]
        static_cast<void>(xy(0)), static_cast<void>(xy(1));
    const double x = xy.data()[0], y = xy.data()[1];
    const double den = -2 * x + 12 * y + 3;
    const double u = 4 * x / den, v = 6 * y / den;
    // NearestPlanckianEntry, then CctAtEntry, on the rows and the distance
    // found once.
    const int last = CCTuv.ubound(1);
    colour::Rows rows{};
    double e2 = 0;
    const int m = colour::nearestWithRows(CCTuv, last, u, v, rows, e2);
    if (!colour::inside(m, last, CCT, Duv)) return false;
    return colour::cctAt(rows, u, v, m, e2, CCT, Duv);
}

}  // namespace GlobalVariables
