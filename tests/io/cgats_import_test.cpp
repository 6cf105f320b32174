// The CGATS.17 reader end to end: fixtures in the styles real tools write,
// the sample parser's rows, data types, scale question and chart layout.

#include "import_test_support.h"

#include "io/import/import_messages.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"
#include "io/import/sample_parsing.h"

#include <QFile>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using namespace testing_io;
namespace gv = GlobalVariables;

QString Q(const char* s) { return QString::fromUtf8(s); }
const QStringList kSpectrum{Q("spectrum")};

QString ReadFixture(const char* name) {
    QFile f(Fixture(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// A CGATS file of 380..730 nm spectra, one row per entry of `rows` (each
// row: identifier and name, then the values are appended).
QString SpectralFile(const QStringList& rows, const QString& header = Q("CGATS.17\n")) {
    QString t = header + Q("BEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME ") + BandNames(380, 730, 10) +
                Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n");
    for (const QString& r : rows) t += r + u'\n';
    return t + Q("END_DATA\n");
}
QString Row(const QString& idAndName, double base) { return idAndName + u' ' + BandValues(380, 730, 10, base); }

class CgatsImport : public ImportTest {};

TEST_F(CgatsImport, SpectralExportWithDeclaredKeywords) {
    gv::Instrument_SN = Q("connected");
    QString folder, fileName, baseName;
    ASSERT_TRUE(gv::OpenFile_Custom(QString(), folder, fileName, baseName, false,
                                    Fixture("spectral_nm380_730.txt"), 0, kSpectrum, true))
        << prompts.lastMessage().toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.questions.empty());  // already on a 0..1 scale
    EXPECT_EQ(fileName, Q("spectral_nm380_730.txt"));
    EXPECT_EQ(baseName, Q("spectral_nm380_730"));
    EXPECT_EQ(gv::spectrumStart, 380);
    EXPECT_EQ(gv::spectrumEnd, 730);
    EXPECT_EQ(gv::spectrumBW, 10);
    ASSERT_EQ(gv::Sample_spectrumArray.extent(0), 36);
    ASSERT_EQ(SampleCount(), 3);
    EXPECT_NEAR(Spectrum(0, 0), 0.5 + 0.45 * std::sin(380 / 60.0), 1e-4);
    EXPECT_NEAR(Spectrum(35, 2), 0.5 + 0.45 * std::sin(730 / 60.0 + 1.4), 1e-4);
    ASSERT_EQ(gv::Sample_IDarray.extent(), 3);
    EXPECT_EQ(gv::Sample_IDarray(2), 3);
    ASSERT_EQ(gv::Sample_NameArray.extent(), 3);
    // A quoted name keeps its blanks and loses its quotes; "_" reads as a blank.
    EXPECT_EQ(gv::Sample_NameArray(0), Q("Paper white"));
    EXPECT_EQ(gv::Sample_NameArray(2), Q("Magenta 100"));
    // The declared keywords keep their values.
    EXPECT_EQ(gv::Instrument_SN, Q("1002345"));
    EXPECT_EQ(gv::MeasCondTag, Q("M0"));
    EXPECT_EQ(gv::DEVCALSTD, Q("XRGA"));
    EXPECT_EQ(gv::SampleSet_RowLength, 6);
    EXPECT_EQ(gv::InputDataScale, 1.0);
}

TEST_F(CgatsImport, DecimalCommasUnderEitherLocale) {
    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        text::ScopedDecimalSeparator locale(sep);
        gv::resetForTests();
        ASSERT_TRUE(gv::OpenCGATS_Custom(ReadFixture("decimal_commas.txt"), Q("d.txt"), 2, kSpectrum, false))
            << prompts.lastMessage().toStdString();
        EXPECT_EQ(gv::spectrumStart, 400);
        EXPECT_EQ(gv::spectrumEnd, 700);
        // Rows 0 and 1 repeat 400 nm, rows 33 to 35 repeat 700 nm.
        const double at400 = std::round((0.5 + 0.45 * std::sin(400 / 60.0)) * 1000) / 1000;
        EXPECT_NEAR(Spectrum(0, 0), at400, 1e-12);
        EXPECT_NEAR(Spectrum(1, 0), at400, 1e-12);
        EXPECT_NEAR(Spectrum(2, 0), at400, 1e-12);
        EXPECT_EQ(Spectrum(35, 1), Spectrum(32, 1));
        EXPECT_NE(Spectrum(31, 1), Spectrum(32, 1));
        EXPECT_EQ(gv::Sample_NameArray(1), Q("A2"));
    }
}

// Names as CGATS strings: one enclosing pair of quotes goes, the text keeps
// its commas, periods and "#" whatever the decimal separator, "_" is a blank;
// a bare name still takes the separator back.
TEST_F(CgatsImport, QuotedNamesLoseOneEnclosingPair) {
    struct Case {
        const char* field;
        const char* name;
        const char* nameOnCommaSystem;  // nullptr: the same
    };
    const Case cases[] = {
        {"\"F2\"", "F2", nullptr},
        {"\"comma,FL2\"", "comma,FL2", nullptr},
        {"\"F2.5\"", "F2.5", nullptr},
        {"\"LED#B3\"", "LED#B3", nullptr},
        {"\"L\u00fcmen-\u00e4\"", "L\u00fcmen-\u00e4", nullptr},
        {"\"FL2_with blanks\"", "FL2 with blanks", nullptr},
        {"\"\"F2\"\"", "\"F2\"", nullptr},
        {"\"\"", "", nullptr},
        {"\"x", "\"x", nullptr},
        {"Lamp_2,5", "Lamp 2.5", "Lamp 2,5"},
    };
    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        text::ScopedDecimalSeparator locale(sep);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " on a " + QString(sep).toStdString() + " system");
            gv::resetForTests();
            ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile({Row(Q("1 ") + Q(c.field), 0.2)}), Q("n.txt"), 0,
                                             kSpectrum, false))
                << prompts.lastMessage().toStdString();
            ASSERT_EQ(gv::Sample_NameArray.extent(), 1);
            EXPECT_EQ(gv::Sample_NameArray(0), Q(sep == u',' && c.nameOnCommaSystem ? c.nameOnCommaSystem : c.name));
        }
    }
}

