// The CGATS reader's analysis: normalisation, structure refusals, chart
// type, field block, columns, spectral range and header keywords.

#include "io/import/cgats_structure.h"

#include "colour/text_format.h"
#include "io/import/text_cleaning.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Normalises the text before the analysis, so the cases below can be written as a file would hold
// them. The tail of a refusal comes back through a reference, hence the local string; it is copied
// out when the caller passes a `tail`, and a null `tail` simply drops it.
std::optional<io::CgatsStructure> Analyse(const QString& text, QString* tail = nullptr) {
    QString t;
    auto s = io::AnalyseCgats(io::NormaliseCgatsText(text), t);
    if (tail) *tail = t;
    return s;
}

// A file around a field block and first line.
QString File(const QString& fields, const QString& first = Q("CGATS.17")) {
    // The data block is one row of three values whatever the number of fields, so a block of 37
    // names is analysed beside a row that does not fit it. The tests built on this look at the
    // fields and what is derived from them, not at the row.
    return first + Q("\nBEGIN_DATA_FORMAT\n") + fields + Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n1 2 3\nEND_DATA\n");
}

// `to` is included when the step lands on it: Bands(380, 400, 10) gives "nm380 nm390 nm400". An
// empty prefix would leave bare wavelengths.
QString Bands(int from, int to, int step, const char* prefix = "nm", const char* sep = " ") {
    QStringList names;
    for (int w = from; w <= to; w += step) names << QLatin1String(prefix) + QString::number(w);
    return names.join(QLatin1String(sep));
}

// The separator is a choice for the whole text, not for a line: the ";;" at the end of the
// NUMBER_OF_FIELDS line also turns the single ';' of "X;1" into a tab. A tab anywhere rules the
// conversion out, so "0,5;;x" keeps its characters.
TEST(CgatsNormalise, SeparatorsLineEndsAndEmptyLines) {
    // Tabs anywhere: ';' and ',' stay.
    EXPECT_EQ(io::NormaliseCgatsText(Q("A\t0,5;;x\r\n")), Q("A\t0,5;;x\n"));
    // ";;" turns every ';' into a tab and runs of tabs shrink.
    EXPECT_EQ(io::NormaliseCgatsText(Q("NUMBER_OF_FIELDS;38;;;;\r\nX;1")), Q("NUMBER_OF_FIELDS\t38\t\nX\t1"));
    // ",," turns every ',' into a tab, decimal commas too.
    EXPECT_EQ(io::NormaliseCgatsText(Q("a,,b\n1,5")), Q("a\tb\n1\t5"));
    // Single separators are not converted.
    EXPECT_EQ(io::NormaliseCgatsText(Q("a;b,c")), Q("a;b,c"));
    // Leading white space and empty lines go; CR-only and LF-only line ends
    // read like CR LF; a line of blanks stays.
    EXPECT_EQ(io::NormaliseCgatsText(Q(" \t\r\n\r\nA\r\rB\n\n  \nC")), Q("A\nB\n  \nC"));
}

// The one-pass normalisation gives what choosing the separator from the
// whole text first gives: random texts of the characters that matter, and
// long texts where the deciding tab or doubled separator comes late.
TEST(CgatsNormalise, OnePassMatchesChoosingTheSeparatorFirst) {
    // The reference the one-pass result is compared with. It searches the whole text first: a tab
    // rules out both separators, and ";;" goes before ",,". The separator stays a null QChar when
    // a tab is found or when neither character is doubled.
    auto chosenFirst = [](const QString& t) {
        QChar separator;
        const bool hasTab = t.contains(u'\t');
        if (!hasTab) {
            if (t.contains(QLatin1String(";;"))) separator = u';';
            else if (t.contains(QLatin1String(",,"))) separator = u',';
        }
        return io::NormaliseText(t, separator, !hasTab);
    };
    // Eleven characters, matching the range 0 to 10 of `pick`; the literal's closing null at index
    // 11 is never drawn. ';' and ',' each stand here twice, so that doubled separators turn up
    // often in short texts.
    const char16_t alphabet[] = u"a1;,; ,\t\r\n.";
    // A fixed seed repeats the same texts from run to run, so a failure can be reproduced.
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, 10), length(0, 40);
    std::vector<QString> texts;
    for (int k = 0; k < 20000; ++k) {
        QString t;
        // The length is drawn once, in the loop's initialiser, and may be 0, so empty texts are
        // among the cases.
        for (int n = length(rng); n > 0; --n) t += QChar(alphabet[pick(rng)]);
        texts.push_back(t);
    }
    // These rows hold single separators and no tab, so they decide nothing by themselves: the
    // 45,000 characters (5000 rows of 9) are passed before `late` settles the separator. In ";;\t"
    // the tab overrules the ";;" just seen, and in ",,;;" the later ";;" overrules the ",,", so an
    // early choice has to be undone.
    const QString rows = QString(Q("1;2,3 4\r\n")).repeated(5000);
    for (const char* late : {"", "\t", ";;", ",,", ";;\t", ",,;;", " \r\n;"})
        texts.push_back(rows + Q(late) + rows);
    for (const QString& t : texts) {
        QString copy(t.constData(), t.size());  // unshared: rewritten in its own buffer
        ASSERT_EQ(io::NormaliseCgatsText(std::move(copy)), chosenFirst(t)) << t.left(60).toStdString();
        // Here the argument shares its data with the text kept in the list, so the same result has
        // to come without a buffer that is free to be rewritten.
        ASSERT_EQ(io::NormaliseCgatsText(t), chosenFirst(t)) << t.left(60).toStdString();
    }
}

