#include "framework/aside_syncs.h"
#include "framework/leftover_sweep.h"
#include "framework/save_journal.h"
#include "framework/temporary_names.h"
#include "framework/text_file.h"
#include "tests/support/filling_disk.h"
#include "tests/support/write_failures.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/file.h>
#include <sys/stat.h>

#include <functional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "file_size_limit.h"

#include "tests/support/read_file.h"

#include <gtest/gtest.h>

using namespace framework;

namespace {

}  // namespace

TEST(TextFileTest, WritesUtf8WithoutBomAndTheChosenLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    ASSERT_TRUE(WriteTextFile(path, QString::fromUtf8("L*a*b* \xc2\xb0\nb\r\nc\rd")));
    EXPECT_EQ(test_support::ReadWholeFile(path), QByteArray("L*a*b* \xc2\xb0\r\nb\r\nc\r\nd"));
    ASSERT_TRUE(WriteTextFile(path, "a\r\nb\n", {TextEncoding::Utf8, LineEnding::LF}));
    EXPECT_EQ(test_support::ReadWholeFile(path), QByteArray("a\nb\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"report.txt"}));
}

// Line ends are made the chosen ones in one pass; the bytes are those of a
// search and replace per kind of line end ("\r\n" and a lone "\r" become
// "\n", then "\n" the chosen end), whatever mix of line ends a text holds.
TEST(TextFileTest, EveryMixOfLineEndsEncodesAsOneReplacePerKind) {
    const auto byReplacing = [](QString t, LineEnding ending) {
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (ending == LineEnding::CRLF)
            t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return t.toUtf8();
    };
    QString rows;  // many rows, a bare line end now and then
    for (int i = 0; i < 3000; ++i)
        rows += QString::number(i) + (i % 97 == 0 ? QStringLiteral("\n") : i % 89 == 0 ? QStringLiteral("\r") : QStringLiteral("\r\n"));
    const QString cases[] = {
        QString(),
        QStringLiteral("a\r\nb\r\n"),
        QStringLiteral("a\nb\n"),
        QStringLiteral("a\nb\rc\r\n"),
        QStringLiteral("\r\r\n\n\r"),
        QStringLiteral("\n\r"),
        QStringLiteral("end\r"),
        QStringLiteral("no line end"),
        QString::fromUtf8("L\u00e9d \u00b5W\r\n\u2013\n"),
        rows,
    };
    for (const LineEnding ending : {LineEnding::CRLF, LineEnding::LF})
        for (const QString& text : cases)
            EXPECT_EQ(EncodeText(text, {TextEncoding::Utf8, ending}), byReplacing(text, ending))
                << text.left(40).toStdString() << (ending == LineEnding::CRLF ? " CRLF" : " LF");
    EXPECT_EQ(EncodeText(QStringLiteral("a\rb\n"), {TextEncoding::Utf8, LineEnding::AsIs}), QByteArray("a\rb\n"));
}

TEST(TextFileTest, Windows1252Table) {
    const QString text = QString::fromUtf8("\xe2\x82\xac \xc3\xa9 \xe2\x80\x93 \xe2\x84\xa2 \xe4\xb8\x80");
    const QByteArray bytes = ToWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("\x80 \xe9 \x96 \x99 ?"));
    EXPECT_EQ(FromWindows1252(QByteArray("\x80 \xe9 \x96 \x99")),
              QString::fromUtf8("\xe2\x82\xac \xc3\xa9 \xe2\x80\x93 \xe2\x84\xa2"));
}

// The code page's edges, as it is published: the ends of the C1 block
// (0x80 the euro, 0x9F Y with diaeresis), the no-break space and y with
// diaeresis that open and end the Latin-1 block, and the first character
// beyond it.
TEST(TextFileTest, Windows1252EdgesAndEveryDefinedByteComeBack) {
    const struct {
        char16_t character;
        char byte;
    } edges[] = {
        {0x007F, '\x7f'}, {0x20AC, '\x80'}, {0x0152, '\x8c'}, {0x0178, '\x9f'},
        {0x00A0, '\xa0'}, {0x00A1, '\xa1'}, {0x00FF, '\xff'}, {0x0100, '?'},
    };
    for (const auto& e : edges)
        EXPECT_EQ(ToWindows1252(QString(QChar(e.character))), QByteArray(1, e.byte)) << int(e.character);
    // Every byte but the five the code page leaves undefined reads as a
    // character that is written back as that byte.
    const QByteArray undefined("\x81\x8d\x8f\x90\x9d");
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        if (undefined.contains(char(b)))
            continue;
        EXPECT_EQ(ToWindows1252(FromWindows1252(one)), one) << b;
    }
}

