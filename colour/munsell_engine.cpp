#include "colour/munsell_engine.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/lab_kernels.h"
#include "colour/radius_search.h"
#include "colour/text_format.h"
#include "colour/white_points.h"
#include "colour/working_vector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Munsell {

namespace GV = GlobalVariables;

namespace {

constexpr double kDeg = 57.29577951308232;

// Hue angle in degrees, 0 to below 360.
double HueAngle(double a, double b)
{
    if (a > 0) return b >= 0 ? std::atan(b / a) * kDeg : std::atan(b / a) * kDeg + 360;
    if (a < 0) return std::atan(b / a) * kDeg + 180;
    if (b > 0) return 90;
    if (b < 0) return 270;
    return 0;
}

// Family name by index, empty outside the table.
QString FamilyName(double family)
{
    if (!(family >= 0 && family < 10)) return QString();
    const int f = text::TruncToInt32(family);
    if (f < 0 || f > GV::HVC_HueName.ubound()) return QString();
    return GV::HVC_HueName(f);
}

// Candidate columns.
enum { cPos, cDE, cDL, cDC, cDh, cSideL, cSideC, cSideH, cH1, cH2, cV, cC, cCols };
using Candidate = std::array<double, cCols>;

// Pair rule: below / above neighbours of d in column x, judged by side
// distance s, starting from `seed`, the first candidate of the largest side
// distance. -1 marks an empty side.
template <class Below, class Above>
void PairRule(const std::vector<Candidate>& cand, int d, int x, int s, int seed, Below condBelow,
              Above condAbove, int& below, int& above)
{
    below = above = seed;
    for (int k = 0; k < static_cast<int>(cand.size()); ++k) {
        if (k == d) continue;
        const double delta = cand[k][x] - cand[d][x];
        if (delta < -0.1 && cand[k][s] < cand[below][s] && condBelow(k)) below = k;
        if (delta > 0.1 && cand[k][s] < cand[above][s] && condAbove(k)) above = k;
    }
    if (below == seed && !(cand[seed][x] - cand[d][x] < 0)) below = -1;
    if (above == seed && !(cand[seed][x] - cand[d][x] > 0)) above = -1;
}

void WriteSlot(int slot, const std::vector<Candidate>& cand, int k)
{
    if (k < 0) {
        GV::HVC_Raw(slot, 0) = kNone;
        return;
    }
    const Candidate& c = cand[k];
    GV::HVC_Raw(slot, 0) = c[cPos];
    GV::HVC_Raw(slot, 1) = c[cDL];
    GV::HVC_Raw(slot, 2) = c[cDC];
    GV::HVC_Raw(slot, 3) = c[cDh];
    GV::HVC_Raw(slot, 4) = c[cH1];
    GV::HVC_Raw(slot, 5) = c[cH2];
    GV::HVC_Raw(slot, 6) = c[cV];
    GV::HVC_Raw(slot, 7) = c[cC];
}

bool Empty(int slot) { return GV::HVC_Raw(slot, 0) == kNone; }
double Raw(int slot, int col) { return GV::HVC_Raw(slot, col); }

// The hue number n (0 to 10) of the family with index `family` as the
// notation writes it: one decimal, and the step 10 as "10" of its family.
// A number that shows as 0 is that step of the family before: 0YR is
// written 10R, 0R 10RP. Empty when the index names no family.
QString FormatHueNumber(double n, double family)
{
    const QString name = FamilyName(family);
    if (name.isEmpty()) return QString();
    if (n > 9.95) return text::Format(n, u"#") + name;
    if (n < 0.05) {
        const int f = text::TruncToInt32(family);
        const QString before = FamilyName(f == 0 ? 9 : f - 1);
        if (!before.isEmpty()) return QStringLiteral("10") + before;
    }
    return text::Format(n, u"#.0") + name;
}

}  // namespace

void DeltaLCh_ab(double& dE, double& dL, double& dC, double& dH, double& dh)
{
    const double L0 = GV::DLxx(0, 0), a0 = GV::DLxx(0, 1), b0 = GV::DLxx(0, 2);
    const double L1 = GV::DLxx(1, 0), a1 = GV::DLxx(1, 1), b1 = GV::DLxx(1, 2);
    dL = L1 - L0;
    dC = std::sqrt(a1 * a1 + b1 * b1) - std::sqrt(a0 * a0 + b0 * b0);
    const double r = dE * dE - dL * dL - dC * dC;
    dH = r < 0 ? 0 : std::sqrt(r);
    dh = HueAngle(a1, b1) - HueAngle(a0, b0);
}

namespace {

// The table's points in a grid on L*a*b* for the neighbour search, and each
// entry's C*ab and hab, which the search compares with the colour's.
struct TableIndex {
    GV::PointGrid grid;
    std::vector<double> chroma, hue;
};

const TableIndex& IndexOf(const double* const* col, int n)
{
    thread_local TableIndex ix;
    if (!ix.grid.builtFrom(col[0], col[1], col[2], n)) {
        // Cells of half the first search radius: a search at that radius
        // reads the cells of a cube of five on a side.
        ix.grid.build(col[0], col[1], col[2], n, GV::RadiusSchedule{}.initialRadius / 2);
        ix.chroma.resize(static_cast<std::size_t>(n));
        ix.hue.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double a = col[1][i], b = col[2][i];
            ix.chroma[i] = std::sqrt(a * a + b * b);
            ix.hue[i] = HueAngle(a, b);
        }
    }
    return ix;
}

void SortCandidates(const std::vector<int>& entries, const double* const* col, int n, const TableIndex* ix);

}  // namespace

void Munsell_Sort()
{
    const int n = GV::HVC_Data.extent(1);
    const double* col[7];
    for (int c = 0; c < 7; ++c) col[c] = GV::HVC_Data.block(c);
    const TableIndex& ix = IndexOf(col, n);
    GV::RadiusSchedule schedule;
    schedule.squaredDistances = true;
    const GV::RadiusResult found =
        GV::RadiusCandidates(ix.grid, GV::LabVector(0), GV::LabVector(1), GV::LabVector(2), schedule);
    SortCandidates(found.entries, col, n, &ix);
}

void Munsell_SortByScan()
{
    const double L = GV::LabVector(0), a = GV::LabVector(1), b = GV::LabVector(2);
    const int n = GV::HVC_Data.extent(1);
    const double* col[7];
    for (int c = 0; c < 7; ++c) col[c] = GV::HVC_Data.block(c);

    // Each entry's squared distance once; the radius schedule runs on them.
    std::vector<double> dist2(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double dl = col[0][i] - L, da = col[1][i] - a, db = col[2][i] - b;
        dist2[i] = dl * dl + da * da + db * db;
    }
    GV::RadiusSchedule schedule;
    schedule.squaredDistances = true;
    SortCandidates(GV::RadiusCandidates(dist2, schedule).entries, col, n, nullptr);
}

