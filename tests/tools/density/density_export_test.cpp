// "Save to file..." of the Density window: the first dialog, the data check,
// the file as the report's text with CR LF, and every way out of the save
// with the key poll's mode as it was.

#include "density_fixture.h"
#include "tests/support/read_file.h"
#include "tests/support/write_failures.h"

#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "tests/framework/file_size_limit.h"
#include "tests/tools/killed_save.h"
#include "tools/density/density_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace density_test {
namespace {

using framework::PromptButton;
using framework::Timer;

QByteArray readFile(const QString& p) { return test_support::ReadWholeFile(p); }

class DensityExportTest : public DensityTest {
protected:
    // The fixed clock makes the date and time in the report predictable, so whole files can be
    // compared. Its single-digit hour, minute and second also exercise the formatting. The clock
    // outlives the test, which is why TearDown puts the running time back.
    void SetUp() override {
        DensityTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 7)); };
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        DensityTest::TearDown();
    }
    Timer& poll() { return host.poll; }
    // The messages shown, a failed save's among them once it has ended.
    QStringList messages() {
        // Saves end in the background, so the queue is drained first. Otherwise the message of a
        // failed save could be missing from the list. Questions are left out, and since shown
        // texts pile up, the tests clear prompt.shown between exports.
        framework::SaveQueue::FinishAll();
        QStringList t;
        for (const auto& s : prompt.shown)
            if (s.kind == framework::ScriptedPrompt::Shown::Message)
                t << s.text;
        return t;
    }
    framework::ScopedScriptedFileDialogs dialogs;
};