TEST(TextFileTest, AFailedWriteLeavesTheOldFileIntact) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data8.zvp");
    ASSERT_TRUE(WriteTextFile(path, "old"));
    // A file-size limit makes the write fail half-way, for every user.
    QString error;
    bool written = false, smallWritten = false;
    {
        FileSizeLimit limit(1024);
        written = WriteTextFile(path, QString(64 * 1024, 'x'), {}, &error);
        // A text smaller than any write buffer, cut short all the same.
        smallWritten = WriteTextFile(path, QString(4 * 1024, 'y'));
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(smallWritten);
    EXPECT_EQ(error, qt_error_string(EFBIG)) << "the system's reason, not \"Unknown error\"";
    EXPECT_EQ(test_support::ReadWholeFile(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"data8.zvp"}));
    EXPECT_FALSE(WriteTextFile(dir.filePath("missing/x.txt"), "x"));
}

TEST(TextFileTest, TheWriterReportsWhyAndWhatItWouldNotReplace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    WriteFailure failure;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(WriteFileWhole(path, QByteArray(1000, 'x'), &failure));
    }
    EXPECT_EQ(failure.reason, qt_error_string(EFBIG));

    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(WriteTextFile(fifo, "x", {}, &error));
    EXPECT_EQ(error, fifo + " is not a file.");
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(IsNotARegularFile(fifo));
    EXPECT_TRUE(IsNotARegularFile(dir.path()));
    EXPECT_FALSE(IsNotARegularFile(dir.filePath("new.txt")));
}

TEST(TextFileTest, ADamagedFileIsKeptUnderADatedName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data8.zvp");
    ASSERT_TRUE(WriteTextFile(path, "old"));
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
    const QString copy = KeepDamagedFile(path, false, nullptr, when);
    EXPECT_EQ(copy, dir.filePath("data8 (damaged 2024-03-09 14.05.07).zvp"));
    EXPECT_EQ(test_support::ReadWholeFile(copy), "old");
    EXPECT_EQ(test_support::ReadWholeFile(path), "old");
    // The same second again: a number keeps the names apart; moving leaves no file.
    const QString moved = KeepDamagedFile(path, true, nullptr, when);
    EXPECT_EQ(moved, dir.filePath("data8 (damaged 2024-03-09 14.05.07 2).zvp"));
    EXPECT_FALSE(QFileInfo::exists(path));
    QString error;
    EXPECT_TRUE(KeepDamagedFile(path, true, &error, when).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFileTest, WritabilityGivesTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTextFile(dir.filePath("file"), "x"));
    const std::vector<std::pair<QString, int>> cases = {
        {dir.filePath("new.txt"), 0},
        {dir.filePath("file"), 0},
        {dir.filePath("no/such/folder.txt"), ENOENT},
        {dir.filePath("file/x.txt"), ENOTDIR},
        {dir.path(), EISDIR},  // a folder is not a file
    };
    for (const auto& [path, error] : cases) {
        EXPECT_EQ(WriteError(path), error) << path.toStdString();
        EXPECT_EQ(IsWritable(path), error == 0) << path.toStdString();
    }
    const QString ro = dir.filePath("ro.txt");
    ASSERT_TRUE(WriteTextFile(ro, "x"));
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    test_support::ScopedWriteFailures failures;
    test_support::PermissionBindsRoot(failures, SaveStep::Check, ro, ro);
    EXPECT_EQ(WriteError(ro), EACCES);
    EXPECT_FALSE(WriteFileWhole(ro, "new")) << "the writer replaces no read-only file either";
    EXPECT_EQ(test_support::ReadWholeFile(ro), "x");
    // A read-only file system, as the system tells it.
    failures.Fail(SaveStep::Check, EROFS, "mounted.txt");
    EXPECT_EQ(WriteError(dir.filePath("mounted.txt")), EROFS);
}