namespace {

// The neighbour slots from the entries the radius search chose. `ix`, when
// given, holds each entry's C*ab and hab; else they are computed here.
void SortCandidates(const std::vector<int>& entries, const double* const* col, int n, const TableIndex* ix)
{
    const double L = GV::LabVector(0), a = GV::LabVector(1), b = GV::LabVector(2);
    for (int j = 0; j < 3; ++j) GV::DLxx(0, j) = GV::LabVector(j);
    // The differences of DeltaLCh_ab, with the colour's C*ab and hab once.
    const double chroma0 = std::sqrt(a * a + b * b), hue0 = HueAngle(a, b);

    // Column by column, so that the square roots of all entries overlap.
    const std::size_t found = entries.size();
    thread_local std::vector<double> work;
    work.resize(5 * found);
    double* const dL = work.data();
    double* const dC = dL + found;
    double* const dE = dC + found;
    double* const dH = dE + found;
    double* const dh = dH + found;
    for (std::size_t k = 0; k < found; ++k) {
        const int i = entries[k];
        const double chroma1 = ix ? ix->chroma[i] : std::sqrt(col[1][i] * col[1][i] + col[2][i] * col[2][i]);
        const double hue1 = ix ? ix->hue[i] : HueAngle(col[1][i], col[2][i]);
        const double dl = col[0][i] - L, da = col[1][i] - a, db = col[2][i] - b;
        dE[k] = dl * dl + da * da + db * db;
        dL[k] = dl;
        dC[k] = chroma1 - chroma0;
        dh[k] = hue1 - hue0;
    }
    for (std::size_t k = 0; k < found; ++k) dE[k] = std::sqrt(dE[k]);
    for (std::size_t k = 0; k < found; ++k) {
        const double r = dE[k] * dE[k] - dL[k] * dL[k] - dC[k] * dC[k];
        dH[k] = std::sqrt(r < 0 ? 0.0 : r);
    }
    // The candidates, with the nearest (the first of the smallest dE) and
    // the seeds of the two pair rules (the first of the largest side
    // distance) found on the way. The hue differences are brought into
    // -180..180 here: the chroma rule does not read them.
    thread_local std::vector<Candidate> cand;
    cand.resize(found);
    int d = 0, seedL = 0, seedC = 0, seedH = 0;
    for (std::size_t k = 0; k < found; ++k) {
        const int i = entries[k];
        Candidate& c = cand[k];
        c[cPos] = i;
        c[cDE] = dE[k];
        c[cDL] = dL[k];
        c[cDC] = dC[k];
        double h = dh[k];
        if (h < -180) h += 360;
        else if (h > 180) h -= 360;
        c[cDh] = h;
        c[cSideL] = std::abs(dC[k]) + dH[k];
        c[cSideC] = std::abs(dL[k]) + std::abs(dH[k]);
        c[cSideH] = std::abs(dL[k]) + std::abs(dC[k]);
        c[cH1] = col[3][i];
        c[cH2] = col[4][i];
        c[cV] = col[5][i];
        c[cC] = col[6][i];
        if (k > 0) {
            if (c[cDE] < cand[d][cDE]) d = static_cast<int>(k);
            if (c[cSideL] > cand[seedL][cSideL]) seedL = static_cast<int>(k);
            if (c[cSideC] > cand[seedC][cSideC]) seedC = static_cast<int>(k);
            if (c[cSideH] > cand[seedH][cSideH]) seedH = static_cast<int>(k);
        }
    }
    if (n > 0)
        for (int j = 0; j < 3; ++j) GV::DLxx(1, j) = col[j][n - 1];

    if (cand.empty()) {
        // Nothing to interpolate from (an empty table or a colour that is
        // not finite): every slot the search owns is empty.
        for (int slot = 0; slot < 8; ++slot) GV::HVC_Raw(slot, 0) = kNone;
        return;
    }

    const int count = static_cast<int>(cand.size());

    // The darker and the lighter neighbour, judged by their chroma and hue distance.
    int darker = -1, lighter = -1;
    auto any = [](int) { return true; };
    PairRule(cand, d, cDL, cSideL, seedL, any, any, darker, lighter);

    int below = -1, above = -1;
    PairRule(
        cand, d, cDC, cSideC, seedC, [&](int k) { return cand[k][cC] < cand[d][cC]; },
        [&](int k) { return cand[k][cC] > cand[d][cC]; }, below, above);
    const int chromaBelow = below, chromaAbove = above;
    const double u = cand[d][cDh];

    int hueBelow = -1, hueAbove = -1, reference = -1;
    if (std::abs(u) < 13) {
        auto otherPage = [&](int k) { return cand[k][cH1] != cand[d][cH1] || cand[k][cH2] != cand[d][cH2]; };
        PairRule(cand, d, cDh, cSideH, seedH, otherPage, otherPage, hueBelow, hueAbove);
        reference = 0;  // the nearest is the hue reference; the slot holds the first candidate
    } else {
        double t = 0;
        for (const Candidate& c : cand) t = std::max(t, std::abs(c[cDh]));
        int A = -1;
        for (int k = 0; k < count; ++k) {
            const Candidate& c = cand[k];
            if (c[cH2] != -1 && c[cV] == cand[d][cV] && std::abs(c[cDh]) < t &&
                (A < 0 || std::abs(c[cDh]) < std::abs(cand[A][cDh])))
                A = k;
        }
        if (A < 0) A = d;
        int lo = A, hi = A;
        double wb = 18, wa = 18;
        for (int k = 0; k < count; ++k) {
            if (k == A) continue;
            const Candidate& c = cand[k];
            const double S = std::abs(c[cDh] - cand[A][cDh]);
            if (c[cH1] != cand[A][cH1] && c[cV] == cand[d][cV]) {
                if (c[cDh] < cand[A][cDh] && S < wb) { lo = k; wb = S; }
                if (c[cDh] > cand[A][cDh] && S < wa) { hi = k; wa = S; }
            }
        }
        hueBelow = lo == A ? -1 : lo;
        hueAbove = hi == A ? -1 : hi;
        reference = A;
    }

    WriteSlot(0, cand, d);
    WriteSlot(1, cand, chromaAbove);
    WriteSlot(2, cand, lighter);
    WriteSlot(3, cand, hueAbove);
    WriteSlot(4, cand, chromaBelow);
    WriteSlot(5, cand, darker);
    WriteSlot(6, cand, hueBelow);
    WriteSlot(7, cand, reference);
}

}  // namespace

