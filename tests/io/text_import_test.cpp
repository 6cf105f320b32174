// The delimited-text reader: structure, delimiter, header columns, data
// types by column names, the text sample parser and its messages.

#include "import_test_support.h"

#include "io/import/measurement_import.h"
#include "io/import/text_structure.h"

#include <QFile>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

using namespace testing_io;
namespace gv = GlobalVariables;

QString Q(const char* s) { return QString::fromUtf8(s); }
// Accepted-types list with spectrum as its one entry, for the tests where tristimulus or CMYK
// columns must not be chosen.
const QStringList kSpectrum{Q("spectrum")};

// AnalyseDelimitedText gives the end of its refusal message through its second argument, so a
// local string is passed even when the caller wants none. A caller's tail is overwritten on
// success as well as on refusal.
std::optional<io::TextStructure> Analyse(const QString& text, QString* tail = nullptr) {
    QString t;
    auto s = io::AnalyseDelimitedText(text, t);
    if (tail) *tail = t;
    return s;
}

class TextImport : public ImportTest {};

// Runs every text twice: through the analysis alone, which gives the tail of the message, and
// through OpenTEXT_Custom, which must put the file name before that tail and the cancel line after
// it. The tail starts with " >" because it closes the "<" opened before the name.
TEST_F(TextImport, StructureRefusals) {
    const struct {
        const char* text;
        const char* tail;
    } cases[] = {
        {"", " > has no data."},
        {" \t\r\n\n  \t", " > has no data."},
        {"ID;NAME;380;390", " > is written as a single-line."},
        {"Header\n1\n", " > has no identifiable field delimiter."},
        {"ID;NAME\n1;2\n", " > has not enough data fields."},
        {"ID;NAME;\n1;2\n", " > has not enough data fields."},  // a trailing delimiter adds no field
    };
    for (const auto& c : cases) {
        QString tail;
        EXPECT_FALSE(Analyse(Q(c.text), &tail)) << c.text;
        EXPECT_EQ(tail, Q(c.tail)) << c.text;
        // The whole message list is compared below, so a message left from the row before would
        // fail this one; it also shows that a refusal is reported once.
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenTEXT_Custom(Q(c.text), Q("t.csv"), 0, kSpectrum, false));
        EXPECT_EQ(prompts.messages, QStringList{Q("ERROR: File < t.csv") + Q(c.tail) + Q("\r\nImport was cancelled.")});
    }
    // Three fields and a line end make a sound structure even with no data row. The missing rows
    // are reported later in the import, as MessagesAndScale shows with "has no sample data".
    EXPECT_TRUE(Analyse(Q("ID;NAME;380\n")));
}

// The rows fix the precedence of delimiters: a tab beats a semicolon, a semicolon beats a comma
// and a comma beats a blank. "ID;NAME\t380\tX" is therefore split at the tabs and keeps "ID;NAME"
// as one field. A run of blanks counts as one delimiter and a blank at the end adds no field, but
// ";;" encloses an empty field.
TEST_F(TextImport, DelimiterAndHeaderFields) {
    const struct {
        const char* header;
        QChar delimiter;
        QStringList fields;
    } cases[] = {
        {"ID;NAME\t380\tX", u'\t', {Q("ID;NAME"), Q("380"), Q("X")}},
        {"ID, NAME; 380", u';', {Q("ID,NAME"), Q("380")}},
        {"ID, NAME, 380", u',', {Q("ID"), Q("NAME"), Q("380")}},
        {"ID   NAME  380", u' ', {Q("ID"), Q("NAME"), Q("380")}},
        {"ID NAME 380 ", u' ', {Q("ID"), Q("NAME"), Q("380")}},
        {"ID;;NAME", u';', {Q("ID"), Q(""), Q("NAME")}},
    };
    for (const auto& c : cases) {
        auto s = Analyse(Q(c.header) + u'\n');
        // Fewer than three listed fields means the header must be refused. "ID, NAME; 380" is
        // split at the semicolon into two fields, so there is no structure whose delimiter could
        // be compared.
        if (c.fields.size() < 3) {
            EXPECT_FALSE(s) << c.header;
            continue;
        }
        ASSERT_TRUE(s) << c.header;
        EXPECT_EQ(s->delimiter, c.delimiter) << c.header;
        EXPECT_EQ(s->fields, c.fields) << c.header;
    }
}

