// The three measurement CGATS.17 files composed from snapshots: golden texts
// written from the file layouts, the tables of their fields and numbers, and
// each file read back by the program's reader and by Little CMS's IT8 parser.

#include "import_test_support.h"

#include "colour/text_format.h"
#include "io/export/cgats_frame.h"
#include "io/export/measurement_files.h"
#include "io/import/measurement_import.h"

#include <lcms2.h>

#include <cmath>

namespace {

using namespace testing_io;
namespace gv = GlobalVariables;

// Every composed file gets this fixed time instead of the clock, so the golden texts can spell out
// the CREATED line, 2025-02-03 and 09:05:07, and two calls with the same snapshot can be compared
// byte for byte.
const io::CgatsWriteTime kWritten{QDate(2025, 2, 3), QStringLiteral("09:05:07")};
// The four opening lines shared by the expected graph and ambient texts. The metamerism file opens
// differently, with a blank line after CGATS.17, a longer ORIGINATOR and a varying LGOROWLENGTH,
// so its test writes its own head.
const QString kHeadStart = QStringLiteral(
    "CGATS.17\n"
    "ORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"\n"
    "LGOROWLENGTH\t1\n"
    "CREATED \t\"2025-02-03\"  # Time: 09:05:07\n");

// `token` 36 times, each after a tab.
QString times36(const char* token) {
    // The tab comes before each token, so the result can be appended straight to the last cell of
    // a row and leaves no tab in front of the line end.
    QString s;
    for (int i = 0; i < 36; ++i)
        s += QStringLiteral("\t") + QString::fromLatin1(token);
    return s;
}
QString nmNames(const char* prefix) {
    // 380 to 730 in steps of 10 gives (730 - 380) / 10 + 1 = 36 names. The count has to stay equal
    // to that of times36 and flat, or the expected header and rows no longer have the same number
    // of columns.
    QString s;
    for (int nm = 380; nm <= 730; nm += 10)
        s += QStringLiteral("\t%1%2").arg(QString::fromLatin1(prefix)).arg(nm);
    return s;
}

std::array<double, 36> flat(double v) {
    std::array<double, 36> a;
    a.fill(v);
    return a;
}

io::GraphFileSnapshot twoReflectances() {
    // The values are picked for the number formats of the expected rows. A zero before the point
    // is dropped (-0.25 gives -.2500, 0.5 gives .5000), and the decimals shrink as the value grows
    // (3.456, 76.07, 100.0).
    io::GraphFileSnapshot s;
    s.title = {QStringLiteral("S1: Reflectance (M0)"), QStringLiteral("S2: Reflectance (M2)")};
    // The blank and the # are deliberate: # starts a comment in a CGATS file, so the name survives
    // a reader only inside its quotes. The read-back test looks for both names unchanged.
    s.name = {QStringLiteral("paper 1-M0"), QStringLiteral("LED#2-M2")};
    s.illuminant = QStringLiteral("D50");
    // The code, the list entry and the serial number. The expected INSTRUMENTATION line is "i1Pro
    // 2 (XRGA)", which comes from the code i1Pro2 and not from the longer list entry.
    s.instrument = {QStringLiteral("i1Pro2"), QStringLiteral("i1Pro / i1Pro 2 (XRGA)"), QStringLiteral("1234567")};
    s.uvFilter = QStringLiteral("0");
    // Slots 0 and 1 are the two colour triples of S1, slots 3 and 4 those of S2. A sample has
    // three slots, and the third is left alone because this layout prints two triples.
    s.spaceData[0] = {76.07, -0.25, 3.456};
    s.spaceData[1] = {76.07, 3.465, 94.12};
    s.spaceData[3] = {100, 99.99, 9.999};
    // 99.996 is expected as 100.00 while the plain 100 above gives 100.0: the number of decimals
    // follows the value before rounding, not the rounded text.
    s.spaceData[4] = {99.996, -12.5, 0.5};
    s.spectrum[0] = flat(0.5);
    // The spectrum cells have four decimals, so 123.456789 is written as 123.4568. The read-back
    // test therefore compares with the rounded number.
    s.spectrum[1] = flat(123.456789);
    return s;
}

TEST(GraphDataFile, TwoReflectancesNoOperationD50TwoDegrees) {
    // 44 fields are SAMPLE_ID and SAMPLE_NAME, two colour triples and 36 bands: 2 + 6 + 36. Both
    // samples share one quoted MEASUREMENT_SOURCE value, joined by "; ", with tabs inside the
    // quotes.
    const QString expected =
        kHeadStart +
        QStringLiteral("INSTRUMENTATION \t\"i1Pro 2 (XRGA)\"\n"
                       "# Instrument Serial Number: \t\"1234567\"\n"
                       "#\n"
                       "# Sample-1 (S1) name: \t\"paper 1-M0\"\n"
                       "# Sample-2 (S2) name: \t\"LED#2-M2\"\n"
                       "#\n"
                       "MEASUREMENT_SOURCE\t\"S1: Reflectance (M0)\tIlluminant:D50\tObserver:2_deg\t"
                       "Units=Reflectance(0-1)\tWhiteBase=Automatic\tFilter=no; "
                       "S2: Reflectance (M2)\tIlluminant:D50\tObserver:2_deg\t"
                       "Units=Reflectance(0-1)\tWhiteBase=Automatic\tFilter=no\"\n"
                       "#\n"
                       "KEYWORD\t\"SAMPLE_ID\"\n"
                       "KEYWORD\t\"SAMPLE_NAME\"\n"
                       "NUMBER_OF_FIELDS\t44\n"
                       "BEGIN_DATA_FORMAT \n"
                       "SAMPLE_ID\tSAMPLE_NAME\tL*a*b*_L\tL*a*b*_a\tL*a*b*_b\tL*C*h(ab)_L\tL*C*h(ab)_C\tL*C*h(ab)_h") +
        nmNames("nm") +
        QStringLiteral("\nEND_DATA_FORMAT\n"
                       "NUMBER_OF_SETS\t2\n"
                       "BEGIN_DATA\n"
                       "1\t\"paper 1-M0\"\t76.07\t-.2500\t3.456\t76.07\t3.465\t94.12") +
        times36(".5000") + QStringLiteral("\n2\t\"LED#2-M2\"\t100.0\t99.99\t9.999\t100.00\t-12.50\t.5000") +
        times36("123.4568") + QStringLiteral("\nEND_DATA\n");
    EXPECT_EQ(io::GraphDataFile(twoReflectances(), kWritten), expected);
}

TEST(GraphDataFile, EmissionAmbientAndAReferenceIlluminant) {
    io::GraphFileSnapshot s;
    s.title = {QStringLiteral("S1: Emission"), QStringLiteral("S2: Ambient")};
    s.name = {QStringLiteral("lamp"), QStringLiteral("room")};
    s.mathOperation = 6;
    s.referenceName = QStringLiteral("2856 K");
    // The header expected below has .XYZ as its second colour group, where the first test, which
    // leaves listIndex at its default, has L*C*h(ab).
    s.listIndex = 3;
    // With D65 and the 10 degree observer a third triple, L*a*b*(D50-2_deg), joins the columns, so
    // the count becomes 2 + 9 + 36 = 47. The D50, 2 degree file of the first test does without it.
    s.illuminant = QStringLiteral("D65");
    s.twoDegrees = false;
    // One value for S1, S2 and the reference, each from another range of the photometric format:
    // 0.994 is written .99, 9.95 becomes 10 and 250.4 becomes 250.
    s.phot = {0.994, 9.95, 250.4};
    // The S1 part of the source line has no CCT or CRI entry, while S2 shows 4100_K and 95. The
    // blank in the reference name "4100 K" becomes an underscore there.
    s.cct = {0, 4100};
    s.cri = {0, 95};
    s.criRef = {QString(), QStringLiteral("4100 K")};
    // With an empty code the instrument name falls back to the list entry, and the missing serial
    // number is written as an empty quoted value.
    s.instrument = {QString(), QStringLiteral("i1Pro 3"), QString()};
    s.emissionLumCal2 = 160;
    s.emissionCCT = 6504;
    // The order is S1, S2, math result, reference. Each slot has its own value, so a row that took
    // the wrong spectrum would show it.
    s.spectrum[0] = flat(1);
    s.spectrum[1] = flat(2);
    s.spectrum[2] = flat(-1);  // the math result: not this set's spectrum
    // The reference set clips negative bands, so -0.5 is expected as 0.0000. The zero before the
    // point is kept here, unlike the .0000 of the colour cells in the same row.
    s.spectrum[3] = flat(-0.5);
    const QString text = io::GraphDataFile(s, kWritten);
    const QString expectedHeader =
        kHeadStart +
        QStringLiteral("INSTRUMENTATION \t\"i1Pro 3\"\n"
                       "# Instrument Serial Number: \t\"\"\n"
                       "#\n"
                       "# Sample-1 (S1) name: \t\"lamp\"\n"
                       "# Sample-2 (S2) name: \t\"room\"\n"
                       "# Reference Illuminant (REF) name: \t\"2856 K-Ref_for_S1\"\n"
                       "#\n"
                       "MEASUREMENT_SOURCE\t\"S1: Emission\tIlluminant:D65\tObserver:10_deg\tUnits=mW/nm/m2/sr\t"
                       "Luminance=.99_cd/m2\tWhiteBase=Automatic\tFilter=; "
                       "S2: Ambient\tIlluminant:D65\tObserver:10_deg\tUnits=mW/nm/m2\t"
                       "Illuminance=10_lux \tCCT=4100_K\tCRI=95\tCRI_Ref=4100_K\tWhiteBase=Automatic\tFilter=; "
                       "REF: 2856 K\tUnits=mJ/nm/m2\tIlluminance=250_lux-sec\"\n"
                       "#\n"
                       "# Emission measurements:\n"
                       "#    Important: Only x and y are absolute coordinates.\n"
                       "#    Y and L* are relative to the calibration white Luminance for Emission measurements.\n"
                       "#    The calibration Luminance was normalized to 100.\n"
                       "#    Calibration white : \t\"160.0 cd/m2 (CCT: 6504 K)\"\n"
                       "#\n"
                       "# Ambient measurements:\n"
                       "#    Important: Only x and y are absolute coordinates.\n"
                       "#    Y and L* are always equal to 100 for Ambient measurements.\n"
                       "#\n"
                       "KEYWORD\t\"SAMPLE_ID\"\n"
                       "KEYWORD\t\"SAMPLE_NAME\"\n"
                       "NUMBER_OF_FIELDS\t47\n"
                       "BEGIN_DATA_FORMAT \n"
                       "SAMPLE_ID\tSAMPLE_NAME\tL*a*b*_L\tL*a*b*_a\tL*a*b*_b\t.XYZ_X\t.XYZ_Y\t.XYZ_Z\t"
                       "L*a*b*(D50-2_deg)_L\tL*a*b*(D50-2_deg)_a\tL*a*b*(D50-2_deg)_b") +
        nmNames("nm") + QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t3\nBEGIN_DATA\n");
    // An assertion that stops the test, because the next line cuts the text at the length of the
    // expected header and would split at a meaningless place if the header differed.
    ASSERT_TRUE(text.startsWith(expectedHeader)) << text.toStdString();
    const QStringList rows = text.mid(expectedHeader.size()).split(u'\n');
    ASSERT_EQ(rows.size(), 5);  // three rows, END_DATA, the empty rest
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1\t\"lamp\"\t")));
    // 47 fields are parted by 46 tabs, so this ties the row to the NUMBER_OF_FIELDS value in the
    // header.
    EXPECT_EQ(rows[0].count(u'\t'), 46);
    EXPECT_TRUE(rows[1].endsWith(times36("2.0000")));
    // The reference set: its own spectrum, never signed; the name a CGATS string.
    EXPECT_EQ(rows[2], QStringLiteral("3\t\"2856 K-Ref_for_S1\"\t.0000\t.0000\t.0000\t.0000\t.0000\t.0000\t.0000\t.0000\t.0000") +
                           times36("0.0000"));
    EXPECT_EQ(rows[3], QStringLiteral("END_DATA"));
}