void Munsell_Convert()
{
    Munsell_Sort();
    const double k = 100.0 / 360.0;

    QString hue;
    QString chroma;
    if (Empty(0)) {
        hue = QStringLiteral("N.A.");
        chroma = QStringLiteral("N.A.");
    } else {
        const int r = std::abs(Raw(0, 3)) < 13 ? 0 : 7;
        double F = 0, H = 0;
        auto pair = [&](int s) {
            const double h2r = Raw(r, 5), h2s = Raw(s, 5);
            if (h2r == -1 && h2s == -1) {
                F = -1;
            } else if (h2r == -1) {
                F = h2s;
                H = Raw(s, 4) - k * Raw(s, 3);
            } else if (h2s == -1) {
                F = h2r;
                H = Raw(r, 4) - k * Raw(r, 3);
            } else {
                F = h2r;
                double h1p = Raw(s, 4);
                if (h2s != h2r) h1p += s == 3 ? 10 : -10;
                const double h1r = Raw(r, 4), dhr = Raw(r, 3), dhs = Raw(s, 3);
                H = h1r + (h1p - h1r) * dhr / (dhr - dhs);
            }
            hue = Munsell_hueFormat(F, H);
            GV::Munsell_vector(0) = hue;
        };
        const bool has3 = !Empty(3), has6 = !Empty(6);
        if (!has3 && !has6) {
            hue = Munsell_hueFormat(0, kNone);
            GV::Munsell_vector(0) = hue;
        } else if (has6 && !has3) {
            pair(6);
        } else if (has3 && !has6) {
            pair(3);
        } else {
            const int preferred = std::abs(Raw(3, 3)) >= std::abs(Raw(6, 3)) ? 6 : 3;
            pair(preferred);
            if (hue == QLatin1String("N.A.")) pair(preferred == 6 ? 3 : 6);
        }

        const bool has1 = !Empty(1), has4 = !Empty(4);
        const double C0 = Raw(0, 7), dC0 = Raw(0, 2);
        auto t = [&](int s) { return dC0 / (dC0 - Raw(s, 2)); };
        if (!has1 && !has4) {
            chroma = QStringLiteral("N.A.");
        } else {
            double c;
            if (!has1) {
                c = C0 + (Raw(4, 7) - C0) * t(4);
            } else if (!has4) {
                c = C0 + (Raw(1, 7) - C0) * t(1);
            } else {
                const double C1 = Raw(1, 7), C4 = Raw(4, 7);
                if (C1 == C0 && C4 == C0) c = C0;
                else if (C1 == C0) c = C0 + (C4 - C0) * t(4);
                else if (C4 == C0) c = C0 + (C1 - C0) * t(1);
                else if (std::abs(Raw(4, 2)) > std::abs(Raw(1, 2))) c = C0 + std::abs(C1 - C0) * t(1);
                else c = C0 - std::abs(C4 - C0) * t(4);
            }
            chroma = text::Format(c, u"#.0");
        }
    }

    // Value from Y by McCamy's formula.
    GV::Lab2XYZ(QStringLiteral("C"), 2, QStringLiteral("1"));
    const double Y = GV::XYZvector(1);
    double V;
    if (Y <= 0.9) {
        V = 0.87445 * std::pow(Y, 0.9967);
    } else {
        const double c = std::pow(Y, 1.0 / 3.0);
        V = 2.49268 * c - 1.5614 - 0.985 / ((0.1073 * Y - 3.084) * (0.1073 * Y - 3.084) + 7.54) +
            0.0133 / std::pow(Y, 2.3) + 0.0084 * std::sin(4.1 * c + 1) + (0.0221 / Y) * std::sin(0.39 * (Y - 2)) -
            (0.0037 / (0.44 * Y)) * std::sin(1.28 * (Y - 0.53));
    }
    GV::Munsell_vector(1) = text::Format(V, u"#.0");
    GV::Munsell_vector(2) = chroma;

    const double chromaNumber = text::CDbl(chroma);
    if (chromaNumber == 0) {
        hue = QStringLiteral("N");
    } else if (hue == QLatin1String("N")) {
        // Only neutral entries met: take the hue of a chroma neighbour.
        int s;
        if (Empty(1)) s = 4;
        else if (Empty(4)) s = 1;
        else s = std::abs(Raw(4, 2)) > std::abs(Raw(1, 2)) ? 1 : 4;
        // A neutral neighbour has no family: the hue cannot be given.
        hue = FormatHueNumber(Raw(s, 4), Raw(s, 5));
        if (hue.isEmpty()) hue = QStringLiteral("N.A.");
    }
    GV::Munsell_vector(0) = hue;
    if (hue == QLatin1String("N.A.") && chromaNumber <= 2.0) {
        hue = h2H();
        GV::Munsell_vector(0) = hue;
    }
}

QString Munsell_hueFormat(double family, double number)
{
    if (number == kNone) return QStringLiteral("N.A.");
    if (family == -1) return QStringLiteral("N");
    if (!std::isfinite(number)) return QStringLiteral("N.A.");
    // The stepping loops are bounded by a step count as well: a family index
    // or a number too large for a step of 1 or 10 to change it would never
    // end them by its value alone. No hue that a family index of 0 to 9
    // reaches lies more than 64 steps away.
    constexpr int kMaxSteps = 64;
    if (number <= 0) {
        int steps = 0;
        while (number <= 0 && family >= -10 && steps < kMaxSteps) {
            number += 10;
            family -= 1;
            ++steps;
        }
        if (number <= 0 || family < -10) return QStringLiteral("N.A.");
        if (family < 0) family += 10;
        const QString hue = FormatHueNumber(number, family);
        return hue.isEmpty() ? QStringLiteral("N.A.") : hue;
    }
    if (number > 10) {
        int steps = 0;
        while (number > 10 && family <= 19 && steps < kMaxSteps) {
            number -= 10;
            family += 1;
            ++steps;
        }
        if (number > 10 || family > 19) return QStringLiteral("N.A.");
        if (family > 9) family -= 10;
    }
    const QString hue = FormatHueNumber(number, family);
    return hue.isEmpty() ? QStringLiteral("N.A.") : hue;
}

