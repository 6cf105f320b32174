// A CGATS file read through the opener is parsed piece by piece as its text
// is decoded; the same text given whole to the CGATS reader must give the
// same result, messages and imported set. Files are written larger than a
// read piece where the difference would lie beyond the first one.

#include "import_test_support.h"

#include "io/import/cgats_stream.h"
#include "io/import/file_reading.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using namespace testing_io;
namespace gv = GlobalVariables;

QString Q(const char* s) { return QString::fromUtf8(s); }

// What an import leaves for the program to use.
struct Outcome {
    // A default Outcome counts as a failed import, and Taken overwrites that with the importer's
    // own return value.
    bool ok = false;
    QStringList messages;
    gv::ColumnArray<double> spectra;
    gv::Array<double, 2> tri, quad;
    gv::Array<int64_t, 1> ids;
    gv::Array<QString, 1> names;
    // The band range is held beside the values because the same numbers under another start, end
    // or interval would be a different import.
    int start = 0, end = 0, interval = 0, rowLength = 0;
    QString serial, condition, standard;
    double scale = 0;
};

// Reads the globals as they stand at the call, so it has to run after one import and before the
// next reset or import changes them. The messages are passed in because they are kept by the
// test's prompts, not among the globals.
Outcome Taken(bool ok, const QStringList& messages) {
    Outcome o;
    o.ok = ok;
    o.messages = messages;
    o.spectra = gv::Sample_spectrumArray;
    o.tri = gv::TriArray;
    o.quad = gv::QuadArray;
    o.ids = gv::Sample_IDarray;
    o.names = gv::Sample_NameArray;
    o.start = gv::spectrumStart;
    o.end = gv::spectrumEnd;
    o.interval = gv::spectrumBW;
    o.rowLength = gv::SampleSet_RowLength;
    o.serial = gv::Instrument_SN;
    o.condition = gv::MeasCondTag;
    o.standard = gv::DEVCALSTD;
    o.scale = gv::InputDataScale;
    return o;
}

// Uses non-fatal checks, so one run reports every field that differs. Doubles are compared
// exactly, with no tolerance: both ways of reading must arrive at the same number, not a close
// one. The arrays are compared inside EXPECT_TRUE, so a failure names the array but does not print
// its values.
void ExpectSame(const Outcome& streamed, const Outcome& whole) {
    EXPECT_EQ(streamed.ok, whole.ok);
    EXPECT_EQ(streamed.messages, whole.messages);
    EXPECT_TRUE(streamed.spectra == whole.spectra);
    EXPECT_TRUE(streamed.tri == whole.tri);
    EXPECT_TRUE(streamed.quad == whole.quad);
    EXPECT_TRUE(streamed.ids == whole.ids);
    EXPECT_TRUE(streamed.names == whole.names);
    EXPECT_EQ(streamed.start, whole.start);
    EXPECT_EQ(streamed.end, whole.end);
    EXPECT_EQ(streamed.interval, whole.interval);
    EXPECT_EQ(streamed.rowLength, whole.rowLength);
    EXPECT_EQ(streamed.serial, whole.serial);
    EXPECT_EQ(streamed.condition, whole.condition);
    EXPECT_EQ(streamed.standard, whole.standard);
    EXPECT_EQ(streamed.scale, whole.scale);
}

// A chart file of `rows` patches: identifiers, names, XYZ and 36 bands.
// `row(i, line)` may rewrite a patch's line; `eol` ends each line.
QByteArray Chart(int rows, const char* eol = "\r\n", char sep = '\t',
                 const std::function<void(int, QByteArray&)>& row = nullptr) {
    // The header is put together with bare LF and tabs; the replacements at the end of the
    // function bring it to the line end and separator asked for.
    QByteArray t = "CGATS.17\nORIGINATOR\t\"test\"\nINSTRUMENT_SN\t\"77\"\nLGOROWLENGTH\t9\nBEGIN_DATA_FORMAT\n"
                   "SAMPLE_ID\tSAMPLE_NAME\tXYZ_X\tXYZ_Y\tXYZ_Z";
    // 380 to 730 in steps of 10 gives 36 columns. The loop that writes a row's values must keep
    // the same bounds, or the rows no longer match the declared format.
    for (int w = 380; w <= 730; w += 10) t += "\tnm" + QByteArray::number(w);
    t += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (int i = 0; i < rows; ++i) {
        // Row i is zero-based, its identifier is one higher: row 2100 has the identifier 2101 and
        // the name P_2100. Changes aimed at a row go by i.
        QByteArray line = QByteArray::number(i + 1) + "\tP_" + QByteArray::number(i) + "\t41.2\t42.5\t38.1";
        // Values run from 0.1000 to 0.8900; row 0 at 380 gives 380 % 80 = 60, so 0.7000. The
        // factor 7 shifts neighbouring rows against each other, so a lost or swapped row shows up
        // in the spectra. As the band values start with "0." and the XYZ values do not, a search
        // for "\t0." finds bands alone.
        for (int w = 380; w <= 730; w += 10)
            line += '\t' + QByteArray::number(0.1 + ((i * 7 + w) % 80) / 100.0, 'f', 4);
        // The callback sees the row before its line end is added and while the fields are still
        // parted by tabs, whatever `sep` is.
        if (row) row(i, line);
        t += line + eol;
    }
    t += QByteArray("END_DATA") + eol;
    t.replace("\n", eol);
    // Exchanges the tabs of header and rows alike, so the text holds no tab afterwards. A case
    // that needs a single tab in such a text must put it in after this call.
    if (sep != '\t') t.replace('\t', sep);
    return t;
}