TEST(CgatsStructure, RefusesMalformedFiles) {
    // Each tail is the end of a message whose beginning, with the file's name, is added elsewhere.
    // The third case has a BEGIN_DATA, but ahead of the field block, where it does not count. Two
    // names are too few, while the three of the lower-case file at the end are enough.
    const struct {
        const char* text;
        const char* tail;
    } cases[] = {
        {"BEGIN_DATA_FORMAT A B C END_DATA_FORMAT BEGIN_DATA", " > is written as a single-line."},
        {"CGATS\nBEGIN_DATA_FORMAT\nA B C\nBEGIN_DATA\n", " > has no < END_DATA_FORMAT > tag."},
        {"CGATS\nBEGIN_DATA\nBEGIN_DATA_FORMAT\nA B C\nEND_DATA_FORMAT\n", " > has no < BEGIN_DATA > tag."},
        {"CGATS\nBEGIN_DATA_FORMAT\nA B\nEND_DATA_FORMAT\nBEGIN_DATA\n", " > has not enough data fields."},
        // Single ';' between the names: one field.
        {"CGATS\nBEGIN_DATA_FORMAT\nA;B;C\nEND_DATA_FORMAT\nBEGIN_DATA\n", " > has not enough data fields."},
    };
    for (const auto& c : cases) {
        QString tail;
        // No structure and the exact tail are both required, so a file refused for a different
        // reason than the one listed fails the case.
        EXPECT_FALSE(Analyse(Q(c.text), &tail)) << c.text;
        EXPECT_EQ(tail, Q(c.tail)) << c.text;
    }
    // Tags in lower case are accepted.
    EXPECT_TRUE(Analyse(Q("x\nbegin_data_format\na b c\nend_data_format\nbegin_data\n1 2 3\n")));
}

TEST(CgatsStructure, ChartTypeFromTheFirstLine) {
    // Names are found anywhere in the line and without regard to case, and the result has the
    // spelling of the known name: "eci2002 chart" gives "ECI2002". Where several names fit, the
    // more specific one wins: "LOGO_IS126422 x" also contains IS126422, and "IT8.7/4 CGATS" also
    // contains CGATS. "CGATS 17" loses its blank but does not become "CGATS.17".
    const struct {
        const char* line;
        const char* type;
    } cases[] = {{"CGATS.17", "CGATS.17"},           {"IT8.7/2", "IT8.7/2"},
                 {"eci2002 chart", "ECI2002"},        {"LOGO_IS126422 x", "LOGO_IS126422"},
                 {"my IS126422", "IS126422"},          {"CGATS 17", "CGATS17"},
                 {"IT8.7/4 CGATS", "IT8.7/4"},         {"TC1617", "TC1617"},
                 {"LOGO_IS12642", "LOGO_IS12642"},     {"Some export", "generic"}};
    for (const auto& c : cases) EXPECT_EQ(io::CgatsChartType(Q(c.line)), Q(c.type)) << c.line;
    // A header on one line has no first line: "generic".
    auto s = Analyse(Q("CGATS.17 BEGIN_DATA_FORMAT A B C END_DATA_FORMAT BEGIN_DATA\n1 2 3\n"));
    // This header is accepted because a line end follows it; the refused single-line case above
    // has none at all. The check also has to stop the test here, since reading through an empty
    // optional is undefined.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->chartType, Q("generic"));
}

