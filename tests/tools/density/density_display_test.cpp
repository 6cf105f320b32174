// The results display over a result family, without the window: each view
// of each test with the average and the reference, the masks, the "..." and
// "n.a." texts, the shown channel and the light, run against both families.

#include "tools/density/density_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

// QString in test messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using density::DisplayOptions;
using density::DisplayScreen;
using density::Family;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A cell (row, column) or a field (row -1, column = field) and its text;
// std::nullopt where the display leaves it as is.
struct Expect {
    // A cell's column counts from 1 and a field's from 0, because at() subtracts one for cells
    // only. Cell(0, 1, ...) is therefore checked against cells[0][0], while Field(0, ...) is
    // checked against fields[0]. A cell entry must have a column of at least 1.
    int row, column;
    std::optional<QString> text;
};
Expect Cell(int r, int c, const char* t) { return {r, c, QString::fromUtf8(t)}; }
Expect Left(int r, int c) { return {r, c, std::nullopt}; }
Expect Field(int i, const char* t) { return {-1, i, QString::fromUtf8(t)}; }
Expect FieldLeft(int i) { return {-1, i, std::nullopt}; }

// The optional keeps two outcomes apart that look alike on screen: std::nullopt means the display
// did not write the place, an empty string means it blanked it. Comparing plain strings would let
// a blanked cell pass for an untouched one.
std::optional<QString> at(const DisplayScreen& s, const Expect& e) {
    if (e.row < 0)
        return s.fields[static_cast<size_t>(e.column)];
    return s.cells[static_cast<size_t>(e.row)][static_cast<size_t>(e.column - 1)];
}

// Rows other than `row` read "" in columns 1..last.
std::vector<Expect> EmptyBut(int row, int last) {
    // Passing -1 as the row matches no row, so all four are expected blank. Passing 2 and 3 gives
    // nine entries: rows 0, 1 and 3 with columns 1 to 3. The density cases stop at column 3
    // because that test leaves column 4 unwritten.
    std::vector<Expect> v;
    for (int r = 0; r < 4; ++r)
        if (r != row)
            for (int c = 1; c <= last; ++c)
                v.push_back(Cell(r, c, ""));
    return v;
}

void complete(Family& f, int test, int slot) {
    // The loop covers the patches the test has, and index 3 is raised on its own afterwards. Cases
    // that want a partly measured slot set single patch flags by hand instead and leave index 3
    // down.
    for (int k = 0; k < density::PatchesOf(test); ++k)
        f.testStatus(test, slot, k) = true;
    f.testStatus(test, slot, 3) = true;
}
// A reference grabbed under "Absolute": no paper densities.
void absoluteReference(Family& f) {
    // The -1 marks a density that does not exist, and the cases expect it to read "n.a." rather
    // than as a number. Slot index 6 holds the reference, as 5 holds the average. Call this after
    // paperReady, which writes real values into the same paperRef entries.
    for (int c = 0; c < 4; ++c) {
        f.paperRef(c) = -1.0;
        f.densRel(6, c) = -1.0;
    }
}
// White base "Paper" with the paper measured and the paper densities
// .08, .10, .12, .14 (reference .07, .06, .05, .04).
void paperReady(Family& f, DisplayOptions& o) {
    // paperGreen is a switch apart from the densities. Cases that set it back to false after this
    // call expect "..." for the paper although the four values are still stored, so the order of
    // the two matters.
    o.absolute = false;
    o.paper = true;
    o.paperGreen = true;
    const double p[] = {0.08, 0.10, 0.12, 0.14}, r[] = {0.07, 0.06, 0.05, 0.04};
    for (int c = 0; c < 4; ++c) {
        f.paper(c) = p[c];
        f.paperRef(c) = r[c];
    }
}

struct Case {
    const char* name;
    // The seed runs on a freshly built Family and DisplayOptions, so it sets just what differs
    // from the defaults. The channel and the light are checked for every case, so one that leaves
    // them out still asserts channel 0 and a light that is not green.
    std::function<void(Family&, DisplayOptions&)> seed;
    std::vector<Expect> expect;
    int channel = 0;
    bool green = false;
    std::vector<Expect> m3Expect = {};  // where the M3 family differs
};

