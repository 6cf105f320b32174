// One CGATS.17 file per measurement: the files read back through io's
// reader and the window's "Load...", the folder, names, overwrite question
// and failures of the run, and the comment blocks as the options shape them.

#include "cri_export_fixture.h"

#include "colour/text_format.h"
#include "tools/cri/cri_export_cgats.h"
#include "tools/cri/cri_export_onefile.h"
#include "tests/tools/killed_save.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <lcms2.h>

namespace cri_test {
namespace {

using tools::cri::ExportOptions;

// The value of a "KEY<TAB>value" line of a file.
QString Keyword(const QString& text, const QString& key) {
    for (const QString& l : text.split(QStringLiteral("\r\n")))
        if (l.startsWith(key + u'\t'))
            return l.mid(key.size() + 1);
    return {};
}

// The lines between `first` (included) and the next line starting with
// `next` (excluded); empty when `first` is missing.
QStringList Lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

class CgatsExportTest : public CriExportTest {};

// F2 and A, spectrum and CCT/XYZ, at 5 and 10 nm over both ranges, with a
// period and a comma: the files load back through "Load..." with the same
// spectra, names with blanks come back, and the field count is the table's.
TEST_F(CgatsExportTest, FilesLoadBackThroughTheWindowWithTheirSpectraAndNames) {
    loadLamps();
    tools::CRI& w = cri();
    list().SetCell(0, 2, QStringLiteral("F2 lamp"));
    list().SetCell(3, 2, QStringLiteral("Lamp A 2.5"));
    const tools::cri::SpectrumStore store = w.SAMPLES_spectrum5nm;
    // The plain 10 nm values, the user's choice: each is the 5 nm value.
    w.PrefCRI_ResampleBW = false;

    struct Case {
        const char* bandwidth;
        const char* range;
        const char* separator;
        int fields;
        int step, first, last;
    };
    const Case cases[] = {
        {"5 nm", "380 - 730 nm", "Period", 79, 1, 0, 70},
        {"10 nm", "380 - 730 nm", "Comma", 44, 2, 0, 70},
        {"5 nm", "400 - 700 nm", "Comma", 69, 1, 4, 64},
        {"10 nm", "400 - 700 nm", "Period", 39, 2, 4, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.bandwidth, c.range, c.separator).toStdString());
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        GV::PrefExport_Bandwitdh = QLatin1String(c.bandwidth);
        GV::PrefExport_SpectrRange = QLatin1String(c.range);
        GV::PrefExport_DecSeparator = QLatin1String(c.separator);
        GV::PrefCRI_DataSelect = QStringLiteral("Selected rows");
        list().DeselectAll();
        list().SetSelected(0, true);  // F2; row 3 (A) is the checked one
        exportTo(out);
        ASSERT_EQ(outFiles(), QStringList({"F2 lamp.txt", "Lamp A 2.5.txt"}));
        for (int row : {0, 3}) {
            const QString file = list().Cell(row, 2) + QStringLiteral(".txt");
            const QString text = readOut(file);
            EXPECT_EQ(Keyword(text, "NUMBER_OF_FIELDS").toInt(), c.fields);
            // The name as a CGATS string: the separator rule reaches the numbers only.
            const QString written = u'"' + list().Cell(row, 2) + u'"';
            EXPECT_TRUE(text.contains(u'\t' + written + u'\t')) << written.toStdString();
            const int before = w.SAMPLES_Number;
            load(QDir(out).filePath(file));
            ASSERT_EQ(w.SAMPLES_Number, before + 1) << texts().join("|").toStdString();
            EXPECT_EQ(GV::Sample_NameArray(0), list().Cell(row, 2)) << "blanks restored by the reader";
            for (int k = c.first; k <= c.last; k += c.step)
                EXPECT_NEAR(w.SAMPLES_spectrum5nm(k, before), store(k, row), 5e-6) << "at index " << k;
            // The loaded rows go again before the next case.
            list().RemoveRow(before);
            --w.SAMPLES_Number;
            list().SetCellCheck(3, 0, true);
        }
    }
}

// A 10 nm export of 5 nm lamps, as a new window makes it: band-weighted
// (1/4, 1/2, 1/4 of the 5 nm values around each 10 nm band), so the file
// loaded back gives the lamp's own colour temperature and rendering; the
// plain 10 nm values, chosen in the dialog, lose the narrow lines between.
TEST_F(CgatsExportTest, ATenNmExportKeepsTheLightOfFiveNmData) {
    load(Fixture("fluorescent_F2_F7_F11_5nm.txt"));
    tools::CRI& w = cri();
    ASSERT_EQ(w.SAMPLES_Number, 3);
    GV::PrefExport_Bandwitdh = QStringLiteral("10 nm");
    const tools::cri::SpectrumStore store = w.SAMPLES_spectrum5nm;
    struct Light {
        int cct;
        double ra, r9;
    };
    std::vector<Light> lamps;
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(w.input_PROCESS(row));
        lamps.push_back({w.TEST_CCT, w.CRI_Ri[14], w.CRI_Ri[8]});
    }
    auto loadedBack = [&](const QString& file) {
        const int before = w.SAMPLES_Number;
        load(QDir(out).filePath(file));
        EXPECT_EQ(w.SAMPLES_Number, before + 1) << texts().join("|").toStdString();
        EXPECT_TRUE(w.input_PROCESS(before));
        const Light l{w.TEST_CCT, w.CRI_Ri[14], w.CRI_Ri[8]};
        list().RemoveRow(before);
        --w.SAMPLES_Number;
        return l;
    };
    // The dialog as it first opens: 10 nm and "Resample" ticked.
    exportTo(out, [](tools::CRIexport& d) { EXPECT_TRUE(d.ResampleCheckBox().Value()); });
    ASSERT_EQ(outFiles(), QStringList({"F11.txt", "F2.txt", "F7.txt"}));
    const QString f11 = readOut("F11.txt");
    EXPECT_TRUE(f11.contains("resampled from 5 nm to 10 nm using a triangular weighting function"));
    // The values are the band weights of the lamp's 5 nm values.
    const QStringList names = Lines(f11)[Lines(f11).indexOf(QRegularExpression("^BEGIN_DATA_FORMAT$")) + 1].split('\t');
    const QStringList values = Lines(f11)[Lines(f11).indexOf(QRegularExpression("^BEGIN_DATA$")) + 1].split('\t');
    for (const int nm : {430, 540, 610}) {
        const int k = (nm - 380) / 5;
        const double band = 0.25 * store(k - 1, 2) + 0.5 * store(k, 2) + 0.25 * store(k + 1, 2);
        const qsizetype at = names.indexOf(QStringLiteral("nm%1").arg(nm));
        ASSERT_GE(at, 0) << nm;
        EXPECT_NEAR(values[at].toDouble(), band, 5e-6) << nm;
    }
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const Light back = loadedBack(list().Cell(row, 2) + QStringLiteral(".txt"));
        EXPECT_NEAR(back.cct, lamps[row].cct, lamps[row].cct * 0.005);
        EXPECT_NEAR(back.ra, lamps[row].ra, 1.0);
        EXPECT_NEAR(back.r9, lamps[row].r9, 3.0);
    }

    // Unticked: every second 5 nm value, said in the file.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    exportTo(out, [](tools::CRIexport& d) { d.ResampleCheckBox().SetValue(false); });
    EXPECT_FALSE(w.PrefCRI_ResampleBW);
    EXPECT_TRUE(readOut("F11.txt").contains("was NOT resampled"));
    const Light plain = loadedBack(QStringLiteral("F11.txt"));
    const Light kept = lamps[2];
    EXPECT_GT(std::abs(plain.cct - kept.cct) + std::abs(plain.ra - kept.ra) + std::abs(plain.r9 - kept.r9), 3.0)
        << plain.cct << " " << plain.ra << " " << plain.r9;
}

