// The plain-text CRI report: every block against golden texts byte for
// byte, the field settings, the spectral listings, the decimal
// conversion and the export options.

#include "tests/tools/cri/report_fixture.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "tools/cri/cri_text_report.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace tools::cri;
using cri_test::Lines;
using cri_test::Options;
using cri_test::SampleResults;

namespace {

// The design-intent levels are fixed to kLevels ("-", "-", "2"), so two reports can differ only by
// name, results and options. The "P- | V- | F2" text expected in the TM-30 tests comes from here.
QString Report(const QString& name, const CriResults& r, const PlainTextOptions& o) {
    return PlainTextReport(name, r, cri_test::kLevels, o);
}
// Gives the TM-30 block as separate pieces, with the same fixed levels as Report(), so a test can
// check one table without the text around it.
Tm30Pieces Tm30(const CriResults& r, const PlainTextOptions& o) { return Tm30Block(r, cri_test::kLevels, o); }

// Column names of a 10 nm listing over 400 to 700 nm: 300 / 10 + 1 = 31 names, with no tab after
// the last. The test-source and the reference goldens share this line.
const char* const kNames31 =
    "nm400→nm410→nm420→nm430→nm440→nm450→nm460→nm470→nm480→nm490→nm500→nm510→nm520→nm530→nm540→nm550→nm560→"
    "nm570→nm580→nm590→nm600→nm610→nm620→nm630→nm640→nm650→nm660→nm670→nm680→nm690→nm700";

// ---- header and test source -----------------------------------------------

TEST(CriTextReport, HeaderAndTestSourceBlockGoldenText) {
    // The seven strings go by position: test source with reference, CRI, CQS, CRI2012, GAI, MCRI,
    // TM-30. A label in the wrong slot sets no flag, so the order of the empty braces matters.
    PlainTextOptions o = Options({QStringLiteral("Spectrum\tCCT/XYZ\tDuv\tBrightness\tLER"), {}, {}, {}, {}, {}, {}});
    // Must come after Options(), which sets 5 nm over 380 - 730 nm without resampling and would
    // overwrite this choice.
    cri_test::SetSampling(o, QStringLiteral("10 nm"), QStringLiteral("400 - 700 nm"), true);
    // The chromaticities are derived from X, Y, Z: the sum is 241.685, so x = 107.665 / 241.685 =
    // .44548, and u' = 4 * 107.665 / (107.665 + 15 * 100 + 3 * 34.020) = .25189. X and Z are
    // written with three decimals, Y as a plain 100, and a zero before the decimal point is
    // dropped.
    const QString expected = Lines({
        "CRI Report",
        "",
        "Test Source: →Lamp_1",
        "",
        "Zelvarin Tessara Version: →6.0.7 b407",
        "Date: →2024-05-17",
        "Time: →2:35:07 PM",
        "",
        "",
        "TEST SOURCE DATA",
        "Note: The Test source spectral data was resampled from 5 nm to 10 nm using a triangular weighting function.",
        kNames31,
        ".01520→.01873→.07376→.10510→.13143→.16087→.19119→.22395→.24988→.28304→.31217→.33862→.37061→.39969→.42908→"
        ".46218→.48636→.51552→.55064→.57702→.60539→.63578→.66559→.69873→.72386→.75350→.78531→.81468→.84672→.91034→"
        ".94210",
        "",
        "→CCT (kelvin): →2942",
        "→xy (CIE1931): →(.44548 / .41376)",
        "→XYZ (CIE1931): →(107.665 / 100 / 34.020)",
        "→u'v' (CIE1976): →(.25189 / .52640)",
        "→Duv (CIE1960): →.0011",
        "→Brightness (lux): →512.304",
        "→LER (lm/W): →152.7",
        "",
    });
    // Kept as a named object, not a temporary, because the spectrum is looked at again after the
    // report has been written.
    const CriResults r = SampleResults();
    // The blank in "Lamp 1" comes out as an underscore, while the label before it keeps its own
    // blanks.
    EXPECT_EQ(Report(QStringLiteral("Lamp 1"), r, o), expected);
    // The listing resampled a copy; the results keep their 5 nm values.
    EXPECT_EQ(r.TEST_spectrum5nm[5], cri_test::kTestSpectrum[5]);
    // The u'v' line leaves the source's values in the working vectors.
    EXPECT_EQ(GlobalVariables::XYZvector(0), 107.665);
    // Element 1 holds u'. The tolerance is half a unit of the fifth decimal, the precision at
    // which the report writes it.
    EXPECT_NEAR(GlobalVariables::LuvPvector(1), 0.25189, 5e-6);
}

// The four listing shapes, with and without resampling: bandwidth and range
// give the note, the column names and which values are written.
TEST(CriTextReport, SpectralListingShapes) {
    // One row of settings with its expected listing. The names and values strings are single lines
    // with tabs between the entries, and both must have the same number of entries.
    struct Case {
        const char* bandwidth;
        const char* range;
        bool resample;
        const char* note;  // nullptr: none
        const char* names;
        const char* values;
    };
    // Index i of the 5 nm arrays stands for 380 + 5 * i nm, so 380 to 730 nm gives 350 / 5 + 1 =
    // 71 columns, indices 0 to 70.
    const char* names71 =
        "nm380→nm385→nm390→nm395→nm400→nm405→nm410→nm415→nm420→nm425→nm430→nm435→nm440→nm445→nm450→nm455→nm460→"
        "nm465→nm470→nm475→nm480→nm485→nm490→nm495→nm500→nm505→nm510→nm515→nm520→nm525→nm530→nm535→nm540→nm545→"
        "nm550→nm555→nm560→nm565→nm570→nm575→nm580→nm585→nm590→nm595→nm600→nm605→nm610→nm615→nm620→nm625→nm630→"
        "nm635→nm640→nm645→nm650→nm655→nm660→nm665→nm670→nm675→nm680→nm685→nm690→nm695→nm700→nm705→nm710→nm715→"
        "nm720→nm725→nm730";
    // The shorter range starts at index (400 - 380) / 5 = 4 and ends at index 64, which makes 61
    // columns.
    const char* names61 =
        "nm400→nm405→nm410→nm415→nm420→nm425→nm430→nm435→nm440→nm445→nm450→nm455→nm460→nm465→nm470→nm475→nm480→"
        "nm485→nm490→nm495→nm500→nm505→nm510→nm515→nm520→nm525→nm530→nm535→nm540→nm545→nm550→nm555→nm560→nm565→"
        "nm570→nm575→nm580→nm585→nm590→nm595→nm600→nm605→nm610→nm615→nm620→nm625→nm630→nm635→nm640→nm645→nm650→"
        "nm655→nm660→nm665→nm670→nm675→nm680→nm685→nm690→nm695→nm700";
    // Every second wavelength from 380 to 730 nm: 350 / 10 + 1 = 36 columns.
    const char* names36 =
        "nm380→nm390→nm400→nm410→nm420→nm430→nm440→nm450→nm460→nm470→nm480→nm490→nm500→nm510→nm520→nm530→nm540→"
        "nm550→nm560→nm570→nm580→nm590→nm600→nm610→nm620→nm630→nm640→nm650→nm660→nm670→nm680→nm690→nm700→nm710→"
        "nm720→nm730";
    // Five decimals, without a leading zero even after a minus sign; 1.009013 keeps its one.
    // Values that look like exact halves can go either way, since their binary form lies just
    // above or below: 0.038195 gives .03819, but 0.925575 gives .92558.
    const char* values71 =
        ".01328→.02113→.03819→.05319→-.03690→.08141→-.05362→.10074→.03046→.13338→.06279→.16145→.08878→.18671→"
        ".12326→.21025→.15632→.24187→.19279→.26834→.22007→.29105→.25974→.32163→.29090→.34525→.31920→.37083→.35571→"
        ".40019→.38570→.42718→.41724→.45467→.45519→.48367→.47479→.51219→.50485→.54019→.54753→.56731→.57316→.59445→"
        ".60365→.61982→.64017→.64295→.67525→.66891→.71326→.69949→.73504→.72587→.76712→.75390→.80555→.77625→.83921→"
        ".80404→.87299→.83687→.97159→.86131→1.00901→.88906→.90493→.91126→.92558→.94069→.95464";
    // The same numbers as values71 from index 4 to 64: the first is -.03690 at 400 nm, the last
    // 1.00901 at 700 nm.
    const char* values61 =
        "-.03690→.08141→-.05362→.10074→.03046→.13338→.06279→.16145→.08878→.18671→.12326→.21025→.15632→.24187→"
        ".19279→.26834→.22007→.29105→.25974→.32163→.29090→.34525→.31920→.37083→.35571→.40019→.38570→.42718→.41724→"
        ".45467→.45519→.48367→.47479→.51219→.50485→.54019→.54753→.56731→.57316→.59445→.60365→.61982→.64017→.64295→"
        ".67525→.66891→.71326→.69949→.73504→.72587→.76712→.75390→.80555→.77625→.83921→.80404→.87299→.83687→.97159→"
        ".86131→1.00901";
    // Plain copies of indices 0, 2, 4 and so on to 70. The odd indices have no influence here,
    // which is what separates this row from the resampled one below.
    const char* values36 =
        ".01328→.03819→-.03690→-.05362→.03046→.06279→.08878→.12326→.15632→.19279→.22007→.25974→.29090→.31920→"
        ".35571→.38570→.41724→.45519→.47479→.50485→.54753→.57316→.60365→.64017→.67525→.71326→.73504→.76712→.80555→"
        ".83921→.87299→.97159→1.00901→.90493→.92558→.95464";
    // Each value is a quarter of the left neighbour, half of the value itself and a quarter of the
    // right neighbour. At the ends the missing neighbour is replaced by the end value: at 380 nm,
    // .75 * .013281 + .25 * .021131 = .01524, and at 730 nm, .75 * .954638 + .25 * .940693 =
    // .95115.
    const char* resampled36 =
        ".01524→.03768→.01520→.01873→.07376→.10510→.13143→.16087→.19119→.22395→.24988→.28304→.31217→.33862→.37061→"
        ".39969→.42908→.46218→.48636→.51552→.55064→.57702→.60539→.63578→.66559→.69873→.72386→.75350→.78531→.81468→"
        ".84672→.91034→.94210→.90255→.92578→.95115";
    // Copies of indices 4, 6, 8 and so on to 64, so the negative value at 400 nm and the one above
    // 1 at 700 nm both show unchanged.
    const char* values31 =
        "-.03690→-.05362→.03046→.06279→.08878→.12326→.15632→.19279→.22007→.25974→.29090→.31920→.35571→.38570→"
        ".41724→.45519→.47479→.50485→.54753→.57316→.60365→.64017→.67525→.71326→.73504→.76712→.80555→.83921→.87299→"
        ".97159→1.00901";
    // The weighting reaches past the chosen range, so the ends are not treated as edges. At 400 nm
    // it uses 395 and 405 nm: .25 * .053191 - .5 * .0369015 + .25 * .081412 = .01520. The row
    // therefore equals resampled36 without its first two and last three values.
    const char* resampled31 =
        ".01520→.01873→.07376→.10510→.13143→.16087→.19119→.22395→.24988→.28304→.31217→.33862→.37061→.39969→.42908→"
        ".46218→.48636→.51552→.55064→.57702→.60539→.63578→.66559→.69873→.72386→.75350→.78531→.81468→.84672→.91034→"
        ".94210";
    // Expected only where the bandwidth is 10 nm and resampling is on. The reference listing has a
    // note of the same form that names the Reference source instead.
    const char* resampledNote =
        "Note: The Test source spectral data was resampled from 5 nm to 10 nm using a triangular weighting function.";
    // Expected for 10 nm with resampling off. It warns the reader of the report that the odd 5 nm
    // points are missing, not averaged in.
    const char* copiedNote =
        "Note: The 5 nm spectral data of the Test source was NOT resampled. Values at every 10 nm were copied and "
        "those in between discarded.";
    // Bandwidth, range and the resampling switch are crossed for 5 and 10 nm. The last row
    // separates two decisions: the index step of two is taken for "20 nm" as well, but the note
    // and the weighting depend on the bandwidth being exactly "10 nm".
    const Case cases[] = {
        {"5 nm", "380 - 730 nm", false, nullptr, names71, values71},
        {"5 nm", "380 - 730 nm", true, nullptr, names71, values71},  // 5 nm is never resampled
        {"5 nm", "400 - 700 nm", false, nullptr, names61, values61},
        {"5 nm", "400 - 700 nm", true, nullptr, names61, values61},
        {"10 nm", "380 - 730 nm", false, copiedNote, names36, values36},
        {"10 nm", "380 - 730 nm", true, resampledNote, names36, resampled36},
        {"10 nm", "400 - 700 nm", false, copiedNote, kNames31, values31},
        {"10 nm", "400 - 700 nm", true, resampledNote, kNames31, resampled31},
        // Another bandwidth lists every second value without note or resampling.
        {"20 nm", "400 - 700 nm", true, nullptr, kNames31, values31},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, because the expected texts are long and look alike.
        SCOPED_TRACE(std::string(c.bandwidth) + " " + c.range + (c.resample ? " resampled" : ""));
        PlainTextOptions o = Options({QStringLiteral("Spectrum"), {}, {}, {}, {}, {}, {}});
        cri_test::SetSampling(o, QString::fromUtf8(c.bandwidth), QString::fromUtf8(c.range), c.resample);
        const TestSourcePieces p = TestSourceBlock(SampleResults(), o);
        // The heading piece runs to the column names: title, the note if there is one, names. A
        // missing note leaves no empty line behind.
        EXPECT_EQ(p.heading, c.note ? Lines({"TEST SOURCE DATA", c.note, c.names}) : Lines({"TEST SOURCE DATA", c.names}));
        // Only "Spectrum": the values line and one empty line.
        EXPECT_EQ(p.values, Lines({c.values, ""}));
    }
}

// The limits of the colour temperature belong to the valid range: 1000 and 100000 are written as
// numbers, and the texts for out of range begin one kelvin outside.
TEST(CriTextReport, TestSourceValuesOutOfRangeAndMissing) {
    struct Case {
        int cct;
        const char* text;
    };
    for (const Case& c : {Case{999, "OOR- (< 1000 K)"}, Case{1000, "1000"}, Case{100000, "100000"},
                          Case{100001, "OOR+ (> 100000 K)"}}) {
        // Fresh results for each temperature, so no row depends on the one before it.
        CriResults r = SampleResults();
        r.TEST_CCT = c.cct;
        // Without "Spectrum" the values piece opens with an empty line where the listing would
        // have been. The chromaticity lines follow the temperature, so only the start is compared.
        const QString v = TestSourceBlock(r, Options({QStringLiteral("CCT/XYZ"), {}, {}, {}, {}, {}, {}})).values;
        EXPECT_TRUE(v.startsWith(Lines({"", (std::string("→CCT (kelvin): →") + c.text).c_str()}))) << c.cct;
    }
    CriResults r = SampleResults();
    const PlainTextOptions duv = Options({QStringLiteral("Duv"), {}, {}, {}, {}, {}, {}});
    // A Duv of 1000 lies far outside the zone and gives the text in place of a number.
    r.TEST_Duv = 1000;
    EXPECT_EQ(TestSourceBlock(r, duv).values, Lines({"", "→Duv (CIE1960): →OOR (outside a +/- 0.05 zone)", ""}));
    // The edge of the zone, 0.05, still counts as inside and is written with four decimals.
    r.TEST_Duv = 0.05;
    EXPECT_EQ(TestSourceBlock(r, duv).values, Lines({"", "→Duv (CIE1960): →.0500", ""}));
    // A comparison with NaN is false whichever way it is put, so the order or sense of the range
    // test decides whether NaN ends up as a number or as out of range. The expected text is "NaN".
    r.TEST_Duv = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TestSourceBlock(r, duv).values, Lines({"", "→Duv (CIE1960): →NaN", ""}));
    // Infinity goes through the number format as "Inf". The NaN set above is still in r but does
    // not show, because only "Brightness" is chosen here.
    r.TEST_Brightness = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TestSourceBlock(r, Options({QStringLiteral("Brightness"), {}, {}, {}, {}, {}, {}})).values,
              Lines({"", "→Brightness (lux): →Inf", ""}));

    // A light without tristimulus values has no chromaticity.
    r = SampleResults();
    // Slot 1 is the test source and column 14 its white point. With X + Y + Z = 0 the division for
    // x and y has no result, hence "N.A." for both. The u'v' line shows 4/19 = .21053 and 9/19 =
    // .47368 instead, the coordinates of the equal-energy point x = y = 1/3.
    for (size_t j = 0; j < 3; ++j)
        r.CRI_XYZdisplay[1][j][14] = 0;
    const QString v = TestSourceBlock(r, Options({QStringLiteral("CCT/XYZ"), {}, {}, {}, {}, {}, {}})).values;
    EXPECT_TRUE(v.contains(Lines({"→xy (CIE1931): →(N.A. / N.A.)", "→XYZ (CIE1931): →(.000 / 0 / .000)",
                                  "→u'v' (CIE1976): →(.21053 / .47368)"})))
        << v.toStdString();
}