// The order of the entries is kept, which matters because a later entry for the same place
// overrides an earlier one. The operands have to be spelled as std::vector<Expect>{...} in the
// table, since a bare braced list cannot stand beside an operator.
std::vector<Expect> operator+(std::vector<Expect> a, const std::vector<Expect>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Case>& Cases() {
    // Built on the first call and shared by the runs of both families. That is harmless, as the
    // seeds hold no state and write only to the objects passed in.
    static const std::vector<Case> cases{
        // ---- Reflection Density ----
        {"density worked row, paper and reference",
         [](Family& f, DisplayOptions& o) {
             // With meas at 1 the texts come from slot index 1. Densities show two decimals
             // without the leading zero, so -0.02 reads "-.02". The reference of cell (1, 3) is
             // not seeded and reads "(.00)", which shows that zero counts as a value and not as a
             // missing one.
             paperReady(f, o);
             o.meas = 1;
             o.showRef = true;
             o.densityValid = true;
             complete(f, 0, 1);
             f.densAbs(1, 0) = 1.45;
             f.densAbs(6, 0) = 1.4;
             f.densRel(1, 0) = 1.37;
             f.densRel(6, 0) = 1.33;
             f.densRel(1, 4) = 0;
             f.densRel(1, 1) = -0.02;
         },
         {Cell(0, 1, ".08 (.07)"), Cell(0, 2, "1.45 (1.40)"), Cell(0, 3, "1.37 (1.33)"), Left(0, 4),
          Cell(1, 3, "-.02 (.00)"), Cell(3, 1, ".14 (.04)"), FieldLeft(0)},
         0,
         true},
        {"density under Absolute with a reference grabbed under Absolute",
         [](Family& f, DisplayOptions& o) {
             // Without paperReady the options stay at "Absolute". The paper density .08 and the
             // relative density 1.37 are seeded all the same, so the case fails if a stored number
             // shows where "n.a." belongs.
             o.meas = 1;
             o.showRef = true;
             complete(f, 0, 1);
             f.paper(0) = 0.08;
             f.densAbs(1, 0) = 1.45;
             f.densAbs(6, 0) = 1.4;
             f.densRel(1, 0) = 1.37;
             absoluteReference(f);
         },
         {Cell(0, 1, "n.a. (n.a.)"), Cell(0, 2, "1.45 (1.40)"), Cell(0, 3, "n.a. (n.a.)"), Left(0, 4)}},
        {"density, paper not measured and a slot without result",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.paperGreen = false;
             f.densAbs(0, 0) = 1.2;
         },
         {Cell(0, 1, "..."), Cell(0, 2, "..."), Cell(0, 3, "..."), Cell(2, 1, "...")}},
        {"density average without the paper",
         [](Family& f, DisplayOptions& o) {
             // No slot is completed here, yet the average's absolute density shows and the light
             // is green, so the average does not wait for status flags. The relative density still
             // reads "..." because it depends on the paper, which is not measured.
             paperReady(f, o);
             o.paperGreen = false;
             o.showAvg = true;
             f.densAbs(5, 0) = 1.2;
             f.densRel(5, 0) = 1.1;
         },
         {Cell(0, 1, "..."), Cell(0, 2, "1.20"), Cell(0, 3, "...")},
         0,
         true},
        {"density automatic row of the highest relative density",
         [](Family& f, DisplayOptions& o) {
             // The shown channel is stored as a number at index 4, and its fraction is cut off:
             // 2.9 selects channel 2, where rounding would give 3. Row 2 then carries the texts,
             // and columns 1 to 3 of the other rows are blank.
             paperReady(f, o);
             o.showAll = false;
             complete(f, 0, 0);
             f.densAbs(0, 4) = 1;  // read under "Absolute" only
             f.densRel(0, 4) = 2.9;
             f.densAbs(0, 2) = 0.9;
             f.densRel(0, 2) = 0.78;
         },
         std::vector<Expect>{Cell(2, 1, ".12"), Cell(2, 2, ".90"), Cell(2, 3, ".78"), Left(2, 4), Left(0, 4)} +
             EmptyBut(2, 3),
         2},
        {"density manual row with no radio set",
         [](Family& f, DisplayOptions& o) {
             // With no radio picked, the manual row falls back to channel 0. The 3 stored as the
             // highest channel must not be followed, since it belongs to the automatic choice.
             o.autoFilter = false;
             o.showAll = true;  // not read under "Man"
             f.densAbs(0, 4) = 3;
         },
         std::vector<Expect>{Cell(0, 1, "n.a."), Cell(0, 2, "..."), Cell(0, 3, "n.a.")} + EmptyBut(0, 3), 0},
        {"density manual row of the second radio set",
         [](Family& f, DisplayOptions& o) {
             o.autoFilter = false;
             // Two radios are set on purpose: the first one in channel order wins, so row 2 is
             // shown and row 3 is blanked.
             o.picked = {false, false, true, true};
             complete(f, 0, 0);
             f.densAbs(0, 2) = 0.5;
         },
         std::vector<Expect>{Cell(2, 2, ".50")} + EmptyBut(2, 3), 2},

        // ---- Dot / Tone ----
        {"dot area, every channel with the percent switch",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 1;
             o.showRef = true;
             complete(f, 1, 0);
             // The values sit on both sides of the switch between one decimal and none, which acts
             // on the rounded size: 99.94 gives "99.9%", 99.95 already gives "100%" and 104.2
             // gives "104%". The reference values below repeat it with a sign, -99.95 giving
             // "-100%", and with NaN giving "n.a.".
             const double da[] = {45.26, 99.94, 99.95, 104.2};
             for (int c = 0; c < 4; ++c) {
                 f.DAin(0, 0, c) = 1.5;
                 f.DAin(0, 1, c) = 0.5;
                 f.DAout(0, c) = da[c];
             }
             f.DAout(6, 0) = 100;
             f.DAout(6, 1) = 62;
             f.DAout(6, 2) = -99.95;
             f.DAout(6, 3) = kNaN;
             f.DAin(0, 0, 4) = 1;
         },
         {Cell(0, 1, ".08 (.07)"), Cell(0, 2, "1.50 (.00)"), Cell(0, 3, ".50 (.00)"), Cell(0, 4, "45.3% (100%)"),
          Cell(1, 4, "99.9% (62.0%)"), Cell(2, 4, "100% (-100%)"), Cell(3, 4, "104% (n.a.)"), FieldLeft(0)},
         1,
         true},
        {"dot area, solid only: the light is green before the slot is complete",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 1;
             // Just the solid's flag is raised. Its density shows, while the tint and the dot
             // area, which need the second patch, stay at "...".
             f.testStatus(1, 0, 0) = true;
             f.DAin(0, 0, 0) = 1.5;
         },
         {Cell(0, 2, "1.50"), Cell(0, 3, "..."), Cell(0, 4, "..."), Cell(1, 3, "...")},
         0,
         true},
        {"dot area before the paper, reference shown",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             // The reference does not depend on the current measurement, so it is appended behind
             // the "..." too. The paper reference .07 comes from paperReady, and the unseeded dot
             // area reference reads ".0%".
             o.paperGreen = false;
             o.test = 1;
             o.showRef = true;
         },
         {Cell(0, 1, "... (.07)"), Cell(0, 4, "... (.0%)"), Cell(3, 1, "... (.04)")}},
        {"dot area, infinite and undefined values cannot be computed: n.a.",
         [](Family& f, DisplayOptions& o) {
             o.test = 1;
             o.showAvg = true;
             // The fourth channel is left at its default to set the limit: a zero result is valid
             // and reads ".0%", while infinities of either sign and NaN read "n.a.".
             f.DAout(5, 0) = kInf;
             f.DAout(5, 1) = -kInf;
             f.DAout(5, 2) = kNaN;
         },
         {Cell(0, 4, "n.a."), Cell(1, 4, "n.a."), Cell(2, 4, "n.a."), Cell(3, 4, ".0%"), Cell(0, 1, "...")},
         0,
         true},
        {"dot area reference grabbed under Absolute",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 1;
             o.showRef = true;
             absoluteReference(f);
             f.DAin(6, 0, 0) = 1.4;
         },
         {Cell(0, 1, ".08 (n.a.)"), Cell(0, 2, "... (1.40)"), Cell(3, 1, ".14 (n.a.)")}},
        {"dot area automatic one row",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 1;
             o.showAll = false;
             o.showAvg = true;
             // With the average on, the row comes from index 4 of the averaged output. The 3
             // selects row 3, which shows DAin(5, 0, 3) as "1.70" and the unseeded tint as ".00".
             f.DAout(5, 4) = 3;
             f.DAin(0, 0, 4) = 1;  // the slot's channel, not read with the average
             f.DAin(5, 0, 3) = 1.7;
             f.DAout(5, 3) = 62;
         },
         std::vector<Expect>{Cell(3, 1, ".14"), Cell(3, 2, "1.70"), Cell(3, 3, ".00"), Cell(3, 4, "62.0%")} +
             EmptyBut(3, 4),
         3,
         true},
        {"dot area manual row under Absolute: the families differ",
         [](Family& f, DisplayOptions& o) {
             o.test = 1;
             o.autoFilter = false;
             o.picked = {false, true, false, false};
             o.showRef = true;
             // A paper density is stored but must not show in either family: the M0M1M2 run
             // expects "..." and the M3 run "n.a.". The M3 entry replaces cell (1, 1) alone, and
             // the remaining expectations hold for both.
             f.paper(1) = 0.1;
             f.paperRef(1) = 0.06;
         },
         std::vector<Expect>{Cell(1, 1, "... (.06)"), Cell(1, 2, "... (.00)")} + EmptyBut(1, 4),
         1,
         false,
         {Cell(1, 1, "n.a. (.06)")}},
        {"dot area with no formula selected",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 1;
             // No formula means no results, even for a complete slot. All sixteen cells are
             // blanked instead of keeping old texts, while the light stays green.
             o.formula = -1;
             complete(f, 1, 0);
         },
         EmptyBut(-1, 4),
         0,
         true},
        {"SCTV row with a reference of another channel",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 1;
             o.formula = 2;
             o.showRef = true;
             complete(f, 1, 0);
             // Slot and reference each bring their own channel, here 0 and 1. As they differ, the
             // reference texts carry their channel's letter: the paper reference is paperRef(1),
             // read as "(.06M)", and the solid is "(1.45M)". Unlike the dot area column, this one
             // keeps the decimal at 100 and reads "100.0%".
             f.DAin(0, 0, 4) = 0;
             f.DAin(0, 0, 0) = 1.5;
             f.DAoutSCTV(0, 0) = 440;
             f.DAoutSCTV(0, 1) = 100;
             f.DAin(6, 0, 4) = 1;
             f.DAin(6, 0, 1) = 1.45;
             f.DAoutSCTV(6, 0) = 570;
             f.DAoutSCTV(6, 1) = 62;
         },
         std::vector<Expect>{Cell(0, 1, ".08 (.06M)"), Cell(0, 2, "1.50 (1.45M)"), Cell(0, 3, "440nm (570nm)"),
                             Cell(0, 4, "100.0% (62.0%)")} +
             EmptyBut(0, 4),
         0,
         true},
        {"SCTV row, solid only, reference grabbed under Absolute",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 1;
             o.formula = 2;
             o.showRef = true;
             f.testStatus(1, 0, 0) = true;
             // The channel is 2, yet the texts go to row 0: the paper there is .12, the value of
             // channel 2, and row 2 is blank. The reference channel is unseeded and counts as 0,
             // which gives the letter C in "(.00C)".
             f.DAin(0, 0, 4) = 2;
             f.DAin(0, 0, 2) = 1.1;
             f.DAoutSCTV(0, 0) = 560;
             absoluteReference(f);
         },
         {Cell(0, 1, ".12 (n.a.)"), Cell(0, 2, "1.10 (.00C)"), Cell(0, 3, "560nm (0nm)"), Cell(0, 4, "... (.0%)"),
          Cell(2, 1, "")},
         2,
         true},

        // ---- Apparent Trap ----
        {"trap, over-print and second ink only",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 2;
             o.showRef = true;
             f.testStatus(2, 0, 0) = true;
             f.testStatus(2, 0, 1) = true;
             f.TRAPin(0, 0, 1) = 1.6;
             f.TRAPin(0, 1, 1) = 1.4;
             // While the last patch is missing, the shown channel is taken from index 4 of the
             // second patch, so 3 is expected. The trap result waits for the whole slot and shows
             // "..." with the reference behind it.
             f.TRAPin(0, 1, 4) = 3;
             f.TRAPout(6) = 100;
             f.TRAPoutStr(6) = QStringLiteral("M/C blue");
         },
         {Cell(1, 2, "1.60 (.00)"), Cell(1, 3, "1.40 (.00)"), Cell(1, 4, "... (.00)"), Cell(0, 1, ".08 (.07)"),
          Field(0, "...  (100%)"), Field(1, "...  (M/C blue)"), FieldLeft(2), FieldLeft(3)},
         3,
         true},
        {"trap of a second ink as light as the paper cannot be computed: n.a.",
         [](Family& f, DisplayOptions& o) {
             o.test = 2;
             o.showRef = true;
             complete(f, 2, 0);
             f.TRAPout(0) = kNaN;
             f.TRAPout(6) = kInf;
         },
         {Field(0, "n.a.  (n.a.)")},
         0,
         true},
        {"trap of a complete slot, reference grabbed under Absolute",
         [](Family& f, DisplayOptions& o) {
             o.test = 2;
             o.showRef = true;
             complete(f, 2, 0);
             // The string for the reference was not seeded, so its field ends in empty
             // parentheses, "Y/M red  ()". The suffix is added whether or not there is a text to
             // put in it.
             f.TRAPout(0) = 99.94;
             f.TRAPoutStr(0) = QStringLiteral("Y/M red");
             f.TRAPout(6) = 53.846;
             absoluteReference(f);
         },
         {Cell(0, 1, "n.a. (n.a.)"), Cell(3, 1, "n.a. (n.a.)"), Field(0, "99.9%  (53.8%)"),
          Field(1, "Y/M red  ()")},
         0,
         true},

        // ---- Print Contrast ----
        {"print contrast, every channel",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 3;
             o.showRef = true;
             complete(f, 3, 2);
             o.meas = 2;
             // The percent switch goes by magnitude, so negative contrasts follow it too: -12.34
             // keeps its decimal as "-12.3%" and -120.3 loses it as "-120%".
             const double pc[] = {-12.34, 99.94, 100, -120.3};
             for (int c = 0; c < 4; ++c) {
                 f.PCin(2, 0, c) = 1.2;
                 f.PCin(2, 1, c) = 0.9;
                 f.PCout(2, c) = pc[c];
             }
             f.PCout(6, 0) = 100;
             f.PCin(2, 0, 4) = 1;
         },
         {Cell(0, 1, ".08 (.07)"), Cell(0, 2, "1.20 (.00)"), Cell(0, 3, ".90 (.00)"), Cell(0, 4, "-12.3% (100%)"),
          Cell(1, 4, "99.9% (.0%)"), Cell(2, 4, "100% (.0%)"), Cell(3, 4, "-120% (.0%)")},
         1,
         true},
        {"print contrast, manual row under Absolute",
         [](Family& f, DisplayOptions& o) {
             o.test = 3;
             o.autoFilter = false;
             o.picked = {false, false, false, true};
             o.showAll = false;
             f.testStatus(3, 0, 0) = true;
             f.PCin(0, 0, 3) = 1.7;
         },
         std::vector<Expect>{Cell(3, 1, "n.a."), Cell(3, 2, "1.70"), Cell(3, 3, "..."), Cell(3, 4, "...")} +
             EmptyBut(3, 4),
         3,
         true},

        // ---- Hue-Grayness-Saturation ----
        {"hue, grayness and saturation of a slot",
         [](Family& f, DisplayOptions& o) {
             paperReady(f, o);
             o.test = 4;
             o.showRef = true;
             o.densityValid = true;
             complete(f, 4, 0);
             // Index 4 selects channel 1, whose row takes the solid density. The ranks are stored
             // texts and pass through unchanged, "n.a." included. The first and third fields are
             // percentages with the usual switch at 100, while the fourth is a plain number with
             // two decimals, so 1.1 reads "1.10".
             f.HGSin(0, 4) = 1;
             f.HGSin(0, 1) = 1.3;
             f.HGSrank(0, 1) = QStringLiteral("High");
             f.HGSrank(0, 3) = QStringLiteral("n.a.");
             f.HGSrank(6, 3) = QStringLiteral("n.a.");
             f.HGSout(0, 0) = 99.95;
             f.HGSout(0, 1) = 12.345;
             f.HGSout(0, 2) = 1.1;
             f.HGSoutStr(0) = QStringLiteral("M -> C");
             f.HGSout(6, 0) = 99.94;
             f.HGSoutStr(6) = QStringLiteral("M -> Y");
         },
         {Cell(1, 1, ".10 (.06)"), Cell(1, 2, "1.30 (.00)"), Cell(1, 3, "High ()"), Cell(3, 3, "n.a. (n.a.)"),
          Left(0, 4), Field(0, "100%  (99.9%)"), Field(1, "M -> C  (M -> Y)"), Field(2, "12.3%  (.0%)"),
          Field(3, "1.10  (.00)")},
         1,
         true},
        {"hue, grayness and saturation not measured, reference shown",
         [](Family& f, DisplayOptions& o) {
             o.test = 4;
             o.showRef = true;
             f.HGSin(0, 4) = 2;  // taken whether or not the slot is measured
             f.HGSin(6, 0) = 0.9;
             f.HGSrank(6, 0) = QStringLiteral("Low");
             f.HGSout(6, 2) = 0.5;
         },
         {Cell(0, 1, "n.a. (.00)"), Cell(0, 2, "... (.90)"), Cell(0, 3, "... (Low)"), Field(0, "...  (.0%)"),
          Field(3, "...  (.50)")},
         2,
         false},

        // ---- no test ----
        {"a test outside 0-4 writes nothing",
         [](Family& f, DisplayOptions& o) {
             // The stored channel 2 must not be read for an unknown test: the channel stays 0 and
             // cells and fields stay unwritten. The light is nevertheless expected to be green.
             o.test = 9;
             o.densityValid = true;
             f.densAbs(0, 4) = 2;
         },
         {Left(0, 1), Left(3, 4), FieldLeft(0)},
         0,
         true},
    };
    return cases;
}