// Both layouts, a file per row and one file for all, killed half way.
TEST_F(CgatsExportTest, AnExportKilledHalfWayLeavesItsFileWhole) {
    loadLamps();
    for (const int oneFile : {0, 1}) {
        SCOPED_TRACE(oneFile);
        GV::PrefCRI_FileOptions = oneFile;
        tool_test::ExpectAKilledSaveLeavesTheFileWhole(QDir(out).filePath(oneFile ? "all.txt" : "F2.txt"), [&] {
            exportTo(oneFile ? QDir(out).filePath("all") : out);
        });
    }
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(CgatsExportTest, AFailedSaveSaysTheSystemsReason) {
    loadLamps();
    for (const int oneFile : {0, 1}) {
        SCOPED_TRACE(oneFile);
        GV::PrefCRI_FileOptions = oneFile;
        tool_test::ExpectFailedSavesToSayWhy(QDir(out).filePath(oneFile ? "all.txt" : "F2.txt"), [&] {
            exportTo(oneFile ? QDir(out).filePath("all") : out);
        });
    }
}

// The write is whole or nothing, the window keeps its own row's results on
// every way out, a name cannot leave the folder and tab, CR and LF in it
// become blanks, and 10 nm smoothing leaves the window's spectra alone.
TEST_F(CgatsExportTest, NamesFolderAndTheWindowsResultsOnEveryWayOut) {
    loadLamps();
    tools::CRI& w = cri();
    const tools::cri::CriResults shown = w;  // row 3, the checked one

    // The folder dialog: the kit's folder choice, from the last open folder.
    GV::PrefLastFolderOpenCRI = out;
    list().SetCell(1, 2, QStringLiteral("../x"));
    list().SetCell(2, 2, QStringLiteral("a\tb\r\nc"));
    GV::PrefExport_Bandwitdh = QStringLiteral("10 nm");
    w.PrefCRI_ResampleBW = true;
    GV::PrefCRI_TestSourceFields = QStringLiteral("Spectrum\tRef. data");
    exportTo(out, [](tools::CRIexport& d) { EXPECT_TRUE(d.ResampleCheckBox().Value()); });
    ASSERT_EQ(fileDialogs.requests.size(), 1u);
    EXPECT_EQ(fileDialogs.requests[0].kind, framework::FileRequest::Folder);
    EXPECT_EQ(fileDialogs.requests[0].title, "Select a FOLDER to save the separate files");
    EXPECT_EQ(fileDialogs.requests[0].initialFolder, out);
    EXPECT_EQ(GV::PrefLastFolderSaveCRI, QDir::toNativeSeparators(out));
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(".._x.txt"))) << outFiles().join("|").toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.txt")));
    const QString odd = readOut(outFiles().filter("a_b").value(0));
    EXPECT_TRUE(odd.contains("\t\"a b  c\"\t"));
    EXPECT_TRUE(odd.contains("# Note: The Test source spectral data was resampled"));
    // The smoothing worked on copies: the window shows its row unchanged.
    EXPECT_EQ(w.TEST_spectrum5nm, shown.TEST_spectrum5nm);
    EXPECT_EQ(w.REF_spectrum5nm, shown.REF_spectrum5nm);
    EXPECT_EQ(w.CRI_Ri, shown.CRI_Ri);

    // A write that fails (a folder where the file should go) leaves no file,
    // says so, and the window shows its own row again.
    QDir(out).removeRecursively();
    QDir().mkpath(QDir(out).filePath("F2.txt"));
    prompt.shown.clear();
    exportTo(out);
    EXPECT_TRUE(texts().contains("Is a directory\nThe < F2.txt > file cannot be written: it is a folder.\n"
                                 "The data was NOT saved!\nNo file was written in < " +
                                 QDir::toNativeSeparators(out) + " >."))
        << texts().join("|").toStdString();
    EXPECT_TRUE(QFileInfo(QDir(out).filePath("F2.txt")).isDir());
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(".._x.txt"))) << "the run ended at F2";
    EXPECT_EQ(w.CRI_Ri, shown.CRI_Ri);
    EXPECT_EQ(w.TEST_spectrum5nm, shown.TEST_spectrum5nm);

    // A name with nothing to make a file name of is not saved.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    list().SetCell(0, 2, QStringLiteral(" . "));
    prompt.shown.clear();
    exportTo(out);
    EXPECT_TRUE(texts().value(0).startsWith("The <  . .txt > file cannot be made: its name has no letter or digit.\n")) << texts().join("|").toStdString();
    EXPECT_TRUE(outFiles().isEmpty());

    // The folder dialog cancelled: nothing written, the row shown again.
    list().SetCell(0, 2, QStringLiteral("F2"));
    exportTo(QString());
    EXPECT_TRUE(outFiles().isEmpty());
    EXPECT_EQ(w.CRI_Ri, shown.CRI_Ri);
}

