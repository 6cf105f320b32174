#include "framework/system_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QDir>
#include <QTemporaryFile>
#include <QUrl>
#include <QUrlQuery>

#include <csignal>
#include <cstring>
#include <memory>
#include <utility>

#include <sys/file.h>

namespace framework {

namespace {

// The last line of what an opener wrote on its error channel. The channel
// is a file, not a pipe: an application the opener runs in its foreground
// inherits it and may write to it after the program has ended, which a pipe
// would answer by ending the application.
QString lastLine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (f.size() > kOpenerWordsTail)
        f.seek(f.size() - kOpenerWordsTail);
    return OpenerLastWords(f.readAll());
}

// saysChildEndedBySignal over the end of the opener's error channel, the
// file at `path`.
bool saysChildEndedBySignalIn(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (f.size() > kOpenerWordsTail)
        f.seek(f.size() - kOpenerWordsTail);
    return saysChildEndedBySignal(f.readAll());
}

// What an opener's exit code says (xdg-open's codes).
QString exitReason(const QString& opener, int code) {
    switch (code) {
    case 2:
        return QStringLiteral("The desktop's opener %1 did not find the file.").arg(opener);
    case 3:
        return QStringLiteral("The desktop's opener %1 found no application for this kind of file.").arg(opener);
    case 4:
        return QStringLiteral("The desktop's opener %1 could not open the file with its application.").arg(opener);
    default:
        return QStringLiteral("The desktop's opener %1 ended with code %2 without opening the file.")
            .arg(opener)
            .arg(code);
    }
}

}  // namespace

bool saysChildEndedBySignal(QByteArrayView said) {
    QStringList names;
    for (int sig = 1; sig < NSIG; ++sig)
        if (const char* name = strsignal(sig); name && *name)
            names << QRegularExpression::escape(QString::fromLocal8Bit(name));
    const QString signal = QStringLiteral("(?:%1)(?: \\(core dumped\\))?").arg(names.join(QLatin1Char('|')));
    const QRegularExpression line(QStringLiteral("^(?:%1$|.*: \\d+ +%1(?: |$))").arg(signal));
    for (const QByteArray& l : said.toByteArray().split('\n'))
        if (line.match(QString::fromLocal8Bit(l).trimmed()).hasMatch())
            return true;
    return false;
}

QString OpenerLastWords(QByteArrayView said) {
    // The last line that holds more than blanks: a line ends at a line feed
    // or at a carriage return (a progress line written over itself).
    qsizetype end = said.size();
    QString words;
    while (end > 0 && words.isEmpty()) {
        qsizetype from = end;
        while (from > 0 && said[from - 1] != '\n' && said[from - 1] != '\r')
            --from;
        const QString line = QString::fromLocal8Bit(said.sliced(from, end - from));
        // Terminal colour and cursor sequences (ESC [ ... final byte) are
        // left out; any other control character reads as a space.
        words.clear();
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == QChar(0x1B)) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('[')) {
                    i += 2;
                    while (i < line.size() && !(line[i] >= QChar(0x40) && line[i] <= QChar(0x7E)))
                        ++i;
                }
                continue;
            }
            const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                                 c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
            words += control ? QChar(u' ') : c;
        }
        words = words.trimmed();
        end = from > 0 ? from - 1 : 0;
    }
    return words;
}

SystemOpener& SystemOpener::defaultBinding() {
    static DesktopOpener opener;
    return opener;
}

QString OpenerNotFoundReason(const QString& opener, const QByteArray& pathVariable) {
    const QString hint = QStringLiteral(" (the Debian package xdg-utils brings it).");
    if (opener.contains(QLatin1Char('/'))) {
        const QFileInfo file(opener);
        if (file.exists() && !file.isDir())
            return QStringLiteral("The desktop's opener %1 cannot be run: it is not an executable file.").arg(opener);
        return QStringLiteral("The desktop's opener %1 was not found").arg(opener) + hint;
    }
    QStringList folders;
    for (const QString& folder : QString::fromLocal8Bit(pathVariable).split(QLatin1Char(':')))
        if (!folder.isEmpty() && !folders.contains(folder))
            folders << folder;
    if (folders.isEmpty())
        return QStringLiteral("The desktop's opener %1 was not found: the PATH names no folder to look in").arg(opener) +
               hint;
    return QStringLiteral("The desktop's opener %1 was not found in the folders of the PATH (%2)")
               .arg(opener, folders.join(QStringLiteral(", "))) +
           hint;
}

bool DesktopOpener::OpenFile(const QString& path, const OpenFailed& failed) {
    const QString name = QFileInfo(opener).fileName();
    const QString program = opener.contains(QLatin1Char('/')) ? opener : QStandardPaths::findExecutable(opener);
    if (program.isEmpty() || !QFileInfo(program).isExecutable() || QFileInfo(program).isDir()) {
        if (failed)
            failed(OpenerNotFoundReason(opener, qgetenv("PATH")));
        return false;
    }
    // The process belongs to the application: it may outlive the window that
    // asked. Its end is watched from the event loop, so the caller never waits.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments({path});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    // Removed with the process; named as the whole-file writer names its
    // temporary files and locked while it lives, so that what a kill leaves
    // goes at the next start and no sweep takes it meanwhile.
    auto* said = new QTemporaryFile(
        QDir(QDir::tempPath()).filePath(QStringLiteral(".tessara~opener.txt~XXXXXXXX.saving")), process);
    if (said->open() && ::flock(said->handle(), LOCK_EX) == 0) {
        process->setStandardErrorFile(said->fileName());
    } else {
        process->setStandardErrorFile(QProcess::nullDevice());
    }
    auto clock = std::make_shared<QElapsedTimer>();
    auto told = std::make_shared<bool>(false);
    auto tell = [failed, told](const QString& reason) {
        if (!failed || std::exchange(*told, true))
            return;
        failed(reason);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, name, tell](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        tell(QStringLiteral("The desktop's opener %1 could not be started.").arg(name));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, name, said, clock, tell](int code, QProcess::ExitStatus status) {
                         // Only an opener that fails is told. One ended by a
                         // signal was stopped from outside (with the viewer it
                         // ran in its foreground), and a code above 128 or a
                         // signal's name in its words is the shell's report of
                         // a viewer that opened and was then ended by one.
                         const bool failed = status == QProcess::NormalExit && code != 0 && code <= 128 &&
                                             !saysChildEndedBySignalIn(said->fileName());
                         if (clock->elapsed() < kOpenerSettleMs && failed) {
                             QString reason = exitReason(name, code);
                             if (const QString words = lastLine(said->fileName()); !words.isEmpty())
                                 reason += QStringLiteral(" It said: \"%1\"").arg(words);
                             tell(reason);
                         }
                         process->deleteLater();
                     });
    // An opener still running as the program ends runs the application in
    // its foreground: the application stays, the opener is let go quietly.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process, [process] {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    });
    clock->start();
    process->start();
    return true;
}

bool DesktopOpener::OpenLink(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

bool DesktopOpener::OpenMail(const QString& address, const QString& subject) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    if (!subject.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), subject);
        url.setQuery(query);
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace framework
