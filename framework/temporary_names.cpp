/*
 * Builds the names of a save's temporary files and recognises them again. A new name joins a
 * prefix holding the target's name to an end holding the run's mark and a process-wide number.
 * Names are parsed from the end backwards, since the target's name may itself hold "~" or "-".
 * Building and parsing must change together.
 */
#include "framework/temporary_names.h"

#include "framework/file_layer_detail.h"

#include <QRandomGenerator>

#include <atomic>

namespace framework {

namespace file_layer {

QString temporaryPrefix(const QString& name) {
    QString cut = name;
    // Measured in UTF-8 bytes but cut by whole characters, a surrogate pair at once; long names
    // may end up with the same prefix, and the marked end keeps them apart.
    while (cut.toUtf8().size() > 200)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return kTemporaryStart + cut + u'~';
}

QString randomLetters(int count) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    // The 1 taken off is the closing null; bounded() excludes its limit, so the index runs from 0
    // to 61.
    for (int i = 0; i < count; ++i)
        out += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))]);
    return out;
}

QString markedEnd() {
    // Numbered across the process, so that two saves of one run never meet.
    static std::atomic<quint64> made{0};
    // Counting starts at 1 and writes no leading zero, which markOf relies on.
    return runMark() + u'-' + QString::number(++made) + kTemporaryEnd;
}

namespace {

bool asciiLetterOrDigit(QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }

}  // namespace

QString markOf(const QString& name) {
    if (!name.startsWith(kTemporaryStart) || !name.endsWith(kTemporaryEnd))
        return {};
    // ".tessara~<name>~<mark>-<n>.saving", the name never empty.
    const qsizetype start = kTemporaryStart.size();
    const qsizetype end = name.size() - kTemporaryEnd.size();
    qsizetype digits = end;
    while (digits > start && name[digits - 1].unicode() >= '0' && name[digits - 1].unicode() <= '9')
        --digits;
    // 20 digits are the longest a quint64 can have.
    if (digits == end || end - digits > 20 || name[digits] == u'0')
        return {};
    const qsizetype dash = digits - 1;
    const qsizetype tilde = dash - kMarkLetters - 1;
    // The bound is tested first, so a short name is never indexed below its start.
    if (tilde < start + 1 || name[dash] != u'-' || name[tilde] != u'~')
        return {};
    for (qsizetype i = tilde + 1; i < dash; ++i)
        if (!asciiLetterOrDigit(name[i]))
            return {};
    return name.mid(tilde + 1, kMarkLetters);
}

bool isEarlierTemporaryName(const QString& name) {
    if (!name.startsWith(kTemporaryStart) || !name.endsWith(kTemporaryEnd))
        return false;
    // ".tessara~<name>~.saving", or ".tessara~<name>~XXXXXXXX.saving" beside
    // a save in progress; the name is never empty.
    const qsizetype start = kTemporaryStart.size();
    const qsizetype end = name.size() - kTemporaryEnd.size();
    // Two characters at least: one of the name, then the "~".
    if (end >= start + 2 && name[end - 1] == u'~')
        return true;
    const qsizetype tilde = end - kEarlierRandomLetters - 1;
    if (tilde < start + 1 || name[tilde] != u'~')
        return false;
    for (qsizetype i = tilde + 1; i < end; ++i)
        if (!asciiLetterOrDigit(name[i]))
            return false;
    return true;
}

}  // namespace file_layer

using namespace file_layer;

QString RandomSaveTemporaryName(const QString& name) { return temporaryPrefix(name) + markedEnd(); }

bool IsSaveTemporaryName(const QString& name) { return !markOf(name).isEmpty() || isEarlierTemporaryName(name); }

}  // namespace framework
