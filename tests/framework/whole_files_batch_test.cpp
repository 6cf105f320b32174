// Many files written whole with one sync for the lot: every file or none at
// a failed sync, the files before a failed rename and none after it, and
// nothing left of a batch that was never committed.

#include "framework/whole_files_batch.h"
#include "tests/support/write_failures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "tests/support/read_file.h"

#include <gtest/gtest.h>

using namespace framework;

namespace {

QStringList everyFile(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            ASSERT_TRUE(WriteFileWhole(path(name), "old"));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The three files added anew, and a fourth one that is not there yet.
    void addAll(WholeFilesBatch& batch) {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            ASSERT_TRUE(batch.Add(path(name), QByteArray("new ") + name));
    }
    QTemporaryDir dir;
};

TEST_F(BatchTest, CommitWritesEveryFileWithOneSyncAndUntilThenTheOldOnesStay) {
    test_support::ScopedWriteFailures counted;
    WholeFilesBatch batch;
    addAll(batch);
    EXPECT_EQ(batch.Kept(), 4u);
    EXPECT_TRUE(batch.Holds(path("b.txt")));
    EXPECT_FALSE(batch.Holds(path("e.txt")));
    EXPECT_EQ(test_support::ReadWholeFile(path("a.txt")), "old") << "nothing replaced before the commit";
    EXPECT_FALSE(QFile::exists(path("d.txt")));

    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(batch.Kept(), 0u);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        EXPECT_EQ(test_support::ReadWholeFile(path(name)), QByteArray("new ") + name);
    EXPECT_EQ(everyFile(dir), QStringList({"a.txt", "b.txt", "c.txt", "d.txt"})) << "no temporary left";
    // The seam is asked once per file, the disk synced once for the lot.
    EXPECT_EQ(counted.Reached(SaveStep::Sync), 4);
    EXPECT_TRUE(batch.Commit()) << "an empty batch has nothing to fail";
}

TEST_F(BatchTest, AFailedSyncWritesNoneAndAFailedRenameKeepsTheFilesBeforeIt) {
    {
        test_support::ScopedWriteFailures failures;
        failures.Fail(SaveStep::Sync, EIO, QStringLiteral("c.txt"));
        WholeFilesBatch batch;
        addAll(batch);
        WriteFailure failure;
        QString failed;
        EXPECT_FALSE(batch.Commit(&failure, &failed));
        EXPECT_EQ(failure.step, SaveStep::Sync);
        EXPECT_EQ(failure.reason, qt_error_string(EIO));
        EXPECT_EQ(failed, path("c.txt"));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            EXPECT_EQ(test_support::ReadWholeFile(path(name)), "old") << name;
        EXPECT_EQ(everyFile(dir), QStringList({"a.txt", "b.txt", "c.txt"}));
    }
    // A failure in the renames' phase, at c.txt: after its file is whole on
    // the disk (told as the sync's), just before its rename and in it (told
    // as the rename's).
    const struct {
        SaveStep at;
        SaveStep told;
    } renames[] = {{SaveStep::AfterSync, SaveStep::Sync},
                   {SaveStep::BeforeRename, SaveStep::Rename},
                   {SaveStep::Rename, SaveStep::Rename}};
    for (const auto& r : renames) {
        SCOPED_TRACE(int(r.at));
        test_support::ScopedWriteFailures failures;
        failures.Fail(r.at, EROFS, QStringLiteral("c.txt"));
        WholeFilesBatch batch;
        addAll(batch);
        WriteFailure failure;
        QString failed;
        EXPECT_FALSE(batch.Commit(&failure, &failed));
        EXPECT_EQ(failure.step, r.told);
        EXPECT_EQ(failure.kind, r.told == SaveStep::Rename ? QFileDevice::RenameError : QFileDevice::WriteError);
        EXPECT_EQ(failed, path("c.txt"));
        EXPECT_EQ(test_support::ReadWholeFile(path("a.txt")), "new a.txt");
        EXPECT_EQ(test_support::ReadWholeFile(path("b.txt")), "new b.txt");
        EXPECT_EQ(test_support::ReadWholeFile(path("c.txt")), "old");
        EXPECT_EQ(everyFile(dir), QStringList({"a.txt", "b.txt", "c.txt"})) << "d.txt comes after the failure";
    }
}

// The owner's last word after the sync, before the first rename: refused,
// no file of the batch is written and none is left beside them.
TEST_F(BatchTest, ACommitRefusedAfterItsSyncWritesNone) {
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        WholeFilesBatch batch;
        addAll(batch);
        int asked = 0;
        WriteFailure failure;
        EXPECT_EQ(batch.Commit(&failure, nullptr,
                               [&] {
                                   ++asked;
                                   EXPECT_EQ(test_support::ReadWholeFile(path("a.txt")), "old") << "no rename before it";
                                   return goOn;
                               }),
                  goOn);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(batch.Kept(), 0u);
        if (!goOn) {
            EXPECT_EQ(failure.error, ECANCELED);
            for (const char* name : {"a.txt", "b.txt", "c.txt"})
                EXPECT_EQ(test_support::ReadWholeFile(path(name)), "old") << name;
            EXPECT_EQ(everyFile(dir), QStringList({"a.txt", "b.txt", "c.txt"}));
        } else {
            EXPECT_EQ(test_support::ReadWholeFile(path("d.txt")), "new d.txt");
        }
    }
}

