#include "framework/text_file.h"

#include "framework/file_layer_detail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

#include <unistd.h>

namespace framework {

using namespace file_layer;

QString SystemReason(int error) { return qt_error_string(error); }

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
        // The copy or the new name is made in the folder as a save's
        // temporary file is: the seam's Open step fails it as the system
        // would (a read-only folder).
        if (const int injected = seamAt(SaveStep::Open, target)) {
            if (error)
                *error = qt_error_string(injected);
            return {};
        }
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

bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format,
                   WriteFailure* failure) {
    return WriteFileWhole(path, EncodeText(text, format), failure);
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

int WriteError(const QString& path) {
    if (const int injected = seamAt(SaveStep::Check, path))
        return injected;
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return EISDIR;
        if (!info.isFile())
            return EINVAL;
        return ::access(nativePath(info.absoluteFilePath()).constData(), W_OK) == 0 ? 0 : errno;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    return ::access(nativePath(folder.absoluteFilePath()).constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool IsWritable(const QString& path) { return WriteError(path) == 0; }

bool LeavesNoFileName(const QString& name) {
    for (const QChar c : name)
        if (c != u'.' && !c.isSpace())
            return false;
    return true;
}

bool PathLeavesNoFileName(const QString& path) {
    // Blanks and dots before the extension ("   .txt") name nothing; a name
    // that begins with its only dot (".hidden") is a file of its own.
    const QFileInfo file(path);
    const QString base = file.completeBaseName();
    return LeavesNoFileName(file.fileName()) || (!base.isEmpty() && LeavesNoFileName(base));
}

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