TEST_F(DensityExportTest, TheReportOfTheFamilyShownIsSavedWithCrLf) {
    tools::Density& d = w();
    connect("i1Pro3(LA)");
    GV::PrefMeasCondDens = "M1";
    d.updateFlags(0, true);
    ASSERT_TRUE(d.MeasCondButton(1).Value());
    selectTest(3);
    measure(0, {0.05, 0.2});
    // Each export is tried with a mode chosen beforehand, Off here and Multiple or Single further
    // on. A save that always left the poll in one fixed mode would be caught.
    poll().SetRunMode(Timer::Mode::Off);
    // The folder remembered from an earlier save would otherwise be offered, and the check for the
    // documents folder would depend on the order of the tests.
    framework::DialogFolder().clear();
    ASSERT_TRUE(QDir(dir.path()).mkdir("reports"));
    const QString p = dir.filePath("reports/m1.txt");
    dialogs.answers.push_back(p);
    d.Export().Push();
    // The first dialog.
    ASSERT_EQ(prompt.shown.size(), 1u);
    const framework::CautionDialog& ask = prompt.shown[0].dialog;
    EXPECT_EQ(ask.message, "(M1) Do you want to export the data for ALL 'Measurement types' or just for the "
                           "'Print Contrast' measurements?");
    EXPECT_EQ(ask.explanation,
              "If you select 'All', measured data from 'Reflection density' - 'Dot/Tone' - etc. will be exported.");
    EXPECT_EQ(ask.actionCaption, "All");
    EXPECT_EQ(ask.alternateCaption, "Current Meas. type");
    EXPECT_EQ(ask.cancelCaption, framework::StandardCancelCaption());
    EXPECT_EQ(ask.icon, framework::PromptIcon::Caution);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].initialFolder, paths.paths().DocumentsFolder()) << "not the start folder";
    EXPECT_EQ(dialogs.requests[0].suggestedName, "Density_Report-M1");
    EXPECT_EQ(dialogs.requests[0].types.at(0).extensions, QStringList({"txt"}));
    // The file: the report's text with CR LF, no byte-order mark.
    density::ReportSnapshot s;
    s.family = &d.D;
    s.condition = "M1";
    s.test = 3;
    // The formulas are read from the settings of tests 1 and 2, although test 3 is the one shown.
    // The expected report must name each test's own formula, not the one in the selector.
    s.dotAreaFormula = d.D_setting(1, 2);
    s.trapFormula = d.D_setting(2, 2);
    s.densityStandard = d.densitySelect().Text();
    s.instrumentCode = "i1Pro3(LA)";
    s.preferredInstrument = GV::PrefInstrument;
    s.uvFilter = GV::Instrument_UVfilter;
    s.serialNumber = GV::Instrument_SN;
    s.date = "2026-03-07";
    s.time = io::ExportTimeText(QTime(9, 5, 7));
    const QByteArray file = readFile(p);
    EXPECT_TRUE(file.startsWith("Density Report\r\n\r\nZelvarin Tessara Version: \t6.0.7 b407\r\n"));
    // The whole file is compared byte for byte. The report's text has bare LF line ends, so
    // replacing each of them gives the expected CR LF. A byte-order mark would already fail the
    // check of the file's beginning.
    EXPECT_EQ(file, density::DensityReport(s).replace("\n", "\r\n").toUtf8());
    EXPECT_TRUE(file.contains("\r\nPRINT CONTRAST\r\n"));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off) << "the poll's mode as before";

    // M3: the M3 family's report under its own name; here without data.
    d.MeasCondButton(3).SetValue(true);
    ASSERT_TRUE(d.DM3_mode);
    // Slot 0 of the other family is still measured at this point, so the "no data" message shows
    // that the check looks at the family on display. Clearing the prompts lets the next size check
    // count this export alone.
    prompt.shown.clear();
    poll().SetRunMode(Timer::Mode::Multiple);
    d.Export().Push();
    // Nothing measured at all: said at once, before the question of what to export.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(messages(), QStringList({"There is no data to export!\nPlease acquire at least one data set."}));
    EXPECT_EQ(dialogs.requests.size(), 1u) << "no save dialog";
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // Slot index 2 appears as "#3" in the report. Using a different slot from the first export
    // lets the last check tell the two families apart: a "#1" heading could come only from the
    // M0-M2 measurement.
    measure(2, {0.05, 0.2});
    const QString p3 = dir.filePath("m3.txt");
    dialogs.answers.push_back(p3);
    prompt.answer(PromptButton::Alternate);
    d.Export().Push();
    EXPECT_EQ(dialogs.requests.back().suggestedName, "Density_Report-M3");
    EXPECT_EQ(dialogs.requests.back().initialFolder, QDir::toNativeSeparators(dir.filePath("reports")))
        << "the folder of the file saved before";
    const QString m3 = QString::fromUtf8(readFile(p3));
    EXPECT_TRUE(m3.contains("Instrument filter: \t\"Polarizer + UVcut\"\r\n"));
    EXPECT_TRUE(m3.contains("\r\n#3    \tD_sol \tD_tint \tPrint_Contrast \r\n"));
    EXPECT_FALSE(m3.contains("\r\n#1    \t")) << "the M0-M2 slot stays out";
}

TEST_F(DensityExportTest, CancelsNoDataAndFailuresLeaveFilesAndThePollAsTheyWere) {
    tools::Density& d = w();
    selectTest(0);
    // One measured slot is enough to pass the first data check, so the question appears and can be
    // cancelled. The later "no data" message comes from a second check, made after the answer, on
    // the chosen test alone.
    measure(1, {0.1});
    // Cancel in the first dialog: nothing more.
    poll().SetRunMode(Timer::Mode::Multiple);
    prompt.answer(PromptButton::Cancel);
    d.Export().Push();
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // "Current Meas. type" on a test without a complete slot: no data.
    selectTest(4);
    prompt.answer(PromptButton::Alternate);
    d.Export().Push();
    EXPECT_EQ(messages(), QStringList({"There is no data to export!\nPlease acquire at least one data set."}));
    EXPECT_TRUE(dialogs.requests.empty());
    prompt.shown.clear();
    // Cancel in the save dialog: no file, no message.
    d.Export().Push();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.txt"}, QDir::Files).isEmpty());
    // A write that fails: EM-35 and the old file as it was.
    const QString p = dir.filePath("old.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    dialogs.answers.push_back(p);
    poll().SetRunMode(Timer::Mode::Single);
    {
        // The limit must still be in force when the queued write runs, so the queue is drained
        // inside this block. Leaving the scope first would let the write succeed and no message
        // would appear.
        const FileSizeLimit limit(64);
        d.Export().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "File too large\n(EM-35) The < old.txt > file could not be written.\nThe data was NOT saved!");
    EXPECT_EQ(readFile(p), "old");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
    prompt.shown.clear();
    // A target that is no file: EM-34, saying what it is.
    QDir(dir.path()).mkdir("folder.txt");
    dialogs.answers.push_back(dir.filePath("folder.txt"));
    d.Export().Push();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              "Is a directory\n(EM-34) The < folder.txt > file cannot be written: it is a folder.\nThe data was NOT saved!");
    prompt.shown.clear();
    // Any other failure on the way: EM-39.
    struct Failing : framework::FileDialogs {
        QString Choose(const framework::FileRequest&) override { throw std::runtime_error("no dialog"); }
    } failing;
    // From here to the end of the test this seam stands in for the scripted dialogs. It is
    // declared after the object it refers to, so it is taken down first.
    platform::ScopedSeam<framework::FileDialogs> failingScope(failing);
    d.Export().Push();
    EXPECT_EQ(messages(), QStringList({"(EM-39) An unknown Exception error occured when saving the file.\n"
                                       "Please contact Zelvarin for help."}));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
}

