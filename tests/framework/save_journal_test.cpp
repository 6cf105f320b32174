// Where a folder's file system makes no unnamed files, a save's temporary
// file has a name from the start: the save journal notes the folder before
// the file is made, so that the next start sweeps it, whichever folder it
// was, and a sweep that leaves it clean takes the note away.

#include "framework/leftover_sweep.h"
#include "framework/save_journal.h"
#include "framework/unnamed_temporary.h"
#include "framework/whole_file_writer.h"
#include "tests/support/write_failures.h"

#include <QCryptographicHash>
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

// A note as a run leaves it in `journal`: named by the hash of the folder's
// path, holding the path, a NUL and the root of the folder's volume (an
// earlier build's note, without `volume`, holds the path alone).
void note(const QString& journal, const QString& folder, const QString& volume = QString()) {
    ASSERT_TRUE(QDir().mkpath(journal));
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex()) + ".folder";
    write(QDir(journal).filePath(name), volume.isEmpty() ? folder.toUtf8() : folder.toUtf8() + '\0' + volume.toUtf8());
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
        // The stick taken out: its note waits for it. The note names the
        // stick's volume as mounted at stick/, where nothing is mounted
        // while the stick is out.
        note(journal, stick, dir.filePath("stick"));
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

// A folder that is not there keeps its note only while the volume it was on
// may be out: the root the note names is not there (the desktop removed the
// mount point of a stick taken out) or is a plain folder (a mount point with
// nothing mounted). A folder removed from a volume that is in, as the
// system's root is, loses its note at the next start, and so does the note
// of an earlier build, which names no volume; the stick back in, its folder
// is swept as any other.
TEST_F(SaveJournal, AFolderThatIsNotThereKeepsItsNoteOnlyWhileItsVolumeIsOut) {
    const QString removed = dir.filePath("stick/old reports");
    ASSERT_TRUE(QDir().mkpath(removed));
    {
        // Noted by a save, as a run notes it, with the volume the folder is on.
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(framework::WriteFileWhole(removed + "/r.txt", "r"));
        ASSERT_EQ(framework::JournalledFolders(), QStringList{removed});
    }
    ASSERT_TRUE(QDir(removed).removeRecursively());
    const QString mountPoint = dir.filePath("mnt/stick");  // a plain folder: nothing mounted
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QString unmounted = mountPoint + "/reports";
    const QString unplugged = dir.filePath("media/STICK/reports");  // its mount point gone too
    const QString earlier = dir.filePath("earlier/reports");
    const QString systemDisk = dir.filePath("home/reports");
    note(journal, unmounted, mountPoint);
    note(journal, unplugged, dir.filePath("media/STICK"));
    note(journal, earlier);
    note(journal, systemDisk, "/");
    {
        const test_support::ScopedSaveJournal next(journal);
        ASSERT_EQ(framework::JournalledFolders().size(), 5);
        sweepAsTheNextStartDoes();
        QStringList kept = framework::JournalledFolders();
        kept.sort();
        EXPECT_EQ(kept, QStringList({unplugged, unmounted}));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("media"))) << "a sweep makes no folder";
    }
    // The stick back in its place, with a killed save's file.
    ASSERT_TRUE(QDir().mkpath(unmounted));
    write(unmounted + "/.tessara~r.png~.saving", "left");
    const test_support::ScopedSaveJournal later(journal);
    sweepAsTheNextStartDoes();
    EXPECT_EQ(entries(unmounted), QStringList());
    EXPECT_EQ(framework::JournalledFolders(), QStringList{unplugged});
}

// A start with thousands of notes of folders that are gone drops them all
// in its one sweep, writing and syncing nothing (every step of the file
// layer counted through its seam), and sweeps the folders that are there as
// before.
TEST_F(SaveJournal, ThousandsOfNotesOfRemovedFoldersGoInOneSweepThatWritesNothing) {
    constexpr int kRemoved = 5000;
    for (int i = 0; i < kRemoved; ++i)
        note(journal, dir.filePath(QStringLiteral("gone/%1").arg(i)), "/");
    const QString unplugged = dir.filePath("media/STICK/reports");
    note(journal, unplugged, dir.filePath("media/STICK"));
    const QString p = stick + "/r.png";
    write(p, "old");
    {
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(test_support::KillSaveAt(framework::SaveStep::Sync, p,
                                             [&] { framework::WriteFileWhole(p, QByteArray(1000, 'x')); }));
    }
    ASSERT_EQ(entries(journal).size(), kRemoved + 2);
    const test_support::ScopedSaveJournal next(journal);
    const test_support::ScopedWriteFailures writes;
    ASSERT_EQ(framework::JournalledFolders().size(), kRemoved + 2);
    sweepAsTheNextStartDoes();
    for (int step = 0; step <= int(framework::SaveStep::FolderSync); ++step)
        EXPECT_EQ(writes.Reached(framework::SaveStep(step)), 0) << "step " << step;
    EXPECT_EQ(entries(stick), QStringList{"r.png"});
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(framework::JournalledFolders(), QStringList{unplugged});
    EXPECT_EQ(entries(journal).size(), 1);
}