// Columns count from 0, and -1 means not found. "Width" serves as the identifier when no better
// field exists, since it contains "id". A range that starts at 380 is complete once it reaches
// 730: bands up to 740 still give an end of 730, while bands up to 690 keep start and interval but
// leave the end at 0. Steps of 20 leave the interval at 0 too.
TEST_F(TextImport, IdentifierNameAndSpectralColumns) {
    const struct {
        QString header;
        int id, name, start, interval, end, first;
    } cases[] = {
        {Q("Sample_Name;Sample_ID;X"), 1, 0, 0, 0, 0, -1},
        // A field that is exactly ID wins over one that merely contains it.
        {Q("Width;ID;NAME"), 1, 2, 0, 0, 0, -1},
        {Q("Width;Height;SampleName"), 0, 2, 0, 0, 0, -1},
        {Q("ID;") + BandNames(380, 730, 10, "", u';'), 0, -1, 380, 10, 730, 1},
        {Q("ID;") + BandNames(400, 700, 10, "nm", u';'), 0, -1, 400, 10, 700, 1},
        {Q("ID;") + BandNames(380, 730, 5, "R", u';'), 0, -1, 380, 5, 730, 1},
        {Q("ID;") + BandNames(380, 740, 10, "", u';'), 0, -1, 380, 10, 730, 1},
        {Q("ID;") + BandNames(380, 690, 10, "", u';'), 0, -1, 380, 10, 0, 1},
        {Q("ID;") + BandNames(380, 700, 20, "", u';'), 0, -1, 380, 0, 0, 1},
        {Q("ID;NAME;380"), 0, 1, 380, 0, 0, 2},
        // Quoted names still give the columns but set no column-name flag.
        {Q("\"ID\";\"NAME\";\"X\""), 0, 1, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        auto s = Analyse(c.header + u'\n');
        // The checks below read through the optional, so a refused header has to end the test
        // here.
        ASSERT_TRUE(s) << c.header.toStdString();
        EXPECT_EQ(s->idColumn, c.id) << c.header.toStdString();
        EXPECT_EQ(s->nameColumn, c.name) << c.header.toStdString();
        EXPECT_EQ(s->range.start, c.start) << c.header.toStdString();
        EXPECT_EQ(s->range.interval, c.interval) << c.header.toStdString();
        EXPECT_EQ(s->range.end, c.end) << c.header.toStdString();
        EXPECT_EQ(s->firstSpectralColumn, c.first) << c.header.toStdString();
    }
    auto quoted = Analyse(Q("\"ID\";\"NAME\";\"X\"\n"));
    ASSERT_TRUE(quoted);
    EXPECT_FALSE(quoted->flags[10]);
}

// The first column of a type decides. In "X,A,Y,Z,XYZ_X,XYZ_Y,XYZ_Z" the leading X is not followed
// by Y and Z, so the type is unknown although a full triple starts at column 4. Case separates
// "X,Y,Z" from "x,y,Y", yet "xyz_x" still counts as XYZ. The order of the accepted list gives no
// priority: XYZ listed before xyY still yields xyY for "ID,x,y,Y".
TEST_F(TextImport, DataTypeByColumnNames) {
    const struct {
        const char* header;
        QStringList accepted;
        const char* type;
        int tri, quad;
    } cases[] = {
        {"ID,NAME,X,Y,Z", {Q("XYZ")}, "XYZ", 2, -1},
        {"ID,x,y,Y", {Q("xyY")}, "xyY", 1, -1},
        {"ID,x,y,Y", {Q("XYZ"), Q("xyY")}, "xyY", 1, -1},
        {"X,Y,Z,x,y,Y", {Q("xyY")}, "xyY", 3, -1},
        {"X,A,Y,Z,XYZ_X,XYZ_Y,XYZ_Z", {Q("XYZ")}, "UNKNOWN", -1, -1},
        {"XYZ_Y,XYZ_X,XYZ_Y,XYZ_Z", {Q("XYZ")}, "UNKNOWN", -1, -1},
        {"xyz_x,xyz_y,xyz_z", {Q("XYZ")}, "XYZ", 0, -1},
        {"L,a,b,C,h", {Q("L*a*b*"), Q("L*C*h")}, "L*a*b*", 0, -1},
        {"L,a,b,C,h", {Q("L*C*h")}, "UNKNOWN", -1, -1},
        {"L*,C*,h", {Q("L*C*h")}, "L*C*h", 0, -1},
        {"L*,C*,h*", {Q("L*C*h")}, "L*C*h", 0, -1},
        {"L*,a*,b*,L*,C*,h", {Q("L*C*h")}, "UNKNOWN", -1, -1},
        {"R,G,B,C,M,Y,K", {Q("RGB"), Q("CMYK")}, "RGB", 0, -1},
        {"R,G,B,C,M,Y,K", {Q("CMYK")}, "CMYK", -1, 3},
        {"ID,L,J,G", {Q("UCS")}, "UCS", 1, -1},
        {"ID,X,Y,Z", {Q("spectrum")}, "UNKNOWN", -1, -1},
    };
    for (const auto& c : cases) {
        auto s = Analyse(Q(c.header) + u'\n');
        ASSERT_TRUE(s) << c.header;
        const io::TextDataChoice choice = io::ChooseTextDataType(*s, c.accepted);
        EXPECT_EQ(choice.type, Q(c.type)) << c.header;
        EXPECT_EQ(choice.triColumn, c.tri) << c.header;
        EXPECT_EQ(choice.quadColumn, c.quad) << c.header;
        // These headers hold no band names, so the spectral column stays -1 even in the row that
        // accepts spectrum.
        EXPECT_EQ(choice.firstSpectralColumn, -1) << c.header;
    }
    // A complete spectral range with L*a*b* columns.
    auto s = Analyse(Q("ID;") + BandNames(380, 730, 10, "", u';') + Q(";L*;a*;b*\n"));
    ASSERT_TRUE(s);
    EXPECT_EQ(io::ChooseTextDataType(*s, kSpectrum).firstSpectralColumn, 1);
    // Bands from 380 to 730 in steps of 10 are 36 columns, 1 to 36 after the ID, which puts L* at
    // column 37. The complete range is passed over because spectrum is not among the accepted
    // types.
    const io::TextDataChoice lab = io::ChooseTextDataType(*s, {Q("L*a*b*")});
    EXPECT_EQ(lab.firstSpectralColumn, -1);
    EXPECT_EQ(lab.triColumn, 37);
}

TEST_F(TextImport, FixturesUnderEitherLocale) {
    // The number locale must not change what is read: both files have to give the same samples
    // whether the program writes a point or a comma.
    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        text::ScopedDecimalSeparator locale(sep);
        // Samples live in GlobalVariables and outlast a round, so without the reset the second
        // locale could pass on what the first one read.
        gv::resetForTests();
        QString folder, fileName, baseName;
        ASSERT_TRUE(gv::OpenFile_Custom(QString(), folder, fileName, baseName, false,
                                        Fixture("semicolon_decimal_commas.csv"), 0, kSpectrum, true))
            << prompts.lastMessage().toStdString();
        EXPECT_EQ(baseName, Q("semicolon_decimal_commas"));
        ASSERT_EQ(SampleCount(), 2);
        // The first index is the band and the second the sample, both from 0. Band 18 lies at 380
        // + 18 * 10 = 560, and sample 1 has the phase 0.7, as sample 2 has 1.4 further down.
        EXPECT_NEAR(Spectrum(18, 1), 0.5 + 0.45 * std::sin(560 / 60.0 + 0.7), 1e-4);
        EXPECT_EQ(gv::Sample_NameArray(0), Q("Sample 1"));
        EXPECT_EQ(gv::Sample_IDarray(1), 2);
        EXPECT_EQ(gv::SampleSet_RowLength, 0);
        EXPECT_TRUE(gv::MeasCondTag.isEmpty());

        // Opened without a reset after the first file: a count of 3, not 5, shows that a new
        // import replaces the earlier samples.
        ASSERT_TRUE(gv::OpenFile_Custom(QString(), folder, fileName, baseName, false, Fixture("tab_spectral.txt"),
                                        0, kSpectrum, true))
            << prompts.lastMessage().toStdString();
        ASSERT_EQ(SampleCount(), 3);
        EXPECT_EQ(gv::Sample_NameArray(2), Q("S3"));
        EXPECT_NEAR(Spectrum(35, 2), 0.5 + 0.45 * std::sin(730 / 60.0 + 1.4), 1e-4);
    }
}

