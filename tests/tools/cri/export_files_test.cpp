// The plain-text export's files: the folder asked for once, one report per
// chosen row, names kept inside the folder, the overwrite question, the
// messages of a failed save, refused rows and the paused timers.

#include "tests/framework/file_size_limit.h"
#include "tests/support/write_failures.h"
#include "tests/tools/cri/cri_fixture.h"
#include "tests/tools/cri/report_fixture.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/file_dialogs.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "framework/whole_files_batch.h"
#include "shell/main_window_host.h"
#include "tools/cri/cri_export_files.h"
#include "tools/cri/cri_export_per_measurement.h"
#include "tests/tools/killed_save.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

using namespace tools::cri;
using framework::PromptButton;
using framework::Timer;

namespace {

// The CRI window as the export sees it: named rows, their selection and
// check, rows that processing refuses, and a record of what was processed.
class FakeRows : public PlainTextExportRows {
public:
    struct Row {
        QString name;
        bool selected = false, checked = false, refused = false;
    };
    std::vector<Row> rows;
    std::vector<int> processed;
    std::function<void()> duringProcess;
    bool throwOnSnapshot = false;

    int SamplesNumber() const override { return static_cast<int>(rows.size()); }
    int RowCount() const override { return static_cast<int>(rows.size()); }
    bool Selected(int row) const override { return rows.at(static_cast<size_t>(row)).selected; }
    bool Checked(int row) const override { return rows.at(static_cast<size_t>(row)).checked; }
    QString RowName(int row) const override { return rows.at(static_cast<size_t>(row)).name; }
    bool Process(int row) override {
        processed.push_back(row);
        if (duringProcess)
            duringProcess();
        if (rows.at(static_cast<size_t>(row)).refused)
            return false;
        current_ = ResultsOf(row);
        return true;
    }
    const CriResults& Results() const override {
        if (throwOnSnapshot)
            throw tessara::OutOfBoundsException("index 101 outside 0 to 100");
        return current_;
    }
    std::array<QString, 3> Levels() const override { return cri_test::kLevels; }
    // Each row's results differ in their CCT.
    static CriResults ResultsOf(int row) {
        CriResults r = cri_test::SampleResults();
        r.TEST_CCT = 3000 + row;
        return r;
    }

private:
    CriResults current_;
};

class KeyPollHost : public shell::IdleMainWindowHost {
public:
    explicit KeyPollHost(Timer* poll) : poll_(poll) {}
    Timer* TimerTools() override { return poll_; }

private:
    Timer* poll_;
};

class CriExportFilesTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    framework::ScopedPaths paths{root.path()};
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;
    QObject owner;
    Timer poll{&owner, 300, Timer::Mode::Multiple};
    KeyPollHost host{&poll};
    platform::ScopedSeam<shell::MainWindowHost> hostScope{host};
    FakeRows window;
    PlainTextOptions options = cri_test::Options({QStringLiteral("CCT/XYZ"), QStringLiteral("Ra"), {}, {}, {}, {}, {}});
    QString out;

    void SetUp() override {
        GlobalVariables::resetForTests();
        out = root.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
    }
    void TearDown() override {
        // A check that failed mid-export leaves no writer writing into the
        // test's folder as it goes.
        framework::SaveQueue::FinishAll();
        SeparateFilesSaver::WaitForWriters();
        GlobalVariables::resetForTests();
    }

