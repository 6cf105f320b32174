// The ISO 3664 Test Report: the four kinds of report byte for byte from
// seeded stores (the worked examples of the report's sections), the header's
// instrument lines, the verdicts by reference, the refusals, and the save
// road through "Save to file..." with its messages and the key poll.

#include "iso_fixture.h"

#include "colour/text_format.h"
#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "tests/framework/file_size_limit.h"
#include "tests/support/read_file.h"
#include "tools/iso3664/text_report/iso_text_report.h"
#include "tests/tools/killed_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace iso_test {

namespace {

QByteArray readFile(const QString& p) { return test_support::ReadWholeFile(p); }

// The u' and v' of the two whites that the seeds write to ISO_uvCenter. Both the stored offsets
// and the codes made from them depend on these values, and the fixture files were compared with
// reports built on them, so a changed digit can change the expected text.
const double kD65u = 0.197860619400925, kD65v = 0.46955141666271;
const double kD50u = 0.210146545276184, kD50v = 0.488864481876979;

// A print or transparency position with every result.
struct PrintPosition {
    // 0 is the centre and 1 to 8 run row by row around it: 1, 2, 3 on top, 4 and 5 left and right
    // of the centre, 6, 7, 8 below. The report calls the centre R2C2 and position 7 R3C2.
    int p;
    double bright;
    // Percent of the centre's brightness, rounded and given by hand. In P1 the upper-left position
    // has 1388 against 2050 at the centre, 67.7 %, so 68. It must be changed together with bright.
    int norm;
    int cct;
    double u, v;
    // This code, criCode and miCode are copied as given and not worked out from the numbers beside
    // them, so a seed has to keep them consistent. 0 is a failure; 1 and 2 stand for a pass, as
    // miCode 2 gives the P in the line for grade B.
    int chromaCode;
    // Element 0 is the general index and 1 to 8 are the special ones. The report's summary line
    // shows element 0 and the lowest special index, 95 and 91 for the centre of P1.
    std::array<double, 9> cri;
    const char* criRef;
    int criCode;
    const char* grade;
    // Element 0 is the index shown beside the grade, 1 to 5 the single metamers. The seeds keep
    // element 0 equal to the mean of the others: 0.31, 0.45, 0.52, 0.38 and 0.44 give 0.42.
    std::array<double, 6> mi;
    int miCode;
};

// Fills test t of the store as if position x.p had been measured. ISO_uvCenter has to be set
// before the call, because the chromaticity offsets are computed from it here and do not follow a
// later change.
void seedPrint(iso::IsoStore& s, int t, const PrintPosition& x) {
    const int p = x.p;
    s.ISO_testStatus(t, p) = 1;
    s.ISO_Bright(t, p) = x.bright;
    s.ISO_BrightNorm(t, p) = x.norm;
    // Unlike the other codes, this one comes from the program's own rule, so it follows the seeded
    // brightness by itself.
    s.ISO_PFcode(t, p, 0) = iso::BrightnessCode(t, x.bright);
    s.ISO_CCT(t, p) = x.cct;
    // The first two elements go in as u' and v'; OffsetFrom fills the remaining three relative to
    // the centre in the store. All five are then stored.
    double uv[5] = {x.u, x.v, 0, 0, 0};
    iso::OffsetFrom(uv, s.ISO_uvCenter(0), s.ISO_uvCenter(1));
    for (int k = 0; k <= 4; ++k)
        s.ISO_uv1976(t, p, k) = uv[k];
    s.ISO_PFcode(t, p, 1) = x.chromaCode;
    for (int k = 0; k <= 8; ++k)
        s.ISO_CRI(t, p, k) = x.cri[static_cast<size_t>(k)];
    // The special indices start at element 1 of cri, hence the shift by one. The upper-left 79 of
    // P1 is element 6, so code 5 becomes 0 and the sixth colour, light blue, fails; an index of
    // exactly 80 passes.
    for (int k = 0; k < 8; ++k)
        s.ISO_PFSIcode(t, p, k) = x.cri[static_cast<size_t>(k + 1)] >= 80 ? 1 : 0;
    s.ISO_CRIref(t, p) = QLatin1String(x.criRef);
    s.ISO_PFcode(t, p, 2) = x.criCode;
    s.ISO_MI(t, p) = QLatin1String(x.grade);
    for (int k = 0; k <= 5; ++k)
        s.ISO_MIdata(t, p, k) = x.mi[static_cast<size_t>(k)];
    s.ISO_PFcode(t, p, 3) = x.miCode;
    // The first two values test how zero and a small negative number are written. The rest rise
    // with position and index, so a value from a wrong row or column shows: position 7 at j = 2
    // gives 0.5 + 0.7 + 0.0246912, written as 1.224691.
    for (int j = 0; j <= 35; ++j)
        s.ISO_spectrum(t, p, j) = j == 0 ? 0.0 : (j == 1 ? -0.0004 : 0.5 + 0.1 * p + 0.0123456 * j);
}

// The status lights as the evaluation leaves them: red below 75 % or above 125 %.
std::array<QColor, 9> lightsOf(const iso::IsoStore& s, int t) {
    std::array<QColor, 9> lights;
    for (int p = 0; p <= 8; ++p) {
        const int n = s.ISO_BrightNorm(t, p);
        // The status is asked first, so a position without a measurement gets no light whatever
        // its relative value holds. 75 and 125 themselves still pass.
        lights[static_cast<size_t>(p)] = !s.ISO_testStatus(t, p) ? iso::kLightNone
                                         : (n < 75 || n > 125)   ? iso::kLightFail
                                                                 : iso::kLightPass;
    }
    return lights;
}

// The choices, instrument, version, date and time are fixed, so that the whole text can be
// compared with a fixture. The grid and the status colours are left as they are by default, for
// the tests that need them to set.
iso::TextReportSnapshot snapshotOf(const iso::IsoStore& s, const char* testText) {
    iso::TextReportSnapshot r;
    // Only the address is kept. The store has to outlive the snapshot, and a change made to it
    // before the report is built shows in the report.
    r.store = &s;
    r.testText = QLatin1String(testText);
    r.targetText = QStringLiteral("Goal");
    r.criText = QStringLiteral("D50");
    r.miText = QStringLiteral("D50");
    r.instrumentCode = QStringLiteral("i1Pro2");
    r.instrumentFamily = QStringLiteral("i1Pro / i1Pro 2 (XRGA)");
    r.serialNumber = QStringLiteral("1234567");
    r.filterCode = QStringLiteral("1");
    r.version = QStringLiteral("6.0.7 b407");
    r.date = QStringLiteral("2026-12-19");
    r.time = QStringLiteral("09:05:07");
    return r;
}

// P1: every position but the lower-right one, the upper-left one too dark
// and outside the chromaticity tolerance of D65; the colour rendering of
// the centre and the upper-left position and their metamerism as in the
// sections' examples; the others pass, but for a special index of -12.
void seedP1(iso::IsoStore& s) {
    // The test and the centre come before the positions, since seedPrint takes its offsets from
    // the centre.
    s.ISO_test = 0;
    s.ISO_uvCenter(0) = kD65u;
    s.ISO_uvCenter(1) = kD65v;
    const std::array<double, 9> good{92, 88, 86, 90, 87, 85, 84, 89, 83};
    // Every value sits on the limit of the goal "Grade 'C' or better (MI ≤ 1)", so these positions
    // are seeded as passing with code 2.
    const std::array<double, 6> passC{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    seedPrint(s, 0, {0, 2050, 100, 6480, 0.1985, 0.4701, 2, {95, 97, 96, 94, 95, 96, 93, 95, 91}, "D50", 1, "B",
                     {0.42, 0.31, 0.45, 0.52, 0.38, 0.44}, 2});
    // Four failures in one position: 1388 is too dark, the chromaticity code is 0, the special
    // index 79 is under 80, and the metamerism index 1.37 is over 1.
    seedPrint(s, 0, {1, 1388, 68, 5480, 0.2081, 0.4811, 0, {91, 93, 92, 88, 90, 91, 79, 92, 86}, "D55", 0, "D",
                     {1.37, 1.10, 1.52, 1.64, 1.21, 1.38}, 0});
    // Indexed by position. The two leading zeros are unused, as the centre and the upper-left
    // position are seeded above and the loop starts at 2. Position 8 is left out, which gives the
    // report its XX/X cell.
    const double bright[] = {0, 0, 2010, 1890, 2101, 1999, 1870, 1910};
    const int norm[] = {0, 0, 98, 92, 102, 98, 91, 93};
    for (int p = 2; p <= 7; ++p) {
        std::array<double, 9> cri = good;
        // The last special index turns negative at position 7, and its colour rendering code is
        // set to 0 below to match. The report has to print the sign: -12 and FAIL.
        if (p == 7)
            cri[8] = -12;
        seedPrint(s, 0, {p, bright[p], norm[p], 6400 + 10 * p, 0.1980 + 0.0002 * p, 0.4690 - 0.0003 * p, 2, cri,
                         "D50", p == 7 ? 0 : 1, "C", passC, 2});
    }
}

// T1 as the luminance section's example: the centre and the four middle
// edges, the middle-right one too dark; all else passes against D50.
void seedT1(iso::IsoStore& s) {
    s.ISO_test = 2;
    s.ISO_uvCenter(0) = kD50u;
    s.ISO_uvCenter(1) = kD50v;
    const std::array<double, 9> cri{96, 98, 97, 95, 96, 97, 94, 96, 92};
    const std::array<double, 6> mi{0.2, 0.1, 0.2, 0.3, 0.2, 0.2};
    // The corners 1, 3, 6 and 8 have no row and stay unmeasured. The relative values are rounded
    // percentages of 1270: 901 gives 70.9, so 71, which is under the 75 of the lights.
    const struct {
        int p;
        double b;
        int norm;
    } rows[] = {{0, 1270, 100}, {2, 1302, 103}, {4, 1188, 94}, {5, 901, 71}, {7, 1350, 106}};
    for (const auto& r : rows)
        seedPrint(s, 2, {r.p, r.b, r.norm, 5003 + r.p, 0.2101 + 0.0001 * r.p, 0.4889, 1, cri, "D50", 1, "A", mi, 1});
}

// A monitor on the 3 x 3 grid: WHITE at all nine positions (one at 79.6
// cd/m2, relative values at the uniformity limits), GREY nowhere, DARK-GREY
// at one position.
void seedMonitor3x3(iso::IsoStore& s) {
    s.ISO_test = 3;
    s.ISO_uvCenter(0) = kD65u;
    s.ISO_uvCenter(1) = kD65v;
    // Chosen so that 160 at the centre gives exact percentages at the limits: 142.4 is 89 %, 144
    // is 90 %, 176 is 110 % and 177.6 is 111 %. 79.6 gives 49.75 %, rounded to 50.
    const double lum[9] = {160, 142.4, 144, 176, 177.6, 79.6, 150, 155.2, 161};
    const int norm[9] = {100, 89, 90, 110, 111, 50, 94, 97, 101};
    for (int p = 0; p <= 8; ++p) {
        s.status3x3_Bright(0, p) = 1;
        s.ISO3x3_Bright(0, p) = lum[p];
        s.ISO3x3_BrightNorm(0, p) = norm[p];
        s.ISO3x3_PFcode(p, 0) = iso::BrightnessCode(3, lum[p]);
        s.ISO3x3_CCT(p) = 6500 + 20 * p;
        // The comparison counts as 0 or 1, so position 8 alone is moved by 0.004 in u'.
        double uv[5] = {0.1979 + 0.004 * (p == 8), 0.4696 - 0.0001 * p, 0, 0, 0};
        iso::OffsetFrom(uv, kD65u, kD65v);
        for (int k = 0; k <= 4; ++k)
            s.ISO3x3_uv1976(p, k) = uv[k];
        // The reference named here is the one snapshotOf puts into targetText, so that the codes
        // agree with the reference the report names.
        s.ISO3x3_PFcode(p, 1) = iso::ChromaticityCode(3, uv[4], QStringLiteral("Goal"));
    }
    // Set by hand because 89, 111 and 50 % lie outside the uniformity limits. Patch 0 is WHITE, 1
    // GREY and 2 DARK-GREY.
    s.ISO3x3_PFunif(0) = 0;
    // A single DARK-GREY position has nothing to be compared with, which brings the one-position
    // warning at the end of the 3 x 3 report.
    s.status3x3_Bright(2, 3) = 1;
    s.ISO3x3_Bright(2, 3) = 12.5;
    s.ISO3x3_BrightNorm(2, 3) = 100;
}

// A monitor on the 5 x 5 grid: WHITE everywhere (one difference at the
// limit, one just below), GREY at the centre only (so no tonality), and
// DARK-GREY at five positions without the centre; target D50.
void seedMonitor5x5(iso::IsoStore& s) {
    s.ISO_test = 3;
    s.ISO_uvCenter(0) = kD50u;
    s.ISO_uvCenter(1) = kD50v;
    for (int p = 0; p <= 24; ++p) {
        s.status5x5_Bright(0, p) = 1;
        s.ISO5x5_Bright(0, p) = p == 0 ? 165 : 150 + p;
        s.ISO5x5_PFcode(p, 0) = 1;
        // The last position has a colour temperature of five digits, the others have four.
        s.ISO5x5_CCT(p) = p == 24 ? 10250 : 6500 + p;
        double uv[5] = {0.2000 + 0.0003 * p, 0.4800 + 0.0002 * p, 0, 0, 0};
        iso::OffsetFrom(uv, kD50u, kD50v);
        for (int k = 0; k <= 4; ++k)
            s.ISO5x5_uv1976(p, k) = uv[k];
        s.ISO5x5_PFcode(p, 1) = iso::ChromaticityCode(3, uv[4], QStringLiteral("D50"));
        // Positions 13 and 14 stand beside each other in the centre's row and both show as 4.0,
        // yet 4.05 fails and 4.0499 passes. The others stay at 2.4 or below, so 13 is the one
        // failure, and the uniformity flag below is set to 0 for it.
        s.ISO5x5_DE00(0, p) = p == 0 ? 0.0 : (p == 13 ? 4.05 : (p == 14 ? 4.0499 : 0.1 * p));
    }
    s.ISO5x5_PFunif(0) = 0;
    s.status5x5_Bright(1, 0) = 1;
    s.ISO5x5_Bright(1, 0) = 30;
    s.ISO5x5_DE00(1, 0) = 0;
    s.status5x5_Tone(0) = 1;
    s.ISO5x5_Tone(0) = 0;
    // With no DARK-GREY centre the brightest position serves as the reference. Position 12 plays
    // that part with a difference of 0; the largest of the others is 0.096 at position 24.
    for (int p : {1, 5, 12, 20, 24}) {
        s.status5x5_Bright(2, p) = 1;
        s.ISO5x5_DE00(2, p) = p == 12 ? 0.0 : 0.004 * p;
    }
    // Marks the 24 GREY positions without a measurement. The centre is measured and keeps its
    // difference of 0.
    for (int p = 0; p <= 24; ++p)
        if (!s.status5x5_Bright(1, p))
            s.ISO5x5_DE00(1, p) = iso::kNoDifference;
    s.ISO5x5_PFunif(2) = 1;
}

// Builds reports straight from a seeded store, with no window and no save. Each test gets a fresh
// store.
class IsoTextReportTest : public ::testing::Test {
protected:
    // The fixture is decoded as UTF-8 and compared with the report's own text, whose lines end in
    // a plain line feed. The carriage returns appear in the saved files, which the window tests
    // check.
    QString expected(const char* fixture) {
        return QString::fromUtf8(readFile(QStringLiteral(TESSARA_FIXTURES "/iso3664/") + QLatin1String(fixture)));
    }
    // Holds the decimal point for the whole test, so the expected numbers do not depend on the
    // system's locale.
    text::ScopedDecimalSeparator point{QLatin1Char('.')};
    iso::IsoStore store;
};

TEST_F(IsoTextReportTest, PrintReportOfTheWorkedExamples) {
    seedP1(store);
    iso::TextReportSnapshot r = snapshotOf(store, "P1: Prints: CRITICAL comparison");
    r.targetText = QStringLiteral("D65");
    r.criText = QStringLiteral("Auto");
    r.miText = QStringLiteral("D65");
    // The lights and the uniformity flag are not part of seedP1, so they are set here to agree
    // with the 68 % of the upper-left position.
    r.statusColours = lightsOf(store, 0);
    store.ISO_PFunif(0) = 0;
    const QString text = iso::ISOTextReport(r);
    EXPECT_EQ(text, expected("p1_report.txt"));

    // The lines of the examples.
    EXPECT_TRUE(text.contains("Results shown at their relative positions:\n"
                              "\t1388/F\t2010/P\t1890/P\n\t2101/P\t2050/P\t1999/P\n\t1870/P\t1910/P\tXX/X\n\n"
                              "Overall Illuminance P/F: \tFAIL\n\n\n"));
    EXPECT_TRUE(text.contains("CCT and u'v' ref.: \t\"D65 (NOT D50 as per ISO 3664)\"\n"));
    // The last two numbers are the general index and the lowest special one. Upper-Left fails on
    // its 79 although its general index is 91.
    EXPECT_TRUE(text.contains("Center     \tD50     \t95 \t91 \tP\nUpper-Left \tD55     \t91 \t79 \tFAIL\n"));
    EXPECT_TRUE(text.contains("6- light blue            \t79 \tFAIL\n"));
    EXPECT_TRUE(text.contains("8- light reddish purple  \t-12 \tFAIL\n"));
    // A number below 1 is written without its leading zero, 0.42 as .42.
    EXPECT_TRUE(text.contains("Center     \tB \t.42 \tP\nUpper-Left \tD \t1.37 \tFAIL\n"));
    EXPECT_TRUE(text.contains("Results shown at their relative positions (MI):\n\t1.37\t1.00\t1.00\n"));
    EXPECT_TRUE(text.contains("metamer-1\t.31\n"));
    EXPECT_TRUE(text.contains(QStringLiteral("QG goal: \t\"Grade 'C' or better (MI \u2264 1)\"\n")));
    // The centre is the 100 % the others are measured against and carries no mark. An unmeasured
    // position keeps its cell as XX%/X, so the columns stay in place.
    EXPECT_TRUE(text.contains("\t68%/F\t98%/P\t92%/P\n\t102%/P\t100%\t98%/P\n\t91%/P\t93%/P\tXX%/X\n"));
    // Zero and a negative value with six decimals; the unmeasured R3C3 has no line.
    EXPECT_TRUE(text.contains("\nR3C2\t.000000\t-.000400\t1.224691\t1.237037\t"));
    EXPECT_TRUE(text.endsWith("\t1.632096\n\n"));
    EXPECT_FALSE(text.contains("\nR3C3"));
}

TEST_F(IsoTextReportTest, TransparencyReport) {
    seedT1(store);
    iso::TextReportSnapshot r = snapshotOf(store, "T1: Transparencies (direct viewing)");
    // With no instrument code the family name is printed as it stands and no filter line follows.
    // An empty serial number still keeps its line, with empty quotes.
    r.instrumentCode.clear();
    r.instrumentFamily = QStringLiteral("i1Pro 3");
    r.serialNumber.clear();
    r.statusColours = lightsOf(store, 2);
    store.ISO_PFunif(2) = 0;
    const QString text = iso::ISOTextReport(r);
    EXPECT_EQ(text, expected("t1_report.txt"));
    EXPECT_TRUE(text.contains("\tXX/X\t1302/P\tXX/X\n\t1188/P\t1270/P\t901/F\n\tXX/X\t1350/P\tXX/X\n\n"
                              "Overall Luminance P/F: \tFAIL\n\n\n"));
    EXPECT_TRUE(text.contains("Instrumentation: \t\"i1Pro 3\"\nInstrument Serial Number: \t\"\"\n\n\n_ _"));
}

TEST_F(IsoTextReportTest, MonitorReports) {
    seedMonitor3x3(store);
    iso::TextReportSnapshot r = snapshotOf(store, "Color monitors");
    r.instrumentCode = QStringLiteral("i1Display Pro");
    r.instrumentFamily = QStringLiteral("i1Display Pro");
    const QString text3 = iso::ISOTextReport(r);
    EXPECT_EQ(text3, expected("monitor3x3_report.txt"));
    // 79.6 cd/m2 shows as 80 and passes; 90 and 110 pass, 89 and 111 fail.
    EXPECT_TRUE(text3.contains("\t142/P\t144/P\t176/P\n\t178/P\t160/P\t80/P\n"));
    EXPECT_TRUE(text3.contains("\t89%/F\t90%/P\t110%/P\n\t111%/F\t100%\t50%/F\n"));
    EXPECT_FALSE(text3.contains("COLOR RENDERING"));
    EXPECT_TRUE(text3.endsWith("Warning: \t\"This report section is skipped since measurements were done at only "
                               "one (1) position\"\n\n\n"));

    // The snapshot is used again with another store, grid and target; the instrument stays. D50 is
    // also the reference seedMonitor5x5 made its codes with.
    iso::IsoStore five;
    seedMonitor5x5(five);
    r.store = &five;
    r.grid = 1;
    r.targetText = QStringLiteral("D50");
    const QString text5 = iso::ISOTextReport(r);
    EXPECT_EQ(text5, expected("monitor5x5_report.txt"));
    EXPECT_TRUE(text5.contains("Note: Target layout (5x5) and uniformity measurements as per ISO 12646:2014.\n\n"
                               "Zelvarin Tessara Version: \t6.0.7 b407\n"));
    // The mark reads the unrounded difference: 4.05 fails though it shows 4.0.
    EXPECT_TRUE(text5.contains("\t1.1/P\t1.2/P\t.0\t4.0/F\t4.0/P\n"));
    // DARK-GREY without its centre: the centre "X.X", its brightest ".0/P".
    EXPECT_TRUE(text5.contains("\tX.X/X\t.0/P\tX.X\tX.X/X\tX.X/X\n"));
    EXPECT_TRUE(text5.endsWith("TONALITY UNIFORMITY\n\nWarning: \t\"This report section is skipped since there are not "
                               "enough measurements for tonality uniformity computation\"\n\n"));
}

TEST_F(IsoTextReportTest, HeaderNamesTheInstrument) {
    seedT1(store);
    struct Case {
        // In filterLine a null pointer means that no filter line is expected, while an empty
        // string expects the line with empty quotes. The same filter code reads differently by
        // instrument: 2 is empty for the i1Pro2 but UVcut for the DorAve, and 0 is "no" for the
        // i1Pro but "Unknown" for the DorAve.
        const char *code, *filter, *name, *filterLine;
    } cases[] = {
        {"i1Pro3(SA)", "1", "i1Pro 3 (XRGA)", nullptr},
        {"i1Pro3(LA)NoAmb", "1", "i1Pro 3 Plus (XRGA)", nullptr},
        {"i1Pro2", "1", "i1Pro 2 (XRGA)", "UVcut"},
        {"i1Pro2NoAmb", "2", "i1Pro 2 (XRGA)", ""},
        {"i1ProNoAmb", "0", "i1Pro (XRGA)", "no"},
        {"DorAve", "0", "Family", "Unknown"},
        {"DorAveNoAmb", "2", "Family", "UVcut"},
        {"DorAve", "7", "Family", ""},
        {"SpyderX", "1", "Family", nullptr},
        {"", "", "Family", nullptr},
    };
    for (const Case& c : cases) {
        iso::TextReportSnapshot r = snapshotOf(store, "T1");
        r.instrumentCode = QLatin1String(c.code);
        r.filterCode = QLatin1String(c.filter);
        r.instrumentFamily = QStringLiteral("Family");
        const QString text = iso::ISOTextReport(r);
        QString lines = QStringLiteral("Instrumentation: \t\"") + QLatin1String(c.name) +
                        QStringLiteral("\"\nInstrument Serial Number: \t\"1234567\"\n");
        if (c.filterLine)
            lines += QStringLiteral("Instrument filter: \t\"") + QLatin1String(c.filterLine) + QStringLiteral("\"\n");
        // The blank lines and the rule are part of the match, so a filter line that should not be
        // there breaks it too.
        EXPECT_TRUE(text.contains(lines + QStringLiteral("\n\n_ _ "))) << c.code << " " << c.filter;
    }
}

TEST_F(IsoTextReportTest, VerdictsFollowTheReferences) {
    // Every position passing: the chromaticity, colour rendering and
    // metamerism verdicts by the chosen reference.
    seedT1(store);
    // Raises the 71 % of the middle-right position, the one relative value of T1 outside the
    // limits.
    store.ISO_BrightNorm(2, 5) = 100;
    struct Case {
        // The first three are the chosen references, the next three the verdicts they should give.
        // "Goal" counts as D50 for the chromaticity, while "Auto" for the colour rendering is
        // already marked as not per ISO 3664.
        const char *target, *cri, *mi, *chroma, *rendering, *metamerism, *chromaRef;
    } cases[] = {
        {"Goal", "D50", "D50", "PASS", "PASS", "PASS", "D50"},
        {"D50", "Auto", "D55", "PASS", "PASS (but NOT as per ISO 3664)", "PASS (but NOT as per ISO 3664)", "D50"},
        {"D65", "D65", "D75", "PASS (but NOT as per ISO 3664)", "PASS (but NOT as per ISO 3664)",
         "PASS (but NOT as per ISO 3664)", "D65 (NOT D50 as per ISO 3664)"},
        {"5000 K", "4100 K", "D50", "PASS (but NOT as per ISO 3664)", "PASS (but NOT as per ISO 3664)", "PASS",
         "5000 K (NOT D50 as per ISO 3664)"},
    };
    for (const Case& c : cases) {
        iso::TextReportSnapshot r = snapshotOf(store, "T1");
        r.targetText = QLatin1String(c.target);
        r.criText = QLatin1String(c.cri);
        r.miText = QLatin1String(c.mi);
        const QString text = iso::ISOTextReport(r);
        EXPECT_TRUE(text.contains(QStringLiteral("Overall CCT/Chromaticity P/F: \t") + QLatin1String(c.chroma) + "\n"))
            << c.target;
        EXPECT_TRUE(text.contains(QStringLiteral("Overall CRI/SI P/F: \t") + QLatin1String(c.rendering) + "\n")) << c.cri;
        EXPECT_TRUE(text.contains(QStringLiteral("Overall Metamerism Index P/F: \t") + QLatin1String(c.metamerism) + "\n"))
            << c.mi;
        EXPECT_TRUE(text.contains(QStringLiteral("CCT and u'v' ref.: \t\"") + QLatin1String(c.chromaRef) + "\"\n"));
    }
    // A failing position fails each section whatever the reference, and the
    // flag is cleared by that section's verdict.
    store.ISO_PFcode(2, 4, 1) = 0;
    iso::TextReportSnapshot r = snapshotOf(store, "T1");
    r.targetText = QStringLiteral("D65");
    const QString text = iso::ISOTextReport(r);
    // The failure replaces the "PASS (but NOT as per ISO 3664)" that D65 gave above, and the
    // colour rendering section keeps its own PASS.
    EXPECT_TRUE(text.contains("Overall CCT/Chromaticity P/F: \tFAIL\n"));
    EXPECT_TRUE(text.contains("Overall CRI/SI P/F: \tPASS\n"));
    // The monitor's standard white is D65.
    iso::IsoStore mon;
    seedMonitor3x3(mon);
    iso::TextReportSnapshot m = snapshotOf(mon, "Color monitors");
    m.targetText = QStringLiteral("D65");
    EXPECT_TRUE(iso::ISOTextReport(m).contains("CCT and u'v' ref.: \t\"D65\"\nChromaticity tolerance (u'v'): \t\"0.0250 radius\"\n"));
    m.targetText = QStringLiteral("D50");
    EXPECT_TRUE(iso::ISOTextReport(m).contains("CCT and u'v' ref.: \t\"D50 (NOT D65 as per ISO 3664)\"\n"));
}

TEST_F(IsoTextReportTest, WhatIsMeasuredDecidesTheReport) {
    // Nothing measured; 3 x 3 data with the 5 x 5 grid chosen.
    store.ISO_test = 0;
    // The second argument is the chosen grid, 0 for 3 x 3 and 1 for 5 x 5. Data of one grid does
    // not count for the other, so the same store has something to export at 0 and nothing at 1.
    EXPECT_FALSE(iso::ExportFlagsOf(store, 0).any());
    seedMonitor3x3(store);
    EXPECT_TRUE(iso::ExportFlagsOf(store, 0).any());
    EXPECT_FALSE(iso::ExportFlagsOf(store, 1).any());
    // Only the centre of a print test: the one-position warning and one
    // spectrum line.
    iso::IsoStore p1;
    p1.ISO_test = 0;
    seedPrint(p1, 0, {0, 2000, 100, 5000, 0.21, 0.488, 1, {95, 97, 96, 94, 95, 96, 93, 95, 91}, "D50", 1, "A",
                      {0.2, 0.1, 0.2, 0.3, 0.2, 0.2}, 1});
    const QString one = iso::ISOTextReport(snapshotOf(p1, "P1"));
    EXPECT_TRUE(one.contains("BRIGHTNESS UNIFORMITY (%)\n\nWarning: \t\"This report section is skipped since "
                             "measurements were done at only one (1) position\"\n\n_ _ "));
    // Counts the spectrum rows by their RxCy label at the start of a line; the check after it
    // makes sure that the one row is the centre's.
    EXPECT_EQ(one.count(QRegularExpression("\nR\\dC\\d\t")), 1);
    EXPECT_TRUE(one.contains("\nR2C2\t"));
    // Grey only on a monitor: the white sections warn, the uniformity is skipped.
    iso::IsoStore grey;
    grey.ISO_test = 3;
    // The status alone makes the position count as measured, which is enough for a report though
    // no WHITE patch exists.
    grey.status3x3_Bright(1, 0) = 1;
    ASSERT_TRUE(iso::ExportFlagsOf(grey, 0).any());
    const QString g = iso::ISOTextReport(snapshotOf(grey, "Color monitors"));
    EXPECT_TRUE(g.contains("LUMINANCE (cd/m2)\n\nWarning: \t\"This report section is skipped since no WHITE patch was "
                           "measured\"\n\n\n_ _ _ _ _ _ _ _ _ _ _ _ _ \t_ _ _ _ _ _ _ _ _ _ _ _ _ \n"
                           "COLOR TEMPERATURE (CCT, in kelvin) AND CHROMATICITY (u'v')\n\nWarning: \t\"This report "
                           "section is skipped since no WHITE patch was measured\"\n\n\n_ _ "));
    // No patch colour has two positions here, so one warning replaces the whole section. The 3 x 3
    // report above has nine WHITE positions and gives its warning for DARK-GREY alone.
    EXPECT_TRUE(g.endsWith("BRIGHTNESS UNIFORMITY (%)\n\nWarning: \t\"This report section is skipped since measurements "
                           "were done at less than two positions per patch color\"\n\n"));
}

// ---- the save road through the window -----------------------------------------

class IsoExportTest : public IsoTest {
protected:
    void SetUp() override {
        IsoTest::SetUp();
        // Replaces the clock behind the report's time for the whole program, which is why TearDown
        // has to put the real one back before other tests run.
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)); };
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        IsoTest::TearDown();
    }
    QString path(const QString& name) { return dir.filePath(name); }
    framework::ScopedScriptedFileDialogs dialogs;
    text::ScopedDecimalSeparator point{QLatin1Char('.')};
};