class DensityDisplayCases : public ::testing::TestWithParam<bool> {};

TEST_P(DensityDisplayCases, EachViewOfEachTest) {
    const bool m3 = GetParam();
    for (const Case& c : Cases()) {
        Family f;
        DisplayOptions o;
        o.m3 = m3;
        c.seed(f, o);
        const DisplayScreen s = density::ResultsDisplay(f, o);
        std::vector<Expect> expect = c.expect;
        if (m3)
            expect = expect + c.m3Expect;  // later entries of a cell win
        for (const Expect& e : expect) {
            // The last entry for a place decides what is wanted, and this is how an M3 entry
            // replaces the shared one. An overridden entry is not skipped but checked again
            // against the winning text.
            std::optional<QString> want = e.text;
            for (const Expect& later : expect)
                if (later.row == e.row && later.column == e.column)
                    want = later.text;
            EXPECT_EQ(at(s, e), want) << c.name << " at " << e.row << "," << e.column << (m3 ? " (M3)" : "");
        }
        EXPECT_EQ(s.channel, c.channel) << c.name;
        EXPECT_EQ(s.green, c.green) << c.name;
    }
}

// Test names may hold only letters, digits and underscores, so the family is spelled "M0M1M2"
// without separators.
INSTANTIATE_TEST_SUITE_P(BothFamilies, DensityDisplayCases, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("M3") : std::string("M0M1M2"); });