    void AddRows(std::initializer_list<FakeRows::Row> rows) { window.rows.insert(window.rows.end(), rows); }
    // The user chooses `folder` in the folder dialog.
    void AnswerFolder(const QString& folder) { dialogs.answers.push_back(folder); }
    // The export, and its files ended behind the windows, with what they
    // tell.
    bool Export(std::span<Timer* const> timers = {}) {
        const bool complete = ExportPlainTextReports(window, options, timers);
        framework::SaveQueue::FinishAll();
        return complete;
    }
    QStringList Files() const { return QDir(out).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(QDir(out).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReportOf(int row) const {
        return PlainTextReport(window.rows[static_cast<size_t>(row)].name, FakeRows::ResultsOf(row), cri_test::kLevels, options).toUtf8();
    }
    // The last line of a failure's message when no file of the export was written.
    QString NoneWritten() const { return "\nNo file was written in < " + out + " >."; }
    static QString NotSaved(const QString& file, const char* ending) {
        return QStringLiteral("The < ") + file +
               QStringLiteral(" > file may be opened in another program, or access may be restricted.\r\n") +
               QString::fromUtf8(ending);
    }
};

TEST_F(CriExportFilesTest, OneReportPerChosenRowIntoTheFolderAskedForOnce) {
    AddRows({{QStringLiteral("Lamp 1"), true}, {QStringLiteral("Shown"), false, true}, {QStringLiteral("Skipped")},
             {QStringLiteral("Lamp 4"), true}});
    options.allRows = false;  // "Selected rows"
    AnswerFolder(out);
    EXPECT_TRUE(Export());
    EXPECT_EQ(Files(), QStringList({"Lamp 1.txt", "Lamp 4.txt", "Shown.txt"}));
    // The bytes are the report exactly: UTF-8, no byte-order mark, CR LF.
    EXPECT_EQ(Read(QDir(out).filePath("Lamp 1.txt")), ReportOf(0));
    EXPECT_EQ(Read(QDir(out).filePath("Shown.txt")), ReportOf(1));
    EXPECT_TRUE(ReportOf(3).startsWith("CRI Report\r\n\r\nTest Source: \tLamp_4\r\n"));
    EXPECT_TRUE(ReportOf(3).contains("\tCCT (kelvin): \t3003\r\n"));
    // The chosen rows in order, then the row the window shows.
    EXPECT_EQ(window.processed, (std::vector<int>{0, 1, 3, 1}));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const framework::FileRequest& q = dialogs.requests[0];
    // The folder dialog the CGATS export asks with: a folder typed or chosen
    // is taken as it is.
    EXPECT_EQ(q.kind, framework::FileRequest::Folder);
    EXPECT_EQ(q.title, QStringLiteral("Select a FOLDER to save the separate files"));
    EXPECT_TRUE(q.suggestedName.isEmpty());
    EXPECT_EQ(q.initialFolder, paths.paths().DocumentsFolder());
    EXPECT_TRUE(q.types.empty());
    EXPECT_EQ(GlobalVariables::PrefLastFolderSaveCRI, QDir::toNativeSeparators(out));
    EXPECT_TRUE(prompt.shown.empty());

    // A second export asks again, in the remembered folder; "All rows"
    // exports every row.
    options.allRows = true;
    window.processed.clear();
    AnswerFolder(out);
    prompt.answer(PromptButton::Alternate);
    EXPECT_TRUE(Export());
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[1].initialFolder, QDir::toNativeSeparators(out));
    EXPECT_EQ(Files(), QStringList({"Lamp 1.txt", "Lamp 4.txt", "Shown.txt", "Skipped.txt"}));
    EXPECT_EQ(window.processed, (std::vector<int>{0, 1, 2, 3, 1}));
}

TEST_F(CriExportFilesTest, AnExportKilledHalfWayLeavesItsFileWhole) {
    AddRows({{QStringLiteral("Lamp 1"), true}});
    options.allRows = true;
    tool_test::ExpectAKilledSaveLeavesTheFileWhole(QDir(out).filePath("Lamp 1.txt"), [&] {
        AnswerFolder(out);
        Export();
    });
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(CriExportFilesTest, AFailedSaveSaysTheSystemsReason) {
    AddRows({{QStringLiteral("Lamp 1"), true}});
    options.allRows = true;
    tool_test::ExpectFailedSavesToSayWhy(QDir(out).filePath("Lamp 1.txt"), [&] {
        AnswerFolder(out);
        Export();
    });
}

TEST_F(CriExportFilesTest, CancellingTheFolderQuestionWritesNothing) {
    AddRows({{QStringLiteral("A"), true}, {QStringLiteral("B"), true, true}});
    // Remembered open folder: the question starts there, and it is kept.
    GlobalVariables::PrefLastFolderOpenCRI = out;
    EXPECT_FALSE(Export());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(dialogs.requests.back().initialFolder, out);
    EXPECT_EQ(GlobalVariables::PrefLastFolderSaveCRI, out);
    // The folder is asked for before any row is built: none was processed.
    EXPECT_TRUE(window.processed.empty());
    EXPECT_TRUE(prompt.shown.empty());

    // A remembered folder that is gone: the question starts in Documents,
    // and the stale path stays until the dialog returns.
    const QString gone = root.filePath("gone");
    GlobalVariables::PrefLastFolderSaveCRI = gone;
    EXPECT_FALSE(Export());
    EXPECT_EQ(dialogs.requests.back().initialFolder, paths.paths().DocumentsFolder());
    EXPECT_EQ(GlobalVariables::PrefLastFolderSaveCRI, gone);

    // Nothing remembered: Documents, and it is remembered.
    GlobalVariables::PrefLastFolderSaveCRI.clear();
    GlobalVariables::PrefLastFolderOpenCRI.clear();
    EXPECT_FALSE(Export());
    EXPECT_EQ(GlobalVariables::PrefLastFolderSaveCRI, paths.paths().DocumentsFolder());
}

TEST_F(CriExportFilesTest, OverwriteQuestionContinueAndOverwriteAll) {
    AddRows({{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}, {QStringLiteral("D")}});
    options.allRows = true;
    for (const char* n : {"A.txt", "B.txt", "C.txt", "D.txt"})
        Write(QString::fromUtf8(n), "old");
    AnswerFolder(out);
    prompt.answer(PromptButton::Action).answer(PromptButton::Alternate);
    EXPECT_TRUE(Export());
    // Asked at A and B; after "Overwrite ALL!" C and D are replaced unasked.
    EXPECT_EQ(prompt.beeps(), 2);
    ASSERT_EQ(prompt.texts().size(), 2);
    const framework::CautionDialog& d = prompt.shown[1].dialog;
    EXPECT_EQ(d.message, QStringLiteral("File < A.txt > already exists. Click 'Continue' to overwrite."));
    EXPECT_EQ(prompt.shown[3].dialog.message, QStringLiteral("File < B.txt > already exists. Click 'Continue' to overwrite."));
    EXPECT_EQ(d.explanation, QStringLiteral("Click 'Overwrite ALL!' to overwrite other duplicate files."));
    EXPECT_EQ(d.actionCaption, QStringLiteral("Continue"));
    EXPECT_EQ(d.alternateCaption, QStringLiteral("Overwrite ALL!"));
    EXPECT_EQ(d.cancelCaption, framework::StandardCancelCaption());
    EXPECT_EQ(d.icon, framework::PromptIcon::Caution);
    EXPECT_TRUE(d.title.isEmpty());
    EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);  // the beep comes first
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Read(QDir(out).filePath(window.rows[static_cast<size_t>(i)].name + ".txt")), ReportOf(i));
}