// Each step of the writer that fails reports the system's error number and
// reason and the step, leaves the old file as it was and nothing beside it.
TEST(TextFileTest, EachFailingStepTellsWhyAndLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    ASSERT_TRUE(WriteTextFile(path, "old"));
    const std::vector<std::tuple<SaveStep, int, SaveStep>> cases = {
        {SaveStep::Open, EROFS, SaveStep::Open},      {SaveStep::Open, EACCES, SaveStep::Open},
        {SaveStep::Write, ENOSPC, SaveStep::Write},   {SaveStep::Write, EDQUOT, SaveStep::Write},
        {SaveStep::Sync, EIO, SaveStep::Sync},        {SaveStep::Sync, ENOSPC, SaveStep::Sync},
        {SaveStep::Rename, EROFS, SaveStep::Rename},  {SaveStep::Rename, EXDEV, SaveStep::Rename},
        // Between two steps a failure is told as the step it follows or
        // comes before: every byte written, not yet synced; whole on the
        // disk; not yet in place.
        {SaveStep::AfterWrite, EIO, SaveStep::Write}, {SaveStep::AfterSync, EIO, SaveStep::Sync},
        {SaveStep::BeforeRename, EIO, SaveStep::Rename},
    };
    for (const auto& [step, error, reported] : cases) {
        SCOPED_TRACE(qt_error_string(error).toStdString());
        test_support::ScopedWriteFailures failures;
        failures.Fail(step, error);
        WriteFailure failure;
        EXPECT_FALSE(WriteFileWhole(path, "new", &failure));
        EXPECT_EQ(failure.error, error);
        EXPECT_EQ(failure.reason, qt_error_string(error));
        EXPECT_EQ(failure.step, reported);
        EXPECT_EQ(failure.kind == QFileDevice::ResourceError, error == ENOSPC || error == EDQUOT);
        EXPECT_EQ(test_support::ReadWholeFile(path), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"report.txt"}));
    }
    // The writer syncs once, and a save that fails nothing writes.
    test_support::ScopedWriteFailures counted;
    WriteFailure none;
    EXPECT_TRUE(WriteFileWhole(path, "new", &none));
    EXPECT_EQ(counted.Reached(SaveStep::Sync), 1);
    EXPECT_EQ(none.error, 0);
    EXPECT_FALSE(RenameMayNotLast(none));
    EXPECT_EQ(test_support::ReadWholeFile(path), "new");
}