TEST(GraphDataFile, OnlyS2AndTheRefusal) {
    io::GraphFileSnapshot s = twoReflectances();
    // A title of this form marks S1 as holding no measurement. Its name line and its set then drop
    // out, and S2 moves up to SAMPLE_ID 1 although its label in the header stays S2.
    s.title[0] = QStringLiteral("Sample #1 (S1)");
    const QString text = io::GraphDataFile(s, kWritten);
    EXPECT_TRUE(text.contains(QStringLiteral("\"1234567\"\n#\n# Sample-2 (S2) name: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("NUMBER_OF_SETS\t1\nBEGIN_DATA\n1\t\"LED#2-M2\"\t")));
    EXPECT_TRUE(io::GraphFileHasData(s));
    // The upper-case spelling counts as an empty sample as well, so the comparison ignores case.
    // With both samples empty there is nothing to save.
    s.title[1] = QStringLiteral("SAMPLE #2 (S2)");
    EXPECT_FALSE(io::GraphFileHasData(s));
}

TEST(GraphDataFile, FilterTextAndPhotometricMasks) {
    // Each row gives the instrument code, the UV filter setting, the title of S2 and the filter
    // text expected for S1. The same setting reads differently by instrument: "0" is Unknown for
    // DorAve and no for I1PRO2. An M3 title on S2 makes the filter Polarized for S1 too, although
    // S1 is M0.
    const struct {
        const char* code;
        const char* uv;
        const char* s2;
        const char* filter;
    } filters[] = {{"DorAve", "0", "S2: Emission", "Unknown"},       {"DorAveNoAmb", "1", "S2: Emission", "no"},
                   {"DorAve", "2", "S2: Emission", "UVcut"},         {"DorAve", "3", "S2: Emission", ""},
                   {"i1Pro", "1", "S2: Emission", "UVcut"},          {"I1PRO2", "0", "S2: Emission", "no"},
                   {"i1Pro3(SA)", "7", "S2: Emission", "no"},        {"i1Pro3(LA)", "0", "S2: Reflectance (M3)", "Polarized"},
                   {"i1Pro3(LA)NoAmb", "0", "S2: Reflectance (M1)", "no"}, {"i1Display Pro", "1", "S2: Emission", ""}};
    for (const auto& f : filters) {
        io::GraphFileSnapshot s = twoReflectances();
        s.instrument.code = f.code;
        s.uvFilter = f.uv;
        s.title[1] = f.s2;
        const QString text = io::GraphDataFile(s, kWritten);
        // The search text runs on to "; S2: ", so that an expected empty filter matches "Filter=;
        // " and not the start of "Filter=no".
        EXPECT_TRUE(text.contains(QStringLiteral("S1: Reflectance (M0)\tIlluminant:D50\tObserver:2_deg\tUnits=Reflectance(0-1)"
                                                 "\tWhiteBase=Automatic\tFilter=") +
                                  f.filter + QStringLiteral("; S2: ")))
            << f.code << " " << f.uv;
    }
    // Pairs on either side of each change of format. The switch lies where rounding would reach
    // the next range: 0.994 stays .99 but 0.995 is 1.0, and 9.949 stays 9.9 but 9.95 is 10. The
    // closing underscore rules out further digits.
    for (const auto& p : {std::pair{0.994, "Luminance=.99_"}, std::pair{0.995, "Luminance=1.0_"},
                          std::pair{9.949, "Luminance=9.9_"}, std::pair{9.95, "Luminance=10_"}}) {
        io::GraphFileSnapshot s = twoReflectances();
        s.title[0] = QStringLiteral("S1: Emission");
        s.phot[0] = p.first;
        EXPECT_TRUE(io::GraphDataFile(s, kWritten).contains(QString::fromLatin1(p.second))) << p.first;
    }
}

