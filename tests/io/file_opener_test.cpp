// The measurement-file opener: dialog and drop modes, folder memory, file
// names and extensions, what is read and what is refused before a reader
// sees it.

#include "import_test_support.h"

#include "io/import/file_reading.h"
#include "io/import/measurement_import.h"
#include "io/import/sample_parsing.h"
#include "tests/support/read_failures.h"

#include <QDir>
#include <QStandardPaths>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace testing_io;
namespace gv = GlobalVariables;

QString Q(const char* s) { return QString::fromUtf8(s); }
const QStringList kSpectrum{Q("spectrum")};

// A small spectral file: 380..730 nm at 10 nm.
const QByteArray kText = (QStringLiteral("ID;") + BandNames(380, 730, 10, "", u';') + QStringLiteral("\n1;") +
                          BandValues(380, 730, 10, 0.1, u';') + QStringLiteral("\n"))
                             .toUtf8();

class Opener : public ImportTest {
protected:
    bool Drop(const QString& path) {
        return gv::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0, kSpectrum, false);
    }
    bool Dialog(const QString& title = Q("Open a File which contains one AMBIENT spectrum")) {
        return gv::OpenFile_Custom(title, folder, fileName, baseName, true, QString(), 0, kSpectrum, false);
    }
    QString folder, fileName, baseName;
};

TEST_F(Opener, CancelledDialogResetsTheFirstMembersOnly) {
    gv::SampleSet_RowLength = 33;
    gv::spectrumBW = 10;
    gv::Sample_spectrumArray(0, 0) = 0.7;
    folder = Q("/no/such/folder");
    EXPECT_FALSE(Dialog());
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(gv::SampleSet_RowLength, 0);
    EXPECT_EQ(gv::spectrumBW, 0);
    EXPECT_EQ(gv::Sample_IDarray.extent(), 0);
    EXPECT_EQ(gv::Sample_NameArray.extent(), 0);
    EXPECT_EQ(gv::Sample_spectrumArray(0, 0), 0.7);
    // A missing folder opens the dialog in Documents and is kept.
    EXPECT_EQ(folder, Q("/no/such/folder"));
    const QString documents =
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    ASSERT_EQ(prompts.requests.size(), 1u);
    const io::OpenFileRequest& r = prompts.requests[0];
    EXPECT_EQ(r.initialFolder, documents);
    EXPECT_EQ(r.title, Q("Open a File which contains one AMBIENT spectrum"));
    ASSERT_EQ(r.filters.size(), 3);
    EXPECT_EQ(r.filters[0].name, Q("All Files"));
    EXPECT_TRUE(r.filters[0].extension.isEmpty());
    EXPECT_EQ(r.filters[1].extension, Q(".txt"));
    EXPECT_EQ(r.filters[2].name, Q("text/CSV"));
    // An empty folder becomes Documents before the dialog opens.
    folder.clear();
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(folder, documents);
}

TEST_F(Opener, ChosenFileSetsTheFolderAndIsRead) {
    const QString path = WriteFile(Q("samples.Txt"), kText);
    prompts.files = {path};
    folder = dir.path();
    ASSERT_TRUE(Dialog()) << prompts.lastMessage().toStdString();
    EXPECT_EQ(folder, QDir::toNativeSeparators(dir.path()));
    EXPECT_EQ(fileName, Q("samples.Txt"));
    EXPECT_EQ(baseName, Q("samples"));
    EXPECT_EQ(prompts.requests[0].initialFolder, dir.path());
    EXPECT_EQ(gv::spectrumStart, 380);
}

TEST_F(Opener, ExtensionsAndBaseNames) {
    const struct {
        const char* name;
        const char* refusedSuffix;  // nullptr: read
        const char* baseName;
    } cases[] = {
        {"data.CXF", ".CXF", nullptr},  {"chart.Xml", ".Xml", nullptr}, {"scan.XmL", ".XmL", nullptr},
        {"photo.JPG", ".JPG", nullptr}, {"export.zvd", ".zvd", nullptr}, {"notes.htm", ".htm", nullptr},
        {"notes.html", nullptr, "notes.html"}, {"samples.txt", nullptr, "samples"},
        {"m.cgats", nullptr, "m.cgats"}, {"run.it8", nullptr, "run"},   {"ab.c.txt", nullptr, "ab.c"},
        {"a.b", nullptr, "a"},          {"plain", nullptr, "plain"},    {"x.csv", nullptr, "x"},
    };
    for (const auto& c : cases) {
        const QString path = WriteFile(Q(c.name), kText);
        baseName = Q("previous");
        prompts.messages.clear();
        const bool ok = Drop(path);
        EXPECT_EQ(fileName, Q(c.name));
        if (c.refusedSuffix) {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_EQ(prompts.messages,
                      QStringList{Q("Files with < ") + Q(c.refusedSuffix) + Q(" > extensions cannot be opened.")});
            EXPECT_EQ(baseName, Q("previous"));
        } else {
            EXPECT_TRUE(ok) << c.name << prompts.lastMessage().toStdString();
            EXPECT_EQ(baseName, Q(c.baseName)) << c.name;
        }
    }
}

