/*
 * Checks two groups of helpers: the choice of the frontmost tool's title from the window list, and
 * the finding of files in the program and user folders. The first fixture fills the shared window
 * list with real widgets. The second builds its paths on a temporary folder made anew for each
 * test, so no files carry over.
 */
#include "shell/application_utilities.h"

#include "framework/paths.h"
#include "framework/system_opener.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gv = GlobalVariables;

namespace {

class FrontmostToolTest : public ::testing::Test {
protected:
    void SetUp() override { framework::WindowList::instance().Clear(); }
    // Runs before the fixture's members are destroyed, so the list is emptied while the widgets it
    // names still exist.
    void TearDown() override { framework::WindowList::instance().Clear(); }
    // Opens a window in front of the others.
    QWidget* open(const QString& title, bool visible) {
        auto w = std::make_unique<QWidget>();
        w->setWindowTitle(title);
        if (visible)
            w->show();
        framework::WindowList::instance().Added(w.get(), "Tool");
        // The move hands over ownership only; the widget stays at the address just given to the
        // list.
        windows_.push_back(std::move(w));
        return windows_.back().get();
    }
    std::vector<std::unique_ptr<QWidget>> windows_;
};

TEST_F(FrontmostToolTest, PicksTheFrontVisibleNonMainWindow) {
    EXPECT_EQ(gv::frontmostTool(), "Zelvarin Tessara");  // no window at all
    open("Zelvarin Tessara 6.0", false);
    EXPECT_EQ(gv::frontmostTool(), "Zelvarin Tessara 6.0");  // the only window, hidden or not
    open("CRI", false);
    // Two windows are listed and both are hidden, so the fixed name comes back, without the 6.0 of
    // the main window's title.
    EXPECT_EQ(gv::frontmostTool(), "Zelvarin Tessara");  // hidden tools are passed over
    open("Munsell", true);
    open("RGB vs RGB", true);
    EXPECT_EQ(gv::frontmostTool(), "RGB vs RGB");
    open("zelvarin tessara about", true);  // the marker in other letter case
    EXPECT_EQ(gv::frontmostTool(), "RGB vs RGB");
    open("Preferences", true);  // a dialog in front counts too
    EXPECT_EQ(gv::frontmostTool(), "Preferences");
}

class FilesTest : public ::testing::Test {
protected:
    FilesTest() : paths_(root_.path()) {}
    QString program(const QString& name) const { return QDir(paths_.paths().ProgramFolder()).filePath(name); }
    QString userCopy() const {
        return QDir(paths_.paths().DocumentsFolder()).filePath("Zelvarin/ColorDecks_R2.zvd");
    }
    // Replaces any earlier content, and the file is closed on return, so a read that follows sees
    // it all. A failed open ends only this helper, not the calling test.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Declared before paths_, which is built from its path, and so destroyed after it.
    QTemporaryDir root_;
    framework::ScopedPaths paths_;
};

TEST_F(FilesTest, ColourDeckDatabaseIsCopiedOnFirstUseOnly) {
    // The zero byte is added apart because converting a literal stops at the first one: 15 + 1 +
    // 5000 = 5016 bytes.
    const QByteArray shipped = QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(5000, 'd');
    write(program("ColorDecks_R2.zvd"), shipped);

    // The call must also leave the user's folder in place: the test never makes it, and the later
    // write needs it.
    EXPECT_EQ(gv::GetColorDecks(), userCopy());
    EXPECT_EQ(read(userCopy()), shipped);
    // The user's copy is never replaced by a newer shipped one.
    write(userCopy(), "user's own");
    write(program("ColorDecks_R2.zvd"), "newer");
    EXPECT_EQ(gv::GetColorDecks(), userCopy());
    EXPECT_EQ(read(userCopy()), "user's own");
    // A deleted copy is made again; no temporary file stays behind.
    QFile::remove(userCopy());
    gv::GetColorDecks();
    EXPECT_EQ(read(userCopy()), "newer");
    EXPECT_EQ(QDir(QFileInfo(userCopy()).path()).entryList(QDir::Files), QStringList{"ColorDecks_R2.zvd"});

    // Missing everywhere: the path is still the user's, and no file appears.
    QFile::remove(userCopy());
    // With the shipped file left in place, the call would make the copy again, as above.
    QFile::remove(program("ColorDecks_R2.zvd"));
    EXPECT_EQ(gv::GetColorDecks(), userCopy());
    EXPECT_FALSE(QFile::exists(userCopy()));
    EXPECT_TRUE(QDir(QFileInfo(userCopy()).path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FilesTest, HelpManualOpensOrIsReportedMissing) {
    framework::ScopedRecordingOpener opener;
    framework::ScopedScriptedPrompt prompt;
    gv::OpenHelpManual();
    EXPECT_TRUE(opener.requests.isEmpty());
    // Ends the test on an empty list, since the next check reads element 0.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "The Tessara Help file cannot be found!\n\nPlease check that the \"Tessara_Help.pdf\" file is "
              "located in the Tessara application folder.");

    write(program("Tessara_Help.pdf"), "%PDF-1.4");
    gv::OpenHelpManual();
    EXPECT_EQ(opener.requests, QStringList{"file:" + program("Tessara_Help.pdf")});
    // Still 1: the successful open added no message.
    EXPECT_EQ(prompt.texts().size(), 1);
}

}  // namespace
