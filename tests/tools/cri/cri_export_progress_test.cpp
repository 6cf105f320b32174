// Exports of many rows show their progress; a cancel half way writes no
// file for the rows after it and leaves the old files as they were.

#include "cri_export_fixture.h"

#include "framework/qt_prompt.h"
#include "tests/support/filling_disk.h"
#include "tests/support/refused_threads.h"
#include "tests/support/write_failures.h"
#include "tests/tools/killed_save.h"
#include "tests/tools/progress_watch.h"
#include "tools/cri/cri_export_files.h"
#include "tests/support/key_text.h"
#include "tests/support/progress_times.h"

#include <QLabel>

#include <cerrno>

namespace cri_test {

namespace {

void writeOld(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old\n");
}

// The file dialogs, noting when each question came: the scripted progress
// clock's time then (unread), and whether long work was running.
class AskedDialogs : public framework::ScriptedFileDialogs {
public:
    QString Choose(const framework::FileRequest& request) override {
        auto* clock = dynamic_cast<framework::ScriptedProgressClock*>(&framework::ProgressClock::get());
        askedAt.push_back(clock ? clock->now : -1);
        runningWhenAsked = runningWhenAsked || framework::ProgressRun::Running();
        QString chosen = ScriptedFileDialogs::Choose(request);
        if (afterChoose)
            afterChoose();
        return chosen;
    }
    std::vector<qint64> askedAt;
    bool runningWhenAsked = false;
    // Runs as the dialog closes (the user's next key).
    std::function<void()> afterChoose;
};

// What `folder` holds now (hidden temporaries too), without waiting for the
// saves behind the windows: an export's own may still be under way.
QStringList entriesNow(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The prompts, noting with each what the folder `out` held as it opened
// (hidden temporaries too) and the window a box would open over.
class FolderPrompt : public framework::ScriptedPrompt {
public:
    void MsgBox(const QString& text) override {
        note();
        ScriptedPrompt::MsgBox(text);
    }
    framework::PromptButton ShowCaution(const framework::CautionDialog& d) override {
        note();
        return ScriptedPrompt::ShowCaution(d);
    }
    QString folder;
    std::vector<QStringList> entries;
    std::vector<QWidget*> over;

private:
    void note() {
        entries.push_back(entriesNow(folder));
        over.push_back(framework::QtPrompt::AskingWindow());
    }
};

// A window in front of the CRI window, away from it, as the main window
// may be once a dialog closed.
class FrontWindow : public framework::Window {
public:
    FrontWindow() : Window(QStringLiteral("FrontWindow")) {}

protected:
    void Layout() override { SetBounds(1200, 700, 300, 200); }
    void CreateControls() override {}
};

class CriExportProgressTest : public CriExportTest {
protected:
    // Cancel is pressed at the reading of the clock at `ms`, or Escape typed
    // into the focused window. Once the cancel is taken the clock stands
    // still: the export puts the files taken before it in place.
    void cancelAt(qint64 ms, bool escape = false) {
        clock.onRead = [this, ms, escape] {
            framework::ProgressWindow* p = ShownProgressWindow();
            if (p && p->CancelPressed())
                clock.perRead = 0;
            else if (p && clock.now == ms) {
                if (escape)
                    tool_test::TypeKey(Qt::Key_Escape);
                else
                    p->ProgressCancel().Push();
            }
        };
    }
    // "Save to file..." confirmed, the file or folder dialog answered `with`.
    void exportAnswering(const QString& with) {
        modal.steps.push_back([](framework::WindowCore& w) { dynamic_cast<tools::CRIexport&>(w).OKButton().Push(); });
        dialogs.answers.push_back(with);
        saveButton().Push();
    }
    // The line of the saving window once the save under way has lasted the
    // progress window's delay; empty while none shows.
    QString savingLine() {
        clock.now += framework::ProgressRun::kShowAfter;
        framework::SaveQueue::Tick();
        QWidget* saving = framework::SaveQueue::SavingWindow();
        const auto* what = saving && saving->isVisible() ? saving->findChild<QLabel*>("SavingWhat") : nullptr;
        return what ? what->text() : QString();
    }
    framework::ScopedProgressClock clock;
    platform::Installed<AskedDialogs, framework::FileDialogs> dialogs;
};

TEST_F(CriExportProgressTest, AOneFileExportAsksForItsFileFirstAndACancelHalfWayLeavesTheOldOne) {
    load(LightsFile(dir.filePath("lights.txt"), 120));
    ASSERT_EQ(cri().SAMPLES_Number, 120);
    const QString old = QDir(out).filePath("CRI report.txt");
    writeOld(old);
    GV::PrefCRI_FileOptions = 1;
    // 10 ms a row: the window is up before the first row, Escape comes at
    // the 79th (at a repaint, where the program takes the key).
    clock.perRead = 10;
    cancelAt(790, true);
    exportAnswering(old);
    // The save dialog came before the first row was built: a name typed at
    // once goes to it, not to the progress window.
    ASSERT_EQ(dialogs.askedAt.size(), 1u);
    EXPECT_EQ(dialogs.askedAt[0], 0) << "before any reading of the clock";
    EXPECT_FALSE(dialogs.runningWhenAsked);
    EXPECT_EQ(texts().last().toStdString(), "The export was cancelled after 80 of 120 rows; no file was saved.");
    EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
    EXPECT_EQ(readOut("CRI report.txt"), "old\n");
    EXPECT_EQ(outFiles(), QStringList({"CRI report.txt"}));
    EXPECT_FALSE(framework::ProgressRun::Running());
    EXPECT_EQ(checks().right(1), "x") << "the shown row stays";

    // Not cancelled: the file asked for first is written once the rows are built.
    clock.onRead = nullptr;
    exportAnswering(old);
    EXPECT_NE(readOut("CRI report.txt"), "old\n");
    EXPECT_TRUE(readOut("CRI report.txt").contains("L120"));
    EXPECT_FALSE(dialogs.runningWhenAsked);
}

// Once its rows are made, the one file is written behind the windows as
// every save is: the export returns while the disk holds the file's sync,
// with no progress or modal window left, the CRI window takes a key typed
// then (Down in the list moves to the next row), and the saving window names
// the file until it is whole. The file then holds every row, and nothing is
// left beside it.
TEST_F(CriExportProgressTest, TheOneFileIsWrittenBehindTheWindowsAndAKeyDuringItsSyncIsAnswered) {
    load(LightsFile(dir.filePath("lights.txt"), 12));
    const QString old = QDir(out).filePath("CRI report.txt");
    writeOld(old);
    GV::PrefCRI_FileOptions = 1;
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    clock.perRead = 10;
    bool shownAtFirst = false;
    clock.onRead = [&] {
        if (ShownProgressWindow() && disk.Reached() == 0 && clock.now < test_support::kProgressShowsAfterMs)
            shownAtFirst = true;
    };
    exportAnswering(old);
    EXPECT_TRUE(shownAtFirst) << "the rows' progress shows before the first row";
    EXPECT_TRUE(disk.WaitUntilReached()) << "the file's write reached its sync";
    EXPECT_EQ(framework::SaveQueue::Pending(), 1) << "the export returned while its file waits in the sync";
    EXPECT_EQ(framework::SaveQueue::Pending(cri().Self()), 1) << "the CRI window's close waits for it";
    EXPECT_FALSE(framework::ProgressRun::Running());
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A key pressed in the window while the sync is held is answered.
    list().ClickCell(0, 1);
    list().CloseEditor();
    list().TypeKey(Qt::Key_Down);
    EXPECT_EQ(list().EditRow(), 1) << "the key waited for the sync";
    EXPECT_EQ(checks(), ".x..........");

    // The saving window while the write lasts, gone once the file is whole.
    clock.onRead = nullptr;
    EXPECT_EQ(savingLine(), "Saving < CRI report.txt >");
    EXPECT_EQ(QFileInfo(old).size(), 4) << "the old file stands until the new one is whole";
    disk.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
    EXPECT_EQ(framework::SaveQueue::Pending(), 0);
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_EQ(texts(), QStringList());
    const QString file = readOut("CRI report.txt");
    EXPECT_TRUE(file.startsWith("CGATS.17\r\n")) << file.left(40).toStdString();
    EXPECT_TRUE(file.contains("NUMBER_OF_SETS\t12\r\n") && file.contains("\"L12\"")) << "every row";
    EXPECT_TRUE(file.endsWith("\r\n"));
    EXPECT_EQ(tool_test::FolderEntries(out), QStringList({"CRI report.txt"})) << "no temporary file is left";
}

// A write that fails behind the windows is told when it fails, with the
// file and the system's reason; the old file stays as it was.
TEST_F(CriExportProgressTest, AOneFileWriteThatFailsBehindTheWindowsIsToldWhenItFails) {
    load(LightsFile(dir.filePath("lights.txt"), 12));
    const QString old = QDir(out).filePath("CRI report.txt");
    writeOld(old);
    GV::PrefCRI_FileOptions = 1;
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Sync, ENOSPC);
    exportAnswering(old);
    EXPECT_EQ(texts(), QStringList()) << "nothing is told before the write fails";
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(texts(), QStringList({"No space left on device\nThe < CRI report.txt > file could not be written to "
                                    "the disk.\nThe data was NOT saved!"}));
    EXPECT_EQ(readOut("CRI report.txt"), "old\n");
    EXPECT_EQ(tool_test::FolderEntries(out), QStringList({"CRI report.txt"}));
}

// The separate files are written behind the windows as every save is: the
// export ends at once while the disk holds their sync, with no progress or
// modal window left, a key typed in the CRI window then is answered, and the
// saving window names the first file while they last; the CRI window's close
// waits for them. Once the sync goes on every file is there and nothing is
// left beside them.
TEST_F(CriExportProgressTest, TheSeparateFilesAreWrittenBehindTheWindowsAndAKeyDuringTheirSyncIsAnswered) {
    load(LightsFile(dir.filePath("six.txt"), 6));
    ASSERT_EQ(cri().SAMPLES_Number, 6);
    GV::PrefCRI_FileOptions = 0;
    for (const char* type : {"CGATS", "Text"}) {
        SCOPED_TRACE(type);
        GV::PrefExport_FileType = QString::fromLatin1(type);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        prompt.shown.clear();
        test_support::HeldSync disk;
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        clock.perRead = 10;
        exportAnswering(out);
        EXPECT_TRUE(disk.WaitUntilReached()) << "the files' write reached its sync";
        EXPECT_EQ(framework::SaveQueue::Pending(cri().Self()), 1) << "the export returned while its files wait";
        EXPECT_FALSE(framework::ProgressRun::Running());
        EXPECT_EQ(ShownProgressWindow(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(entriesNow(out), QStringList()) << "no file is in place before the sync";

        // A key pressed in the window while the sync is held is answered.
        list().ClickCell(0, 1);
        list().CloseEditor();
        list().TypeKey(Qt::Key_Down);
        EXPECT_EQ(list().EditRow(), 1) << "the key waited for the sync";

        EXPECT_EQ(savingLine(), "Saving < L1.txt >");
        disk.Release();
        framework::SaveQueue::FinishAll();
        EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
        EXPECT_FALSE(disk.WaitedOut());
        EXPECT_EQ(texts(), QStringList());
        EXPECT_EQ(tool_test::FolderEntries(out),
                  QStringList({"L1.txt", "L2.txt", "L3.txt", "L4.txt", "L5.txt", "L6.txt"}))
            << "every file, nothing left beside them";
        EXPECT_TRUE(readOut("L6.txt").contains("L6"));
    }
}

// "One file + Separate files": a Cancel in the one file's rows ends the
// whole export there, with its own message: no notice, no folder question
// and no separate file, whichever their type.
TEST_F(CriExportProgressTest, ACancelInTheOneFilesRowsEndsTheWholeExport) {
    load(LightsFile(dir.filePath("lights.txt"), 20));
    const QString one = QDir(out).filePath("CRI report.txt");
    for (const int option : {2, 3}) {
        for (const char* type : {"CGATS", "Plain text"}) {
            SCOPED_TRACE(option);
            SCOPED_TRACE(type);
            GV::PrefExport_FileType = QString::fromLatin1(type);
            QDir(out).removeRecursively();
            QDir().mkpath(out);
            prompt.shown.clear();
            dialogs.requests.clear();
            dialogs.answers.clear();
            clock.now = 0;
            clock.perRead = 10;
            cancelAt(90);
            // The option is set past the dialog, as a preferences file can.
            modal.steps.push_back([option](framework::WindowCore& w) {
                dynamic_cast<tools::CRIexport&>(w).OKButton().Push();
                GV::PrefCRI_FileOptions = option;
            });
            dialogs.answers.push_back(one);
            // The folder, should the separate files be asked for.
            dialogs.answers.push_back(out);
            saveButton().Push();
            framework::SaveQueue::FinishAll();
            ASSERT_EQ(texts().size(), 1) << texts().join(" / ").toStdString();
            EXPECT_TRUE(texts()[0].startsWith("The export was cancelled after ")) << texts()[0].toStdString();
            EXPECT_TRUE(texts()[0].endsWith(" of 20 rows; no file was saved.")) << texts()[0].toStdString();
            ASSERT_EQ(dialogs.requests.size(), 1u) << "a question after the cancel";
            EXPECT_EQ(dialogs.requests[0].kind, framework::FileRequest::Save);
            EXPECT_EQ(outFiles(), QStringList());
        }
    }
}

// The temporary folder fills while the rows are built (its disk takes the
// first scratch piece in part), or the scratch files' thread cannot be
// started (the system at its thread limit): the export stops there with
// the system's reason, the old file as it was and nothing left in either
// folder, and no thread is left counted.
TEST_F(CriExportProgressTest, AScratchDiskThatFillsMidExportEndsItWithItsReasonAndKeepsTheOldFile) {
    // Rows of 71 spectral values and the colorimetry: more than a section
    // keeps in memory.
    load(LightsFile(dir.filePath("lights.txt"), 640));
    const QString old = QDir(out).filePath("CRI report.txt");
    GV::PrefCRI_FileOptions = 1;
    const QString scratch = dir.filePath("scratch");
    QDir().mkpath(scratch);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch));
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "no thread" : "a full disk");
        writeOld(old);
        prompt.shown.clear();
        test_support::FillingDisk disk(100000, 40000);
        const platform::ScopedSeam<framework::ScratchDisk> full(disk);
        test_support::ScopedRefusedThreads threads;
        if (refused)
            threads.Refuse("export writer");
        exportAnswering(old);
        framework::SaveQueue::FinishAll();
        // The scratch thread, if any, ends once it has closed its files.
        EXPECT_TRUE(tools::cri::SeparateFilesSaver::WritersEnded(30000)) << "a thread stays counted";
        EXPECT_EQ(texts(), QStringList({QString(refused ? "Resource temporarily unavailable" : "No space left on device") +
                                        "\nThe < CRI report.txt > file could not be written.\nThe data was NOT saved!"}));
        EXPECT_EQ(readOut("CRI report.txt"), "old\n");
        EXPECT_EQ(tool_test::FolderEntries(out), QStringList({"CRI report.txt"}));
        EXPECT_EQ(tool_test::FolderEntries(scratch), QStringList());
    }
    qputenv("TMPDIR", oldTemp);
    EXPECT_FALSE(framework::ProgressRun::Running());
}