TEST_F(Opener, TheTagChoosesTheReaderNotTheExtension) {
    // A .txt with the tag in lower case goes to the CGATS reader (which
    // refuses its missing END_DATA_FORMAT); an .cgats file without it to the
    // text reader.
    EXPECT_FALSE(Drop(WriteFile(Q("c.txt"), "x\nbegin_data_format\na b c\n")));
    EXPECT_EQ(prompts.lastMessage(), Q("ERROR: File < c.txt > has no < END_DATA_FORMAT > tag.\r\nImport was cancelled."));
    EXPECT_TRUE(Drop(WriteFile(Q("m.cgats"), kText)));
}

TEST_F(Opener, OnlyRegularTextFilesOfASaneSizeAreRead) {
    const QString fifo = dir.filePath(Q("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(Q("link.txt"));
    ASSERT_TRUE(QFile::link(fifo, link));
    const QString big = dir.filePath(Q("big.txt"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(io::kMaxMeasurementFileBytes + 1));  // sparse
    }
    QByteArray binary = kText;
    binary.insert(3, '\0');
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {fifo, "ERROR: File < pipe.txt > is not a regular file.\r\nImport was cancelled."},
        {link, "ERROR: File < link.txt > is not a regular file.\r\nImport was cancelled."},
        {Q("/dev/zero"), "ERROR: File < zero > is not a regular file.\r\nImport was cancelled."},
        {dir.path() + Q("/"), nullptr},
        {big, "ERROR: File < big.txt > is larger than 64 MB, too large for a measurement file.\r\n"
              "Import was cancelled."},
        {WriteFile(Q("bin.txt"), binary), "ERROR: File < bin.txt > is not a text file.\r\nImport was cancelled."},
        // UTF-16 without its byte-order mark.
        {WriteFile(Q("u16.txt"), QByteArray("I\0D\0;\0", 6)),
         "ERROR: File < u16.txt > is not a text file.\r\nImport was cancelled."},
        {dir.filePath(Q("missing.txt")),
         "(EM-46) The < missing.txt > file may be opened in another program, or set as read-only.\r\n"
         "The data was NOT loaded!\r\nNo such file or directory"},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(Drop(c.path)) << c.path.toStdString();
        ASSERT_EQ(prompts.messages.size(), 1) << c.path.toStdString();
        if (c.message) {
            EXPECT_EQ(prompts.messages[0], Q(c.message));
        }
    }
    // A regular file whose size the system does not know in advance (it
    // reports 0) is read whole all the same.
    const io::FileReadResult status = io::ReadMeasurementFile(Q("/proc/self/status"));
    ASSERT_EQ(status.status, io::FileReadStatus::Ok);
    EXPECT_TRUE(status.text.startsWith(Q("Name:")));
    EXPECT_TRUE(status.text.contains(Q("\nPid:")));
}

TEST_F(Opener, UnreadableChoiceAndErrorCodes) {
    // EM-44 needs a file this process cannot read; root reads everything.
    if (::geteuid() != 0) {
        const QString locked = WriteFile(Q("locked.txt"), kText);
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        prompts.files = {locked};
        EXPECT_FALSE(Dialog());
        EXPECT_EQ(prompts.lastMessage(),
                  Q("(EM-44) The < locked.txt > file may be opened in another program, or set as read-only.\r\n"
                    "The data was NOT loaded!\r\nPermission denied"));
        EXPECT_EQ(folder, QDir::toNativeSeparators(dir.path()));
        // The same file dropped: the reason as well.
        EXPECT_FALSE(Drop(locked));
        EXPECT_EQ(prompts.lastMessage(),
                  Q("(EM-46) The < locked.txt > file may be opened in another program, or set as read-only.\r\n"
                    "The data was NOT loaded!\r\nPermission denied"));
    }
    // A read that the system fails with an input/output error (this
    // process's memory at address 0) is told as a disk that could not be
    // read.
    EXPECT_FALSE(Drop(Q("/proc/self/mem")));
    EXPECT_EQ(prompts.lastMessage(), Q("(Error Code: OFC-1) An IOException occured while opening file\r\n"
                                       "< mem >.\r\nThe disk could not be read: it may be failing, or a removable or "
                                       "network disk was disconnected.\r\nCheck the disk and its connection (or copy "
                                       "the file to another disk), then load the file again.\r\nImport was "
                                       "cancelled.\r\nInput/output error"));
    // An error before a file was chosen names the folder.
    folder = dir.path();
    prompts.onChoose = [] { throw std::runtime_error("dialog failed"); };
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(prompts.lastMessage(), Q("(Error Code: OFC-2) An Exception error occured while opening file\r\n< ") +
                                         dir.path() + Q(" >.\r\ndialog failed Error No.: 0\r\n"
                                                        "Import was cancelled. Please contact Zelvarin for help."));
    // A missing folder: the dialog was to open in Documents, which the report names.
    const QString documents =
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    folder = Q("/no/such/folder");
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(prompts.lastMessage(), Q("(Error Code: OFC-2) An Exception error occured while opening file\r\n< ") +
                                         documents + Q(" >.\r\ndialog failed Error No.: 0\r\n"
                                                       "Import was cancelled. Please contact Zelvarin for help."));
}

TEST_F(Opener, EncodingsByByteOrderMark) {
    const QString text = Q("ID;NAME;") + BandNames(380, 730, 10, "", u';') + Q("\n1;Blå;") +
                         BandValues(380, 730, 10, 0.1, u';') + u'\n';
    QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        utf16le.append(char(u & 0xFF)).append(char(u >> 8));
        utf16be.append(char(u >> 8)).append(char(u & 0xFF));
    }
    const QByteArray utf8 = text.toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* sampleName;
    } cases[] = {
        {"le.txt", utf16le, "Blå"},
        {"be.txt", utf16be, "Blå"},
        {"bom.txt", QByteArray("\xEF\xBB\xBF") + utf8, "Blå"},
        {"utf8.txt", utf8, "Blå"},
        {"latin1.txt", text.toLatin1(), "Blå"},
        // A UTF-8 mark before bytes that are not UTF-8: the mark goes, the
        // rest is Latin-1.
        {"bom_latin1.txt", QByteArray("\xEF\xBB\xBF") + text.toLatin1(), "Blå"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Drop(WriteFile(Q(c.name), c.bytes))) << c.name << prompts.lastMessage().toStdString();
        EXPECT_EQ(gv::Sample_NameArray(0), Q(c.sampleName)) << c.name;
    }
}

