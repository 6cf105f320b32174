#include "framework/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>

#include "file_size_limit.h"

#include <gtest/gtest.h>

using namespace framework;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

TEST(TextFileTest, WritesUtf8WithoutBomAndTheChosenLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    ASSERT_TRUE(WriteTextFile(path, QString::fromUtf8("L*a*b* \xc2\xb0\nb\r\nc\rd")));
    EXPECT_EQ(readAll(path), QByteArray("L*a*b* \xc2\xb0\r\nb\r\nc\r\nd"));
    ASSERT_TRUE(WriteTextFile(path, "a\r\nb\n", {TextEncoding::Utf8, LineEnding::LF}));
    EXPECT_EQ(readAll(path), QByteArray("a\nb\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"report.txt"}));
}

TEST(TextFileTest, Windows1252Table) {
    const QString text = QString::fromUtf8("\xe2\x82\xac \xc3\xa9 \xe2\x80\x93 \xe2\x84\xa2 \xe4\xb8\x80");
    const QByteArray bytes = ToWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("\x80 \xe9 \x96 \x99 ?"));
    EXPECT_EQ(FromWindows1252(QByteArray("\x80 \xe9 \x96 \x99")),
              QString::fromUtf8("\xe2\x82\xac \xc3\xa9 \xe2\x80\x93 \xe2\x84\xa2"));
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
    EXPECT_EQ(readAll(path), QByteArray("old"));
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
    EXPECT_EQ(readAll(copy), "old");
    EXPECT_EQ(readAll(path), "old");
    // The same second again: a number keeps the names apart; moving leaves no file.
    const QString moved = KeepDamagedFile(path, true, nullptr, when);
    EXPECT_EQ(moved, dir.filePath("data8 (damaged 2024-03-09 14.05.07 2).zvp"));
    EXPECT_FALSE(QFileInfo::exists(path));
    QString error;
    EXPECT_TRUE(KeepDamagedFile(path, true, &error, when).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFileTest, Writability) {
    QTemporaryDir dir;
    EXPECT_TRUE(IsWritable(dir.filePath("new.txt")));
    EXPECT_FALSE(IsWritable(dir.filePath("no/such/folder.txt")));
    EXPECT_FALSE(IsWritable(dir.path()));  // a folder is not a file
    ASSERT_TRUE(WriteTextFile(dir.filePath("ro.txt"), "x"));
    QFile::setPermissions(dir.filePath("ro.txt"), QFileDevice::ReadOwner);
    if (QFileInfo(dir.filePath("ro.txt")).isWritable())
        GTEST_SKIP() << "runs as root (or with CAP_DAC_OVERRIDE), which may write a read-only file, "
                         "so there is no unwritable file to test";
    EXPECT_FALSE(IsWritable(dir.filePath("ro.txt")));
}

TEST(TextFileTest, SanitizedFileNames) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"CRI_Report 2024-01-01 12:30", "CRI_Report 2024-01-01 12_30"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\n", "tab_here_"},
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
