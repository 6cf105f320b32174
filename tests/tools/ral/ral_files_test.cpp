// The RAL Design window's files: the measurement report saved and read, the
// spectrum-file conversion through the dialog and by drops, and the
// converted files read back by the program's own reader.

#include "framework/save_queue.h"
#include "ral_fixture.h"

#include "colour/spectral.h"
#include "framework/file_drop.h"
#include "framework/progress.h"
#include "tests/tools/progress_watch.h"
#include "io/import/measurement_import.h"
#include "tools/ral/ral_notation.h"
#include "tests/support/filling_disk.h"
#include "tests/tools/killed_save.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <thread>

namespace ral_test {

namespace {

using tools::RAL;

QString fixture(const char* name) { return QStringLiteral(TESSARA_FIXTURES "/io/") + QLatin1String(name); }

// A window of the program that is no tool window (a dialog, a viewer).
class OtherWindow : public framework::ToolWindow {
public:
    OtherWindow() : ToolWindow(QStringLiteral("Options")) {}

protected:
    void Layout() override { SetTitle(QStringLiteral("Options")); }
    void CreateControls() override {}
};

class RalFilesTest : public RalTest {
protected:
    // A measured window: "M0" results in the fields, the light green.
    void measuredM0() {
        RAL& w = ral();
        w.RAL_MeasCond = "M0";
        w.RAL_Lab[0] = {50, 20, -20};
        w.RALspectrum[0] = Flat(0.25);
        w.RAL_input(0);
        for (int m : {1, 2})
            for (int i : {m, m + 3, m + 6})
                w.RALdata(i).SetText(QString("M%1 N.A.").arg(m));
    }
    // A copy of a fixture in the test's folder under `name`.
    QString copyOf(const char* source, const QString& name) {
        const QString to = path(name);
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(fixture(source), to));
        return to;
    }
    // A CGATS file of `count` flat reflectances named S1, S2, ... (3,000
    // are about 1 MB).
    QString spectraFile(const QString& name, int count) {
        QString t = "CGATS.17\nNUMBER_OF_FIELDS 38\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
        for (int nm = 380; nm <= 730; nm += 10)
            t += QString(" SPECTRAL_NM%1").arg(nm);
        t += QString("\nEND_DATA_FORMAT\nNUMBER_OF_SETS %1\nBEGIN_DATA\n").arg(count);
        const QString values = QString(" 0.500000").repeated(36);
        for (int i = 1; i <= count; ++i)
            t += QString("%1 S%1").arg(i) + values + u'\n';
        t += "END_DATA\n";
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t.toUtf8());
        return path(name);
    }
    // The names the save dialogs proposed, in order.
    QStringList proposed() const {
        QStringList n;
        for (const auto& r : dialogs.requests)
            n << r.suggestedName;
        return n;
    }
};

