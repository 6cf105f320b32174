/*
 * Builds the plain-text density report as one string from a snapshot of the window and its result
 * family, which it only reads. DensityReport creates a Report, whose build() writes the header and
 * then the block of each included test in a fixed order, with the blocks appending to one shared
 * string. Slots, reference and average are rows of the same arrays, so one cell formatter serves
 * them all by row number. The free functions after the class name the formulas and decide which
 * blocks are written and whether the scope holds data.
 */
#include "tools/density/density_report.h"

#include "colour/text_format.h"
#include "instruments/spectro_texts.h"
#include "shell/program_version.h"
#include "tools/density/density_display.h"
#include "tools/density/density_results.h"

#include <functional>

namespace density {

namespace {

const QChar TAB(u'\t');
const QChar EOL(u'\n');
const QChar Q(u'"');
// Stands in the paper row, and in the relative densities that depend on it, while the paper is
// missing.
const QString kMissing = QStringLiteral("...");
// Marks reference cells that cannot be given because no paper was stored with the reference.
const QString kNotApplicable = QStringLiteral("n.a.");

QString F(double v) { return text::Format(v, u"-#.00"); }
// The blank comes before the tab in the output, so a reader that splits lines at tabs has to trim
// the cells.
QString Fb(double v) { return F(v) + QLatin1Char(' '); }
// Channels 0 to 3 give C, M, Y and K; any other number gives four blanks, as ChannelLetter is then
// empty.
QString Label(int c) { return ChannelLetter(c) + QStringLiteral("    "); }
// Slots count from 0 in the family and from 1 in the report, so slot 0 is headed "#1".
QString SlotHeading(int slot) {
    return QLatin1Char('#') + text::Format(static_cast<double>(slot) + 1, u"#") + QStringLiteral("    ");
}
QString Quoted(const QString& t) { return Q + t + Q; }

// Holds the snapshot and the family by reference, so both must outlive the object. An object is
// good for one build() call: the text is never cleared, and a second call would append a second
// report to the first.
class Report {
public:
    // The family pointer is dereferenced here and is null by default in a snapshot, so the caller
    // must set it first.
    explicit Report(const ReportSnapshot& s) : s_(s), f_(*s.family) {}