// The file is read in pieces: characters cut between two pieces,
// a byte that is not UTF-8 after the first piece and a sequence left open at
// the end decode as the whole file's bytes do.
TEST_F(Opener, PiecewiseReadingDecodesLikeTheWholeFile) {
    const qsizetype piece = io::kMeasurementReadPiece;
    auto around = [&](qsizetype at, const QByteArray& middle, const QByteArray& front = QByteArray()) {
        QByteArray b = front + QByteArray(at - front.size(), 'a');
        b += middle;
        b += QByteArray(1000, 'z') + "\n";
        return b;
    };
    std::vector<QByteArray> files;
    for (qsizetype back = 1; back <= 3; ++back) {
        files.push_back(around(piece - back, "\xF0\x9F\x98\x80"));             // four bytes
        files.push_back(around(piece - back, "\xE2\x82\xAC", "\xEF\xBB\xBF"));  // three, after a mark
    }
    files.push_back(around(piece - 1, "\xC3\xA5"));
    files.push_back(around(piece + piece / 2, "\xE5"));      // Latin-1 after the first piece
    files.push_back(around(piece + piece / 2, "\xE5", "\xEF\xBB\xBF"));  // the same after a mark
    files.push_back(around(piece - 1, "\xE2\x82\x41"));     // a sequence broken across pieces
    files.push_back(QByteArray(piece, 'b'));                // exactly one piece
    files.push_back(QByteArray(2 * piece - 2, 'c') + "\xE2\x82");  // open at the end
    files.push_back(QByteArray("x\xC3"));                   // open at the end of a short file
    files.push_back(QByteArray(5000, 'd') + QByteArray(1, '\0') + "e");  // NUL after the probe
    for (std::size_t k = 0; k < files.size(); ++k) {
        const QString path = WriteFile(Q("piece.txt"), files[k]);
        const io::FileReadResult read = io::ReadMeasurementFile(path);
        const std::optional<QString> whole = io::DecodeMeasurementText(files[k]);
        ASSERT_TRUE(whole.has_value()) << k;
        ASSERT_EQ(read.status, io::FileReadStatus::Ok) << k;
        EXPECT_TRUE(read.text == *whole) << k;
    }
}