TEST(CgatsStructure, FieldNamesAndColumns) {
    // Blanks, tabs or one name per line give the same names.
    for (const char* block : {"SAMPLE_ID SAMPLE_NAME LAB_L", "SAMPLE_ID\tSAMPLE_NAME\tLAB_L",
                              "SAMPLE_ID\nSAMPLE_NAME\n  LAB_L  "}) {
        auto s = Analyse(File(Q(block)));
        ASSERT_TRUE(s) << block;
        EXPECT_EQ(s->fieldNames, QStringList({Q("SAMPLE_ID"), Q("SAMPLE_NAME"), Q("LAB_L")}));
        // Three names set entry 3 and leave entry 4 clear, so this index is a field's number
        // counted from 1. The column numbers checked below count from 0.
        EXPECT_TRUE(s->fieldPresent[3]);
        EXPECT_FALSE(s->fieldPresent[4]);
    }
    // The preferred name decides, not the position: SAMPLE_ID stands first, in column 1, yet
    // "SampleID" in column 2 is taken.
    auto s = Analyse(File(Q("SAMPLE_NAME SAMPLE_ID SampleID SAMPLE_LOC")));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->idColumn, 2);    // "SampleID" before "SAMPLE_ID"
    EXPECT_EQ(s->nameColumn, 3);  // "SAMPLE_LOC" before "SAMPLE_NAME"
    // Names match without regard to case. "sample_no" is not a name column, and -1 reports that
    // none was found.
    s = Analyse(File(Q("x sample_id sample_no")));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->idColumn, 1);
    EXPECT_EQ(s->nameColumn, -1);
}

TEST(CgatsStructure, SpectralRange) {
    // A 0 in start, interval or end means it was not found, and a first column of -1 means no
    // spectral field. The values can be missing separately: bands from 380 to 690 keep start 380
    // and interval 10 but get no end. Steps of 1 and 20 nm give no interval, and then no end
    // either. Bands outside 380 to 730 are left out: with 360 to 780, nm360 and nm370 take columns
    // 1 and 2, so the range starts at column 3 and ends at 730.
    const struct {
        QString fields;
        int start, interval, end, first;
    } cases[] = {
        {Q("ID N ") + Bands(380, 730, 10), 380, 10, 730, 2},
        {Q("ID ") + Bands(400, 700, 10, "SPECTRAL_NM"), 400, 10, 700, 1},
        {Q("ID ") + Bands(380, 730, 5), 380, 5, 730, 1},
        {Q("ID ") + Bands(380, 780, 10), 380, 10, 730, 1},
        {Q("ID ") + Bands(360, 780, 10), 380, 10, 730, 3},
        {Q("ID ") + Bands(390, 720, 10), 390, 10, 720, 1},
        {Q("ID ") + Bands(380, 700, 20), 380, 0, 0, 1},
        {Q("ID ") + Bands(380, 400, 1), 380, 0, 0, 1},
        {Q("ID ") + Bands(410, 730, 10), 0, 0, 0, -1},
        {Q("ID ") + Bands(380, 690, 10), 380, 10, 0, 1},
        // A non-spectral field holding 380 counts as the first spectral one.
        {Q("ID X380 ") + Bands(380, 730, 10), 380, 0, 0, 1},
        {Q("ID N nm380"), 380, 0, 0, 2},
    };
    for (const auto& c : cases) {
        auto s = Analyse(File(c.fields));
        ASSERT_TRUE(s) << c.fields.toStdString();
        EXPECT_EQ(s->range.start, c.start) << c.fields.toStdString();
        EXPECT_EQ(s->range.interval, c.interval) << c.fields.toStdString();
        EXPECT_EQ(s->range.end, c.end) << c.fields.toStdString();
        EXPECT_EQ(s->firstSpectralColumn, c.first) << c.fields.toStdString();
    }
    // A band missing between start and end: every candidate end is sought
    // where it would stand without the gap, and none is there.
    QString gap = Q("ID ") + Bands(380, 400, 10) + Q(" ") + Bands(420, 730, 10);
    // With nm380 in column 1, 700 nm is due in column 1 + 32 = 33, but the missing nm410 has moved
    // nm710 there. 730 nm is due in column 36, one past the last field.
    auto s = Analyse(File(gap));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->range.end, 0);
}

