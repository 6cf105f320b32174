/*
 * Keeps what the last read of the preferences file left behind in function-local statics, handed
 * out by reference so that the reader fills them in place. A read calls remember first, and
 * keepAsRead then replaces that record if the file was read only in part. The remaining functions
 * answer from these records or build message text.
 */
#include "app/preferences_damaged.h"

#include "framework/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace app::prefs {

ReadState& readState() {
    static ReadState state;
    return state;
}

QStringList& droppedKeys() {
    static QStringList keys;
    return keys;
}

StrayLines& strayLines() {
    static StrayLines lines;
    return lines;
}

QString strayLinesNote() {
    const StrayLines& stray = strayLines();
    if (stray.count == 0)
        return QString();
    QStringList numbers;
    for (const qsizetype n : stray.first)
        numbers << QString::number(n);
    QString list = numbers.join(QStringLiteral(", "));
    // With count 5 and first holding 3 and 140, the list becomes "3, 140 and 3 more".
    if (stray.count > qsizetype(stray.first.size()))
        list += QStringLiteral(" and %1 more").arg(stray.count - qsizetype(stray.first.size()));
    return (stray.count == 1 ? QStringLiteral("Line %1 of the file holds no preference and was left out. ")
                             : QStringLiteral("Lines %1 of the file hold no preference and were left out. "))
        .arg(list);
}

QString& saveRefusal() {
    static QString text;
    return text;
}

// Assigning a whole new ReadState also makes a new keptBySave flag, so a holder of the old flag
// cannot mark this record.
void remember(const QString& path, ReadOutcome outcome) { readState() = {path, outcome, QString(), QString()}; }

void keepAsRead(const QString& path) {
    QString why;
    const QString kept = framework::KeepDamagedFile(path, false, &why);
    // A successful copy turns the outcome to Whole, since nothing is left to keep; keptAs still
    // tells that the file was damaged.
    readState() = {path, kept.isEmpty() ? ReadOutcome::Damaged : ReadOutcome::Whole, kept,
                   kept.isEmpty() ? why : QString()};
}

ReadOutcome outcomeFor(const QString& path) {
    return readState().path == path ? readState().outcome : ReadOutcome::Whole;
}

QString failureMessage(const char* doing, const QString& message, int number) {
    // The message is joined on after arg has run, so a "%1" inside it stays as it is.
    return QStringLiteral("(Exception error) There was a problem %1 the preferences file.\n")
               .arg(QLatin1StringView(doing)) +
           message + QStringLiteral(" Error No.: ") + QString::number(number) +
           QStringLiteral("; Please contact Zelvarin for help.");
}

QString notARegularFile(const QString& path) {
    return QFileInfo(path).isDir()
               ? QStringLiteral("< %1 > is a folder, not a file.").arg(QDir::toNativeSeparators(path))
               : QStringLiteral("< %1 > is not a regular file.").arg(QDir::toNativeSeparators(path));
}

}  // namespace app::prefs