// Rows that would get one file name are asked about before any file is
// written, also in an empty folder, where no file "already exists": Cancel
// writes nothing (not even the folder is asked for), Continue lets the
// later row's file replace the earlier one's, with no further question.
TEST_F(CriExportFilesTest, RepeatedNamesAreAskedAboutBeforeAnyFileIsWritten) {
    AddRows({{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("A")}, {QStringLiteral("D")}});
    options.allRows = true;
    const QString asked = "A file name repeats among the rows to export: < A.txt > (2 rows). The file of a later row "
                          "replaces the file of the row before it. Click 'Continue' to overwrite.";
    prompt.answer(PromptButton::Cancel);
    EXPECT_FALSE(Export());
    ASSERT_EQ(prompt.texts(), QStringList({asked}));
    EXPECT_EQ(prompt.shown.back().dialog.defaultButton, PromptButton::Cancel);
    EXPECT_EQ(prompt.shown.back().dialog.alternateCaption, QStringLiteral("Overwrite ALL!"));
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(window.processed.empty());

    prompt.shown.clear();
    AnswerFolder(out);
    prompt.answer(PromptButton::Action);
    EXPECT_TRUE(Export());
    EXPECT_EQ(prompt.texts(), QStringList({asked}));
    EXPECT_EQ(Files(), QStringList({"A.txt", "B.txt", "D.txt"}));
    EXPECT_EQ(Read(QDir(out).filePath("A.txt")), ReportOf(2));
}

// The question names the first five repeated names in row order with their
// rows, and counts the others; names the sanitising makes one ("a/b" and
// "a_b") repeat, names that differ in letter case do not.
TEST_F(CriExportFilesTest, TheRepeatQuestionNamesTheFirstFiveAndCountsTheRest) {
    const struct {
        QStringList names;
        QString says;
    } cases[] = {
        {{"Lamp", "lamp", "LAMP"}, QString()},
        {{"a/b", "a_b", "c"}, "A file name repeats among the rows to export: < a_b.txt > (2 rows)."},
        {{"P", "Q", "P", "Q", "Q"}, "2 file names repeat among the rows to export: < P.txt > (2 rows) and < Q.txt > "
                                    "(3 rows)."},
        {{"1", "2", "3", "4", "5", "6", "7", "1", "2", "3", "4", "5", "6", "7", "7"},
         "7 file names repeat among the rows to export: < 1.txt > (2 rows), < 2.txt > (2 rows), < 3.txt > (2 rows), "
         "< 4.txt > (2 rows), < 5.txt > (2 rows) and 2 more names."},
    };
    options.allRows = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(' ').toStdString());
        window.rows.clear();
        window.processed.clear();
        prompt.shown.clear();
        for (const QString& name : c.names)
            window.rows.push_back({name});
        prompt.answer(PromptButton::Cancel);
        AnswerFolder(out);
        const bool written = Export();
        if (c.says.isEmpty()) {
            EXPECT_TRUE(written);
            EXPECT_TRUE(prompt.texts().isEmpty());
            EXPECT_EQ(Files(), QStringList({"LAMP.txt", "Lamp.txt", "lamp.txt"}));
            prompt.answers.clear();
            continue;
        }
        EXPECT_FALSE(written);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_EQ(prompt.texts()[0], c.says + " The file of a later row replaces the file of the row before it. "
                                              "Click 'Continue' to overwrite.");
        dialogs.answers.clear();
    }
}

