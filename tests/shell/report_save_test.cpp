// The report-save step: the save dialog's request, the text written whole
// with its line ends, and the outcome and message of each failure.

#include "framework/file_dialogs.h"
#include "framework/paths.h"
#include "tests/framework/file_size_limit.h"
#include "framework/user_prompt.h"
#include "shell/picture_save.h"
#include "shell/report_save.h"
#include "tests/support/filling_disk.h"
#include "tests/support/write_failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>


using shell::ReportSaved;

namespace {

class ReportSave : public ::testing::Test {
protected:
    void SetUp() override { framework::DialogFolder().clear(); }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;

    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(ReportSave, WritesTheWholeTextWithCrLfInUtf8WithoutBom) {
    const QString p = path("report.txt");
    write(p, QByteArray(4000, 'x'));
    dialogs.answers.push_back(p);
    const QString text = QStringLiteral("Density Report\n\nΔE 0.50 — µ\n");
    EXPECT_EQ(shell::SaveReportText(text, {QStringLiteral("Density_Report-M1")}), ReportSaved::Written);
    EXPECT_EQ(read(p), QStringLiteral("Density Report\r\n\r\nΔE 0.50 — µ\r\n").toUtf8());
    EXPECT_TRUE(prompt.texts().isEmpty());
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const framework::FileRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.kind, framework::FileRequest::Save);
    EXPECT_EQ(r.suggestedName, "Density_Report-M1");
    // The run's folder: Documents at first, then that of the chosen file.
    EXPECT_EQ(r.initialFolder, paths.paths().DocumentsFolder());
    EXPECT_EQ(framework::DialogFolder(), QDir::toNativeSeparators(dir.path()));
    ASSERT_EQ(r.types.size(), 1u);
    EXPECT_EQ(r.types[0].name, "text");
    EXPECT_EQ(r.types[0].extensions, QStringList({"txt"}));

    // Line ends as they are, when the caller keeps them.
    // A folder preference of its own: it starts there and keeps the new one.
    QString folder = paths.paths().DocumentsFolder();
    dialogs.answers.push_back(p);
    EXPECT_EQ(shell::SaveReportText("a\nb", {"Data", &folder, framework::LineEnding::AsIs}), ReportSaved::Written);
    EXPECT_EQ(read(p), "a\nb");
    EXPECT_EQ(dialogs.requests[1].initialFolder, paths.paths().DocumentsFolder());
    EXPECT_EQ(folder, QDir::toNativeSeparators(dir.path()));
}

// A report's or a picture's write goes on while the GUI thread serves its
// posted events: here only a posted call lets the held sync go, so a save
// that wrote on the GUI thread would wait out the hold.
TEST_F(ReportSave, TheGuiThreadIsServedWhileAReportOrPictureIsSynced) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const struct {
        const char* name;
        std::function<ReportSaved(const QString&)> save;
    } saves[] = {
        {"report.txt", [](const QString& p) { return shell::SaveFileBytes(p, "the report\r\n", shell::SaveMessage()); }},
        {"graph.png",
         [&picture](const QString& p) {
             return shell::SavePictureFile(picture, p, framework::PictureFormat::PNG, {}, shell::SaveMessage());
         }},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        test_support::HeldSync disk;
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        bool served = false;
        QTimer::singleShot(0, [&] {
            disk.WaitUntilReached();
            served = true;
            disk.Release();
        });
        EXPECT_EQ(s.save(path(s.name)), ReportSaved::Written);
        EXPECT_TRUE(served);
        EXPECT_FALSE(disk.WaitedOut()) << "the sync was let go only after its hold ran out";
        EXPECT_FALSE(read(path(s.name)).isEmpty());
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(ReportSave, CancelAndFailuresTellTheirOutcome) {
    // Cancelled: nothing shown, nothing written.
    EXPECT_EQ(shell::SaveReportText("text", {"Report"}), ReportSaved::Cancelled);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A folder standing where the file should be: EM-34, and the system's
    // reason on a line of its own (the test's other cases below).
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    dialogs.answers.push_back(path("folder.txt"));
    EXPECT_EQ(shell::SaveReportText("text", {"Report"}), ReportSaved::NotWritable);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "Is a directory\n(EM-34) The < folder.txt > file cannot be written: it is a folder.\nThe data was NOT saved!");
    ASSERT_TRUE(QDir(dir.path()).rmdir("folder.txt"));
    prompt.shown.clear();

    // A name of blanks names no file: EM-34 too, nothing written.
    dialogs.answers.push_back(path("   .txt"));
    EXPECT_EQ(shell::SaveReportText("text", {"Report"}), ReportSaved::NotWritable);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0], shell::DataFileMessage(34, "   .txt")) << "no system reason for the program's refusal";
    EXPECT_FALSE(QFileInfo::exists(path("   .txt")));
    prompt.shown.clear();

    // A write that fails half-way: EM-35 with the system's reason (here the
    // size limit of the process; a full disk says "No space left on
    // device"), the old file as it was.
    const QString p = path("big.txt");
    write(p, "old");
    dialogs.answers.push_back(p);
    const ReportSaved result = [] {
        const FileSizeLimit limit(1024);
        return shell::SaveReportText(QString(8 * 1024, 'x'), {"Report"});
    }();
    EXPECT_EQ(result, ReportSaved::WriteFailed);
    ASSERT_EQ(prompt.texts().size(), 1);
    // The file was open when the disk refused its bytes: no guess at another
    // program, the code and the name kept.
    EXPECT_EQ(prompt.texts()[0], "File too large\n(EM-35) The < big.txt > file could not be written.\nThe data was NOT saved!");
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.txt"}));

    EXPECT_EQ(shell::UnknownSaveErrorMessage(),
              "(EM-39) An unknown Exception error occured when saving the file.\nPlease contact Zelvarin for help.");
}