// A name two rows share is asked about before anything is written, then
// the files already in the folder, each once: Continue asks again,
// "Overwrite ALL!" stops asking, Cancel on the third file ends the run with
// the first two written.
TEST_F(CgatsExportTest, ExistingFilesMeetTheOverwriteQuestion) {
    loadLamps();
    load(Fixture("illuminant_A_10nm.txt"));  // five rows
    tools::CRI& w = cri();
    const tools::cri::CriResults shown = w;
    const QStringList files{"F2.txt", "F7.txt", "F11.txt", "illuminant_A_10nm.txt"};
    auto plant = [&] {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        for (const QString& f : files) {
            QFile o(QDir(out).filePath(f));
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write("old");
        }
    };
    auto cautions = [&] {
        QStringList c;
        for (const auto& s : prompt.shown)
            if (s.kind == framework::ScriptedPrompt::Shown::Caution)
                c << s.text;
        return c;
    };

    // Continue at every question: the repeated name, then four existing files.
    plant();
    prompt.shown.clear();
    exportTo(out);
    EXPECT_EQ(cautions(), QStringList({"A file name repeats among the rows to export: < illuminant_A_10nm.txt > "
                                       "(2 rows). The file of a later row replaces the file of the row before it. "
                                       "Click 'Continue' to overwrite.",
                                       "File < F2.txt > already exists. Click 'Continue' to overwrite.",
                                       "File < F7.txt > already exists. Click 'Continue' to overwrite.",
                                       "File < F11.txt > already exists. Click 'Continue' to overwrite.",
                                       "File < illuminant_A_10nm.txt > already exists. Click 'Continue' to overwrite."}));
    const auto& q = prompt.shown.back().dialog;
    EXPECT_EQ(q.explanation, "Click 'Overwrite ALL!' to overwrite other duplicate files.");
    EXPECT_EQ(q.actionCaption, "Continue");
    EXPECT_EQ(q.alternateCaption, "Overwrite ALL!");
    EXPECT_EQ(q.cancelCaption, framework::StandardCancelCaption());
    EXPECT_EQ(q.icon, framework::PromptIcon::Caution);
    EXPECT_EQ(prompt.beeps(), 5) << "a beep per question";
    for (const QString& f : files)
        EXPECT_TRUE(readOut(f).startsWith("CGATS.17")) << f.toStdString();

    // "Overwrite ALL!" at the first question: no further question.
    plant();
    prompt.shown.clear();
    prompt.answer(framework::PromptButton::Alternate);
    exportTo(out);
    EXPECT_EQ(cautions().size(), 1);
    for (const QString& f : files)
        EXPECT_TRUE(readOut(f).startsWith("CGATS.17"));

    // Cancel at the third file: F2 and F7 replaced, the rest untouched.
    plant();
    prompt.shown.clear();
    prompt.answer(framework::PromptButton::Action)
        .answer(framework::PromptButton::Action)
        .answer(framework::PromptButton::Action)
        .answer(framework::PromptButton::Cancel);
    exportTo(out);
    EXPECT_EQ(cautions().size(), 4);
    EXPECT_TRUE(readOut("F2.txt").startsWith("CGATS.17"));
    EXPECT_TRUE(readOut("F7.txt").startsWith("CGATS.17"));
    EXPECT_EQ(readOut("F11.txt"), "old");
    EXPECT_EQ(readOut("illuminant_A_10nm.txt"), "old");
    EXPECT_EQ(w.CRI_Ri, shown.CRI_Ri) << "the window shows its own row, not the third one";
}

