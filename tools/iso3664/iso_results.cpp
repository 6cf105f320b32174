/*
 * Numbers the grid cells, turns readings into pass or fail codes and works out how uniform a print
 * light or a monitor is. Results live in the IsoStore the caller passes in; ReadSpectrum and the 5
 * x 5 grid also overwrite the engine's shared vectors in GlobalVariables. For uniformity the order
 * matters: ComputeUniformity turns stored brightness and X, Y, Z into relative figures, and
 * JudgeUniformity then reads those figures without refreshing them. The remaining functions handle
 * targets, offsets, the plot marker and the settings string.
 */
#include "tools/iso3664/iso_results.h"

#include "colour/cct.h"
#include "colour/colour_difference.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/text_format.h"

#include <QStringList>

#include <cmath>

namespace GV = GlobalVariables;

namespace iso {

// Positions of the 5 x 5 grid start at the same out-of-limit values that grid5x5 writes back when
// it has nothing to compute.
IsoStore::IsoStore() {
    ISO5x5_DE00.fill(kNoDifference);
    ISO5x5_Tone.fill(1.0);
}

const QStringList& SampleNames() {
    static const QStringList names = {"1- light greyish red",    "2- dark greyish yellow", "3- strong yellow green",
                                      "4- mod. yellowish green", "5- light bluish green",  "6- light blue",
                                      "7- light violet",         "8- light reddish purple"};
    return names;
}

const QStringList& SampleNamesOfReading() {
    static const QStringList names = [] {
        // The copy detaches when it is written to, so the list behind SampleNames keeps its
        // spelling.
        QStringList n = SampleNames();
        n[0] = QStringLiteral("1- light grayish red");
        n[1] = QStringLiteral("2- dark grayish yellow");
        return n;
    }();
    return names;
}

// ---- positions ----------------------------------------------------------------

int IndexFromRC(int row, int column, int cells) {
    if (cells == 9) {
        if (row == 1 && column == 1)
            return 0;
        // k runs from 0 to 8 with the centre at 4. Cells before the centre move up by one to leave
        // 0 free for it, cells after it keep k: (1, 0) has k 3 and becomes 4, (1, 2) has k 5 and
        // stays 5.
        const int k = row * 3 + column;
        return k < 4 ? k + 1 : k;
    }
    if (cells == 25) {
        if (row == 2 && column == 2)
            return 0;
        const int k = row * 5 + column;
        return k < 12 ? k + 1 : k;
    }
    return 0;
}

// The inverse of IndexFromRC; ArrowMove converts one way and back, so the two must change
// together.
void RCfromIndex(int index, int cells, int& row, int& column) {
    int side = 0, centre = 0;
    if (cells == 9) {
        side = 3;
        centre = 4;
    } else if (cells == 25) {
        side = 5;
        centre = 12;
    } else {
        row = column = 0;
        return;
    }
    if (index == 0) {
        row = column = side / 2;
        return;
    }
    // k counts the cells from 1 in reading order, the centre included.
    const int k = index <= centre ? index : index + 1;
    // With k counted from 1, the row is k / side rounded up, less one. The last cell of a row
    // leaves remainder 0 and so column -1, corrected below. On 3 x 3, index 5 gives k 6, row 8 / 3
    // - 1 = 1 and column 2.
    row = (k + side - 1) / side - 1;
    column = k % side - 1;
    if (column == -1)
        column = side - 1;
}

int ArrowMove(int position, int cells, const QString& key) {
    if (key.size() != 1)
        return -1;
    const ushort c = key.at(0).unicode();
    if (c < 28 || c > 31)
        return -1;
    const int side = cells == 25 ? 5 : 3;
    if (position < 0 || position >= cells)
        return 0;
    int row = 0, column = 0;
    RCfromIndex(position, cells, row, column);
    switch (c) {
    // Adding side - 1 instead of subtracting 1 keeps the operand of % from going negative: column
    // 0 on a side of 3 gives 2, the far end of the row.
    case 28: column = (column + side - 1) % side; break;
    case 29: column = (column + 1) % side; break;
    case 30: row = (row + side - 1) % side; break;
    default: row = (row + 1) % side; break;
    }
    return IndexFromRC(row, column, cells);
}

// ---- rounding -----------------------------------------------------------------

int64_t RoundAway(double v) { return static_cast<int64_t>(std::llround(v)); }

int Percent(double value, double reference) {
    if (reference == 0)
        return 0;
    return static_cast<int>(RoundAway(100.0 * (value / reference)));
}

// ---- pass/fail rules ------------------------------------------------------------

int BrightnessCode(int test, double b) {
    static constexpr double goal[] = {2000, 500, 1270};
    static constexpr double tolerance[] = {500, 125, 320};
    // The deviation is rounded before the comparison, and one equal to the tolerance passes: for
    // test 0, 2500.4 is off by 500 and passes, 2500.5 is off by 501 and fails.
    if (test >= 0 && test < 3)
        return RoundAway(std::abs(b - goal[test])) > tolerance[test] ? 0 : 1;
    return RoundAway(b) < 80 ? 0 : 1;
}

int ChromaticityCode(int test, double offset, const QString& target) {
    const bool monitor = test >= 3;
    const bool standard = target == QLatin1String("Goal") ||
                          target == (monitor ? QLatin1String("D65") : QLatin1String("D50"));
    const double tolerance = monitor ? 0.025 : 0.005;
    // The target text matters only after the offset has passed; an offset equal to the tolerance
    // passes.
    if (offset > tolerance)
        return 0;
    return standard ? 1 : 2;
}

RenderingVerdict RenderingCode(const std::array<double, 9>& cri, const QString& reference) {
    RenderingVerdict v;
    bool allPass = true;
    for (int i = 0; i < 8; ++i) {
        // Ra sits at cri[0], so R1 to R8 lie one place beyond their marks. Values are compared
        // unrounded: 79.9 fails.
        v.special[static_cast<size_t>(i)] = cri[static_cast<size_t>(i + 1)] < 80 ? 0 : 1;
        if (v.special[static_cast<size_t>(i)] == 0)
            allPass = false;
    }
    // One special index of 79 keeps the code at 0 even when Ra is 95.
    if (allPass && cri[0] >= 90)
        v.code = reference == QLatin1String("D50") ? 1 : 2;
    return v;
}

double MinSI(const IsoStore& s, int position) {
    // The test is the store's current selection, so ISO_test must already name the wanted test.
    double m = s.ISO_CRI(s.ISO_test, position, 1);
    for (int i = 2; i <= 8; ++i)
        if (m > s.ISO_CRI(s.ISO_test, position, i))
            m = s.ISO_CRI(s.ISO_test, position, i);
    return m;
}

int MetamerismCode(const QString& grade, const QString& reference) {
    if (grade == QLatin1String("D") || grade == QLatin1String("E"))
        return 0;
    return reference == QLatin1String("D50") ? 1 : 2;
}

// ---- uniformity -------------------------------------------------------------------

int ReferencePosition(const double* values, const uint8_t* measured, int count, double& value) {
    // Without a usable centre the scan compares stored values and ignores the flags. If they are
    // all 0, value comes back 0, which the callers take as no reference.
    value = values[0];
    int q = 0;
    if (measured[0] && values[0] != 0)
        return 0;
    for (int p = 1; p < count; ++p)
        if (values[p] > value) {
            value = values[p];
            q = p;
        }
    return q;
}

namespace {

void prints(IsoStore& s, int t) {
    double r = 0;
    ReferencePosition(s.ISO_Bright.block(t), s.ISO_testStatus.block(t), 9, r);
    // 900 against a reference of 1200 gives 75. An unmeasured position gets 0, which
    // JudgeUniformity skips by its flag instead of failing it.
    for (int p = 0; p < 9; ++p)
        s.ISO_BrightNorm(t, p) = s.ISO_testStatus(t, p) && r != 0 ? Percent(s.ISO_Bright(t, p), r) : 0;
}

void grid3x3(IsoStore& s) {
    for (int k = 0; k < 3; ++k) {
        double r = 0;
        ReferencePosition(s.ISO3x3_Bright.block(k), s.status3x3_Bright.block(k), 9, r);
        for (int p = 0; p < 9; ++p)
            s.ISO3x3_BrightNorm(k, p) =
                s.status3x3_Bright(k, p) && r != 0 ? Percent(s.ISO3x3_Bright(k, p), r) : 0;
    }
}

void grid5x5(IsoStore& s) {
    for (int k = 0; k < 3; ++k) {
        double r = 0;
        const int q = ReferencePosition(s.ISO5x5_Bright.block(k), s.status5x5_Bright.block(k), 25, r);
        double W[3] = {100, 100, 100};
        // The reference colour of this tone, scaled to Y 100, becomes the white point; only X and
        // Z are stored, as Y is 100 by the scaling.
        if (r != 0)
            for (int c = 0; c < 3; ++c)
                W[c] = 100 * s.ISO5x5_XYZ(c, k, q) / s.ISO5x5_XYZ(1, k, q);
        GV::XYZcustomWP2(0) = W[0];
        GV::XYZcustomWP2(2) = W[2];
        // Row 0 of DLxx is the reference in Lab: the white itself, so L* 100 with a* and b* 0. Row
        // 1 takes each position in turn.
        GV::DLxx(0, 0) = 100;
        GV::DLxx(0, 1) = 0;
        GV::DLxx(0, 2) = 0;
        for (int p = 0; p < 25; ++p) {
            if (!s.status5x5_Bright(k, p) || r == 0) {
                s.ISO5x5_DE00(k, p) = kNoDifference;
                continue;
            }
            // Dividing by the reference's Y, not the position's own, keeps brightness differences:
            // a patch at half the reference's Y gets Y 50 and shows up as darker.
            for (int c = 0; c < 3; ++c)
                GV::XYZvector(c) = 100 * s.ISO5x5_XYZ(c, k, p) / s.ISO5x5_XYZ(1, k, q);
            GV::XYZ2Lab(u"Emi", 2);
            for (int c = 0; c < 3; ++c)
                GV::DLxx(1, c) = GV::LabVector(c);
            // CIEDE2000 takes no arguments, so both rows of DLxx have to be filled before it is
            // called.
            s.ISO5x5_DE00(k, p) = GV::CIEDE2000();
        }
    }
    // The tone ratio from the white and grey patches.
    auto both = [&s](int p) {
        return s.status5x5_Bright(0, p) && s.ISO5x5_Bright(0, p) != 0 && s.status5x5_Bright(1, p) &&
               s.ISO5x5_Bright(1, p) != 0;
    };
    int ref = 0;
    // Without both patches at the centre, the brightest white among the positions that have both
    // is the reference. If there is none, ref stays 0 and R goes unused, because the loop below
    // finds no position either.
    if (!both(0)) {
        double m = 0;
        for (int p = 1; p < 25; ++p)
            if (both(p) && s.ISO5x5_Bright(0, p) > m) {
                m = s.ISO5x5_Bright(0, p);
                ref = p;
            }
    }
    const double R = s.ISO5x5_XYZ(1, 1, ref) / s.ISO5x5_XYZ(1, 0, ref);
    for (int p = 0; p < 25; ++p) {
        if (both(p)) {
            // A grey to white ratio of 0.20 at the reference and 0.21 here gives 0.21 / 0.20 - 1 =
            // 0.05.
            s.ISO5x5_Tone(p) = std::abs((s.ISO5x5_XYZ(1, 1, p) / s.ISO5x5_XYZ(1, 0, p)) / R - 1);
            s.status5x5_Tone(p) = 1;
        } else {
            s.ISO5x5_Tone(p) = 1.0;
            s.status5x5_Tone(p) = 0;
        }
    }
}

}  // namespace

void ComputeUniformity(IsoStore& s, int test, int grid) {
    if (test >= 0 && test < 3)
        prints(s, test);
    else if (test == 3 && grid == 0)
        grid3x3(s);
    else if (test == 3 && grid == 1)
        grid5x5(s);
}

UniformityVerdicts JudgeUniformity(IsoStore& s, int test, int grid, int tone, bool toneView) {
    UniformityVerdicts v;
    v.lights.fill(kLightNone);
    // With a single measured position there is nothing to compare, so a verdict needs two. The
    // shown value keeps -1 apart from a failure; the stored arrays do not.
    auto verdict = [](int count, bool pass) { return count < 2 ? -1 : (pass ? 1 : 0); };
    if (test >= 0 && test < 3) {
        int count = 0;
        bool pass = true;
        for (int p = 0; p < 9; ++p) {
            if (!s.ISO_testStatus(test, p))
                continue;
            ++count;
            const int n = s.ISO_BrightNorm(test, p);
            const bool in = UniformityWithinLimits(n);
            pass = pass && in;
            v.lights[static_cast<size_t>(p)] = in ? kLightPass : kLightFail;
        }
        v.shown = verdict(count, pass);
        s.ISO_PFunif(test) = v.shown == 1 ? 1 : 0;
        return v;
    }
    if (test != 3)
        return v;
    if (grid == 0) {
        // All three tones are judged and stored; the selected tone only decides which verdict is
        // shown.
        for (int k = 0; k < 3; ++k) {
            int count = 0;
            bool pass = true;
            for (int p = 0; p < 9; ++p)
                if (s.status3x3_Bright(k, p)) {
                    ++count;
                    const int n = s.ISO3x3_BrightNorm(k, p);
                    pass = pass && n >= 90 && n <= 110;
                }
            const int one = verdict(count, pass);
            s.ISO3x3_PFunif(k) = one == 1 ? 1 : 0;
            if (k == tone)
                v.shown = one;
        }
        return v;
    }
    for (int k = 0; k < 3; ++k) {
        int count = 0;
        bool pass = true;
        for (int p = 0; p < 25; ++p)
            if (s.status5x5_Bright(k, p)) {
                ++count;
                // The limit is strict and unrounded: 4.04 passes, 4.05 fails. A measured position
                // left at kNoDifference for want of a reference fails too.
                pass = pass && s.ISO5x5_DE00(k, p) < 4.05;
            }
        const int one = verdict(count, pass);
        s.ISO5x5_PFunif(k) = one == 1 ? 1 : 0;
        if (k == tone && !toneView)
            v.shown = one;
    }
    // The tone ratio has its own flags, since a position needs both white and grey for it. Its
    // verdict goes to slot 3, behind the three tones.
    int count = 0;
    bool pass = true;
    for (int p = 0; p < 25; ++p)
        if (s.status5x5_Tone(p)) {
            ++count;
            pass = pass && s.ISO5x5_Tone(p) < 0.0995;
        }
    const int tones = verdict(count, pass);
    s.ISO5x5_PFunif(3) = tones == 1 ? 1 : 0;
    if (toneView)
        v.shown = tones;
    return v;
}

// ---- chromaticity targets ------------------------------------------------------

void TargetOf(const QString& row, int test, double& u, double& v) {
    struct Target {
        const char* name;
        double u, v;
    };
    static constexpr Target table[] = {
        {"2856 K", 0.258964644699501, 0.524248228040989}, {"3200 K", 0.24669064465, 0.51725688682},
        {"3500 K", 0.238093037815077, 0.511200953259687}, {"4100 K", 0.225109677852589, 0.499730625769459},
        {"4700 K", 0.215953454754285, 0.489480200890075}, {"5000 K", 0.212365912074005, 0.484846293324868},
        {"D50", 0.210146545276184, 0.488864481876979},    {"D55", 0.205073700468324, 0.481649940034582},
        {"D60", 0.201102813500286, 0.475218641496694},    {"D65", 0.197860619400925, 0.46955141666271},
        {"D75", 0.193046297190824, 0.460042968013212},    {"D93", 0.187654457726472, 0.447677138467166},
    };
    for (const Target& t : table)
        if (row == QLatin1String(t.name)) {
            u = t.u;
            v = t.v;
            return;
        }
    // Entries 9 and 6 are D65 and D50, so inserting or moving rows above them means changing these
    // numbers.
    const Target& goal = table[test == 3 ? 9 : 6];
    u = goal.u;
    v = goal.v;
}

void OffsetFrom(double* uv, double uc, double vc) {
    uv[2] = uv[0] - uc;
    uv[3] = uv[1] - vc;
    uv[4] = std::sqrt(uv[2] * uv[2] + uv[3] * uv[3]);
}

PlotMarker MarkerOf(double du, double dv, double d, bool monitor) {
    // Both scales draw the tolerance at the same radius: 0.005 x 6600 and 0.025 x 1320 are 33
    // pixels.
    const double s = monitor ? 1320 : 6600;
    const double tol = monitor ? 0.025 : 0.005;
    PlotMarker m;
    if (d <= tol || RoundAway(d * s) < 71) {
        // The plot's centre is (76, 76), and dv is subtracted because y grows downwards. A du of
        // 0.003 at scale 6600 is 19.8 pixels, so x is 96.
        m.x = static_cast<int>(76 + RoundAway(s * du));
        m.y = static_cast<int>(76 - RoundAway(s * dv));
        m.fill = d <= tol ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xFF, 0xFF, 0x00);
        return m;
    }
    // Dividing by d leaves only the direction, which puts a far offset 71 pixels out. A d of 0 has
    // already returned as within the tolerance.
    m.x = static_cast<int>(76 + RoundAway(71 * du / d));
    m.y = static_cast<int>(76 - RoundAway(71 * dv / d));
    m.size = 8;
    m.fill = QColor(0xFF, 0xFF, 0x00);
    m.rim = true;
    return m;
}