TEST(GraphDataFile, SameBytesUnderADecimalComma) {
    // Composed before the comma guard exists. The guard holds until the end of the test, so taking
    // this text later would compare two texts made under the same separator.
    const QString dot = io::GraphDataFile(twoReflectances(), kWritten);
    text::ScopedDecimalSeparator comma(u',');
    EXPECT_EQ(io::GraphDataFile(twoReflectances(), kWritten), dot);
}

TEST(CgatsFrame, InstrumentNamesAndQuotedValues) {
    // The code is matched without regard to case, and a NoAmb ending does not change the name. A
    // code without a name of its own, such as DorAve or the empty one, returns the list entry
    // passed in.
    const struct {
        const char* code;
        const char* name;
    } names[] = {{"i1Pro3(SA)", "i1Pro 3 (XRGA)"}, {"i1pro3(la)noamb", "i1Pro 3 Plus (XRGA)"},
                 {"I1PRO2", "i1Pro 2 (XRGA)"},     {"i1ProNoAmb", "i1Pro (XRGA)"},
                 {"DorAve", "list entry"},         {"", "list entry"}};
    for (const auto& n : names)
        EXPECT_EQ(io::CgatsInstrumentName(n.code, QStringLiteral("list entry")), n.name) << n.code;
    // Carriage return and line feed each turn into one blank, hence the two blanks after a. Inner
    // double quotes become single ones so they cannot end the value early, and the tab stays.
    EXPECT_EQ(io::CgatsQuotedValue(QStringLiteral("a\r\nb \"c\"\td")), QStringLiteral("\"a  b 'c'\td\""));
}