// Once the file is in place its folder is synced, so that the rename is on
// the disk too: the folder the replaced file stands in (a link's target's,
// not the link's), not the file itself, also where the sync runs aside.
TEST(TextFileTest, TheReplacedFilesFolderIsWhatIsSyncedAfterTheRename) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("reports"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("links"));
    const QString target = dir.filePath("reports/r.txt");
    ASSERT_TRUE(WriteTextFile(target, "old"));
    const QString link = dir.filePath("links/r.txt");
    ASSERT_TRUE(QFile::link(target, link));
    const auto idOf = [](const QString& p) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0) << p.toStdString();
        return std::pair<dev_t, ino_t>{st.st_dev, st.st_ino};
    };
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
        QString path;
    } cases[] = {
        {"a file", [](const QString& p) { return WriteFileWhole(p, "new"); }, target},
        {"a file named by a link", [](const QString& p) { return WriteFileWhole(p, "new"); }, link},
        {"a file synced aside",
         [](const QString& p) {
             const bool written = WriteFileWholeSyncedAside(p, "new");
             WaitForAsideSyncs();
             return written;
         },
         target},
        {"a file written in pieces",
         [](const QString& p) { return WriteFileWholeFrom(p, [](const BytesSink& out) { return out("new"); }); },
         link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScopedWriteFailures failures;
        ASSERT_TRUE(c.write(c.path));
        EXPECT_EQ(test_support::ReadWholeFile(target), "new");
        EXPECT_EQ(failures.SyncedFolders(), (std::vector<std::pair<dev_t, ino_t>>{idOf(dir.filePath("reports"))}));
        EXPECT_NE(idOf(dir.filePath("reports")), idOf(target));
    }
}

// A folder's sync that fails for a failing or full disk is told: the file
// is whole in place under its name, and the write says that its rename may
// not last. A folder the file system syncs not at all is not told.
TEST(TextFileTest, AFolderSyncThatFailsForTheDiskIsToldAndTheFileIsInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    ASSERT_TRUE(WriteTextFile(path, "old"));
    const struct {
        int error;
        bool told;
        QFileDevice::FileError kind;
    } cases[] = {
        {EIO, true, QFileDevice::WriteError},      {ENOSPC, true, QFileDevice::ResourceError},
        {EDQUOT, true, QFileDevice::ResourceError}, {EINVAL, false, QFileDevice::NoError},
        {EROFS, false, QFileDevice::NoError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qt_error_string(c.error).toStdString());
        test_support::ScopedWriteFailures failures;
        failures.Fail(SaveStep::FolderSync, c.error);
        const QByteArray bytes = "new " + QByteArray::number(c.error);
        WriteFailure failure;
        EXPECT_TRUE(WriteFileWhole(path, bytes, &failure));
        EXPECT_EQ(test_support::ReadWholeFile(path), bytes);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"report.txt"}));
        EXPECT_EQ(RenameMayNotLast(failure), c.told);
        EXPECT_EQ(failure.error, c.told ? c.error : 0);
        EXPECT_EQ(failure.kind, c.kind);
        if (c.told) {
            EXPECT_EQ(failure.step, SaveStep::FolderSync);
            EXPECT_EQ(failure.reason, qt_error_string(c.error));
        }
    }
}

