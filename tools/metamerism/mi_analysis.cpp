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
#include "colour/white_points.h"
#include "colour/working_vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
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

// The reflectances of one side, by condition.
using Spectrum = std::array<double, 36>;
using SideSpectra = std::array<Spectrum, 3>;

// The reflectance of every computed condition of side s (its indices
// checked once each); the last of them is left in spectrumVector, as a
// computation of the conditions in turn leaves it.
SideSpectra gather(const Results& r, const Selection& sel, int s) {
    SideSpectra spectra;  // only the computed conditions are filled and read
    const A3& m = r.MI_spectrumMx;
    const size_t stride = z(m.extent(1)) * z(m.extent(2));
    int last = 2;
    while (last >= 0 && !sel.processed(last))
        --last;
    for (int c = 0; c <= 2; ++c) {
        if (!sel.processed(c))
            continue;
        const double* first = &m(0, c, s);
        (void)m(35, c, s);
        double* const to = spectra[z(c)].data();
        if (c == last) {
            // Written to spectrumVector as it is read.
            (void)GV::spectrumVector(35);
            double* const vector = GV::spectrumVector.data();
            for (size_t w = 0; w <= 35; ++w)
                vector[w] = to[w] = first[w * stride];
        } else {
            for (size_t w = 0; w <= 35; ++w)
                to[w] = first[w * stride];
        }
    }
    return spectra;
}

// A light of the selectors as one call uses it: looked up once, since
// neither the selection nor the whites change within a call.
struct Light {
    Light(const QString& name, const Selection& sel)
        : available(sel.available(name)), integration(name, sel.observer, &whiteName),
          white(GV::NamedWhite(whiteName, sel.observer)) {}
    bool available;
    QString whiteName;  // the name the spectral routine's output step uses
    GV::Light10nm integration;
    colour::White white;
};

// `out` emptied for a new text, keeping its buffer where no one shares it.
QString& emptied(QString& out) {
    if (out.isDetached())
        out.resize(0);
    else
        out = QString();
    return out;
}

// The read-outs' masks, each read once.
using Mask = const text::ParsedMask*;
Mask TwoDecimals() { static const text::ParsedMask m(u"#.00"); return &m; }
Mask SignedTwoDecimals() { static const text::ParsedMask m(u"-#.00"); return &m; }
Mask SignedOneDecimal() { static const text::ParsedMask m(u"-#.0"); return &m; }

// A read-out of numbers under their masks, " / " between them, written into
// the read-out's own text: made in one buffer and added at once where each
// number takes the writer's shortcut, else number by number.
void setNumbers(QString& out, std::initializer_list<std::pair<double, Mask>> numbers,
                QLatin1StringView before = {}) {
    const QChar separator = text::DecimalSeparator();
    constexpr QStringView kJoin = u" / ";
    // The prefix, three numbers and their joins.
    char16_t line[8 + 3 * (text::kPlainFixedRoom + 3)];
    char16_t* end = std::copy(before.data(), before.data() + before.size(), line);
    bool first = true;
    for (const auto& [value, mask] : numbers) {
        if (!end)
            break;
        if (!first)
            end = std::copy(kJoin.utf16(), kJoin.utf16() + kJoin.size(), end);
        first = false;
        end = text::WritePlainFixed(end, value, *mask, separator);
    }
    // A reserve of the capacity it has would allocate again: only a short buffer grows.
    const qsizetype room = before.size() + 12 * qsizetype(numbers.size());
    if (emptied(out).capacity() < room)
        out.reserve(room);
    if (end) {
        out.append(reinterpret_cast<const QChar*>(line), end - line);
        return;
    }
    out += before;
    first = true;
    for (const auto& [value, mask] : numbers) {
        if (!first)
            out += kJoin;
        first = false;
        text::AppendFormat(out, value, *mask, separator);
    }
}

void setZeroText(QString& out) {
    setNumbers(out, {{0.0, SignedTwoDecimals()}, {0.0, SignedTwoDecimals()}, {0.0, SignedTwoDecimals()}});
}

// The corrected values are compared signed: a negative a* or b* keeps two decimals.
Mask correctedMask(double v) { return v < 99.95 ? SignedTwoDecimals() : SignedOneDecimal(); }