// ---- read back ----------------------------------------------------------------------------

class MeasurementFilesReadBack : public ImportTest {};

QByteArray withCrLf(const QString& text) {
    // The composed texts end their lines with a bare line feed; the readers get them with CR LF.
    // The text must not hold CR LF already, or each line would end in two carriage returns.
    QString t = text;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toUtf8();
}

// Little CMS's IT8 reader: the number of sets, one cell by name, and a
// property, or an empty result when it refuses the file.
struct It8Read {
    bool ok = false;
    int sets = 0;
    double cell = 0;
    QString property;
    QString name;  // the sample's SAMPLE_NAME
};
It8Read it8(const QByteArray& file, const char* sample, const char* field, const char* property) {
    It8Read r;
    // The parser works on the bytes in memory with the default context and returns null when it
    // cannot parse them. The caller then sees ok false and should assert on it before using the
    // other members.
    cmsHANDLE h = cmsIT8LoadFromMem(nullptr, file.constData(), static_cast<cmsUInt32Number>(file.size()));
    if (!h)
        return r;
    r.ok = true;
    r.sets = static_cast<int>(cmsIT8GetPropertyDbl(h, "NUMBER_OF_SETS"));
    // The row is found by its SAMPLE_ID, given as text such as "2", and the column by its name in
    // the data format, so the lookup also checks the header against the rows.
    r.cell = cmsIT8GetDataDbl(h, sample, field);
    // The returned strings belong to the handle. They are copied into QString before cmsIT8Free
    // below, and a null pointer for a missing entry leaves the member empty.
    if (const char* p = cmsIT8GetProperty(h, property))
        r.property = QString::fromUtf8(p);
    if (const char* n = cmsIT8GetData(h, sample, "SAMPLE_NAME"))
        r.name = QString::fromUtf8(n);
    cmsIT8Free(h);
    return r;
}

