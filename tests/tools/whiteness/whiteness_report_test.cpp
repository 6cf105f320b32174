// The paper whiteness analysis report: the whole text of a full report, the
// header per instrument, the sections per paper combination, the backing
// limits, and the file as the window writes it and the program reads it.

#include "whiteness_fixture.h"

#include "colour/global_variables.h"
#include "io/export/export_clock.h"
#include "io/import/measurement_import.h"
#include "tests/io/scripted_prompts.h"
#include "tools/whiteness/whiteness_report.h"
#include "tests/tools/killed_save.h"

#include <QFile>

namespace wh_test {

namespace {

// Builds the complete snapshot that the report tests start from and then alter field by field.
// Papers and their colour values are indexed 0 for Paper on Bk, 1 for Paper on Wh and 2 for Paper
// w/filter. Several values lie exactly halfway between two printed ones, so that the expected text
// fixes the rounding: 120.25 must print as 120.3 and 88.125 as 88.13, where rounding halves to
// even would give 120.2 and 88.12.
wh::ReportSnapshot Full() {
    wh::ReportSnapshot s;
    s.enabled.fill(true);
    s.papers.fill(true);
    s.backings.fill(true);
    // Every spectrum gets its own flat level, so a data row in the report shows which index it
    // came from: .1000 to .3000 are the papers 0 to 2, .4000 the black backing, .5000 the white
    // backing and .6000 the UV filter.
    for (size_t r = 0; r < 6; ++r)
        s.spectra[r].fill(0.1 * static_cast<double>(r + 1));
    s.xyY65 = {wh::Triple{0.3105, 0.326, 82.1}, wh::Triple{0.3101, 0.3252, 88.5}, wh::Triple{0.312, 0.328, 87.9}};
    s.lab65 = {wh::Triple{92.6, 0.5, -3.25}, wh::Triple{95.4, 1.25, -4.5}, wh::Triple{95.1, -0.75, 1.5}};
    s.xyY50 = {wh::Triple{0.3435, 0.3561, 82.0}, wh::Triple{0.343, 0.3555, 88.125}, wh::Triple{0.345, 0.358, 87.75}};
    s.lab50 = {wh::Triple{92.5, 0.25, -2.5}, wh::Triple{95.25, 1.0, -4.0}, wh::Triple{95.0, -0.5, 1.75}};
    // GANZ, Uchida and HE 2007 in this order, as in tint and messages below. The zero with its
    // note stands for a formula out of range, and must print as ".0" with the note after it.
    s.whiteness = {120.25, 118.25, 0.0};
    s.tint = {-1.25, -1.25, 0.5};
    s.messages = {"", "", "Whiteness Out-of-Range"};
    // Without and with the UV filter. The report derives the fluorescence from this pair: 95.0 -
    // 88.5 = 6.5.
    s.brightness = {95.0, 88.5};
    s.opacity = 93.0;
    // The first triple is L*, a*, b*, the second L*, C*, h. The report prints the stored C*: 1.5
    // gives "1.50", while a value worked out again from a* 0.25 and b* -1.5 would be about 1.52.
    s.whiteBacking = {wh::Triple{95.5, 0.25, -1.5}, wh::Triple{95.5, 1.5, 279.5}};
    const double nm[] = {400, 410, 420, 450, 460, 670, 680, 700}, mins[] = {0.3, 0.3, 0.75, 0.75, 0.8, 0.8, 0.75, 0.75};
    // Each row holds wavelength, minimum and measured reflectance. Only 420 nm falls short, 0.7
    // against 0.75, which makes that row "F" and the whole of requirement 2a a FAIL.
    for (size_t k = 0; k < 8; ++k)
        s.whiteBackingR[k] = {nm[k], mins[k], k == 2 ? 0.7 : 0.9};
    // The average density and the density range in percent of it.
    s.blackDensity = {1.5, 4.5};
    s.code = "i1Pro3(LA)NoAmb";
    s.serial = "SN-42";
    // Differs from the instrument expected in the header, "i1Pro 3 Plus (XRGA)", so the full
    // report also proves that the name follows from the code when there is one.
    s.prefInstrument = "i1Pro 3";
    // With M2 the report names the instrument's UVcut mode in place of filterName and leaves out
    // the filter's data row.
    s.prefWhUVfilter = "M2";
    s.filterName = "GamColor";
    s.date = QDate(2026, 3, 5);
    s.time = "14:03:09";
    return s;
}

// A data line as the report writes it: the set number, the name and the same printed value 36
// times, once per wavelength. One value is enough because the spectra in Full() are flat.
QString Row(int number, const char* name, const char* value) {
    QString r = QString::number(number) + "\t" + name;
    for (int i = 0; i < 36; ++i)
        r += QString("\t") + value;
    return r;
}

// The line that names the data columns. 380 to 730 nm in steps of 10 makes 36 columns, and with
// the two sample columns the 38 that NUMBER_OF_FIELDS announces.
QString Fields() {
    QString f = "SAMPLE_ID\tSAMPLE_NAME";
    for (int w = 380; w <= 730; w += 10)
        f += "\tnm" + QString::number(w);
    return f;
}

// Compares the report line by line with its full text, which fixes the order of the sections, the
// spacing and the trailing tabs. The other tests look only for parts of the text and rely on this
// one for the order.
TEST(WhitenessReportTextTest, AFullReportReadsAsWritten) {
    const QStringList expected{
        "CGATS.17",
        "ORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"",
        "LGOROWLENGTH\t1",
        "CREATED \t\"2026-03-05\"  # Time: 14:03:09",
        "INSTRUMENTATION \t\"i1Pro 3 Plus (XRGA)\"",
        "# \tInstrument Serial Number: \t\"SN-42\"",
        "MEASUREMENT_SOURCE\t\"Illumination=Unknown ObserverAngle=Unknown WhiteBase=Abs Filter=no\"",
        "# \tNote: This instrument can be set to make measurements with a UVcut filter (M2) and without a filter "
        "(M0). Both settings are used to measure fluorescence.",
        "#",
        "# \tPAPER WHITENESS ANALYSIS REPORT",
        "#",
        "#",
        "# \tWHITENESS INDEX",
        "# \tFormula \tW-Indx \tTint",
        "# \tCIE-GANZ 82 \t120.3\t-1.25\t(D65/2 deg.)\t",
        "# \tCIE-Uchida \t118.3\t-1.25\t(D65/2 deg.)\t",
        "# \tCIE-HE 2007 \t.0\t.50\t(D65/10 deg.)\tWhiteness Out-of-Range",
        "#",
        "#",
        "# \tBRIGHTNESS \t(TAPPI T452, ASTM D985)",
        "# \tNo UV filter: \t95.0",
        "# \tw/UV filter: \t88.5",
        "#",
        "#",
        "# \tFLUORESCENCE \t(TAPPI T452, ASTM D985)",
        "# \tNote: Fluorescence is the brightness difference (= 'No UV filter' - 'w/UV filter')",
        "# \tFluorescence: \t6.5",
        "#",
        "#",
        "# \tOPACITY \t(CGATS.5, ISO 2471)\t(D50/2 deg.)",
        "# \tDescription \tY (of XYZ)",
        "# \tPaper on Wh \t88.13",
        "# \tPaper on Bk \t82.00",
        "# \tOpacity (Yblack/Ywhite): \t93.0%",
        "#",
        "#",
        "# \tPAPER MEASUREMENTS \t(D65/2 deg.)",
        "# \tDescription \tx \ty \tY \tL* \ta* \tb* ",
        "# \tD65 Illuminant \t.3127\t.3290\t100.0\t100.0\t.0\t.0",
        "# \tPaper on Wh \t.3101\t.3252\t88.50\t95.4\t1.25\t-4.50",
        "# \tPaper w/filter \t.3120\t.3280\t87.90\t95.1\t-.75\t1.50",
        "# \tPaper on Bk \t.3105\t.3260\t82.10\t92.6\t.50\t-3.25",
        "#",
        "#",
        "# \tPAPER MEASUREMENTS \t(D50/2 deg.)",
        "# \tDescription \tx \ty \tY \tL* \ta* \tb* ",
        "# \tD50 Illuminant \t.3457\t.3585\t100.0\t100.0\t.0\t.0",
        "# \tPaper on Wh \t.3430\t.3555\t88.13\t95.3\t1.00\t-4.00",
        "# \tPaper w/filter \t.3450\t.3580\t87.75\t95.0\t-.50\t1.75",
        "# \tPaper on Bk \t.3435\t.3561\t82.00\t92.5\t.25\t-2.50",
        "#",
        "#",
        "# \tWHITE BACKING CHECK \t(D50/2 deg.)",
        "# \tRequirement 1: C* shall not be larger than 3.00",
        "# \tL* \ta* \tb* \tC* \th ",
        "# \t95.5\t.25\t-1.50\t1.50\t279.5",
        "# \tResult: \tPASS",
        "#",
        "# \tRequirement 2a: The reflectance shall be higher than the prescribed min. values\t",
        "# \tnm \tRmin \tRmeas \tP/F",
        "# \t400\t.30\t.90\tP",
        "# \t410\t.30\t.90\tP",
        "# \t420\t.75\t.70\tF",
        "# \t450\t.75\t.90\tP",
        "# \t460\t.80\t.90\tP",
        "# \t670\t.80\t.90\tP",
        "# \t680\t.75\t.90\tP",
        "# \t700\t.75\t.90\tP",
        "# \tResult: \tFAIL",
        "#",
        "# \tRequirement 2b: L* shall not exceed 97\t",
        "# \tResult: \tPASS",
        "#",
        "#",
        "# \tBLACK BACKING CHECK ",
        "# \tRequirement 1: The average density shall be 1.50 +/- 0.20 (i.e. between 1.30 and 1.70)",
        "# \tRequirement 2: The density range shall be less than 5% of the average density",
        "# \tAvg. Density: \t1.50\tPASS",
        "# \tDensity Range: \t4.5%\tPASS",
        "#",
        "#",
        "# \tUV FILTER ",
        "# \tFilter name: \tInstrument UVcut mode (M2)",
        "#",
        "KEYWORD\t\"SAMPLE_ID\"",
        "KEYWORD\t\"SAMPLE_NAME\"",
        "NUMBER_OF_FIELDS\t38",
        "BEGIN_DATA_FORMAT ",
        Fields(),
        "END_DATA_FORMAT",
        // Under M2 the filter's row is not written: the sets are the five rows.
        "NUMBER_OF_SETS\t5",
        "BEGIN_DATA",
        Row(1, "Paper-on-Wh", ".2000"),
        Row(2, "Paper_w/filter", ".3000"),
        Row(3, "Paper-on-Bk", ".1000"),
        Row(4, "White-backing", ".5000"),
        Row(5, "Black-backing", ".4000"),
        "END_DATA",
    };
    const QStringList actual = wh::ReportText(Full()).split('\n');
    // A text that ends in a line break splits into one more, empty, element. It is required here
    // and then dropped, so that the counts below compare real lines only.
    ASSERT_EQ(actual.back(), "") << "the last line ends too";
    const QStringList lines = actual.mid(0, actual.size() - 1);
    // Stops at the shorter list, so that a missing or an extra line cannot index past the end; the
    // comparison of the sizes after the loop reports such a difference.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(lines.size(), expected.size());
}

// Checks how instrument code, UV filter setting and the user's choice together decide three header
// lines. The table shows the precedence: an i1Pro with setting "0" stays at "no" although the
// choice is M2, while for an i1Pro2 with "0" the choice selects the ending of the note. Upper and
// lower case make no difference, as "I1PRO2" with "m2" shows.
TEST(WhitenessReportTextTest, TheHeaderNamesTheInstrumentAndItsFilter) {
    const struct {
        const char* code;
        const char* uv;
        const char* pref;
        const char* instrument;
        const char* word;
        const char* note;  // its start
    } cases[] = {
        {"i1Pro3(LA)NoAmb", "", "External", "i1Pro 3 Plus (XRGA)", "no", "Note: This instrument can be set to make "
                                                                         "measurements with a UVcut filter (M2) and "
                                                                         "without a filter (M0). Nonetheless"},
        {"DorAve", "2", "", "i1Pro / i1Pro 2 (non-XRGA)", "UVcut", "IMPORTANT: This instrument has a 'UVcut' filter."},
        {"DorAve", "0", "", "i1Pro / i1Pro 2 (non-XRGA)", "Unknown", "IMPORTANT: This instrument has an 'undefined'"},
        {"i1Pro", "0", "M2", "i1Pro (XRGA)", "no", "Note: This instrument has 'No' UVcut filter."},
        {"i1pro2", "1", "", "i1Pro 2 (XRGA)", "UVcut", "IMPORTANT: This instrument has a 'UVcut' filter."},
        {"I1PRO2", "0", "m2", "i1Pro 2 (XRGA)", "no", "Note: This instrument can be set to make measurements with a "
                                                      "UVcut filter (M2) and without a filter (M0). Both"},
        {"", "", "", "i1Pro / i1Pro 2 (non-XRGA)", "", "IMPORTANT: This instrument has an 'undefined'"},
    };
    for (const auto& c : cases) {
        wh::ReportSnapshot s = Full();
        s.code = c.code;
        s.uvFilter = c.uv;
        s.prefWhUVfilter = c.pref;
        // The name that the last case, with its empty code, must fall back to.
        s.prefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
        const QStringList lines = wh::ReportText(s).split('\n');
        SCOPED_TRACE(c.code);
        // Positions count from 0 in the fixed header: 4 is the instrument, 6 the measurement
        // source and 7 the note. A line added above them shifts all three.
        EXPECT_EQ(lines[4], QString("INSTRUMENTATION \t\"") + c.instrument + "\"");
        EXPECT_EQ(lines[6], QString("MEASUREMENT_SOURCE\t\"Illumination=Unknown ObserverAngle=Unknown WhiteBase=Abs "
                                    "Filter=") +
                                c.word + "\"");
        EXPECT_TRUE(lines[7].startsWith(QString("# \t") + c.note)) << lines[7].toStdString();
    }
    // Outside texts stay on their line; the first "&&" of GANZ's note becomes "&".
    wh::ReportSnapshot s = Full();
    // Each control character becomes one blank, so CR and LF leave two and the tab one. A line
    // break kept here would split the header line, and a tab would add a column.
    s.serial = "12\r\n34\t5";
    s.prefWhUVfilter = "External";
    s.filterName = "My\nfilter";
    s.messages = {"Whit. && Tint Out-of-Range", "", "Whit. && Tint"};
    const QString t = wh::ReportText(s);
    EXPECT_TRUE(t.contains("# \tInstrument Serial Number: \t\"12  34 5\"\n"));
    EXPECT_TRUE(t.contains("# \tFilter name (external filter): \tMy filter\n"));
    EXPECT_TRUE(t.contains("(D65/2 deg.)\tWhit. & Tint Out-of-Range\n"));
    EXPECT_TRUE(t.contains("(D65/10 deg.)\tWhit. && Tint\n")) << "the other rows as stored";
    EXPECT_TRUE(t.contains("NUMBER_OF_SETS\t6\n"));
    EXPECT_TRUE(t.contains(Row(5, "UV-filter", ".6000") + "\n" + Row(6, "Black-backing", ".4000")));
    // A fresh profile's empty choice is the external filter the window shows
    // selected: its line and its data row; only "M2" leaves the row out.
    for (const char* choice : {"", "external", "M2", "m2"}) {
        SCOPED_TRACE(choice);
        s.prefWhUVfilter = choice;
        const QString r = wh::ReportText(s);
        // Works out the expectation without regard to case, so "m2" has to behave like "M2" and
        // both "" and "external" like the external filter.
        const bool m2 = QString(choice).compare("M2", Qt::CaseInsensitive) == 0;
        // The tabs on both sides limit the match to the data row's name column.
        EXPECT_EQ(r.contains("\tUV-filter\t"), !m2);
        EXPECT_EQ(r.contains("NUMBER_OF_SETS\t6\n"), !m2);
        EXPECT_EQ(r.contains("Filter name (external filter): "), !m2);
    }
}

// Runs through which papers are present and collects a letter for each section found. Whiteness
// needs Paper on Wh, brightness either Paper on Wh or Paper w/filter, fluorescence both of these,
// opacity Paper on Wh and on Bk, and the paper tables any one paper. The letters are added in a
// fixed order, so the string tells presence and not position.
TEST(WhitenessReportTextTest, SectionsFollowThePapersPresent) {
    const struct {
        bool bk, wh, filtered;
        const char* sections;  // W B F O P, written when present
        const char* brightness;
    } cases[] = {
        {true, false, false, "P", ""},
        {false, false, true, "BP", "w"},
        {false, true, false, "WBP", "n"},
        {false, true, true, "WBFP", "nw"},
        {true, true, false, "WBOP", "n"},
        {true, true, true, "WBFOP", "nw"},
        {false, false, false, "", ""},
    };
    for (const auto& c : cases) {
        wh::ReportSnapshot s = Full();
        s.papers = {c.bk, c.wh, c.filtered};
        const QString t = wh::ReportText(s);
        QString sections;
        if (t.contains("# \tWHITENESS INDEX\n"))
            sections += 'W';
        if (t.contains("# \tBRIGHTNESS "))
            sections += 'B';
        if (t.contains("# \tFLUORESCENCE "))
            sections += 'F';
        if (t.contains("# \tOPACITY "))
            sections += 'O';
        if (t.contains("# \tPAPER MEASUREMENTS "))
            sections += 'P';
        QString brightness;
        // The opening "# \t" and the colon matter: the fluorescence note quotes the same two
        // names, and a shorter search text would find them there.
        if (t.contains("# \tNo UV filter: "))
            brightness += 'n';
        if (t.contains("# \tw/UV filter: "))
            brightness += 'w';
        SCOPED_TRACE(testing::Message() << c.bk << c.wh << c.filtered);
        EXPECT_EQ(sections, c.sections);
        EXPECT_EQ(brightness, c.brightness);
        // With no paper at all the title is followed directly by the backing check, with the usual
        // two "#" lines between them and no empty section headings.
        if (!c.bk && !c.wh && !c.filtered) {
            EXPECT_TRUE(t.contains("#\n# \tPAPER WHITENESS ANALYSIS REPORT\n#\n#\n# \tWHITE BACKING CHECK "));
        }
        // Absent papers leave no row behind: the row of the only paper comes straight after the
        // illuminant's.
        if (c.bk && !c.wh && !c.filtered) {
            EXPECT_TRUE(t.contains("# \tD65 Illuminant \t.3127\t.3290\t100.0\t100.0\t.0\t.0\n# \tPaper on Bk "));
        }
    }
    // Without backings: the paper tables go on with the UV filter.
    wh::ReportSnapshot s = Full();
    // Index 0 is the black backing and 1 the white one. The "\t-2.50" searched for is b* of Paper
    // on Bk, the last value of the D50 table, so the match proves that nothing stands between that
    // table and the next section.
    s.backings = {false, false};
    EXPECT_TRUE(wh::ReportText(s).contains("\t-2.50\n#\n#\n# \tUV FILTER \n"));
    s.backings = {true, false};
    EXPECT_TRUE(wh::ReportText(s).contains("\t-2.50\n#\n#\n# \tBLACK BACKING CHECK \n"));
}

// A value exactly at a limit passes, and the verdict is made on the stored value, not on the
// printed one. C* 3.004 prints as "3.00" and fails, and density 1.296 prints as "1.30" and fails
// where 1.30 itself passes. The density range is judged by its size, so -5.5 fails too, and its
// decimal goes when it would round to 100: 99.6 prints as "100%", 99.5 as "99.5%".
TEST(WhitenessReportTextTest, BackingLimitsAreStrict) {
    const struct {
        double C, L, davg, range;
        const char* chroma;
        const char* lightness;
        const char* density;
        const char* rangeLine;
    } cases[] = {
        {3.0, 97.0, 1.30, 5.0, "PASS", "PASS", "1.30\tPASS", "5.0%\tPASS"},
        {3.004, 97.04, 1.296, 99.6, "FAIL", "FAIL", "1.30\tFAIL", "100%\tFAIL"},
        {2.0, 90.0, 1.70, 99.5, "PASS", "PASS", "1.70\tPASS", "99.5%\tFAIL"},
        {2.0, 90.0, 1.704, -5.5, "PASS", "PASS", "1.70\tFAIL", "-5.5%\tFAIL"},
    };
    for (const auto& c : cases) {
        wh::ReportSnapshot s = Full();
        s.whiteBacking = {wh::Triple{c.L, 0, 0}, wh::Triple{c.L, c.C, 0}};
        // Full() has 0.7 here, which would keep requirement 2a at FAIL.
        s.whiteBackingR[2][2] = 0.75;  // equal to its minimum: P
        s.blackDensity = {c.davg, c.range};
        const QStringList lines = wh::ReportText(s).split('\n');
        const qsizetype white = lines.indexOf("# \tRequirement 1: C* shall not be larger than 3.00");
        // A heading that is not found gives -1, and the offsets below would then point at
        // unrelated lines.
        ASSERT_GT(white, 0);
        SCOPED_TRACE(testing::Message() << c.C << " " << c.L << " " << c.davg << " " << c.range);
        // Offsets from the heading of requirement 1: +2 is the line of values, whose fifth tab
        // field is C*, and +3 its result. The eight wavelength rows at +7 to +14 put the result of
        // 2a at +15 and that of 2b at +18.
        EXPECT_EQ(lines[white + 2].section('\t', 4, 4), c.C == 2.0 ? "2.00" : "3.00") << "C* as printed";
        EXPECT_EQ(lines[white + 3], QString("# \tResult: \t") + c.chroma);
        EXPECT_TRUE(lines.contains("# \t420\t.75\t.75\tP"));
        EXPECT_EQ(lines[white + 15], "# \tResult: \tPASS") << "requirement 2a";
        EXPECT_EQ(lines[white + 18], QString("# \tResult: \t") + c.lightness);
        EXPECT_TRUE(lines.contains(QString("# \tAvg. Density: \t") + c.density));
        EXPECT_TRUE(lines.contains(QString("# \tDensity Range: \t") + c.rangeLine));
    }
}

// ---- the window's export -------------------------------------------------------------

class WhitenessExportTest : public WhitenessTest {
protected:
    void SetUp() override {
        WhitenessTest::SetUp();
        // A fixed time keeps the exported text the same on every run. The clock is shared by the
        // whole program, so TearDown has to put the real one back for the tests that follow.
        io::ExportClock() = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 3, 9)); };
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        WhitenessTest::TearDown();
    }
    // A file as the user finds it once the saves behind the windows have ended.
    static QByteArray read(const QString& p) {
        framework::SaveQueue::FinishAll();
        QFile f(p);
        // The marker text tells a file that was never written from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

// Both refusals come before the save dialog, hence no file request at the end. What counts as data
// is read from the enabled show boxes: disabling the filter's box, number 5, changes the message
// from "only the filter" to "no data".
TEST_F(WhitenessExportTest, NothingOrOnlyTheFilterIsNotExported) {
    tools::Whiteness& w = wh();
    // The window opens with the filter's box enabled: only the filter.
    w.Export().Push();
    EXPECT_EQ(texts(), QStringList({wh::kOnlyTheFilter}));
    w.WhShowBox(5).SetEnabled(false);
    w.Export().Push();
    EXPECT_EQ(texts().back(), "There is no data to export!");
    EXPECT_TRUE(files.requests.empty());
}

// Takes one report from the window through the file and back through the program's own import.
// Papers 1 and 0 are measured and the external filter adds its row, which makes three sets.
TEST_F(WhitenessExportTest, TheReportIsWrittenInWindows1252AndReadBack) {
    tools::Whiteness& w = wh();
    GV::PrefWhUVfilter = "External";
    measured(1, Flat(0.9));
    measured(0, Flat(0.8));
    GV::Wh_filterName = "Filtré";
    files.answers.push_back(dir.filePath("report.txt"));
    w.Export().Push();
    ASSERT_TRUE(texts().isEmpty()) << texts().join("\n").toStdString();
    EXPECT_EQ(files.requests[0].suggestedName, "Whiteness_Report");
    const QByteArray bytes = read(dir.filePath("report.txt"));
    EXPECT_TRUE(bytes.startsWith("CGATS.17\r\nORIGINATOR"));
    EXPECT_TRUE(bytes.endsWith("END_DATA\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    // The accented letter must be the single byte E9; UTF-8 would write two bytes, C3 A9.
    EXPECT_TRUE(bytes.contains("Filtr\xE9\r\n")) << "Windows-1252";
    EXPECT_TRUE(bytes.contains("NUMBER_OF_SETS\t3\r\n"));

    // The program's reader takes it back: three spectra at 380 to 730 nm.
    testing_io::ScriptedPrompts importPrompts;
    QString folder, name, base;
    ASSERT_TRUE(GV::OpenFile_Custom("Open", folder, name, base, false, dir.filePath("report.txt"), 0,
                                    {QStringLiteral("spectrum")}, false))
        << importPrompts.lastMessage().toStdString();
    EXPECT_EQ(GV::spectrumBW, 10);
    // The array is indexed by wavelength and then by sample, both from 0, so an upper bound of 2
    // means three samples. They come in the order of the report's rows, not in that of the
    // window's slots.
    ASSERT_EQ(GV::Sample_spectrumArray.ubound(1), 2);
    EXPECT_NEAR(GV::Sample_spectrumArray(0, 0), 0.9, 1e-4);   // Paper-on-Wh
    EXPECT_NEAR(GV::Sample_spectrumArray(35, 1), 0.8, 1e-4);  // Paper-on-Bk
    // The default filter's 0.06366 at 380 nm is written with four decimals, so it comes back as
    // .0637.
    EXPECT_NEAR(GV::Sample_spectrumArray(0, 2), 0.0637, 1e-4);  // the default filter
    EXPECT_EQ(GV::Sample_NameArray(0), "Paper-on-Wh");

    // The filter's box and the preference out of step: the sets still count the rows.
    GV::PrefWhUVfilter = "M2";
    files.answers.push_back(dir.filePath("m2.txt"));
    w.Export().Push();
    const QByteArray m2 = read(dir.filePath("m2.txt"));
    EXPECT_TRUE(m2.contains("NUMBER_OF_SETS\t2\r\n"));
    ASSERT_TRUE(GV::OpenFile_Custom("Open", folder, name, base, false, dir.filePath("m2.txt"), 0,
                                    {QStringLiteral("spectrum")}, false));
    EXPECT_EQ(GV::Sample_spectrumArray.ubound(1), 1);
    // Cancel writes nothing.
    const size_t before = files.requests.size();
    // No file name is queued for this push, so the dialog is asked once more and returns without
    // one. That is not an error, and no message may appear.
    w.Export().Push();
    EXPECT_EQ(files.requests.size(), before + 1);
    EXPECT_TRUE(texts().isEmpty());
}

// The report, the UV filter file and the picture, each killed half way
// through a save.
TEST_F(WhitenessExportTest, EverySaveKilledHalfWayLeavesItsFileWhole) {
    // The measurements are needed because an export without any paper is refused before it reaches
    // a save. The picture button is listed twice so that both image formats go through it, chosen
    // by the file name.
    tools::Whiteness& w = wh();
    GV::PrefWhUVfilter = "External";
    measured(1, Flat(0.9));
    measured(0, Flat(0.8));
    tool_test::ExpectKilledSavesLeaveTheirFilesWhole(dir.path(), files.answers,
                                                     {{"report.txt", w.Export()},
                                                      {"filter.txt", w.Wh_saveFilter()},
                                                      {"image.png", w.SaveImage()},
                                                      {"image.bmp", w.SaveImage()}});
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(WhitenessExportTest, EveryFailedSaveSaysTheSystemsReason) {
    // The same state and the same four saves as in the killed-save test above, so that each way of
    // writing a file is also tried when the system refuses it.
    tools::Whiteness& w = wh();
    GV::PrefWhUVfilter = "External";
    measured(1, Flat(0.9));
    measured(0, Flat(0.8));
    tool_test::ExpectFailedSavesOfButtonsToSayWhy(dir.path(), files.answers,
                                                     {{"report.txt", w.Export()},
                                                      {"filter.txt", w.Wh_saveFilter()},
                                                      {"image.png", w.SaveImage()},
                                                      {"image.bmp", w.SaveImage()}});
}

}  // namespace

}  // namespace wh_test
