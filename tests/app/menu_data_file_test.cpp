// The RGB vs RGB data file: the report written whole, the save dialog's
// request, the poll timer after every outcome, and the failure messages.

#include "app/menu_data_file.h"
#include "tests/support/read_file.h"
#include "tests/support/write_failures.h"
#include "framework/file_dialogs.h"
#include "tests/framework/file_size_limit.h"
#include "tests/tools/killed_save.h"
#include "framework/exception_guard.h"
#include "framework/paths.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <typeinfo>

using namespace app::menu;
using framework::Timer;

namespace {

// Runs SaveDataFile against real files in a temporary folder, while scripted dialogs hand over the
// chosen path and a scripted prompt collects the messages. Gtest builds a new fixture for each
// test, so queued answers, recorded requests and files never carry over. A write may finish behind
// the command, so a test that expects a late failure calls SaveQueue::FinishAll before it looks at
// the prompt.
class DataFileTest : public ::testing::Test {
protected:
    QObject owner;
    // Starts Off, so finding Multiple afterwards proves that SaveDataFile set the mode itself. It
    // must stay below owner, which it points to.
    Timer poll{&owner, 300, Timer::Mode::Off};
    QTemporaryDir dir;
    // Kept apart from dir, so a listing of dir shows only what a test or a save put there. It must
    // be declared before paths, whose initializer reads its path.
    QTemporaryDir documents;
    framework::ScopedPaths paths{documents.path()};
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;
    // Mixes CR LF line ends with a last line that has none, so a translated or added line end
    // would show in the byte comparison.
    const QString report = QStringLiteral("Zelvarin Tessara Report      -         Version : 6.0\r\nL* 50.00\r\nlast");

    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray read(const QString& p) { return test_support::ReadWholeFile(p); }
    // The result does not tell whether a file was written: a finished save, a cancel and a failure
    // in the queued write all give false. Of the cases here, only the refusal found before the
    // write is queued gives true.
    bool save() {
        return SaveDataFile(poll, [this] { return report; });
    }
};

TEST_F(DataFileTest, WritesExactlyTheReportReplacingAnOldFile) {
    const QString p = path("data.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Far longer than the report, so a save that overwrote without cutting the file would
        // leave a tail of x. The block closes the file before the save starts.
        f.write(QByteArray(5000, 'x'));
    }
    dialogs.answers.push_back(p);
    EXPECT_FALSE(save());
    EXPECT_EQ(read(p), report.toUtf8());  // no line end added, CR LF kept
    EXPECT_TRUE(prompt.texts().isEmpty()) << "nothing told once the write has ended";
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, framework::FileRequest::Save);
    EXPECT_EQ(dialogs.requests[0].suggestedName, "Zelvarin-Tessara_Data");
    // In the folder the program keeps documents in, not the working folder.
    EXPECT_EQ(dialogs.requests[0].initialFolder, framework::Paths::get().DocumentsFolder());
    // Guards the check above: if both folders were the same, a dialog opened in the working folder
    // would pass too.
    EXPECT_NE(dialogs.requests[0].initialFolder, QDir::currentPath());
    ASSERT_EQ(dialogs.requests[0].types.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].types[0].name, "text");
}