TEST(DensityDisplay, HeadingAndItalicFollowTheAverage) {
    Family f;
    DisplayOptions o;
    EXPECT_EQ(density::ResultsDisplay(f, o).heading0, "#1");
    // meas counts from 0 and the heading from 1, so 4 reads "#5". It stays set when the average is
    // switched on, which shows that "Avg." takes precedence over the slot number.
    o.meas = 4;
    DisplayScreen s = density::ResultsDisplay(f, o);
    EXPECT_EQ(s.heading0, "#5");
    EXPECT_FALSE(s.italic);
    o.showAvg = true;
    s = density::ResultsDisplay(f, o);
    EXPECT_EQ(s.heading0, "Avg.");
    EXPECT_TRUE(s.italic);
}

// A reference grabbed under "Absolute" reads " (n.a.)" behind the paper in
// every view of every test that shows the paper, in both families.
TEST(DensityDisplay, AbsoluteReferenceReadsNotApplicableInEveryView) {
    struct View {
        int test, formula;
        bool autoFilter, showAll;
    };
    // Twelve views in two families, with and without "Absolute", make 48 screens. No measurement
    // is seeded, because just the suffix behind the paper is judged.
    for (bool m3 : {false, true})
        for (const View& v : {View{0, 0, true, true}, View{0, 0, true, false}, View{0, 0, false, true},
                              View{1, 0, true, true}, View{1, 2, true, true}, View{1, 1, true, false},
                              View{1, 0, false, true}, View{2, 1, true, true}, View{3, 0, true, true},
                              View{3, 0, true, false}, View{3, 0, false, false}, View{4, 0, true, true}})
            for (bool absolute : {false, true}) {
                Family f;
                DisplayOptions o;
                o.m3 = m3;
                o.test = v.test;
                o.formula = v.formula;
                o.autoFilter = v.autoFilter;
                o.showAll = v.showAll;
                o.showRef = true;
                o.absolute = absolute;
                o.paper = !absolute;
                o.paperGreen = true;
                absoluteReference(f);
                const DisplayScreen s = density::ResultsDisplay(f, o);
                int written = 0;
                for (int r = 0; r < 4; ++r) {
                    const std::optional<QString>& t = s.cells[static_cast<size_t>(r)][0];
                    // Views of a single row leave the others blank or unwritten, and these are
                    // passed over. The count after the loop keeps a screen without any paper text
                    // from passing unnoticed.
                    if (!t || t->isEmpty())
                        continue;
                    ++written;
                    EXPECT_TRUE(t->endsWith(" (n.a.)")) << t->toStdString() << " test " << v.test << (m3 ? " M3" : "");
                    // Catches the -1 mark being formatted as a density instead of being
                    // recognised.
                    EXPECT_FALSE(t->contains("-1")) << t->toStdString();
                }
                EXPECT_GE(written, 1) << "test " << v.test;
            }
}

TEST(DensityDisplay, EqualFamiliesGiveEqualScreensAndCallsStartAfresh) {
    Family f;
    DisplayOptions o;
    f.paper(0) = 0.1;
    f.paperRef(0) = -1;
    complete(f, 3, 0);
    f.PCout(0, 0) = 50;
    o.test = 3;
    o.showRef = true;
    // Two calls with the same input must agree, so nothing may be carried from one screen to the
    // next. The third call differs just in the family switch, and its cells must match as well.
    const DisplayScreen a = density::ResultsDisplay(f, o);
    const DisplayScreen b = density::ResultsDisplay(f, o);
    o.m3 = true;
    const DisplayScreen c = density::ResultsDisplay(f, o);
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.cells, c.cells);
    EXPECT_EQ(*a.cells[0][3], "50.0% (.0%)");  // one suffix, not two
}

}  // namespace