// The text buffer an import hands back is read into by the next file, up
// to a few MB: a bigger one is given back, not held after its import.
TEST_F(Opener, OnlyABufferOfAFewMegabytesIsKeptForTheNextFile) {
    const QString path = WriteFile(Q("small.txt"), kText);
    const qsizetype limitChars = io::kKeptImportBufferBytes / qsizetype(sizeof(QChar));
    struct Case {
        qsizetype chars;
        bool kept;
    };
    for (const Case c : {Case{limitChars / 2, true}, Case{limitChars + 1, false}, Case{limitChars * 3, false}}) {
        QString big(c.chars, u'x');
        io::KeepTextBuffer(std::move(big));
        const io::FileReadResult read = io::ReadMeasurementFile(path);
        ASSERT_EQ(read.status, io::FileReadStatus::Ok);
        EXPECT_EQ(read.text, QString::fromUtf8(kText));
        EXPECT_EQ(read.text.capacity() >= c.chars, c.kept) << c.chars;
    }
    // The parsed samples' arrays likewise.
    io::ParsedSamples samples;
    samples.spectra.resize(size_t(io::kKeptImportBufferBytes) / sizeof(double) / 2);
    io::ReleaseIfLarge(samples);
    EXPECT_FALSE(samples.spectra.empty()) << "kept";
    samples.tri.resize(samples.spectra.size() + 1);
    samples.count = 7;
    io::ReleaseIfLarge(samples);
    EXPECT_EQ(samples.spectra.capacity() + samples.tri.capacity(), 0u);
    EXPECT_EQ(samples.count, 0);
}

// The pages of a buffer given back read as zeros and stay writable; the
// bytes of the pages only partly inside the range keep what they held.
TEST(GiveBackPages, OnlyWholePagesInsideTheRangeAreGivenBack) {
    const long page = ::sysconf(_SC_PAGESIZE);
    ASSERT_GT(page, 0);
    std::vector<char> buffer(size_t(8 * page), 'x');
    char* const p = buffer.data();
    const qsizetype from = 100, to = qsizetype(5 * page) + 100;
    io::GiveBackPages(p + from, p + to);
    const auto first = qsizetype((reinterpret_cast<uintptr_t>(p + from) + page - 1) / page * page - reinterpret_cast<uintptr_t>(p));
    const auto last = qsizetype((reinterpret_cast<uintptr_t>(p + to)) / page * page - reinterpret_cast<uintptr_t>(p));
    ASSERT_LT(first, last);
    for (qsizetype k = 0; k < qsizetype(buffer.size()); ++k) {
        const bool inside = k >= first && k < last;
#ifdef __linux__
        ASSERT_EQ(buffer[size_t(k)], inside ? '\0' : 'x') << k;
#else
        ASSERT_EQ(buffer[size_t(k)], 'x') << k;
#endif
    }
    buffer[size_t(first)] = 'y';
    EXPECT_EQ(buffer[size_t(first)], 'y');
}

// A file whose text is too large to keep for the next one gives its rows'
// memory back while they are parsed: every row, also those beside the
// pages given back, is read as written.
TEST_F(Opener, ALargeFileReadsWholeWhileItsRowsAreGivenBack) {
    const int patches = 9000;  // about 3 MB of text, 6 MB as characters
    QByteArray t = "CGATS.17\nNUMBER_OF_FIELDS 38\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
    for (int w = 380; w <= 730; w += 10) t += " SPECTRAL_NM" + QByteArray::number(w);
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(patches) + "\nBEGIN_DATA\n";
    const auto value = [](int patch, int band) { return 0.001 * ((patch * 37 + band * 11) % 997); };
    for (int i = 0; i < patches; ++i) {
        t += QByteArray::number(i + 1) + " P" + QByteArray::number(i);
        for (int b = 0; b < 36; ++b) t += ' ' + QByteArray::number(value(i, b), 'f', 6) + "00000000";
        t += '\n';
    }
    t += "END_DATA\n";
    ASSERT_GT(qsizetype(t.size()) * qsizetype(sizeof(QChar)), io::kKeptImportBufferBytes);
    ASSERT_TRUE(Drop(WriteFile(Q("large.txt"), t))) << prompts.lastMessage().toStdString();
    ASSERT_EQ(SampleCount(), patches);
    for (int i = 0; i < patches; ++i) {
        ASSERT_EQ(gv::Sample_NameArray(i), QStringLiteral("P%1").arg(i)) << i;
        for (int b = 0; b < 36; ++b)
            ASSERT_NEAR(Spectrum(b, i), value(i, b), 1e-12) << i << " " << b;
    }
}

}  // namespace

#include "io/import/import_progress.h"

#include <QFileInfo>

