// The measurement report and the converted measurement file as texts, and
// the converted file read back by the program's own reader.

#include "ral_fixture.h"

#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "io/export/export_clock.h"
#include "io/import/measurement_import.h"
#include "tools/ral/ral_texts.h"

#include <lcms2.h>

#include <limits>

namespace ral_test {

namespace {

// The nine fields run by row, three conditions to a row: 0 to 2 hold HLC, 3 to 5 L*a*b*, 6 to 8
// L*C*h, and the index modulo 3 is the condition. The middle column reads "M1 N.A.", so M1 counts
// as unmeasured until a test overwrites fields 1, 4 and 7.
ral::ReportSnapshot snapshot(const QString& cond) {
    ral::ReportSnapshot s;
    s.fields = {"315   50   28",   "M1 N.A.",   "317   52   26",
                "50.00  /  20.00  /  -20.00", "M1 N.A.", "51.80  /  11.10  /  -6.05",
                "50.00  /  28.28  /  315.00", "M1 N.A.", "51.80  /  12.64  /  331.41"};
    s.measCond = cond;
    // Spectra are filled for M1 too, although it has no results. Value k of condition m is 0.1 * m
    // + 0.01 * k, so the rows start at 0, 0.1 and 0.2 and a row taken from the wrong condition
    // shows.
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 36; ++k)
            s.spectra[static_cast<size_t>(m)][static_cast<size_t>(k)] = 0.1 * m + 0.01 * k;
    s.instrumentCode = "i1Pro2";
    s.prefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    s.serial = "1234567";
    s.date = "2026-12-19";
    s.time = "09:05:07";
    return s;
}

// Rebuilds a row from the formula in snapshot() instead of reading its array, so the two formulas
// must change together.
QString spectrumRow(int m) {
    QString t = QString("M%1").arg(m);
    for (int k = 0; k < 36; ++k)
        t += "\t" + text::Format(0.1 * m + 0.01 * k, u"-#.000000");
    return t;
}

QString nmRow() {
    QString t = "NAME";
    for (int k = 0; k < 36; ++k)
        t += QString("\tnm%1").arg(380 + 10 * k);
    return t;
}

TEST(RalTextsTest, ReportOfOneCondition) {
    // The instrument line gives the model's own name for the code "i1Pro2", not the family text in
    // prefInstrument.
    const QString header =
        "RAL DESIGN Measurement Report\n\n"
        "Zelvarin Tessara Version: \t6.0.7 b407\n"
        "Date: \t2026-12-19\n"
        "Time: \t09:05:07\n"
        "Instrumentation: \t\"i1Pro 2 (XRGA)\"\n"
        "Instrument Serial Number: \t\"1234567\"\n";
    const QString tail = "\n"
                         "Standard Observer: \t\"10 deg. (CIE1964)\"\n"
                         "Note: \t\"L*a*b* / L*C*h / HLC determined with Illuminant D65 and the 10 degree Observer "
                         "(CIE1964)\"\n";
    // M0 selects column 0, that is fields 0, 3 and 6, and the blanks and slashes between their
    // numbers become tabs. The whole text is compared here, so a changed label or blank line
    // anywhere fails.
    EXPECT_EQ(ral::MeasurementReport(snapshot("M0")),
              header + "Instrument filter: \t\"no\"\nISO 13655 Measurement Condition: \t\"M0\"\n" + tail +
                  "\nL*a*b*\t50.00\t20.00\t-20.00\nL*C*h\t50.00\t28.28\t315.00\nRAL\t315\t50\t28\n"
                  "\nSpectrum units: \t\"reflectance, 0 to 1\"\n" +
                  nmRow() + "\n" + spectrumRow(0) + "\n\n");
    const QString m2 = ral::MeasurementReport(snapshot("M2"));
    EXPECT_TRUE(m2.contains("Instrument filter: \t\"UVcut\"\nISO 13655 Measurement Condition: \t\"M2\"\n"));
    EXPECT_TRUE(m2.contains("\nL*a*b*\t51.80\t11.10\t-6.05\nL*C*h\t51.80\t12.64\t331.41\nRAL\t317\t52\t26\n"));
    EXPECT_TRUE(m2.endsWith(nmRow() + "\n" + spectrumRow(2) + "\n\n"));
    EXPECT_FALSE(m2.contains("N.A.")) << "a condition not measured is left out altogether";
    EXPECT_EQ(m2.count('\n'), 21);
}

TEST(RalTextsTest, ReportOfSeveralConditions) {
    ral::ReportSnapshot s = snapshot("M0M1M2M3");
    // Replacing the three "M1 N.A." entries makes M1 a measured condition, so three result blocks
    // are expected.
    s.fields[1] = "316   51   27";
    s.fields[4] = "51.85  /  11.02  /  -5.77";
    s.fields[7] = "51.85  /  12.44  /  332.36";
    s.instrumentCode = "i1Pro3(LA)NoAmb";
    s.serial = "";
    const QString t = ral::MeasurementReport(s);
    // The 39 newlines are 12 for the heading and notes, 5 for each of three result blocks, 5 for
    // the table with the blank line before it, 3 for the units and wavelengths, and 4 for the
    // spectra with the closing blank line.
    EXPECT_EQ(t.count('\n'), 39);
    EXPECT_TRUE(t.contains("Instrumentation: \t\"i1Pro 3 Plus (XRGA)\"\nInstrument Serial Number: \t\"\"\n"
                           "Instrument filter: \t\"multiple\"\n"
                           "ISO 13655 Measurement Conditions: \t\"M0, M1, M2, M3\"\n"));
    EXPECT_TRUE(t.contains("\nM1\nL*a*b*\t51.85\t11.02\t-5.77\nL*C*h\t51.85\t12.44\t332.36\nRAL\t316\t51\t27\n\nM2\n"));
    EXPECT_TRUE(t.contains("\nMx\tL*\ta*\tb*\tL*\tC*\th\tH\tL\tC\n"
                           "M0\t50.00\t20.00\t-20.00\t50.00\t28.28\t315.00\t315\t50\t28\n"));
    EXPECT_TRUE(t.endsWith(spectrumRow(0) + "\n" + spectrumRow(1) + "\n" + spectrumRow(2) + "\n\n"));
    // The newline in the pattern matters: M3 does stand in the heading's list of conditions, but
    // no line may begin with it, as the snapshot has fields and spectra for three conditions.
    EXPECT_FALSE(t.contains("\nM3")) << "no M3 results, rows or spectrum";
    // Another model names the chosen family.
    s.instrumentCode = "DorAve";
    s.prefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
    EXPECT_TRUE(ral::MeasurementReport(s).contains("Instrumentation: \t\"i1Pro / i1Pro 2 (non-XRGA)\"\n"));
}

// Builds n samples by cycling through three colours. Lab2RAL returns the notation and fills parts
// by reference, so the push of parts has to follow the call. IDs, names, row length and tags keep
// their defaults for the tests to set.
ral::ConvertedSnapshot converted(int n) {
    ral::ConvertedSnapshot s;
    ral::Parts parts;
    // The first colour gives 315-50-28. The second has hue 180 and chroma 0.5, which rounds up:
    // 180-50-01. The third has chroma 0.36, which rounds to 0, and its hue is then written 000:
    // 000-35-00.
    const std::array<std::array<double, 3>, 3> labs{{{50, 20, -20}, {50.123456, -0.5, 0}, {35, 0.2, -0.3}}};
    for (int i = 0; i < n; ++i) {
        const auto& lab = labs[static_cast<size_t>(i % 3)];
        const QString notation = ral::Lab2RAL(lab, parts);
        s.lab.push_back(lab);
        s.notations.push_back(notation);
        s.parts.push_back(parts);
    }
    s.inputName = "patches";
    s.date = "2026-12-19";
    s.time = "09:05:07";
    return s;
}

TEST(RalTextsTest, ConvertedFileLinesAndFields) {
    GV::resetForTests();
    ral::ConvertedSnapshot s = converted(3);
    s.ids = {7, 8, 9};
    s.names = {"A1", "A 2", "B#3\t\"x\""};
    s.rowLength = 3;
    s.measCondTag = "M2";
    s.devCalStd = "XRGA";
    const QString t = ral::ConvertedFile(s);
    EXPECT_TRUE(t.startsWith("CGATS.17\n\nORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407, RAL DESIGN tool\"\n"
                             "# \n# RAL HLC values were converted from spectral data.\n"
                             "# Input file name: \t\"patches\"\n# \nLGOROWLENGTH\t3\n"
                             "CREATED \t\"2026-12-19\"  # Time: 09:05:07\n"
                             "MEASUREMENT_SOURCE\t\"Illumination=D65 ObserverAngle=10 WhiteBase=Abs Filter=UVcut\"\n"
                             "ILLUMINATION_NAME\t\"D65\"\nOBSERVER_ANGLE\t\"10\"\nFILTER\t\"UV\"\n"
                             "MEASUREMENT_CONDITION\t\"M2\"\n"))
        << t.toStdString();
    EXPECT_TRUE(t.contains("DEVCALSTD\t\"XRGA\"\nKEYWORD\t\"SAMPLE_ID\"\nKEYWORD\t\"SAMPLE_REF\"\n"
                           "KEYWORD\t\"SAMPLE_NAME\"\n# \n# The sample REF is the patch name in the original file.\n"));
    // Nine fields are the ID, two names, three L*a*b* and three HLC columns. The input's patch
    // name goes to SAMPLE_REF, while SAMPLE_NAME takes the RAL notation.
    EXPECT_TRUE(t.contains("NUMBER_OF_FIELDS\t9\nBEGIN_DATA_FORMAT\n"
                           "SAMPLE_ID\tSAMPLE_REF\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\tHLC_H\tHLC_L\tHLC_C\n"
                           "END_DATA_FORMAT\n\nNUMBER_OF_SETS\t3\nBEGIN_DATA\n"
                           "7\t\"A1\"\t\"315-50-28\"\t50.0000\t20.0000\t-20.0000\t315\t50\t28\n"
                           "8\t\"A 2\"\t"));
    EXPECT_TRUE(t.contains("\t50.1235\t-0.5000\t0.0000\t"));
    // Names and notations are CGATS strings: blanks kept, a tab as a blank,
    // a quote inside as "'", a "#" kept inside the quotes.
    EXPECT_TRUE(t.contains("\n9\t\"B#3 'x'\"\t\"000-35-00\"\t"));
    EXPECT_TRUE(t.endsWith("\nEND_DATA\n"));
}

// Numbers the number writer's shortcut leaves (beyond its range, an exact
// tie of the fifth decimal, not a number) and parts longer than a line's
// buffer are written field by field with the same characters.
TEST(RalTextsTest, ConvertedFileLinesTheLineBufferLeaves) {
    GV::resetForTests();
    ral::ConvertedSnapshot s = converted(3);
    // 1.03125 is 33/32 and exact in binary, so the fifth decimal is a true tie and must go up to
    // 1.0313. The notation and parts still come from 50, 20, -20, which is why 315-50-28 stands
    // beside 2000000000.0000.
    s.lab[0] = {2e9, 1.03125, std::numeric_limits<double>::quiet_NaN()};
    s.parts[1][0] = QString(70, u'x');
    const QString t = ral::ConvertedFile(s);
    // Without IDs the samples are numbered from 1, and without names no SAMPLE_REF column follows
    // the ID.
    EXPECT_TRUE(t.contains("BEGIN_DATA\n1\t\"315-50-28\"\t2000000000.0000\t1.0313\tNaN\t315\t50\t28\n2\t"))
        << t.toStdString();
    const ral::Parts& parts = s.parts[1];
    // The pattern runs on to the "3" of the next line, so a long part may neither be cut nor spoil
    // the line after it.
    EXPECT_TRUE(t.contains("\t50.1235\t-0.5000\t0.0000\t" + parts[0] + "\t" + parts[1] + "\t" + parts[2] + "\n3\t"))
        << t.toStdString();
}

TEST(RalTextsTest, ConvertedFileWithoutNamesIdsOrRowLength) {
    // word is expected after Filter=, filter on the FILTER line and condition on the
    // MEASUREMENT_CONDITION line. The first two differ for M2; "m1" is recognised in lower case
    // but repeated as given; "M3" has an Unknown filter yet keeps its tag, while an empty tag
    // becomes Unknown throughout.
    struct Case {
        const char* code;
        const char* word;
        const char* filter;
        const char* condition;
    } cases[] = {{"M0", "no", "no", "M0"},           {"m1", "D50", "D50", "m1"},
                 {"M2", "UVcut", "UV", "M2"},         {"M0M1M2", "multiple", "multiple", "M0M1M2"},
                 {"M3", "Unknown", "Unknown", "M3"},  {"", "Unknown", "Unknown", "Unknown"}};
    for (const Case& c : cases) {
        ral::ConvertedSnapshot s = converted(2);
        s.measCondTag = c.code;
        const QString t = ral::ConvertedFile(s);
        EXPECT_TRUE(t.contains(QString("Filter=%1\"\n").arg(c.word))) << c.code;
        EXPECT_TRUE(t.contains(QString("\nFILTER\t\"%1\"\nMEASUREMENT_CONDITION\t\"%2\"\n").arg(c.filter, c.condition)))
            << c.code;
        EXPECT_TRUE(t.contains("\n# \nCREATED ")) << "no LGOROWLENGTH line";
        EXPECT_TRUE(t.contains("DEVCALSTD\t\"Unknown\"\n"));
        EXPECT_FALSE(t.contains("SAMPLE_REF"));
        EXPECT_TRUE(t.contains("NUMBER_OF_FIELDS\t8\n"));
        EXPECT_TRUE(t.contains("BEGIN_DATA\n1\t\"315-50-28\"\t50.0000\t20.0000\t-20.0000\t315\t50\t28\n2\t"));
    }
    // No samples: END_DATA follows BEGIN_DATA.
    EXPECT_TRUE(ral::ConvertedFile(converted(0)).endsWith("NUMBER_OF_SETS\t0\nBEGIN_DATA\nEND_DATA\n"));
    // An import array shorter than the batch is an error, not a short file.
    ral::ConvertedSnapshot s = converted(3);
    s.names = {"only one"};
    EXPECT_THROW(ral::ConvertedFile(s), framework::OutOfBoundsError);
    // So is a batch array shorter than its L*a*b* values.
    for (auto cut : {+[](ral::ConvertedSnapshot& c) { c.notations.removeLast(); },
                     +[](ral::ConvertedSnapshot& c) { c.parts.removeLast(); }}) {
        ral::ConvertedSnapshot shorter = converted(3);
        cut(shorter);
        EXPECT_THROW(ral::ConvertedFile(shorter), framework::OutOfBoundsError);
    }
}

class RalTextsReadBackTest : public RalTest {};

TEST_F(RalTextsReadBackTest, TheReaderTakesTheConvertedFileBack) {
    // The numbers keep "." in a "," locale.
    text::ScopedDecimalSeparator comma(QChar(','));
    ral::ConvertedSnapshot s = converted(3);
    s.ids = {4, 5, 6};
    s.names = {"A1", "A 2", "B3"};
    s.measCondTag = "M0M1M2";
    const QString t = ral::ConvertedFile(s);
    // The comma setting is still in force here and during the import below, so writer and reader
    // are both tried under it.
    EXPECT_TRUE(t.contains("\t50.1235\t-0.5000\t0.0000\t"));
    QFile f(path("back.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // QString::replace works in place, so a copy is converted and t keeps its bare newlines. The
    // file gets CR LF line ends.
    f.write(QString(t).replace("\n", "\r\n").toUtf8());
    f.close();
    QString folder, fileName, baseName;
    ASSERT_TRUE(GV::OpenFile_Custom(QString(), folder, fileName, baseName, false, path("back.txt"), 0,
                                    {QStringLiteral("L*a*b*")}, false))
        << imports.lastMessage().toStdString();
    EXPECT_EQ(GV::Sample_IDarray.ubound(0), 2);
    EXPECT_EQ(GV::Sample_IDarray(1), 5);
    // The reader takes the SAMPLE_NAME column, so the RAL notation comes back as the name instead
    // of "A1".
    EXPECT_EQ(GV::Sample_NameArray(0), "315-50-28");
    EXPECT_EQ(GV::MeasCondTag, "M0M1M2");

    // Little CMS's IT8 reader takes it too, names with blanks, "#" and
    // quotes included.
    s.names = {"A1", "A 2", "B#3 \"x\""};
    const QByteArray bytes = ral::ConvertedFile(s).replace("\n", "\r\n").toUtf8();
    cmsHANDLE h = cmsIT8LoadFromMem(nullptr, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsIT8GetPropertyDbl(h, "NUMBER_OF_SETS"), 3.0);
    // Rows are looked up by SAMPLE_ID. ID 5 is the second sample, whose chroma of 0.5 became 01.
    EXPECT_STREQ(cmsIT8GetData(h, "5", "SAMPLE_NAME"), "180-50-01") << "the sample with ID 5";
    EXPECT_NEAR(cmsIT8GetDataDbl(h, "5", "LAB_L"), 50.1235, 1e-9);
    // The writer turned the double quotes into apostrophes, so the quoted string does not end
    // early at the x.
    EXPECT_STREQ(cmsIT8GetData(h, "6", "SAMPLE_REF"), "B#3 'x'");
    EXPECT_STREQ(cmsIT8GetData(h, "6", "SAMPLE_NAME"), "000-35-00");
    EXPECT_EQ(cmsIT8GetDataDbl(h, "6", "HLC_C"), 0.0);
    // The strings from cmsIT8GetData belong to the handle, so it is freed after the last check.
    cmsIT8Free(h);
}

}  // namespace

}  // namespace ral_test