// On a disk without unnamed files, a folder holds the user's own files
// named as the writer's temporaries are, an earlier build's among them, and
// a save of a second copy of the program under way (its run alive, its file
// locked, its name of the same form as this run's): a save into the folder
// and the next start's sweep take none of them away. A save leaves nothing
// of its own beside its file, and a name it makes carries this run's mark:
// no other name.
TEST(TextFileTest, ASaveAndTheNextStartRemoveNothingTheyDidNotMake) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("stick");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString journal = dir.filePath("settings/Save journal");
    test_support::NoUnnamedFilesUnder vfat(folder);
    const platform::ScopedSeam<UnnamedFiles> noUnnamedFiles(vfat);
    auto put = [&](const QString& name) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's");
    };
    // The second copy: its run holds its journal file, as a live run does,
    // and its save holds its temporary file.
    const QString other = "k3J9xQ2aB7mZ";
    ASSERT_TRUE(QDir().mkpath(journal));
    QFile otherRun(journal + "/" + other + ".run");
    ASSERT_TRUE(otherRun.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(otherRun.handle(), LOCK_EX), 0);
    const QString otherSave = ".tessara~r.txt~" + other + "-1.saving";
    const QStringList theirs = {".tessara~mine~.saving", ".tessara~r.txt~ABCDEFGH.saving",
                                ".tessara~r.txt~.saving", ".tessara~r.txt~ZZZZZZZZZZZZ-7.saving", otherSave};
    for (const QString& name : theirs)
        put(name);
    QFile otherFile(QDir(folder).filePath(otherSave));
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(otherFile.handle(), LOCK_EX), 0);
    auto entries = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    QStringList expected = theirs + QStringList{"r.txt"};
    expected.sort();
    {
        const test_support::ScopedSaveJournal run(journal);
        // Held in its sync, the save's own file is beside the others, under
        // a name of this run's.
        test_support::HeldSync disk;
        const platform::ScopedSeam<FileWriteSeam> held(disk);
        bool written = false;
        std::thread saving([&] { written = WriteTextFile(QDir(folder).filePath("r.txt"), "whole"); });
        EXPECT_TRUE(disk.WaitUntilReached());
        QStringList during = entries();
        for (const QString& name : theirs)
            during.removeOne(name);
        disk.Release();
        saving.join();
        ASSERT_TRUE(written);
        ASSERT_EQ(during.size(), 1) << during.join("|").toStdString();
        EXPECT_TRUE(IsSaveTemporaryName(during[0])) << during[0].toStdString();
        EXPECT_TRUE(during[0].startsWith(".tessara~r.txt~")) << during[0].toStdString();
        EXPECT_FALSE(during[0].contains(other));
        EXPECT_EQ(entries(), expected);
        ASSERT_TRUE(WriteTextFile(QDir(folder).filePath("r.txt"), "again"));
        EXPECT_EQ(entries(), expected);
    }
    // The next start, the second copy still at work: its sweep of the
    // folder the journal notes takes nothing.
    const test_support::ScopedSaveJournal next(journal);
    EXPECT_EQ(JournalledFolders(), QStringList{folder});
    for (const QString& f : JournalledFolders())
        RemoveLeftTemporaries(f);
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(test_support::ReadWholeFile(QDir(folder).filePath("r.txt")), "again");
}

// The names of the writer's temporaries: this build's carry a run's mark of
// twelve letters and digits and a number; an earlier build's are read too.
TEST(TextFileTest, TheWritersTemporaryNames) {
    for (const char* name : {".tessara~data8.zvp~a8F3kQ2xB7mZ-1.saving", ".tessara~a~b~a8F3kQ2xB7mZ-120.saving",
                             ".tessara~data8.zvp~a8F3kQ2x.saving", ".tessara~data8.zvp~.saving"})
        EXPECT_TRUE(IsSaveTemporaryName(name)) << name;
    for (const char* name : {".tessara~data8.zvp~a8F3-Q2x.saving", ".data8.zvp~.saving", ".data8.zvp~a8F3kQ2x.saving",
                             "tessara~data8.zvp~.saving", ".tessara~~.saving", ".tessara~.saving",
                             ".tessara~~a8F3kQ2xB7mZ-1.saving", ".tessara~r~a8F3kQ2xB7m-1.saving",
                             ".tessara~r~a8F3kQ2xB7mZ-.saving", ".tessara~r~a8F3kQ2xB7mZ-01.saving",
                             ".tessara~r~a8F3kQ2xB7mZ-1a.saving", ".tessara~r~a8F3kQ2xB7mZ1.saving",
                             ".tessara~r-a8F3kQ2xB7mZ-1.saving"})
        EXPECT_FALSE(IsSaveTemporaryName(name)) << name;
    // Each name a run makes is new.
    const QString first = RandomSaveTemporaryName("r.txt"), second = RandomSaveTemporaryName("r.txt");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.section('~', 2).section('-', 0, 0), second.section('~', 2).section('-', 0, 0)) << "one run's mark";
}

