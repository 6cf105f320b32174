#include "io/import/file_reading.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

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

}  // namespace

std::optional<QString> DecodeMeasurementText(const QByteArray& bytes) {
    const auto starts = [&bytes](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size())) return false;
        qsizetype i = 0;
        for (unsigned char c : mark)
            if (static_cast<unsigned char>(bytes[i++]) != c) return false;
        return true;
    };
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

FileReadResult ReadMeasurementFile(const QString& path) {
    FileReadResult r;
    QByteArray bytes;
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check
    // on the open descriptor then refuses it.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.status = FileReadStatus::OpenFailed;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = FileReadStatus::NotRegular;
        return r;
    }
    if (st.st_size > kMaxMeasurementFileBytes) {
        ::close(fd);
        r.status = FileReadStatus::TooLarge;
        return r;
    }
    // The bytes are read straight into the buffer, sized for the file as it
    // stands plus one byte, which shows whether it grew while being read.
    qsizetype have = 0;
    bytes.resize(qsizetype(st.st_size) + 1);
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > kMaxMeasurementFileBytes) {  // grew while being read
                ::close(fd);
                r.status = FileReadStatus::TooLarge;
                return r;
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxMeasurementFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            r.status = FileReadStatus::ReadFailed;
            return r;
        }
        if (got == 0) break;
        have += qsizetype(got);
    }
    bytes.truncate(have);
    if (have > kMaxMeasurementFileBytes) {
        ::close(fd);
        r.status = FileReadStatus::TooLarge;
        return r;
    }
    ::close(fd);
#else
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = FileReadStatus::OpenFailed;
        return r;
    }
    if (f.isSequential()) {
        r.status = FileReadStatus::NotRegular;
        return r;
    }
    if (f.size() > kMaxMeasurementFileBytes) {
        r.status = FileReadStatus::TooLarge;
        return r;
    }
    bytes = f.read(kMaxMeasurementFileBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        r.status = FileReadStatus::ReadFailed;
        return r;
    }
#endif
    std::optional<QString> text = DecodeMeasurementText(bytes);
    if (!text) {
        r.status = FileReadStatus::NotText;
        return r;
    }
    r.status = FileReadStatus::Ok;
    r.text = std::move(*text);
    return r;
}

}  // namespace io
