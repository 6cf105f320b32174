// The one-file export: the report's sections, legend and layouts, the row
// choice and IDs, the separator, the file name and the writer's ways out,
// and the CGATS layout read back through the window's "Load...".

#include "cri_export_fixture.h"

#include "colour/text_format.h"
#include "framework/progress.h"
#include "tests/support/clicks.h"
#include "tests/support/filling_disk.h"
#include "tests/support/typed_save_dialogs.h"
#include "tests/support/write_failures.h"
#include "tools/cri/cri_export_onefile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cerrno>

#include <lcms2.h>

namespace cri_test {
namespace {

using tools::cri::ExportOptions;
using tools::cri::FieldSettings;
using tools::cri::OneFileReport;

QStringList Lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

// The line after the one equal to `title`.
QString After(const QStringList& lines, const QString& title, int offset = 1) {
    const qsizetype i = lines.indexOf(title);
    return i < 0 || i + offset >= lines.size() ? QString() : lines[i + offset];
}

FieldSettings Everything() {
    FieldSettings s;
    s.testSource = QStringLiteral("Spectrum\tCCT/XYZ\tDuv\tBrightness\tLER\tRef. data");
    s.cri = QStringLiteral("Ra\tRi\tR9\tR(9-14)\tR(1-14)\tL*a*b*\tDeltaE*ab");
    s.cqs = QStringLiteral("Qa\tQi\tQf\tQg\tL*a*b*\tDeltaE*ab");
    s.cri2012 = QStringLiteral("Ra 2012\tRi 2012\tJ'a'b'\tDeltaE'");
    s.tm30 = QStringLiteral("Rf \tRg\tRf,skin\tRf,ces\tDeltaE'\tRf,h\tRcs,h\tRhs,h\tP | V | F");
    s.gai = QStringLiteral("GAI  \tGAI and Ra");
    s.mcri = QStringLiteral("Rm\tSa\tSi");
    return s;
}

class OneFileTest : public ExportedRowTest {
protected:
    static ExportOptions options(const FieldSettings& s, int tm30 = 2) { return ExportedRowTest::options(s, tm30); }
    QString report(const ExportOptions& o, bool cgats, int rows = 1, const QString& name = "LED 3.5 W") {
        OneFileReport rep(o, cgats, tools::cri::ExportClock()());
        for (int i = 0; i < rows; ++i)
            rep.AddRow(r, levels, name);
        return rep.Text();
    }
};

TEST_F(OneFileTest, SectionsWithEveryFieldInBothLayouts) {
    for (bool cgats : {true, false}) {
        SCOPED_TRACE(cgats);
        const QStringList l = Lines(report(options(Everything()), cgats));
        const QString p = cgats ? "# \t" : "";
        auto columns = [&](const QString& title, int offset = 1) {
            return After(l, p + title, offset).mid(p.size()).count(u'\t') + 1;
        };
        // The test source: 2 + 71 + 9 + 3 fields.
        if (cgats) {
            EXPECT_EQ(After(l, "# \tTEST SOURCE DATA"), "NUMBER_OF_FIELDS\t85");
            EXPECT_EQ(After(l, "# \tTEST SOURCE DATA", 3).count(u'\t') + 1, 85);
            EXPECT_EQ(After(l, "END_DATA_FORMAT"), "NUMBER_OF_SETS\t1");
            EXPECT_EQ(After(l, "END_DATA_FORMAT", 2), "BEGIN_DATA");
            EXPECT_TRUE(After(l, "BEGIN_DATA").startsWith("1\t\"LED 3.5 W\"\t"));
            EXPECT_EQ(After(l, "BEGIN_DATA", 2), "END_DATA");
        } else {
            EXPECT_EQ(columns("TEST SOURCE DATA"), 85);
            EXPECT_TRUE(After(l, "TEST SOURCE DATA", 2).startsWith("1\tLED 3.5 W\t"));
        }
        EXPECT_EQ(columns("REFERENCE SOURCE DATA (CRI/CRI2012/CQS)"), 81);
        EXPECT_EQ(columns("CRI DATA"), 117);
        EXPECT_EQ(columns("CRI DATA", 2), 117);
        EXPECT_EQ(columns("CQS DATA"), 125);
        EXPECT_EQ(columns("CRI2012 DATA"), 139);
        EXPECT_EQ(columns("TM-30-15 DATA"), 104);
        EXPECT_EQ(columns("TM-30-20 DATA"), 107);
        EXPECT_EQ(columns("TM-30-20 DATA", 2), 107);
        EXPECT_EQ(columns("GAI DATA"), 4);
        EXPECT_EQ(columns("MCRI DATA"), 14);
        EXPECT_TRUE(After(l, p + "CRI DATA").contains("\tRa\tR1\tR2\t"));
        EXPECT_TRUE(After(l, p + "CRI DATA").contains("\tR14\tR(9-14)\t")) << "\"Ri\" clears \"R9\"";
        EXPECT_TRUE(After(l, p + "CRI DATA").contains("\tR(1-14)\tTCS01_L_Ref\t"));
        EXPECT_TRUE(After(l, p + "TM-30-20 DATA").contains("\tRf_skin\tCR_P\tCR_V\tCR_F\tRf_ces1\t"));
        EXPECT_TRUE(After(l, p + "TM-30-20 DATA", 2).contains("\tP" + levels[0] + "\tV" + levels[1] + "\tF" + levels[2] + "\t"));
        EXPECT_TRUE(After(l, p + "MCRI DATA").endsWith("\tS9_Caucasian_skin\tS10_N4_Munsell_gray"));
        // Version 2: the titles in order, each followed by its main table;
        // the five other tables of each version share their heading lines.
        const QString dePrefix = p + "ID\tName\tdE_1\t";
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const QString& s) { return s.startsWith(dePrefix); }), 2);
        EXPECT_LT(l.indexOf(p + "TM-30-15 DATA"), l.indexOf(p + "TM-30-20 DATA"));
        EXPECT_LT(l.indexOf(p + "REFERENCE SOURCE DATA (TM-30-15)"), l.indexOf(p + "REFERENCE SOURCE DATA (TM-30-20)"));
        EXPECT_EQ(l.count(p + "ID\tName" + QString("\tBin%1_Qty").repeated(1).arg(1) +
                          [] { QString t; for (int n = 2; n <= 16; ++n) t += QString("\tBin%1_Qty").arg(n); return t; }()),
                  2);
        // Two empty lines between sections; the file ends with an empty line.
        EXPECT_EQ(l[l.indexOf(p + "CQS DATA") - 1], "");
        EXPECT_EQ(l[l.indexOf(p + "CQS DATA") - 2], "");
        EXPECT_EQ(l.last(), "");
        EXPECT_EQ(l[l.size() - 2], "");
        if (cgats) {
            for (int i = 11; i < l.size(); ++i) {
                const QString& s = l[i];
                const bool table = s.startsWith("NUMBER_OF_") || s.endsWith("DATA_FORMAT") || s == "BEGIN_DATA" ||
                                   s == "END_DATA" || s.startsWith("SAMPLE_ID") || s.startsWith("1\t");
                EXPECT_TRUE(s.isEmpty() || table || s.startsWith("# \t")) << s.toStdString();
            }
        }
    }
}