TEST_F(RalFilesTest, TheReportIsSavedWholeWithCrLf) {
    measuredM0();
    GV::InstrumentNameInternal = "i1Pro3(SA)";
    GV::Instrument_SN = "3000789";
    dialogs.answers.push_back(path("report.txt"));
    ral().Export().Push();
    ASSERT_EQ(proposed(), QStringList({"RAL-DESIGN_Report"}));
    const QString written = ReadText(path("report.txt"));
    EXPECT_TRUE(written.startsWith("RAL DESIGN Measurement Report\r\n\r\nZelvarin Tessara Version: \t6.0.7 b407\r\n"
                                   "Date: \t2026-12-19\r\n"));
    EXPECT_TRUE(written.contains("Instrumentation: \t\"i1Pro 3 (XRGA)\"\r\nInstrument Serial Number: \t\"3000789\"\r\n"));
    EXPECT_TRUE(written.contains("\r\nRAL\t315\t50\t28\r\n"));
    EXPECT_TRUE(written.endsWith("\r\n\r\n"));
    EXPECT_EQ(written.count("\r\n"), 21);
    EXPECT_TRUE(texts().isEmpty()) << "a save is not confirmed";
    // A cancelled dialog writes nothing and says nothing.
    ral().Export().Push();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalFilesTest, ADialogConversionWritesTheConvertedFileThatReadsBack) {
    RAL& w = ral();
    measuredM0();
    const ral::FieldTexts shown = w.FieldTexts();
    imports.files.push_back(copyOf("spectral_nm380_730.txt", "patches.txt"));
    dialogs.answers.push_back(path("patches-RAL.txt"));
    w.RAL_loadData().Push();
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(w.MeasFileNameNE, "patches");
    ASSERT_EQ(w.batch_RAL.size(), 3);
    EXPECT_EQ(w.batch_Lab.size(), 3);
    EXPECT_EQ(proposed(), QStringList({"patches-RAL"}));
    EXPECT_EQ(w.FieldTexts(), shown) << "the shown results stay";
    EXPECT_EQ(GV::PrefLastFolderOpenMI, dir.path());
    EXPECT_EQ(GV::Sample_spectrumArray.extent(1), 1) << "the conversion took what it needs: the read's copy has gone";
    // Each sample's notation from its D65, 10 degree L*a*b*: "Cyan 100" is
    // 65.62 / -17.95 / -51.60 by the ASTM weights, L*C*h 65.62 / 54.64 / 250.82.
    EXPECT_EQ(w.batch_RAL[1], "251-66-55");
    EXPECT_EQ(w.batch_HLC[1], (ral::Parts{"251", "66", "55"}));

    const QString written = ReadText(path("patches-RAL.txt"));
    EXPECT_TRUE(written.contains("# Input file name: \t\"patches\"\r\n# \r\nLGOROWLENGTH\t6\r\n"));
    EXPECT_TRUE(written.contains("DEVCALSTD\t\"XRGA\"\r\n"));
    EXPECT_TRUE(written.contains("\r\n2\t\"Cyan 100\"\t\"" + w.batch_RAL[1] + "\"\t"));
    EXPECT_TRUE(written.endsWith("END_DATA\r\n"));
    // The program's reader takes it back.
    QString folder, fileName, baseName;
    ASSERT_TRUE(GV::OpenFile_Custom(QString(), folder, fileName, baseName, false, path("patches-RAL.txt"), 0,
                                    {QStringLiteral("L*a*b*")}, false))
        << imports.lastMessage().toStdString();
    EXPECT_EQ(GV::Sample_NameArray.ubound(0), 2);
    EXPECT_EQ(GV::Sample_NameArray(2), w.batch_RAL[2]);
    EXPECT_EQ(GV::Sample_IDarray(2), 3);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

// A name the file wrote as a CGATS string comes out of the conversion whole,
// its "_" kept; a bare name's "_" stands for a blank, as the reader takes it.
TEST_F(RalFilesTest, TheConversionKeepsTheNamesAsTheFileWroteThem) {
    RAL& w = ral();
    QString text = ReadText(fixture("spectral_nm380_730.txt"));
    ASSERT_TRUE(text.contains("\"Cyan 100\""));
    text.replace("\"Cyan 100\"", "\"S1_minus_S2\"");
    {
        QFile f(path("math.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    imports.files.push_back(path("math.txt"));
    dialogs.answers.push_back(path("math-RAL.txt"));
    w.RAL_loadData().Push();
    framework::SaveQueue::FinishAll();
    ASSERT_EQ(w.batch_RAL.size(), 3);
    EXPECT_EQ(GV::Sample_NameArray(1), "S1 minus S2") << "the reader's own rule stays";
    const QString written = ReadText(path("math-RAL.txt"));
    EXPECT_TRUE(written.contains("\r\n2\t\"S1_minus_S2\"\t\"" + w.batch_RAL[1] + "\"\t")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\n1\t\"Paper white\"\t"));
    EXPECT_TRUE(written.contains("\r\n3\t\"Magenta 100\"\t"));
}

// A file of colours without a spectrum is refused with what this window
// takes: reflectance spectra at 10 nm (it refuses 5 nm).
TEST_F(RalFilesTest, AFileWithoutASpectrumSaysWhatThisWindowTakes) {
    imports.files.push_back(fixture("colorimetric_only.txt"));
    ral().RAL_loadData().Push();
    ASSERT_EQ(imports.messages.size(), 1);
    EXPECT_TRUE(imports.messages.back().endsWith(
        "This window takes reflectance spectra, one for each sample, from 380 to 730 nm (or a part of that range) at "
        "10 nm intervals."))
        << imports.messages.back().toStdString();
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(ral().batch_RAL.isEmpty());
}

TEST_F(RalFilesTest, CancelAndFiveNanometreFilesConvertNothing) {
    RAL& w = ral();
    imports.files.push_back(std::nullopt);
    w.RAL_loadData().Push();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    imports.files.push_back(copyOf("wide_360_780_5nm.txt", "wide.txt"));
    w.RAL_loadData().Push();
    const QString refusal = "This tool cannot open files with 5 nm data!\nThis window takes reflectance spectra, one "
                            "for each sample, from 380 to 730 nm (or a part of that range) at 10 nm intervals.";
    EXPECT_EQ(texts(), QStringList({refusal}));
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(w.batch_RAL.isEmpty());
    // The drop road names the file.
    w.RAL_loadData_DropObject({path("wide.txt")});
    w.DropTimer().Fire();
    EXPECT_EQ(texts().back(), refusal + "\nFile name: wide.txt");
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalFilesTest, DroppedFilesConvertInOrderAfterTheTimer) {
    RAL& w = ral();
    const QString a = copyOf("spectral_nm380_730.txt", "a.txt");
    const QString b = copyOf("tab_spectral.txt", "b.txt");
    const QString c = copyOf("spectral_nm380_730.txt", "c.txt");
    QDir(dir.path()).mkdir("folder");
    EXPECT_TRUE(framework::DropFiles(w.RAL_loadData(), {a, path("folder"), b, c}));
    EXPECT_EQ(w.FolderItemArray, QStringList({a, path("folder"), b, c, QString()}));
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Single);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off) << "the poll rests until the files are done";
    EXPECT_TRUE(dialogs.requests.empty()) << "nothing is read during the drop";
    w.DropTimer().Fire();
    EXPECT_EQ(texts(), QStringList({"You cannot drag and drop folders!\nFolder name: < folder >"}));
    EXPECT_EQ(proposed(), QStringList({"a-RAL", "b-RAL", "c-RAL"}));
    EXPECT_EQ(w.MeasFileNameNE, "c");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(GV::PrefLastFolderOpenMI, "") << "the drop road keeps the dialog's folder";
}

TEST_F(RalFilesTest, ASecondDropBeforeTheTimerReplacesTheFirst) {
    RAL& w = ral();
    const QString a = copyOf("spectral_nm380_730.txt", "a.txt");
    const QString b = copyOf("tab_spectral.txt", "b.txt");
    w.RAL_loadData_DropObject({a});
    w.RAL_loadData_DropObject({b, path("missing.txt")});
    EXPECT_EQ(w.FolderItemArray, QStringList({b, path("missing.txt"), QString()}));
    w.DropTimer().Fire();
    EXPECT_EQ(proposed(), QStringList({"b-RAL"}));
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].startsWith("(File not readable) The < missing.txt > file"));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalFilesTest, ADropUnderAnotherWindowOnlyBeeps) {
    RAL& w = ral();
    OtherWindow& other = framework::Instance<OtherWindow>();
    other.Show();
    const int beeps = prompt.beeps();
    w.RAL_loadData_DropObject({copyOf("spectral_nm380_730.txt", "a.txt")});
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    EXPECT_EQ(w.FolderItemArray, QStringList({QString()}));
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // Hidden, it is still open: the drop is refused as the other tool
    // windows refuse it. Closed, it refuses nothing.
    other.Hide();
    w.RAL_loadData_DropObject({path("a.txt")});
    EXPECT_EQ(prompt.beeps(), beeps + 2);
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);
    other.Close();
    QApplication::processEvents();
    w.RAL_loadData_DropObject({path("a.txt")});
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Single);
    w.DropTimer().Fire();
    EXPECT_EQ(proposed(), QStringList({"a-RAL"}));
}