TEST_F(IsoExportTest, SavesTheShownTestAsTheWindowShowsIt) {
    tools::ISO3664& w = iso();
    // Nothing measured: the message, no dialog.
    w.Export().Push();
    EXPECT_EQ(texts(), QStringList({"There is no data to export!\nPlease make at least one measurement."}));
    // The poll has to be running again after a refusal as well as after a save, or the window
    // would no longer see the instrument's key.
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    position(0);
    load(Scaled(D50(), 2000));
    position(1);
    load(Scaled(IlluminantA(), 1400));
    // Read before the export, so the file is compared with what the window showed at that moment.
    // The part before the first space is the number without its unit.
    const QString bright = field(0);
    dialogs.answers.push_back(path("report.txt"));
    w.Export().Push();
    const QByteArray bytes = readFile(path("report.txt"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("ISO 3664 Test Report\r\n\r\nViewing Conditions: \t\"P1: Prints: CRITICAL comparison\"\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // With every line end written as CR LF, an empty line is CR LF CR LF; two line feeds side by
    // side would mean that one was not converted.
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("Time: \t%1\r\n").arg(io::ExportTimeText(QTime(9, 5, 7))).toUtf8()));
    // The upper-left cell and the table row carry what the window shows.
    EXPECT_TRUE(bytes.contains(("Results shown at their relative positions:\r\n\t" + bright.section(' ', 0, 0) + "/").toUtf8()))
        << bright.toStdString();
    EXPECT_TRUE(bytes.contains(("Upper-Left \t" + w.ISOdataBox(3).Text() + " \t").toUtf8()));
    // The UTF-8 bytes of the sign ≤, which shows the encoding of the file although it has no byte
    // order mark.
    EXPECT_TRUE(bytes.contains("\xE2\x89\xA4"));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // One request for two pushes: the first, with nothing measured, opened no dialog.
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(IsoExportTest, ASaveKilledHalfWayLeavesTheFileWhole) {
    tools::ISO3664& w = iso();
    position(0);
    load(Scaled(D50(), 2000));
    const QString p = path("killed.txt");
    tool_test::ExpectAKilledSaveLeavesTheFileWhole(p, [&] {
        // The answer is queued inside the step, so each run of it has its own name to give to the
        // dialog.
        dialogs.answers.push_back(p);
        w.Export().Push();
    });
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(IsoExportTest, AFailedSaveSaysTheSystemsReason) {
    tools::ISO3664& w = iso();
    position(0);
    load(Scaled(D50(), 2000));
    const QString p = path("killed.txt");
    tool_test::ExpectFailedSavesToSayWhy(p, [&] {
        dialogs.answers.push_back(p);
        w.Export().Push();
    });
}

TEST_F(IsoExportTest, FailuresLeaveTheFileAndThePoll) {
    tools::ISO3664& w = iso();
    position(0);
    load(Scaled(D50(), 2000));
    prompt.shown.clear();

    // Cancel: nothing written, nothing said; the poll keeps an off mode.
    poll().SetRunMode(Timer::Mode::Off);
    // No answer is queued, which the scripted dialog treats as a cancel. The export has to give
    // the poll back the mode it found, here Off, and not simply switch it on.
    w.Export().Push();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    poll().SetRunMode(Timer::Mode::Multiple);

    // A file that cannot be written (its folder is not there): EM-34, no file.
    dialogs.answers.push_back(path("gone/ro.txt"));
    w.Export().Push();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "No such file or directory\n(EM-34) The < ro.txt > file cannot be made: its folder does not "
                          "exist.\nThe data was NOT saved!");
    EXPECT_FALSE(QFile::exists(path("gone/ro.txt")));
    prompt.shown.clear();

    // A write that fails: EM-35, the old file as it was.
    const QString old = path("old.txt");
    {
        // The inner block closes the file, so its old content is on disk before the export tries
        // to replace it.
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous report");
    }
    {
        // The limit has to last until FinishAll returns. The write runs from the queue, and one
        // that began after the limit was lifted would succeed.
        FileSizeLimit limit(1024);
        dialogs.answers.push_back(old);
        w.Export().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].contains("\n(EM-35) The < old.txt > file"));
    EXPECT_EQ(readFile(old), QByteArray("previous report"));
    prompt.shown.clear();

    // A failure while building: EM-39 before any dialog.
    const size_t asked = dialogs.requests.size();
    // Leaves the window without spectra, so building the report throws. This damages the window's
    // data for any later export, which is why it is the last step of the test.
    w.ISO_spectrum = tessara::Array3<double>(0, 0, 0);
    dialogs.answers.push_back(path("never.txt"));
    w.Export().Push();
    EXPECT_EQ(texts(), QStringList({"(EM-39) An unknown Exception error occured when saving the file.\n"
                                    "Please contact Zelvarin for help."}));
    // The count has not moved, so the report is built before the dialog opens and the queued name
    // was not used.
    EXPECT_EQ(dialogs.requests.size(), asked);
    EXPECT_FALSE(QFile::exists(path("never.txt")));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

// The save dialog proposes the report's own name, as a text file.
TEST_F(IsoExportTest, TheDialogProposesTheReportsNameAsAText) {
    tools::ISO3664& w = iso();
    position(0);
    load(Scaled(D50(), 2000));
    dialogs.answers.push_back(path("booth.txt"));
    w.Export().Push();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const framework::FileRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.kind, framework::FileRequest::Save);
    // The proposed name has no extension; the one file type offered brings the txt.
    EXPECT_EQ(r.suggestedName, "Viewing_Conditions_Report");
    ASSERT_EQ(r.types.size(), 1u);
    EXPECT_EQ(r.types[0].extensions, QStringList({"txt"}));
    EXPECT_TRUE(readFile(path("booth.txt")).startsWith("ISO 3664 Test Report\r\n"));
}

}  // namespace

}  // namespace iso_test
