// The Density Report without the window: whole reports byte for byte, the
// rule that includes a test's block, the cells and the header's instrument
// and filter texts.

#include "tools/density/density_report.h"

#include "instruments/spectro_texts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <vector>

// Fills a Family by hand, wraps it in a ReportSnapshot and compares the text DensityReport builds
// from it with literal expectations, so no window or instrument is involved. The helpers mark
// slots as complete and load channel values; some tests then compare the whole text, others only
// block titles or fragments. Slot indexes 0 to 4 appear as #1 to #5, index 5 as AVG. and index 6
// as REF. PrintTo stands in the global namespace, where QString lives, because googletest finds it
// by argument-dependent lookup and can then print readable strings on failure.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using density::Family;
using density::ReportSnapshot;

// Marks one slot of one test as fully measured. Values are loaded separately, so a slot completed
// without any prints its densities as .00.
void complete(Family& f, int test, int slot) {
    for (int k = 0; k < density::PatchesOf(test); ++k)
        f.testStatus(test, slot, k) = true;
    // Index 3 lies past the last patch, even for the three-patch trap test, and is set whatever
    // the patch count. Setting patch flags alone would leave the slot short of what this helper
    // means by complete.
    f.testStatus(test, slot, 3) = true;
}
// Writes the C, M, Y and K values in that order into the last dimension of an array, with the
// leading indexes given by the caller. The values come before the pack because a parameter pack
// can only be deduced at the end. Example: channels(f.PCin, {...}, 0, 1) fills PCin(0, 1, 0) to
// PCin(0, 1, 3).
template <class A, class... I>
void channels(A& a, std::array<double, 4> v, I... head) {
    for (int c = 0; c < 4; ++c)
        a(head..., c) = v[static_cast<size_t>(c)];
}

// Supplies a fixed date and time so that whole reports can be compared byte for byte. Fields not
// set here keep the defaults of ReportSnapshot, and each test overrides what it needs.
ReportSnapshot snapshot(const Family& f) {
    ReportSnapshot s;
    // Only the address is stored, so the Family must outlive the snapshot. Changes made to it
    // after this call still reach the report, as the trap values in the first test do.
    s.family = &f;
    s.date = "2026-03-07";
    s.time = "09:05:07";
    s.densityStandard = "Status T";
    return s;
}

// Ends every entry with a newline, the last one too, so an expected report closes with a line
// break. An empty entry gives a blank line.
QString lines(std::initializer_list<const char*> l) {
    QString t;
    for (const char* x : l)
        t += QString::fromUtf8(x) + '\n';
    return t;
}

const char* const kNote = "Note: \t\"The densities were determined from spectral data as specified in ISO 5-3:2009\"";