// The colour of column j of condition c: its values, and its text where the
// condition is shown.
void storeColumn(Results& r, Texts& t, const Selection& sel, const GV::XYZLab& colour, int c, int j) {
    if (sel.condition == c)
        GV::WriteLabText(t.data[z(j)], colour.lab);
    for (int k = 0; k <= 2; ++k) {
        r.MI_XYZ(k, c, j) = colour.xyz[z(k)];
        r.MI_Lab(k, c, j) = colour.lab[z(k)];
    }
}

// One column of `side` under the light `l` of illuminant row `i` of condition `c`.
void computeColumn(Results& r, Texts& t, const Selection& sel, const Light& l, const Spectrum& reflectance, int c,
                   int s, int i) {
    const int j = 2 * s + i;
    const bool shown = sel.condition == c;
    if (!l.available) {
        for (int k = 0; k <= 2; ++k) {
            r.MI_XYZ(k, c, j) = 0;
            r.MI_Lab(k, c, j) = 0;
        }
        if (shown)
            setZeroText(t.data[z(j)]);
        return;
    }
    storeColumn(r, t, sel, GV::LabValuesUnder(l.integration, l.white, reflectance), c, j);
}

// Both columns of `side` of condition `c`: where both lights are available,
// their colours side by side (LabValuesUnderBoth), else column by column.
void computeColumns(Results& r, Texts& t, const Selection& sel, const std::array<Light, 2>& lights,
                    const Spectrum& reflectance, int c, int s) {
    if (!lights[0].available || !lights[1].available) {
        computeColumn(r, t, sel, lights[0], reflectance, c, s, 0);
        computeColumn(r, t, sel, lights[1], reflectance, c, s, 1);
        return;
    }
    const std::array<GV::XYZLab, 2> colours = GV::LabValuesUnderBoth(
        lights[0].integration, lights[0].white, lights[1].integration, lights[1].white, reflectance);
    for (int i = 0; i <= 1; ++i)
        storeColumn(r, t, sel, colours[z(i)], c, 2 * s + i);
}

// The sample under the test illuminant corrected by the reference's
// ratio under the reference illuminant (CIE 15 multiplicative correction).
void computeCorrected(Results& r, Texts& t, const Selection& sel, colour::White white, int c, int s) {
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
        const double xyz[3] = {GV::XYZvector(0), GV::XYZvector(1), GV::XYZvector(2)};
        double lab[3];
        colour::XYZToLab(xyz, white, lab);
        for (int k = 0; k <= 2; ++k)
            GV::LabVector(k) = lab[k];
    }
    for (int k = 0; k <= 2; ++k)
        r.MI_Lab_MC(k, c) = GV::LabVector(k);
    if (sel.condition == c) {
        const double L = r.MI_Lab_MC(0, c), a = r.MI_Lab_MC(1, c), b = r.MI_Lab_MC(2, c);
        setNumbers(t.data[4], {{L, correctedMask(L)}, {a, correctedMask(a)}, {b, correctedMask(b)}});
    }
}