TEST_F(CriExportProgressTest, ASeparateFilesExportCancelledHalfWayKeepsTheLaterOldFiles) {
    for (const char* type : {"CGATS", "Text"}) {
        SCOPED_TRACE(type);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
        clock.now = 0;
        clock.perRead = 0;
        clock.onRead = nullptr;
        load(LightsFile(dir.filePath("six.txt"), 6));
        ASSERT_EQ(cri().SAMPLES_Number, 6);
        writeOld(QDir(out).filePath("L4.txt"));
        GV::PrefExport_FileType = QString::fromLatin1(type);
        prompt.shown.clear();
        dialogs.askedAt.clear();
        // 300 ms a row: the window is up at the second, Cancel (Escape for
        // the plain text) comes at the third.
        clock.perRead = 300;
        cancelAt(1200, GV::PrefExport_FileType == "Text");
        exportAnswering(out);
        ASSERT_EQ(dialogs.askedAt.size(), 1u);
        EXPECT_FALSE(dialogs.runningWhenAsked) << "the folder is asked for before the rows are built";
        EXPECT_EQ(texts().last(), "The export was cancelled after 3 of 6 rows; 3 files were saved in the folder\n< " +
                                      QDir::toNativeSeparators(out) +
                                      " >.\nThe files of the rows after them were not saved.");
        EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
        EXPECT_EQ(outFiles(), QStringList({"L1.txt", "L2.txt", "L3.txt", "L4.txt"}));
        EXPECT_EQ(readOut("L4.txt"), "old\n");
        EXPECT_NE(readOut("L3.txt"), "");
        for (const QString& t : texts())
            EXPECT_FALSE(t.contains("already exists")) << "no question for a file the export does not reach";
    }
}