// A spectral step the readers do not take (1 nm, 2 nm, 20 nm) is named in
// the refusal, with the steps they take; 5 and 10 nm files are read.
TEST_F(CgatsImport, AnUnreadSpectralStepIsNamedInTheRefusal) {
    // The refusal ends saying what the window takes.
    const QString cgatsRefusal = Q("ERROR: The data type(s) in this file cannot be used by the program.");
    const QString takes = Q("\r\nThis window takes spectral data only: a spectrum for each sample, from 380 to 730 "
                            "nm at 5 nm or 10 nm intervals (or a part of that range).");
    const QString textRefusal = Q("ERROR: There is no recognizable spectral data in this file.");
    for (int step : {1, 2, 20}) {
        SCOPED_TRACE(step);
        const QString note = Q("The spectral data in this file are at ") + QString::number(step) +
                             Q(" nm intervals; the program reads spectral data at 5 nm or 10 nm intervals.");
        const QString cgats = Q("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID ") + BandNames(380, 780, step) +
                              Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n1 ") + BandValues(380, 780, step, 0.3) +
                              Q("\nEND_DATA\n");
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenCGATS_Custom(cgats, Q("one.txt"), 0, kSpectrum, false));
        EXPECT_EQ(prompts.messages, QStringList{cgatsRefusal + Q("\r\n") + note + takes});
        const QString text = Q("ID\t") + BandNames(380, 780, step, "", u'\t') + Q("\n1\t") +
                             BandValues(380, 780, step, 0.3, u'\t') + Q("\n");
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenTEXT_Custom(text, Q("one.txt"), 0, kSpectrum, false));
        EXPECT_EQ(prompts.messages, QStringList{textRefusal + Q("\r\n") + note + Q("\r\nImport was cancelled.")});
    }
    // Without spectral fields no step is named.
    prompts.messages.clear();
    EXPECT_FALSE(gv::OpenCGATS_Custom(ReadFixture("colorimetric_only.txt"), Q("lab.txt"), 0, kSpectrum, false));
    EXPECT_EQ(prompts.messages, QStringList{cgatsRefusal + takes});

    // A window that said what it takes is named in its own words, by both
    // readers, while its open runs (an inner open's words give way to the
    // outer one's again).
    {
        const io::TakenDataNote outer(io::TakenAt10nm(Q("one emission spectrum")));
        { const io::TakenDataNote inner(Q("something else")); }
        const QString own = Q("This window takes one emission spectrum, from 380 to 730 nm (or a part of that "
                              "range) at 10 nm intervals.");
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenCGATS_Custom(ReadFixture("colorimetric_only.txt"), Q("lab.txt"), 0, kSpectrum, false));
        EXPECT_EQ(prompts.messages, QStringList{cgatsRefusal + Q("\r\n") + own});
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenTEXT_Custom(Q("ID;A;B;C\n1;1;2;3\n"), Q("abc.txt"), 0, kSpectrum, false));
        EXPECT_EQ(prompts.messages, QStringList{textRefusal + Q("\r\n") + own + Q("\r\nImport was cancelled.")});
    }
    prompts.messages.clear();
    EXPECT_FALSE(gv::OpenCGATS_Custom(ReadFixture("colorimetric_only.txt"), Q("lab.txt"), 0, kSpectrum, false));
    EXPECT_EQ(prompts.messages, QStringList{cgatsRefusal + takes});
}

