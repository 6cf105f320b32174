// Exports of many rows show their progress; a cancel half way writes no
// file for the rows after it and leaves the old files as they were.

#include "cri_export_fixture.h"

#include "tests/tools/progress_watch.h"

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
        return ScriptedFileDialogs::Choose(request);
    }
    std::vector<qint64> askedAt;
    bool runningWhenAsked = false;
};

class CriExportProgressTest : public CriExportTest {
protected:
    // Cancel is pressed at the reading of the clock at `ms`, or Escape typed
    // into the focused window.
    void cancelAt(qint64 ms, bool escape = false) {
        clock.onRead = [this, ms, escape] {
            if (framework::ProgressWindow* p = ShownProgressWindow(); p && clock.now == ms) {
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
    framework::ScopedProgressClock clock;
    platform::Installed<AskedDialogs, framework::FileDialogs> dialogs;
};

TEST_F(CriExportProgressTest, AOneFileExportAsksForItsFileFirstAndACancelHalfWayLeavesTheOldOne) {
    load(LightsFile(dir.filePath("lights.txt"), 120));
    ASSERT_EQ(cri().SAMPLES_Number, 120);
    const QString old = QDir(out).filePath("CRI report.txt");
    writeOld(old);
    GV::PrefCRI_FileOptions = 1;
    // 10 ms a row: the window is up at the 50th, Escape comes at the 79th
    // (at a repaint, where the program takes the key).
    clock.perRead = 10;
    cancelAt(790, true);
    exportAnswering(old);
    // The save dialog came before the first row was built: a name typed at
    // once goes to it, not to the progress window.
    ASSERT_EQ(dialogs.askedAt.size(), 1u);
    EXPECT_EQ(dialogs.askedAt[0], 0) << "before any reading of the clock";
    EXPECT_FALSE(dialogs.runningWhenAsked);
    EXPECT_EQ(texts().last().toStdString(), "The export was cancelled after 78 of 120 rows; no file was saved.");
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
        EXPECT_EQ(texts().last(),
                  "The export was cancelled after 3 of 6 rows; the files of the rows after them were not saved.");
        EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
        EXPECT_EQ(outFiles(), QStringList({"L1.txt", "L2.txt", "L3.txt", "L4.txt"}));
        EXPECT_EQ(readOut("L4.txt"), "old\n");
        EXPECT_NE(readOut("L3.txt"), "");
        for (const QString& t : texts())
            EXPECT_FALSE(t.contains("already exists")) << "no question for a file the export does not reach";
    }
}

}  // namespace

}  // namespace cri_test
