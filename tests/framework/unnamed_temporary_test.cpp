// A whole-file write's temporary file has no name while it fills and syncs:
// whatever moment a kill comes at before the rename, nothing of the save is
// left in the folder, which need not be one that the start-up sweeps.

#include "framework/aside_syncs.h"
#include "framework/whole_file_writer.h"
#include "framework/whole_files_batch.h"
#include "tests/support/filling_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool makesUnnamedFiles(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(UnnamedTemporary, NothingOfASaveIsInTheFolderUntilItsRename) {
    QTemporaryDir dir;
    if (!makesUnnamedFiles(dir.path()))
        GTEST_SKIP() << "this file system makes no unnamed files: the named temporaries' tests hold there";
    const QString path = dir.filePath("r.png");
    write(path, "old");
    // A save held in its sync: the folder holds the old file alone, as a kill
    // there would leave it.
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    bool written = false;
    std::thread saving([&] { written = framework::WriteFileWhole(path, QByteArray(95611, 'x')); });
    EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
    EXPECT_EQ(entries(dir.path()), QStringList{"r.png"});
    EXPECT_EQ(read(path), "old");
    disk.Release();
    saving.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(read(path), QByteArray(95611, 'x'));
    EXPECT_EQ(entries(dir.path()), QStringList{"r.png"});

    // A batch's files too, until its renames.
    framework::WholeFilesBatch batch;
    ASSERT_TRUE(batch.Add(dir.filePath("a.txt"), "a"));
    ASSERT_TRUE(batch.Add(dir.filePath("b.txt"), "b"));
    EXPECT_EQ(entries(dir.path()), QStringList{"r.png"});
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(entries(dir.path()), QStringList({"a.txt", "b.txt", "r.png"}));
    EXPECT_EQ(read(dir.filePath("b.txt")), "b");
}

// A save stopped at the rename's last moment (the seam fails it) takes its
// file away: the target as it was, nothing beside it.
TEST(UnnamedTemporary, AFailedRenameLeavesTheTargetAndNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.txt");
    write(path, "old");
    struct FailRename : framework::FileWriteSeam {
        int At(framework::SaveStep step, const QString&) override {
            return step == framework::SaveStep::Rename ? EIO : 0;
        }
    } failing;
    const platform::ScopedSeam<framework::FileWriteSeam> seam(failing);
    framework::WriteFailure failure;
    EXPECT_FALSE(framework::WriteFileWhole(path, "new", &failure));
    EXPECT_EQ(failure.step, framework::SaveStep::Rename);
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(entries(dir.path()), QStringList{"r.txt"});
}

// A file synced aside is whole under its name when the write returns, while
// its sync is still held; a failure before the rename leaves the target as
// it was and nothing beside it.
TEST(UnnamedTemporary, AFileSyncedAsideIsInPlaceBeforeItsSync) {
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.zvd");
    test_support::HeldSync disk;
    {
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        ASSERT_TRUE(framework::WriteFileWholeSyncedAside(path, QByteArray(70000, 'd')));
        EXPECT_EQ(read(path), QByteArray(70000, 'd'));
        EXPECT_EQ(entries(dir.path()), QStringList{"copy.zvd"});
        EXPECT_TRUE(disk.WaitUntilReached()) << "its sync runs aside";
        disk.Release();
        framework::WaitForAsideSyncs();
    }
    EXPECT_FALSE(disk.WaitedOut());
    struct FailRename : framework::FileWriteSeam {
        int At(framework::SaveStep step, const QString&) override {
            return step == framework::SaveStep::Rename ? EIO : 0;
        }
    } failing;
    const platform::ScopedSeam<framework::FileWriteSeam> seam(failing);
    framework::WriteFailure failure;
    EXPECT_FALSE(framework::WriteFileWholeSyncedAside(path, "new", &failure));
    EXPECT_EQ(failure.step, framework::SaveStep::Rename);
    EXPECT_EQ(read(path), QByteArray(70000, 'd'));
    EXPECT_EQ(entries(dir.path()), QStringList{"copy.zvd"});
}