TEST_F(MeasurementFilesReadBack, GraphFileByBothReaders) {
    const QByteArray file = withCrLf(io::GraphDataFile(twoReflectances(), kWritten));
    // A refused file ends the test here and prints the last message the reader gave to the
    // scripted prompts, which tells why.
    ASSERT_TRUE(gv::OpenCGATS_Custom(QString::fromUtf8(file), QStringLiteral("Graph_Data.txt"), 0,
                                     {QStringLiteral("spectrum")}, false))
        << prompts.lastMessage().toStdString();
    ASSERT_EQ(SampleCount(), 2);
    EXPECT_NEAR(Spectrum(0, 0), 0.5, 1e-9);
    // Row 35 is the last band, 380 + 35 * 10 = 730 nm, so the first and last columns are both
    // covered. The number is the one written with four decimals, not the 123.456789 of the
    // snapshot.
    EXPECT_NEAR(Spectrum(35, 1), 123.4568, 1e-9);
    EXPECT_EQ(gv::Sample_NameArray(0), QStringLiteral("paper 1-M0"));
    EXPECT_EQ(gv::Sample_NameArray(1), QStringLiteral("LED#2-M2"));
    const It8Read r = it8(file, "2", "nm380", "MEASUREMENT_SOURCE");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(it8(file, "1", "nm380", "MEASUREMENT_SOURCE").name, QStringLiteral("paper 1-M0")) << "the blank kept";
    EXPECT_EQ(r.sets, 2);
    EXPECT_NEAR(r.cell, 123.4568, 1e-9);
    // One source line for every set, whole, its tabs kept.
    EXPECT_EQ(r.property, QStringLiteral("S1: Reflectance (M0)\tIlluminant:D50\tObserver:2_deg\tUnits=Reflectance(0-1)"
                                         "\tWhiteBase=Automatic\tFilter=no; S2: Reflectance (M2)\tIlluminant:D50\tObserver:2_deg\tUnits=Reflectance(0-1)"
                                         "\tWhiteBase=Automatic\tFilter=no"));
}

io::AmbientFileSnapshot roomLight() {
    io::AmbientFileSnapshot s;
    s.spectrum = flat(1.25);
    // One negative band shows that the ambient file keeps the sign, unlike the reference set of
    // the graph file, which clips to zero.
    s.spectrum[0] = -0.25;
    // The file derives the chromaticity from these: the sum is 303.93, so x is 95.047 / 303.93 =
    // 0.31273 and y is 100 / 303.93 = 0.32902.
    s.xyzWhite2 = {95.047, 100, 108.883};
    s.illuminance = 9.94;
    s.cct = 6504;
    s.cri = 99;
    s.criRef = QStringLiteral("D65");
    s.fromInstrument = true;
    s.instrument = {QStringLiteral("i1Pro3(LA)"), QStringLiteral("i1Pro 3"), QString()};
    return s;
}

TEST(AmbientFile, MeasuredAndLoaded) {
    // The fields are two identifiers, the xyY and XYZ triples and 36 bands, 44 in all. Numbers
    // here keep their leading zero, as in 0.31273, while the graph file drops it in its colour
    // cells. The mid(8) removes the first token, a tab and the seven characters of 1.25000,
    // because the 380 nm cell is -0.25000.
    const QString expected =
        kHeadStart +
        QStringLiteral("INSTRUMENTATION \t\"i1Pro 3 Plus (XRGA)\"\n"
                       "# Instrument Serial Number: \t\"\"\n"
                       "MEASUREMENT_SOURCE\t\"Measurement_type:Ambient\tIlluminant:Emission\tUnits=mW/nm/m2\t"
                       "Illuminance=9.9_lux \tCCT=6504_K\tCRI=99\tCRI_Ref=D65\"\n"
                       "WEIGHTING_FUNCTION\t\"ILLUMINANT, Emission\"\n"
                       "WEIGHTING_FUNCTION\t\"OBSERVER, 2 degree\"\n"
                       "KEYWORD\t\"SAMPLE_ID\"\n"
                       "KEYWORD\t\"SAMPLE_NAME\"\n"
                       "NUMBER_OF_FIELDS\t44\n"
                       "BEGIN_DATA_FORMAT \n"
                       "SAMPLE_ID\tSAMPLE_NAME\tXYY_X\tXYY_Y\tXYY_CAPY\tXYZ_X\tXYZ_Y\tXYZ_Z") +
        nmNames("nm") +
        QStringLiteral("\nEND_DATA_FORMAT\n"
                       "NUMBER_OF_SETS\t1\n"
                       "BEGIN_DATA\n"
                       "1\t\"Ambient_Light\"\t0.31273\t0.32902\t100.000\t95.0470\t100.000\t108.883\t-0.25000") +
        QString(times36("1.25000")).mid(8) + QStringLiteral("\nEND_DATA\n");
    EXPECT_EQ(io::AmbientIlluminantFile(roomLight(), kWritten), expected);

    io::AmbientFileSnapshot loaded = roomLight();
    // Data loaded from a file gets the instrument Unknown and a note in place of the serial number
    // line, even though the snapshot still holds an instrument.
    loaded.fromInstrument = false;
    loaded.illuminance = 9.95;
    loaded.criRef = QStringLiteral("4100 K");
    const QString text = io::AmbientIlluminantFile(loaded, kWritten);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "INSTRUMENTATION \t\"Unknown\"\n# Note: The data was imported from another file\nMEASUREMENT_SOURCE")));
    EXPECT_TRUE(text.contains(QStringLiteral("Illuminance=10_lux \t")));
    EXPECT_TRUE(text.contains(QStringLiteral("CRI_Ref=4100_K\"")));
}