// One header and the facts expected from it. A row length of 0 and an empty condition or
// calibration stand for nothing found; the serial number alone tells an absent keyword from an
// empty value.
struct HeaderCase {
    const char* header;
    int rowLength;
    const char* serial;  // nullptr: the keyword is absent
    const char* condition;
    const char* calibration;
};

TEST(CgatsHeader, KeywordTable) {
    // Held for the whole test, so that the row length "33.9" is met with a decimal point whatever
    // the machine's locale.
    text::ScopedDecimalSeparator point(u'.');
    // Quotes are dropped from a serial number, but a blank after the keyword stays: `INSTRUMENT_SN
    // "12345"` gives " 12345", and a tab in its place gives "12345". A row length loses its
    // fraction (33.9 gives 33), and a quoted one reads 0. The first DEVCALSTD line wins over a
    // second. FILTER accepts "M2" itself, while Filter=M1 inside MEASUREMENT_SOURCE gives nothing.
    // MeasurementCondition=unknown leaves the condition empty even with Filter=No behind it, but
    // an unusable Filter still lets a MeasurementCondition be taken.
    const HeaderCase cases[] = {
        {"CGATS.17\n", 0, nullptr, "", ""},
        {"X\nLGOROWLENGTH\t33\n", 33, nullptr, "", ""},
        {"X\nLGOROWLENGTH 33.9\n", 33, nullptr, "", ""},
        {"X\nLGOROWLENGTH\t\"33\"\n", 0, nullptr, "", ""},
        {"X\nINSTRUMENT_SN \"12345\"\n", 0, " 12345", "", ""},
        {"X\nINSTRUMENT_SN\t\"12345\"\n", 0, "12345", "", ""},
        {"X\nINSTRUMENT_SN\n", 0, "", "", ""},
        {"X\nFILTER\tNo\n", 0, nullptr, "M0", ""},
        {"X\nFilter\td50\n", 0, nullptr, "M1", ""},
        {"X\nFILTER\t\"UV\"\n", 0, nullptr, "M2", ""},
        {"X\nFILTER POLARIZED\n", 0, nullptr, "M3", ""},
        {"X\nFILTER M2\n", 0, nullptr, "M2", ""},
        {"X\nFILTER multiple\nMEASUREMENT_CONDITION \"M1\"\n", 0, nullptr, "M1", ""},
        {"X\nFILTER multiple\n", 0, nullptr, "", ""},
        // An unrecognised FILTER value: MEASUREMENT_SOURCE is not consulted.
        {"X\nFILTER odd\nMEASUREMENT_SOURCE \"Filter=No\"\n", 0, nullptr, "", ""},
        {"X\nMEASUREMENT_SOURCE\t\"Illumination=D50\tObserverAngle=2\tWhiteBase=Abs\tFilter=No\"\n", 0,
         nullptr, "M0", ""},
        {"X\nMEASUREMENT_SOURCE \"Illumination=D50 ObserverAngle=2 Filter=No\"\n", 0, nullptr, "M0", ""},
        {"X\nMEASUREMENT_SOURCE \"Illumination=D50 Filter=M1\"\n", 0, nullptr, "", ""},
        {"X\nMEASUREMENT_SOURCE \"MeasurementCondition=M2 Illumination=D50\"\n", 0, nullptr, "M2", ""},
        {"X\nMEASUREMENT_SOURCE \"Illumination=D50 MeasurementCondition=M2\"\n", 0, nullptr, "M2", ""},
        {"X\nMEASUREMENT_SOURCE \"MeasurementCondition=m2\"\n", 0, nullptr, "m2", ""},
        {"X\nMEASUREMENT_SOURCE \"MeasurementCondition=unknown Filter=No\"\n", 0, nullptr, "", ""},
        {"X\nMEASUREMENT_SOURCE \"Filter=UVcut MeasurementCondition=M1\"\n", 0, nullptr, "M1", ""},
        {"X\nMEASUREMENT_SOURCE \"Filter=multiple\"\nMEASUREMENT_CONDITION \"M2\"\n", 0, nullptr, "M2", ""},
        {"X\nDEVCALSTD\t\"XRGA\"\n", 0, nullptr, "", "XRGA"},
        {"X\nDEVCALSTD nist\n", 0, nullptr, "", "nist"},
        {"X\nDEVCALSTD GMDI\nDEVCALSTD XRDI\n", 0, nullptr, "", "GMDI"},
        {"X\nDEVCALSTD ISO\n", 0, nullptr, "", ""},
        // Declaration lines name the keyword but are not its line.
        {"X\nKEYWORD \"INSTRUMENT_SN\"\nINSTRUMENT_SN\t\"99\"\n", 0, "99", "", ""},
        {"X\nKEYWORD \"LGOROWLENGTH\"\nLGOROWLENGTH\t24\n", 24, nullptr, "", ""},
        {"X\nKEYWORD \"MEASUREMENT_SOURCE\"\nMEASUREMENT_SOURCE \"Filter=D50\"\n", 0, nullptr, "M1", ""},
        {"X\nFILTER multiple\nKEYWORD \"MEASUREMENT_CONDITION\"\nMEASUREMENT_CONDITION \"M0\"\n", 0, nullptr,
         "M0", ""},
        // Only a whole first token is the keyword.
        {"X\nFILTERED no\nMEASUREMENT_SOURCE \"Filter=D50\"\n", 0, nullptr, "M1", ""},
        {"X\nNOTE the INSTRUMENT_SN is 5\n", 0, nullptr, "", ""},
        // A keyword on the header's last, unclosed line.
        {"X\nLGOROWLENGTH 12", 12, nullptr, "", ""},
    };
    for (const HeaderCase& c : cases) {
        const io::CgatsHeaderFacts f = io::ReadCgatsHeader(Q(c.header));
        EXPECT_EQ(f.rowLength, c.rowLength) << c.header;
        // A null `serial` asks for no value at all, and "" for a value that is present and empty,
        // as in the case of INSTRUMENT_SN alone on its line.
        if (c.serial) {
            ASSERT_TRUE(f.instrumentSN) << c.header;
            EXPECT_EQ(*f.instrumentSN, Q(c.serial)) << c.header;
        } else {
            EXPECT_FALSE(f.instrumentSN) << c.header;
        }
        EXPECT_EQ(f.measurementCondition, Q(c.condition)) << c.header;
        EXPECT_EQ(f.deviceCalibrationStandard, Q(c.calibration)) << c.header;
    }
}