TEST_F(CgatsImport, PercentFileWithASecondTable) {
    prompts.answers = {io::ScaleAnswer::Action};
    QString folder, fileName, baseName;
    ASSERT_TRUE(gv::OpenFile_Custom(QString(), folder, fileName, baseName, false,
                                    Fixture("percent_second_table.ti3"), 0, kSpectrum, true))
        << prompts.lastMessage().toStdString();
    EXPECT_EQ(baseName, Q("percent_second_table"));
    ASSERT_EQ(prompts.questions.size(), 1u);
    const io::ScaleQuestion& q = prompts.questions[0];
    EXPECT_EQ(q.message, Q("File: percent_second_table.ti3\r\n"
                           "Spectral data will be used for input and it appears Rref is scaled to 100!"));
    EXPECT_EQ(q.explanation, Q("This program requires Rref=1. Do you want to rescale spectral data?"));
    EXPECT_EQ(q.actionCaption, Q("Scale R to 1"));
    EXPECT_EQ(q.cancelCaption, Q("No change"));
    EXPECT_EQ(gv::InputDataScale, 0.01);
    ASSERT_EQ(SampleCount(), 2);  // the calibration table after END_DATA is not read
    EXPECT_NEAR(Spectrum(18, 1), 0.5 + 0.45 * std::sin(560 / 60.0 + 0.7), 1e-6);
    EXPECT_EQ(gv::Sample_NameArray.extent(), 0);
    EXPECT_EQ(gv::Sample_IDarray(1), 2);
}

TEST_F(CgatsImport, FiveNanometreFileFrom360To780) {
    ASSERT_TRUE(gv::OpenCGATS_Custom(ReadFixture("wide_360_780_5nm.txt"), Q("w.txt"), 0, kSpectrum, false))
        << prompts.lastMessage().toStdString();
    EXPECT_EQ(gv::spectrumStart, 380);
    EXPECT_EQ(gv::spectrumEnd, 730);
    EXPECT_EQ(gv::spectrumBW, 5);
    ASSERT_EQ(gv::Sample_spectrumArray.extent(0), 71);
    EXPECT_NEAR(Spectrum(0, 0), 0.5 + 0.45 * std::sin(380 / 60.0), 1e-4);
    EXPECT_NEAR(Spectrum(70, 1), 0.5 + 0.45 * std::sin(730 / 60.0 + 0.7), 1e-4);
    EXPECT_EQ(gv::SampleSet_RowLength, 0);
}

TEST_F(CgatsImport, CrOnlyAndMissingEndData) {
    ASSERT_TRUE(gv::OpenCGATS_Custom(ReadFixture("cr_only.txt"), Q("c.txt"), 1, kSpectrum, false))
        << prompts.lastMessage().toStdString();
    EXPECT_EQ(SampleCount(), 1);
    ASSERT_TRUE(gv::OpenCGATS_Custom(ReadFixture("no_end_data.txt"), Q("n.txt"), 0, kSpectrum, false))
        << prompts.lastMessage().toStdString();
    EXPECT_EQ(SampleCount(), 2);
    EXPECT_EQ(gv::Sample_IDarray(1), 2);
}