// A separate-files export shows its progress before its first row, and an
// Escape pressed at any moment after the folder was chosen cancels it: one
// typed into the progress window, and one pressed as the folder dialog
// closed, which the program had not taken yet when the export began.
TEST_F(CriExportProgressTest, ASeparateFilesExportTakesAnEscapeFromItsFirstMoment) {
    load(LightsFile(dir.filePath("six.txt"), 6));
    ASSERT_EQ(cri().SAMPLES_Number, 6);
    cri().Show();
    const QString folder = QDir::toNativeSeparators(out);
    for (const char* type : {"CGATS", "Text"}) {
        SCOPED_TRACE(type);
        GV::PrefExport_FileType = QString::fromLatin1(type);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        prompt.shown.clear();
        // 10 ms a row: a window shown after half a second of work would come
        // after the 50th row. The Escape is typed at the first reading that
        // finds a window, and taken at the next repaint, 40 ms on.
        clock.now = 0;
        clock.perRead = 10;
        bool typed = false;
        clock.onRead = [&typed, this] {
            if (ShownProgressWindow() && ShownProgressWindow()->CancelPressed())
                clock.perRead = 0;  // the files taken before it go in place
            if (!typed && ShownProgressWindow()) {
                typed = true;
                tool_test::TypeKey(Qt::Key_Escape);
            }
        };
        exportAnswering(out);
        EXPECT_TRUE(typed) << "no progress window while the rows were built";
        EXPECT_EQ(texts().last(), "The export was cancelled after 4 of 6 rows; 4 files were saved in the folder\n< " +
                                      folder + " >.\nThe files of the rows after them were not saved.");
        EXPECT_EQ(outFiles(), QStringList({"L1.txt", "L2.txt", "L3.txt", "L4.txt"}));

        QDir(out).removeRecursively();
        QDir().mkpath(out);
        clock.onRead = nullptr;
        dialogs.afterChoose = [] {
            for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(cri().Self(), new QKeyEvent(t, Qt::Key_Escape, Qt::NoModifier,
                                                                        test_support::PlatformText(Qt::Key_Escape)));
        };
        exportAnswering(out);
        dialogs.afterChoose = nullptr;
        // Nothing was written: no folder, no later rows to speak of.
        EXPECT_EQ(texts().last(), "The export was cancelled after 0 of 6 rows; no file was saved.");
        EXPECT_EQ(outFiles(), QStringList());
        EXPECT_FALSE(framework::ProgressRun::Running());
    }
}