// The patch colour of display values `rgbPrime`: each level rounded and held within 0..255.
QColor displayColour(const std::array<double, 3>& rgbPrime) {
    auto level = [](double v) {
        if (!std::isfinite(v))
            return 0;
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return QColor(level(rgbPrime[0]), level(rgbPrime[1]), level(rgbPrime[2]));
}

// The cone space a patch is adapted to D50 in: the display transform's own.
GV::ConeSpace patchCone(const Display& d) { return d.display ? d.display->Adaptation() : GV::ConeSpace::Bradford; }

// The matrix that adapts a patch from the white `from` to D50.
GV::Mat3 patchAdaptation(const Selection& sel, const Display& d, const QString& from) {
    return GV::CAT_matrixOf(patchCone(d), from, QStringLiteral("D50"), sel.observer);
}

// The patches of one condition, their colours waiting for the display
// transforms, which then take both patches in one call each.
struct PendingPatches {
    int count = 0;
    std::array<int, 2> column{};
    double xyz[2][3]{};
};

// Patch j from XYZvector (adapted to D50 by `toD50` when given): without
// colour management it keeps its colour and carries no mark; else its
// D50 colour waits in `pending` for the display transforms.
void setPatch(Results& r, Texts& t, const Display& d, int j, const GV::Mat3* toD50, PendingPatches& pending) {
    if (toD50)
        GV::CAT_use(*toD50, true);
    if (!d.usable()) {
        t.mark[z(j)].clear();
        t.markColour[z(j)] = r.PatchColor[z(j)];
        return;
    }
    const double* xyz = colour::FirstThree(GV::XYZvector);
    const int k = pending.count++;
    pending.column[z(k)] = j;
    for (int i = 0; i <= 2; ++i)
        pending.xyz[k][i] = xyz[i];
}

// A patch's colour and mark from its display values.
void showPatch(Results& r, Texts& t, int j, const GV::DisplayLevels& levels, double Y) {
    r.PatchColor[z(j)] = displayColour(levels.rgbPrime);
    if (levels.outOfGamut == 1) {
        t.markColour[z(j)] = Y < 18.4 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
        t.mark[z(j)] = QStringLiteral(" ! ");
    } else {
        t.markColour[z(j)] = r.PatchColor[z(j)];
        t.mark[z(j)].clear();
    }
}

// The waiting patches through the display transforms, in one call of each
// where the transforms take them so, else one at a time.
void showPatches(Results& r, Texts& t, const Display& d, const PendingPatches& pending) {
    if (pending.count == 0)
        return;
    std::array<GV::DisplayLevels, 2> levels;
    if (GV::XYZ2RGBprime_DisplayColours(*d.display, *d.proofing, pending.xyz, pending.count, levels.data())) {
        for (int k = 0; k < pending.count; ++k)
            showPatch(r, t, pending.column[z(k)], levels[z(k)], pending.xyz[k][1]);
        return;
    }
    double* const xyzVector = colour::FirstThree(GV::XYZvector);
    for (int k = 0; k < pending.count; ++k) {
        std::copy(pending.xyz[k], pending.xyz[k] + 3, xyzVector);
        GV::XYZ2RGBprime_Display(*d.display, *d.proofing);
        GV::DisplayLevels one;
        one.rgbPrime = {GV::RGBprime(0), GV::RGBprime(1), GV::RGBprime(2)};
        one.outOfGamut = GV::CLIPstatus(3);
        showPatch(r, t, pending.column[z(k)], one, pending.xyz[k][1]);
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

// What MI_input has just computed of the side for ciiOf: its reflectances and
// the two lights its columns were computed under.
struct Intake {
    const SideSpectra& spectra;
    const std::array<Light, 2>& lights;
};

void ciiOf(Results& r, Texts& t, const Selection& sel, const Display& d, int s, const Intake* given);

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
    const std::array<Light, 2> lights{Light(sel.illuminant[0], sel), Light(sel.illuminant[1], sel)};
    // The corrected sample takes the white of the test illuminant's own name.
    const colour::White correctedWhite = lights[1].whiteName == sel.illuminant[1]
                                             ? lights[1].white
                                             : GV::NamedWhite(sel.illuminant[1], sel.observer);
    const SideSpectra spectra = gather(r, sel, side);
    for (int c = 0; c <= 2; ++c) {
        if (!sel.processed(c)) {
            zeroCondition(r, c, side);
            continue;
        }
        computeColumns(r, t, sel, lights, spectra[z(c)], c, side);
        computeCorrected(r, t, sel, correctedWhite, c, side);
    }
    const Intake intake{spectra, lights};
    ciiOf(r, t, sel, d, side, &intake);
    MI_deltaE(r, t, sel);
    MI_MIcompute(r, t, sel);
}

void MI_CIIcompute(Results& r, Texts& t, const Selection& sel, const Display& d, int s) {
    ciiOf(r, t, sel, d, s, nullptr);
}

namespace {

// One run of ciiOf over the conditions of side s. The selection and the
// whites do not change within the run: the lights, the formula and each
// adaptation matrix are looked up or built once (a matrix the first time it
// is needed) and serve every condition.
class CiiRun {
public:
    CiiRun(Results& r, Texts& t, const Selection& sel, const Display& d, int s, const SideSpectra& spectra,
           const Intake* given)
        : r_(r), t_(t), sel_(sel), d_(d), s_(s), spectra_(spectra), R_(sel.ciiIlluminant),
          sameColumn_(sameColumnOf(sel, given)), rOk_(sel.available(R_)),
          tOk_{sel.available(sel.illuminant[0]), sel.available(sel.illuminant[1])},
          reference_(sameColumn_ >= 0 ? given->lights[z(sameColumn_)] : ownReference_.emplace(R_, sel)),
          // The adapted colour takes the white of the reference's own name.
          adaptedWhite_(reference_.whiteName == R_ ? reference_.white : GV::NamedWhite(R_, sel.observer)),
          formula_(GV::DeltaEFormulaByName(sel.formula)), weighting_(GV::PreferenceWeighting()) {}

    // The CII of both columns of condition c, and the labels and patches of
    // the condition shown.
    void condition(int c) {
        if (!sel_.processed(c)) {
            r_.MI_CIIvalue(c, 2 * s_) = 0;
            r_.MI_CIIvalue(c, 2 * s_ + 1) = 0;
            return;
        }
        // The colour under the reference illuminant is the same for both
        // test illuminants: it is placed once per condition.
        bool referencePlaced = false;
        PendingPatches pending;
        if (rOk_ && tOk_[0] && tOk_[1])
            bothColumns(c, referencePlaced, pending);
        else
            eachColumn(c, referencePlaced, pending);
        showPatches(r_, t_, d_, pending);
    }

private:
    struct Kept {
        bool built = false;
        GV::Mat3 m{};
    };
    template <class Build>
    static const GV::Mat3& kept(Kept& k, Build build) {
        if (!k.built) {
            k.m = build();
            k.built = true;
        }
        return k.m;
    }

    // A reference illuminant that is one of the two illuminants is the same
    // light: its colour of a condition is the column MI_input has just
    // computed under it, and its light is the one MI_input looked up.
    static int sameColumnOf(const Selection& sel, const Intake* given) {
        if (given)
            for (int i = 0; i <= 1; ++i)
                if (sel.ciiIlluminant == sel.illuminant[z(i)])
                    return i;
        return -1;
    }

    // The whites the matrices take, each looked up once and only when a
    // matrix needs it: CII_AdaptationMatrix from each test white to the
    // reference's, patchAdaptation from the reference's to D50.
    const GV::Vec3& whiteR() {
        if (!referenceWhite_)
            referenceWhite_ = GV::WhiteByName(R_, sel_.observer);
        return *referenceWhite_;
    }
    const GV::Vec3& whiteD50() {
        if (!d50White_)
            d50White_ = GV::WhiteByName(QStringLiteral("D50"), sel_.observer);
        return *d50White_;
    }
    const GV::Mat3& toReferenceFrom(int i) {
        return kept(toReference_[z(i)], [&] {
            return GV::CAT_matrixOf(GV::CII_ConeSpace(), GV::WhiteByName(sel_.illuminant[z(i)], sel_.observer),
                                    whiteR());
        });
    }

    // The reference colour of condition c where the CII routines read it:
    // row 0 of DLxx, and spaceVector where it is MI_input's column.
    void placeReference(int c, bool& placed) {
        if (placed)
            return;
        std::array<double, 3> referenceLab{};
        if (sameColumn_ >= 0) {
            // What the computation under the light leaves in
            // spaceVector; XYZvector and LabVector are written after it.
            double* const space = colour::FirstThree(GV::spaceVector);
            for (int k = 0; k <= 2; ++k)
                space[k] = referenceLab[z(k)] = r_.MI_Lab(k, c, 2 * s_ + sameColumn_);
        } else {
            referenceLab = GV::LabValuesUnder(reference_.integration, reference_.white, spectra_[z(c)]).lab;
        }
        double* const row0 = GV::DLxx.block(0);
        for (int k = 0; k <= 2; ++k)
            row0[k] = referenceLab[z(k)];
        placed = true;
    }

    // The label and the patch of column 2 s + i of the condition shown, the
    // patch's colour taken from XYZvector.
    void show(int c, int i, PendingPatches& pending) {
        const int j = 2 * s_ + i;
        const QString& T = sel_.illuminant[z(i)];
        if (rOk_ ? tOk_[z(i)] : R_ == T)
            setNumbers(t_.cii[z(j)], {{r_.MI_CIIvalue(c, j), TwoDecimals()}}, QLatin1StringView("CII: "));
        else
            t_.cii[z(j)] = QStringLiteral("CII: N.A.");
        if (tOk_[z(i)]) {
            const GV::Mat3& toD50 =
                rOk_ ? kept(toD50FromReference_, [&] { return GV::CAT_matrixOf(patchCone(d_), whiteR(), whiteD50()); })
                     : kept(toD50FromTest_[z(i)], [&] { return patchAdaptation(sel_, d_, T); });
            setPatch(r_, t_, d_, j, &toD50, pending);
        } else {
            setPatch(r_, t_, d_, j, nullptr, pending);
        }
    }

    // Both columns against the one reference colour, side by side.
    void bothColumns(int c, bool& referencePlaced, PendingPatches& pending) {
        placeReference(c, referencePlaced);
        std::array<GV::Vec3, 2> xyz, adapted;
        for (int i = 0; i <= 1; ++i)
            for (int k = 0; k <= 2; ++k)
                xyz[z(i)][z(k)] = r_.MI_XYZ(k, c, 2 * s_ + i);
        const std::array<double, 2> cii = GV::CII_CIECAT02AdaptedBoth(
            {&toReferenceFrom(0), &toReferenceFrom(1)}, xyz, adaptedWhite_, formula_, weighting_, adapted);
        r_.MI_CIIvalue(c, 2 * s_) = cii[0];
        r_.MI_CIIvalue(c, 2 * s_ + 1) = cii[1];
        if (sel_.condition != c)
            return;
        double* const xyzVector = colour::FirstThree(GV::XYZvector);
        for (int i = 0; i <= 1; ++i) {
            for (int k = 0; k <= 2; ++k)
                xyzVector[k] = adapted[z(i)][z(k)];
            show(c, i, pending);
        }
    }

    // One column at a time, where the reference or a test illuminant is
    // not available: such a column's CII is 0.
    void eachColumn(int c, bool& referencePlaced, PendingPatches& pending) {
        double* const xyzVector = colour::FirstThree(GV::XYZvector);
        for (int i = 0; i <= 1; ++i) {
            const int j = 2 * s_ + i;
            const bool ok = rOk_ && tOk_[z(i)];
            if (ok)
                placeReference(c, referencePlaced);
            for (int k = 0; k <= 2; ++k)
                xyzVector[k] = r_.MI_XYZ(k, c, j);
            r_.MI_CIIvalue(c, j) =
                ok ? GV::CII_CIECAT02AdaptedBy(toReferenceFrom(i), adaptedWhite_, formula_, weighting_) : 0.0;
            if (sel_.condition == c)
                show(c, i, pending);
        }
    }

    Results& r_;
    Texts& t_;
    const Selection& sel_;
    const Display& d_;
    const int s_;
    const SideSpectra& spectra_;
    const QString& R_;
    const int sameColumn_;
    const bool rOk_;
    const std::array<bool, 2> tOk_;
    std::optional<Light> ownReference_;
    const Light& reference_;
    const colour::White adaptedWhite_;
    const GV::DeltaEFormula formula_;
    const GV::DifferenceWeighting weighting_;
    // To the reference white from each test white; to D50 from the reference
    // white (both columns) or from each test white.
    std::array<Kept, 2> toReference_, toD50FromTest_;
    Kept toD50FromReference_;
    std::optional<GV::Vec3> referenceWhite_, d50White_;
};

// MI_CIIcompute with what MI_input has computed of the side, or with its
// reflectances gathered here when `given` is null.
void ciiOf(Results& r, Texts& t, const Selection& sel, const Display& d, int s, const Intake* given) {
    t.repaint = true;
    if (!t.hasData(s)) {
        for (int j : {2 * s, 2 * s + 1}) {
            t.cii[z(j)] = QStringLiteral("CII:");
            r.PatchColor[z(j)] = PatchGrey();
            t.mark[z(j)].clear();
        }
        return;
    }
    SideSpectra own;
    if (!given)
        own = gather(r, sel, s);
    CiiRun run(r, t, sel, d, s, given ? given->spectra : own, given);
    for (int c = 0; c <= 2; ++c)
        run.condition(c);
}

}  // namespace

namespace {

// The difference of formula row 0..6, the formula of the row's name; null
// for any other row.
GV::DeltaEFormula rowFormula(int formulaRow) {
    const QStringList& rows = FormulaRows();
    return formulaRow >= 0 && formulaRow < rows.size() ? GV::DeltaEFormulaByName(rows[formulaRow]) : nullptr;
}

// The pair in the rows of DLxx, as the shared differences read it.
void storeRows(const GV::LabColour& ref, const GV::LabColour& sample) {
    double* const row0 = GV::DLxx.block(0);
    double* const row1 = GV::DLxx.block(1);
    row0[0] = ref.L, row0[1] = ref.a, row0[2] = ref.b;
    row1[0] = sample.L, row1[1] = sample.a, row1[2] = sample.b;
}

}  // namespace

double MI_deltaE_COMP(int formulaRow) {
    const GV::DeltaEFormula formula = rowFormula(formulaRow);
    return formula ? formula(GV::DLxxRow(0), GV::DLxxRow(1), GV::PreferenceWeighting()) : 0.0;
}

void MI_deltaE(Results& r, Texts& t, const Selection& sel) {
    if (!t.hasData(0) || !t.hasData(1)) {
        for (QString& s : t.smi)
            s.clear();
        return;
    }
    // The row and the weighting do not change within the call.
    const GV::DeltaEFormula formula = rowFormula(sel.formulaRow);
    const GV::DeltaEFormulaPair paired = GV::PairedFormula(formula);
    const GV::DifferenceWeighting weighting = GV::PreferenceWeighting();
    // The pairs of every computed condition, n 0 and 1 the pairs under the
    // two illuminants, 2 the test-illuminant colour and the corrected sample;
    // their differences are taken two at a time.
    struct Difference {
        int c, n;
        GV::LabColour ref, sample;
    };
    std::array<Difference, 9> pairs;
    size_t count = 0;
    for (int c = 0; c <= 2; ++c) {
        if (!sel.processed(c)) {
            for (int n = 0; n <= 2; ++n)
                r.MI_DEvalue(c, n) = 0;
            continue;
        }
        const auto column = [&](int j) { return GV::LabColour{r.MI_Lab(0, c, j), r.MI_Lab(1, c, j), r.MI_Lab(2, c, j)}; };
        for (int n = 0; n <= 1; ++n)
            pairs[count++] = {c, n, column(n), column(n + 2)};
        pairs[count++] = {c, 2, column(1), GV::LabColour{r.MI_Lab_MC(0, c), r.MI_Lab_MC(1, c), r.MI_Lab_MC(2, c)}};
    }
    if (count == 0)
        return;
    auto write = [&](const Difference& p, double value) {
        r.MI_DEvalue(p.c, p.n) = value;
        if (sel.condition == p.c)
            setNumbers(t.smi[z(p.n)], {{value, TwoDecimals()}});
    };
    size_t k = 0;
    for (; k + 1 < count; k += 2) {
        const GV::LabColour refs[2] = {pairs[k].ref, pairs[k + 1].ref};
        const GV::LabColour samples[2] = {pairs[k].sample, pairs[k + 1].sample};
        const std::array<double, 2> values = GV::DeltaEPair(formula, paired, refs, samples, weighting);
        write(pairs[k], values[0]);
        write(pairs[k + 1], values[1]);
    }
    if (k < count)
        write(pairs[k], formula ? formula(pairs[k].ref, pairs[k].sample, weighting) : 0.0);
    // The rows of DLxx hold the last pair, as the differences taken one by
    // one leave them.
    storeRows(pairs[count - 1].ref, pairs[count - 1].sample);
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
            setNumbers(t.mi, {{r.MI_value(c), TwoDecimals()}});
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