TEST_F(CgatsImport, ColorimetricOnlyFileIsRefusedForSpectra) {
    EXPECT_FALSE(gv::OpenCGATS_Custom(ReadFixture("colorimetric_only.txt"), Q("lab.txt"), 0, kSpectrum, true));
    EXPECT_EQ(prompts.messages,
              QStringList{Q("ERROR: The data type(s) in this file cannot be used by the program.\r\nThis window "
                            "takes spectral data only: a spectrum for each sample, from 380 to 730 nm at 5 nm or 10 "
                            "nm intervals (or a part of that range).")});
    // A window that takes colour values names them.
    prompts.messages.clear();
    EXPECT_FALSE(gv::OpenCGATS_Custom(ReadFixture("colorimetric_only.txt"), Q("lab.txt"), 0,
                                      {Q("XYZ"), Q("xyY"), Q("spectrum")}, true));
    EXPECT_EQ(prompts.messages, QStringList{Q("ERROR: The data type(s) in this file cannot be used by the program.\r\n"
                                              "This window takes XYZ, xyY or spectral data.")});
    // The same file is read for a caller that takes L*a*b*.
    prompts.messages.clear();
    ASSERT_TRUE(gv::OpenCGATS_Custom(ReadFixture("colorimetric_only.txt"), Q("lab.txt"), 0, {Q("L*a*b*")}, true));
    EXPECT_DOUBLE_EQ(gv::TriArray(2, 1), -50.20);
    EXPECT_DOUBLE_EQ(gv::TriArray(0, 0), 95.10);
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(CgatsImport, SampleRows) {
    const struct {
        QStringList rows;
        int count;
        QStringList names;
        QList<int64_t> ids;
    } cases[] = {
        // Comment rows and rows of blanks are no samples.
        {{Row(Q("1 A"), 0.1), Q("   # remark"), Q("   "), Row(Q("2 B"), 0.2)}, 2, {Q("A"), Q("B")}, {1, 2}},
        // A quoted name with blanks is one field, without its quotes; two
        // quoted fields stay two.
        {{Row(Q("1 \"Patch A 1\""), 0.1)}, 1, {Q("Patch A 1")}, {1}},
        {{Row(Q("1 \"Patch  A\""), 0.1)}, 1, {Q("Patch  A")}, {1}},
        {{Row(Q("\"7\" \"Patch_1\""), 0.1)}, 1, {Q("Patch 1")}, {0}},
        // Identifiers truncate toward zero; text reads 0; beyond 64 bits they saturate.
        {{Row(Q("12.7 A"), 0.1), Row(Q("A1 B"), 0.1), Row(Q("99999999999999999999999 C"), 0.1),
          Row(Q("-1e300 D"), 0.1)},
         4,
         {Q("A"), Q("B"), Q("C"), Q("D")},
         {12, 0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}},
    };
    for (const auto& c : cases) {
        gv::resetForTests();
        ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile(c.rows), Q("r.txt"), 0, kSpectrum, false))
            << prompts.lastMessage().toStdString();
        ASSERT_EQ(SampleCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(gv::Sample_NameArray(i), c.names[i]);
            EXPECT_EQ(gv::Sample_IDarray(i), c.ids[i]);
        }
    }
}

// The fields of a row are found many characters a step: names and values
// of every length, bare or quoted with blanks and tabs inside, are cut where
// their separators stand.
TEST_F(CgatsImport, FieldsOfEveryLengthAreCutAtTheirSeparators) {
    QStringList rows;
    QStringList names;
    for (int length = 1; length <= 40; ++length) {
        QString bare(length, u'n');
        bare[length - 1] = QChar(u'0' + length % 10);
        QString inner(length, u'q');
        if (length > 2) inner[length / 2] = length % 2 ? u' ' : u'\t';
        names << bare << inner;
        // The values: as many decimals as fit the short form, a long one.
        QString values;
        for (int w = 380; w <= 730; w += 10) {
            const bool longOne = w == 380 + 10 * (length % 36);
            values += longOne ? Q("0.1234567890123456789") : QString::number(0.5, 'f', length % 8 + 1);
            values += (length + w) % 3 ? u'\t' : u' ';
        }
        values.chop(1);
        rows << QString::number(length) + u'\t' + bare + u' ' + values
             << QString::number(length) + Q("\t\"") + inner + Q("\"\t") + values;
    }
    ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile(rows), Q("lengths.txt"), 0, kSpectrum, false))
        << prompts.lastMessage().toStdString();
    ASSERT_EQ(SampleCount(), int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        EXPECT_EQ(gv::Sample_NameArray(i), names[i]) << i;
        const int length = i / 2 + 1;
        EXPECT_EQ(gv::Sample_IDarray(i), length);
        EXPECT_EQ(Spectrum(length % 36, i), 0.1234567890123456789) << i;
        EXPECT_EQ(Spectrum((length + 1) % 36, i), 0.5) << i;
    }
}