#include "tests/support/refused_threads.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// What an import told its progress; it cancels at the first step of
// `cancelAt` when one is set.
struct RecordedProgress final : io::ImportProgress {
    void Begin(const QString& fileName) override { begun << fileName; }
    bool Step(io::ImportStage stage, qint64 done, qint64 total) override {
        steps.push_back({stage, done, total});
        return !(cancelAt && *cancelAt == stage);
    }
    struct Seen {
        io::ImportStage stage;
        qint64 done, total;
    };
    QStringList begun;
    std::vector<Seen> steps;
    std::optional<io::ImportStage> cancelAt;
};

// A chart of `patches` spectra, about 400 bytes a line.
QByteArray ProgressChart(int patches) {
    QByteArray t = "CGATS.17\nNUMBER_OF_FIELDS 38\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
    for (int w = 380; w <= 730; w += 10) t += " SPECTRAL_NM" + QByteArray::number(w);
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(patches) + "\nBEGIN_DATA\n";
    for (int i = 0; i < patches; ++i) {
        t += QByteArray::number(i + 1) + " P" + QByteArray::number(i);
        for (int b = 0; b < 36; ++b) t += " 0.25000000";
        t += '\n';
    }
    return t + "END_DATA\n";
}

// A delimited text of `patches` spectra, about 260 bytes a line.
QByteArray DelimitedChart(int patches) {
    QByteArray t = "ID";
    for (int w = 380; w <= 730; w += 10) t += '\t' + QByteArray::number(w);
    t += '\n';
    for (int i = 0; i < patches; ++i) {
        t += QByteArray::number(i + 1);
        for (int b = 0; b < 36; ++b) t += '\t' + QByteArray::number(0.01 * ((i + b) % 97), 'f', 4);
        t += '\n';
    }
    return t;
}

// A reading shown with its progress whose thread the system refuses (at
// its thread limit), at each of the threads a file's reading starts (the
// bytes' reading, and for a text read whole its analysis and its parse):
// the load ends with one message that says what happened and what to do,
// with the system's reason, not as an error of the program or the file;
// nothing is read, and the next reading goes on.
TEST_F(Opener, AReadingWhoseThreadIsRefusedSaysSoAndWhatToDo) {
    // A CGATS header that asks for its separators to be converted is read
    // whole, not as it is decoded.
    QByteArray wholeChart = ProgressChart(10);
    wholeChart.insert(wholeChart.indexOf("NUMBER_OF_FIELDS"), "ORIGINATOR \"a;;b\"\n");
    const struct {
        const char* name;
        QByteArray bytes;
        int starts;  // the reading threads an unrefused reading starts
    } files[] = {{"chart.txt", ProgressChart(10), 1},
                 {"whole.txt", wholeChart, 3},
                 {"delimited.txt", DelimitedChart(10), 3}};
    for (const auto& f : files) {
        const QString path = WriteFile(Q(f.name), f.bytes);
        {
            SCOPED_TRACE(f.name);
            test_support::ScopedRefusedThreads threads;
            RecordedProgress shown;
            const io::ScopedImportProgress installed(shown);
            ASSERT_TRUE(Drop(path)) << prompts.lastMessage().toStdString();
            ASSERT_EQ(threads.Names(), std::vector<std::string>(size_t(f.starts), "file reading"));
        }
        for (int refused = 1; refused <= f.starts; ++refused) {
            SCOPED_TRACE(testing::Message() << f.name << ", start " << refused << " refused");
            gv::resetForTests();
            const int before = SampleCount();
            prompts.messages.clear();
            test_support::ScopedRefusedThreads threads;
            threads.refused = refused;
            RecordedProgress shown;
            const io::ScopedImportProgress installed(shown);
            EXPECT_FALSE(Drop(path));
            EXPECT_EQ(threads.Refusals(), 1);
            EXPECT_EQ(prompts.messages,
                      QStringList(Q("ERROR: File < ") + Q(f.name) +
                                  Q(" > was not read: the system could not start another task for its reading now.\r\n"
                                    "Close some programs, or wait a moment, then load the file again.\r\n"
                                    "Import was cancelled.\r\nResource temporarily unavailable")));
            EXPECT_EQ(SampleCount(), before);
            EXPECT_EQ(gv::Sample_NameArray.ubound(0), -1);
            // The next reading is whole.
            prompts.messages.clear();
            EXPECT_TRUE(Drop(path)) << prompts.lastMessage().toStdString();
            EXPECT_EQ(SampleCount(), 10);
        }
    }
}

