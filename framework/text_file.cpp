#include "framework/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <array>
#include <cerrno>

#include <unistd.h>

namespace framework {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (0 where undefined).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString normaliseLineEnds(const QString& text, LineEnding ending) {
    if (ending == LineEnding::AsIs)
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (ending == LineEnding::CRLF)
        out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

QFileDevice::FileError kindOf(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? QFileDevice::ResourceError
                                                                : QFileDevice::WriteError;
}

// Waits until the bytes written through `fd` are on the disk; a full disk
// or a failing device can show only here. 0, or the system's error number.
int syncData(int fd) {
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

}  // namespace

bool IsNotARegularFile(const QString& path) {
    const QFileInfo info(path);  // follows links
    return info.exists() && !info.isFile();
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
    auto fail = [failure](const QString& reason, QFileDevice::FileError kind) {
        if (failure)
            *failure = {reason, kind};
        return false;
    };
    if (IsNotARegularFile(path))
        return fail(QStringLiteral("%1 is not a file.").arg(QDir::toNativeSeparators(path)),
                    QFileDevice::OpenError);
    // QSaveFile keeps the permissions of the file it replaces and writes
    // through links. Unbuffered, so that each write reaches the system and
    // a short one is seen at once.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString(), file.error());
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            // A write cut short (a full disk, a quota, a size limit) is
            // followed by one that fails with the system's reason.
            const int why = errno;
            const bool known = file.error() != QFileDevice::NoError;
            const QString reason = known ? file.errorString() : qt_error_string(why ? why : EIO);
            const QFileDevice::FileError kind = known ? file.error() : kindOf(why);
            file.cancelWriting();
            return fail(reason, kind);
        }
        done += n;
    }
    if (const int why = syncData(file.handle())) {
        file.cancelWriting();
        return fail(qt_error_string(why), kindOf(why));
    }
    if (!file.commit())
        return fail(file.errorString(), file.error());
    return true;
}

QString KeepDamagedFile(const QString& path, bool move, QString* error, const QDateTime& when) {
    const QFileInfo info(path);
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QFile file(path);
    for (int n = 1; n <= 99; ++n) {
        const QString name = info.completeBaseName() + QStringLiteral(" (damaged ") + stamp +
                             (n > 1 ? u' ' + QString::number(n) : QString()) + u')' + suffix;
        const QString target = QDir(info.absolutePath()).filePath(name);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // Neither rename nor copy replaces a file that appears meanwhile.
        if (move ? file.rename(target) : file.copy(target)) {
            if (!move) {
                QFile copy(target);
                if (copy.open(QIODevice::ReadOnly))
                    syncData(copy.handle());
            }
            return target;
        }
        if (QFileInfo::exists(target))
            continue;
        break;
    }
    if (error)
        *error = file.errorString();
    return {};
}

QByteArray ToWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u && u != 0) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            out.append(QChar(u ? u : 0xFFFD));
        } else {
            out.append(QChar(b));
        }
    }
    return out;
}

QByteArray EncodeText(const QString& text, const TextFileFormat& format) {
    const QString t = normaliseLineEnds(text, format.lineEnding);
    return format.encoding == TextEncoding::Utf8 ? t.toUtf8() : ToWindows1252(t);
}

bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format,
                   QString* error) {
    WriteFailure failure;
    if (WriteFileWhole(path, EncodeText(text, format), &failure))
        return true;
    if (error)
        *error = failure.reason;
    return false;
}

bool IsWritable(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.isFile() && info.isWritable();
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable();
}

bool LeavesNoFileName(const QString& name) {
    for (const QChar c : name)
        if (c != u'.' && !c.isSpace())
            return false;
    return true;
}

bool PathLeavesNoFileName(const QString& path) { return LeavesNoFileName(QFileInfo(path).completeBaseName()); }

QString SanitizeFileName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7F ||
                         QStringLiteral("\\/:*?\"<>|").contains(c);
        out.append(bad ? QLatin1Char('_') : c);
    }
    while (out.startsWith(QLatin1Char(' ')))
        out.remove(0, 1);
    static const QStringList reserved = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    // File systems count a name's bytes (255 at most): the name keeps at most
    // 200 characters and 240 bytes of UTF-8, room left for an extension. A
    // cut never splits a surrogate pair, and the trailing dots and blanks it
    // may bare go as well.
    for (;;) {
        while (out.size() > 200 || out.toUtf8().size() > 240)
            out.chop(out.size() >= 2 && out.back().isLowSurrogate() ? 2 : 1);
        while (!out.isEmpty() && (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' '))))
            out.chop(1);
        if (!reserved.contains(out.section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive))
            break;
        out.prepend(QLatin1Char('_'));
    }
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out;
}

}  // namespace framework