TEST_F(CgatsImport, RowsThatDoNotFitTheDataFormatAreRefused) {
    const QString full = Row(Q("1 A"), 0.1);
    QString tabbed = full;
    tabbed.replace(u' ', u'\t');
    tabbed.replace(QLatin1String("\tA\t"), QLatin1String("\tA\t\t"));
    const struct {
        QString row;
        const char* message;
    } cases[] = {
        {Row(Q("1"), 0.1), " > has 37 fields in data row 2, but its data format has 38."},
        {Q("1 A 0.5 0.6"), " > has 4 fields in data row 2, but its data format has 38."},
        {Row(Q("1 Patch A"), 0.1), " > has 39 fields in data row 2, but its data format has 38."},
        // An empty cell between two tabs is a cell.
        {tabbed, " > has 39 fields in data row 2, but its data format has 38."},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenCGATS_Custom(SpectralFile({full, c.row}), Q("bad.txt"), 0, kSpectrum, false));
        EXPECT_EQ(prompts.messages,
                  QStringList{Q("ERROR: File < bad.txt") + Q(c.message) + Q("\r\nImport was cancelled.")});
    }
    // Blanks or tabs at the end of a row are no cells.
    EXPECT_TRUE(gv::OpenCGATS_Custom(SpectralFile({full + Q(" \t ")}), Q("ok.txt"), 0, kSpectrum, false));
}

TEST_F(CgatsImport, CountAndDataMessages) {
    const QString one = Row(Q("1 A"), 0.1);
    const struct {
        QString text;
        int countMode;
        const char* message;
    } cases[] = {
        {SpectralFile({one, one, one}), 1,
         "ERROR: File < f.txt > has too many samples!\r\nQuantity required: 1. Quantity in file: 3.\r\n"
         "Import was cancelled."},
        {SpectralFile({one}), 2,
         "ERROR: File < f.txt > has not enough samples!\r\nQuantity required: 2. Quantity in file: 1.\r\n"
         "Import was cancelled."},
        {SpectralFile({Q("# only a remark")}), 0, "ERROR: File < f.txt > has ZERO sample.\r\nImport was cancelled."},
        {SpectralFile({}), 0, "ERROR: File < f.txt > has no data.\r\nImport was cancelled."},
        {SpectralFile({}).replace(QLatin1String("END_DATA\n"), QString()), 0,
         "ERROR: File < f.txt > has no sample data.\r\nImport was cancelled."},
        {Q("CGATS\nBEGIN_DATA_FORMAT\nA B\nEND_DATA_FORMAT\nBEGIN_DATA\n"), 0,
         "ERROR: File < f.txt > has not enough data fields.\r\nImport was cancelled."},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenCGATS_Custom(c.text, Q("f.txt"), c.countMode, kSpectrum, false));
        EXPECT_EQ(prompts.messages, QStringList{Q(c.message)});
    }
}