QString h2H()
{
    const double Y = HueAngle(GV::LabVector(1), GV::LabVector(2));
    const double V = text::CDbl(GV::Munsell_vector(1));
    const double Y2 = Y * Y, Y3 = Y2 * Y, Y4 = Y3 * Y;
    const double P1 = 2e-7 * Y3 - 8e-5 * Y2 + 0.1102 * Y + 1.2617;
    const double P2 = 1e-7 * Y3 - 6e-5 * Y2 + 0.1183 * Y + 0.0057;
    const double P3 = 6e-8 * Y3 - 8e-5 * Y2 + 0.1307 * Y - 1.0712;
    double L;
    if (V <= 0.2) L = 9e-9 * Y4 - 6e-6 * Y3 + 0.0013 * Y2 - 0.0003 * Y + 3.6397;
    else if (V <= 0.4) L = 3e-7 * Y3 - 0.0001 * Y2 + 0.1076 * Y + 1.4017;
    else if (V <= 0.6) L = 6e-9 * Y4 - 4e-6 * Y3 + 0.0009 * Y2 + 0.0285 * Y + 2.4865;
    else if (V <= 0.8) L = 3e-7 * Y3 - 9e-5 * Y2 + 0.1092 * Y + 0.7352;
    else if (V <= 1) L = P1;
    else if (V <= 2) L = (2 - V) * P1 + (V - 1) * P2;
    else if (V <= 3) L = (3 - V) * P2 + (V - 2) * P3;
    else if (V <= 4) L = -7e-8 * Y3 - 3e-5 * Y2 + 0.1278 * Y - 1.1216;
    else if (V <= 5) L = 1e-7 * Y3 - 8e-5 * Y2 + 0.1285 * Y - 1.0237;
    else if (V <= 6) L = -2e-7 * Y3 + 3e-5 * Y2 + 0.1265 * Y - 1.8657;
    else if (V <= 7) L = -9e-5 * Y2 + 0.1464 * Y - 2.6114;
    else if (V <= 8) L = -3e-7 * Y3 + 7e-5 * Y2 + 0.1262 * Y - 2.3111;
    else if (V <= 9) L = -0.0001 * Y2 + 0.1536 * Y - 3.4375;
    else if (V <= 10) L = -6e-7 * Y3 + 0.0002 * Y2 + 0.1165 * Y - 2.6548;
    else L = 0;

    if (L >= 40) L -= 40;
    else if (L < 0) L += 40;
    if (!std::isfinite(L)) return QStringLiteral("N.A.");
    // A curve that leaves the circle by more than one turn is brought back
    // onto it, so the family index always names a family.
    if (L < 0 || L >= 40) {
        L = std::fmod(L, 40.0);
        if (L < 0) L += 40;
        if (L >= 40) L = 0;
    }
    const double q = L / 4;
    const double F = std::floor(q);
    const double N = 10 * (q - F);
    const QString hue = FormatHueNumber(N, F);
    return hue.isEmpty() ? QStringLiteral("N.A.") : hue;
}

double ChromaMax(const QString& family)
{
    static const char* names[] = {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"};
    static const double maxima[] = {30, 24, 20, 28, 34, 32, 22, 44, 42, 36};
    for (int i = 0; i < 10; ++i)
        if (family == QLatin1String(names[i])) return maxima[i];
    return 0;
}

QString DecSepCheck()
{
    return text::DecimalSeparator() == QLatin1Char(',') ? QStringLiteral(",") : QStringLiteral(".");
}

// ---- Munsell notation to L*a*b* -------------------------------------------

namespace {

// The rows of the page read from `start` in `step` direction within the
// level (while the hue key stays that of `start`), in ascending chroma.
void GatherPage(const HVCTables& t, std::int64_t start, int step, std::int64_t levelFirst, std::int64_t levelLast,
                std::vector<std::int64_t>& rows)
{
    const auto& key = t.H100VC_data[3];
    rows.clear();
    for (std::int64_t r = start; r >= levelFirst && r <= levelLast; r += step) {
        if (key.at(static_cast<std::size_t>(r)) != key.at(static_cast<std::size_t>(start))) break;
        rows.push_back(r);
    }
    if (rows.size() < 2) return;
    const auto& chroma = t.H100VC_data[5];
    std::stable_sort(rows.begin(), rows.end(), [&](std::int64_t x, std::int64_t y) {
        return chroma[static_cast<std::size_t>(x)] < chroma[static_cast<std::size_t>(y)];
    });
}

// The pages of every sorted level, as GatherPage reads them from the rows a
// bracket starts at: a page's last row (downwards) and its first (upwards).
void SortPages(HVCTables& t, int sortedLevels)
{
    const auto n = static_cast<std::size_t>(t.rows());
    t.pagesDown.assign(n, {});
    t.pagesUp.assign(n, {});
    t.pageRows.clear();
    t.pageChroma.clear();
    const auto& key = t.H100VC_data[3];
    std::vector<std::int64_t> rows;
    auto keep = [&](HVCTables::PageRows& slot, std::int64_t start, int step, std::int64_t first, std::int64_t last) {
        GatherPage(t, start, step, first, last, rows);
        slot.levelFirst = first;
        slot.levelLast = last;
        slot.begin = static_cast<std::int32_t>(t.pageRows.size());
        slot.count = static_cast<std::int32_t>(rows.size());
        t.pageRows.insert(t.pageRows.end(), rows.begin(), rows.end());
        const auto& chroma = t.H100VC_data[5];
        slot.ordered = true;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const double v = chroma[static_cast<std::size_t>(rows[k])];
            t.pageChroma.push_back(v);
            if (std::isnan(v) || (k > 0 && v < t.pageChroma[t.pageChroma.size() - 2]))
                slot.ordered = false;
        }
    };
    for (int lv = 0; lv < sortedLevels; ++lv) {
        const std::int64_t first = t.HVC_VindexStart[lv], last = t.HVC_VindexEnd[lv];
        for (std::int64_t r = first; r <= last; ++r) {
            const auto i = static_cast<std::size_t>(r);
            if (r == last || key[i + 1] != key[i]) keep(t.pagesDown[i], r, -1, first, last);
            if (r == first || key[i - 1] != key[i]) keep(t.pagesUp[i], r, +1, first, last);
        }
    }
}

// The pages of every sorted level packed for the conversion, for the levels
// whose pages read the same from either end (see HVCTables::PackedLevel).
void PackLevels(HVCTables& t, int sortedLevels)
{
    t.packedLevels.assign(static_cast<std::size_t>(std::max(sortedLevels, 0)), {});
    t.packedPages.clear();
    t.packedEntries.clear();
    const auto& d = t.H100VC_data;
    const auto& key = d[3];
    std::vector<std::int64_t> rows;
    for (int lv = 0; lv < sortedLevels; ++lv) {
        const std::int64_t first = t.HVC_VindexStart[lv], last = t.HVC_VindexEnd[lv];
        if (last < first) continue;
        const auto pageBegin = t.packedPages.size();
        const auto entryBegin = t.packedEntries.size();
        bool packable = true;
        for (std::int64_t r = first; r <= last && packable; ++r) {
            const auto i = static_cast<std::size_t>(r);
            if (std::isnan(key[i]) || (r > first && !(key[i - 1] <= key[i]))) packable = false;
        }
        for (std::int64_t r = first; r <= last && packable;) {
            GatherPage(t, r, +1, first, last, rows);
            // The page's neutral point, then its rows.
            t.packedEntries.push_back({0.0, d[0][static_cast<std::size_t>(rows[0])], 0.0, 0.0});
            HVCTables::PackedPage page{key[static_cast<std::size_t>(r)],
                                       static_cast<std::int32_t>(t.packedEntries.size()),
                                       static_cast<std::int32_t>(rows.size())};
            for (std::size_t k = 0; k < rows.size(); ++k) {
                const auto i = static_cast<std::size_t>(rows[k]);
                const double c = d[5][i];
                if (std::isnan(c) || (k > 0 && !(t.packedEntries.back().chroma < c))) packable = false;
                t.packedEntries.push_back({c, d[0][i], d[1][i], d[2][i]});
            }
            t.packedPages.push_back(page);
            r += static_cast<std::int64_t>(rows.size());
        }
        if (!packable) {
            t.packedPages.resize(pageBegin);
            t.packedEntries.resize(entryBegin);
            continue;
        }
        t.packedLevels[static_cast<std::size_t>(lv)] = {static_cast<std::int32_t>(pageBegin),
                                                         static_cast<std::int32_t>(t.packedPages.size() - pageBegin)};
    }
}

// What the conversion found last on a packed level: the first page at or
// above the hue and the lower rows of the two pages' chroma brackets (-1 for
// a page's neutral entry).
struct LevelHint {
    std::int32_t page = -1;
    int lowerRow = 0, upperRow = 0;
};

// One page's bracket of the target chroma as the rows' search reads it: the
// page's hue key, the lower point's L*, and the chroma, a* and b* of the
// lower point (0 for the neutral point below the page's first row) and of
// the upper one; all 0 for a target no row brackets (one that is not a
// number), as for a page the bracket leaves unread.
struct PageBracket {
    double key = 0, L = 0, c0 = 0, a0 = 0, b0 = 0, c1 = 0, a1 = 0, b1 = 0;
};

// The same bracket on a packed page: the page's hue key and its entries at
// the lower end of the bracket (the page's neutral entry below its first
// chroma) and at the upper end, one entry twice for a chroma the page holds.
// A target no row brackets reads the zero entry on both ends, with key 0.
struct PackedBracket {
    const HVCTables::PackedEntry* low;
    const HVCTables::PackedEntry* high;
    double key;
};
inline constexpr HVCTables::PackedEntry kZeroEntry{0.0, 0.0, 0.0, 0.0};

// The search of a packed page (e: its first row, n rows): the first row at
// or above the target, the exact match, the extrapolation past the last
// row, or the neutral point below the first. Sets `hint` to the bracket's
// lower row where a later target strictly inside the bracket finds it again.
__attribute__((noinline)) PackedBracket SearchPacked(const HVCTables::PackedEntry* e, int n, double key, double target,
                                                     int& hint)
{
    // A page of one row: its neutral point and that row, whatever the target.
    if (n == 1) {
        hint = -1;
        return {e - 1, e, key};
    }
    if (target > e[n - 1].chroma) return {e + n - 2, e + n - 1, key};
    if (e[0].chroma > target) {
        hint = -1;
        return {e - 1, e, key};
    }
    int k = 0;
    while (k < n - 1 && e[k].chroma < target)
        ++k;
    if (e[k].chroma == target) return {e + k, e + k, key};
    if (k >= 1 && e[k].chroma > target) {
        hint = k - 1;
        return {e + k - 1, e + k, key};
    }
    return {&kZeroEntry, &kZeroEntry, 0.0};
}

// `hint` is the lower row of the bracket found last on this side of the
// level: a page's chromas ascend (its neutral entry's 0 below them), so a
// target strictly between that row's chroma and the next row's is bracketed
// by those two rows, as the search would find.
inline __attribute__((always_inline)) PackedBracket BracketPacked(const HVCTables& t, const HVCTables::PackedPage& page,
                                                                  double target, int& hint)
{
    const HVCTables::PackedEntry* e = t.packedEntries.data() + page.begin;
    const int n = page.count;
    if (static_cast<unsigned>(hint + 1) < static_cast<unsigned>(n) && e[hint].chroma < target &&
        target < e[hint + 1].chroma)
        return {e + hint, e + hint + 1, page.key};
    return SearchPacked(e, n, page.key, target, hint);
}

}  // namespace