TEST(DensityReport, AllTestsUnderPaperWithAnAbsoluteReferenceAndTheSlotsTwoAndFour) {
    Family f;
    complete(f, 0, 1);
    // Only slot indexes 1 and 3 are complete, so the density block has tables for #2 and #4 and
    // none for the others.
    complete(f, 0, 3);
    channels(f.densAbs, {1.45, 0.12, 0.05, 0.3}, 1);
    channels(f.densRel, {1.37, 0.04, -0.02, 0.22}, 1);
    channels(f.densAbs, {1.5, 0.1, 0.06, 0.31}, 3);
    // The average is loaded directly, and the AVG. rows are expected to show these numbers.
    channels(f.densAbs, {1.47, 0.11, 0.06, 0.3}, 5);
    // The reference flag is indexed by test, so only the density block gets a REF. table here;
    // trap and print contrast have none.
    f.RefGrabStatus(0) = true;
    channels(f.densAbs, {1.4, 0.1, 0.05, 0.29}, 6);
    // A value of -1 in the relative densities or the paper reference is expected as "n.a.", not as
    // a number.
    channels(f.densRel, {-1, -1, -1, -1}, 6);
    channels(f.paperRef, {-1, -1, -1, -1});
    channels(f.paper, {0.07, 0.08, 0.09, 0.1});
    complete(f, 3, 0);
    channels(f.PCin, {1.2, 1.3, 1.0, 1.6}, 0, 0);
    channels(f.PCin, {0.9, 1.0, 0.7, 1.2}, 0, 1);
    // Covers the percent rounding: 99.94 gives 99.9%, while 99.95 rounds up to three digits and
    // loses its decimal, giving 100%. Negative values keep their sign, so -12.34 gives -12.3%.
    channels(f.PCout, {25, 99.94, 99.95, -12.34}, 0);
    // The trap slot is completed after print contrast, yet its block is expected first: blocks
    // follow the test index, not the order of filling.
    complete(f, 2, 4);
    ReportSnapshot s = snapshot(f);
    s.condition = "M1";
    s.absolute = false;
    s.paper = true;
    // This flag overrides stored numbers. The paper rows and the slots' D_rel cells become "..."
    // although f.paper and densRel hold values.
    s.paperMissing = true;
    s.densityStandard = "Status E  (DIN)";
    s.instrumentCode = "i1Pro2";
    s.serialNumber = "1234567";
    s.uvFilter = "1";
    s.trapFormula = 1;
    f.TRAPoutStr(4) = "M/C blue";
    f.TRAPout(4) = 123.4;
    // The second index selects the column: 0 is Dop, 1 is D2 and 2 is D1.
    channels(f.TRAPin, {0.2, 1.6, 0.1, 0.3}, 4, 0);
    channels(f.TRAPin, {0.1, 1.4, 0.05, 0.2}, 4, 1);
    channels(f.TRAPin, {1.2, 0.3, 0.05, 0.2}, 4, 2);
    const QString want = lines({
        "Density Report",
        "",
        "Zelvarin Tessara Version: \t6.0.7 b407",
        "Date: \t2026-03-07",
        "Time: \t09:05:07",
        "Instrumentation: \t\"i1Pro 2 (XRGA)\"",
        "Instrument Serial Number: \t\"1234567\"",
        "Instrument filter: \t\"UVcut\"",
        "",
        "Density standard: \t\"Status E  (DIN)\"",
        kNote,
        "ISO 13655 Measurement Condition: \t\"M1\"",
        "",
        "_ _ _ _ _ _ _ _ _ _ _ _ _ ",
        "REFLECTION DENSITY",
        "",
        "White base: \tPaper",
        "",
        "REF. \tPaper \tD_abs \tD_rel ",
        "C    \tn.a.\t1.40 \tn.a.",
        "M    \tn.a.\t.10 \tn.a.",
        "Y    \tn.a.\t.05 \tn.a.",
        "K    \tn.a.\t.29 \tn.a.",
        "",
        "PAPER \tD",
        "C    \t...",
        "M    \t...",
        "Y    \t...",
        "K    \t...",
        "",
        "AVG. \tD_abs \tD_rel ",
        "C    \t1.47 \t...",
        "M    \t.11 \t...",
        "Y    \t.06 \t...",
        "K    \t.30 \t...",
        "",
        "#2    \tD_abs \tD_rel ",
        "C    \t1.45 \t...",
        "M    \t.12 \t...",
        "Y    \t.05 \t...",
        "K    \t.30 \t...",
        "",
        "#4    \tD_abs \tD_rel ",
        "C    \t1.50 \t...",
        "M    \t.10 \t...",
        "Y    \t.06 \t...",
        "K    \t.31 \t...",
        "",
        "_ _ _ _ _ _ _ _ _ _ _ _ _ ",
        "APPARENT TRAP",
        "",
        "Formula: \tBrunner",
        "Note: \t\"Dop, D2 and D1 in Absolute units\"",
        "",
        "PAPER \tD",
        "C    \t...",
        "M    \t...",
        "Y    \t...",
        "K    \t...",
        "",
        "#5    \tDop \tD2 \tD1 ",
        "C    \t.20 \t.10 \t1.20",
        "M    \t1.60 \t1.40 \t.30",
        "Y    \t.10 \t.05 \t.05",
        "K    \t.30 \t.20 \t.20",
        "Trap: \t123% \tM/C blue",
        "",
        "_ _ _ _ _ _ _ _ _ _ _ _ _ ",
        "PRINT CONTRAST",
        "",
        "White base: \tPaper",
        "Note: \t\"D_solid and D_tint in Absolute units\"",
        "",
        "PAPER \tD",
        "C    \t...",
        "M    \t...",
        "Y    \t...",
        "K    \t...",
        "",
        "#1    \tD_sol \tD_tint \tPrint_Contrast ",
        "C    \t1.20 \t.90 \t25.0%",
        "M    \t1.30 \t1.00 \t99.9%",
        "Y    \t1.00 \t.70 \t100%",
        "K    \t1.60 \t1.20 \t-12.3%",
    });
    EXPECT_EQ(density::DensityReport(s), want);
}

