/*
 * Builds the whiteness report as one tab-separated text in CGATS form from a ReportSnapshot,
 * without touching the window or the instrument. ReportText collects the lines in a Report: file
 * start, instrument and filter lines, then results, paper tables, backing checks and the spectral
 * data. Paper and backing sections depend on the snapshot's flags, so what was not measured is
 * left out, while the UV filter section is written each time. Papers are indexed 0 on black, 1 on
 * white, 2 with filter, and spectra add 3 black backing, 4 white backing, 5 UV filter.
 * ReportDataOf tells a caller how much there is to report; ReportText does not consult it.
 */
#include "tools/whiteness/whiteness_report.h"

#include "colour/text_format.h"
#include "io/export/cgats_frame.h"
#include "tools/whiteness/whiteness_backings.h"
#include "tools/whiteness/whiteness_menus.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace wh {

namespace {

const QString kTab = QStringLiteral("\t");

// Ignores case, so a stored preference or instrument code matches however its letters are written.
bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A text from outside (the instrument, the user) on one line: a line break
// or a tab would split a comment or a quoted value.
QString oneLine(QString t) {
    for (QChar& c : t)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return t;
}

// Numbers of the report, with "." in every locale.
QString num(double v, QStringView mask) { return io::CgatsNumber(v, mask); }

// Collects the lines in the order they are added. What goes through text() or separator() starts
// with "#" and is a comment to a CGATS reader; line() adds its text untouched, for keywords and
// data. Two fields A and B given to text() become "# ", TAB, A, TAB, B.
class Report {
public:
    void line(const QString& l) { lines_ << l; }
    void separator() { lines_ << QStringLiteral("#"); }
    // "# ", TAB, the fields joined by TABs.
    void text(const QStringList& fields) { lines_ << QStringLiteral("# ") + kTab + fields.join(kTab); }
    // The newline is added after the join as well, so the last line is terminated like the others.
    QString done() const { return lines_.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

private:
    QStringList lines_;
};

// Chooses the advice on fluorescence from the filter word first: a built-in UV cut rules it out,
// "no" leads to the notes below, and anything else counts as undefined. The preference matters
// only for an instrument that offers both M0 and M2.
QString filterNote(const QString& word, const QString& code, const QString& pref) {
    if (same(word, "UVCut"))
        return QStringLiteral("IMPORTANT: This instrument has a 'UVcut' filter. It CANNOT be used to make fluorescence "
                              "measurements!");
    if (same(word, "no")) {
        // With these codes the M2 preference gives the note on using both conditions, and another
        // preference the note on an external filter. A code outside the list gets the last note,
        // that an external filter is required, even when the preference says M2.
        bool twoConditions = false;
        for (const char* c : {"i1Pro2", "i1Pro2NoAmb", "i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb"})
            twoConditions = twoConditions || same(code, c);
        if (twoConditions && same(pref, wh::kM2Filter.stored))
            return QStringLiteral("Note: This instrument can be set to make measurements with a UVcut filter (M2) and "
                                  "without a filter (M0). Both settings are used to measure fluorescence.");
        if (twoConditions)
            return QStringLiteral("Note: This instrument can be set to make measurements with a UVcut filter (M2) and "
                                  "without a filter (M0). Nonetheless, an external filter is used to make the filtered "
                                  "measurement.");
        return QStringLiteral("Note: This instrument has 'No' UVcut filter. An external filter is required to complete "
                              "the fluorescence measurements.");
    }
    return QStringLiteral("IMPORTANT: This instrument has an 'undefined' filter. Make sure it has no UVcut filter before "
                          "making fluorescence measurements.");
}

// Writes each result only when the papers it needs were measured: whiteness needs the paper on
// white, brightness that or the filtered paper, fluorescence both of these, and opacity the papers
// on white and on black. Each block brings its own opening and closing separator, so neighbouring
// blocks have two "#" lines between them.
void results(Report& r, const ReportSnapshot& s) {
    const bool onBk = s.papers[0], onWh = s.papers[1], filtered = s.papers[2];
    if (onWh) {
        static const char* const labels[] = {"CIE-GANZ 82 ", "CIE-Uchida ", "CIE-HE 2007 "};
        static const char* const observers[] = {"(D65/2 deg.)", "(D65/2 deg.)", "(D65/10 deg.)"};
        r.separator();
        r.text({QStringLiteral("WHITENESS INDEX")});
        r.text({QStringLiteral("Formula "), QStringLiteral("W-Indx "), QStringLiteral("Tint")});
        for (size_t k = 0; k < 3; ++k) {
            QString message = s.messages[k];
            // The first formula's message can carry a doubled ampersand, which the report writes
            // as one: "A && B" becomes "A & B". Only the first pair is replaced.
            if (k == 0) {
                const qsizetype at = message.indexOf(QStringLiteral("&&"));
                if (at >= 0)
                    message.replace(at, 2, QStringLiteral("&"));
            }
            r.text({QLatin1String(labels[k]), num(s.whiteness[k], u"-#.0"), num(s.tint[k], u"-#.00"),
                    QLatin1String(observers[k]), message});
        }
        r.separator();
    }
    const QString tappi = QStringLiteral("(TAPPI T452, ASTM D985)");
    if (onWh || filtered) {
        r.separator();
        r.text({QStringLiteral("BRIGHTNESS "), tappi});
        if (onWh)
            r.text({QStringLiteral("No UV filter: "), num(s.brightness[0], u"-#.0")});
        if (filtered)
            r.text({QStringLiteral("w/UV filter: "), num(s.brightness[1], u"-#.0")});
        r.separator();
    }
    if (onWh && filtered) {
        r.separator();
        r.text({QStringLiteral("FLUORESCENCE "), tappi});
        r.text({QStringLiteral("Note: Fluorescence is the brightness difference (= 'No UV filter' - 'w/UV filter')")});
        // Taken from the unrounded values, so it can differ by 0.1 from the two brightness figures
        // printed above.
        r.text({QStringLiteral("Fluorescence: "), num(s.brightness[0] - s.brightness[1], u"-#.0")});
        r.separator();
    }
    if (onWh && onBk) {
        r.separator();
        r.text({QStringLiteral("OPACITY "), QStringLiteral("(CGATS.5, ISO 2471)"), QStringLiteral("(D50/2 deg.)")});
        r.text({QStringLiteral("Description "), QStringLiteral("Y (of XYZ)")});
        r.text({QStringLiteral("Paper on Wh "), num(s.xyY50[1][2], u"-#.00")});
        r.text({QStringLiteral("Paper on Bk "), num(s.xyY50[0][2], u"-#.00")});
        // The ratio comes ready from the snapshot and is not worked out again from the two Y
        // values above. As an example of the label, Y 80.00 on black and 85.00 on white make
        // 94.1%. The note is added as a further field only when there is one, so that no empty
        // field trails.
        QStringList opacity{QStringLiteral("Opacity (Yblack/Ywhite): "), num(s.opacity, u"-#.0") + QLatin1Char('%')};
        if (const QString note = OpacityNote(s.opacity); !note.isEmpty())
            opacity << note;
        r.text(opacity);
        r.separator();
    }
}

// Writes the same table twice, for D65 and for D50, with one row per measured paper. Without any
// paper it stops early, since the headings and reference rows would otherwise stand alone.
void paperTables(Report& r, const ReportSnapshot& s) {
    if (!s.papers[0] && !s.papers[1] && !s.papers[2])
        return;
    static const char* const labels[] = {"Paper on Bk ", "Paper on Wh ", "Paper w/filter "};
    struct Table {
        const char* title;
        const char* reference;
        double x, y;
        // References into the snapshot, so the arrays are not copied; a Table must not outlive the
        // snapshot it was built from.
        const std::array<Triple, 3>& xyY;
        const std::array<Triple, 3>& lab;
    };
    const Table tables[] = {{"(D65/2 deg.)", "D65 Illuminant ", 0.3127, 0.329, s.xyY65, s.lab65},
                            {"(D50/2 deg.)", "D50 Illuminant ", 0.3457, 0.3585, s.xyY50, s.lab50}};
    for (const Table& t : tables) {
        r.separator();
        r.text({QStringLiteral("PAPER MEASUREMENTS "), QLatin1String(t.title)});
        r.text({QStringLiteral("Description "), QStringLiteral("x "), QStringLiteral("y "), QStringLiteral("Y "),
                QStringLiteral("L* "), QStringLiteral("a* "), QStringLiteral("b* ")});
        // The illuminant's own white point heads the table as a reference: its x and y, with Y and
        // L* at 100 and a* and b* at 0.
        r.text({QLatin1String(t.reference), num(t.x, u"#.0000"), num(t.y, u"#.0000"), num(100, u"#.0"),
                num(100, u"#.0"), num(0, u"#.0"), num(0, u"#.0")});
        // Runs in the legend's order, on white, filtered, on black, while the index still picks
        // the matching label and values.
        for (size_t i : {1u, 2u, 0u}) {
            if (!s.papers[i])
                continue;
            r.text({QLatin1String(labels[i]), num(t.xyY[i][0], u"-#.0000"), num(t.xyY[i][1], u"-#.0000"),
                    num(t.xyY[i][2], u"-#.00"), num(t.lab[i][0], u"-#.0"), num(t.lab[i][1], u"-#.00"),
                    num(t.lab[i][2], u"-#.00")});
        }
        r.separator();
    }
}

// Reports the backings against their requirements, white (index 1) before black (index 0), and
// then names the UV filter. In the snapshot whiteBacking holds L*a*b* and then L*C*h, each entry
// of whiteBackingR holds wavelength, minimum and measured value, and blackDensity holds the
// average and the range in percent.
void backingChecks(Report& r, const ReportSnapshot& s) {
    auto verdict = [](bool fail) { return fail ? QStringLiteral("FAIL") : QStringLiteral("PASS"); };
    if (s.backings[1]) {
        const Triple& lab = s.whiteBacking[0];
        const Triple& lch = s.whiteBacking[1];
        r.separator();
        r.text({QStringLiteral("WHITE BACKING CHECK "), QStringLiteral("(D50/2 deg.)")});
        r.text({QStringLiteral("Requirement 1: C* shall not be larger than 3.00")});
        r.text({QStringLiteral("L* "), QStringLiteral("a* "), QStringLiteral("b* "), QStringLiteral("C* "),
                QStringLiteral("h ")});
        r.text({num(lab[0], u"-#.0"), num(lab[1], u"-#.00"), num(lab[2], u"-#.00"), num(lch[1], u"-#.00"),
                num(lch[2], u"-#.0")});
        // Judged on the unrounded C*: exactly 3.0 passes, while 3.004 fails although it is printed
        // as 3.00.
        r.text({QStringLiteral("Result: "), verdict(lch[1] > 3.0)});
        r.separator();
        r.text({QStringLiteral("Requirement 2a: The reflectance shall be higher than the prescribed min. values"),
                QString()});
        r.text({QStringLiteral("nm "), QStringLiteral("Rmin "), QStringLiteral("Rmeas "), QStringLiteral("P/F")});
        // The loop does not stop at the first low value, because each wavelength gets its own row;
        // one F is enough to fail the whole requirement.
        bool failed = false;
        for (const Triple& p : s.whiteBackingR) {
            const bool low = p[1] > p[2];
            failed = failed || low;
            r.text({num(p[0], u"#"), num(p[1], u"-#.00"), num(p[2], u"-#.00"),
                    low ? QStringLiteral("F") : QStringLiteral("P")});
        }
        r.text({QStringLiteral("Result: "), verdict(failed)});
        r.separator();
        r.text({QStringLiteral("Requirement 2b: L* shall not exceed 97"), QString()});
        r.text({QStringLiteral("Result: "), verdict(lab[0] > 97.0)});
        r.separator();
    }
    if (s.backings[0]) {
        const double average = s.blackDensity[0], range = s.blackDensity[1];
        r.separator();
        r.text({QStringLiteral("BLACK BACKING CHECK ")});
        r.text({QStringLiteral("Requirement 1: The average density shall be 1.50 +/- 0.20 (i.e. between 1.30 and 1.70)")});
        r.text({QStringLiteral("Requirement 2: The density range shall be less than 5% of the average density")});
        // Both limits belong to the allowed band, so averages of 1.30 and 1.70 pass.
        r.text({QStringLiteral("Avg. Density: "), num(average, u"-#.00"), verdict(average < 1.3 || average > 1.7)});
        // Above 99.5 the decimal is dropped, so 120.4 prints as 120%. The absolute value makes a
        // negative range count by its size.
        r.text({QStringLiteral("Density Range: "), num(range, range > 99.5 ? u"-#" : u"-#.0") + QLatin1Char('%'),
                verdict(std::abs(range) > 5.0)});
        r.separator();
    }
    r.separator();
    r.text({QStringLiteral("UV FILTER ")});
    // With M2 the filter is a mode of the instrument and has no name of its own, so the user's
    // filter name is written only for the external filter.
    if (same(s.prefWhUVfilter, wh::kM2Filter.stored))
        r.text({QStringLiteral("Filter name: "), QStringLiteral("Instrument UVcut mode (M2)")});
    else
        r.text({QStringLiteral("Filter name (external filter): "), oneLine(s.filterName)});
    r.separator();
}

// Writes the format and data sections. The rows are chosen first, because their number has to be
// stated ahead of the data. An external filter's row is written whether or not enabled[5] is set;
// the other rows follow their enabled flags.
void dataBlock(Report& r, const ReportSnapshot& s) {
    static const char* const names[] = {"Paper-on-Bk",   "Paper-on-Wh",   "Paper_w/filter",
                                        "Black-backing", "White-backing", "UV-filter"};
    std::vector<size_t> rows;
    for (size_t row : {1u, 2u, 0u, 4u, 5u, 3u}) {
        // Any choice but "M2", the empty one of a fresh profile included, is the external filter.
        const bool written = row == 5 ? !same(s.prefWhUVfilter, wh::kM2Filter.stored) : s.enabled[row];
        if (written)
            rows.push_back(row);
    }
    QString fields = QStringLiteral("SAMPLE_ID") + kTab + QStringLiteral("SAMPLE_NAME");
    // From 380 to 730 in steps of 10 gives 36 columns, which with the ID and the name make the 38
    // fields stated below. A change to this range has to change that number and the length of the
    // spectra too.
    for (int w = 380; w <= 730; w += 10)
        fields += kTab + QStringLiteral("nm") + QString::number(w);
    r.line(QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_ID\""));
    r.line(QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_NAME\""));
    r.line(QStringLiteral("NUMBER_OF_FIELDS") + kTab + QStringLiteral("38"));
    r.line(QStringLiteral("BEGIN_DATA_FORMAT "));
    r.line(fields);
    r.line(QStringLiteral("END_DATA_FORMAT"));
    // The sets are the rows written, so that a reader finds as many as it is told.
    r.line(QStringLiteral("NUMBER_OF_SETS") + kTab + QString::number(rows.size()));
    r.line(QStringLiteral("BEGIN_DATA"));
    int number = 1;
    for (size_t row : rows) {
        // The ID counts the rows written, so it runs from 1 without gaps and is not the row's
        // index. The names contain no blanks, so each stays one value for a reader that splits on
        // white space.
        QString data = QString::number(number++) + kTab + QLatin1String(names[row]);
        for (double v : s.spectra[row])
            data += kTab + num(v, u"-#.0000");
        r.line(data);
    }
    r.line(QStringLiteral("END_DATA"));
}

}  // namespace

