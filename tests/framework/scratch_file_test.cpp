// Scratch files: never a name in the temporary folder while they fill, every
// byte read back as it was appended, and a disk that fills is an error with
// the system's reason, never bytes kept twice.

#include "framework/scratch_file.h"
#include "tests/support/filling_disk.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using test_support::FillingDisk;

QByteArray Bytes(int n, char from) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(from + i % 61);
    return b;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(ScratchFileTest, FillsWithoutANameAndReadsBackEveryByte) {
    QTemporaryDir folder;
    framework::ScratchFile f;
    ASSERT_EQ(f.Open(folder.path()), 0);
    const QByteArray a = Bytes(300000, 'A'), b = Bytes(7, '0');
    ASSERT_EQ(f.Append(a), 0);
    ASSERT_EQ(f.Append(b), 0);
    EXPECT_EQ(f.Size(), a.size() + b.size());
    EXPECT_EQ(Entries(folder.path()), QStringList()) << "a kill now leaves nothing behind";
    QByteArray back;
    ASSERT_EQ(f.Read(0, f.Size(), back), 0);
    EXPECT_EQ(back, a + b);
    ASSERT_EQ(f.Read(a.size() - 2, 4, back), 0);
    EXPECT_EQ(back, a.right(2) + b.left(2));
    EXPECT_EQ(f.Read(f.Size() - 1, 2, back), EIO) << "fewer bytes than asked for";
}

TEST(ScratchFileTest, AWriteCutShortGoesOnAndAFullDiskIsAnError) {
    QTemporaryDir folder;
    const QByteArray piece = Bytes(1000, 'a');
    {
        // Cut short at every call, room enough: every byte, once, in order.
        FillingDisk disk(100000, 37);
        const platform::ScopedSeam<framework::ScratchDisk> scope(disk);
        framework::ScratchFile f;
        ASSERT_EQ(f.Open(folder.path()), 0);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(f.Append(piece), 0);
        QByteArray back;
        ASSERT_EQ(f.Read(0, f.Size(), back), 0);
        EXPECT_EQ(back, piece.repeated(5));
    }
    {
        // The disk fills in the middle of the third piece: an error with
        // the system's number, the file holds what the disk took, and
        // nothing is appended after it.
        FillingDisk disk(2500, 300);
        const platform::ScopedSeam<framework::ScratchDisk> scope(disk);
        framework::ScratchFile f;
        ASSERT_EQ(f.Open(folder.path()), 0);
        EXPECT_EQ(f.Append(piece), 0);
        EXPECT_EQ(f.Append(piece), 0);
        EXPECT_EQ(f.Append(piece), ENOSPC);
        EXPECT_EQ(f.Size(), 2500);
        EXPECT_EQ(f.Append(Bytes(1, 'z')), ENOSPC);
        EXPECT_EQ(f.Size(), 2500);
    }
    EXPECT_EQ(Entries(folder.path()), QStringList());
}

TEST(ScratchFileTest, AFolderThatTakesNoFileGivesTheSystemsReason) {
    QTemporaryDir folder;
    framework::ScratchFile f;
    EXPECT_EQ(f.Open(folder.filePath("missing")), ENOENT);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Append("x"), EBADF);
}

}  // namespace