// A road that wants one spectrum is given a file of many: it is refused with
// the file's own count, the rows after the first are still checked, and
// only the first spectrum's numbers are read into the arrays.
TEST_F(CgatsImport, AOneSpectrumImportOfAManySpectraFileCountsTheRestWithoutStoringThem) {
    const QString one = Row(Q("1 A"), 0.1);
    QStringList rows(20000, one);
    prompts.messages.clear();
    EXPECT_FALSE(gv::OpenCGATS_Custom(SpectralFile(rows), Q("big.txt"), 1, kSpectrum, false));
    EXPECT_EQ(prompts.messages,
              QStringList{Q("ERROR: File < big.txt > has too many samples!\r\nQuantity required: 1. Quantity in "
                            "file: 20000.\r\nImport was cancelled.")});
    EXPECT_EQ(io::ReusedParsedSamples().spectra.size(), 36u) << "one spectrum is read, not 20,000";
    // A row far after the count that does not fit the data format is named, as before.
    rows[15000] = Q("15001 A 0.5");
    prompts.messages.clear();
    EXPECT_FALSE(gv::OpenCGATS_Custom(SpectralFile(rows), Q("big.txt"), 1, kSpectrum, false));
    EXPECT_EQ(prompts.messages, QStringList{Q("ERROR: File < big.txt > has 3 fields in data row 15001, but its data "
                                              "format has 38.\r\nImport was cancelled.")});
    // A file of exactly the count is read whole.
    prompts.messages.clear();
    ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile({one, Row(Q("2 B"), 0.3)}), Q("two.txt"), 2, kSpectrum, false))
        << prompts.lastMessage().toStdString();
    ASSERT_EQ(SampleCount(), 2);
    EXPECT_NEAR(Spectrum(35, 1), 0.65, 1e-9);
}

TEST_F(CgatsImport, ColorimetricTypesAndSpectraTogether) {
    QString t = Q("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID XYZ_X XYZ_Y XYZ_Z ") + BandNames(380, 730, 10) +
                Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n1 0.4 0.5 0.6 ") + BandValues(380, 730, 10, 0.2) +
                Q("\n2 0.2 0.3 0.4 ") + BandValues(380, 730, 10, 0.3) + Q("\nEND_DATA\n");
    prompts.answers = {io::ScaleAnswer::Action};
    ASSERT_TRUE(gv::OpenCGATS_Custom(t, Q("x.txt"), 0, {Q("XYZ")}, true));
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].actionCaption, Q("Scale Y to 100"));
    EXPECT_EQ(gv::InputDataScale, 100.0);
    EXPECT_DOUBLE_EQ(gv::TriArray(1, 0), 50.0);
    EXPECT_DOUBLE_EQ(gv::TriArray(2, 1), 40.0);
    // The spectra are read as well and are not rescaled.
    EXPECT_EQ(SampleCount(), 2);
    EXPECT_DOUBLE_EQ(Spectrum(0, 0), 0.2);

    // xyY: only Y is rescaled; "No change" keeps the values.
    t = Q("C\nBEGIN_DATA_FORMAT\nXYY_X XYY_Y XYY_CAPY\nEND_DATA_FORMAT\nBEGIN_DATA\n0.3 0.4 0.9\nEND_DATA\n");
    prompts.answers = {io::ScaleAnswer::Action};
    ASSERT_TRUE(gv::OpenCGATS_Custom(t, Q("x.txt"), 0, {Q("xyY")}, true));
    EXPECT_DOUBLE_EQ(gv::TriArray(0, 0), 0.3);
    EXPECT_DOUBLE_EQ(gv::TriArray(2, 0), 90.0);
    prompts.answers = {io::ScaleAnswer::NoChange};
    ASSERT_TRUE(gv::OpenCGATS_Custom(t, Q("x.txt"), 0, {Q("xyY")}, true));
    EXPECT_EQ(gv::InputDataScale, 1.0);
    EXPECT_DOUBLE_EQ(gv::TriArray(2, 0), 0.9);
}

TEST_F(CgatsImport, ScaleBoundaries) {
    const struct {
        double at560;
        bool asks;
    } cases[] = {{1.0, false}, {1.0001, true}, {45.0, true}, {0.5, false}};
    for (const auto& c : cases) {
        prompts.questions.clear();
        QString values = BandValues(380, 730, 10, 0.0);
        QStringList v = values.split(u' ');
        v[18] = QString::number(c.at560, 'f', 4);
        ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile({Q("1 A ") + v.join(u' ')}), Q("s.txt"), 0, kSpectrum, true));
        EXPECT_EQ(prompts.questions.size(), c.asks ? 1u : 0u) << c.at560;
    }
    // askScale False: never a question.
    prompts.questions.clear();
    ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile({Row(Q("1 A"), 40.0)}), Q("s.txt"), 0, kSpectrum, false));
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(gv::InputDataScale, 1.0);
}

