#include "io/import/file_reading.h"

#include "io/import/import_progress.h"
#include "platform/seam.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace io {

namespace {

// How far into the bytes a NUL marks a file as binary.
constexpr qsizetype kTextProbeBytes = 4096;
static_assert(kLeastFirstReadPiece > kTextProbeBytes + 3, "the first piece holds the text probe");
static_assert(kMeasurementReadPiece >= kLeastFirstReadPiece, "the first piece holds the text probe");

// Whether `bytes` begin with `mark`.
bool StartsWith(QByteArrayView bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < qsizetype(mark.size())) return false;
    qsizetype i = 0;
    for (unsigned char c : mark)
        if (static_cast<unsigned char>(bytes[i++]) != c) return false;
    return true;
}

// Whether the last bytes of a text (up to four) end inside a UTF-8 sequence:
// a lead byte that the bytes after it do not complete.
[[maybe_unused]] bool OpenUtf8Sequence(const char* last, qsizetype n) {
    for (qsizetype k = n - 1; k >= 0; --k) {
        const auto c = static_cast<unsigned char>(last[k]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        const qsizetype length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : 1;
        return k + length > n;
    }
    return false;
}

// The buffer kept for the next file text of this thread.
QString& SpareText() {
    thread_local QString spare;
    return spare;
}

}  // namespace

void KeepTextBuffer(QString&& text) {
    if (!text.isDetached() || text.capacity() <= SpareText().capacity()) return;
    if (text.capacity() * qsizetype(sizeof(QChar)) > kKeptImportBufferBytes) {
        ReleaseLargeText(text);
        ReturnFreedMemory();
        return;
    }
    text.truncate(0);
    SpareText() = std::move(text);
}

void ReleaseLargeText(QString& text) {
    if (text.isDetached())
        EndLargePages(text.constData(), text.constData() + text.capacity());
    text = QString();
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
    // Freed blocks of a few MB go back to the heap, which glibc keeps.
    malloc_trim(0);
#endif
}

void GiveBackPages(const void* from, const void* to) {
#ifdef __linux__
    static const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) / page * page;
    const uintptr_t last = reinterpret_cast<uintptr_t>(to) / page * page;
    if (page > 0 && last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)from;
    (void)to;
#endif
}

namespace {

// Gives `advice` to the whole 2 MB stretches of a buffer above the kept size.
void AdviseLargeStretches([[maybe_unused]] const void* from, [[maybe_unused]] const void* to,
                          [[maybe_unused]] int advice) {
#ifdef __linux__
    if (static_cast<const char*>(to) - static_cast<const char*>(from) <= kKeptImportBufferBytes)
        return;
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + kLarge - 1) / kLarge * kLarge;
    const uintptr_t last = reinterpret_cast<uintptr_t>(to) / kLarge * kLarge;
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, advice);
#endif
}

}  // namespace

void PreferLargePages(const void* from, const void* to) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    AdviseLargeStretches(from, to, MADV_HUGEPAGE);
#else
    AdviseLargeStretches(from, to, 0);
#endif
}

void EndLargePages(const void* from, const void* to) {
#if defined(__linux__) && defined(MADV_NOHUGEPAGE)
    AdviseLargeStretches(from, to, MADV_NOHUGEPAGE);
#else
    AdviseLargeStretches(from, to, 0);
#endif
}

std::optional<QString> DecodeMeasurementText(const QByteArray& bytes) {
    const auto starts = [&bytes](std::initializer_list<unsigned char> mark) { return StartsWith(bytes, mark); };
    if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF})) {
        QStringDecoder d(starts({0xFF, 0xFE}) ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                         QStringDecoder::Flag::Stateless);
        QString t = d.decode(bytes.mid(2));
        if (t.left(kTextProbeBytes).contains(QChar(0))) return std::nullopt;
        return t;
    }
    const QByteArray body = starts({0xEF, 0xBB, 0xBF}) ? bytes.mid(3) : bytes;
    if (body.left(kTextProbeBytes).contains('\0')) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(body);
    if (!utf8.hasError()) return t;
    return QString::fromLatin1(body.data(), body.size());
}

namespace {

// The result for a file's bytes read whole.
FileReadResult Decoded(const QByteArray& bytes) {
    FileReadResult r;
    std::optional<QString> text = DecodeMeasurementText(bytes);
    if (!text) {
        r.status = FileReadStatus::NotText;
        return r;
    }
    r.status = FileReadStatus::Ok;
    r.text = std::move(*text);
    return r;
}

FileReadResult Failed(FileReadStatus status, const QString& reason = {}, int error = 0) {
    FileReadResult r;
    r.status = status;
    r.reason = reason;
    r.error = error;
    return r;
}

#ifdef Q_OS_UNIX
// The descriptor of the regular file at `path`, read-only, with its status
// in `st`; -1 with the refusal in `status` when it cannot be opened, is no
// regular file or is too large (and the system's reason in `reason` when it
// cannot be opened).
int OpenMeasurementFile(const QString& path, struct stat& st, FileReadStatus& status, QString& reason, int& error) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check
    // on the open descriptor then refuses it.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        status = FileReadStatus::OpenFailed;
        reason = qt_error_string(error);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        status = FileReadStatus::NotRegular;
        return -1;
    }
    if (st.st_size > kMaxMeasurementFileBytes) {
        ::close(fd);
        status = FileReadStatus::TooLarge;
        return -1;
    }
    return fd;
}