// ---- settings string ------------------------------------------------------------

void ReadViewSettings(const QString& settings, tessara::Array2<int>& view) {
    auto field = [&settings](int start, int width) {
        const QString f = settings.mid(start - 1, width);
        return f.isEmpty() ? 0 : static_cast<int>(text::Val(f));
    };
    // Character 1 is the test row and is skipped here. Each test then takes two, two and one
    // digits, so test 1 starts at character 7. In 18 digits test 3 has only its first column, at
    // 17 and 18.
    for (int t = 0; t < 4; ++t) {
        view(t, 0) = field(5 * t + 2, 2);
        view(t, 1) = field(5 * t + 4, 2);
        view(t, 2) = field(5 * t + 6, 1);
    }
}

QString ViewSettingsText(int testRow, const tessara::Array2<int>& view) {
    // Padding keeps the fixed columns that ReadViewSettings counts on: 3, 12 and 1 become 03121. A
    // value above 99, or a third column above 9, would shift all that follows.
    auto filled = [](int v) {
        QString s = QString::number(v);
        return s.size() < 2 ? QStringLiteral("0") + s : s;
    };
    QString out = QString::number(testRow);
    for (int t = 0; t < 3; ++t)
        out += filled(view(t, 0)) + filled(view(t, 1)) + QString::number(view(t, 2));
    return out + filled(view(3, 0));
}

