// Where a folder's file system makes no unnamed files, a save's temporary
// file has a name from the start, marked as the run's: the save journal
// notes the folder before the file is made, so that a start after the run
// has ended sweeps it, whichever folder it was, for that run's names alone,
// and a sweep that leaves it clean takes the note away.

#include "framework/leftover_sweep.h"
#include "framework/save_journal.h"
#include "framework/unnamed_temporary.h"
#include "framework/whole_file_writer.h"
#include "tests/support/write_failures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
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

QString hashOf(const QString& folder) {
    return QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// A note as an earlier build left it in `journal`: named by the hash of the
// folder's path, holding the path, a NUL and the root of the folder's volume
// (a still earlier build's note, without `volume`, holds the path alone).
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
    QString left;
    {
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(test_support::KillSaveAt(framework::SaveStep::Sync, p,
                                             [&] { framework::WriteFileWhole(p, QByteArray(95611, 'x')); }));
        const QStringList there = entries(stick);
        ASSERT_EQ(there.size(), 2);
        left = there.front();
        EXPECT_TRUE(left.startsWith(".tessara~r.png~")) << left.toStdString();
        EXPECT_EQ(framework::JournalledFolders(), QStringList()) << "a live run's notes are not swept";
    }
    // The next run.
    const test_support::ScopedSaveJournal next(journal);
    ASSERT_EQ(framework::JournalledFolders(), QStringList{stick});
    sweepAsTheNextStartDoes();
    EXPECT_EQ(entries(stick), QStringList{"r.png"});
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(entries(journal), QStringList()) << "the run's notes and its own file go with its last leftover";
}

// A note of an ended run stays while its folder may still hold that run's
// file: the folder is not there (a stick taken out), or a save holds the
// file locked; it goes once a sweep leaves the folder without the run's
// files, and the run's own file with its last note. A run that lives (a
// second copy of the program: its journal file locked) keeps its notes and
// its files. Nothing is noted without a journal, nor where unnamed files are
// made.
TEST_F(SaveJournal, ANoteStaysUntilASweepLeavesItsFolderClean) {
    {
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(framework::WriteFileWhole(stick + "/a.txt", "a"));
        EXPECT_EQ(entries(stick), QStringList{"a.txt"}) << "a whole save leaves nothing beside its file";
    }
    const QStringList runs = entries(journal).filter(QRegularExpression("^[A-Za-z0-9]{12}\\.run$"));
    ASSERT_EQ(runs.size(), 1) << entries(journal).join("|").toStdString();
    const QString ended = runs[0].left(12);
    ASSERT_EQ(entries(journal).size(), 2) << "the run's file and its note of the stick";
    // A second copy of the program, at work: its journal file locked, its
    // note of the stick and a save of its own there.
    const QString alive = "k3J9xQ2aB7mZ";
    write(journal + "/" + alive + ".run", "");
    QFile aliveRun(journal + "/" + alive + ".run");
    ASSERT_TRUE(aliveRun.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(aliveRun.handle(), LOCK_EX), 0);
    write(journal + "/" + alive + "." + hashOf(stick) + ".folder", stick.toUtf8() + '\0' + QByteArray("/"));
    const QString aliveSave = ".tessara~b.txt~" + alive + "-1.saving";
    write(stick + "/" + aliveSave, "under way");
    // A file of the ended run that a save holds locked.
    const QString held = ".tessara~c.txt~" + ended + "-5.saving";
    write(stick + "/" + held, "held");
    QFile holding(stick + "/" + held);
    ASSERT_TRUE(holding.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(holding.handle(), LOCK_EX), 0);
    {
        // The stick taken out: the ended run's note waits for it. The note
        // names the stick's volume as mounted at stick/, where nothing is
        // mounted while the stick is out.
        write(journal + "/" + ended + "." + hashOf(stick) + ".folder",
              stick.toUtf8() + '\0' + dir.filePath("stick").toUtf8());
        const test_support::ScopedSaveJournal run(journal);
        ASSERT_TRUE(QDir().rename(stick, dir.filePath("away")));
        sweepAsTheNextStartDoes();
        ASSERT_TRUE(QDir().rename(dir.filePath("away"), stick));
    }
    ASSERT_EQ(entries(journal).size(), 4);
    {
        const test_support::ScopedSaveJournal run(journal);
        EXPECT_EQ(framework::JournalledFolders(), QStringList{stick}) << "the ended run's note alone";
        sweepAsTheNextStartDoes();
        EXPECT_EQ(entries(stick), QStringList({aliveSave, held, "a.txt"}));
        EXPECT_EQ(entries(journal).size(), 4);
    }
    holding.close();  // that save is killed: its lock goes with it
    {
        const test_support::ScopedSaveJournal run(journal);
        sweepAsTheNextStartDoes();
        EXPECT_EQ(entries(stick), QStringList({aliveSave, "a.txt"}));
        EXPECT_EQ(entries(journal), QStringList({alive + "." + hashOf(stick) + ".folder", alive + ".run"}));
    }
    aliveRun.close();  // the second copy has ended, killed in its save
    {
        const test_support::ScopedSaveJournal run(journal);
        EXPECT_EQ(framework::JournalledFolders(), QStringList{stick});
        sweepAsTheNextStartDoes();
        EXPECT_EQ(entries(stick), QStringList{"a.txt"});
        EXPECT_EQ(entries(journal), QStringList());
    }
    {
        // No journal: the save goes on, nothing is noted.
        const test_support::ScopedSaveJournal none{QString()};
        ASSERT_TRUE(framework::WriteFileWhole(stick + "/c.txt", "c"));
    }
    const test_support::ScopedSaveJournal run(journal);
    const QString plain = dir.filePath("plain");
    ASSERT_TRUE(QDir().mkpath(plain));
    ASSERT_TRUE(framework::WriteFileWhole(plain + "/d.txt", "d"));
    const int fd = ::open(QFile::encodeName(plain).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        EXPECT_EQ(entries(journal), QStringList()) << "an unnamed file leaves nothing to note";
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
    }
    ASSERT_EQ(entries(journal).size(), 2) << "the run's file and its note";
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
    ASSERT_EQ(entries(journal).size(), kRemoved + 3) << "the notes, and the killed run's file and note";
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