// A repeated name whose file is in the folder already: the repeat is asked
// about first, then the file in the folder once, not the repeat again;
// "Overwrite ALL!" at the repeat question replaces it unasked.
TEST_F(CriExportFilesTest, ARepeatedNameWhoseFileExistsIsAskedAboutOnceAsExisting) {
    AddRows({{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("A")}});
    options.allRows = true;
    for (const PromptButton first : {PromptButton::Action, PromptButton::Alternate}) {
        Write("A.txt", "old");
        prompt.shown.clear();
        AnswerFolder(out);
        prompt.answer(first).answer(PromptButton::Action);
        EXPECT_TRUE(Export());
        const QStringList texts = prompt.texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts[0].startsWith("A file name repeats among the rows to export: < A.txt > (2 rows)."));
        EXPECT_EQ(texts.mid(1), first == PromptButton::Action
                                    ? QStringList({"File < A.txt > already exists. Click 'Continue' to overwrite."})
                                    : QStringList());
        EXPECT_EQ(Read(QDir(out).filePath("A.txt")), ReportOf(2));
        prompt.answers.clear();
    }
}

// More rows than one batch holds: the full batches are written while the
// next rows are built, every file arrives whole, and a name met again after
// its batch went replaces the earlier row's file as the user let it.
TEST_F(CriExportFilesTest, BatchesWrittenOnTheWayKeepEveryFileAndTheQuestion) {
    const int n = static_cast<int>(SeparateFilesSaver::kMostPending) * 2 + 100;
    for (int i = 0; i < n; ++i)
        window.rows.push_back({QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'))});
    window.rows.push_back({QStringLiteral("R0005")});
    window.rows.push_back({QStringLiteral("Last")});
    options.allRows = true;
    AnswerFolder(out);
    prompt.answer(PromptButton::Action);
    EXPECT_TRUE(Export());
    EXPECT_EQ(prompt.texts(),
              QStringList({"A file name repeats among the rows to export: < R0005.txt > (2 rows). The file of a later "
                           "row replaces the file of the row before it. Click 'Continue' to overwrite."}));
    const QStringList files = Files();
    ASSERT_EQ(files.size(), n + 1) << "no temporary file is left beside them";
    EXPECT_EQ(files.front(), "Last.txt");
    EXPECT_EQ(files.back(), QStringLiteral("R%1.txt").arg(n - 1, 4, 10, QLatin1Char('0')));
    for (const int i : {0, 511, 512, 1023, 1024, n - 1, n + 1})
        EXPECT_EQ(Read(QDir(out).filePath(window.rows[static_cast<size_t>(i)].name + ".txt")), ReportOf(i)) << i;
    EXPECT_EQ(Read(QDir(out).filePath("R0005.txt")), ReportOf(n));
}

// A disk whose syncs wait until the export has built its last row, or
// until a minute has gone by: an export that waited for its files to be
// synced before building more rows would stand still until then.
class HeldSync : public framework::FileSystemSync {
public:
    int Sync(int fd) override {
        {
            std::unique_lock<std::mutex> hold(lock_);
            ++syncs_;
            if (!released_.wait_for(hold, std::chrono::seconds(60), [this] { return released; }))
                waitedOut = true;
        }
        return framework::FileSystemSync::defaultBinding().Sync(fd);
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            released = true;
        }
        released_.notify_all();
    }
    int Syncs() {
        const std::lock_guard<std::mutex> hold(lock_);
        return syncs_;
    }
    bool released = false, waitedOut = false;

private:
    std::mutex lock_;
    std::condition_variable released_;
    int syncs_ = 0;
};

// The rows of three batches: the files are synced on a thread of their own
// while the rows go on, and the export waits for them (drawing its
// progress) only at its end.
TEST_F(CriExportFilesTest, TheRowsGoOnWhileTheFilesAreSynced) {
    const int n = static_cast<int>(SeparateFilesSaver::kMostPending) * 3;
    for (int i = 0; i < n; ++i)
        window.rows.push_back({QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'))});
    options.allRows = true;
    platform::Installed<HeldSync, framework::FileSystemSync> disk;
    window.duringProcess = [&] {
        if (window.processed.size() == static_cast<size_t>(n))
            disk.Release();
    };
    AnswerFolder(out);
    EXPECT_TRUE(Export());
    EXPECT_FALSE(disk.waitedOut) << "a row waited for a sync";
    EXPECT_GE(disk.Syncs(), 1);
    EXPECT_EQ(Files().size(), n);
    for (const int i : {0, 511, 512, n - 1})
        EXPECT_EQ(Read(QDir(out).filePath(window.rows[static_cast<size_t>(i)].name + ".txt")), ReportOf(i)) << i;
    EXPECT_TRUE(prompt.shown.empty());
}

// A disk whose syncs wait until the test opens it (after the first
// `passing`, which go through), and that tells when the first one has begun
// and when one is held at the gate: the test puts the writer's sync where it
// wants it among the rows. Neither waits longer than 20 s: a gate that
// nothing opened opens by itself (WaitedOut), so that a road that stops
// serving its run while it waits for the writer fails instead of hanging.
class GatedSync : public framework::FileSystemSync {
public:
    int Sync(int fd) override {
        {
            std::unique_lock<std::mutex> hold(lock_);
            begun_ = true;
            changed_.notify_all();
            if (passing > 0)
                --passing;
            else {
                held_ = true;
                changed_.notify_all();
                if (!changed_.wait_for(hold, kLongest, [this] { return open_; }))
                    waitedOut_ = true;
                held_ = false;
            }
        }
        return framework::FileSystemSync::defaultBinding().Sync(fd);
    }
    // Waits until a sync has begun (one that passes, too).
    void WaitForOne() {
        std::unique_lock<std::mutex> hold(lock_);
        if (!changed_.wait_for(hold, kLongest, [this] { return begun_; }))
            ADD_FAILURE() << "no sync began within 20 s";
    }
    // Waits until a sync is held at the gate.
    void WaitForHeld() {
        std::unique_lock<std::mutex> hold(lock_);
        if (!changed_.wait_for(hold, kLongest, [this] { return held_; }))
            ADD_FAILURE() << "no sync was held within 20 s";
    }
    // A sync was let go by the gate's own bound, not by the test.
    bool WaitedOut() {
        const std::lock_guard<std::mutex> hold(lock_);
        return waitedOut_;
    }
    // A sync waits at the gate now.
    bool Held() {
        const std::lock_guard<std::mutex> hold(lock_);
        return held_;
    }
    void Open() {
        const std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        changed_.notify_all();
    }

private:
    static constexpr std::chrono::seconds kLongest{20};
    std::mutex lock_;
    std::condition_variable changed_;
    bool begun_ = false, open_ = false, held_ = false, waitedOut_ = false;

public:
    // The first syncs that go through without waiting.
    int passing = 0;
};

// A sync that fails on the writer's thread while the next rows are built:
// at the 601st row the export waits until the writer's first commit (more
// than a hundred files, R0100 among them) is in its sync, and lets the sync
// go on, which then fails; the rows go on while the writer's failure is on
// its way. None of the files is written under its name or left beside
// them, and the message names the file, the system's reason and that no
// file was written.
TEST_F(CriExportFilesTest, ASyncThatFailsOnItsThreadWritesNothingTakenAfterIt) {
    const int n = static_cast<int>(SeparateFilesSaver::kMostPending) * 2 + 100;
    const auto name = [](int i) { return QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < n; ++i)
        window.rows.push_back({name(i)});
    options.allRows = true;
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Sync, ENOSPC, QStringLiteral("R0100.txt"));
    platform::Installed<GatedSync, framework::FileSystemSync> disk;
    window.duringProcess = [&] {
        if (window.processed.size() == 601) {
            disk.WaitForHeld();
            disk.Open();
        }
    };
    AnswerFolder(out);
    // Whether the rows see the failure before their last one or not, it is
    // told once, behind the windows.
    Export();
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(prompt.texts(),
              QStringList({"No space left on device\nThe < R0100.txt > file could not be written to the disk.\r\nThe "
                           "file was NOT saved!" + NoneWritten()}));
    // The disk mended, the next export writes every file.
    failures.Clear();
    window.duringProcess = nullptr;
    prompt.shown.clear();
    AnswerFolder(out);
    EXPECT_TRUE(Export());
    EXPECT_EQ(Files().size(), n);
    EXPECT_EQ(Read(QDir(out).filePath(name(n - 1) + ".txt")), ReportOf(n - 1));
}

// A cancel on a disk whose sync takes its time is answered within 0.2 s of
// the user's clock, with the sync still under way, among the rows; after the
// last row the export ends at once, its files written behind the windows.
// From the Escape on,
// every look at the clock finds it 20 ms further on, and the message must
// open within 200 ms of the Escape while the sync is held. The message
// counts the files in place as it opens, and no other file is written: the
// commit in its sync is taken away once the sync returns, and no temporary
// file is left.
class SlowDiskCancelTest : public CriExportFilesTest {
protected:
    // The design's promise: an Escape is answered within 0.2 s.
    static constexpr qint64 kAnsweredWithinMs = 200;
    // How far the user's clock moves at each look once Escape is pressed.
    static constexpr qint64 kMsPerLook = 20;

    // The prompts as the fixture records them, with the user's clock and the
    // sync's state as each message opens.
    class ClockedPrompt : public framework::UserPrompt {
    public:
        ClockedPrompt(framework::ScriptedPrompt& to, std::function<void()> opening)
            : to_(to), opening_(std::move(opening)) {}
        void MsgBox(const QString& text) override {
            opening_();
            to_.MsgBox(text);
        }
        framework::PromptButton ShowCaution(const framework::CautionDialog& d) override {
            opening_();
            return to_.ShowCaution(d);
        }
        void Beep() override { to_.Beep(); }

    private:
        framework::ScriptedPrompt& to_;
        std::function<void()> opening_;
    };

    void SetUp() override {
        CriExportFilesTest::SetUp();
        for (int i = 0; i < n; ++i)
            window.rows.push_back({name(i)});
        options.allRows = true;
        // At the 600th row the export waits for the writer's first commit
        // to begin its sync: no more than 600 files go into it. At the
        // `heldBy`th (when set) it waits until a sync is held at the gate.
        window.duringProcess = [this] {
            if (window.processed.size() == 600)
                disk.WaitForOne();
            if (heldBy > 0 && window.processed.size() == static_cast<size_t>(heldBy))
                disk.WaitForHeld();
        };
        // The Escape comes at the first look at the progress once a sync is
        // held at the gate.
        clock.onRead = [this] {
            if (pressed || !disk.Held())
                return;
            pressed = true;
            pressedAtMs = clock.now;
            rowsWhenPressed = static_cast<int>(window.processed.size());
            framework::ProgressWindow* p = cri_test::ShownProgressWindow();
            ASSERT_NE(p, nullptr);
            p->ProgressCancel().Push();
            // The user's clock runs on from the Escape.
            clock.perRead = kMsPerLook;
        };
        AnswerFolder(out);
    }
    // Whatever check failed, the writer ends before its disk and its
    // folder go.
    void TearDown() override {
        disk.Open();
        framework::SaveQueue::FinishAll();
        CriExportFilesTest::TearDown();
    }
    // The export is cancelled; its message opened within the promised time
    // of the Escape, while the sync was under way; the files it leaves.
    void ExportCancelled() {
        EXPECT_FALSE(ExportPlainTextReports(window, options));
        ASSERT_TRUE(pressed) << "no sync was held while the export ran";
        EXPECT_TRUE(disk.Held()) << "the export ended while the sync was under way";
        ASSERT_GE(messageAtMs, 0) << "no message opened";
        EXPECT_LE(messageAtMs - pressedAtMs, kAnsweredWithinMs) << "the message opened this long after the Escape";
        EXPECT_TRUE(heldAtMessage) << "the message waited for the sync";
        disk.Open();
        framework::SaveQueue::FinishAll();
        EXPECT_FALSE(disk.WaitedOut()) << "the export waited for the writer without serving its run";
    }
    static QString name(int i) { return QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')); }
    // The cancelled message with `files` files in the folder: the later
    // rows' files are named wherever a row's file is not in place.
    QString Cancelled(int done, int files) const {
        const QString rows = "The export was cancelled after " + english.toString(done) + " of " +
                             english.toString(n) + " rows; ";
        if (files == 0)
            return rows + "no file was saved.";
        return rows + (files == 1 ? QStringLiteral("1 file was") : english.toString(files) + " files were") +
               " saved in the folder\n< " + QDir::toNativeSeparators(out) + " >." +
               (done < n || files < done ? "\nThe files of the rows after them were not saved." : "");
    }

    const int n = static_cast<int>(SeparateFilesSaver::kMostPending) * 3;
    // The row at which the export waits for a sync held at the gate (0: none).
    int heldBy = 0;
    const QLocale english{QLocale::English, QLocale::UnitedStates};
    platform::Installed<GatedSync, framework::FileSystemSync> disk;
    framework::ScopedProgressClock clock;
    bool pressed = false;
    int rowsWhenPressed = 0;
    qint64 pressedAtMs = 0;
    // The user's clock and the sync as the first message opened (-1: none).
    qint64 messageAtMs = -1;
    bool heldAtMessage = false;
    ClockedPrompt clocked{prompt, [this] {
                              if (messageAtMs >= 0)
                                  return;
                              messageAtMs = clock.now;
                              heldAtMessage = disk.Held();
                          }};
    platform::ScopedSeam<framework::UserPrompt> clockedScope{clocked};
};

TEST_F(SlowDiskCancelTest, AnEscapeAmongTheRowsCountsTheFilesInPlace) {
    disk.passing = 1;  // the first commit lands, the second is held in its sync
    // The first commit holds the files handed over before the 600th row at
    // most; once kMostPending more wait and none is coming, the writer
    // commits them: the rows wait there until that sync is held, so that
    // the Escape comes among the rows, whatever the writer's pace.
    heldBy = 600 + static_cast<int>(SeparateFilesSaver::kMostPending) + 1;
    ASSERT_LT(heldBy, n);
    ExportCancelled();
    ASSERT_EQ(prompt.texts().size(), 1);
    const QString text = prompt.texts().front();
    const qsizetype at = text.indexOf(" rows; ");
    ASSERT_GT(at, 0) << text.toStdString();
    const int files = QLocale(QLocale::English).toInt(text.mid(at + 7).section(u' ', 0, 0));
    ASSERT_GT(files, 0) << text.toStdString();
    EXPECT_LE(files, 600);
    EXPECT_EQ(text, Cancelled(rowsWhenPressed, files));
    const QStringList written = Files();
    ASSERT_EQ(written.size(), files) << "the files the message counts, and no other";
    EXPECT_EQ(written.front(), name(0) + ".txt");
    EXPECT_EQ(written.back(), name(files - 1) + ".txt");
    EXPECT_EQ(Read(QDir(out).filePath(written.back())), ReportOf(files - 1));
}

// An Escape pressed while the last row is built is taken as the export
// ends, and answered at once while the first commit is held in its sync:
// no file is in place, and none is written once the sync goes on.
TEST_F(SlowDiskCancelTest, AnEscapeDuringTheLastRowIsAnsweredWithoutTheSync) {
    clock.onRead = nullptr;
    window.duringProcess = [this] {
        if (window.processed.size() == 600)
            disk.WaitForHeld();
        if (window.processed.size() == static_cast<size_t>(n)) {
            framework::ProgressWindow* p = cri_test::ShownProgressWindow();
            ASSERT_NE(p, nullptr);
            p->ProgressCancel().Push();
            clock.perRead = kMsPerLook;  // the user's clock runs on from the Escape
        }
    };
    EXPECT_FALSE(ExportPlainTextReports(window, options));
    EXPECT_TRUE(heldAtMessage) << "the message waited for the sync";
    EXPECT_EQ(prompt.texts(), QStringList({Cancelled(n, 0)}));
    disk.Open();
    framework::SaveQueue::FinishAll();
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_EQ(Files(), QStringList()) << "nothing written, nothing left beside";
}

// The first commit held in its sync from the 600th row on: the export ends
// at its last row, the sync still held, with nothing to tell; the files of
// every row are in place once the sync goes on.
TEST_F(SlowDiskCancelTest, AnExportWhoseSyncIsHeldEndsAtItsLastRow) {
    clock.onRead = nullptr;  // no Escape
    EXPECT_TRUE(ExportPlainTextReports(window, options));
    EXPECT_TRUE(disk.Held()) << "the export waited for the sync";
    EXPECT_EQ(prompt.texts(), QStringList());
    EXPECT_EQ(framework::SaveQueue::Pending(), 1);
    disk.Open();
    framework::SaveQueue::FinishAll();
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_EQ(prompt.texts(), QStringList());
    const QStringList written = Files();
    ASSERT_EQ(written.size(), n) << "every file, nothing left beside them";
    EXPECT_EQ(Read(QDir(out).filePath(written.back())), ReportOf(n - 1));
}

TEST_F(CriExportFilesTest, AFileThatCannotBeWrittenGetsTheNotSavedMessageWithoutTheQuestion) {
    AddRows({{QStringLiteral("Lamp")}, {QStringLiteral("Next")}});
    options.allRows = true;
    // A folder standing at the file's name cannot be written, also by root.
    QDir(out).mkdir(QStringLiteral("Lamp.txt"));
    AnswerFolder(out);
    EXPECT_FALSE(Export());
    EXPECT_EQ(prompt.texts(), QStringList({"Is a directory\nThe < Lamp.txt > file cannot be written: it is a folder.\r\n"
                                           "The data was NOT saved!" +
                                           NoneWritten()}));
    EXPECT_EQ(prompt.beeps(), 0);
    EXPECT_EQ(Files(), QStringList({"Lamp.txt"}));
    {
        // A read-only file (for root too, through the file layer's seam).
        QDir(out).rmdir(QStringLiteral("Lamp.txt"));
        const QString locked = QDir(out).filePath("Lamp.txt");
        Write(QStringLiteral("Lamp.txt"), "old");
        QFile::setPermissions(locked, QFile::ReadOwner);
        test_support::ScopedWriteFailures failures;
        test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, locked, locked);
        prompt.shown.clear();
        AnswerFolder(out);
        EXPECT_FALSE(Export());
        EXPECT_EQ(prompt.texts(), QStringList({"Permission denied\nThe < Lamp.txt > file cannot be replaced: there is no "
                                               "permission to change it.\r\nThe data was NOT saved!" + NoneWritten()}));
        EXPECT_EQ(Read(locked), "old");
    }
}

TEST_F(CriExportFilesTest, AFailedWriteLeavesTheOldFileWholeAndSaysTheFileWasNotSaved) {
    AddRows({{QStringLiteral("Lamp")}});
    options.allRows = true;
    Write(QStringLiteral("Lamp.txt"), "old");
    AnswerFolder(out);
    prompt.answer(PromptButton::Action);
    {
        // The file is handed over whole; its write fails behind the
        // windows, told once, whether the export saw it before its end or
        // not.
        FileSizeLimit limit(64);
        Export();
    }
    EXPECT_EQ(prompt.texts(), QStringList({"File < Lamp.txt > already exists. Click 'Continue' to overwrite.",
                                           "File too large\nThe < Lamp.txt > file could not be written.\r\nThe file was NOT "
                                           "saved!" + NoneWritten()}));
    EXPECT_EQ(Read(QDir(out).filePath("Lamp.txt")), "old");
    EXPECT_EQ(Files(), QStringList({"Lamp.txt"}));
}

TEST_F(CriExportFilesTest, NamesStayInsideTheFolder) {
    AddRows({{QStringLiteral("a/b")}, {QStringLiteral("../x")}, {QStringLiteral(" Lamp 1")}, {QStringLiteral("c:d*")}});
    options.allRows = true;
    AnswerFolder(out);
    EXPECT_TRUE(Export());
    EXPECT_EQ(Files(), QStringList({".._x.txt", "Lamp 1.txt", "a_b.txt", "c_d_.txt"}));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    // The report names the measurement as it is.
    EXPECT_TRUE(Read(QDir(out).filePath("a_b.txt")).contains("Test Source: \ta/b\r\n"));
    EXPECT_TRUE(Read(QDir(out).filePath(".._x.txt")).contains("Test Source: \t../x\r\n"));

    // A name that leaves nothing ends the export with the not-saved message.
    window.rows = {{QStringLiteral("First")}, {QStringLiteral("..")}, {QStringLiteral("Last")}};
    AnswerFolder(out);
    EXPECT_FALSE(Export());
    // The files before it are written, and the message says so.
    EXPECT_EQ(prompt.texts(), QStringList({"The < ...txt > file cannot be made: its name has no letter or digit.\r\nThe "
                                           "data was NOT saved!\nThe file < First.txt > "
                                           "was written in < " + QDir::toNativeSeparators(out) + " >."}));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath("First.txt")));
    EXPECT_FALSE(QFile::exists(QDir(out).filePath("Last.txt")));
}