// ---- one spectrum --------------------------------------------------------------

Reading ReadSpectrum(bool colour) {
    Reading r;
    GV::spectrumCOMP(QStringLiteral("E"), 2, QStringLiteral("XYZ"));
    // Copied now because the scaling and the second spectrumCOMP below overwrite the shared
    // vector.
    for (int c = 0; c < 3; ++c)
        r.xyz[static_cast<size_t>(c)] = GV::XYZvector(c);
    r.brightness = GV::XYZvector(1) / kEnergyY2 * kLumens;
    if (!colour || !BrightEnough(r.brightness))
        return r;
    auto toY100 = [] {
        // Y is saved first because the loop replaces it at c = 1; Z would otherwise be divided by
        // 100.
        const double y0 = GV::XYZvector(1);
        for (int c = 0; c < 3; ++c)
            GV::XYZvector(c) = 100 * GV::XYZvector(c) / y0;
    };
    toY100();
    GV::XYZ2xyY(u"E", 2);
    double duv = 0;
    GV::xy2CCT_NIST2013(GV::xyYvector, r.cct, duv);
    // This replaces the 2 degree values with 10 degree ones, so the CCT has to be finished by now.
    GV::spectrumCOMP(QStringLiteral("E"), 10, QStringLiteral("XYZ"));
    toY100();
    GV::XYZ2LuvP(u"E", 10);
    r.u = GV::LuvPvector(1);
    r.v = GV::LuvPvector(2);
    return r;
}

// Not-a-number already fails the comparison; the finite test turns infinity away.
bool BrightEnough(double brightness) { return std::isfinite(brightness) && brightness >= 1.0; }

}  // namespace iso
