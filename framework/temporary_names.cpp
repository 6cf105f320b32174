#include "framework/temporary_names.h"

#include "framework/file_layer_detail.h"

#include <QRandomGenerator>

namespace framework {

namespace file_layer {

QString temporaryPrefix(const QString& name) {
    QString cut = name;
    while (cut.toUtf8().size() > 200)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return kTemporaryStart + cut + u'~';
}

QString randomLetters() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < kRandomLetters; ++i)
        out += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return out;
}

}  // namespace file_layer

using namespace file_layer;

QString RandomSaveTemporaryName(const QString& name) { return temporaryPrefix(name) + randomLetters() + kTemporaryEnd; }

bool IsSaveTemporaryName(const QString& name) {
    if (!name.startsWith(kTemporaryStart) || !name.endsWith(kTemporaryEnd))
        return false;
    // ".tessara~<name>~.saving", or ".tessara~<name>~XXXXXXXX.saving" beside
    // a save in progress; the name is never empty.
    const qsizetype start = kTemporaryStart.size();
    const qsizetype end = name.size() - kTemporaryEnd.size();
    if (end >= start + 2 && name[end - 1] == u'~')
        return true;
    const qsizetype tilde = end - kRandomLetters - 1;
    if (tilde < start + 1 || name[tilde] != u'~')
        return false;
    for (qsizetype i = tilde + 1; i < end; ++i)
        if (name[i].unicode() >= 0x80 || !name[i].isLetterOrNumber())
            return false;
    return true;
}

}  // namespace framework