// Rows under a header "ID<d>NAME<d>X<d>Y<d>Z", read as XYZ.
struct RowCase {
    const char* delimiter;
    // Decimal separator of the program's locale, which may differ from the one in the rows: "0,25"
    // is read as 0.25 under a point.
    char locale;
    const char* rows;
    int count;
    const char* name0;   // name of sample 0
    double x0;           // X of sample 0
};

// In a semicolon file blanks inside a cell are dropped and an underscore becomes a blank, so
// "Sample 1" turns into "Sample1" but "Sample_1" into "Sample 1". The blanks have to go first, or
// the one made from the underscore would go with them. A delimiter at the end of a row adds no
// field.
TEST_F(TextImport, RowCleaningByDelimiter) {
    const RowCase cases[] = {
        {",", ',', "1,A,0.25,0.5,0.75\n", 1, "A", 0.25},
        {";", '.', "1;A;0,25;0,5;0,75\n", 1, "A", 0.25},
        {";", '.', "1;Sample 1;0.25;1;1\n", 1, "Sample1", 0.25},
        {";", '.', "1;Sample_1;0.25;1;1\n", 1, "Sample 1", 0.25},
        {"\t", '.', "\n1\tA\t0.25\t1\t1\n\n2\tB\t0.5\t1\t1\n", 2, "A", 0.25},
        {"\t", '.', "1\tA\t0.25\t1\t1\t\n", 1, "A", 0.25},
        {" ", '.', "1   A  0.25 1\t1 \n", 1, "A", 0.25},
        // "#" rows are ordinary rows here.
        {";", '.', "#1;A;0.25;1;1\n", 1, "A", 0.25},
        // Rows of only delimiters or blanks are no samples.
        {";", '.', ";;;;\n  \n1;A;0.25;1;1\n", 1, "A", 0.25},
        // An empty name cell is a cell.
        {";", '.', "1;;0.25;1;1\n", 1, "", 0.25},
    };
    for (const RowCase& c : cases) {
        text::ScopedDecimalSeparator locale{QChar(c.locale)};
        const QString d = Q(c.delimiter);
        const QString file = Q("ID") + d + Q("NAME") + d + Q("X") + d + Q("Y") + d + Q("Z\n") + Q(c.rows);
        prompts.messages.clear();
        ASSERT_TRUE(gv::OpenTEXT_Custom(file, Q("r.txt"), 0, {Q("XYZ")}, false))
            << c.rows << prompts.lastMessage().toStdString();
        // Sample 0 is read next, so a wrong count has to stop the test before it indexes an array
        // that may be empty.
        ASSERT_EQ(gv::TriArray.extent(1), c.count) << c.rows;
        EXPECT_EQ(gv::Sample_NameArray(0), Q(c.name0)) << c.rows;
        EXPECT_DOUBLE_EQ(gv::TriArray(0, 0), c.x0) << c.rows;
    }
}

