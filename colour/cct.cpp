#include "colour/cct.h"

#include "colour/data/reference_tables.h"
#include "colour/global_variables.h"
#include "colour/reference_illuminant.h"
#include "colour/text_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace colour {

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
}

namespace {

// The nearest-entry search reads the table through an index of blocks of
// kBlock consecutive entries: each block's entries lie in a box aligned with
// the block's chord, which bounds from below the distance of every entry in
// it, so only the blocks that can hold an entry nearer than the best found so
// far are read. The entries lie along the locus in order, so the boxes are
// thin and near the locus one or two blocks are read. The index is rebuilt
// whenever the table's size or the first entry of any block differs from
// what it was built from (the table is reference data built whole at
// start-up; it is never edited entry by entry).
constexpr int kBlock = 32;
constexpr int kMaxBlocks = 128;

struct BlockIndex {
    int last = -2;  // ubound of the table indexed; -2: none yet
    int blocks = 0;
    // Origin (the block's first entry) and chord direction (c, s); the
    // entries' coordinates along the chord lie in [a0, a1], across it in
    // [b0, b1].
    double ou[kMaxBlocks], ov[kMaxBlocks], c[kMaxBlocks], s[kMaxBlocks];
    double a0[kMaxBlocks], a1[kMaxBlocks], b0[kMaxBlocks], b1[kMaxBlocks];
};

double squaredDistance(double u, double v, double ui, double vi) {
    return (u - ui) * (u - ui) + (v - vi) * (v - vi);
}

bool indexMatches(const BlockIndex& ix, int last, const double* ut, const double* vt) {
    if (ix.last != last) return false;
    bool same = true;
    for (int b = 0; b < ix.blocks; ++b) same &= (ix.ou[b] == ut[b * kBlock]) & (ix.ov[b] == vt[b * kBlock]);
    return same;
}

void buildIndex(BlockIndex& ix, int last, const double* ut, const double* vt) {
    ix.last = last;
    ix.blocks = (last + kBlock) / kBlock;
    for (int b = 0; b < ix.blocks; ++b) {
        const int first = b * kBlock, end = std::min(first + kBlock, last + 1);
        const double ou = ut[first], ov = vt[first];
        const double len = std::hypot(ut[end - 1] - ou, vt[end - 1] - ov);
        const double c = len > 0 ? (ut[end - 1] - ou) / len : 1.0;
        const double s = len > 0 ? (vt[end - 1] - ov) / len : 0.0;
        double a0 = 0, a1 = 0, b0 = 0, b1 = 0;
        for (int i = first; i < end; ++i) {
            const double du = ut[i] - ou, dv = vt[i] - ov;
            const double a = du * c + dv * s, bb = dv * c - du * s;
            a0 = std::min(a0, a), a1 = std::max(a1, a);
            b0 = std::min(b0, bb), b1 = std::max(b1, bb);
        }
        ix.ou[b] = ou, ix.ov[b] = ov, ix.c[b] = c, ix.s[b] = s;
        ix.a0[b] = a0, ix.a1[b] = a1, ix.b0[b] = b0, ix.b1[b] = b1;
    }
}

// Lower bounds of the squared distance from (u, v) to every entry of each
// block: the distance to the block's box, less a margin far above the
// rounding of the rotation. A coordinate that is not finite gives NaN or
// infinite bounds, and then no distance is finite either.
void boxDistances(const BlockIndex& ix, double u, double v, double* bound) {
    for (int b = 0; b < ix.blocks; ++b) {
        const double du = u - ix.ou[b], dv = v - ix.ov[b];
        const double a = du * ix.c[b] + dv * ix.s[b], bb = dv * ix.c[b] - du * ix.s[b];
        const double margin = 1e-14 + 1e-12 * (std::fabs(du) + std::fabs(dv));
        const double da = std::max(std::max(ix.a0[b] - a, a - ix.a1[b]) - margin, 0.0);
        const double db = std::max(std::max(ix.b0[b] - bb, bb - ix.b1[b]) - margin, 0.0);
        bound[b] = da * da + db * db;
    }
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

int NearestPlanckianEntry(const tessara::Array<double, 2>& table, double u, double v) {
    const int last = table.ubound(1);
    if (last < 0) return -1;
    if (last >= kMaxBlocks * kBlock) return NearestPlanckianEntryByScan(table, u, v);
    const double* ut = table.block(1);
    const double* vt = table.block(2);
    thread_local BlockIndex ix;
    if (!indexMatches(ix, last, ut, vt)) buildIndex(ix, last, ut, vt);

    double bound[kMaxBlocks];
    boxDistances(ix, u, v, bound);
    int start = 0;
    for (int b = 1; b < ix.blocks; ++b)
        if (bound[b] < bound[start]) start = b;
    // The smallest squared distance, first from the most promising block,
    // then from every block that could still hold a nearer entry.
    double best2 = std::numeric_limits<double>::infinity();
    int m = -1;
    auto scanBlock = [&](int b) {
        const int end = std::min(b * kBlock + kBlock, last + 1);
        for (int i = b * kBlock; i < end; ++i) {
            const double d2 = squaredDistance(u, v, ut[i], vt[i]);
            if (d2 < best2 || (d2 == best2 && i < m)) {
                best2 = d2;
                m = i;
            }
        }
    };
    scanBlock(start);
    for (int b = 0; b < ix.blocks; ++b)
        if (b != start && bound[b] <= best2) scanBlock(b);

    // What a scan of the distances themselves (square roots) picks: the first
    // entry whose distance rounds to the smallest one, below 1e101.
    if (m < 0) {
        // Every squared distance is NaN or infinite.
        return -1;
    }
    const double best = std::sqrt(best2);
    if (!(best < 1e101)) return -1;
    const double near2 = best2 * (1 + 1e-12);
    for (int b = 0; b * kBlock < m; ++b) {
        if (bound[b] > near2) continue;
        const int end = std::min(b * kBlock + kBlock, m);
        for (int i = b * kBlock; i < end; ++i) {
            const double d2 = squaredDistance(u, v, ut[i], vt[i]);
            if (d2 <= near2 && std::sqrt(d2) == best) return i;
        }
    }
    return m;
}

bool CctAtEntry(const tessara::Array<double, 2>& table, double u, double v, int m, int& CCT, double& Duv) {
    const int last = table.ubound(1);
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
    const double* Tt = table.block(0);
    const double* ut = table.block(1);
    const double* vt = table.block(2);
    auto dist = [&](int i) { return std::sqrt(squaredDistance(u, v, ut[i], vt[i])); };

    const double Tm = Tt[m], dm = dist(m);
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

    CCT = text::RoundToInt32(Tx);
    if (std::fabs(duv) > 0.05) {
        Duv = 1000;
        return false;
    }
    Duv = duv;
    return true;
}

}  // namespace colour

namespace GlobalVariables {

bool xy2CCT_NIST2013(const Array<double, 1>& xy, int& CCT, double& Duv) {
    const double x = xy(0), y = xy(1);
    const double den = -2 * x + 12 * y + 3;
    const double u = 4 * x / den, v = 6 * y / den;
    return colour::CctAtEntry(CCTuv, u, v, colour::NearestPlanckianEntry(CCTuv, u, v), CCT, Duv);
}

}  // namespace GlobalVariables
