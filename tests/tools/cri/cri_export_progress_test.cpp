// Exports of many rows show their progress; a cancel half way writes no
// file for the rows after it and leaves the old files as they were.

#include "cri_export_fixture.h"


namespace cri_test {

namespace {

void writeOld(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old\n");
}

class CriExportProgressTest : public CriExportTest {
protected:
    // Cancel is pressed at the reading of the clock at `ms`.
    void cancelAt(qint64 ms) {
        clock.onRead = [this, ms] {
            if (framework::ProgressWindow* p = ShownProgressWindow(); p && clock.now == ms)
                p->ProgressCancel().Push();
        };
    }
    framework::ScopedProgressClock clock;
};

TEST_F(CriExportProgressTest, AOneFileExportCancelledHalfWayAsksForNoFileAndLeavesTheOldOne) {
    load(LightsFile(dir.filePath("lights.txt"), 120));
    ASSERT_EQ(cri().SAMPLES_Number, 120);
    const QString old = QDir(out).filePath("CRI report.txt");
    writeOld(old);
    GV::PrefCRI_FileOptions = 1;
    // 10 ms a row: the window is up at the 50th, Cancel comes at the 80th.
    clock.perRead = 10;
    cancelAt(800);
    exportTo(old);
    EXPECT_EQ(texts().last(), "The export was cancelled after 79 of 120 rows; no file was saved.");
    EXPECT_TRUE(fileDialogs.requests.empty()) << "no save dialog after a cancel";
    EXPECT_EQ(readOut("CRI report.txt"), "old\n");
    EXPECT_EQ(outFiles(), QStringList({"CRI report.txt"}));
    EXPECT_FALSE(framework::ProgressRun::Running());
    EXPECT_EQ(checks().right(1), "x") << "the shown row stays";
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
        // 300 ms a row: the window is up at the second, Cancel comes at the third.
        clock.perRead = 300;
        cancelAt(1200);
        exportTo(out);
        EXPECT_EQ(texts().last(),
                  "The export was cancelled after 3 of 6 rows; the files of the rows after them were not saved.");
        EXPECT_EQ(outFiles(), QStringList({"L1.txt", "L2.txt", "L3.txt", "L4.txt"}));
        EXPECT_EQ(readOut("L4.txt"), "old\n");
        EXPECT_NE(readOut("L3.txt"), "");
        for (const QString& t : texts())
            EXPECT_FALSE(t.contains("already exists")) << "no question for a file the export does not reach";
    }
}

}  // namespace

}  // namespace cri_test