// The writability test before a write says what it found, never a guess at
// another program: a folder that is not there, a read-only disk, a folder
// that takes no new files (immutable), no permission. An existing file that
// may not be written keeps the road's own words, which fit it. Tests run as
// root, without read-only mounts or immutable folders: the test's seam
// gives the system's error for them.
TEST_F(ReportSave, TheWritabilityTestNamesWhatItFound) {
    write(path("old.txt"), "old");
    const struct {
        const char* name;
        QString file;
        int error;  // given by the seam; 0: the file system's own
        const char* text;
    } cases[] = {
        {"missing folder", "gone/report.txt", 0,
         "No such file or directory\n(EM-34) The < report.txt > file cannot be made: its folder does not exist."},
        {"read-only mount", "report.txt", EROFS,
         "Read-only file system\n(EM-34) The < report.txt > file cannot be made: its disk takes no new files."},
        {"read-only mount, existing file", "old.txt", EROFS,
         "Read-only file system\n(EM-34) The < old.txt > file cannot be replaced: its disk takes no changes."},
        {"immutable folder", "report.txt", EPERM,
         "Operation not permitted\n(EM-34) The < report.txt > file cannot be made: its folder takes no new files."},
        {"immutable file", "old.txt", EPERM,
         "Operation not permitted\n(EM-34) The < old.txt > file cannot be replaced: it is locked against changes."},
        {"no permission", "report.txt", EACCES,
         "Permission denied\n(EM-34) The < report.txt > file cannot be made: there is no permission to add files to "
         "its folder."},
        {"read-only file", "old.txt", EACCES,
         "Permission denied\n(EM-34) The < old.txt > file may be opened in another program, or set as read-only, or "
         "hidden."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        test_support::ScopedWriteFailures failures;
        if (c.error)
            failures.Fail(framework::SaveStep::Check, c.error);
        dialogs.answers.push_back(path(c.file));
        EXPECT_EQ(shell::SaveReportText("new", {"Report"}), ReportSaved::NotWritable);
        EXPECT_EQ(prompt.texts(), QStringList({QString::fromUtf8(c.text) + "\nThe data was NOT saved!"}));
        EXPECT_EQ(failures.Reached(framework::SaveStep::Open), 0) << "nothing is written";
    }
    EXPECT_EQ(read(path("old.txt")), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.txt"}));
}

// Every failed step of the whole-file write is told from its kind: the
// system's reason, then the code of the step's message, the file and what
// failed; no road's guess at another program is shown for a step that failed.
TEST_F(ReportSave, EachFailedStepSaysWhatFailedAndWhy) {
    using framework::SaveStep;
    struct Case {
        SaveStep step;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {SaveStep::Open, ENOSPC, "No space left on device\n(EM-36) The < r.txt > file could not be made in its folder."},
        {SaveStep::Open, EDQUOT, "Disk quota exceeded\n(EM-36) The < r.txt > file could not be made in its folder."},
        {SaveStep::Write, ENOSPC, "No space left on device\n(EM-35) The < r.txt > file could not be written."},
        {SaveStep::Write, EIO, "Input/output error\n(EM-35) The < r.txt > file could not be written."},
        {SaveStep::Sync, EIO, "Input/output error\n(EM-35) The < r.txt > file could not be written to the disk."},
        {SaveStep::Sync, EDQUOT, "Disk quota exceeded\n(EM-35) The < r.txt > file could not be written to the disk."},
        {SaveStep::Rename, EIO, "Input/output error\n(EM-35) The < r.txt > file could not be put in place under its name."},
        {SaveStep::Rename, ENOSPC,
         "No space left on device\n(EM-35) The < r.txt > file could not be put in place under its name."},
    };
    const QString p = path("r.txt");
    write(p, "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        prompt.shown.clear();
        test_support::ScopedWriteFailures failures;
        failures.Fail(c.step, c.error);
        dialogs.answers.push_back(p);
        EXPECT_NE(shell::SaveReportText("new", {"Report"}), ReportSaved::Written);
        EXPECT_EQ(prompt.texts(), QStringList({QString::fromUtf8(c.text) + "\nThe data was NOT saved!"}));
        EXPECT_EQ(read(p), "old");
    }
    // A road's own words: its noun and closing line; no error number (an
    // encoder that failed) keeps the road's own text after the reason.
    const shell::SaveMessage profile([](int, const QString& name) { return "The < " + name + " > own text."; }, {},
                                     "profile", "\r\nThe profile was NOT saved!");
    EXPECT_EQ(shell::SaveFailureText(p, {"No space left on device", QFileDevice::OpenError, ENOSPC, SaveStep::Open}, profile),
              "No space left on device\nThe < r.txt > profile could not be made in its folder.\r\nThe profile was NOT saved!");
    EXPECT_EQ(shell::SaveFailureText(p, {"The picture is empty.", QFileDevice::WriteError, 0, SaveStep::Write}, profile),
              "The picture is empty.\nThe < r.txt > own text.");
}
