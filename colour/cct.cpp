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

// The nearest-entry search brackets before it reads closely: the distance to
// every kStep-th entry (the samples) first, then every entry of the two
// stretches beside the nearest sample. The entries lie along the locus in
// order, so near it that is where the nearest entry is. To be exact
// everywhere (far from the locus the distance along it can have more than
// one minimum), each stretch, from its sample to the next, keeps how far its
// entries lie from the chord between the two samples: the distances to the
// samples then bound from below the distance to every entry of the stretch
// (on the chord, d² ≥ min(dA², dB²) − L²/4 for a chord of length L), and a
// stretch is read too where that bound lets one of its entries be as near as
// the best found. The bounds are rebuilt whenever the table's size or one of
// the samples they check differs from what they were built from (the table
// is reference data built whole at start-up; it is never edited entry by
// entry).
constexpr int kStep = 16;
constexpr int kMaxSamples = 128;

struct StretchIndex {
    int last = -2;  // ubound of the table indexed; -2: none yet
    int samples = 0;
    // Sample k is entry k * kStep; stretch k runs from it to the next sample
    // (the last one to the last entry).
    double su[kMaxSamples], sv[kMaxSamples];
    // A quarter of the squared chord, and the largest distance of the
    // stretch's entries from the chord, widened by far more than the
    // rounding of the distances.
    double quarterChord2[kMaxSamples], deviation[kMaxSamples];
};

double squaredDistance(double u, double v, double ui, double vi) {
    return (u - ui) * (u - ui) + (v - vi) * (v - vi);
}

// The end of stretch k (its last entry is the next sample, or the last entry).
int stretchEnd(int k, int last) { return std::min(k * kStep + kStep, last); }

void buildIndex(StretchIndex& ix, int last, const double* ut, const double* vt) {
    ix.last = last;
    ix.samples = last / kStep + 1;
    for (int k = 0; k < ix.samples; ++k) {
        const int first = k * kStep, end = stretchEnd(k, last);
        const double au = ut[first], av = vt[first];
        const double cu = ut[end] - au, cv = vt[end] - av;
        const double length2 = cu * cu + cv * cv;
        double deviation = 0;
        for (int i = first + 1; i < end; ++i) {
            const double du = ut[i] - au, dv = vt[i] - av;
            const double t = length2 > 0 ? std::clamp((du * cu + dv * cv) / length2, 0.0, 1.0) : 0.0;
            deviation = std::max(deviation, std::hypot(du - t * cu, dv - t * cv));
        }
        ix.su[k] = au, ix.sv[k] = av;
        ix.quarterChord2[k] = length2 / 4 * (1 + 1e-9);
        ix.deviation[k] = deviation * (1 + 1e-9) + 1e-15;
    }
}

// The smallest squared distance over the entries of stretch k but its end
// (the first entry on a tie with the best so far).
void readStretch(const double* ut, const double* vt, int last, int k, double u, double v, double& best2, int& m) {
    const int end = k * kStep + kStep <= last ? k * kStep + kStep : last + 1;
    for (int i = k * kStep; i < end; ++i) {
        const double d2 = squaredDistance(u, v, ut[i], vt[i]);
        if (d2 < best2 || (d2 == best2 && i < m)) {
            best2 = d2;
            m = i;
        }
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
    if (last >= kMaxSamples * kStep) return NearestPlanckianEntryByScan(table, u, v);
    const double* ut = table.block(1);
    const double* vt = table.block(2);
    thread_local StretchIndex index;
    StretchIndex& ix = index;

    // The samples: their distances, and whether the index was built from
    // them. Slot `samples` holds the last entry's distance (the end of the
    // last stretch).
    const int samples = last / kStep + 1;
    double sampleD2[kMaxSamples + 1];
    for (int k = 0; k < samples; ++k) sampleD2[k] = squaredDistance(u, v, ut[k * kStep], vt[k * kStep]);
    sampleD2[samples] = squaredDistance(u, v, ut[last], vt[last]);
    // Every eighth sample and the last one tell a table of the same size
    // that was built again with other values.
    bool same = ix.last == last;
    for (int k = 0; k < samples; k += 8) same &= (ix.su[k] == ut[k * kStep]) & (ix.sv[k] == vt[k * kStep]);
    same &= (ix.su[samples - 1] == ut[(samples - 1) * kStep]) & (ix.sv[samples - 1] == vt[(samples - 1) * kStep]);
    if (!same) buildIndex(ix, last, ut, vt);
    // The smallest sample distance in four independent runs (NaN never
    // wins), then the first sample at it.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double low[4] = {kInf, kInf, kInf, kInf};
    for (int k = 0; k < samples; ++k) low[k & 3] = sampleD2[k] < low[k & 3] ? sampleD2[k] : low[k & 3];
    const double nearestD2 = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
    // No sample has a finite distance: (u, v) is not finite, or the table
    // holds entries that are not; the scan answers that.
    if (!(nearestD2 < kInf)) return NearestPlanckianEntryByScan(table, u, v);
    int nearest = 0;
    while (!(sampleD2[nearest] == nearestD2)) ++nearest;

    // The smallest squared distance, first beside the nearest sample, then
    // in every stretch that could still hold an entry as near (with the
    // margin of the rounding check below).
    double best2 = kInf;
    int m = -1;
    const int before = std::max(nearest - 1, 0);
    for (int k = before; k <= nearest; ++k) readStretch(ut, vt, last, k, u, v, best2, m);
    const double reach = std::sqrt(best2 * (1 + 1e-12)) * (1 + 1e-12);
    bool candidate[kMaxSamples];
    for (int k = 0; k < samples; ++k) {
        const double r = reach + ix.deviation[k];
        const double onChord2 = std::min(sampleD2[k], sampleD2[k + 1]) - ix.quarterChord2[k];
        candidate[k] = !(onChord2 > r * r);
    }
    for (int k = 0; k < samples; ++k)
        if (candidate[k] && (k < before || k > nearest)) readStretch(ut, vt, last, k, u, v, best2, m);

    // What a scan of the distances themselves (square roots) picks: the first
    // entry whose distance rounds to the smallest one, below 1e101. Only the
    // candidate stretches can hold one.
    const double best = std::sqrt(best2);
    if (!(best < 1e101)) return -1;
    const double near2 = best2 * (1 + 1e-12);
    for (int k = 0; k * kStep < m; ++k) {
        if (!candidate[k]) continue;
        const int end = std::min(k * kStep + kStep, m);
        for (int i = k * kStep; i < end; ++i) {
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