// One row with a wrong number of fields refuses the whole file, even after rows that fit. Rows are
// counted from 1 without the header. In a tab file a doubled tab encloses an empty cell and a
// blank inside a name splits it, each giving 6 fields. Decimal commas in a comma file do the same:
// "1,A,0,25,0,5,0,75" falls into 8.
TEST_F(TextImport, RowsThatDoNotFitTheHeaderAreRefused) {
    const struct {
        const char* delimiter;
        const char* rows;
        const char* message;
    } cases[] = {
        {";", "1;A;0.25;1;1\n2;B;0.5\n", " > has 3 fields in data row 2, but its data format has 5."},
        {"\t", "1\tA\t\t0.25\t1\t1\n", " > has 6 fields in data row 1, but its data format has 5."},
        {"\t", "1\tSample 1\t0.25\t1\t1\n", " > has 6 fields in data row 1, but its data format has 5."},
        {" ", "1 Patch A 0.25 1 1\n", " > has 6 fields in data row 1, but its data format has 5."},
        {",", "1,A,0,25,0,5,0,75\n", " > has 8 fields in data row 1, but its data format has 5."},
    };
    for (const auto& c : cases) {
        const QString d = Q(c.delimiter);
        const QString file = Q("ID") + d + Q("NAME") + d + Q("X") + d + Q("Y") + d + Q("Z\n") + Q(c.rows);
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenTEXT_Custom(file, Q("r.txt"), 0, {Q("XYZ")}, false)) << c.rows;
        EXPECT_EQ(prompts.messages,
                  QStringList{Q("ERROR: File < r.txt") + Q(c.message) + Q("\r\nImport was cancelled.")});
    }
}