class CgatsStream : public ImportTest {
protected:
    // Imports `bytes` as a dropped file, then the same text whole; returns
    // whether the file's text went to the stream.
    bool Compare(const QByteArray& bytes, int countMode = 0, const QStringList& types = {Q("spectrum")}) {
        const QString path = WriteFile(Q("chart.txt"), bytes);
        // A separate pass that finds out which way the text goes, since the import below returns
        // only its success. It must be given the same count mode and types as the import, or its
        // answer would be about a different one.
        io::CgatsFileStream probe(Q("chart.txt"), countMode, types);
        const io::FileReadResult read = io::ReadMeasurementFile(path, &probe);
        const bool streamed = read.status == io::FileReadStatus::Ok && probe.Streamed() && !probe.NeedsWholeText();

        // Clears whatever the probe pass may have left, so the outcome taken below belongs to this
        // import alone. The same reset comes again before the second import.
        gv::resetForTests();
        prompts.messages.clear();
        // Filled by the opener but left out of the comparison, as the reader of a whole text takes
        // no such arguments.
        QString folder, fileName, baseName;
        const bool ok = gv::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, countMode, types,
                                            true);
        const Outcome fromFile = Taken(ok, prompts.messages);

        gv::resetForTests();
        prompts.messages.clear();
        io::ResetSetForOpener();  // as the opener does first
        const std::optional<QString> text = io::DecodeMeasurementText(bytes);
        // A non-fatal check: if decoding fails, the test is marked failed and the next call goes
        // on with an empty text instead of reading an empty optional.
        EXPECT_TRUE(text.has_value());
        const bool wholeOk = gv::OpenCGATS_Custom(text.value_or(QString()), Q("chart.txt"), countMode, types, true);
        const Outcome fromText = Taken(wholeOk, prompts.messages);
        ExpectSame(fromFile, fromText);
        // Comes from the probe pass; differences between the two outcomes are reported by
        // ExpectSame and do not change it.
        return streamed;
    }
};

TEST_F(CgatsStream, ParsesAsTheWholeTextReaderDoes) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool streamed;
    };
    // Turns a change to one line into a row callback that acts on row k alone. k is the zero-based
    // index, so at(2999) in a chart of 3000 rows touches the last row, whose identifier is 3000.
    const auto at = [](int k, std::function<void(QByteArray&)> change) {
        return [k, change](int i, QByteArray& line) {
            if (i == k) change(line);
        };
    };
    const Case cases[] = {
        {"a small chart", Chart(3), true},
        {"rows across many pieces", Chart(4000), true},
        {"line ends of CR alone", Chart(3000, "\r"), true},
        {"line ends of LF alone", Chart(3000, "\n"), true},
        {"blank lines, blank rows and comments",
         Chart(3000, "\r\n", '\t',
               [](int i, QByteArray& line) {
                   // Row 0 meets both conditions. The blanks of the second are then put before the
                   // inserted blank lines, not directly before the patch's fields, while the
                   // trailing ones still follow its last value.
                   if (i % 97 == 0) line = "\r\n\r\n   \t \r\n# note\r\n" + line;
                   if (i % 89 == 0) line = "  \t" + line + " \t";
               }),
         true},
        {"quoted names with blanks, and decimal commas",
         Chart(2500, "\r\n", '\t',
               at(2100,
                  [](QByteArray& line) { line.replace("\tP_2100", "\t\"Paper white\"").replace("\t0.", "\t0,"); })),
         true},
        {"names in UTF-8", Chart(3000, "\r\n", '\t', [](int, QByteArray& line) { line.replace("P_", "Gr\xc3\xbcn_"); }),
         true},
        {"END_DATA within a late row",
         Chart(3000, "\r\n", '\t', at(2800, [](QByteArray& line) { line.insert(line.indexOf("\t0.") + 1, "end_data\t"); })),
         true},
        {"no END_DATA and no last line end", Chart(3000).chopped(10), true},
        {"a late row with a field too few",
         Chart(3000, "\r\n", '\t', at(2900, [](QByteArray& line) { line.truncate(line.lastIndexOf('\t')); })), true},
        {"a value beyond the double range",
         Chart(3000, "\r\n", '\t', at(2990, [](QByteArray& line) { line = line.left(line.lastIndexOf('\t') + 1) + "1e999"; })),
         true},
        {"blanks for tabs", Chart(3000, "\r\n", ' '), true},
        {"a doubled separator in a header without tabs, and a tab in a row",
         [] {
             QByteArray t = Chart(3, "\r\n", ' ');
             // Row 2 carries the identifier 3 and the name P_2, so this puts one tab into the last
             // row, long after a header that has none.
             return t.replace("\"77\"", "\"7,,7\"").replace("\n3 P_2", "\n3\tP_2");
         }(),
         true},
        {"text after BEGIN_DATA on its line",
         [] {
             QByteArray t = Chart(3);
             // The line end in the search text keeps the match off BEGIN_DATA_FORMAT, and it has
             // to be the one the chart was made with.
             t.replace("BEGIN_DATA\r\n", "BEGIN_DATA\t# rows\r\n");
             return t;
         }(),
         true},
        // Read again as Latin-1, and taken again.
        {"a late Latin-1 byte", Chart(3000, "\r\n", '\t', at(2999, [](QByteArray& line) { line.replace("P_", "Gr\xfcn_"); })),
         true},
        // Left to the whole-text reader, with the same results.
        {"a late doubled separator in a text without tabs",
         Chart(3000, "\r\n", ' ', at(2999, [](QByteArray& line) { line += ";;"; })), false},
        {"END_DATA on the BEGIN_DATA line",
         [] {
             QByteArray t = Chart(3);
             t.replace("BEGIN_DATA\r\n", "BEGIN_DATA END_DATA\r\n");
             return t;
         }(),
         false},
        {"END_DATA right after BEGIN_DATA", Chart(0), false},
    };
    for (const Case& c : cases) {
        // Names the case in any failure reported from within Compare, which otherwise would show
        // only the shared line.
        SCOPED_TRACE(c.what);
        // Checks the route as well as the result: without it, a case that fell back to the
        // whole-text reader would still pass, having compared that reader with itself.
        EXPECT_EQ(Compare(c.bytes), c.streamed);
    }
}

