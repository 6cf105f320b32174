#pragma once
// Reading a measurement file's bytes into text, with the checks that keep
// anything but a regular text file of a sane size out of the readers.

#include <QByteArray>
#include <QString>

#include <optional>

namespace io {

// The largest measurement file the import reads.
inline constexpr qint64 kMaxMeasurementFileBytes = 64LL * 1024 * 1024;
// A file is read and decoded in pieces of this many bytes.
inline constexpr qsizetype kMeasurementReadPiece = 256 * 1024;
// The least a file's first piece holds: the bytes that tell a text file
// from a binary one are all in it.
inline constexpr qsizetype kLeastFirstReadPiece = 4096 + 4;

// The reading's seam, read on the thread that reads the file. Tests make a
// read of a file's bytes fail as the system does (EIO from a disk that
// cannot be read, EAGAIN from a file another program holds locked); the
// reading's fuzz target cuts a file into pieces of other sizes, so that a
// boundary between two pieces falls anywhere in its text.
class FileReadSeam {
public:
    virtual ~FileReadSeam() = default;
    // 0: the read of the piece of `path` that starts at its byte `offset`
    // goes on; otherwise the error number it fails with.
    virtual int ReadError(const QString& path, qint64 offset) {
        (void)path;
        (void)offset;
        return 0;
    }
    // The bytes of a file's first piece (kLeastFirstReadPiece at least)
    // and of each piece after it (one at least).
    virtual qsizetype FirstPiece() { return kMeasurementReadPiece; }
    virtual qsizetype LaterPiece() { return kMeasurementReadPiece; }
    static FileReadSeam& defaultBinding();
};

enum class FileReadStatus {
    Ok,
    NotRegular,  // a folder, FIFO, device or socket, also behind a link
    TooLarge,    // above kMaxMeasurementFileBytes
    NotText,     // NUL bytes near the start
    OpenFailed,  // the file could not be opened
    ReadFailed,  // an input/output error while reading
    Cancelled,   // the user cancelled it (see io/import/import_progress.h)
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::OpenFailed;
    QString text;
    // The system's reason when the file could not be opened or read
    // ("Permission denied", "Input/output error"); empty otherwise.
    QString reason;
    // The system's error number of that reason; 0 when none is known.
    int error = 0;
};

// A reader of a file's text that takes it as it is decoded, so that the
// text of a large file is never held whole.
class DecodedTextSink {
public:
    virtual ~DecodedTextSink() = default;
    // Asked once, with the text of the file's first piece (`whole`: there
    // is no more) and the file's size: whether the sink takes this text.
    // False leaves the file to be read whole.
    virtual bool Begin(QStringView first, bool whole, qint64 fileBytes) = 0;
    // The text decoded and not yet taken (from the first piece's on): the
    // sink takes characters from its front and says how many; it may
    // rewrite those in place. With `last`, the text is complete and the
    // sink takes it all.
    virtual qsizetype Take(char16_t* text, qsizetype size, bool last) = 0;
    // The text taken is void: the file is not UTF-8 after all. Its text is
    // decoded again as Latin-1 and offered anew, from Begin on.
    virtual void Void() = 0;
};

// Opens `path` without blocking, makes sure it is a regular file within the
// size limit, reads it whole and decodes it as DecodeMeasurementText does
// (UTF-8 and Latin-1 text piece by piece, without holding the whole file's
// bytes beside the text). A UTF-8 or Latin-1 text that `sink` takes goes to
// it as it is decoded; the result's text is then only a buffer whose room
// can be kept for the next file (KeepTextBuffer).
FileReadResult ReadMeasurementFile(const QString& path, DecodedTextSink* sink = nullptr);

// Decodes a file's bytes: a UTF-16 byte-order mark selects UTF-16, a UTF-8
// mark is dropped; text that is valid UTF-8 is read as UTF-8, anything else
// as Latin-1. No value when the bytes hold a NUL near their start (a binary
// file, or UTF-16 without a mark).
std::optional<QString> DecodeMeasurementText(const QByteArray& bytes);

// The most room an import keeps for the next one in each of its working
// buffers (the file text's, the parsed samples'). A buffer that grew beyond
// it for a big file is given back when the import is done, so that the GUI
// thread does not go on holding more than twice that file's size.
inline constexpr qsizetype kKeptImportBufferBytes = qsizetype(4) << 20;

// Hands back the buffer of a file text the import is done with. Its room is
// kept (one buffer per thread, the larger one, up to kKeptImportBufferBytes)
// and the next file read by ReadMeasurementFile is decoded into it, so that
// importing a file again does not fault in a fresh buffer of twice its size.
void KeepTextBuffer(QString&& text);

// Empties a file text whose buffer the import is done with, its large-page
// advice withdrawn first (see PreferLargePages).
void ReleaseLargeText(QString& text);

// Returns memory given back by the import's buffers to the system, where
// the allocator keeps freed room in the process.
void ReturnFreedMemory();

// Gives the whole memory pages within [from, to) of a buffer that is no
// longer read back to the system (Linux; elsewhere nothing happens). The
// buffer stays usable: its released pages read as zeros.
void GiveBackPages(const void* from, const void* to);

// Asks the system to back the whole 2 MB stretches within [from, to) of a
// buffer of more than kKeptImportBufferBytes, not yet written, with pages
// of that size (Linux; elsewhere nothing happens): filling it then takes a
// fault per 2 MB instead of one per 4 kB. A smaller buffer is left as it
// is. EndLargePages withdraws the advice before such a buffer is freed, so
// that it never reaches memory the heap hands out again.
void PreferLargePages(const void* from, const void* to);
void EndLargePages(const void* from, const void* to);

}  // namespace io