TEST(CriTextReport, HeaderNames) {
    // ReportHeader() is called directly here, so the names are checked without building any
    // results.
    const PlainTextOptions o = Options({QStringLiteral("Duv"), {}, {}, {}, {}, {}, {}});
    // Each blank is replaced, not just the first one.
    EXPECT_TRUE(ReportHeader(QStringLiteral("Lamp 1 a"), o).contains(Lines({"Test Source: →Lamp_1_a"})));
    // An empty name leaves the label and its tab in place, so the line keeps its two columns.
    EXPECT_TRUE(ReportHeader(QString(), o).contains(Lines({"Test Source: →"})));
    // Slashes and dots stay as they are: the header shows the row's name as text and does not turn
    // it into a file name.
    EXPECT_TRUE(ReportHeader(QStringLiteral("a/../b"), o).contains(Lines({"Test Source: →a/../b"})));
}

// ---- references -------------------------------------------------------------

TEST(CriTextReport, ReferenceBlockD65WithSpectrumGoldenText) {
    // No TM-30 field is chosen, yet the title will name both TM-30 versions. The three reference
    // names are all "D65", with no blend, so a single block serves every metric.
    PlainTextOptions o = Options({QStringLiteral("Spectrum\tRef. data"), {}, {}, {}, {}, {}, {}});
    // Without resampling the reference values are copies of indices 4, 6 and so on to 64, which
    // makes the note the "NOT resampled" one.
    cri_test::SetSampling(o, QStringLiteral("10 nm"), QStringLiteral("400 - 700 nm"), false);
    const ReferencePieces p = ReferenceSourceBlocks(SampleResults(), o);
    // The block opens with an empty line of its own, and its heading piece ends with the column
    // names, as in the test-source block.
    EXPECT_EQ(p.heading, Lines({"",
                                "REFERENCE SOURCE DATA (CRI/CRI2012/CQS/TM-30-15/TM-30-20)",
                                "Note: The 5 nm spectral data of the Reference source was NOT resampled. Values at "
                                "every 10 nm were copied and those in between discarded.",
                                kNames31}));
    // The listing begins with .01062 and .01149, the reference values at indices 4 and 6. Further
    // down, X + Y + Z = 303.930, so x = 95.047 / 303.930 = .31273.
    EXPECT_EQ(p.data, Lines({".01062→.01149→.00958→.01114→.01043→.01137→.01012→.01091→.00934→.01118→.01192→.00976→"
                             ".01196→.00903→.00985→.00914→.01160→.01084→.00958→.00990→.01036→.01057→.01020→.01115→"
                             ".01115→.00940→.01135→.01183→.01074→.00988→.00957",
                             "",
                             "→D-series Illuminant: →D65",
                             // x, y, u' and v' follow from X, Y, Z as written.
                             "→xy (CIE1931): →(.31273 / .32902)",
                             "→XYZ (CIE1931): →(95.047 / 100 / 108.883)",
                             "→u'v' (CIE1976): →(.19784 / .46834)",
                             ""}));
}