TEST(DensityReport, TheM3SpotColourToneValueOfOneSlot) {
    Family f;
    complete(f, 1, 2);
    channels(f.paper, {0.07, 0.08, 0.09, 0.1});
    channels(f.DAin, {1.45, 0.3, 0.1, 0.2}, 2, 0);
    // The fifth entry holds the index of the channel to print beside the solid density. Here 0
    // selects C and gives "1.45C"; the reference below uses 1 and gives "1.02M".
    f.DAin(2, 0, 4) = 0;
    // For SCTV, entry 0 is the wavelength and entry 1 the tone value. This column keeps its
    // decimal at 100, so the reference reads 100.0%, unlike the 100% of print contrast.
    f.DAoutSCTV(2, 0) = 560;
    f.DAoutSCTV(2, 1) = 47.26;
    f.RefGrabStatus(1) = true;
    channels(f.DAin, {0.2, 1.02, 0.1, 0.3}, 6, 0);
    f.DAin(6, 0, 4) = 1;
    f.DAoutSCTV(6, 0) = 570;
    f.DAoutSCTV(6, 1) = 100;
    ReportSnapshot s = snapshot(f);
    // The M3 flag also decides the filter text and the measurement condition in the header,
    // neither of which is set here.
    s.m3 = true;
    s.test = 1;
    s.dotAreaFormula = 2;
    s.absolute = false;
    s.paper = true;
    s.paperMissing = false;
    s.instrumentCode = "i1Pro2";  // the M3 header names its own instrument
    const QString want = lines({
        "Density Report",
        "",
        "Zelvarin Tessara Version: \t6.0.7 b407",
        "Date: \t2026-03-07",
        "Time: \t09:05:07",
        "Instrumentation: \t\"i1Pro 3 Plus (XRGA)\"",
        "Instrument Serial Number: \t\"\"",
        "Instrument filter: \t\"Polarizer + UVcut\"",
        "",
        "Density standard: \t\"Status T\"",
        kNote,
        "ISO 13655 Measurement Condition: \t\"M3\"",
        "",
        "_ _ _ _ _ _ _ _ _ _ _ _ _ ",
        "DOT AREA / TONE VALUE",
        "",
        "Formula: \tSCTV (Spot Color Tone Value)",
        "Note: \t\"D_solid in Absolute units\"",
        "Note: \t\"lambda is the wavelength corresponding to the minimum reflectance of the SOLID patch\"",
        "Note: \t\"TV (Tone Value) determined as per ISO 20654:2018\"",
        "",
        "PAPER \tD",
        "C    \t.07",
        "M    \t.08",
        "Y    \t.09",
        "K    \t.10",
        "",
        "SOLID \t#3    ",
        "C    \t1.45 ",
        "M    \t.30 ",
        "Y    \t.10 ",
        "K    \t.20 ",
        "",
        "SPOT \tD_sol \tlambda \tTV ",
        "REF. \t1.02M \t570nm \t100.0%",
        "#3    \t1.45C \t560nm \t47.3%",
    });
    EXPECT_EQ(density::DensityReport(s), want);
}