// Reads from `fd` until `want` bytes or the end of the file; -1 on an error.
qsizetype ReadPiece(int fd, char* into, qsizetype want) {
    qsizetype have = 0;
    while (have < want) {
        const ssize_t got = ::read(fd, into + have, size_t(want - have));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        have += qsizetype(got);
    }
    return have;
}

// A UTF-16 file whose first piece is `first`: the rest read whole by
// `readPiece` (a ReadPiece of `fd`), then decoded at once. Closes `fd`.
template <class Read>
FileReadResult ReadUtf16Whole(int fd, QByteArrayView first, qsizetype pieceSize, const Read& readPiece) {
    QByteArray bytes = first.toByteArray();
    const auto fail = [fd](FileReadStatus status) {
        const int error = status == FileReadStatus::ReadFailed ? errno : 0;
        ::close(fd);
        return Failed(status, error ? qt_error_string(error) : QString(), error);
    };
    for (;;) {
        if (bytes.size() > kMaxMeasurementFileBytes) return fail(FileReadStatus::TooLarge);
        const qsizetype have = bytes.size();
        bytes.resize(have + pieceSize);
        const qsizetype got = readPiece(bytes.data() + have, pieceSize);
        if (got < 0) return fail(FileReadStatus::ReadFailed);
        bytes.truncate(have + got);
        if (got < pieceSize) break;
    }
    if (bytes.size() > kMaxMeasurementFileBytes) return fail(FileReadStatus::TooLarge);
    ::close(fd);
    return Decoded(bytes);
}
#else
// The file read whole through QFile, where there are no descriptors.
FileReadResult ReadThroughQFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Failed(FileReadStatus::OpenFailed, f.errorString());
    if (f.isSequential()) return Failed(FileReadStatus::NotRegular);
    if (f.size() > kMaxMeasurementFileBytes) return Failed(FileReadStatus::TooLarge);
    const QByteArray bytes = f.read(kMaxMeasurementFileBytes + 1);
    if (f.error() != QFileDevice::NoError) return Failed(FileReadStatus::ReadFailed, f.errorString());
    return Decoded(bytes);
}
#endif

}  // namespace

FileReadSeam& FileReadSeam::defaultBinding() {
    static FileReadSeam reads;
    return reads;
}