// Every way a separate-files export stops says what is so when its message
// opens: the files written before it are in place under their own names,
// counted, with the folder named; the progress window and the messages open
// over the CRI window, whatever window is in front.
class SeparateFilesStopTest : public CriExportProgressTest {
protected:
    void SetUp() override {
        CriExportProgressTest::SetUp();
        folderPrompt.folder = out;
        load(LightsFile(dir.filePath("six.txt"), 6));
        ASSERT_EQ(cri().SAMPLES_Number, 6);
        cri().Show();
        front = framework::Create<FrontWindow>();
        front->Show();
        ASSERT_NE(front->Left(), cri().Left());
        // The progress window's place, each time the clock is read.
        clock.onRead = [this] {
            if (framework::ProgressWindow* p = ShownProgressWindow()) {
                progressCentre = QRect(p->Left(), p->Top(), p->Width(), p->Height()).center();
                if (cancelAtMs >= 0 && clock.now == cancelAtMs) {
                    p->ProgressCancel().Push();
                    clock.perRead = 0;  // the files taken before it go in place
                }
            }
        };
    }
    // A new round of `type` files into an empty folder, 300 ms a row.
    void begin(const char* type) {
        GV::PrefExport_FileType = QString::fromLatin1(type);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        folderPrompt.shown.clear();
        folderPrompt.entries.clear();
        folderPrompt.over.clear();
        progressCentre.reset();
        clock.now = 0;
        clock.perRead = 300;
    }
    // The texts of the messages (no questions).
    QStringList messages() const {
        QStringList m;
        for (const auto& shown : folderPrompt.shown)
            if (shown.kind == framework::ScriptedPrompt::Shown::Message)
                m << shown.text;
        return m;
    }
    QString cancelled(int done, int files) const {
        const QString count = files == 1 ? QStringLiteral("1 file was") : QString::number(files) + " files were";
        return QStringLiteral("The export was cancelled after %1 of 6 rows; ").arg(done) + count +
               " saved in the folder\n< " + QDir::toNativeSeparators(out) +
               " >.\nThe files of the rows after them were not saved.";
    }
    void expectOverCri() {
        const QRect c(cri().Left(), cri().Top(), cri().Width(), cri().ShownContentHeight());
        for (QWidget* w : folderPrompt.over)
            EXPECT_EQ(w, cri().Self()) << "a message over another window";
        if (progressCentre) {
            EXPECT_LE((*progressCentre - c.center()).manhattanLength(), 4) << "the progress window is not over CRI";
        }
    }