// The start-up sweeps the system's temporary folder and the folders last
// used, where other programs keep their own temporary and lock files: none
// of theirs is taken for one of the writer's, however near its form.
TEST(TextFileTest, OtherProgramsTemporaryNamesAreNeverTheWriters) {
    for (const char* name : {
             ".report.txt.swp", ".report.txt.swx", "report.txt~", "#report.txt#", ".#report.txt",
             ".~lock.report.odt#", "~$report.docx", ".goutputstream-Z7K2QX", "report.txt.Ab3dE9",
             ".report.txt.kate-swp", "report.txt.part", "report.txt.crdownload", ".nfs000000000012ab",
             "tmpa8F3kQ2x.saving", ".tessara~report.txt.saving", ".tessara~report.txt~a8F3kQ2.saving",
             ".tessara~report.txt~a8F3kQ2xy.saving", ".tessara~report.txt~a8F3kQ2x.saving.swp",
             ".Tessara~report.txt~.saving", ".tessara~report.txt~.SAVING", " .tessara~report.txt~.saving",
             ".tessara~report.txt~a8F3kQ\xc3\xa9.saving", ".tessara~report.txt~a8F3 Q2x.saving",
         })
        EXPECT_FALSE(IsSaveTemporaryName(QString::fromUtf8(name))) << name;
    // The writer's own, for any name a save is given.
    for (const char* name : {"report.txt", "~", "a~b", "r\xc3\xa9sum\xc3\xa9.pdf", ".hidden", "x.saving"}) {
        EXPECT_TRUE(IsSaveTemporaryName(RandomSaveTemporaryName(QString::fromUtf8(name)))) << name;
        EXPECT_TRUE(IsSaveTemporaryName(".tessara~" + QString::fromUtf8(name) + "~.saving")) << name;
    }
}

TEST(TextFileTest, SanitizedFileNames) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"CRI_Report 2024-01-01 12:30", "CRI_Report 2024-01-01 12_30"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\n", "tab_here_"},
        // The control characters, DEL among them, at both ends of their range.
        {"a\x7f" "b\x1f" "c\x01" "d", "a_b_c_d"},
        {"name. . ", "name"},
        {"CON", "_CON"},
        {"con.txt", "_con.txt"},
        {"", "_"},
        {"...", "_"},
        {"Sample #1 (S1)", "Sample #1 (S1)"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SanitizeFileName(in), out) << in.toStdString();
    EXPECT_EQ(SanitizeFileName(QString(300, 'x')).size(), 200);
    // Names that leave nothing once cleaned name no file.
    for (const char* none : {"", "   ", ". .", "..", " \t "})
        EXPECT_TRUE(LeavesNoFileName(QString::fromUtf8(none))) << none;
    for (const char* some : {"a", " a ", "._", "-"})
        EXPECT_FALSE(LeavesNoFileName(QString::fromUtf8(some))) << some;
    EXPECT_TRUE(PathLeavesNoFileName("/tmp/   .txt"));
    EXPECT_TRUE(PathLeavesNoFileName("/tmp/ . .png"));
    EXPECT_FALSE(PathLeavesNoFileName("/tmp/ a.txt"));
    EXPECT_FALSE(PathLeavesNoFileName("/tmp/.hidden"));
    EXPECT_FALSE(PathLeavesNoFileName("/tmp/report."));
    EXPECT_TRUE(PathLeavesNoFileName("/tmp/.."));
    EXPECT_TRUE(PathLeavesNoFileName("/tmp/ . "));
    // A cut bares no trailing dot or blank and splits no surrogate pair.
    EXPECT_EQ(SanitizeFileName(QString(199, 'a') + ". x"), QString(199, 'a'));
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    EXPECT_EQ(SanitizeFileName(QString(199, 'a') + face), QString(199, 'a'));
    EXPECT_EQ(SanitizeFileName("CON." + QString(198, 'x')), "_CON." + QString(195, 'x'));
    // File systems count bytes: 150 three-byte characters are too many.
    const QString cjk = SanitizeFileName(QString(150, QChar(0x8272)));
    EXPECT_EQ(cjk, QString(80, QChar(0x8272)));
    EXPECT_LE(cjk.toUtf8().size(), 240);
}