TEST_F(DensityExportTest, EveryTestNamesItsOwnFormulaWhileAnotherIsShown) {
    tools::Density& d = w();
    selectTest(1);
    // The same list index stands for different formulas: 1 is Yule-Nielson in the Dot / Tone test
    // and Brunner in the trap test. Exporting while the trap test is shown proves that the index
    // is looked up per test.
    d.D_EqSel().SetListIndex(1);
    measure(0, {0.05, 0.3});
    selectTest(2);
    d.D_EqSel().SetListIndex(1);
    ASSERT_EQ(d.D_EqSel().Text(), "Brunner");
    const QString p = dir.filePath("all.txt");
    dialogs.answers.push_back(p);
    d.Export().Push();
    const QString report = QString::fromUtf8(readFile(p));
    EXPECT_TRUE(report.contains("DOT / TONE (DOT AREA)\r\n\r\nFormula: \tYule-Nielson\r\nn_Factor: \t1.70\r\n"));
    EXPECT_TRUE(report.contains("APPARENT TRAP\r\n\r\nFormula: \tBrunner\r\n"));
}

TEST_F(DensityExportTest, AReadOnlyTargetStaysAsItWas) {
    tools::Density& d = w();
    selectTest(0);
    measure(0, {0.1});
    const QString p = dir.filePath("locked.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Permission bits alone do not stop a root user, hence the extra helper for the Check step.
    // The refusal is expected as EM-34, before anything is written, and not as the EM-35 of a
    // failed write.
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    test_support::ScopedWriteFailures failures;
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, p, p);
    dialogs.answers.push_back(p);
    d.Export().Push();
    EXPECT_EQ(messages(), QStringList({"Permission denied\n(EM-34) The < locked.txt > file cannot be replaced: there is "
                                       "no permission to change it.\nThe data was NOT saved!"}));
    EXPECT_EQ(readFile(p), "old");
}

TEST_F(DensityExportTest, ASaveKilledHalfWayLeavesTheFileWhole) {
    tools::Density& d = w();
    connect("i1Pro3(LA)");
    selectTest(3);
    measure(0, {0.05, 0.2});
    const QString p = dir.filePath("killed.txt");
    tool_test::ExpectAKilledSaveLeavesTheFileWhole(p, [&] {
        // The answer is pushed inside the callback, so each run of it brings its own file name for
        // the save dialog.
        dialogs.answers.push_back(p);
        d.Export().Push();
    });
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(DensityExportTest, AFailedSaveSaysTheSystemsReason) {
    tools::Density& d = w();
    connect("i1Pro3(LA)");
    selectTest(3);
    measure(0, {0.05, 0.2});
    const QString p = dir.filePath("killed.txt");
    tool_test::ExpectFailedSavesToSayWhy(p, [&] {
        dialogs.answers.push_back(p);
        d.Export().Push();
    });
}

}  // namespace
}  // namespace density_test