    platform::Installed<FolderPrompt, framework::UserPrompt> folderPrompt;
    QPointer<FrontWindow> front;
    std::optional<QPoint> progressCentre;
    qint64 cancelAtMs = -1;
};

TEST_F(SeparateFilesStopTest, ACancelInTheProgressWritesTheFilesBeforeItsMessage) {
    for (const char* type : {"CGATS", "Text"}) {
        SCOPED_TRACE(type);
        // 300 ms a row: the window is up at the second, Cancel at the third.
        begin(type);
        cancelAtMs = 1200;
        exportAnswering(out);
        ASSERT_EQ(messages(), QStringList({cancelled(3, 3)}));
        ASSERT_TRUE(progressCentre.has_value()) << "the progress window showed";
        // As the message opened the files were there under their own names.
        EXPECT_EQ(folderPrompt.entries.back(), QStringList({"L1.txt", "L2.txt", "L3.txt"}));
        expectOverCri();
    }
}

TEST_F(SeparateFilesStopTest, CancelOnTheOverwriteQuestionEndsWithTheCancelledMessage) {
    for (const char* type : {"CGATS", "Text"}) {
        SCOPED_TRACE(type);
        begin(type);
        writeOld(QDir(out).filePath("L4.txt"));
        // Escape on the question answers Cancel.
        folderPrompt.answer(framework::PromptButton::Cancel);
        exportAnswering(out);
        // The files before it are written behind the windows, and the
        // message counts them once they are in place.
        framework::SaveQueue::FinishAll();
        ASSERT_EQ(folderPrompt.texts(), QStringList({"File < L4.txt > already exists. Click 'Continue' to overwrite.",
                                                     cancelled(3, 3)}));
        ASSERT_EQ(folderPrompt.entries.size(), 2u);
        EXPECT_EQ(folderPrompt.entries[1], QStringList({"L1.txt", "L2.txt", "L3.txt", "L4.txt"}));
        EXPECT_EQ(readOut("L4.txt"), "old\n");
        expectOverCri();
    }
}