TEST(DensityReport, TheCurrentPrintContrastUnderAbsolute) {
    Family f;
    complete(f, 0, 0);  // not the current test: left out
    // Two measured slots, the average and the reference get the same inputs, so one set of rows
    // serves all four tables.
    for (int slot : {0, 2, 5, 6}) {
        channels(f.PCin, {1.1, 1.2, 0.9, 1.5}, slot, 0);
        channels(f.PCin, {0.8, 0.9, 0.6, 1.0}, slot, 1);
        // C agrees with its densities, (1.1 - 0.8) / 1.1 = 27.27%, but K is stored as 100 where
        // 1.5 and 1.0 would give 33.33. The expected 100% therefore shows that the report prints
        // the stored result and does not recompute it.
        channels(f.PCout, {27.27, 25, 33.33, 100}, slot);
    }
    complete(f, 3, 0);
    complete(f, 3, 2);
    f.RefGrabStatus(3) = true;
    // Paper reference values are present, but under the Absolute white base this block is expected
    // without any paper rows.
    channels(f.paperRef, {0.07, 0.08, 0.09, 0.1});
    ReportSnapshot s = snapshot(f);
    s.allTests = false;
    s.test = 3;
    s.condition = "M0";
    // No instrument code is set, so the header falls back to this name and has no filter line.
    s.preferredInstrument = "i1Pro 3";
    s.serialNumber = "SN9";
    s.densityStandard = "Status A";
    const char* const rows[] = {"C    \t1.10 \t.80 \t27.3%", "M    \t1.20 \t.90 \t25.0%", "Y    \t.90 \t.60 \t33.3%",
                                "K    \t1.50 \t1.00 \t100%"};
    QString want = lines({
        "Density Report",
        "",
        "Zelvarin Tessara Version: \t6.0.7 b407",
        "Date: \t2026-03-07",
        "Time: \t09:05:07",
        "Instrumentation: \t\"i1Pro 3\"",
        "Instrument Serial Number: \t\"SN9\"",
        "",
        "Density standard: \t\"Status A\"",
        kNote,
        "ISO 13655 Measurement Condition: \t\"M0\"",
        "",
        "_ _ _ _ _ _ _ _ _ _ _ _ _ ",
        "PRINT CONTRAST",
        "",
        "White base: \tAbsolute",
        "Note: \t\"D_solid and D_tint in Absolute units\"",
    });
    // The reference and the average come before the numbered slots. Slot #2 was never completed
    // and gets no table.
    for (const char* head : {"REF. ", "AVG. ", "#1    ", "#3    "}) {
        want += '\n' + QString::fromLatin1(head) + "\tD_sol \tD_tint \tPrint_Contrast \n";
        for (const char* r : rows)
            want += QString::fromLatin1(r) + '\n';
    }
    EXPECT_EQ(density::DensityReport(s), want);
}

// The blocks' titles in the order they stand in a report.
QStringList titles(const QString& report) {
    QStringList t;
    // The leading "_ \n" ties a title to the rule line above it, so the same words elsewhere in a
    // report don't count. The result follows this array, so comparing lists checks which blocks
    // are present; the whole-report tests fix their positions.
    for (const char* title : {"REFLECTION DENSITY\n", "DOT / TONE (DOT AREA)\n", "DOT AREA / TONE VALUE\n",
                              "APPARENT TRAP\n", "PRINT CONTRAST\n", "HUE - GRAYNESS - SATURATION\n"})
        if (report.contains(QString::fromLatin1("_ \n") + title))
            t << QString::fromLatin1(title).trimmed();
    return t;
}

TEST(DensityReport, WhichBlocksAreWritten) {
    struct Case {
        bool all;
        int shown;
        std::vector<int> withSlots;
        int dotAreaFormula;
        bool hasData;
        QStringList blocks;
    };
    // The shown test always gets its block, and with all tests on, so does each test holding a
    // complete slot. In the second row tests 1 and 3 have data and test 4 is merely shown, which
    // gives three blocks. Data is judged separately: with all tests off only the shown test
    // counts, so trap is written but reported as empty although tests 0, 1 and 3 are complete.
    // Formula 2 changes the dot area title.
    const Case cases[] = {
        {true, 0, {}, 0, false, {"REFLECTION DENSITY"}},
        {true, 4, {1, 3}, 0, true, {"DOT / TONE (DOT AREA)", "PRINT CONTRAST", "HUE - GRAYNESS - SATURATION"}},
        {true, 1, {}, 2, false, {"DOT AREA / TONE VALUE"}},
        {true, 2, {0, 1, 2, 3, 4}, 2,
         true,
         {"REFLECTION DENSITY", "DOT AREA / TONE VALUE", "APPARENT TRAP", "PRINT CONTRAST",
          "HUE - GRAYNESS - SATURATION"}},
        {false, 3, {0, 1, 3}, 0, true, {"PRINT CONTRAST"}},
        {false, 2, {0, 1, 3}, 0, false, {"APPARENT TRAP"}},
        {false, 1, {1}, 1, true, {"DOT / TONE (DOT AREA)"}},
    };
    for (const Case& c : cases) {
        Family f;
        // Index 4 is slot #5, the last before the average, so a scan that ended early would miss
        // it.
        for (int t : c.withSlots)
            complete(f, t, 4);
        ReportSnapshot s = snapshot(f);
        s.allTests = c.all;
        s.test = c.shown;
        s.dotAreaFormula = c.dotAreaFormula;
        EXPECT_EQ(density::ReportHasData(f, c.all, c.shown), c.hasData) << c.shown;
        EXPECT_EQ(titles(density::DensityReport(s)), c.blocks) << c.all << " " << c.shown;
    }
    // An incomplete slot is no data.
    Family f;
    // One patch flag of the three-patch trap test, with index 3 left clear, must not count even
    // though test 2 is the one shown.
    f.testStatus(2, 0, 0) = true;
    EXPECT_FALSE(density::ReportHasData(f, true, 2));
}