// An export of many rows holds no section whole: each section's rows pass
// through a scratch file as they are made. They come back whole and in
// their order: every row line of a report of one row, once per row with
// its ID, in both layouts (the CGATS one with the comma separator).
TEST_F(OneFileTest, ManyRowsComeBackFromTheScratchFilesWholeAndInOrder) {
    const int n = 2000;
    for (bool cgats : {true, false}) {
        SCOPED_TRACE(cgats);
        ExportOptions o = options(Everything());
        o.separator = tools::cri::ChooseSeparator(u'.', QStringLiteral("Comma"));
        QStringList expected;
        qsizetype largestSection = 0;
        for (const QString& line : Lines(report(o, cgats, 1))) {
            const QString p = line.startsWith("# \t1\t") ? "# \t" : line.startsWith("1\t") ? "" : "-";
            if (p == "-") {
                expected << (line == "NUMBER_OF_SETS\t1" ? "NUMBER_OF_SETS\t" + QString::number(n) : line);
                continue;
            }
            for (int id = 1; id <= n; ++id)
                expected << p + QString::number(id) + line.mid(p.size() + 1);
            largestSection = std::max(largestSection, line.size() * qsizetype(n));
        }
        ASSERT_GT(largestSection, qsizetype(1) << 20) << "rows that fill more than a section keeps in memory";
        const QString many = report(o, cgats, n);
        EXPECT_EQ(Lines(many), expected);
        EXPECT_TRUE(many.contains(u',')) << "the separator rule reached the rows";
    }
}

