#include "tools/metamerism/mi_analysis.h"

#include "colour/adaptation.h"
#include "colour/cct.h"
#include "colour/colour_difference.h"
#include "colour/colour_inconstancy.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/rendering_cri.h"
#include "colour/spectral.h"
#include "colour/text_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace GV = GlobalVariables;

namespace mi {

namespace {

// 100 / the sum of the colour-matching function ybar over 380..730 nm: the
// scale of illuminant "E" for 2 and 10 degrees.
constexpr double kE2 = 9.3586471387;
constexpr double kE10 = 8.5733880016;
// 683 lm/W x 10 nm x 0.001 W per mW.
constexpr double kLuminous = 6.83;

size_t z(int i) { return static_cast<size_t>(i); }

void copySpectrum(const Results& r, int c, int s) {
    for (int w = 0; w <= 35; ++w)
        GV::spectrumVector(w) = r.MI_spectrumMx(w, c, s);
}

// `out` emptied for a new text, keeping its buffer where no one shares it.
QString& emptied(QString& out) {
    if (out.isDetached())
        out.resize(0);
    else
        out = QString();
    return out;
}

// A read-out of numbers under their masks, " / " between them, written into
// the read-out's own text.
void setNumbers(QString& out, std::initializer_list<std::pair<double, const char16_t*>> numbers,
                QLatin1StringView before = {}) {
    const QChar separator = text::DecimalSeparator();
    emptied(out).reserve(before.size() + 12 * qsizetype(numbers.size()));
    out += before;
    bool first = true;
    for (const auto& [value, mask] : numbers) {
        if (!first)
            out += QLatin1StringView(" / ");
        first = false;
        text::AppendFormat(out, value, mask, separator);
    }
}

void setZeroText(QString& out) { setNumbers(out, {{0.0, u"-#.00"}, {0.0, u"-#.00"}, {0.0, u"-#.00"}}); }

// The corrected values are compared signed: a negative a* or b* keeps two decimals.
const char16_t* correctedMask(double v) { return v < 99.95 ? u"-#.00" : u"-#.0"; }

// One column of `side` under illuminant row `i` of condition `c`.
void computeColumn(Results& r, Texts& t, const Selection& sel, int c, int s, int i) {
    const int j = 2 * s + i;
    const QString& name = sel.illuminant[z(i)];
    const bool shown = sel.condition == c;
    if (!sel.available(name)) {
        for (int k = 0; k <= 2; ++k) {
            r.MI_XYZ(k, c, j) = 0;
            r.MI_Lab(k, c, j) = 0;
        }
        if (shown)
            setZeroText(t.data[z(j)]);
        return;
    }
    // Only the selected condition shows its text.
    if (shown)
        t.data[z(j)] = GV::spectrumCOMP(name, sel.observer, QStringLiteral("L*a*b*"));
    else
        GV::spectrumCOMPvalues(name, sel.observer, QStringLiteral("L*a*b*"));
    for (int k = 0; k <= 2; ++k) {
        r.MI_XYZ(k, c, j) = GV::XYZvector(k);
        r.MI_Lab(k, c, j) = GV::spaceVector(k);
    }
}

// The sample under the test illuminant corrected by the reference's
// ratio under the reference illuminant (CIE 15 multiplicative correction).
void computeCorrected(Results& r, Texts& t, const Selection& sel, int c, int s) {
    const bool missing = s == 1 ? !t.hasData(0) : !t.hasData(1);
    if (missing) {
        for (int k = 0; k <= 2; ++k) {
            r.MI_XYZ_MC(k, c) = 0;
            r.MI_Lab_MC(k, c) = 0;
        }
        t.data[4] = s == 1 ? QStringLiteral("Reference required!") : QString();
        return;
    }
    for (int k = 0; k <= 2; ++k) {
        const double x2r = r.MI_XYZ(k, c, 2);
        r.MI_XYZ_MC(k, c) = x2r == 0 ? 0.0 : (r.MI_XYZ(k, c, 0) * r.MI_XYZ(k, c, 3)) / x2r;
        GV::XYZvector(k) = r.MI_XYZ_MC(k, c);
    }
    if (GV::XYZvector(1) == 0) {
        for (int k = 0; k <= 2; ++k)
            GV::LabVector(k) = 0;
    } else {
        GV::XYZ2Lab(sel.illuminant[1], sel.observer);
    }
    for (int k = 0; k <= 2; ++k)
        r.MI_Lab_MC(k, c) = GV::LabVector(k);
    if (sel.condition == c) {
        const double L = r.MI_Lab_MC(0, c), a = r.MI_Lab_MC(1, c), b = r.MI_Lab_MC(2, c);
        setNumbers(t.data[4], {{L, correctedMask(L)}, {a, correctedMask(a)}, {b, correctedMask(b)}});
    }
}

void setDLxx(const Results& r, int row, int c, int j) {
    for (int k = 0; k <= 2; ++k)
        GV::DLxx(row, k) = r.MI_Lab(k, c, j);
}

QColor displayColour() {
    auto level = [](double v) {
        if (!std::isfinite(v))
            return 0;
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return QColor(level(GV::RGBprime(0)), level(GV::RGBprime(1)), level(GV::RGBprime(2)));
}

// The matrix that adapts a patch from the white `from` to D50.
GV::Mat3 patchAdaptation(const Selection& sel, const Display& d, const QString& from) {
    return GV::CAT_matrixOf(d.display ? d.display->Adaptation() : GV::ConeSpace::Bradford, from,
                            QStringLiteral("D50"), sel.observer);
}

// Patch j from XYZvector (adapted to D50 by `toD50` when given) and its mark.
void setPatch(Results& r, Texts& t, const Display& d, int j, const GV::Mat3* toD50) {
    if (toD50)
        GV::CAT_use(*toD50, true);
    if (!d.usable()) {
        // Without colour management the patch keeps its colour.
        t.mark[z(j)].clear();
        t.markColour[z(j)] = r.PatchColor[z(j)];
        return;
    }
    GV::XYZ2RGBprime_Display(*d.display, *d.proofing);
    r.PatchColor[z(j)] = displayColour();
    if (GV::CLIPstatus(3) == 1) {
        t.markColour[z(j)] = GV::XYZvector(1) < 18.4 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
        t.mark[z(j)] = QStringLiteral(" ! ");
    } else {
        t.markColour[z(j)] = r.PatchColor[z(j)];
        t.mark[z(j)].clear();
    }
}

}  // namespace

const QStringList& IlluminantRows() {
    static const QStringList rows{"A",   "B",  "C",  "D50", "D55", "D60",   "D65",
                                  "D75", "E",  "F2", "F7",  "F11", "Amb-1", "Amb-2"};
    return rows;
}

const QStringList& FormulaRows() {
    static const QStringList rows{"CIELAB",    "CIE94",     "CIE94 tex.", "CIE94 (2:2)",
                                  "CMC (2:1)", "CMC (1:1)", "CIEDE2000"};
    return rows;
}

bool Selection::available(const QString& name) const {
    if (name == QLatin1String("Amb-1"))
        return ambientLoaded[0];
    if (name == QLatin1String("Amb-2"))
        return ambientLoaded[1];
    return true;
}

namespace {

// The side's two columns and the corrected sample of condition c set to 0.
void zeroCondition(Results& r, int c, int side) {
    for (int k = 0; k <= 2; ++k) {
        r.MI_XYZ(k, c, 2 * side) = 0;
        r.MI_XYZ(k, c, 2 * side + 1) = 0;
        r.MI_Lab(k, c, 2 * side) = 0;
        r.MI_Lab(k, c, 2 * side + 1) = 0;
        r.MI_XYZ_MC(k, c) = 0;
        r.MI_Lab_MC(k, c) = 0;
    }
}

}  // namespace

void ClearSide(Results& r, int side) {
    for (int c = 0; c <= 2; ++c) {
        for (int w = 0; w <= 35; ++w)
            r.MI_spectrumMx(w, c, side) = 0;
        zeroCondition(r, c, side);
    }
}

void MI_input(Results& r, Texts& t, const Selection& sel, const Display& d, int side) {
    for (int c = 0; c <= 2; ++c) {
        if (!sel.processed(c)) {
            zeroCondition(r, c, side);
            continue;
        }
        copySpectrum(r, c, side);
        computeColumn(r, t, sel, c, side, 0);
        computeColumn(r, t, sel, c, side, 1);
        computeCorrected(r, t, sel, c, side);
    }
    MI_CIIcompute(r, t, sel, d, side);
    MI_deltaE(r, t, sel);
    MI_MIcompute(r, t, sel);
}

void MI_CIIcompute(Results& r, Texts& t, const Selection& sel, const Display& d, int s) {
    t.repaint = true;
    if (!t.hasData(s)) {
        for (int j : {2 * s, 2 * s + 1}) {
            t.cii[z(j)] = QStringLiteral("CII:");
            r.PatchColor[z(j)] = PatchGrey();
            t.mark[z(j)].clear();
        }
        return;
    }
    const QString& R = sel.ciiIlluminant;
    // The whites do not change within the call: each adaptation matrix is
    // built the first time it is needed and reused for every condition.
    struct Kept {
        bool built = false;
        GV::Mat3 m{};
    };
    std::array<Kept, 2> toReference, toD50;
    auto kept = [](Kept& k, auto build) -> const GV::Mat3& {
        if (!k.built) {
            k.m = build();
            k.built = true;
        }
        return k.m;
    };
    for (int c = 0; c <= 2; ++c) {
        if (!sel.processed(c)) {
            r.MI_CIIvalue(c, 2 * s) = 0;
            r.MI_CIIvalue(c, 2 * s + 1) = 0;
            continue;
        }
        copySpectrum(r, c, s);
        // The colour under the reference illuminant is the same for both
        // test illuminants: it is computed once per condition.
        std::array<double, 3> referenceLab{};
        bool referenceDone = false;
        for (int i = 0; i <= 1; ++i) {
            const int j = 2 * s + i;
            const QString& T = sel.illuminant[z(i)];
            const bool rOk = sel.available(R);
            const bool tOk = sel.available(T);
            if (rOk && tOk && !referenceDone) {
                GV::spectrumCOMPvalues(R, sel.observer, QStringLiteral("L*a*b*"));
                for (int k = 0; k <= 2; ++k)
                    referenceLab[z(k)] = GV::spaceVector(k);
                referenceDone = true;
            }
            for (int k = 0; k <= 2; ++k)
                GV::XYZvector(k) = r.MI_XYZ(k, c, j);
            if (rOk && tOk) {
                for (int k = 0; k <= 2; ++k)
                    GV::DLxx(0, k) = referenceLab[z(k)];
                const GV::Mat3& m =
                    kept(toReference[z(i)], [&] { return GV::CII_AdaptationMatrix(R, T, sel.observer); });
                r.MI_CIIvalue(c, j) = GV::CII_CIECAT02AdaptedBy(m, R, sel.observer, sel.formula);
            } else {
                r.MI_CIIvalue(c, j) = 0.0;
            }
            if (sel.condition != c)
                continue;
            if (rOk ? tOk : R == T)
                setNumbers(t.cii[z(j)], {{r.MI_CIIvalue(c, j), u"#.00"}}, QLatin1StringView("CII: "));
            else
                t.cii[z(j)] = QStringLiteral("CII: N.A.");
            if (tOk) {
                const QString& from = rOk ? R : T;
                setPatch(r, t, d, j, &kept(toD50[z(i)], [&] { return patchAdaptation(sel, d, from); }));
            } else {
                setPatch(r, t, d, j, nullptr);
            }
        }
    }
}

double MI_deltaE_COMP(int formulaRow) {
    switch (formulaRow) {
    case 0: return GV::CIELAB();
    case 1: return GV::CIE94(1, 1);
    case 2: return GV::CIE94(2, 1);
    case 3: return GV::CIE94(2, 2);
    case 4: return GV::CMC(2);
    case 5: return GV::CMC(1);
    case 6: return GV::CIEDE2000();
    default: return 0;
    }
}

void MI_deltaE(Results& r, Texts& t, const Selection& sel) {
    if (!t.hasData(0) || !t.hasData(1)) {
        for (QString& s : t.smi)
            s.clear();
        return;
    }
    for (int c = 0; c <= 2; ++c) {
        if (!sel.processed(c)) {
            for (int n = 0; n <= 2; ++n)
                r.MI_DEvalue(c, n) = 0;
            continue;
        }
        for (int n = 0; n <= 1; ++n) {
            setDLxx(r, 0, c, n);
            setDLxx(r, 1, c, n + 2);
            r.MI_DEvalue(c, n) = MI_deltaE_COMP(sel.formulaRow);
            if (sel.condition == c)
                setNumbers(t.smi[z(n)], {{r.MI_DEvalue(c, n), u"#.00"}});
        }
        setDLxx(r, 0, c, 1);
        for (int k = 0; k <= 2; ++k)
            GV::DLxx(1, k) = r.MI_Lab_MC(k, c);
        r.MI_DEvalue(c, 2) = MI_deltaE_COMP(sel.formulaRow);
        if (sel.condition == c)
            setNumbers(t.smi[2], {{r.MI_DEvalue(c, 2), u"#.00"}});
    }
}

void MI_MIcompute(Results& r, Texts& t, const Selection& sel) {
    if (!t.hasData(0) || !t.hasData(1)) {
        t.mi.clear();
        return;
    }
    for (int c = 0; c <= 2; ++c) {
        if (!sel.processed(c)) {
            r.MI_value(c) = 0;
            continue;
        }
        double sum = 0;
        for (int k = 0; k <= 2; ++k) {
            const double d = (r.MI_Lab(k, c, 2) - r.MI_Lab(k, c, 0)) - (r.MI_Lab(k, c, 3) - r.MI_Lab(k, c, 1));
            sum += d * d;
        }
        r.MI_value(c) = std::sqrt(sum);
        if (sel.condition == c)
            setNumbers(t.mi, {{r.MI_value(c), u"#.00"}});
    }
}

bool MI_AMBIENTcompute(Ambient& amb, int a, QString& label) {
    for (int w = 0; w <= 35; ++w)
        if (!std::isfinite(GV::spectrumVector(w)))
            return false;
    GV::spectrumCOMP(QStringLiteral("E"), 2, QStringLiteral("XYZ"));
    const double Y2 = GV::XYZvector(1);
    const double sum2 = Y2 / kE2;
    const double lux = sum2 * kLuminous;
    // Also refuses a NaN, which passes a plain "below 5" test.
    if (!(lux >= kMinimumLux) || !std::isfinite(lux))
        return false;
    const std::array<double, 3> white2{100 * GV::XYZvector(0) / Y2, 100.0, 100 * GV::XYZvector(2) / Y2};

    amb.AmbientPhotometric(a) = lux;
    for (int w = 0; w <= 35; ++w)
        GV::AmbientSpectrum(a, w) = GV::spectrumVector(w);
    for (int k = 0; k <= 2; ++k)
        GV::Ambient_XYZwhite2(a, k) = white2[z(k)];
    GV::Ambient_k2(a) = 100 / sum2;

    GV::spectrumCOMP(QStringLiteral("E"), 10, QStringLiteral("XYZ"));
    const double Y10 = GV::XYZvector(1);
    for (int k = 0; k <= 2; ++k)
        GV::Ambient_XYZwhite10(a, k) = 100 * GV::XYZvector(k) / Y10;
    GV::Ambient_k10(a) = 100 / (Y10 / kE10);

    for (int k = 0; k <= 2; ++k)
        GV::XYZvector(k) = white2[z(k)];
    GV::XYZ2xyY(u"E", 2);
    tessara::Array<double, 1> xy(1);
    xy(0) = GV::xyYvector(0);
    xy(1) = GV::xyYvector(1);
    int cct = 0;
    double duv = 0;
    // Outside the method's range the CCT reads 999 or 100001 and is used as it is.
    GV::xy2CCT_NIST2013(xy, cct, duv);
    amb.AmbientCCT[z(a)] = cct;

    amb.AmbientCRIref[z(a)] = GV::CIE13CRI_5nm(cct, QStringLiteral("Auto"));
    amb.AmbientCRI[z(a)] = GV::CRIvector(0);

    label = text::Format(lux, u"#") + QStringLiteral(" lux") + QStringLiteral("\r\n") + text::Format(cct, u"#") +
            QStringLiteral(" K") + QStringLiteral("\r\n") + QStringLiteral("CRI ") +
            text::Format(amb.AmbientCRI[z(a)], u"#") + QStringLiteral(" (") + amb.AmbientCRIref[z(a)] +
            QStringLiteral(")");
    return true;
}

}  // namespace mi