TEST(DensityReport, EachTestsOwnFormulaWhileAnotherTestIsShown) {
    Family f;
    complete(f, 1, 0);
    complete(f, 2, 0);
    // The values are chosen for their text: 0.5 must lose its leading zero and print as .5%. The
    // input densities stay unset, hence the .00 columns.
    channels(f.DAout, {99.94, 99.95, -12.34, 0.5}, 0);
    ReportSnapshot s = snapshot(f);
    // Hue and grayness is shown while dot area and trap hold the data, so each block must take its
    // formula from its own field and not from the shown test.
    s.test = 4;
    s.dotAreaFormula = 1;
    s.trapFormula = 0;
    s.nFactor = 1.7;
    const QString r = density::DensityReport(s);
    EXPECT_TRUE(r.contains("DOT / TONE (DOT AREA)\n\nFormula: \tYule-Nielson\nn_Factor: \t1.70\nNote: ")) << r.toStdString();
    EXPECT_TRUE(r.contains("APPARENT TRAP\n\nFormula: \tPreucil (GATF)\n"));
    EXPECT_TRUE(r.contains("C    \t.00 \t.00 \t99.9%\nM    \t.00 \t.00 \t100%\nY    \t.00 \t.00 \t-12.3%\n"
                           "K    \t.00 \t.00 \t.5%\n"));
    // The dot area block has its paper rows under either white base.
    EXPECT_TRUE(r.contains("Note: \t\"D_solid and D_tint in Absolute units\"\n\nPAPER \tD\nC    \t...\n"));
}

// The second argument is the fallback name, returned for codes that have no text of their own, the
// empty code included.
TEST(DensityReport, InstrumentAndFilterTexts) {
    struct Row {
        const char* code;
        const char* instrument;
        bool filterLine;
        // The meaning of a filter code depends on the instrument: "1" is UVcut for the i1Pro and
        // i1Pro2 codes but "no" for the DorAve ones, where UVcut is "2". Codes without a word give
        // an empty string.
        const char* filters[4];  // for the codes "0", "1", "2", "3"
    };
    const Row rows[] = {
        {"i1Pro3(SA)", "i1Pro 3 (XRGA)", false, {"", "", "", ""}},
        {"i1Pro3(SA)NoAmb", "i1Pro 3 (XRGA)", false, {"", "", "", ""}},
        {"i1Pro3(LA)", "i1Pro 3 Plus (XRGA)", false, {"", "", "", ""}},
        {"i1Pro3(LA)NoAmb", "i1Pro 3 Plus (XRGA)", false, {"", "", "", ""}},
        {"i1Pro2", "i1Pro 2 (XRGA)", true, {"no", "UVcut", "", ""}},
        {"i1Pro2NoAmb", "i1Pro 2 (XRGA)", true, {"no", "UVcut", "", ""}},
        {"i1Pro", "i1Pro (XRGA)", true, {"no", "UVcut", "", ""}},
        {"i1ProNoAmb", "i1Pro (XRGA)", true, {"no", "UVcut", "", ""}},
        {"DorAve", "chosen", true, {"Unknown", "no", "UVcut", ""}},
        {"DorAveNoAmb", "chosen", true, {"Unknown", "no", "UVcut", ""}},
        {"i1Display Pro", "chosen", false, {"", "", "", ""}},
        {"", "chosen", false, {"", "", "", ""}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(density::ReportInstrumentText(r.code, "chosen"), r.instrument) << r.code;
        EXPECT_EQ(instruments::HasFilterWord(r.code), r.filterLine) << r.code;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(instruments::FilterWord(r.code, QString::number(k)), r.filters[k]) << r.code << k;
    }
}

}  // namespace