TEST(CgatsDataType, ChoiceOrderAndAcceptedTypes) {
    // This block could be read as XYZ or as a spectrum. The spectrum is taken wherever it stands
    // in the accepted list, and XYZ only once the list leaves the spectrum out. The type returned
    // has its fixed spelling, whatever the case used in the list.
    const QString spectralXyz = Q("SAMPLE_ID XYZ_X XYZ_Y XYZ_Z ") + Bands(380, 730, 10);
    auto s = Analyse(File(spectralXyz));
    ASSERT_TRUE(s);
    for (const QStringList& accepted : {QStringList{Q("XYZ"), Q("spectrum")}, QStringList{Q("Spectrum"), Q("XYZ")}})
        EXPECT_EQ(io::ChooseCgatsDataType(*s, accepted).type, Q("spectrum"));
    auto xyz = io::ChooseCgatsDataType(*s, {Q("xyz")});
    EXPECT_EQ(xyz.type, Q("XYZ"));
    EXPECT_EQ(xyz.triColumn, 1);

    // LAB_L serves both L*a*b* and L*C*h, so both start at column 0. L*a*b* is chosen although the
    // list names L*C*h first: the order of the accepted types carries no preference.
    s = Analyse(File(Q("LAB_L LAB_A LAB_B LAB_C LAB_H")));
    ASSERT_TRUE(s);
    EXPECT_EQ(io::ChooseCgatsDataType(*s, {Q("L*C*h"), Q("L*a*b*")}).type, Q("L*a*b*"));
    EXPECT_EQ(io::ChooseCgatsDataType(*s, {Q("L*C*h")}).triColumn, 0);
    // Fields are there, but of no accepted type: the answer is "UNKNOWN", not a type the caller
    // did not ask for.
    EXPECT_EQ(io::ChooseCgatsDataType(*s, {Q("spectrum")}).type, Q("UNKNOWN"));

    s = Analyse(File(Q("ID CMYK_K CMYK_C CMYK_M CMYK_Y")));
    ASSERT_TRUE(s);
    auto cmyk = io::ChooseCgatsDataType(*s, {Q("CMYK")});
    EXPECT_EQ(cmyk.type, Q("CMYK"));
    EXPECT_EQ(cmyk.quadColumn, 2);  // read by position from CMYK_C on

    // Spectral fields without an end: not spectral.
    s = Analyse(File(Q("ID ") + Bands(380, 690, 10)));
    ASSERT_TRUE(s);
    // The start and the interval of these bands are found, but 690 is not an end, and the range
    // counts only when it is complete.
    EXPECT_EQ(io::ChooseCgatsDataType(*s, {Q("spectrum")}).type, Q("UNKNOWN"));
}