TEST_F(CriExportFilesTest, ARefusedRowGetsNoFile) {
    AddRows({{QStringLiteral("A")}, {QStringLiteral("Dim"), false, false, true}, {QStringLiteral("C")}});
    options.allRows = true;
    AnswerFolder(out);
    EXPECT_TRUE(Export());
    EXPECT_EQ(Files(), QStringList({"A.txt", "C.txt"}));
    EXPECT_EQ(Read(QDir(out).filePath("C.txt")), ReportOf(2));
    // No row is checked: row 0 is the one processed again at the end.
    EXPECT_EQ(window.processed, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(CriExportFilesTest, NoChosenRowAsksNothingAndWritesNothing) {
    AddRows({{QStringLiteral("A")}, {QStringLiteral("B")}});
    options.allRows = false;
    EXPECT_TRUE(Export());
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(window.processed, (std::vector<int>{0}));
}

TEST_F(CriExportFilesTest, AFailureWhileBuildingShowsTheExceptionMessage) {
    AddRows({{QStringLiteral("A"), false, true}});
    options.allRows = true;
    window.throwOnSnapshot = true;
    // The folder is asked for before the rows are built.
    AnswerFolder(out);
    EXPECT_FALSE(Export());
    EXPECT_EQ(prompt.texts(),
              QStringList({framework::ExceptionMessage(
                  QStringLiteral("(Exception error) An Exception error occured when saving the file."),
                  QStringLiteral("index 101 outside 0 to 100"), 0)}));
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(window.processed, (std::vector<int>{0, 0}));
}

TEST_F(CriExportFilesTest, TheKeyPollAndTheHeldTimersPauseOnEveryWayOut) {
    AddRows({{QStringLiteral("A")}, {QStringLiteral("B")}});
    options.allRows = true;
    Timer tune{&owner, 1000, Timer::Mode::Single};
    Timer drop{&owner, 10, Timer::Mode::Off};
    Timer* held[] = {&tune, &drop};
    int checks = 0;
    window.duringProcess = [&] {
        EXPECT_EQ(poll.RunMode(), Timer::Mode::Off);
        EXPECT_EQ(tune.RunMode(), Timer::Mode::Off);
        ++checks;
    };
    AnswerFolder(out);
    EXPECT_TRUE(Export(held));
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(tune.RunMode(), Timer::Mode::Single);
    EXPECT_EQ(drop.RunMode(), Timer::Mode::Off);
    // Cancelled and failed exports give them back too.
    EXPECT_FALSE(Export(held));
    window.throwOnSnapshot = true;
    EXPECT_FALSE(Export(held));
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(tune.RunMode(), Timer::Mode::Single);
}

}  // namespace