// A full disk at the fourth file: the system's reason first, then the
// file, then which files were written before it.
TEST_F(SeparateFilesStopTest, AFailureSaysTheReasonFirstAndWhatWasWritten) {
    for (const char* type : {"CGATS", "Text"}) {
        SCOPED_TRACE(type);
        begin(type);
        test_support::ScopedWriteFailures failures;
        failures.Fail(framework::SaveStep::Write, ENOSPC, QStringLiteral("L4.txt"));
        exportAnswering(out);
        // Told once the save behind the windows has ended.
        framework::SaveQueue::FinishAll();
        const QString le = GV::PrefExport_FileType == "Text" ? QStringLiteral("\r\n") : QStringLiteral("\n");
        const QString notSaved = GV::PrefExport_FileType == "Text" ? QStringLiteral("The file was NOT saved!")
                                                                   : QStringLiteral("The data was NOT saved!");
        ASSERT_EQ(messages(), QStringList({"No space left on device\nThe < L4.txt > file could not be written." +
                                           le + notSaved + "\nThe 3 files < L1.txt > to < L3.txt > were written in < " +
                                           QDir::toNativeSeparators(out) + " >."}));
        EXPECT_EQ(folderPrompt.entries.back(), QStringList({"L1.txt", "L2.txt", "L3.txt"}));
        expectOverCri();
    }
}