// A read of the file's bytes that fails, at its first piece or at a later
// one while a progress is shown (the reading on a thread of its own): a
// disk that could not be read (EIO, and a device gone) says so and what to
// do; a file another program holds locked, or whose permission was taken
// away, is told in the opener's words for it. One message with the
// system's reason; nothing is read.
TEST_F(Opener, AFailedReadNamesTheDiskOrTheProgramThatHoldsTheFile) {
    const QString big = WriteFile(Q("big.txt"), ProgressChart(3000));
    ASSERT_GT(QFileInfo(big).size(), 2 * io::kMeasurementReadPiece);
    const QString small = WriteFile(Q("small.txt"), kText);
    const QString disk = Q("The disk could not be read: it may be failing, or a removable or network disk was "
                           "disconnected.\r\nCheck the disk and its connection (or copy the file to another disk), "
                           "then load the file again.");
    const QString held = Q("The file may be opened in another program or set as read-only.");
    const struct {
        int error;
        bool later;  // at the second piece of a big file read with its progress
        QString cause;
    } cases[] = {
        {EIO, false, disk},    {EIO, true, disk},     {ENXIO, false, disk}, {ENODEV, true, disk},
        {EAGAIN, false, held}, {EAGAIN, true, held}, {EACCES, false, held},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::strerror(c.error) << (c.later ? ", a later piece" : ", the first piece"));
        gv::resetForTests();
        const int before = SampleCount();
        prompts.messages.clear();
        test_support::ScopedReadFailures reads;
        reads.Fail(c.error, c.later ? io::kMeasurementReadPiece : 0);
        RecordedProgress shown;
        std::optional<io::ScopedImportProgress> installed;
        if (c.later)
            installed.emplace(shown);
        const QString name = c.later ? Q("big.txt") : Q("small.txt");
        EXPECT_FALSE(Drop(c.later ? big : small));
        EXPECT_EQ(reads.Reads(), c.later ? 2 : 1);
        EXPECT_EQ(prompts.messages, QStringList(Q("(Error Code: OFC-1) An IOException occured while opening file\r\n< ") +
                                                name + Q(" >.\r\n") + c.cause + Q("\r\nImport was cancelled.\r\n") +
                                                qt_error_string(c.error)));
        EXPECT_EQ(SampleCount(), before);
        EXPECT_EQ(gv::Sample_NameArray.ubound(0), -1);
    }
}

// The import tells its progress how far the file's bytes have come and, for
// a text parsed once it is whole, how far its lines have; a cancel at either
// ends it with no message and nothing read. A CGATS file is parsed as it is
// read, so its bytes tell the whole of it.
TEST_F(Opener, AnImportTellsItsProgressAndACancelEndsItSilently) {
    const int patches = 3000;
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<qint64> parsed;
    } files[] = {{"chart.txt", ProgressChart(patches), {}}, {"delimited.txt", DelimitedChart(patches), {0, 1024, 2048}}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = WriteFile(Q(f.name), f.bytes);
        const qint64 bytes = QFileInfo(path).size();
        ASSERT_GT(bytes, 2 * io::kMeasurementReadPiece);

        gv::resetForTests();
        RecordedProgress all;
        {
            io::ScopedImportProgress installed(all);
            ASSERT_TRUE(Drop(path)) << prompts.lastMessage().toStdString();
        }
        EXPECT_EQ(SampleCount(), patches);
        EXPECT_EQ(all.begun, QStringList({Q(f.name)}));
        std::vector<qint64> read, parsed;
        for (const auto& s : all.steps) {
            if (s.stage == io::ImportStage::Reading) {
                EXPECT_EQ(s.total, bytes);
                read.push_back(s.done);
            } else {
                EXPECT_EQ(s.total, patches);
                parsed.push_back(s.done);
            }
        }
        std::vector<qint64> pieces;  // a step after each whole piece but the last
        for (qint64 k = io::kMeasurementReadPiece; k < bytes; k += io::kMeasurementReadPiece) pieces.push_back(k);
        EXPECT_EQ(read, pieces);
        EXPECT_EQ(parsed, f.parsed);

        for (io::ImportStage stage : {io::ImportStage::Reading, io::ImportStage::Parsing}) {
            if (stage == io::ImportStage::Parsing && f.parsed.empty()) continue;
            gv::resetForTests();
            prompts.messages.clear();
            RecordedProgress cancelling;
            cancelling.cancelAt = stage;
            io::ScopedImportProgress installed(cancelling);
            EXPECT_FALSE(Drop(path));
            EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.lastMessage().toStdString();
            // Nothing goes on after the cancel: it was the last step, the first of its stage.
            ASSERT_FALSE(cancelling.steps.empty());
            EXPECT_EQ(cancelling.steps.back().stage, stage);
            EXPECT_EQ(std::count_if(cancelling.steps.begin(), cancelling.steps.end(),
                                    [stage](const RecordedProgress::Seen& s) { return s.stage == stage; }),
                      1);
            EXPECT_EQ(gv::Sample_NameArray.ubound(0), -1);
            EXPECT_EQ(SampleCount(), 1) << "the spectra as before any import";
        }
    }
    EXPECT_EQ(io::CurrentImportProgress(), nullptr);
}