// A file written from its pieces as they are made: whole, in order; a maker
// that fails leaves the old file and nothing beside it.
TEST_F(BatchTest, AFileWrittenFromItsPiecesIsWholeOrNotWritten) {
    const auto pieces = [](int upTo, bool fail) {
        return [upTo, fail](const BytesSink& out) {
            for (int i = 0; i < upTo; ++i)
                if (!out(QByteArray(100000, char('a' + i))))
                    return false;
            return !fail;
        };
    };
    EXPECT_TRUE(WriteFileWholeFrom(path("a.txt"), pieces(3, false)));
    EXPECT_EQ(test_support::ReadWholeFile(path("a.txt")),
              QByteArray(100000, 'a') + QByteArray(100000, 'b') + QByteArray(100000, 'c'));
    WriteFailure failure;
    EXPECT_FALSE(WriteFileWholeFrom(path("b.txt"), pieces(2, true), &failure));
    EXPECT_EQ(failure.step, SaveStep::Write);
    EXPECT_EQ(test_support::ReadWholeFile(path("b.txt")), "old");
    EXPECT_EQ(everyFile(dir), QStringList({"a.txt", "b.txt", "c.txt"}));
}

TEST_F(BatchTest, AFileThatCannotBeWrittenIsNotKeptAndAnUncommittedBatchLeavesNothing) {
    {
        test_support::ScopedWriteFailures failures;
        failures.Fail(SaveStep::Write, ENOSPC, QStringLiteral("b.txt"));
        WholeFilesBatch batch;
        ASSERT_TRUE(batch.Add(path("a.txt"), "new a"));
        WriteFailure failure;
        EXPECT_FALSE(batch.Add(path("b.txt"), "new b", &failure));
        EXPECT_EQ(failure.kind, QFileDevice::ResourceError);
        EXPECT_EQ(batch.Kept(), 1u);
        // A folder in the file's place is refused as the one-file writer refuses it.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("e.txt")));
        EXPECT_FALSE(batch.Add(path("e.txt"), "new e"));
        EXPECT_EQ(batch.Kept(), 1u);
        // The batch ends here without a commit (an export that failed).
    }
    EXPECT_EQ(test_support::ReadWholeFile(path("a.txt")), "old");
    EXPECT_EQ(everyFile(dir), QStringList({"a.txt", "b.txt", "c.txt"}));
}

TEST(BatchLimit, KeepsAQuarterOfTheDescriptorsWithinBoundsAndSaysWhenFull) {
    const std::size_t most = WholeFilesBatch::MostKept();
    EXPECT_GE(most, 16u);
    EXPECT_LE(most, 4096u);
    WholeFilesBatch batch(3);
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(batch.Full());
        ASSERT_TRUE(batch.Add(dir.filePath(QString::number(i)), "x"));
    }
    EXPECT_TRUE(batch.Full());
    ASSERT_TRUE(batch.Commit());
    EXPECT_FALSE(batch.Full());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

}  // namespace