// Save dialogs that run a step of the test while the first one is open.
class DialogsWithStep : public framework::ScriptedFileDialogs {
public:
    QString Choose(const framework::FileRequest& r) override {
        if (step) {
            auto s = std::move(step);
            step = nullptr;
            s();
        }
        return ScriptedFileDialogs::Choose(r);
    }
    std::function<void()> step;
};

TEST_F(RalFilesTest, ADropDuringASaveDialogWaitsForItsOwnTurn) {
    RAL& w = ral();
    const QString a = copyOf("spectral_nm380_730.txt", "a.txt");
    const QString b = copyOf("tab_spectral.txt", "b.txt");
    const QString c = copyOf("spectral_nm380_730.txt", "c.txt");
    platform::Installed<DialogsWithStep, framework::FileDialogs> steps;
    steps.step = [&] { w.RAL_loadData_DropObject({c}); };
    w.RAL_loadData_DropObject({a, b});
    w.DropTimer().Fire();
    QStringList names;
    for (const auto& r : steps.requests)
        names << r.suggestedName;
    EXPECT_EQ(names, QStringList({"a-RAL", "b-RAL"})) << "the first drop's files, all of them";
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Single);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off) << "the second drop's files still wait";
    w.DropTimer().Fire();
    EXPECT_EQ(steps.requests.back().suggestedName, "c-RAL");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(RalFilesTest, AnErrorAtTheSecondFileEndsTheDrop) {
    RAL& w = ral();
    const QString a = copyOf("spectral_nm380_730.txt", "a.txt");
    // Percent values: the reader asks whether to scale them, and the
    // question fails with an error no reader handles.
    QString percent = "CGATS.17\nNUMBER_OF_FIELDS\t37\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int k = 0; k < 36; ++k)
        percent += QString("\tSPECTRAL_NM%1").arg(380 + 10 * k);
    percent += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n1";
    for (int k = 0; k < 36; ++k)
        percent += "\t50.0";
    percent += "\nEND_DATA\n";
    QFile f(path("b.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(percent.toUtf8());
    f.close();
    const QString c = copyOf("spectral_nm380_730.txt", "c.txt");
    imports.onAsk = [] { throw 42; };
    w.RAL_loadData_DropObject({a, path("b.txt"), c});
    w.DropTimer().Fire();
    EXPECT_EQ(proposed(), QStringList({"a-RAL"})) << "the third file is not read";
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "(Exception error) An Exception error occured when opening the file.\n"
                          "Unknown exception. Error No.: 0\nPlease contact Zelvarin for help.");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

// The report and the converted file, each killed half way through a save.
TEST_F(RalFilesTest, EverySaveKilledHalfWayLeavesItsFileWhole) {
    RAL& w = ral();
    measuredM0();
    const QString source = copyOf("spectral_nm380_730.txt", "patches.txt");
    const struct {
        const char* file;
        std::function<void()> push;
    } roads[] = {{"report.txt", [&] { w.Export().Push(); }},
                 {"patches-RAL.txt", [&] {
                      imports.files.push_back(source);
                      w.RAL_loadData().Push();
                      framework::SaveQueue::FinishAll();
                  }}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.file);
        const QString p = path(r.file);
        tool_test::ExpectAKilledSaveLeavesTheFileWhole(p, [&] {
            dialogs.answers.push_back(p);
            r.push();
        });
    }
}

// The converted file's synced write holds the disk: the road has ended and
// the window serves its events meanwhile (a click on "Save to file..."
// saves the report at once); the converted file is whole once the disk lets
// go, and a second file chosen meanwhile is written after it, in turn.
TEST_F(RalFilesTest, TheConvertedFileIsWrittenWhileTheWindowServesItsClicks) {
    RAL& w = ral();
    measuredM0();
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    imports.files.push_back(copyOf("spectral_nm380_730.txt", "patches.txt"));
    dialogs.answers.push_back(path("patches-RAL.txt"));
    w.RAL_loadData().Push();
    EXPECT_FALSE(framework::ProgressRun::Running());
    EXPECT_TRUE(w.RAL_loadData().Enabled());
    EXPECT_FALSE(QFileInfo::exists(path("patches-RAL.txt"))) << "the file lands only once the disk lets go";
    EXPECT_TRUE(disk.WaitUntilReached(1)) << "no save reached its sync";
    // The same file converted again, under another name, while the first
    // write waits: it waits for its turn.
    imports.files.push_back(path("patches.txt"));
    dialogs.answers.push_back(path("again-RAL.txt"));
    w.RAL_loadData().Push();
    EXPECT_EQ(disk.Reached(), 1) << "one write at a time";
    // The report's own save (through its dialog) goes meanwhile: the click
    // is answered at once, and the report waits its turn behind the files
    // asked before it.
    dialogs.answers.push_back(path("report.txt"));
    w.Export().Push();
    EXPECT_EQ(framework::SaveQueue::Pending(), 3);
    EXPECT_EQ(disk.Reached(), 1);
    disk.Release();
    EXPECT_FALSE(ReadText(path("report.txt")).isEmpty()) << "the report was saved after the files before it";
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    EXPECT_TRUE(ReadText(path("patches-RAL.txt")).endsWith("END_DATA\r\n"));
    EXPECT_EQ(ReadText(path("again-RAL.txt")), ReadText(path("patches-RAL.txt")));
    EXPECT_EQ(tool_test::FolderEntries(dir.path()).filter(QStringLiteral(".saving")), QStringList());
}

// A converted file whose write is still held when the window ends is
// written whole all the same, and so is one that waited behind it.
TEST_F(RalFilesTest, TheWindowsEndWaitsForTheConvertedFilesChosen) {
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    {
        RAL& w = ral();
        const QString source = copyOf("spectral_nm380_730.txt", "patches.txt");
        for (const char* name : {"one-RAL.txt", "two-RAL.txt"}) {
            imports.files.push_back(source);
            dialogs.answers.push_back(path(name));
            w.RAL_loadData().Push();
        }
        EXPECT_TRUE(disk.WaitUntilReached(1)) << "no save reached its sync";
        disk.Release();
        framework::InstanceTable::DestroyAll();
    }
    EXPECT_TRUE(ReadText(path("one-RAL.txt")).endsWith("END_DATA\r\n"));
    EXPECT_EQ(ReadText(path("two-RAL.txt")), ReadText(path("one-RAL.txt")));
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(RalFilesTest, EveryFailedSaveSaysTheSystemsReason) {
    RAL& w = ral();
    measuredM0();
    const QString source = copyOf("spectral_nm380_730.txt", "patches.txt");
    const struct {
        const char* file;
        std::function<void()> push;
    } roads[] = {{"report.txt", [&] { w.Export().Push(); }},
                 {"patches-RAL.txt", [&] {
                      imports.files.push_back(source);
                      w.RAL_loadData().Push();
                      framework::SaveQueue::FinishAll();
                  }}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.file);
        const QString p = path(r.file);
        tool_test::ExpectFailedSavesToSayWhy(p, [&] {
            dialogs.answers.push_back(p);
            r.push();
        });
    }
}

// A conversion of many spectra: one progress window over the whole road,
// from the file's reading and parse (kB) through the conversion
// (spectra), shown once the road has run half a second; Cancel anywhere
// saves nothing and says so, and the save dialog comes after the progress.
TEST_F(RalFilesTest, ALongConversionShowsItsProgressFromTheReadingOnAndCanBeCancelled) {
    RAL& w = ral();
    measuredM0();
    const ral::FieldTexts shown = w.FieldTexts();
    // About 1 MB: the bytes are read in four steps.
    spectraFile("big.txt", 3000);

    // Each reading of the clock moves it 300 ms: the window shows at the
    // second step of the road.
    tool_test::ProgressWatch watch;
    const QStringList& counts = watch.counts;
    // Cancel is pressed, or Escape typed into the progress window; either
    // way the window is gone before the message opens.
    const struct {
        const char* cancelAt;
        const char* said;
        bool drop;
        bool escape;
    } cancels[] = {
        {"kB ", "The reading was cancelled; no spectrum was taken.", true, false},
        {"kB ", "The reading was cancelled; no spectrum was taken.", false, true},
        {"Spectrum ", "The conversion was cancelled after 2 of 3,000 spectra; no file was saved.", false, true},
        {"Spectrum ", "The conversion was cancelled after 2 of 3,000 spectra; no file was saved.", true, false},
        // While the converted file is composed, after the last spectrum.
        {"Spectrum 3,000 ", "The conversion was cancelled after 3,000 of 3,000 spectra; no file was saved.", false,
         false},
    };
    for (const auto& c : cancels) {
        SCOPED_TRACE(std::string(c.cancelAt) + (c.drop ? "drop" : "Load") + (c.escape ? " Escape" : ""));
        watch.clear();
        watch.cancelAt = c.escape ? "" : c.cancelAt;
        watch.escapeAt = c.escape ? c.cancelAt : "";
        prompt.shown.clear();
        if (c.drop) {
            ASSERT_TRUE(framework::DropFiles(w.RAL_loadData(), {path("big.txt")}));
            w.DropTimer().Fire();
        } else {
            imports.files.push_back(path("big.txt"));
            w.RAL_loadData().Push();
        }
        ASSERT_FALSE(texts().isEmpty());
        EXPECT_EQ(texts().last(), c.said);
        EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
        EXPECT_EQ(watch.windows.size(), 1u);
        ASSERT_FALSE(counts.isEmpty());
        EXPECT_TRUE(counts.last().startsWith(c.cancelAt)) << counts.last().toStdString();
        EXPECT_TRUE(dialogs.requests.empty()) << "no file is saved";
        EXPECT_EQ(w.FieldTexts(), shown);
        EXPECT_FALSE(framework::ProgressRun::Running());
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    }

    // Not cancelled: the counts go from the bytes to the spectra in the one
    // window, which still shows while the converted file
    // is composed and is gone when the save dialog shows.
    watch.clear();
    watch.cancelAt.clear();
    watch.escapeAt.clear();
    platform::Installed<DialogsWithStep, framework::FileDialogs> steps;
    bool runningAtDialog = true;
    steps.step = [&] { runningAtDialog = framework::ProgressRun::Running(); };
    steps.answers.push_back(path("big-RAL.txt"));
    imports.files.push_back(path("big.txt"));
    w.RAL_loadData().Push();
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(watch.windows.size(), 1u);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_TRUE(counts.first().startsWith("kB ")) << counts.first().toStdString();
    const qsizetype spectra = counts.indexOf("Spectrum 1 of 3,000");
    EXPECT_GE(spectra, 1);
    EXPECT_TRUE(counts.mid(0, spectra).filter(QRegularExpression("^kB ")).size() == spectra)
        << "the bytes, then the spectra";
    EXPECT_EQ(counts.last(), "Spectrum 3,000 of 3,000");
    EXPECT_FALSE(runningAtDialog) << "the progress ends before the save dialog";
    ASSERT_EQ(steps.requests.size(), 1u);
    EXPECT_EQ(w.batch_RAL.size(), 3000);
    EXPECT_TRUE(ReadText(path("big-RAL.txt")).contains("\r\n3000\t\"S3000\"\t\"" + w.batch_RAL[2999] + "\"\t"));
    EXPECT_FALSE(framework::ProgressRun::Running());
}

// The converted file's snapshot shares the window's converted arrays: a
// file of many spectra is not copied sample by sample once converted. The
// import's identifiers and names are taken whole.
TEST_F(RalFilesTest, TheConvertedFilesSnapshotSharesTheBatch) {
    RAL& w = ral();
    imports.files.push_back(spectraFile("big.txt", 3000));
    dialogs.answers.push_back(path("big-RAL.txt"));
    w.RAL_loadData().Push();
    framework::SaveQueue::FinishAll();
    ASSERT_EQ(w.batch_RAL.size(), 3000);
    framework::ProgressRun run(&w, QStringLiteral("Spectrum"));
    const std::optional<ral::ConvertedSnapshot> s = w.convertedSnapshot(run);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lab.constData(), w.batch_Lab.constData());
    EXPECT_EQ(s->notations.constData(), w.batch_RAL.constData());
    EXPECT_EQ(s->parts.constData(), w.batch_HLC.constData());
    ASSERT_EQ(s->ids.size(), 3000u);
    EXPECT_EQ(s->ids.back(), 3000);
    ASSERT_EQ(s->names.size(), 3000);
    EXPECT_EQ(s->names.back(), "S3000");
    EXPECT_EQ(ral::ConvertedFile(*s).replace("\n", "\r\n"), ReadText(path("big-RAL.txt")));
}