// The scratch files on a disk that cuts each write short write every byte
// once, as a roomy disk does; on a disk that fills, the report is not whole:
// its error is the system's, and it gives no bytes that could pass for it.
TEST_F(OneFileTest, AScratchDiskThatFillsIsAnErrorNeverRowsKeptTwice) {
    const int n = 1200;  // more than a section keeps in memory (see above)
    const ExportOptions o = options(Everything());
    const QString roomy = report(o, false, n);
    {
        test_support::FillingDisk disk(qint64(1) << 40, 4093);
        const platform::ScopedSeam<framework::ScratchDisk> scope(disk);
        EXPECT_EQ(report(o, false, n), roomy);
    }
    test_support::FillingDisk disk(300000, 70001);
    const platform::ScopedSeam<framework::ScratchDisk> scope(disk);
    OneFileReport rep(o, false, tools::cri::ExportClock()());
    for (int i = 0; i < n; ++i)
        rep.AddRow(r, levels, "LED 3.5 W");
    rep.Settle();
    EXPECT_EQ(rep.ScratchError(), ENOSPC);
    EXPECT_FALSE(rep.Write([](QByteArrayView) { return true; }));
}

TEST_F(OneFileTest, HeaderLinesOfBothLayouts) {
    FieldSettings s;
    s.testSource = QStringLiteral("Brightness");
    const QDateTime created = tools::cri::ExportClock()();
    const QStringList plain = Lines(report(options(s), false));
    EXPECT_EQ(plain.mid(0, 4), QStringList({"CRI Report", "", "Zelvarin Tessara Version: \t6.0.7 b407",
                                            "Date: \t2024-05-17"}));
    // The time of day alone, as the CGATS header writes it.
    EXPECT_EQ(plain[4], "Time: \t" + tools::cri::ExportTimeText(created.time()));
    EXPECT_TRUE(plain[4].contains(u"05") && plain[4].contains(u"07")) << plain[4].toStdString();
    EXPECT_FALSE(plain[4].contains(created.timeZoneAbbreviation())) << plain[4].toStdString();
    EXPECT_EQ(plain[5], "");
    const QStringList cgats = Lines(report(options(s), true));
    EXPECT_EQ(cgats.mid(0, 10), tools::cri::CgatsHeaderLines(created));
    EXPECT_TRUE(cgats[2].endsWith("# Time: " + tools::cri::ExportTimeText(created.time())));
}