CriResults Blended4800K() {
    CriResults r = SampleResults();
    r.REF_CCTstring = QStringLiteral("4800 K");
    r.TM3015.REF_CCTstring = QStringLiteral("4800 K/D48");
    r.TM3018.REF_CCTstring = QStringLiteral("4800 K/D48");
    // Three slightly different white points, so that a block which read another metric's values
    // would show wrong digits. The 98.2 also checks that three decimals are filled up, to 98.200.
    const double cie[3] = {98.506, 100, 82.247}, t15[3] = {97.755, 100, 82.055}, t18[3] = {98.2, 100, 82.15};
    for (int j = 0; j < 3; ++j) {
        // The two layouts differ: the CIE 13.3 white point is in column 14, after the 14 samples,
        // and the TM-30 one is in column 99, after the 99 samples. Slot 0 is the reference in
        // both.
        r.CRI_XYZdisplay[0][static_cast<size_t>(j)][14] = cie[j];
        r.TM3015.XYZdisplay(0, j, 99) = t15[j];
        r.TM3018.XYZdisplay(0, j, 99) = t18[j];
    }
    return r;
}

TEST(CriTextReport, BlendedTm30ReferencesWithoutSpectrumGoldenText) {
    // "Rg" is there only to switch TM-30 on. Without some TM-30 field the two separate blocks
    // would be left out, blended or not.
    const PlainTextOptions o = Options({QStringLiteral("Ref. data"), {}, {}, {}, {}, {}, QStringLiteral("Rg")});
    const ReferencePieces p = ReferenceSourceBlocks(Blended4800K(), o);
    // Each block starts and ends with an empty line, which gives two between neighbours. The
    // heading piece holds only the first title here, so the two pieces are compared joined.
    EXPECT_EQ(p.heading + p.data, Lines({"",
                                         "REFERENCE SOURCE DATA (CRI/CRI2012/CQS)",
                                         "",
                                         "→Blackbody: →4800 K",
                                         "→xy (CIE1931): →(.35086 / .35618)",
                                         "→XYZ (CIE1931): →(98.506 / 100 / 82.247)",
                                         "→u'v' (CIE1976): →(.21353 / .48774)",
                                         "",
                                         "",
                                         "REFERENCE SOURCE DATA (TM-30-15)",
                                         "",
                                         "→Mixed blackbody/D-series: →4800 K/D48",
                                         "→xy (CIE1931): →(.34936 / .35739)",
                                         "→XYZ (CIE1931): →(97.755 / 100 / 82.055)",
                                         "→u'v' (CIE1976): →(.21206 / .48809)",
                                         "",
                                         "",
                                         "REFERENCE SOURCE DATA (TM-30-20)",
                                         "",
                                         "→Mixed blackbody/D-series: →4800 K/D48",
                                         "→xy (CIE1931): →(.35028 / .35670)",
                                         "→XYZ (CIE1931): →(98.200 / 100 / 82.150)",
                                         "→u'v' (CIE1976): →(.21294 / .48790)",
                                         ""}));
}