// Each conversion holds its own file alone, after a larger or a smaller
// one, also while the file converted before is still being written: the
// same file converts to the same arrays and the same converted file.
TEST_F(RalFilesTest, AConversionKeepsNoTraceOfTheOneBefore) {
    RAL& w = ral();
    const QString one = spectraFile("one.txt", 1), many = spectraFile("many.txt", 5000);
    const auto convert = [&](const QString& file, const QString& to) {
        imports.files.push_back(file);
        dialogs.answers.push_back(path(to));
        w.RAL_loadData().Push();
    };
    convert(one, "first-RAL.txt");
    framework::SaveQueue::FinishAll();
    const QStringList alone = w.batch_RAL;
    const QList<ral::Parts> aloneParts = w.batch_HLC;
    const QList<std::array<double, 3>> aloneLab = w.batch_Lab;
    // Each write is held at its sync, so the arrays are still shared with
    // the file being written when the next conversion begins.
    {
        test_support::HeldSync disk;
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        convert(many, "many-RAL.txt");
        EXPECT_EQ(w.batch_RAL.size(), 5000);
        EXPECT_EQ(w.batch_HLC.size(), 5000);
        convert(one, "again-RAL.txt");
        disk.Release();
        framework::SaveQueue::FinishAll();
    }
    EXPECT_EQ(w.batch_RAL, alone);
    EXPECT_EQ(w.batch_HLC, aloneParts);
    EXPECT_EQ(w.batch_Lab, aloneLab);
    EXPECT_EQ(ReadText(path("again-RAL.txt")), ReadText(path("first-RAL.txt")));
    EXPECT_TRUE(ReadText(path("many-RAL.txt")).contains("\r\n5000\t\"S5000\"\t\"" + alone[0] + "\"\t"));
    // A file of one spectrum after one of 5,000 (its last entries go in the
    // run's batches after the conversion), and back.
    convert(many, "many2-RAL.txt");
    convert(one, "once-more-RAL.txt");
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(w.batch_RAL, alone);
    EXPECT_EQ(ReadText(path("once-more-RAL.txt")), ReadText(path("first-RAL.txt")));
    EXPECT_EQ(ReadText(path("many2-RAL.txt")), ReadText(path("many-RAL.txt")));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

// A Cancel pressed in the last waits of a file's reading, once its spectra
// are stored (the samples checked, their buffers given back), at each of
// those waits and on the Load and the drop roads: nothing is converted, no
// file is asked for, the window is as it was, and the message says so once
// the progress window has gone.
TEST_F(RalFilesTest, ACancelInTheReadingsLastWaitsConvertsNothing) {
    RAL& w = ral();
    measuredM0();
    const ral::FieldTexts shown = w.FieldTexts();
    spectraFile("big.txt", 3000);

    platform::Installed<tool_test::PeekedClock, framework::ProgressClock> clock;
    clock.perRead = 300;
    const auto stored = [] { return GV::Sample_spectrumArray.extent(1) == 3000; };
    // The reading's waits with its progress window on the screen; the
    // conversion's own come after them.
    const auto shownReading = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible())
                return !p->ProgressWhat().Text().startsWith("Converting < ");
        return false;
    };
    int waits = 0, cancelAt = 0;
    clock.onPeek = [&] {
        if (stored() && shownReading() && ++waits == cancelAt)
            tool_test::PressProgressCancel();
    };
    const auto road = [&](bool drop) {
        GV::Sample_spectrumArray = GV::ColumnArray<double>(35, 0);
        w.batch_RAL.clear();
        waits = 0;
        prompt.shown.clear();
        dialogs.requests.clear();
        if (drop) {
            ASSERT_TRUE(framework::DropFiles(w.RAL_loadData(), {path("big.txt")}));
            w.DropTimer().Fire();
        } else {
            imports.files.push_back(path("big.txt"));
            w.RAL_loadData().Push();
        }
    };
    for (const bool drop : {false, true}) {
        // Not cancelled: the waits after the spectra are stored, then the
        // conversion and its save dialog.
        cancelAt = 0;
        road(drop);
        const int last = waits;
        ASSERT_GE(last, 1) << "the reading waits after its spectra are stored";
        ASSERT_EQ(dialogs.requests.size(), 1u);
        ASSERT_EQ(w.batch_RAL.size(), 3000);
        for (cancelAt = 1; cancelAt <= last; ++cancelAt) {
            SCOPED_TRACE(testing::Message() << (drop ? "drop" : "Load file...") << ", Cancel at wait " << cancelAt
                                            << " of " << last);
            road(drop);
            EXPECT_EQ(texts(), QStringList{"The reading was cancelled; no spectrum was taken."});
            EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
            EXPECT_TRUE(dialogs.requests.empty()) << "no file is asked for";
            EXPECT_TRUE(w.batch_RAL.isEmpty()) << "nothing is converted";
            EXPECT_EQ(w.FieldTexts(), shown);
            EXPECT_FALSE(framework::ProgressRun::Running());
            EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
        }
    }
}

}  // namespace

}  // namespace ral_test