void Munsell_ReorderHVC(HVCTables& t)
{
    const int n = GV::HVC_Data.extent(1);
    for (auto& column : t.H100VC_data) column.assign(static_cast<std::size_t>(n), 0.0);

    t.HueNamesArray = {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP", "N"};
    t.HueFindArray = {"YR", "GY", "BG", "PB", "RP", "R", "Y", "G", "B", "P", "N"};
    t.HVC_Vlevels = {0.2, 0.4, 0.6, 0.8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    // The rows of each level, from the table as loaded: its first and last
    // chromatic entry of that value. The table keeps the chromatic entries of
    // a level together (neutral entries lie between levels).
    const double* H2 = GV::HVC_Data.block(4);
    const double* V = GV::HVC_Data.block(5);
    const int levels = static_cast<int>(t.HVC_Vlevels.size());
    t.HVC_VindexStart.assign(static_cast<std::size_t>(levels), 0);
    t.HVC_VindexEnd.assign(static_cast<std::size_t>(levels), -1);
    for (int lv = 0; lv < levels; ++lv) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            if (V[i] != t.HVC_Vlevels[lv] || !(H2[i] >= 0)) continue;
            if (!any) t.HVC_VindexStart[lv] = i;
            t.HVC_VindexEnd[lv] = i;
            any = true;
        }
    }

    std::vector<double> key;
    std::vector<int> source;
    for (int lv = 0; lv + 1 < levels; ++lv) {
        const int first = t.HVC_VindexStart[lv], last = t.HVC_VindexEnd[lv];
        if (last < first) continue;
        const int count = last - first + 1;
        key.resize(static_cast<std::size_t>(count));
        source.resize(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j) {
            key[j] = 10 * GV::HVC_Data(4, first + j) + GV::HVC_Data(3, first + j);
            source[j] = first + j;
        }
        std::vector<int> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return key[x] < key[y]; });
        for (int k = 0; k < count; ++k) {
            const int row = first + k, s = source[order[k]];
            t.H100VC_data[0][row] = GV::HVC_Data(0, s);
            t.H100VC_data[1][row] = GV::HVC_Data(1, s);
            t.H100VC_data[2][row] = GV::HVC_Data(2, s);
            t.H100VC_data[3][row] = key[order[k]];
            t.H100VC_data[4][row] = GV::HVC_Data(5, s);
            t.H100VC_data[5][row] = GV::HVC_Data(6, s);
        }
    }
    SortPages(t, levels - 1);
    PackLevels(t, levels - 1);
}