TEST_F(CgatsImport, ChartLayoutDefaults) {
    const auto rows = [](int n) {
        QStringList r;
        for (int i = 0; i < n; ++i) r << Row(QString::number(i + 1) + Q(" P"), 0.2);
        return r;
    };
    const struct {
        const char* header;
        int n;
        int rowLength;
    } cases[] = {
        {"Some chart\n", 1485, 33},
        {"TC1617 chart\n", 1617, 49},
        {"CGATS.17\n", 1617, 33},
        {"CGATS.17\nLGOROWLENGTH\t24\n", 1617, 24},
        {"IT8.7/5\n", 3, 49},
        {"ECI2002\n", 3, 33},
        {"CGATS.17\n", 3, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile(rows(c.n), Q(c.header)), Q("chart.txt"), 0, kSpectrum, false))
            << c.header;
        EXPECT_EQ(gv::SampleSet_RowLength, c.rowLength) << c.header << c.n;
    }
}

TEST_F(CgatsImport, UnforeseenErrorsAreReportedWithTheirCodes) {
    const QString percent = SpectralFile({Row(Q("1 A"), 40.0)});
    prompts.onAsk = [] { throw tessara::OutOfBoundsException("index 40"); };
    EXPECT_FALSE(gv::OpenCGATS_Custom(percent, Q("e.txt"), 0, kSpectrum, true));
    EXPECT_EQ(prompts.lastMessage(), Q("(Error Code: OCC-1) An OutOfBoundsException occured while reading\r\n"
                                       "< e.txt >.\r\nImport was cancelled. Please contact Zelvarin for help."));
    prompts.onAsk = [] { throw std::runtime_error("broken dialog"); };
    EXPECT_FALSE(gv::OpenCGATS_Custom(percent, Q("e.txt"), 0, kSpectrum, true));
    EXPECT_EQ(prompts.lastMessage(), Q("(Error Code: OCC-2) An Exception error occured while reading\r\n"
                                       "< e.txt >.\r\nbroken dialog Error No.: 0\r\n"
                                       "Import was cancelled. Please contact Zelvarin for help."));
}

TEST_F(CgatsImport, ParserRefusesASpectrumWithoutAUsableRange) {
    gv::spectrumStart = 380;
    gv::spectrumBW = 10;
    gv::spectrumEnd = 0;
    QString message;
    EXPECT_FALSE(gv::parseCGATS(Q("1 0.5 0.5\n"), 0, 0, -1, 1, -1, -1, -1, Q("p.txt"), message));
    EXPECT_EQ(message, Q("(Error Code: PC-1) An OutOfBoundsException occured while parsing < p.txt >.\r\n"
                         "Import was cancelled. Please contact Zelvarin for help."));
    gv::spectrumBW = 0;
    gv::spectrumEnd = 730;
    EXPECT_FALSE(gv::parseCGATS(Q("1 0.5 0.5\n"), 0, 0, -1, 1, -1, -1, -1, Q("p.txt"), message));
    EXPECT_TRUE(message.startsWith(Q("(Error Code: PC-1)")));
}

TEST_F(CgatsImport, AFailedImportLeavesTheSpectraUntouchedAndIdentifiersEmpty) {
    ASSERT_TRUE(gv::OpenCGATS_Custom(SpectralFile({Row(Q("1 A"), 0.3)}), Q("a.txt"), 0, kSpectrum, false));
    QString folder, fileName, baseName;
    EXPECT_FALSE(gv::OpenFile_Custom(Q("Open"), folder, fileName, baseName, true, QString(), 0, kSpectrum, false));
    EXPECT_EQ(gv::Sample_IDarray.extent(), 0);
    EXPECT_EQ(gv::Sample_NameArray.extent(), 0);
    EXPECT_EQ(gv::spectrumBW, 0);
    EXPECT_DOUBLE_EQ(Spectrum(0, 0), 0.3);
}

