/*
 * Calculates the results of the five density tests and writes them in place into the rows of a
 * family, one slot at a time and, on request, for the average row. RecomputeFamily rebuilds
 * densities and V values from stored spectra, paper first, and then calls ComputeTest, which hands
 * over to one function per test. Those functions need the inputs and the paper values to be in the
 * family already. Item 3 of a slot's status marks it as complete and decides whether it is
 * calculated and averaged. Column 4 of a density row is a channel number stored as a double, so it
 * is derived again for an average and never summed.
 */
#include "tools/density/density_results.h"

#include "colour/density.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"

#include <cmath>
#include <span>

namespace GV = GlobalVariables;

namespace density {

// ---- the model's row helpers ---------------------------------------------------

int PatchesOf(int test) {
    // Indexed by test number; for example, trap (test 2) needs three patches. A test number out of
    // range has none.
    static constexpr int patches[] = {1, 2, 3, 2, 1};
    return test >= 0 && test < kTests ? patches[test] : 0;
}

// Clears one row of one test, inputs and results alike; an unknown test number changes nothing.
// Column 4 becomes 0 as well, which reads as channel C, so a cleared row cannot be recognised by
// its channel.
void ZeroRow(Family& f, int test, int r, bool withVxyz) {
    switch (test) {
    case 0:
        for (int k = 0; k < 5; ++k)
            f.densAbs(r, k) = f.densRel(r, k) = 0;
        break;
    case 1:
        for (int k = 0; k < 5; ++k) {
            f.DAout(r, k) = 0;
            for (int p = 0; p < 2; ++p)
                f.DAin(r, p, k) = 0;
        }
        // The V values are cleared only on request; otherwise the row keeps them although its
        // densities are gone.
        if (withVxyz)
            for (int p = 0; p < 2; ++p)
                for (int j = 0; j < 3; ++j)
                    f.DAinVxyz(r, p, j) = 0;
        f.DAoutSCTV(r, 0) = f.DAoutSCTV(r, 1) = 0;
        break;
    case 2:
        for (int p = 0; p < 3; ++p)
            for (int k = 0; k < 5; ++k)
                f.TRAPin(r, p, k) = 0;
        f.TRAPout(r) = 0;
        f.TRAPoutStr(r).clear();
        break;
    case 3:
        for (int k = 0; k < 5; ++k) {
            f.PCout(r, k) = 0;
            for (int p = 0; p < 2; ++p)
                f.PCin(r, p, k) = 0;
        }
        break;
    case 4:
        for (int k = 0; k < 5; ++k)
            f.HGSin(r, k) = 0;
        for (int k = 0; k < 3; ++k)
            f.HGSout(r, k) = 0;
        for (int k = 0; k < 4; ++k)
            f.HGSrank(r, k).clear();
        f.HGSoutStr(r).clear();
        break;
    default:
        break;
    }
}

// Copies the densities and the finished results of a row. An unknown test number changes nothing.
void CopyRow(Family& f, int test, int from, int to) {
    switch (test) {
    case 0:
        for (int k = 0; k < 5; ++k) {
            f.densAbs(to, k) = f.densAbs(from, k);
            f.densRel(to, k) = f.densRel(from, k);
        }
        break;
    case 1:
        for (int k = 0; k < 5; ++k) {
            f.DAout(to, k) = f.DAout(from, k);
            for (int p = 0; p < 2; ++p)
                f.DAin(to, p, k) = f.DAin(from, p, k);
        }
        // The wavelength and the tone value are copied as finished numbers. The V values behind
        // them stay with the source row, so the tone value of the copy cannot be calculated again
        // from the copy alone.
        for (int k = 0; k < 2; ++k)
            f.DAoutSCTV(to, k) = f.DAoutSCTV(from, k);
        break;
    case 2:
        for (int k = 0; k < 5; ++k)
            for (int p = 0; p < 3; ++p)
                f.TRAPin(to, p, k) = f.TRAPin(from, p, k);
        f.TRAPout(to) = f.TRAPout(from);
        f.TRAPoutStr(to) = f.TRAPoutStr(from);
        break;
    case 3:
        for (int k = 0; k < 5; ++k) {
            f.PCout(to, k) = f.PCout(from, k);
            for (int p = 0; p < 2; ++p)
                f.PCin(to, p, k) = f.PCin(from, p, k);
        }
        break;
    case 4:
        for (int k = 0; k < 5; ++k)
            f.HGSin(to, k) = f.HGSin(from, k);
        for (int k = 0; k < 3; ++k)
            f.HGSout(to, k) = f.HGSout(from, k);
        for (int k = 0; k < 4; ++k)
            f.HGSrank(to, k) = f.HGSrank(from, k);
        f.HGSoutStr(to) = f.HGSoutStr(from);
        break;
    default:
        break;
    }
}

// ---- formulas ------------------------------------------------------------------------

QString ChannelLetter(int channel) {
    static const char* const letters[] = {"C", "M", "Y", "K"};
    return channel >= 0 && channel < 4 ? QString::fromLatin1(letters[channel]) : QString();
}

int ChannelIndex(double stored) {
    // The condition is negated so that NaN, which fails both comparisons, also gives 0. A stored
    // 2.0 gives 2, while -1, 4.0 and NaN give 0, so the result can always index the four channels.
    if (!(stored >= 0.0 && stored < 4.0))
        return 0;
    return static_cast<int>(std::trunc(stored));
}

// Reads exactly four values and returns the index as a double, ready for column 4. The comparison
// is strict, so the lower channel wins a tie: 0.2, 1.4, 1.4, 0.3 gives 1. NaN loses to any number,
// and four NaN values give 0.
double DominantChannel(const double* v) {
    int best = 0;
    for (int k = 1; k < 4; ++k)
        if (!std::isnan(v[k]) && (std::isnan(v[best]) || v[k] > v[best]))
            best = k;
    return best;
}

// Both densities must already be relative to the paper. A solid of 1.0 with a tint of 0.3 absorbs
// 0.9 and about 0.499 of the light, which gives a dot area of about 55.4 percent.
double MurrayDavies(double solid, double tint) {
    return (1 - std::pow(10.0, -tint)) * 100 / (1 - std::pow(10.0, -solid));
}

// Dividing both densities by n lowers the result for optical dot gain; n = 1 gives the
// Murray-Davies value. With n = 1.7, a solid of 1.0 and a tint of 0.3 give about 45.0 instead of
// 55.4.
double YuleNielsen(double solid, double tint, double n) {
    return (1 - std::pow(10.0, -tint / n)) * 100 / (1 - std::pow(10.0, -solid / n));
}

// Arguments are tint, solid and paper. The result is the distance of the tint from the paper as a
// percentage of the distance of the solid from the paper: differences of (1.5, 2, 0) and (3, 4, 0)
// have lengths 2.5 and 5 and give 50.
double SCTV(const std::array<double, 3>& t, const std::array<double, 3>& s, const std::array<double, 3>& p) {
    double num = 0, den = 0;
    for (size_t j = 0; j < 3; ++j) {
        num += (t[j] - p[j]) * (t[j] - p[j]);
        den += (s[j] - p[j]) * (s[j] - p[j]);
    }
    return 100 * std::sqrt(num / den);
}

// With an overprint of 1.5, a second ink of 1.2 and a first ink of 0.6, the second ink adds 0.9 of
// its 1.2, a trap of 75 percent.
double Preucil(double op, double d2, double d1) { return 100 * (op - d1) / d2; }

double Brunner(double op, double d2, double d1) {
    // Compares the light absorbed by the overprint with that of the two ink densities added up.
    // The densities 1.5, 1.2 and 0.6 that give 75 by Preucil give about 98.4 here, so figures of
    // the two formulas must not be mixed.
    return 100 * (1 - std::pow(10.0, -op)) / (1 - std::pow(10.0, -(d2 + d1)));
}

// A solid of 1.5 and a tint of 0.9 give 40.
double PrintContrast(double solid, double tint) { return 100 * (solid - tint) / solid; }

// The letters keep the order second ink over first, but the colour word depends only on the pair:
// "M/Y" and "Y/M" both end in " red". Pairs with K, or of the same ink, get no colour word.
QString TrapLabel(int second, int first) {
    QString label = ChannelLetter(second) + QLatin1Char('/') + ChannelLetter(first);
    const int lo = std::min(second, first), hi = std::max(second, first);
    if (lo == 0 && hi == 1)
        label += QStringLiteral(" blue");
    else if (lo == 0 && hi == 2)
        label += QStringLiteral(" green");
    else if (lo == 1 && hi == 2)
        label += QStringLiteral(" red");
    return label;
}

// The limit itself counts as light, so 18.4 gives black.
QColor ClipMarkColour(double y) { return y < 18.4 ? QColor(255, 255, 255) : QColor(0, 0, 0); }

// Matches the selector texts exactly, including the double blanks before the brackets, so a
// changed row text would end up in the empty result.
QString StatusName(const QString& text) {
    if (text == QLatin1String("Status A"))
        return QStringLiteral("Status A");
    if (text == QLatin1String("Status E  (DIN)"))
        return QStringLiteral("Status E");
    if (text == QLatin1String("Status I  (DIN NB, SPI)"))
        return QStringLiteral("Status I");
    if (text == QLatin1String("Status T"))
        return QStringLiteral("Status T");
    return QString();
}

// ---- the test computation ------------------------------------------------------------

namespace {

// The slots of a test whose item 3 is set.
int completeCount(const Family& f, int test) {
    int n = 0;
    for (int s = 0; s < kSlots; ++s)
        n += f.testStatus(test, s, 3) ? 1 : 0;
    return n;
}

// Row 5 of one patch of an input array as the mean of the complete slots'
// channels 0-3, with its derived dominant channel; `get` addresses the
// array as (row, channel).
template <class Get>
void averageChannels(const Family& f, int test, int count, Get get) {
    // Column 4 is cleared too, so with no complete slot the whole row is zero.
    for (int k = 0; k < 5; ++k)
        get(kAverage, k) = 0;
    // Sums channels 0 to 3 only. Column 4 is a label, and the mean of channels 0 and 2 would
    // wrongly name channel 1.
    for (int s = 0; s < kSlots; ++s)
        if (f.testStatus(test, s, 3))
            for (int k = 0; k < 4; ++k)
                get(kAverage, k) += get(s, k);
    if (count == 0)
        return;  // row 5 stays zero
    double mean[4];
    // Stores the mean in the row and in a local copy at once; the dominant channel is then taken
    // from the means, not from the channels of the single slots.
    for (int k = 0; k < 4; ++k)
        mean[k] = get(kAverage, k) = get(kAverage, k) / count;
    get(kAverage, 4) = DominantChannel(mean);
}

// The index of the first smallest of 36 values (the shortest wavelength wins a tie).
int lowestIndex(const std::array<double, 36>& v) {
    int best = 0;
    for (int i = 1; i < 36; ++i)
        if (v[static_cast<size_t>(i)] < v[static_cast<size_t>(best)])
            best = i;
    return best;
}

void test0(Family& f, const CompInputs& in, int slot) {
    if (f.testStatus(0, slot, 3)) {
        double rel[4];
        // Paper density is subtracted channel by channel, so an absolute 1.45 on a paper of 0.08
        // gives 1.37.
        for (int k = 0; k < 4; ++k)
            rel[k] = f.densRel(slot, k) = f.densAbs(slot, k) - f.paper(k);
        // Derived from the relative values, so it can differ from the dominant channel of the
        // absolute densities when the paper is tinted.
        f.densRel(slot, 4) = DominantChannel(rel);
    }
    // Without averaging the average row keeps its earlier contents.
    if (!in.averaging)
        return;
    const int n = completeCount(f, 0);
    averageChannels(f, 0, n, [&](int r, int k) -> double& { return f.densAbs(r, k); });
    // Averages the stored relative densities. Those of the given slot were refreshed above, the
    // other slots contribute what an earlier call left in them.
    averageChannels(f, 0, n, [&](int r, int k) -> double& { return f.densRel(r, k); });
}

// Dot areas (formula 0 or 1), SCTV and the solid's channel of row r.
void dotArea(Family& f, const CompInputs& in, int r, bool dots, bool sctv) {
    // Formula 2 has no dot area per channel, so channels 0 to 3 of the output keep their earlier
    // values.
    if (dots && (in.formula == 0 || in.formula == 1)) {
        for (int k = 0; k < 4; ++k) {
            // The paper is subtracted whatever the white base setting; in.absolute has no
            // influence on this test.
            const double ds = f.DAin(r, 0, k) - f.paper(k);
            const double dt = f.DAin(r, 1, k) - f.paper(k);
            f.DAout(r, k) = in.formula == 0 ? MurrayDavies(ds, dt) : YuleNielsen(ds, dt, in.nFactor);
        }
    }
    if (sctv) {
        std::array<double, 3> t{}, s{}, p{};
        for (int j = 0; j < 3; ++j) {
            t[static_cast<size_t>(j)] = f.DAinVxyz(r, 1, j);
            s[static_cast<size_t>(j)] = f.DAinVxyz(r, 0, j);
            p[static_cast<size_t>(j)] = f.paperVxyz(j);
        }
        f.DAoutSCTV(r, 1) = SCTV(t, s, p);
    }
    // Passes the dominant channel of the solid on to the output row, for every formula.
    f.DAout(r, 4) = f.DAin(r, 0, 4);
}

void test1(Family& f, const Spectra& sp, const CompInputs& in, int slot) {
    const int c = in.condition;
    // The tone value of a slot is calculated for every formula, so switching to formula 2 finds it
    // ready.
    if (f.testStatus(1, slot, 3))
        dotArea(f, in, slot, true, true);
    // The wavelength depends on the solid alone, so it is available before the tint has been
    // measured.
    if (f.testStatus(1, slot, 0)) {
        std::array<double, 36> solid{};
        for (int i = 0; i < 36; ++i)
            solid[static_cast<size_t>(i)] = sp.DA(i, c, 0, slot);
        // The 36 values start at 380 nm and are 10 nm apart: a minimum at index 17 gives 550 nm,
        // and the last index gives 730 nm.
        f.DAoutSCTV(slot, 0) = 380 + 10 * lowestIndex(solid);
    }
    if (!in.averaging)
        return;
    const int n = completeCount(f, 1);
    for (int p = 0; p < 2; ++p) {
        averageChannels(f, 1, n, [&](int r, int k) -> double& { return f.DAin(r, p, k); });
        // The V values are averaged as well, because the average tone value is calculated from
        // mean V values and is not the mean of the slots' tone values.
        for (int j = 0; j < 3; ++j) {
            double& v = f.DAinVxyz(kAverage, p, j);
            v = 0;
            for (int s = 0; s < kSlots; ++s)
                if (f.testStatus(1, s, 3))
                    v += f.DAinVxyz(s, p, j);
            if (n > 0)
                v /= n;
        }
    }
    // Without a complete slot the results are set to zero and the formulas are skipped, as they
    // would divide zero by zero.
    if (n == 0) {
        for (int k = 0; k < 5; ++k)
            f.DAout(kAverage, k) = 0;
        f.DAoutSCTV(kAverage, 0) = f.DAoutSCTV(kAverage, 1) = 0;
        return;
    }
    // The sum is not divided by the count, since scaling does not move the position of the
    // minimum.
    std::array<double, 36> sum{};
    for (int s = 0; s < kSlots; ++s)
        if (f.testStatus(1, s, 3))
            for (int i = 0; i < 36; ++i)
                sum[static_cast<size_t>(i)] += sp.DA(i, c, 0, s);
    // Must follow the averaging above, which supplies its inputs. The average tone value is
    // renewed only under formula 2; under the others it stays as it was.
    dotArea(f, in, kAverage, true, in.formula == 2);
    f.DAoutSCTV(kAverage, 0) = 380 + 10 * lowestIndex(sum);
}

void trapOfRow(Family& f, const CompInputs& in, int r) {
    // The whole trap is evaluated in one channel, the dominant one of the second ink (patch 1), so
    // that channel must be up to date before this runs.
    const int h = ChannelIndex(f.TRAPin(r, 1, 4));
    const double op = f.TRAPin(r, 0, h) - f.paper(h);
    const double d2 = f.TRAPin(r, 1, h) - f.paper(h);
    const double d1 = f.TRAPin(r, 2, h) - f.paper(h);
    // Formula 0 is Preucil; every other number falls to Brunner.
    f.TRAPout(r) = in.formula == 0 ? Preucil(op, d2, d1) : Brunner(op, d2, d1);
    f.TRAPoutStr(r) = TrapLabel(ChannelIndex(f.TRAPin(r, 1, 4)), ChannelIndex(f.TRAPin(r, 2, 4)));
}

void test2(Family& f, const CompInputs& in, int slot) {
    if (f.testStatus(2, slot, 3))
        trapOfRow(f, in, slot);
    if (!in.averaging)
        return;
    const int n = completeCount(f, 2);
    // All three patches are averaged before trapOfRow runs, because it picks its channels from the
    // freshly derived column 4 of the two ink patches.
    for (int p = 0; p < 3; ++p)
        averageChannels(f, 2, n, [&](int r, int k) -> double& { return f.TRAPin(r, p, k); });
    if (n == 0) {
        f.TRAPout(kAverage) = 0;
        f.TRAPoutStr(kAverage).clear();
        return;
    }
    trapOfRow(f, in, kAverage);
}

void contrastOfRow(Family& f, const CompInputs& in, int r) {
    for (int k = 0; k < 4; ++k) {
        // The paper cancels out in the difference but not in the divisor. A solid of 1.5 and a
        // tint of 0.9 give 40 absolute, but on a paper of 0.1 they give 0.6 / 1.4, about 42.9.
        const double base = in.absolute ? 0.0 : f.paper(k);
        f.PCout(r, k) = PrintContrast(f.PCin(r, 0, k) - base, f.PCin(r, 1, k) - base);
    }
    f.PCout(r, 4) = f.PCin(r, 0, 4);
}

void test3(Family& f, const CompInputs& in, int slot) {
    if (f.testStatus(3, slot, 3))
        contrastOfRow(f, in, slot);
    if (!in.averaging)
        return;
    const int n = completeCount(f, 3);
    for (int p = 0; p < 2; ++p)
        averageChannels(f, 3, n, [&](int r, int k) -> double& { return f.PCin(r, p, k); });
    if (n == 0) {
        for (int k = 0; k < 5; ++k)
            f.PCout(kAverage, k) = 0;
        return;
    }
    // The average contrast comes from the averaged densities, not from the contrasts of the slots.
    contrastOfRow(f, in, kAverage);
}

// Hue error, grayness and saturation of row r. `idx` holds low, middle and
// high across the slot and the average computation of one call, as the
// middle of three equal densities keeps what the slot computation gave it.
void hueOfRow(Family& f, const CompInputs& in, int r, std::array<int, 3>& idx) {
    // These are references into idx, so the indices found here remain with the caller for its next
    // call.
    int& low = idx[0];
    int& middle = idx[1];
    int& high = idx[2];
    // Only C, M and Y take part; K is neither compared nor ranked.
    double d[3];
    for (int c = 0; c < 3; ++c)
        d[c] = f.HGSin(r, c) - (in.absolute ? 0.0 : f.paper(c));
    // Both extremes start at channel 0, and an index is written only when a later channel beats
    // it. Low and high must therefore be 0 on entry.
    double L = d[0], H = d[0];
    for (int c = 1; c < 3; ++c)
        if (d[c] < L) {
            low = c;
            L = d[c];
        }
    for (int c = 1; c < 3; ++c)
        if (d[c] > H) {
            high = c;
            H = d[c];
        }
    // The three channel numbers add up to 3, so the sum of low and high tells which one is left.
    // For 0.3, 1.4 and 1.1, low is 0 and high is 1, so middle is 2. A sum of 0 means three equal
    // densities and leaves middle untouched.
    switch (low + high) {
    case 1: middle = 2; break;
    case 2: middle = 1; break;
    case 3: middle = 0; break;
    default: break;
    }
    const double M = d[middle];
    // With 0.3, 1.4 and 1.1 the hue error is 100 * 0.8 / 1.1, about 72.7, the grayness about 21.4
    // and the saturation 1.1. The direction text reads "M -> Y".
    f.HGSout(r, 0) = 100 * (M - L) / (H - L);
    f.HGSout(r, 1) = 100 * L / H;
    f.HGSout(r, 2) = H - L;
    f.HGSrank(r, low) = QStringLiteral("Low");
    f.HGSrank(r, middle) = QStringLiteral("Mid");
    f.HGSrank(r, high) = QStringLiteral("High");
    f.HGSrank(r, 3) = QStringLiteral("n.a.");
    f.HGSoutStr(r) = ChannelLetter(high) + QStringLiteral(" -> ") + ChannelLetter(middle);
    // Here column 4 is the highest of C, M and Y, so K is never the dominant channel in this test.
    f.HGSin(r, 4) = high;
}

void test4(Family& f, const CompInputs& in, int slot) {
    std::array<int, 3> idx{};
    if (f.testStatus(4, slot, 3))
        hueOfRow(f, in, slot, idx);
    if (!in.averaging)
        return;
    const int n = completeCount(f, 4);
    // Averaged by hand instead of with averageChannels, because hueOfRow sets column 4 by its own
    // rule.
    for (int k = 0; k < 5; ++k)
        f.HGSin(kAverage, k) = 0;
    for (int s = 0; s < kSlots; ++s)
        if (f.testStatus(4, s, 3))
            for (int k = 0; k < 4; ++k)
                f.HGSin(kAverage, k) += f.HGSin(s, k);
    if (n == 0) {
        // Clears the ranks and the direction text along with the numbers, so no words of an
        // earlier average remain.
        ZeroRow(f, 4, kAverage);
        return;
    }
    for (int k = 0; k < 4; ++k)
        f.HGSin(kAverage, k) /= n;
    // A high or low left over from the slot would be wrong whenever channel 0 is the extreme of
    // the average, since hueOfRow writes no index in that case.
    idx[0] = idx[2] = 0;
    hueOfRow(f, in, kAverage, idx);
}

}  // namespace

void ComputeTest(Family& f, const Spectra& spectra, const CompInputs& in, int test, int slot) {
    // Checked before anything is written, so a bad slot number leaves the family unchanged. An
    // unknown test number, by contrast, is silently ignored below.
    if (slot < 0 || slot >= kSlots)
        throw tessara::OutOfBoundsException("array index out of bounds: " + std::to_string(slot) + " (upper bound 4)");
    switch (test) {
    case 0: test0(f, in, slot); break;
    case 1: test1(f, spectra, in, slot); break;
    case 2: test2(f, in, slot); break;
    case 3: test3(f, in, slot); break;
    case 4: test4(f, in, slot); break;
    default: break;
    }
}

// ---- rebuilding from the stored spectra --------------------------------------------------

void RecomputeFamily(Family& f, const Spectra& sp, const RecompInputs& in, const PatchColourFn& colour) {
    const int c = in.comp.condition;
    std::array<double, 36> spectrum{};
    std::array<double, 5> dens{};
    std::array<double, 3> v{};
    // Works on the shared buffers: it reads `spectrum` and fills `dens`, so each patch must load
    // its spectrum first and store the densities before the next patch.
    auto densities = [&] { GV::D_ISO(spectrum, in.status, dens); };
    // Through the shared vector: X, Y, Z under D50 and the V values.
    auto vValues = [&] {
        // Overwrites the global spectrum vector, so whatever another caller left there is lost.
        // The conversion to V values has to come after spectrumCOMP, whose XYZ result it reads.
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = spectrum[static_cast<size_t>(i)];
        GV::spectrumCOMP(QStringLiteral("D50"), 2, QStringLiteral("XYZ"));
        GV::XYZ2Vxyz(std::span<const double>(GV::XYZvector.data(), 3), v);
    };
    // The colour callback is optional; when set, it receives the spectrum that is loaded at that
    // moment.
    auto paint = [&](int test, int slot, int patch) {
        if (colour)
            colour(test, slot, patch, spectrum);
    };

    // The paper has to come first, because the calculations below subtract it. Without a measured
    // paper the family keeps the paper values it already has.
    if (in.paperMeasured) {
        for (int i = 0; i < 36; ++i)
            spectrum[static_cast<size_t>(i)] = sp.paper(i, c);
        densities();
        for (int k = 0; k < 4; ++k)
            f.paper(k) = dens[static_cast<size_t>(k)];
        vValues();
        for (int k = 0; k < 3; ++k)
            f.paperVxyz(k) = v[static_cast<size_t>(k)];
    }
    for (int s = 0; s < kSlots; ++s) {
        // The densities of a measured patch are rebuilt from its spectrum; an unmeasured one keeps
        // what the family holds.
        if (f.testStatus(0, s, 0)) {
            for (int i = 0; i < 36; ++i)
                spectrum[static_cast<size_t>(i)] = sp.dens(i, c, s);
            densities();
            for (int k = 0; k < 5; ++k)
                f.densAbs(s, k) = dens[static_cast<size_t>(k)];
            paint(0, s, 0);
        }
        // With averaging on, each call renews the average row too. Averages made early in the loop
        // still mix rebuilt and old slots; the call for the last complete slot sees them all
        // rebuilt.
        if (f.testStatus(0, s, 3))
            ComputeTest(f, sp, in.comp, 0, s);
    }
    for (int s = 0; s < kSlots; ++s) {
        for (int p = 0; p < 2; ++p) {
            if (!f.testStatus(1, s, p))
                continue;
            for (int i = 0; i < 36; ++i)
                spectrum[static_cast<size_t>(i)] = sp.DA(i, c, p, s);
            densities();
            for (int k = 0; k < 5; ++k)
                f.DAin(s, p, k) = dens[static_cast<size_t>(k)];
            // V values are needed for this test alone, as only the tone value uses them.
            vValues();
            for (int k = 0; k < 3; ++k)
                f.DAinVxyz(s, p, k) = v[static_cast<size_t>(k)];
            paint(1, s, p);
        }
        // Called for incomplete slots as well, unlike in the other tests: a measured solid alone
        // already yields the wavelength, and test1 checks the status itself.
        ComputeTest(f, sp, in.comp, 1, s);
    }
    for (int s = 0; s < kSlots; ++s) {
        for (int p = 0; p < 3; ++p) {
            if (!f.testStatus(2, s, p))
                continue;
            for (int i = 0; i < 36; ++i)
                spectrum[static_cast<size_t>(i)] = sp.TRAP(i, c, p, s);
            densities();
            for (int k = 0; k < 5; ++k)
                f.TRAPin(s, p, k) = dens[static_cast<size_t>(k)];
            paint(2, s, p);
        }
        // Trap needs all three patches, so a partly measured slot gets its densities and colours
        // but no result.
        if (f.testStatus(2, s, 3))
            ComputeTest(f, sp, in.comp, 2, s);
    }
    for (int s = 0; s < kSlots; ++s) {
        for (int p = 0; p < 2; ++p) {
            if (!f.testStatus(3, s, p))
                continue;
            for (int i = 0; i < 36; ++i)
                spectrum[static_cast<size_t>(i)] = sp.PC(i, c, p, s);
            densities();
            for (int k = 0; k < 5; ++k)
                f.PCin(s, p, k) = dens[static_cast<size_t>(k)];
            paint(3, s, p);
        }
        // The status is read, not derived: item 3 must already have been set for the slot to be
        // calculated.
        if (f.testStatus(3, s, 3))
            ComputeTest(f, sp, in.comp, 3, s);
    }
    for (int s = 0; s < kSlots; ++s) {
        if (f.testStatus(4, s, 0)) {
            for (int i = 0; i < 36; ++i)
                spectrum[static_cast<size_t>(i)] = sp.HGS(i, c, s);
            densities();
            for (int k = 0; k < 5; ++k)
                f.HGSin(s, k) = dens[static_cast<size_t>(k)];
            paint(4, s, 0);
        }
        // This also replaces column 4, stored just above from the density calculation, with the
        // highest of C, M and Y.
        if (f.testStatus(4, s, 3))
            ComputeTest(f, sp, in.comp, 4, s);
    }
}

}  // namespace density