// Which TM-30 reference blocks a report gets, and what the first title names.
TEST(CriTextReport, ReferenceBlocksByVersionAndBlend) {
    // One combination of TM-30 fields, version and reference names. title is the bracketed part of
    // the first heading; block15 and block18 tell whether that version gets a reference block of
    // its own.
    struct Case {
        const char* tm30Fields;
        int version;
        const char* name15;
        const char* name18;
        const char* title;
        bool block15, block18;
    };
    // A version whose reference name has no slash joins the first title, an empty name included.
    // One with a slash gets its own block, but only if a TM-30 field is chosen and the version
    // setting covers it: 1 for TM-30-15, 0 for TM-30-20, 2 for both. With "4500 K" and "4500
    // K/D45" the two versions part ways. For 7 or without a field, blended references are neither
    // named nor listed.
    const Case cases[] = {
        {"Rf ", 1, "4800 K/D48", "4800 K/D48", "(CRI/CRI2012/CQS)", true, false},
        {"Rf ", 0, "4800 K/D48", "4800 K/D48", "(CRI/CRI2012/CQS)", false, true},
        {"Rf ", 2, "4000 K", "4000 K", "(CRI/CRI2012/CQS/TM-30-15/TM-30-20)", false, false},
        {"Rf ", 2, "4500 K", "4500 K/D45", "(CRI/CRI2012/CQS/TM-30-15)", false, true},
        {"Rf ", 2, "5000 K/D50", "D50", "(CRI/CRI2012/CQS/TM-30-20)", true, false},
        {"Rf ", 7, "4800 K/D48", "4800 K/D48", "(CRI/CRI2012/CQS)", false, false},
        {"", 2, "4800 K/D48", "4800 K/D48", "(CRI/CRI2012/CQS)", false, false},  // no TM-30 field
        {"Rf ", 2, "", "", "(CRI/CRI2012/CQS/TM-30-15/TM-30-20)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name15) + " " + c.name18 + " version " + std::to_string(c.version));
        // Only the names change from row to row and the white points keep their blended values.
        // The rows "4000 K" and "4000 K" still share one block, so the choice rests on the names
        // and not on the numbers.
        CriResults r = Blended4800K();
        r.TM3015.REF_CCTstring = QString::fromUtf8(c.name15);
        r.TM3018.REF_CCTstring = QString::fromUtf8(c.name18);
        PlainTextOptions o =
            Options({QStringLiteral("Ref. data"), {}, {}, {}, {}, {}, QString::fromUtf8(c.tm30Fields)});
        o.exportOptions.tm30Version = c.version;
        const ReferencePieces p = ReferenceSourceBlocks(r, o);
        // An exact match, which also shows that nothing follows the title when "Spectrum" is not
        // chosen.
        EXPECT_EQ(p.heading, Lines({"", (std::string("REFERENCE SOURCE DATA ") + c.title).c_str()}));
        EXPECT_EQ(p.data.contains(QStringLiteral("REFERENCE SOURCE DATA (TM-30-15)")), c.block15);
        EXPECT_EQ(p.data.contains(QStringLiteral("REFERENCE SOURCE DATA (TM-30-20)")), c.block18);
    }
    // The CIE 13.3 reference is a blackbody unless its name holds a "D".
    CriResults r = SampleResults();
    const PlainTextOptions o = Options({QStringLiteral("Ref. data"), {}, {}, {}, {}, {}, {}});
    // 4999 K as a name without the letter gives "Blackbody"; the kelvin value itself is not what
    // is being checked, only the wording that goes with the name.
    r.REF_CCTstring = QStringLiteral("4999 K");
    EXPECT_TRUE(ReferenceSourceBlocks(r, o).data.startsWith(Lines({"", "→Blackbody: →4999 K"})));
    r.REF_CCTstring = QStringLiteral("D50");
    EXPECT_TRUE(ReferenceSourceBlocks(r, o).data.startsWith(Lines({"", "→D-series Illuminant: →D50"})));
}

// ---- CRI, CQS and CRI2012 ---------------------------------------------------

TEST(CriTextReport, CriBlockWithEveryFieldGoldenText) {
    // The order of the labels is the order in which the summary lines and columns are expected.
    const PlainTextOptions o =
        Options({{}, QStringLiteral("Ra\tRi\tR9\tR(9-14)\tR(1-14)\tL*a*b*\tDeltaE*ab"), {}, {}, {}, {}, {}});
    const ResultBlockPieces p = CriBlock(SampleResults(), o);
    // A note appears for each chosen field that needs one, then an empty line that closes the
    // heading because summary lines follow.
    EXPECT_EQ(p.heading, Lines({"", "CRI DATA", "Color Rendering Index; CIE 13.3:1995",
                                "L*a*b*: Computed using the Reference White Point.", "dE: DeltaE*ab (CIELAB)", ""}));
    // R9 is the ninth entry of the sample indices, so -12.7 has to come up again in row 9 of the
    // table. The other three are stored values and are not averaged from the rows.
    EXPECT_EQ(p.summary, Lines({"→Ra: →82.4", "→R9: →-12.7", "→R(9-14): →61.0", "→R(1-14): →74.9", ""}));
    EXPECT_EQ(p.tableHeader, Lines({"→TCS→Ri→L_Ref→a_Ref→b_Ref→L_Test→a_Test→b_Test→dE"}));
    // Rows count from 1 and the arrays from 0. The reference columns come from slot 0 and the test
    // columns from slot 1, and the sample's numbers differ between them, so swapped columns would
    // fail.
    QString body = Lines({"→1→81.2→62.181→18.027→18.644→61.955→15.392→20.212→3.1"});
    // TCS02 to TCS13 share one set of numbers except for the index of TCS09. Row 1 is written
    // above and row 14 below, because these have their own values.
    for (int i = 2; i <= 13; ++i)
        body += Lines({("→" + std::to_string(i) + (i == 9 ? "→-12.7" : "→75.5") +
                        "→50.250→-1.500→2.750→49.750→-1.250→3.000→2.5")
                           .c_str()});
    // The closing empty line belongs to the table body, so a following block adds its own opening
    // line to it.
    body += Lines({"→14→92.6→65.412→-4.315→33.108→65.877→-3.902→31.970→1.6", ""});
    EXPECT_EQ(p.tableBody, body);
}

// The field choices of one block: which notes, summary lines and columns.
TEST(CriTextReport, SampleBlocksByChosenFields) {
    const CriResults r = SampleResults();
    {
        // Summary fields only: no table.
        const ResultBlockPieces p = CriBlock(r, Options({{}, QStringLiteral("Ra"), {}, {}, {}, {}, {}}));
        // The pieces are joined to show that the two table pieces add nothing, not even an empty
        // line.
        EXPECT_EQ(p.heading + p.summary + p.tableHeader + p.tableBody,
                  Lines({"", "CRI DATA", "Color Rendering Index; CIE 13.3:1995", "", "→Ra: →82.4", ""}));
    }
    {
        // "L*a*b*" alone: its note, no empty line after it, the colour columns.
        const ResultBlockPieces p = CriBlock(r, Options({{}, QStringLiteral("L*a*b*"), {}, {}, {}, {}, {}}));
        // Here the heading has no empty line at its end. The summary piece is then a single line
        // end, so exactly one empty line still stands between the notes and the table.
        EXPECT_EQ(p.heading, Lines({"", "CRI DATA", "Color Rendering Index; CIE 13.3:1995",
                                    "L*a*b*: Computed using the Reference White Point."}));
        EXPECT_EQ(p.summary, Lines({""}));
        // The index and difference columns disappear with their fields, but the sample number
        // stays.
        EXPECT_EQ(p.tableHeader, Lines({"→TCS→L_Ref→a_Ref→b_Ref→L_Test→a_Test→b_Test"}));
        EXPECT_TRUE(p.tableBody.startsWith(Lines({"→1→62.181→18.027→18.644→61.955→15.392→20.212"})));
        // 14 sample rows and the closing empty line.
        EXPECT_EQ(p.tableBody.count(QStringLiteral("\r\n")), 15);
    }
    {
        // CQS has 15 samples, and their indices are followed in the same array by Qa, Qf and Qg at
        // 15, 16 and 17.
        const ResultBlockPieces p =
            CqsBlock(r, Options({{}, {}, QStringLiteral("Qa\tQi\tQf\tQg\tL*a*b*\tDeltaE*ab"), {}, {}, {}, {}}));
        EXPECT_EQ(p.heading, Lines({"", "CQS DATA",
                                    "Color Quality Scale; NIST Version 9.0.3 (2013/01); Optical Engineering, March "
                                    "2010, Vol. 49(3), 033602-1 to -16",
                                    "L*a*b*: Computed using the Reference White Point.", "dE: DeltaE*ab (CIELAB)", ""}));
        // Qi is a table column and has no summary line, although it stands between Qa and Qf in
        // the settings.
        EXPECT_EQ(p.summary, Lines({"→Qa: →78.3", "→Qf: →79.1", "→Qg: →101.2", ""}));
        EXPECT_EQ(p.tableHeader, Lines({"→VS→Qi→L_Ref→a_Ref→b_Ref→L_Test→a_Test→b_Test→dE"}));
        // The fixture makes colour values as 40.5 + slot + coordinate, so the reference row reads
        // 40.5, 41.5, 42.5 and the test row is one higher. A mix-up of slot or coordinate changes
        // the text.
        EXPECT_TRUE(p.tableBody.startsWith(Lines({"→1→70.0→40.500→41.500→42.500→41.500→42.500→43.500→1.5"})));
        EXPECT_TRUE(p.tableBody.endsWith(Lines({"→15→84.0→40.500→41.500→42.500→41.500→42.500→43.500→1.5", ""})));
    }
    {
        // CRI2012 has 17 samples, with Ra 2012 stored after them at index 17.
        const ResultBlockPieces p =
            Cri2012Block(r, Options({{}, {}, {}, QStringLiteral("Ra 2012\tRi 2012\tJ'a'b'\tDeltaE'"), {}, {}, {}}));
        EXPECT_EQ(p.heading, Lines({"", "CRI2012 DATA",
                                    "A proposal for updating the CIE colour rendering index; nCRI Version 12.0; "
                                    "Lighting Res. Technol., 2013, 45: 689-709",
                                    "J'a'b': Computed using the respective Reference and Test White Points.",
                                    "dE: DeltaE' = SQRT((Delta J')^2 + (Delta a'M)^2 + (Delta b'M)^2)", ""}));
        // The setting's label has a blank, the report's has an underscore.
        EXPECT_EQ(p.summary, Lines({"→Ra_2012: →86.2", ""}));
        EXPECT_EQ(p.tableHeader, Lines({"→HL→Ri_2012→J_Ref→a_Ref→b_Ref→J_Test→a_Test→b_Test→dE"}));
        // The difference of 0.75 is an exact half in binary and is rounded away from zero to .8.
        EXPECT_TRUE(p.tableBody.endsWith(Lines({"→17→88.5→60.125→-3.250→-3.250→60.125→-3.250→-3.250→.8", ""})));
    }
    {
        // CRI2012 with its index column alone: no empty line after the citation.
        const ResultBlockPieces p = Cri2012Block(r, Options({{}, {}, {}, QStringLiteral("Ri 2012"), {}, {}, {}}));
        // Without summary lines the heading stops at the citation, and the summary piece supplies
        // the only empty line before the table, as for CRI above.
        EXPECT_TRUE(p.heading.endsWith(QStringLiteral("689-709\r\n")));
        EXPECT_EQ(p.summary, Lines({""}));
        EXPECT_EQ(p.tableHeader, Lines({"→HL→Ri_2012"}));
    }
}

// ---- TM-30 ------------------------------------------------------------------

QString CesRows(const CriResults& r, bool v15) {
    // The rows are built from literal texts, not from the results, so that an error in number
    // formatting cannot hide in the expected text. They mirror the values in SampleResults() and
    // have to change along with them.
    QString rows;
    for (int i = 1; i <= 99; ++i) {
        const char* ri = v15 ? "91.5" : "92.5";
        const char* de = v15 ? "2.0" : "1.8";  // 1.75 rounds away from zero
        std::string line = "→" + std::to_string(i) + "→";
        // Samples 1 and 99 differ in both columns. Samples 15 and 18 differ only in Rf, because
        // they exist to give the skin average, and keep the common difference.
        if (i == 1)
            line += v15 ? "90.4→2.3" : "91.0→2.1";
        else if (i == 99)
            line += v15 ? "88.2→2.8" : "87.6→2.9";
        else if (i == 15)
            line += std::string(v15 ? "82.0" : "83.0") + "→" + de;
        else if (i == 18)
            line += std::string(v15 ? "82.6" : "84.2") + "→" + de;
        else
            line += std::string(ri) + "→" + de;
        rows += Lines({line.c_str()});
    }
    (void)r;
    return rows;
}

TEST(CriTextReport, Tm30BlockBothVersionsGoldenText) {
    // The label "Rf " ends in a blank, and the tab follows it. Without the blank it would not be
    // recognised.
    const PlainTextOptions o =
        Options({{}, {}, {}, {}, {}, {}, QStringLiteral("Rf \tRg\tRf,skin\tRf,ces\tDeltaE'\tP | V | F")});
    const CriResults r = SampleResults();
    // Goes through the complete report and not the pieces, because with two versions the order in
    // which the pieces are put together is itself under test: notes, then all of TM-30-15, then
    // all of TM-30-20.
    const QString report = Report(QStringLiteral("L"), r, o);
    // The header is taken from ReportHeader(), since its own text is fixed by the first test. The
    // skin values are the means (82.0 + 82.6) / 2 = 82.3 and (83.0 + 84.2) / 2 = 83.6. The line
    // for the design intent stands only in the TM-30-20 part, although its note is shared.
    const QString expected = ReportHeader(QStringLiteral("L"), o) +
                             Lines({"",
                                    "TM-30-15 AND TM-30-20 DATA",
                                    "IES Method for Evaluating Light Source Color Rendition",
                                    "CIECAT02: Standard matrix",
                                    "Rf_skin: The Fidelity index for skin tones (average Rf of CES 15 and CES 18).",
                                    "CR_perf: Color Rendition performance in terms of design intent (Preference | "
                                    "Vividness | Fidelity); as per TM-30-20 Annex E.",
                                    "Rf_ces: The Fidelity index for each of the 99 Color Evaluation Samples (CES).",
                                    "dE: CAM02-UCS color difference between each CES under the Test source and "
                                    "Reference illuminant.",
                                    "dE: DeltaE' = SQRT((Delta J')^2 + (Delta a'M)^2 + (Delta b'M)^2)",
                                    "",
                                    "TM-30-15 DATA",
                                    "",
                                    "→Rf: →84.7",
                                    "→Rg: →99.1",
                                    "→Rf_skin: →82.3",
                                    "",
                                    "→CES→Rf_ces→dE"}) +
                             CesRows(r, true) +
                             Lines({"", "", "TM-30-20 DATA", "", "→Rf: →85.9", "→Rg: →100.4", "→Rf_skin: →83.6",
                                    "→CR_perf: →P- | V- | F2", "", "→CES→Rf_ces→dE"}) +
                             CesRows(r, false) + Lines({""});
    EXPECT_EQ(report, expected);
}

TEST(CriTextReport, Tm30HueBinTableGoldenText) {
    PlainTextOptions o = Options({{}, {}, {}, {}, {}, {}, QStringLiteral("Rf,h\tRcs,h")});
    // Replaces the "both versions" set by Options(), so only the TM-30-15 pieces are filled.
    o.exportOptions.tm30Version = 1;
    const Tm30Pieces p = Tm30(SampleResults(), o);
    // The number of samples per bin has no field of its own; it comes with the table as soon as
    // any of the bin fields is chosen.
    EXPECT_EQ(p.binHeader, Lines({"→Bin#→BinQty→Rf_h→Rcs_h"}));
    // Bins count from 1, the arrays from 0. The chroma shift is stored in percent and written with
    // one decimal: -12.34 becomes -12.3.
    QString rows = Lines({"→1→6→85.3→-12.3", "→2→7→91.2→3.4"});
    for (int j = 3; j <= 15; ++j)
        rows += Lines({("→" + std::to_string(j) + "→6→90.0→1.5").c_str()});
    // The last of the 16 bins has its own values, so a loop that stops one short would be noticed.
    rows += Lines({"→16→5→88.6→-1.7", ""});
    EXPECT_EQ(p.bin15, rows);
    // A version that is not asked for gives empty pieces, not a header or an empty line.
    EXPECT_TRUE(p.bin20.isEmpty());
    EXPECT_TRUE(p.cesHeader.isEmpty() && p.ces15.isEmpty());
    // Only the bin notes; both summary parts are their closing empty line.
    EXPECT_TRUE(p.heading.endsWith(Lines({"CIECAT02: Standard matrix",
                                          "BinQty: The number of CES samples within a given Hue Angle Bin.",
                                          "Rf_h: The Fidelity index for the average of the data points within each of "
                                          "the 16 Hue Angle Bins.",
                                          "Rcs_h: The Chroma Shift, in percent (%), for the average of the data "
                                          "points within each of the 16 Hue Angle Bins."})));
    // Without Rf, Rg or the skin index the summary still gives one line end, which keeps the table
    // apart from the notes.
    EXPECT_EQ(p.summary15, Lines({""}));

    // Only the fields are replaced, so the version remains 1 from above.
    o.exportOptions.fields = ChooseFields({{}, {}, {}, {}, {}, {}, QStringLiteral("Rhs,h")});
    const Tm30Pieces hue = Tm30(SampleResults(), o);
    EXPECT_EQ(hue.binHeader, Lines({"→Bin#→BinQty→Rhs_h"}));
    // The hue shift has two decimals where the chroma shift has one: -0.126 gives -.13 and 0.051
    // gives .05.
    EXPECT_TRUE(hue.bin15.startsWith(Lines({"→1→6→-.13", "→2→7→.05", "→3→6→.02"})));
    // Zero keeps its two decimals and loses only the digit before the point.
    EXPECT_TRUE(hue.bin15.endsWith(Lines({"→16→5→.00", ""})));
}

// The TM-30 block by version: which pieces the report holds, in order.
TEST(CriTextReport, Tm30BlockByVersion) {
    // binHeaders counts the tables, since each version repeats the bin header line; side15 and
    // side20 tell whose summary values are in the report.
    struct Case {
        int version;
        const char* title;  // nullptr: no TM-30 text at all
        int binHeaders;
        bool side15, side20;
    };
    // The setting's numbers are not in the order of the years: 0 is TM-30-20, 1 is TM-30-15, 2 is
    // both. Any other number, such as 7 here, leaves the block out entirely, even with its fields
    // chosen.
    const Case cases[] = {{0, "TM-30-20 DATA", 1, false, true},
                          {1, "TM-30-15 DATA", 1, true, false},
                          {2, "TM-30-15 AND TM-30-20 DATA", 2, true, true},
                          {7, nullptr, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PlainTextOptions o = Options({{}, {}, {}, {}, {}, {}, QStringLiteral("Rf \tRf,h")});
        o.exportOptions.tm30Version = c.version;
        const QString report = Report(QStringLiteral("L"), SampleResults(), o);
        // This line stands once at the head of the block, so its absence shows that the block is
        // missing.
        EXPECT_EQ(report.contains(QStringLiteral("IES Method")), c.title != nullptr);
        if (c.title) {
            // The title must be followed at once by the method line. With both versions the
            // sub-heading "TM-30-15 DATA" also occurs, but an empty line follows that one.
            EXPECT_TRUE(report.contains(QStringLiteral("\r\n\r\n") + QString::fromUtf8(c.title) +
                                        QStringLiteral("\r\nIES Method")));
        }
        EXPECT_EQ(report.count(QStringLiteral("\tBin#\tBinQty\tRf_h\r\n")), c.binHeaders);
        // 84.7 and 85.9 are the Rf values of the two versions in the fixture, so the number tells
        // which side wrote the line.
        EXPECT_EQ(report.contains(QStringLiteral("\tRf: \t84.7\r\n")), c.side15);
        EXPECT_EQ(report.contains(QStringLiteral("\tRf: \t85.9\r\n")), c.side20);
    }
    // Version 1 with only "P | V | F": no CR_perf note, no CR_perf line.
    PlainTextOptions o = Options({{}, {}, {}, {}, {}, {}, QStringLiteral("P | V | F")});
    // The design-intent levels belong to TM-30-20. For TM-30-15 alone this choice leaves just the
    // general notes and one empty line.
    o.exportOptions.tm30Version = 1;
    EXPECT_TRUE(Report(QStringLiteral("L"), SampleResults(), o)
                    .endsWith(Lines({"CIECAT02: Standard matrix", ""})));
    // Version 0: the note, then the CR_perf line between empty lines.
    o.exportOptions.tm30Version = 0;
    // Selects the other wording of the matrix line; until here o carried the value that gives
    // "Standard matrix".
    o.exportOptions.stdCAT02 = 1;
    EXPECT_TRUE(Report(QStringLiteral("L"), SampleResults(), o)
                    .endsWith(Lines({"CIECAT02: Fixed matrix (without yellow-to-blue gamut problem)",
                                     "CR_perf: Color Rendition performance in terms of design intent (Preference | "
                                     "Vividness | Fidelity); as per TM-30-20 Annex E.",
                                     "", "→CR_perf: →P- | V- | F2", ""})));
    // Version 2 with only "Rf,ces": the sub-headings without opening line ends.
    o = Options({{}, {}, {}, {}, {}, {}, QStringLiteral("Rf,ces")});
    // With two versions, each summary piece starts with its sub-heading even if there is no
    // summary value to follow.
    const Tm30Pieces p = Tm30(SampleResults(), o);
    // The last empty line is the one a summary always closes with; the one before it belongs to
    // the sub-heading.
    EXPECT_EQ(p.summary15, Lines({"TM-30-15 DATA", "", ""}));
    EXPECT_EQ(p.cesHeader, Lines({"→CES→Rf_ces"}));
    EXPECT_TRUE(p.ces15.startsWith(Lines({"→1→90.4", "→2→91.5"})));
}

// ---- GAI and MCRI ------------------------------------------------------------

TEST(CriTextReport, GaiAndMcriBlocksGoldenText) {
    // "GAI  " has two blanks at its end, which tell it apart from the start of "GAI and Ra".
    const PlainTextOptions o =
        Options({{}, {}, {}, {}, QStringLiteral("GAI  \tGAI and Ra"), QStringLiteral("Rm\tSa\tSi"), {}});
    const QString report = Report(QStringLiteral("L"), SampleResults(), o);
    // "GAI and Ra" is printed as stored: the mean of the fixture's 87.4 and 82.4 would be 84.9,
    // not 85.2. Of the eleven MCRI numbers, ten are table rows with their objects and the
    // eleventh, .951, is the Sa line.
    EXPECT_EQ(report, ReportHeader(QStringLiteral("L"), o) +
                          Lines({"",
                                 "GAI DATA",
                                 "Gamut Area Index; COLOR research and application, Volume 33, Number 3, June 2008, "
                                 "192-202",
                                 "GAI and Ra: Arithmetic mean of GAI and Ra (of the standard CRI); OPTICS EXPRESS, "
                                 "25 April 2011, Vol. 19, No. 9, 8151-8166.",
                                 "",
                                 "→GAI: →87.4",
                                 "→GAI and Ra: →85.2",
                                 "",
                                 "",
                                 "MCRI DATA",
                                 "Memory Color Rendering Index; Energy and Buildings, 2012, Vol. 49, 216-225",
                                 "",
                                 "→Rm: →84.3",
                                 "→Sa: →.951",
                                 "",
                                 "→ID→Si→Object",
                                 "→1→.962→Apple",
                                 "→2→.941→Banana",
                                 "→3→.953→Orange",
                                 "→4→.917→Lavender",
                                 "→5→.899→Smurf",
                                 "→6→.934→Strawberry yoghurt",
                                 "→7→.978→Sliced cucumber",
                                 "→8→.925→Cauliflower",
                                 "→9→.886→Caucasian skin",
                                 "→10→.990→N4 Munsell gray",
                                 ""}));
}

TEST(CriTextReport, GaiAndMcriByChosenFields) {
    CriResults r = SampleResults();
    // Zero, one and a value above 100 try the edges of the number format: they come out as .0,
    // 1.000 and 112.3. An index above 100 is not cut off.
    r.MCRI_Rm = 0;
    r.MCRI_Si[0] = 1;
    r.GAI = 112.34;
    // Takes r by reference, so it sees the edge values set just before.
    const auto gai = [&](const char* s) {
        const GaiPieces p = GaiBlock(r, Options({{}, {}, {}, {}, QString::fromUtf8(s), {}, {}}));
        return p.heading + p.summary;
    };
    // The note on the mean with Ra is missing because that field is not chosen.
    EXPECT_EQ(gai("GAI  "), Lines({"", "GAI DATA",
                                   "Gamut Area Index; COLOR research and application, Volume 33, Number 3, June "
                                   "2008, 192-202",
                                   "", "→GAI: →112.3", ""}));
    EXPECT_TRUE(gai("GAI and Ra").endsWith(Lines({"8151-8166.", "", "→GAI and Ra: →85.2", ""})));
    const auto mcri = [&](const char* s) {
        const ResultBlockPieces p = McriBlock(r, Options({{}, {}, {}, {}, {}, QString::fromUtf8(s), {}}));
        return p.heading + p.summary + p.tableHeader + p.tableBody;
    };
    const char* citation = "Memory Color Rendering Index; Energy and Buildings, 2012, Vol. 49, 216-225";
    EXPECT_EQ(mcri("Rm"), Lines({"", "MCRI DATA", citation, "", "→Rm: →.0", ""}));
    const QString si = mcri("Si");
    // With "Si" alone the table follows the heading's empty line directly; neither Rm nor Sa is
    // written.
    EXPECT_TRUE(si.startsWith(Lines({"", "MCRI DATA", citation, "", "→ID→Si→Object", "→1→1.000→Apple"})));
    // Four heading lines counting the two empty ones, the column names, ten objects and the
    // closing empty line make 16.
    EXPECT_EQ(si.count(QStringLiteral("\r\n")), 4 + 1 + 10 + 1);
}

// ---- field settings and assembly ---------------------------------------------

TEST(CriTextReport, FieldSettingsTable) {
    // The settings of one row, the flags they must set, and the groups these switch on. The
    // letters have to be written in the order given beside groups, because the check builds its
    // string in that order.
    struct Case {
        FieldSettings settings;
        std::vector<int> flags;
        const char* groups;  // t r c q 2 g m x: test source, reference, CRI, CQS, CRI2012, GAI, MCRI, TM-30
    };
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    // The flag numbers go in tens by group: 0 to 5 for the test source and reference, then CRI
    // from 10, CQS in the twenties, CRI2012 from 30, GAI from 40, MCRI from 50 and TM-30 from 60.
    // The slot decides what a label means: "DeltaE'" is 33 under CRI2012 and 64 under TM-30.
    // Labels are matched whole with their blanks, so "Rf" and "GAI " set nothing.
    const Case cases[] = {
        {{S("Ref. data"), {}, {}, {}, {}, {}, {}}, {5}, "r"},
        {{S("Spectrum\tCCT/XYZ\tDuv\tBrightness\tLER\tRef. data"), {}, {}, {}, {}, {}, {}}, {0, 1, 2, 3, 4, 5}, "tr"},
        {{S("CCT/XYZ"), S("Ra\tR9"), {}, {}, {}, {}, {}}, {1, 10, 12}, "tc"},
        {{{}, {}, {}, {}, S("GAI and Ra"), {}, {}}, {41}, "g"},
        {{{}, {}, {}, {}, S("Ra\tGAI  "), {}, {}}, {40}, "g"},  // "GAI  " last, no tab after it
        {{{}, {}, {}, {}, S("GAI "), {}, {}}, {}, ""},           // one blank is not the label
        {{{}, {}, {}, {}, {}, {}, S("Rf,skin")}, {62}, "x"},
        {{{}, {}, {}, {}, {}, {}, S("Rg\tRf ")}, {60, 61}, "x"},  // "Rf " last
        {{{}, {}, {}, {}, {}, {}, S("Rf")}, {}, ""},
        {{{}, {}, S("L*a*b*\tDeltaE*ab"), {}, {}, {}, {}}, {24, 25}, "q"},
        {{{}, {}, {}, {}, {}, {}, S("DeltaE'")}, {64}, "x"},
        {{{}, {}, {}, S("Ra 2012\tDeltaE'"), {}, {}, {}}, {30, 33}, "2"},
        {{{}, {}, {}, {}, {}, S("Rm\tSa\tSi"), {}}, {50, 51, 52}, "m"},
        {{{}, {}, {}, {}, {}, {}, S("Rf \tRg\tRf,skin\tRf,ces\tDeltaE'\tRf,h\tRcs,h\tRhs,h\tP | V | F")},
         {60, 61, 62, 63, 64, 65, 66, 67, 68}, "x"},
        {{{}, S("ra\tri"), {}, {}, {}, {}, S("rf ")}, {10, 11, 60}, "cx"},  // letter case is ignored
        {{S("Spectrum"), {}, {}, {}, {}, {}, {}}, {0}, "t"},  // the listing alone is a test-source block
        {{S("Qa"), S("Spectrum"), {}, {}, {}, {}, {}}, {}, ""},  // another group's labels
    };
    for (const Case& c : cases) {
        const PlainTextOptions o = Options(c.settings);
        const FieldSwitches& f = o.exportOptions.fields;
        std::vector<int> set;
        // 70 covers the highest flag, 68. Collecting the complete list, and not only testing the
        // expected ones, makes an extra flag fail too.
        for (int i = 0; i < 70; ++i)
            if (f[i])
                set.push_back(i);
        EXPECT_EQ(set, c.flags) << c.groups;
        QString groups;
        // The test-source block is asked for through a method of the options, the other groups
        // through switches. "Ref. data" sits in the same settings string but does not count as a
        // test-source field.
        const std::pair<bool, char> g[] = {{o.TestSourceBlock(), 't'}, {f.doRefData, 'r'}, {f.doCRI, 'c'},
                                           {f.doCQS, 'q'},             {f.doCRI2012, '2'}, {f.doGAI, 'g'},
                                           {f.doMCRI, 'm'},            {f.doTM30, 'x'}};
        for (const auto& [on, letter] : g)
            if (on)
                groups += QLatin1Char(letter);
        EXPECT_EQ(groups, QString::fromUtf8(c.groups));
    }
}

TEST(CriTextReport, AssemblyHoldsTheChosenBlocksOnly) {
    const CriResults r = SampleResults();
    // "Ref. data" alone: the header and the reference blocks.
    const PlainTextOptions ref = Options({QStringLiteral("Ref. data"), {}, {}, {}, {}, {}, {}});
    const ReferencePieces p = ReferenceSourceBlocks(r, ref);
    // Equality, so no stray line end of an unchosen block can slip in after the reference data.
    EXPECT_EQ(Report(QStringLiteral("L"), r, ref), ReportHeader(QStringLiteral("L"), ref) + p.heading + p.data);
    // Every group: the blocks in the report's order.
    const PlainTextOptions all = Options({QStringLiteral("Duv\tRef. data"), QStringLiteral("Ra"), QStringLiteral("Qa"),
                                          QStringLiteral("Ra 2012"), QStringLiteral("GAI  "), QStringLiteral("Rm"),
                                          QStringLiteral("Rg")});
    const QString report = Report(QStringLiteral("L"), r, all);
    // Each search starts at the title found before, so the titles have to come in this order. The
    // first one cannot be at 0, because the header precedes it.
    qsizetype at = 0;
    for (const char* title : {"TEST SOURCE DATA", "REFERENCE SOURCE DATA", "CRI DATA", "CQS DATA", "CRI2012 DATA",
                              "TM-30-15 AND TM-30-20 DATA", "GAI DATA", "MCRI DATA"}) {
        const qsizetype next = report.indexOf(QString::fromUtf8(title), at);
        // A missing title gives -1 and fails. Should "CRI DATA" be missing, the search would find
        // it inside "MCRI DATA", and the titles after it would then fail.
        EXPECT_GT(next, at) << title;
        at = next;
    }
    // With no test-source field the header runs straight into the next block.
    const PlainTextOptions cri = Options({{}, QStringLiteral("Ra"), {}, {}, {}, {}, {}});
    // Of the three empty lines two end the header and one opens the CRI block.
    EXPECT_TRUE(Report(QStringLiteral("L"), r, cri).contains(Lines({"Time: →2:35:07 PM", "", "", "", "CRI DATA"})));
}

// ---- decimal separator -------------------------------------------------------

PlainTextOptions EveryField() {
    // Fills each of the seven slots, so the separator test sees the numbers of every block, with
    // the bin table and the spectral listing included.
    PlainTextOptions o = Options({QStringLiteral("Spectrum\tCCT/XYZ\tDuv\tBrightness\tLER\tRef. data"),
                                  QStringLiteral("Ra\tRi\tR9\tR(9-14)\tR(1-14)\tL*a*b*\tDeltaE*ab"),
                                  QStringLiteral("Qa\tQi\tQf\tQg\tL*a*b*\tDeltaE*ab"),
                                  QStringLiteral("Ra 2012\tRi 2012\tJ'a'b'\tDeltaE'"), QStringLiteral("GAI  \tGAI and Ra"),
                                  QStringLiteral("Rm\tSa\tSi"),
                                  QStringLiteral("Rf \tRg\tRf,skin\tRf,ces\tDeltaE'\tRf,h\tRcs,h\tRhs,h\tP | V | F")});
    cri_test::SetSampling(o, QStringLiteral("10 nm"), QStringLiteral("400 - 700 nm"), true);
    return o;
}

// System "," with "Period" writes the same report as system "."; system "."
// with "Comma" turns every number's point into a comma and nothing else.
TEST(CriTextReport, DecimalConversionBothWays) {
    // Blended references are used so that the separate TM-30 reference blocks are written and
    // converted as well.
    CriResults r = Blended4800K();
    PlainTextOptions o = EveryField();
    QString plain;
    {
        // The inner braces end this setting before the next one begins, so only one separator is
        // in force at a time.
        text::ScopedDecimalSeparator point(u'.');
        // The point in "Lamp 1.5" is part of a name. It is there to show that a conversion of the
        // finished text as a whole would be wrong.
        plain = Report(QStringLiteral("Lamp 1.5"), r, o);
    }
    {
        text::ScopedDecimalSeparator comma(u',');
        // The first argument is the system's separator, the second the user's choice. They must
        // match the separator in force when the report is written.
        o.exportOptions.separator = ChooseSeparator(u',', QStringLiteral("Period"));
        EXPECT_EQ(Report(QStringLiteral("Lamp 1.5"), r, o), plain);
    }
    text::ScopedDecimalSeparator point(u'.');
    o.exportOptions.separator = ChooseSeparator(u'.', QStringLiteral("Comma"));
    const QString converted = Report(QStringLiteral("Lamp 1.5"), r, o);
    // Without this, a conversion that did nothing would pass the checks on the texts that keep
    // their points.
    EXPECT_NE(converted, plain);
    // Labels, notes, citations, names and the version keep their points.
    for (const char* kept :
         {"Test Source: \tLamp_1.5", "Version: \t6.0.7 b407", "CIE 13.3:1995", "nCRI Version 12.0",
          "Vol. 49(3), 033602-1 to -16", "Lighting Res. Technol., 2013, 45: 689-709", "Vol. 19, No. 9, 8151-8166.",
          "(average Rf of CES 15 and CES 18).", "using a triangular weighting function.",
          "Reference White Point.", "\tCR_perf: \tP- | V- | F2", "\tCCT (kelvin): \t2942"})
        EXPECT_TRUE(converted.contains(QString::fromUtf8(kept))) << kept;
    // The samples cover the places where a number can stand: after a label, inside brackets, in a
    // table cell, at the start of a line, and without a digit before the separator, as in ",951"
    // and "-,13".
    for (const char* changed :
         {"\tBrightness (lux): \t512,304", "\tXYZ (CIE1931): \t(107,665 / 100 / 34,020)", "\tRa: \t82,4",
          "\tR9: \t-12,7", "\t1\t81,2\t62,181\t18,027", "\tSa: \t,951", "\t1\t,962\tApple", "\tRf: \t84,7",
          "\t1\t90,4\t2,3", "\t1\t6\t85,3\t-12,3\t-,13", "\tGAI: \t87,4", "\r\n,01520\t,01873\t,07376",
          "\tu'v' (CIE1976): \t(,21353 / ,48774)"})
        EXPECT_TRUE(converted.contains(QString::fromUtf8(changed))) << changed;
    // Only points became commas: the reports have the same length.
    EXPECT_EQ(converted.size(), plain.size());
}

// ---- options of an export ------------------------------------------------------

TEST(CriTextReport, OptionsFromSettings) {
    // The settings are global and shared with other tests, so they are cleared before use and
    // again at the end.
    GlobalVariables::resetForTests();
    GlobalVariables::PrefCRI_TestSourceFields = QStringLiteral("Duv");
    // "Rf " is last and has no tab after it; its blank must survive being stored in the settings.
    GlobalVariables::PrefCRI_TM3015fields = QStringLiteral("Rg\tRf ");
    GlobalVariables::PrefExport_Bandwitdh = QStringLiteral("10 nm");
    GlobalVariables::PrefExport_SpectrRange = QStringLiteral("400 - 700 nm");
    GlobalVariables::PrefExport_DecSeparator = QStringLiteral("Comma");
    GlobalVariables::PrefCRI_TM30exportVer = 1;
    GlobalVariables::PrefCRI_stdCAT02 = 1;
    GlobalVariables::PrefCRI_DataSelect = QStringLiteral("All rows");
    // The wish "Comma" leads to a conversion only because the system separator is a point here.
    text::ScopedDecimalSeparator point(u'.');
    // A day and month of one digit check that the date is filled up with zeros, and an hour past
    // noon that the time is not cut to a twelve-hour value unnoticed.
    const QDateTime moment(QDate(2024, 5, 7), QTime(14, 35, 7));
    // Keeps the clock in place so far, to be put back at the end.
    const auto clock = ExportClock();
    // The replacement refers to the local moment, so it must not stay installed after this test
    // returns.
    ExportClock() = [&] { return moment; };
    const PlainTextOptions o = PlainTextOptionsFromSettings(true);
    const FieldSwitches& f = o.exportOptions.fields;
    // Duv is flag 2, Rf and Rg are 60 and 61. The settings left empty by the reset must not switch
    // their groups on.
    EXPECT_TRUE(f[2] && f[60] && f[61] && f.doTM30 && !f.doCRI && o.TestSourceBlock());
    // 10 nm is two steps of the 5 nm arrays, and 400 nm is index (400 - 380) / 5 = 4.
    EXPECT_EQ(o.exportOptions.sampling.indexStep, 2);
    EXPECT_EQ(o.exportOptions.sampling.firstIndex, 4);
    EXPECT_EQ(o.exportOptions.sampling.lastWavelength, 700);
    EXPECT_TRUE(o.exportOptions.Smooth());
    EXPECT_TRUE(o.exportOptions.separator.on);
    EXPECT_EQ(o.exportOptions.separator.to, u',');
    EXPECT_EQ(o.reportDate, QStringLiteral("2024-05-07"));
    // Compared with the formatter and not with a fixed text, because the result depends on the
    // locale of the machine.
    EXPECT_EQ(o.reportTime, ExportTimeText(QTime(14, 35, 7)));  // the locale's long time, no time zone
    EXPECT_FALSE(o.reportTime.contains(QLatin1String("UTC")));
    EXPECT_EQ(o.exportOptions.tm30Version, 1);
    EXPECT_EQ(o.exportOptions.stdCAT02, 1);
    EXPECT_TRUE(o.allRows);
    GlobalVariables::PrefCRI_DataSelect = QStringLiteral("Selected rows");
    EXPECT_FALSE(PlainTextOptionsFromSettings(false).allRows);
    // The checks above are EXPECT and not ASSERT, so a failure does not return early and this line
    // is still reached.
    ExportClock() = clock;
    GlobalVariables::resetForTests();
}

}  // namespace
