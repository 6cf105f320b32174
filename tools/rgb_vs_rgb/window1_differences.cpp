// Colour differences between the two sides and the L*C*h neighbour ranking of the deck chips.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/adaptation.h"
#include "colour/colour_difference.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/radius_search.h"
#include "colour/text_format.h"
#include "platform/desktop.h"
#include "tools/rgb_vs_rgb/difference_table.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace GV = GlobalVariables;


namespace tools {

namespace {

// The symbol captions of a formula: CIEDE2000 names its weighted parts apart.
void setDeltaSymbols(Window1& w, int formula) {
    const bool de2000 = formula == 12 || formula == 13;
    w.DeltaText(6).SetText(de2000 ? QStringLiteral("Loo") : QStringLiteral("L*"));
    w.DeltaText(7).SetText(de2000 ? QStringLiteral("Coo") : QStringLiteral("C*"));
    w.DeltaText(8).SetText(de2000 ? QStringLiteral("Hoo") : QStringLiteral("H*"));
    w.DeltaText(10).SetText(de2000 ? QStringLiteral("h'") : QStringLiteral("h"));
}

GV::LabColour fromVector(const GV::Array<double, 1>& v) { return {v(0), v(1), v(2)}; }

GV::LabColour fromRow(const GV::Array<double, 2>& a, int row) { return {a(row, 0), a(row, 1), a(row, 2)}; }

}  // namespace

void Window1::DeltaGroup_Open() {
    framework::RectangleShape& group = DeltaGroup();
    group.SetFillColor(QColor(0xC0, 0xC0, 0xC0));
    group.SetTop(432 - 4 * GV::SM_CYshift);
}

void Window1::DeltaElistBox2_Action() {
    framework::BevelButton& menu = DeltaElistBox2();
    const int m = menu.MenuValue();
    if (m != GV::PrefRGBvsRGB_DeltaEmode) {
        if (m >= 0 && m < static_cast<int>(kDeltaFormulas.size()))
            menu.SetCaption(kDeltaFormulas[static_cast<size_t>(m)]);
        const bool pad = GV::space1mode == 1 || GV::space2mode == 1;
        GV::PrefRGBvsRGB_DeltaEmode = m;
        if (!pad) {
            displayDelta();
        } else if (GV::GUImode == 0) {
            // A pad side ranks its chips by the formula: it is searched again.
            if (GV::space1mode == 1)
                recalcLeft();
            if (GV::space2mode == 1)
                recalcRight();
        } else if (GV::GUImode == 1) {
            recalcLeft();
        } else {
            recalcRight();
        }
    }
    setDeltaSymbols(*this, m);
    menu.Invalidate();
}

void Window1::DeltaElistBox2_Open() {
    framework::BevelButton& menu = DeltaElistBox2();
    for (const QString& item : kDeltaFormulas)
        menu.AddRow(item);
    // A stored choice outside the menu shows the first item's caption; the
    // read-outs stay empty until a formula is chosen.
    const int p = GV::PrefRGBvsRGB_DeltaEmode;
    const bool known = p >= 0 && p < static_cast<int>(kDeltaFormulas.size());
    menu.SetCaption(kDeltaFormulas[known ? static_cast<size_t>(p) : 0]);
    menu.SetMenuValue(p);
    setDeltaSymbols(*this, p);
}

void Window1::DeltaBox_Open(int index) {
    framework::TextField& box = DeltaBox(index);
    box.SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    box.SetTextColor(QColor(0, 0, 0));
    box.SetReadOnly(true);
}

bool Window1::DeltaBox_ConstructContextualMenu(int index, framework::MenuItem& base, int, int) {
    static const char* const own[5] = {"Copy DeltaE*", "Copy DeltaL*", "Copy DeltaC*", "Copy DeltaH*",
                                       "Copy Delta-h"};
    if (index >= 0 && index < 5)
        base.Append(QLatin1String(own[index]));
    base.Append(QStringLiteral("Copy ALL Deltas"));
    return true;
}

bool Window1::DeltaBox_ContextualMenuAction(int index, const framework::MenuItem& item) {
    QString copy;
    if (item.text == QLatin1String("Copy ALL Deltas")) {
        for (int i = 0; i < 5; ++i)
            copy += QLatin1Char('\t') + DeltaBox(i).Text();
    } else {
        copy = DeltaBox(index).Text();
    }
    platform::Clipboard::get().SetText(text::LeftTrimmed(copy));
    return false;
}

void Window1::DeltaText_Open(int index) {
    // The delta labels show the Greek capital delta itself.
    if (index >= 0 && index <= 4)
        DeltaText(index).SetText(QString(QChar(0x0394)));
}

void Window1::D1LchSort() { lchSort(0); }

void Window1::D2LchSort() { lchSort(1); }

namespace {

// The pad's colour space: L*u*v* for the two DeltaE*uv rows of the formula
// menu, L*a*b* for every other row.
bool padUsesLuv(int menuValue) { return menuValue == 1 || menuValue == 3; }

// XYZvector converted against illuminantID into row `row` of DLxx.
void convertIntoRow(int row, bool luv) {
    if (luv) {
        GV::XYZ2LuvW1();
        for (int k = 0; k < 3; ++k)
            GV::DLxx(row, k) = GV::LuvVector(k);
    } else {
        GV::XYZ2LabW1();
        for (int k = 0; k < 3; ++k)
            GV::DLxx(row, k) = GV::LabVector(k);
    }
}

constexpr int kNoChip = 1000000;
constexpr int kCap = 201;

}  // namespace

// The L*C*h pad of a deck side: the reference colour, the candidates
// around it and the centre chip with its six neighbours.
//
// Each chip's five differences are computed once per call, in chip order,
// with the same conversions as a widening / narrowing pass would make; the
// radius schedule then runs on the stored totals. Run pass by pass over the
// chips, the schedule can cycle for ever (a count that jumps over the
// window between two radii); RadiusCandidates detects that and falls back to
// the nearest chips.
void Window1::lchSort(int side) {
    DeckSide s = deckSide(side);
    const bool ownChip = !s.isConvertTarget();
    auto& chips = ownChip ? s.compare : s.convert;
    const int count = chips.extent(1);
    const int wanted = count >= 20 ? 20 : count;
    const double extent = GV::DeltaExtent;

    // The formula menu is read once for the whole search (finding the
    // control by its name for every chip would cost more than the chip's
    // difference); DeltaCalcSort takes it from here meanwhile.
    const int formula = DeltaElistBox2().MenuValue();
    struct SearchFormula {
        std::optional<int>& slot;
        SearchFormula(std::optional<int>& s, int f) : slot(s) { slot = f; }
        ~SearchFormula() { slot.reset(); }
    } searchFormula{searchFormula_, formula};
    const bool luv = padUsesLuv(formula);

    // Reference colour into row 0.
    if (ownChip) {
        if (s.lchPick < 0 || s.lchPick >= count) {
            for (int r = 0; r <= 6; ++r)
                s.padIndex(r, 0) = kNoChip;
            return;
        }
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = chips(k + 1, s.lchPick);
        GV::illuminantID = s.illuminant;
        convertIntoRow(0, luv);
    } else {
        const int other = 1 - side;
        DeckSide o = deckSide(other);
        const bool otherIsDeck = o.spaceMode != 0;
        GV::source = otherIsDeck ? o.illuminant : (other == 0 ? GV::illuminantID1 : GV::illuminantID2);
        GV::destination = s.illuminant;
        if (GV::source != GV::destination) {
            for (int k = 0; k < 3; ++k)
                GV::XYZvector(k) = otherIsDeck ? o.xyz(k) : GV::XYZ(other, k);
            GV::CAT_make(GV::source, GV::destination, 2, true);
            GV::illuminantID = GV::destination;
            convertIntoRow(0, luv);
        } else {
            for (int k = 0; k < 3; ++k)
                GV::DLxx(0, k) = otherIsDeck ? (luv ? o.luv(k) : o.lab(k))
                                             : (luv ? GV::Luv(other, k) : GV::Lab(other, k));
        }
    }

    // The five results of every chip, once.
    GV::illuminantID = s.illuminant;
    std::vector<std::array<double, 5>> results(static_cast<std::size_t>(count));
    std::vector<double> totals(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = chips(k + 1, c);
        convertIntoRow(1, luv);
        auto& r = results[std::size_t(c)];
        r = {0, 0, 0, 0, 0};
        DeltaCalcSort(r[0], r[1], r[2], r[3], r[4]);
        totals[std::size_t(c)] = r[0];
    }
    GV::RadiusSchedule schedule;
    schedule.fewest = wanted;
    schedule.capacity = kCap;
    const GV::RadiusResult found =
        count > 0 ? GV::RadiusCandidates(totals, schedule) : GV::RadiusResult{};
    const int n = int(found.entries.size());
    for (int row = 0; row < n; ++row) {
        const int c = found.entries[std::size_t(row)];
        const auto& r = results[std::size_t(c)];
        s.sort(0, row) = c;
        s.sort(1, row) = r[0];
        s.sort(2, row) = r[1];
        s.sort(3, row) = r[2];
        s.sort(4, row) = r[4];
        s.sort(5, row) = std::abs(r[2]) + std::abs(r[3]);
        s.sort(6, row) = std::abs(r[1]) + std::abs(r[3]);
        s.sort(7, row) = std::abs(r[1]) + std::abs(r[2]);
    }

    // Second stage: the centre and the six neighbours.
    if (n == 0) {
        for (int r = 0; r <= 6; ++r)
            s.padIndex(r, 0) = kNoChip;
        return;
    }
    auto F = [&](int field, int row) { return s.sort(field, row); };
    int centre = 0;
    for (int row = 1; row < n; ++row)
        if (F(1, row) < F(1, centre))
            centre = row;
    auto wrap = [](double x) { return x < -180 ? x + 360 : (x > 180 ? x - 360 : x); };
    const double P = GV::DeltaPad;
    // minus / plus per attribute: lightness, chroma, hue.
    int result[3][2];
    const int diffField[3] = {2, 3, 4};
    const int rankField[3] = {5, 6, 7};
    for (int a = 0; a < 3; ++a) {
        const int k = diffField[a], rk = rankField[a];
        int start = 0;
        for (int row = 1; row < n; ++row)
            if (F(rk, row) > F(rk, start))
                start = row;
        int minus = start, plus = start;
        auto D = [&](int row) { return a == 2 ? wrap(F(4, row)) : F(k, row); };
        const double dc = D(centre);
        for (int row = 0; row < n; ++row) {
            if (row == centre)
                continue;
            const double d = D(row) - dc;
            if (-extent < d && d < -P && F(rk, minus) > F(rk, row))
                minus = row;
            if (P < d && d < extent && F(rk, plus) > F(rk, row))
                plus = row;
        }
        if (minus == start && F(k, start) - F(k, centre) >= 0)
            minus = kCap;
        if (plus == start && F(k, start) - F(k, centre) <= 0)
            plus = kCap;
        result[a][0] = minus;
        result[a][1] = plus;
    }
    s.padIndex(0, 0) = int(F(0, centre));
    s.lchPick = s.padIndex(0, 0);
    auto chipOf = [&](int row) { return row == kCap ? kNoChip : int(F(0, row)); };
    s.padIndex(5, 0) = chipOf(result[0][0]);
    s.padIndex(2, 0) = chipOf(result[0][1]);
    s.padIndex(4, 0) = chipOf(result[1][0]);
    s.padIndex(1, 0) = chipOf(result[1][1]);
    s.padIndex(6, 0) = chipOf(result[2][0]);
    s.padIndex(3, 0) = chipOf(result[2][1]);
}

void Window1::DeltaCalc() {
    // Each side from its deck chip or its own space values.
    SidePairs sides;
    for (int side = 0; side < 2; ++side) {
        const size_t i = static_cast<size_t>(side);
        if ((side == 0 ? GV::space1mode : GV::space2mode) != 0) {
            sides.lab[i] = fromVector(side == 0 ? GV::D1Lab : GV::D2Lab);
            sides.luv[i] = fromVector(side == 0 ? GV::D1Luv : GV::D2Luv);
            sides.labD50[i] = fromVector(side == 0 ? GV::D1LabD50 : GV::D2LabD50);
            sides.luvD50[i] = fromVector(side == 0 ? GV::D1LuvD50 : GV::D2LuvD50);
        } else {
            sides.lab[i] = fromRow(GV::Lab, side);
            sides.luv[i] = fromRow(GV::Luv, side);
            sides.labD50[i] = fromRow(GV::LabD50, side);
            sides.luvD50[i] = fromRow(GV::LuvD50, side);
        }
    }
    const double sign = GV::GUImode == 2 ? -1.0 : 1.0;
    const DifferenceRows table = DifferenceTable(sides, sign, GV::CurrentWeighting());
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 5; ++c)
            GV::Delta(r, c) = table[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

// The chip-ranking difference between DLxx row 0 (reference) and row 1
// (sample) by the formula of the formula menu: DeltaE*ab / DeltaE*uv split
// here, CIE94, CMC and CIEDE2000 through the shared component kernel with
// the weighting the window's modes set. Sample minus reference, no sign.
void Window1::DeltaCalcSort(double& dE, double& dL, double& dC, double& dH, double& dh) {
    const int m = searchFormula_ ? *searchFormula_ : DeltaElistBox2().MenuValue();
    if (m < 0 || m > 13)
        return;
    if (m <= 3) {
        dE = std::sqrt(std::pow(GV::DLxx(1, 0) - GV::DLxx(0, 0), 2) + std::pow(GV::DLxx(1, 1) - GV::DLxx(0, 1), 2) +
                       std::pow(GV::DLxx(1, 2) - GV::DLxx(0, 2), 2));
        Munsell::DeltaLCh_ab(dE, dL, dC, dH, dh);
        return;
    }
    GV::DifferenceParts parts;
    const GV::LabColour ref = GV::DLxxRow(0), sample = GV::DLxxRow(1);
    switch (m) {
    case 4: case 6: parts = GV::DifferenceComponents(GV::DifferenceFormula::CIE94, ref, sample, 1, 1, GV::CurrentWeighting()); break;
    case 5: case 7: parts = GV::DifferenceComponents(GV::DifferenceFormula::CIE94, ref, sample, 2, 1, GV::CurrentWeighting()); break;
    case 8: case 10: parts = GV::DifferenceComponents(GV::DifferenceFormula::CMC, ref, sample, 2, 1, GV::CurrentWeighting()); break;
    case 9: case 11: parts = GV::DifferenceComponents(GV::DifferenceFormula::CMC, ref, sample, 1, 1, GV::CurrentWeighting()); break;
    default: parts = GV::DifferenceComponents(GV::DifferenceFormula::CIEDE2000, ref, sample); break;
    }
    dE = parts.total;
    dL = parts.dL;
    dC = parts.dC;
    dH = parts.dH;
    dh = parts.dh;
}

void Window1::DeltaLCh_ab(double& dE, double& dL, double& dC, double& dH, double& dh) {
    Munsell::DeltaLCh_ab(dE, dL, dC, dH, dh);
}

void Window1::displayDelta() {
    const int left = GV::space1mode != 0 ? GV::Deck1illuminant : GV::illuminantID1;
    const int right = GV::space2mode != 0 ? GV::Deck2illuminant : GV::illuminantID2;
    const int r = GV::PrefRGBvsRGB_DeltaEmode;
    if (r < 0 || r > 13)
        return;
    const bool na = OwnIlluminantRow(r) && left != right;
    for (int i = 0; i < 5; ++i) {
        GV::aString = na ? QStringLiteral("N.A.") : DeltaBoxText(GV::Delta(r, i));
        DeltaBox(i).SetText(GV::aString);
    }
}

}  // namespace tools
