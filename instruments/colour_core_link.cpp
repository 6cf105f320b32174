#include "instruments/colour_core_link.h"

#include "colour/global_variables.h"
#include "platform/instrument_libs/observer_10nm.h"

#include <cmath>
#include <vector>

namespace instruments {

namespace GV = GlobalVariables;
using namespace platform::instrument_libs;

ColourCoreLink& ColourCoreLink::defaultBinding() {
    static ColourCoreLink link;
    return link;
}

void ColourCoreLink::XYZ2xyYW1() {
    const double X = GV::XYZvector(0), Y = GV::XYZvector(1), Z = GV::XYZvector(2);
    const double sum = X + Y + Z;
    GV::xyYvector(0) = sum != 0.0 ? X / sum : 0.0;
    GV::xyYvector(1) = sum != 0.0 ? Y / sum : 0.0;
    GV::xyYvector(2) = Y;
}

namespace {

struct PlanckRow {
    double T, u, v;
};

// Planckian chromaticities (CIE 1960 u, v) from 1000 K to 100000 K in 1 % steps.
const std::vector<PlanckRow>& planckTable() {
    static const std::vector<PlanckRow> table = [] {
        std::vector<PlanckRow> rows;
        const double c2 = 1.4388e-2;
        for (double T = 1000.0; T <= 100000.0 * 1.0001; T *= 1.01) {
            double X = 0, Y = 0, Z = 0;
            for (size_t i = 0; i < 36; ++i) {
                const double l = (380.0 + 10.0 * static_cast<double>(i)) * 1e-9;
                const double m = 1.0 / (std::pow(l, 5) * (std::exp(c2 / (l * T)) - 1.0));
                X += m * kXbar2[i];
                Y += m * kYbar2[i];
                Z += m * kZbar2[i];
            }
            const double d = X + 15.0 * Y + 3.0 * Z;
            rows.push_back({T, 4.0 * X / d, 6.0 * Y / d});
        }
        return rows;
    }();
    return table;
}

}  // namespace

bool ColourCoreLink::xy2CCT_NIST2013(double x, double y, int& CCT, double& Duv) {
    const double d = -2.0 * x + 12.0 * y + 3.0;
    const double u = d != 0.0 ? 4.0 * x / d : 0.0;
    const double v = d != 0.0 ? 6.0 * y / d : 0.0;
    const auto& t = planckTable();
    size_t best = 0;
    double bestDist = INFINITY;
    std::vector<double> dist(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        dist[i] = std::hypot(u - t[i].u, v - t[i].v);
        if (dist[i] < bestDist) {
            bestDist = dist[i];
            best = i;
        }
    }
    Duv = 1000.0;
    if (best == 0) {
        CCT = 999;
        return false;
    }
    if (best + 1 == t.size()) {
        CCT = 100001;
        return false;
    }
    const PlanckRow &a = t[best - 1], &b = t[best + 1];
    const double l = std::hypot(b.u - a.u, b.v - a.v);
    const double da = dist[best - 1], db = dist[best + 1];
    const double xt = (da * da - db * db + l * l) / (2.0 * l);
    const double T = a.T + (b.T - a.T) * xt / l;
    const double h = std::sqrt(std::max(0.0, da * da - xt * xt));
    // Above the locus (toward green) is positive.
    const double cross = (b.u - a.u) * (v - a.v) - (b.v - a.v) * (u - a.u);
    const double duv = cross >= 0.0 ? h : -h;
    CCT = static_cast<int>(std::lround(T));
    if (std::fabs(duv) > 0.05)
        return false;
    Duv = duv;
    return true;
}

}  // namespace instruments