// Nothing after the header is "no sample data"; rows of blanks or delimiters alone are "ZERO
// sample". A count mode of 1 refuses two samples, while 0 sets no such limit in these tests.
TEST_F(TextImport, MessagesAndScale) {
    const struct {
        const char* text;
        int countMode;
        const char* message;
    } cases[] = {
        {"ID;X;Y;Z\n", 0, "ERROR: File < m.csv > has no sample data.\r\nImport was cancelled."},
        {"ID;X;Y;Z\n \n;;;\n", 0, "ERROR: File < m.csv > has ZERO sample.\r\nImport was cancelled."},
        {"ID;X;Y;Z\n1;1;2;3\n2;1;2;3\n", 1,
         "ERROR: File < m.csv > has too many samples!\r\nQuantity required: 1. Quantity in file: 2.\r\n"
         "Import was cancelled."},
        {"ID;A;B;C\n1;1;2;3\n", 0, "ERROR: There is no recognizable spectral data in this file.\r\nImport was cancelled."},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(gv::OpenTEXT_Custom(Q(c.text), Q("m.csv"), c.countMode, {Q("XYZ")}, false));
        EXPECT_EQ(prompts.messages, QStringList{Q(c.message)});
    }
    // Y on a 0..1 scale: asked; 1.0 still asks, 1.0001 does not.
    QString asked;
    for (const auto& [y, asks] : {std::pair{0.95, true}, {1.0, true}, {1.0001, false}}) {
        prompts.questions.clear();
        // The answer scales the data by 100, so X goes from 0.9 to 90. In the round with 1.0001 no
        // question takes it and X stays 0.9.
        prompts.answers = {io::ScaleAnswer::Action};
        // Four decimals are needed to carry 1.0001 into the file; with three it would be written
        // as 1.000 and the question would come.
        const QString t = Q("X;Y;Z\n0.9;") + QString::number(y, 'f', 4) + Q(";0.8\n");
        ASSERT_TRUE(gv::OpenTEXT_Custom(t, Q("m.csv"), 0, {Q("XYZ")}, true));
        EXPECT_EQ(prompts.questions.size(), asks ? 1u : 0u) << y;
        EXPECT_DOUBLE_EQ(gv::TriArray(0, 0), asks ? 90.0 : 0.9) << y;
        // Questions are cleared in each round and the last round asks none, so this keeps the text
        // from the round with 1.0.
        if (!prompts.questions.empty()) asked = prompts.questions.back().message;
    }
    EXPECT_EQ(asked,
              Q("File: m.csv\r\nXYZ data will be used for input and it appears Yref is scaled to 1!"));
}

TEST_F(TextImport, UnforeseenErrorsAndParserRanges) {
    const QString percent = Q("ID;") + BandNames(380, 730, 10, "", u';') + Q("\n1;") +
                            BandValues(380, 730, 10, 40.0, u';') + u'\n';
    // The file is one that makes the import ask a question, and the hook throws from inside it.
    // That raises an exception in the middle of OpenTEXT_Custom without a damaged file.
    prompts.onAsk = [] { throw tessara::OutOfBoundsException("x"); };
    EXPECT_FALSE(gv::OpenTEXT_Custom(percent, Q("e.csv"), 0, kSpectrum, true));
    EXPECT_EQ(prompts.lastMessage(), Q("(Error Code: OTC-1) An OutOfBoundsException occured while reading\r\n"
                                       "< e.csv >.\r\nImport was cancelled. Please contact Zelvarin for help."));
    // An exception of another type must reach the second handler, which has its own code and puts
    // the exception's text, "gone", into the message. The comparison covers the beginning of that
    // message.
    prompts.onAsk = [] { throw std::runtime_error("gone"); };
    EXPECT_FALSE(gv::OpenTEXT_Custom(percent, Q("e.csv"), 0, kSpectrum, true));
    EXPECT_TRUE(prompts.lastMessage().startsWith(Q("(Error Code: OTC-2) An Exception error occured while reading\r\n"
                                                   "< e.csv >.\r\ngone Error No.: 0\r\n")));

    // The range is set in the globals before the call, as it is not among parseTEXT's arguments.
    // An end of 0 is what the header analysis leaves when the bands stop short of 730, and parsing
    // with it must end in a message, not in an escaping exception.
    gv::spectrumStart = 380;
    gv::spectrumBW = 10;
    gv::spectrumEnd = 0;
    QString message;
    EXPECT_FALSE(gv::parseTEXT(Q("1;0.5;0.5\n"), Q(";"), 3, 0, 0, -1, 1, -1, -1, -1, Q("p.csv"), message));
    EXPECT_EQ(message, Q("(Error Code: PT-1) An OutOfBoundsException occured while parsing < p.csv >.\r\n"
                         "Import was cancelled. Please contact Zelvarin for help."));
}

}  // namespace