TEST_F(CgatsStream, CountsTypesAndRefusalsAsTheWholeTextReaderDoes) {
    const QByteArray chart = Chart(3000);
    // The count equals the number of rows; the next line asks for one fewer than the file holds.
    EXPECT_TRUE(Compare(chart, 3000));
    EXPECT_TRUE(Compare(chart, 2999));  // "too many samples"
    EXPECT_TRUE(Compare(chart, 1));     // one stored, the others counted
    EXPECT_TRUE(Compare(chart, 0, {Q("XYZ")}));
    // A type the caller does not take is refused by the whole-text reader.
    EXPECT_FALSE(Compare(chart, 0, {Q("CMYK")}));
    // Rows that are all comments hold no sample.
    QByteArray comments = Chart(2000, "\r\n", '\t', [](int, QByteArray& line) { line.prepend('#'); });
    EXPECT_TRUE(Compare(comments));
}

TEST_F(CgatsStream, TheImportSeedsReadAsTheWholeTextReaderReadsThem) {
    const QDir seeds(Fixture("corpus"));
    const QStringList names = seeds.entryList(QDir::Files);
    // An empty or missing folder would otherwise let the loop below pass without reading a seed.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile f(seeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A seed's first byte is the fuzzer's control byte, the rest a file.
        const QByteArray bytes = f.readAll().mid(1);
        if (!bytes.contains("BEGIN_DATA_FORMAT")) continue;
        SCOPED_TRACE(name.toStdString());
        // Compare's return value is not checked here, since a seed may take either route; what
        // counts is that both outcomes agree.
        for (const QStringList& types : {QStringList{Q("spectrum")}, QStringList{Q("XYZ"), Q("xyY"), Q("L*a*b*")}})
            Compare(bytes, 0, types);
    }
}

TEST_F(CgatsStream, AStreamedImportKeepsNoWholeTextAndImportsAgain) {
    // The same large file twice: the second import gives the first's result.
    const QString path = WriteFile(Q("big.txt"), Chart(20000));
    QString folder, fileName, baseName;
    ASSERT_TRUE(gv::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0, {Q("spectrum")}, false));
    const Outcome first = Taken(true, prompts.messages);
    // Samples lie along dimension 1. Without this check, two imports that both came out short in
    // the same way would pass as equal.
    ASSERT_EQ(first.spectra.extent(1), 20000);
    // There is no reset between the two imports, so the second runs over what the first left and
    // must replace it, not add to it.
    ASSERT_TRUE(gv::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0, {Q("spectrum")}, false));
    ExpectSame(Taken(true, prompts.messages), first);
    // The last row, index 19999, is written as P_19999 and comes back with a blank for the
    // underscore.
    EXPECT_EQ(gv::Sample_NameArray(19999), Q("P 19999"));
    // The messages are not cleared in between either, so this covers both imports.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

}  // namespace