namespace {

// The rows come from a level's own range of the table (its pages, sorted
// or gathered), so they are read unchecked.
inline void zeroPoints(Points& points)
{
    using Pair = double __attribute__((vector_size(16)));
    for (auto& component : points) {
        Pair zero = {0.0, 0.0};
        std::memcpy(component.data(), &zero, sizeof zero);
        std::memcpy(component.data() + 2, &zero, sizeof zero);
    }
}

void SetPoint(const HVCTables& t, std::int64_t row, bool neutral, int point, Points& hvc, Points& lab)
{
    const auto r = static_cast<std::size_t>(row);
    const auto& d = t.H100VC_data;
    hvc[0][point] = d[3][r];
    hvc[1][point] = d[4][r];
    hvc[2][point] = neutral ? 0 : d[5][r];
    lab[0][point] = d[0][r];
    lab[1][point] = neutral ? 0 : d[1][r];
    lab[2][point] = neutral ? 0 : d[2][r];
}

// One page: rows counted from `start` in `step` direction within the level;
// the lower chroma bracket goes to point `lowPoint`, the upper to `highPoint`.
inline __attribute__((always_inline)) void BracketPage(const HVCTables& t, double target, std::int64_t start, int step, std::int64_t levelFirst,
                 std::int64_t levelLast, int lowPoint, int highPoint, Points& hvc, Points& lab)
{
    // The page as sorted with the table, or gathered here.
    const auto& pages = step < 0 ? t.pagesDown : t.pagesUp;
    const std::int64_t* rows = nullptr;
    int n = 0;
    std::vector<std::int64_t> gathered;
    const HVCTables::PageRows* page =
        start >= 0 && static_cast<std::size_t>(start) < pages.size() ? &pages[static_cast<std::size_t>(start)] : nullptr;
    bool kept = false;
    if (page && page->count > 0 && page->levelFirst == levelFirst && page->levelLast == levelLast) {
        rows = t.pageRows.data() + page->begin;
        n = page->count;
        kept = true;
    } else {
        GatherPage(t, start, step, levelFirst, levelLast, gathered);
        rows = gathered.data();
        n = static_cast<int>(gathered.size());
    }
    if (n == 0) return;
    // The bracket's rows: the lower one (taken as neutral where the page has
    // nothing below the target) and the upper one; none for a target no row
    // brackets (one that is not a number). Both points are written at one
    // place, so that the writing is inlined once.
    struct Bracket {
        std::int64_t low = 0, high = 0;
        bool lowNeutral = false, found = false;
    };
    auto bracket = [&]() -> Bracket {
        if (n == 1) return {rows[0], rows[0], true, true};
        const auto& chroma = t.H100VC_data[5];
        auto c = [&](int k) { return chroma[static_cast<std::size_t>(rows[k])]; };
        if (kept && page->ordered) {
            // Rows in ascending chroma without a gap: the first row at or above
            // the target is the exact match, or the upper end of the bracket
            // (what the two searches below find on such a page).
            const double* pc = t.pageChroma.data() + page->begin;
            if (target > pc[n - 1]) return {rows[n - 2], rows[n - 1], false, true};
            if (pc[0] > target) return {rows[0], rows[0], true, true};
            int k = 0;
            while (k < n - 1 && pc[k] < target)
                ++k;
            if (pc[k] == target) return {rows[k], rows[k], false, true};
            if (k >= 1 && pc[k] > target) return {rows[k - 1], rows[k], false, true};
            return {};
        }
        if (target > c(n - 1)) return {rows[n - 2], rows[n - 1], false, true};
        if (c(0) > target) return {rows[0], rows[0], true, true};
        for (int k = 0; k < n; ++k)
            if (c(k) == target) return {rows[k], rows[k], false, true};
        for (int k = 1; k < n; ++k)
            if (c(k) > target) return {rows[k - 1], rows[k], false, true};
        return {};
    };
    const Bracket b = bracket();
    if (!b.found) return;
    SetPoint(t, b.low, b.lowNeutral, lowPoint, hvc, lab);
    SetPoint(t, b.high, false, highPoint, hvc, lab);
}

}  // namespace

void Munsell_ParseHVC(const HVCTables& t, const std::array<double, 3>& HVCin, std::int64_t lowerRow,
                      std::int64_t upperRow, std::int64_t levelFirst, std::int64_t levelLast,
                      Points& hvcPoints, Points& labPoints)
{
    const double target = HVCin[2];
    BracketPage(t, target, lowerRow, -1, levelFirst, levelLast, 0, 2, hvcPoints, labPoints);
    BracketPage(t, target, upperRow, +1, levelFirst, levelLast, 1, 3, hvcPoints, labPoints);
}

namespace {

inline __attribute__((always_inline)) double valueToY(double V)
{
    return 1.1914 * V - 0.22533 * V * V + 0.23352 * V * V * V - 0.020484 * V * V * V * V +
           0.00081939 * V * V * V * V * V;
}

// The value levels around V among the first 13 level values: below the
// first level or above the 13th the nearest two; else the first level at or
// above V (upper) and the one before it (lower), none (-1) where V is that
// level itself; upper -1 where V is no number or no level is at or above
// it, as for a level value that is not a number.
struct LevelPair {
    int lower = -1, upper = -1;
};
inline __attribute__((always_inline)) LevelPair FindLevels(const double* levels, double V)
{
    if (levels[0] > V) return {0, 1};
    if (V > levels[12]) return {11, 12};
    // Which levels are at or above V, one bit a level, two at a time.
    std::uint32_t atOrAbove = 0;
#if defined(__SSE2__)
    const __m128d v = _mm_set1_pd(V);
    for (int i = 0; i < 12; i += 2)
        atOrAbove |= static_cast<std::uint32_t>(_mm_movemask_pd(_mm_cmpge_pd(_mm_loadu_pd(levels + i), v))) << i;
    atOrAbove |= static_cast<std::uint32_t>(levels[12] >= V) << 12;
#else
    for (int i = 0; i <= 12; ++i)
        atOrAbove |= static_cast<std::uint32_t>(levels[i] >= V) << i;
#endif
    if (atOrAbove == 0) return {};
    const int upper = __builtin_ctz(atOrAbove);
    return {levels[upper] == V ? -1 : upper - 1, upper};
}

// Whether the first 13 level values of a and b are the same bits.
inline __attribute__((always_inline)) bool SameLevelValues(const double* a, const double* b)
{
#if defined(__SSE2__)
    __m128i differ = _mm_setzero_si128();
    for (int i = 0; i < 12; i += 2)
        differ = _mm_or_si128(differ, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
    differ = _mm_or_si128(differ, _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + 12)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 12))));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xffff;
#else
    return std::memcmp(a, b, 13 * sizeof(double)) == 0;
#endif
}

}  // namespace

double MunsellValueToY(double V) { return valueToY(V); }