TEST_F(MeasurementFilesReadBack, AmbientFileByBothReaders) {
    const QByteArray file = withCrLf(io::AmbientIlluminantFile(roomLight(), kWritten));
    ASSERT_TRUE(gv::OpenCGATS_Custom(QString::fromUtf8(file), QStringLiteral("Ambient_Illuminant.txt"), 1,
                                     {QStringLiteral("spectrum")}, false))
        << prompts.lastMessage().toStdString();
    // Row 10 is 480 nm, clear of the negative band at 380 nm.
    EXPECT_NEAR(Spectrum(10, 0), 1.25, 1e-9);
    const It8Read r = it8(file, "1", "nm400", "MEASUREMENT_SOURCE");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.sets, 1);
    EXPECT_NEAR(r.cell, 1.25, 1e-9);
    EXPECT_TRUE(r.property.endsWith(QStringLiteral("CRI_Ref=D65")));
}

io::MetamerismFileSnapshot bothSides() {
    io::MetamerismFileSnapshot s;
    s.holdsData = {true, true};
    // The first index picks the component, the second the condition, and the last is 0 for the
    // reference and 3 for the sample. A Y on one side is enough: M0 is set for the reference and
    // M2 for the sample, yet the file lists both conditions for both sides. M1 has no Y and gets
    // no row, although its spectra are filled below.
    s.xyz[1][0][0] = 40;  // Y of the reference under M0
    s.xyz[1][2][3] = 30;  // Y of the sample under M2
    for (size_t k = 0; k < 36; ++k)
        for (size_t c = 0; c < 3; ++c) {
            // The last index is the side, 0 for the reference and 1 for the sample, so 0.25 and
            // 0.5 tell the Ref rows from the Sam rows.
            s.spectra[k][c][0] = 0.25;
            s.spectra[k][c][1] = 0.5;
        }
    s.instrument = {QStringLiteral("i1Pro / i1Pro 2 (XRGA)"), QStringLiteral("i1Pro / i1Pro 2 (XRGA)")};
    s.serial = {QStringLiteral("111"), QStringLiteral("111")};
    return s;
}

TEST(MetamerismFile, OneEntryOnBothSides) {
    // Two conditions on two sides make four sets, the reference rows first, while LGOROWLENGTH is
    // 2, the number of conditions. The fields are 2 + 36 = 38, as this file has no colour columns.
    const QString expected =
        QStringLiteral("CGATS.17\n"
                       "\n"
                       "ORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407, Metamerism Index tool\"\n"
                       "LGOROWLENGTH\t2\n"
                       "CREATED \t\"2025-02-03\"  # Time: 09:05:07\n"
                       "INSTRUMENTATION\t\"i1Pro / i1Pro 2 (XRGA)\"\n"
                       "INSTRUMENT_SN\t\"111\"\n"
                       "MEASUREMENT_SOURCE\t\"Illumination=Unknown ObserverAngle=Unknown WhiteBase=Abs Filter=multiple\"\n"
                       "FILTER\t\"multiple\"\n"
                       "MEASUREMENT_CONDITION\t\"M0M2\"\n"
                       "KEYWORD\t\"SAMPLE_ID\"\n"
                       "KEYWORD\t\"SAMPLE_NAME\"\n"
                       "KEYWORD\t\"DEVCALSTD\"\n"
                       "DEVCALSTD\t\"XRGA\"\n"
                       "\n"
                       "NUMBER_OF_FIELDS\t38\n"
                       "BEGIN_DATA_FORMAT\n"
                       "SAMPLE_ID\tSAMPLE_NAME") +
        nmNames("SPECTRAL_NM") +
        QStringLiteral("\nEND_DATA_FORMAT\n"
                       "\n"
                       "NUMBER_OF_SETS\t4\n"
                       "BEGIN_DATA\n"
                       "1\t\"Ref_M0\"") +
        times36(".250000") + QStringLiteral("\n2\t\"Ref_M2\"") + times36(".250000") + QStringLiteral("\n3\t\"Sam_M0\"") +
        times36(".500000") + QStringLiteral("\n4\t\"Sam_M2\"") + times36(".500000") + QStringLiteral("\nEND_DATA\n");
    EXPECT_EQ(io::MetamerismFile(bothSides(), kWritten), expected);
}