// A Cancel at the reading's last wait, once the file's bytes are read and
// before its rows are taken (a CGATS file parsed as it was read, a
// delimited text still to be parsed): the load ends as at any cancel, no
// message and nothing read, though nothing after that wait would look at
// the cancel again. The file is small, so that its reading takes no serve
// before: the last wait is the first.
TEST_F(Opener, ACancelAtTheReadingsLastWaitTakesNothing) {
    struct CancelAtWait final : io::ImportProgress {
        void Begin(const QString&) override {}
        bool Step(io::ImportStage, qint64, qint64) override { return !cancelled; }
        bool Wait() override {
            ++waits;
            cancelled = true;
            return false;
        }
        int waits = 0;
        bool cancelled = false;
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"chart.txt", ProgressChart(10)}, {"delimited.txt", DelimitedChart(10)}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = WriteFile(Q(f.name), f.bytes);
        gv::resetForTests();
        prompts.messages.clear();
        CancelAtWait cancelling;
        {
            const io::ScopedImportProgress installed(cancelling);
            EXPECT_FALSE(Drop(path));
        }
        EXPECT_GE(cancelling.waits, 1);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(SampleCount(), 1) << "the spectra as before any import";
        EXPECT_EQ(gv::Sample_NameArray.ubound(0), -1);
    }
}

// The import's reading and its passes over the text run on a thread of
// their own while a progress is shown; what they read is what the import
// reads without one, in CGATS (parsed as it is read) and in a delimited text
// (parsed once whole).
TEST_F(Opener, AnImportWithItsProgressReadsWhatOneWithoutReads) {
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<qint64> parsed;
    } files[] = {{"chart.txt", ProgressChart(3000), {}}, {"delimited.txt", DelimitedChart(3000), {0, 1024, 2048}}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = WriteFile(Q(f.name), f.bytes);
        gv::resetForTests();
        ASSERT_TRUE(Drop(path)) << prompts.lastMessage().toStdString();
        const auto spectra = gv::Sample_spectrumArray;
        const auto names = gv::Sample_NameArray;
        gv::resetForTests();
        RecordedProgress shown;
        {
            io::ScopedImportProgress installed(shown);
            ASSERT_TRUE(Drop(path)) << prompts.lastMessage().toStdString();
        }
        ASSERT_EQ(SampleCount(), 3000);
        EXPECT_EQ(gv::Sample_NameArray.extent(0), names.extent(0));
        for (int i = 0; i < 3000; ++i)
            for (int b = 0; b < 36; ++b)
                ASSERT_EQ(gv::Sample_spectrumArray(b, i), spectra(b, i)) << i << " " << b;
        std::vector<qint64> parsed;
        bool read = false;
        for (const auto& step : shown.steps) {
            if (step.stage == io::ImportStage::Parsing) parsed.push_back(step.done);
            else read = true;
        }
        EXPECT_TRUE(read);
        EXPECT_EQ(parsed, f.parsed) << "each step of the parse, in turn";
    }
}

// A progress that waits for RunAside's work: its Wait opens the gate the
// work waits at, so the work goes on only once this thread was served
// while it ran; it cancels at its first Wait when told to.
struct GatedProgress final : io::ImportProgress {
    void Begin(const QString&) override {}
    bool Step(io::ImportStage, qint64 done, qint64) override {
        stepThreads.push_back(std::this_thread::get_id());
        steps.push_back(done);
        return true;
    }
    bool Wait() override {
        ++waits;
        {
            const std::lock_guard<std::mutex> hold(lock);
            open = true;
        }
        opened.notify_all();
        return !cancelAtWait;
    }
    void Pass() {
        std::unique_lock<std::mutex> hold(lock);
        if (!opened.wait_for(hold, std::chrono::seconds(30), [this] { return open; }))
            ADD_FAILURE() << "the reading's progress was not served within 30 s";
    }
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    bool cancelAtWait = false;
    int waits = 0;
    std::vector<qint64> steps;
    std::vector<std::thread::id> stepThreads;
};