// Each import reads into the buffers the one before it left: a shorter file
// after a longer one, a file of the same shape and one that lacks its last
// line end must each give their own samples alone.
TEST_F(CgatsImport, ImportsInARowEachGiveTheirOwnSamples) {
    const auto open = [this](const QString& name, const QString& text) {
        const QString path = WriteFile(name, text.toUtf8());
        QString folder, fileName, baseName;
        return gv::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0, kSpectrum, false);
    };
    ASSERT_TRUE(open(Q("a.txt"), SpectralFile({Row(Q("1 A"), 0.3), Row(Q("2 B"), 0.4), Row(Q("3 C"), 0.5)})));
    ASSERT_EQ(SampleCount(), 3);
    EXPECT_DOUBLE_EQ(Spectrum(35, 2), 0.85);

    // The same shape: written over in place.
    ASSERT_TRUE(open(Q("b.txt"), SpectralFile({Row(Q("7 X"), 0.1), Row(Q("8 Y"), 0.2), Row(Q("9 Z"), 0.25)})));
    ASSERT_EQ(SampleCount(), 3);
    EXPECT_DOUBLE_EQ(Spectrum(0, 0), 0.1);
    EXPECT_DOUBLE_EQ(Spectrum(35, 2), 0.6);
    EXPECT_EQ(gv::Sample_IDarray(2), 9);
    EXPECT_EQ(gv::Sample_NameArray(0), Q("X"));

    // Shorter, without END_DATA and without a last line end: nothing of the
    // longer text before it may be read as rows.
    QString cut = SpectralFile({Row(Q("4 D"), 0.2)});
    cut.chop(QStringLiteral("\nEND_DATA\n").size());
    ASSERT_TRUE(open(Q("c.txt"), cut)) << prompts.lastMessage().toStdString();
    ASSERT_EQ(SampleCount(), 1);
    EXPECT_DOUBLE_EQ(Spectrum(35, 0), 0.55);
    EXPECT_EQ(gv::Sample_IDarray.extent(), 1);
    EXPECT_EQ(gv::Sample_IDarray(0), 4);

    // A refused file between two imports leaves the last samples.
    EXPECT_FALSE(open(Q("d.txt"), SpectralFile({Row(Q("5 E"), 0.2) + Q(" 9")})));
    EXPECT_DOUBLE_EQ(Spectrum(35, 0), 0.55);

    ASSERT_TRUE(open(Q("e.txt"), SpectralFile({Row(Q("1 A"), 0.3), Row(Q("2 B"), 0.4)})));
    ASSERT_EQ(SampleCount(), 2);
    EXPECT_DOUBLE_EQ(Spectrum(0, 1), 0.4);
    EXPECT_DOUBLE_EQ(Spectrum(35, 1), 0.75);
    EXPECT_EQ(gv::Sample_NameArray(1), Q("B"));
    EXPECT_EQ(prompts.messages.size(), 1) << prompts.lastMessage().toStdString();
}

// The parse's spectra as the shared array takes them: a large set gives its
// memory (held once), a small one is copied and its room kept for the next
// file; the values read the same either way.
TEST_F(CgatsImport, ALargeParseGivesItsSpectraToTheSharedArrayWithoutACopy) {
    struct Case {
        int count;
        bool taken;
    };
    for (const Case c : {Case{8000, true}, Case{40, false}}) {
        SCOPED_TRACE(c.count);
        gv::resetForTests();
        io::ParsedSamples parsed;
        parsed.count = c.count;
        parsed.spectrumRows = 71;
        parsed.columns.firstSpectral = 2;
        parsed.range = {380, 730, 5};
        parsed.spectralGaps.assign(size_t(c.count), 0);
        for (int i = 0; i < c.count; ++i)
            for (int k = 0; k < 71; ++k) parsed.spectra.push_back(i + k / 100.0);
        const double* memory = parsed.spectra.data();
        io::StoreSamples(parsed);
        ASSERT_EQ(gv::Sample_spectrumArray.extent(0), 71);
        ASSERT_EQ(gv::Sample_spectrumArray.extent(1), c.count);
        EXPECT_EQ(gv::Sample_spectrumArray.data() == memory, c.taken);
        EXPECT_EQ(parsed.spectra.empty(), c.taken);
        EXPECT_DOUBLE_EQ(gv::Sample_spectrumArray(70, c.count - 1), c.count - 1 + 0.7);
        EXPECT_DOUBLE_EQ(gv::Sample_spectrumArray(3, 1), 1.03);
    }
}

}  // namespace