TEST_F(DataFileTest, ASaveKilledHalfWayLeavesTheFileWhole) {
    const QString p = path("killed.txt");
    tool_test::ExpectAKilledSaveLeavesTheFileWhole(p, [&] {
        // Queued inside the callback, so each run of it brings its own answer; without one the
        // dialog counts as cancelled and nothing would be written.
        dialogs.answers.push_back(p);
        save();
    });
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(DataFileTest, AFailedSaveSaysTheSystemsReason) {
    const QString p = path("killed.txt");
    tool_test::ExpectFailedSavesToSayWhy(p, [&] {
        dialogs.answers.push_back(p);
        save();
    });
}

TEST_F(DataFileTest, UnicodeIsWrittenAsUtf8) {
    const QString p = path("new.txt");
    dialogs.answers.push_back(p);
    // Three of the 14 characters lie outside ASCII and take 2, 3 and 2 bytes, so the file must
    // hold 18 bytes. A Latin-1 or local encoding would differ.
    const QString t = QStringLiteral("ΔE*00 0.50 — µ");
    EXPECT_FALSE(SaveDataFile(poll, [&] { return t; }));
    EXPECT_EQ(read(p), t.toUtf8());
}

TEST_F(DataFileTest, CancelWritesNothingAndSaysNothing) {
    EXPECT_FALSE(save());  // no answer queued: cancelled
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DataFileTest, ReadOnlyFileGivesEm34AndStaysAsItWas) {
    const QString p = path("locked.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    test_support::ScopedWriteFailures failures;
    // Permission bits do not stop root on Unix, so the refusal is also arranged through failures,
    // at the Check step for this file.
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, p, p);
    dialogs.answers.push_back(p);
    // The refusal comes while the command still runs, so the result is true and the message is
    // there without FinishAll.
    EXPECT_TRUE(save());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "Permission denied\n(EM-34) The < locked.txt > file cannot be replaced: there is no permission to "
              "change it.\nThe data was NOT saved!");
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
}

TEST_F(DataFileTest, WritableFileInAReadOnlyFolderGivesEm36) {
    const QString sub = path("ro");
    ASSERT_TRUE(QDir().mkdir(sub));
    const QString p = sub + "/kept.txt";
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    test_support::ScopedWriteFailures failures;
    // Here the last argument is the folder, not the file: the file itself may be written, but
    // creating the temporary file beside it needs write permission on the folder.
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Open, p, sub);
    dialogs.answers.push_back(p);
    // The folder refuses the temporary file behind the windows, after the
    // command has returned: its EM-36 comes when the write ends.
    EXPECT_FALSE(save());
    framework::SaveQueue::FinishAll();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains("\n(EM-36) The < kept.txt > file"));
    EXPECT_EQ(read(p), "old");
    // Without write permission on the folder its entries cannot be deleted, and QTemporaryDir
    // could not clear the tree.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DataFileTest, AFailedWriteGivesEm35AndLeavesTheOldFile) {
    const QString p = path("big.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    dialogs.answers.push_back(p);
    // A file-size limit makes the write fail half-way, for every user; it
    // holds until the write behind the windows has ended.
    const bool result = [this] {
        const FileSizeLimit limit(1024);
        // 8192 ASCII characters make 8192 bytes of UTF-8, eight times the limit of 1024, so the
        // write cannot complete.
        const bool saved = SaveDataFile(poll, [] { return QString(8 * 1024, 'x'); });
        framework::SaveQueue::FinishAll();
        return saved;
    }();
    EXPECT_FALSE(result);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "File too large\n(EM-35) The < big.txt > file could not be written.\nThe data was NOT saved!");
    EXPECT_EQ(read(p), "old");
    // The exact list also shows that the failed write left no temporary file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.txt"}));
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
}

TEST_F(DataFileTest, ReportErrorsAreShownBeforeAnyDialog) {
    // Stays unused: the report is made first, and its exception ends the command before a dialog
    // could take this path.
    dialogs.answers.push_back(path("never.txt"));
    EXPECT_FALSE(SaveDataFile(poll, []() -> QString { throw framework::ProgramError("No report.", 9); }));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "(Exception error) An Exception error occured when saving the file.\n"
              "No report. Error No.: 9\nPlease contact Zelvarin for help.");
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_FALSE(QFileInfo::exists(path("never.txt")));
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);

    // An exception other than ProgramError carries no number, so 0 is shown, and a single space
    // stands where the first case had "No report."
    EXPECT_FALSE(SaveDataFile(poll, []() -> QString { throw std::bad_cast(); }));
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(prompt.texts()[1],
              "(Exception error) An Exception error occured when saving the file.\n"
              "  Error No.: 0\nPlease contact Zelvarin for help.");
}

}  // namespace