// The work runs beside the thread that shows the progress: that thread is
// served (Wait) while the work has no step to give, takes every step the
// work gives on its own thread and in order, and a cancel there is the
// work's next step's False; an exception of the work reaches the caller.
TEST(RunAside, TheProgressIsServedWhileTheWorkRunsElsewhere) {
    // Without a progress the work runs on the caller's thread.
    std::thread::id ranOn;
    EXPECT_TRUE(io::RunAside([&ranOn] { ranOn = std::this_thread::get_id(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "whole");
        GatedProgress shown;
        shown.cancelAtWait = cancel;
        const io::ScopedImportProgress installed(shown);
        std::thread::id workThread;
        std::vector<bool> went;
        const bool ended = io::RunAside([&] {
            workThread = std::this_thread::get_id();
            io::ImportProgress* relayed = io::CurrentImportProgress();
            shown.Pass();
            for (qint64 done : {0, 1024, 2048})
                went.push_back(relayed->Step(io::ImportStage::Parsing, done, 3000));
        });
        EXPECT_NE(workThread, std::this_thread::get_id());
        EXPECT_GE(shown.waits, 1);
        EXPECT_EQ(ended, !cancel);
        if (cancel) {
            EXPECT_EQ(went, std::vector<bool>({false, false, false}));
            EXPECT_TRUE(shown.steps.empty()) << "nothing is shown after the cancel";
        } else {
            EXPECT_EQ(went, std::vector<bool>({true, true, true}));
            EXPECT_EQ(shown.steps, (std::vector<qint64>{0, 1024, 2048}));
            for (const std::thread::id& t : shown.stepThreads) EXPECT_EQ(t, std::this_thread::get_id());
        }
    }
    GatedProgress shown;
    const io::ScopedImportProgress installed(shown);
    EXPECT_THROW(io::RunAside([] { throw std::runtime_error("no"); }), std::runtime_error);
}

// A progress whose step or serve throws, as the windows' side of a reading
// can (a window that cannot be made): the throw opens the gate the work
// waits at, so that it comes while the work runs.
struct ThrowingProgress final : io::ImportProgress {
    void Begin(const QString&) override {}
    bool Step(io::ImportStage, qint64, qint64) override {
        if (atStep) {
            open();
            throw std::runtime_error("the step failed");
        }
        return true;
    }
    bool Wait() override {
        if (!atStep) {
            open();
            throw std::runtime_error("the serve failed");
        }
        return true;
    }
    void open() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            opened = true;
        }
        changed.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> hold(lock);
        if (!changed.wait_for(hold, std::chrono::seconds(30), [this] { return opened; }))
            ADD_FAILURE() << "the progress was not served within 30 s";
    }
    bool atStep = false;
    std::mutex lock;
    std::condition_variable changed;
    bool opened = false;
};

// An exception of the progress while the work runs aside, at a step or a
// serve: the work is stopped as by a cancel (its next step is False) and
// ends, its thread is joined, and then the exception reaches the caller,
// which goes on.
TEST(RunAside, AnExceptionOfTheProgressStopsTheWorkAndReachesTheCaller) {
    for (const bool atStep : {true, false}) {
        SCOPED_TRACE(atStep ? "at a step" : "at a serve");
        ThrowingProgress shown;
        shown.atStep = atStep;
        const io::ScopedImportProgress installed(shown);
        std::vector<bool> went;
        bool ended = false;
        try {
            io::RunAside([&] {
                io::ImportProgress* relayed = io::CurrentImportProgress();
                if (!shown.atStep)
                    shown.Pass();
                for (qint64 done : {0, 1024, 2048})
                    went.push_back(relayed->Step(io::ImportStage::Parsing, done, 3000));
                ended = true;
            });
            ADD_FAILURE() << "no exception reached the caller";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), atStep ? "the step failed" : "the serve failed");
        }
        EXPECT_TRUE(ended) << "the work had ended before the exception left";
        EXPECT_EQ(went, std::vector<bool>({false, false, false}));
    }
    // The next work runs as ever.
    GatedProgress shown;
    const io::ScopedImportProgress installed(shown);
    EXPECT_TRUE(io::RunAside([&shown] { shown.Pass(); }));
}

// The same through a load: the reading's progress throws at the reading's
// first step. The load fails with the message of any unforeseen error of
// a load, nothing is read, and the next load of the file reads it whole.
TEST_F(Opener, AnExceptionOfTheProgressBesideTheReadingFailsTheLoadAlone) {
    const QString path = WriteFile(Q("big.txt"), ProgressChart(3000));
    ThrowingProgress throwing;
    throwing.atStep = true;
    {
        const io::ScopedImportProgress installed(throwing);
        EXPECT_FALSE(Drop(path));
    }
    EXPECT_EQ(prompts.messages,
              QStringList(Q("(Error Code: OFC-2) An Exception error occured while opening file\r\n< big.txt >.\r\n"
                            "the step failed Error No.: 0\r\nImport was cancelled. Please contact Zelvarin for help.")));
    EXPECT_EQ(SampleCount(), 1) << "the spectra as before any import";
    prompts.messages.clear();
    RecordedProgress shown;
    const io::ScopedImportProgress installed(shown);
    EXPECT_TRUE(Drop(path)) << prompts.lastMessage().toStdString();
    EXPECT_EQ(SampleCount(), 3000);
}

}  // namespace