namespace {

// One value level's colour from the brackets of its two pages around hue key
// H: along the chroma C on each page, then along the hue between the pages.
// Where the circle wraps (H at or below the first page, or above the last
// one: `aboveLast`), the pages' keys are taken a turn apart.
inline __attribute__((always_inline)) std::array<double, 3> LevelColour(const PageBracket& lowerPage,
                                                                       const PageBracket& upperPage, bool wrap,
                                                                       bool aboveLast, double H, double C)
{
    std::array<double, 3> P{}, Q{};
    double d = lowerPage.c1 - lowerPage.c0;
    double tc = d != 0 ? (C - lowerPage.c0) / d : 0;
    P[0] = lowerPage.L;
    P[1] = lowerPage.a0 + tc * (lowerPage.a1 - lowerPage.a0);
    P[2] = lowerPage.b0 + tc * (lowerPage.b1 - lowerPage.b0);
    d = upperPage.c1 - upperPage.c0;
    tc = d != 0 ? (C - upperPage.c0) / d : 0;
    Q[1] = upperPage.a0 + tc * (upperPage.a1 - upperPage.a0);
    Q[2] = upperPage.b0 + tc * (upperPage.b1 - upperPage.b0);
    double h0 = lowerPage.key, h1 = upperPage.key;
    if (wrap) {
        if (aboveLast) h1 += 100;
        else h0 -= 100;
    }
    const double u = (H - h0) / (h1 - h0);
    return std::array<double, 3>{P[0], P[1] + u * (Q[1] - P[1]), P[2] + u * (Q[2] - P[2])};
}

// A value level's colour: its L* and its a* and b* side by side.
using Pair = colour::kernels::Pair;
struct LevelAB {
    double L;
    Pair ab;
};

inline __attribute__((always_inline)) Pair LoadAB(const HVCTables::PackedEntry* e)
{
    Pair ab;
    std::memcpy(&ab, &e->a, sizeof ab);
    return ab;
}

// LevelColour of two packed brackets, with the pages' chroma fractions as
// one pair (lane 0 the lower page, lane 1 the upper) and a* and b* as
// another: the same operations lane by lane, so the same bits.
inline __attribute__((always_inline)) LevelAB PackedLevelColour(const PackedBracket& lowerPage,
                                                               const PackedBracket& upperPage, bool wrap,
                                                               bool aboveLast, double H, double C)
{
    const Pair c0 = {lowerPage.low->chroma, upperPage.low->chroma};
    const Pair c1 = {lowerPage.high->chroma, upperPage.high->chroma};
    const Pair d = c1 - c0;
    // 0 where a page's bracket is one row (d 0), whatever the quotient.
    const Pair zero = {0.0, 0.0};
    const Pair tc = reinterpret_cast<Pair>(reinterpret_cast<colour::kernels::PairBits>((Pair{C, C} - c0) / d) &
                                           reinterpret_cast<colour::kernels::PairBits>(d != zero));
    const Pair ab0 = LoadAB(lowerPage.low), ab1 = LoadAB(lowerPage.high);
    const Pair P = ab0 + Pair{tc[0], tc[0]} * (ab1 - ab0);
    const Pair qb0 = LoadAB(upperPage.low), qb1 = LoadAB(upperPage.high);
    const Pair Q = qb0 + Pair{tc[1], tc[1]} * (qb1 - qb0);
    double h0 = lowerPage.key, h1 = upperPage.key;
    if (wrap) {
        if (aboveLast) h1 += 100;
        else h0 -= 100;
    }
    const double u = (H - h0) / (h1 - h0);
    return {lowerPage.low->L, P + Pair{u, u} * (Q - P)};
}

// One value level's colour at hue key H and chroma C, read through a packed
// level: the search over its pages' keys in place of its rows', and the
// brackets RowLevelResult takes.
inline __attribute__((always_inline)) LevelAB PackedLevelResult(const HVCTables& t, const HVCTables::PackedLevel& level,
                                                               double H, double C, LevelHint& hint)
{
    const HVCTables::PackedPage* pages = t.packedPages.data() + level.begin;
    // The first page at or above H (count when there is none, as for an H
    // that is not a number): the first row of the page the row search below
    // finds. The page found last on this level is tried first: the window
    // converts one colour after another of one hue while its chroma or value
    // changes. A packed level's keys are numbers in ascending order, so the
    // page is the one whose key is at or above H with the key before it
    // below H (or none there); else it is found by halving.
    std::int32_t k = hint.page;
    const bool hinted = k >= 0 && k <= level.count && (k == 0 || !(pages[k - 1].key >= H)) &&
                        (k == level.count || pages[k].key >= H);
    if (!hinted) {
        const HVCTables::PackedPage* p = pages;
        std::int32_t len = level.count;
        while (len > 0) {
            const std::int32_t half = len >> 1;
            if (!(p[half].key >= H)) {
                p += half + 1;
                len -= half + 1;
            } else {
                len = half;
            }
        }
        k = static_cast<std::int32_t>(p - pages);
        hint.page = k;
    }
    const bool wrap = k == 0 || k == level.count;
    const PackedBracket lowerPage = BracketPacked(t, pages[wrap ? level.count - 1 : k - 1], C, hint.lowerRow);
    const PackedBracket upperPage = BracketPacked(t, pages[wrap ? 0 : k], C, hint.upperRow);
    return PackedLevelColour(lowerPage, upperPage, wrap, k == level.count, H, C);
}

// The same read through the level's rows and their pages.
__attribute__((noinline)) std::array<double, 3> RowLevelResult(const HVCTables& t, int lv,
                                                              const std::array<double, 3>& HVCin, double H, double C)
{
    const std::int64_t first = t.HVC_VindexStart[lv], last = t.HVC_VindexEnd[lv];
    const auto& key = t.H100VC_data[3];
    // The first page of the level at or above H: the pages of a level
    // are in ascending hue-key order, so a binary search finds it
    // (last + 1 when there is none, as for an H that is not a number).
    std::int64_t k = first;
    if (first <= last) {
        // Halving as the library's partition_point does (the same
        // probes, so the same row on any table), the step chosen by
        // a select in place of a branch the hue keys decide.
        const double* p = key.data() + first;
        std::int64_t len = last - first + 1;
        while (len > 0) {
            const std::int64_t half = len >> 1;
            const bool below = !(p[half] >= H);
            p = below ? p + half + 1 : p;
            len = below ? len - half - 1 : half;
        }
        k = p - key.data();
    }
    std::int64_t lowerRow, upperRow;
    bool wrap = false;
    if (k == first || k > last) {
        // At or below the first page, or above the last one: the
        // circle wraps between the level's last and first pages.
        lowerRow = last;
        upperRow = first;
        wrap = true;
    } else {
        lowerRow = k - 1;
        upperRow = k;
    }
    // A point a page does not give stays 0. Zeroed in pairs: a
    // string store of the whole arrays costs more than the brackets.
    Points h, p;
    zeroPoints(h);
    zeroPoints(p);
    Munsell_ParseHVC(t, HVCin, lowerRow, upperRow, first, last, h, p);
    const PageBracket lowerPage{h[0][0], p[0][0], h[2][0], p[1][0], p[2][0], h[2][2], p[1][2], p[2][2]};
    const PageBracket upperPage{h[0][1], p[0][1], h[2][1], p[1][1], p[2][1], h[2][3], p[1][3], p[2][3]};
    return LevelColour(lowerPage, upperPage, wrap, k > last, H, C);
}

}  // namespace