FileReadResult ReadMeasurementFile(const QString& path, DecodedTextSink* sink) {
#ifdef Q_OS_UNIX
    FileReadResult r;
    struct stat st {};
    const int fd = OpenMeasurementFile(path, st, r.status, r.reason, r.error);
    if (fd < 0) return r;
    // The file is read in pieces, each decoded as it comes, so that the
    // bytes of the whole file are never held beside its text.
    const auto fail = [&](FileReadStatus status) {
        if (status == FileReadStatus::ReadFailed) {
            r.error = errno;
            r.reason = qt_error_string(r.error);
        }
        ::close(fd);
        r.status = status;
        return r;
    };
    FileReadSeam& seam = platform::Seam<FileReadSeam>::get();
    const qsizetype firstPiece = std::max(seam.FirstPiece(), kLeastFirstReadPiece);
    const qsizetype laterPiece = std::max<qsizetype>(seam.LaterPiece(), 1);
    // Where the next piece starts in the file.
    qint64 offset = 0;
    const auto readPiece = [&seam, &path, &offset, fd](char* into, qsizetype want) {
        if (const int error = seam.ReadError(path, offset)) {
            errno = error;
            return qsizetype(-1);
        }
        const qsizetype got = ReadPiece(fd, into, want);
        if (got > 0) offset += got;
        return got;
    };
    // The piece's buffer is made once per thread: each import reads into
    // memory that is already there.
    thread_local QByteArray piece(kMeasurementReadPiece, Qt::Uninitialized);
    if (piece.size() < std::max(firstPiece, laterPiece)) piece.resize(std::max(firstPiece, laterPiece));
    qsizetype want = firstPiece;
    qsizetype got = readPiece(piece.data(), want);
    if (got < 0) return fail(FileReadStatus::ReadFailed);
    const QByteArrayView first(piece.constData(), got);
    const auto starts = [&first](std::initializer_list<unsigned char> mark) { return StartsWith(first, mark); };
    if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF}))
        return ReadUtf16Whole(fd, first, laterPiece, readPiece);
    const qsizetype mark = starts({0xEF, 0xBB, 0xBF}) ? 3 : 0;
    const bool binary = std::memchr(first.data() + mark, 0, size_t(std::min(kTextProbeBytes, got - mark)));

    // UTF-8 pieces by a decoder that carries a sequence cut between two
    // pieces; text that is not valid UTF-8, a sequence left open at the end
    // included, is read again as Latin-1.
    QString text = std::exchange(SpareText(), QString());
    qsizetype written = 0;
    const auto room = [&](qsizetype need) {
        if (written + need > text.size()) text.resize(std::max(written + need, 2 * text.size()));
    };
    // The room of the whole file's text; a sink that takes the text needs
    // only the room of a piece and what it leaves of the one before.
    const auto wholeRoom = [&] {
        if (text.size() < qsizetype(st.st_size) + 1) {
            text.resize(qsizetype(st.st_size) + 1);
            PreferLargePages(text.constData() + written, text.constData() + text.capacity());
        }
    };
    const bool offered = sink && !binary;
    if (offered) text.resize(std::min<qsizetype>(qsizetype(st.st_size) + 1, std::max(firstPiece, laterPiece) + 1));
    else wholeRoom();
    // Whether the sink takes the text, once asked after the first piece.
    bool asked = false;
    bool streamed = false;
    // Gives the sink what it takes of the text decoded so far.
    const auto pass = [&](bool last) {
        char16_t* const at = reinterpret_cast<char16_t*>(text.data());
        const qsizetype taken = sink->Take(at, written, last);
        if (taken > 0 && taken < written) std::memmove(at, at + taken, size_t(written - taken) * sizeof(char16_t));
        written -= taken;
    };
    const auto offer = [&](bool whole) {
        if (!asked) {
            asked = true;
            streamed = sink->Begin(QStringView(text.constData(), written), whole, qint64(st.st_size));
            if (!streamed) wholeRoom();
        }
        if (streamed && !whole) pass(false);
    };
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool latin1 = false;
    qsizetype total = got;
    qsizetype from = mark;
    char tail[4];
    qsizetype tailSize = 0;  // the last bytes read, for a sequence left open
    for (;;) {
        if (!binary && !latin1) {
            const QByteArrayView part(piece.constData() + from, got - from);
            room(utf8.requiredSpace(part.size()));
            written = utf8.appendToBuffer(text.data() + written, part) - text.constData();
            latin1 = utf8.hasError();
            if (offered && !latin1) offer(got < want);
            // The last four bytes read so far.
            char joined[8];
            std::memcpy(joined, tail, size_t(tailSize));
            const qsizetype add = std::min<qsizetype>(part.size(), 4);
            std::memcpy(joined + tailSize, part.data() + part.size() - add, size_t(add));
            const qsizetype keep = std::min<qsizetype>(tailSize + add, 4);
            std::memcpy(tail, joined + tailSize + add - keep, size_t(keep));
            tailSize = keep;
        }
        if (got < want) break;
        if (total > kMaxMeasurementFileBytes) return fail(FileReadStatus::TooLarge);
        if (ImportProgress* progress = CurrentImportProgress();
            progress && !progress->Step(ImportStage::Reading, total, qint64(st.st_size))) {
            ReleaseLargeText(text);
            return fail(FileReadStatus::Cancelled);
        }
        want = laterPiece;
        got = readPiece(piece.data(), want);
        if (got < 0) return fail(FileReadStatus::ReadFailed);
        total += got;
        from = 0;
        if (got == 0) break;
    }
    if (total > kMaxMeasurementFileBytes) return fail(FileReadStatus::TooLarge);
    if (binary) return fail(FileReadStatus::NotText);
    if (!latin1 && OpenUtf8Sequence(tail, tailSize)) latin1 = true;
    if (latin1) {
        if (::lseek(fd, 0, SEEK_SET) != 0) return fail(FileReadStatus::ReadFailed);
        offset = 0;
        want = firstPiece;
        if (streamed) sink->Void();
        asked = streamed = false;
        written = 0;
        from = mark;
        qsizetype decoded = 0;
        for (;;) {
            got = readPiece(piece.data(), want);
            if (got < 0) return fail(FileReadStatus::ReadFailed);
            if (got > from) {
                room(got - from);
                char16_t* out = reinterpret_cast<char16_t*>(text.data()) + written;
                for (qsizetype k = from; k < got; ++k) *out++ = static_cast<unsigned char>(piece[k]);
                written += got - from;
                decoded += got - from;
            }
            if (offered) offer(got < want);
            if (got < want || decoded > kMaxMeasurementFileBytes) break;
            from = 0;
            want = laterPiece;
        }
    }
    if (streamed) pass(true);
    ::close(fd);
    text.truncate(written);
    r.status = FileReadStatus::Ok;
    r.text = std::move(text);
    return r;
#else
    (void)sink;
    return ReadThroughQFile(path);
#endif
}

}  // namespace io