// Each step of the write that fails (the file made, written, synced, put in
// place) is told as what failed and the system's reason, by the one-file
// export and by the separate-files exports of both types: never as another
// program holding the file.
class FailedStepTest : public CriExportProgressTest {
protected:
    void SetUp() override {
        CriExportProgressTest::SetUp();
        load(LightsFile(dir.filePath("six.txt"), 6));
    }
    void begin(const char* type) {
        GV::PrefExport_FileType = QString::fromLatin1(type);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        prompt.shown.clear();
    }
    QStringList messages() const { return texts(); }
};

TEST_F(FailedStepTest, EveryFailedStepSaysWhatFailedAndWhy) {
    using framework::SaveStep;
    struct Case {
        SaveStep step;
        int error;
        QString told;
    };
    const Case cases[] = {
        {SaveStep::Open, ENOSPC, "No space left on device\nThe < %1 > file could not be made in its folder."},
        {SaveStep::Open, EDQUOT, "Disk quota exceeded\nThe < %1 > file could not be made in its folder."},
        {SaveStep::Write, EIO, "Input/output error\nThe < %1 > file could not be written."},
        {SaveStep::Sync, EIO, "Input/output error\nThe < %1 > file could not be written to the disk."},
        {SaveStep::Rename, EIO, "Input/output error\nThe < %1 > file could not be put in place under its name."},
        {SaveStep::Rename, ENOSPC, "No space left on device\nThe < %1 > file could not be put in place under its name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        // The one file.
        begin("CGATS");
        GV::PrefCRI_FileOptions = 1;
        const QString one = QDir(out).filePath("whole.txt");
        writeOld(one);
        {
            test_support::ScopedWriteFailures failures;
            failures.Fail(c.step, c.error);
            exportAnswering(one);
            framework::SaveQueue::FinishAll();
        }
        EXPECT_EQ(messages(), QStringList({c.told.arg("whole.txt") + "\nThe data was NOT saved!"}));
        EXPECT_EQ(readOut("whole.txt"), "old\n");
        // The separate files of each type.
        GV::PrefCRI_FileOptions = 0;
        for (const char* type : {"CGATS", "Text"}) {
            SCOPED_TRACE(type);
            begin(type);
            test_support::ScopedWriteFailures failures;
            failures.Fail(c.step, c.error);
            exportAnswering(out);
            framework::SaveQueue::FinishAll();
            const bool text = GV::PrefExport_FileType == "Text";
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages()[0].startsWith(c.told.arg("L1.txt") + (text ? "\r\nThe file was NOT saved!\n"
                                                                               : "\nThe data was NOT saved!\n")))
                << messages()[0].toStdString();
        }
    }
}

}  // namespace

}  // namespace cri_test