TEST(CgatsDataBlock, CutBetweenTheTags) {
    const QString head = Q("C\nBEGIN_DATA_FORMAT\nA B C\nEND_DATA_FORMAT\n");
    // The block starts right behind BEGIN_DATA, less the line end that follows it, and gets a
    // closing line end if it has none: "4 5 6" at the end of the text becomes "4 5 6\n". An absent
    // block and an empty one differ: BEGIN_DATA directly followed by END_DATA gives no block,
    // while BEGIN_DATA with just a line end behind it gives "".
    const struct {
        const char* tail;
        std::optional<const char*> block;
    } cases[] = {
        {"BEGIN_DATA\n1 2 3\nEND_DATA\n", "1 2 3\n"},
        {"BEGIN_DATA\nEND_DATA\n", std::nullopt},
        {"BEGIN_DATA\n1 2 3\n4 5 6", "1 2 3\n4 5 6\n"},
        {"BEGIN_DATA", std::nullopt},
        {"BEGIN_DATA\n", ""},
        {"BEGIN_DATA\n1 2 3 END_DATA\n", "1 2 3 \n"},
        {"BEGIN_DATA 1 2 3 END_DATA\n", " 1 2 3 \n"},
        {"begin_data\n1 2 3\nend_data", "1 2 3\n"},
    };
    for (const auto& c : cases) {
        auto s = Analyse(head + Q(c.tail));
        ASSERT_TRUE(s) << c.tail;
        const auto block = io::CutCgatsDataBlock(*s);
        // Tests whether a block is expected at all; the expected "" counts as one.
        if (c.block) {
            ASSERT_TRUE(block) << c.tail;
            EXPECT_EQ(*block, Q(*c.block)) << c.tail;
        } else {
            EXPECT_FALSE(block) << c.tail;
        }
    }
}

// The view the reader parses is the block the copy holds, also where a line
// end had to be written into the text.
TEST(CgatsDataBlock, ViewMatchesTheCutBlock) {
    const QString head = Q("C\nBEGIN_DATA_FORMAT\nA B C\nEND_DATA_FORMAT\n");
    for (const char* tail : {"BEGIN_DATA\n1 2 3\nEND_DATA\n", "BEGIN_DATA\nEND_DATA\n", "BEGIN_DATA\n1 2 3\n4 5 6",
                             "BEGIN_DATA", "BEGIN_DATA\n", "BEGIN_DATA\n1 2 3 END_DATA\n",
                             "BEGIN_DATA 1 2 3 END_DATA\n", "begin_data\n1 2 3\nend_data", "BEGIN_DATA\nEND_DATA"}) {
        auto s = Analyse(head + Q(tail));
        ASSERT_TRUE(s) << tail;
        // The cut block and a copy of the header are taken before the view is asked for, because
        // making the view may write into the structure's text. Taken afterwards, they could not
        // show a change.
        const auto cut = io::CutCgatsDataBlock(*s);
        const QString header = s->headerText().toString();
        const auto view = io::CgatsDataRows(*s);
        // Both must be present or both absent; past this check, a view guarantees that `cut` can
        // be read.
        ASSERT_EQ(bool(view), bool(cut)) << tail;
        if (view) {
            EXPECT_EQ(view->toString(), *cut) << tail;
        }
        // The header has to read the same after the view was made, including in the cases where a
        // line end was added behind the rows.
        EXPECT_EQ(s->headerText(), header) << tail;
    }
}

}  // namespace