// A stored row that the computation refuses is skipped, not written with
// the previous row's results.
TEST_F(CgatsExportTest, ARefusedRowIsSkipped) {
    loadLamps();
    tools::CRI& w = cri();
    for (int k = 0; k <= 70; ++k)
        w.SAMPLES_spectrum5nm(k, 1) = 0.0;
    exportTo(out);
    EXPECT_EQ(outFiles(), QStringList({"F11.txt", "F2.txt", "illuminant_A_10nm.txt"}));
    EXPECT_TRUE(texts().contains("The Illuminance is less than 1 lux. Please redo this measurement."));
}

// Names that other readers misread when bare: "#" opens a comment, a
// double quote a string, a comma or a letter outside ASCII is refused. Both
// CGATS layouts (a file per row, one file for all) are read by Little CMS's
// IT8 reader and by "Load...": every name and every spectral value agrees.
TEST_F(CgatsExportTest, StressNamesRoundTripThroughAnotherReaderAndLoad) {
    loadLamps();
    ASSERT_TRUE(append(Flat(0.5), QStringLiteral("flat")));  // five rows
    tools::CRI& w = cri();
    const QStringList given{"LED#B3", "quote\"LED", "comma,FL2", QString::fromUtf8("L\u00fcmen-\u00e4"),
                            "FL2 with blanks"};
    // Other readers see the blanks as written and a quote inside as "'".
    const QStringList written{"LED#B3", "quote'LED", "comma,FL2", QString::fromUtf8("L\u00fcmen-\u00e4"),
                              "FL2 with blanks"};
    const QStringList loaded{"LED#B3", "quote'LED", "comma,FL2", QString::fromUtf8("L\u00fcmen-\u00e4"),
                             "FL2 with blanks"};
    for (int row = 0; row < 5; ++row)
        list().SetCell(row, 2, given[row]);
    const tools::cri::SpectrumStore store = w.SAMPLES_spectrum5nm;

    for (int oneFile : {0, 1}) {
        SCOPED_TRACE(oneFile ? "one file" : "a file per row");
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        GV::PrefCRI_FileOptions = oneFile;
        GV::PrefCRI_TestSourceFields = QStringLiteral("Spectrum\tCCT/XYZ\tDuv");
        exportTo(oneFile ? QDir(out).filePath("all") : out);
        const QStringList files = outFiles();
        ASSERT_EQ(files.size(), oneFile ? 1 : 5) << files.join("|").toStdString();

        // Little CMS: each data set's name, its field and set counts, every
        // spectral value.
        QStringList read;
        for (const QString& file : files) {
            QFile f(QDir(out).filePath(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
            ASSERT_NE(it8, nullptr) << file.toStdString();
            const int sets = static_cast<int>(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
            EXPECT_EQ(sets, oneFile ? 5 : 1);
            EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_FIELDS"), oneFile ? 83 : 79);
            for (int set = 0; set < sets; ++set) {
                const char* n = cmsIT8GetDataRowCol(it8, set, 1);
                ASSERT_NE(n, nullptr);
                const QString name = QString::fromUtf8(n);
                read << name;
                const qsizetype row = written.indexOf(name);
                ASSERT_GE(row, 0) << name.toStdString();
                for (int k = 0; k <= 70; ++k) {
                    const QByteArray field = "nm" + QByteArray::number(380 + 5 * k);
                    const char* id = cmsIT8GetDataRowCol(it8, set, 0);
                    EXPECT_NEAR(cmsIT8GetDataDbl(it8, id, field.constData()), store(k, int(row)), 5e-6)
                        << name.toStdString() << " " << field.constData();
                }
            }
            cmsIT8Free(it8);
        }
        read.sort();
        QStringList want = written;
        want.sort();
        EXPECT_EQ(read, want);

        // "Load...": the names as given, quotes and blanks apart, and the
        // spectra (a file of one sample names its row after the file).
        QStringList back;
        for (const QString& file : files) {
            const int before = w.SAMPLES_Number;
            load(QDir(out).filePath(file));
            ASSERT_GT(w.SAMPLES_Number, before) << texts().join("|").toStdString();
            for (int i = before; i < w.SAMPLES_Number; ++i) {
                const QString name = GV::Sample_NameArray(i - before);
                back << name;
                const qsizetype row = loaded.indexOf(name);
                ASSERT_GE(row, 0) << name.toStdString();
                for (int k = 0; k <= 70; ++k)
                    EXPECT_NEAR(w.SAMPLES_spectrum5nm(k, i), store(k, int(row)), 5e-6);
            }
        }
        back.sort();
        QStringList wantBack = loaded;
        wantBack.sort();
        EXPECT_EQ(back, wantBack);
        while (list().RowCount() > 5) {
            list().RemoveRow(5);
            --w.SAMPLES_Number;
        }
    }
}

// ---- the blocks ------------------------------------------------------------------

class CgatsBlocksTest : public ExportedRowTest {
protected:
    static ExportOptions options(const tools::cri::FieldSettings& s, int tm30 = 0) {
        return ExportedRowTest::options(s, tm30);
    }
};

QString Tm30All() { return QStringLiteral("Rf \tRg\tRf,skin\tRf,ces\tDeltaE'\tRf,h\tRcs,h\tRhs,h\tP | V | F"); }

QString Row(std::initializer_list<QString> cells) { return QStringList(cells).join(u'\t'); }

TEST_F(CgatsBlocksTest, HeaderDataSetAndTestSourceBlock) {
    // Only "Duv": no header comment, two fields; the block is its Duv line.
    tools::cri::FieldSettings s;
    s.testSource = QStringLiteral("Duv");
    ExportOptions o = options(s);
    const QString header = tools::cri::CgatsFileHeader(o, tools::cri::ExportClock()());
    const QStringList h = Lines(header);
    EXPECT_EQ(h.mid(0, 3), QStringList({"CGATS.17", "ORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"",
                                        h[2]}));
    EXPECT_TRUE(h[2].startsWith("CREATED\t\"2024-05-17\"  # Time: "));
    EXPECT_EQ(h.mid(9, 7), QStringList({"KEYWORD\t\"SAMPLE_NAME\"", "NUMBER_OF_FIELDS\t2", "BEGIN_DATA_FORMAT",
                                        "SAMPLE_ID\tSAMPLE_NAME", "END_DATA_FORMAT", "NUMBER_OF_SETS\t1",
                                        "BEGIN_DATA"}));
    EXPECT_EQ(tools::cri::CgatsDataSet(r, "F2 x", o), "1\t\"F2 x\"\r\nEND_DATA\r\n");
    const double duv = r.TEST_Duv;
    r.TEST_Duv = 0.00127;
    EXPECT_EQ(tools::cri::CgatsTestSourceBlock(r, o),
              "#\r\n# TEST SOURCE DATA\r\n#\r\n# \tDuv (CIE1960): \t.0013\r\n# \r\n");
    r.TEST_Duv = duv;

    // "CCT/XYZ" and every test field with a comma: the numbers change,
    // the CCT, labels and " / " do not; out-of-range texts.
    s.testSource = QStringLiteral("CCT/XYZ\tDuv\tBrightness\tLER");
    o = options(s);
    o.separator = tools::cri::ChooseSeparator(u'.', QStringLiteral("Comma"));
    r.TEST_CCT = 999;
    r.TEST_Duv = 1000.0;
    const QStringList b = Lines(tools::cri::CgatsTestSourceBlock(r, o));
    EXPECT_EQ(b[3], "# \tCCT (kelvin): \tOOR- (< 1000 K)");
    EXPECT_TRUE(b[5].startsWith("# \tXYZ (CIE1931): \t(")) << b[5].toStdString();
    EXPECT_TRUE(b[5].contains(" / 100 / ")) << b[5].toStdString();
    EXPECT_FALSE(b[5].contains(u'.'));
    EXPECT_EQ(b[7], "# \tDuv (CIE1960): \tOOR (outside a +/- 0.05 zone)");
    EXPECT_TRUE(b[8].contains(u',') && !b[8].contains(u'.'));
    r.TEST_CCT = 100001;
    EXPECT_EQ(Lines(tools::cri::CgatsTestSourceBlock(r, o))[3], "# \tCCT (kelvin): \tOOR+ (> 100000 K)");
    r.TEST_CCT = 100000;
    EXPECT_EQ(Lines(tools::cri::CgatsTestSourceBlock(r, o))[3], "# \tCCT (kelvin): \t100000");
    // Only "Spectrum": no block.
    s.testSource = QStringLiteral("Spectrum");
    EXPECT_TRUE(tools::cri::CgatsTestSourceBlock(r, options(s)).isEmpty());
}

// The references' u'v' as both CGATS layouts write them, read whole (both
// numbers of every u'v' line and column) for the F2 lamp: each is the
// chromaticity of that reference's XYZ, u' = 4X / (X + 15Y + 3Z) and
// v' = 9Y / (X + 15Y + 3Z), to the five decimals written.
TEST_F(CgatsBlocksTest, TheReferencesUvIsTheirXyzsChromaticity) {
    struct Uv {
        double u, v;
    };
    const auto uvOf = [](double X, double Y, double Z) {
        const double d = X + 15 * Y + 3 * Z;
        return Uv{4 * X / d, 9 * Y / d};
    };
    const Uv cri = uvOf(r.CRI_XYZdisplay[0][0][14], r.CRI_XYZdisplay[0][1][14], r.CRI_XYZdisplay[0][2][14]);
    const Uv tm3015 = uvOf(r.TM3015.XYZdisplay(0, 0, 99), r.TM3015.XYZdisplay(0, 1, 99), r.TM3015.XYZdisplay(0, 2, 99));
    const Uv tm3018 = uvOf(r.TM3018.XYZdisplay(0, 0, 99), r.TM3018.XYZdisplay(0, 1, 99), r.TM3018.XYZdisplay(0, 2, 99));
    ASSERT_GT(cri.v - cri.u, 0.2) << "a white light: v' well above u'";
    const auto expectUv = [](const QString& u, const QString& v, const Uv& want, const char* what) {
        bool uOk = false, vOk = false;
        EXPECT_NEAR(u.toDouble(&uOk), want.u, 6e-6) << what;
        EXPECT_NEAR(v.toDouble(&vOk), want.v, 6e-6) << what;
        EXPECT_TRUE(uOk && vOk) << what << " " << u.toStdString() << " " << v.toStdString();
    };

    // One file per light: the u'v' comment line of each reference block
    // (a TM-30 reference has a block of its own where it is a mix).
    tools::cri::FieldSettings s;
    s.testSource = QStringLiteral("Ref. data");
    s.tm30 = QStringLiteral("Rg");
    const QRegularExpression uvLine(QStringLiteral(R"(^# ?\tu'v' \(CIE1976\): \t\((\S+) / (\S+)\)$)"));
    int lines = 0;
    const Uv* block = nullptr;
    for (const QString& l : Lines(tools::cri::CgatsReferenceBlocks(r, options(s, 2)))) {
        if (l.startsWith(QStringLiteral("# REFERENCE SOURCE DATA")))
            block = l.contains(QStringLiteral("(CRI")) ? &cri : l.contains(QStringLiteral("30-15")) ? &tm3015 : &tm3018;
        if (!l.contains(QStringLiteral("u'v'")))
            continue;
        const QRegularExpressionMatch m = uvLine.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString();
        ASSERT_NE(block, nullptr);
        expectUv(m.captured(1), m.captured(2), *block, "one file per light");
        ++lines;
    }
    EXPECT_GE(lines, 1);

    // One file for all: the last two fields of each reference's data line.
    tools::cri::OneFileReport report(options(s, 2), true, tools::cri::ExportClock()());
    report.AddRow(r, levels, QStringLiteral("F2"));
    const QStringList l = Lines(report.Text());
    const struct {
        const char* title;
        Uv want;
    } sections[] = {{"# \tREFERENCE SOURCE DATA (CRI/CRI2012/CQS)", cri},
                    {"# \tREFERENCE SOURCE DATA (TM-30-15)", tm3015},
                    {"# \tREFERENCE SOURCE DATA (TM-30-20)", tm3018}};
    int tables = 0;
    for (const auto& section : sections) {
        const qsizetype title = l.indexOf(QString::fromLatin1(section.title));
        if (title < 0)
            continue;
        ++tables;
        ASSERT_LT(title + 2, l.size());
        const QStringList names = l[title + 1].split(u'\t'), values = l[title + 2].split(u'\t');
        ASSERT_EQ(names.size(), values.size()) << l[title + 2].toStdString();
        ASSERT_GE(names.size(), 2);
        EXPECT_EQ(names.mid(names.size() - 2), QStringList({"uP_Ref", "vP_Ref"})) << l[title + 1].toStdString();
        expectUv(values[values.size() - 2], values[values.size() - 1], section.want, section.title);
    }
    EXPECT_EQ(tables, 3) << "the CRI and both TM-30 references";
}

TEST_F(CgatsBlocksTest, ReferenceBlocksAndTheirTitles) {
    tools::cri::FieldSettings s;
    s.testSource = QStringLiteral("Ref. data");
    s.tm30 = QStringLiteral("Rg");
    r.REF_CCTstring = QStringLiteral("4000 K");
    r.TM3015.REF_CCTstring = QStringLiteral("5000 K/D50");
    r.TM3018.REF_CCTstring = QStringLiteral("D50");
    QStringList b = Lines(tools::cri::CgatsReferenceBlocks(r, options(s, 2)));
    EXPECT_EQ(b[1], "# REFERENCE SOURCE DATA (CRI/CRI2012/CQS/TM-30-20)");
    EXPECT_EQ(b[2], "#");
    EXPECT_EQ(b[3], "# \tBlackbody: \t4000 K");
    EXPECT_TRUE(b[6].startsWith("#\tu'v' (CIE1976): \t(")) << b[6].toStdString();
    EXPECT_EQ(b[7], "#");
    EXPECT_EQ(b[8], "#");
    EXPECT_EQ(b[9], "# REFERENCE SOURCE DATA (TM-30-15)");
    EXPECT_EQ(b[10], "") << "the mixed block has an empty line without spectrum";
    EXPECT_EQ(b[11], "# \tMixed blackbody/D-series: \t5000 K/D50");
    EXPECT_TRUE(b[14].startsWith("# \tu'v' (CIE1976): \t("));
    EXPECT_EQ(b.size(), 17);
    // TM-30-20 only: no TM-30-15 block, and it is named in no title.
    b = Lines(tools::cri::CgatsReferenceBlocks(r, options(s, 0)));
    EXPECT_EQ(b[1], "# REFERENCE SOURCE DATA (CRI/CRI2012/CQS/TM-30-20)");
    EXPECT_EQ(b.size(), 9);
    // "D" anywhere means D-series; with the spectrum at 10 nm copied.
    r.REF_CCTstring = QStringLiteral("D65");
    s.testSource = QStringLiteral("Ref. data\tSpectrum");
    GV::PrefExport_Bandwitdh = QStringLiteral("10 nm");
    b = Lines(tools::cri::CgatsReferenceBlocks(r, options(s, 0)));
    EXPECT_TRUE(b[2].startsWith("# Note: The 5 nm spectral data of the Reference source was NOT resampled."));
    EXPECT_EQ(b[3].count("\tnm"), 36);
    EXPECT_TRUE(b[3].startsWith("# \tnm380\tnm390"));
    EXPECT_EQ(b[4].count(u'\t'), 36);
    EXPECT_EQ(b[6], "# \tD-series Illuminant: \tD65");
}

TEST_F(CgatsBlocksTest, CriCqsAndCri2012Blocks) {
    // Chosen values, so that each line shows the value of its own slot.
    r.CRI_Ri[0] = 91.26;
    r.CRI_Ri[14] = 64.17;
    r.CQS_Qi[17] = 101.24;
    tools::cri::FieldSettings s;
    s.cri = QStringLiteral("Ri");
    QStringList b = Lines(tools::cri::CgatsCriBlock(r, options(s)));
    EXPECT_EQ(b.mid(0, 5), QStringList({"#", "# CRI DATA", "# Color Rendering Index; CIE 13.3:1995", "#",
                                        "# \tTCS\tRi"}));
    EXPECT_EQ(b[5], Row({"# ", "1", "91.3"}));
    EXPECT_EQ(b[18].split(u'\t')[1], "14");
    EXPECT_EQ(b[19], "#");
    EXPECT_EQ(b.size(), 21);
    s.cri = QStringLiteral("Ra\tRi\tR9\tR(9-14)\tR(1-14)\tL*a*b*\tDeltaE*ab");
    b = Lines(tools::cri::CgatsCriBlock(r, options(s)));
    EXPECT_EQ(b[3], "# L*a*b*: Computed using the Reference White Point.");
    EXPECT_EQ(b[6], "# \tRa: \t64.2");
    EXPECT_EQ(b[11], "# \tTCS\tRi\tL_Ref\ta_Ref\tb_Ref\tL_Test\ta_Test\tb_Test\tdE");
    EXPECT_EQ(b[12].count(u'\t'), 9);
    EXPECT_TRUE(tools::cri::CgatsCriBlock(r, options({})).isEmpty());

    s = {};
    s.cqs = QStringLiteral("Qg");
    EXPECT_EQ(tools::cri::CgatsCqsBlock(r, options(s)),
              "#\r\n# CQS DATA\r\n# Color Quality Scale; NIST Version 9.0.3 (2013/01); Optical Engineering, March "
              "2010, Vol. 49(3), 033602-1 to -16\r\n#\r\n# \tQg: \t101.2\r\n#\r\n");
    s.cqs = QStringLiteral("Qi\tL*a*b*");
    b = Lines(tools::cri::CgatsCqsBlock(r, options(s)));
    EXPECT_EQ(b[5], "# \tVS\tQi\tL_Ref\ta_Ref\tb_Ref\tL_Test\ta_Test\tb_Test");
    EXPECT_EQ(b[20].split(u'\t')[1], "15");

    s = {};
    s.cri2012 = QStringLiteral("Ri 2012\tJ'a'b'\tDeltaE'");
    ExportOptions o = options(s);
    o.separator = tools::cri::ChooseSeparator(u'.', QStringLiteral("Comma"));
    b = Lines(tools::cri::CgatsCri2012Block(r, o));
    EXPECT_TRUE(b[2].contains("nCRI Version 12.0")) << "titles keep their full stops";
    EXPECT_EQ(b[6], "# \tHL\tRi_2012\tJ_Ref\ta_Ref\tb_Ref\tJ_Test\ta_Test\tb_Test\tdE");
    EXPECT_FALSE(b[7].contains(u'.'));
    EXPECT_EQ(b[23].split(u'\t')[1], "17");
}

TEST_F(CgatsBlocksTest, Tm30GaiAndMcriBlocks) {
    // Chosen values, so that each line shows the value of its own slot.
    r.TM3015.Ri(99) = 78.96;
    r.GAI_Ra = 61.44;
    r.GAI = 48.07;
    r.MCRI_Si[0] = 0.8764;
    r.MCRI_Si[9] = 0.0127;
    // Both versions with every field.
    tools::cri::FieldSettings s;
    s.tm30 = Tm30All();
    QStringList b = Lines(tools::cri::CgatsTm30Block(r, levels, options(s, 2)));
    EXPECT_EQ(b[1], "# TM-30-15 AND TM-30-20 DATA");
    const int first15 = static_cast<int>(b.indexOf("# TM-30-15 DATA"));
    const int first18 = static_cast<int>(b.indexOf("# TM-30-20 DATA"));
    ASSERT_GT(first15, 0);
    EXPECT_EQ(b[first15 - 1], "#");
    EXPECT_EQ(b[first15 + 2], "# \tRf: \t79.0");
    EXPECT_FALSE(b.mid(first15, first18 - first15).join("\n").contains("CR_perf: "));
    EXPECT_EQ(b[first18 + 5], "# \tCR_perf: \tP" + levels[0] + " | V" + levels[1] + " | F" + levels[2]);
    EXPECT_EQ(b.count("# \tCES\tRf_ces\tdE"), 2);
    EXPECT_EQ(b.count("# \tBin#\tBinQty\tRf_h\tRcs_h\tRhs_h"), 2);
    EXPECT_EQ(b.size() - 1, 1 + 1 + 1 + 1 + 1 + 1 + 1 + 2 + 1 + 1 + 1 + 1       // notes
                                + (1 + 2 + 3 + 1) + (1 + 99 + 1) + (1 + 16 + 1)   // TM-30-15
                                + (1 + 2 + 4 + 1) + (1 + 99 + 1) + (1 + 16 + 1));  // TM-30-20
    // "P | V | F" alone with TM-30-15: the notes and one "#".
    s.tm30 = QStringLiteral("P | V | F");
    EXPECT_EQ(tools::cri::CgatsTm30Block(r, levels, options(s, 1)),
              "#\r\n# TM-30-15 DATA\r\n# IES Method for Evaluating Light Source Color Rendition\r\n"
              "# CIECAT02: Standard matrix\r\n#\r\n");
    // A version setting out of range writes nothing.
    EXPECT_TRUE(tools::cri::CgatsTm30Block(r, levels, options(s, 3)).isEmpty());

    // GAI: only "GAI and Ra", then only "GAI  ".
    s = {};
    s.gai = QStringLiteral("GAI and Ra");
    b = Lines(tools::cri::CgatsGaiBlock(r, options(s)));
    EXPECT_EQ(b.size(), 8);
    EXPECT_TRUE(b[3].startsWith("# GAI and Ra: Arithmetic mean"));
    EXPECT_EQ(b[5], "# \tGAI and Ra: \t61.4");
    s.gai = QStringLiteral("GAI  ");
    b = Lines(tools::cri::CgatsGaiBlock(r, options(s)));
    EXPECT_EQ(b.mid(3, 3), QStringList({"#", "# \tGAI: \t48.1", "#"}));

    // MCRI: only "Si".
    s = {};
    s.mcri = QStringLiteral("Si");
    b = Lines(tools::cri::CgatsMcriBlock(r, options(s)));
    EXPECT_EQ(b.mid(2, 3), QStringList({"# Memory Color Rendering Index; Energy and Buildings, 2012, Vol. 49, 216-225",
                                        "#", "# \tID\tSi\tObject"}));
    EXPECT_EQ(b[5], Row({"# ", "1", ".876", "Apple"}));
    EXPECT_EQ(b[14], Row({"# ", "10", ".013", "N4 Munsell gray"}));
    EXPECT_EQ(b[15], "#");
    EXPECT_EQ(b.size(), 17);
}


// Other colour tools read the files too: Little CMS's IT8 reader takes a
// file with every field, its one data set, the name and the numbers.
TEST_F(CgatsBlocksTest, AnotherCgatsReaderReadsAFileWithEveryField) {
    tools::cri::FieldSettings s;
    s.testSource = QStringLiteral("Spectrum\tCCT/XYZ\tDuv\tBrightness\tLER\tRef. data");
    s.cri = QStringLiteral("Ra\tRi\tR9\tR(9-14)\tR(1-14)\tL*a*b*\tDeltaE*ab");
    s.cqs = QStringLiteral("Qa\tQi\tQf\tQg\tL*a*b*\tDeltaE*ab");
    s.cri2012 = QStringLiteral("Ra 2012\tRi 2012\tJ'a'b'\tDeltaE'");
    s.tm30 = Tm30All();
    s.gai = QStringLiteral("GAI  \tGAI and Ra");
    s.mcri = QStringLiteral("Rm\tSa\tSi");
    const ExportOptions o = options(s, 2);
    const QByteArray file =
        (tools::cri::CgatsFileHeader(o, tools::cri::ExportClock()()) + tools::cri::CgatsRowText(r, levels, "LED 3.5 W", o))
            .toUtf8();
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, file.constData(), static_cast<cmsUInt32Number>(file.size()));
    ASSERT_NE(it8, nullptr);
    EXPECT_EQ(cmsIT8GetSheetType(it8), std::string("CGATS.17"));
    EXPECT_EQ(cmsIT8GetProperty(it8, "ORIGINATOR"), std::string("Zelvarin Tessara, version 6.0.7 b407"));
    EXPECT_EQ(cmsIT8GetProperty(it8, "CREATED"), std::string("2024-05-17"));
    EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_FIELDS"), 79);
    EXPECT_EQ(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"), 1);
    EXPECT_EQ(cmsIT8GetDataRowCol(it8, 0, 1), std::string("LED 3.5 W"));  // lcms drops the quotes
    EXPECT_NEAR(cmsIT8GetDataDbl(it8, "1", "XYZ_Y"), 100.0, 5e-4);
    EXPECT_NEAR(cmsIT8GetDataDbl(it8, "1", "XYY_CAPY"), r.TEST_Brightness, 5e-4);
    EXPECT_NEAR(cmsIT8GetDataDbl(it8, "1", "nm555"), r.TEST_spectrum5nm[35], 5e-6);
    EXPECT_NEAR(cmsIT8GetDataDbl(it8, "1", "nm730"), r.TEST_spectrum5nm[70], 5e-6);
    cmsIT8Free(it8);
}

}  // namespace
}  // namespace cri_test