TEST(MetamerismFile, EntriesFilesConditionsAndTheEmptyCase) {
    io::MetamerismFileSnapshot two = bothSides();
    // Two different instruments cannot share one INSTRUMENTATION line, so each side gets comment
    // lines of its own. The calibration standard is split too: XRGA for the first entry and GMDI
    // for i1Pro 3.
    two.instrument[1] = QStringLiteral("i1Pro 3");
    two.serial[1] = QStringLiteral("222");
    QString t = io::MetamerismFile(two, kWritten);
    EXPECT_TRUE(t.contains(QStringLiteral("# Reference_Instrument: \t\"i1Pro / i1Pro 2 (XRGA)\"\n"
                                          "# Reference_Instrument-SN: \t\"111\"\n"
                                          "# Sample_Instrument: \t\"i1Pro 3\"\n"
                                          "# Sample_Instrument-SN: \t\"222\"\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("# Reference_DEVCALSTD: \t\"XRGA\"\n# Sample_DEVCALSTD: \t\"GMDI\"\n\n")));
    EXPECT_FALSE(t.contains(QStringLiteral("INSTRUMENTATION")));

    io::MetamerismFileSnapshot fromFile = bothSides();
    // A side without an instrument entry counts as read from a file. It is described by its file
    // name, with the inner quotes made single, and its calibration standard is N.A.
    fromFile.instrument[0].clear();
    fromFile.inputFileName[0] = QStringLiteral("refs \"a\".txt");
    t = io::MetamerismFile(fromFile, kWritten);
    EXPECT_TRUE(t.contains(QStringLiteral("# Reference_From_File: \t\"refs 'a'.txt\"\n# Sample_Instrument: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("# Reference_DEVCALSTD: \t\"N.A.\"\n# Sample_DEVCALSTD: \t\"XRGA\"\n")));

    io::MetamerismFileSnapshot serials = bothSides();
    // The same instrument with different serial numbers still gives one serial line per side.
    // These lines have a blank after the colon, without the tab that the lines for two instruments
    // have.
    serials.serial[1] = QStringLiteral("999");
    EXPECT_TRUE(io::MetamerismFile(serials, kWritten)
                    .contains(QStringLiteral("# Reference_Instrument-SN: \"111\"\n# Sample_Instrument-SN: \"999\"\n")));

    io::MetamerismFileSnapshot m2 = bothSides();
    // With M0 off and the sample side without data, one set remains. It is numbered 1, and the
    // filter is named for M2 alone instead of "multiple".
    m2.m0Enabled = false;
    m2.conditionOn = {false, false, true};
    m2.holdsData[1] = false;
    t = io::MetamerismFile(m2, kWritten);
    EXPECT_TRUE(t.contains(QStringLiteral("LGOROWLENGTH\t1\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Filter=UVcut\"\nFILTER\t\"UV\"\nMEASUREMENT_CONDITION\t\"M2\"\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("NUMBER_OF_SETS\t1\nBEGIN_DATA\n1\t\"Ref_M2\"")));

    io::MetamerismFileSnapshot none = bothSides();
    // Without a Y value no condition is left, even though both sides claim data. The file is still
    // complete, with zero sets and empty filter and condition values.
    none.xyz = {};
    t = io::MetamerismFile(none, kWritten);
    EXPECT_TRUE(t.contains(QStringLiteral("LGOROWLENGTH\t0\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Filter=\"\nFILTER\t\"\"\nMEASUREMENT_CONDITION\t\"\"\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("NUMBER_OF_SETS\t0\nBEGIN_DATA\nEND_DATA\n")));

    io::MetamerismFileSnapshot empty;
    EXPECT_FALSE(io::MetamerismFileHasData(empty));
}

TEST_F(MeasurementFilesReadBack, MetamerismFileByBothReaders) {
    const QByteArray file = withCrLf(io::MetamerismFile(bothSides(), kWritten));
    ASSERT_TRUE(gv::OpenCGATS_Custom(QString::fromUtf8(file), QStringLiteral("MI.txt"), 0,
                                     {QStringLiteral("spectrum")}, false))
        << prompts.lastMessage().toStdString();
    ASSERT_EQ(SampleCount(), 4);
    // Samples are counted from 0 in the order of the rows, so 2 is Sam_M0, the first row with the
    // sample's 0.5.
    EXPECT_NEAR(Spectrum(0, 2), 0.5, 1e-9);
    // The file holds Ref_M2; the program's reader turns the underscore into a blank.
    EXPECT_EQ(gv::Sample_NameArray(1), QStringLiteral("Ref M2"));
    EXPECT_EQ(gv::MeasCondTag, QStringLiteral("M0M2"));
    EXPECT_EQ(gv::DEVCALSTD, QStringLiteral("XRGA"));
    const It8Read r = it8(file, "3", "SPECTRAL_NM500", "MEASUREMENT_CONDITION");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.sets, 4);
    EXPECT_NEAR(r.cell, 0.5, 1e-9);
    EXPECT_EQ(r.property, QStringLiteral("M0M2"));
}

}  // namespace

namespace {

// The calibration-standard lines by the two sides' states: "x" measured
// (with the entry given), "f" from a file, "-" no data.
TEST(MetamerismFile, CalibrationStandardRows) {
    const QString xrga = QStringLiteral("i1Pro / i1Pro 2 (XRGA)");
    const QString pro3 = QStringLiteral("i1Pro 3");
    // The state letters serve as labels in the failure trace, and '-' also clears holdsData. What
    // separates 'x' from 'f' in the snapshot is the entry: an empty one makes the side count as
    // read from a file.
    const struct {
        char ref, sam;
        QString refEntry, samEntry;
        const char* lines;
    } rows[] = {
        {'x', 'x', xrga, xrga, "KEYWORD\t\"DEVCALSTD\"\nDEVCALSTD\t\"XRGA\"\n"},
        {'x', 'x', xrga, pro3, "# Reference_DEVCALSTD: \t\"XRGA\"\n# Sample_DEVCALSTD: \t\"GMDI\"\n"},
        {'f', 'x', {}, pro3, "# Reference_DEVCALSTD: \t\"N.A.\"\n# Sample_DEVCALSTD: \t\"GMDI\"\n"},
        {'x', 'f', xrga, {}, "# Reference_DEVCALSTD: \t\"XRGA\"\n# Sample_DEVCALSTD: \t\"N.A.\"\n"},
        {'f', 'f', {}, {}, "# Reference_DEVCALSTD: \t\"N.A.\"\n# Sample_DEVCALSTD: \t\"N.A.\"\n"},
        {'x', '-', pro3, {}, "KEYWORD\t\"DEVCALSTD\"\nDEVCALSTD\t\"GMDI\"\n"},
        {'f', '-', {}, {}, "# Reference_DEVCALSTD: \t\"N.A.\"\n"},
        {'-', 'x', {}, xrga, "KEYWORD\t\"DEVCALSTD\"\nDEVCALSTD\t\"XRGA\"\n"},
        {'-', 'f', {}, {}, "# Sample_DEVCALSTD: \t\"N.A.\"\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(1, r.ref) + r.sam);
        io::MetamerismFileSnapshot s = bothSides();
        s.holdsData = {r.ref != '-', r.sam != '-'};
        s.instrument = {r.refEntry, r.samEntry};
        const QString t = io::MetamerismFile(s, kWritten);
        // 22 is the length of the searched line with its line end: 7 for KEYWORD, a tab, 13 for
        // the quoted name and the line feed. The calibration lines start right after it.
        const qsizetype from = t.indexOf(QStringLiteral("KEYWORD\t\"SAMPLE_NAME\"\n")) + 22;
        // The line feed in the search text is the one of the blank line, so the cut-out piece
        // keeps the line end of its last calibration line, as the table expects.
        const qsizetype to = t.indexOf(QStringLiteral("\nNUMBER_OF_FIELDS"));
        EXPECT_EQ(t.mid(from, to - from), QString::fromLatin1(r.lines));
    }
}

TEST_F(MeasurementFilesReadBack, ASingleConditionFileReadsItsCondition) {
    io::MetamerismFileSnapshot s = bothSides();
    s.m0Enabled = false;
    // Both sides keep their data, so M2 alone gives two sets, Ref_M2 and Sam_M2. The program's
    // reader has to take the condition from the file as M2, and the IT8 parser finds the filter as
    // UV.
    s.conditionOn = {false, false, true};
    const QByteArray file = withCrLf(io::MetamerismFile(s, kWritten));
    ASSERT_TRUE(gv::OpenCGATS_Custom(QString::fromUtf8(file), QStringLiteral("MI.txt"), 0,
                                     {QStringLiteral("spectrum")}, false))
        << prompts.lastMessage().toStdString();
    EXPECT_EQ(SampleCount(), 2);
    EXPECT_EQ(gv::MeasCondTag, QStringLiteral("M2"));
    const It8Read r = it8(file, "2", "SPECTRAL_NM380", "FILTER");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.property, QStringLiteral("UV"));
}

}  // namespace