TEST_F(OneFileTest, SectionChoicesAndTheLegend) {
    struct Case {
        const char* name;
        FieldSettings s;
        int tm30;
        QStringList present, absent;
    };
    auto only = [](auto member, const char* v) {
        FieldSettings s;
        s.*member = QLatin1String(v);
        return s;
    };
    FieldSettings refTm = only(&FieldSettings::testSource, "Ref. data");
    refTm.tm30 = QStringLiteral("Rg");
    const Case cases[] = {
        {"ref, no TM-30 field", only(&FieldSettings::testSource, "Ref. data"), 2,
         {"REFERENCE SOURCE DATA (CRI/CRI2012/CQS)"},
         {"REFERENCE SOURCE DATA (TM-30-15)", "REFERENCE SOURCE DATA (TM-30-20)", "TEST SOURCE DATA"}},
        {"ref, TM-30-15", refTm, 1, {"REFERENCE SOURCE DATA (TM-30-15)", "TM-30-15 DATA"},
         {"REFERENCE SOURCE DATA (TM-30-20)", "TM-30-20 DATA"}},
        {"P | V | F with version 1", only(&FieldSettings::tm30, "P | V | F"), 1, {"TM-30-15 DATA"},
         {"ID\tName", "TM-30-20 DATA"}},
        {"P | V | F with version 0", only(&FieldSettings::tm30, "P | V | F"), 0, {"TM-30-20 DATA", "ID\tName\tCR_P\tCR_V\tCR_F"},
         {"TM-30-15 DATA"}},
        {"version out of range", refTm, 3, {"REFERENCE SOURCE DATA (CRI/CRI2012/CQS)"},
         {"TM-30-15 DATA", "TM-30-20 DATA", "REFERENCE SOURCE DATA (TM-30-20)"}},
        {"only GAI and Ra", only(&FieldSettings::gai, "GAI and Ra"), 0, {"GAI DATA", "ID\tName\tGAI_and_Ra"}, {}},
        {"GAI with one blank", only(&FieldSettings::gai, "GAI "), 0, {}, {"GAI DATA"}},
        {"only Si", only(&FieldSettings::mcri, "Si"), 0, {"MCRI DATA"}, {"ID\tName\tRm"}},
        {"only Rcs,h", only(&FieldSettings::tm30, "Rcs,h"), 0,
         {"ID\tName\tBin1_Qty\tBin2_Qty\tBin3_Qty\tBin4_Qty\tBin5_Qty\tBin6_Qty\tBin7_Qty\tBin8_Qty\tBin9_Qty\tBin10_Qty"
          "\tBin11_Qty\tBin12_Qty\tBin13_Qty\tBin14_Qty\tBin15_Qty\tBin16_Qty"},
         {}},
        {"only Brightness", only(&FieldSettings::testSource, "Brightness"), 0, {"TEST SOURCE DATA", "ID\tName\tBrightness"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList l = Lines(report(options(c.s, c.tm30), false));
        for (const QString& p : c.present)
            EXPECT_TRUE(l.contains(p)) << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(l.contains(a)) << a.toStdString();
    }
    // "P | V | F" alone with version 1: the title is the last line written.
    const QStringList v1 = Lines(report(options(only(&FieldSettings::tm30, "P | V | F"), 1), false));
    EXPECT_EQ(v1.last(), "TM-30-15 DATA");

    // The legend.
    auto legend = [&](const FieldSettings& s, int tm30, bool cgats) {
        return OneFileReport(options(s, tm30), cgats, tools::cri::ExportClock()()).Legend();
    };
    EXPECT_EQ(legend(only(&FieldSettings::testSource, "Spectrum"), 0, true), "# \t\r\n\r\n");
    EXPECT_EQ(legend(only(&FieldSettings::testSource, "Spectrum"), 0, false), "\r\n\r\n");
    EXPECT_EQ(legend(FieldSettings{}, 0, false), "\r\n");
    GV::PrefExport_Bandwitdh = "10 nm";
    FieldSettings both = only(&FieldSettings::testSource, "Spectrum\tRef. data");
    ExportOptions o = options(both, 0);
    o.resample = true;
    QStringList l = Lines(OneFileReport(o, true, QDateTime()).Legend());
    EXPECT_EQ(l[0], "# \tThe Test source spectral data was resampled from 5 nm to 10 nm using a triangular weighting function.");
    EXPECT_EQ(l[1], "# \t");
    EXPECT_TRUE(l[2].startsWith("# \tThe Reference source spectral data was resampled"));
    EXPECT_TRUE(l[3].startsWith("# \tReference (CRI/CRI2012/CQS): "));
    o.resample = false;
    l = Lines(OneFileReport(o, false, QDateTime()).Legend());
    EXPECT_TRUE(l[0].startsWith("The 5 nm spectral data of the Test source was NOT resampled."));
    EXPECT_TRUE(l[2].startsWith("The 5 nm spectral data of the Reference source was NOT resampled."));
    // TM-30 references in the legend: with a TM-30 field, both for version 2.
    refTm.tm30 = "Rhs,h\tP | V | F";
    l = Lines(legend(refTm, 2, false));
    EXPECT_TRUE(l[1].startsWith("Reference (TM-30-15): "));
    EXPECT_TRUE(l[2].startsWith("Reference (TM-30-20): "));
    EXPECT_TRUE(l.contains("BinX_Qty: The number of CES samples within Hue Angle Bin number \"X\"."));
    EXPECT_TRUE(l.contains("TM-30-15 and TM-30-20: IES Methods for Evaluating Light Source Color Rendition"));
    EXPECT_TRUE(l.filter("CR_P | CR_V | CR_F").size() == 1);
    EXPECT_TRUE(legend(refTm, 1, false).contains("CR_P") == false);
    EXPECT_FALSE(legend(only(&FieldSettings::testSource, "Ref. data"), 2, false).contains("TM-30"));
    // "CCT/XYZ" names the columns of its layout.
    EXPECT_TRUE(legend(only(&FieldSettings::testSource, "CCT/XYZ"), 0, true).contains("LUVP_U, LUVP_V"));
    EXPECT_TRUE(legend(only(&FieldSettings::testSource, "CCT/XYZ"), 0, false).contains("uP_Test, vP_Test"));
}

TEST_F(OneFileTest, SeparatorNamesAndFileNames) {
    FieldSettings s;
    s.testSource = QStringLiteral("Brightness");
    s.gai = QStringLiteral("GAI  ");
    const QString lux = text::Format(r.TEST_Brightness, u"#.000");
    const QString gai = text::Format(r.GAI, u"-#.0");
    // "Comma" on a "." system: the numbers change, the names do not (in
    // the CGATS data table they are quoted strings).
    GV::PrefExport_DecSeparator = "Comma";
    QStringList plain = Lines(report(options(s), false, 1, "LED 3.5 W\tx"));
    EXPECT_EQ(After(plain, "TEST SOURCE DATA", 2), "1\tLED 3.5 W_x\t" + QString(lux).replace('.', ','));
    EXPECT_EQ(After(plain, "GAI DATA", 2), "1\tLED 3.5 W_x\t" + QString(gai).replace('.', ','));
    EXPECT_EQ(After(plain, "TEST SOURCE DATA"), "ID\tName\tBrightness");
    QStringList cgats = Lines(report(options(s), true));
    EXPECT_EQ(After(cgats, "BEGIN_DATA"), "1\t\"LED 3.5 W\"\t" + QString(lux).replace('.', ','));
    EXPECT_TRUE(cgats[1].contains("6.0.7 b407")) << "the header keeps its periods";
    // "Period" on a "," system and back.
    {
        text::ScopedDecimalSeparator comma(u',');
        GV::PrefExport_DecSeparator = "Period";
        plain = Lines(report(options(s), false));
        EXPECT_EQ(After(plain, "TEST SOURCE DATA", 2), "1\tLED 3.5 W\t" + lux);
        GV::PrefExport_DecSeparator = "Comma";
        plain = Lines(report(options(s), false));
        EXPECT_EQ(After(plain, "TEST SOURCE DATA", 2), "1\tLED 3.5 W\t" + QString(lux).replace('.', ','));
    }

    EXPECT_EQ(tools::cri::OneFileDefaultName(QDateTime(QDate(2024, 5, 17), QTime(9, 5))), "CRI_Report_2024-05-17_9h05");
    EXPECT_EQ(tools::cri::OneFileDefaultName(QDateTime(QDate(2024, 5, 17), QTime(14, 7))), "CRI_Report_2024-05-17_14h07");
    // What a dialog gives back is written as it is; ".txt" comes only to a
    // name without an extension.
    const struct {
        const char* chosen;
        const char* written;
    } paths[] = {{"/a/spectra", "/a/spectra.txt"}, {"/a/spectra.TXT", "/a/spectra.TXT"},
                 {"/a/spectra.csv", "/a/spectra.csv"}, {"/a/b.png", "/a/b.png"},
                 {"/a/report.", "/a/report."}, {"/a/.hidden", "/a/.hidden"},
                 {"/a.b/report", "/a.b/report.txt"}};
    for (const auto& p : paths)
        EXPECT_EQ(tools::cri::OneFilePath(QString::fromLatin1(p.chosen)), QLatin1String(p.written)) << p.chosen;
}

// ---- the writer on the window ------------------------------------------------------

TEST_F(OneFileTest, RowChoiceIdsAndTheTwentyRowBatches) {
    load(Fixture("fluorescent_F2_F7_F11_5nm.txt"));  // rows 0 to 5
    GV::PrefCRI_FileOptions = 1;
    GV::PrefCRI_DataSelect = "Selected rows";
    GV::PrefCRI_TestSourceFields = "Brightness";
    list().DeselectAll();
    list().SetSelected(2, true);
    list().SetSelected(5, true);
    for (int row = 0; row < 6; ++row)
        list().SetCellCheck(row, 0, row == 0);
    exportTo(dir.filePath("sel"));
    ASSERT_EQ(fileDialogs.requests.size(), 1u);
    const framework::FileRequest& q = fileDialogs.requests[0];
    EXPECT_EQ(q.kind, framework::FileRequest::Save);
    EXPECT_EQ(q.title, "Save a CRI Report");
    EXPECT_EQ(q.prompt, "CRI Report file name");
    EXPECT_EQ(q.suggestedName, "CRI_Report_2024-05-17_9h05");
    // The name is taken as typed: the dialog adds ".txt" only to a name
    // without an extension, as every save's dialog does.
    EXPECT_FALSE(q.typeExtensionAlways);
    EXPECT_EQ(GV::PrefLastFolderSaveCRI, QDir::toNativeSeparators(dir.path()));
    QFile f(dir.filePath("sel.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = Lines(QString::fromUtf8(f.readAll()));
    EXPECT_EQ(After(l, "END_DATA_FORMAT"), "NUMBER_OF_SETS\t3");
    const qsizetype data = l.indexOf("BEGIN_DATA");
    EXPECT_TRUE(l[data + 1].startsWith("1\t\"F2\"\t"));
    EXPECT_TRUE(l[data + 2].startsWith("2\t\"F11\"\t"));
    EXPECT_TRUE(l[data + 3].startsWith("3\t\"F11\"\t"));
    EXPECT_EQ(l[data + 4], "END_DATA");

    // 25 rows across the 20-row batches: all of them, in order.
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(append(Flat(1.0 + i), QString("Flat %1").arg(i)));
    ASSERT_EQ(cri().SAMPLES_Number, 25);
    GV::PrefCRI_DataSelect = "All rows";
    GV::PrefExport_FileType = "Plain text";
    exportTo(dir.filePath("all.txt"));
    QFile all(dir.filePath("all.txt"));
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    const QStringList a = Lines(QString::fromUtf8(all.readAll()));
    const qsizetype first = a.indexOf("ID\tName\tBrightness") + 1;
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(a[first + i].section('\t', 0, 1), QString("%1\t%2").arg(i + 1).arg(list().Cell(i, 2)));
    EXPECT_EQ(a[first + 25], "");
}

TEST_F(OneFileTest, CgatsLayoutLoadsBackAndAFailedWriteLeavesNoFile) {
    load(Fixture("illuminant_A_10nm.txt"));
    tools::CRI& w = cri();
    list().SetCell(0, 2, "F2 lamp 2.5");
    const tools::cri::SpectrumStore store = w.SAMPLES_spectrum5nm;
    GV::PrefCRI_FileOptions = 1;
    GV::PrefExport_DecSeparator = "Comma";
    GV::PrefCRI_TestSourceFields = "Spectrum\tCCT/XYZ\tRef. data";
    GV::PrefCRI_CRIfields = "Ra";
    exportTo(dir.filePath("lamps"));
    const int before = w.SAMPLES_Number;
    load(dir.filePath("lamps.txt"));
    ASSERT_EQ(w.SAMPLES_Number, before + 4) << texts().join("|").toStdString();
    EXPECT_EQ(names().mid(before), QStringList({"F2 lamp 2.5", "F7", "F11", "illuminant A 10nm"}))
        << "the reader turns every \"_\" into a blank";
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k <= 70; ++k)
            EXPECT_NEAR(w.SAMPLES_spectrum5nm(k, before + row), store(k, row), 5e-6) << row << " " << k;

    // A write that fails: no file, the message, the window on its own row.
    for (int row = 0; row < list().RowCount(); ++row)
        list().SetCellCheck(row, 0, row == 1);
    w.input_PROCESS(1);
    const tools::cri::CriResults shown = w;
    QDir().mkpath(dir.filePath("taken.txt"));
    GV::PrefExport_Bandwitdh = "10 nm";
    w.PrefCRI_ResampleBW = true;  // smoothing works on copies
    prompt.shown.clear();
    exportTo(dir.filePath("taken"));
    EXPECT_EQ(texts(), QStringList({"Is a directory\nThe < taken.txt > file cannot be written: it is a folder.\n"
                                    "The data was NOT saved!"}));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.txt")).isDir());
    EXPECT_EQ(w.CRI_Ri, shown.CRI_Ri);
    EXPECT_EQ(w.TEST_spectrum5nm, shown.TEST_spectrum5nm);
    EXPECT_EQ(w.REF_spectrum5nm, shown.REF_spectrum5nm);
    // A cancelled save dialog: False and silent, the window as before.
    prompt.shown.clear();
    exportTo(QString());
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(w.CRI_Ri, shown.CRI_Ri);
}

// The chosen file is tested before a row is built, and a refusal says what
// the test found: a folder that is not there, a read-only disk, a folder
// that takes no new files (immutable), no permission. Tests run as root,
// without read-only mounts or immutable folders: the seam gives the
// system's error for them.
TEST_F(OneFileTest, TheFileIsTestedBeforeTheRowsAndTheRefusalSaysWhatWasFound) {
    load(Fixture("illuminant_A_10nm.txt"));
    GV::PrefCRI_FileOptions = 1;
    GV::PrefCRI_CRIfields = "Ra";
    // Notes whether the rows were being built when the file was tested.
    struct Tested : test_support::ScriptedWriteFailures {
        int At(framework::SaveStep step, const QString& path) override {
            if (step == framework::SaveStep::Check)
                duringTheRows = duringTheRows || framework::ProgressRun::Running();
            return ScriptedWriteFailures::At(step, path);
        }
        bool duringTheRows = false;
    };
    const struct {
        const char* name;
        const char* file;
        int error;  // given by the seam; 0: the file system's own
        const char* text;
    } cases[] = {
        {"missing folder", "gone/cri", 0,
         "No such file or directory\nThe < cri.txt > file cannot be made: its folder does not exist."},
        {"read-only mount", "cri", EROFS,
         "Read-only file system\nThe < cri.txt > file cannot be made: its disk takes no new files."},
        {"immutable folder", "cri", EPERM,
         "Operation not permitted\nThe < cri.txt > file cannot be made: its folder takes no new files."},
        {"no permission", "cri", EACCES,
         "Permission denied\nThe < cri.txt > file cannot be made: there is no permission to add files to its folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        platform::Installed<Tested, framework::FileWriteSeam> tested;
        if (c.error)
            tested.Fail(framework::SaveStep::Check, c.error);
        exportTo(dir.filePath(c.file));
        EXPECT_EQ(texts(), QStringList({QString::fromUtf8(c.text) + "\nThe data was NOT saved!"}));
        EXPECT_EQ(tested.Reached(framework::SaveStep::Check), 1);
        EXPECT_FALSE(tested.duringTheRows) << "tested once the rows were built";
        EXPECT_EQ(tested.Reached(framework::SaveStep::Open), 0) << "nothing is written";
    }
    EXPECT_EQ(QDir(dir.path()).entryList({"cri*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A name of blanks names no file: refused as the separate-file exports
// refuse it, and nothing is written.
TEST_F(OneFileTest, ANameOfBlanksIsRefused) {
    load(Fixture("illuminant_A_10nm.txt"));
    GV::PrefCRI_FileOptions = 1;
    GV::PrefCRI_CRIfields = "Ra";
    exportTo(dir.filePath("   "));
    EXPECT_EQ(texts(), QStringList({"The <    .txt > file cannot be made: its name has no letter or digit.\nThe data "
                                    "was NOT saved!"}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("   .txt")));
}


using test_support::TypedSaveDialogs;

// A message box of the toolkit's own that shows meanwhile is noted and
// closed.
class ToolkitBoxes : public QObject {
public:
    ToolkitBoxes() { qApp->installEventFilter(this); }
    ~ToolkitBoxes() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (auto* box = qobject_cast<QMessageBox*>(o); box && e->type() == QEvent::Show) {
            seen << box->windowTitle() + u'|' + box->text();
            QTimer::singleShot(0, box, [box] { box->reject(); });
        }
        return false;
    }
};

// The One file save takes the name typed in its dialog as every save does:
// "b.png", "report." and ".hidden" are written as typed, "report" and
// "n_0.3_1" (whose dot begins no extension) get the text type's ".txt"; a
// name that exists is asked about by the program's
// own replace question, of the file that is written, No its default; No
// writes nothing and leaves the file as it was.
TEST_F(OneFileTest, TheSaveDialogsTypedNameIsTheFileWritten) {
    load(Fixture("illuminant_A_10nm.txt"));
    GV::PrefCRI_FileOptions = 1;
    GV::PrefCRI_CRIfields = "Ra";
    GV::PrefLastFolderSaveCRI = QDir::toNativeSeparators(out);
    const struct {
        const char* typed;
        const char* written;  // in out
        bool exists;          // the file is there before the save
        framework::PromptButton answer;
    } cases[] = {
        {"b.png", "b.png", false, framework::PromptButton::Action},
        {"report.", "report.", false, framework::PromptButton::Action},
        {".hidden", ".hidden", false, framework::PromptButton::Action},
        {"report", "report.txt", false, framework::PromptButton::Action},
        {"n_0.3_1", "n_0.3_1.txt", false, framework::PromptButton::Action},
        {"b.png", "b.png", true, framework::PromptButton::Action},
        {".hidden", ".hidden", true, framework::PromptButton::Alternate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.exists ? " over a file" : ""));
        for (const QString& f : QDir(out).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(out).filePath(f));
        const QString written = QDir(out).filePath(QLatin1String(c.written));
        if (c.exists) {
            QFile old(written);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        TypedSaveDialogs typing;
        typing.typed = QLatin1String(c.typed);
        const platform::ScopedSeam<framework::FileDialogs> realDialog(typing);
        ToolkitBoxes toolkit;
        prompt.shown.clear();
        prompt.answers.clear();
        prompt.answer(c.answer);
        exportTo(QString());
        EXPECT_EQ(toolkit.seen.join(u'\n').toStdString(), "") << "no question of the toolkit's own";
        ASSERT_EQ(typing.requests.size(), 1u);
        if (c.exists) {
            ASSERT_EQ(prompt.shown.size(), 1u) << texts().join(u'|').toStdString();
            const framework::CautionDialog& q = prompt.shown.front().dialog;
            EXPECT_EQ(prompt.shown.front().kind, framework::ScriptedPrompt::Shown::Caution);
            EXPECT_EQ(q.title, "Save a CRI Report");
            EXPECT_EQ(q.message, QLatin1String(c.written) + " already exists.");
            EXPECT_EQ(q.explanation, "Do you want to replace it?");
            EXPECT_EQ(q.defaultButton, framework::PromptButton::Alternate);
        } else {
            EXPECT_TRUE(prompt.shown.empty()) << texts().join(u'|').toStdString();
        }
        const QString file = readOut(QLatin1String(c.written));
        if (c.answer == framework::PromptButton::Alternate) {
            EXPECT_TRUE(typing.leftOpen);
            EXPECT_EQ(file, "old");
        } else {
            EXPECT_TRUE(file.startsWith("CGATS")) << file.left(40).toStdString();
        }
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QLatin1String(c.written)})
            << "no other file";
    }
}

// Other colour tools read the CGATS layout too: Little CMS's IT8 reader
// takes the test-source table and skips every other section.
TEST_F(OneFileTest, AnotherCgatsReaderReadsTheCgatsLayout) {
    const QByteArray file = report(options(Everything()), true, 3).toUtf8();
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, file.constData(), static_cast<cmsUInt32Number>(file.size()));
    ASSERT_NE(it8, nullptr);
    EXPECT_EQ(cmsIT8GetSheetType(it8), std::string("CGATS.17"));
    EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_FIELDS"), 85);
    EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), 3);
    EXPECT_EQ(cmsIT8GetDataRowCol(it8, 2, 0), std::string("3"));
    EXPECT_EQ(cmsIT8GetDataRowCol(it8, 2, 1), std::string("LED 3.5 W"));
    EXPECT_NEAR(cmsIT8GetDataDbl(it8, "2", "XYZ_Y"), 100.0, 5e-4);
    EXPECT_NEAR(cmsIT8GetDataDbl(it8, "2", "nm380"), r.TEST_spectrum5nm[0], 5e-6);
    EXPECT_NEAR(cmsIT8GetDataDbl(it8, "2", "LER"), r.TEST_LER, 0.05);
    cmsIT8Free(it8);
}

}  // namespace
}  // namespace cri_test