// Tells an empty report from one that holds nothing but the UV filter's spectrum. With the filter
// and one paper enabled n is 2, and the answer is Some.
ReportData ReportDataOf(const ReportSnapshot& s) {
    int n = 0;
    for (bool e : s.enabled)
        n += e ? 1 : 0;
    if (n == 0)
        return ReportData::None;
    if (n == 1 && s.enabled[5])
        return ReportData::OnlyTheFilter;
    return ReportData::Some;
}

// Puts the sections in file order, with the header and comments ahead of the data block. Text from
// the instrument or the user goes through oneLine() before it is quoted or written, so it cannot
// break a line or add a field.
QString ReportText(const ReportSnapshot& s) {
    Report r;
    for (const QString& l : io::CgatsFileStart(QStringLiteral("1"), {s.date, oneLine(s.time)}))
        r.line(l);
    // One filter word serves both the MEASUREMENT_SOURCE line and the note after it, so the two
    // cannot disagree.
    const QString word = FilterCodeText(s.code, s.uvFilter);
    r.line(QStringLiteral("INSTRUMENTATION ") + kTab +
           io::CgatsQuotedValue(oneLine(io::CgatsInstrumentName(s.code, s.prefInstrument))));
    r.text({QStringLiteral("Instrument Serial Number: "), io::CgatsQuotedValue(oneLine(s.serial))});
    r.line(QStringLiteral("MEASUREMENT_SOURCE") + kTab +
           QStringLiteral("\"Illumination=Unknown ObserverAngle=Unknown WhiteBase=Abs Filter=") + word +
           QStringLiteral("\""));
    r.text({filterNote(word, s.code, s.prefWhUVfilter)});
    r.separator();
    r.text({QStringLiteral("PAPER WHITENESS ANALYSIS REPORT")});
    r.separator();
    results(r, s);
    paperTables(r, s);
    backingChecks(r, s);
    dataBlock(r, s);
    return r.done();
}

}  // namespace wh