std::array<double, 3> HVC2Lab_C(const HVCTables& t, const std::array<double, 3>& HVCin, const QString& family)
{
    // C's white is a fixed one: its values never change.
    static const colour::White white = GV::NamedWhite(u"C", 2);
    // The value's luminance factor, lightness and grey first: the longest
    // chain of the conversion. They depend on the value alone, and the
    // window converts one colour after another of one value while its hue or
    // chroma changes: those of the last value (the same bits) are kept.
    const double V = HVCin[1], C = HVCin[2];
    // With them, from the second conversion of the value on, the levels
    // found for it and the 13 level values they were found in: taken while
    // the table's level values are the same bits.
    struct ValueTerms {
        std::uint64_t bits = 0;
        bool kept = false;
        bool levelsKept = false;
        double Y = 0, LV = 0;
        colour::kernels::LightnessTerms terms{};
        LevelPair levels;
        double levelValues[13] = {};
    };
    // Initial-exec: the library is linked into the program, so the kept
    // terms are reached at a fixed offset from the thread pointer, with no
    // call that the compiler must keep the registers around.
    [[gnu::tls_model("initial-exec")]] thread_local ValueTerms last;
    std::uint64_t vBits;
    std::memcpy(&vBits, &V, sizeof vBits);
    // Held in locals on the way to the result: a new value's terms go on
    // from the registers they were computed in, not through the copy kept.
    double Y, LV;
    colour::kernels::LightnessTerms valueTerms;
    const bool valueKept = last.kept && last.bits == vBits;
    if (!valueKept) {
        Y = valueToY(V);
        LV = colour::kernels::LabLightness(Y);
        valueTerms = colour::kernels::LabLightnessTerms(LV);
        last.Y = Y;
        last.LV = LV;
        last.terms = valueTerms;
        last.bits = vBits;
        last.kept = true;
        last.levelsKept = false;
    } else {
        Y = last.Y;
        LV = last.LV;
        valueTerms = last.terms;
    }

    // The family's index, compared by hand: the names are one or two
    // letters, shorter than what a library comparison costs to set up.
    const qsizetype familySize = family.size();
    const QChar* const familyChars = family.constData();
    int familyIndex = -1;
    const int names = static_cast<int>(t.HueNamesArray.size());
    for (int i = 0; i < names; ++i) {
        const QString& name = t.HueNamesArray[static_cast<std::size_t>(i)];
        if (name.size() != familySize) continue;
        const QChar* const p = name.constData();
        qsizetype j = 0;
        while (j < familySize && p[j] == familyChars[j])
            ++j;
        if (j == familySize) {
            familyIndex = i;
            break;
        }
    }
    double H = HVCin[0] + 10 * familyIndex;
    if (H == 0) H = 100;

    double* const xyzOut = colour::FirstThree(GV::XYZvector);

    const bool familyN = familySize == 1 && familyChars[0] == u'N';
    bool neutral = familyN || familyIndex < 0 || V == 0 || V == 10 || C == 0 || t.HVC_Vlevels.size() < 13;

    LevelPair levels;
    if (!neutral) {
        const double* const levelValues = t.HVC_Vlevels.data();
        if (last.levelsKept && SameLevelValues(last.levelValues, levelValues)) {
            levels = last.levels;
        } else {
            levels = FindLevels(levelValues, V);
            // Kept for a value converted again (a first conversion of a
            // value keeps nothing: a list of new values pays no copy).
            if (valueKept) {
                last.levels = levels;
                std::memcpy(last.levelValues, levelValues, sizeof last.levelValues);
                last.levelsKept = true;
            }
        }
        // A level without rows, or a value that is not a number, cannot be
        // interpolated: the colour is shown as the grey of its value.
        if (levels.upper < 0 || t.HVC_VindexEnd[levels.upper] < t.HVC_VindexStart[levels.upper] ||
            (levels.lower >= 0 && t.HVC_VindexEnd[levels.lower] < t.HVC_VindexStart[levels.lower]))
            neutral = true;
    }

    if (!neutral) {
        // What each level found last (hints, checked before they are taken).
        [[gnu::tls_model("initial-exec")]] thread_local std::array<LevelHint, 16> lastFound{};
        auto levelResult = [&](int lv) __attribute__((always_inline)) {
            const auto i = static_cast<std::size_t>(lv);
            if (i < t.packedLevels.size() && t.packedLevels[i].count > 0) {
                LevelHint unkept;
                return PackedLevelResult(t, t.packedLevels[i], H, C, i < lastFound.size() ? lastFound[i] : unkept);
            }
            const std::array<double, 3> r = RowLevelResult(t, lv, HVCin, H, C);
            return LevelAB{r[0], Pair{r[1], r[2]}};
        };
        const LevelAB up = levelResult(levels.upper);
        double L;
        Pair ab;
        colour::kernels::LightnessTerms terms = valueTerms;
        if (levels.lower < 0) {
            L = up.L;
            ab = up.ab;
            terms = colour::kernels::LabLightnessTerms(L);
        } else {
            const LevelAB lo = levelResult(levels.lower);
            const double w = (LV - lo.L) / (up.L - lo.L);
            L = LV;
            ab = lo.ab + Pair{w, w} * (up.ab - lo.ab);
        }
        double* labOut = colour::FirstThree(GV::LabVector);
        labOut[0] = L;
        labOut[1] = ab[0];
        labOut[2] = ab[1];
        // Lab2XYZ under the white read above, a* and b* side by side: f(X)
        // and f(Z) from a* / 500 and b* / 200, then their cubes.
        const Pair q = ab / Pair{500.0, 200.0};
        const Pair f = {q[0] + terms.fy, terms.fy - q[1]};
        Pair r = f * f * f;
        if (!(r[0] > colour::kernels::kLabEpsilon && r[1] > colour::kernels::kLabEpsilon))
            r = Pair{colour::kernels::labFInverse(f[0]), colour::kernels::labFInverse(f[1])};
        const Pair xz = Pair{white.Xn, white.Zn} * r;
        const double xyz[3] = {xz[0], 100 * terms.yr, xz[1]};
        colour::kernels::StoreXYZ(xyzOut, xyz, colour::kernels::ClipsNegatives(GV::PrefRGBvsRGB_clipXYZ));
    } else {
        // The grey of the value, converted whole.
        xyzOut[0] = Y * white.Xn / 100;
        xyzOut[1] = Y;
        xyzOut[2] = Y * white.Zn / 100;
        GV::XYZ2Lab(QStringLiteral("C"), 2);
    }
    const double* xyz = colour::FirstThree(GV::XYZvector);
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace Munsell