    QString build() {
        header();
        if (included(0))
            reflectionDensity();
        if (included(1)) {
            // Test 1 has two layouts. Formula 2 gives one tone value and one wavelength per row,
            // while the other formulas give a dot area for each channel.
            if (s_.dotAreaFormula == 2)
                spotColourToneValue();
            else
                dotArea();
        }
        if (included(2))
            apparentTrap();
        if (included(3))
            printContrast();
        if (included(4))
            hueGraynessSaturation();
        return t_;
    }

private:
    bool included(int test) const { return BlockIncluded(f_, s_.allTests, s_.test, test); }
    void line(const QString& l) { t_ += l + EOL; }
    // The empty line, the separator and the title with its empty line.
    void blockHead(const char* title) {
        t_ += EOL;
        line(QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ "));
        line(QString::fromLatin1(title));
        t_ += EOL;
    }
    void whiteBaseLine() {
        // Follows the "Absolute" flag alone; the separate "Paper" flag decides only whether the
        // paper row is written.
        line(QStringLiteral("White base: ") + TAB + (s_.absolute ? QStringLiteral("Absolute") : QStringLiteral("Paper")));
    }
    // Starts with an empty line, so callers add none of their own between groups.
    void groupHead(const QString& heading) {
        t_ += EOL;
        line(heading);
    }
    bool refGrabbed(int test) const { return f_.RefGrabStatus(test); }
    // A stored -1.0 is the mark for "no paper with this reference". It is exactly representable,
    // so the equality test is reliable as long as the mark is stored unchanged.
    bool refHasNoPaper(int c) const { return f_.paperRef(c) == -1.0; }
    // The reference paper cell: "n.a." without a reference paper, else the
    // density and a blank.
    QString refPaperCell(int c) const { return refHasNoPaper(c) ? kNotApplicable : Fb(f_.paperRef(c)); }
    // The paper row of the density and the report: "..." while it is missing.
    void paperRow() {
        groupHead(QStringLiteral("PAPER ") + TAB + QLatin1Char('D'));
        // Prints the four densities only. Patch rows have a fifth column as well, but that one
        // holds a channel number and must not be printed as a density.
        for (int c = 0; c < 4; ++c)
            line(Label(c) + TAB + (s_.paperMissing ? kMissing : F(f_.paper(c))));
    }

    // ---- header ----------------------------------------------------------------
    void header() {
        line(QStringLiteral("Density Report"));
        t_ += EOL;
        line(QStringLiteral("Zelvarin Tessara Version: ") + TAB + shell::ProgramVersion());
        line(QStringLiteral("Date: ") + TAB + s_.date);
        line(QStringLiteral("Time: ") + TAB + s_.time);
        // The M3 family has fixed instrument and filter texts and ignores the instrument code; the
        // serial number still comes from the snapshot.
        if (s_.m3) {
            line(QStringLiteral("Instrumentation: ") + TAB + Quoted(QStringLiteral("i1Pro 3 Plus (XRGA)")));
            line(QStringLiteral("Instrument Serial Number: ") + TAB + Quoted(s_.serialNumber));
            line(QStringLiteral("Instrument filter: ") + TAB + Quoted(QStringLiteral("Polarizer + UVcut")));
        } else {
            line(QStringLiteral("Instrumentation: ") + TAB +
                 Quoted(ReportInstrumentText(s_.instrumentCode, s_.preferredInstrument)));
            line(QStringLiteral("Instrument Serial Number: ") + TAB + Quoted(s_.serialNumber));
            // The filter line is left out for instrument codes without a filter word, so the
            // number of header lines varies and a reader should look for the labels.
            if (instruments::HasFilterWord(s_.instrumentCode))
                line(QStringLiteral("Instrument filter: ") + TAB + Quoted(instruments::FilterWord(s_.instrumentCode, s_.uvFilter)));
        }
        t_ += EOL;
        line(QStringLiteral("Density standard: ") + TAB + Quoted(s_.densityStandard));
        line(QStringLiteral("Note: ") + TAB +
             Quoted(QStringLiteral("The densities were determined from spectral data as specified in ISO 5-3:2009")));
        // For the M3 family the condition is written as "M3" whatever the snapshot's condition
        // text holds.
        line(QStringLiteral("ISO 13655 Measurement Condition: ") + TAB +
             Quoted(s_.m3 ? QStringLiteral("M3") : s_.condition));
    }

    // ---- test 0 ----------------------------------------------------------------
    void reflectionDensity() {
        blockHead("REFLECTION DENSITY");
        whiteBaseLine();
        const bool abs = s_.absolute;
        // Both column heads bring their own leading tab. With an absolute white base the relative
        // head is empty, so the column disappears together with its tab and the heading matches
        // the rows.
        const QString absHead = TAB + QStringLiteral("D_abs ");
        const QString relHead = abs ? QString() : TAB + QStringLiteral("D_rel ");
        // A row of absolute densities, with the relative ones under "Paper".
        auto row = [&](int r) {
            for (int c = 0; c < 4; ++c) {
                if (abs)
                    line(Label(c) + TAB + F(f_.densAbs(r, c)));
                else
                    line(Label(c) + TAB + Fb(f_.densAbs(r, c)) + TAB +
                         (s_.paperMissing ? kMissing : F(f_.densRel(r, c))));
            }
        };
        // The reference is compared with the paper stored along with it, not with the current one,
        // so the missing-paper flag plays no part in this group.
        if (refGrabbed(0)) {
            if (abs) {
                groupHead(QStringLiteral("REF. ") + absHead);
                for (int c = 0; c < 4; ++c)
                    line(Label(c) + TAB + F(f_.densAbs(kReference, c)));
            } else {
                groupHead(QStringLiteral("REF. ") + TAB + QStringLiteral("Paper ") + absHead + relHead);
                for (int c = 0; c < 4; ++c) {
                    // Without a reference paper the absolute density is still valid and is
                    // printed; the paper and the relative cell both become "n.a.", which keeps the
                    // four columns aligned.
                    if (refHasNoPaper(c))
                        line(Label(c) + TAB + kNotApplicable + TAB + Fb(f_.densAbs(kReference, c)) + TAB + kNotApplicable);
                    else
                        line(Label(c) + TAB + Fb(f_.paperRef(c)) + TAB + Fb(f_.densAbs(kReference, c)) + TAB +
                             F(f_.densRel(kReference, c)));
                }
            }
        }
        if (s_.paper)
            paperRow();
        // An average is shown from two complete slots on; with one it would only repeat that slot.
        if (CompleteSlots(f_, 0) >= 2) {
            groupHead(QStringLiteral("AVG. ") + absHead + relHead);
            row(kAverage);
        }
        // Item 3 of the test status marks a complete slot. Incomplete slots are skipped without
        // renumbering: with slots 0 and 2 complete the headings are "#1" and "#3".
        for (int slot = 0; slot < kSlots; ++slot)
            if (f_.testStatus(0, slot, 3)) {
                groupHead(SlotHeading(slot) + absHead + relHead);
                row(slot);
            }
    }

    // ---- test 1 ----------------------------------------------------------------
    void dotArea() {
        blockHead("DOT / TONE (DOT AREA)");
        line(QStringLiteral("Formula: ") + TAB + DotAreaFormulaName(s_.dotAreaFormula));
        // Formula 1 is the only one whose calculation takes the n factor, so the line is left out
        // for the others.
        if (s_.dotAreaFormula == 1)
            line(QStringLiteral("n_Factor: ") + TAB + text::Format(s_.nFactor, u"#.00"));
        // The printed densities include the paper, while the dot area is calculated after the
        // paper density has been subtracted. Working the percentage out again from the printed
        // columns therefore needs the paper row too.
        line(QStringLiteral("Note: ") + TAB + Quoted(QStringLiteral("D_solid and D_tint in Absolute units")));
        const QString columns =
            QStringLiteral("D_sol ") + TAB + QStringLiteral("D_tint ") + TAB + QStringLiteral("Dot_Area ");
        // Patch 0 is the solid and patch 1 the tint. The lambda is shared by the reference, the
        // average and the slots, which keeps their columns the same.
        auto cells = [&](int r, int c) {
            return Fb(f_.DAin(r, 0, c)) + TAB + Fb(f_.DAin(r, 1, c)) + TAB + PercentText(f_.DAout(r, c));
        };
        if (refGrabbed(1)) {
            groupHead(QStringLiteral("REF. ") + TAB + QStringLiteral("Paper ") + TAB + columns);
            for (int c = 0; c < 4; ++c)
                line(Label(c) + TAB + refPaperCell(c) + TAB + cells(kReference, c));
        }
        // Written for either white base, unlike in the density and contrast blocks, because the
        // dot area calculation subtracts the paper in both cases.
        paperRow();
        slotGroups(1, columns, cells);
    }

    // The average (two or more complete slots) and the complete slots, in
    // that order, each a heading and four channel lines.
    // `after` adds the lines that follow a group's channel lines (the trap).
    template <class Cells>
    void slotGroups(int test, const QString& columns, const Cells& cells,
                    const std::function<void(int)>& after = {}) {
        // Writes one group for row r; the average goes through the same path as a slot and differs
        // only in its heading and row number.
        auto group = [&](const QString& head, int r) {
            groupHead(head + TAB + columns);
            for (int c = 0; c < 4; ++c)
                line(Label(c) + TAB + cells(r, c));
            // An empty std::function tests false, so blocks that pass nothing end after the
            // channel lines.
            if (after)
                after(r);
        };
        // The caller's test number selects the status flags here, so it must belong to the array
        // that `cells` reads.
        if (CompleteSlots(f_, test) >= 2)
            group(QStringLiteral("AVG. "), kAverage);
        for (int slot = 0; slot < kSlots; ++slot)
            if (f_.testStatus(test, slot, 3))
                group(SlotHeading(slot), slot);
    }

    // The layout for formula 2. It first lists the solids with the slots as columns, then a table
    // with one line per row giving the solid, the wavelength and the tone value.
    void spotColourToneValue() {
        blockHead("DOT AREA / TONE VALUE");
        line(QStringLiteral("Formula: ") + TAB + DotAreaFormulaName(2) + QStringLiteral(" (Spot Color Tone Value)"));
        line(QStringLiteral("Note: ") + TAB + Quoted(QStringLiteral("D_solid in Absolute units")));
        line(QStringLiteral("Note: ") + TAB +
             Quoted(QStringLiteral("lambda is the wavelength corresponding to the minimum reflectance of the SOLID patch")));
        line(QStringLiteral("Note: ") + TAB + Quoted(QStringLiteral("TV (Tone Value) determined as per ISO 20654:2018")));
        paperRow();
        // The solids of the complete slots, one column each.
        QString head = QStringLiteral("SOLID ");
        // The heading and the channel lines below filter the slots by the same condition. Both
        // loops have to change together, or the values would end up under the wrong slot number.
        for (int slot = 0; slot < kSlots; ++slot)
            if (f_.testStatus(1, slot, 3))
                head += TAB + SlotHeading(slot);
        groupHead(head);
        for (int c = 0; c < 4; ++c) {
            QString l = Label(c);
            for (int slot = 0; slot < kSlots; ++slot)
                if (f_.testStatus(1, slot, 3))
                    l += TAB + Fb(f_.DAin(slot, 0, c));
            line(l);
        }
        // The solid in its dominant channel, lambda and the tone value.
        auto spot = [&](int r) {
            // Column 4 of a density row holds the dominant channel as a number. For a solid of
            // 0.20, 1.45, 0.90 and 0.60 it is 1, and the cell shows the density of that channel
            // followed by its letter, "1.45M".
            const int k = ChannelIndex(f_.DAin(r, 0, 4));
            // Item 0 of the SCTV results is the wavelength in nanometres, item 1 the tone value in
            // percent.
            return F(f_.DAin(r, 0, k)) + ChannelLetter(k) + QLatin1Char(' ') + TAB +
                   text::Format(f_.DAoutSCTV(r, 0), u"#") + QStringLiteral("nm ") + TAB +
                   text::Format(f_.DAoutSCTV(r, 1), u"-#.0") + QLatin1Char('%');
        };
        groupHead(QStringLiteral("SPOT ") + TAB + QStringLiteral("D_sol ") + TAB + QStringLiteral("lambda ") + TAB +
                  QStringLiteral("TV "));
        if (refGrabbed(1))
            line(QStringLiteral("REF. ") + TAB + spot(kReference));
        for (int slot = 0; slot < kSlots; ++slot)
            if (f_.testStatus(1, slot, 3))
                line(SlotHeading(slot) + TAB + spot(slot));
        // The average closes this table, set off by an empty line, while the other blocks put it
        // before the slots.
        if (CompleteSlots(f_, 1) >= 2) {
            t_ += EOL;
            line(QStringLiteral("AVG. ") + TAB + spot(kAverage));
        }
    }

    // ---- test 2 ----------------------------------------------------------------
    void apparentTrap() {
        blockHead("APPARENT TRAP");
        line(QStringLiteral("Formula: ") + TAB + TrapFormulaName(s_.trapFormula));
        line(QStringLiteral("Note: ") + TAB + Quoted(QStringLiteral("Dop, D2 and D1 in Absolute units")));
        const QString columns = QStringLiteral("Dop ") + TAB + QStringLiteral("D2 ") + TAB + QStringLiteral("D1 ");
        // The patches are the overprint, the second ink and the first ink, in that order. D1 is
        // the last column and so goes without the trailing blank.
        auto cells = [&](int r, int c) {
            return Fb(f_.TRAPin(r, 0, c)) + TAB + Fb(f_.TRAPin(r, 1, c)) + TAB + F(f_.TRAPin(r, 2, c));
        };
        // Trap is a single figure for the whole row, not one per channel. It therefore follows the
        // channel lines, and slotGroups receives this lambda as its `after` step.
        auto trapLine = [&](int r) {
            line(QStringLiteral("Trap: ") + TAB + PercentText(f_.TRAPout(r)) + QLatin1Char(' ') + TAB + f_.TRAPoutStr(r));
        };
        if (refGrabbed(2)) {
            groupHead(QStringLiteral("REF. ") + TAB + QStringLiteral("Paper ") + TAB + columns);
            for (int c = 0; c < 4; ++c)
                line(Label(c) + TAB + refPaperCell(c) + TAB + cells(kReference, c));
            trapLine(kReference);
        }
        // Written for either white base, since the trap calculation always subtracts the paper.
        paperRow();
        slotGroups(2, columns, cells, trapLine);
    }

    // ---- test 3 ----------------------------------------------------------------
    void printContrast() {
        blockHead("PRINT CONTRAST");
        whiteBaseLine();
        line(QStringLiteral("Note: ") + TAB + Quoted(QStringLiteral("D_solid and D_tint in Absolute units")));
        const QString columns =
            QStringLiteral("D_sol ") + TAB + QStringLiteral("D_tint ") + TAB + QStringLiteral("Print_Contrast ");
        auto cells = [&](int r, int c) {
            return Fb(f_.PCin(r, 0, c)) + TAB + Fb(f_.PCin(r, 1, c)) + TAB + PercentText(f_.PCout(r, c));
        };
        if (refGrabbed(3)) {
            // With an absolute white base the contrast does not use the paper, so the reference
            // group has no paper column.
            if (s_.absolute) {
                groupHead(QStringLiteral("REF. ") + TAB + columns);
                for (int c = 0; c < 4; ++c)
                    line(Label(c) + TAB + cells(kReference, c));
            } else {
                groupHead(QStringLiteral("REF. ") + TAB + QStringLiteral("Paper ") + TAB + columns);
                for (int c = 0; c < 4; ++c)
                    line(Label(c) + TAB + refPaperCell(c) + TAB + cells(kReference, c));
            }
        }
        if (s_.paper)
            paperRow();
        slotGroups(3, columns, cells);
    }

    // ---- test 4 ----------------------------------------------------------------
    void hueGraynessSaturation() {
        blockHead("HUE - GRAYNESS - SATURATION");
        whiteBaseLine();
        const QString columns = QStringLiteral("Dabs ") + TAB + QStringLiteral("Rank");
        // Used for the reference group only, which may need the paper column; the slots and the
        // average go through slotGroups with a formatter of their own.
        auto channels = [&](int r, bool withPaper) {
            for (int c = 0; c < 4; ++c)
                line(Label(c) + TAB + (withPaper ? refPaperCell(c) + TAB : QString()) + Fb(f_.HGSin(r, c)) + TAB +
                     f_.HGSrank(r, c));
        };
        // Hue error and grayness are percentages, but saturation is a difference of two densities
        // and is formatted like a density.
        auto results = [&](int r) {
            line(QStringLiteral("Hue error: ") + TAB + PercentText(f_.HGSout(r, 0)) + QLatin1Char(' ') + TAB +
                 f_.HGSoutStr(r));
            line(QStringLiteral("Grayness: ") + TAB + PercentText(f_.HGSout(r, 1)));
            line(QStringLiteral("Saturation: ") + TAB + F(f_.HGSout(r, 2)));
        };
        if (refGrabbed(4)) {
            // One flag controls the heading and the rows, so the paper column appears in both or
            // in neither.
            const bool withPaper = !s_.absolute;
            groupHead(QStringLiteral("REF. ") + TAB + (withPaper ? QStringLiteral("Paper ") + TAB : QString()) + columns);
            channels(kReference, withPaper);
            results(kReference);
        }
        if (s_.paper)
            paperRow();
        slotGroups(
            4, columns, [&](int r, int c) { return Fb(f_.HGSin(r, c)) + TAB + f_.HGSrank(r, c); }, results);
    }

    const ReportSnapshot& s_;
    const Family& f_;
    // The text built so far; each block only appends to it.
    QString t_;
};

}  // namespace

// The index is the formula number that the calculation of test 1 uses as well, so the order of the
// names must not change.
QString DotAreaFormulaName(int index) {
    static const char* const names[] = {"Murray-Davies", "Yule-Nielson", "SCTV"};
    return index >= 0 && index < 3 ? QString::fromLatin1(names[index]) : QString();
}

// Index 0 selects Preucil in the calculation too. Any other number calculates with Brunner there,
// but only index 1 has a name here.
QString TrapFormulaName(int index) {
    static const char* const names[] = {"Preucil (GATF)", "Brunner"};
    return index >= 0 && index < 2 ? QString::fromLatin1(names[index]) : QString();
}

// Counts the slots whose item 3 is set. The lower items belong to single patches, so a partly
// measured slot does not count.
int CompleteSlots(const Family& f, int test) {
    int n = 0;
    for (int slot = 0; slot < kSlots; ++slot)
        n += f.testStatus(test, slot, 3) ? 1 : 0;
    return n;
}

// The test shown is included even with no complete slot, so its block may consist of little more
// than its heading lines.
bool BlockIncluded(const Family& f, bool allTests, int shownTest, int test) {
    return shownTest == test || (allTests && CompleteSlots(f, test) > 0);
}

// Stricter than BlockIncluded: the test shown needs a complete slot, and its number must be in
// range. In the all-tests scope the test shown is not looked at.
bool ReportHasData(const Family& f, bool allTests, int shownTest) {
    if (!allTests)
        return shownTest >= 0 && shownTest < kTests && CompleteSlots(f, shownTest) > 0;
    for (int t = 0; t < kTests; ++t)
        if (CompleteSlots(f, t) > 0)
            return true;
    return false;
}

// The temporary Report lives until the end of this statement and the text is returned by value, so
// its references never outlast the snapshot.
QString DensityReport(const ReportSnapshot& s) { return Report(s).build(); }

// Codes are compared exactly, including case. The "NoAmb" variants share the text of their base
// code, and a code not listed here returns the preferred name unchanged.
QString ReportInstrumentText(const QString& code, const QString& preferred) {
    auto is = [&code](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (code == QLatin1String(c))
                return true;
        return false;
    };
    if (is({"i1Pro3(SA)", "i1Pro3(SA)NoAmb"}))
        return QStringLiteral("i1Pro 3 (XRGA)");
    if (is({"i1Pro3(LA)", "i1Pro3(LA)NoAmb"}))
        return QStringLiteral("i1Pro 3 Plus (XRGA)");
    if (is({"i1Pro2", "i1Pro2NoAmb"}))
        return QStringLiteral("i1Pro 2 (XRGA)");
    if (is({"i1Pro", "i1ProNoAmb"}))
        return QStringLiteral("i1Pro (XRGA)");
    return preferred;
}

}  // namespace density
