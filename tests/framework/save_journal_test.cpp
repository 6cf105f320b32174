// Where a folder's file system makes no unnamed files, a save's temporary
// file has a name from the start: the save journal notes the folder before
// the file is made, so that the next start sweeps it, whichever folder it
// was, and a sweep that leaves it clean takes the note away.

#include "framework/text_file.h"
#include "tests/support/write_failures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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

// What a start does with the journal: it sweeps each folder it notes.
void sweepAsTheNextStartDoes() {
    for (const QString& folder : framework::JournalledFolders())
        framework::RemoveLeftTemporaries(folder);
}

class SaveJournal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(stick));
        ASSERT_TRUE(QDir().mkpath(settings));
    }

    QTemporaryDir dir;
    const QString stick = dir.filePath("stick/reports");  // a vfat stick's folder
    const QString settings = dir.filePath("stick/settings");  // on the stick too
    const QString journal = settings + "/Save journal";
    test_support::NoUnnamedFilesUnder vfat{dir.filePath("stick")};
    const platform::ScopedSeam<framework::UnnamedFiles> noUnnamedFiles{vfat};
};

}  // namespace

// On the user's road: a save killed inside its sync leaves its
// named temporary file beside the old one; the next start takes it away,
// the old file as it was, and the journal is empty again.
TEST_F(SaveJournal, WhatAKilledSaveLeftIsGoneAfterTheNextStart) {
    const QString p = stick + "/r.png";
    write(p, "old");
    {
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(test_support::KillSaveAt(framework::SaveStep::Sync, p,
                                             [&] { framework::WriteFileWhole(p, QByteArray(95611, 'x')); }));
        EXPECT_EQ(entries(stick), QStringList({".tessara~r.png~.saving", "r.png"}));
        EXPECT_EQ(framework::JournalledFolders(), QStringList{stick});
    }
    // The next run.
    const test_support::ScopedSaveJournal next(journal);
    ASSERT_EQ(framework::JournalledFolders(), QStringList{stick});
    sweepAsTheNextStartDoes();
    EXPECT_EQ(entries(stick), QStringList{"r.png"});
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(framework::JournalledFolders(), QStringList());
    EXPECT_EQ(entries(journal), QStringList());
}

// A note stays while its folder may still hold a killed save's file: the
// folder is not there (a stick taken out), a save holds its file locked, or
// a save of this run made one there; it goes once a sweep leaves the folder
// without the writer's files. Nothing is noted without a journal, nor for
// the settings folder that holds the journal, nor where unnamed files are
// made.
TEST_F(SaveJournal, ANoteStaysUntilASweepLeavesItsFolderClean) {
    {
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(framework::WriteFileWhole(stick + "/a.txt", "a"));
        ASSERT_TRUE(framework::WriteFileWhole(settings + "/prefs.txt", "p"));
        EXPECT_EQ(entries(stick), QStringList{"a.txt"}) << "a whole save leaves nothing beside its file";
        framework::RemoveLeftTemporaries(stick);
        EXPECT_EQ(framework::JournalledFolders(), QStringList{stick}) << "noted in this run: kept";
    }
    {
        // The stick taken out: its note waits for it.
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(QDir().rename(stick, dir.filePath("away")));
        sweepAsTheNextStartDoes();
        EXPECT_EQ(framework::JournalledFolders(), QStringList{stick});
        ASSERT_TRUE(QDir().rename(dir.filePath("away"), stick));
        // A save of another run holds its file: kept too.
        write(stick + "/.tessara~b.txt~.saving", "under way");
        QFile held(stick + "/.tessara~b.txt~.saving");
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
        sweepAsTheNextStartDoes();
        EXPECT_EQ(framework::JournalledFolders(), QStringList{stick});
        held.close();
        sweepAsTheNextStartDoes();
        EXPECT_EQ(entries(stick), QStringList{"a.txt"});
        EXPECT_EQ(framework::JournalledFolders(), QStringList());
    }
    {
        // No journal: the save goes on, nothing is noted.
        const test_support::ScopedSaveJournal none{QString()};
        ASSERT_TRUE(framework::WriteFileWhole(stick + "/c.txt", "c"));
    }
    const test_support::ScopedSaveJournal run(journal);
    EXPECT_EQ(framework::JournalledFolders(), QStringList());
    const QString plain = dir.filePath("plain");
    ASSERT_TRUE(QDir().mkpath(plain));
    ASSERT_TRUE(framework::WriteFileWhole(plain + "/d.txt", "d"));
    const int fd = ::open(QFile::encodeName(plain).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        EXPECT_EQ(framework::JournalledFolders(), QStringList()) << "an unnamed file leaves nothing to note";
    }
}
